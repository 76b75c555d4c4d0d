/*
 * Exercises an ordered list of file paths that keeps folders in a separate sequence. Most tests
 * create real files in a scratch folder, because adding a path looks at the disk, and then compare
 * the names in order. Add puts a file at the end and Insert puts it at the front, and a file
 * already present moves instead of appearing twice. The capacity, the merging of lists and the XML
 * form all build on this order, and the tests check which end loses entries when the limit is
 * reached.
 */
#include "foundation/xml/FileList.h"

#include "foundation/scan/Concat.h"
#include "platform/log/Log.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class FileListTest : public ::testing::Test {
protected:
    std::vector<std::string> Files(const FileList& list) const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            names.push_back(list.FileName(i));
        return names;
    }
    std::vector<std::string> Numbered(int first, int last) const
    {
        std::vector<std::string> names;
        // The direction follows from the two bounds, and both ends are included: Numbered(2, 4)
        // gives f2, f3, f4 and Numbered(4, 2) gives f4, f3, f2.
        for (int i = first; first <= last ? i <= last : i >= last; first <= last ? ++i : --i)
            names.push_back(Concat({"f", std::to_string(i)}));
        return names;
    }

    ScratchFolder scratch;
};

TEST_F(FileListTest, CapacityKeepsTheTwelveGivenLast)
{
    FileList appended;
    FileList inserted;
    EXPECT_EQ(appended.GetCapacity(), 12);
    for (int i = 1; i <= 13; ++i) {
        std::string path = scratch.MakeFile("f" + std::to_string(i));
        appended.Add(path, true);
        inserted.Insert(path);
    }
    // The thirteenth file pushes out f1 in both lists, from the front where files are appended and
    // from the back where they are inserted.
    EXPECT_EQ(Files(appended), Numbered(2, 13));
    EXPECT_EQ(Files(inserted), Numbered(13, 2));

    appended.SetCapacity(3);
    EXPECT_EQ(appended.GetCount(), 12); // nothing dropped until the next addition
    // f1 was dropped earlier, so it comes in as a new entry. That makes thirteen, and trimming to
    // three from the front leaves f12, f13 and f1.
    appended.Add(scratch.Path("f1"), true);
    EXPECT_EQ(Files(appended), (std::vector<std::string>{"f12", "f13", "f1"}));

    FileList unlimited;
    // A capacity of zero lifts the limit.
    unlimited.SetCapacity(0);
    for (int i = 1; i <= 13; ++i)
        unlimited.Add(scratch.Path("f" + std::to_string(i)), true);
    EXPECT_EQ(unlimited.GetCount(), 13);

    // Reading the XML form appends, so the first entries go; merging a list puts
    // each newcomer in front, so the last go.
    FileList read;
    read.FromXML(unlimited.ToXML());
    EXPECT_EQ(Files(read), Numbered(2, 13));
    FileList merged;
    merged.Add(unlimited);
    EXPECT_EQ(Files(merged), Numbered(13, 2));
}

TEST_F(FileListTest, AddingMovesRemovesAndSortsFoldersApart)
{
    std::string a = scratch.MakeFile("a");
    std::string b = scratch.MakeFile("b");
    std::string c = scratch.MakeFile("c");
    FileList list;
    list.Add(a, true);
    list.Add(b, true);
    list.Add(c, true);
    // Adding a file again moves it to the end, so a, b, c becomes b, c, a.
    list.Add(a, true);
    EXPECT_EQ(Files(list), (std::vector<std::string>{"b", "c", "a"}));
    list.Insert(c);
    EXPECT_EQ(Files(list), (std::vector<std::string>{"c", "b", "a"}));

    // The list still holds b after the file is deleted. Adding the path again finds nothing on
    // disk and takes the old entry out.
    std::filesystem::remove(b);
    list.Add(b, true);
    EXPECT_EQ(Files(list), (std::vector<std::string>{"c", "a"}));
    list.Add("", true);
    EXPECT_EQ(list.GetCount(), 2);

    std::string folder = scratch.MakeFolder("folder");
    list.Add(folder, true);
    // Folders are not checked for duplicates: the same one added twice gives two entries, and the
    // link below makes three.
    list.Add(folder, true);
    // A link to a folder counts as a folder and is kept under the path given.
    std::filesystem::create_symlink(folder, scratch.Path("link"));
    list.Add(scratch.Path("link"), true);
    EXPECT_EQ(list.GetCount(), 2);
    ASSERT_EQ(list.GetDirectoryCount(), 3);
    EXPECT_EQ(list.GetDirectoryPath(0), folder);
    EXPECT_EQ(list.DirectoryName(1), "folder");
    EXPECT_EQ(list.GetDirectoryPath(2), scratch.Path("link"));
    EXPECT_FALSE(list.empty());
}

TEST_F(FileListTest, AddingByFolderAndNameTestsNothing)
{
    FileList list;
    // The trailing slash must not end up doubled in the joined path.
    SFile folder(scratch.Path() + "/");
    // This form neither looks at the disk nor searches for an equal entry, so a missing file is
    // listed, and listed twice.
    list.Add(folder, "missing.txt", true);
    list.Add(folder, "missing.txt", true);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Get(0), scratch.Path("missing.txt"));
}

TEST_F(FileListTest, AddingAnotherListPutsNewcomersInFront)
{
    std::string a = scratch.MakeFile("a");
    std::string b = scratch.MakeFile("b");
    std::string c = scratch.MakeFile("c");
    // With HOME set to the scratch folder, "~/a" names the same file as the absolute path in a.
    ScopedEnv fakeHome("HOME", scratch.Path());
    FileList mine;
    mine.Add(a, true);
    FileList other;
    // The form with folder and name lets a missing file into the other list, so the merge has
    // something to drop.
    other.Add(SFile(scratch.Path()), "missing", true);
    other.Add(b, true);
    other.Add("~/a", true); // the same file as a, by location
    other.Add(c, true);
    mine.Add(other);
    // b goes in front of a, "~/a" is already present and leaves a where it is, then c goes in
    // front. Had a been moved, the result would be c, a, b.
    EXPECT_EQ(Files(mine), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(FileListTest, LookupsByIndexNameAndReference)
{
    ScopedEnv fakeHome("HOME", scratch.Path());
    std::string file = scratch.MakeFile("notes.vyl");
    FileList list;
    list.Add(file, true);
    EXPECT_EQ(list.ShortName(0), "notes");
    EXPECT_EQ(list.Extension(0), "vyl");
    EXPECT_TRUE(list.Has("notes.vyl"));
    EXPECT_TRUE(list.Has("/elsewhere/notes.vyl")); // by name only
    EXPECT_FALSE(list.Has("notes"));
    EXPECT_TRUE(list.HasShortName("notes"));
    // Given an SFile, Has compares locations, so the home form matches the absolute path in the
    // list.
    EXPECT_TRUE(list.Has(SFile("~/notes.vyl")));
    EXPECT_FALSE(list.Has(SFile("~/other.vyl")));

    // Get and GetDirectoryPath throw for a bad index, negative ones included, while GetDirectory
    // returns an invalid SFile.
    EXPECT_THROW(list.Get(1), std::out_of_range);
    EXPECT_THROW(list.Get(-1), std::out_of_range);
    EXPECT_THROW(list.GetDirectoryPath(0), std::out_of_range);
    EXPECT_EQ(list.GetDirectory(-1).UnixPath(), SFile::NoFile().UnixPath());
    EXPECT_FALSE(list.GetDirectory(0).IsValid());

    FileList byName;
    // The file name is what follows the last slash, so "sub/" has an empty one.
    byName.Add(SFile(scratch.Path()), "sub/", true);
    byName.Add(SFile(""), "plain", true);
    EXPECT_EQ(byName.FileName(0), "");
    EXPECT_EQ(byName.FileName(1), "plain");
}

TEST_F(FileListTest, ReverseTurnsFilesOnly)
{
    FileList list;
    for (const char* name : {"x", "y", "z"})
        list.Add(scratch.MakeFile(name), true);
    list.Add(scratch.MakeFolder("d1"), true);
    list.Add(scratch.MakeFolder("d2"), true);
    // The files turn round while the folders keep their order.
    list.Reverse();
    EXPECT_EQ(Files(list), (std::vector<std::string>{"z", "y", "x"}));
    EXPECT_EQ(list.DirectoryName(0), "d1");
}

TEST_F(FileListTest, XMLFormRoundTrips)
{
    // The space before the closing bracket is part of the written form, which is compared
    // character by character.
    EXPECT_EQ(FileList().ToXML(), "<files >\n</files>\n");
    std::string odd = scratch.MakeFile("R&D <notes>.txt");
    std::string plain = scratch.MakeFile("plain.txt");
    FileList list;
    list.Add(odd, true);
    list.Add(plain, true);
    list.Add(scratch.MakeFolder("folders are not written"), true);
    const std::string xml = list.ToXML();
    EXPECT_EQ(xml,
        "<files >\n<file >" + scratch.Path() + "/R&amp;D &lt;notes&gt;.txt</file>\n<file >" + plain
            + "</file>\n</files>\n");

    FileList read;
    // The folder is there to show that reading XML leaves the folders alone.
    read.Add(scratch.MakeFolder("kept"), true);
    read.FromXML(xml);
    EXPECT_EQ(Files(read), (std::vector<std::string>{"R&D <notes>.txt", "plain.txt"}));
    EXPECT_EQ(read.GetDirectoryCount(), 1);
}

TEST_F(FileListTest, FromXMLTakesAnyChildAndDropsWhatIsMissing)
{
    std::string a = scratch.MakeFile("a");
    std::string folder = scratch.MakeFolder("dir");
    FileList list;
    // Element names play no part, since the text of each child is taken as a path. The missing
    // file is dropped, the repeated a stays single and dir goes to the folders.
    list.FromXML("<anything><x>" + a + "</x><y>" + scratch.Path("gone") + "</y><z>" + a + "</z><w>" + folder
        + "</w></anything>");
    EXPECT_EQ(Files(list), (std::vector<std::string>{"a"}));
    EXPECT_EQ(list.GetDirectoryCount(), 1);

    platform::Log::SetSink([](std::string_view) {}); // the reader reports the parse error
    list.FromXML("not xml at all");
    platform::Log::SetSink({});
    // The files are cleared even though the text does not parse. empty() looks at the files only,
    // so it is true while a folder remains.
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.GetDirectoryCount(), 1);
}

} // namespace
