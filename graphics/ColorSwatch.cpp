/*
 * Paints a colour sample in two passes over one oval, the inside first and the outline last, so
 * that the fill cannot cover the inner half of the outline.
 */
#include "graphics/ColorSwatch.h"

#include "graphics/Colors.h"
#include "graphics/DC.h"
#include "graphics/StDC.h"

namespace {

// The oval's inside: the colour, or for "transparent" a slash across it.
void PaintInside(DC& dc, const Colorful& colours, std::string_view expression, const SRect& oval)
{
    const StDrawingState state(&dc);
    dc.BeginPath();
    dc.AddEllipseInRect(oval);
    if (expression != "transparent") {
        dc.SetFillColor(colours.TranslateColor(expression));
        dc.FillPath();
        return;
    }
    // Clipping to the oval cuts off the ends of the slash, which runs between corners of the
    // bounding square, outside the oval.
    dc.Clip();
    dc.BeginPath();
    dc.MoveTo(oval.TopLeft());
    dc.LineTo(oval.BotRight());
    dc.StrokePath();
}

} // namespace

SRect ColorSwatch::Oval()
{
    SRect oval(0, 0, kSize, kSize);
    oval.Inset(kInset, kInset);
    return oval;
}

void ColorSwatch::Draw(DC& dc, const Colorful& colours, std::string_view expression)
{
    const SRect oval = Oval();
    PaintInside(dc, colours, expression, oval);
    dc.BeginPath();
    dc.AddEllipseInRect(oval);
    dc.StrokePath();
}
