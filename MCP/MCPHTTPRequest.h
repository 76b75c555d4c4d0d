#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The header block of one HTTP request to the MCP endpoint, and the checks it
// must pass before its body is read: sizes, the loopback Host and Origin, the
// access token, the route and the media type. Pure text work, no sockets.
class MCPHTTPRequest {
public:
    static constexpr size_t kMaxHeaderBytes = 16 * 1024;
    static constexpr uint64_t kMaxBodyBytes = 4 * 1024 * 1024;
    // The status of an accepted header block; every other result is the status to answer.
    static constexpr int kAccepted = 0;

    // The length of the header block including its blank line; none while it is incomplete.
    static std::optional<size_t> HeaderLength(std::string_view buffer);
    // Splits a complete header block (request line and fields, with or without the blank line).
    static MCPHTTPRequest Parse(std::string_view headerBlock);

    const std::string& method() const { return method_; }
    const std::string& path() const { return path_; }
    // The value of the first field of that name (any letter case), trimmed; none when absent.
    std::optional<std::string_view> field(std::string_view name) const;
    // The body length, or the status that refuses it: 400 for text that is no plain
    // decimal number, overflows or disagrees with another Content-Length line; 413 beyond
    // the limit. 0 without a Content-Length line.
    std::pair<int, uint64_t> contentLength() const;

    bool isStream() const { return method_ == "GET" && path_ == "/mcp"; }
    bool isPost() const { return method_ == "POST" && path_ == "/mcp"; }

    // kAccepted, or the status that refuses the request, checked in this order: the
    // content length (400, 413), Host (403), Origin (403), the bearer token (401), the
    // route (405), the media type of a POST (415).
    int check(uint16_t boundPort, std::string_view token) const;

    static bool IsLoopbackHost(std::string_view host, uint16_t boundPort);
    static bool IsLoopbackOrigin(std::string_view origin);
    static bool IsJSONContentType(std::string_view contentType);

private:
    std::string method_;
    std::string path_;
    std::vector<std::pair<std::string, std::string>> fields_;
};
