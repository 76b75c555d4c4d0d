/*
 * Maps shape names to outlines that can be clipped to, stroked, filled or hit-tested. A subclass
 * supplies the geometry in Outline; the drawing calls reach it through Path(DC*), which keeps the
 * context form in contextOutline after the first use. HitBy builds the path-object form anew on
 * each call and leaves the kept one alone.
 */
#include "graphics/SShape.h"

#include "graphics/DC.h"
#include "graphics/SCurvedShapes.h"
#include "graphics/SPolygonalShapes.h"
#include "graphics/SRoundedShapes.h"

#include <numbers>
#include <utility>

namespace {

using Maker = std::unique_ptr<SShape> (*)(const SRect&);

// The shape of the rectangle with the field values the factory gives it. Values are
// integers or booleans (a radius of 10 is 10.0 to the shape): clang refuses
// floating-point template arguments.
template <class Shape, auto... fields> std::unique_ptr<SShape> Make(const SRect& r)
{
    // With no field values this passes the rectangle alone, so one template serves shapes with and
    // without a second constructor argument.
    return std::make_unique<Shape>(r, fields...);
}

} // namespace

std::unique_ptr<SShape> SShape::Create(std::string_view name, const SRect& rect)
{
    // Several names may share a maker, and the empty name yields a plain rectangle rather than
    // null. The first match in table order wins.
    static const std::pair<std::string_view, Maker> shapes[] = {
        {"", Make<SRectangleShape>},
        {"rectangle", Make<SRectangleShape>},
        {"normal", Make<SRectangleShape>},
        {"tag", Make<SLeftTagShape>},
        {"left tag", Make<SLeftTagShape>},
        {"right tag", Make<SRightTagShape>},
        {"down tag", Make<SDownTagShape>},
        {"oval", Make<SOvalShape>},
        {"lozenge", Make<SLozengeShape>},
        {"diamond", Make<SDiamondShape>},
        {"hex", Make<SBiTagShape>},
        {"cloud", Make<SCloudShape>},
        {"bubble", Make<SBubbleShape, false>},
        {"rounded", Make<SRoundedRectShape>},
        {"agent", Make<SAgentShape, 10>},
        {"container", Make<SContainerShape, 10>},
    };
    for (const auto& [shapeName, make] : shapes)
        if (shapeName == name)
            return make(rect);
    return nullptr;
}

std::optional<SPath> SShape::QuartzPath(const SPath& bezier)
{
    if (bezier.IsEmpty())
        return std::nullopt;
    SPath path;
    // Starts true so that a path made only of moves gets no Close. Any drawn segment clears it,
    // and earlier open subpaths stay as they are.
    bool closed = true;
    for (const SPath::Element& e : bezier.Elements()) {
        switch (e.kind) {
        case SPath::ElementKind::MoveTo: path.MoveTo(e.points[0]); break;
        case SPath::ElementKind::LineTo:
            path.LineTo(e.points[0]);
            closed = false;
            break;
        case SPath::ElementKind::QuadTo:
            path.QuadTo(e.points[0], e.points[1]);
            closed = false;
            break;
        case SPath::ElementKind::CurveTo:
            path.CurveTo(e.points[0], e.points[1], e.points[2]);
            closed = false;
            break;
        case SPath::ElementKind::Close:
            path.Close();
            closed = true;
            break;
        }
    }
    if (!closed)
        path.Close();
    return path;
}

void SShape::Path(DC* dc) const
{
    if (!dc)
        return;
    // A note is filled and then framed with the same outline: build it once.
    if (!contextOutline) {
        // The empty path must exist first because Outline appends to it. An outline that adds
        // nothing still counts as built and is not tried again.
        contextOutline.emplace();
        Outline(*contextOutline, Target::Context);
    }
    // Shapes that answer false, as both triangles here do, add their outline to the path the
    // context already holds.
    if (BeginsNewPath())
        dc->BeginPath();
    if (!contextOutline->IsEmpty())
        dc->AddPath(*contextOutline);
}

void SShape::Path(SPath& path) const { Outline(path, Target::PathObject); }

void SShape::Clip(DC* dc) const
{
    if (!dc)
        return;
    Path(dc);
    // The same winding rule as in Fill, so the clip covers the area that Fill would paint.
    dc->Clip(SPath::FillRule::NonZero);
}

void SShape::Frame(DC* dc) const
{
    if (!dc)
        return;
    Path(dc);
    dc->StrokePath();
}

void SShape::Fill(DC* dc) const
{
    if (!dc)
        return;
    Path(dc);
    dc->FillPath(SPath::FillRule::NonZero);
}

bool SShape::HitBy(const SPoint& p) const
{
    SPath path;
    // The SPath overload asks for the path-object form, which can differ from the drawn one: a
    // rounded rectangle with a shorter side of 80 is tested with corners of 8 but drawn with
    // corners of 5.
    Path(path);
    return path.Contains(p, SPath::FillRule::EvenOdd);
}

void SRectangleShape::Outline(SPath& path, Target) const { path.AddRect(rect); }

void SOvalShape::Outline(SPath& path, Target) const
{
    // The unit circle scaled into the rectangle, from angle 0 through a full
    // turn of decreasing angles.
    SPath circle;
    circle.AddArc(SPoint(0, 0), 1, 0, 2 * std::numbers::pi, true);
    const SPoint centre = rect.Center();
    // Scaling has to come before the move, or the centre would be scaled as well. In a 40 by 20
    // rectangle at the origin, (1, 0) becomes (20, 0) and then (40, 10), the middle of the right
    // edge.
    path.AddPath(circle,
        SPath::Transform::Scale(rect.Width() / 2, rect.Height() / 2)
            .Then(SPath::Transform::Translation(centre.x, centre.y)));
}

void STriangleShape::Outline(SPath& path, Target) const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width(), h = rect.Height();
    const double cy = rect.Center().y;
    // The apex is the middle one of the three points. Pointing right in a 10 by 20 rectangle at
    // the origin, they are (0, 20), (10, 10) and (0, 0).
    if (pointsRight) {
        path.MoveTo(SPoint(x, y + h));
        path.LineTo(SPoint(x + w, cy));
        path.LineTo(SPoint(x, y));
    } else {
        path.MoveTo(SPoint(x + w, y + h));
        path.LineTo(SPoint(x, cy));
        path.LineTo(SPoint(x + w, y));
    }
    // Draws the side opposite the apex; without it a stroke would leave that side open.
    path.Close();
}

void SVerticalTriangleShape::Outline(SPath& path, Target) const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width(), h = rect.Height();
    const double cx = rect.Center().x;
    // y grows downwards, so the upward form has its apex at y and its base at y + h.
    if (pointsUp) {
        path.MoveTo(SPoint(x, y + h));
        path.LineTo(SPoint(cx, y));
        path.LineTo(SPoint(x + w, y + h));
    } else {
        path.MoveTo(SPoint(x, y));
        path.LineTo(SPoint(cx, y + h));
        path.LineTo(SPoint(x + w, y));
    }
    path.Close();
}
