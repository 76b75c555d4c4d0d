/*
 * Drives a throttled queue with a clock moved by hand and checks when work starts and when the
 * queue is held or idle again. Each piece of work writes its name and the clock time into one
 * list, which the tests compare after moving time on. AddOperation holds work until the next tick,
 * which releases the whole burst; AddOperationWithBlock starts the first block at once and then
 * lets one through per tick. The last test runs work off the main thread, so the list is guarded
 * by a mutex.
 */
#include "foundation/queues/VylThrottledQueue.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/ManualDispatch.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using platform::InlineExecutor;
using platform::MainQueue;
using platform::ManualDispatch;
using platform::Operation;
using platform::Timer;

using Started = std::vector<std::pair<std::string, double>>;

// Time moves only when the test says so, and the throttled queue's operations run on the
// thread that releases them, so every start time is exact.
class VylThrottledQueueTest : public ::testing::Test {
protected:
    // Moves the clock to time and runs what the main queue then has.
    void At(double time)
    {
        // Advance takes a distance, so the target time becomes a difference: going from 0.4 to
        // At(0.9) advances by 0.5. Times within a test must therefore not go backwards.
        dispatch.Advance(time - Timer::CurrentClock().Now());
        MainQueue::RunPending();
    }

    platform::Block Work(std::string name)
    {
        // The block holds a pointer to the fixture and must not run after it is gone. The time is
        // read when the block runs, not when it is made.
        return [this, name = std::move(name)] {
            const std::lock_guard lock(mutex);
            started.emplace_back(name, Timer::CurrentClock().Now());
        };
    }

    boost::shared_ptr<Operation> Op(std::string name)
    {
        return boost::make_shared<Operation>(Work(std::move(name)));
    }

    bool Held() const
    {
        return throttled->Queue()->IsSuspended() && throttled->ReleaseTimer()
            && throttled->ReleaseTimer()->IsValid();
    }

    // Just after a release the queue can be running while its timer still exists, which is neither
    // Held nor Idle. Another tick has to drop the timer first.
    bool Idle() const
    {
        return !throttled->Queue()->IsSuspended() && throttled->Queue()->OperationCount() == 0
            && !throttled->ReleaseTimer();
    }

    // Declared before the queue, so it is constructed first and destroyed last.
    ManualDispatch dispatch;
    boost::shared_ptr<VylThrottledQueue> throttled = VylThrottledQueue::Make(InlineExecutor::Shared());
    std::mutex mutex;
    Started started;
};

TEST_F(VylThrottledQueueTest, ABurstOfOperationsStartsAtTheTickAfterTheFirstAddition)
{
    EXPECT_DOUBLE_EQ(throttled->Interval(), 3.0);
    EXPECT_TRUE(Idle());
    throttled->AddOperation(Op("a"));
    EXPECT_TRUE(Held());
    At(0.4);
    throttled->AddOperation(Op("b"));
    At(0.9);
    throttled->AddOperation(Op("c"));
    // The interval counts from a's addition at 0; adding b at 0.4 and c at 0.9 does not push the
    // tick back.
    At(2.99);
    EXPECT_TRUE(started.empty());
    At(3.0);
    EXPECT_EQ(started, (Started{{"a", 3.0}, {"b", 3.0}, {"c", 3.0}}));
    EXPECT_FALSE(throttled->Queue()->IsSuspended());
    ASSERT_TRUE(throttled->ReleaseTimer()); // the pulse after the release stops it
    At(6.0);
    EXPECT_TRUE(Idle());
}

TEST_F(VylThrottledQueueTest, BlocksAreReleasedOnePerTick)
{
    throttled->AddOperationWithBlock(Work("x"));
    throttled->AddOperationWithBlock(Work("y"));
    throttled->AddOperationWithBlock(Work("z"));
    // The queue was idle, so x starts at once and leaves it held for y and z.
    EXPECT_EQ(started, (Started{{"x", 0.0}}));
    EXPECT_TRUE(Held());
    At(2.9);
    At(3.0);
    EXPECT_EQ(started.back(), (std::pair<std::string, double>("y", 3.0)));
    EXPECT_TRUE(Held());
    At(6.0);
    EXPECT_EQ(started, (Started{{"x", 0.0}, {"y", 3.0}, {"z", 6.0}}));
    EXPECT_TRUE(throttled->Queue()->IsSuspended()); // z's operation held it on its way out
    At(9.0);
    EXPECT_TRUE(Idle());
}

TEST_F(VylThrottledQueueTest, ATickThatFindsNothingArmsNoTimerAndTheNextAdditionArmsAFreshOne)
{
    throttled->AddOperation(Op("first"));
    const auto firstTimer = throttled->ReleaseTimer();
    At(3.0);
    At(6.0);
    EXPECT_TRUE(Idle());
    // The new timer counts from the addition, so second starts at 10 + 3 = 13 and not at 12, where
    // the old rhythm would have put it.
    At(10.0);
    throttled->AddOperation(Op("second"));
    ASSERT_TRUE(throttled->ReleaseTimer());
    EXPECT_NE(throttled->ReleaseTimer(), firstTimer);
    At(12.9);
    EXPECT_EQ(started.size(), 1u);
    At(13.0);
    EXPECT_EQ(started, (Started{{"first", 3.0}, {"second", 13.0}}));
}

TEST_F(VylThrottledQueueTest, AfterClearWaitingWorkNeverRunsAndAdditionsAreIgnored)
{
    const auto waiting = Op("waiting");
    throttled->AddOperation(waiting);
    // The operation above already holds the queue, so this block waits too instead of starting at
    // once.
    throttled->AddOperationWithBlock(Work("block"));
    At(1.0);
    throttled->Clear();
    EXPECT_FALSE(throttled->Queue());
    EXPECT_FALSE(throttled->ReleaseTimer());
    EXPECT_TRUE(waiting->IsCancelled());
    EXPECT_TRUE(waiting->IsFinished());

    throttled->AddOperation(Op("late"));
    throttled->AddOperationWithBlock(Work("late block"));
    throttled->Tick();
    EXPECT_FALSE(throttled->ReleaseTimer());
    At(20.0);
    EXPECT_TRUE(started.empty());
}

// On the pool, another thread may wait for the held work while the main thread ticks.
TEST_F(VylThrottledQueueTest, WaitFromAnotherThreadReturnsOnceTicksReleasedEverything)
{
    throttled = VylThrottledQueue::Make();
    throttled->AddOperation(Op("a"));
    throttled->AddOperation(Op("b"));
    // The waiting has to happen on a second thread, because the main thread must stay free to
    // deliver the tick that releases the work.
    std::thread waiter([this] { throttled->WaitUntilAllOperationsAreFinished(); });
    At(3.0);
    // After the join both operations have finished, so the list is complete when it is read.
    waiter.join();
    const std::lock_guard lock(mutex);
    EXPECT_EQ(started, (Started{{"a", 3.0}, {"b", 3.0}}));
}

} // namespace
