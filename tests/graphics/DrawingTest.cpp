/*
 * Checks drawing code by comparing the sequence of calls it makes on a recording context, so the
 * order of saves, path steps and paints matters as much as the numbers. KeepingDC adds what the
 * text log leaves out: path geometry, text layouts and its own deletion. The tests move from the
 * scope helpers through pattern fills, outlines, lines, curves and polygons to colours, gradients
 * and text. Rectangles are given as left, top, right and bottom, and several cases confirm that a
 * null context or unusable geometry draws nothing.
 */
#include "foundation/scan/NumberText.h"
#include "graphics/Gradient.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SLine.h"
#include "graphics/SPolygon.h"
#include "graphics/SRect.h"
#include "graphics/SRectGradient.h"
#include "graphics/StDC.h"
#include "tests/graphics/FakeFontBackend.h"
#include "tests/support/RecordingDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using Calls = std::vector<std::string>;

const PColor kBlueText(0, 0, 65535);

namespace {

// Also keeps the path objects and text layouts it is given and counts its deletion.
class KeepingDC : public RecordingDC {
public:
    // The counter is borrowed, not owned, and is written in the destructor, so it has to outlive
    // the context. Without one, deletion is not counted.
    explicit KeepingDC(int* deletions = nullptr) : deletions(deletions) {}
    ~KeepingDC() override
    {
        if (deletions)
            ++*deletions;
    }
    // The base class logs a bare "AddPath" without coordinates, so a copy is kept for tests that
    // check points.
    void AddPath(const SPath& path) override
    {
        RecordingDC::AddPath(path);
        added.push_back(path);
    }
    double DrawText(std::string_view text, const SRect& box, const TextLayout& layout) override
    {
        layouts.push_back(layout);
        return RecordingDC::DrawText(text, box, layout);
    }
    std::vector<SPath> added;
    std::vector<TextLayout> layouts;

private:
    int* deletions = nullptr;
};

} // namespace

TEST(DrawingScopes, StDrawingStatePairsSaveAndRestoreAndResetsInPlace)
{
    KeepingDC dc;
    {
        // The scope saves on construction and restores on destruction. Reset restores and saves
        // again at once, so the pairs stay balanced and later drawing starts from the state
        // outside the scope.
        StDrawingState state(&dc);
        state.Reset();
    }
    EXPECT_EQ(dc.Calls(), (Calls{"Save", "Restore", "Save", "Restore"}));

    // A scope without a context, even when reset, touches nothing and does not crash.
    StDrawingState none(nullptr);
    none.Reset();
}

TEST(DrawingScopes, StDCDeletesEachContextOnceAndKeepsTheOneItHolds)
{
    int deletions = 0;
    auto owned = std::make_unique<KeepingDC>(&deletions);
    KeepingDC* first = owned.get();
    {
        StDC scope(std::move(owned));
        EXPECT_EQ(scope.Get(), first);
        // Handing back the context already held deletes nothing.
        scope = std::unique_ptr<DC>(first);
        // For a moment the scope and the temporary unique_ptr both point to this context.
        // Assignment has to notice that they are the same, because deleting the old one first
        // would leave the scope holding a dead object.
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(scope.Get(), first);

        auto replacement = std::make_unique<KeepingDC>(&deletions);
        KeepingDC* second = replacement.get();
        scope = std::move(replacement);
        EXPECT_EQ(deletions, 1) << "the replaced context is deleted";
        EXPECT_EQ(scope.Get(), second);
    }
    EXPECT_EQ(deletions, 2);
}

TEST(PatternFills, NamesSelectPaintersExactly)
{
    struct Case {
        const char* name;
        bool known;
    };
    // Names must match exactly, including case and trailing spaces, and an empty name is accepted.
    // An unknown name returns false before anything reaches the context.
    const Case cases[] = {{"", true}, {"solid", true}, {"plain", true}, {"lines", true}, {"gradient", true},
        {"radial", true}, {"diagonal", true}, {"cylinder", true}, {"Gradient", false}, {"wood", false},
        {"solid ", false}};
    const SRect rect(0, 0, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SRectGradient::Create(rect, c.name) != nullptr, c.known);
        KeepingDC dc;
        EXPECT_EQ(rect.GradientFill(&dc, c.name, PColor::White(), PColor::Black()), c.known);
        EXPECT_EQ(dc.Calls().empty(), !c.known);
    }
}

TEST(PatternFills, EachPainterAsksTheContextForItsBlend)
{
    const PColor red(65535, 0, 0);
    const PColor blue(0, 0, 65535);
    struct Case {
        const char* name;
        SRect rect;
        Calls calls;
    };
    // The linear blend runs down the middle from top to bottom, and the diagonal one from corner
    // to corner. The radial centre lies a quarter of the way in, at (25, 25), and its radius
    // reaches the far corner: hypot(75, 75), about 106.07. The cylinder paints two halves with the
    // colours swapped in the second. In the last two cases the height is 0 and -5: nothing is
    // drawn, yet the fill still returns true because the name is known.
    const Case cases[] = {
        {"solid", SRect(0, 0, 100, 40), {"Save", "SetFillColor #ff0000 1", "FillRect 0 0 100 40", "Restore"}},
        {"gradient", SRect(0, 0, 100, 40),
            {"Save", "AddRect 0 0 100 40", "Clip 0", "DrawLinearGradient #ff0000 1 #0000ff 1 50 0 50 40",
                "Restore"}},
        {"diagonal", SRect(0, 0, 100, 40),
            {"Save", "AddRect 0 0 100 40", "Clip 0", "DrawLinearGradient #ff0000 1 #0000ff 1 0 0 100 40",
                "Restore"}},
        {"radial", SRect(0, 0, 100, 100),
            {"Save", "AddRect 0 0 100 100", "Clip 0",
                "DrawRadialGradient #ff0000 1 #0000ff 1 25 25 0 25 25 "
                    + NumberText::General(std::hypot(75, 75), 6),
                "Restore"}},
        {"cylinder", SRect(0, 0, 100, 40),
            {"Save", "AddRect 0 0 100 20", "Clip 0", "DrawLinearGradient #ff0000 1 #0000ff 1 50 0 50 20",
                "Restore", "Save", "AddRect 0 20 100 40", "Clip 0",
                "DrawLinearGradient #0000ff 1 #ff0000 1 50 20 50 40", "Restore"}},
        {"gradient", SRect(0, 0, 100, 0), {}},
        {"cylinder", SRect(0, 10, 100, 5), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.rect.DebugString());
        KeepingDC dc;
        ASSERT_TRUE(c.rect.GradientFill(&dc, c.name, red, blue));
        EXPECT_EQ(dc.Calls(), c.calls);
    }
}

TEST(PatternFills, LinesAreOpaqueOnePointStripesStartingWithTheSecondColour)
{
    KeepingDC dc;
    const PColor halfRed(65535, 0, 0, 0.5);
    const PColor blue(0, 0, 65535);
    // Top 10.6, height 3: stripes at 10, 11, 12 and 13 (13 < 13.6).
    SRect(0, 10.6, 50, 13.6).GradientFill(&dc, "lines", halfRed, blue);
    // The colours alternate from the second one, and the 0.5 opacity of halfRed is not passed on:
    // both are stroked at 1.
    EXPECT_EQ(dc.CallsStartingWith("SetStrokeColor"),
        (Calls{"SetStrokeColor #0000ff 1", "SetStrokeColor #ff0000 1", "SetStrokeColor #0000ff 1",
            "SetStrokeColor #ff0000 1"}));
    std::vector<double> rows;
    for (const SPath& stripe : dc.added) {
        ASSERT_EQ(stripe.Elements().size(), 2u);
        EXPECT_EQ(stripe.Elements()[0].points[0].y, stripe.Elements()[1].points[0].y);
        EXPECT_EQ(stripe.Elements()[1].points[0].x, 50);
        rows.push_back(stripe.Elements()[0].points[0].y);
    }
    EXPECT_EQ(rows, (std::vector<double>{10, 11, 12, 13}));
    EXPECT_EQ(dc.CallsStartingWith("PenSize").size(), 9u) << "one for the fill, two for each stripe";
}

TEST(PatternFills, LinesDrawOnlyTheStripesTheClipLetsThrough)
{
    const PColor red(65535, 0, 0);
    const PColor blue(0, 0, 65535);
    const double nan = std::nan("");
    struct Case {
        const char* what;
        SRect rect;
        SRect clip;
        size_t stripes;
        double firstRow;
        bool startsWithSecond;
    };
    // The work must depend on the clip and not on the height, since 1e12 rows could not be walked.
    // With the clip ending at 100, row 100 covers 99.5 to 100.5 and still counts, which makes 101
    // rows. With a clip from 51 to 60, row 50 ends at 50.5 and is left out. Colours follow the
    // distance from the top of the rectangle, so odd row 51 takes the first colour.
    const Case cases[] = {
        // A stripe is one unit high: those whose half reaches into the clip count.
        {"a huge note under a 100-unit clip", SRect(0, 0, 50, 1e12), SRect(0, 0, 50, 100), 101, 0, true},
        {"clipped from an odd row", SRect(0, 0, 50, 1e12), SRect(0, 51, 50, 60), 10, 51, false},
        {"a note reaching far above", SRect(0, -1e12, 50, 10), SRect(0, 0, 50, 100), 10, 0, true},
        {"beside the clip", SRect(0, 0, 50, 100), SRect(60, 0, 100, 100), 0, 0, true},
        {"infinite height", SRect(0, 0, 50, HUGE_VAL), SRect(0, 0, 50, 100), 0, 0, true},
        {"no top", SRect(0, nan, 50, 100), SRect(0, 0, 50, 100), 0, 0, true},
        {"no width", SRect(0, 0, nan, 100), SRect(0, 0, 50, 100), 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepingDC dc;
        dc.ClipToRect(c.clip);
        // Setting the clip is recorded too, and would break the check below that nothing was
        // drawn.
        dc.ClearCalls();
        c.rect.GradientFill(&dc, "lines", red, blue);
        ASSERT_EQ(dc.added.size(), c.stripes);
        // Without stripes not even the outer save is made, and front() on an empty vector would be
        // undefined.
        if (c.stripes == 0) {
            EXPECT_TRUE(dc.Calls().empty());
            continue;
        }
        EXPECT_EQ(dc.added.front().Elements()[0].points[0].y, c.firstRow);
        EXPECT_EQ(dc.CallsStartingWith("SetStrokeColor").front(),
            c.startsWithSecond ? "SetStrokeColor #0000ff 1" : "SetStrokeColor #ff0000 1");
    }
}

TEST(RectOutlines, PathsFollowTheirConstruction)
{
    struct Case {
        const char* what;
        void (*draw)(DC*);
        Calls calls;
    };
    // Rounded corners are built in units of the radius: a 40 by 20 rectangle with radius 5 becomes
    // 8 by 4, starting at (8, 2). Restore comes before the stroke, so the pen is not scaled with
    // the path, and before the oval's Clip, which it would otherwise undo. The tag's point is half
    // the height deep, but at least five units of width remain: 12 - 5 = 7 instead of 20. Half of
    // 21 rounds to 11. Arcs use half the width as radius even when the rectangle is less tall.
    const Case cases[] = {
        {"rounded 0 is the plain rectangle", [](DC* dc) { SRect(0, 0, 40, 20).FrameRounded(dc, 0); },
            {"Save", "BeginPath", "AddRect 0 0 40 20", "Restore", "StrokePath"}},
        {"rounded in radius units from the right middle",
            [](DC* dc) { SRect(10, 20, 50, 40).PaintRounded(dc, 5); },
            {"Save", "BeginPath", "Translate 10 20", "Scale 5 5", "MoveTo 8 2", "AddArcToPoint 8 4 4 4 1",
                "AddArcToPoint 0 4 0 2 1", "AddArcToPoint 0 0 4 0 1", "AddArcToPoint 8 0 8 2 1", "ClosePath",
                "Restore", "FillPath 0"}},
        {"oval as a unit circle", [](DC* dc) { SRect(0, 0, 40, 20).ClipOval(dc); },
            {"Save", "Translate 20 10", "Scale 20 10", "BeginPath", "AddArc 0 0 1 0 6.28319 true", "Restore",
                "Clip 0"}},
        {"diamond", [](DC* dc) { SRect(0, 0, 40, 20).PaintDiamond(dc); },
            {"BeginPath", "MoveTo 20 0", "LineTo 40 10", "LineTo 20 20", "LineTo 0 10", "LineTo 20 0",
                "ClosePath", "FillPath 0"}},
        {"left tag", [](DC* dc) { SRect(0, 0, 100, 20).FrameLeftTag(dc); },
            {"BeginPath", "MoveTo 10 0", "LineTo 100 0", "LineTo 100 20", "LineTo 10 20", "LineTo 0 10",
                "LineTo 10 0", "ClosePath", "StrokePath"}},
        {"left tag keeps five units of rectangle", [](DC* dc) { SRect(0, 0, 12, 40).LeftTagPath(dc); },
            {"BeginPath", "MoveTo 7 0", "LineTo 12 0", "LineTo 12 40", "LineTo 7 40", "LineTo 0 20",
                "LineTo 7 0", "ClosePath"}},
        {"left tag rounds half the height away from zero",
            [](DC* dc) { SRect(0, 0, 100, 21).LeftTagPath(dc); },
            {"BeginPath", "MoveTo 11 0", "LineTo 100 0", "LineTo 100 21", "LineTo 11 21", "LineTo 0 11",
                "LineTo 11 0", "ClosePath"}},
        {"slice of the circle of half the width",
            [](DC* dc) { SRect(0, 0, 100, 50).PaintArc(dc, 0, 1, false); },
            {"BeginPath", "MoveTo 50 25", "AddArc 50 25 50 0 1 false", "ClosePath", "FillPath 0"}},
        {"open arc", [](DC* dc) { SRect(0, 0, 100, 50).FrameRing(dc, 0, 1, true); },
            {"BeginPath", "MoveTo 100 25", "AddArc 50 25 50 0 1 true", "StrokePath"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepingDC dc;
        c.draw(&dc);
        EXPECT_EQ(dc.Calls(), c.calls);
    }
}

TEST(RectOutlines, BevelLightensTopLeftAndDarkensBottomRight)
{
    const PColor base(32768, 16384, 8192);
    KeepingDC dc;
    SRect().Bevel(&dc, base, 2);
    EXPECT_TRUE(dc.Calls().empty()) << "an empty rectangle has no edge";

    // A negative size still draws four edges, two light and then two dark. The expected colours
    // come from Lighter and Darker themselves, so this test does not fix their formulas.
    SRect(0, 0, 10, 5).Bevel(&dc, base, -3);
    const std::string light = "SetStrokeColor " + base.Lighter(0).AsString() + " 1";
    const std::string dark = "SetStrokeColor " + base.Darker(0).AsString() + " 1";
    EXPECT_EQ(dc.CallsStartingWith("SetStrokeColor"), (Calls{light, light, dark, dark}));
    ASSERT_EQ(dc.added.size(), 4u);
    EXPECT_EQ(dc.added[0].Elements()[0].points[0].y, 5) << "the left edge runs up from the bottom";
}

TEST(RectOutlines, FillWithAColourSavesAroundItAndNeedsAContext)
{
    KeepingDC dc;
    // The explicit 0.25 replaces the colour's own 0.5. The call with a null context passes by not
    // crashing.
    SRect(1, 2, 3, 4).Fill(&dc, PColor(0, 65535, 0, 0.5), 0.25);
    EXPECT_EQ(dc.Calls(), (Calls{"Save", "SetFillColor #00ff00 0.25", "FillRect 1 2 3 4", "Restore"}));
    SRect(1, 2, 3, 4).Fill(nullptr, PColor::White());
}

TEST(LineDrawing, PolylinesStrokeWithTheirOwnWidthAndDrawNothingWhenIncomplete)
{
    SLine line(SPoint(0, 0), SPoint(10, 5));
    KeepingDC dc;
    line.Draw(&dc, PColor(65535, 0, 0), 3);
    // Draw sets pen and colour in an outer save, and building and stroking the path adds an inner
    // one. The recorded stroke colour is still readable after both restores.
    EXPECT_EQ(dc.Calls(),
        (Calls{"Save", "PenSize 3", "SetStrokeColor #ff0000 1", "SetStroke #ff0000 1", "Save", "PenSize 3",
            "BeginPath", "AddPath", "StrokePath", "Restore", "Restore"}));
    EXPECT_EQ(dc.GetStroke(), PColor(65535, 0, 0));

    struct Case {
        const char* what;
        SLine line;
    };
    // The reported point count decides what is drawn: cut to one, the line has no path even though
    // it was built from two points, and raised to three with the new point set, it has one move
    // and two lines.
    SLine shortened = line;
    shortened.SetPoints(1);
    SLine notANumber(SPoint(std::nan(""), 0), SPoint(1, 1));
    SLine pointsBelowStored = line;
    pointsBelowStored.SetPoints(3);
    pointsBelowStored.SetPoint(2, SPoint(4, 4));
    const Case cases[] = {{"one reported point", shortened}, {"first point not a number", notANumber}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.line.BezierPath().has_value());
        KeepingDC quiet;
        SLine copy = c.line;
        copy.Path(&quiet);
        EXPECT_TRUE(quiet.Calls().empty());
    }
    // This is an ASSERT because the next line dereferences the optional, which is undefined when
    // it is empty.
    ASSERT_TRUE(pointsBelowStored.BezierPath().has_value());
    EXPECT_EQ(pointsBelowStored.BezierPath()->Elements().size(), 3u);
}

TEST(LineDrawing, CurvesStrokeOneCubicThroughTheirControlPoints)
{
    SBezier curve(SPoint(0, 0), SPoint(90, 60));
    KeepingDC dc;
    curve.Draw(&dc);
    ASSERT_EQ(dc.added.size(), 1u);
    ASSERT_EQ(dc.added[0].Elements().size(), 2u);
    // Element 0 moves to the start and element 1 holds two control points and the end. Both
    // controls sit at 2/3 of the width, 60 of 90, the first at the start's height and the second
    // at the end's.
    const SPath::Element& cubic = dc.added[0].Elements()[1];
    EXPECT_EQ(cubic.kind, SPath::ElementKind::CurveTo);
    EXPECT_DOUBLE_EQ(cubic.points[0].x, 60);
    EXPECT_DOUBLE_EQ(cubic.points[0].y, 0);
    EXPECT_DOUBLE_EQ(cubic.points[1].x, 60);
    EXPECT_DOUBLE_EQ(cubic.points[1].y, 60);
    EXPECT_DOUBLE_EQ(cubic.points[2].x, 90);
    EXPECT_DOUBLE_EQ(cubic.points[2].y, 60);
}

TEST(PolygonDrawing, OutlinesCloseAndNeedTwoVertices)
{
    SPolygon triangle;
    triangle.Add(0, 0);
    triangle.Add(10, 0);
    triangle.Add(5, 8);
    KeepingDC dc;
    triangle.Paint(&dc);
    EXPECT_EQ(dc.Calls(),
        (Calls{"BeginPath", "MoveTo 0 0", "LineTo 10 0", "LineTo 5 8", "ClosePath", "FillPath 0"}));

    SPolygon single;
    single.Add(3, 3);
    KeepingDC quiet;
    single.Frame(&quiet);
    EXPECT_EQ(quiet.Calls(), (Calls{"StrokePath"})) << "acts on whatever path the context holds";
}

TEST(ColourDrawing, StrokeRecordsTheColourAndFillTakesAnOpacity)
{
    KeepingDC dc;
    const PColor red(65535, 0, 0, 0.5);
    // The 0.2 does not reach the recorded opacity, which stays at the colour's own 0.5, whereas
    // the second argument of Fill replaces it.
    red.Stroke(&dc, 0.2);
    red.Fill(&dc, 1);
    red.Fill(&dc);
    EXPECT_EQ(dc.Calls(),
        (Calls{"SetStrokeColor #ff0000 0.5", "SetStroke #ff0000 0.5", "SetFillColor #ff0000 1",
            "SetFillColor #ff0000 0.5"}));
    EXPECT_EQ(dc.GetStroke(), red);
    red.Stroke(nullptr);
    red.Fill(nullptr);
}

TEST(ControlGradients, RunFromWhiteToGreyFourTopToBottom)
{
    KeepingDC dc;
    Gradient::ForControl(&dc, SRect(0, 0, 20, 10));
    Gradient::RadialForControl(&dc, SRect(0, 0, 20, 10));
    const std::string grey = PColor::Gray(4).AsString();
    // Each gradient makes five calls, with the blend as the fourth, hence indexes 3 and 8.
    // Searching backwards from position 0 tests for a prefix, which leaves the radial radius
    // unchecked.
    ASSERT_EQ(dc.Calls().size(), 10u);
    EXPECT_EQ(dc.Calls()[3], "DrawLinearGradient #ffffff 1 " + grey + " 1 10 0 10 10");
    EXPECT_EQ(dc.Calls()[8].rfind("DrawRadialGradient #ffffff 1 " + grey + " 1 5 2.5 0 5 2.5 ", 0), 0u);
}

TEST(RectText, StyledTextIsStruckAndSpacedAsItsStyleSays)
{
    ScopedFakeFonts fonts;
    KeepingDC dc;
    const SRect box(0, 0, 100, 40);
    // The final 4 arrives as the line spacing of the layout, while a style from the plain
    // constructor has no strikethrough and zero spacing.
    box.Draw(&dc, "Title", PStyle::CreateStyleFor("HelveticaNeue", 13, kBlueText, 1, 0, 1, 0, 4));
    box.Draw(&dc, "Title", PStyle("HelveticaNeue", 13, kBlueText));
    ASSERT_EQ(dc.layouts.size(), 2u);
    EXPECT_TRUE(dc.layouts[0].strikethrough);
    EXPECT_EQ(dc.layouts[0].lineSpacing, 4);
    EXPECT_FALSE(dc.layouts[1].strikethrough);
    EXPECT_EQ(dc.layouts[1].lineSpacing, 0);
}

TEST(RectText, ATruncatedLineRisesByTheDescentPlusOneAndLeavesTheFontAsItWas)
{
    ScopedFakeFonts fonts;
    KeepingDC dc;
    dc.SetFont("Menlo", 9);
    // Drops the SetFont just made, so the list below holds only what DrawTextLine does: switch
    // font, draw, switch back.
    dc.ClearCalls();
    // (0, 10, 100, 20) with a descent of 4 at 16 points draws in (0, 5, 100, 25).
    SRect(0, 10, 100, 30).DrawTextLine(&dc, "Title", 7, PStyle("HelveticaNeue", 16, kBlueText));
    // The top moves up by 4 + 1, from 10 to 5, and the bottom stays at 30, so the box grows from
    // 20 to 25 units high.
    EXPECT_EQ(dc.Calls(),
        (Calls{"SetFont HelveticaNeue 16", "DrawText Title 0 5 100 30 #0000ff 1", "SetFont Menlo 9"}));
    EXPECT_EQ(dc.Font(), "Menlo");
}
