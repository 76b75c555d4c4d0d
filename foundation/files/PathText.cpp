/*
 * Builds and takes apart path texts without checking that the paths exist; outside its arguments
 * it reads only the environment, the password database and the current folder. The tilde and XDG
 * functions rest on HomeFolder, and most results pass through WithoutTrailingSlash or one of the
 * two joins. When something is unknown, the caller gets the input back, an empty text or no value.
 */
#include "foundation/files/PathText.h"

#include "foundation/unicode/CharacterClass.h"
#include "foundation/unicode/Utf16.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

std::string PasswordHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size, hence the fallback.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    // pw_dir points into the local buffer, so it must be copied into the result before the buffer
    // goes.
    return found->pw_dir;
}

bool AllowedInURLPath(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // "%" is not in the list, so a literal one becomes "%25" and DecodePercent can restore it; "?"
    // and "#" are escaped too, as they would end the path.
    return std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string PathText::HomeFolder()
{
    const char* home = std::getenv("HOME");
    // A HOME that is set but empty counts as unset.
    std::string folder = home && *home ? std::string(home) : PasswordHome();
    if (folder.empty())
        return folder;
    return WithoutTrailingSlash(folder);
}

std::string PathText::ExpandTilde(std::string_view path)
{
    // "~name/x" means another user's home and stays as it is.
    if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/'))
        return std::string(path);
    std::string home = HomeFolder();
    if (home.empty())
        return std::string(path);
    // With "/" as home, "~/x" must become "/x", not "//x".
    if (home == "/" && path.size() > 1)
        return std::string(path.substr(1));
    return home + std::string(path.substr(1));
}

std::string PathText::AbbreviateWithTilde(std::string_view path)
{
    std::string home = HomeFolder();
    if (home.empty() || home == "/" || !path.starts_with(home))
        return std::string(path);
    std::string_view rest = path.substr(home.size());
    // With home "/home/a", the path "/home/ab" also starts with it but leaves "b", so it is not
    // inside.
    if (!rest.empty() && rest[0] != '/')
        return std::string(path);
    std::string abbreviated = "~";
    abbreviated.append(rest);
    return abbreviated;
}

std::optional<std::string> PathText::AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return std::nullopt;
    return WithoutTrailingSlash(value);
}

std::string PathText::XDGFolder(const char* variable, std::string_view underHome)
{
    if (std::optional<std::string> folder = AbsoluteFromEnvironment(variable))
        return *folder;
    std::string home = HomeFolder();
    return home.empty() ? home : AppendComponent(home, underHome);
}

std::string PathText::Absolute(std::string_view path)
{
    if (!path.empty() && path[0] == '/')
        return std::string(path);
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    // Without a current folder the path comes back still relative.
    if (error)
        return std::string(path);
    return AppendName(current.string(), path);
}

std::string PathText::WithoutTrailingSlash(std::string_view path)
{
    // Stopping at one character keeps the root: "//" becomes "/".
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return std::string(path);
}

std::string PathText::FileURL(std::string_view absolutePath)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string url = "file://";
    url.reserve(url.size() + absolutePath.size());
    for (char c : absolutePath) {
        // Made unsigned because a negative char would give a wrong index into kDigits when
        // shifted.
        auto byte = static_cast<unsigned char>(c);
        if (AllowedInURLPath(byte)) {
            url += c;
            continue;
        }
        url += '%';
        url += kDigits[byte >> 4];
        url += kDigits[byte & 0x0F];
    }
    return url;
}

std::optional<std::string> PathText::DecodePercent(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%41" passes, "%4" does not.
        if (i + 2 >= text.size())
            return std::nullopt;
        int high = CharacterClass::HexDigitValue(text[i + 1]);
        int low = CharacterClass::HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For "%41" this is 4 * 16 + 1 = 65, the letter "A".
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked only once all is decoded, since the bytes of "%C3%A9" form a character only
    // together.
    if (!Utf16::IsValidUtf8(decoded))
        return std::nullopt;
    return decoded;
}

std::string PathText::AppendComponent(std::string_view base, std::string_view name)
{
    // Only the ends are trimmed; a "/" inside, as in ".local/share", stays.
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == '/')
        name.remove_suffix(1);
    std::string joined = WithoutTrailingSlash(base);
    if (name.empty())
        return joined;
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    return joined + std::string(name);
}

// Unlike AppendComponent, leaves the name untouched: "/a" and "b/" give "/a/b/". An empty folder
// gives "/" before the name.
std::string PathText::AppendName(std::string_view folder, std::string_view name)
{
    std::string joined(folder);
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    return joined + std::string(name);
}
