/*
 * Checks the geometry of lines, sampled curves and polygons by building small shapes and comparing
 * the results with coordinates worked out by hand. The line tests keep the reported point count
 * apart from the stored points and measure along the straight chord. The curve tests depend on
 * order: slopes and control points come first, then ComputePoints, because midpoints and hit tests
 * read the samples it leaves behind. Each test builds its own objects, so no state passes between
 * them.
 */
#include "graphics/SLine.h"
#include "graphics/SPolygon.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

void ExpectPoint(SPoint p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(SLineTest, ReportedCountAndStoredPointsDiffer)
{
    SLine line(SPoint(0, 0), SPoint(100, 0));
    // Lowering the count to 1 leaves both points stored, yet the middle of the chord no longer
    // hits and the length drops to 0: those two go by the reported count.
    line.SetPoints(1);
    EXPECT_EQ(line.Points(), 1);
    ExpectPoint(line.EndPoint(), 100, 0); // both points are still stored
    EXPECT_FALSE(line.HitBy(SPoint(50, 0)));
    EXPECT_EQ(line.Length(), 0);

    const SLine empty;
    ExpectPoint(empty.EndPoint(), 0, 0);
    ExpectPoint(empty.StartPoint(), 0, 0);
    EXPECT_TRUE(empty.Bounds() == SRect());
    EXPECT_THROW(empty[0], std::out_of_range);
    // The index is checked against the stored points, not the count: with a count of 1, line[1]
    // still reads (100, 0) and only line[2] throws. GetPoint answers an index past the end with
    // the origin instead.
    EXPECT_THROW(line[2], std::out_of_range);
    ExpectPoint(line[1], 100, 0);
    ExpectPoint(line.GetPoint(7), 0, 0);

    line.SetPoints(3);
    ExpectPoint(line.GetPoint(1), 100, 0);
    ExpectPoint(line.EndPoint(), 0, 0); // the new third point
}

TEST(SLineTest, HitsWithinSixteenUnitsOfTheChord)
{
    const SLine line(0, 0, 100, 0);
    struct Case {
        SPoint p;
        bool hit;
    };
    // Across the chord the limit is strict: 15.9 hits and 16 does not. Along it the reach extends
    // past the ends: 10 past hits, 17 past misses, and exactly 16 before the start still hits.
    const Case cases[] = {
        {SPoint(50, 15.9), true},
        {SPoint(50, 16), false},
        {SPoint(50, -15.9), true},
        {SPoint(110, 0), true},
        {SPoint(117, 0), false},
        {SPoint(-16, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(line.HitBy(c.p), c.hit);
    }
    EXPECT_TRUE(line.HitBy(LocalPoint{50, 3}));
    // The point lies on the chord's extension, so its plain perpendicular distance would be 0.
    // Being 17 past the end it gets 9999 instead, far above the limit of 16.
    EXPECT_EQ(SLine::NormalDistance(SPoint(117, 0), SPoint(0, 0), SPoint(100, 0)), 9999);
}

TEST(SLineTest, MeasuresFollowTheChord)
{
    SLine bent;
    bent.SetPoints(3);
    bent.SetPoint(1, SPoint(0, 10));
    bent.SetPoint(2, SPoint(10, 10));
    // This is sqrt(10² + 10²), straight from the first point to the last; along the bend it would
    // be 20.
    EXPECT_NEAR(bent.Length(), 14.142, 0.001);
    const SRect bounds = bent.Bounds();
    EXPECT_TRUE(bounds == SRect(0, 0, 10, 10));

    ExpectPoint(SLine(0, 0, 10, 0).GuardFieldPoint(), 2, 0);
    EXPECT_DOUBLE_EQ(SLine(0, 0, 0, 10).GuardFieldAngle(), M_PI / 2);
    ExpectPoint(SLine(0, 0, 10, 20).MidPoint(), 5, 10);

    SLine moved(0, 0, 10, 0);
    moved.Offset(SPoint(1, 2));
    ExpectPoint(moved.StartPoint(), 1, 2);
    ExpectPoint(moved.EndPoint(), 11, 2);
}

TEST(SLineTest, ChordsIntersect)
{
    struct Case {
        SLine a, b;
        bool crosses;
    };
    // In the fourth row the extended lines meet at (5.5, 5.5), inside the first chord but outside
    // the second's x range of 11 to 20, so they do not cross.
    const Case cases[] = {
        {SLine(0, 0, 10, 10), SLine(0, 10, 10, 0), true},
        {SLine(0, 0, 10, 0), SLine(0, 5, 10, 5), false}, // equal slopes
        {SLine(0, 0, 10, 10), SLine(10, 10, 20, 0), true}, // meeting at an end
        {SLine(0, 0, 10, 10), SLine(11, 0, 20, -9), false},
        {SLine(5, 0, 5, 10), SLine(0, 5, 10, 5), true}, // a vertical chord
        {SLine(5, 0, 5, 10), SLine(6, 0, 6, 10), false}, // two vertical chords
        {SLine(), SLine(0, 0, 10, 10), false},
        {SLine(0, 0, 10, 10), SLine(), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].a.Intersects(cases[i].b), cases[i].crosses);
    }
}

TEST(SRectTest, CouldBeHitByLooksAtTheLineThroughTheFirstTwoPoints)
{
    const SRect r(0, 0, 10, 10);
    struct Case {
        SLine line;
        bool could;
    };
    // The third line has slope 0.1 and reaches y = 6 at x = 0, within the left edge. The fourth
    // has slope 10 and meets y = 0 only at x = 25, past the right edge.
    const Case cases[] = {
        {SLine(-100, -50, -90, -50), true}, // horizontal lines always might
        {SLine(5, 5, 50, 50), true}, // starts inside
        {SLine(-10, 5, -5, 5.5), true}, // its extension crosses the left edge
        {SLine(20, -50, 21, -40), false},
        {SLine(), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.CouldBeHitBy(cases[i].line), cases[i].could);
    }

    SBezier curve(SPoint(-40, 20), SPoint(40, 20));
    // With both ends at y = 20 the curve stays flat there, outside the box's 0 to 10. It does not
    // get the answer that a plain horizontal line gets above.
    curve.SetSlope(1, 1);
    EXPECT_FALSE(r.CouldBeHitBy(curve)); // only the ends are sampled yet
    curve.ComputePoints(20);
    EXPECT_FALSE(r.CouldBeHitBy(curve));
    SBezier arc(SPoint(-30, 0), SPoint(20, 10));
    // The chord passes through (0, 6), inside the box, yet the arc is refused until it is sampled.
    // The sample at t = 1/2 is then (1.25, 5), a point inside.
    EXPECT_FALSE(r.CouldBeHitBy(arc));
    arc.ComputePoints(20);
    EXPECT_TRUE(r.CouldBeHitBy(arc));
}

TEST(SBezierTest, ControlPointsFollowSlopesAndFactor)
{
    struct Case {
        const char* what;
        SPoint start, end;
        double startSlope, endSlope, factor;
        bool loop;
        SPoint first, second;
    };
    const double third = 200.0 / 3;
    // Horizontal slopes put both control points two thirds along in x (60 of 90), vertical ones
    // two thirds along in y (40 of 60). Beyond 999 the points move sideways by a quarter of the
    // end-to-end distance, half of it behind the start and all of it past the end: 100 gives (-25,
    // -50) and (25, 200).
    const Case cases[] = {
        {"horizontal", {0, 0}, {90, 60}, 0, 0, 0, false, {60, 0}, {60, 60}},
        {"horizontal, factor 1", {0, 0}, {90, 60}, 0, 0, 1, false, {35, 0}, {55, 60}},
        {"vertical", {0, 0}, {90, 60}, 1, 1, 0, false, {0, 40}, {90, 40}},
        {"exactly 999 is only vertical", {0, 0}, {0, 100}, 999, 999, 0, false, {0, third}, {0, third}},
        {"beyond 999 swings around", {0, 0}, {0, 100}, 1000, 1000, 0, false, {-25, -50}, {25, 200}},
        {"beyond -999 upward", {0, 100}, {10, 0}, -1000, -1000, 0, false, {100.498756 / 4, 150.748134},
            {10 - 100.498756 / 4, -100.498756}},
        {"loop", {0, 0}, {0, 0}, 0, 0, 0, true, {0, 0}, {0, 0}},
        {"loop", {0, 0}, {10, 0}, 0, 0, 0, true, {0, 20}, {30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SBezier curve(c.start, c.end);
        curve.SetSlope(c.startSlope, c.endSlope);
        curve.PlaceControlPoints(c.factor);
        curve.IsLoop(c.loop);
        curve.AdjustControlPoints();
        const auto& cp = curve.ControlPoints();
        ExpectPoint(cp[0], c.start.x, c.start.y);
        // The looser tolerance allows for the table's 100.498756, which is sqrt(10² + 100²)
        // rounded to six decimals.
        EXPECT_NEAR(cp[1].x, c.first.x, 1e-5);
        EXPECT_NEAR(cp[1].y, c.first.y, 1e-5);
        EXPECT_NEAR(cp[2].x, c.second.x, 1e-5);
        EXPECT_NEAR(cp[2].y, c.second.y, 1e-5);
        ExpectPoint(cp[3], c.end.x, c.end.y);
    }

    SBezier shifted(SPoint(0, 0), SPoint(90, 60));
    shifted.ControlPointOffset(SPoint(5, -5));
    ExpectPoint(shifted.ControlPoints()[1], 65, -5);
    ExpectPoint(shifted.ControlPoints()[2], 65, 55);
    SBezier loop(SPoint(0, 0), SPoint(10, 0));
    loop.IsLoop(true);
    loop.ControlPointOffset(SPoint(5, 5)); // a loop takes no offset
    ExpectPoint(loop.ControlPoints()[1], 0, 20);
}

TEST(SBezierTest, SamplingFillsSixteenPointsAlongTheCurve)
{
    SBezier shortCurve(SPoint(0, 0), SPoint(10, 0));
    shortCurve.ComputePoints(20);
    EXPECT_EQ(shortCurve.Points(), 2);
    // A curve only 10 long keeps its two end points, and the middle index 2 / 2 = 1 is the end
    // itself.
    ExpectPoint(shortCurve.MidPoint(), 10, 0); // stored point 1, the end

    SBezier curve(SPoint(0, 0), SPoint(20, 0));
    curve.ComputePoints(20);
    ASSERT_EQ(curve.Points(), 16);
    ExpectPoint(curve.GetPoint(0), 0, 0);
    ExpectPoint(curve.EndPoint(), 20, 0);
    // Control points (0, 0), (40/3, 0), (40/3, 0), (20, 0); t = i/16.
    const auto x = [](double t) { return 3 * (1 - t) * t * 40.0 / 3 + t * t * t * 20; };
    // At t = 8/16 this gives 10 + 2.5 = 12.5, not the chord's middle of 10.
    ExpectPoint(curve.MidPoint(), x(0.5), 0); // stored point 8
    ExpectPoint(curve.GuardFieldPoint(), x(3.0 / 16), 0);
    // Index 14 is still a true sample, about 17.77, while index 15 holds the exact end instead of
    // t = 15/16.
    ExpectPoint(curve.GetPoint(14), x(14.0 / 16), 0);

    // Sampling again keeps the end rather than shrinking to the first sample.
    curve.ComputePoints(20);
    ASSERT_EQ(curve.Points(), 16);
    ExpectPoint(curve.EndPoint(), 20, 0);
    ExpectPoint(curve.MidPoint(), x(0.5), 0);

    SBezier copy(curve);
    EXPECT_EQ(copy.Points(), 16);
    ExpectPoint(copy.MidPoint(), x(0.5), 0);
}

TEST(SBezierTest, HitTestsFollowTheSampledCurve)
{
    SBezier loop(SPoint(0, 0), SPoint(100, 0));
    loop.IsLoop(true);
    loop.ComputePoints(20);
    ASSERT_EQ(loop.Points(), 16);
    EXPECT_TRUE(loop.HitBy(loop.MidPoint()));
    EXPECT_GT(loop.MidPoint().y, 50);
    EXPECT_FALSE(loop.HitBy(SPoint(50, -20))); // beside the chord, away from the curve
    // Copying into an SLine drops the curve's own test, so the chord decides: 10 units away is a
    // hit.
    EXPECT_TRUE(SLine(loop).HitBy(SPoint(50, -10)));

    const SLine& asLine = loop;
    // A reference keeps the curve's type, unlike the copy above, so the call still reaches the
    // curve's test.
    EXPECT_TRUE(asLine.HitBy(loop.MidPoint())); // the curve's own test through the base
}

TEST(SPolygonTest, VerticesAreValues)
{
    SPolygon polygon;
    polygon.Add(1, 2);
    polygon.Add(SPoint(3, 4));
    const SPolygon scaled = polygon * SPoint(2, 0.5);
    ASSERT_EQ(scaled.Vertices().size(), 2u);
    ExpectPoint(scaled.Vertices()[0], 2, 1);
    ExpectPoint(scaled.Vertices()[1], 6, 2);
    // Scaling returns a new polygon and leaves the source as it was, whereas Offset below moves
    // the vertices in place.
    ExpectPoint(polygon.Vertices()[0], 1, 2);

    polygon.Offset(5, -5);
    ExpectPoint(polygon.Vertices()[1], 8, -1);
    polygon.Offset(-5, 5);
    ExpectPoint(polygon.Vertices()[1], 3, 4);

    polygon.clear();
    polygon.Add(7, 7);
    ASSERT_EQ(polygon.Vertices().size(), 1u);
    ExpectPoint(polygon.Vertices()[0], 7, 7);
}

} // namespace
