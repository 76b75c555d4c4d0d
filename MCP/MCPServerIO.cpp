#include "MCP/MCPServerIO.h"

#include "MCP/MCPMessage.h"
#include "MCP/MCPPollLoop.h"
#include "MCP/MCPServer.h"
#include "foundation/unicode/Utf16.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// A line whose bytes are not all UTF-8 keeps every byte that is, with U+FFFD for each that is not.
std::string DecodedLine(std::string_view bytes)
{
    if (Utf16::IsValidUtf8(bytes))
        return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() + 8);
    size_t offset = 0;
    while (offset < bytes.size()) {
        const int32_t codePoint = Utf16::NextCodePoint(bytes, offset);
        if (codePoint < 0) {
            Utf16::AppendUtf8(text, U'\uFFFD');
            ++offset;
            continue;
        }
        Utf16::AppendUtf8(text, static_cast<char32_t>(codePoint));
    }
    return text;
}

} // namespace

struct MCPServerIO::State {
    MCPServerIO& transport;
    MCPServer& server;
    const int inputFd;
    const int outputFd;
    // Read on the loop thread while input is watched, and by isValid on any thread.
    std::atomic<bool> watching{false};
    // Once a write failed nothing more is written.
    bool outputBroken = false;
    // Bytes read and not yet ended by a line feed; the loop thread's alone.
    std::string inputBuffer;
    // Lines queued for the main queue reach the server only while this lives.
    boost::shared_ptr<char> alive = boost::make_shared<char>();
    std::unique_ptr<MCPPollLoop> loop;

    State(MCPServerIO& transport, MCPServer& server, int inputFd, int outputFd)
        : transport(transport), server(server), inputFd(inputFd), outputFd(outputFd)
    {
    }

    void handleStdinData()
    {
        char bytes[4096];
        // A stop asked for on the main queue ends the reading even while bytes keep coming.
        while (watching) {
            const ssize_t count = ::read(inputFd, bytes, sizeof bytes);
            if (count > 0) {
                inputBuffer.append(bytes, static_cast<size_t>(count));
                processCompleteLines();
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (count == 0)
                platform::Log::Write("MCP", "stdin closed, stopping MCP monitoring");
            else
                platform::Log::Write("MCP", "Error reading from stdin: " + ErrorText(errno));
            server.stdinBroke();
            return;
        }
    }

    void processCompleteLines()
    {
        size_t start = 0;
        for (size_t end = inputBuffer.find('\n'); end != std::string::npos;
             end = inputBuffer.find('\n', start)) {
            const std::string_view line(inputBuffer.data() + start, end - start);
            start = end + 1;
            if (!line.empty())
                queueLine(DecodedLine(line));
        }
        inputBuffer.erase(0, start);
    }

    void queueLine(std::string line)
    {
        platform::MainQueue::Async([weak = boost::weak_ptr<char>(alive), this, line = std::move(line)] {
            if (!weak.lock())
                return;
            server.process(line, transport);
        });
    }

    // Blocks until every byte is taken; false, and the server told, when the output fails.
    bool writeAllBytes(const char* bytes, size_t length)
    {
        while (length > 0) {
            const ssize_t written = ::write(outputFd, bytes, length);
            if (written >= 0) {
                bytes += written;
                length -= static_cast<size_t>(written);
                continue;
            }
            if (errno == EINTR)
                continue;
            // An output that shares its open file with the non-blocking input waits here.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd output{outputFd, POLLOUT, 0};
                ::poll(&output, 1, -1);
                continue;
            }
            platform::Log::Write("MCP", "stdout write failed: " + ErrorText(errno));
            outputBroken = true;
            server.stdoutBroke();
            return false;
        }
        return true;
    }
};

MCPServerIO::MCPServerIO(MCPServer& server, int inputFd, int outputFd)
    : state_(std::make_unique<State>(*this, server, inputFd, outputFd))
{
}

MCPServerIO::~MCPServerIO()
{
    stop();
    // The loop thread ends before the state it reads.
    state_->loop.reset();
}

bool MCPServerIO::start()
{
    // A closed output must fail the write, not end the application.
    ::signal(SIGPIPE, SIG_IGN);
    if (state_->watching)
        return true;
    if (::isatty(state_->inputFd)) {
        platform::Log::Write("MCP", "stdin is a terminal, skipping stdio transport");
        return false;
    }
    const int flags = ::fcntl(state_->inputFd, F_GETFL);
    if (flags < 0 || ::fcntl(state_->inputFd, F_SETFL, flags | O_NONBLOCK) < 0) {
        platform::Log::Write("MCP", "Failed to make stdin non-blocking: " + ErrorText(errno));
        return false;
    }
    if (!state_->loop)
        state_->loop = std::make_unique<MCPPollLoop>();
    state_->watching = true;
    state_->loop->Watch(state_->inputFd, POLLIN, [state = state_.get()](short) { state->handleStdinData(); });
    return true;
}

void MCPServerIO::stop()
{
    state_->watching = false;
    // Even when the input already ended, this waits for a read in progress: it may still
    // be telling the server so, and the server may be about to go.
    if (state_->loop)
        state_->loop->Unwatch(state_->inputFd);
}

bool MCPServerIO::isValid() const { return state_->watching; }

void MCPServerIO::response(const MCPMessage& message)
{
    if (state_->outputBroken)
        return;
    std::string line = message.json();
    line += '\n';
    state_->writeAllBytes(line.data(), line.size());
}
