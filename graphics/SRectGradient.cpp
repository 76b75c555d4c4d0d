/*
 * Turns a pattern name into a painter bound to one rectangle, which then fills it in one or two
 * colours. Create picks the class, and Draw does the work from the rectangle and the colours it is
 * given, so one painter can draw repeatedly. The blends pass Gradient an axis taken from the
 * rectangle's edges or corners, while the stripes are separate lines limited to the clip.
 */
#include "graphics/SRectGradient.h"

#include "graphics/DC.h"
#include "graphics/Gradient.h"
#include "graphics/SLine.h"
#include "graphics/StDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

std::unique_ptr<SRectGradient> SRectGradient::Create(const SRect& rect, std::string_view name)
{
    if (name.empty() || name == "solid" || name == "plain")
        return std::make_unique<SRectGradient>(rect);
    if (name == "lines")
        return std::make_unique<SRectLineFill>(rect);
    if (name == "gradient")
        return std::make_unique<SRectPlainGradient>(rect);
    if (name == "radial")
        return std::make_unique<SRectRadialGradient>(rect);
    if (name == "diagonal")
        return std::make_unique<SRectDiagonalGradient>(rect);
    if (name == "cylinder")
        return std::make_unique<SRectCylinderGradient>(rect);
    return nullptr;
}

void SRectGradient::Draw(DC* dc, PColor first, PColor) const
{
    StDrawingState state(dc);
    first.Fill(dc);
    rect.Paint(dc);
}

void SRectPlainGradient::Draw(DC* dc, PColor first, PColor second) const
{
    // The negated comparison also turns away a height that is not a number, besides zero and
    // negative ones.
    if (!(rect.Height() > 0))
        return;
    Gradient(first, second, rect, rect.MidTop(), rect.MidBottom()).Draw(dc);
}

void SRectRadialGradient::Draw(DC* dc, PColor first, PColor second) const
{
    if (!(rect.Height() > 0))
        return;
    Gradient gradient(first, second, rect, rect.MidTop(), rect.MidBottom());
    gradient.Radial(true);
    gradient.Draw(dc);
}

void SRectCylinderGradient::Draw(DC* dc, PColor first, PColor second) const
{
    if (!(rect.Height() > 0))
        return;
    SRect upper = rect;
    upper.SetHeight(rect.Height() / 2);
    Gradient(first, second, upper, upper.MidTop(), upper.MidBottom()).Draw(dc);
    // Starts at the upper half's own bottom edge, so the two blends share one seam, and the
    // swapped colours put the second on both sides of it.
    const SRect lower(rect.Left(), upper.Bottom(), rect.Right(), rect.Bottom());
    Gradient(second, first, lower, lower.MidTop(), lower.MidBottom()).Draw(dc);
}

void SRectDiagonalGradient::Draw(DC* dc, PColor first, PColor second) const
{
    if (!(rect.Height() > 0))
        return;
    Gradient(first, second, rect, rect.TopLeft(), rect.BotRight()).Draw(dc);
}

void SRectLineFill::Draw(DC* dc, PColor first, PColor second) const
{
    if (!dc)
        return;
    const bool finite = std::isfinite(rect.Left()) && std::isfinite(rect.Top()) && std::isfinite(rect.Width())
        && std::isfinite(rect.Height());
    const SRect clip = dc->ClipBounds();
    if (!finite || clip.IsEmpty())
        return;
    // Stripe k lies at top + k while that is above the bottom edge. A note may
    // be any height, so only the stripes that reach into the clip are drawn.
    const double top = std::trunc(rect.Top());
    // For top 10.5 and height 3, top truncates to 10 and this gives 4: stripes at 10, 11, 12 and
    // 13.
    const double stripes = std::ceil(rect.Top() + rect.Height() - top);
    // A stripe reaches half a point above and below its y. With that same rectangle and a clip
    // from 12 to 13, firstSeen is 2 and seen is 2, so only the stripes at 12 and 13 are drawn.
    const double firstSeen = std::max(0.0, std::ceil(clip.Top() - 0.5 - top));
    const double seen = std::min(stripes, std::floor(clip.Bottom() + 0.5 - top) + 1) - firstSeen;
    const double left = std::max(std::min(rect.Left(), rect.Right()), clip.Left());
    const double right = std::min(std::max(rect.Left(), rect.Right()), clip.Right());
    if (!(seen > 0) || left > right)
        return;
    first.alpha = 1;
    second.alpha = 1;
    StDrawingState state(dc);
    dc->PenSize(1);
    // Parity comes from the stripe's index in the whole rectangle, so a stripe keeps its colour
    // whichever part is being redrawn.
    bool useSecond = std::fmod(firstSeen, 2) == 0;
    // Counted apart from y, which stops growing by 1 far enough from zero.
    for (int64_t i = 0; static_cast<double>(i) < seen; ++i) {
        const double y = top + firstSeen + static_cast<double>(i);
        SLine(left, y, right, y).Draw(dc, useSecond ? second : first, 1);
        useSecond = !useSecond;
    }
}
