#include "foundation/queues/VylThrottledQueue.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <utility>

boost::shared_ptr<VylThrottledQueue> VylThrottledQueue::Make(platform::Executor& executor)
{
    return boost::make_shared<VylThrottledQueue>(Key(), executor);
}

VylThrottledQueue::VylThrottledQueue(Key, platform::Executor& executor)
    : queue_(boost::make_shared<platform::OperationQueue>(1, executor))
{
}

// The queue is held before the operation goes in, so the operation cannot start before
// the tick, however soon a worker would pick it up.
void VylThrottledQueue::AddOperation(boost::shared_ptr<platform::Operation> operation)
{
    if (!queue_) {
        return;
    }
    queue_->SetSuspended(true);
    queue_->AddOperation(std::move(operation));
    ArmUnlessValid();
}

// The operation holds the queue only weakly: a queue dropped by Clear while held must not
// be kept alive by its own waiting work.
void VylThrottledQueue::AddOperationWithBlock(platform::Block block)
{
    if (!queue_) {
        return;
    }
    const boost::weak_ptr<platform::OperationQueue> weakQueue = queue_;
    queue_->AddOperationWithBlock([block = std::move(block), weakQueue] {
        block();
        if (const auto queue = weakQueue.lock()) {
            queue->SetSuspended(true);
        }
    });
    ArmUnlessValid();
}

// The count is read before the release: what is released still counts, as it would on a
// worker that has not got to it yet, so the pulse after the last release is the one that
// finds nothing and stops, and a block operation that holds the queue on its way out is
// always followed by another tick.
void VylThrottledQueue::Tick()
{
    const bool remaining = queue_ && queue_->OperationCount() > 0;
    if (queue_) {
        queue_->SetSuspended(false);
    }
    timer_.reset();
    if (remaining) {
        ArmUnlessValid();
    }
}

void VylThrottledQueue::WaitUntilAllOperationsAreFinished()
{
    if (queue_) {
        queue_->WaitUntilAllOperationsAreFinished();
    }
}

void VylThrottledQueue::Clear()
{
    if (timer_) {
        timer_->Invalidate();
        timer_.reset();
    }
    if (!queue_) {
        return;
    }
    queue_->CancelAllOperations();
    queue_->SetSuspended(false);
    queue_->WaitUntilAllOperationsAreFinished();
    queue_.reset();
}

double VylThrottledQueue::Interval() const { return interval_; }

void VylThrottledQueue::SetInterval(double interval) { interval_ = interval; }

boost::shared_ptr<platform::OperationQueue> VylThrottledQueue::Queue() const { return queue_; }

boost::shared_ptr<platform::Timer> VylThrottledQueue::ReleaseTimer() const { return timer_; }

void VylThrottledQueue::ArmUnlessValid()
{
    if (timer_ && timer_->IsValid()) {
        return;
    }
    timer_ = platform::Timer::Schedule(interval_, [self = shared_from_this()] { self->Tick(); });
}
