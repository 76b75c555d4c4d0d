/*
 * Records outlines as a list of move, line, quadratic, cubic and close elements, and answers
 * geometric questions by cutting the curves into straight pieces. The end point of the last
 * element is the current point, from which the next one continues, and the remembered subpath
 * start is where a close returns to. The building calls put a move first in an empty path, and
 * flattening relies on that. Arcs, ellipses and rounded corners go through AppendArc, which emits
 * cubics; containment and bounds both work on the flattened polylines, with a tolerance scaled to
 * the path's own size.
 */
#include "graphics/SPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// A curve is never cut into more pieces than this, however large or fine.
constexpr int kMaxCurvePieces = 512;
// Contains and BoundingBox flatten curves to this fraction of the path's size,
// so small outlines (in unit coordinates) are tested as finely as large ones.
constexpr double kRelativeTolerance = 1e-4;

// Unused slots of an element hold (0, 0); counting them would stretch the box in ControlDiagonal
// towards the origin.
int UsedPoints(SPath::ElementKind kind)
{
    switch (kind) {
    case SPath::ElementKind::QuadTo: return 2;
    case SPath::ElementKind::CurveTo: return 3;
    default: return 1;
    }
}

// For a Close this is the start of the subpath it closed, so drawing after a close continues from
// there.
SPoint EndPoint(const SPath::Element& e)
{
    switch (e.kind) {
    case SPath::ElementKind::QuadTo: return e.points[1];
    case SPath::ElementKind::CurveTo: return e.points[2];
    default: return e.points[0];
    }
}

// The sweep of an arc with increasing angles: a difference of a turn or more
// is one full turn; a negative one wraps through a full turn.
double IncreasingSweep(double difference)
{
    // A difference of -π/2 becomes 3π/2, the long way round in the increasing direction. NaN
    // passes through unchanged and is dropped later by AppendArc.
    if (difference >= kTwoPi)
        return kTwoPi;
    if (difference >= 0 || std::isnan(difference))
        return difference;
    return std::fmod(difference, kTwoPi) + kTwoPi;
}

double ArcSweep(double startAngle, double endAngle, bool clockwise)
{
    const double difference = endAngle - startAngle;
    // Decreasing angles are the mirrored case, so the difference is negated going in and the sweep
    // coming out. From 0 to π/2 this gives +π/2 when clockwise is false and -3π/2 when it is true.
    return clockwise ? -IncreasingSweep(-difference) : IncreasingSweep(difference);
}

SPoint OnEllipse(SPoint centre, double rx, double ry, double angle)
{
    return SPoint(centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle));
}

// How many uniform straight pieces keep a curve within `tolerance`: the error
// of n pieces is at most the bound of the curve's second derivative over 8n².
int CurvePieces(double secondDerivativeBound, double tolerance)
{
    // Solves the error bound for n: a bound of 100 with tolerance 0.5 gives sqrt(100 / 4) = 5
    // pieces.
    const double pieces = std::ceil(std::sqrt(secondDerivativeBound / (8 * tolerance)));
    // Tested before the cast, because converting an infinite or NaN double to int is undefined.
    // The lower clamp of 1 makes a perfectly straight curve still emit its end point.
    if (!std::isfinite(pieces))
        return 1;
    return static_cast<int>(std::clamp(pieces, 1.0, static_cast<double>(kMaxCurvePieces)));
}

// The points are taken by value on purpose: callers pass out.back() as p0, and a push_back may
// move the vector's storage. That point is already in the output, so the loop starts at 1.
void AppendQuad(std::vector<SPoint>& out, SPoint p0, SPoint c, SPoint p1, double tolerance)
{
    // The second derivative of a quadratic is constant, 2 * (p0 - 2c + p1), so this bound is
    // exact.
    const int n = CurvePieces(2 * (p0 - c * 2 + p1).Distance(), tolerance);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1 - t;
        out.push_back(p0 * (u * u) + c * (2 * u * t) + p1 * (t * t));
    }
}

void AppendCubic(std::vector<SPoint>& out, SPoint p0, SPoint c1, SPoint c2, SPoint p1, double tolerance)
{
    // A cubic's second derivative is 6 times a blend of these two differences, so the longer one
    // bounds it over the whole curve.
    const double bend = std::max((p0 - c1 * 2 + c2).Distance(), (c1 - c2 * 2 + p1).Distance());
    const int n = CurvePieces(6 * bend, tolerance);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1 - t;
        out.push_back(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t));
    }
}

// The diagonal of the box around every point the elements use, curve
// controls included: an upper bound of the flattened path's size.
double ControlDiagonal(const std::vector<SPath::Element>& elements)
{
    // The infinities let the first point set all four sides. With no elements they remain, and the
    // infinite diagonal makes RelativeTolerance fall back to its minimum.
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const SPath::Element& e : elements)
        for (int i = 0; i < UsedPoints(e.kind); ++i) {
            const SPoint& p = e.points[i];
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    return std::hypot(right - left, bottom - top);
}

double RelativeTolerance(const std::vector<SPath::Element>& elements)
{
    const double tolerance = ControlDiagonal(elements) * kRelativeTolerance;
    // A path 100 units across gets 0.01. The floor keeps the tolerance positive when all points
    // coincide, as Flattened would otherwise replace a zero with 0.1.
    return std::isfinite(tolerance) && tolerance > 1e-12 ? tolerance : 1e-12;
}

} // namespace

SPath::Transform SPath::Transform::Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

SPath::Transform SPath::Transform::Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

SPath::Transform SPath::Transform::Rotation(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Turns the x axis towards the y axis: a quarter turn maps (1,0) to (0,1).
    return {c, s, -s, c, 0, 0};
}

// Applies this map first and next second, so order matters: Scale(2,2).Then(Translation(10,0))
// sends x = 1 to 12, while the translation followed by the scale sends it to 22.
SPath::Transform SPath::Transform::Then(const Transform& next) const
{
    return {next.a * a + next.c * b, next.b * a + next.d * b, next.a * c + next.c * d,
        next.b * c + next.d * d, next.a * tx + next.c * ty + next.tx, next.b * tx + next.d * ty + next.ty};
}

SPoint SPath::Transform::Apply(const SPoint& p) const
{
    return SPoint(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
}

void SPath::MoveTo(const SPoint& p)
{
    elements.push_back({ElementKind::MoveTo, {p, {}, {}}});
    // Remembered for Close, which has to return here however many elements follow.
    subpathStart = p;
}

void SPath::LineTo(const SPoint& p)
{
    if (!CurrentPoint()) {
        MoveTo(p);
        return;
    }
    elements.push_back({ElementKind::LineTo, {p, {}, {}}});
}

void SPath::QuadTo(const SPoint& control, const SPoint& end)
{
    // Without a current point the curve starts at its own control point, so the list still begins
    // with a move.
    if (!CurrentPoint())
        MoveTo(control);
    elements.push_back({ElementKind::QuadTo, {control, end, {}}});
}

void SPath::CurveTo(const SPoint& control1, const SPoint& control2, const SPoint& end)
{
    if (!CurrentPoint())
        MoveTo(control1);
    elements.push_back({ElementKind::CurveTo, {control1, control2, end}});
}

void SPath::Close()
{
    // Closing twice, or closing nothing, adds nothing.
    if (elements.empty() || elements.back().kind == ElementKind::Close || !subpathStart)
        return;
    // Storing the start in the element makes it the current point. subpathStart is kept, so
    // elements drawn after the close belong to a subpath with the same start.
    elements.push_back({ElementKind::Close, {*subpathStart, {}, {}}});
}

void SPath::AddRect(const SRect& r)
{
    MoveTo(r.TopLeft());
    LineTo(r.TopRight());
    LineTo(r.BotRight());
    LineTo(r.BotLeft());
    // Close supplies the left edge, so the first corner is not repeated.
    Close();
}

void SPath::AddEllipseInRect(const SRect& r)
{
    const SPoint centre = r.Center();
    const double rx = r.Width() / 2;
    const double ry = r.Height() / 2;
    // AppendArc continues from the current point and never adds the start itself, so the move has
    // to come first.
    MoveTo(OnEllipse(centre, rx, ry, 0));
    AppendArc(centre, rx, ry, 0, -kTwoPi);
    Close();
}

void SPath::AddArc(const SPoint& centre, double radius, double startAngle, double endAngle, bool clockwise)
{
    // A circle of negative radius has no points.
    if (radius < 0)
        return;
    const SPoint start = OnEllipse(centre, radius, radius, startAngle);
    // The join or move is added even when the sweep turns out to be zero, in which case AppendArc
    // adds nothing more.
    if (CurrentPoint())
        LineTo(start);
    else
        MoveTo(start);
    AppendArc(centre, radius, radius, startAngle, ArcSweep(startAngle, endAngle, clockwise));
}

void SPath::AddArcToPoint(const SPoint& corner, const SPoint& target, double radius)
{
    const std::optional<SPoint> current = CurrentPoint();
    if (!current) {
        MoveTo(corner);
        return;
    }
    const SPoint toCurrent = *current - corner;
    const SPoint toTarget = target - corner;
    const double lengthIn = toCurrent.Distance();
    const double lengthOut = toTarget.Distance();
    // The cross product is the product of both lengths and the sine of the angle between them. The
    // test below compares it with those lengths, so what counts as straight does not depend on the
    // drawing's scale.
    const double cross = toCurrent.x * toTarget.y - toCurrent.y * toTarget.x;
    const double dot = toCurrent.x * toTarget.x + toCurrent.y * toTarget.y;
    // No corner to round: a zero radius, coincident points or a straight line.
    if (!(radius > 0) || !(lengthIn > 0) || !(lengthOut > 0)
        || std::abs(cross) <= 1e-12 * lengthIn * lengthOut) {
        LineTo(corner);
        return;
    }
    // The angle between the two legs at the corner, from 0 to π. From (0,0) via corner (10,0) to
    // (10,10) with radius 2 it is π/2, so the tangent distance is 2, the tangent points are (8,0)
    // and (10,2), and the centre is (8,2).
    const double opening = std::atan2(std::abs(cross), dot);
    const double tangentDistance = radius / std::tan(opening / 2);
    const SPoint unitIn = toCurrent / lengthIn;
    const SPoint unitOut = toTarget / lengthOut;
    const SPoint first = corner + unitIn * tangentDistance;
    const SPoint second = corner + unitOut * tangentDistance;
    const SPoint bisector = unitIn + unitOut;
    // The centre lies on the bisector of the legs, where its distance to both is the radius; hence
    // radius / sin(opening / 2) from the corner.
    const SPoint centre = corner + bisector / bisector.Distance() * (radius / std::sin(opening / 2));

    // Skip the joining line when the current point already is the tangent point.
    if ((first - *current).Distance() > 1e-9 * radius)
        LineTo(first);
    const double startAngle = (first - centre).Angle();
    // Brings the difference into -π to π, so the arc takes the short way: from 170 to -170 degrees
    // it sweeps 20 degrees, not -340.
    const double sweep = std::remainder((second - centre).Angle() - startAngle, kTwoPi);
    AppendArc(centre, radius, radius, startAngle, sweep);
}

void SPath::AddPath(const SPath& other, const Transform& transform)
{
    // Reserving once avoids repeated growth. The elements then go through the ordinary building
    // calls, so the current point and subpath start stay right for whatever is appended next.
    elements.reserve(elements.size() + other.elements.size());
    for (const Element& e : other.elements) {
        switch (e.kind) {
        case ElementKind::MoveTo: MoveTo(transform.Apply(e.points[0])); break;
        case ElementKind::LineTo: LineTo(transform.Apply(e.points[0])); break;
        case ElementKind::QuadTo: QuadTo(transform.Apply(e.points[0]), transform.Apply(e.points[1])); break;
        case ElementKind::CurveTo:
            CurveTo(transform.Apply(e.points[0]), transform.Apply(e.points[1]), transform.Apply(e.points[2]));
            break;
        // Needs no mapped point: Close uses the start recorded by the mapped MoveTo.
        case ElementKind::Close: Close(); break;
        }
    }
}

void SPath::Clear()
{
    elements.clear();
    // Reset together with the elements, so no start of a discarded outline remains.
    subpathStart.reset();
}

std::optional<SPoint> SPath::CurrentPoint() const
{
    if (elements.empty())
        return std::nullopt;
    return EndPoint(elements.back());
}

SPath SPath::Transformed(const Transform& transform) const
{
    SPath path;
    path.AddPath(*this, transform);
    return path;
}

// Counts the edges that a ray from p towards larger x crosses, +1 for edges with growing y and -1
// for the others. Two nested squares drawn in the same direction give a winding of 2 and 2
// crossings inside the inner one: inside by NonZero, outside by EvenOdd.
bool SPath::Contains(const SPoint& p, FillRule rule) const
{
    int winding = 0;
    int crossings = 0;
    for (const std::vector<SPoint>& polygon : Flattened(RelativeTolerance(elements))) {
        const size_t n = polygon.size();
        for (size_t i = 0; i < n; ++i) {
            const SPoint& a = polygon[i];
            // The modulo joins the last point to the first, which closes every subpath, including
            // open ones.
            const SPoint& b = polygon[(i + 1) % n];
            // Which side of the edge a→b the point lies on; positive is left in y-up terms.
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // One end of the y range is included and the other is not, so a ray through a vertex
            // shared by two edges does not count it twice. For the square (0,0), (10,0), (10,10),
            // (0,10) and p = (5,5), only the edge at x = 10 passes, with side = 50, so the winding
            // is 1.
            if (a.y <= p.y && b.y > p.y && side > 0) {
                ++winding;
                ++crossings;
            } else if (a.y > p.y && b.y <= p.y && side < 0) {
                --winding;
                ++crossings;
            }
        }
    }
    return rule == FillRule::EvenOdd ? crossings % 2 == 1 : winding != 0;
}

SRect SPath::BoundingBox() const
{
    const std::vector<std::vector<SPoint>> polylines = Flattened(RelativeTolerance(elements));
    bool any = false;
    SRect box;
    for (const std::vector<SPoint>& line : polylines)
        for (const SPoint& p : line) {
            // The first point seeds the box, so the default rectangle is never merged into the
            // bounds. A lone MoveTo counts as a point too.
            if (!any) {
                box = SRect(p.x, p.y, p.x, p.y);
                any = true;
                continue;
            }
            box = SRect(std::min(box.Left(), p.x), std::min(box.Top(), p.y), std::max(box.Right(), p.x),
                std::max(box.Bottom(), p.y));
        }
    return box;
}

std::vector<std::vector<SPoint>> SPath::Flattened(double tolerance) const
{
    // Written as a negation so that NaN is replaced as well as zero and negative values.
    if (!(tolerance > 0))
        tolerance = 0.1;
    std::vector<std::vector<SPoint>> polylines;
    // After a close, a drawing element begins a new subpath at the closed one's start.
    bool afterClose = false;
    SPoint closedAt;
    // Opens the follow-on polyline only when something is drawn after a close, so a closing
    // element at the end leaves no stray one-point polyline. back() is valid because the first
    // element is a MoveTo.
    auto current = [&]() -> std::vector<SPoint>& {
        if (afterClose) {
            polylines.push_back({closedAt});
            afterClose = false;
        }
        return polylines.back();
    };
    for (const Element& e : elements) {
        switch (e.kind) {
        case ElementKind::MoveTo:
            polylines.push_back({e.points[0]});
            // The move has begun a subpath of its own, so the pending restart at the closed point
            // is dropped.
            afterClose = false;
            break;
        case ElementKind::LineTo: current().push_back(e.points[0]); break;
        case ElementKind::QuadTo: {
            std::vector<SPoint>& line = current();
            AppendQuad(line, line.back(), e.points[0], e.points[1], tolerance);
            break;
        }
        case ElementKind::CurveTo: {
            std::vector<SPoint>& line = current();
            AppendCubic(line, line.back(), e.points[0], e.points[1], e.points[2], tolerance);
            break;
        }
        case ElementKind::Close:
            // The closing edge is not added to the polyline: a rectangle flattens to four points,
            // and a caller that needs the edge must join last to first, as Contains does.
            afterClose = true;
            closedAt = e.points[0];
            break;
        }
    }
    return polylines;
}

bool operator==(const SPath& a, const SPath& b)
{
    auto same = [](const SPath::Element& x, const SPath::Element& y) {
        // Coordinates are compared exactly, without tolerance. The unused slots can be included
        // because the building calls leave them at (0, 0).
        for (int i = 0; i < 3; ++i)
            if (x.points[i].x != y.points[i].x || x.points[i].y != y.points[i].y)
                return false;
        return x.kind == y.kind;
    };
    // The overload with both end iterators also reports paths of different lengths as unequal.
    return std::equal(a.elements.begin(), a.elements.end(), b.elements.begin(), b.elements.end(), same);
}

// Expects the current point to be the arc's start already; on an empty path CurveTo would begin at
// the first control point instead.
void SPath::AppendArc(const SPoint& centre, double rx, double ry, double startAngle, double sweep)
{
    if (!std::isfinite(sweep) || sweep == 0)
        return;
    // At most a quarter turn per curve, each with controls 4/3·tan(θ/4) along the tangents.
    const int pieces = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 2) - 1e-9)), 1, 4);
    // The small 1e-9 allowance above keeps rounding from turning an exact quarter into two pieces.
    // A full turn gives 4 pieces, and a sweep of 3π/4 gives 2 of 3π/8 each.
    const double step = sweep / pieces;
    // Takes the sign of the step, so decreasing angles put the controls on the correct side
    // without a separate case. A quarter turn gives about 0.5523.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        const double a0 = startAngle + step * i;
        // The last piece ends at the exact final angle rather than at a sum of steps, so rounding
        // does not build up.
        const double a1 = i + 1 == pieces ? startAngle + sweep : a0 + step;
        const SPoint p0 = OnEllipse(centre, rx, ry, a0);
        const SPoint p1 = OnEllipse(centre, rx, ry, a1);
        // On the unit circle from 0 to π/2 the controls come out as about (1, 0.5523) and (0.5523,
        // 1), each on the tangent at its end.
        const SPoint c1(p0.x - k * rx * std::sin(a0), p0.y + k * ry * std::cos(a0));
        const SPoint c2(p1.x + k * rx * std::sin(a1), p1.y - k * ry * std::cos(a1));
        CurveTo(c1, c2, p1);
    }
}
