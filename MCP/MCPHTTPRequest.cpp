/*
 * Parses the head of an HTTP request and decides whether the endpoint accepts it. HeaderLength
 * finds where the head ends, Parse splits it into method, path and fields with lower-cased names,
 * and check runs its tests in a fixed order, returning the status of the first that fails or
 * kAccepted. Host, and Origin when present, must name this machine, which turns away browser pages
 * from other sites.
 */
#include "MCP/MCPHTTPRequest.h"

#include "MCP/MCPAccessToken.h"
#include "foundation/scan/Concat.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlockEnd = "\r\n\r\n";

std::string Lower(std::string_view text)
{
    // Only A to Z change, whatever the locale; other bytes compare as they came.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return lower;
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlank = " \t";
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

bool AllDigits(std::string_view text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string PortText(uint16_t port)
{
    char digits[8];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, port);
    return std::string(digits, end);
}

} // namespace

std::optional<size_t> MCPHTTPRequest::HeaderLength(std::string_view buffer)
{
    const size_t end = buffer.find(kBlockEnd);
    if (end == std::string_view::npos)
        return std::nullopt;
    // The blank line is counted: in "GET / HTTP/1.1\r\n\r\n" the match is at 14 and the result is
    // 18, where the body starts.
    return end + kBlockEnd.size();
}

MCPHTTPRequest MCPHTTPRequest::Parse(std::string_view headerBlock)
{
    MCPHTTPRequest request;
    size_t lineEnd = headerBlock.find(kLineEnd);
    const std::string_view requestLine = headerBlock.substr(0, lineEnd);
    // Method and path are the first two parts between single spaces; the version is not read.
    const size_t methodEnd = requestLine.find(' ');
    request.method_ = std::string(requestLine.substr(0, methodEnd));
    if (methodEnd != std::string_view::npos) {
        const std::string_view rest = requestLine.substr(methodEnd + 1);
        request.path_ = std::string(rest.substr(0, rest.find(' ')));
    }
    while (lineEnd != std::string_view::npos) {
        const size_t start = lineEnd + kLineEnd.size();
        lineEnd = headerBlock.find(kLineEnd, start);
        // On the last line lineEnd is npos; the count is then larger than what remains, so substr
        // takes the rest and the loop ends after this pass.
        const std::string_view line = headerBlock.substr(start, lineEnd - start);
        const size_t colon = line.find(':');
        // This also skips the empty lines that the end of the head leaves.
        if (colon == std::string_view::npos)
            continue;
        request.fields_.emplace_back(
            Lower(Trimmed(line.substr(0, colon))), std::string(Trimmed(line.substr(colon + 1))));
    }
    return request;
}

std::optional<std::string_view> MCPHTTPRequest::field(std::string_view name) const
{
    const std::string lower = Lower(name);
    // Repeated fields are all kept in order of arrival, and the first one wins here.
    for (const auto& [fieldName, value] : fields_) {
        if (fieldName == lower)
            return std::string_view(value);
    }
    return std::nullopt;
}

std::pair<int, uint64_t> MCPHTTPRequest::contentLength() const
{
    std::optional<uint64_t> length;
    // Looks at each Content-Length field, not just the first: two that agree pass, while "5" and
    // "7" give 400, as the end of the body would be ambiguous.
    for (const auto& [name, value] : fields_) {
        if (name != "content-length")
            continue;
        uint64_t parsed = 0;
        // from_chars alone would read "12abc" as 12 and stop there, so the whole value is checked
        // first.
        if (!AllDigits(value))
            return {400, 0};
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        // A number too large for 64 bits ends here with 400, not with the 413 below.
        if (error != std::errc() || (length && *length != parsed))
            return {400, 0};
        length = parsed;
    }
    if (length.value_or(0) > kMaxBodyBytes)
        return {413, 0};
    return {kAccepted, length.value_or(0)};
}

int MCPHTTPRequest::check(uint16_t boundPort, std::string_view token) const
{
    // The order of the tests decides the status when several fail: a bad length is reported before
    // a foreign host, and a wrong token before an unsupported method.
    if (const int status = contentLength().first; status != kAccepted)
        return status;
    const std::optional<std::string_view> host = field("Host");
    if (!host || !IsLoopbackHost(*host, boundPort))
        return 403;
    // A request without Origin passes, since programs other than browsers commonly send none.
    if (const auto origin = field("Origin"); origin && !IsLoopbackOrigin(*origin))
        return 403;
    const std::optional<std::string_view> authorization = field("Authorization");
    if (!authorization || !MCPAccessToken::Matches(*authorization, token))
        return 401;
    if (!isStream() && !isPost())
        return 405;
    if (isPost() && !IsJSONContentType(field("Content-Type").value_or("")))
        return 415;
    return kAccepted;
}

bool MCPHTTPRequest::IsLoopbackHost(std::string_view host, uint16_t boundPort)
{
    const std::string lower = Lower(host);
    // The port is required: with boundPort 7765, "LOCALHOST:7765" passes, but "localhost" alone
    // does not.
    const std::string port = Concat({":", PortText(boundPort)});
    for (std::string_view name : {"127.0.0.1", "localhost", "[::1]"}) {
        if (lower == std::string(name) + port)
            return true;
    }
    return false;
}

bool MCPHTTPRequest::IsLoopbackOrigin(std::string_view origin)
{
    constexpr std::string_view kScheme = "http://";
    const std::string lower = Lower(origin);
    if (!std::string_view(lower).starts_with(kScheme))
        return false;
    const std::string_view authority = std::string_view(lower).substr(kScheme.size());
    for (std::string_view name : {"127.0.0.1", "localhost", "[::1]"}) {
        if (!authority.starts_with(name))
            continue;
        // Only nothing or a port may follow the name, so a longer host that merely begins with
        // "localhost" is refused.
        const std::string_view rest = authority.substr(name.size());
        if (rest.empty())
            return true;
        // Six characters are the colon and at most five digits, so the number fits 32 bits;
        // ":99999" gets through here and fails the range test below. A colon alone is refused.
        if (rest[0] != ':' || !AllDigits(rest.substr(1)) || rest.size() > 6)
            return false;
        uint32_t port = 0;
        std::from_chars(rest.data() + 1, rest.data() + rest.size(), port);
        // Unlike Host, the origin may have any port, as a local page can be served from another
        // one.
        return port <= 65535;
    }
    return false;
}

bool MCPHTTPRequest::IsJSONContentType(std::string_view contentType)
{
    // Parameters are cut off at the semicolon, so "Application/JSON; charset=utf-8" passes;
    // without a semicolon the whole value is compared.
    return Lower(Trimmed(contentType.substr(0, contentType.find(';')))) == "application/json";
}
