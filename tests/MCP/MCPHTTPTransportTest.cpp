#include "MCP/MCPHTTPTransport.h"
#include "MCP/MCPAccessToken.h"
#include "MCP/MCPHTTPRequest.h"
#include "tests/MCP/MCPHTTPClient.h"
#include "tests/MCP/MCPTestSupport.h"

#include <fcntl.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using std::chrono::milliseconds;

std::string Status(int code)
{
    return "HTTP/1.1 " + std::to_string(code) + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

constexpr std::string_view kStreamHead = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
                                         "Cache-Control: no-cache\r\nConnection: keep-alive\r\n\r\n";

// Takes every descriptor below a lowered limit but the given number, and gives them back
// when it ends.
class DescriptorsTaken {
public:
    explicit DescriptorsTaken(int leaveFree)
    {
        original_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (original_ < 0 || ::getrlimit(RLIMIT_NOFILE, &saved_) != 0)
            return;
        int highest = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            highest = std::max(highest, std::stoi(entry.path().filename().string()));
        rlimit lowered = saved_;
        lowered.rlim_cur = rlim_t(highest) + 1 + rlim_t(leaveFree);
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            return;
        lowered_ = true;
        for (int fd = ::dup(original_); fd >= 0; fd = ::dup(original_))
            fillers_.push_back(fd);
        for (int i = 0; i < leaveFree && !fillers_.empty(); ++i) {
            ::close(fillers_.back());
            fillers_.pop_back();
        }
    }
    ~DescriptorsTaken()
    {
        for (const int fd : fillers_)
            ::close(fd);
        if (original_ >= 0)
            ::close(original_);
        if (lowered_)
            ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    DescriptorsTaken(const DescriptorsTaken&) = delete;
    DescriptorsTaken& operator=(const DescriptorsTaken&) = delete;

    bool Holding() const { return lowered_ && !fillers_.empty(); }

private:
    int original_ = -1;
    rlimit saved_{};
    bool lowered_ = false;
    std::vector<int> fillers_;
};

class MCPHTTPTransportTest : public MCPServerFixture {
protected:
    void Start(milliseconds request = std::chrono::seconds(10), milliseconds parked = std::chrono::minutes(5))
    {
        server.httpTransport().setTimeoutsForTesting(request, parked);
        server.start();
        port = server.httpTransport().boundPort();
        token = MCPAccessToken::LoadOrCreate();
        ASSERT_TRUE(server.httpTransport().isValid());
        ASSERT_NE(port, 0);
    }

    std::string Fields(std::string_view extra = "") const
    {
        return "Host: 127.0.0.1:" + std::to_string(port) + "\r\nAuthorization: Bearer " + token + "\r\n"
            + std::string(extra);
    }
    std::string Post(std::string_view body, std::string_view requestLine = "POST /mcp HTTP/1.1") const
    {
        return std::string(requestLine) + "\r\n" + Fields("Content-Type: application/json\r\n")
            + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
    }
    std::string Exchange(std::string_view request) const
    {
        MCPHTTPClient client(port);
        client.send(request);
        return client.readToEnd();
    }
    // The JSON body of a 200 answer, after checking its head.
    JsonValue ReplyBody(const std::string& answer) const
    {
        const size_t end = answer.find("\r\n\r\n");
        EXPECT_NE(end, std::string::npos);
        const std::string body = answer.substr(end + 4);
        EXPECT_EQ(answer.substr(0, end + 4),
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n");
        return SortedJson(body);
    }
    std::string StreamRequest() const { return "GET /mcp HTTP/1.1\r\n" + Fields() + "\r\n"; }

    uint16_t port = 0;
    std::string token;
};

} // namespace

TEST_F(MCPHTTPTransportTest, AnswersARequestWithItsReply)
{
    Start();
    const std::string answer = Exchange(Post(R"({"jsonrpc":"2.0","id":"grüße-1","method":"ping"})"));
    EXPECT_NE(answer.find("grüße"), std::string::npos) << "the byte count must cover a non-ASCII body";
    EXPECT_EQ(ReplyBody(answer), SortedJson(R"({"jsonrpc":"2.0","id":"grüße-1","result":{}})"));

    // Text that is no JSON gets its parse error as the answer of the same request.
    EXPECT_EQ(ReplyBody(Exchange(Post("{not json"))),
        SortedJson(R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})"));
    // JSON that is no object is an invalid request, as over standard input.
    for (const std::string_view body : {"[1]", "5"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(ReplyBody(Exchange(Post(body))),
            SortedJson(R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid Request"}})"));
    }
}

TEST_F(MCPHTTPTransportTest, AnswersEachRefusalWithItsStatus)
{
    Start();
    const std::string good = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    const std::string length = "Content-Length: " + std::to_string(good.size()) + "\r\n";
    const std::string json = "Content-Type: application/json\r\n";
    struct Case {
        std::string name;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"notification", Post(R"({"jsonrpc":"2.0","method":"notifications/initialized"})"), 202},
        {"response", Post(R"({"jsonrpc":"2.0","id":7,"result":{}})"), 202},
        {"put", Post(good, "PUT /mcp HTTP/1.1"), 405},
        {"other path", "GET / HTTP/1.1\r\n" + Fields() + "\r\n", 405},
        {"query", Post(good, "POST /mcp?x HTTP/1.1"), 405},
        {"lower-case method", Post(good, "post /mcp HTTP/1.1"), 405},
        {"foreign origin",
            "POST /mcp HTTP/1.1\r\n" + Fields("Origin: http://evil.example\r\n") + json + length + "\r\n"
                + good,
            403},
        {"wrong host",
            "POST /mcp HTTP/1.1\r\nHost: evil.example:" + std::to_string(port) + "\r\nAuthorization: Bearer "
                + token + "\r\n" + json + length + "\r\n" + good,
            403},
        {"no token", "POST /mcp HTTP/1.1\r\n" + host + json + length + "\r\n" + good, 401},
        {"wrong token",
            "POST /mcp HTTP/1.1\r\n" + host + "Authorization: Bearer " + std::string(64, '0') + "\r\n" + json
                + length + "\r\n" + good,
            401},
        {"wrong media type",
            "POST /mcp HTTP/1.1\r\n" + Fields("Content-Type: text/plain\r\n") + length + "\r\n" + good, 415},
        {"oversized headers", "POST /mcp HTTP/1.1\r\nX-Filler: " + std::string(17 * 1024, 'x'), 413},
        {"oversized body", "POST /mcp HTTP/1.1\r\n" + Fields(json) + "Content-Length: 4194305\r\n\r\n", 413},
        {"negative length", "POST /mcp HTTP/1.1\r\n" + Fields(json) + "Content-Length: -5\r\n\r\n", 400},
        {"body not UTF-8", Post("{\"id\":1,\"method\":\"\xff\"}"), 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Exchange(c.request), Status(c.status));
    }
}

TEST_F(MCPHTTPTransportTest, AnswersARequestSplitIntoManyWritesOnce)
{
    Start();
    const std::string request = Post(R"({"jsonrpc":"2.0","id":5,"method":"ping"})");
    MCPHTTPClient client(port);
    // Every piece but the last leaves the request incomplete, so none may draw an answer.
    for (size_t at = 0; at < request.size(); at += 7) {
        client.send(std::string_view(request).substr(at, 7));
        if (at + 7 >= request.size())
            break;
        client.readUntilContains("HTTP", milliseconds(1));
        EXPECT_TRUE(client.received().empty()) << "answered before the last byte, at " << at;
    }
    const std::string answer = client.readToEnd();
    EXPECT_EQ(ReplyBody(answer), SortedJson(R"({"jsonrpc":"2.0","id":5,"result":{}})"));
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos);
}

TEST_F(MCPHTTPTransportTest, ParksRequestsByIdUntilTheyExpire)
{
    Start(std::chrono::seconds(10), milliseconds(300));
    // The server answers nothing to this request, so it stays parked under id 1.
    const std::string unanswered = Post(R"({"jsonrpc":"2.0","id":1,"method":"notifications/initialized"})");
    MCPHTTPClient first(port);
    first.send(unanswered);
    first.readToEnd(milliseconds(50));
    EXPECT_FALSE(first.ended());

    // Text "1" is another id than the number 1.
    EXPECT_EQ(ReplyBody(Exchange(Post(R"({"jsonrpc":"2.0","id":"1","method":"ping"})"))),
        SortedJson(R"({"jsonrpc":"2.0","id":"1","result":{}})"));
    first.readToEnd(milliseconds(50));
    EXPECT_FALSE(first.ended());

    // An equal id replaces the parked request, whose client gets no answer.
    MCPHTTPClient second(port);
    second.send(unanswered);
    EXPECT_EQ(first.readToEnd(), "");
    EXPECT_TRUE(first.ended());
    // And a parked request is given up after its time.
    EXPECT_EQ(second.readToEnd(), "");
    EXPECT_TRUE(second.ended());
}

TEST_F(MCPHTTPTransportTest, StreamsNotificationsToTheLatestStream)
{
    Start();
    MCPHTTPClient first(port);
    first.send(StreamRequest());
    ASSERT_TRUE(first.readUntilContains(kStreamHead));
    EXPECT_EQ(first.received(), kStreamHead);
    // The stream is registered on the main queue before its head is sent.
    platform::MainQueue::RunPending();

    // A reply whose request is gone belongs to no stream.
    server.httpTransport().response(MCPMessage(SortedJson(R"({"jsonrpc":"2.0","id":99,"result":{}})")));
    server.sendPromptsListChanged();
    ASSERT_TRUE(first.readUntilContains("}\n\n"));
    const std::string data = first.received().substr(kStreamHead.size());
    ASSERT_TRUE(data.starts_with("data: ") && data.ends_with("\n\n"));
    EXPECT_EQ(SortedJson(data.substr(6, data.size() - 8)),
        SortedJson(R"({"jsonrpc":"2.0","method":"notifications/prompts/list_changed"})"));

    MCPHTTPClient second(port);
    second.send(StreamRequest());
    ASSERT_TRUE(second.readUntilContains(kStreamHead));
    first.readToEnd();
    EXPECT_TRUE(first.ended());
    server.sendPromptsListChanged();
    EXPECT_TRUE(second.readUntilContains("list_changed"));
}

TEST_F(MCPHTTPTransportTest, DropsAStreamWhoseClientStopsReading)
{
    Start();
    MCPHTTPClient stalled(port, 4096);
    stalled.send(StreamRequest());
    ASSERT_TRUE(stalled.readUntilContains(kStreamHead));
    platform::MainQueue::RunPending();
    const JsonValue big = JsonValue::MakeObject(
        {{"jsonrpc", JsonValue::String("2.0")}, {"method", JsonValue::String("notifications/big")},
            {"params", JsonValue::String(std::string(256 * 1024, 'x'))}});
    // The main queue never waits for the client; the stream is dropped once its backlog is full.
    for (int i = 0; i < 40; ++i)
        server.httpTransport().response(MCPMessage(big));
    const std::string everything = stalled.readToEnd(std::chrono::seconds(10));
    EXPECT_TRUE(stalled.ended());
    EXPECT_LT(everything.size(), 40u * 256 * 1024);
}

TEST_F(MCPHTTPTransportTest, ClosesConnectionsBeyondTheLimitAndIdleOnes)
{
    // Long enough that only the limit, not the time-out, can close the extra connection
    // within its wait below.
    Start(std::chrono::seconds(2));
    std::vector<std::unique_ptr<MCPHTTPClient>> open;
    for (int i = 0; i < 32; ++i) {
        open.push_back(std::make_unique<MCPHTTPClient>(port));
        open.back()->send("POST /mcp HTTP/1.1\r\n");
        // Paced, so the listen backlog never overflows and delays a connect.
        open.back()->readToEnd(milliseconds(2));
    }
    MCPHTTPClient extra(port);
    EXPECT_EQ(extra.readToEnd(std::chrono::seconds(1)), "");
    EXPECT_TRUE(extra.ended());
    EXPECT_FALSE(open.front()->ended());

    // The header time-out closes them without an answer.
    for (auto& client : open) {
        EXPECT_EQ(client->readToEnd(), "");
        EXPECT_TRUE(client->ended());
    }
    // Their places are free again.
    EXPECT_EQ(ReplyBody(Exchange(Post(R"({"jsonrpc":"2.0","id":2,"method":"ping"})"))),
        SortedJson(R"({"jsonrpc":"2.0","id":2,"result":{}})"));
}

TEST_F(MCPHTTPTransportTest, WaitsWithoutSpinningWhileOutOfDescriptors)
{
    // A short request time-out makes the tick that listens again come every 100 ms.
    Start(milliseconds(400));
    // The sanitizers open a pipe the first time they check an object's type, and report a
    // sound one as bad when that fails: the poll thread runs a handler (and so meets the
    // types it uses) before the descriptors are taken.
    const MCPHTTPTransport& transport = server.httpTransport();
    ASSERT_TRUE(WaitUntil([&] { return transport.activityForTesting().ticks > 0; }));
    // Every descriptor taken but the client's, so accepting it fails.
    auto taken = std::make_unique<DescriptorsTaken>(1);
    ASSERT_TRUE(taken->Holding());
    MCPHTTPClient client(port);
    EXPECT_TRUE(client.connected());

    // Once the first accept has failed, the listener wakes at most once per tick. Nothing
    // may end the test before the descriptors are given back.
    const bool woken = WaitUntil([&] { return transport.activityForTesting().listenerWakeUps > 0; });
    const uint64_t ticksBefore = transport.activityForTesting().ticks;
    const uint64_t wakeUpsBefore = transport.activityForTesting().listenerWakeUps;
    const bool ticked
        = woken && WaitUntil([&] { return transport.activityForTesting().ticks >= ticksBefore + 3; });
    const uint64_t wakeUps = transport.activityForTesting().listenerWakeUps - wakeUpsBefore;
    const uint64_t ticks = transport.activityForTesting().ticks - ticksBefore;

    taken.reset();
    ASSERT_TRUE(ticked);
    EXPECT_LE(wakeUps, ticks + 1) << "the poll thread retried the accept without a pause";

    // Once descriptors are free again the waiting client is served.
    client.send(Post(R"({"jsonrpc":"2.0","id":3,"method":"ping"})"));
    EXPECT_EQ(ReplyBody(client.readToEnd()), SortedJson(R"({"jsonrpc":"2.0","id":3,"result":{}})"));
}

TEST_F(MCPHTTPTransportTest, StaysInvalidWhenThePortIsTaken)
{
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);

    MCPHTTPTransport transport(server, ntohs(address.sin_port));
    EXPECT_FALSE(transport.start());
    EXPECT_FALSE(transport.isValid());
    EXPECT_EQ(transport.boundPort(), 0);
    transport.stop();
    EXPECT_EQ(transport.boundPort(), 0);
    ::close(taken);
}

TEST_F(MCPHTTPTransportTest, TakesAHeaderBlockOfExactlyTheLimitAndKeepsNoDescriptorOfGoneClients)
{
    Start();
    const auto openDescriptors = [] {
        const std::filesystem::directory_iterator entries("/proc/self/fd");
        return std::distance(begin(entries), end(entries));
    };
    const auto before = openDescriptors();
    const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    const std::string reply = R"({"jsonrpc":"2.0","id":1,"result":{}})";
    std::string head = "POST /mcp HTTP/1.1\r\n" + Fields("Content-Type: application/json\r\n")
        + "Content-Length: " + std::to_string(body.size()) + "\r\nX-Filler: ";
    head += std::string(MCPHTTPRequest::kMaxHeaderBytes - head.size() - 4, 'y') + "\r\n\r\n";
    ASSERT_EQ(head.size(), MCPHTTPRequest::kMaxHeaderBytes);
    EXPECT_EQ(ReplyBody(Exchange(head + body)), SortedJson(reply));
    head.insert(head.size() - 4, "y");
    EXPECT_EQ(Exchange(head + body), Status(413));

    // Clients that close before their reply, or leave their event stream.
    for (int i = 0; i < 20; ++i)
        MCPHTTPClient(port).send(i % 4 ? Post(body) : StreamRequest());
    server.sendPromptsListChanged();
    EXPECT_EQ(ReplyBody(Exchange(Post(body))), SortedJson(reply));
    EXPECT_TRUE(DrainMainQueueUntil([&] { return openDescriptors() == before; }));
}

TEST(MCPHTTPTransportEnd, ClosesEveryClientWhenDestroyedWithWorkPending)
{
    ScratchFolder home;
    ScopedEnv homeEnv{"HOME", home.Path()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", home.Path(".config")};
    const std::string token = MCPAccessToken::LoadOrCreate();
    auto server = std::make_unique<MCPServer>(0, -1, -1);
    server->start();
    const std::string host = "Host: 127.0.0.1:" + std::to_string(server->httpTransport().boundPort());
    const std::string fields = host + "\r\nAuthorization: Bearer " + token + "\r\n";
    const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    std::vector<std::unique_ptr<MCPHTTPClient>> clients;
    for (int i = 0; i < 10; ++i) {
        clients.push_back(std::make_unique<MCPHTTPClient>(server->httpTransport().boundPort()));
        clients.back()->send(i == 0 ? "GET /mcp HTTP/1.1\r\n" + fields + "\r\n"
                                    : "POST /mcp HTTP/1.1\r\n" + fields
                    + "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
                    + "\r\n\r\n" + body);
    }
    // Requests and the stream's registration wait on the main queue, a notification too.
    ASSERT_TRUE(
        WaitUntil([&] { return server->httpTransport().activityForTesting().queuedForMainQueue == 10; }));
    server->sendPromptsListChanged();
    server.reset();
    for (auto& client : clients) {
        client->readToEnd(milliseconds(500));
        EXPECT_TRUE(client->ended());
    }
}

TEST_F(MCPHTTPTransportTest, DoesNotStartWithoutItsTimer)
{
    MCPHTTPTransport& transport = server.httpTransport();
    // Started once first, so the sanitizers have met every type this path uses while they
    // can still open their pipe (see above).
    ASSERT_TRUE(transport.start());
    transport.stop();
    // One descriptor left: the listening socket takes it and the timer finds none.
    bool started = true;
    {
        const DescriptorsTaken taken(1);
        ASSERT_TRUE(taken.Holding());
        started = transport.start();
    }
    EXPECT_FALSE(started);
    EXPECT_FALSE(transport.isValid());
}
