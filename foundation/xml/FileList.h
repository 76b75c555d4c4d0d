#pragma once

#include "foundation/files/SFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of file paths, with a separate list of folder paths, that keeps
// at most `capacity` files: recent-file lists grow at the front and lose their
// oldest entries from the end. Add by path takes only items that exist, and keeps
// each file path at most once.
class FileList {
public:
    FileList() = default;
    virtual ~FileList() = default;
    FileList(const FileList&) = default;
    FileList& operator=(const FileList&) = default;

    // Removes an equal path first; then, when something exists there, adds it at the
    // end (append) or the front: a folder to the folder list (no limit, duplicates
    // kept), a file to the file list under the capacity rule. An empty path is ignored.
    virtual void Add(std::string_view path, bool append);
    // The folder's path and the name, one "/" between, added to the file list with
    // no test at all (existence, duplicates, folders); then the capacity rule.
    virtual void Add(const SFile& folder, std::string_view name, bool append);
    virtual void Add(const SFile& file, bool append) { Add(file.UnixPath(), append); }
    // Each of the other list's files that this list lacks, put at the front in turn.
    virtual void Add(const FileList& other);
    virtual void Insert(std::string_view path) { Add(path, false); }
    virtual void Insert(const SFile& folder, std::string_view name) { Add(folder, name, false); }
    virtual void Insert(const SFile& file) { Add(file, false); }

    virtual int32_t GetCount() const { return static_cast<int32_t>(paths.size()); }
    virtual int32_t GetDirectoryCount() const { return static_cast<int32_t>(directory_paths.size()); }
    // No files (folders are not counted).
    virtual bool empty() const { return paths.empty(); }
    // Indexes are from 0; one outside the list throws std::out_of_range.
    virtual const std::string& Get(int32_t index) const;
    virtual const std::string& GetDirectoryPath(int32_t index) const;
    virtual SFile GetFile(int32_t index) const { return SFile(Get(index)); }
    // The no-file reference for an index outside the folder list.
    virtual SFile GetDirectory(int32_t index) const;
    virtual std::string ShortName(int32_t index) const { return GetFile(index).NameWithoutExtension(); }
    virtual std::string Extension(int32_t index) const { return GetFile(index).Extension(); }
    // After the last "/" of the path (empty when it ends in one; the whole path when it has none).
    virtual std::string FileName(int32_t index) const { return AfterLastSlash(Get(index)); }
    virtual std::string DirectoryName(int32_t index) const { return AfterLastSlash(GetDirectoryPath(index)); }

    // Some file's reference equals this one.
    virtual bool Has(const SFile& file) const;
    // Some file's FileName equals the name of a reference made from the text.
    virtual bool Has(std::string_view name) const;
    virtual bool HasShortName(std::string_view name) const;

    // 0 or less: no limit. A smaller capacity drops nothing until the next addition.
    virtual void SetCapacity(int32_t limit) { capacity = limit; }
    virtual int32_t GetCapacity() const { return capacity; }
    // Reverses the files (not the folders).
    virtual void Reverse();

    // <files >, one <file>path</file> line per non-empty file path, </files>.
    virtual std::string ToXML() const;
    // Replaces the files by the texts of the root's children, added at the end
    // (so missing files are dropped and folders join the folder list).
    virtual void FromXML(std::string_view xml);

protected:
    // Add without the search for an equal path, for callers whose paths are known to
    // be new (a fresh folder scan), so that listing a large folder stays linear.
    void AddExisting(std::string path, bool append);
    static std::string AfterLastSlash(std::string_view path);
    // Drops entries from the side opposite the addition until the capacity holds.
    void ApplyCapacity(bool appended);
    void Put(std::vector<std::string>& list, std::string path, bool append);

    std::vector<std::string> paths;
    std::vector<std::string> directory_paths;
    int32_t capacity = 12;
};
