/*
 * Pins down the arithmetic of points and of rectangles that are kept as four edges and may be
 * backwards, empty or null. Edges stay in the order given until Union or Intersect combines them;
 * a rectangle is empty when a side isn't positive, and null when it comes from an intersection
 * with no common point. XYWH and ExpectXYWH let the tests speak in sizes while the constructor
 * takes edges.
 */
#include "graphics/SRect.h"

#include "tests/support/GermanLocale.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// Rectangles in these tests are written (x, y, width, height).
SRect XYWH(double x, double y, double w, double h) { return SRect(x, y, x + w, y + h); }

void ExpectXYWH(const SRect& r, double x, double y, double w, double h)
{
    EXPECT_DOUBLE_EQ(r.Left(), x);
    EXPECT_DOUBLE_EQ(r.Top(), y);
    EXPECT_DOUBLE_EQ(r.Width(), w);
    EXPECT_DOUBLE_EQ(r.Height(), h);
}

// Made by intersecting two rectangles that lie apart. A default SRect isn't null: it is an empty
// rectangle at the origin and counts in a union.
const SRect kNull = XYWH(0, 0, 10, 10).Intersect(XYWH(20, 20, 5, 5));

TEST(SPointTest, ArithmeticAndDistance)
{
    const SPoint a(3, 4);
    const SPoint b(1, 2);
    EXPECT_EQ((a + b).x, 4);
    EXPECT_EQ((a - b).y, 2);
    EXPECT_EQ((-a).x, -3);
    EXPECT_EQ((a * b).y, 8);
    EXPECT_EQ((a / SPoint(2, 8)).y, 0.5);
    EXPECT_EQ((a / 2).x, 1.5);
    EXPECT_DOUBLE_EQ(a.Distance(), 5);
    EXPECT_DOUBLE_EQ(a.DistanceTo(b), std::sqrt(8.0));
    EXPECT_DOUBLE_EQ(SPoint(0, 1).Angle(), M_PI / 2);
    // The limit itself is excluded: 0.01 away is not close, 0.0099 is.
    EXPECT_FALSE(SPoint(0, 0).IsCloseTo(SPoint(0.01, 0)));
    EXPECT_TRUE(SPoint(0, 0).IsCloseTo(SPoint(0.0099, 0)));
    const LocalPoint local{7, 8};
    EXPECT_EQ(SPoint(local).y, 8);
}

TEST(SRectTest, EdgesAreNeverNormalisedOnTheirOwn)
{
    const SRect backwards(SPoint(5, 5), SPoint(2, 1));
    ExpectXYWH(backwards, 5, 5, -3, -4);
    EXPECT_TRUE(backwards.IsEmpty());
    EXPECT_TRUE(!backwards);

    SRect r = XYWH(0, 0, 10, 10);
    // Moves one edge and leaves the right one at 10, so the width falls to 7; SetWidth below moves
    // the right edge instead.
    r.SetLeft(3);
    ExpectXYWH(r, 3, 0, 7, 10);
    r.SetWidth(4);
    ExpectXYWH(r, 3, 0, 4, 10);

    SRect narrow = XYWH(0, 0, 10, 10);
    narrow.Inset(6, 0);
    EXPECT_EQ(narrow.Width(), -2);
    EXPECT_TRUE(narrow.IsEmpty());

    SRect moved = XYWH(1, 2, 3, 4);
    moved.Offset(SPoint(10, 20));
    ExpectXYWH(moved, 11, 22, 3, 4);
    moved.Inflate(1, 2);
    ExpectXYWH(moved, 10, 20, 5, 8);

    EXPECT_DOUBLE_EQ(XYWH(0, 0, 3, 4).Diagonal(), 5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No ordering comparison holds for NaN, so IsEmpty has to ask whether the width fails to be
    // above 0, not whether it is at most 0.
    EXPECT_TRUE(XYWH(0, 0, nan, 4).IsEmpty());
    EXPECT_FALSE(XYWH(nan, 0, 1, 1) == XYWH(nan, 0, 1, 1));
    EXPECT_TRUE(XYWH(1, 2, 3, 4) == SRect(1, 2, 4, 6));
    EXPECT_TRUE(XYWH(1, 2, 3, 4) != XYWH(1, 2, 3, 5));
}

TEST(SRectTest, PointsOnEveryEdgeBelongToTheRectangle)
{
    const SRect r = XYWH(0, 0, 10, 10);
    for (SPoint p : {SPoint(10, 10), SPoint(0, 0), SPoint(0, 10), SPoint(10, 0), SPoint(5, 0), SPoint(10, 5)})
        EXPECT_TRUE(r.PtInRect(p)) << p.x << "," << p.y;
    EXPECT_FALSE(r.HitBy(SPoint(10.001, 5)));

    const SPoint pinned = r.Pin(SPoint(-5, 50));
    EXPECT_EQ(pinned.x, 0);
    EXPECT_EQ(pinned.y, 10);
    // With a negative width the left edge wins.
    EXPECT_EQ(XYWH(10, 0, -10, 10).Pin(SPoint(20, 5)).x, 10);
}

TEST(SRectTest, UnionAndIntersectionFollowThePlatformRules)
{
    struct Case {
        const char* what;
        SRect result;
        double x, y, w, h;
    };
    // Backwards edges are put in order: 5 to 2 and 5 to 1, joined with (2, 1, 1, 1), give 2 to 5
    // and 1 to 5. The touching pair keeps a line of width 0 at x 10, which is empty but not null.
    const Case cases[] = {
        {"default with (10,10,5,5) holds the origin", SRect().Union(XYWH(10, 10, 5, 5)), 0, 0, 15, 15},
        {"union with a point", XYWH(0, 0, 10, 10).Union(SPoint(20, 5)), 0, 0, 20, 10},
        {"negative size normalised", SRect(SPoint(5, 5), SPoint(2, 1)).Union(XYWH(2, 1, 1, 1)), 2, 1, 3, 4},
        {"null with r is r, normalised", kNull.Union(XYWH(5, 5, -2, -2)), 3, 3, 2, 2},
        {"r with null is r, normalised", XYWH(5, 5, -2, -2).Union(kNull), 3, 3, 2, 2},
        {"touching rectangles meet in a line", XYWH(0, 0, 10, 10).Intersect(XYWH(10, 0, 10, 10)), 10, 0, 0,
            10},
        {"common part", XYWH(0, 0, 10, 10).Intersect(XYWH(5, -5, 10, 10)), 5, 0, 5, 5},
        {"negative size normalised", XYWH(10, 10, -10, -10).Intersect(XYWH(5, 5, 10, 10)), 5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectXYWH(c.result, c.x, c.y, c.w, c.h);
        EXPECT_FALSE(c.result.IsNull());
    }

    EXPECT_TRUE(kNull.IsNull());
    EXPECT_TRUE(kNull.IsEmpty());
    EXPECT_FALSE(XYWH(0, 0, 10, 10).Overlaps(XYWH(20, 20, 5, 5)));
    // Null is neutral in a union and wins in an intersection.
    EXPECT_TRUE(kNull.Union(kNull).IsNull());
    EXPECT_TRUE(kNull.Intersect(XYWH(0, 0, 1, 1)).IsNull());
    EXPECT_TRUE(XYWH(0, 0, 1, 1).Intersect(kNull).IsNull());

    const SRect touching = XYWH(0, 0, 10, 10).Intersect(XYWH(10, 0, 10, 10));
    EXPECT_TRUE(touching.IsEmpty());
    // Overlapping needs an area in common, so the shared line isn't enough.
    EXPECT_FALSE(XYWH(0, 0, 10, 10).Overlaps(XYWH(10, 0, 10, 10)));
    EXPECT_TRUE(XYWH(0, 0, 10, 10).Overlaps(XYWH(9, 9, 10, 10)));
}

TEST(SRectTest, Contains)
{
    const SRect r = XYWH(0, 0, 10, 10);
    EXPECT_TRUE(r.Contains(r));
    EXPECT_TRUE(r.Contains(XYWH(0, 2, 5, 5)));
    EXPECT_TRUE(r.Contains(kNull));
    // Its edges, 3 and 5, lie inside, yet a backwards rectangle isn't contained while a null one
    // is, though both are empty.
    EXPECT_FALSE(r.Contains(XYWH(5, 5, -2, -2)));
    EXPECT_FALSE(r.Contains(XYWH(5, 5, 10, 1)));
}

TEST(SRectTest, ScaledAndSummedRectanglesWorkOnEdges)
{
    ExpectXYWH(XYWH(1, 2, 3, 4) * 2, 2, 4, 6, 8);
    // Position scales along with size, since all four edges are multiplied: (1, 2, 4, 6) becomes
    // (2, 1, 8, 3), which is 6 wide and 2 high.
    ExpectXYWH(XYWH(1, 2, 3, 4) * SPoint(2, 0.5), 2, 1, 6, 2);
    ExpectXYWH(XYWH(1, 2, 3, 4) + XYWH(10, 20, 30, 40), 11, 22, 33, 44);
    SRect scaled = XYWH(1, 2, 3, 4);
    scaled.ScaleBy(3);
    ExpectXYWH(scaled, 3, 6, 9, 12);
    EXPECT_EQ(XYWH(0, 0, 10, 4).Center().x, 5);
    EXPECT_EQ(XYWH(0, 0, 10, 4).MidBottom().y, 4);
    EXPECT_TRUE(XYWH(0, 0, 4, 4).IsHorizontal());
    EXPECT_FALSE(XYWH(0, 0, 3, 4).IsHorizontal());
}

TEST(SRectTest, IntegralRectangleLiesOnWholeUnits)
{
    // Sizes are rounded up, 10.2 to 11 and 5.3 to 6, but the origin isn't rounded on its own: 0.6
    // becomes 0 here with a height of 5.3, and 1 below with a width of 3. The second result starts
    // at 1, so it doesn't cover the whole of the original.
    ExpectXYWH(XYWH(0.4, 0.6, 10.2, 5.3).IntegralNSRect(), 0, 0, 11, 6);
    ExpectXYWH(XYWH(0.6, 1.2, 3, 2.7).IntegralNSRect(), 1, 1, 3, 3);
}

TEST(SRectTest, RandomPointLiesInside)
{
    const SRect r = XYWH(10, 20, 5, 5);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(r.PtInRect(r.RandomPoint()));
}

TEST(SRectTest, TextFormsIgnoreTheUserLocale)
{
    VYL_IN_GERMAN_LOCALE(german);
    std::ostringstream probe;
    probe << 2.5;
    char printed[16];
    std::snprintf(printed, sizeof printed, "%g", 2.5);
    // Stops the test unless the locale is really in force, as the checks below would otherwise
    // prove nothing about it.
    ASSERT_EQ(probe.str() + printed, "2,52,5"); // streams and printf now write decimal commas
    struct Case {
        SRect rect;
        const char* text;
        bool readsBack; // six significant digits lose the rest
    };
    const Case cases[] = {
        {SRect(10, 20, 110, 70), "Rect[ 10 20 110 70]", true},
        {SRect(0.5, 0, 1.25, 2), "Rect[ 0.5 0 1.25 2]", true},
        {SRect(), "Rect[ 0 0 0 0]", true},
        {SRect(1234567, -0.000125, 10.5, 1e20), "Rect[ 1.23457e+06 -0.000125 10.5 1e+20]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.rect.ToString(), c.text);
        // Six digits turn 1234567 into 1234570, so that rectangle can't come back equal.
        EXPECT_EQ(SRect::FromString(c.text) == c.rect, c.readsBack);
    }
    // Unlike ToString, this prints width and height; the edges would be 0.5, 1, 3 and 4.
    EXPECT_EQ(XYWH(0.5, 1, 2.5, 3).DebugString(), "[0.5,1,2.5,3]");

    // Reading stops at the first edge that is no number; it and the later ones are 0.
    ExpectXYWH(SRect::FromString("Rect[ 1 2 x 4]"), 1, 2, -1, -2);
    // Reading ends at the comma even in this locale, which leaves the edges 1, 0, 0, 0 and a width
    // of 0 - 1.
    ExpectXYWH(SRect::FromString("Rect[ 1,5 2 3 4]"), 1, 0, -1, 0);
    ExpectXYWH(SRect::FromString(""), 0, 0, 0, 0);
    ExpectXYWH(SRect::FromString("Rect[ +1 -2e1 3.5 4]"), 1, -20, 2.5, 24);
}

TEST(MapRectTest, MapGeometryHasTheSameOperations)
{
    const MapRect a(0, 0, 10, 10);
    const MapRect joined = a.Union(MapPoint(20, 5));
    EXPECT_EQ(joined.Right(), 20);
    // The text holds edges; they equal the size here because the rectangle starts at the origin.
    EXPECT_EQ(joined.ToString(), "Rect[ 0 0 20 10]");
    EXPECT_TRUE(a.Intersect(MapRect(20, 20, 25, 25)).IsNull());
    const MapPoint offset = MapPoint(5, 7) - MapPoint(2, 3);
    EXPECT_EQ((MapPoint(1, 1) + offset).y, 5);
    EXPECT_EQ(a.Center().x, 5);
}

} // namespace
