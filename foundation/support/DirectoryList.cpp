/*
 * Lists one folder's entries in a stable order and picks up its manifest on the way. The
 * constructor settles dirPath, then Scan fills the lists from it. Scan takes sorted names from
 * EntryNames, joins each to the folder's path, and passes it to the lists or to ReadManifest, or
 * skips it. Copying lets the base class copy its part first, then CopyListing does the rest.
 */
#include "foundation/support/DirectoryList.h"

#include "foundation/files/PathText.h"
#include "foundation/unicode/Utf16.h"
#include "foundation/xml/XMLReader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <vector>

namespace {

// Case-insensitive order by Unicode case folding; names equal but for case keep
// their byte order, so the listing is the same on every run.
bool NameBefore(const std::string& a, const std::string& b)
{
    // Folding puts "apple" before "Banana", which plain bytes would not. "Notes" and "notes" fold
    // equal, so bytes decide and "Notes" comes first.
    int8_t folded
        = icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b), U_FOLD_CASE_DEFAULT);
    return folded != 0 ? folded < 0 : a < b;
}

std::vector<std::string> EntryNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives no names, and a failure partway keeps those already
    // read; the error code stops either from throwing.
    for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
        std::string name = entries->path().filename().string();
        // A name that is not UTF-8 cannot travel as text; it is left out.
        if (Utf16::IsValidUtf8(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), NameBefore);
    return names;
}

} // namespace

DirectoryList::DirectoryList() { capacity = 0; }

DirectoryList::DirectoryList(const SFile& folder) : dirPath(folder.UnixPath())
{
    capacity = 0;
    SFile listed = folder;
    if (listed.IsAlias()) {
        listed = listed.ResolveAlias();
        dirPath = listed.UnixPath();
    }
    if (listed.Exists() && !listed.IsDirectory())
        dirPath = folder.Parent().UnixPath();
    // dirPath must be final by now, since Scan reads it and not the argument.
    if (listed.IsValid())
        Scan();
}

DirectoryList::DirectoryList(const DirectoryList& other) : FileList(other) { CopyListing(other); }

DirectoryList& DirectoryList::operator=(const DirectoryList& other)
{
    if (this == &other)
        return *this;
    FileList::operator=(other);
    CopyListing(other);
    return *this;
}

DirectoryList::~DirectoryList() = default;

void DirectoryList::CopyListing(const DirectoryList& other)
{
    // Both copy operations rely on this, so a new field of this class must be added here. An
    // absent manifest stays null.
    dirPath = other.dirPath;
    skipHiddenNames = other.skipHiddenNames;
    manifest = other.manifest ? other.manifest->Copy() : nullptr;
}

void DirectoryList::Scan()
{
    paths.clear();
    directory_paths.clear();
    SFile folder(dirPath);
    if (!folder.IsDirectory())
        return;
    const std::string expanded = folder.NSPath();
    for (const std::string& name : EntryNames(expanded)) {
        const std::string path = PathText::AppendName(expanded, name);
        SFile entry(path);
        const std::string stem = entry.NameWithoutExtension();
        if (skipHiddenNames && stem.empty())
            continue;
        // Scan emptied the lists and entry names are unique, so nothing equal is listed.
        if (entry.Extension() != "xml")
            AddExisting(path, true);
        else if (stem == "manifest")
            ReadManifest(entry);
        else if (allowXMLFiles)
            AddExisting(path, true);
    }
}

void DirectoryList::ReadManifest(std::string_view xml)
{
    XMLReader reader;
    reader.Parse(xml);
    manifest = reader.Release();
}
