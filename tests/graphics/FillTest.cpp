/*
 * Checks how a named picture is found and painted to fill a rectangle. The fixture's tests write
 * small text files as pictures, let Fill search for them and load them through the fake image back
 * end, and compare the calls recorded by the drawing context. Reads show up in images->loads and
 * painting in dc.Calls(), so a test can tell a file that was never opened from one that was opened
 * but not drawn.
 */
#include "graphics/Fill.h"
#include "tests/graphics/FakeImageBackend.h"
#include "tests/graphics/PictureFolders.h"
#include "tests/support/RecordingDC.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FillTest : public ::testing::Test {
protected:
    PictureFolders folders;
    ScopedFakeImages images;
    RecordingDC dc;
};

TEST(FillSourceTest, TheLargestCentredPartWithTheDestinationsProportions)
{
    struct Case {
        SPoint picture;
        SRect dest;
        SPoint offset;
        SRect source;
    };
    // In the first case a square part of a 200 by 100 picture is 100 wide and starts at (200 -
    // 100) / 2 = 50. The offset is in destination units: in the fourth, 100 picture units fill 50,
    // so (10, 4) becomes (20, 8). The bottom edge of 108 then lies past the picture's 100, as the
    // part isn't clamped.
    const Case cases[] = {
        {{200, 100}, {0, 0, 100, 100}, {0, 0}, {50, 0, 150, 100}},
        {{100, 200}, {0, 0, 200, 100}, {0, 0}, {0, 75, 100, 125}},
        {{200, 100}, {0, 0, 100, 100}, {10, 0}, {60, 0, 160, 100}},
        {{200, 100}, {0, 0, 50, 50}, {10, 4}, {70, 8, 170, 108}},
        {{100, 100}, {0, 0, 100, 100}, {0, 0}, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest.ToString());
        EXPECT_EQ(Fill::SourceRect(c.picture, c.dest, c.offset).ToString(), c.source.ToString());
    }
}

TEST_F(FillTest, DrawsTheSourcePartIntoTheRectangleAtTheOpacity)
{
    folders.UserFill("paper.jpg", "200 100");
    Fill fill("paper");
    fill.Draw(&dc, SRect(10, 10, 110, 110), 0.5);
    // Source x 50 to 150 lands on the rectangle: the whole picture spans -40 to 160.
    const std::vector<std::string> expected
        = {"Save", "ClipToRect 10 10 110 110", "Opacity 0.5", "DrawImage -40 10 160 110", "Restore"};
    EXPECT_EQ(dc.Calls(), expected);

    dc.ClearCalls();
    // The offset moves the source part to x 60 to 160, so the picture's left edge lands at -60.
    fill.Draw(&dc, SRect(0, 0, 100, 100), 1, SPoint(10, 0));
    EXPECT_EQ(dc.CallsStartingWith("DrawImage"), std::vector<std::string>{"DrawImage -60 0 140 100"});
}

TEST_F(FillTest, NothingIsDrawnWithoutPictureOrArea)
{
    folders.UserFill("paper.png");
    folders.UserFill("broken.png", "garbage");
    struct Case {
        const char* name;
        SRect rect;
    };
    const Case cases[] = {
        {"paper", {0, 0, 0, 50}},
        {"paper", {0, 0, 50, 0}},
        {"", {0, 0, 50, 50}},
        {"none", {0, 0, 50, 50}},
        {"broken", {0, 0, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.name).Draw(&dc, c.rect, 1);
        // The list isn't cleared between cases, so even a lone Save left by an earlier one fails
        // here.
        EXPECT_TRUE(dc.Calls().empty());
    }
}

TEST_F(FillTest, UserFolderComesBeforeTheBuiltInOne)
{
    const std::string user = folders.UserFill("wood.png", "10 10");
    folders.BuiltInFill("wood.jpg", "20 20");
    const std::string builtIn = folders.BuiltInFill("stone.jpg", "20 20");
    Fill("wood").Draw(&dc, SRect(0, 0, 10, 10), 1);
    Fill("stone").Draw(&dc, SRect(0, 0, 10, 10), 1);
    // Two reads, not three: once the user's wood.png has matched, the built-in wood.jpg must not
    // be opened, although its extension differs.
    ASSERT_EQ(images->loads.size(), 2u);
    EXPECT_EQ(std::filesystem::canonical(images->loads[0]), user);
    EXPECT_EQ(std::filesystem::canonical(images->loads[1]), builtIn);
}

TEST_F(FillTest, NamesAreNeverTakenAsPaths)
{
    // A real picture signature, so a search that took the name as a path would accept it.
    const std::string png = folders.Outside("photo.png", std::string("\x89PNG\r\n\x1a\n", 8) + "200 100");
    const std::string names[] = {png, "../../../elsewhere/photo.png", "~/photo.png", ".."};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Fill(name).Draw(&dc, SRect(0, 0, 50, 50), 1);
    }
    // Load records the path before it reads anything, so an empty list means that no file was even
    // tried.
    EXPECT_TRUE(images->loads.empty());
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(FillTest, FillsKeepOneFillPerNameAndClonesLookAgain)
{
    folders.UserFill("paper.png");
    Fills fills;
    Fill* paper = fills.Get("paper");
    EXPECT_EQ(fills.Get("paper"), paper);
    EXPECT_EQ(paper->Name(), "paper");
    // A name without a picture still gets a fill. It searches now and remembers the miss, which
    // the draw of "none" further down relies on.
    EXPECT_NE(fills.Get("none"), nullptr);

    fills.Draw(&dc, "paper", SRect(0, 0, 100, 100));
    EXPECT_EQ(dc.CallsStartingWith("Opacity"), std::vector<std::string>{"Opacity 1"});

    // A picture added later is seen by a clone, not by the fills that had the name.
    folders.UserFill("none.png");
    std::unique_ptr<Fills> clone = fills.Clone();
    EXPECT_NE(clone->Get("paper"), paper);
    EXPECT_EQ(clone->Get("paper")->Name(), "paper");
    dc.ClearCalls();
    fills.Draw(&dc, "none", SRect(0, 0, 10, 10));
    EXPECT_TRUE(dc.Calls().empty());
    clone->Draw(&dc, "none", SRect(0, 0, 10, 10));
    EXPECT_FALSE(dc.Calls().empty());
}

} // namespace
