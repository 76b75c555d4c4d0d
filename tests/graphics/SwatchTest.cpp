/*
 * Checks how a colour swatch is drawn by comparing the drawing calls logged by a recording context
 * with the expected sequence. A colour expression is resolved through a table, fills an inset oval
 * and is then outlined, while "transparent" draws a slash instead of a fill.
 */
#include "graphics/ColorSwatch.h"

#include "graphics/Colors.h"
#include "tests/support/RecordingDC.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

TEST(SwatchTest, FillsTheInsetOvalAndOutlinesIt)
{
    Colors table;
    table.Add("red", PColor(65535, 0, 0), false);
    RecordingDC dc;
    ColorSwatch::Draw(dc, table, "red");
    // The fill colour is set between Save and Restore, so it does not outlast the fill; the oval
    // is then added again for the outline.
    EXPECT_EQ(dc.Calls(),
        (Calls{"Save", "BeginPath", "AddEllipseInRect 3 3 13 13", "SetFillColor #ff0000 1", "FillPath 0",
            "Restore", "BeginPath", "AddEllipseInRect 3 3 13 13", "StrokePath"}));
}

TEST(SwatchTest, TransparentIsASlashClippedToTheOval)
{
    RecordingDC dc;
    ColorSwatch::Draw(dc, Colors::NoColors(), "transparent");
    // The slash starts at the corner of the oval's box, outside the curve, so the clip trims it.
    // Restore lifts the clip before the outline is stroked.
    EXPECT_EQ(dc.Calls(),
        (Calls{"Save", "BeginPath", "AddEllipseInRect 3 3 13 13", "Clip 0", "BeginPath", "MoveTo 3 3",
            "LineTo 13 13", "StrokePath", "Restore", "BeginPath", "AddEllipseInRect 3 3 13 13",
            "StrokePath"}));
    EXPECT_TRUE(dc.CallsStartingWith("SetFillColor").empty());
}

TEST(SwatchTest, TheFillIsTheColourTheTableResolves)
{
    Colors table;
    table.Add("red", PColor(65535, 0, 0), false);
    table.Add("half", PColor(0, 0, 65535, 0.5), true);
    struct Case {
        const char* expression;
        const char* fill;
    };
    // Dark scales red to two thirds: 255 becomes 170, or aa. The capital in "Transparent" makes it
    // an unknown name.
    const Case cases[] = {
        {"dark red", "SetFillColor #aa0000 1"},
        {"half", "SetFillColor #0000ff 0.5"},
        {"#00ff00", "SetFillColor #00ff00 1"},
        {"mauve", "SetFillColor #dc490b 1"}, // a name the table lacks shows the bad colour
        {"Transparent", "SetFillColor #dc490b 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        RecordingDC dc;
        ColorSwatch::Draw(dc, table, c.expression);
        EXPECT_EQ(dc.CallsStartingWith("SetFillColor"), Calls{c.fill});
    }
}

} // namespace
