#pragma once

#include "model/attributes/ValueReclaimer.h"
#include "model/notes/HypertextFacade.h"
#include "platform/dispatch/Executor.h"
#include "platform/dispatch/SerialQueue.h"

#include <boost/shared_ptr.hpp>

#include <type_traits>

class VylThrottledQueue;

namespace platform {
class Operation;
class OperationQueue;
} // namespace platform

// A queue that agent work is handed to: one of the process's serial queues, the process's
// concurrent queue, or none (a document that is closing). The concurrent queue runs a
// synchronous section at once on the caller's thread and an asynchronous block on the
// shared pool.
class DispatchQueue {
public:
    // No queue.
    DispatchQueue() = default;
    explicit DispatchQueue(boost::shared_ptr<platform::SerialQueue> serial);
    static DispatchQueue Concurrent();

    explicit operator bool() const { return serial_ || concurrent_; }
    bool IsConcurrent() const { return concurrent_; }
    platform::SerialQueue* Serial() const { return serial_.get(); }

    // Nothing on no queue.
    void Async(platform::Block block) const;
    // Runs at once, on the caller's thread, unless the queue is serial.
    template <class Section> std::invoke_result_t<Section&> Sync(Section&& section) const;

private:
    boost::shared_ptr<platform::SerialQueue> serial_;
    bool concurrent_ = false;
};

// The document aspect through which every part reaches the document's background
// queues: it hands them out, runs blocks on the agent queue or the main queue and waits
// for agent work. It holds nothing but the document; without a usable document it does
// nothing and answers no queue.
class HypertextQueues : public HypertextFacade {
public:
    using HypertextFacade::HypertextFacade;

    // The document's own operation queues; none without a usable document.
    platform::OperationQueue* IndexQueue() const;
    platform::OperationQueue* NetworkQueue() const;
    platform::OperationQueue* ImportQueue() const;
    platform::OperationQueue* CompositeQueue() const;
    platform::OperationQueue* TagQueue() const;
    VylThrottledQueue* xThrottledQueue() const;

    // The shared serial queue of agent work and of display names: none while the
    // document object is closing; the concurrent queue without a usable document or
    // without a document object.
    DispatchQueue AgentQueue() const;
    DispatchQueue DisplayNameQueue() const;

    // Adds the index rebuild at high priority.
    void RebuildIndex(const boost::shared_ptr<platform::Operation>& operation) const;
    // Adds the block to the document object's agent queue; without one, runs it at once
    // and waits for it.
    void OnAgentQueue(platform::Block block) const;
    // Runs the block at once and waits for it, beside the agent queue, not after it.
    void OnAgentQueueNow(platform::Block block) const;
    void UpdateAgentsNow() const;
    // Waits until the document object's agent queue has no operation left. Never from
    // one of its own operations.
    void CompleteAgentTasks() const;

    // On the main thread the block runs at once. Elsewhere it goes to the main queue and
    // the caller waits at most the given time: false when the block had not finished by
    // then (it still runs later). Never to wait for work that waits for the caller.
    static bool OnMainQueueWithTimeout(double seconds, platform::Block block);
    static bool IsMainQueue();
};

template <class Section> std::invoke_result_t<Section&> DispatchQueue::Sync(Section&& section) const
{
    if (serial_) {
        return serial_->Sync([&section] {
            const ValueReclaimer::ReadScope reading;
            return section();
        });
    }
    return section();
}
