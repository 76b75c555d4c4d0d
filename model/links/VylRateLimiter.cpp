/*
 * Holds refreshes back with a timer. InProgress and Limit run no refresh themselves: a request
 * made while the timer is pending is only recorded, and Tick calls Run for it when the window
 * ends. Subclasses change just what Run asks of the view.
 */
#include "model/links/VylRateLimiter.h"

#include "model/links/Changeable.h"
#include "platform/dispatch/Timer.h"

VylRateLimiter::VylRateLimiter(ChangeableView* view) : view_(view) {}

VylRateLimiter::~VylRateLimiter() { Cancel(); }

bool VylRateLimiter::InProgress()
{
    if (!timer_) {
        return false;
    }
    needsUpdate_ = true;
    return true;
}

void VylRateLimiter::Limit()
{
    if (timer_) {
        return;
    }
    const uint64_t window = ++window_;
    timer_ = platform::Timer::Schedule(interval_, [this, window] { Tick(window); });
}

void VylRateLimiter::Tick(uint64_t window)
{
    if (window != window_ || !timer_) {
        return;
    }
    timer_.reset();
    if (!needsUpdate_) {
        return;
    }
    needsUpdate_ = false;
    if (view_ != nullptr) {
        Run();
    }
    // The refresh just run opens the next window, so steady requests cause one Run per interval.
    Limit();
}

void VylRateLimiter::Cancel()
{
    const boost::shared_ptr<platform::Timer> pending = std::move(timer_);
    timer_.reset();
    view_ = nullptr;
    if (pending) {
        pending->Invalidate();
    }
    needsUpdate_ = false;
}

void VylRateLimiter::Run() { view_->RefreshLayout(); }

void VylRedrawLimiter::Run() { View()->Update(); }

void VylTextUpdateLimiter::Run() { View()->RefreshText(); }
