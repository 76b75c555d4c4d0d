/*
 * Drives the main queue by hand: Async posts blocks, and RunPending runs them on the calling
 * thread and returns how many it ran. The queue is shared static state, so each test attaches to
 * it first, through ManualDispatch or a counting backend, and detaches before it ends.
 */
#include "platform/dispatch/MainQueue.h"

#include "platform/dispatch/ManualDispatch.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(MainQueue, RunPendingRunsWhatWasWaitingInOrder)
{
    const ManualDispatch dispatch;
    std::vector<std::string> log;
    MainQueue::Async([&] { log.push_back("a"); });
    MainQueue::Async([&] {
        log.push_back("b");
        MainQueue::Async([&] { log.push_back("posted by b"); });
    });
    MainQueue::Async([&] { log.push_back("c"); });
    EXPECT_TRUE(log.empty());
    // A drain covers the blocks waiting when it starts. The one that b posts meanwhile is left for
    // the next drain, so the counts go 3, 1, 0.
    EXPECT_EQ(MainQueue::RunPending(), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(MainQueue::RunPending(), 1u);
    EXPECT_EQ(log.back(), "posted by b");
    EXPECT_EQ(MainQueue::RunPending(), 0u);
}

// A block that drains the queue again (as a modal loop does) must not let later blocks
// overtake earlier ones.
TEST(MainQueue, NestedDrainKeepsThePostedOrder)
{
    const ManualDispatch dispatch;
    std::vector<std::string> log;
    MainQueue::Async([&] {
        log.push_back("a");
        MainQueue::Async([&] { log.push_back("d"); });
        // b and c already belong to the outer batch at this point. An inner drain that looked at
        // newer posts alone would run d ahead of them.
        MainQueue::RunPending();
    });
    MainQueue::Async([&] { log.push_back("b"); });
    MainQueue::Async([&] { log.push_back("c"); });
    MainQueue::RunPending();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(MainQueue, TheAttachingThreadIsTheMainThread)
{
    const ManualDispatch dispatch;
    EXPECT_TRUE(IsMainThread());
    // Starts as true, so the check fails if the thread never stores its answer.
    std::atomic<bool> elsewhere{true};
    std::thread([&] { elsewhere = IsMainThread(); }).join();
    EXPECT_FALSE(elsewhere);

    bool inBlock = false;
    std::thread([&] { MainQueue::Async([&] { inBlock = IsMainThread(); }); }).join();
    EXPECT_EQ(MainQueue::RunPending(), 1u);
    EXPECT_TRUE(inBlock);
}

class CountingBackend final : public MainQueueBackend {
public:
    void Wake() override { ++wakes; }
    std::atomic<int> wakes{0};
};

// The loop is woken once per batch, and again for a block posted while a drain runs, so
// no block is left waiting without a wake on its way.
TEST(MainQueue, WakesTheLoopOncePerBatch)
{
    const auto backend = boost::make_shared<CountingBackend>();
    MainQueue::Attach(backend);
    MainQueue::Async([] {});
    MainQueue::Async([] {});
    EXPECT_EQ(backend->wakes, 1);
    MainQueue::RunPending();
    MainQueue::Async([] { MainQueue::Async([] {}); });
    EXPECT_EQ(backend->wakes, 2);
    MainQueue::RunPending();
    // The first two posts share wake 1, the post after the drain causes wake 2, and the block
    // posted during the second drain causes wake 3.
    EXPECT_EQ(backend->wakes, 3);
    EXPECT_EQ(MainQueue::RunPending(), 1u);
    MainQueue::Detach();
}

TEST(MainQueue, DetachLetsGoOfWaitingBlocks)
{
    auto captured = boost::make_shared<int>(1);
    const boost::weak_ptr<int> watch = captured;
    bool ran = false;
    {
        const ManualDispatch dispatch;
        MainQueue::Async([captured, &ran] { ran = true; });
        // The waiting block is now the sole owner, so watch expires when that block is dropped.
        captured.reset();
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(MainQueue::RunPending(), 0u);
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace platform
