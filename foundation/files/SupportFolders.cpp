/*
 * Works out where the program's files lie and returns references to them: the user's support tree,
 * the built-in resources, the preferences folder and a private temporary folder. Locators for the
 * user's side create the enclosing folder as a side effect of being asked, except for backups,
 * while built-in locators only join text onto the resources root. Nothing is remembered between
 * calls, so environment variables and the disk are consulted again each time. Configuration, badge
 * and fill lookups build on these locators and try the user's folder before the built-in one, so a
 * user's file overrides a built-in file of the same name.
 */
#include "foundation/files/SupportFolders.h"

#include "foundation/files/FolderListing.h"
#include "foundation/files/ImageSignature.h"
#include "foundation/files/PathText.h"
#include "platform/log/Log.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempFolderName = "com.morvanda.vylanthor";

std::string SupportRoot()
{
    return SFile::ApplicationSupportPath() + "/" + std::string(SFile::kSupportFolderName);
}

std::string ExecutableFolder()
{
    // Linux keeps a link to the running program here. When it cannot be read the result is empty,
    // not an exception.
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

std::string ResourcesPath()
{
    // A variable that is set but empty counts as unset. The override is made absolute and is not
    // tested for existence, so a wrong value does not fall back to the installed folder.
    if (const char* overridden = std::getenv("VYLANTHOR_RESOURCES"); overridden && *overridden)
        return PathText::WithoutTrailingSlash(PathText::Absolute(overridden));
    std::error_code error;
    // With the program in /usr/bin, /usr/bin/../share/vylanthor becomes /usr/share/vylanthor. The
    // ".." is removed in the text alone, without looking at the disk.
    std::string installed = (fs::path(ExecutableFolder()) / "../share/vylanthor").lexically_normal().string();
    installed = PathText::WithoutTrailingSlash(installed);
    if (fs::is_directory(installed, error))
        return installed;
#ifdef VYL_SOURCE_RESOURCES
    if (fs::is_directory(VYL_SOURCE_RESOURCES, error))
        return VYL_SOURCE_RESOURCES;
#endif
    // With no folder found, the installed path is still the answer, so callers get references to
    // items that do not exist instead of an error.
    return installed;
}

// A folder only this user may use: a real folder (not a link), owned by this user,
// closed to everyone else.
bool IsPrivateFolder(const std::string& path)
{
    // lstat describes a link itself where stat would describe its target, so a link to a folder
    // fails the folder test below.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    // The mask 077 covers the permission bits of group and others: mode 0700 passes, while 0750
    // leaves 050 and is refused.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::optional<std::string> PrivateTemporaryFolder()
{
    // A runtime folder that fails the check is passed over, and the search goes on with the
    // temporary folder below.
    if (std::optional<std::string> runtime = PathText::AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
        runtime && IsPrivateFolder(*runtime))
        return runtime;
    std::string base = PathText::AbsoluteFromEnvironment("TMPDIR").value_or("/tmp");
    // to_chars writes no terminating NUL, so the text is bounded by the pointer it returns. User
    // 1000 gets the folder name vylanthor-1000.
    char uid[24];
    std::string folder = PathText::AppendComponent(
        base, "vylanthor-" + std::string(uid, std::to_chars(uid, uid + sizeof uid, ::geteuid()).ptr));
    // An existing folder is the normal case after the first call, so EEXIST is no failure. Since
    // mkdir then says nothing about owner or mode, the check must follow it, for a folder just
    // made as well as for an old one.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    if (!IsPrivateFolder(folder)) {
        platform::Log::Write(
            "SupportFolders", "temporary folder " + folder + " is not this user's private folder");
        return std::nullopt;
    }
    return folder;
}

SFile InFolder(const SFile& folder, std::string_view name)
{
    return SFile(PathText::AppendName(folder.UnixPath(), name));
}

// The root is joined as plain text, so the relative part has to bring its own leading "/".
SFile BuiltIn(std::string_view relative) { return SFile(ResourcesPath() + std::string(relative)); }

// A picture search takes a file, never a folder that happens to bear the name.
bool IsImageCandidate(const SFile& candidate) { return candidate.Exists() && !candidate.IsDirectory(); }

} // namespace

SFile SFile::UserFolder(std::string_view name)
{
    // The trailing "/" stays in the returned path, so UnixPath() of a folder reference ends in
    // one.
    std::string path = SupportRoot() + "/" + std::string(name) + "/";
    std::error_code error;
    // The error code takes a failure in place of an exception and is then dropped: the reference
    // comes back even when the folder could not be made.
    fs::create_directories(path, error);
    return SFile(path);
}

SFile SFile::UserBadgeFolder() { return UserFolder("badges"); }
SFile SFile::UserFillFolder() { return UserFolder("fill"); }
SFile SFile::UserTemplateFolder() { return UserFolder("templates"); }
SFile SFile::UserColorSchemeFolder() { return UserFolder("color schemes"); }
SFile SFile::FavoriteFilesFolder() { return UserFolder("favorites"); }

// Asking for one of these files is enough to create its folder, even if the caller merely wants to
// know whether the file exists.
SFile SFile::UserPrototypeFile(std::string_view name) { return InFolder(UserFolder("prototypes"), name); }
SFile SFile::UserTemplateFile(std::string_view name) { return InFolder(UserTemplateFolder(), name); }
SFile SFile::FavoriteFile(std::string_view name) { return InFolder(FavoriteFilesFolder(), name); }
SFile SFile::UserConfigFile(std::string_view name) { return InFolder(UserFolder("config"), name); }
SFile SFile::MarkdownStylesheet() { return InFolder(UserFolder("Markdown"), "style.css"); }
SFile SFile::BackupFolder() { return SFile(SupportRoot() + "/backups/"); }

SFile SFile::BadgeFolder() { return BuiltIn("/badges/"); }
SFile SFile::FillFolder() { return BuiltIn("/fill/"); }
SFile SFile::ColorSchemeFolder() { return BuiltIn("/color schemes/"); }
SFile SFile::ColorSchemeFolder(std::string_view name)
{
    return BuiltIn("/color schemes/" + std::string(name));
}
SFile SFile::BuiltInTemplateFile(std::string_view name)
{
    return BuiltIn("/templates/built-in/" + std::string(name));
}
SFile SFile::StandardPreviewTemplateFile(std::string_view name)
{
    return BuiltIn("/templates/preview/" + std::string(name));
}
SFile SFile::BuiltInConfigFile(std::string_view name) { return BuiltIn("/config/" + std::string(name)); }
SFile SFile::ResourceFile(std::string_view name)
{
    return SFile(PathText::AppendComponent(ResourcesPath(), name));
}
SFile SFile::MarkdownFile(std::string_view name)
{
    return SFile(PathText::AppendComponent(PathText::AppendComponent(ResourcesPath(), "Markdown"), name));
}

SFile SFile::PreferenceFile(std::string_view name)
{
    // The XDG config home is the preferences folder of this platform, so the files lie
    // directly in the program's folder there, where the MCP bridge reads them too.
    SFile folder(PathText::AppendComponent(
        PathText::XDGFolder("XDG_CONFIG_HOME", ".config"), SFile::kSupportFolderName));
    // The result is ignored, so a folder that cannot be made does not stop the caller from getting
    // the path.
    folder.CreateDirectory();
    return SFile(PathText::AppendComponent(folder.UnixPath(), name));
}

SFile SFile::TempFile(std::string_view name)
{
    // The folder is verified anew on each call, so callers must be ready for the no-file reference
    // even after an earlier success.
    std::optional<std::string> root = PrivateTemporaryFolder();
    if (!root)
        return SFile::NoFile();
    return SFile(PathText::AppendComponent(PathText::AppendComponent(*root, kTempFolderName), name));
}

SFile SFile::ConfigFile(std::string_view name)
{
    // This also makes the user's config folder, even when the built-in file ends up being used.
    SFile user = UserConfigFile(name);
    return user.Exists() ? user : BuiltInConfigFile(name);
}

SFile SFile::PNGBadge(std::string_view name)
{
    const std::string fileName = std::string(name) + ".png";
    // Both lambdas below share this variable. Each attempt overwrites it, which is how the last
    // path tried survives as the answer when nothing is found.
    SFile candidate;
    auto holds = [&](const SFile& folder) {
        candidate = InFolder(folder, fileName);
        return IsImageCandidate(candidate);
    };
    auto searchSubfolders = [&](const SFile& folder, bool followLinks) {
        // The subfolders a folder listing shows: hidden names and XML files left out.
        const SFile listed = folder.IsAlias() ? folder.ResolveAlias() : folder;
        // Subfolder paths are built on the expanded path, the same one that is listed. The search
        // goes one level down and does not recurse.
        const std::string expanded = listed.NSPath();
        for (const std::string& name : FolderListing::Names(expanded)) {
            SFile subfolder(PathText::AppendName(expanded, name));
            if (FolderListing::IsHidden(subfolder) || subfolder.Extension() == "xml"
                || !subfolder.IsDirectory())
                continue;
            // In the user's tree a linked subfolder is replaced by its target before the image
            // name is appended; in the built-in tree it is used as it stands.
            if (holds(followLinks ? subfolder.ResolveAlias() : subfolder))
                return true;
        }
        return false;
    };
    SFile user = UserBadgeFolder();
    SFile builtIn = BadgeFolder();
    // Stops at the first candidate that exists; when none does, the last one tried is the answer.
    [[maybe_unused]] bool found
        = holds(user) || searchSubfolders(user, true) || holds(builtIn) || searchSubfolders(builtIn, false);
    return candidate;
}

SFile SFile::Fill(std::string_view name)
{
    // No name names no picture; the bare-name candidate would be the fill folder itself.
    if (name.empty())
        return NoFile();
    static constexpr std::array<std::string_view, 4> kSuffixes = {".jpg", ".jpeg", ".png", ""};
    SFile candidate;
    // The folder is the outer loop, so a user's wood.png wins over a built-in wood.jpg. The empty
    // suffix comes last: the name "wood.png" is first tried as wood.png.jpg, wood.png.jpeg and
    // wood.png.png, then as itself.
    for (const SFile& folder : {UserFillFolder(), FillFolder()}) {
        for (std::string_view suffix : kSuffixes) {
            candidate = InFolder(folder, std::string(name) + std::string(suffix)).ResolveAlias();
            if (IsImageCandidate(candidate))
                return candidate;
        }
    }
    // Reached when neither fill folder has the picture. The tilde must be expanded before the path
    // is made absolute, or "~/a.jpg" would be taken as relative to the current folder.
    SFile asPath(PathText::Absolute(PathText::ExpandTilde(name)));
    // The trip through the URL gives the path its platform form, with the home folder written "~".
    if (ImageSignature::IsImageFile(asPath.NSPath()))
        return SFile::FromPlatformString(asPath.URL());
    return candidate;
}

void createSupportFolders()
{
    // Building this list already makes four of the folders, because their locators do so. The
    // backup locator makes nothing, so that folder depends on the loop.
    for (const SFile& folder : {SFile::UserFillFolder(), SFile::BackupFolder(), SFile::UserBadgeFolder(),
             SFile::FavoriteFilesFolder(), SFile::UserTemplateFolder()}) {
        if (!folder.Exists())
            folder.CreateDirectory();
    }
}
