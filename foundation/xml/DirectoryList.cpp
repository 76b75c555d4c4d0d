/*
 * Builds a folder's listing by resolving the given file to a directory path, then sorting its
 * entries into listed paths and a parsed manifest. Scan can be repeated and uses the settings in
 * force at that moment. Copies take over the finished listing without reading the disk for the
 * manifest again.
 */
#include "foundation/xml/DirectoryList.h"

#include "foundation/files/FolderListing.h"
#include "foundation/files/PathText.h"
#include "foundation/xml/XMLReader.h"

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
    // This scan runs with the default settings, so listing XML files or hidden names takes a
    // setter call and another Scan.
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
    dirPath = other.dirPath;
    skipHiddenNames = other.skipHiddenNames;
    // The tree has a single owner, hence the deep copy; a source without a manifest also clears
    // this one.
    manifest = other.manifest ? other.manifest->Copy() : nullptr;
}

void DirectoryList::Scan()
{
    // Emptied before the folder test, so a folder that has vanished leaves empty lists, not stale
    // ones.
    paths.clear();
    directory_paths.clear();
    SFile folder(dirPath);
    if (!folder.IsDirectory())
        return;
    const std::string expanded = folder.NSPath();
    for (const std::string& name : FolderListing::Names(expanded)) {
        const std::string path = PathText::AppendName(expanded, name);
        SFile entry(path);
        if (skipHiddenNames && FolderListing::IsHidden(entry))
            continue;
        // Scan emptied the lists and entry names are unique, so nothing equal is listed.
        if (entry.Extension() != "xml")
            AddExisting(path, true);
        else if (entry.NameWithoutExtension() == "manifest")
            ReadManifest(entry);
        else if (allowXMLFiles)
            AddExisting(path, true);
    }
}

void DirectoryList::ReadManifest(std::string_view xml)
{
    XMLReader reader;
    reader.Parse(xml);
    // The former tree is destroyed here, so a pointer obtained earlier from Manifest must not be
    // used afterwards.
    manifest = reader.Release();
}
