/*
 * Checks which queues HypertextQueues hands out and what becomes of work given to it. The answer
 * depends on the state behind the facade: no valid document, a valid document without a document
 * object, an open document object, or one that is closing. The last test covers waiting on the
 * main queue, with the test thread draining that queue by hand.
 */
#include "language/core/HypertextQueues.h"

#include "model/notes/Hypertext.h"
#include "model/notes/NoHypertext.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/dispatch/Operation.h"
#include "platform/dispatch/OperationQueue.h"
#include "tests/model/notes/NotesFixture.h"
#include "tests/support/LogCapture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

// A document object with the agent queue and the shared work queue.
class QueuedDocument : public FakeVylDocument {
public:
    boost::shared_ptr<platform::OperationQueue> AgentQueue() const override
    {
        // Once closing is set both getters answer null, which lets a test close the document while
        // the facade is in use.
        return closing ? nullptr : agentQueue;
    }
    boost::shared_ptr<platform::SerialQueue> WorkQueue() const override
    {
        return closing ? nullptr : workQueue;
    }

    boost::shared_ptr<platform::OperationQueue> agentQueue = boost::make_shared<platform::OperationQueue>(1);
    boost::shared_ptr<platform::SerialQueue> workQueue
        = boost::make_shared<platform::SerialQueue>("com.morvanda.vylanthor.agents");
};

TEST(HypertextQueuesTest, AnInvalidFacadeHandsOutOnlyTheConcurrentQueue)
{
    for (Hypertext* document :
        {static_cast<Hypertext*>(nullptr), static_cast<Hypertext*>(NoHypertext::Get())}) {
        SCOPED_TRACE(document ? "null document" : "no document");
        const HypertextQueues queues(document);
        EXPECT_EQ(queues.IndexQueue(), nullptr);
        EXPECT_EQ(queues.NetworkQueue(), nullptr);
        EXPECT_EQ(queues.ImportQueue(), nullptr);
        EXPECT_EQ(queues.CompositeQueue(), nullptr);
        EXPECT_EQ(queues.TagQueue(), nullptr);
        EXPECT_EQ(queues.xThrottledQueue(), nullptr);
        EXPECT_TRUE(queues.AgentQueue().IsConcurrent());
        EXPECT_TRUE(queues.DisplayNameQueue().IsConcurrent());
        // The fallback queue is usable: Sync hands back the block's value, and the promise below
        // proves that an Async block runs.
        EXPECT_EQ(queues.AgentQueue().Sync([] { return 3; }), 3);
        std::promise<void> ran;
        queues.AgentQueue().Async([&ran] { ran.set_value(); });
        // Waiting here also keeps the promise alive until the block that refers to it has run.
        ran.get_future().wait();
        bool worked = false;
        // Without a valid document this work is dropped, not moved to the concurrent queue.
        queues.OnAgentQueue([&worked] { worked = true; });
        queues.OnAgentQueueNow([&worked] { worked = true; });
        EXPECT_FALSE(worked);
    }
}

TEST(HypertextQueuesTest, AValidDocumentHandsOutItsQueues)
{
    Hypertext document;
    const HypertextQueues queues(&document);
    EXPECT_EQ(queues.IndexQueue(), document.IndexQueue());
    EXPECT_EQ(queues.TagQueue(), document.TagQueue());
    EXPECT_EQ(queues.xThrottledQueue(), document.ThrottledQueue());
    // Without a document object there is no agent queue: the work runs at once.
    EXPECT_TRUE(queues.AgentQueue().IsConcurrent());
    bool ran = false;
    queues.OnAgentQueue([&ran] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(HypertextQueuesTest, TheDocumentObjectsQueuesUntilItCloses)
{
    auto object = boost::make_shared<QueuedDocument>();
    Hypertext document;
    document.SetDocument(object);
    const HypertextQueues queues(&document);
    EXPECT_EQ(queues.AgentQueue().Serial(), object->workQueue.get());
    const DispatchQueue names = queues.DisplayNameQueue();
    ASSERT_NE(names.Serial(), nullptr);
    // A second facade for the same document gets the same serial queue, so display name work stays
    // in one order whichever facade submits it.
    EXPECT_EQ(names.Serial(), HypertextQueues(&document).DisplayNameQueue().Serial());

    std::atomic<int> runs{0};
    for (int i = 0; i < 3; ++i)
        queues.OnAgentQueue([&runs] { ++runs; });
    // The blocks may still be waiting or running until this returns, so the count is read only
    // afterwards.
    queues.CompleteAgentTasks();
    EXPECT_EQ(runs.load(), 3);
    EXPECT_EQ(object->agentQueue->OperationCount(), 0u);

    object->closing = true;
    // A closing document gives an empty queue, not the concurrent one used when there is no
    // document object. Callers have to test the queue before using it.
    EXPECT_FALSE(queues.AgentQueue());
    EXPECT_FALSE(queues.DisplayNameQueue());
}

TEST(HypertextQueuesTest, RebuildIndexRunsAtHighPriority)
{
    Hypertext document;
    auto rebuild = boost::make_shared<platform::Operation>([] {});
    HypertextQueues(&document).RebuildIndex(rebuild);
    // The operation runs on the index queue, so its finished state can be checked only after this
    // wait.
    document.IndexQueue()->WaitUntilAllOperationsAreFinished();
    EXPECT_EQ(rebuild->QueuePriority(), platform::Operation::Priority::High);
    EXPECT_TRUE(rebuild->IsFinished());
}

TEST(HypertextQueuesTest, OnMainQueueWithTimeout)
{
    platform::ManualDispatch dispatch;
    bool ranHere = false;
    // On the main queue the block runs in place, so even a timeout of 0 succeeds.
    EXPECT_TRUE(HypertextQueues::OnMainQueueWithTimeout(0, [&ranHere] { ranHere = true; }));
    EXPECT_TRUE(ranHere);
    EXPECT_TRUE(HypertextQueues::IsMainQueue());

    // Elsewhere, a main queue nobody drains lets the wait end in time; the block runs later.
    LogCapture log;
    // The block outlives the wait that gave up on it, so this flag has to exist until RunPending
    // has run the block.
    std::atomic<bool> late{false};
    bool answer = true;
    // Joining the thread before answer is read makes its write visible here.
    std::thread([&] {
        answer = HypertextQueues::OnMainQueueWithTimeout(0, [&late] { late = true; });
    }).join();
    EXPECT_FALSE(answer);
    EXPECT_FALSE(late.load());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"HypertextQueues: OnMainQueueWithTimeout timed out"});
    platform::MainQueue::RunPending();
    EXPECT_TRUE(late.load());

    // A main queue that is drained while the caller waits finishes the block in time.
    std::atomic<bool> finished{false};
    std::thread waiter([&] {
        answer = HypertextQueues::OnMainQueueWithTimeout(60, [] {});
        finished = true;
    });
    // The main queue has to be drained while the waiter is blocked; joining first would leave its
    // block unrun until the timeout of 60 ended.
    while (!finished.load()) {
        platform::MainQueue::RunPending();
        std::this_thread::yield();
    }
    waiter.join();
    EXPECT_TRUE(answer);
}

} // namespace
