#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One accepted connection to the MCP endpoint: its socket, the bytes received
// and the bytes still to send, its phase and the moment it expires. Used on the
// poll thread only, except isClosed, which the main queue asks before handing it
// an answer.
class MCPHTTPConnection {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    enum class Phase {
        Reading, // the request is still arriving
        Waiting, // complete; its reply is awaited from the main queue
        Streaming, // the event stream
        Answering, // the final answer is being sent
        Draining, // answered; what the peer still sends is read and dropped until it closes
    };
    enum class ReadResult { Data, Ended, Failed };

    MCPHTTPConnection(int fd, TimePoint deadline);
    ~MCPHTTPConnection();
    MCPHTTPConnection(const MCPHTTPConnection&) = delete;
    MCPHTTPConnection& operator=(const MCPHTTPConnection&) = delete;

    int fd() const { return fd_; }
    Phase phase() const { return phase_; }
    TimePoint deadline() const { return deadline_; }
    void enter(Phase phase, TimePoint deadline);
    bool isClosed() const { return closed_.load(); }
    bool inputEnded() const { return inputEnded_; }

    // Reads what the socket holds: kept while the request is arriving, dropped afterwards.
    ReadResult readAvailable();
    const std::string& input() const { return input_; }
    // The request head once it has been read and accepted: its length and the body's.
    void setHead(size_t headerLength, uint64_t bodyLength);
    bool hasHead() const { return headerLength_ > 0; }
    size_t headerLength() const { return headerLength_; }
    uint64_t bodyLength() const { return bodyLength_; }

    // Adds bytes to send; false (and nothing added) when more than limit would wait.
    bool queue(std::string_view bytes, size_t limit);
    // Sends what waits as far as the socket takes it now; false when a send failed.
    bool flush();
    bool hasOutput() const { return !output_.empty(); }
    void shutdownWrite() const;
    void close();

private:
    int fd_;
    TimePoint deadline_;
    Phase phase_ = Phase::Reading;
    std::string input_;
    std::string output_;
    size_t headerLength_ = 0;
    uint64_t bodyLength_ = 0;
    bool inputEnded_ = false;
    std::atomic<bool> closed_ = false;
};
