#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>

class ChangeableView;

namespace platform {
class Timer;
}

// Throttles one kind of refresh of a registered view: a request in a quiet period runs at
// once and opens a window of Interval() seconds; requests inside the window only mark that
// a refresh is wanted, and when the window ends with such a mark the refresh runs once and
// a new window opens. Main thread only; its timer fires on the main queue.
class VylRateLimiter {
public:
    static constexpr double kInterval = 0.75;

    explicit VylRateLimiter(ChangeableView* view);
    // Cancels, so the timer never calls into a destroyed limiter.
    virtual ~VylRateLimiter();
    VylRateLimiter(const VylRateLimiter&) = delete;
    VylRateLimiter& operator=(const VylRateLimiter&) = delete;

    // While a window is open, remembers the request and answers true.
    bool InProgress();
    // Opens a window unless one is open.
    void Limit();
    // Quiet for good: no timer, no view, no waiting request.
    void Cancel();

    bool NeedsUpdate() const { return needsUpdate_; }
    double Interval() const { return interval_; }
    ChangeableView* View() const { return view_; }

protected:
    // The refresh this limiter throttles: a new layout.
    virtual void Run();

private:
    void Tick(uint64_t window);

    bool needsUpdate_ = false;
    ChangeableView* view_;
    boost::shared_ptr<platform::Timer> timer_;
    // Tells the pending timer from one that was replaced or cancelled.
    uint64_t window_ = 0;
    double interval_ = kInterval;
};

// Throttles a view's redraws.
class VylRedrawLimiter final : public VylRateLimiter {
public:
    using VylRateLimiter::VylRateLimiter;

protected:
    void Run() override;
};

// Throttles a view's text refreshes.
class VylTextUpdateLimiter final : public VylRateLimiter {
public:
    using VylRateLimiter::VylRateLimiter;

protected:
    void Run() override;
};
