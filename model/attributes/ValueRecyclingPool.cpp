/*
 * Gathers values under a lock and passes them on in batches through a block posted to the main
 * queue.
 */
#include "model/attributes/ValueRecyclingPool.h"

#include "model/attributes/ValueReclaimer.h"
#include "platform/dispatch/MainQueue.h"

#include <boost/make_shared.hpp>

ValueRecyclingPool::ValueRecyclingPool() = default;

// Inside a destructor the call reaches this class's own Drain, not an override.
ValueRecyclingPool::~ValueRecyclingPool() { Drain(); }

void ValueRecyclingPool::Add(OwnedValue value)
{
    if (!value)
        return;
    const std::lock_guard hold(lock_);
    pending_.push_back(std::move(value));
    // Stored under the lock, so PoolSize can read it without locking.
    count_.store(pending_.size());
}

void ValueRecyclingPool::Drain()
{
    // Shared ownership keeps the block copyable, although the handles can only be moved.
    auto batch = boost::make_shared<std::vector<OwnedValue>>();
    {
        const std::lock_guard hold(lock_);
        batch->swap(pending_);
        count_.store(0);
    }
    if (batch->empty())
        return;
    // The block holds its own batch, so it may run after the pool (and its document)
    // are gone.
    platform::MainQueue::Async([batch] { ValueReclaimer::Retire(std::move(*batch)); });
}

void ValueRecyclingPool::DrainIfNeeded()
{
    if (PoolSize() >= kDrainThreshold)
        Drain();
}

std::size_t ValueRecyclingPool::PoolSize() const { return count_.load(); }
