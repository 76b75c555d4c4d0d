/*
 * Checks one-shot timers, for the most part on a manual clock: Advance moves the time and posts
 * due timers to the main queue, and RunPending then runs their blocks. Between those two steps a
 * timer is still valid and can still be invalidated. The fixture makes a new ManualDispatch for
 * each test, so time starts at 0 and no armed timer carries over. The last test uses the system
 * clock and waits for the wake.
 */
#include "platform/dispatch/Timer.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/ManualDispatch.h"
#include "tests/platform/dispatch/Waiting.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

class TimerOnManualClock : public ::testing::Test {
protected:
    ManualDispatch dispatch;
    std::vector<std::string> log;
};

TEST_F(TimerOnManualClock, FiresOnTheMainQueueNoEarlierThanItsInterval)
{
    bool onMainThread = false;
    const auto timer = Timer::Schedule(3.0, [&] {
        log.push_back("fired");
        onMainThread = IsMainThread();
    });
    dispatch.Advance(2.5);
    EXPECT_EQ(MainQueue::RunPending(), 0u);
    EXPECT_TRUE(timer->IsValid());

    // 2.5 + 0.5 reaches the interval of 3.0 exactly, and a timer is due at its deadline, not just
    // after it.
    dispatch.Advance(0.5);
    EXPECT_DOUBLE_EQ(Timer::CurrentClock().Now(), 3.0);
    EXPECT_TRUE(timer->IsValid()); // due, but the main queue has not run it yet
    EXPECT_EQ(MainQueue::RunPending(), 1u);
    EXPECT_EQ(log, std::vector<std::string>{"fired"});
    EXPECT_TRUE(onMainThread);
    EXPECT_FALSE(timer->IsValid());

    dispatch.Advance(10.0);
    EXPECT_EQ(MainQueue::RunPending(), 0u);
}

TEST_F(TimerOnManualClock, DueTimersFireInDeadlineOrderTiesInArmingOrder)
{
    struct Case {
        double interval;
        const char* name;
    };
    const Case armed[]
        = {{5.0, "five a"}, {2.0, "two a"}, {5.0, "five b"}, {0.0, "zero"}, {2.0, "two b"}, {7.5, "later"}};
    for (const Case& c : armed) {
        // The returned timer is dropped here and the block still runs, so an armed timer does not
        // depend on its caller holding it.
        Timer::Schedule(c.interval, [this, name = std::string(c.name)] { log.push_back(name); });
    }
    // At 6.0 the deadlines 0, 2, 2, 5 and 5 have passed and 7.5 has not.
    dispatch.Advance(6.0);
    MainQueue::RunPending();
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "two a", "two b", "five a", "five b"}));
}

TEST_F(TimerOnManualClock, InvalidateCancelsEvenWhenDueAndLetsGoOfTheBlock)
{
    auto captured = boost::make_shared<int>(1);
    const boost::weak_ptr<int> watch = captured;
    const auto early = Timer::Schedule(1.0, [captured, this] { log.push_back("early"); });
    const auto due = Timer::Schedule(1.0, [this] { log.push_back("due"); });
    captured.reset();
    EXPECT_FALSE(watch.expired()); // the armed timer keeps its block's captures

    early->Invalidate();
    EXPECT_FALSE(early->IsValid());
    EXPECT_TRUE(watch.expired());

    dispatch.Advance(1.0);
    due->Invalidate(); // already posted to the main queue
    // The invalidated early timer was not posted, so the 1 is the entry for due. It still runs,
    // but finds its timer invalid and leaves the block uncalled.
    EXPECT_EQ(MainQueue::RunPending(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(due->IsValid());
}

TEST_F(TimerOnManualClock, FiredTimerLetsGoOfItsBlock)
{
    auto captured = boost::make_shared<int>(1);
    const boost::weak_ptr<int> watch = captured;
    Timer::Schedule(2.0, [captured] {});
    captured.reset();
    dispatch.Advance(2.0);
    // The timer is due and posted but has not run, so it still holds its captures.
    EXPECT_FALSE(watch.expired());
    MainQueue::RunPending();
    EXPECT_TRUE(watch.expired());
}

TEST_F(TimerOnManualClock, RepeatsByArmingAgainFromItsBlock)
{
    std::vector<double> fired;
    // The function is captured by reference so that the block can call it again; it must outlive
    // the timers it arms. Each new deadline counts from the time of firing, which gives 5, 10, 15,
    // and the timer due at 20 never fires.
    std::function<void()> arm = [&] {
        Timer::Schedule(5.0, [&] {
            fired.push_back(Timer::CurrentClock().Now());
            arm();
        });
    };
    arm();
    for (int i = 0; i < 3; ++i) {
        dispatch.Advance(5.0);
        MainQueue::RunPending();
    }
    EXPECT_EQ(fired, (std::vector<double>{5.0, 10.0, 15.0}));
}

TEST(Timer, LeavingManualDispatchInvalidatesArmedTimers)
{
    boost::shared_ptr<Timer> timer;
    {
        const ManualDispatch dispatch;
        timer = Timer::Schedule(1.0, [] {});
    }
    EXPECT_FALSE(timer->IsValid());
}

class WakeSignal final : public MainQueueBackend {
public:
    void Wake() override { woken.Arrive(); }
    testing::Arrivals woken;
};

TEST(Timer, OnTheSystemClockTheTimerThreadPostsItWhenDue)
{
    const auto backend = boost::make_shared<WakeSignal>();
    MainQueue::Attach(backend);
    // Read before the timer is armed, so the measured span cannot come out shorter than the real
    // wait.
    const double armedAt = SystemClock::Shared().Now();
    double firedAt = 0.0;
    const auto timer = Timer::Schedule(0.05, [&firedAt] { firedAt = SystemClock::Shared().Now(); });
    // Returns once the timer thread has posted the timer. The block itself runs on this thread in
    // RunPending, so firedAt needs no guard.
    ASSERT_TRUE(backend->woken.WaitFor(1));
    EXPECT_EQ(MainQueue::RunPending(), 1u);
    EXPECT_GE(firedAt - armedAt, 0.05);
    EXPECT_FALSE(timer->IsValid());
    MainQueue::Detach();
}

} // namespace
} // namespace platform
