#pragma once

#include "platform/dispatch/Executor.h"

#include <atomic>
#include <cstdint>

namespace platform {

class OperationQueue;

// A piece of work for an OperationQueue: a block with a queue priority and a cancel flag.
// It runs at most once; cancelled before it starts, it finishes without running its block.
// Kinds of work that carry data of their own derive from it.
class Operation {
public:
    enum class Priority : int32_t { VeryLow = -8, Low = -4, Normal = 0, High = 4, VeryHigh = 8 };

    explicit Operation(Block block);
    virtual ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // Read when the operation is added to a queue.
    Priority QueuePriority() const;
    void SetQueuePriority(Priority priority);

    // May come from any thread; an operation already running sees the flag and may stop early.
    void Cancel();
    bool IsCancelled() const;

    // True once the block has returned, or once the queue reached the operation cancelled.
    bool IsFinished() const;

private:
    friend class OperationQueue;

    // Claims the operation for one queue; false when it was added before.
    bool MarkAdded();
    // Runs the block unless cancelled, then lets go of it and of what it captured.
    void Run();

    Block block_;
    std::atomic<Priority> priority_{Priority::Normal};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> added_{false};
};

} // namespace platform
