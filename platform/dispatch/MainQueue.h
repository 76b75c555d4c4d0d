#pragma once

#include "platform/dispatch/Executor.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>

namespace platform {

// What the main queue needs of the event loop that drains it.
class MainQueueBackend {
public:
    virtual ~MainQueueBackend() = default;
    // Blocks are waiting: the loop should call MainQueue::RunPending() soon. Comes from any
    // thread, once per batch: not again until RunPending has begun.
    virtual void Wake() = 0;
};

// The process's queue of blocks for the main thread, where the interface lives and views
// update. Blocks posted from any thread run in the order posted, when the main thread's
// event loop (or a test) drains the queue.
class MainQueue {
public:
    static void Async(Block block);

    // Runs the blocks that were waiting when it began, in order, and returns how many ran;
    // blocks they post wait for the next call.
    static std::size_t RunPending();

    // Connects the event loop; the calling thread becomes the main thread.
    static void Attach(boost::shared_ptr<MainQueueBackend> backend);
    // Disconnects it; blocks still waiting are let go without running.
    static void Detach();
};

// True on the thread that drains the main queue: the one that attached its backend or,
// while none is attached, the process's initial thread.
bool IsMainThread();

} // namespace platform
