/*
 * Turns a badge or fill name into a file reference in two steps. The form of the name is tested
 * before any lookup; then the file that was found is resolved through its links and compared with
 * the resolved folders. If either test fails, the answer is the no-file reference.
 */
#include "graphics/ImageFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The real location of a path with every link followed; empty when it does not exist.
fs::path RealPath(const fs::path& path)
{
    std::error_code error;
    fs::path real = fs::canonical(path, error);
    return error ? fs::path() : real;
}

bool IsWithin(const fs::path& file, const fs::path& root)
{
    // An empty root has no components, so the comparison below would reach its end at once and
    // accept any file.
    if (root.empty())
        return false;
    // Compares whole path components, not characters: /a/bc is not within /a/b, because bc and b
    // differ as components.
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

// The folder itself and the targets of the links lying directly in it.
std::vector<fs::path> Roots(const SFile& folder)
{
    std::vector<fs::path> roots;
    const fs::path real = RealPath(folder.NSPath());
    if (real.empty())
        return roots;
    roots.push_back(real);
    std::error_code error;
    // With the error-code forms a folder that cannot be read ends the loop instead of throwing,
    // and the roots gathered so far still count.
    for (fs::directory_iterator entry(real, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code linkError;
        // A link whose target does not exist resolves to the empty path and is left out.
        if (entry->is_symlink(linkError))
            if (fs::path target = RealPath(entry->path()); !target.empty())
                roots.push_back(target);
    }
    return roots;
}

SFile Checked(const SFile& found, const std::vector<SFile>& folders)
{
    if (!found.Exists() || !ImageFolders::Holds(folders, found))
        return SFile::NoFile();
    return found;
}

} // namespace

bool ImageFolders::IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

bool ImageFolders::Holds(const std::vector<SFile>& folders, const SFile& file)
{
    const fs::path real = RealPath(file.NSPath());
    if (real.empty())
        return false;
    for (const SFile& folder : folders)
        for (const fs::path& root : Roots(folder))
            if (IsWithin(real, root))
                return true;
    return false;
}

SFile ImageFolders::BadgeFile(std::string_view name)
{
    if (!IsPlainName(name))
        return SFile::NoFile();
    return Checked(SFile::PNGBadge(name), {SFile::UserBadgeFolder(), SFile::BadgeFolder()});
}

SFile ImageFolders::FillFile(std::string_view name)
{
    if (!IsPlainName(name))
        return SFile::NoFile();
    return Checked(SFile::Fill(name), {SFile::UserFillFolder(), SFile::FillFolder()});
}
