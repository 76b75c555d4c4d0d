/*
 * Hands blocks to a document's background queues and settles what happens when a queue is absent.
 * The operation-queue getters answer null without a usable document, while the agent and
 * display-name getters fall back to the concurrent queue. Blocks that Async or OnAgentQueue puts
 * on a queue are first wrapped by ValueReclaimer::Reading; a block run directly on the caller's
 * thread is not. OnMainQueueWithTimeout needs no document and shares a small wait record with the
 * block it posts.
 */
#include "language/core/HypertextQueues.h"

#include "model/notes/Hypertext.h"
#include "model/notes/VylDocument.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Operation.h"
#include "platform/dispatch/OperationQueue.h"
#include "platform/dispatch/ThreadPool.h"
#include "platform/log/Log.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

constexpr const char* kDisplayNameQueueLabel = "com.morvanda.vylanthor.displayName";

// One for every document; display names of all documents take their turns on it.
const boost::shared_ptr<platform::SerialQueue>& SharedDisplayNameQueue()
{
    // Built on the first call; the language makes this initialization happen once even when
    // several threads arrive together.
    static const boost::shared_ptr<platform::SerialQueue> queue(
        new platform::SerialQueue(kDisplayNameQueueLabel));
    return queue;
}

// The main-queue block's end, shared by the waiter and the block, which may outlive it.
struct MainQueueWait {
    std::mutex lock;
    std::condition_variable finished;
    // Read and written only under the lock, so the waiter cannot miss the change between its test
    // and its sleep.
    bool done = false;
};

} // namespace

DispatchQueue::DispatchQueue(boost::shared_ptr<platform::SerialQueue> serial) : serial_(std::move(serial)) {}

DispatchQueue DispatchQueue::Concurrent()
{
    DispatchQueue queue;
    queue.concurrent_ = true;
    return queue;
}

void DispatchQueue::Async(platform::Block block) const
{
    // With neither a serial queue nor the concurrent flag, both branches are passed over and the
    // block is dropped without running.
    if (serial_)
        serial_->Async(ValueReclaimer::Reading(std::move(block)));
    else if (concurrent_)
        platform::ThreadPool::Shared().Execute(ValueReclaimer::Reading(std::move(block)));
}

platform::OperationQueue* HypertextQueues::IndexQueue() const
{
    return Valid() ? document_->IndexQueue() : nullptr;
}

platform::OperationQueue* HypertextQueues::NetworkQueue() const
{
    return Valid() ? document_->NetworkQueue() : nullptr;
}

platform::OperationQueue* HypertextQueues::ImportQueue() const
{
    return Valid() ? document_->ImportQueue() : nullptr;
}

platform::OperationQueue* HypertextQueues::CompositeQueue() const
{
    return Valid() ? document_->CompositeQueue() : nullptr;
}

platform::OperationQueue* HypertextQueues::TagQueue() const
{
    return Valid() ? document_->TagQueue() : nullptr;
}

VylThrottledQueue* HypertextQueues::xThrottledQueue() const
{
    return Valid() ? document_->ThrottledQueue() : nullptr;
}

DispatchQueue HypertextQueues::AgentQueue() const
{
    const VylDocument* object = GetDocument();
    return object ? DispatchQueue(object->WorkQueue()) : DispatchQueue::Concurrent();
}

DispatchQueue HypertextQueues::DisplayNameQueue() const
{
    const VylDocument* object = GetDocument();
    if (!object)
        return DispatchQueue::Concurrent();
    // A closing document gets the empty queue: Async then drops its block, while Sync still runs
    // its section on the caller's thread.
    return object->IsClosing() ? DispatchQueue() : DispatchQueue(SharedDisplayNameQueue());
}

void HypertextQueues::RebuildIndex(const boost::shared_ptr<platform::Operation>& operation) const
{
    platform::OperationQueue* queue = IndexQueue();
    if (!queue || !operation)
        return;
    // Set before the operation is added, since the queue may start it as soon as it has it.
    operation->SetQueuePriority(platform::Operation::Priority::High);
    queue->AddOperation(operation);
}

void HypertextQueues::OnAgentQueue(platform::Block block) const
{
    if (Invalid())
        return;
    const VylDocument* object = document_->GetDocument();
    // The shared pointer declared in the condition keeps the queue alive until the block has been
    // added.
    if (boost::shared_ptr<platform::OperationQueue> queue = object ? object->AgentQueue() : nullptr) {
        queue->AddOperationWithBlock(ValueReclaimer::Reading(std::move(block)));
        return;
    }
    block();
}

void HypertextQueues::OnAgentQueueNow(platform::Block block) const
{
    if (Valid())
        block();
}

void HypertextQueues::UpdateAgentsNow() const
{
    if (Valid())
        document_->UpdateAgentsNow();
}

void HypertextQueues::CompleteAgentTasks() const
{
    const VylDocument* object = GetDocument();
    // Holding the shared pointer keeps the queue alive for the whole wait, even if the document
    // lets go of it meanwhile.
    if (boost::shared_ptr<platform::OperationQueue> queue = object ? object->AgentQueue() : nullptr)
        queue->WaitUntilAllOperationsAreFinished();
}

bool HypertextQueues::OnMainQueueWithTimeout(double seconds, platform::Block block)
{
    // The main thread must not post and wait here: it would block the very thread that has to run
    // the block, and so always time out.
    if (platform::IsMainThread()) {
        block();
        return true;
    }
    // On the heap and captured by value, because after a timeout the caller's frame is gone while
    // the block still has to lock and signal.
    auto wait = boost::make_shared<MainQueueWait>();
    platform::MainQueue::Async([wait, block = std::move(block)] {
        // Runs before the lock is taken, so a long block does not keep the waiter from waking at
        // its time limit.
        block();
        std::lock_guard guard(wait->lock);
        wait->done = true;
        wait->finished.notify_all();
    });
    const platform::ThreadPool::BlockingScope waiting;
    std::unique_lock guard(wait->lock);
    // A negative time counts as zero: -2 becomes 0, which tests the flag once and gives up unless
    // the block has already finished.
    const std::chrono::duration<double> limit(std::max(seconds, 0.0));
    // The predicate covers both a block that finished before the wait began and a wake-up without
    // a signal.
    if (wait->finished.wait_for(guard, limit, [&wait] { return wait->done; }))
        return true;
    platform::Log::Write("HypertextQueues", "OnMainQueueWithTimeout timed out");
    return false;
}

bool HypertextQueues::IsMainQueue() { return platform::IsMainThread(); }
