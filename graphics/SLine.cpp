/*
 * Keeps a line as stored points plus a separately reported count, and derives hit tests, chord
 * geometry and drawing from them. A curve adds four control points: its ends, slopes and factor
 * place the inner two, and sampling writes points along the cubic back into the stored points. Hit
 * tests and midpoints of a curve read those samples, while drawing strokes the exact cubic from
 * freshly placed control points. After moving an end or changing slopes, ComputePoints therefore
 * has to run again before hit tests match what is drawn.
 */
#include "graphics/SLine.h"

#include "graphics/DC.h"
#include "graphics/PColor.h"
#include "graphics/StDC.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Serves both as the margin of the box in NormalDistance and as the strict limit in HitBy, so a
// point exactly 16 away is a miss.
constexpr double kHitTolerance = 16;

// Checks against the stored points, not the reported count: after SetPoints(1), index 1 is still
// valid because two points are stored.
bool IsStored(const std::vector<SPoint>& stored, int32_t i)
{
    return i >= 0 && static_cast<size_t>(i) < stored.size();
}

// A vertical chord gets a huge finite slope instead of a division by zero, so two vertical chords
// compare as parallel in Intersects.
double ChordSlope(SPoint a, SPoint b)
{
    const double dx = b.x - a.x;
    if (dx == 0)
        return 1e60;
    return (b.y - a.y) / dx;
}

bool WithinX(double x, SPoint a, SPoint b) { return std::min(a.x, b.x) <= x && x <= std::max(a.x, b.x); }

// Strokes a path object with its own line width, as a drawn line keeps the
// context's line width unchanged.
void StrokeWithWidth(DC* dc, const SPath& path, double width)
{
    if (!dc)
        return;
    dc->Save();
    dc->PenSize(width);
    dc->BeginPath();
    dc->AddPath(path);
    dc->StrokePath();
    dc->Restore();
}

} // namespace

SLine::SLine(SPoint a, SPoint b)
{
    // Must come first: the vector starts empty, and the indexed writes below need two slots.
    SetPoints(2);
    point[0] = a;
    point[1] = b;
}

SLine::SLine(double x1, double y1, double x2, double y2) : SLine(SPoint(x1, y1), SPoint(x2, y2)) {}

bool SLine::HitBy(SPoint p) const
{
    if (points < 2)
        return false;
    return NormalDistance(p, StartPoint(), EndPoint()) < kHitTolerance;
}

void SLine::SetPoints(int32_t n)
{
    // Shrinking drops the tail, so EndPoint changes: going from 16 points to 2 makes the former
    // second point the end. Callers that want to keep the old end must read it beforehand, as
    // SBezier::ComputePoints does.
    point.resize(static_cast<size_t>(std::max(n, int32_t(2))));
    points = n;
}

SPoint SLine::GetPoint(int32_t i) const
{
    if (!IsStored(point, i))
        return SPoint();
    return point[static_cast<size_t>(i)];
}

void SLine::SetPoint(int32_t i, SPoint p)
{
    if (IsStored(point, i))
        point[static_cast<size_t>(i)] = p;
}

SPoint SLine::operator[](int32_t i) const
{
    if (!IsStored(point, i))
        throw std::out_of_range("SLine point index out of range");
    return point[static_cast<size_t>(i)];
}

SPoint SLine::StartPoint() const { return point.empty() ? SPoint() : point.front(); }

SPoint SLine::EndPoint() const { return point.empty() ? SPoint() : point.back(); }

SPoint SLine::MidPoint() const { return (StartPoint() + EndPoint()) / 2; }

SPoint SLine::GuardFieldPoint() const { return (StartPoint() * 4 + EndPoint()) / 5; }

double SLine::GuardFieldAngle() const { return (EndPoint() - StartPoint()).Angle(); }

double SLine::Length() const
{
    if (points <= 1)
        return 0;
    return StartPoint().DistanceTo(EndPoint());
}

SRect SLine::Bounds() const
{
    // The start point seeds the box, so the loop begins at 1 and a count of 0 or 1 leaves a box of
    // no size there. Indexing up to the count stays in range because SetPoints stores at least
    // that many.
    SRect bounds(StartPoint(), StartPoint());
    for (int32_t i = 1; i < points; ++i)
        bounds = bounds.Union(point[static_cast<size_t>(i)]);
    return bounds;
}

void SLine::Offset(SPoint d)
{
    for (int32_t i = 0; i < points; ++i)
        point[static_cast<size_t>(i)] = point[static_cast<size_t>(i)] + d;
    // Virtual, so a curve's control points follow its moved ends; for a plain line it does
    // nothing.
    AdjustControlPoints();
}

bool SLine::Intersects(const SLine& other) const
{
    if (points < 2 || other.point.empty())
        return false;
    const SPoint a1 = StartPoint();
    const SPoint b1 = EndPoint();
    const SPoint a2 = other.StartPoint();
    const SPoint b2 = other.EndPoint();
    const double m1 = ChordSlope(a1, b1);
    const double m2 = ChordSlope(a2, b2);
    // Parallel chords count as not crossing, even when they overlap, and leaving here keeps the
    // division below from having a zero divisor.
    if (m1 == m2)
        return false;
    // Equates the two line equations y = m*x + c. For (0,0)-(10,10) and (0,10)-(10,0) the slopes
    // are 1 and -1, so x = (10 - 0) / 2 = 5, which lies in both x ranges.
    const double x = ((a2.y - a2.x * m2) - (a1.y - a1.x * m1)) / (m1 - m2);
    return WithinX(x, a1, b1) && WithinX(x, a2, b2);
}

void SLine::ControlPointOffset(SPoint offset)
{
    controlPointOffset = offset;
    AdjustControlPoints();
}

void SLine::ComputePoints(int32_t) {}

void SLine::AdjustControlPoints() {}

double SLine::NormalDistance(SPoint p, SPoint a, SPoint b)
{
    // The sine formula below measures to the endless line through a and b. The box limits hits to
    // the neighbourhood of the segment, and 9999 is far above the tolerance, so HitBy rejects such
    // a point.
    SRect box(SPoint(std::min(a.x, b.x), std::min(a.y, b.y)), SPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    box.Inflate(kHitTolerance, kHitTolerance);
    if (!box.PtInRect(p))
        return 9999;
    const double theta = (b - a).Angle();
    const double phi = (p - a).Angle();
    const double r = p.DistanceTo(a);
    // With a = (0,0), b = (10,0) and p = (3,4), r is 5 and the sine of the angle between them is
    // 0.8, giving a distance of 4.
    return std::fabs(std::sin(phi - theta) * r);
}

SBezier::SBezier(const SLine& line) : SLine(line) {}

// The control points are still all (0, 0) here; ComputePoints, Path or any other call that reaches
// AdjustControlPoints places them.
SBezier::SBezier(SPoint a, SPoint b) : SLine(a, b) {}

bool SBezier::HitBy(SPoint p) const
{
    for (int32_t i = 0; i + 1 < points; ++i) {
        if (NormalDistance(p, GetPoint(i), GetPoint(i + 1)) < kHitTolerance)
            return true;
    }
    return false;
}

// With 16 samples this is index 8, the curve at parameter 8/16 = 0.5.
SPoint SBezier::MidPoint() const { return GetPoint(points / 2); }

SPoint SBezier::GuardFieldPoint() const { return GetPoint(static_cast<int32_t>(points * 0.2)); }

void SBezier::ComputePoints(int32_t n)
{
    // The end is taken before the line shrinks to two points, so that a curve
    // sampled before keeps its end rather than its first sample.
    const SPoint end = EndPoint();
    SetPoints(2);
    point[1] = end;
    const int32_t count = BezierPoints(StartPoint(), end, n);
    // Has to run before CalculateCurve, which reads the control points, and after the line is back
    // to its two ends. With a count of 2 the straight two-point line simply stays.
    AdjustControlPoints();
    if (count >= 3)
        CalculateCurve(count);
}

void SBezier::AdjustControlPoints()
{
    const SPoint s = StartPoint();
    const SPoint e = EndPoint();
    const double d = s.DistanceTo(e);
    // Sets the weight of the start against a fixed 8 for the end. Factor 0 gives k = 4, so from
    // (0,0) to (120,60) with slopes 0, weighted x is 120 * 8 / 12 = 80 and the inner controls are
    // (80,0) and (80,60).
    const double k = 4 * factor + 4;
    const auto weighted = [k](double a, double b) { return (a * k + b * 8) / (k + 8); };

    cpoints[0] = s;
    cpoints[3] = e;
    // A loop ignores slopes, factor and the control point offset, since it returns before any of
    // them is applied.
    if (isLoop) {
        cpoints[1] = SPoint(s.x, s.y + 2 * d);
        cpoints[2] = SPoint(e.x + 2 * d, e.y);
        return;
    }
    SPoint first
        = startSlope != 0 ? SPoint(s.x, weighted(s.y, e.y)) : SPoint(weighted(s.x, e.x) - 10 * factor, s.y);
    SPoint second
        = endSlope != 0 ? SPoint(e.x, weighted(s.y, e.y)) : SPoint(weighted(s.x, e.x) + 10 * factor, e.y);

    // Beyond +-999 a vertical end may swing around past the other end.
    const double secondShift = s.x < e.x ? -d / 4 : d / 4;
    // The swing applies only when the slope's sign agrees with the vertical direction of the line.
    // From (0,0) to (0,100) with both slopes 1000, d is 100: the second control becomes (25,200),
    // past the end, and the first (-25,-50), before the start.
    if (endSlope > 999 && e.y > s.y)
        second = SPoint(second.x + secondShift, e.y + d);
    if (endSlope < -999 && s.y > e.y)
        second = SPoint(second.x + secondShift, e.y - d);
    const double firstShift = s.x < e.x ? d / 4 : -d / 4;
    if (startSlope > 999 && e.y > s.y)
        first = SPoint(first.x + firstShift, e.y - 1.5 * d);
    if (startSlope < -999 && s.y > e.y)
        first = SPoint(first.x + firstShift, e.y + 1.5 * d);

    cpoints[1] = first + controlPointOffset;
    cpoints[2] = second + controlPointOffset;
}

// Only stores the slopes; the control points follow at the next AdjustControlPoints, the samples
// at the next ComputePoints.
void SBezier::SetSlope(double start, double end)
{
    startSlope = start;
    endSlope = end;
}

// Here n is a distance, not a count: with n = 20, ends 15 apart give 2 points and ends 20 apart
// give 16.
int32_t SBezier::BezierPoints(SPoint a, SPoint b, int32_t n) { return a.DistanceTo(b) < n ? 2 : 16; }

void SBezier::CalculateCurve(int32_t n)
{
    SetPoints(n);
    point[0] = cpoints[0];
    if (n >= 3) {
        // For n = 16 the inner samples sit at 1/16 to 14/16 and the last point is set to the end
        // itself, so the final segment spans two steps.
        const double step = 1.0 / n;
        for (int32_t i = 1; i < n - 1 && i * step < 1; ++i)
            point[static_cast<size_t>(i)] = CurvePoint(i * step);
    }
    SetPoint(n - 1, cpoints[3]);
}

// De Casteljau's construction over the four control points.
SPoint SBezier::CurvePoint(double t) const
{
    // A copy, because each pass overwrites the points with blends of neighbours; going upwards in
    // j keeps p[j + 1] unblended until it has been used.
    std::array<SPoint, 4> p = cpoints;
    for (int pass = 3; pass > 0; --pass) {
        for (int j = 0; j < pass; ++j)
            p[j] = p[j] * (1 - t) + p[j + 1] * t;
    }
    return p[0];
}

std::optional<SPath> SLine::BezierPath() const
{
    // SetPoints(1) reports 1 but stores 2, so such a line yields no path and is not drawn.
    if (points < 2 || static_cast<size_t>(points) != point.size())
        return std::nullopt;
    if (std::isnan(point[0].x) || std::isnan(point[0].y))
        return std::nullopt;
    SPath path;
    path.MoveTo(point[0]);
    for (size_t i = 1; i < point.size(); ++i)
        path.LineTo(point[i]);
    return path;
}

void SLine::Path(DC* dc) { Path(dc, 1); }

void SLine::Path(DC* dc, double width)
{
    if (const std::optional<SPath> path = BezierPath())
        StrokeWithWidth(dc, *path, width);
}

// Not virtual itself, but it calls the virtual Path, so a curve drawn through an SLine reference
// strokes its cubic.
void SLine::Draw(DC* dc)
{
    StDrawingState state(dc);
    Path(dc);
}

void SLine::Draw(DC* dc, double width)
{
    StDrawingState state(dc);
    Path(dc, width);
}

void SLine::Draw(DC* dc, const PColor& colour, double width)
{
    StDrawingState state(dc);
    if (dc)
        dc->PenSize(width);
    // Set before Path, which strokes at once, and inside the saved state so that the colour does
    // not outlast this call.
    colour.Stroke(dc);
    Path(dc, width);
}

void SLine::Draw(DC* dc, SPoint a, SPoint b) { SLine(a, b).Draw(dc); }

void SLine::Draw(DC* dc, double x1, double y1, double x2, double y2) { SLine(x1, y1, x2, y2).Draw(dc); }

void SLine::Draw(DC* dc, SPoint a, SPoint b, double width) { SLine(a, b).Draw(dc, width); }

void SBezier::Path(DC* dc) { Path(dc, 1); }

void SBezier::Path(DC* dc, double width)
{
    if (point.empty())
        return;
    // Placing the controls again lets changed ends, slopes or factor show without resampling. The
    // last sample is the curve's end, so a sampled curve gets the same controls as before.
    AdjustControlPoints();
    SPath curve;
    curve.MoveTo(point[0]);
    curve.CurveTo(cpoints[1], cpoints[2], cpoints[3]);
    StrokeWithWidth(dc, curve, width);
}
