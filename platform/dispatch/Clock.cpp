/*
 * Gives seconds from the steady clock, or from a mutex-guarded count that only Advance moves.
 */
#include "platform/dispatch/Clock.h"

#include <chrono>
#include <cmath>

namespace platform {

SystemClock& SystemClock::Shared()
{
    static SystemClock clock;
    return clock;
}

double SystemClock::Now() const
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceStart).count();
}

double ManualClock::Now() const
{
    const std::lock_guard lock(mutex_);
    return now_;
}

void ManualClock::Advance(double seconds)
{
    // NaN < 0.0 is false, so the sign test alone would let NaN in and now_ would stay NaN.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        return;
    }
    const std::lock_guard lock(mutex_);
    now_ += seconds;
}

} // namespace platform
