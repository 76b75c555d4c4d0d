#pragma once

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Executor.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>

namespace platform {

class TimerScheduler;

// A one-shot timer: its block runs once, on the main queue, no earlier than the interval
// after arming. Repeating work re-arms a new timer from its block. Until it fires or is
// invalidated, the timer keeps what its block captures alive; then it lets go of it. One
// timer thread serves every timer on the system clock; on a manual clock (ManualDispatch)
// a timer comes due when the test advances the clock.
class Timer {
    struct Key {
        explicit Key() = default;
    };

public:
    // interval is in seconds; negative or NaN counts as 0, and very long ones are shortened
    // to about thirty years.
    static boost::shared_ptr<Timer> Schedule(double interval, Block block);

    // The clock that timers follow: the system clock unless a test drives them by hand.
    static const Clock& CurrentClock();

    // False once the timer has fired (its block is running or has run) or was invalidated.
    bool IsValid() const;
    // Cancels the timer if it has not fired; safe from any thread.
    void Invalidate();

    Timer(Key, double deadline, uint64_t order, Block block);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    friend class TimerScheduler;
    friend class ManualDispatch;

    // Makes timers follow clock (null: the system clock again); armed timers are invalidated,
    // since their deadlines belong to the old clock.
    static void UseClock(ManualClock* clock);
    // Posts the timers that the manual clock in use has brought due.
    static void PostDue();

    // Marks the timer spent and lets go of its block; false when it was spent already.
    bool Disarm();
    void Fire();

    const double deadline_;
    const uint64_t order_;
    Block block_;
    std::atomic<bool> valid_{true};
};

} // namespace platform
