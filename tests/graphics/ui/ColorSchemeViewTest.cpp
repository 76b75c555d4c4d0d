/*
 * Checks the preview of a colour scheme: rows of swatches, a sample note with text, and a link.
 * Schemes are built from short XML strings and given to the view before drawing. Most checks draw
 * into a recording context and compare the logged calls as text, which makes positions, fonts and
 * colours exact; one test renders the real widget into an image and samples its pixels. The layout
 * is a chain: the swatches decide where the note starts, and the note decides where its text goes.
 */
#include "graphics/ui/VylColorSchemeView.h"

#include "graphics/xml/VylColorScheme.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/RecordingDC.h"

#include <boost/make_shared.hpp>

#include <QImage>

#include <string>

#include <gtest/gtest.h>

namespace {

// Makes count red colours named c0, c1 and so on. The extra elements go inside the same root after
// them, so any colour among them gets a later swatch.
boost::shared_ptr<VylColorScheme> SchemeWithColours(int count, std::string_view more = "")
{
    std::string xml = "<colors>";
    for (int i = 0; i < count; ++i)
        xml += "<color name=\"c" + std::to_string(i) + "\" color=\"#ff0000\"/>";
    xml += std::string(more) + "</colors>";
    auto scheme = boost::make_shared<VylColorScheme>();
    scheme->ForXML(xml);
    return scheme;
}

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, QColor expected)
{
    const QColor seen = image.pixelColor(x, y);
    // Alpha is left out, so this suits opaque drawing only; the limit of 12 is for the three
    // channels together.
    const int distance = std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
        + std::abs(seen.blue() - expected.blue());
    if (distance <= 12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "pixel (" << x << ", " << y << ") is " << seen.name().toStdString() << ", expected "
        << expected.name().toStdString();
}

class ColorSchemeViewTest : public ::testing::Test {
protected:
    // The application comes first: the view is a widget.
    QApplication& app = EnsureQtApp();
    VylColorSchemeView view;
};

TEST_F(ColorSchemeViewTest, SwatchRowsWrapAtTheRightEdge)
{
    struct Case {
        int colours;
        double nextLeft, nextTop, noteTop;
        int lastRowFills;
    };
    // Swatches are 16 wide and 18 apart, so a width of 200 holds 11: the last ends at 196 and a
    // twelfth would end at 214. Thirty fill rows of 11, 11 and 8, which puts the next at 8 * 18 =
    // 144 and 2 * 18 = 36. A row that is exactly full moves the next place to a new row. The note
    // starts 32 below that place.
    const Case cases[] = {
        {30, 144, 36, 68, 8},
        {11, 0, 18, 50, 11},
        {0, 0, 0, 32, 0},
    };
    const SRect bounds(0, 0, 200, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        view.SetScheme(SchemeWithColours(c.colours));
        RecordingDC dc;
        // Returns the place where one more swatch would go, not the area already covered.
        const SRect next = view.DrawSwatches(dc, bounds);
        EXPECT_EQ(next.Left(), c.nextLeft);
        EXPECT_EQ(next.Top(), c.nextTop);
        const auto fills = dc.CallsStartingWith("FillRect");
        ASSERT_EQ(fills.size(), static_cast<size_t>(c.colours));
        if (c.colours == 30) {
            // Calls 10 and 11 are the two sides of the first wrap; call 29 is the eighth swatch of
            // the third row, at 7 * 18 = 126.
            EXPECT_EQ(fills[10], "FillRect 180 0 196 16");
            EXPECT_EQ(fills[11], "FillRect 0 18 16 34");
            EXPECT_EQ(fills[29], "FillRect 126 36 142 52");
        }

        // A fresh recorder keeps the direct DrawSwatches calls out of the full drawing. The note
        // is painted after the swatches, so it is the last filled rectangle.
        RecordingDC whole;
        view.DrawRect(whole, bounds);
        const std::string note = "FillRect 16 " + std::to_string(static_cast<int>(c.noteTop)) + " 136 134";
        EXPECT_EQ(whole.CallsStartingWith("FillRect").back(), note);
    }
}

// The sample text is in the scheme's map font, else the default font and
// size, and stays readable on the note: black on a light note colour, white
// on a dark one, inside the note inset by 16 and 4.
TEST_F(ColorSchemeViewTest, SampleTextFontAndColour)
{
    constexpr const char* kLight = "<default attribute=\"Color\">#eeddaa</default>";
    constexpr const char* kDark = "<default attribute=\"Color\">#102030</default>";
    struct Case {
        std::string elements;
        const char* font;
        const char* textColour;
    };
    // Without a font in the scheme, or with a size of 0, the default font at 16 is used; a
    // fractional size such as 12.5 is passed on unrounded.
    const Case cases[] = {
        {kLight, "SetFont HelveticaNeue 16", "#000000"},
        {std::string(kDark) + "<mapfontsize>0</mapfontsize><mapfont></mapfont>", "SetFont HelveticaNeue 16",
            "#ffffff"},
        {std::string(kLight) + "<mapfontsize>12.5</mapfontsize><mapfont>Georgia</mapfont>",
            "SetFont Georgia 12.5", "#000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        view.SetScheme(SchemeWithColours(1, c.elements));
        RecordingDC dc;
        view.DrawRect(dc, SRect(0, 0, 200, 150));
        EXPECT_EQ(dc.CallsStartingWith("SetFont"), std::vector<std::string>{c.font});
        // One swatch leaves the next place in the top row, so the note is 16 32 136 134; moving
        // its sides in by 16 and its top and bottom by 4 gives 32 36 120 130.
        EXPECT_EQ(dc.CallsStartingWith("DrawText"),
            std::vector<std::string>{
                std::string("DrawText Among these barren crags 32 36 120 130 ") + c.textColour + " 1"});
    }
}

// A view that was never given a scheme must leave the context untouched, without even a
// background.
TEST_F(ColorSchemeViewTest, WithoutASchemeNothingIsDrawn)
{
    RecordingDC dc;
    view.DrawRect(dc, SRect(0, 0, 200, 150));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(ColorSchemeViewTest, RendersBackgroundSwatchesNoteAndLink)
{
    view.resize(200, 150);
    // The two added colours become the third and fourth swatches, the fourth spanning 54 to 70.
    // The background and the note refer to them by name, so this also covers looking up names
    // within the scheme.
    view.SetScheme(SchemeWithColours(2,
        "<color name=\"sea\" color=\"#336699\"/>"
        "<color name=\"sand\" color=\"#eeddaa\"/>"
        "<mapbackgroundcolor>sea</mapbackgroundcolor>"
        "<default attribute=\"Color\">sand</default>"
        "<maplinkcolor>#00aa00</maplinkcolor>"));
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    // Black is none of the expected colours, so a pixel the view fails to paint cannot pass.
    image.fill(Qt::black);
    view.render(&image);

    EXPECT_TRUE(PixelIs(image, 100, 8, QColor(0x33, 0x66, 0x99))); // background
    EXPECT_TRUE(PixelIs(image, 8, 8, QColor(0xff, 0, 0))); // first swatch
    EXPECT_TRUE(PixelIs(image, 62, 8, QColor(0xee, 0xdd, 0xaa))); // fourth swatch
    EXPECT_TRUE(PixelIs(image, 20, 120, QColor(0xee, 0xdd, 0xaa))); // the note, off its text
    EXPECT_TRUE(PixelIs(image, 190, 83, QColor(0, 0xaa, 0))); // the arrowhead
}

} // namespace
