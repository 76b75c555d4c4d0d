#pragma once

#include "platform/dispatch/Clock.h"

namespace platform {

// Puts the main queue and the timers in a test's hands for its lifetime: the calling
// thread becomes the main thread, main-queue blocks wait for MainQueue::RunPending(), and
// timers follow a manual clock that only Advance moves. One at a time.
class ManualDispatch {
public:
    ManualDispatch();
    // Lets go of blocks and timers still pending and gives timers the system clock again.
    ~ManualDispatch();
    ManualDispatch(const ManualDispatch&) = delete;
    ManualDispatch& operator=(const ManualDispatch&) = delete;

    // Moves the clock on; timers that come due post their blocks to the main queue in
    // deadline order, ties in the order they were armed.
    void Advance(double seconds);

private:
    ManualClock clock_;
};

} // namespace platform
