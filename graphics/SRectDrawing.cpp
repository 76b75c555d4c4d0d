/*
 * Draws rectangles, the shapes inscribed in them, bevels, text and gradients through a context.
 * Each path method leaves its outline as the current path, and the Frame, Paint and Clip variants
 * call it and then pass the context to Use to stroke, fill or clip. Text goes from the style's
 * attributes through LayoutFor to DrawStyledText, which borrows the context's font and puts it
 * back. The path methods and Use check for a null context separately, so those variants do nothing
 * without one.
 */
#include "graphics/DC.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "graphics/SLine.h"
#include "graphics/SRect.h"
#include "graphics/SRectGradient.h"
#include "graphics/SinglePrecision.h"
#include "graphics/StDC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void SRect::Frame(DC* dc) const
{
    if (dc)
        dc->StrokeRect(*this);
}

void SRect::Fill(DC* dc) const
{
    if (dc)
        dc->FillRect(*this);
}

void SRect::Fill(DC* dc, const PColor& colour) const { Fill(dc, colour, colour.alpha); }

void SRect::Fill(DC* dc, const PColor& colour, double alpha) const
{
    if (!dc)
        return;
    // The saved state keeps this fill colour from carrying over into the caller's later drawing.
    dc->Save();
    colour.Fill(dc, alpha);
    dc->FillRect(*this);
    dc->Restore();
}

void SRect::Clip(DC* dc) const
{
    if (dc)
        dc->ClipToRect(*this);
}

void SRect::RoundedPath(DC* dc, double radius) const
{
    if (!dc)
        return;
    // Built in units of the radius; the path outlives the restored transform.
    dc->Save();
    dc->BeginPath();
    // A zero radius would divide by zero below, so it becomes a plain rectangle; this early way
    // out needs its own Restore to balance the Save.
    if (radius == 0) {
        dc->AddRect(*this);
        dc->Restore();
        return;
    }
    dc->Translate(TopLeft());
    dc->Scale(radius, radius);
    // For 100 by 40 and radius 10 the outline measures 10 by 4 units and each corner has radius 1.
    // As stroking happens after Restore, the line width is not multiplied by the radius.
    const double fw = Width() / radius;
    const double fh = Height() / radius;
    // Starts halfway down the right edge, on a straight stretch, so that all four corners can be
    // made the same way by AddArcToPoint.
    dc->MoveTo(SPoint(fw, fh / 2));
    dc->AddArcToPoint(SPoint(fw, fh), SPoint(fw / 2, fh), 1);
    dc->AddArcToPoint(SPoint(0, fh), SPoint(0, fh / 2), 1);
    dc->AddArcToPoint(SPoint(0, 0), SPoint(fw / 2, 0), 1);
    dc->AddArcToPoint(SPoint(fw, 0), SPoint(fw, fh / 2), 1);
    dc->ClosePath();
    dc->Restore();
}

void SRect::OvalPath(DC* dc) const
{
    if (!dc)
        return;
    StDrawingState state(dc);
    dc->Translate(Center());
    // Turns the unit circle below into the ellipse: a rectangle of 100 by 40 scales it by 50
    // across and 20 down.
    dc->Scale(Width() / 2, Height() / 2);
    dc->BeginPath();
    dc->AddArc(SPoint(0, 0), 1, 0, 2 * std::numbers::pi, true);
}

void SRect::DiamondPath(DC* dc) const
{
    if (!dc)
        return;
    const SPoint c = Center();
    dc->BeginPath();
    dc->MoveTo(SPoint(c.x, Top()));
    dc->LineTo(SPoint(Right(), c.y));
    dc->LineTo(SPoint(c.x, Bottom()));
    dc->LineTo(SPoint(Left(), c.y));
    dc->LineTo(SPoint(c.x, Top()));
    dc->ClosePath();
}

void SRect::LeftTagPath(DC* dc) const
{
    if (!dc)
        return;
    const double half = std::round(Height() / 2);
    // At least five units of straight rectangle stay on the right.
    const double t = std::min(half, Width() - 5);
    // Only the slope is shortened in a narrow rectangle; the tip stays at half height. With width
    // 12 and height 20, the slope spans 7 while the tip lies 10 below the top. Unlike the depth in
    // SLeftTagShape, the limit is not cut to a whole number, so width 12.5 gives 7.5.
    const double x1 = Left() + t;
    dc->BeginPath();
    dc->MoveTo(SPoint(x1, Top()));
    dc->LineTo(SPoint(Right(), Top()));
    dc->LineTo(SPoint(Right(), Bottom()));
    dc->LineTo(SPoint(x1, Bottom()));
    dc->LineTo(SPoint(Left(), Top() + half));
    dc->LineTo(SPoint(x1, Top()));
    dc->ClosePath();
}

void SRect::ArcPath(DC* dc, double startAngle, double endAngle, bool clockwise) const
{
    if (!dc)
        return;
    dc->BeginPath();
    // Starting at the centre makes the arc begin with a straight line out to its first point, and
    // closing adds the line back, which gives a pie slice.
    dc->MoveTo(Center());
    dc->AddArc(Center(), Width() / 2, startAngle, endAngle, clockwise);
    dc->ClosePath();
}

void SRect::RingPath(DC* dc, double startAngle, double endAngle, bool clockwise) const
{
    if (!dc)
        return;
    const double radius = Width() / 2;
    dc->BeginPath();
    // Starts on the arc's own first point, so no line leads into it; for startAngle 0 that is
    // radius to the right of the centre. The path is left unclosed.
    dc->MoveTo(Center() + SPoint(std::cos(startAngle), std::sin(startAngle)) * radius);
    dc->AddArc(Center(), radius, startAngle, endAngle, clockwise);
}

namespace {

// What to do with the path that one of the path methods has just left in the context.
enum class PathUse { Stroke, Fill, Clip };

TextLayout LayoutFor(const StyleDictionary& attributes)
{
    using Alignment = StyleDictionary::Alignment;
    TextLayout layout;
    switch (attributes.paragraph.alignment) {
    case Alignment::Right: layout.alignment = TextLayout::Alignment::Right; break;
    case Alignment::Center: layout.alignment = TextLayout::Alignment::Center; break;
    case Alignment::Justified: layout.alignment = TextLayout::Alignment::Justified; break;
    // Any alignment not named above is laid out from the left.
    default: layout.alignment = TextLayout::Alignment::Left; break;
    }
    // Other line break modes are not carried over and leave the layout's own truncation setting.
    if (attributes.paragraph.lineBreak == StyleDictionary::LineBreak::TruncatingTail)
        layout.truncation = TextLayout::Truncation::Tail;
    layout.color = attributes.foreground;
    // A missing attribute counts as 0, and any other value becomes a plain yes, whatever its
    // number.
    layout.strikethrough = attributes.strikethrough.value_or(0) != 0;
    layout.lineSpacing = attributes.paragraph.lineSpacing;
    return layout;
}

// Draws in the attributes' font, leaving the context's own font as it was.
void DrawStyledText(DC* dc, std::string_view text, const SRect& box, const StyleDictionary& attributes,
    const TextLayout& layout, const PStyle& style)
{
    // Read before SetFont replaces them, so that the last line can put them back.
    const std::string previousFont = dc->Font();
    const double previousSize = dc->TextSize();
    // The attributes' resolved font wins; the style's own name and size serve only when there is
    // none.
    if (attributes.font)
        dc->SetFont(attributes.font->FaceName(), attributes.font->PointSize());
    else
        dc->SetFont(style.FontName(), style.Size());
    dc->DrawText(text, box, layout);
    dc->SetFont(previousFont, previousSize);
}

void Use(DC* dc, PathUse use)
{
    // The path methods return silently without a context, so their callers still arrive here and
    // need this check.
    if (!dc)
        return;
    switch (use) {
    case PathUse::Stroke: dc->StrokePath(); return;
    case PathUse::Fill: dc->FillPath(SPath::FillRule::NonZero); return;
    case PathUse::Clip: dc->Clip(SPath::FillRule::NonZero); return;
    }
}

} // namespace

void SRect::FrameRounded(DC* dc, double radius) const
{
    RoundedPath(dc, radius);
    Use(dc, PathUse::Stroke);
}

void SRect::PaintRounded(DC* dc, double radius) const
{
    RoundedPath(dc, radius);
    Use(dc, PathUse::Fill);
}

// The clip stays in force after the call, as it does for the other Clip methods here; a caller who
// wants to lift it must save the context's state beforehand.
void SRect::ClipRounded(DC* dc, double radius) const
{
    RoundedPath(dc, radius);
    Use(dc, PathUse::Clip);
}

void SRect::FrameOval(DC* dc) const
{
    OvalPath(dc);
    Use(dc, PathUse::Stroke);
}

void SRect::PaintOval(DC* dc) const
{
    OvalPath(dc);
    Use(dc, PathUse::Fill);
}

void SRect::ClipOval(DC* dc) const
{
    OvalPath(dc);
    Use(dc, PathUse::Clip);
}

void SRect::FrameDiamond(DC* dc) const
{
    DiamondPath(dc);
    Use(dc, PathUse::Stroke);
}

void SRect::PaintDiamond(DC* dc) const
{
    DiamondPath(dc);
    Use(dc, PathUse::Fill);
}

void SRect::ClipDiamond(DC* dc) const
{
    DiamondPath(dc);
    Use(dc, PathUse::Clip);
}

void SRect::FrameLeftTag(DC* dc) const
{
    LeftTagPath(dc);
    Use(dc, PathUse::Stroke);
}

void SRect::PaintLeftTag(DC* dc) const
{
    LeftTagPath(dc);
    Use(dc, PathUse::Fill);
}

void SRect::ClipLeftTag(DC* dc) const
{
    LeftTagPath(dc);
    Use(dc, PathUse::Clip);
}

// Strokes the two straight sides of the slice as well as the arc; FrameRing strokes the arc alone.
void SRect::FrameArc(DC* dc, double startAngle, double endAngle, bool clockwise) const
{
    ArcPath(dc, startAngle, endAngle, clockwise);
    Use(dc, PathUse::Stroke);
}

void SRect::PaintArc(DC* dc, double startAngle, double endAngle, bool clockwise) const
{
    ArcPath(dc, startAngle, endAngle, clockwise);
    Use(dc, PathUse::Fill);
}

void SRect::ClipArc(DC* dc, double startAngle, double endAngle, bool clockwise) const
{
    ArcPath(dc, startAngle, endAngle, clockwise);
    Use(dc, PathUse::Clip);
}

void SRect::FrameRing(DC* dc, double startAngle, double endAngle, bool clockwise) const
{
    RingPath(dc, startAngle, endAngle, clockwise);
    Use(dc, PathUse::Stroke);
}

void SRect::Bevel(DC* dc, const PColor& colour, double depth) const
{
    // Nothing is drawn unless both sizes are positive; an edge that is not a number fails the test
    // too.
    if (!(Left() < Right() && Top() < Bottom()))
        return;
    // A negative depth counts as 0, so it cannot swap the light and dark sides.
    const double k = std::max(0.0, depth);
    const PColor light = colour.Lighter(k);
    const PColor dark = colour.Darker(k);
    // The four lines run around the rectangle from the bottom left. The dark ones come last and so
    // lie over the light ones where they meet, at the top right and bottom left.
    SLine(BotLeft(), TopLeft()).Draw(dc, light, 1);
    SLine(TopLeft(), TopRight()).Draw(dc, light, 1);
    SLine(TopRight(), BotRight()).Draw(dc, dark, 1);
    SLine(BotRight(), BotLeft()).Draw(dc, dark, 1);
}

void SRect::Draw(DC* dc, std::string_view text, const PStyle& style) const
{
    if (!dc)
        return;
    // Holding the pointer in a local keeps the attributes alive until the text is drawn; they are
    // used without a null check, so the style has to supply them.
    const boost::shared_ptr<const StyleDictionary> attributes = style.AsStyleDictionary();
    DrawStyledText(dc, text, *this, *attributes, LayoutFor(*attributes), style);
}

void SRect::DrawTextLine(DC* dc, std::string_view text, int, const PStyle& style) const
{
    if (!dc)
        return;
    const boost::shared_ptr<const StyleDictionary> attributes = style.AsStyleDictionary();
    TextLayout layout = LayoutFor(*attributes);
    // Overrides whatever truncation and wrapping the style asked for, while its alignment, colour
    // and strikethrough still apply.
    layout.truncation = TextLayout::Truncation::Tail;
    layout.wrap = false;
    // Makes the same choice of font as DrawStyledText, so the descent measured below belongs to
    // the font that is drawn.
    const std::string face = attributes->font ? attributes->font->FaceName() : style.FontName();
    const double size = attributes->font ? attributes->font->PointSize() : style.Size();
    // The raise is formed in single precision, as the font's metrics are.
    const float raise = SFont(face, ToSingle(size)).Descent() + 1.0f;
    // Only the top moves, so the box grows taller: a descent of 3 gives a raise of 4, and a top of
    // 50 becomes 46 while the bottom stays.
    const SRect line(Left(), Top() - raise, Right(), Bottom());
    DrawStyledText(dc, text, line, *attributes, layout, style);
}

bool SRect::GradientFill(DC* dc, std::string_view pattern, const PColor& first, const PColor& second) const
{
    // The pattern name is resolved before any drawing, so a false answer leaves the context as it
    // was.
    const std::unique_ptr<SRectGradient> painter = SRectGradient::Create(*this, pattern);
    if (!painter)
        return false;
    painter->Draw(dc, first, second);
    return true;
}

void SRect::TestPattern(DC* dc) const
{
    StDrawingState state(dc);
    // Set once for the oval and both lines; the V runs from the two top corners of the rectangle
    // to the middle of its bottom edge.
    PColor::DebugColor().Stroke(dc);
    FrameOval(dc);
    SLine::Draw(dc, TopLeft(), MidBottom());
    SLine::Draw(dc, MidBottom(), TopRight());
}
