#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace platform::testing {

// How long a test waits for other threads before it calls the run a failure.
constexpr std::chrono::seconds kPatience{30};

// Counts arrivals from any thread; a test waits until enough have come, or gives up.
class Arrivals {
public:
    void Arrive()
    {
        const std::lock_guard lock(mutex_);
        ++count_;
        changed_.notify_all();
    }

    bool WaitFor(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return count_ >= count; });
    }

    std::size_t Count()
    {
        const std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t count_ = 0;
};

// Shut until the test opens it; work on other threads waits at it (never longer than the
// patience, so a failing test ends).
class Gate {
public:
    void Open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    bool Pass()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

} // namespace platform::testing
