/*
 * Runs the real bridge program as a child process and checks what it prints for what it is fed.
 * Lines go in through a pipe, the bridge posts them to a FakeEndpoint on a loopback port, and its
 * standard output is collected and compared line by line. The port and the configuration folder
 * reach the child through environment variables, so these must be set before it is started.
 * Closing the input pipe is what tells the bridge to finish.
 */
#include "tests/mcp-bridge/FakeEndpoint.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Handed to posix_spawn in Run, so that the child sees the variables in force at that moment.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// Written to the token file by the fixture and expected again in the Authorization header of the
// request.
constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

struct BridgeRun {
    std::vector<std::string> lines;
    int exitStatus = -1;
};

// Splits at line feeds and marks a last line that lacks one, so that comparing with the expected
// lines fails: "a\nb" gives "a" and "b<no line feed>", while "a\n" gives just "a". Empty lines are
// kept, which makes a stray blank line visible.
std::vector<std::string> SplitLines(const std::string& output)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = output.find('\n'); end != std::string::npos; end = output.find('\n', start)) {
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    if (start < output.size())
        lines.push_back(output.substr(start) + "<no line feed>");
    return lines;
}

// Whether the reader of the pipe whose writing end is fd has taken every byte
// written, within a bounded wait: the next chunk then comes in a read of its own.
bool PipeDrained(int fd)
{
    // 5000 rounds of 1 ms give the bridge at least five seconds. FIONREAD reports the bytes still
    // waiting in the pipe, and 0 means that the reader has taken them all.
    for (int i = 0; i < 5000; ++i) {
        int unread = 0;
        if (::ioctl(fd, FIONREAD, &unread) != 0)
            return false;
        if (unread == 0)
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// Runs the bridge in a configuration folder of its own (holding the token) against
// the port, writes each chunk once the bridge has read the one before, closes its
// input and collects its output and exit status.
class BridgeProcessTest : public ::testing::Test {
protected:
    BridgeProcessTest() : config_("XDG_CONFIG_HOME", scratch_.Path())
    {
        // The file has to exist before Run starts the bridge, and its mode is narrowed to the
        // owner alone.
        const std::string tokenFile = scratch_.MakeFile("Vylanthor/mcp-token", std::string(kToken));
        ::chmod(tokenFile.c_str(), 0600);
    }

    BridgeRun Run(uint16_t port, const std::vector<std::string>& chunks)
    {
        // Lives until Run returns, so it covers the spawn, which copies the environment into the
        // child.
        ScopedEnv portVariable("VYLANTHOR_MCP_PORT", std::to_string(port));
        int input[2];
        int output[2];
        // Close-on-exec keeps the child from inheriting the parent's ends. If it held a copy of
        // input[1], its own input would never reach the end. The dup2 actions below produce
        // descriptors 0 and 1 without that flag, so those two survive.
        EXPECT_EQ(::pipe2(input, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(output, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        char* argv[] = {const_cast<char*>(VYL_BRIDGE_PATH), nullptr};
        pid_t pid = -1;
        // Returns an error number instead of setting errno. On success the parent closes its
        // copies of the child's ends; with output[1] still open here, ReadAll would wait for ever.
        const int spawned = ::posix_spawn(&pid, VYL_BRIDGE_PATH, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        BridgeRun run;
        if (spawned != 0) {
            ADD_FAILURE() << "could not start " << VYL_BRIDGE_PATH;
            ::close(input[1]);
            ::close(output[0]);
            return run;
        }
        for (size_t i = 0; i < chunks.size(); ++i) {
            // Nothing has been written before the first chunk, so there is nothing to wait for.
            // Later chunks wait, or two of them could arrive in a single read.
            if (i > 0) {
                EXPECT_TRUE(PipeDrained(input[1]));
            }
            EXPECT_EQ(::write(input[1], chunks[i].data(), chunks[i].size()),
                static_cast<ssize_t>(chunks[i].size()));
        }
        ::close(input[1]);
        // Reads up to the end of the output before waiting for the process, so a bridge that still
        // has output to write is not held up by a full pipe.
        run.lines = SplitLines(ReadAll(output[0]));
        ::close(output[0]);
        run.exitStatus = Wait(pid);
        return run;
    }

    static std::string ReadAll(int fd)
    {
        std::string bytes;
        char chunk[4096];
        // A read of 0 means that no writing end is open any more, normally because the bridge has
        // exited. An error also ends the loop and keeps what was read so far.
        for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) != 0;) {
            if (got < 0)
                break;
            bytes.append(chunk, static_cast<size_t>(got));
        }
        return bytes;
    }

    // The exit status, or -1 when the bridge had to be stopped after a bounded wait.
    static int Wait(pid_t pid)
    {
        int status = 0;
        // 400 rounds of 25 ms allow about ten seconds. A bridge ended by a signal gives -1 too.
        // After the kill, the blocking waitpid collects the child so that no zombie stays behind.
        for (int i = 0; i < 400; ++i) {
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(25ms);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }

    static uint16_t ClosedPort()
    {
        // The port number is copied out before the endpoint is destroyed, and its destructor
        // closes the listener, so a later connection to that port is refused.
        FakeEndpoint gone([](const FakeEndpoint::Received&) { return std::string(); });
        return gone.Port();
    }

    // Must stay declared before config_, whose initialiser asks it for its path: members are built
    // in this order and destroyed in reverse.
    ScratchFolder scratch_;
    ScopedEnv config_;
};

std::string Reply(std::string_view id)
{
    return R"({"jsonrpc":"2.0","id":)" + std::string(id) + R"(,"result":{}})";
}

// Leaves the message string open; a test appends the text, the closing quote and brace, and then
// the id.
std::string ErrorPrefix() { return R"({"jsonrpc":"2.0","error":{"code":-32603,"message":")"; }

TEST_F(BridgeProcessTest, PrintsOneLinePerRequestAndNoneForANotification)
{
    // Numbers the answers instead of echoing the request's id. The request with id "two" is
    // therefore answered with 2, which shows that the bridge prints the endpoint's answer as it
    // came.
    int served = 0;
    FakeEndpoint endpoint([&](const FakeEndpoint::Received& request) {
        if (request.body.find("\"id\"") == std::string::npos)
            return FakeEndpoint::StatusAnswer(202);
        return FakeEndpoint::JsonAnswer(Reply(std::to_string(++served)));
    });
    // One write holds a line ending in CR LF, a notification, an empty line and a last line
    // without a line feed. The empty line causes no request, so four arrive, and the
    // notification's 202 prints nothing.
    const BridgeRun run = Run(endpoint.Port(),
        {
            "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\"}\r\n"
            "{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}\n"
            "\n"
            "{\"jsonrpc\":\"2.0\",\"id\":\"two\",\"method\":\"tools/list\"}\n"
            "{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"ping\"}",
        });
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{Reply("1"), Reply("2"), Reply("3")}));

    const std::vector<FakeEndpoint::Received> requests = endpoint.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].body, "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\"}");
    EXPECT_EQ(requests[3].body, "{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"ping\"}");
    const std::string& head = requests[0].head;
    EXPECT_TRUE(head.starts_with("POST /mcp HTTP/1.1\r\n")) << head;
    for (const std::string& header : {"Host: 127.0.0.1:" + std::to_string(endpoint.Port()),
             std::string("Content-Type: application/json"), "Authorization: Bearer " + std::string(kToken)}) {
        // The head is kept without its final line break, so this search finds a header only if
        // another one follows it.
        EXPECT_NE(head.find("\r\n" + header + "\r\n"), std::string::npos) << header;
    }
}

TEST_F(BridgeProcessTest, KeepsALineWholeAcrossSeveralWrites)
{
    FakeEndpoint endpoint([](const FakeEndpoint::Received&) { return FakeEndpoint::JsonAnswer(Reply("7")); });
    // The writes split a two-byte character.
    const BridgeRun run = Run(endpoint.Port(), {"{\"id\":7,\"params\":{\"t\":\"caf\xC3", "\xA9\"}}", "\n"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.lines, std::vector<std::string>{Reply("7")});
    ASSERT_EQ(endpoint.Requests().size(), 1u);
    EXPECT_EQ(endpoint.Requests()[0].body, "{\"id\":7,\"params\":{\"t\":\"caf\xC3\xA9\"}}");
}

TEST_F(BridgeProcessTest, AnswersWithTheRequestsIdWhenNothingListens)
{
    const BridgeRun run = Run(ClosedPort(),
        {
            "{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"ping\"}\n"
            "{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}\n"
            "{\"jsonrpc\":\"2.0\",\"id\":\"abc\",\"method\":\"ping\"}\n"
            "not json\n",
        });
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    // The notification gets no line even though its post fails. Text that is not JSON has no id to
    // quote, so its error carries null.
    const char* ids[] = {"5", "\"abc\"", "null"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(run.lines[i]);
        EXPECT_TRUE(run.lines[i].starts_with(ErrorPrefix()));
        EXPECT_TRUE(run.lines[i].ends_with(std::string("\"},\"id\":") + ids[i] + "}"));
        EXPECT_NE(run.lines[i].find("Connection refused"), std::string::npos);
    }
}

TEST_F(BridgeProcessTest, TurnsAFailedAnswerIntoAnErrorReply)
{
    struct Case {
        const char* name;
        std::string answer;
        std::string message;
    };
    const Case cases[] = {
        {"refused token", FakeEndpoint::StatusAnswer(401), "Vylanthor answered with HTTP status 401"},
        {"too large", FakeEndpoint::StatusAnswer(413), "Vylanthor answered with HTTP status 413"},
        {"not UTF-8", FakeEndpoint::JsonAnswer("{\"x\":\"\xFF\"}"), "Unreadable response from Vylanthor"},
        {"no answer", "", "Unreadable response from Vylanthor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEndpoint endpoint([&](const FakeEndpoint::Received&) { return c.answer; });
        // The id is an array, to show that the error reply repeats it whole and not just simple
        // values. The second line is a notification, whose failure must stay silent, so exactly
        // one line is expected.
        const BridgeRun run
            = Run(endpoint.Port(), {"{\"id\":[1,\"x\"],\"method\":\"ping\"}\n{\"method\":\"n\"}\n"});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.lines, std::vector<std::string>{ErrorPrefix() + c.message + R"("},"id":[1,"x"]})"});
    }
}

} // namespace
