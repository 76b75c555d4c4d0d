/*
 * Checks where arrow heads put their corners and which drawing calls they make, with a RecordingDC
 * noting each call as text. Corners() runs tip, first barb, notch, second barb, and the tests go
 * through Init or Draw before reading it. At size 10 the barbs lie 12 from the tip, theta to
 * either side of the line of travel, and the notch lies 10 straight behind the tip.
 */
#include "graphics/Arrow.h"

#include "tests/support/RecordingDC.h"

#include <cmath>
#include <locale>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectPoint(SPoint actual, SPoint expected, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The numbers after the call's name.
std::vector<double> Numbers(const std::string& call)
{
    std::istringstream in(call);
    // Recorded calls use a point as the decimal mark, so the parsing must not follow the global
    // locale.
    in.imbue(std::locale::classic());
    std::string name;
    in >> name;
    std::vector<double> numbers;
    // Stops at the end or at the first word that is no number, so a call without arguments gives
    // an empty vector.
    for (double v; in >> v;)
        numbers.push_back(v);
    return numbers;
}

// Half the opening angle, measured from the tip back to the first barb.
double OpeningOf(const Arrow& arrow)
{
    const SPoint back = arrow.Corners()[1] - arrow.Corners()[0];
    // The barb lies behind the tip, so x is negated: an offset of (-11.591, 3.106) gives
    // atan2(3.106, 11.591) = π/12. This holds only for a head at angle 0, whose line of travel is
    // the x axis.
    return std::atan2(back.y, -back.x);
}

TEST(ArrowTest, CornersOfAHeadPointingRight)
{
    Arrow arrow(0, SPoint(100, 50), 10);
    RecordingDC dc;
    arrow.Draw(&dc);
    ExpectPoint(arrow.Corners()[0], SPoint(100, 50));
    // 12·cos(π/12) = 11.591 behind the tip and 12·sin(π/12) = 3.106 below it, as y grows downward.
    ExpectPoint(arrow.Corners()[1], SPoint(88.409, 53.106));
    ExpectPoint(arrow.Corners()[2], SPoint(90, 50), 1e-12);
    ExpectPoint(arrow.Corners()[3], SPoint(88.409, 46.894));
    EXPECT_EQ(dc.Calls(),
        (std::vector<std::string>{"BeginPath", "MoveTo 100 50", "LineTo 88.4089 53.1058", "LineTo 90 50",
            "LineTo 88.4089 46.8942", "ClosePath", "FillPath 0"}));
}

TEST(ArrowTest, SmallHeadsOpenWider)
{
    struct Case {
        double size;
        double theta;
    };
    // 5.999 and 6 stand on either side of the switch and pin size 6 itself to the narrow opening.
    const Case cases[] = {
        {5, kPi / 6},
        {5.999, kPi / 6},
        {6, kPi / 12},
        {20, kPi / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Arrow arrow(0, SPoint(0, 0), c.size);
        arrow.Init();
        EXPECT_NEAR(OpeningOf(arrow), c.theta, 1e-12);
    }
}

TEST(ArrowTest, HeadFollowsTheAngleOfTravel)
{
    // Travelling straight down the screen: the head lies above the tip.
    Arrow arrow(kPi / 2, SPoint(10, 10), 10);
    arrow.Init();
    ExpectPoint(arrow.Corners()[2], SPoint(10, 0), 1e-12);
    EXPECT_LT(arrow.Corners()[1].y, 10);
    EXPECT_LT(arrow.Corners()[3].y, 10);
    // The barbs lie equally far left and right of x = 10, so their x values add up to 20 whichever
    // comes first.
    EXPECT_NEAR(arrow.Corners()[1].x + arrow.Corners()[3].x, 20, 1e-12);
}

TEST(ArrowTest, SetThetaRedrawsOnlyTheNewDart)
{
    Arrow arrow(0, SPoint(100, 50), 10);
    RecordingDC dc;
    arrow.Draw(&dc);
    arrow.SetTheta(kPi / 4);
    // Drops the first drawing's calls, so the counts below would show any of the old dart being
    // drawn again.
    dc.ClearCalls();
    arrow.Draw(&dc);
    EXPECT_EQ(dc.CallsStartingWith("MoveTo").size(), 1u);
    EXPECT_EQ(dc.CallsStartingWith("LineTo").size(), 3u);
    EXPECT_NEAR(OpeningOf(arrow), kPi / 4, 1e-12);
    const std::vector<double> barb = Numbers(dc.CallsStartingWith("LineTo").front());
    ASSERT_EQ(barb.size(), 2u);
    // Sine and cosine are equal at π/4, so one reach of 8.485 serves both coordinates and the barb
    // lands at (91.515, 58.485).
    const double reach = 12 * std::cos(kPi / 4);
    EXPECT_NEAR(barb[0], 100 - reach, 1e-3);
    EXPECT_NEAR(barb[1], 50 + reach, 1e-3);
}

TEST(ArrowTest, SketchStrokesTheTwoBarbsOnly)
{
    Arrow arrow(0, SPoint(100, 50), 10);
    RecordingDC dc;
    arrow.Sketch(&dc);
    EXPECT_EQ(dc.CallsStartingWith("StrokePath").size(), 2u);
    EXPECT_EQ(dc.CallsStartingWith("FillPath").size(), 0u);
    EXPECT_EQ(dc.CallsStartingWith("Save").size(), dc.CallsStartingWith("Restore").size());
    EXPECT_EQ(dc.Calls().front(), "Save");
    EXPECT_EQ(dc.Calls().back(), "Restore");
}

TEST(ArrowTest, SizeIsTheOneGiven)
{
    EXPECT_EQ(Arrow(1, SPoint(0, 0), 7.5).ArrowSize(), 7.5);
    EXPECT_EQ(RoundArrow(1, SPoint(0, 0), 12).ArrowSize(), 12);
}

// The ball of a head pointing right with theta π/12: radius about 0.545 × size,
// centre about 0.078 × size off the line on the first barb's side.
TEST(ArrowTest, RoundArrowDrawsAShadedBallInASavedState)
{
    RecordingDC dc;
    RoundArrow(0, SPoint(100, 50), 10).Draw(&dc);
    ASSERT_FALSE(dc.Calls().empty());
    EXPECT_EQ(dc.Calls().front(), "Save");
    EXPECT_EQ(dc.Calls().back(), "Restore");
    EXPECT_EQ(dc.CallsStartingWith("FillPath").size(), 0u);
    ASSERT_EQ(dc.CallsStartingWith("DrawRadialGradient").size(), 1u);
    ASSERT_EQ(dc.CallsStartingWith("SetStrokeColor #000000").size(), 1u);
    // The outline is stroked after the shading, so it stays visible on top.
    EXPECT_EQ(dc.Calls()[dc.Calls().size() - 2], "StrokePath");

    // The shaded square is the ball's bounding square.
    const std::vector<double> square = Numbers(dc.CallsStartingWith("AddRect").front());
    ASSERT_EQ(square.size(), 4u);
    // AddRect records edges, not a width and height, so half the difference of left and right is
    // the radius: 0.545 × 10 = 5.45.
    const double r = (square[2] - square[0]) / 2;
    EXPECT_NEAR(square[3] - square[1], 2 * r, 1e-3);
    EXPECT_NEAR(r, 5.45, 0.01);
    EXPECT_NEAR((square[1] + square[3]) / 2 - 50, 0.78, 0.01);
}

TEST(ArrowTest, NoContextDrawsNothing)
{
    Arrow arrow(0, SPoint(0, 0), 10);
    arrow.Draw(nullptr);
    arrow.Sketch(nullptr);
    RoundArrow(0, SPoint(0, 0), 10).Draw(nullptr);
    // The corners are in place even though there was no context to draw on.
    ExpectPoint(arrow.Corners()[2], SPoint(-10, 0), 1e-12);
}

} // namespace
