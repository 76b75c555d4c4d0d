#pragma once

#include "foundation/xml/FileList.h"
#include "foundation/xml/XMLItem.h"

#include <memory>
#include <string>
#include <string_view>

// The FileList of one folder: its entries in case-insensitive name order, the
// subfolders in the folder list, hidden names skipped, and the folder's optional
// "manifest.xml" read into an XMLItem tree instead of being listed. The menus and
// pickers of fills, badges, colour schemes, favorites and templates are built from
// these listings, and the badge search walks them. A snapshot: it does not watch.
class DirectoryList : public FileList {
public:
    // Empty, with no limit, nothing scanned.
    DirectoryList();
    // Lists the folder (a link is followed; a file lists the folder that holds it).
    explicit DirectoryList(const SFile& folder);
    // The manifest is copied deeply; the copy does not allow XML files.
    DirectoryList(const DirectoryList& other);
    // As the copy, but keeps its own AllowXMLFiles; assigning to itself changes nothing.
    DirectoryList& operator=(const DirectoryList& other);
    ~DirectoryList() override;

    // Lists the folder again; the manifest stays until another one is read.
    virtual void Scan();
    virtual bool SkipHiddenNames() const { return skipHiddenNames; }
    virtual void SetSkipHiddenNames(bool skip) { skipHiddenNames = skip; }
    // The tree read from the folder's manifest, still owned by the listing; none until read.
    virtual XMLItem* Manifest() const { return manifest.get(); }
    // List files ending in ".xml" (other than the manifest) from the next Scan on.
    virtual void AllowXMLFiles(bool allow) { allowXMLFiles = allow; }
    virtual void ReadManifest(const SFile& file) { ReadManifest(file.Read()); }
    // Keeps the parsed tree, or what was parsed of it when the text is not well-formed.
    virtual void ReadManifest(std::string_view xml);

private:
    void CopyListing(const DirectoryList& other);

    std::string dirPath;
    bool skipHiddenNames = true;
    std::unique_ptr<XMLItem> manifest;
    bool allowXMLFiles = false;
};
