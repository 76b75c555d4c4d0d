#pragma once

#include <functional>
#include <memory>

// A thread of its own that waits on descriptors with poll(2) and runs their
// handlers: the MCP transports read and write their sockets and pipes here, so
// no descriptor work ever blocks the main queue.
class MCPPollLoop {
public:
    // Called on the loop thread with the poll revents of the descriptor.
    using Handler = std::function<void(short revents)>;

    MCPPollLoop();
    // Stops the thread and waits for it; handlers never run afterwards.
    ~MCPPollLoop();
    MCPPollLoop(const MCPPollLoop&) = delete;
    MCPPollLoop& operator=(const MCPPollLoop&) = delete;

    // Watches fd for events (POLLIN, POLLOUT or both), replacing an earlier watch of it.
    // Callable from any thread, the loop thread included.
    void Watch(int fd, short events, Handler handler);
    // Stops watching fd. Once it returns on another thread, the handler of fd is not
    // running and will not run again; on the loop thread it takes effect at once.
    void Unwatch(int fd);
    // Runs block on the loop thread, soon, in the order posted.
    void Post(std::function<void()> block);
    bool IsLoopThread() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
