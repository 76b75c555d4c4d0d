/*
 * Turns a rectangle into tags, arrows, diamonds and hexagons. For the point-list shapes, Points
 * computes the corners from rect, and the shared Outline checks them, joins them and appends the
 * result to the caller's path. The hexagon instead builds its own path in small units and places
 * it with a transform.
 */
#include "graphics/SPolygonalShapes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool HasNaN(const SPoint& p) { return std::isnan(p.x) || std::isnan(p.y); }

// The depth of a left or right tag's point: half the height in whole units,
// leaving at least 5 of width to the flat part.
double SideTagDepth(double pointHeight, double w)
{
    // With w = 30 a pointHeight of 10 is kept, as 10 <= 25; with w = 12 it is cut to 7.
    const double depth = std::trunc(pointHeight);
    return depth <= w - 5 ? depth : std::trunc(w - 5);
}

} // namespace

void SPointListShape::Outline(SPath& path, Target) const
{
    const std::vector<SPoint> points = Points();
    if (points.size() < 2 || std::any_of(points.begin(), points.end(), HasNaN))
        return;
    // Built apart from the caller's path, which stays untouched if QuartzPath gives no result.
    SPath line;
    line.MoveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        line.LineTo(points[i]);
    if (const std::optional<SPath> polygon = QuartzPath(line))
        path.AddPath(*polygon);
}

std::vector<SPoint> SRightTagShape::Points() const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width(), h = rect.Height();
    // Halves round away from zero, so h = 21 puts the tip 11 below the top rather than 10.5.
    const double d0 = std::round(h / 2);
    const double depth = SideTagDepth(d0, w);
    return {{x, y}, {x + w - depth, y}, {x + w, y + d0}, {x + w - depth, y + h}, {x, y + h}, {x, y}};
}

std::vector<SPoint> SLeftTagShape::Points() const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width(), h = rect.Height();
    const double d0 = std::round(h / 2);
    const double depth = SideTagDepth(d0, w);
    return {{x + depth, y}, {x + w, y}, {x + w, y + h}, {x + depth, y + h}, {x, y + d0}, {x + depth, y}};
}

std::vector<SPoint> SDownTagShape::Points() const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width(), h = rect.Height();
    const double cx = rect.Center().x;
    // For h = 20, d is 5: the point is 10 wide and 5 deep, which makes its corner a right angle.
    const double d = h * 0.25;
    const double yb = y + (h - d);
    return {{x, y}, {x + w, y}, {x + w, yb}, {cx + d, yb}, {cx, yb + d}, {cx - d, yb}, {x, yb}};
}

std::vector<SPoint> SUpTagShape::Points() const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width(), h = rect.Height();
    const double cx = rect.Center().x;
    const double d = h * 0.25;
    // Works out to the bottom edge, y + h, apart from rounding.
    const double yb = y + d + (h - d);
    return {{x, y + d}, {cx - d, y + d}, {cx, y}, {cx + d, y + d}, {x + w, y + d}, {x + w, yb}, {x, yb}};
}

std::vector<SPoint> SArrowShape::Points() const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width(), h = rect.Height();
    // A larger base gives a thinner shaft: with h = 20, base 0 gives t = 2 and a shaft of 16, base
    // 1 gives t = 6 and a shaft of 8, and base 2 leaves no shaft.
    const double t = (base * 0.2 + 0.1) * h;
    const double head = std::min(w * 0.75, h * 0.5);
    const double shaft = h - 2 * t;
    // m only guards the division of a shaft with no thickness.
    const double m = shaft == 0 ? 0.5 : shaft * 0.5;
    // m cancels out, leaving a quarter of head times tip: w = 40 and h = 20 give head = 10, so tip
    // = 1 sweeps the rear corners back by 2.5.
    const double back = (head / m) * m * 0.25 * tip;
    if (direction)
        return {{x, y + t}, {x + w - head, y + t}, {x + w - head - back, y}, {x + w, y + h * 0.5},
            {x + w - head - back, y + h}, {x + w - head, y + h - t}, {x, y + h - t}, {x, y + t}};
    return {{x + head + back, y}, {x + head, y + t}, {x + w, y + t}, {x + w, y + h - t},
        {x + head, y + h - t}, {x + head + back, y + h}, {x, y + h * 0.5}, {x + head + back, y}};
}

std::vector<SPoint> SDiamondShape::Points() const
{
    const double x = rect.Left(), y = rect.Top(), w = rect.Width(), h = rect.Height();
    const SPoint c = rect.Center();
    return {{c.x, y}, {x + w, c.y}, {c.x, y + h}, {x, c.y}, {c.x, y}};
}

void SBiTagShape::Outline(SPath& path, Target target) const
{
    const double w = rect.Width(), h = rect.Height();
    // The unit is half the shorter side, so that side measures 2 and each slope spans one unit.
    // For 60 by 20, s = 10, W = 6 and H = 2. The floor of 0.1 keeps the divisions below defined
    // for an empty rectangle.
    const double s = std::max(0.1, std::min(w * 0.5, h * 0.5));
    const double W = w / s, H = h / s;
    SPath unit;
    if (W > H) {
        unit.MoveTo(SPoint(0, H * 0.5));
        for (const SPoint& p : {SPoint(1, 0), SPoint(W - 1, 0), SPoint(W, H * 0.5), SPoint(W - 1, H),
                 SPoint(1, H), SPoint(0, H * 0.5)})
            unit.LineTo(p);
    } else {
        unit.MoveTo(SPoint(0, 1));
        for (const SPoint& p : {SPoint(W * 0.5, 0), SPoint(W, 1), SPoint(W, H - 1), SPoint(W * 0.5, H),
                 SPoint(0, H - 1), SPoint(0, 1)})
            unit.LineTo(p);
    }
    // The last point already meets the first; closing also joins the two ends as a corner when the
    // outline is stroked.
    if (target == Target::Context)
        unit.Close();
    // The scale has to come first, or the rectangle's offset would be multiplied by s as well.
    path.AddPath(
        unit, SPath::Transform::Scale(s, s).Then(SPath::Transform::Translation(rect.Left(), rect.Top())));
}
