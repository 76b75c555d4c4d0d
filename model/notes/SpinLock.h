#pragma once

#include <atomic>
#include <thread>

// A one-byte lock for the note's small tables, whose holders only scan or patch a few
// entries: a 40-byte mutex would cost more than what it guards. Waiters yield after a
// short spin, so a holder that lost its core is not starved. Meets BasicLockable, so
// std::lock_guard works with it; not recursive.
class SpinLock {
public:
    void lock() noexcept
    {
        for (int spins = 0; flag_.exchange(true, std::memory_order_acquire); ++spins) {
            while (flag_.load(std::memory_order_relaxed)) {
                if (++spins > kSpinsBeforeYield)
                    std::this_thread::yield();
            }
        }
    }
    bool try_lock() noexcept { return !flag_.exchange(true, std::memory_order_acquire); }
    void unlock() noexcept { flag_.store(false, std::memory_order_release); }

private:
    static constexpr int kSpinsBeforeYield = 64;
    std::atomic<bool> flag_{false};
};
