/*
 * Checks the outlines of the shapes, each of which can be written into a path object or handed to
 * a drawing context. The helpers turn a path into comparable steps, each a kind and an end point,
 * so most expectations are short tables of corners worked out from the rectangle. Hit tests probe
 * points close to the edges, and a recording context checks the drawn form: its geometry, whether
 * it begins a new path and whether it closes. Coordinates have y growing downwards, so a shape's
 * top has the smaller y.
 */
#include "graphics/SCurvedShapes.h"
#include "graphics/SPolygonalShapes.h"
#include "graphics/SRoundedShapes.h"
#include "graphics/SShape.h"

#include "tests/support/RecordingDC.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

namespace {

using K = SPath::ElementKind;
constexpr double kPi = std::numbers::pi;

// Rectangles in these tests are written (x, y, width, height).
SRect XYWH(double x, double y, double w, double h) { return SRect(x, y, x + w, y + h); }

// A recording context that also keeps the geometry handed to it.
class PathKeepingDC : public RecordingDC {
public:
    void AddPath(const SPath& path) override
    {
        // The base class logs the call and the copy below keeps the geometry. That copy grows with
        // each call and is not reset by BeginPath, so a test needs a fresh context for each shape.
        RecordingDC::AddPath(path);
        added.AddPath(path);
    }
    SPath added;
};

SPath PathObject(const SShape& shape)
{
    // The path starts empty, so the result holds this shape's outline and nothing else.
    SPath path;
    shape.Path(path);
    return path;
}

// One element as a kind and the point it ends at (a close ends at its
// subpath's start); curve controls are compared only where a Part gives them.
struct Step {
    K kind;
    SPoint end;
};

SPoint EndOf(const SPath::Element& e)
{
    // The end is the last point the kind uses: index 2 for a cubic, 1 for a quadratic, and 0 for a
    // move, a line or a close.
    return e.kind == K::CurveTo ? e.points[2] : e.kind == K::QuadTo ? e.points[1] : e.points[0];
}

void ExpectSteps(const SPath& path, const std::vector<Step>& steps, double tolerance = 1e-6)
{
    // Stopping here on a different count keeps the loop below from reading past the end of the
    // path.
    ASSERT_EQ(path.Elements().size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        EXPECT_EQ(path.Elements()[i].kind, steps[i].kind);
        EXPECT_NEAR(EndOf(path.Elements()[i]).x, steps[i].end.x, tolerance);
        EXPECT_NEAR(EndOf(path.Elements()[i]).y, steps[i].end.y, tolerance);
    }
}

// A straight-segment outline: a move, lines through the rest, a close.
std::vector<Step> Polygon(const std::vector<SPoint>& points)
{
    std::vector<Step> steps{{K::MoveTo, points.front()}};
    for (size_t i = 1; i < points.size(); ++i)
        steps.push_back({K::LineTo, points[i]});
    // A close is compared by point as well, and its point is the start of the subpath.
    steps.push_back({K::Close, points.front()});
    return steps;
}

// A Bézier outline in full: a move, then curves given by their three points.
void ExpectCurves(const SPath& path, SPoint start, const std::vector<std::array<SPoint, 3>>& curves)
{
    // The extra element is the opening move, which is also why the curves are read from index i +
    // 1.
    ASSERT_EQ(path.Elements().size(), curves.size() + 1);
    EXPECT_EQ(path.Elements()[0].kind, K::MoveTo);
    EXPECT_NEAR(path.Elements()[0].points[0].x, start.x, 1e-9);
    EXPECT_NEAR(path.Elements()[0].points[0].y, start.y, 1e-9);
    for (size_t i = 0; i < curves.size(); ++i) {
        SCOPED_TRACE("curve " + std::to_string(i));
        const SPath::Element& e = path.Elements()[i + 1];
        EXPECT_EQ(e.kind, K::CurveTo);
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(e.points[j].x, curves[i][j].x, 1e-9);
            EXPECT_NEAR(e.points[j].y, curves[i][j].y, 1e-9);
        }
    }
}

// Reflects across the vertical line x = cx: with cx = 100, x = 0 becomes 200 and x = 100 stays.
SPoint MirrorX(SPoint p, double cx) { return SPoint(2 * cx - p.x, p.y); }
SPoint MirrorY(SPoint p, double cy) { return SPoint(p.x, 2 * cy - p.y); }

// Every point of b is a's point mirrored.
void ExpectMirrored(const SPath& a, const SPath& b, const std::function<SPoint(SPoint)>& mirror)
{
    ASSERT_EQ(a.Elements().size(), b.Elements().size());
    for (size_t i = 0; i < a.Elements().size(); ++i)
        for (int j = 0; j < 3; ++j) {
            // Only a cubic uses all three points; for the other kinds the first one is compared.
            if (a.Elements()[i].kind != K::CurveTo && j > 0)
                continue;
            const SPoint expected = mirror(a.Elements()[i].points[j]);
            EXPECT_NEAR(b.Elements()[i].points[j].x, expected.x, 1e-9);
            EXPECT_NEAR(b.Elements()[i].points[j].y, expected.y, 1e-9);
        }
}

TEST(SShapeTest, FactoryKnowsItsNamesExactly)
{
    struct Case {
        const char* name;
        const std::type_info* type;
    };
    // The empty name and "normal" both give the rectangle, and "hex" gives the bi-tag. Case and
    // spaces count, so "Oval" and "oval " yield null. Up tag, arrow, leaf, lotus, banner and
    // triangle do have classes, but the factory does not know them by these names.
    const Case cases[] = {
        {"", &typeid(SRectangleShape)},
        {"rectangle", &typeid(SRectangleShape)},
        {"normal", &typeid(SRectangleShape)},
        {"tag", &typeid(SLeftTagShape)},
        {"left tag", &typeid(SLeftTagShape)},
        {"right tag", &typeid(SRightTagShape)},
        {"down tag", &typeid(SDownTagShape)},
        {"oval", &typeid(SOvalShape)},
        {"lozenge", &typeid(SLozengeShape)},
        {"diamond", &typeid(SDiamondShape)},
        {"hex", &typeid(SBiTagShape)},
        {"cloud", &typeid(SCloudShape)},
        {"bubble", &typeid(SBubbleShape)},
        {"rounded", &typeid(SRoundedRectShape)},
        {"agent", &typeid(SAgentShape)},
        {"container", &typeid(SContainerShape)},
        {"Oval", nullptr},
        {"Rectangle", nullptr},
        {" oval", nullptr},
        {"oval ", nullptr},
        {"up tag", nullptr},
        {"arrow", nullptr},
        {"leaf", nullptr},
        {"lotus", nullptr},
        {"banner", nullptr},
        {"triangle", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name \"") + c.name + "\"");
        const std::unique_ptr<SShape> shape = SShape::Create(c.name, XYWH(0, 0, 10, 0));
        if (!c.type) {
            EXPECT_EQ(shape, nullptr);
            continue;
        }
        ASSERT_NE(shape, nullptr);
        // Dereferencing gives the object's dynamic type, so this tells the shapes apart through
        // the base pointer.
        EXPECT_EQ(typeid(*shape), *c.type);
    }
}

TEST(SShapeTest, NameAlignmentIsLeftOnlyForRectangleAgentAndContainer)
{
    // The result is used without a null check, so the list may hold only names that the factory
    // knows.
    for (const char* name : {"", "rectangle", "normal", "agent", "container"})
        EXPECT_EQ(SShape::Create(name, XYWH(0, 0, 10, 0))->NameAlignment(), "left") << name;
    for (const char* name : {"oval", "cloud", "tag", "hex", "lozenge", "rounded", "bubble", "diamond"})
        EXPECT_EQ(SShape::Create(name, XYWH(0, 0, 10, 0))->NameAlignment(), "center") << name;
    // The leaf is built directly because the factory returns null for its name.
    EXPECT_EQ(SLeafShape(XYWH(0, 0, 10, 10), 1, 0.5, 0, false).NameAlignment(), "center");
}

TEST(SShapeTest, QuartzPathClosesWhatIsLeftOpen)
{
    // An empty path has nothing to close and gives an empty optional.
    EXPECT_FALSE(SShape::QuartzPath(SPath()));

    SPath open;
    open.MoveTo(SPoint(0, 0));
    open.LineTo(SPoint(10, 0));
    open.LineTo(SPoint(10, 10));
    const std::optional<SPath> closed = SShape::QuartzPath(open);
    ASSERT_TRUE(closed);
    ExpectSteps(*closed, Polygon({{0, 0}, {10, 0}, {10, 10}}));

    SPath shut = open;
    shut.Close();
    // A path that is already closed comes back equal, without a second close.
    EXPECT_TRUE(*SShape::QuartzPath(shut) == shut);
}

TEST(SShapeTest, SimpleOutlines)
{
    const SRect r = XYWH(10, 20, 100, 50);
    ExpectSteps(PathObject(SRectangleShape(r)), Polygon({{10, 20}, {110, 20}, {110, 70}, {10, 70}}));
    // The oval runs from the right middle through decreasing angles.
    ExpectSteps(PathObject(SOvalShape(r)),
        {{K::MoveTo, {110, 45}}, {K::CurveTo, {60, 20}}, {K::CurveTo, {10, 45}}, {K::CurveTo, {60, 70}},
            {K::CurveTo, {110, 45}}});

    struct Case {
        const char* name;
        std::unique_ptr<SShape> shape;
        std::vector<SPoint> points;
    };
    // The box is 20 wide and 10 high, so the sideways tips lie halfway down at y = 5 and the
    // upright ones halfway across at x = 10.
    const SRect t = XYWH(0, 0, 20, 10);
    const Case cases[] = {
        {"points left", std::make_unique<STriangleShape>(t, false), {{20, 10}, {0, 5}, {20, 0}}},
        {"points right", std::make_unique<STriangleShape>(t, true), {{0, 10}, {20, 5}, {0, 0}}},
        {"points down", std::make_unique<SVerticalTriangleShape>(t, false), {{0, 0}, {10, 10}, {20, 0}}},
        {"points up", std::make_unique<SVerticalTriangleShape>(t, true), {{0, 10}, {10, 0}, {20, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSteps(PathObject(*c.shape), Polygon(c.points));
    }
}

TEST(SShapeTest, PolygonalOutlines)
{
    struct Case {
        const char* name;
        std::unique_ptr<SShape> shape;
        std::vector<SPoint> points;
    };
    // The right tag's point is half the height deep: 100 - 15 = 85. At width 12 that would be -3,
    // so the flat part is held at 5. A height of 25 gives 12.5, rounded to 13, which leaves 87.
    const Case cases[] = {
        {"right tag", std::make_unique<SRightTagShape>(XYWH(0, 0, 100, 30)),
            {{0, 0}, {85, 0}, {100, 15}, {85, 30}, {0, 30}, {0, 0}}},
        {"narrow right tag keeps 5 flat", std::make_unique<SRightTagShape>(XYWH(0, 0, 12, 30)),
            {{0, 0}, {5, 0}, {12, 15}, {5, 30}, {0, 30}, {0, 0}}},
        {"right tag rounds half height away from zero", std::make_unique<SRightTagShape>(XYWH(0, 0, 100, 25)),
            {{0, 0}, {87, 0}, {100, 13}, {87, 25}, {0, 25}, {0, 0}}},
        {"left tag", std::make_unique<SLeftTagShape>(XYWH(10, 10, 100, 30)),
            {{25, 10}, {110, 10}, {110, 40}, {25, 40}, {10, 25}, {25, 10}}},
        {"down tag", std::make_unique<SDownTagShape>(XYWH(0, 0, 40, 20)),
            {{0, 0}, {40, 0}, {40, 15}, {25, 15}, {20, 20}, {15, 15}, {0, 15}}},
        {"up tag", std::make_unique<SUpTagShape>(XYWH(0, 0, 40, 20)),
            {{0, 5}, {15, 5}, {20, 0}, {25, 5}, {40, 5}, {40, 20}, {0, 20}}},
        {"block arrow to the right", std::make_unique<SArrowShape>(XYWH(0, 0, 100, 40), 0, 0, true),
            {{0, 4}, {80, 4}, {80, 0}, {100, 20}, {80, 40}, {80, 36}, {0, 36}, {0, 4}}},
        {"block arrow to the left", std::make_unique<SArrowShape>(XYWH(0, 0, 100, 40), 0, 0, false),
            {{20, 0}, {20, 4}, {100, 4}, {100, 36}, {20, 36}, {20, 40}, {0, 20}, {20, 0}}},
        {"swept back head", std::make_unique<SArrowShape>(XYWH(0, 0, 100, 40), 1, 0, true),
            {{0, 4}, {80, 4}, {75, 0}, {100, 20}, {75, 40}, {80, 36}, {0, 36}, {0, 4}}},
        {"shaft of no thickness", std::make_unique<SArrowShape>(XYWH(0, 0, 100, 40), 1, 2, true),
            {{0, 20}, {80, 20}, {75, 0}, {100, 20}, {75, 40}, {80, 20}, {0, 20}, {0, 20}}},
        {"diamond", std::make_unique<SDiamondShape>(XYWH(0, 0, 100, 50)),
            {{50, 0}, {100, 25}, {50, 50}, {0, 25}, {50, 0}}},
        {"wide bi-tag", std::make_unique<SBiTagShape>(XYWH(0, 0, 100, 20)),
            {{0, 10}, {10, 0}, {90, 0}, {100, 10}, {90, 20}, {10, 20}, {0, 10}}},
        {"tall bi-tag", std::make_unique<SBiTagShape>(XYWH(0, 0, 20, 60)),
            {{0, 10}, {10, 0}, {20, 10}, {20, 50}, {10, 60}, {0, 50}, {0, 10}}},
        {"square bi-tag takes the tall form", std::make_unique<SBiTagShape>(XYWH(0, 0, 20, 20)),
            {{0, 10}, {10, 0}, {20, 10}, {20, 10}, {10, 20}, {0, 10}, {0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Many of the lists return to their first point before the close, so those outlines end
        // with a line back to the start and then a close. The down and up tags leave the return to
        // the close alone.
        std::vector<Step> steps = Polygon(c.points);
        // The bi-tag's path object ends without a close.
        if (typeid(*c.shape) == typeid(SBiTagShape))
            steps.pop_back();
        ExpectSteps(PathObject(*c.shape), steps);
    }
}

TEST(SShapeTest, PointListsWithANaNCoordinateAddNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Only the right edge becomes NaN here. Left, top and bottom stay finite, so some corners of
    // each outline would still be usable, and yet the whole list is dropped.
    const SRect bad = XYWH(0, 0, nan, 30);
    const std::unique_ptr<SShape> shapes[]
        = {std::make_unique<SRightTagShape>(bad), std::make_unique<SDownTagShape>(bad),
            std::make_unique<SArrowShape>(bad, 0, 0, true), std::make_unique<SDiamondShape>(bad)};
    for (const std::unique_ptr<SShape>& shape : shapes) {
        SCOPED_TRACE(typeid(*shape).name());
        EXPECT_TRUE(PathObject(*shape).IsEmpty());
        // The probe is a finite corner of the rectangle, and it still misses because the outline
        // is empty.
        EXPECT_FALSE(shape->HitBy(SPoint(0, 0)));
        RecordingDC dc;
        shape->Path(&dc);
        // The context receives no call at all, not even one that begins a path.
        EXPECT_TRUE(dc.Calls().empty());
    }
}

TEST(SShapeTest, RoundedOutlines)
{
    struct Case {
        const char* name;
        std::unique_ptr<SShape> shape;
        std::vector<Step> steps;
    };
    // The lozenge's radius is half the shorter side, 40 / 2 = 20, and the rounded rectangle's is
    // 80 / 10 = 8. The agent's 40 is held to 30 / 2 = 15, which puts the arc's start at (100, 15),
    // where the path begins, so the first line disappears. Apart from the radius 0 row, these path
    // objects end without a close.
    const Case cases[] = {
        {"lozenge: half circles at the short sides", std::make_unique<SLozengeShape>(XYWH(0, 0, 100, 40)),
            {{K::MoveTo, {100, 20}}, {K::CurveTo, {80, 40}}, {K::LineTo, {20, 40}}, {K::CurveTo, {0, 20}},
                {K::CurveTo, {20, 0}}, {K::LineTo, {80, 0}}, {K::CurveTo, {100, 20}}}},
        {"rounded rectangle: a tenth of the shorter side",
            std::make_unique<SRoundedRectShape>(XYWH(0, 0, 160, 80)),
            {{K::MoveTo, {160, 40}}, {K::LineTo, {160, 72}}, {K::CurveTo, {152, 80}}, {K::LineTo, {8, 80}},
                {K::CurveTo, {0, 72}}, {K::LineTo, {0, 8}}, {K::CurveTo, {8, 0}}, {K::LineTo, {152, 0}},
                {K::CurveTo, {160, 8}}}},
        {"agent: rounded top, square bottom", std::make_unique<SAgentShape>(XYWH(0, 0, 100, 30), 10),
            {{K::MoveTo, {100, 15}}, {K::LineTo, {100, 10}}, {K::CurveTo, {90, 0}}, {K::LineTo, {10, 0}},
                {K::CurveTo, {0, 10}}, {K::LineTo, {0, 30}}, {K::LineTo, {100, 30}}}},
        {"agent radius held to half the height", std::make_unique<SAgentShape>(XYWH(0, 0, 100, 30), 40),
            {{K::MoveTo, {100, 15}}, {K::CurveTo, {85, 0}}, {K::LineTo, {15, 0}}, {K::CurveTo, {0, 15}},
                {K::LineTo, {0, 30}}, {K::LineTo, {100, 30}}}},
        {"agent of radius 0 is the rectangle", std::make_unique<SAgentShape>(XYWH(0, 0, 100, 30), 0),
            Polygon({{0, 0}, {100, 0}, {100, 30}, {0, 30}})},
        {"container: square top, rounded bottom", std::make_unique<SContainerShape>(XYWH(0, 0, 100, 30), 10),
            {{K::MoveTo, {100, 15}}, {K::LineTo, {100, 0}}, {K::LineTo, {0, 0}}, {K::LineTo, {0, 20}},
                {K::CurveTo, {10, 30}}, {K::LineTo, {90, 30}}, {K::CurveTo, {100, 20}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSteps(PathObject(*c.shape), c.steps);
    }
}

TEST(SShapeTest, TabLeansInAndReachesBelowItsRectangle)
{
    const double k = 0.2679491924311227;
    // 21 is the height of 20 plus the 1 that the tab reaches below its rectangle, so each leg
    // leans in by about 5.63 at the top.
    const double lean = 21 * k;
    const double shoulder = 100 - lean - 2.4148145657226707;
    const SPath tab = PathObject(STabShape(XYWH(0, 0, 100, 20)));
    // The left corner's tangent points lie 5 / tan(52.5°) from (lean, 0) on both legs.
    const double reach = 5 / std::tan(52.5 * kPi / 180);
    // Dividing by the distance makes a unit vector down the left leg, which is then walked for the
    // length of reach.
    const SPoint leftLeg = SPoint(lean, 0) + SPoint(-lean, 21) / SPoint(-lean, 21).Distance() * reach;
    // The two top corners are built differently. On the right the outline first runs to 100 -
    // lean, then goes back to the shoulder, and its arc of radius 5 around (shoulder, 5) ends at
    // angle -π/12 before the leg goes down to (100, 21).
    ExpectSteps(tab,
        {{K::MoveTo, {0, 21}}, {K::LineTo, leftLeg}, {K::CurveTo, {lean + reach, 0}},
            {K::LineTo, {100 - lean, 0}}, {K::LineTo, {shoulder, 0}},
            {K::CurveTo, {shoulder + 5 * std::cos(-kPi / 12), 5 + 5 * std::sin(-kPi / 12)}},
            {K::LineTo, {100, 21}}, {K::LineTo, {0, 21}}});
}

TEST(SShapeTest, CloudIsFourArcsJoinedByLines)
{
    const double w = 300, h = 150;
    const SPath cloud = PathObject(SCloudShape(XYWH(0, 0, w, h)));
    struct Arc {
        SPoint centre, radii;
        double from, to;
    };
    // These are 0.333 of the width and of the height. Used as both centre and radii, they make the
    // first ellipse touch the left and top edges.
    const SPoint big(99.9, 49.95);
    // Each arc covers half a turn through increasing angles; the first runs from 3π/4 to -π/4,
    // which is 7π/4. The smaller ellipses have radii of a quarter of the width and of the height,
    // 75 and 37.5.
    const Arc arcs[] = {
        {big, big, 3 * kPi / 4, -kPi / 4},
        {SPoint(75 + 150, 37.5), SPoint(75, 37.5), 5 * kPi / 4, kPi / 4},
        {big + SPoint(100, 50), big, -kPi / 4, 3 * kPi / 4},
        {SPoint(75, 37.5 + 75), SPoint(75, 37.5), kPi / 4, 5 * kPi / 4},
    };
    auto at = [](const Arc& a, double angle) {
        return SPoint(a.centre.x + a.radii.x * std::cos(angle), a.centre.y + a.radii.y * std::sin(angle));
    };
    std::vector<Step> steps;
    for (const Arc& a : arcs) {
        // The first arc opens the path, and each later one is joined by a line from the end of the
        // one before.
        steps.push_back({steps.empty() ? K::MoveTo : K::LineTo, at(a, a.from)});
        // Half a turn is cut into two quarter curves, so the first ends π/2 after the start. Four
        // arcs of three steps make twelve elements.
        steps.push_back({K::CurveTo, at(a, a.from + kPi / 2)});
        steps.push_back({K::CurveTo, at(a, a.to)});
    }
    ExpectSteps(cloud, steps);
}

TEST(SShapeTest, BubbleTailAndMirror)
{
    const SRect r = XYWH(0, 0, 100, 100);
    const SPath bubble = PathObject(SBubbleShape(r, false));
    // The body is the upper four fifths, centred at (50, 40) with radii (50, 40).
    const double open = kPi / 2 + 0.17, shut = kPi / 2 - 0.17;
    // The gap for the tail is 0.17 radians to either side of straight down, so the outline starts
    // near (41.54, 79.42).
    const SPoint start(50 + 50 * std::cos(open), 40 + 40 * std::sin(open));
    // The tip lies 0.3 of the radius left of the centre and 0.4 of the radius below the gap's
    // ends, at about (35, 95.42).
    const SPoint tail(50 - 0.3 * 50, 40 + (std::sin(shut) + 0.4) * 40);
    ASSERT_EQ(bubble.Elements().size(), 7u);
    // The arc covers 2π - 0.34 in four equal curves of about 1.486 radians, so their joints do not
    // fall on the axes. The close then draws the tail's second edge back to the start.
    ExpectSteps(bubble,
        {{K::MoveTo, start},
            {K::CurveTo,
                {50 + 50 * std::cos(open + (2 * kPi - 0.34) / 4),
                    40 + 40 * std::sin(open + (2 * kPi - 0.34) / 4)}},
            {K::CurveTo,
                {50 + 50 * std::cos(open + (2 * kPi - 0.34) / 2),
                    40 + 40 * std::sin(open + (2 * kPi - 0.34) / 2)}},
            {K::CurveTo,
                {50 + 50 * std::cos(open + 3 * (2 * kPi - 0.34) / 4),
                    40 + 40 * std::sin(open + 3 * (2 * kPi - 0.34) / 4)}},
            {K::CurveTo, {50 + 50 * std::cos(shut), 40 + 40 * std::sin(shut)}}, {K::LineTo, tail},
            {K::Close, start}});
    // The true flag reflects the bubble across x = 50, which moves the tip to about (65, 95.42).
    ExpectMirrored(bubble, PathObject(SBubbleShape(r, true)), [](SPoint p) { return MirrorX(p, 50); });
}

// The wedge between the body's centre and the left end of the tail's gap lies
// inside the drawn bubble; an outline that ran from the tail's tip to the
// centre and closed from there would leave it out under the even-odd rule.
TEST(SShapeTest, BubbleIsHitAllOverItsBody)
{
    // On the unit circle this is (-0.175, 0.9). At that height the line from the tail's tip to the
    // centre is at x = -0.195 and the one from the gap's left end at -0.154, so the point lies
    // between them.
    const SPoint wedge(41.25, 76);
    SPath throughCentre;
    throughCentre.AddArc(SPoint(0, 0), 1, kPi / 2 + 0.17, kPi / 2 - 0.17, false);
    throughCentre.LineTo(SPoint(-0.3, throughCentre.CurrentPoint()->y + 0.4));
    throughCentre.LineTo(SPoint(0, 0));
    // The scale comes first, turning the unit circle into radii 50 and 40, and the move then puts
    // its centre at (50, 40), the bubble's own body.
    const SPath placed = throughCentre.Transformed(
        SPath::Transform::Scale(50, 40).Then(SPath::Transform::Translation(50, 40)));
    // Confirms that the probe tells the two outlines apart; if this path held the point too, the
    // hit below would prove nothing.
    ASSERT_FALSE(placed.Contains(wedge, SPath::FillRule::EvenOdd));

    EXPECT_TRUE(SBubbleShape(XYWH(0, 0, 100, 100), false).HitBy(wedge));
}

TEST(SShapeTest, CurvedOutlines)
{
    const SRect r = XYWH(0, 0, 200, 100);
    // Leaf: stalk at (0, 50), widest at x = 100 touching top and bottom, point at (200, 50).
    ExpectCurves(PathObject(SLeafShape(r, 1, 0.5, 0, false)), {0, 50},
        {{{{50, 25}, {50, 0}, {100, 0}}}, {{{150, 2.5}, {150, 50}, {200, 50}}},
            {{{150, 50}, {150, 100}, {100, 100}}}, {{{50, 100}, {50, 75}, {0, 50}}}});
    // The flag turns the leaf around within its box: 100 is the middle of the width of 200, so the
    // stalk moves from x = 0 to x = 200.
    ExpectMirrored(PathObject(SLeafShape(r, 1, 0.5, 0, false)), PathObject(SLeafShape(r, 1, 0.5, 0, true)),
        [](SPoint p) { return MirrorX(p, 100); });
    // Element 2 is the second curve, which ends at the leaf's point. An argument of 0.5 in place
    // of 0 moves that end from y = 50 to 75.
    EXPECT_NEAR(PathObject(SLeafShape(r, 1, 0.5, 0.5, false)).Elements()[2].points[2].y, 75, 1e-9);

    // Lotus: stalk from (10, 40), lobes at the right corners, notch at (150, 50).
    ExpectCurves(PathObject(SLotusShape(r, 0.5, 0.5, 0, false)), {10, 40},
        {{{{120, 47.5}, {100, 25}, {200, 0}}}, {{{150, 25}, {175, 50}, {150, 50}}},
            {{{175, 50}, {150, 75}, {200, 100}}}, {{{100, 75}, {120, 52.5}, {10, 60}}},
            {{{0, 50}, {0, 50}, {10, 40}}}});
    ExpectMirrored(PathObject(SLotusShape(r, 0.5, 0.5, 0, false)),
        PathObject(SLotusShape(r, 0.5, 0.5, 0, true)), [](SPoint p) { return MirrorX(p, 100); });

    // Banner: each edge dips to its inner points, each curve's controls coincide.
    ExpectCurves(PathObject(SBannerShape(r, 1, 1, 0, false)), {0, 50},
        {{{{0, 100}, {0, 100}, {50, 100}}}, {{{100, 100}, {100, 100}, {150, 100}}},
            {{{200, 100}, {200, 100}, {200, 50}}}, {{{200, 0}, {200, 0}, {150, 0}}},
            {{{100, 0}, {100, 0}, {50, 0}}}, {{{0, 0}, {0, 0}, {0, 50}}}});
    // The banner's flag reflects it top to bottom across y = 50, unlike the leaf and the lotus,
    // which turn left to right.
    ExpectMirrored(PathObject(SBannerShape(r, 1, 1, 0, false)), PathObject(SBannerShape(r, 1, 1, 0, true)),
        [](SPoint p) { return MirrorY(p, 50); });
}

TEST(SShapeTest, HitByInsideOutsideAndNearEdges)
{
    struct Case {
        const char* name;
        std::unique_ptr<SShape> shape;
        std::vector<SPoint> inside, outside;
    };
    // The probes sit just on either side of an edge. The right tag's slanted edge is at y = 14
    // when x = 99, so 15 is inside and 13 outside. The rounded rectangle's corner has radius 8
    // around (8, 8): (3, 3) is 7.07 away and inside, (1, 1) is 9.9 away and outside. The tab is
    // still hit at y = 20.5, below its rectangle, and the lotus misses at (175, 50), in its notch.
    const Case cases[] = {
        {"rectangle", std::make_unique<SRectangleShape>(XYWH(0, 0, 100, 50)), {{50, 25}, {99, 1}},
            {{101, 25}, {50, -1}}},
        {"oval", std::make_unique<SOvalShape>(XYWH(0, 0, 100, 50)), {{50, 25}, {99, 25}, {50, 1}},
            {{2, 2}, {10, 5}}},
        {"triangle", std::make_unique<STriangleShape>(XYWH(0, 0, 20, 10), true), {{19, 5}, {1, 1}},
            {{19, 1}, {21, 5}}},
        {"vertical triangle", std::make_unique<SVerticalTriangleShape>(XYWH(0, 0, 20, 10), true),
            {{10, 1}, {2, 9}}, {{1, 1}, {10, 11}}},
        {"right tag", std::make_unique<SRightTagShape>(XYWH(0, 0, 100, 30)), {{99, 15}, {84, 1}},
            {{99, 13}, {101, 15}}},
        {"left tag", std::make_unique<SLeftTagShape>(XYWH(0, 0, 100, 30)), {{1, 15}, {16, 1}},
            {{1, 13}, {-1, 15}}},
        {"down tag", std::make_unique<SDownTagShape>(XYWH(0, 0, 40, 20)), {{20, 19}, {1, 14}},
            {{10, 18}, {30, 18}}},
        {"block arrow", std::make_unique<SArrowShape>(XYWH(0, 0, 100, 40), 0, 0, true), {{10, 20}, {81, 2}},
            {{10, 2}, {10, 38}}},
        {"diamond", std::make_unique<SDiamondShape>(XYWH(0, 0, 100, 50)), {{50, 25}, {95, 25}},
            {{2, 2}, {98, 2}, {98, 48}, {2, 48}}},
        {"bi-tag", std::make_unique<SBiTagShape>(XYWH(0, 0, 100, 20)), {{50, 10}, {99, 10}},
            {{1, 1}, {99, 19}}},
        {"lozenge", std::make_unique<SLozengeShape>(XYWH(0, 0, 100, 40)), {{50, 20}, {1, 20}, {50, 39}},
            {{2, 2}, {98, 38}}},
        {"rounded rectangle", std::make_unique<SRoundedRectShape>(XYWH(0, 0, 160, 80)), {{3, 3}, {80, 40}},
            {{1, 1}, {159, 79}}},
        {"agent", std::make_unique<SAgentShape>(XYWH(0, 0, 100, 30), 10), {{1, 29}, {50, 15}},
            {{1, 1}, {99, 1}}},
        {"container", std::make_unique<SContainerShape>(XYWH(0, 0, 100, 30), 10), {{1, 1}, {50, 15}},
            {{1, 29}, {99, 29}}},
        {"tab", std::make_unique<STabShape>(XYWH(0, 0, 100, 20)), {{50, 10}, {50, 20.5}},
            {{1, 1}, {50, 21.5}}},
        {"cloud", std::make_unique<SCloudShape>(XYWH(0, 0, 300, 150)), {{150, 75}, {100, 5}},
            {{2, 2}, {298, 148}}},
        {"bubble", std::make_unique<SBubbleShape>(XYWH(0, 0, 100, 100), false), {{50, 40}, {40, 90}},
            {{36, 90}, {95, 95}}},
        {"leaf", std::make_unique<SLeafShape>(XYWH(0, 0, 200, 100), 1, 0.5, 0, false), {{100, 50}, {190, 50}},
            {{5, 5}, {195, 10}}},
        {"lotus", std::make_unique<SLotusShape>(XYWH(0, 0, 200, 100), 0.5, 0.5, 0, false), {{100, 50}},
            {{175, 50}, {5, 5}, {5, 95}}},
        {"banner", std::make_unique<SBannerShape>(XYWH(0, 0, 200, 100), 1, 1, 0, false),
            {{100, 50}, {100, 2}, {10, 10}}, {{100, -1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The point is added to the message because the trace names only the shape.
        for (const SPoint& p : c.inside)
            EXPECT_TRUE(c.shape->HitBy(p)) << p.x << "," << p.y;
        for (const SPoint& p : c.outside)
            EXPECT_FALSE(c.shape->HitBy(p)) << p.x << "," << p.y;
    }
}

// The drawing context gets the same outline as the path object, closed where
// the drawn form closes, in a new current path unless the outline adds to it.
TEST(SShapeTest, ContextFormAddsTheSameGeometry)
{
    struct Case {
        const char* name;
        std::unique_ptr<SShape> shape;
        bool beginsPath, closes;
    };
    const SRect r = XYWH(5, 5, 120, 60);
    // The last flag marks shapes whose path object stays open while the drawn form is closed. The
    // triangles, the up tag and the block arrow add to whatever path is current. The rounded
    // rectangle is tested on its own below, since its drawn corners differ.
    const Case cases[] = {
        {"rectangle", std::make_unique<SRectangleShape>(r), true, false},
        {"oval", std::make_unique<SOvalShape>(r), true, false},
        {"triangle", std::make_unique<STriangleShape>(r, false), false, false},
        {"vertical triangle", std::make_unique<SVerticalTriangleShape>(r, true), false, false},
        {"up tag", std::make_unique<SUpTagShape>(r), false, false},
        {"block arrow", std::make_unique<SArrowShape>(r, 0.5, 0.5, false), false, false},
        {"bi-tag", std::make_unique<SBiTagShape>(r), true, true},
        {"lozenge", std::make_unique<SLozengeShape>(r), true, true},
        {"agent", std::make_unique<SAgentShape>(r, 10), true, true},
        {"container", std::make_unique<SContainerShape>(r, 10), true, true},
        {"tab", std::make_unique<STabShape>(r), true, true},
        {"cloud", std::make_unique<SCloudShape>(r), true, true},
        {"bubble", std::make_unique<SBubbleShape>(r, true), true, false},
        {"leaf", std::make_unique<SLeafShape>(r, 0.8, 0.4, 0.2, true), true, true},
        {"lotus", std::make_unique<SLotusShape>(r, 0.8, 0.4, 0.2, true), true, true},
        {"banner", std::make_unique<SBannerShape>(r, 0.8, 0.4, 0.2, true), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathKeepingDC dc;
        c.shape->Path(&dc);
        SPath expected = PathObject(*c.shape);
        // Only the missing close is added to the expected path; the equality below then compares
        // the paths as wholes, without a tolerance.
        if (c.closes)
            expected.Close();
        EXPECT_TRUE(dc.added == expected);
        // A shape that starts a new path must do so before adding geometry, so the first recorded
        // call decides.
        EXPECT_EQ(dc.Calls().front() == "BeginPath", c.beginsPath);
    }
}

TEST(SShapeTest, DrawnRoundedRectangleHasSmallerCorners)
{
    PathKeepingDC dc;
    SRoundedRectShape(XYWH(0, 0, 160, 80)).Path(&dc);
    // The drawn corners have radius 5, while the path object uses 8 for the same rectangle: the
    // first line runs to 80 - 5 = 75 instead of 72. The close leads back to the start in the
    // middle of the right side.
    ExpectSteps(dc.added,
        {{K::MoveTo, {160, 40}}, {K::LineTo, {160, 75}}, {K::CurveTo, {155, 80}}, {K::LineTo, {5, 80}},
            {K::CurveTo, {0, 75}}, {K::LineTo, {0, 5}}, {K::CurveTo, {5, 0}}, {K::LineTo, {155, 0}},
            {K::CurveTo, {160, 5}}, {K::Close, {160, 40}}});
}

TEST(SShapeTest, ClipFrameAndFillPaintTheOutline)
{
    struct Case {
        const char* name;
        void (SShape::*paint)(DC*) const;
        const char* call;
    };
    const Case cases[] = {
        {"clip", &SShape::Clip, "Clip 0"},
        {"frame", &SShape::Frame, "StrokePath"},
        {"fill", &SShape::Fill, "FillPath 0"},
    };
    // The two shapes stand for the two habits: the oval begins its own path, the triangle adds to
    // the current one.
    const SOvalShape oval(XYWH(0, 0, 10, 10));
    const STriangleShape triangle(XYWH(0, 0, 10, 10), true);
    // Each round ends with a null context, where nothing can be recorded; the call only has to
    // return.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDC dc;
        (oval.*c.paint)(&dc);
        // The outline has to be in the context before the paint call, because that call works on
        // the current path.
        EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"BeginPath", "AddPath", c.call}));
        // Without clearing, the oval's three calls would still stand in front of the triangle's.
        dc.ClearCalls();
        (triangle.*c.paint)(&dc);
        EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"AddPath", c.call}));
        (oval.*c.paint)(nullptr);
    }
}

} // namespace
