/*
 * Checks how an operation queue orders, limits, suspends and cancels its work, and what becomes of
 * that work when the queue is destroyed. The executor decides when workers run: InlineExecutor
 * runs them within the call that adds or resumes, which makes the logs predictable, and
 * HeldExecutor keeps them until RunAll. Queues built without an executor use the thread pool,
 * where Gate and Arrivals bring the threads to a known point. Several tests suspend the queue, add
 * operations and then resume it, so that the operations wait together before the first is picked.
 */
#include "platform/dispatch/OperationQueue.h"

#include "tests/platform/dispatch/Waiting.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using testing::Arrivals;
using testing::Gate;

// Keeps the tasks a queue hands over until the test runs them, so the test sees how many
// workers the queue asked for.
class HeldExecutor final : public Executor {
public:
    void Execute(Block task) override { tasks.push_back(std::move(task)); }

    void RunAll()
    {
        // A running task can make the queue hand over another one, which appends to this vector
        // and may move its storage. That is why the loop uses an index, reads the size anew each
        // round and moves the task into a local before calling it.
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            Block task = std::move(tasks[i]);
            task();
        }
        tasks.clear();
    }

    std::vector<Block> tasks;
};

// The block refers to the caller's log, so the log has to outlive the operation's run; the name is
// copied into the block.
boost::shared_ptr<Operation> Recording(std::vector<std::string>& log, std::string name,
    Operation::Priority priority = Operation::Priority::Normal)
{
    auto operation = boost::make_shared<Operation>([&log, name] { log.push_back(name); });
    operation->SetQueuePriority(priority);
    return operation;
}

TEST(OperationQueue, HighestPriorityFirstAndInOrderAddedWithinOne)
{
    using P = Operation::Priority;
    struct Case {
        const char* name;
        P priority;
    };
    const Case added[] = {{"normal 1", P::Normal}, {"high 1", P::High}, {"low", P::Low}, {"high 2", P::High},
        {"very high", P::VeryHigh}, {"normal 2", P::Normal}, {"very low", P::VeryLow}};
    std::vector<std::string> log;
    OperationQueue queue(1, InlineExecutor::Shared());
    // Without this the inline executor would run each operation as it is added, and there would
    // never be two priorities to choose between.
    queue.SetSuspended(true);
    for (const Case& c : added) {
        queue.AddOperation(Recording(log, c.name, c.priority));
    }
    queue.SetSuspended(false);
    EXPECT_EQ(log,
        (std::vector<std::string>{
            "very high", "high 1", "high 2", "normal 1", "normal 2", "low", "very low"}));
}

TEST(OperationQueue, AsksForNoMoreWorkersThanItsLimit)
{
    struct Case {
        int32_t limit;
        std::size_t workersForSix;
        std::size_t workersForTen;
    };
    // With a limit of 3, six operations ask for three workers and four more ask for none.
    // kUnlimited and 0 behave alike and ask for one worker per operation, 6 and then 10.
    const Case cases[] = {{1, 1, 1}, {3, 3, 3}, {OperationQueue::kUnlimited, 6, 10}, {0, 6, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        HeldExecutor executor;
        OperationQueue queue(c.limit, executor);
        std::atomic<int> ran{0};
        std::size_t countInsideFirst = 0;
        queue.AddOperationWithBlock([&] {
            countInsideFirst = queue.OperationCount();
            ++ran;
        });
        for (int i = 1; i < 6; ++i) {
            queue.AddOperationWithBlock([&] { ++ran; });
        }
        EXPECT_EQ(executor.tasks.size(), c.workersForSix);
        for (int i = 0; i < 4; ++i) {
            queue.AddOperationWithBlock([&] { ++ran; });
        }
        EXPECT_EQ(executor.tasks.size(), c.workersForTen);
        EXPECT_EQ(queue.OperationCount(), 10u);
        executor.RunAll();
        EXPECT_EQ(countInsideFirst, 10u); // the running one counts
        EXPECT_EQ(ran, 10);
        EXPECT_EQ(queue.OperationCount(), 0u);
    }
}

TEST(OperationQueue, NeverRunsMoreThanItsLimitOnThePool)
{
    constexpr int32_t kLimit = 3;
    constexpr int kOperations = 30;
    OperationQueue queue(kLimit);
    Gate gate;
    Arrivals started;
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    for (int i = 0; i < kOperations; ++i) {
        queue.AddOperationWithBlock([&] {
            const int now = ++running;
            int seen = peak.load();
            // A failed exchange reloads seen with the current peak, so the loop ends once the peak
            // is at least now. If now is 3 and another thread has just stored 2, it tries again
            // against 2; if that thread stored 3, it stops.
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
            started.Arrive();
            {
                const ThreadPool::BlockingScope waiting; // so the pool has room for all three
                gate.Pass();
            }
            --running;
        });
    }
    // Three operations are now held at the gate together, so the peak is bound to reach 3 and the
    // last check can ask for exactly 3. None of them has finished, so all 30 still count.
    ASSERT_TRUE(started.WaitFor(kLimit));
    EXPECT_EQ(queue.OperationCount(), static_cast<std::size_t>(kOperations));
    gate.Open();
    // The blocks refer to locals of this test, which therefore must not return before they are
    // done.
    queue.WaitUntilAllOperationsAreFinished();
    EXPECT_EQ(started.Count(), static_cast<std::size_t>(kOperations));
    EXPECT_EQ(peak, kLimit);
    EXPECT_EQ(queue.OperationCount(), 0u);
}

TEST(OperationQueue, SuspendedQueueStartsNothingButLetsARunningOperationFinish)
{
    std::vector<std::string> log;
    OperationQueue queue(1, InlineExecutor::Shared());
    queue.SetSuspended(true);
    queue.AddOperation(Recording(log, "first"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queue.OperationCount(), 1u);

    queue.AddOperationWithBlock([&] {
        log.push_back("suspending");
        // The operation suspends the queue it is running on and must still reach its last line.
        // Suspending holds back the next start alone, so "after" is left waiting and counts as 1.
        queue.SetSuspended(true);
        log.push_back("went on");
    });
    queue.AddOperation(Recording(log, "after"));
    queue.SetSuspended(false);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "suspending", "went on"}));
    EXPECT_TRUE(queue.IsSuspended());
    EXPECT_EQ(queue.OperationCount(), 1u);

    queue.SetSuspended(false);
    EXPECT_EQ(log.back(), "after");
    EXPECT_EQ(queue.OperationCount(), 0u);
}

TEST(OperationQueue, CancelledOperationsFinishWithoutRunning)
{
    std::vector<std::string> log;
    OperationQueue queue(1, InlineExecutor::Shared());
    queue.SetSuspended(true);
    const auto kept = Recording(log, "kept");
    const auto cancelled = Recording(log, "cancelled");
    queue.AddOperation(kept);
    queue.AddOperation(cancelled);
    // A cancelled operation keeps its place in the queue. When its turn comes it is marked
    // finished without its block being called.
    cancelled->Cancel();
    queue.SetSuspended(false);
    EXPECT_EQ(log, std::vector<std::string>{"kept"});
    EXPECT_TRUE(kept->IsFinished());
    EXPECT_TRUE(cancelled->IsFinished());
    EXPECT_TRUE(cancelled->IsCancelled());
}

TEST(OperationQueue, CancelAllMarksWaitingOperationsAndLaterOnesStillRun)
{
    std::vector<std::string> log;
    OperationQueue queue(1, InlineExecutor::Shared());
    queue.SetSuspended(true);
    std::vector<boost::shared_ptr<Operation>> waiting;
    for (const char* name : {"a", "b", "c"}) {
        waiting.push_back(Recording(log, name));
        queue.AddOperation(waiting.back());
    }
    queue.CancelAllOperations();
    EXPECT_EQ(queue.OperationCount(), 3u); // they leave once the queue reaches them
    queue.SetSuspended(false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queue.OperationCount(), 0u);
    for (const auto& operation : waiting) {
        EXPECT_TRUE(operation->IsCancelled());
        EXPECT_TRUE(operation->IsFinished());
    }
    // Cancelling marks the operations that were waiting, not the queue, so one added afterwards
    // runs as usual.
    queue.AddOperation(Recording(log, "later"));
    EXPECT_EQ(log, std::vector<std::string>{"later"});
}

TEST(OperationQueue, AnOperationRunsOnceEvenWhenAddedAgain)
{
    std::vector<std::string> log;
    OperationQueue first(1, InlineExecutor::Shared());
    OperationQueue second(1, InlineExecutor::Shared());
    const auto operation = Recording(log, "once");
    first.AddOperation(operation);
    // The queue is not suspended, so the first add has already run the operation. This add and the
    // one to the other queue hand over a finished operation, and the null one is ignored; none of
    // them may leave a count behind.
    first.AddOperation(operation);
    second.AddOperation(operation);
    first.AddOperation(nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"once"});
    EXPECT_EQ(first.OperationCount() + second.OperationCount(), 0u);
}

TEST(OperationQueue, WaitReturnsOnceEverythingHasRun)
{
    OperationQueue queue(2);
    std::atomic<int> ran{0};
    for (int i = 0; i < 200; ++i) {
        queue.AddOperationWithBlock([&] { ++ran; });
    }
    queue.WaitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran, 200);
    EXPECT_EQ(queue.OperationCount(), 0u);
}

TEST(OperationQueue, WaitOnASuspendedQueueReturnsAfterAnotherThreadResumesIt)
{
    OperationQueue queue(1);
    queue.SetSuspended(true);
    std::atomic<int> ran{0};
    for (int i = 0; i < 10; ++i) {
        queue.AddOperationWithBlock([&] { ++ran; });
    }
    std::atomic<bool> waitReturned{false};
    std::thread waiter([&] {
        queue.WaitUntilAllOperationsAreFinished();
        waitReturned = true;
    });
    // Holds whether or not the thread has got as far as waiting, because the ten operations cannot
    // run before the queue is resumed.
    EXPECT_FALSE(waitReturned);
    queue.SetSuspended(false);
    waiter.join();
    EXPECT_TRUE(waitReturned);
    EXPECT_EQ(ran, 10);
}

TEST(OperationQueue, DestroyedQueueStillRunsItsWorkUnlessSuspended)
{
    Arrivals ran;
    Gate gate;
    {
        // The first operation is held at the gate while the queue is destroyed with 20 more behind
        // it. The destructor must not wait for them, since the gate opens after this scope and the
        // test would hang. All 1 + 20 arrivals are still expected.
        OperationQueue queue(1);
        queue.AddOperationWithBlock([&] {
            gate.Pass();
            ran.Arrive();
        });
        for (int i = 0; i < 20; ++i) {
            queue.AddOperationWithBlock([&] { ran.Arrive(); });
        }
    }
    gate.Open();
    EXPECT_TRUE(ran.WaitFor(21));

    auto captured = boost::make_shared<int>(1);
    const boost::weak_ptr<int> watch = captured;
    bool heldRan = false;
    {
        OperationQueue queue(1, InlineExecutor::Shared());
        queue.SetSuspended(true);
        queue.AddOperationWithBlock([captured, &heldRan] { heldRan = true; });
        // The block now owns the last reference. It never started, so destroying the suspended
        // queue has to drop it, and the int goes with it.
        captured.reset();
    }
    EXPECT_FALSE(heldRan);
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace platform
