/*
 * Paints a blend by adding the frame as a path, clipping to it and letting the context draw either
 * the axial or the radial form inside that clip. The static helpers build a temporary gradient for
 * a rectangle and draw it at once.
 */
#include "graphics/Gradient.h"

#include "graphics/DC.h"
#include "graphics/StDC.h"

Gradient::Gradient(PColor from, PColor to, SRect frame, SPoint start, SPoint end)
    : from(from), to(to), frame(frame), start(start), end(end)
{
}

void Gradient::Draw(DC* dc)
{
    if (!dc)
        return;
    StDrawingState state(dc);
    dc->AddRect(frame);
    dc->Clip();
    if (!radial) {
        dc->DrawLinearGradient(from, to, start, end);
        return;
    }
    // Centred halfway between the top-left corner and the middle, reaching the far corner.
    const SPoint centre = (frame.TopLeft() + frame.Center()) / 2;
    // For a frame from (0, 0) to (100, 100) the centre is (25, 25) and the outer radius about 106;
    // start and end play no part here.
    dc->DrawRadialGradient(from, to, centre, 0, centre, centre.DistanceTo(frame.BotRight()));
}

void Gradient::ForControl(DC* dc, const SRect& rect)
{
    Gradient(PColor::White(), PColor::Gray(4), rect, rect.MidTop(), rect.MidBottom()).Draw(dc);
}

void Gradient::RadialForControl(DC* dc, const SRect& rect)
{
    Gradient gradient(PColor::White(), PColor::Gray(4), rect, rect.MidTop(), rect.MidBottom());
    gradient.Radial(true);
    gradient.Draw(dc);
}
