/*
 * Serves MCP over loopback HTTP with the work split between two threads: the poll loop owns the
 * sockets, their phases and the connection map, while the main queue decides what each message
 * gets as its reply. A POST moves through Reading, Waiting, Answering and Draining. Its body goes
 * to the main queue, where the connection is parked under the request id until response() finds it
 * and posts the bytes back to the loop. A GET becomes the event stream for messages that match no
 * parked request. Both threads hold connections by shared pointer, so late work meets a closed
 * connection instead of a destroyed one.
 */
#include "MCP/MCPHTTPTransport.h"

#include "MCP/MCPAccessToken.h"
#include "MCP/MCPHTTPConnection.h"
#include "MCP/MCPHTTPRequest.h"
#include "MCP/MCPMessage.h"
#include "MCP/MCPPollLoop.h"
#include "MCP/MCPServer.h"
#include "foundation/unicode/Utf16.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <future>
#include <limits>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using ConnectionPtr = boost::shared_ptr<MCPHTTPConnection>;
using Phase = MCPHTTPConnection::Phase;
using std::chrono::milliseconds;

// Counted from accept, so it covers the header block and the body together.
constexpr milliseconds kRequestTimeout = std::chrono::seconds(10);
// Runs from the complete body to the reply. On expiry sweep() closes the connection without a
// status, and a reply that comes later finds nobody parked.
constexpr milliseconds kParkedTimeout = std::chrono::minutes(5);
// How long a client may take to receive its final answer, and to close once it has it.
constexpr milliseconds kAnswerTimeout = std::chrono::seconds(30);
constexpr milliseconds kLingerTimeout = std::chrono::seconds(2);
// Parked POSTs and the event stream count too. A connection beyond the limit is closed at accept
// without an HTTP answer.
constexpr size_t kMaxConnections = 32;
// Applies to the event stream alone; answer() queues its bytes without a limit.
constexpr size_t kMaxStreamBacklog = 1024 * 1024;
constexpr int kListenBacklog = 16;

// There is no Content-Length, so the body lasts until the connection closes and events can follow
// at any time.
constexpr std::string_view kStreamHead = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
                                         "Cache-Control: no-cache\r\nConnection: keep-alive\r\n\r\n";

// The largest 64-bit number has 20 digits, so the buffer cannot run out and the error needs no
// check. to_chars writes no terminator, hence the string is built from the end pointer.
std::string Decimal(uint64_t number)
{
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, end);
}

// The zero Content-Length tells the client that the answer is complete without waiting for the
// close.
std::string StatusAnswer(int status)
{
    return "HTTP/1.1 " + Decimal(uint64_t(status)) + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// The length counts bytes, not characters: an "é" in UTF-8 adds 2.
std::string JSONAnswer(const std::string& json)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + Decimal(json.size())
        + "\r\nConnection: close\r\n\r\n" + json;
}

// Reads errno, so it must run before any call that may change it; start() therefore logs before it
// closes the descriptor.
std::string SystemError() { return std::error_code(errno, std::system_category()).message(); }

// Ids are equal when their decoded values are: a number never equals a text.
bool SameId(const JsonValue& a, const JsonValue& b) { return a.type() == b.type() && a == b; }

} // namespace

// Fields are grouped by the thread that may touch them, and the atomics are those read across
// threads. Once the loop is running, main-queue code reaches the poll-thread functions through
// loop.Post.
struct MCPHTTPTransport::State {
    State(MCPHTTPTransport& self, MCPServer& server, uint16_t port)
        : self(self), server(server), requestedPort(port), alive(boost::make_shared<State*>(this))
    {
    }

    MCPHTTPTransport& self;
    MCPServer& server;
    const uint16_t requestedPort;
    std::atomic<uint16_t> boundPort = 0;
    // Cleared first by stop(), so blocks already waiting on the main queue return without touching
    // a connection.
    std::atomic<bool> listening = false;
    milliseconds requestTimeout = kRequestTimeout;
    milliseconds parkedTimeout = kParkedTimeout;
    std::atomic<uint64_t> ticks = 0;
    std::atomic<uint64_t> listenerWakeUps = 0;
    std::atomic<uint64_t> queuedForMainQueue = 0;

    // Poll thread (set by start before the first watch begins).
    struct Entry {
        ConnectionPtr connection;
        // The mask last given to the loop; service() calls Watch again only when the wanted mask
        // differs.
        short events = 0;
    };
    int serverFd = -1;
    int timerFd = -1;
    // True while the listening socket is open but unwatched; the next sweep() watches it again.
    bool acceptPaused = false;
    std::string token;
    std::map<int, Entry> connections;

    // Main queue only.
    std::vector<std::pair<JsonValue, ConnectionPtr>> pendingConnections;
    // At most one stream is current: a newer GET replaces it and has the old one closed.
    ConnectionPtr sseConnection;

    // Main-queue blocks hold this weakly: one that runs after the transport is gone does nothing.
    boost::shared_ptr<State*> alive;
    // Last member, so it is destroyed first: no loop handler outlives what it uses.
    MCPPollLoop loop;

    bool start();
    void stop();
    void closeAll();

    // Poll thread.
    void watchListener();
    void acceptConnections();
    void onEvent(int fd, short revents);
    void processInput(const ConnectionPtr& connection);
    void answer(const ConnectionPtr& connection, std::string bytes);
    void openStream(const ConnectionPtr& connection);
    void service(const ConnectionPtr& connection);
    void drop(const ConnectionPtr& connection);
    void sweep();
    void finish(const ConnectionPtr& connection, std::string bytes);
    void streamEvent(const ConnectionPtr& connection, std::string bytes);

    // Main queue.
    void handleRequestJSON(const std::string& body, const ConnectionPtr& connection);
    void registerSSEConnection(const ConnectionPtr& connection);
    void response(const MCPMessage& message);
    void park(JsonValue id, const ConnectionPtr& connection);
    void pruneClosed();
    void postAnswer(const ConnectionPtr& connection, std::string bytes);
    void postClose(const ConnectionPtr& connection);
};

// Returns true at once when already listening. serverFd is assigned only after every step has
// succeeded and the failure paths close the local descriptor, so closeAll() finds nothing to close
// after a failed start.
bool MCPHTTPTransport::State::start()
{
    if (listening)
        return true;
    // Applies to the whole process. Writing to a socket whose client has gone would otherwise end
    // the program by signal; with it ignored the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    // Loaded before the first watch begins, so the poll thread can read it without a lock.
    token = MCPAccessToken::LoadOrCreate();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        platform::Log::Write("MCP HTTP", "socket() failed: " + SystemError());
        return false;
    }
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(requestedPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        platform::Log::Write("MCP HTTP", "bind() failed: " + SystemError());
        ::close(fd);
        return false;
    }
    // With port 0 the kernel picks the port, so the real one is read back. Requests are checked
    // against this value, not the requested one.
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        boundPort = ntohs(address.sin_port);
    if (::listen(fd, kListenBacklog) != 0) {
        platform::Log::Write("MCP HTTP", "listen() failed: " + SystemError());
        ::close(fd);
        return false;
    }
    // One periodic tick expires slow requests and forgotten parked ones.
    timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    // Without the tick a paused accept never resumes and no request times out.
    if (timerFd < 0) {
        platform::Log::Write("MCP HTTP", "timerfd_create() failed: " + SystemError());
        ::close(fd);
        return false;
    }
    // A quarter of the shorter timeout, kept between 10 ms and 1 s. The defaults give 10 s / 4 =
    // 2.5 s, cut to 1 s; a test timeout of 200 ms gives 50 ms. A deadline may thus be noticed up
    // to about one tick late.
    const milliseconds tick
        = std::clamp(std::min(requestTimeout, parkedTimeout) / 4, milliseconds(10), milliseconds(1000));
    // tv_nsec must stay below one second, so the tick is split: 1000 ms becomes 1 s and 0 ns, 50
    // ms becomes 0 s and 50,000,000 ns.
    itimerspec period{};
    period.it_interval.tv_sec = tick.count() / 1000;
    period.it_interval.tv_nsec = (tick.count() % 1000) * 1000000;
    // A zero it_value would leave the timer disarmed.
    period.it_value = period.it_interval;
    ::timerfd_settime(timerFd, 0, &period, nullptr);
    // Must precede watchListener(), which reads it.
    serverFd = fd;
    listening = true;
    watchListener();
    loop.Watch(timerFd, POLLIN, [this](short) {
        uint64_t expirations = 0;
        // The descriptor stays readable until its count is read; without this read poll would
        // report it again at once.
        [[maybe_unused]] ssize_t got = ::read(timerFd, &expirations, sizeof expirations);
        ++ticks;
        sweep();
    });
    platform::Log::Write("MCP HTTP", "listening on 127.0.0.1:" + Decimal(boundPort));
    return true;
}

// Lets the poll thread do the closing and waits for it, so the sockets are closed when this
// returns. The wait is also needed because the block refers to a promise on this stack frame. The
// destructor calls it again after an explicit stop, which then finds nothing left to close.
void MCPHTTPTransport::State::stop()
{
    listening = false;
    std::promise<void> closed;
    loop.Post([this, &closed] {
        closeAll();
        closed.set_value();
    });
    closed.get_future().wait();
    // These belong to the main queue, so they are cleared here and not in closeAll().
    pendingConnections.clear();
    sseConnection.reset();
}

// Each descriptor is unwatched before it is closed, because the system may hand out a closed
// number again. Setting -1 makes a repeated call skip it.
void MCPHTTPTransport::State::closeAll()
{
    for (int* fd : {&serverFd, &timerFd}) {
        if (*fd < 0)
            continue;
        loop.Unwatch(*fd);
        ::close(*fd);
        *fd = -1;
    }
    acceptPaused = false;
    // Closes directly instead of through drop(), which would erase from the map during this loop.
    for (auto& [fd, entry] : connections) {
        loop.Unwatch(fd);
        entry.connection->close();
    }
    connections.clear();
}

void MCPHTTPTransport::State::watchListener()
{
    loop.Watch(serverFd, POLLIN, [this](short) {
        ++listenerWakeUps;
        acceptConnections();
    });
}

// Takes every waiting connection in one wake-up. The loop ends when accept4 fails, normally
// because none is left.
void MCPHTTPTransport::State::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(serverFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors the waiting connection stays ready, and poll would report it
            // again at once: listen again at the next tick instead of spinning.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                loop.Unwatch(serverFd);
                acceptPaused = true;
            }
            return;
        }
        // Accepted and closed at once: left in the backlog, it would keep the listening socket
        // ready and wake the loop again and again.
        if (connections.size() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        // The recorded mask matches the Watch below, so service() sees no change until output is
        // left over or the input ends.
        connections[fd] = {boost::make_shared<MCPHTTPConnection>(fd, Clock::now() + requestTimeout), POLLIN};
        loop.Watch(fd, POLLIN, [this, fd](short revents) { onEvent(fd, revents); });
    }
}

void MCPHTTPTransport::State::onEvent(int fd, short revents)
{
    const auto found = connections.find(fd);
    if (found == connections.end())
        return;
    // A copy, not a reference: drop() erases the map entry, and the connection must outlive that.
    const ConnectionPtr connection = found->second.connection;
    if ((revents & (POLLIN | POLLHUP | POLLERR)) && !connection->inputEnded()) {
        const Phase phase = connection->phase();
        switch (connection->readAvailable()) {
        case MCPHTTPConnection::ReadResult::Failed: drop(connection); return;
        case MCPHTTPConnection::ReadResult::Ended:
            // A client may close its sending side and still wait for the answer.
            if (phase == Phase::Reading || phase == Phase::Draining) {
                // In Draining the client's close is the event being waited for. The other phases
                // go on to service(), which stops asking for POLLIN, since a socket at its end
                // would stay readable forever.
                drop(connection);
                return;
            }
            break;
        case MCPHTTPConnection::ReadResult::Data:
            // Bytes that arrive after the request are read but not parsed, as a connection carries
            // one request.
            if (phase == Phase::Reading)
                processInput(connection);
            break;
        }
    } else if ((revents & (POLLHUP | POLLERR)) && !connection->hasOutput()) {
        // The input has already ended here. With output still pending, service() tries to send it,
        // and a failed flush drops the connection.
        drop(connection);
        return;
    }
    if (!connection->isClosed())
        service(connection);
}

// Runs after each read on all the input gathered so far. It returns without an answer while bytes
// are missing, and the request deadline limits how long that can go on. Once the header block is
// accepted, hasHead() skips its checks on later calls.
void MCPHTTPTransport::State::processInput(const ConnectionPtr& connection)
{
    const std::string& input = connection->input();
    if (!connection->hasHead()) {
        // Only the first 16 KiB are searched: a block of exactly 16,384 bytes passes, while one
        // that ends a byte later gets 413 even if it arrived whole.
        const std::optional<size_t> headerLength = MCPHTTPRequest::HeaderLength(
            std::string_view(input).substr(0, MCPHTTPRequest::kMaxHeaderBytes));
        if (!headerLength) {
            if (input.size() >= MCPHTTPRequest::kMaxHeaderBytes)
                answer(connection, StatusAnswer(413));
            return;
        }
        const std::string_view head(input.data(), *headerLength);
        if (!Utf16::IsValidUtf8(head)) {
            answer(connection, StatusAnswer(400));
            return;
        }
        const MCPHTTPRequest request = MCPHTTPRequest::Parse(head);
        if (const int status = request.check(boundPort, token); status != MCPHTTPRequest::kAccepted) {
            answer(connection, StatusAnswer(status));
            return;
        }
        if (request.isStream()) {
            openStream(connection);
            return;
        }
        // check() has already refused a bad or oversized Content-Length, so the second value is
        // usable without looking at the status.
        connection->setHead(*headerLength, request.contentLength().second);
    }
    // The header block is part of the input, so the subtraction cannot wrap. With a 200-byte
    // header and a 50-byte body, 230 bytes of input give 30 and wait for more; at 260 the substr
    // below leaves out the last 10.
    if (input.size() - connection->headerLength() < connection->bodyLength())
        return;
    std::string body = input.substr(connection->headerLength(), connection->bodyLength());
    if (!Utf16::IsValidUtf8(body)) {
        answer(connection, StatusAnswer(400));
        return;
    }
    // Entered before the hand-over, because finish() accepts a reply only for a connection in
    // Waiting.
    connection->enter(Phase::Waiting, Clock::now() + parkedTimeout);
    ++queuedForMainQueue;
    platform::MainQueue::Async([alive = boost::weak_ptr<State*>(alive), connection, body = std::move(body)] {
        if (const boost::shared_ptr<State*> state = alive.lock())
            (*state)->handleRequestJSON(body, connection);
    });
}

// Only queues the bytes. They leave when service() runs: onEvent() calls it after processInput(),
// and finish() calls it itself.
void MCPHTTPTransport::State::answer(const ConnectionPtr& connection, std::string bytes)
{
    connection->enter(Phase::Answering, Clock::now() + kAnswerTimeout);
    connection->queue(bytes, std::numeric_limits<size_t>::max());
}

void MCPHTTPTransport::State::openStream(const ConnectionPtr& connection)
{
    // The latest possible time point keeps sweep() from expiring an open stream.
    connection->enter(Phase::Streaming, Clock::time_point::max());
    // Queued before the main queue learns of the stream, so the head precedes every event.
    connection->queue(kStreamHead, kMaxStreamBacklog);
    ++queuedForMainQueue;
    platform::MainQueue::Async([alive = boost::weak_ptr<State*>(alive), connection] {
        if (const boost::shared_ptr<State*> state = alive.lock())
            (*state)->registerSSEConnection(connection);
    });
}

// Sends what it can, starts the closing sequence once an answer is fully out, then adjusts the
// watched events. Callers must pass an open connection, since the map lookup below would otherwise
// create an entry for a dead one.
void MCPHTTPTransport::State::service(const ConnectionPtr& connection)
{
    if (!connection->flush()) {
        drop(connection);
        return;
    }
    if (!connection->hasOutput() && connection->phase() == Phase::Answering) {
        if (connection->inputEnded()) {
            drop(connection);
            return;
        }
        // Closing with unread input would reset the connection and could destroy the
        // answer on its way: end the sending side and read until the client closes.
        connection->shutdownWrite();
        connection->enter(Phase::Draining, Clock::now() + kLingerTimeout);
    }
    // POLLOUT is asked for only while output is left, as an idle socket is almost always writable
    // and would wake the loop without end. A mask of 0 is still useful: poll reports hang-ups and
    // errors regardless.
    const short events
        = short((connection->inputEnded() ? 0 : POLLIN) | (connection->hasOutput() ? POLLOUT : 0));
    Entry& entry = connections[connection->fd()];
    if (entry.events == events)
        return;
    entry.events = events;
    const int fd = connection->fd();
    loop.Watch(fd, events, [this, fd](short revents) { onEvent(fd, revents); });
}

// Calling it twice is harmless. The loop and the map let go of the descriptor before it is closed,
// because the next accept may receive the same number.
void MCPHTTPTransport::State::drop(const ConnectionPtr& connection)
{
    if (connection->isClosed())
        return;
    loop.Unwatch(connection->fd());
    connections.erase(connection->fd());
    connection->close();
}

void MCPHTTPTransport::State::sweep()
{
    if (acceptPaused && serverFd >= 0) {
        acceptPaused = false;
        watchListener();
    }
    const Clock::time_point now = Clock::now();
    // Collected first, because drop() erases from the map and would invalidate the iterator of
    // this loop.
    std::vector<ConnectionPtr> expired;
    for (const auto& [fd, entry] : connections) {
        if (entry.connection->deadline() <= now)
            expired.push_back(entry.connection);
    }
    for (const ConnectionPtr& connection : expired)
        drop(connection);
}

// The phase is checked here, on the poll thread, because the connection may have expired or been
// answered since the reply was posted. A second answer is discarded.
void MCPHTTPTransport::State::finish(const ConnectionPtr& connection, std::string bytes)
{
    if (connection->isClosed() || connection->phase() != Phase::Waiting)
        return;
    answer(connection, std::move(bytes));
    service(connection);
}

void MCPHTTPTransport::State::streamEvent(const ConnectionPtr& connection, std::string bytes)
{
    if (connection->isClosed() || connection->phase() != Phase::Streaming)
        return;
    // A client that stopped reading is dropped rather than buffered without end.
    if (!connection->queue(bytes, kMaxStreamBacklog)) {
        drop(connection);
        return;
    }
    service(connection);
}

// Sorts a message into three cases: taken with 202, unreadable, or a request that is parked for
// its reply. For example, id 7 with a result gets 202, while id 7 with a method is parked.
void MCPHTTPTransport::State::handleRequestJSON(const std::string& body, const ConnectionPtr& connection)
{
    if (!listening || connection->isClosed())
        return;
    const std::optional<MCPRequest> request = MCPRequest::fromJSON(body);
    // A notification, or a response to a request of ours, is taken without a reply.
    const bool isResponse = request && !request->method() && (request->result() || request->error());
    if (request && (!request->requestId() || isResponse)) {
        postAnswer(connection, StatusAnswer(202));
        server.processRequest(&*request, self);
        return;
    }
    // Text that is no JSON message gets its error (id null) as the answer of this POST.
    if (!request) {
        park(JsonValue(), connection);
        server.process(body, self);
        return;
    }
    // Parked before processing, because the reply may arrive before processRequest returns, and
    // response() would then find no connection for it.
    park(*request->requestId(), connection);
    server.processRequest(&*request, self);
}

void MCPHTTPTransport::State::registerSSEConnection(const ConnectionPtr& connection)
{
    if (!listening || connection->isClosed())
        return;
    if (sseConnection && sseConnection != connection)
        postClose(sseConnection);
    sseConnection = connection;
}

// A message whose id is parked answers that POST. Otherwise a reply without a method is discarded,
// and anything else goes to the event stream, or nowhere when none is open.
void MCPHTTPTransport::State::response(const MCPMessage& message)
{
    pruneClosed();
    if (const JsonValue* id = message.requestId()) {
        const auto parked = std::find_if(pendingConnections.begin(), pendingConnections.end(),
            [id](const auto& entry) { return SameId(entry.first, *id); });
        if (parked != pendingConnections.end()) {
            postAnswer(parked->second, JSONAnswer(message.json()));
            pendingConnections.erase(parked);
            return;
        }
        // A reply whose client is gone has nowhere else to go.
        if (!message.method())
            return;
    }
    if (!sseConnection)
        return;
    // The stream is captured by value, since a newer GET may replace sseConnection before the
    // block runs. The blank line marks the end of the event.
    loop.Post([this, connection = sseConnection, event = "data: " + message.json() + "\n\n"]() mutable {
        streamEvent(connection, std::move(event));
    });
}

// Ids compare by type as well as value, so the number 1 and the text "1" can be parked side by
// side.
void MCPHTTPTransport::State::park(JsonValue id, const ConnectionPtr& connection)
{
    // An equal id replaces the earlier request, whose client then gets no answer.
    std::erase_if(pendingConnections, [&](const auto& entry) {
        if (!SameId(entry.first, id))
            return false;
        postClose(entry.second);
        return true;
    });
    pendingConnections.emplace_back(std::move(id), connection);
}

// The poll thread closes connections without telling the main queue, so the dead ones are removed
// here before a reply is matched.
void MCPHTTPTransport::State::pruneClosed()
{
    std::erase_if(pendingConnections, [](const auto& entry) { return entry.second->isClosed(); });
    if (sseConnection && sseConnection->isClosed())
        sseConnection.reset();
}

void MCPHTTPTransport::State::postAnswer(const ConnectionPtr& connection, std::string bytes)
{
    loop.Post(
        [this, connection, bytes = std::move(bytes)]() mutable { finish(connection, std::move(bytes)); });
}

// The client gets no status, only the end of its connection.
void MCPHTTPTransport::State::postClose(const ConnectionPtr& connection)
{
    loop.Post([this, connection] { drop(connection); });
}

MCPHTTPTransport::MCPHTTPTransport(MCPServer& server, uint16_t port)
    : state_(std::make_unique<State>(*this, server, port))
{
}

MCPHTTPTransport::~MCPHTTPTransport() { stop(); }

bool MCPHTTPTransport::start() { return state_->start(); }

void MCPHTTPTransport::stop() { state_->stop(); }

bool MCPHTTPTransport::isValid() const { return state_->listening; }

void MCPHTTPTransport::response(const MCPMessage& message) { state_->response(message); }

uint16_t MCPHTTPTransport::boundPort() const { return state_->boundPort; }

void MCPHTTPTransport::setTimeoutsForTesting(milliseconds request, milliseconds parked)
{
    state_->requestTimeout = request;
    state_->parkedTimeout = parked;
}

// The counters are read one after another, so they need not belong to the same moment.
MCPHTTPTransport::Activity MCPHTTPTransport::activityForTesting() const
{
    return {state_->ticks, state_->listenerWakeUps, state_->queuedForMainQueue};
}
