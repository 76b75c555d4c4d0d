/*
 * Carries out one HTTP exchange over a non-blocking loopback socket. Send() runs Connect(),
 * SendAll() and Receive() in that order, and each of them calls WaitFor() when the socket is not
 * ready. Receive() only collects bytes; ParseAnswer() decides from the whole buffer whether the
 * answer is complete, needs more or is malformed. Failures travel as texts, and an empty error in
 * the Outcome means success, so a failure must always carry a non-empty text.
 */
#include "mcp-bridge/HttpPost.h"

#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::string_view kTimedOut = "The request to Vylanthor timed out";

// Closes the socket however the exchange ends.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::string SystemError(std::string_view what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

// Waits until the socket is ready for events; false on time-out (errno ETIMEDOUT) or failure.
bool WaitFor(int fd, short events, std::chrono::milliseconds timeout)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
        // An error or hang-up on the socket also counts as ready; the caller's next socket call
        // then reports it.
        if (ready > 0)
            return true;
        if (ready == 0) {
            errno = ETIMEDOUT;
            return false;
        }
        // After a signal poll() starts again with the full time-out, so the limit holds for a wait
        // without interruptions.
        if (errno != EINTR)
            return false;
    }
}

std::string FailureText(std::string_view what, int error)
{
    return error == ETIMEDOUT ? std::string(kTimedOut) : SystemError(what, error);
}

std::optional<std::string> Connect(int fd, uint16_t port, std::chrono::milliseconds timeout)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string what = "Could not connect to Vylanthor on 127.0.0.1:" + std::to_string(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return std::nullopt;
    // A non-blocking connect() normally reports EINPROGRESS and finishes in the background. Other
    // errors are final.
    if (errno != EINPROGRESS)
        return SystemError(what, errno);
    if (!WaitFor(fd, POLLOUT, timeout))
        return FailureText(what, errno);
    // Being writable means only that the attempt has ended. Its result, for example ECONNREFUSED,
    // has to be fetched through SO_ERROR.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return SystemError(what, errno);
    if (error != 0)
        return SystemError(what, error);
    return std::nullopt;
}

// Sends every byte; the failure text otherwise.
std::optional<std::string> SendAll(int fd, std::string_view bytes, std::chrono::milliseconds timeout)
{
    constexpr std::string_view what = "Could not send the request to Vylanthor";
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which ends the process by default. This way it is an EPIPE error.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd, POLLOUT, timeout))
                return FailureText(what, errno);
            continue;
        }
        return SystemError(what, errno);
    }
    return std::nullopt;
}

HttpPost::Outcome Receive(int fd, std::chrono::milliseconds timeout)
{
    constexpr std::string_view what = "Could not read the answer of Vylanthor";
    std::string received;
    char chunk[64 * 1024];
    bool closed = false;
    size_t awaited = 0;
    for (;;) {
        // awaited starts at 0 and stays there while the headers are incomplete, so each chunk is
        // parsed until they end; after that, parsing waits for the awaited size. Once closed is
        // set ParseAnswer() no longer asks for more, so the loop ends without another recv().
        if (closed || received.size() >= awaited) {
            HttpPost::Parse parse = HttpPost::ParseAnswer(received, closed);
            if (parse.progress == HttpPost::Progress::Complete)
                return {std::move(parse.answer), {}};
            if (parse.progress == HttpPost::Progress::Malformed)
                return {{}, std::string(HttpPost::kUnreadable)};
            awaited = parse.awaited;
        }
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            received.append(chunk, static_cast<size_t>(got));
            continue;
        }
        if (got == 0) {
            closed = true;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return {{}, SystemError(what, errno)};
        if (!WaitFor(fd, POLLIN, timeout))
            return {{}, FailureText(what, errno)};
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// "HTTP/1.x NNN" with an optional reason phrase; none otherwise.
std::optional<int> StatusFrom(std::string_view line)
{
    // "HTTP/1.1 200" is exactly 12 characters: the space is at index 8 and the digits at 9 to 11.
    // A reason phrase needs a space at index 12, which refuses "HTTP/1.1 2000".
    if (line.size() < 12 || !line.starts_with("HTTP/1.") || line[8] != ' ')
        return std::nullopt;
    if (line.size() > 12 && line[12] != ' ')
        return std::nullopt;
    int status = 0;
    const auto [end, error] = std::from_chars(line.data() + 9, line.data() + 12, status);
    // The lower bound also refuses "099" and a signed "-12", which from_chars() would accept as a
    // number.
    if (error != std::errc() || end != line.data() + 12 || status < 100)
        return std::nullopt;
    return status;
}

struct Head {
    int status = 0;
    // -1 without a Content-Length header.
    int64_t contentLength = -1;
};

// The status and length of a header block (without its blank line); none when
// either is malformed, or when two lengths disagree.
std::optional<Head> HeadFrom(std::string_view block)
{
    size_t lineEnd = block.find("\r\n");
    const std::optional<int> status = StatusFrom(block.substr(0, lineEnd));
    if (!status)
        return std::nullopt;
    Head head{*status, -1};
    while (lineEnd != std::string_view::npos) {
        // Moves past the previous line and its "\r\n". The last header has no line ending in this
        // block, so lineEnd becomes npos there; that line is still examined before the loop stops.
        block.remove_prefix(lineEnd + 2);
        lineEnd = block.find("\r\n");
        const std::string_view line = block.substr(0, lineEnd);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || !EqualsIgnoringCase(line.substr(0, colon), "content-length"))
            continue;
        const std::string_view value = Trimmed(line.substr(colon + 1));
        int64_t length = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        // The value must be one plain number, so "12, 12" is refused. A repeated header is
        // accepted when it agrees: 5 and 5 pass, 5 and 6 do not.
        if (value.empty() || error != std::errc() || end != value.data() + value.size() || length < 0
            || (head.contentLength >= 0 && head.contentLength != length))
            return std::nullopt;
        head.contentLength = length;
    }
    return head;
}

} // namespace

HttpPost::Outcome HttpPost::Send(const Request& request, std::chrono::milliseconds timeout)
{
    Socket connection(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (connection.fd() < 0)
        return {{}, SystemError("Could not open a connection to Vylanthor", errno)};
    if (std::optional<std::string> failure = Connect(connection.fd(), request.port, timeout))
        return {{}, std::move(*failure)};
    const std::optional<std::string> sendFailure = SendAll(connection.fd(), RequestText(request), timeout);
    // After a time-out there is no second wait for an answer. Any other send failure still goes on
    // to Receive().
    if (sendFailure && *sendFailure == kTimedOut)
        return {{}, *sendFailure};
    // The application may answer and close before it has read everything (a
    // request too large): its answer still counts.
    Outcome outcome = Receive(connection.fd(), timeout);
    // If no answer came either, the send failure is reported, since it happened first and the read
    // error may only follow from it.
    if (!outcome.ok() && sendFailure)
        outcome.error = *sendFailure;
    return outcome;
}

std::string HttpPost::RequestText(const Request& request)
{
    std::string text = "POST " + std::string(request.path) + " HTTP/1.1\r\n";
    text += "Host: 127.0.0.1:" + std::to_string(request.port) + "\r\n";
    text += "Content-Type: application/json\r\n";
    if (!request.token.empty())
        text += "Authorization: Bearer " + std::string(request.token) + "\r\n";
    text += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
    // Asks the peer to close after answering, which is what marks the end of a body sent without a
    // Content-Length.
    text += "Connection: close\r\n\r\n";
    text += request.body;
    return text;
}

HttpPost::Parse HttpPost::ParseAnswer(std::string_view received, bool peerClosed)
{
    const size_t blank = received.find("\r\n\r\n");
    if (blank == std::string_view::npos) {
        // Without the blank line the headers are unfinished, which is final once the peer has
        // closed or the size limit is passed.
        const bool hopeless = peerClosed || received.size() > kMaxHeaderBytes;
        return {hopeless ? Progress::Malformed : Progress::NeedMore, {}};
    }
    const std::optional<Head> head
        = blank <= kMaxHeaderBytes ? HeadFrom(received.substr(0, blank)) : std::nullopt;
    // Checking the announced length here refuses a huge body before it is received and keeps the
    // sums and the cast below in range.
    if (!head || head->contentLength > static_cast<int64_t>(kMaxBodyBytes))
        return {Progress::Malformed, {}};
    std::string_view body = received.substr(blank + 4);
    if (head->contentLength < 0) {
        if (body.size() > kMaxBodyBytes)
            return {Progress::Malformed, {}};
        // Without a length only the close can complete the answer, and only an oversized body can
        // spoil it earlier. The awaited size is the first at which the body exceeds its limit:
        // headers, the four bytes of the blank line, the limit and one more.
        if (!peerClosed)
            return {Progress::NeedMore, {}, blank + 4 + kMaxBodyBytes + 1};
        return {Progress::Complete, {head->status, std::string(body)}};
    }
    const auto length = static_cast<size_t>(head->contentLength);
    // With the blank line at offset 40 and a length of 10, 54 bytes are awaited. A close before
    // that means the body was cut short.
    if (body.size() < length)
        return {peerClosed ? Progress::Malformed : Progress::NeedMore, {}, blank + 4 + length};
    // Complete as soon as the length is reached, without waiting for the close. Bytes beyond it
    // are dropped.
    return {Progress::Complete, {head->status, std::string(body.substr(0, length))}};
}
