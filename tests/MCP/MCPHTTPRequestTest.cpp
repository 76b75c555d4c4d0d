/*
 * Tests the HTTP request parser without a socket: request heads are built as text, given to the
 * parser or to one of its static checks, and compared with tables of expected results. A status of
 * 0 means the request may go on; any other number is the HTTP status that refuses it. The early
 * tests take one rule each, and the last runs them together through check(), where the order of
 * the rules decides which status a request with several faults gets.
 */
#include "MCP/MCPHTTPRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The Host fields below spell this port out as 7765, so both must change together.
constexpr uint16_t kPort = 7765;
const std::string kToken(64, 'a');

// The final CRLF closes the block only if the fields are empty or end in a CRLF of their own.
std::string Head(std::string_view requestLine, std::string_view fields)
{
    return std::string(requestLine) + "\r\n" + std::string(fields) + "\r\n";
}

// A POST that passes every check, with one field line replaced or added.
std::string GoodPost(std::string_view extra = "")
{
    // The extra text lands after the last field, so it must be whole lines, each ending in CRLF.
    return Head("POST /mcp HTTP/1.1",
        "Host: 127.0.0.1:7765\r\nAuthorization: Bearer " + kToken + "\r\nContent-Type: application/json\r\n"
            + std::string(extra));
}

} // namespace

TEST(MCPHTTPRequest, FindsTheHeaderBlockAndSplitsTheRequestLine)
{
    EXPECT_FALSE(MCPHTTPRequest::HeaderLength("POST /mcp HTTP/1.1\r\nHost: x\r\n"));
    // The request line has 14 characters and the two CRLFs add 4, so 18 counts the blank line too
    // and is the offset where the body starts.
    EXPECT_EQ(MCPHTTPRequest::HeaderLength("GET / HTTP/1.1\r\n\r\nbody"), 18u);

    struct Case {
        std::string_view line;
        std::string_view method;
        std::string_view path;
    };
    // The path is what stands between the first two spaces, so the double space in the last row
    // gives an empty one. A query stays in the path, and missing parts come out empty.
    const Case cases[] = {
        {"POST /mcp HTTP/1.1", "POST", "/mcp"},
        {"GET /mcp?x=1 HTTP/1.1", "GET", "/mcp?x=1"},
        {"POST", "POST", ""},
        {"", "", ""},
        {"POST  /mcp", "POST", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MCPHTTPRequest request = MCPHTTPRequest::Parse(Head(c.line, ""));
        EXPECT_EQ(request.method(), c.method);
        EXPECT_EQ(request.path(), c.path);
    }
    const MCPHTTPRequest request
        = MCPHTTPRequest::Parse(Head("GET /mcp", "X-One: 1\r\nHOST:  a:1 \r\nhost: b"));
    // Names match in any case, blanks around the value are cut, and the first of two equal fields
    // wins: "a:1", not "b".
    EXPECT_EQ(request.field("host"), "a:1");
    EXPECT_FALSE(request.field("Origin"));
}

TEST(MCPHTTPRequest, ReadsContentLength)
{
    struct Case {
        std::string_view fields;
        int status;
        uint64_t length;
    };
    // No field counts as length 0, and a repeated field passes only if the values agree. The limit
    // is 4 * 1024 * 1024 = 4194304 bytes; one more gives 413. A number too large for 64 bits is
    // refused as malformed with 400, not as too big.
    const Case cases[] = {
        {"", 0, 0},
        {"Content-Length: 12\r\n", 0, 12},
        {"cOnTeNt-LeNgTh:\t  7  \r\n", 0, 7},
        {"Content-Length: 5\r\nContent-Length: 5\r\n", 0, 5},
        {"Content-Length: 4194304\r\n", 0, 4194304},
        {"Content-Length: 4194305\r\n", 413, 0},
        {"Content-Length: -1\r\n", 400, 0},
        {"Content-Length: +1\r\n", 400, 0},
        {"Content-Length: 12abc\r\n", 400, 0},
        {"Content-Length: \r\n", 400, 0},
        {"Content-Length: 1 2\r\n", 400, 0},
        {"Content-Length: 99999999999999999999999\r\n", 400, 0},
        {"Content-Length: 5\r\nContent-Length: 6\r\n", 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const auto [status, length] = MCPHTTPRequest::Parse(Head("POST /mcp", c.fields)).contentLength();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(length, c.length);
    }
}

TEST(MCPHTTPRequest, AcceptsOnlyLoopbackHostsAndOrigins)
{
    struct HostCase {
        std::string_view host;
        bool allowed;
    };
    const HostCase hosts[] = {
        {"127.0.0.1:7765", true},
        {"localhost:7765", true},
        {"LocalHost:7765", true},
        {"[::1]:7765", true},
        {"127.0.0.1", false},
        {"localhost:7766", false},
        {"evil.example:7765", false},
        {"127.0.0.1:77650", false},
        {"localhost.evil:7765", false},
        {"127.0.0.1:7765.evil.com", false},
        {"127.0.0.1:7765 ", false},
    };
    for (const HostCase& c : hosts) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(MCPHTTPRequest::IsLoopbackHost(c.host, kPort), c.allowed);
    }
    struct OriginCase {
        std::string_view origin;
        bool allowed;
    };
    const OriginCase origins[] = {
        {"http://127.0.0.1", true},
        {"http://localhost:3000", true},
        {"http://[::1]:8080", true},
        {"HTTP://LOCALHOST", true},
        {"https://localhost", false},
        {"http://localhost.evil.com", false},
        {"http://127.0.0.1.evil.com", false},
        {"http://[::1].evil.com:80", false},
        {"http://localhost:80@evil.com", false},
        {"http://evil.com", false},
        {"null", false},
        {"http://localhost:", false},
        {"http://localhost:99999", false},
        {"http://127.0.0.1/path", false},
    };
    for (const OriginCase& c : origins) {
        SCOPED_TRACE(c.origin);
        EXPECT_EQ(MCPHTTPRequest::IsLoopbackOrigin(c.origin), c.allowed);
    }
}

TEST(MCPHTTPRequest, RecognisesTheJSONMediaType)
{
    struct Case {
        std::string_view type;
        bool json;
    };
    // Only the part before the semicolon counts, trimmed and in any case, and it must match as a
    // whole, so "application/json-seq" fails.
    const Case cases[] = {
        {"application/json", true},
        {"Application/JSON; charset=utf-8", true},
        {" application/json ;x=y", true},
        {"text/plain", false},
        {"application/json-seq", false},
        {"", false},
        {"application/jsonx", false},
        {"multipart/form-data", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MCPHTTPRequest::IsJSONContentType(c.type), c.json);
    }
}

TEST(MCPHTTPRequest, ChecksInOrder)
{
    const std::string auth = "Authorization: Bearer " + kToken + "\r\n";
    std::string wrongToken = GoodPost();
    // Spoils the first letter of the token, the only place with four a's in a row. The length
    // stays 64, so the content alone must cause the refusal.
    wrongToken[wrongToken.find("aaaa")] = 'b';
    struct Case {
        std::string name;
        std::string head;
        int status;
    };
    // Rows about order break two rules at once: a bad length wins over a missing Host, a foreign
    // origin over a missing token, and a wrong method or path (405) over a missing media type
    // (415). The stream request passes without a media type.
    const Case cases[] = {
        {"good post", GoodPost(), 0},
        {"good stream", Head("GET /mcp HTTP/1.1", "Host: localhost:7765\r\n" + auth), 0},
        {"bad length before host", Head("POST /mcp", "Content-Length: x\r\n"), 400},
        {"big body before host", Head("POST /mcp", "Content-Length: 9999999\r\n"), 413},
        {"no host", Head("POST /mcp", auth + "Content-Type: application/json\r\n"), 403},
        {"foreign origin before token",
            Head("POST /mcp", "Host: 127.0.0.1:7765\r\nOrigin: http://evil.com\r\n"), 403},
        {"no token", Head("POST /mcp", "Host: 127.0.0.1:7765\r\nContent-Type: application/json\r\n"), 401},
        {"wrong token", wrongToken, 401},
        {"loopback origin", GoodPost("Origin: http://localhost:5173\r\n"), 0},
        {"route after token", Head("PUT /mcp", "Host: 127.0.0.1:7765\r\n" + auth), 405},
        {"lower-case method", Head("post /mcp", "Host: 127.0.0.1:7765\r\n" + auth), 405},
        {"trailing slash", Head("POST /mcp/", "Host: 127.0.0.1:7765\r\n" + auth), 405},
        {"no media type", Head("POST /mcp", "Host: 127.0.0.1:7765\r\n" + auth), 415},
        {"wrong media type",
            Head("POST /mcp", "Host: 127.0.0.1:7765\r\n" + auth + "Content-Type: text/plain\r\n"), 415},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MCPHTTPRequest::Parse(c.head).check(kPort, kToken), c.status);
    }
    // An empty expected token does not mean that no token is needed: an otherwise good request is
    // refused.
    EXPECT_EQ(MCPHTTPRequest::Parse(GoodPost()).check(kPort, ""), 401);
}
