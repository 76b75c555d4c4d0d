/*
 * Keeps a block with atomic flags, so that other threads can cancel or query it while a queue runs
 * it.
 */
#include "platform/dispatch/Operation.h"

#include <utility>

namespace platform {

Operation::Operation(Block block) : block_(std::move(block)) {}

Operation::~Operation() = default;

Operation::Priority Operation::QueuePriority() const { return priority_.load(); }

void Operation::SetQueuePriority(Priority priority) { priority_.store(priority); }

void Operation::Cancel() { cancelled_.store(true); }

bool Operation::IsCancelled() const { return cancelled_.load(); }

bool Operation::IsFinished() const { return finished_.load(); }

// exchange returns the old value, so of two threads adding the operation at once only one gets
// true.
bool Operation::MarkAdded() { return !added_.exchange(true); }

void Operation::Run()
{
    Block block = std::move(block_);
    block_ = nullptr;
    if (!IsCancelled() && block) {
        block();
    }
    // Captures are released before the flag is set, so they are gone once IsFinished() is true.
    block = nullptr;
    finished_.store(true);
}

} // namespace platform
