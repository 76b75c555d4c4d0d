/*
 * Pins down where the program looks for its user files, settings, temporary files and built-in
 * resources, and which place wins when several hold the same name. The fixture redirects every
 * root through environment variables, and the locators consult these at each call, so a test can
 * override one in an inner scope and see the next answer change. User locators make folders as
 * they go, while built-in ones only compose paths. The search tests add files from the least
 * preferred place to the most preferred, so their steps build on each other and cannot be
 * reordered.
 */
#include "foundation/files/SupportFolders.h"

#include "foundation/files/ImageSignature.h"
#include "platform/log/Log.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The length is explicit because the literal contains NUL bytes, at which a plain conversion would
// stop: 8 signature bytes, 4 length bytes and "IHDR" make 16.
const std::string kPNG("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

// Every root moved into a scratch folder: home, data and config homes, the
// built-in resources, the runtime and temporary folders.
class SupportFoldersTest : public ::testing::Test {
protected:
    // "data" and "config" are only named, so that folders found there later were made by the code
    // under test. XDG_RUNTIME_DIR is unset, which sends temporary files to TMPDIR unless a test
    // sets it again.
    SupportFoldersTest()
        : home(scratch.MakeFolder("home")),
          data(scratch.Path("data")),
          resources(scratch.MakeFolder("resources")),
          support(data + "/Vylanthor"),
          fakeHome("HOME", home),
          dataHome("XDG_DATA_HOME", data),
          configHome("XDG_CONFIG_HOME", scratch.Path("config")),
          resourcesFolder("VYLANTHOR_RESOURCES", resources),
          runtime("XDG_RUNTIME_DIR", std::nullopt),
          tmp("TMPDIR", scratch.MakeFolder("tmp"))
    {
    }

    // Comes first because the other members take their paths from it. "support" likewise has to
    // follow "data".
    ScratchFolder scratch;
    std::string home;
    std::string data;
    std::string resources;
    std::string support;
    ScopedEnv fakeHome;
    ScopedEnv dataHome;
    ScopedEnv configHome;
    ScopedEnv resourcesFolder;
    ScopedEnv runtime;
    ScopedEnv tmp;
};

TEST_F(SupportFoldersTest, UserLocatorsNameAndMakeTheirFolders)
{
    struct Case {
        SFile (*locate)();
        std::string path;
        // Whether asking for the folder also makes it. The backup folder is only named.
        bool made;
    };
    const Case cases[] = {
        {&SFile::UserBadgeFolder, support + "/badges/", true},
        {&SFile::UserFillFolder, support + "/fill/", true},
        {&SFile::UserTemplateFolder, support + "/templates/", true},
        {&SFile::UserColorSchemeFolder, support + "/color schemes/", true},
        {&SFile::FavoriteFilesFolder, support + "/favorites/", true},
        {&SFile::BackupFolder, support + "/backups/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SFile folder = c.locate();
        EXPECT_TRUE(folder.IsValid());
        // Folder locators end their path with a slash, and file locators do not.
        EXPECT_EQ(folder.UnixPath(), c.path);
        EXPECT_EQ(fs::is_directory(c.path), c.made);
    }

    SFile x = SFile::UserFolder("x");
    EXPECT_EQ(x.UnixPath(), support + "/x/");
    // A file inside shows that asking again leaves an existing folder and its content alone.
    scratch.MakeFile("data/Vylanthor/x/kept");
    EXPECT_EQ(SFile::UserFolder("x").UnixPath(), x.UnixPath());
    EXPECT_TRUE(fs::exists(support + "/x/kept"));
}

TEST_F(SupportFoldersTest, UserFileLocatorsMakeOnlyTheFolder)
{
    struct Case {
        SFile (*locate)(std::string_view);
        std::string folder;
    };
    const Case cases[] = {
        {&SFile::UserPrototypeFile, support + "/prototypes"},
        {&SFile::UserTemplateFile, support + "/templates"},
        {&SFile::FavoriteFile, support + "/favorites"},
        {&SFile::UserConfigFile, support + "/config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        SFile file = c.locate("a.vyl");
        EXPECT_EQ(file.UnixPath(), c.folder + "/a.vyl");
        EXPECT_TRUE(fs::is_directory(c.folder));
        // The folder exists already but the file does not, so the caller can write the file at
        // once and can still tell that there was none.
        EXPECT_FALSE(file.Exists());
    }
    EXPECT_EQ(SFile::MarkdownStylesheet().UnixPath(), support + "/Markdown/style.css");
    EXPECT_TRUE(fs::is_directory(support + "/Markdown"));
}

TEST_F(SupportFoldersTest, WithoutXDGHomesTheHomeFolderServes)
{
    // These settings hide the fixture's own for the length of the test. Without them the usual XDG
    // defaults below the home folder apply, ".local/share" and ".config".
    ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
    ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    // The path is given in full although it lies in the home folder. The shortened "~/" form
    // appears only where a search follows a link or accepts a path.
    EXPECT_EQ(SFile::UserBadgeFolder().UnixPath(), home + "/.local/share/Vylanthor/badges/");
    EXPECT_EQ(SFile::PreferenceFile("prefs").UnixPath(), home + "/.config/Vylanthor/prefs");
    EXPECT_TRUE(fs::is_directory(home + "/.config/Vylanthor"));
    EXPECT_EQ(SFile::NoFile().UnixPath(), home + "/.local/share/Vylanthor/no such file/");
    {
        ScopedEnv relative("XDG_DATA_HOME", "relative/data"); // not absolute: ignored
        // This is the data home alone, without the program's own folder, unlike the paths above.
        EXPECT_EQ(SFile::ApplicationSupportPath(), home + "/.local/share");
    }
}

TEST_F(SupportFoldersTest, PreferenceFilesLieInTheConfigHome)
{
    // The three bytes are the UTF-8 trademark sign. Neither it nor the space may be changed or
    // escaped in the file name.
    SFile prefs = SFile::PreferenceFile("Vylanthor\xE2\x84\xA2 Preferences");
    EXPECT_EQ(prefs.UnixPath(), scratch.Path("config/Vylanthor/Vylanthor\xE2\x84\xA2 Preferences"));
    // The folder is made, not the file.
    EXPECT_TRUE(fs::is_directory(scratch.Path("config/Vylanthor")));
    EXPECT_FALSE(prefs.Exists());
    EXPECT_TRUE(prefs.Create("<preferences />"));
    EXPECT_EQ(prefs.Read(), "<preferences />");
}

TEST_F(SupportFoldersTest, BuiltInLocatorsPointIntoTheResources)
{
    struct Case {
        SFile file;
        std::string path;
    };
    // The locators run while this table is built, so the check for an empty resource folder at the
    // end covers all of these calls. Slashes around a resource name are trimmed, which turns "/a/"
    // into resources + "/a".
    const Case cases[] = {
        {SFile::BadgeFolder(), resources + "/badges/"},
        {SFile::FillFolder(), resources + "/fill/"},
        {SFile::ColorSchemeFolder(), resources + "/color schemes/"},
        {SFile::ColorSchemeFolder("Dusk.vyc"), resources + "/color schemes/Dusk.vyc"},
        {SFile::BuiltInTemplateFile("t.html"), resources + "/templates/built-in/t.html"},
        {SFile::StandardPreviewTemplateFile("p.html"), resources + "/templates/preview/p.html"},
        {SFile::BuiltInConfigFile("config.xml"), resources + "/config/config.xml"},
        {SFile::ResourceFile("a/b"), resources + "/a/b"},
        {SFile::ResourceFile("/a/"), resources + "/a"},
        {SFile::MarkdownFile("style.css"), resources + "/Markdown/style.css"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.file.UnixPath(), c.path);
        EXPECT_TRUE(c.file.IsValid());
    }
    EXPECT_TRUE(fs::is_empty(resources)); // nothing is made among the built-in resources
}

TEST_F(SupportFoldersTest, UserConfigurationHidesTheBuiltInFile)
{
    // The user's file is preferred only if it exists. With neither file present the built-in path
    // is still the answer, so a caller gets a definite place even when nothing is there. The same
    // question gets a new answer as soon as the user's file appears.
    EXPECT_EQ(SFile::ConfigFile("config.xml").UnixPath(), resources + "/config/config.xml");
    scratch.MakeFile("resources/config/config.xml");
    EXPECT_EQ(SFile::ConfigFile("config.xml").UnixPath(), resources + "/config/config.xml");
    scratch.MakeFile("data/Vylanthor/config/config.xml");
    EXPECT_EQ(SFile::ConfigFile("config.xml").UnixPath(), support + "/config/config.xml");
}

TEST_F(SupportFoldersTest, TemporaryFilesStayInAPrivateFolder)
{
    // The effective user id is part of the name, which keeps users of a shared temporary folder
    // apart.
    const std::string mine = scratch.Path("tmp/vylanthor-" + std::to_string(::geteuid()));
    EXPECT_EQ(SFile::TempFile("x").UnixPath(), mine + "/com.morvanda.vylanthor/x");
    EXPECT_EQ(SFile::TempFile("").UnixPath(), mine + "/com.morvanda.vylanthor");
    struct stat info {};
    ASSERT_EQ(::lstat(mine.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Asking made the outer folder with mode 0700, but the program's folder inside it is only
    // named.
    EXPECT_FALSE(fs::exists(mine + "/com.morvanda.vylanthor"));

    std::string runtimeFolder = scratch.MakeFolder("run");
    ::chmod(runtimeFolder.c_str(), 0700);
    {
        ScopedEnv privateRuntime("XDG_RUNTIME_DIR", runtimeFolder);
        // A runtime folder open to its owner alone is used directly, without a folder per user in
        // between.
        EXPECT_EQ(SFile::TempFile("x").UnixPath(), runtimeFolder + "/com.morvanda.vylanthor/x");
        ::chmod(runtimeFolder.c_str(), 0755); // open to others: not used
        // The variable is unchanged and only the mode differs, so the permissions are examined at
        // each call and the answer falls back to the folder below TMPDIR.
        EXPECT_EQ(SFile::TempFile("x").UnixPath(), mine + "/com.morvanda.vylanthor/x");
    }
}

TEST_F(SupportFoldersTest, AnUnsafeTemporaryFolderIsRefused)
{
    const std::string mine = scratch.Path("tmp/vylanthor-" + std::to_string(::geteuid()));
    std::string logged;
    // The sink holds a reference to the local "logged", so it must be taken out again before this
    // test ends.
    platform::Log::SetSink([&](std::string_view line) { logged = line; });
    const std::string elsewhere = scratch.MakeFolder("planted");
    ::chmod(elsewhere.c_str(), 0700);
    // The target is a folder of the same user with mode 0700. Being a link is therefore the only
    // thing that can lead to its refusal.
    fs::create_symlink(elsewhere, mine);
    SFile viaLink = SFile::TempFile("x");
    fs::remove(mine);
    // Now a real folder stands there, and its mode is the reason. The mode is set in a separate
    // step because the process mask may trim what create_directory asks for.
    fs::create_directory(mine);
    ::chmod(mine.c_str(), 0777);
    SFile openToAll = SFile::TempFile("x");
    platform::Log::SetSink({});

    for (const SFile& file : {viaLink, openToAll}) {
        EXPECT_FALSE(file.IsValid());
        // The refusal has to reach the caller as a reference that cannot be written, not as a path
        // somewhere else.
        EXPECT_FALSE(file.Create("secret"));
    }
    // Each line replaces the one before, so this looks at the last message only.
    EXPECT_NE(logged.find("SupportFolders: "), std::string::npos);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(SupportFoldersTest, BadgeSearchOrder)
{
    const std::string user = support + "/badges/";
    const std::string builtIn = resources + "/badges/";
    // Asking for a badge also makes the user's badge folder. The link created further down needs
    // that folder, and no other step before it in this test makes it.
    EXPECT_FALSE(SFile::PNGBadge("star").Exists());

    scratch.MakeFile("resources/badges/Zeta/star.png");
    EXPECT_EQ(SFile::PNGBadge("star").UnixPath(), builtIn + "Zeta/star.png");
    scratch.MakeFile("resources/badges/star.png");
    // Within one place, a file directly in the badge folder comes before those in subfolders.
    EXPECT_EQ(SFile::PNGBadge("star").UnixPath(), builtIn + "star.png");

    // A user subfolder may be a link to a folder elsewhere; it is searched at its target.
    scratch.MakeFile("home/shared/star.png");
    fs::create_symlink(home + "/shared", user + "linked");
    // The user's subfolders come before even a direct hit among the built-in badges. The answer
    // names the link's target, shortened with "~".
    EXPECT_EQ(SFile::PNGBadge("star").UnixPath(), "~/shared/star.png");
    // Subfolders are taken in case-insensitive order: "a Sets" before "B Other" and "linked".
    scratch.MakeFile("data/Vylanthor/badges/B Other/star.png");
    scratch.MakeFile("data/Vylanthor/badges/a Sets/star.png");
    // Plain byte order would choose "B Other", since "B" is 0x42 and "a" is 0x61.
    EXPECT_EQ(SFile::PNGBadge("star").UnixPath(), user + "a Sets/star.png");
    scratch.MakeFile("data/Vylanthor/badges/star.png");
    EXPECT_EQ(SFile::PNGBadge("star").UnixPath(), user + "star.png");

    SFile missing = SFile::PNGBadge("moon");
    EXPECT_FALSE(missing.Exists());
    // A failed search answers with the last place tried, here the built-in subfolder, so the
    // caller must ask Exists.
    EXPECT_EQ(missing.UnixPath(), builtIn + "Zeta/moon.png");
}

TEST_F(SupportFoldersTest, FillSearchOrder)
{
    const std::string user = support + "/fill/";
    // Each pass adds a file that outranks the earlier ones, which gives the order jpg, jpeg, png.
    for (const char* name : {"paper.png", "paper.jpeg", "paper.jpg"}) {
        SCOPED_TRACE(name);
        scratch.MakeFile(std::string("resources/fill/") + name);
        EXPECT_EQ(SFile::Fill("paper").UnixPath(), resources + "/fill/" + name);
    }
    scratch.MakeFile("data/Vylanthor/fill/paper.png");
    // Place counts before extension: the user's png wins although the built-in folder has a jpg.
    EXPECT_EQ(SFile::Fill("paper").UnixPath(), user + "paper.png");
    scratch.MakeFile("data/Vylanthor/fill/paper.jpg");
    EXPECT_EQ(SFile::Fill("paper").UnixPath(), user + "paper.jpg");
    // A name with its own extension is matched as it stands, although the user's paper.jpg would
    // win for plain "paper".
    EXPECT_EQ(SFile::Fill("paper.png").UnixPath(), user + "paper.png");

    // Folders are no pictures: neither the fill folder for an empty name nor a folder
    // that bears a candidate's name.
    EXPECT_FALSE(SFile::Fill("").Exists());
    // This folder has the best place and the best extension, so the search has to pass over it to
    // reach the built-in picture.
    fs::create_directories(user + "board.jpg");
    scratch.MakeFile("resources/fill/board.png");
    EXPECT_EQ(SFile::Fill("board").UnixPath(), resources + "/fill/board.png");

    // A link named like the fill counts when its target exists, and the target is the answer.
    scratch.MakeFile("home/pictures/canvas.png", kPNG);
    fs::create_symlink(home + "/pictures/canvas.png", user + "canvas.jpeg");
    EXPECT_EQ(SFile::Fill("canvas").UnixPath(), "~/pictures/canvas.png");

    // A path to an image anywhere is accepted; a path to something else is not.
    scratch.MakeFile("home/pictures/100% wood", kPNG);
    EXPECT_EQ(SFile::Fill(home + "/pictures/100% wood").UnixPath(), "~/pictures/100% wood");
    EXPECT_EQ(SFile::Fill("~/pictures/100% wood").UnixPath(), "~/pictures/100% wood");
    scratch.MakeFile("home/notes.txt", "plain text");
    SFile text = SFile::Fill(home + "/notes.txt");
    EXPECT_FALSE(text.Exists());
    // The rejected path is treated like any fill name and appended to the last folder tried. As
    // "home" starts with a slash, two slashes stand in a row.
    EXPECT_EQ(text.UnixPath(), resources + "/fill/" + home + "/notes.txt");
}

TEST_F(SupportFoldersTest, ImageSignatures)
{
    using namespace std::string_view_literals;
    struct Case {
        std::string_view bytes;
        bool image;
    };
    // The sv suffix keeps the NUL bytes that would end a plain C string. RIFF alone is not enough,
    // because sound files use the same container: "WEBP" has to follow at offset 8. A signature
    // that is cut short, such as the first four bytes of PNG, does not count.
    const Case cases[] = {
        {kPNG, true},
        {"\xFF\xD8\xFF\xE0"sv, true},
        {"GIF89a..."sv, true},
        {"GIF87a"sv, true},
        {"II*\0...."sv, true},
        {"MM\0*...."sv, true},
        {"BM......"sv, true},
        {"RIFF\0\0\0\0WEBPVP8 "sv, true},
        {"RIFF\0\0\0\0WAVEfmt "sv, false},
        {"\x89PNG"sv, false},
        {"plain text"sv, false},
        {""sv, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        EXPECT_EQ(ImageSignature::Matches(c.bytes), c.image);
    }
    EXPECT_FALSE(ImageSignature::IsImageFile(scratch.Path("missing")));
    EXPECT_FALSE(ImageSignature::IsImageFile(scratch.Path()));
    ASSERT_EQ(::mkfifo(scratch.Path("pipe").c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, and this one has none.
    EXPECT_FALSE(ImageSignature::IsImageFile(scratch.Path("pipe"))); // answers at once
}

TEST_F(SupportFoldersTest, StartUpMakesTheFiveFolders)
{
    createSupportFolders();
    // Start-up makes "backups" too, which BackupFolder itself only names.
    for (const char* name : {"fill", "backups", "badges", "favorites", "templates"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_directory(support + "/" + name));
    }
}

} // namespace
