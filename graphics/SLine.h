#pragma once

#include "graphics/SPath.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class DC;
class PColor;

// A polyline: the points of links, hint pointers, rubber bands and chart
// lines, with hit tests against a point, chord intersection, a length, a
// midpoint and the place of a line's guard field. The count it reports
// (Points) is the last one given to SetPoints, while it always stores at least
// two points. Hit tests and length follow the chord from the first to the last
// stored point.
class SLine {
public:
    SLine() = default;
    SLine(SPoint a, SPoint b);
    SLine(double x1, double y1, double x2, double y2);
    SLine(const SLine&) = default;
    SLine& operator=(const SLine&) = default;
    virtual ~SLine() = default;

    // Within 16 units of the chord (16 along it beyond the ends, too).
    virtual bool HitBy(SPoint p) const;

    int32_t Points() const { return points; }
    // Stores max(n, 2) points (kept ones stay, new ones are (0, 0)) and reports n.
    void SetPoints(int32_t n);
    // Stored point i; (0, 0) for an index outside the stored points.
    SPoint GetPoint(int32_t i) const;
    // Replaces stored point i; an index outside the stored points changes nothing.
    void SetPoint(int32_t i, SPoint p);
    // Stored point i; std::out_of_range for an index outside the stored points.
    SPoint operator[](int32_t i) const;
    // The first stored point; (0, 0) when none is stored.
    SPoint StartPoint() const;
    // The last stored point, whatever Points says; (0, 0) when none is stored.
    SPoint EndPoint() const;
    virtual SPoint MidPoint() const;
    // One fifth of the way from the start to the end.
    virtual SPoint GuardFieldPoint() const;
    // The angle of the chord, in radians.
    double GuardFieldAngle() const;
    // The chord's length when more than one point is reported, else 0.
    double Length() const;
    // The rectangle holding the reported points; the zero rectangle when none is stored.
    SRect Bounds() const;
    // Moves the reported points by d and places the control points again.
    void Offset(SPoint d);
    // Whether the chords of the two lines cross, ends included.
    bool Intersects(const SLine& other) const;

    bool IsLoop() const { return isLoop; }
    void IsLoop(bool loop) { isLoop = loop; }
    SPoint ControlPointOffset() const { return controlPointOffset; }
    // Sets the offset added to both inner control points and places them again.
    void ControlPointOffset(SPoint offset);
    // Start, first inner, second inner and end control point of the curve.
    const std::array<SPoint, 4>& ControlPoints() const { return cpoints; }
    // Sampling and control points belong to curves; a polyline has neither.
    virtual void ComputePoints(int32_t n);
    virtual void AdjustControlPoints();

    // The polyline as a path object; none with fewer than two reported points, a
    // count that differs from the stored points, or a first point that is not a number.
    std::optional<SPath> BezierPath() const;
    // Strokes the line in the context's stroke colour with line width 1 (or width);
    // the context's pen size does not apply and its current path is replaced.
    virtual void Path(DC* dc);
    virtual void Path(DC* dc, double width);
    // Path inside a saved drawing state.
    void Draw(DC* dc);
    void Draw(DC* dc, double width);
    // Inside a saved drawing state, with pen size width and colour as the stroke colour.
    void Draw(DC* dc, const PColor& colour, double width);
    // The two-point line a-b, inside a saved drawing state.
    static void Draw(DC* dc, SPoint a, SPoint b);
    static void Draw(DC* dc, double x1, double y1, double x2, double y2);
    static void Draw(DC* dc, SPoint a, SPoint b, double width);

    // 9999 when p lies outside the box of a and b grown by 16 on every side;
    // else p's distance from the straight line through a and b.
    static double NormalDistance(SPoint p, SPoint a, SPoint b);

protected:
    int32_t points = 0;
    std::vector<SPoint> point;
    std::array<SPoint, 4> cpoints{};
    bool isLoop = false;
    SPoint controlPointOffset;
};

// A line drawn as one cubic Bezier curve from its first to its last point.
// The inner control points follow from the start and end slopes (0 leaves or
// arrives horizontally, anything else vertically, beyond +-999 it may loop
// around) and a curvature factor; sampling the curve back into the polyline
// makes hit tests and midpoints follow the curve.
class SBezier : public SLine {
public:
    SBezier() = default;
    // A copy of the line; slopes and factor 0.
    explicit SBezier(const SLine& line);
    SBezier(SPoint a, SPoint b);

    // Near one of the segments of the sampled polyline.
    bool HitBy(SPoint p) const override;
    // The middle stored point (Points() / 2).
    SPoint MidPoint() const override;
    // Stored point Points() * 0.2.
    SPoint GuardFieldPoint() const override;
    // Samples the curve between the start and the end into 16 points, or
    // leaves a two-point line when the ends are closer than n.
    void ComputePoints(int32_t n) override;
    void AdjustControlPoints() override;
    // Places the control points, then strokes the one cubic curve from the first
    // stored point to the end control point.
    void Path(DC* dc) override;
    void Path(DC* dc, double width) override;

    void SetSlope(double start, double end);
    void PlaceControlPoints(double f) { factor = f; }
    // 2 when a and b are closer than n, else 16.
    static int32_t BezierPoints(SPoint a, SPoint b, int32_t n);
    // Fills the polyline with n points along the curve, at parameter steps of 1/n.
    void CalculateCurve(int32_t n);

private:
    SPoint CurvePoint(double t) const;

    double startSlope = 0;
    double endSlope = 0;
    double factor = 0;
};
