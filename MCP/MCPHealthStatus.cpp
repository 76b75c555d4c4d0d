/*
 * Keeps the last posted health status of the MCP transports and announces each new one through the
 * notification center. post() swaps in a new immutable object under the mutex, so a reader holding
 * the one from currentStatus() keeps a consistent snapshot.
 */
#include "MCP/MCPHealthStatus.h"

#include "platform/notifications/NotificationCenter.h"

#include <boost/make_shared.hpp>

#include <mutex>

namespace {

// The standard input's reading thread posts as well as the main queue.
struct Current {
    std::mutex mutex;
    boost::shared_ptr<const MCPHealthStatus> status;
};

// The static is built on first use, and the language makes that initialization thread-safe.
Current& TheCurrent()
{
    static Current current;
    return current;
}

MCPHealthStatus Make(MCPPipeState in, MCPPipeState out, MCPPipeState http)
{
    MCPHealthStatus status;
    status.stdinState = in;
    status.stdoutState = out;
    status.httpState = http;
    return status;
}

} // namespace

MCPHealthStatus MCPHealthStatus::disabled() { return {}; }

MCPHealthStatus MCPHealthStatus::active()
{
    return Make(MCPPipeState::active, MCPPipeState::active, MCPPipeState::active);
}

MCPHealthStatus MCPHealthStatus::stdinBroken()
{
    return Make(MCPPipeState::broken, MCPPipeState::active, MCPPipeState::disabled);
}

MCPHealthStatus MCPHealthStatus::stdoutBroken()
{
    return Make(MCPPipeState::active, MCPPipeState::broken, MCPPipeState::disabled);
}

MCPHealthStatus MCPHealthStatus::disallowedWithStdinState(MCPPipeState stdinState)
{
    return Make(stdinState, MCPPipeState::disallowed, MCPPipeState::active);
}

boost::shared_ptr<const MCPHealthStatus> MCPHealthStatus::currentStatus()
{
    Current& current = TheCurrent();
    const std::lock_guard lock(current.mutex);
    return current.status;
}

void MCPHealthStatus::post(const MCPHealthStatus& status)
{
    {
        Current& current = TheCurrent();
        const std::lock_guard lock(current.mutex);
        current.status = boost::make_shared<const MCPHealthStatus>(status);
    }
    // The lock is released by now: observers run on this thread and may call currentStatus(),
    // which would otherwise deadlock on the mutex. They also get their own copy of the status,
    // which stays the posted one even if another thread has since replaced the current.
    platform::NotificationCenter::UserInfo userInfo;
    userInfo.emplace(std::string(MCPHealthStatusKey), status);
    platform::NotificationCenter::Default().Post(
        MCPHealthDidChangeNotification, nullptr, std::move(userInfo));
}
