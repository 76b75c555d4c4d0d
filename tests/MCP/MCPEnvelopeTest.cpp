/*
 * Runs JSON-RPC messages through MCPServer and checks the replies, the broadcasts and the record
 * of the connected client. A request enters by process() together with the transport it came from,
 * and its reply goes back to that transport. List changes travel another way, from a notification
 * through the main queue to the transports added to the server, so tests drain that queue before
 * they look at what was sent. The remaining tests cover start and stop, the endpoint's port, the
 * clients' settings files and the current server.
 */
#include "MCP/MCPClient.h"
#include "MCP/MCPHTTPTransport.h"
#include "MCP/MCPServer.h"
#include "app/preferences/Prefs.h"
#include "foundation/files/VersionResource.h"
#include "platform/notifications/NotificationCenter.h"
#include "tests/MCP/MCPTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>

namespace {

using MCPEnvelope = MCPServerFixture;

TEST_F(MCPEnvelope, AnswersEveryRequestOnceWithItsIdAsReceived)
{
    const std::string toolsDisabled
        = R"("MCP is disabled; try turning on Vylanthor:Enable AI Integration or check Document Settings")";
    const std::string documentDisabled = R"("MCP is disabled for this document")";
    // Both id and message are spliced in as raw JSON, so text must bring its own quotes: "3" gives
    // "id":3, while R"("x")" gives "id":"x".
    auto error = [](std::string id, int code, std::string message) {
        return R"({"jsonrpc":"2.0","id":)" + id + R"(,"error":{"code":)" + std::to_string(code)
            + R"(,"message":)" + message + "}}";
    };
    struct Case {
        const char* name;
        std::string request;
        std::string reply;
    };
    // A null id still makes a request and is answered, unlike a missing one. When the text can't
    // be parsed or the root isn't an object, there is no id to return and the reply carries null.
    // tools/call gives the same error with and without a name, so the switch is checked before the
    // parameters.
    const Case cases[] = {
        {"text id", R"({"jsonrpc":"2.0","id":"abc","method":"ping"})",
            R"({"jsonrpc":"2.0","id":"abc","result":{}})"},
        {"integer id", R"({"id":7,"method":"ping"})", R"({"jsonrpc":"2.0","id":7,"result":{}})"},
        {"fractional id", R"({"id":1.5,"method":"ping"})", R"({"jsonrpc":"2.0","id":1.5,"result":{}})"},
        {"null id", R"({"id":null,"method":"ping"})", R"({"jsonrpc":"2.0","id":null,"result":{}})"},
        {"unknown method", R"({"id":3,"method":"tools/nothing"})",
            error("3", -32601, R"("Method not found")")},
        {"method in other case", R"({"id":3,"method":"PING"})", error("3", -32601, R"("Method not found")")},
        {"no method", R"({"id":"x"})", error(R"("x")", -32601, R"("Method not found")")},
        {"not JSON", "hello", error("null", -32700, R"("Parse error")")},
        {"blanks", "   ", error("null", -32700, R"("Parse error")")},
        {"batch", R"([{"id":1,"method":"ping"}])", error("null", -32600, R"("Invalid Request")")},
        {"bare value", "42", error("null", -32600, R"("Invalid Request")")},
        {"tools/call", R"({"id":5,"method":"tools/call","params":{"name":"get_notes"}})",
            error("5", -42, toolsDisabled)},
        {"tools/call without a name", R"({"id":5,"method":"tools/call"})", error("5", -42, toolsDisabled)},
        {"resources/list", R"({"id":6,"method":"resources/list"})", error("6", -42, documentDisabled)},
        {"resources/read",
            R"({"id":6,"method":"resources/read","params":{"uri":"vylanthor://current-document"}})",
            error("6", -42, documentDisabled)},
        {"prompts/list", R"({"id":6,"method":"prompts/list"})", error("6", -42, documentDisabled)},
        {"prompts/get", R"({"id":6,"method":"prompts/get","params":{"name":"Ask"}})",
            error("6", -42, documentDisabled)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplyTo(c.request), SortedJson(c.reply));
    }
}

TEST_F(MCPEnvelope, NotificationsAndResponsesDrawNoReply)
{
    // Two kinds draw no reply: messages with a method but no id, and messages with a result or an
    // error, which are responses. The latter differ from {"id":"x"} in the test above, which has
    // neither and gets an error. tools/list is a request by its method, so its missing id is
    // logged.
    const char* const messages[] = {
        R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
        R"({"method":"notifications/cancelled","params":{"requestId":3}})",
        R"({"method":"notifications/roots/list_changed"})",
        R"({"method":"tools/list"})",
        R"({"id":4,"result":{}})",
        R"({"id":4,"error":{"code":-1,"message":"no"}})",
    };
    LogCapture log;
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        origin.sent.clear();
        server.process(message, origin);
        EXPECT_TRUE(origin.sent.empty());
    }
    const auto lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MCP: bad id: tools/list"), lines.end());
}

TEST_F(MCPEnvelope, RepliesGoOnlyToTheTransportTheRequestCameFrom)
{
    auto other = std::make_unique<MCPTestTransport>();
    MCPTestTransport& elsewhere = *other;
    server.addTransport(std::move(other));
    server.process(R"({"id":1,"method":"ping"})", origin);
    server.process("not json", origin);
    EXPECT_EQ(origin.sent.size(), 2u);
    EXPECT_TRUE(elsewhere.sent.empty());
}

TEST_F(MCPEnvelope, ListChangesReachEveryTransportOnlyWhileRunning)
{
    auto other = std::make_unique<MCPTestTransport>();
    MCPTestTransport& listener = *other;
    server.addTransport(std::move(other));
    auto& center = platform::NotificationCenter::Default();
    auto methods = [&] {
        std::vector<std::string> sent;
        for (const JsonValue& message : listener.sent)
            sent.push_back(message.Find("method")->AsString());
        return sent;
    };

    // A change posted before the start is dropped, not kept for later, or the running server would
    // send more than the three messages expected below.
    center.Post(MCPServer::documentChangeNotificationName());
    platform::MainQueue::RunPending();
    EXPECT_TRUE(listener.sent.empty());

    server.start();
    ASSERT_TRUE(server.isRunning());
    center.Post(MCPServer::documentChangeNotificationName());
    center.Post(MCPServer::promptsChangedNotificationName());
    ASSERT_TRUE(DrainMainQueueUntil([&] { return listener.sent.size() == 3; }));
    // Two posts make three messages: a document change announces prompts and then resources, a
    // prompts change only prompts.
    const std::vector<std::string> expected = {"notifications/prompts/list_changed",
        "notifications/resources/list_changed", "notifications/prompts/list_changed"};
    EXPECT_EQ(methods(), expected);
    EXPECT_EQ(listener.sent.front(),
        SortedJson(R"({"jsonrpc":"2.0","method":"notifications/prompts/list_changed"})"));
    EXPECT_TRUE(origin.sent.empty());

    // Queued while running, sent after a stop: nothing goes out.
    listener.sent.clear();
    // Whether the server runs has to be checked when the queued work is carried out, not only when
    // it is queued, since stop() comes between the two.
    server.sendResourcesListChanged();
    server.stop();
    platform::MainQueue::RunPending();
    EXPECT_TRUE(listener.sent.empty());
}

TEST_F(MCPEnvelope, InitializeAnswersItsOwnVersionAndRecordsTheClient)
{
    EXPECT_FALSE(server.client().isConnected);
    EXPECT_EQ(server.client().name, "none");

    // The client asks for protocol 2024-11-05, and the reply names the server's own 2025-06-18.
    // The record still keeps the version the client sent, as checked below.
    const JsonValue reply
        = ReplyTo(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2024-11-05",)"
                  R"("capabilities":{},"clientInfo":{"name":"claude-code","version":"1.0.3"}}})");
    const std::string expected
        = R"({"jsonrpc":"2.0","id":0,"result":{"protocolVersion":"2025-06-18","capabilities":{)"
          R"("prompts":{"listChanged":true},"resources":{"listChanged":true},"tools":{}},)"
          R"("serverInfo":{"name":"vylanthor","version":")"
        + VersionResource(0).shortVersion + R"("}}})";
    EXPECT_EQ(reply, SortedJson(expected));

    const MCPClient& client = server.client();
    EXPECT_TRUE(client.isConnected);
    EXPECT_EQ(client.name, "claude-code");
    EXPECT_EQ(client.clientVersion, "1.0.3");
    EXPECT_EQ(client.protocolVersion, "2024-11-05");

    server.teardown();
    EXPECT_FALSE(server.client().isConnected);
}

TEST(MCPClientRecord, ReadingsPathFollowsTheClientName)
{
    struct Case {
        const char* name;
        bool connected;
        std::optional<std::string> path;
    };
    // Upper and lower case make no difference, and a part of the name is enough. Claude Code must
    // win over Claude, because "claude-code" contains "claude" too. A connected client with
    // another name gets the path without a client folder, and a disconnected one gets no path even
    // if its name is known.
    const Case cases[] = {
        {"claude-code", true, "/Hints/AI/Claude Code/Readings"},
        {"Claude-Code-VSCode", true, "/Hints/AI/Claude Code/Readings"},
        {"claude-ai", true, "/Hints/AI/Claude/Readings"},
        {"Gemini CLI", true, "/Hints/AI/Gemini/Readings"},
        {"cursor", true, "/Hints/AI/Readings"},
        {"claude-code", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MCPClient client;
        client.name = c.name;
        client.isConnected = c.connected;
        EXPECT_EQ(client.readingsPath(), c.path);
    }
}

TEST(MCPClientRecord, InitializeParamsWithoutClientInfoNameAnUnknownClient)
{
    const MCPClient client = MCPClient::fromInitializeParams(JsonValue::MakeObject());
    EXPECT_TRUE(client.isConnected);
    // "unknown" marks a client that connected without giving its name, while "none" is the name in
    // the record before a client has connected.
    EXPECT_EQ(client.name, "unknown");
    EXPECT_EQ(client.clientVersion, "");
    EXPECT_EQ(client.protocolVersion, "");
    EXPECT_EQ(client.readingsPath(), "/Hints/AI/Readings");
}

TEST_F(MCPEnvelope, DocumentSwitchTurnedOnStartsTheServer)
{
    server.addTransport(std::make_unique<MCPTestTransport>());
    struct Case {
        const char* name;
        // nullopt means the key is left out altogether, which must count as off. The value comes
        // as a bool or as an int, so the receiver has to handle both types inside the any.
        std::optional<std::any> on;
        bool starts;
    };
    const Case cases[] = {
        {"flag on", std::any(true), true},
        {"number 1", std::any(1), true},
        {"flag off", std::any(false), false},
        {"number 0", std::any(0), false},
        {"missing", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have started the server, which would make a following "off" case
        // fail.
        server.stop();
        platform::NotificationCenter::UserInfo info;
        if (c.on)
            info.emplace("on", *c.on);
        platform::NotificationCenter::Default().Post(MCPServer::notificationName(), nullptr, std::move(info));
        // The queue isn't drained in between, so the server must have started by the time Post()
        // returns.
        EXPECT_EQ(server.isRunning(), c.starts);
    }
}

TEST_F(MCPEnvelope, EndpointTakesThePortPreferenceOr7765)
{
    // The preferences are shared, so the old port is put back at the end. EXPECT_EQ doesn't leave
    // the test on failure, so that line is still reached.
    const int16_t saved = Prefs::Get().mcpPort;
    struct Case {
        int16_t preference;
        const char* url;
    };
    // 0 stands for the default 7765. Ports above 32767 don't fit in int16_t: 40000 is stored as
    // -25536, and reading the same 16 bits as unsigned gives 40000 again.
    const Case cases[] = {
        {0, "http://127.0.0.1:7765/mcp"},
        {8123, "http://127.0.0.1:8123/mcp"},
        {static_cast<int16_t>(40000), "http://127.0.0.1:40000/mcp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Prefs::Get().mcpPort = c.preference;
        EXPECT_EQ(server.endpointURL(), c.url);
    }
    Prefs::Get().mcpPort = saved;
}

TEST_F(MCPEnvelope, InstallsIntoEveryClientAndUpgradesOnlyInstalledOutdatedEntries)
{
    // A missing mcpServers or entry gives a null value. The pointers lead into root, which ends
    // with the lambda, so the entry is returned by value.
    auto entry = [&](const char* file) {
        const JsonValue root = JsonReader::Read(home.Slurp(file)).value;
        const JsonValue* servers = root.Find("mcpServers");
        const JsonValue* vylanthor = servers ? servers->Find("vylanthor") : nullptr;
        return vylanthor ? Sorted(*vylanthor) : JsonValue();
    };
    EXPECT_FALSE(server.alreadyInstalled());
    home.MakeFile(".claude.json", R"({"mcpServers":{"vylanthor":{"type":"stdio","command":"old"}}})");

    // Claude Code always counts as installed; Gemini has no folder, so nothing is made for it.
    server.upgradeOutdatedConfigs();
    EXPECT_EQ(entry(".claude.json").Find("type")->AsString(), "http");
    EXPECT_EQ(entry(".claude.json").Find("url")->AsString(), server.endpointURL());
    EXPECT_TRUE(home.Slurp(".gemini/settings.json").empty());

    // Unlike the upgrade, an explicit install also writes for clients whose folder is missing, so
    // the Gemini file appears only now.
    server.install();
    EXPECT_TRUE(server.alreadyInstalled());
    EXPECT_TRUE(entry(".gemini/settings.json").Find("command"));
    EXPECT_TRUE(entry(".config/Claude/claude_desktop_config.json").Find("command"));

    server.uninstall();
    EXPECT_TRUE(entry(".claude.json").IsNull());
    EXPECT_FALSE(server.alreadyInstalled());
}

TEST_F(MCPEnvelope, StartingTwiceAndStoppingAreLogged)
{
    server.addTransport(std::make_unique<MCPTestTransport>());
    LogCapture log;
    server.start();
    server.start();
    server.stop();
    // Has nothing left to stop and must log nothing: the stop line is counted once.
    server.stop();
    const auto lines = log.Lines();
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    const std::string port = std::to_string(server.httpTransport().boundPort());
    EXPECT_EQ(count("MCP: Started MCP monitoring (stdio + HTTP port " + port + ")"), 1);
    EXPECT_EQ(count("MCP: monitoring already active"), 1);
    EXPECT_EQ(count("MCP: Stopped MCP stdin monitoring"), 1);
}

TEST_F(MCPEnvelope, CurrentServerIsTheLatestUntilItGoes)
{
    EXPECT_EQ(MCPServer::currentServer(), &server);
    {
        MCPServer later(0, -1, -1);
        EXPECT_EQ(MCPServer::currentServer(), &later);
    }
    // The earlier server doesn't become current again, though it is still alive: the end of the
    // latest one clears the pointer and restores nothing.
    EXPECT_EQ(MCPServer::currentServer(), nullptr);
}

} // namespace
