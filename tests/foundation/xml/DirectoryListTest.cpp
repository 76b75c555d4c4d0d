/*
 * Exercises a list that reads one folder and sorts its contents into files, subfolders and a
 * parsed manifest. The fixture builds the same folder for each test, and the tests compare the
 * listed names in order. After changing an option, a test calls Scan before it checks the new
 * listing. The later tests cover what a copied list takes over and what is left of a manifest that
 * fails to parse.
 */
#include "foundation/xml/DirectoryList.h"

#include "platform/log/Log.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The folder "listed" holds b.png, A.png, .hidden, manifest.xml, notes.xml and a subfolder C.
class DirectoryListTest : public ::testing::Test {
protected:
    DirectoryListTest()
    {
        // b.png is created before A.png, so the expected order cannot simply be the order of
        // creation.
        for (const char* name : {"b.png", "A.png", ".hidden", "notes.xml"})
            scratch.MakeFile(std::string("listed/") + name);
        // The single badge child is what the copy test counts later.
        scratch.MakeFile("listed/manifest.xml", "<manifest><badge name=\"star\" /></manifest>");
        scratch.MakeFolder("listed/C");
    }

    // Takes the list by its FileList base, so it reads the entries through the same calls that
    // serve a plain FileList.
    std::vector<std::string> Files(const FileList& list) const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            names.push_back(list.FileName(i));
        return names;
    }

    ScratchFolder scratch;
};

TEST_F(DirectoryListTest, ListsInCaseInsensitiveOrderAndReadsTheManifest)
{
    // The constructor scans at once. Of the five files only two are listed: .hidden, manifest.xml
    // and notes.xml stay out by default.
    DirectoryList listing(SFile(scratch.Path("listed")));
    ASSERT_EQ(listing.GetCount(), 2);
    EXPECT_EQ(listing.Get(0), scratch.Path("listed/A.png"));
    EXPECT_EQ(listing.Get(1), scratch.Path("listed/b.png"));
    ASSERT_EQ(listing.GetDirectoryCount(), 1);
    EXPECT_EQ(listing.GetDirectoryPath(0), scratch.Path("listed/C"));
    ASSERT_NE(listing.Manifest(), nullptr);
    EXPECT_EQ(listing.Manifest()->Kind(), "manifest");
    // Zero means no limit, so a folder with many files is not cut down to FileList's default of
    // twelve.
    EXPECT_EQ(listing.GetCapacity(), 0);
    EXPECT_TRUE(listing.SkipHiddenNames());

    listing.AllowXMLFiles(true);
    listing.Scan();
    EXPECT_EQ(Files(listing), (std::vector<std::string>{"A.png", "b.png", "notes.xml"}));

    listing.SetSkipHiddenNames(false);
    listing.Scan();
    // The dot sorts before the letters, which puts .hidden first.
    EXPECT_EQ(Files(listing), (std::vector<std::string>{".hidden", "A.png", "b.png", "notes.xml"}));
}

TEST_F(DirectoryListTest, WhatGetsListed)
{
    std::filesystem::create_symlink(scratch.Path("listed"), scratch.Path("link"));
    // Only the exact extension "xml" and the exact name "manifest" are special.
    for (const char* name : {"Manifest.xml", "upper.XML", "manifest.xml.bak"})
        scratch.MakeFile(std::string("cased/") + name, "<manifest />");
    struct Case {
        std::string folder;
        std::vector<std::string> files;
    };
    // Manifest.xml is missing from the last row because its extension is exactly "xml", yet its
    // capital M keeps it from being read as the manifest. upper.XML is listed because its
    // extension differs in case.
    const Case cases[] = {
        {scratch.Path("listed") + "/", {"A.png", "b.png"}},
        {scratch.Path("listed/b.png"), {"A.png", "b.png"}}, // a file lists its folder
        {scratch.Path("link"), {"A.png", "b.png"}},
        {scratch.Path("missing"), {}},
        {scratch.Path("listed/C"), {}},
        {scratch.Path("cased"), {"manifest.xml.bak", "upper.XML"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(Files(DirectoryList(SFile(c.folder))), c.files);
    }
    // The entries carry the path of the real folder, not that of the link the list was given.
    DirectoryList throughLink{SFile(scratch.Path("link"))};
    EXPECT_EQ(throughLink.Get(0), scratch.Path("listed/A.png"));
    EXPECT_EQ(DirectoryList(SFile(scratch.Path("cased"))).Manifest(), nullptr);
    EXPECT_EQ(DirectoryList(SFile::NoFile()).GetCount(), 0);
    EXPECT_EQ(DirectoryList().GetCount(), 0);
}

TEST_F(DirectoryListTest, CopiesOwnTheirManifest)
{
    DirectoryList original{SFile(scratch.Path("listed"))};
    original.AllowXMLFiles(true);
    DirectoryList copy(original);
    ASSERT_NE(copy.Manifest(), nullptr);
    // Each list needs a tree of its own, or destroying one list would leave the other with a
    // dangling pointer.
    EXPECT_NE(copy.Manifest(), original.Manifest());
    EXPECT_EQ(copy.Manifest()->ChildCount(), 1);
    copy.Scan();
    EXPECT_EQ(copy.GetCount(), 2); // the copy does not allow XML files

    DirectoryList assigned;
    assigned.AllowXMLFiles(true);
    // Assignment replaces the entries and the manifest but not the XML permission, so the next
    // scan finds A.png, b.png and notes.xml.
    assigned = copy;
    EXPECT_NE(assigned.Manifest(), copy.Manifest());
    assigned.Scan();
    EXPECT_EQ(assigned.GetCount(), 3); // keeps its own permission

    XMLItem* before = original.Manifest();
    DirectoryList& self = original;
    // Assigning through a reference makes source and target the same object. The manifest must
    // survive this, so it may not be freed before the copy is made.
    original = self;
    EXPECT_EQ(original.Manifest(), before);
    EXPECT_EQ(original.Manifest()->Kind(), "manifest");
}

TEST_F(DirectoryListTest, ABrokenManifestKeepsWhatWasRead)
{
    std::string logged;
    platform::Log::SetSink([&](std::string_view line) { logged += std::string(line) + "\n"; });
    DirectoryList listing;
    // The text breaks off inside the second badge, after the root has been built, so the root is
    // kept. The next text has no element at all, and reading it replaces the earlier manifest with
    // null.
    listing.ReadManifest(std::string_view("<manifest><badge name=\"a\" /><badge"));
    ASSERT_NE(listing.Manifest(), nullptr);
    EXPECT_EQ(listing.Manifest()->Kind(), "manifest");
    listing.ReadManifest(std::string_view("no xml"));
    EXPECT_EQ(listing.Manifest(), nullptr);
    // The sink refers to the local string, so it has to be replaced before the test ends.
    platform::Log::SetSink({});
    EXPECT_NE(logged.find("XMLReader: "), std::string::npos);
}

} // namespace
