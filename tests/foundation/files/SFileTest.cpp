/*
 * Exercises SFile against a real file system: how path text becomes a reference, how names and
 * tilde forms are derived from it, and what reading, creating, replacing, deleting and link
 * resolution do on disk. Each test gets a new fixture that points HOME and XDG_DATA_HOME into a
 * scratch folder and makes "work" the current folder, so expected paths are built from the
 * fixture's members. Tests usually prepare the disk through the scratch helper or system calls,
 * act through SFile, and confirm the outcome by a second route such as std::filesystem or Slurp,
 * because SFile's own answer would not reveal a wrong effect.
 */
#include "foundation/files/SFile.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A scratch folder with a fake home folder "home" and the current folder "work".
class SFileTest : public ::testing::Test {
protected:
    // "home" and "work" are made on disk, while "data" is only named. Tests that count the entries
    // of the scratch folder rely on that difference.
    SFileTest()
        : home(scratch.MakeFolder("home")),
          work(scratch.MakeFolder("work")),
          fakeHome("HOME", home),
          dataHome("XDG_DATA_HOME", scratch.Path("data")),
          inWork(work)
    {
    }

    // Must stay the first member. Members are built in declaration order and destroyed in reverse,
    // so the paths below can be derived from it, and the scoped settings end before the folder
    // they point into.
    ScratchFolder scratch;
    std::string home;
    std::string work;
    ScopedEnv fakeHome;
    ScopedEnv dataHome;
    ScopedCurrentFolder inWork;
};

TEST_F(SFileTest, ValidityOfTheWaysToMakeAReference)
{
    // A default reference is invalid, while an explicitly empty path counts as valid. Validity
    // therefore says that a path was given, not that it can be used: Delete still refuses the
    // empty one.
    EXPECT_FALSE(SFile().IsValid());
    EXPECT_FALSE(SFile().Create("x"));

    SFile empty("");
    EXPECT_TRUE(empty.IsValid());
    EXPECT_EQ(empty.UnixPath(), "");

    SFile none = SFile::NoFile();
    EXPECT_FALSE(none.IsValid());
    // The invalid reference still carries a path, derived from the data home. Nothing may ever
    // come into being there, which is why both ways of creating are tried before the disk is
    // checked.
    EXPECT_EQ(none.UnixPath(), scratch.Path("data") + "/Vylanthor/no such file/");
    EXPECT_FALSE(none.Create("x"));
    EXPECT_FALSE(none.CreateDirectory());
    EXPECT_FALSE(none.Delete());
    EXPECT_FALSE(fs::exists(none.UnixPath()));
    // By the ordinary path rule the parent would be the real folder "Vylanthor". Staying at the
    // same reference keeps a failed lookup from climbing into a folder that exists.
    EXPECT_EQ(none.Parent().UnixPath(), none.UnixPath());
    EXPECT_FALSE(none.Parent().IsValid());
}

TEST_F(SFileTest, PlatformStringsAreNormalised)
{
    struct Case {
        std::string text;
        bool specified;
        std::string path;
    };
    const Case cases[] = {
        {"file://localhost/tmp/x", true, "/tmp/x"},
        {"file:///tmp/x", true, "/tmp/x"},
        {"/tmp/x/", true, "/tmp/x"},
        {"/", true, "/"},
        {"/tmp/a%20b", true, "/tmp/a b"},
        {"/tmp/100%", false, ""},
        {"/tmp/%zz", false, ""},
        {"/tmp/%FF", false, ""}, // decodes to a byte that is not UTF-8
        {"notes.txt", true, work + "/notes.txt"},
        {"~/x", true, work + "/~/x"},
        {"file://localhost" + home + "/Notes%20A.vyl", true, "~/Notes A.vyl"},
        {"file://" + home + "/Notes%20A.vyl", true, "~/Notes A.vyl"},
        {home + "/Notes A.vyl", true, "~/Notes A.vyl"},
        {home, true, "~"},
        {home + "x/y", true, home + "x/y"}, // shares the home text but not the folder
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SFile file = SFile::FromPlatformString(c.text);
        // Text that cannot be converted gives an invalid reference whose path is empty, not the
        // NoFile path. The empty text is invalid here too, although SFile("") is valid.
        EXPECT_EQ(file.IsValid(), c.specified);
        EXPECT_EQ(file.UnixPath(), c.path);
    }
}

TEST_F(SFileTest, TildeFormsOfThePath)
{
    // UnixPath keeps the text as it was given, NSPath expands a leading "~/", and
    // AbbreviatedNSPath goes the other way. Paths to which neither rule applies, such as
    // "~other/x", pass through unchanged.
    SFile inHome("~/Docs/a.txt");
    EXPECT_EQ(inHome.UnixPath(), "~/Docs/a.txt");
    EXPECT_EQ(inHome.NSPath(), home + "/Docs/a.txt");
    EXPECT_EQ(SFile(home + "/Docs").AbbreviatedNSPath(), "~/Docs");
    EXPECT_EQ(SFile("~other/x").NSPath(), "~other/x");
    EXPECT_EQ(SFile("/elsewhere/x").AbbreviatedNSPath(), "/elsewhere/x");
}

TEST_F(SFileTest, NamesAndExtensions)
{
    struct Case {
        std::string path;
        std::string name;
        std::string extension;
        std::string withoutExtension;
        bool myDocument;
    };
    // The extension is what follows the last dot, with its case kept, and a trailing slash is
    // ignored. A dot at the very start begins no extension, yet ".profile" also has an empty
    // NameWithoutExtension, so a name cannot always be rebuilt from its two parts. Only a last
    // extension of exactly "vyl" marks a document, which rules out "VYL" and "a.vyl.bak".
    const Case cases[] = {
        {"/d/archive.tar.gz", "archive.tar.gz", "gz", "archive.tar", false},
        {"/d/.profile", ".profile", "", "", false},
        {"/d/README", "README", "", "README", false},
        {"/d/a.vyl", "a.vyl", "vyl", "a", true},
        {"/d/a.VYL", "a.VYL", "VYL", "a", false},
        {"/d/a.vyl.bak", "a.vyl.bak", "bak", "a.vyl", false},
        {"/d/b.txt/", "b.txt", "txt", "b", false},
        {"~/n.vyl", "n.vyl", "vyl", "n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SFile file(c.path);
        EXPECT_EQ(file.Name(), c.name);
        EXPECT_EQ(file.Extension(), c.extension);
        EXPECT_EQ(file.NameWithoutExtension(), c.withoutExtension);
        EXPECT_EQ(file.IsMyDocument(), c.myDocument);
    }
}

TEST_F(SFileTest, EqualityComparesLocations)
{
    std::string folder = scratch.MakeFolder("folder");
    EXPECT_TRUE(SFile("~/a") == SFile(home + "/a"));
    // Equality depends on the disk: a trailing slash makes no difference for a folder that exists,
    // but for a missing path the two texts on the next line stay different.
    EXPECT_TRUE(SFile(folder) == SFile(folder + "/"));
    EXPECT_FALSE(SFile(scratch.Path("missing")) == SFile(scratch.Path("missing/")));
    EXPECT_FALSE(SFile(scratch.Path("A")) == SFile(scratch.Path("a")));
    // A relative path is completed with the current folder before comparing, so the two are equal
    // although neither exists.
    EXPECT_TRUE(SFile("rel") == SFile(work + "/rel"));
    EXPECT_EQ(SFile("/tmp/a b").URL(), "file:///tmp/a%20b");
}

TEST_F(SFileTest, MissingItemsAnswerPlainFailures)
{
    SFile missing(scratch.Path("nothing/here.txt"));
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(missing.IsDirectory());
    EXPECT_FALSE(missing.ReadOnly());
    EXPECT_FALSE(missing.IsAlias());
    EXPECT_EQ(missing.FileSize(), 0u);
    // The optional tells a missing file from an empty one. Read cannot, since it gives "" for
    // both.
    EXPECT_FALSE(missing.ReadData().has_value());
    EXPECT_EQ(missing.Read(), "");
    EXPECT_EQ(missing.FinderTags(), "");
    EXPECT_TRUE(missing.Modified().IsNever());
    EXPECT_FALSE(missing.Delete());
    // Child needs an existing folder to start from and otherwise gives NoFile. ResolveAlias on
    // something that is no link returns the same path, even if nothing is there.
    EXPECT_EQ(missing.Child("x").UnixPath(), SFile::NoFile().UnixPath());
    EXPECT_EQ(missing.ResolveAlias().UnixPath(), missing.UnixPath());
}

TEST_F(SFileTest, ReadsUtf8AsItIsAndOtherBytesAsMacRoman)
{
    // A lone 0xA5 is a UTF-8 continuation byte without a lead byte, so the text is not valid UTF-8
    // and is read as Mac Roman, where that byte is the bullet U+2022, or E2 80 A2 in UTF-8.
    scratch.MakeFile("roman.txt", "\xA5");
    scratch.MakeFile("utf8.txt", "caf\xC3\xA9");
    EXPECT_EQ(SFile(scratch.Path("roman.txt")).Read(), "\xE2\x80\xA2"); // a bullet
    EXPECT_EQ(SFile(scratch.Path("utf8.txt")).Read(), "caf\xC3\xA9");
    // The size counts bytes, not characters: three letters and two bytes for the accented one make
    // 5.
    EXPECT_EQ(SFile(scratch.Path("utf8.txt")).FileSize(), 5u);
    // Only regular files have a content: reading a folder, a pipe or an endless
    // device gives nothing at once instead of blocking or filling memory.
    ASSERT_EQ(::mkfifo(scratch.Path("pipe").c_str(), 0600), 0);
    for (const std::string& path : {scratch.Path(""), scratch.Path("pipe"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(SFile(path).ReadData().has_value());
        EXPECT_EQ(SFile(path).Read(), "");
    }
}

TEST_F(SFileTest, ModifiedReadsTheFileTime)
{
    std::string file = scratch.MakeFile("dated.txt");
    // The first entry is the access time and the second the modification time. They differ so that
    // reading the wrong one shows, and the half second checks that the nanoseconds are not
    // dropped.
    const timespec times[2] = {{1'000'000'000, 0}, {1'234'567'890, 500'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    STime modified = SFile(file).Modified();
    EXPECT_FALSE(modified.IsNever());
    EXPECT_DOUBLE_EQ(modified.SecondsSince1970(), 1'234'567'890.5);
}

TEST_F(SFileTest, CreateWritesExactBytesAndMakesFolders)
{
    // Empty content is still a successful write and leaves a file of size 0.
    SFile empty(scratch.Path("empty.txt"));
    EXPECT_TRUE(empty.Create(""));
    EXPECT_TRUE(empty.Exists());
    EXPECT_EQ(empty.FileSize(), 0u);

    SFile deep(scratch.Path("new/deeper/file.bin"));
    // The length is given because a string built from the plain literal would end at the NUL,
    // after "a". The bytes also include CR LF, which must reach the disk untranslated.
    const std::string bytes("a\0\r\nb", 5);
    EXPECT_TRUE(deep.Create(bytes));
    EXPECT_EQ(scratch.Slurp("new/deeper/file.bin"), bytes);

    SFile inHome("~/notes/n.txt");
    EXPECT_TRUE(inHome.Create("home"));
    EXPECT_EQ(scratch.Slurp("home/notes/n.txt"), "home");

    // A name as long as the file system allows is written and replaced as well.
    SFile longName(scratch.Path(std::string(255, 'n')));
    EXPECT_TRUE(longName.Create("first"));
    // The second write replaces an existing file. A helper file named after the target plus a
    // suffix would exceed the name limit here, so the replacement must not depend on such a name.
    EXPECT_TRUE(longName.Create("second"));
    EXPECT_EQ(longName.Read(), "second");
}

TEST_F(SFileTest, ReplacingKeepsModeAndLinksAndLeavesNoLitter)
{
    std::string target = scratch.MakeFile("keep/target.txt", "old");
    ::chmod(target.c_str(), 0640);
    fs::create_symlink(target, scratch.Path("keep/link.txt"));

    // Create follows the link: the link survives and its target gets the content. CreatePrivate,
    // tested below, treats a link the other way.
    EXPECT_TRUE(SFile(scratch.Path("keep/link.txt")).Create("new"));
    EXPECT_TRUE(fs::is_symlink(scratch.Path("keep/link.txt")));
    EXPECT_EQ(scratch.Slurp("keep/target.txt"), "new");
    // Together these bits are 0640, the mode set before the write.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch.Path("keep")))
        ++entries;
    // The target and the link. A temporary copy left behind would make it 3.
    EXPECT_EQ(entries, 2);
}

TEST_F(SFileTest, PrivateFilesAreTheUsersOnlyAndReplaceALinkInTheirPlace)
{
    std::string elsewhere = scratch.MakeFile("elsewhere.txt", "untouched");
    std::string target = scratch.Path("secret.txt");
    fs::create_symlink(elsewhere, target);
    // With no mask in force, the mode found below is the one CreatePrivate asked for. A strict
    // mask such as 077 would make even a request for 0666 look private.
    mode_t previous = ::umask(0);
    bool written = SFile(target).CreatePrivate("key");
    ::umask(previous);

    // Checked only after the mask is restored, because a failing ASSERT leaves the test at once
    // and the mask belongs to the whole process.
    ASSERT_TRUE(written);
    struct stat info {};
    // lstat describes the item itself. stat would follow a surviving link and report the regular
    // file behind it.
    ASSERT_EQ(::lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(scratch.Slurp("secret.txt"), "key");
    EXPECT_EQ(scratch.Slurp("elsewhere.txt"), "untouched");
}

TEST_F(SFileTest, FailedReplacementLeavesTheOldFile)
{
    std::string target = scratch.MakeFile("old.txt", "the old content");
    // Files may grow to 4 bytes only, so writing the new content fails part-way.
    bool written = false;
    {
        // The limit ends with this block, so the checks and the files made below are not held to
        // it.
        ScopedFileSizeLimit limit(4);
        written = SFile(target).Create(std::string(4096, 'n'));
    }

    EXPECT_FALSE(written);
    // Writing in place would already have cut or overwritten these bytes. The old file survives
    // because it is replaced only once the new content is complete.
    EXPECT_EQ(scratch.Slurp("old.txt"), "the old content");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch.Path()))
        ++entries;
    EXPECT_EQ(entries, 3); // home, work and old.txt: the partial copy is gone

    std::string folder = scratch.MakeFolder("a folder");
    EXPECT_FALSE(SFile(folder).Create("x"));
    EXPECT_TRUE(fs::is_directory(folder));
    // System calls end a path at the NUL and would create "cut", so a path that holds one has to
    // be refused before it reaches them.
    EXPECT_FALSE(SFile(scratch.Path("cut") + std::string(1, '\0') + "off").Create("x"));
    EXPECT_FALSE(fs::exists(scratch.Path("cut")));
}

TEST_F(SFileTest, CreateDirectory)
{
    SFile nested(scratch.Path("x/y/z/"));
    EXPECT_TRUE(nested.CreateDirectory());
    EXPECT_TRUE(nested.IsDirectory());
    // A folder that already exists counts as success, while a plain file in its place, tried
    // below, is a failure.
    EXPECT_TRUE(nested.CreateDirectory()); // already there
    std::string file = scratch.MakeFile("plain");
    EXPECT_FALSE(SFile(file).CreateDirectory());
}

TEST_F(SFileTest, DeleteRemovesWholeFolders)
{
    scratch.MakeFile("tree/a/b.txt");
    scratch.MakeFile("tree/c.txt");
    SFile tree(scratch.Path("tree"));
    EXPECT_TRUE(tree.Delete());
    EXPECT_FALSE(tree.Exists());
    // Nothing is left to remove, and that is reported as false rather than as success.
    EXPECT_FALSE(tree.Delete());

    // A link is removed, not what it names.
    std::string kept = scratch.MakeFile("kept/k.txt");
    fs::create_symlink(scratch.Path("kept"), scratch.Path("link"));
    EXPECT_TRUE(SFile(scratch.Path("link")).Delete());
    EXPECT_TRUE(fs::exists(kept));
}

TEST_F(SFileTest, DeleteRefusesRootHomeAndEmptyPath)
{
    scratch.MakeFile("home/precious.txt");
    // The refusal goes by the place a path leads to, not by its text: doubled slashes, "/./",
    // "sub/.." and "/.." are other spellings of the root or the home folder. A folder that
    // contains the home folder is refused as well, since removing it would take the home along.
    const std::string refused[] = {
        "", "/", "//", "/./", "~", "~/", home, home + "/", home + "//", home + "/sub/..", "/..",
        scratch.Path(), // holds the home folder
        home + std::string(1, '\0') + "x", // the system would see the home folder
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(SFile(path).Delete());
    }
    {
        ScopedCurrentFolder inHome(home);
        // With home as the current folder, "." is one more spelling of it.
        EXPECT_FALSE(SFile(".").Delete());
    }
    // One file serves for the whole list: it would be gone if any of these calls had removed the
    // home folder.
    EXPECT_TRUE(fs::exists(scratch.Path("home/precious.txt")));
}

TEST_F(SFileTest, ParentAndChild)
{
    EXPECT_EQ(SFile("/Users/me/Docs/").Parent().UnixPath(), "/Users/me");
    EXPECT_EQ(SFile("/top").Parent().UnixPath(), "/");
    // Parent answers with a full path, so the tilde is expanded and a relative path completed.
    // Child, further down, keeps the tilde.
    EXPECT_EQ(SFile("~/a/b").Parent().UnixPath(), home + "/a");
    EXPECT_EQ(SFile("rel/x").Parent().UnixPath(), work + "/rel");

    std::string folder = scratch.MakeFolder("f");
    // Joining puts exactly one slash between folder and name, whether or not the folder was given
    // with one.
    EXPECT_EQ(SFile(folder + "/").Child("x").UnixPath(), folder + "/x");
    EXPECT_EQ(SFile(folder).Child("x").UnixPath(), folder + "/x");
    EXPECT_EQ(SFile("~").Child("y").UnixPath(), "~/y");
    SFile ofFile = SFile(scratch.MakeFile("f/file")).Child("x");
    EXPECT_FALSE(ofFile.IsValid());
    EXPECT_EQ(ofFile.UnixPath(), SFile::NoFile().UnixPath());
}

TEST_F(SFileTest, SymbolicLinksStandForAliases)
{
    std::string target = scratch.MakeFile("home/target.txt");
    fs::create_symlink(target, scratch.Path("one"));
    // The text "one" is resolved from the folder that holds the link, not from the current folder
    // "work". The chain is two, one, target.txt.
    fs::create_symlink("one", scratch.Path("two")); // relative, and a chain
    fs::create_symlink(scratch.Path("nowhere"), scratch.Path("dangling"));
    fs::create_symlink(scratch.Path("loop"), scratch.Path("loop"));

    SFile plain(target);
    EXPECT_FALSE(plain.IsAlias());
    // A plain file gives back its path as it was written, in full. A resolved link below gives the
    // target in the shortened "~/" form.
    EXPECT_EQ(plain.ResolveAlias().UnixPath(), target);

    for (const char* name : {"one", "two"}) {
        SCOPED_TRACE(name);
        SFile link(scratch.Path(name));
        EXPECT_TRUE(link.IsAlias());
        EXPECT_EQ(link.ResolveAlias().UnixPath(), "~/target.txt");
    }
    scratch.MakeFolder("bad\xFF");
    fs::create_symlink(scratch.Path("bad\xFF"), scratch.Path("to-bad"));
    for (const char* name : {"dangling", "loop"}) {
        SCOPED_TRACE(name);
        SFile link(scratch.Path(name));
        // IsAlias looks at the link itself while Exists follows it, so a dangling or circular link
        // is an alias that does not exist.
        EXPECT_TRUE(link.IsAlias());
        EXPECT_FALSE(link.Exists());
        EXPECT_EQ(link.ResolveAlias().UnixPath(), SFile::NoFile().UnixPath());
    }
    // The target exists but its name is not UTF-8, so it has no path to give.
    EXPECT_EQ(SFile(scratch.Path("to-bad")).ResolveAlias().UnixPath(), SFile::NoFile().UnixPath());
}

} // namespace
