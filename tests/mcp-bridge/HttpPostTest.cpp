/*
 * Checks the bridge's HTTP client at three levels: the text of a request, the parsing of received
 * bytes, and whole exchanges over loopback sockets. The parser is a function of the bytes so far
 * and of whether the peer has closed, so its table needs no network. The exchanges use a
 * FakeEndpoint where an answer is wanted, and bare sockets where none should come.
 */
#include "mcp-bridge/HttpPost.h"

#include "tests/mcp-bridge/FakeEndpoint.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Progress = HttpPost::Progress;

// A port on which nothing listens any more.
uint16_t ClosedPort()
{
    // The socket is bound to a port the system picks but never listens. Once it is closed the
    // number is free again, and connecting to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST(HttpPostTest, SendsTheTokenHostTypeAndExactBody)
{
    // The accented letter takes two bytes, so these 16 characters make the Content-Length of 17
    // expected below.
    const std::string body = "{\"id\":1,\"t\":\"\xC3\xA9\"}";
    EXPECT_EQ(HttpPost::RequestText({8123, "/mcp", "abc", body}),
        "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:8123\r\nContent-Type: application/json\r\n"
        "Authorization: Bearer abc\r\nContent-Length: 17\r\nConnection: close\r\n\r\n"
            + body);
    // An empty token leaves the header out instead of sending an empty one.
    EXPECT_EQ(HttpPost::RequestText({80, "/mcp", "", "{}"}).find("Authorization"), std::string::npos);
}

TEST(HttpPostTest, ReadsStatusAndBodyOfAnAnswer)
{
    struct Case {
        const char* name;
        std::string received;
        // Whether the peer has closed the connection. It decides what a short input means: with 2
        // of 5 body bytes, an open connection needs more, while a closed one is malformed.
        bool closed;
        Progress progress;
        int status;
        std::string body;
    };
    // Bytes beyond the stated length are ignored, so "abcdef" with length 3 gives "abc". Without a
    // length the body runs to the close. Equal repeated lengths pass, but differing, negative or
    // overflowing ones are malformed. Status and body stay 0 and empty unless the answer is
    // complete. The last case never ends its head: past kMaxHeaderBytes the parser gives up
    // instead of asking for more.
    const Case cases[] = {
        {"json", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}", false,
            Progress::Complete, 200, "{}"},
        {"no reason phrase", "HTTP/1.1 202\r\nContent-Length: 0\r\n\r\n", false, Progress::Complete, 202, ""},
        {"length in any case, blanks", "HTTP/1.0 200 OK\r\ncontent-LENGTH:  3 \r\n\r\nabcdef", false,
            Progress::Complete, 200, "abc"},
        {"repeated equal length", "HTTP/1.1 200\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nx", false,
            Progress::Complete, 200, "x"},
        {"body to the close", "HTTP/1.1 200 OK\r\n\r\nall", true, Progress::Complete, 200, "all"},
        {"body still coming", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nab", false, Progress::NeedMore, 0,
            ""},
        {"head still coming", "HTTP/1.1 200 OK\r\nContent-Len", false, Progress::NeedMore, 0, ""},
        {"closed too early", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nab", true, Progress::Malformed, 0,
            ""},
        {"closed in the head", "HTTP/1.1 200 OK\r\n", true, Progress::Malformed, 0, ""},
        {"closed at once", "", true, Progress::Malformed, 0, ""},
        {"no HTTP", "SSH-2.0-x\r\n\r\n", false, Progress::Malformed, 0, ""},
        {"short status", "HTTP/1.1 20\r\n\r\n", false, Progress::Malformed, 0, ""},
        {"long status", "HTTP/1.1 2000\r\n\r\n", false, Progress::Malformed, 0, ""},
        {"negative length", "HTTP/1.1 200\r\nContent-Length: -1\r\n\r\n", false, Progress::Malformed, 0, ""},
        {"garbage length", "HTTP/1.1 200\r\nContent-Length: 1x\r\n\r\nx", false, Progress::Malformed, 0, ""},
        {"conflicting lengths", "HTTP/1.1 200\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nxy", false,
            Progress::Malformed, 0, ""},
        {"huge length", "HTTP/1.1 200\r\nContent-Length: 99999999999999999999\r\n\r\n", false,
            Progress::Malformed, 0, ""},
        {"endless head", "HTTP/1.1 200\r\n" + std::string(HttpPost::kMaxHeaderBytes + 1, 'x'), false,
            Progress::Malformed, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpPost::Parse parse = HttpPost::ParseAnswer(c.received, c.closed);
        EXPECT_EQ(parse.progress, c.progress);
        EXPECT_EQ(parse.answer.status, c.status);
        EXPECT_EQ(parse.answer.body, c.body);
    }
}

TEST(HttpPostTest, PostsToTheEndpointAndReturnsItsAnswer)
{
    FakeEndpoint endpoint([](const FakeEndpoint::Received& request) {
        return FakeEndpoint::JsonAnswer("{\"echo\":" + request.body + "}");
    });
    // At 4096 bytes a read, the endpoint needs at least 74 reads for this body (300000 / 4096 is
    // about 73.2), so the request cannot pass in one piece. The echo brings the same amount back.
    const std::string body(300000, ' ');
    const HttpPost::Outcome outcome = HttpPost::Send({endpoint.Port(), "/mcp", "t0k", body});
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(outcome.answer.status, 200);
    EXPECT_EQ(outcome.answer.body, "{\"echo\":" + body + "}");
    ASSERT_EQ(endpoint.Requests().size(), 1u);
    EXPECT_EQ(endpoint.Requests()[0].body, body);
}

TEST(HttpPostTest, ReportsWhyThereIsNoAnswer)
{
    // The system's own text for the failure must appear in the error, because the bridge passes it
    // on to its user.
    const HttpPost::Outcome refused = HttpPost::Send({ClosedPort(), "/mcp", "", "{}"});
    EXPECT_NE(refused.error.find("Connection refused"), std::string::npos) << refused.error;

    // Connected through the backlog, but never answered.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections for a listening socket even if accept is never called. The
    // connect therefore succeeds, and it is the wait for an answer that runs out after 100 ms.
    ASSERT_EQ(::listen(silent, 4), 0);
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    const HttpPost::Outcome timedOut
        = HttpPost::Send({ntohs(address.sin_port), "/mcp", "", "{}"}, std::chrono::milliseconds(100));
    EXPECT_EQ(timedOut.error, "The request to Vylanthor timed out");
    ::close(silent);

    // Reads the request and closes without sending a byte. This is reported as an unreadable
    // response and not as a timeout.
    FakeEndpoint hangsUp([](const FakeEndpoint::Received&) { return std::string(); });
    EXPECT_EQ(HttpPost::Send({hangsUp.Port(), "/mcp", "", "{}"}).error, "Unreadable response from Vylanthor");
}

} // namespace
