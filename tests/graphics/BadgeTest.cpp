/*
 * Checks how a badge name becomes a picture and what drawing it records. PNGBadge::Get hands out
 * one shared badge per name; its picture comes from a file in the user or built-in badge folder,
 * or else from a symbol of that name. The fixture supplies temporary folders, a fake image backend
 * that logs loads and counts symbol calls, and a recording context. Since badges outlast a test, a
 * name reused between tests brings its earlier state along.
 */
#include "graphics/ImageFolders.h"
#include "graphics/PNGImage.h"
#include "graphics/SFBadge.h"
#include "tests/graphics/FakeImageBackend.h"
#include "tests/graphics/PictureFolders.h"
#include "tests/support/RecordingDC.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class BadgeTest : public ::testing::Test {
protected:
    // Badges live as long as the process: each test uses names of its own.
    static std::string Unique(std::string_view name)
    {
        // Adding the running test's name turns "a" into something like
        // "a-DrawingSavesDrawsAndRestores", so no test meets a badge that another has already
        // loaded or failed to find.
        return std::string(name) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // Members are built in this order and destroyed in reverse, so the folders outlive the fake
    // backend that reads from them.
    PictureFolders folders;
    ScopedFakeImages images{{"star.fill"}};
    RecordingDC dc;
};

// Compares pointers: a repeated name must give the very same object, and names that differ only in
// case are different badges.
TEST_F(BadgeTest, TheSameNameAnswersTheSameBadge)
{
    EXPECT_EQ(PNGBadge::Get("flag"), PNGBadge::Get("flag"));
    EXPECT_NE(PNGBadge::Get("flag"), PNGBadge::Get("Flag"));
}

TEST(SFBadgeTest, PrefixedNamesNameSymbolsAtSixtyFourPoints)
{
    struct Case {
        const char* badge;
        bool isSymbol;
        const char* name;
        double size;
    };
    // The prefix is matched by case, so "SF-star" is an ordinary name: it is kept whole and has
    // size 0.
    const Case cases[] = {
        {"sf-star.fill", true, "star.fill", 64},
        {"sf-", true, "", 64},
        {"SF-star", false, "SF-star", 0},
        {"flag", false, "flag", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badge);
        EXPECT_EQ(SFBadge::Is(c.badge), c.isSymbol);
        const SFBadge badge(c.badge);
        EXPECT_EQ(badge.Name(), c.name);
        EXPECT_EQ(badge.Size(), c.size);
        if (c.isSymbol) {
            EXPECT_EQ(badge.BadgeName(), c.badge);
        }
    }
}

TEST_F(BadgeTest, UserFileWinsOverBuiltInAndSubfoldersAreSearched)
{
    const std::string user = folders.UserBadge(Unique("a") + ".png");
    folders.BuiltInBadge(Unique("a") + ".png");
    const std::string nested = folders.BuiltInBadge("shapes/" + Unique("b") + ".png", "8 4");

    PNGBadge::Get(Unique("a"))->Draw(&dc, SRect(0, 0, 16, 16));
    PNGBadge::Get(Unique("b"))->Draw(&dc, SRect(0, 0, 16, 16));
    ASSERT_EQ(images->loads.size(), 2u);
    // The path loaded may be spelled differently from the one the helper returned, for example
    // through a linked temporary folder, so it is made canonical before comparing.
    EXPECT_EQ(std::filesystem::canonical(images->loads[0]), user);
    EXPECT_EQ(std::filesystem::canonical(images->loads[1]), nested);
    // The fake backend takes a picture's size from the file's text, so "8 4" is 8 wide.
    EXPECT_EQ(PNGBadge::Get(Unique("b"))->Image()->Width(), 8);
}

TEST_F(BadgeTest, DrawingSavesDrawsAndRestores)
{
    folders.UserBadge(Unique("d") + ".png");
    PNGImage* badge = PNGBadge::Get(Unique("d"));
    struct Case {
        const char* what;
        void (*draw)(PNGImage&, DC&);
        std::vector<std::string> calls;
    };
    // Inverting adds no call of its own to the record, so both translucent cases expect the same
    // list. An empty rectangle must record nothing at all, not even a Save and Restore pair; SRect
    // takes edges, so (4, 4, 4, 9) has no width.
    const Case cases[] = {
        {"plain", [](PNGImage& b, DC& d) { b.Draw(&d, SRect(1, 2, 17, 18)); },
            {"Save", "DrawImage 1 2 17 18", "Restore"}},
        {"translucent", [](PNGImage& b, DC& d) { b.DrawTranslucent(&d, SRect(0, 0, 8, 8), 0.25, false); },
            {"Save", "Opacity 0.25", "DrawImage 0 0 8 8", "Restore"}},
        {"inverted translucent",
            [](PNGImage& b, DC& d) { b.DrawTranslucent(&d, SRect(0, 0, 8, 8), 0.25, true); },
            {"Save", "Opacity 0.25", "DrawImage 0 0 8 8", "Restore"}},
        {"luminosity", [](PNGImage& b, DC& d) { b.Draw(&d, SRect(0, 0, 8, 8), false, true); },
            {"Save", "BlendMode 15", "DrawImage 0 0 8 8", "Restore"}},
        {"empty rectangle", [](PNGImage& b, DC& d) { b.Draw(&d, SRect(0, 0, 0, 8)); }, {}},
        {"empty rectangle inverted",
            [](PNGImage& b, DC& d) { b.DrawTranslucent(&d, SRect(4, 4, 4, 9), 1, true); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one context, so each must start from an empty record.
        dc.ClearCalls();
        c.draw(*badge, dc);
        EXPECT_EQ(dc.Calls(), c.calls);
    }
}

TEST_F(BadgeTest, AnUnreadableFileDrawsNothingAndIsReadAgain)
{
    folders.UserBadge(Unique("broken") + ".png", "not a picture");
    PNGImage* badge = PNGBadge::Get(Unique("broken"));
    badge->Draw(&dc, SRect(0, 0, 16, 16));
    badge->Draw(&dc, SRect(0, 0, 16, 16));
    EXPECT_TRUE(dc.Calls().empty());
    // One load for each Draw: a failed read is not remembered, so a file repaired later can still
    // appear. The badge also stays valid, unlike one with neither file nor symbol.
    EXPECT_EQ(images->loads.size(), 2u);
    EXPECT_TRUE(badge->IsValid());
}

TEST_F(BadgeTest, WithoutAFileTheNameIsTriedAsASymbolOnce)
{
    PNGImage* symbol = PNGBadge::Get("sf-star.fill");
    ASSERT_TRUE(symbol->Image());
    EXPECT_EQ(symbol->Image()->Width(), 64);
    EXPECT_TRUE(symbol->IsValid());

    PNGImage* missing = PNGBadge::Get(Unique("missing"));
    EXPECT_FALSE(missing->Image());
    // Counted after the first failed lookup, so the check below shows that a second Image() does
    // not ask for the symbol again. Comparing with a saved count also leaves out the calls made
    // for the star.
    const int calls = images->symbolCalls;
    EXPECT_FALSE(missing->Image());
    EXPECT_EQ(images->symbolCalls, calls);
    EXPECT_FALSE(missing->IsValid());
    EXPECT_FALSE(missing->CreateThumbnail());
}

TEST_F(BadgeTest, ThumbnailsAreSixteenPointCopies)
{
    folders.UserBadge(Unique("t") + ".png", "64 48");
    PNGImage* badge = PNGBadge::Get(Unique("t"));
    auto thumbnail = badge->CreateThumbnail();
    ASSERT_TRUE(thumbnail);
    // A 64 by 48 picture still gives a square thumbnail, not one of 16 by 12.
    EXPECT_EQ(thumbnail->Width(), 16);
    EXPECT_EQ(thumbnail->Height(), 16);
    // The thumbnail is a separate image; the shared badge must keep its full size for its other
    // users.
    EXPECT_EQ(badge->Image()->Width(), 64);

    auto symbol = PNGBadge::Get("sf-star.fill")->CreateThumbnail();
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->Width(), 16);
}

TEST_F(BadgeTest, NamesCannotReachFilesOutsideTheBadgeFolders)
{
    // A real file stands at the place the names point to, so a lookup that left the badge folders
    // would find it and fail the test.
    folders.Outside("secret.png");
    // Creates the "inner" folder, so the name that climbs out through it passes a folder that
    // exists, and supplies the file for the last check.
    folders.UserBadge("inner/" + Unique("ok") + ".png");
    const std::string secret = folders.Path("elsewhere/secret");
    // The length 4 keeps the zero byte and the "x" after it; built from the bare literal, the
    // string would end at "ok".
    const std::string names[] = {"../../../elsewhere/secret", "inner/../../../../elsewhere/secret", secret,
        "..", "", std::string("ok\0x", 4)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ImageFolders::IsPlainName(name));
        EXPECT_FALSE(ImageFolders::BadgeFile(name).Exists());
        PNGBadge::Get(name)->Draw(&dc, SRect(0, 0, 16, 16));
    }
    // Covers the Draw calls in the loop: none of these names got as far as loading a file.
    EXPECT_TRUE(images->loads.empty());
    // The counterpart to the refusals: a plain name is still found, even in a subfolder, so the
    // lookup itself works.
    EXPECT_TRUE(ImageFolders::BadgeFile(Unique("ok")).Exists());
}

TEST_F(BadgeTest, FoundFilesMustLieInsideTheFoldersSearched)
{
    const std::string outside = folders.Outside("pic.png");
    const std::string inside = folders.UserBadge("sub/pic.png");
    const SFile user = SFile::UserBadgeFolder();
    struct Case {
        const char* what;
        std::string path;
        bool held;
    };
    // A link the user placed in the folder is followed; a path that leaves it is not.
    folders.Outside("shared/pic.png");
    // NSPath() is joined without a slash here and below, so it must already end in one. The link's
    // target lies outside the badge folder, which is what separates this case from a plain file.
    std::filesystem::create_directory_symlink(folders.Path("elsewhere/shared"), user.NSPath() + "linked");
    // The ".." case reaches the same existing file as "outside": "sub/.." returns to the badge
    // folder and three more steps climb to the common root. It is refused for where it leads,
    // while "missing" is refused although its path stays inside.
    const Case cases[] = {
        {"in a subfolder", inside, true},
        {"outside", outside, false},
        {"through ..", user.NSPath() + "sub/../../../../elsewhere/pic.png", false},
        {"through a link in the folder", user.NSPath() + "linked/pic.png", true},
        {"missing", user.NSPath() + "none.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImageFolders::Holds({user, SFile::BadgeFolder()}, SFile(c.path)), c.held);
    }
}

} // namespace
