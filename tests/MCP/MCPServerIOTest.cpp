/*
 * Drives a server's standard transport over real pipes and checks how input becomes lines, how
 * replies come back and what either end closing does. The server takes bytes from the input pipe
 * without help from the test, but its answers wait on the main queue. A test therefore sends, runs
 * that queue through Replies or DrainMainQueueUntil, and only then looks at the output, the health
 * status or the log. The last test puts a pseudo-terminal in place of the pipe.
 */
#include "MCP/MCPServerIO.h"
#include "MCP/MCPHTTPTransport.h"
#include "MCP/MCPHealthStatus.h"
#include "MCP/MCPServer.h"
#include "foundation/json/JsonReader.h"
#include "tests/MCP/MCPTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace {

// A server whose standard transport reads one pipe and writes another.
class MCPStandardStreams : public testing::Test {
protected:
    MCPStandardStreams()
    {
        EXPECT_EQ(::pipe2(input, O_CLOEXEC), 0);
        // The flag goes to both ends at once. The test's end needs it so that ReadAvailable
        // returns when the pipe is empty instead of waiting for more.
        EXPECT_EQ(::pipe2(output, O_CLOEXEC | O_NONBLOCK), 0);
        // Only the reading end is ours to make non-blocking; the server's end blocks.
        ::fcntl(output[1], F_SETFL, ::fcntl(output[1], F_GETFL) & ~O_NONBLOCK);
        server = std::make_unique<MCPServer>(0, input[0], output[1]);
    }
    // The server goes first, while its descriptors are still open. Ends that a test has closed
    // already hold -1 and are skipped.
    ~MCPStandardStreams() override
    {
        server.reset();
        for (int fd : {input[0], input[1], output[0], output[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    // One write may take only part of the bytes, so the loop drops what was taken and sends the
    // rest. A failed assertion leaves this function only, not the test that called it.
    void Send(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(input[1], bytes.data(), bytes.size());
            ASSERT_GT(written, 0);
            bytes.remove_prefix(static_cast<size_t>(written));
        }
    }
    // Waits until the server has read everything sent, so the next bytes come in a read of their own.
    bool InputTaken() const
    {
        // FIONREAD gives the bytes still in the pipe. Zero means the server has taken them, not
        // that it has answered.
        return WaitUntil([&] {
            int unread = 0;
            return ::ioctl(input[0], FIONREAD, &unread) == 0 && unread == 0;
        });
    }
    // Once this only writing end is closed, the server reads what is left in the pipe and then
    // gets end of file.
    void EndInput()
    {
        ::close(input[1]);
        // Keeps the destructor from closing the same number twice.
        input[1] = -1;
    }
    void CloseOutputReader()
    {
        ::close(output[0]);
        output[0] = -1;
    }

    // The reply lines, once count of them have been written (fewer after five seconds).
    std::vector<std::string> Replies(size_t count)
    {
        // Counting line feeds keeps a half-written reply from passing as a whole one. With a count
        // of 0 the condition holds at once, after one run of the queue and one read.
        DrainMainQueueUntil([&] {
            ReadAvailable();
            return std::count(received.begin(), received.end(), '\n') >= static_cast<long>(count);
        });
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end = received.find('\n'); end != std::string::npos; end = received.find('\n', start)) {
            lines.push_back(received.substr(start, end - start));
            start = end + 1;
        }
        // Only whole lines are taken out: from "a\nb" the caller gets "a", and "b" waits for the
        // next call.
        received.erase(0, start);
        return lines;
    }
    void ReadAvailable()
    {
        char bytes[4096];
        ssize_t count = 0;
        // Stops at 0, when the writing end is closed, and at -1, when the pipe is empty for now.
        while ((count = ::read(output[0], bytes, sizeof bytes)) > 0)
            received.append(bytes, static_cast<size_t>(count));
    }

    // Comes before the two environment members because their initialisers use its path.
    ScratchFolder home;
    ScopedEnv homeEnv{"HOME", home.Path()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", home.Path(".config")};
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    std::unique_ptr<MCPServer> server;
    std::string received;
};

// A reply without an id gives a string of its own, so it can't pass for a reply whose id is null,
// which the line of blanks expects.
JsonValue ReplyId(const std::string& line)
{
    const JsonReadResult read = JsonReader::Read(line);
    const JsonValue* id = read.value.Find("id");
    return id ? *id : JsonValue::String("(no id)");
}

// The id goes in as raw JSON: 1 becomes a number, while a string must bring its own quotes, as
// longId does.
std::string Ping(std::string_view id) { return R"({"id":)" + std::string(id) + R"(,"method":"ping"})"; }

TEST_F(MCPStandardStreams, SplitsInputIntoLinesWhateverTheReads)
{
    server->start();
    ASSERT_TRUE(server->io().isValid());
    const std::string longId = '"' + std::string(10000, 'x') + '"';
    struct Case {
        const char* name;
        std::vector<std::string> reads;
        std::vector<std::string> replyIds;
    };
    // The character cut apart is the three bytes E2 82 AC, one in each read. An empty line gets no
    // reply, but a line of blanks gets one with a null id. The literal with \xFF is in two pieces
    // because the b after it would otherwise count as a further hex digit.
    const Case cases[] = {
        {"two messages in one read", {Ping("1") + "\n" + Ping("2") + "\n"}, {"1", "2"}},
        {"one message in three reads, a character split between them",
            {"{\"id\":\"\xC3\xA9\xE2", "\x82", "\xAC\",\"method\":\"ping\"}\n"},
            {"\"\xC3\xA9\xE2\x82\xAC\""}},
        {"empty lines", {"\n\n" + Ping("3") + "\n\n"}, {"3"}},
        {"carriage return before the line feed", {Ping("4") + "\r\n"}, {"4"}},
        {"bytes that are not UTF-8",
            {Ping("\"a\xFF"
                  "b\"")
                + "\n" + Ping("5") + "\n"},
            {"\"a\\ufffdb\"", "5"}},
        {"a line of blanks", {"   \n"}, {"null"}},
        {"a line longer than one read", {Ping(longId) + "\n"}, {longId}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& bytes : c.reads) {
            Send(bytes);
            ASSERT_TRUE(InputTaken());
        }
        const std::vector<std::string> replies = Replies(c.replyIds.size());
        // Replies returns every whole line it has, so a surplus reply fails here too. The equal
        // sizes also make the indexing below valid.
        ASSERT_EQ(replies.size(), c.replyIds.size());
        // Ids are compared as parsed values, so an escaped character equals the same one written
        // as bytes.
        for (size_t i = 0; i < replies.size(); ++i)
            EXPECT_EQ(ReplyId(replies[i]), JsonReader::Read(c.replyIds[i]).value) << replies[i];
    }
}

TEST_F(MCPStandardStreams, EndOfInputAnswersWhatCameBeforeAndHaltsWithNothingElseRunning)
{
    LogCapture log;
    server->start();
    // With HTTP stopped and no other transport added, the end of input leaves nothing running and
    // the server halts. The second ping has no line feed, so it is the unfinished line.
    server->httpTransport().stop();
    Send(Ping("1") + "\n" + Ping("2"));
    EndInput();
    ASSERT_TRUE(DrainMainQueueUntil([&] { return !server->isRunning(); }));
    EXPECT_EQ(Replies(1), std::vector<std::string>{R"({"jsonrpc":"2.0","id":1,"result":{}})"});
    EXPECT_FALSE(server->io().isValid());
    ASSERT_TRUE(MCPHealthStatus::currentStatus());
    EXPECT_EQ(*MCPHealthStatus::currentStatus(), MCPHealthStatus::stdinBroken());
    const auto lines = log.Lines();
    for (const char* expected : {"MCP: stdin closed, stopping MCP monitoring", "MCP: stdin broken"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    // The unfinished last line was never answered: once the reading has ended and all it
    // queued has run, nothing more was written.
    server->io().stop();
    platform::MainQueue::RunPending();
    EXPECT_TRUE(Replies(0).empty());
}

TEST_F(MCPStandardStreams, EndOfInputKeepsTheServerAndClientWhileAnotherTransportRuns)
{
    // This transport stays valid, which is what keeps the server from halting when its input ends.
    server->addTransport(std::make_unique<MCPTestTransport>());
    server->start();
    Send(R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"gemini-cli"}}})"
         "\n");
    // Waiting for the reply makes sure the client was recorded before the input ends.
    ASSERT_EQ(Replies(1).size(), 1u);
    EndInput();
    ASSERT_TRUE(DrainMainQueueUntil(
        [&] { return *MCPHealthStatus::currentStatus() == MCPHealthStatus::stdinBroken(); }));
    EXPECT_TRUE(server->isRunning());
    EXPECT_EQ(server->client().name, "gemini-cli");
}

TEST_F(MCPStandardStreams, ClosedOutputStopsTheTransportAndTheApplicationRuns)
{
    LogCapture log;
    server->start();
    // The reader goes before the ping is sent, so the reply can't slip into the pipe: its write
    // fails with EPIPE, whose text is Broken pipe.
    CloseOutputReader();
    Send(Ping("1") + "\n");
    ASSERT_TRUE(DrainMainQueueUntil([&] { return !server->io().isValid(); }));
    EXPECT_EQ(*MCPHealthStatus::currentStatus(), MCPHealthStatus::stdoutBroken());
    const auto lines = log.Lines();
    for (const char* expected : {"MCP: stdout write failed: Broken pipe", "MCP: stdout broken"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

// The wait is WaitUntil and not DrainMainQueueUntil, which would run the queued work while the
// server still exists and leave nothing to check.
TEST_F(MCPStandardStreams, AServerGoneBeforeItsQueuedWorkRanIsNotTouched)
{
    server->start();
    Send(Ping("1") + "\n");
    EndInput();
    // The line and the end of input are read and queued (the reading stops itself at the
    // end, and going waits for a read in progress), and the server goes first.
    ASSERT_TRUE(WaitUntil([&] { return !server->io().isValid(); }));
    server.reset();
    platform::MainQueue::RunPending();
    EXPECT_TRUE(Replies(0).empty());
}

TEST(MCPStandardStreamsOnATerminal, DoNotStart)
{
    // O_NOCTTY keeps the terminal from becoming the controlling one of the test process. The other
    // end can be opened only after grantpt and unlockpt.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const int follower = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(follower, 0);
    MCPServer server(0, follower, -1);
    LogCapture log;
    EXPECT_FALSE(server.io().start());
    EXPECT_FALSE(server.io().isValid());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"MCP: stdin is a terminal, skipping stdio transport"});
    ::close(follower);
    ::close(terminal);
}

} // namespace
