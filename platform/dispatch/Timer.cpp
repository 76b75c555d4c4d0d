/*
 * Turns intervals into blocks posted to the main queue. Arming puts a timer into a map sorted by
 * deadline; it leaves the map when the scheduler's thread finds it due on the system clock or,
 * under a manual clock, when PostDue or a later arming does. Timers are taken out under the
 * scheduler's mutex but posted after it is released. Firing and invalidating then compete for the
 * timer's valid_ flag, so one invalidated after it was posted does nothing when the main queue
 * reaches it.
 */
#include "platform/dispatch/Timer.h"

#include "platform/dispatch/MainQueue.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

using TimerList = std::vector<boost::shared_ptr<Timer>>;

// Holds the armed timers in deadline order (ties in arming order) and posts each one's
// firing to the main queue when it comes due. Never destroyed: its thread runs until exit.
class TimerScheduler {
public:
    static TimerScheduler& Shared()
    {
        static TimerScheduler* const scheduler = new TimerScheduler;
        return *scheduler;
    }

    boost::shared_ptr<Timer> Arm(double interval, Block block);
    void Remove(const Timer& timer);
    const Clock& CurrentClock();
    TimerList UseClock(ManualClock* clock);
    void PostDue();

    static void Post(const TimerList& timers);

private:
    using Key = std::pair<double, uint64_t>;

    // Called with mutex_ held.
    const Clock& ClockLocked() const;
    TimerList TakeDue(double now);
    void ThreadMain();

    std::mutex mutex_;
    std::condition_variable changed_;
    // Owns each armed timer, so it still fires when the caller drops the pointer that Schedule
    // returned.
    std::map<Key, boost::shared_ptr<Timer>> armed_;
    // Not owned: a clock set here must stay alive until it is replaced.
    ManualClock* manual_ = nullptr;
    uint64_t nextOrder_ = 0;
    bool threadStarted_ = false;
};

namespace {

// About thirty years: far beyond any use, and a deadline the steady clock can still hold.
constexpr double kMaxInterval = 1.0e9;

double SaneInterval(double interval)
{
    // Negated because NaN compares false with everything: interval <= 0.0 would let it through,
    // and a NaN deadline would break the map's ordering.
    if (!(interval > 0.0)) {
        return 0.0;
    }
    return interval < kMaxInterval ? interval : kMaxInterval;
}

std::chrono::steady_clock::time_point SteadyTime(double seconds)
{
    // Rounds up, or the wait could end just short of the deadline and ThreadMain would loop again.
    // With nanosecond ticks, 2.0000000004 s becomes 2000000001 ns, not 2000000000.
    const auto sinceStart
        = std::chrono::ceil<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    return std::chrono::steady_clock::time_point(sinceStart);
}

} // namespace

boost::shared_ptr<Timer> TimerScheduler::Arm(double interval, Block block)
{
    boost::shared_ptr<Timer> timer;
    TimerList due;
    {
        const std::lock_guard lock(mutex_);
        const double deadline = ClockLocked().Now() + SaneInterval(interval);
        timer = boost::make_shared<Timer>(Timer::Key(), deadline, nextOrder_++, std::move(block));
        const auto position = armed_.emplace(Key(deadline, timer->order_), timer).first;
        if (manual_ != nullptr) {
            // No thread watches a manual clock, so a timer due already is taken here: at time 5.0
            // an interval of 0 gives deadline 5.0, which counts as due.
            due = TakeDue(manual_->Now());
        } else if (!threadStarted_) {
            threadStarted_ = true;
            std::thread([this] { ThreadMain(); }).detach();
        } else if (position == armed_.begin()) {
            // Only a new earliest deadline changes when the thread must wake: with 10.0 armed,
            // 12.0 lets it sleep on and 8.0 wakes it.
            changed_.notify_one();
        }
    }
    Post(due);
    return timer;
}

void TimerScheduler::Remove(const Timer& timer)
{
    // Declared before the lock so that it is destroyed after it: a timer whose last reference this
    // is dies with the mutex free.
    std::map<Key, boost::shared_ptr<Timer>>::node_type removed;
    const std::lock_guard lock(mutex_);
    // Finds nothing, harmlessly, when TakeDue has already taken the timer.
    removed = armed_.extract(Key(timer.deadline_, timer.order_));
}

const Clock& TimerScheduler::CurrentClock()
{
    const std::lock_guard lock(mutex_);
    return ClockLocked();
}

const Clock& TimerScheduler::ClockLocked() const
{
    if (manual_ != nullptr) {
        return *manual_;
    }
    return SystemClock::Shared();
}

// Returns the timers that were armed, for the caller to disarm without the lock.
TimerList TimerScheduler::UseClock(ManualClock* clock)
{
    TimerList dropped;
    const std::lock_guard lock(mutex_);
    for (auto& [key, timer] : armed_) {
        dropped.push_back(std::move(timer));
    }
    armed_.clear();
    manual_ = clock;
    // The thread may be sleeping towards a deadline that was just dropped; waking makes it look at
    // the clock and the map afresh.
    changed_.notify_one();
    return dropped;
}

void TimerScheduler::PostDue()
{
    TimerList due;
    {
        const std::lock_guard lock(mutex_);
        if (manual_ == nullptr) {
            return;
        }
        due = TakeDue(manual_->Now());
    }
    Post(due);
}

TimerList TimerScheduler::TakeDue(double now)
{
    TimerList due;
    // A deadline equal to now is due. With keys (3.0, 7), (3.0, 9) and (4.5, 8), a now of 3.0
    // takes the first two, in that order.
    while (!armed_.empty() && armed_.begin()->first.first <= now) {
        due.push_back(std::move(armed_.begin()->second));
        armed_.erase(armed_.begin());
    }
    return due;
}

void TimerScheduler::Post(const TimerList& timers)
{
    for (const auto& timer : timers) {
        // The block holds its own reference, since the map has already given up its one.
        MainQueue::Async([timer] { timer->Fire(); });
    }
}

// Sleeps until the earliest deadline on the system clock; idle while a manual clock rules.
void TimerScheduler::ThreadMain()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (manual_ != nullptr || armed_.empty()) {
            changed_.wait(lock);
            continue;
        }
        const double deadline = armed_.begin()->first.first;
        if (SystemClock::Shared().Now() < deadline) {
            // Ends at the deadline, on a notification or for no reason at all, so the loop decides
            // again from the start.
            changed_.wait_until(lock, SteadyTime(deadline));
            continue;
        }
        const TimerList due = TakeDue(SystemClock::Shared().Now());
        lock.unlock();
        Post(due);
        lock.lock();
    }
}

// Public for make_shared, but Key is private, so only Timer and its friends can construct one.
Timer::Timer(Key, double deadline, uint64_t order, Block block)
    : deadline_(deadline), order_(order), block_(std::move(block))
{
}

boost::shared_ptr<Timer> Timer::Schedule(double interval, Block block)
{
    return TimerScheduler::Shared().Arm(interval, std::move(block));
}

const Clock& Timer::CurrentClock() { return TimerScheduler::Shared().CurrentClock(); }

bool Timer::IsValid() const { return valid_.load(); }

void Timer::Invalidate()
{
    // If Fire won the flag instead, the timer has already left the map and there is nothing to
    // remove.
    if (Disarm()) {
        TimerScheduler::Shared().Remove(*this);
    }
}

void Timer::UseClock(ManualClock* clock)
{
    const TimerList dropped = TimerScheduler::Shared().UseClock(clock);
    for (const auto& timer : dropped) {
        // Runs with the mutex free, because destroying a block can run destructors that schedule
        // or invalidate other timers.
        timer->Disarm();
    }
}

void Timer::PostDue() { TimerScheduler::Shared().PostDue(); }

// Only the caller that flips valid_ touches the block, so firing and invalidating from
// different threads never meet on it.
bool Timer::Disarm()
{
    if (!valid_.exchange(false)) {
        return false;
    }
    Block released = std::move(block_);
    block_ = nullptr;
    return true;
}

void Timer::Fire()
{
    if (!valid_.exchange(false)) {
        return;
    }
    // Moved to a local so that the captures go when Fire returns, even if somebody still holds the
    // timer.
    Block block = std::move(block_);
    block_ = nullptr;
    block();
}

} // namespace platform
