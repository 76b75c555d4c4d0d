#include "graphics/SRectGradient.h"

#include "graphics/DC.h"
#include "graphics/Gradient.h"
#include "graphics/SLine.h"
#include "graphics/StDC.h"

#include <cmath>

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
    first.alpha = 1;
    second.alpha = 1;
    StDrawingState state(dc);
    if (dc)
        dc->PenSize(1);
    bool useSecond = true;
    const double bottom = rect.Top() + rect.Height();
    for (double y = std::trunc(rect.Top()); y < bottom; y += 1) {
        SLine(rect.Left(), y, rect.Left() + rect.Width(), y).Draw(dc, useSecond ? second : first, 1);
        useSecond = !useSecond;
    }
}
