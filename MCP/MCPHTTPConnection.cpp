/*
 * Moves bytes between one socket and two memory buffers without blocking the calling thread. Input
 * is gathered while the phase is Reading; replies are queued under a limit and flushed as the
 * socket takes them. The caller chooses phases and deadlines, which are only stored here.
 */
#include "MCP/MCPHTTPConnection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {
constexpr size_t kReadChunk = 16 * 1024;
}

MCPHTTPConnection::MCPHTTPConnection(int fd, TimePoint deadline) : fd_(fd), deadline_(deadline) {}

MCPHTTPConnection::~MCPHTTPConnection() { close(); }

void MCPHTTPConnection::enter(Phase phase, TimePoint deadline)
{
    phase_ = phase;
    deadline_ = deadline;
}

MCPHTTPConnection::ReadResult MCPHTTPConnection::readAvailable()
{
    char chunk[kReadChunk];
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
        if (phase_ == Phase::Reading)
            input_.append(chunk, size_t(got));
        return ReadResult::Data;
    }
    if (got == 0) {
        inputEnded_ = true;
        return ReadResult::Ended;
    }
    // Nothing to read now, or an interrupted call, is no failure: Data can therefore come back
    // with input_ unchanged.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return ReadResult::Data;
    return ReadResult::Failed;
}

void MCPHTTPConnection::setHead(size_t headerLength, uint64_t bodyLength)
{
    headerLength_ = headerLength;
    bodyLength_ = bodyLength;
}

bool MCPHTTPConnection::queue(std::string_view bytes, size_t limit)
{
    if (output_.size() + bytes.size() > limit)
        return false;
    output_.append(bytes);
    return true;
}

bool MCPHTTPConnection::flush()
{
    while (!output_.empty()) {
        const ssize_t sent = ::send(fd_, output_.data(), output_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            output_.erase(0, size_t(sent));
            continue;
        }
        // A full socket buffer counts as success; the rest stays in output_ for a later flush.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (sent < 0 && errno == EINTR)
            continue;
        return false;
    }
    return true;
}

void MCPHTTPConnection::shutdownWrite() const { ::shutdown(fd_, SHUT_WR); }

void MCPHTTPConnection::close()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    // Makes a second close, such as the destructor's, do nothing; the number may by then belong to
    // another descriptor.
    fd_ = -1;
    closed_ = true;
}
