/*
 * Tests how a path is built, flattened and queried. Elements are added through moves, lines,
 * curves and arcs, then read back either directly as kinds and points or through Flattened,
 * Contains and BoundingBox. Much depends on the current point: it decides whether an arc is joined
 * by a line, whether a line starts a subpath and where drawing resumes after a close. Expected
 * values come from circle geometry, and the helpers at the top carry the shared tolerances.
 */
#include "graphics/SPath.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace {

using K = SPath::ElementKind;
constexpr double kPi = std::numbers::pi;
// The control distance of a quarter circle of radius 1.
const double kQuarter = 4.0 / 3.0 * std::tan(kPi / 8);

void ExpectPoint(SPoint actual, SPoint expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

int Count(const SPath& path, K kind)
{
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const SPath::Element& e : path.Elements())
        n += e.kind == kind;
    return n;
}

// Every flattened point of the path lies on the circle, and the angles run
// one way only.
void ExpectOnCircleRunning(const SPath& path, SPoint centre, double radius, bool increasing)
{
    const std::vector<std::vector<SPoint>> lines = path.Flattened(0.001);
    ASSERT_EQ(lines.size(), 1u);
    // NaN marks that there is no earlier point, so the first angle is not compared with anything.
    double previous = std::nan("");
    for (const SPoint& p : lines[0]) {
        // A cubic over a quarter turn strays from the true circle by up to about 2.7e-4 of the
        // radius, so the bound is relative and just above that.
        EXPECT_NEAR((p - centre).Distance(), radius, radius * 3e-4);
        const double angle = (p - centre).Angle();
        if (!std::isnan(previous)) {
            // Angles jump by a full turn at ±π; the remainder folds the difference into -π to π.
            // Going from 3.1 to -3.1 gives -6.2, which becomes about +0.083, a small step forward.
            const double step = std::remainder(angle - previous, 2 * kPi);
            EXPECT_TRUE(increasing ? step >= -1e-12 : step <= 1e-12) << p.x << "," << p.y;
        }
        previous = angle;
    }
}

TEST(SPathTest, QuarterArcIsOneCubicWithTheStandardControlDistance)
{
    SPath down;
    down.AddArc(SPoint(0, 0), 1, 0, kPi / 2, false);
    ASSERT_EQ(down.Elements().size(), 2u);
    EXPECT_EQ(down.Elements()[0].kind, K::MoveTo);
    ExpectPoint(down.Elements()[0].points[0], SPoint(1, 0));
    const SPath::Element& curve = down.Elements()[1];
    ASSERT_EQ(curve.kind, K::CurveTo);
    ExpectPoint(curve.points[0], SPoint(1, kQuarter));
    ExpectPoint(curve.points[1], SPoint(kQuarter, 1));
    ExpectPoint(curve.points[2], SPoint(0, 1));

    SPath up;
    // The last argument true runs through decreasing angles, here from (12, 20) to (10, 18). With
    // radius 2 the controls lie 2 · 0.5523 = 1.1046 from the ends.
    up.AddArc(SPoint(10, 20), 2, 0, -kPi / 2, true);
    ASSERT_EQ(up.Elements().size(), 2u);
    ExpectPoint(up.Elements()[1].points[0], SPoint(12, 20 - 2 * kQuarter));
    ExpectPoint(up.Elements()[1].points[1], SPoint(10 + 2 * kQuarter, 18));
    ExpectPoint(up.Elements()[1].points[2], SPoint(10, 18));
}

TEST(SPathTest, ArcsWrapAndAreCutIntoQuarterTurnsAtMost)
{
    struct Case {
        const char* name;
        double start, end;
        bool clockwise;
        int curves;
        double endAngle;
    };
    // An end angle on the wrong side of the start is moved by a full turn: 3π/4 to -π/4 becomes
    // 7π/4, a sweep of π in two curves. A sweep of 5π is cut to 2π and so ends at angle 0, not at
    // π. The small-gap row sweeps 2π - 0.34, about 3.78 quarters, hence four curves.
    const Case cases[] = {
        {"smaller end angle wraps a half turn", 3 * kPi / 4, -kPi / 4, false, 2, -kPi / 4},
        {"full turn of decreasing angles", 0, 2 * kPi, true, 4, 0},
        {"full turn of increasing angles", 0, 2 * kPi, false, 4, 0},
        {"more than a turn is one turn", 0, 5 * kPi, false, 4, 0},
        {"all but a small gap", kPi / 2 + 0.17, kPi / 2 - 0.17, false, 4, kPi / 2 - 0.17},
        {"decreasing to a larger angle wraps", 0, kPi / 2, true, 3, kPi / 2},
        {"just over a quarter takes two", 0, kPi / 2 + 0.01, false, 2, kPi / 2 + 0.01},
        {"equal angles add only the start", 1, 1, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SPath path;
        path.AddArc(SPoint(5, 5), 3, c.start, c.end, c.clockwise);
        EXPECT_EQ(Count(path, K::CurveTo), c.curves);
        ExpectPoint(
            path.Elements()[0].points[0], SPoint(5 + 3 * std::cos(c.start), 5 + 3 * std::sin(c.start)));
        ExpectPoint(*path.CurrentPoint(), SPoint(5 + 3 * std::cos(c.endAngle), 5 + 3 * std::sin(c.endAngle)));
        // With equal angles there is only the start point, so there is no direction to check.
        if (c.curves > 0)
            ExpectOnCircleRunning(path, SPoint(5, 5), 3, !c.clockwise);
    }
}

TEST(SPathTest, ArcJoinsTheCurrentPointWithALine)
{
    SPath path;
    path.MoveTo(SPoint(0, 0));
    // The arc starts at angle π, which is (5, 0), so a line from (0, 0) comes first; the single
    // quarter then ends at (10, -5).
    path.AddArc(SPoint(10, 0), 5, kPi, 3 * kPi / 2, false);
    ASSERT_EQ(path.Elements().size(), 3u);
    EXPECT_EQ(path.Elements()[1].kind, K::LineTo);
    ExpectPoint(path.Elements()[1].points[0], SPoint(5, 0));
    ExpectPoint(*path.CurrentPoint(), SPoint(10, -5));

    SPath negative;
    // A negative radius adds nothing at all, not even a start point.
    negative.AddArc(SPoint(0, 0), -1, 0, 1, false);
    EXPECT_TRUE(negative.IsEmpty());
}

TEST(SPathTest, ArcToPointRoundsTheCornerBetweenItsTangentPoints)
{
    // A right-angled corner: tangent points 2 from the corner, centre inside.
    SPath square;
    square.MoveTo(SPoint(0, 0));
    // The tangent points lie r / tan(half the corner angle) from the corner: 2 / tan 45° = 2,
    // giving (8, 0) and (10, 2).
    square.AddArcToPoint(SPoint(10, 0), SPoint(10, 10), 2);
    ASSERT_EQ(square.Elements().size(), 3u);
    EXPECT_EQ(square.Elements()[1].kind, K::LineTo);
    ExpectPoint(square.Elements()[1].points[0], SPoint(8, 0));
    const SPath::Element& arc = square.Elements()[2];
    ASSERT_EQ(arc.kind, K::CurveTo);
    ExpectPoint(arc.points[0], SPoint(8 + 2 * kQuarter, 0));
    ExpectPoint(arc.points[1], SPoint(10, 2 - 2 * kQuarter));
    ExpectPoint(arc.points[2], SPoint(10, 2));

    // A 60-degree corner: tangent points r / tan 30° from the corner, on both legs.
    const double r = 3;
    const SPoint corner(10, 0);
    // The second leg is 10 long and stands at 60° to the first, which puts the target at about (5,
    // 8.66).
    const SPoint target(10 - 10 * std::cos(kPi / 3), 10 * std::sin(kPi / 3));
    SPath acute;
    acute.MoveTo(SPoint(0, 0));
    acute.AddArcToPoint(corner, target, r);
    // This is 3 / tan 30°, about 5.196, so the arc begins near (4.804, 0).
    const double reach = r / std::tan(kPi / 6);
    ExpectPoint(acute.Elements()[1].points[0], SPoint(10 - reach, 0));
    const SPoint second = *acute.CurrentPoint();
    EXPECT_NEAR((second - corner).Distance(), reach, 1e-9);
    // Seen from the corner, the second leg points at 180° - 60° = 120°; the absolute value accepts
    // either sign of the angle.
    EXPECT_NEAR(std::abs((second - corner).Angle()), 2 * kPi / 3, 1e-9);
    // The arc stays within r of the centre on the bisector.
    const SPoint centre(10 - reach, r);
    const std::vector<std::vector<SPoint>> flat = acute.Flattened(0.001);
    for (const SPoint& p : flat[0]) {
        // Points up to the first tangent point belong to the straight lead-in, which is not at
        // distance r from the centre.
        if (p.x > 10 - reach) {
            EXPECT_NEAR((p - centre).Distance(), r, 1e-3);
        }
    }
}

TEST(SPathTest, ArcToPointWithNothingToRoundDrawsALineToTheCorner)
{
    struct Case {
        const char* name;
        SPoint corner, target;
        double radius;
    };
    // Parallel legs, a zero radius or a leg of no length leave no corner to round. The path still
    // has to reach the corner, so one line is added, even when its length is 0.
    const Case cases[] = {
        {"straight on", SPoint(10, 0), SPoint(20, 0), 2},
        {"straight back", SPoint(10, 0), SPoint(5, 0), 2},
        {"zero radius", SPoint(10, 0), SPoint(10, 10), 0},
        {"corner at the current point", SPoint(0, 0), SPoint(10, 10), 2},
        {"target at the corner", SPoint(10, 0), SPoint(10, 0), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SPath path;
        path.MoveTo(SPoint(0, 0));
        path.AddArcToPoint(c.corner, c.target, c.radius);
        ASSERT_EQ(path.Elements().size(), 2u);
        EXPECT_EQ(path.Elements()[1].kind, K::LineTo);
        ExpectPoint(path.Elements()[1].points[0], c.corner);
    }
    SPath empty;
    // Without a current point there is no first leg, so the path starts with a move.
    empty.AddArcToPoint(SPoint(3, 4), SPoint(10, 10), 2);
    ASSERT_EQ(empty.Elements().size(), 1u);
    EXPECT_EQ(empty.Elements()[0].kind, K::MoveTo);
}

TEST(SPathTest, ElementsStartSubpathsAndCloseOnce)
{
    SPath path;
    path.LineTo(SPoint(1, 1));
    EXPECT_EQ(path.Elements()[0].kind, K::MoveTo);
    path.LineTo(SPoint(5, 1));
    path.Close();
    path.Close();
    EXPECT_EQ(Count(path, K::Close), 1);
    // Closing takes the current point back to the start of the subpath, and the second close adds
    // no element.
    ExpectPoint(*path.CurrentPoint(), SPoint(1, 1));

    SPath curve;
    curve.CurveTo(SPoint(2, 2), SPoint(3, 3), SPoint(4, 4));
    EXPECT_EQ(curve.Elements()[0].kind, K::MoveTo);
    // On an empty path the curve needs a start, and its first control point serves as one.
    ExpectPoint(curve.Elements()[0].points[0], SPoint(2, 2));

    SPath nothing;
    nothing.Close();
    EXPECT_TRUE(nothing.IsEmpty());
    EXPECT_FALSE(nothing.CurrentPoint());
}

TEST(SPathTest, TransformsComposeInOrder)
{
    using T = SPath::Transform;
    // Then applies the left transform first: (1, 1) scales to (2, 3) and moves to (12, 23). In the
    // other order it moves to (11, 21) and scales to (22, 63).
    ExpectPoint(T::Scale(2, 3).Then(T::Translation(10, 20)).Apply(SPoint(1, 1)), SPoint(12, 23));
    ExpectPoint(T::Translation(10, 20).Then(T::Scale(2, 3)).Apply(SPoint(1, 1)), SPoint(22, 63));
    ExpectPoint(T::Rotation(kPi / 2).Apply(SPoint(1, 0)), SPoint(0, 1));

    SPath unit;
    unit.AddRect(SRect(0, 0, 1, 1));
    SPath placed;
    placed.MoveTo(SPoint(-5, -5));
    placed.AddPath(unit, T::Scale(4, 2).Then(T::Translation(10, 10)));
    // One move plus the rectangle's move, three lines and close make six; no line joins the two
    // subpaths. The far corner (1, 1) becomes (4, 2) and then (14, 12).
    ASSERT_EQ(placed.Elements().size(), 6u);
    ExpectPoint(placed.Elements()[1].points[0], SPoint(10, 10));
    ExpectPoint(placed.Elements()[3].points[0], SPoint(14, 12));
    EXPECT_EQ(placed.Elements()[5].kind, K::Close);
    ExpectPoint(placed.Elements()[5].points[0], SPoint(10, 10));
    EXPECT_TRUE(unit.Transformed(T()) == unit);
    EXPECT_FALSE(unit.Transformed(T::Translation(1, 0)) == unit);
}

// Two squares that overlap, wound the same way, and a five-pointed star drawn
// in one stroke: their overlaps are inside by winding and outside by parity.
TEST(SPathTest, ContainsFollowsTheFillRuleOnOverlaps)
{
    SPath squares;
    squares.AddRect(SRect(0, 0, 10, 10));
    squares.AddRect(SRect(5, 5, 15, 15));
    SPath star;
    for (int i = 0; i < 5; ++i) {
        // Each step turns 144°, so the stroke skips a point each time and goes twice round the
        // centre.
        const double a = -kPi / 2 + i * 4 * kPi / 5;
        star.LineTo(SPoint(50 + 40 * std::cos(a), 50 + 40 * std::sin(a)));
    }
    // Left open: every subpath counts as closed.
    struct Case {
        const char* name;
        // The table holds references, so both paths must outlive it.
        const SPath& path;
        SPoint p;
        bool nonZero, evenOdd;
    };
    const Case cases[] = {
        {"overlap of the squares", squares, SPoint(7, 7), true, false},
        {"first square only", squares, SPoint(2, 2), true, true},
        {"second square only", squares, SPoint(13, 13), true, true},
        {"outside both", squares, SPoint(2, 13), false, false},
        {"centre of the star", star, SPoint(50, 50), true, false},
        {"a point of the star", star, SPoint(50, 15), true, true},
        {"between two points", star, SPoint(50, 88), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path.Contains(c.p, SPath::FillRule::NonZero), c.nonZero);
        EXPECT_EQ(c.path.Contains(c.p, SPath::FillRule::EvenOdd), c.evenOdd);
    }
}

// Small circles far from the origin included: the flattening follows the
// path's own size, not its distance from the origin.
TEST(SPathTest, ContainsFlattensCurvesFinelyAtAnyScaleAndPlace)
{
    struct Case {
        SPoint centre;
        double radius;
    };
    const Case cases[] = {{{0, 0}, 0.5}, {{0, 0}, 100}, {{0, 0}, 10000}, {{20000, -30000}, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const double r = c.radius;
        SPath circle;
        circle.AddEllipseInRect(SRect(c.centre.x - r, c.centre.y - r, c.centre.x + r, c.centre.y + r));
        // Starting at 0.1 in steps of 0.7 gives nine directions, none of them on an axis, where
        // the curves meet.
        for (double angle = 0.1; angle < 2 * kPi; angle += 0.7) {
            const SPoint direction(std::cos(angle), std::sin(angle));
            // The probes lie 0.1% inside and outside the radius, which is 0.0005 for the smallest
            // circles and 10 for the largest.
            EXPECT_TRUE(circle.Contains(c.centre + direction * (r * 0.999), SPath::FillRule::EvenOdd));
            EXPECT_FALSE(circle.Contains(c.centre + direction * (r * 1.001), SPath::FillRule::EvenOdd));
        }
        const SRect box = circle.BoundingBox();
        EXPECT_NEAR(box.Left(), c.centre.x - r, r * 1e-3);
        EXPECT_NEAR(box.Bottom(), c.centre.y + r, r * 1e-3);
    }
}

TEST(SPathTest, OddInputNeverBreaksTheTests)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SPath path;
    path.AddArc(SPoint(nan, 0), nan, 0, nan, false);
    path.AddArcToPoint(SPoint(nan, nan), SPoint(1, 1), 5);
    // The difference between 1e308 and -1e308 overflows a double, so infinities can arise here as
    // well as NaN.
    path.CurveTo(SPoint(nan, 0), SPoint(1e308, -1e308), SPoint(0, 0));
    EXPECT_FALSE(path.Contains(SPoint(0, 0), SPath::FillRule::NonZero));
    // The result is not compared; the call only has to return.
    path.BoundingBox();
    EXPECT_TRUE(SPath().BoundingBox() == SRect());
    EXPECT_FALSE(SPath().Contains(SPoint(0, 0), SPath::FillRule::EvenOdd));
}

TEST(SPathTest, FlattenedStartsAnotherSubpathAfterAClose)
{
    SPath path;
    path.MoveTo(SPoint(0, 0));
    path.LineTo(SPoint(10, 0));
    path.LineTo(SPoint(10, 10));
    path.Close();
    // After the close the current point is (0, 0) again, so this line opens a second subpath there
    // without a move, which gives the three points checked below.
    path.LineTo(SPoint(-10, 0));
    path.LineTo(SPoint(-10, -10));
    const std::vector<std::vector<SPoint>> lines = path.Flattened();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[1].size(), 3u);
    ExpectPoint(lines[1][0], SPoint(0, 0));
    EXPECT_TRUE(path.Contains(SPoint(-8, -3), SPath::FillRule::EvenOdd));
    EXPECT_TRUE(path.Contains(SPoint(8, 3), SPath::FillRule::EvenOdd));
}

} // namespace
