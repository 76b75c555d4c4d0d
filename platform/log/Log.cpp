#include "platform/log/Log.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cerrno>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Never destroyed: threads may still log while static destructors run at exit.
struct LogState {
    std::mutex sinkMutex;
    boost::shared_ptr<const Log::Sink> sink;
    std::mutex writeMutex;
};

LogState& State()
{
    static LogState* const state = new LogState;
    return *state;
}

std::string MakeLine(std::string_view area, std::string_view message)
{
    std::string line;
    line.reserve(area.size() + message.size() + 3);
    line.append(area);
    line.append(": ");
    for (const char c : message) {
        line.push_back(c == '\n' || c == '\r' ? ' ' : c);
    }
    return line;
}

// One write call per line where the system allows it; the lock keeps lines whole even
// when the descriptor takes a long line in parts.
void WriteToStandardError(std::string line)
{
    line.push_back('\n');
    const std::lock_guard lock(State().writeMutex);
    const char* rest = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, rest, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        rest += written;
        left -= static_cast<std::size_t>(written);
    }
}

} // namespace

void Log::Write(std::string_view area, std::string_view message)
{
    std::string line = MakeLine(area, message);
    boost::shared_ptr<const Sink> sink;
    {
        const std::lock_guard lock(State().sinkMutex);
        sink = State().sink;
    }
    if (sink) {
        (*sink)(line);
        return;
    }
    WriteToStandardError(std::move(line));
}

void Log::SetSink(Sink sink)
{
    boost::shared_ptr<const Sink> replacement;
    if (sink) {
        replacement = boost::make_shared<const Sink>(std::move(sink));
    }
    const std::lock_guard lock(State().sinkMutex);
    State().sink.swap(replacement);
}

} // namespace platform
