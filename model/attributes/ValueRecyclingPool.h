#pragma once

#include "model/attributes/Value.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

// A document's deferred disposal of replaced values: a value replaced in a note may
// still be read on another thread, so it waits here until enough have gathered, then goes
// in one batch to the main queue, where the reclaimer frees it once no reader that might
// hold it is still reading.
class ValueRecyclingPool {
public:
    // Drains below this many pending values are left for later.
    static constexpr std::size_t kDrainThreshold = 1000;

    ValueRecyclingPool();
    // Drains whatever is pending, however few.
    virtual ~ValueRecyclingPool();
    ValueRecyclingPool(const ValueRecyclingPool&) = delete;
    ValueRecyclingPool& operator=(const ValueRecyclingPool&) = delete;

    // Takes ownership of the value; from any thread. A null value is ignored.
    virtual void Add(OwnedValue value);
    // Hands every pending value to the main queue, which retires them in order; values
    // added afterwards wait for the next drain.
    virtual void Drain();
    // Drains when kDrainThreshold or more values are pending.
    virtual void DrainIfNeeded();
    // The momentary number of pending values.
    virtual std::size_t PoolSize() const;

private:
    std::mutex lock_;
    std::vector<OwnedValue> pending_;
    std::atomic<std::size_t> count_{0};
};
