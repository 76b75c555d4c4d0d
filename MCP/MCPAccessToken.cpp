#include "MCP/MCPAccessToken.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr size_t kRandomBytes = 32;
constexpr size_t kTokenLength = 2 * kRandomBytes;
constexpr std::string_view kScheme = "bearer ";

bool IsToken(std::string_view text)
{
    return text.size() == kTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// The token of a regular file of this user that nobody else may read; none otherwise.
// The file is opened without following a link and checked on the open descriptor, so
// it cannot be swapped between the check and the read.
std::optional<std::string> ReadPrivateToken(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::string text(kTokenLength + 2, '\0');
    ssize_t length = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        length = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (length < 0)
        return std::nullopt;
    text.resize(size_t(length));
    // A line feed after the token (a file written by hand) is tolerated.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (!IsToken(text))
        return std::nullopt;
    return text;
}

std::optional<std::string> RandomToken()
{
    std::array<unsigned char, kRandomBytes> bytes{};
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno != EINTR)
            return std::nullopt;
        if (got > 0)
            filled += size_t(got);
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string token;
    for (unsigned char byte : bytes) {
        token += kHex[byte >> 4];
        token += kHex[byte & 0xf];
    }
    return token;
}

} // namespace

SFile MCPAccessToken::File() { return SFile::PreferenceFile("mcp-token"); }

std::string MCPAccessToken::LoadOrCreate()
{
    const SFile file = File();
    if (std::optional<std::string> stored = ReadPrivateToken(file.UnixPath()))
        return *stored;
    std::optional<std::string> token = RandomToken();
    if (!token || !file.CreatePrivate(*token)) {
        platform::Log::Write("MCP", "cannot store the access token; HTTP requests are refused");
        return {};
    }
    return *token;
}

bool MCPAccessToken::Matches(std::string_view authorization, std::string_view token)
{
    if (token.empty() || authorization.size() != kScheme.size() + token.size())
        return false;
    // The scheme name is case-insensitive; the token is compared without an early exit.
    unsigned difference = 0;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(authorization[i]);
        difference |= unsigned((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) ^ kScheme[i]);
    }
    const std::string_view given = authorization.substr(kScheme.size());
    for (size_t i = 0; i < token.size(); ++i)
        difference |= unsigned(static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(token[i]));
    return difference == 0;
}
