/*
 * Runs operations over an executor through slots. Adding an operation or resuming the queue calls
 * StartSlots, which hands RunSlot tasks to the executor; each slot keeps taking the first waiting
 * operation until none is left or the queue is suspended. One mutex guards the waiting lists and
 * the counts, and it is released while an operation runs. Slots share ownership of the state, so
 * they can outlive the queue object.
 */
#include "platform/dispatch/OperationQueue.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

// Shared by the queue and the slots it has started on the executor. A slot is one task on
// the executor that runs waiting operations one after another; there are never more slots
// than the concurrency limit.
struct OperationQueue::State {
    // A limit of 0 is stored as kUnlimited, so MaxConcurrentOperationCount() then reports -1.
    State(int32_t maxConcurrentOperationCount, Executor& executor)
        : executor(executor),
          limit(maxConcurrentOperationCount < 1 ? kUnlimited : maxConcurrentOperationCount)
    {
    }

    std::size_t SlotLimit() const
    {
        return limit < 1 ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(limit);
    }

    std::size_t Count() const { return waitingCount + running; }

    // Call with the mutex held and waitingCount above zero; an empty map has no first entry to
    // take from.
    boost::shared_ptr<Operation> TakeNext()
    {
        const auto first = waiting.begin();
        boost::shared_ptr<Operation> operation = std::move(first->second.front());
        first->second.pop_front();
        // Empty lists are erased so that begin() always leads to a list with an operation in it.
        if (first->second.empty()) {
            waiting.erase(first);
        }
        --waitingCount;
        return operation;
    }

    Executor& executor;
    const int32_t limit;
    mutable std::mutex mutex;
    std::condition_variable allFinished;
    // By priority, highest first; within one priority in the order added.
    std::map<int32_t, std::deque<boost::shared_ptr<Operation>>, std::greater<>> waiting;
    std::size_t waitingCount = 0;
    std::size_t running = 0;
    std::size_t slots = 0;
    bool suspended = false;
};

OperationQueue::OperationQueue(int32_t maxConcurrentOperationCount, Executor& executor)
    : state_(boost::make_shared<State>(maxConcurrentOperationCount, executor))
{
}

void OperationQueue::AddOperation(boost::shared_ptr<Operation> operation)
{
    if (!operation || !operation->MarkAdded()) {
        return;
    }
    {
        const std::lock_guard lock(state_->mutex);
        const auto priority = static_cast<int32_t>(operation->QueuePriority());
        state_->waiting[priority].push_back(std::move(operation));
        ++state_->waitingCount;
    }
    // Called after the lock is released, since StartSlots takes the same mutex.
    StartSlots(state_);
}

void OperationQueue::AddOperationWithBlock(Block block)
{
    AddOperation(boost::make_shared<Operation>(std::move(block)));
}

int32_t OperationQueue::MaxConcurrentOperationCount() const { return state_->limit; }

bool OperationQueue::IsSuspended() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->suspended;
}

void OperationQueue::SetSuspended(bool suspended)
{
    {
        const std::lock_guard lock(state_->mutex);
        state_->suspended = suspended;
    }
    if (!suspended) {
        StartSlots(state_);
    }
}

std::size_t OperationQueue::OperationCount() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->Count();
}

void OperationQueue::CancelAllOperations()
{
    const std::lock_guard lock(state_->mutex);
    for (const auto& [priority, operations] : state_->waiting) {
        for (const auto& operation : operations) {
            operation->Cancel();
        }
    }
}

void OperationQueue::WaitUntilAllOperationsAreFinished()
{
    std::unique_lock lock(state_->mutex);
    if (state_->Count() == 0) {
        return;
    }
    const ThreadPool::BlockingScope blocking;
    state_->allFinished.wait(lock, [this] { return state_->Count() == 0; });
}

// Starts as many slots as there are waiting operations that no slot will reach, within the
// limit. The executor may run a slot at once, so it is called without the lock.
void OperationQueue::StartSlots(const boost::shared_ptr<State>& state)
{
    std::size_t count = 0;
    {
        const std::lock_guard lock(state->mutex);
        if (state->suspended) {
            return;
        }
        // Free slots are those not running an operation now; they will look for waiting work
        // themselves. With a limit of 4, 5 waiting, 2 slots and 1 running: free is 1, unserved 4,
        // room 2, so 2 slots start.
        const std::size_t free = state->slots - state->running;
        const std::size_t unserved = state->waitingCount > free ? state->waitingCount - free : 0;
        count = std::min(unserved, state->SlotLimit() - state->slots);
        // Counted before the executor is called, so that a concurrent StartSlots sees these slots
        // as taken and the limit holds.
        state->slots += count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        state->executor.Execute([state] { RunSlot(state); });
    }
}

void OperationQueue::RunSlot(const boost::shared_ptr<State>& state)
{
    std::unique_lock lock(state->mutex);
    // Tested again under the lock each time round, since another slot may have taken the last
    // operation or the queue may have been suspended meanwhile.
    while (!state->suspended && state->waitingCount > 0) {
        boost::shared_ptr<Operation> operation = state->TakeNext();
        ++state->running;
        lock.unlock();
        operation->Run();
        // Let go of while unlocked, because destroying the operation may run code that calls this
        // queue, and before running falls, so that waiters wake only after this reference is gone.
        operation.reset();
        lock.lock();
        --state->running;
        if (state->Count() == 0) {
            state->allFinished.notify_all();
        }
    }
    // Still under the lock that found nothing to take: an operation added next sees this slot gone
    // and starts a new one, instead of counting on a slot that is leaving.
    --state->slots;
}

} // namespace platform
