/*
 * Keeps a list of file paths and a list of folder paths in order, and turns the file list into XML
 * and back. Additions pass through Put. For files, ApplyCapacity follows with the same direction
 * flag, so the newest entry survives and the opposite end is trimmed. Lookups build file
 * references from the stored texts on every call, so their cost grows with the list.
 */
#include "foundation/xml/FileList.h"

#include "foundation/files/PathText.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"

#include <algorithm>
#include <utility>

void FileList::Add(std::string_view path, bool append)
{
    if (path.empty())
        return;
    // Taking out the old entry before the existence test moves a re-added file instead of doubling
    // it: inserting "c" into a, b, c gives c, a, b. If the file has since vanished, its entry is
    // gone.
    if (auto found = std::find(paths.begin(), paths.end(), path); found != paths.end())
        paths.erase(found);
    AddExisting(std::string(path), append);
}

void FileList::AddExisting(std::string path, bool append)
{
    SFile file(path);
    if (!file.Exists())
        return;
    // A link to a folder counts as a folder: IsDirectory follows links.
    if (file.IsDirectory()) {
        Put(directory_paths, std::move(path), append);
        return;
    }
    Put(paths, std::move(path), append);
    ApplyCapacity(append);
}

void FileList::Add(const SFile& folder, std::string_view name, bool append)
{
    Put(paths, PathText::AppendName(folder.UnixPath(), name), append);
    ApplyCapacity(append);
}

void FileList::Add(const FileList& other)
{
    // Putting each file at the front reverses their order: adding x, y to a gives y, x, a. When
    // the capacity overflows, the entries at the back go first.
    for (int32_t i = 0; i < other.GetCount(); ++i) {
        SFile file = other.GetFile(i);
        if (!Has(file))
            Add(file, false);
    }
}

// A negative index becomes a huge unsigned number in the cast, so at() throws for it too.
const std::string& FileList::Get(int32_t index) const { return paths.at(static_cast<size_t>(index)); }

const std::string& FileList::GetDirectoryPath(int32_t index) const
{
    return directory_paths.at(static_cast<size_t>(index));
}

SFile FileList::GetDirectory(int32_t index) const
{
    if (index < 0 || index >= GetDirectoryCount())
        return SFile::NoFile();
    return SFile(GetDirectoryPath(index));
}

bool FileList::Has(const SFile& file) const
{
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (GetFile(i) == file)
            return true;
    }
    return false;
}

bool FileList::Has(std::string_view name) const
{
    std::string wanted = SFile(name).DisplayName();
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (FileName(i) == wanted)
            return true;
    }
    return false;
}

bool FileList::HasShortName(std::string_view name) const
{
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (ShortName(i) == name)
            return true;
    }
    return false;
}

void FileList::Reverse() { std::reverse(paths.begin(), paths.end()); }

std::string FileList::ToXML() const
{
    XMLWriter writer;
    writer.Open("files");
    writer.EndTag(false);
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        writer.Open("file");
        writer.EndTag(true);
        writer.Put(XMLWriter::ToXML(path));
        writer.Close("file");
    }
    writer.Close("files");
    return writer.Result();
}

void FileList::FromXML(std::string_view xml)
{
    XMLReader reader;
    reader.Parse(xml);
    // Cleared before the root is tested, so a text that yields no root leaves no files. The folder
    // list is kept.
    paths.clear();
    const XMLItem* root = reader.Root();
    if (!root)
        return;
    for (const auto& child : root->Children()) {
        const std::string& path = child->Text();
        // Add alone would move a repeated path to the end; this test keeps it at its first
        // position.
        if (!Has(SFile(path)))
            Add(path, true);
    }
}

std::string FileList::AfterLastSlash(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void FileList::ApplyCapacity(bool appended)
{
    // Testing for a positive capacity first keeps a negative one from turning into a huge size.
    // The loop matters after the capacity was lowered: 12 files under a new limit of 5 become 13
    // with the next addition, and eight are dropped.
    while (capacity > 0 && paths.size() > static_cast<size_t>(capacity)) {
        if (appended)
            paths.erase(paths.begin());
        else
            paths.pop_back();
    }
}

void FileList::Put(std::vector<std::string>& list, std::string path, bool append)
{
    if (append)
        list.push_back(std::move(path));
    else
        list.insert(list.begin(), std::move(path));
}
