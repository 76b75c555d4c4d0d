#include "foundation/files/SFile.h"

#include "foundation/files/MacRoman.h"
#include "foundation/files/PathText.h"
#include "foundation/unicode/Utf16.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// How many links ResolveAlias follows before it gives up on a loop.
constexpr int kMaxLinkHops = 40;

std::string LastComponent(std::string_view path)
{
    std::string trimmed = PathText::WithoutTrailingSlash(path);
    if (trimmed == "/")
        return trimmed;
    size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A name beside the target that no other writer picks: the process id and a
// per-process counter, created exclusively. It is short, so a target whose name is
// as long as the file system allows can still be replaced, and it begins with ".",
// so a folder listing made meanwhile skips it as hidden.
int OpenTemporaryBeside(const fs::path& target, std::string& tempPath, mode_t mode)
{
    static std::atomic<uint64_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char digits[48];
        auto end = std::to_chars(digits, digits + 20, static_cast<long long>(getpid())).ptr;
        *end++ = '-';
        end = std::to_chars(end, digits + sizeof digits, counter.fetch_add(1)).ptr;
        tempPath = (target.parent_path() / (".vyltmp-" + std::string(digits, end))).string();
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void SyncFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

enum class Access { KeepExisting, UserOnly };

// Writes the new content beside the target, flushes it to disk and renames it
// over the target, so a reader sees the old content or the new, never a part.
// A file for the user only is private from its first byte and replaces a link
// itself rather than what the link names.
bool ReplaceAtomically(fs::path target, std::string_view bytes, Access access)
{
    std::error_code error;
    // Writing through a symbolic link keeps the link and replaces what it names.
    if (access == Access::KeepExisting && fs::is_symlink(fs::symlink_status(target, error))) {
        fs::path resolved = fs::canonical(target, error);
        if (!error)
            target = resolved;
    }
    std::string tempPath;
    int fd = OpenTemporaryBeside(target, tempPath, access == Access::UserOnly ? 0600 : 0666);
    if (fd < 0)
        return false;
    struct stat existing {};
    if (access == Access::UserOnly)
        ::fchmod(fd, 0600);
    else if (::stat(target.c_str(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 07777);
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(tempPath.c_str(), target.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

// The item a removal would really take away: the folder above it with its links
// resolved, then the last component itself (a link is removed, not its target).
fs::path ItemRemovedBy(const std::string& expandedPath)
{
    fs::path normal = fs::path(PathText::Absolute(expandedPath)).lexically_normal();
    fs::path absolute = PathText::WithoutTrailingSlash(normal.string());
    if (!absolute.has_filename())
        return absolute;
    std::error_code error;
    fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
    if (error)
        folder = absolute.parent_path();
    return folder / absolute.filename();
}

bool IsProtectedFromDeletion(const std::string& expandedPath)
{
    if (expandedPath.empty())
        return true;
    fs::path item = ItemRemovedBy(expandedPath);
    if (item == item.root_path() || !item.has_filename())
        return true;
    std::string home = PathText::HomeFolder();
    if (home.empty())
        return false;
    std::error_code error;
    fs::path homePath = fs::weakly_canonical(home, error);
    if (error)
        homePath = home;
    // The home folder itself, or a folder that holds it.
    for (const fs::path& protectedPath : {homePath, fs::path(home)}) {
        if (std::mismatch(item.begin(), item.end(), protectedPath.begin(), protectedPath.end()).first
            == item.end())
            return true;
    }
    return false;
}

} // namespace

SFile::SFile(std::string_view path) : path(path), specified(true) {}

SFile SFile::FromPlatformString(std::string_view pathOrFileURL)
{
    SFile file;
    std::string_view text = pathOrFileURL;
    if (text.starts_with("file://localhost"))
        text.remove_prefix(16);
    if (text.starts_with("file://"))
        text.remove_prefix(7);
    if (text.empty())
        return file;
    std::optional<std::string> decoded
        = PathText::DecodePercent(PathText::WithoutTrailingSlash(PathText::Absolute(text)));
    if (!decoded)
        return file;
    file.path = PathText::AbbreviateWithTilde(*decoded);
    file.specified = true;
    return file;
}

std::string SFile::ApplicationSupportPath()
{
    std::string folder = PathText::XDGFolder("XDG_DATA_HOME", ".local/share");
    if (folder.empty())
        return folder;
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

SFile SFile::NoFile()
{
    SFile file(ApplicationSupportPath() + "/" + std::string(SFile::kSupportFolderName) + "/no such file/");
    file.specified = false;
    file.valid = false;
    return file;
}

bool SFile::operator==(const SFile& other) const { return URL() == other.URL(); }

std::string SFile::NSPath() const
{
    std::string expanded = PathText::ExpandTilde(UnixPath());
    // The system calls would stop at a NUL byte and act on a shorter path than the
    // one checked (the home folder for "~\0x"); such a path names nothing.
    if (expanded.find('\0') != std::string::npos)
        return {};
    return expanded;
}

std::string SFile::AbbreviatedNSPath() const { return PathText::AbbreviateWithTilde(UnixPath()); }

std::string SFile::URL() const
{
    std::string absolute = PathText::Absolute(NSPath());
    if (!absolute.empty() && absolute.back() != '/' && IsDirectory())
        absolute += '/';
    return PathText::FileURL(absolute);
}

std::string SFile::Extension() const
{
    std::string name = Name();
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

std::string SFile::Name() const { return LastComponent(NSPath()); }

std::string SFile::NameWithoutExtension() const
{
    std::string name = Name();
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool SFile::IsMyDocument() const { return Extension() == "vyl"; }

bool SFile::Exists() const
{
    std::error_code error;
    return fs::exists(NSPath(), error);
}

bool SFile::IsDirectory() const
{
    std::error_code error;
    return fs::is_directory(NSPath(), error);
}

bool SFile::ReadOnly() const
{
    if (!Exists())
        return false;
    return ::access(NSPath().c_str(), W_OK) != 0;
}

uint64_t SFile::FileSize() const
{
    struct stat info {};
    if (::stat(NSPath().c_str(), &info) != 0)
        return 0;
    return static_cast<uint64_t>(info.st_size);
}

STime SFile::Modified() const
{
    struct stat info {};
    if (::stat(NSPath().c_str(), &info) != 0)
        return STime::Never();
    return STime(static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9);
}

bool SFile::IsAlias() const
{
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(NSPath(), error));
}

std::string SFile::FinderTags() const { return {}; }

std::optional<std::string> SFile::ReadData() const
{
    std::string expanded = NSPath();
    // Only regular files have a whole content: a pipe would block the reader and a
    // device such as /dev/zero would never end.
    std::error_code error;
    if (expanded.empty() || !fs::is_regular_file(expanded, error))
        return std::nullopt;
    std::ifstream stream(expanded, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        return std::nullopt;
    return bytes;
}

std::string SFile::Read() const
{
    std::optional<std::string> bytes = ReadData();
    if (!bytes)
        return {};
    if (Utf16::IsValidUtf8(*bytes))
        return std::move(*bytes);
    return MacRoman::ToUtf8(*bytes);
}

bool SFile::Create(std::string_view bytes) const { return Replace(bytes, false); }

bool SFile::CreatePrivate(std::string_view bytes) const { return Replace(bytes, true); }

bool SFile::Replace(std::string_view bytes, bool userOnly) const
{
    if (!valid)
        return false;
    std::string expanded = NSPath();
    if (expanded.empty())
        return false;
    fs::path target = PathText::Absolute(expanded);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    return ReplaceAtomically(target, bytes, userOnly ? Access::UserOnly : Access::KeepExisting);
}

bool SFile::CreateDirectory() const
{
    if (!valid)
        return false;
    std::string expanded = NSPath();
    if (expanded.empty())
        return false;
    std::error_code error;
    fs::create_directories(expanded, error);
    return !error && IsDirectory();
}

bool SFile::Delete() const
{
    if (!valid || !Exists())
        return false;
    std::string expanded = NSPath();
    if (IsProtectedFromDeletion(expanded))
        return false;
    std::error_code error;
    fs::remove_all(ItemRemovedBy(expanded), error);
    return !error;
}

SFile SFile::Parent() const
{
    if (!valid)
        return *this;
    std::string absolute = PathText::WithoutTrailingSlash(PathText::Absolute(NSPath()));
    size_t slash = absolute.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return SFile("/");
    return SFile(absolute.substr(0, slash));
}

SFile SFile::Child(std::string_view name) const
{
    if (!IsDirectory())
        return NoFile();
    return SFile(PathText::AppendName(path, name));
}

SFile SFile::ResolveAlias() const
{
    if (!IsAlias())
        return *this;
    std::error_code error;
    fs::path current = PathText::Absolute(NSPath());
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(fs::symlink_status(current, error)); ++hop) {
        fs::path target = fs::read_symlink(current, error);
        if (error)
            return NoFile();
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    if (fs::is_symlink(fs::symlink_status(current, error)) || !fs::exists(current, error))
        return NoFile();
    SFile resolved = FromPlatformString(SFile(current.lexically_normal().string()).URL());
    // A target whose name is not UTF-8 gives no path, and so cannot be resolved either.
    return resolved.IsValid() ? resolved : NoFile();
}
