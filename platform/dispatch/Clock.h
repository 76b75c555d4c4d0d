#pragma once

#include <mutex>

namespace platform {

// Time as timers and pacing see it: seconds on a monotonic scale whose zero means nothing,
// so only differences count.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// The machine's monotonic clock.
class SystemClock final : public Clock {
public:
    static SystemClock& Shared();
    double Now() const override;
};

// A clock that stands still until a test advances it; it starts at zero.
class ManualClock final : public Clock {
public:
    double Now() const override;
    // Negative or non-finite steps are ignored: time never runs backwards.
    void Advance(double seconds);

private:
    mutable std::mutex mutex_;
    double now_ = 0.0;
};

} // namespace platform
