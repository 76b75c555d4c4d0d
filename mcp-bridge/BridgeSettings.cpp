/*
 * Works out which port to call and which token to send. Load() lets the environment decide the
 * port first and opens the preference file only when the variable holds no valid port; the token
 * comes from its own file, under stricter ownership checks. Both files go through
 * ReadRegularFile(), which bounds their size. Nothing here reports an error: a port that cannot be
 * found becomes the default and a token that cannot be used becomes empty.
 */
#include "mcp-bridge/BridgeSettings.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <locale>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kPortVariable = "VYLANTHOR_MCP_PORT";
constexpr std::string_view kPreferenceFileName = "Vylanthor\xE2\x84\xA2 Preferences";
constexpr std::string_view kTokenFileName = "mcp-token";
constexpr std::string_view kPortElement = "MCPPort";
// Larger files are not the application's: the bridge does not read them.
constexpr size_t kLargestPreferenceFile = 16 * 1024 * 1024;
constexpr size_t kLargestTokenFile = 4096;

enum class Owner { Anyone, User };

// The whole content of a regular file (never a pipe or device, so the bridge
// cannot hang on it), or none. With Owner::User also refuses a link and a file of
// another user.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, Owner owner)
{
    // O_NONBLOCK matters before the type is known: opening a pipe that has no writer would
    // otherwise block here, ahead of the fstat() check that refuses it.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    if (owner == Owner::User)
        flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> content;
    struct stat info {};
    // The checks use the open descriptor and not the path, so the file examined is the one read
    // even if the path is replaced meanwhile.
    const bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && static_cast<uint64_t>(info.st_size) <= maxBytes
        && (owner == Owner::Anyone || info.st_uid == ::geteuid());
    if (usable) {
        std::string bytes;
        char chunk[8192];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got == 0) {
                content = std::move(bytes);
                break;
            }
            // The file can grow after fstat(), so the limit is checked again for each chunk. Since
            // content is set only at end of file, a read error or an excess returns none and never
            // a partial text.
            if (got < 0 || bytes.size() + static_cast<size_t>(got) > maxBytes)
                break;
            bytes.append(chunk, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    return content;
}

std::string WithoutTrailingSlashes(std::string path)
{
    // The size test keeps the root folder "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string Join(const std::string& folder, std::string_view name)
{
    std::string joined = folder;
    if (joined.empty() || joined.back() != '/')
        joined.push_back('/');
    joined.append(name);
    return joined;
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return WithoutTrailingSlashes(home);
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r() returns 0 with a null result when the user has no entry, so both are tested.
    // The strings of the entry lie in buffer, so the folder has to be copied before returning.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return {};
    return WithoutTrailingSlashes(found->pw_dir);
}

// The element's character data: after the ">" that ends its last open tag, up to
// the next "<". None for a missing or empty element.
std::optional<std::string_view> LastElementText(std::string_view xml, std::string_view name)
{
    std::string open = "<";
    open += name;
    size_t found = std::string_view::npos;
    for (size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
        const size_t after = at + open.size();
        // The character after the name must end it, so "<MCPPortOld>" does not match "MCPPort". A
        // closing tag does not match either, as it starts with "</".
        if (after < xml.size() && std::string_view(" \t\r\n>/").find(xml[after]) != std::string_view::npos)
            found = after;
    }
    if (found == std::string_view::npos)
        return std::nullopt;
    const size_t close = xml.find('>', found);
    // A "/" just before the ">" marks a self-closing element such as "<MCPPort/>", which has no
    // text. For "<MCPPort>7000</MCPPort>" the result is "7000".
    if (close == std::string_view::npos || xml[close - 1] == '/')
        return std::nullopt;
    const size_t end = xml.find('<', close + 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    return xml.substr(close + 1, end - close - 1);
}

bool IsVisibleAscii(char c) { return c > ' ' && c < 0x7F; }

} // namespace

BridgeSettings BridgeSettings::Load()
{
    BridgeSettings settings;
    const std::string folder = ConfigFolder();
    const char* variable = std::getenv(kPortVariable);
    if (std::optional<uint16_t> port = PortFromText(variable ? variable : "")) {
        settings.port = *port;
    } else if (!folder.empty()) {
        const std::string path = Join(folder, kPreferenceFileName);
        if (std::optional<std::string> xml = ReadRegularFile(path, kLargestPreferenceFile, Owner::Anyone))
            settings.port = PortFromPreferences(*xml);
    }
    // Without this test Join() would turn an empty folder into "/mcp-token", a path at the root.
    if (!folder.empty())
        settings.token = TokenFromFile(Join(folder, kTokenFileName));
    return settings;
}

std::optional<uint16_t> BridgeSettings::PortFromText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Only one sign is removed above, so "+", "+-5" and "- 5" end here.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    uint16_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The number must use up the whole text: "80x" stops early and "65536" is out of range, and
    // both give none.
    if (error != std::errc() || end != text.data() + text.size() || (negative && port != 0))
        return std::nullopt;
    return port;
}

uint16_t BridgeSettings::PortFromPreferences(std::string_view xml)
{
    const std::optional<std::string_view> text = LastElementText(xml, kPortElement);
    if (!text)
        return kDefaultPort;
    // The application reads the element with a classic stream into a signed 16-bit
    // number (blanks skipped, the nearest limit when out of range, 0 when unreadable).
    std::istringstream stream{std::string(*text)};
    // A new stream takes the global locale, whose digit grouping could change how the number is
    // read.
    stream.imbue(std::locale::classic());
    int16_t stored = 0;
    stream >> stored;
    // The cast keeps the 16 bits: "-25536" gives port 40000. A text of "40000" is beyond the
    // signed range, is stored as 32767 and gives that port.
    const auto port = static_cast<uint16_t>(stored);
    return port == 0 ? kDefaultPort : port;
}

std::string BridgeSettings::TokenFromFile(const std::string& path)
{
    std::optional<std::string> content = ReadRegularFile(path, kLargestTokenFile, Owner::User);
    if (!content)
        return {};
    std::string token = std::move(*content);
    // Only blanks at the end are removed, such as the file's final newline. One at the front or in
    // the middle makes the loop below refuse the whole token.
    while (!token.empty() && std::string_view(" \t\r\n").find(token.back()) != std::string_view::npos)
        token.pop_back();
    for (char c : token) {
        // Anything else could break the request's header lines.
        if (!IsVisibleAscii(c))
            return {};
    }
    return token;
}

std::string BridgeSettings::ConfigFolder()
{
    std::string base;
    // A relative path is ignored as if the variable were unset, as the XDG convention asks.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
        base = WithoutTrailingSlashes(config);
    } else {
        const std::string home = HomeFolder();
        // Leaving here keeps Join() from building "/.config" out of an empty home folder.
        if (home.empty())
            return {};
        base = Join(home, ".config");
    }
    return Join(base, "Vylanthor");
}
