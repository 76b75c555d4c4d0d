/*
 * Runs one thread that alternates between running posted blocks and waiting in poll for the
 * watched descriptors. Other threads change the watches and blocks under the mutex, then write a
 * byte to a pipe that the poll also covers, so that it returns and the next pass takes a new
 * snapshot. Handlers and blocks run with the mutex released, which lets them call back into the
 * loop.
 */
#include "MCP/MCPPollLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

struct MCPPollLoop::State {
    struct Watch {
        short events = 0;
        std::shared_ptr<Handler> handler;
    };

    std::mutex mutex;
    std::condition_variable handlerDone;
    std::map<int, Watch> watches;
    std::vector<std::function<void()>> posted;
    // The descriptor whose handler runs now, and the one that runs it.
    int runningFd = -1;
    // Checked at the start of a pass before the posted blocks are taken, so blocks still queued at
    // that moment are dropped.
    bool stopping = false;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::thread thread;

    void Wake() const {
        const char byte = 1;
        // A full pipe already holds a wake-up; nothing is lost when this write fails.
        [[maybe_unused]] ssize_t written = ::write(wakeWrite, &byte, 1);
    }

    void DrainWake() const {
        char bytes[64];
        while (::read(wakeRead, bytes, sizeof bytes) > 0) {
        }
    }

    void Run() {
        std::vector<pollfd> fds;
        // The handler each descriptor had when poll began: a descriptor closed and reused
        // by a new watch meanwhile must not get the old one's events.
        std::vector<std::shared_ptr<Handler>> handlers;
        for (;;) {
            std::vector<std::function<void()>> blocks;
            fds.clear();
            handlers.clear();
            // Slot 0 is the wake pipe and its null handler keeps both vectors aligned: fds[i]
            // belongs to handlers[i].
            fds.push_back({wakeRead, POLLIN, 0});
            handlers.push_back(nullptr);
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    return;
                blocks.swap(posted);
                for (const auto& [fd, watch] : watches) {
                    fds.push_back({fd, watch.events, 0});
                    handlers.push_back(watch.handler);
                }
            }
            for (auto& block : blocks)
                block();
            // A block may have added or removed watches, so the snapshot is rebuilt before
            // polling.
            if (!blocks.empty())
                continue;
            // A signal only interrupts the wait; any other failure ends the thread.
            if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
                return;
            if (fds[0].revents != 0)
                DrainWake();
            for (size_t i = 1; i < fds.size(); ++i) {
                if (fds[i].revents != 0)
                    Dispatch(fds[i].fd, fds[i].revents, handlers[i]);
            }
        }
    }

    void Dispatch(int fd, short revents, const std::shared_ptr<Handler>& polled) {
        std::shared_ptr<Handler> handler;
        {
            std::lock_guard lock(mutex);
            auto found = watches.find(fd);
            // An earlier handler of the same pass may have removed or replaced this watch. Watch
            // allocates a new Handler each time, so comparing pointers tells a new watch from the
            // old one even on the same number.
            if (found == watches.end() || stopping || found->second.handler != polled)
                return;
            // This reference keeps the function alive while it runs, even if it unwatches or
            // replaces itself.
            handler = found->second.handler;
            runningFd = fd;
        }
        (*handler)(revents);
        {
            std::lock_guard lock(mutex);
            runningFd = -1;
        }
        handlerDone.notify_all();
    }
};

MCPPollLoop::MCPPollLoop() : state_(std::make_unique<State>()) {
    int pipeFds[2] = {-1, -1};
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) == 0) {
        state_->wakeRead = pipeFds[0];
        state_->wakeWrite = pipeFds[1];
    }
    state_->thread = std::thread([state = state_.get()] { state->Run(); });
}

MCPPollLoop::~MCPPollLoop() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->Wake();
    if (state_->thread.joinable()) {
        if (IsLoopThread())
            state_->thread.detach();
        else
            state_->thread.join();
    }
    ::close(state_->wakeRead);
    ::close(state_->wakeWrite);
}

void MCPPollLoop::Watch(int fd, short events, Handler handler) {
    {
        std::lock_guard lock(state_->mutex);
        state_->watches[fd] = {events, std::make_shared<Handler>(std::move(handler))};
    }
    state_->Wake();
}

void MCPPollLoop::Unwatch(int fd) {
    std::unique_lock lock(state_->mutex);
    state_->watches.erase(fd);
    // The loop thread must not wait here: inside the handler of fd it would wait for itself.
    // Another thread waits only if this very descriptor is being handled, so it must hold no lock
    // that the handler needs.
    if (!IsLoopThread())
        state_->handlerDone.wait(lock, [&] { return state_->runningFd != fd; });
    lock.unlock();
    state_->Wake();
}

void MCPPollLoop::Post(std::function<void()> block) {
    {
        std::lock_guard lock(state_->mutex);
        state_->posted.push_back(std::move(block));
    }
    state_->Wake();
}

bool MCPPollLoop::IsLoopThread() const {
    return std::this_thread::get_id() == state_->thread.get_id();
}
