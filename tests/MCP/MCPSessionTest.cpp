/*
 * Plays one client session against a running server, once straight over HTTP and once through the
 * bridge program, and expects the same replies from both. Each test sends the messages of
 * kSession, collects the answers as JSON with sorted keys and hands them to CheckReplies. The
 * server lives in this process and answers from its main queue, so RunBridge has to keep running
 * that queue while the child process works.
 */
#include "MCP/MCPAccessToken.h"
#include "MCP/MCPHTTPTransport.h"
#include "tests/MCP/MCPHTTPClient.h"
#include "tests/MCP/MCPTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// POSIX leaves this declaration to the program. RunBridge passes it on, so the child sees the port
// and home folder set by the test.
extern char** environ;

namespace {

// The session an AI client opens with: each line one message, the second a notification.
const std::vector<std::string> kSession = {
    R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"session-test","version":"1.0"}}})",
    R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
    R"({"jsonrpc":"2.0","id":2,"method":"tools/list"})",
    R"({"jsonrpc":"2.0","id":"p","method":"ping"})",
};

// The replies must answer the three requests in order, and nothing the notification.
void CheckReplies(const std::vector<JsonValue>& replies)
{
    // Four messages give three replies. The assertion also guards the indexing below.
    ASSERT_EQ(replies.size(), 3u);
    const JsonValue& initialize = replies[0];
    EXPECT_EQ(*initialize.Find("id"), JsonValue::Integer(1));
    ASSERT_TRUE(initialize.Find("result"));
    EXPECT_EQ(initialize.Find("result")->Find("protocolVersion")->AsString(), "2025-06-18");
    EXPECT_EQ(initialize.Find("result")->Find("serverInfo")->Find("name")->AsString(), "vylanthor");

    const JsonValue& list = replies[1];
    EXPECT_EQ(*list.Find("id"), JsonValue::Integer(2));
    ASSERT_TRUE(list.Find("result") && list.Find("result")->Find("tools"));
    const JsonValue& tools = *list.Find("result")->Find("tools");
    // The exact number and the first name are fixed here, so adding a tool or moving get_notes
    // means changing this check.
    ASSERT_EQ(tools.size(), 9u);
    EXPECT_EQ(tools.At(0)->Find("name")->AsString(), "get_notes");

    // Compares the reply as a whole, so a surplus member fails too.
    EXPECT_EQ(Sorted(replies[2]), SortedJson(R"({"jsonrpc":"2.0","id":"p","result":{}})"));
}

class MCPSessionTest : public MCPServerFixture {
protected:
    // The port can be read only after start. A fatal failure here keeps the test body from
    // running.
    void SetUp() override
    {
        server.start();
        port = server.httpTransport().boundPort();
        ASSERT_NE(port, 0);
    }

    uint16_t port = 0;
};

// The bridge's output until it exits, driving the main queue meanwhile.
std::string RunBridge(const std::string& input)
{
    // The first pipe becomes the child's stdin, the second its stdout. O_CLOEXEC keeps the
    // original descriptors out of the child, which would otherwise hold the writing end of its own
    // input open and never see it end. The copies made by dup2 lose that flag and survive.
    int toBridge[2];
    int fromBridge[2];
    if (::pipe2(toBridge, O_CLOEXEC) != 0 || ::pipe2(fromBridge, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toBridge[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromBridge[1], 1);
    char* arguments[] = {const_cast<char*>(VYL_BRIDGE_PATH), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, VYL_BRIDGE_PATH, &actions, nullptr, arguments, environ);
    // The child's two ends are closed here as well: while this process held fromBridge[1], read
    // would never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toBridge[0]);
    ::close(fromBridge[1]);
    if (spawned == 0) {
        // The session is a few hundred bytes, so it fits in the pipe without waiting for the
        // bridge to read. Closing the pipe afterwards ends the bridge's input.
        [[maybe_unused]] ssize_t written = ::write(toBridge[1], input.data(), input.size());
    }
    ::close(toBridge[1]);

    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (spawned == 0 && std::chrono::steady_clock::now() < deadline) {
        // The bridge waits for answers that this queue produces, so poll waits only two
        // milliseconds before the queue runs again.
        platform::MainQueue::RunPending();
        pollfd item{fromBridge[0], POLLIN, 0};
        if (::poll(&item, 1, 2) <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = ::read(fromBridge[0], chunk, sizeof chunk);
        // Zero means that the bridge has closed its output, the usual way out of the loop.
        if (got <= 0)
            break;
        output.append(chunk, size_t(got));
    }
    ::close(fromBridge[0]);
    if (spawned == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return output;
}

} // namespace

TEST_F(MCPSessionTest, RunsOverHTTP)
{
    const std::string token = MCPAccessToken::LoadOrCreate();
    std::vector<JsonValue> replies;
    for (const std::string& line : kSession) {
        SCOPED_TRACE(line);
        // Each message needs a connection of its own because the server closes it after answering,
        // which is also what ends readToEnd.
        MCPHTTPClient client(port);
        client.send("POST /mcp HTTP/1.1\r\nHost: localhost:" + std::to_string(port)
            + "\r\nAuthorization: Bearer " + token + "\r\nContent-Type: application/json\r\nContent-Length: "
            + std::to_string(line.size()) + "\r\n\r\n" + line);
        const std::string answer = client.readToEnd();
        // This is the answer to the notification. It adds no reply, which leaves three for
        // CheckReplies.
        if (answer.starts_with("HTTP/1.1 202\r\n")) {
            EXPECT_EQ(answer, "HTTP/1.1 202\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            continue;
        }
        ASSERT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n"));
        replies.push_back(SortedJson(answer.substr(answer.find("\r\n\r\n") + 4)));
    }
    CheckReplies(replies);
}

TEST_F(MCPSessionTest, RunsThroughTheBridge)
{
    // Set before the bridge is started, since a child gets its environment at that moment.
    ScopedEnv portEnv("VYLANTHOR_MCP_PORT", std::to_string(port));
    std::string input;
    for (const std::string& line : kSession)
        input += line + "\n";
    const std::string output = RunBridge(input);

    std::vector<JsonValue> replies;
    size_t start = 0;
    // Text after the last line feed is not parsed. It leaves start short of the output's size, so
    // the check below fails.
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        replies.push_back(SortedJson(std::string_view(output).substr(start, end - start)));
    EXPECT_EQ(start, output.size()) << "every output line ends with a line feed";
    CheckReplies(replies);
}
