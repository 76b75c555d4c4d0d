/*
 * Checks that a serial queue runs one thing at a time in order of arrival, whether it came through
 * Async or Sync. Async returns at once and leaves the block to other threads, while Sync waits for
 * its turn, runs the block on the calling thread and returns its result. Tests therefore read
 * state that belongs to the queue through a last Sync. A Sync from inside the same queue has to
 * run at once, because its turn would otherwise never come.
 */
#include "platform/dispatch/SerialQueue.h"

#include "tests/platform/dispatch/Waiting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using testing::Arrivals;
using testing::Gate;

TEST(SerialQueue, AsyncBlocksRunInOrderOffTheCallerAndSyncRunsOnTheCaller)
{
    SerialQueue queue("test.order");
    std::vector<int> seen; // touched only on the queue
    std::atomic<bool> asyncOnCaller{true};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 1000; ++i) {
        queue.Async([&seen, &asyncOnCaller, caller, i] {
            seen.push_back(i);
            asyncOnCaller = asyncOnCaller && std::this_thread::get_id() == caller;
        });
    }
    // This Sync lines up behind the 1000 blocks, so it sees them all. Nothing is left on the queue
    // afterwards, and the test can read seen directly.
    const auto [count, syncOnCaller]
        = queue.Sync([&] { return std::pair(seen.size(), std::this_thread::get_id() == caller); });
    EXPECT_EQ(count, 1000u);
    EXPECT_TRUE(syncOnCaller);
    EXPECT_FALSE(asyncOnCaller);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(seen[i], i);
    }
}

TEST(SerialQueue, SyncFromInsideTheSameQueueRunsInline)
{
    SerialQueue outer("test.outer");
    SerialQueue inner("test.inner");

    const int nested = outer.Sync([&] { return outer.Sync([] { return 7; }); });
    EXPECT_EQ(nested, 7);

    // The innermost Sync is called while inner is the current queue, but the same thread still
    // holds outer further up the stack. Looking at the current queue alone would miss that and
    // wait forever.
    const int throughAnother
        = outer.Sync([&] { return inner.Sync([&] { return outer.Sync([] { return 8; }); }); });
    EXPECT_EQ(throughAnother, 8);

    Arrivals done;
    std::atomic<int> fromAsync{0};
    outer.Async([&] {
        fromAsync = outer.Sync([] { return 9; });
        done.Arrive();
    });
    ASSERT_TRUE(done.WaitFor(1));
    EXPECT_EQ(fromAsync, 9);
}

// The queue is held by the test while an async block and then another thread's Sync
// arrive: the block runs first, then the section.
TEST(SerialQueue, SyncWaitsBehindEarlierBlocksAndTheSectionHoldingTheQueue)
{
    SerialQueue queue("test.line");
    std::vector<std::string> order; // touched only on the queue
    std::thread later;
    queue.Sync([&] {
        order.push_back("holder");
        queue.Async([&] { order.push_back("block"); });
        // The thread is started after the block was posted, so its Sync lines up behind it. The
        // join has to stay outside this section, since the thread waits for the section to end.
        later = std::thread([&] { queue.Sync([&] { order.push_back("later section"); }); });
    });
    later.join();
    const auto seen = queue.Sync([&] { return order; });
    EXPECT_EQ(seen, (std::vector<std::string>{"holder", "block", "later section"}));
}

TEST(SerialQueue, SectionsFromManyThreadsNeverOverlap)
{
    SerialQueue queue("test.many");
    constexpr int kThreads = 8;
    constexpr int kRounds = 500;
    long total = 0; // guarded by the queue alone
    std::atomic<bool> inside{false};
    std::atomic<bool> overlapped{false};
    const auto section = [&] {
        // exchange returns the old value, so true here means that another section is still in
        // progress.
        if (inside.exchange(true)) {
            overlapped = true;
        }
        ++total;
        inside = false;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                // The four even threads post every fifth round, 400 sections in all, and the other
                // 3600 go through Sync. The posts are in line before the joins return, so the last
                // Sync sees the full 4000.
                if (t % 2 == 0 && i % 5 == 0) {
                    queue.Async(section);
                } else {
                    queue.Sync(section);
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(queue.Sync([&] { return total; }), kThreads * kRounds);
    EXPECT_FALSE(overlapped);
}

TEST(SerialQueue, BlocksPostedBeforeTheQueueIsDestroyedStillRun)
{
    Gate gate;
    Arrivals ran;
    auto queue = std::make_unique<SerialQueue>("test.destroyed");
    queue->Async([&] {
        gate.Pass();
        ran.Arrive();
    });
    for (int i = 0; i < 100; ++i) {
        queue->Async([&] { ran.Arrive(); });
    }
    // The first block is still held at the gate with 100 behind it. Destroying the queue must not
    // wait for them, or the gate would never open.
    queue.reset();
    gate.Open();
    EXPECT_TRUE(ran.WaitFor(101));
}

} // namespace
} // namespace platform
