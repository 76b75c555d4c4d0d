#include "graphics/SRoundedShapes.h"

#include "graphics/SinglePrecision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
using Transform = SPath::Transform;

void CloseFor(SPath& path, bool context)
{
    if (context)
        path.Close();
}

// A W x H rectangle with every corner rounded by 1, from the middle of the
// right edge. The notes of a map mostly share a size, and the corners cost far
// more than placing the outline, so each thread keeps the last one of each form.
const SPath& UnitRoundedRect(double W, double H, bool context)
{
    struct Kept {
        double W = NAN;
        double H = NAN;
        SPath unit;
    };
    thread_local Kept kept[2];
    Kept& last = kept[context ? 1 : 0];
    if (last.W == W && last.H == H)
        return last.unit;
    last.W = W;
    last.H = H;
    SPath& unit = last.unit;
    unit.Clear();
    unit.MoveTo(SPoint(W, H * 0.5));
    unit.AddArcToPoint(SPoint(W, H), SPoint(W * 0.5, H), 1);
    unit.AddArcToPoint(SPoint(0, H), SPoint(0, H * 0.5), 1);
    unit.AddArcToPoint(SPoint(0, 0), SPoint(W * 0.5, 0), 1);
    unit.AddArcToPoint(SPoint(W, 0), SPoint(W, H * 0.5), 1);
    CloseFor(unit, context);
    return unit;
}

// The rectangle with every corner rounded by r, built in units of r.
void AddRoundedRect(SPath& path, const SRect& rect, double r, bool context)
{
    const SPath& unit = UnitRoundedRect(rect.Width() / r, rect.Height() / r, context);
    path.AddPath(unit, Transform::Scale(r, r).Then(Transform::Translation(rect.Left(), rect.Top())));
}

// The smaller of the two sides over `parts`, each floored so that the scale
// stays above zero for an empty rectangle.
double FlooredRadius(const SRect& rect, double parts)
{
    return std::min(std::max(0.01, rect.Height() / parts), std::max(0.01, rect.Width() / parts));
}

// The agent and container bodies, built in units of r with the y axis
// pointing up from the bottom edge; `roundTop` picks which pair of corners is
// rounded.
void AddBody(SPath& path, const SRect& rect, double radius, bool roundTop, bool context)
{
    const double r = std::min(rect.Height() * 0.5, radius);
    if (r == 0) {
        path.AddRect(rect);
        return;
    }
    const double W = rect.Width() / r, H = rect.Height() / r;
    SPath unit;
    unit.MoveTo(SPoint(W, H * 0.5));
    if (roundTop) {
        unit.AddArcToPoint(SPoint(W, H), SPoint(W * 0.5, H), 1);
        unit.AddArcToPoint(SPoint(0, H), SPoint(0, H * 0.5), 1);
        unit.LineTo(SPoint(0, 0));
        unit.LineTo(SPoint(W, 0));
    } else {
        unit.LineTo(SPoint(W, H));
        unit.LineTo(SPoint(0, H));
        unit.AddArcToPoint(SPoint(0, 0), SPoint(W * 0.5, 0), 1);
        unit.AddArcToPoint(SPoint(W, 0), SPoint(W, H * 0.5), 1);
    }
    CloseFor(unit, context);
    path.AddPath(unit, Transform::Scale(r, -r).Then(Transform::Translation(rect.Left(), rect.Bottom())));
}

// The arc of the unit circle from start to end (increasing angles) under the
// ellipse's scaling and translation, joined to the current point by a line.
void AddEllipticalArc(SPath& path, SPoint centre, SPoint radii, double start, double end)
{
    SPath unit;
    unit.AddArc(SPoint(0, 0), 1, start, end, false);
    const Transform t = Transform::Scale(radii.x, radii.y).Then(Transform::Translation(centre.x, centre.y));
    for (const SPath::Element& e : unit.Elements()) {
        if (e.kind == SPath::ElementKind::MoveTo)
            path.LineTo(t.Apply(e.points[0]));
        else
            path.CurveTo(t.Apply(e.points[0]), t.Apply(e.points[1]), t.Apply(e.points[2]));
    }
}

} // namespace

void SLozengeShape::Outline(SPath& path, Target target) const
{
    AddRoundedRect(path, rect, FlooredRadius(rect, 2), target == Target::Context);
}

void SRoundedRectShape::Outline(SPath& path, Target target) const
{
    // The drawn corners are smaller than those of the outline hit tests use.
    if (target == Target::Context)
        AddRoundedRect(path, rect, FlooredRadius(rect, 16), true);
    else
        AddRoundedRect(path, rect, FlooredRadius(rect, 10), false);
}

void SAgentShape::Outline(SPath& path, Target target) const
{
    AddBody(path, rect, radius, true, target == Target::Context);
}

void SContainerShape::Outline(SPath& path, Target target) const
{
    AddBody(path, rect, radius, false, target == Target::Context);
}

void STabShape::Outline(SPath& path, Target target) const
{
    const double w = rect.Width();
    const double hb = rect.Height() + 1;
    const double lean = std::tan(kPi / 12) * hb;
    // The right shoulder's centre sits 2.5·cos 15° left of the leaning side.
    const double shoulder = w - lean - 2.5 * std::cos(kPi / 12);
    SPath local;
    local.MoveTo(SPoint(0, hb));
    local.AddArcToPoint(SPoint(lean, 0), SPoint(w * 0.5, 0), 5);
    local.LineTo(SPoint(w - lean, 0));
    local.AddArc(SPoint(shoulder, 5), 5, 3 * kPi / 2, 2 * kPi - kPi / 12, false);
    local.LineTo(SPoint(w, hb));
    local.LineTo(SPoint(0, hb));
    CloseFor(local, target == Target::Context);
    path.AddPath(local, Transform::Translation(rect.Left(), rect.Top()));
}

void SCloudShape::Outline(SPath& path, Target target) const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width(), h = rect.Height();
    // 0.666 is the factor itself, not two thirds.
    const SPoint bigRadii(w * 0.666 * 0.5, h * 0.666 * 0.5);
    const SPoint bigCentre(x + bigRadii.x, y + bigRadii.y);
    const SPoint smallRadii(w * 0.5 * 0.5, h * 0.5 * 0.5);
    const SPoint smallCentre(x + smallRadii.x, y + smallRadii.y);
    SPath cloud;
    AddEllipticalArc(cloud, bigCentre, bigRadii, 3 * kPi / 4, -kPi / 4);
    AddEllipticalArc(cloud, smallCentre + SPoint(w * 0.5, 0), smallRadii, 5 * kPi / 4, kPi / 4);
    AddEllipticalArc(cloud, bigCentre + SPoint(w / 3, h / 3), bigRadii, -kPi / 4, 3 * kPi / 4);
    AddEllipticalArc(
        cloud, smallCentre + SPoint(0, h * 0.5), SPoint(w * 0.5 * 0.5, h * 0.25), kPi / 4, 5 * kPi / 4);
    CloseFor(cloud, target == Target::Context);
    path.AddPath(cloud);
}

void SBubbleShape::Outline(SPath& path, Target) const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width();
    const double bodyHeight = static_cast<double>(ToSingle(rect.Height())) * 0.8;
    const double sx = direction ? -w * 0.5 : w * 0.5;
    // The whole ellipse but a gap of 0.34 radians at the bottom, where the tail starts.
    SPath unit;
    unit.AddArc(SPoint(0, 0), 1, kPi / 2 + 0.17, kPi / 2 - 0.17, false);
    const SPoint gapEnd = *unit.CurrentPoint();
    unit.LineTo(SPoint(-0.3, gapEnd.y + 0.4));
    // Both forms close back to the arc's start, so hit tests see the outline that is drawn.
    unit.Close();
    path.AddPath(unit,
        Transform::Scale(sx, bodyHeight * 0.5)
            .Then(Transform::Translation(x + w * 0.5, y + bodyHeight * 0.5)));
}
