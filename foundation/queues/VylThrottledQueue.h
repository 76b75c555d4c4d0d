#pragma once

#include "platform/dispatch/Executor.h"
#include "platform/dispatch/Operation.h"
#include "platform/dispatch/OperationQueue.h"
#include "platform/dispatch/ThreadPool.h"
#include "platform/dispatch/Timer.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

// A serial operation queue whose work a one-shot timer releases in pulses, so that a burst
// of requests (the document's network fetches) is spread out at least Interval() seconds
// apart. Work from AddOperation waits for the next tick; work from AddOperationWithBlock
// is released one block per tick. Additions, ticks and Clear come from the main thread,
// whose main queue runs the timer; the armed timer keeps the queue alive.
class VylThrottledQueue : public boost::enable_shared_from_this<VylThrottledQueue> {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kDefaultInterval = 3.0;

    // Idle: the queue running and empty, no timer. Tests pass the inline executor.
    static boost::shared_ptr<VylThrottledQueue> Make(
        platform::Executor& executor = platform::ThreadPool::Shared());
    VylThrottledQueue(Key, platform::Executor& executor);

    // Holds the queue, adds the operation and arms the timer unless one is valid.
    void AddOperation(boost::shared_ptr<platform::Operation> operation);
    // Adds an operation that runs block and then holds the queue; arms the timer unless one
    // is valid.
    void AddOperationWithBlock(platform::Block block);
    // The timer's action: releases the queue, forgets the timer and arms a new one if any
    // operation was waiting or running.
    void Tick();
    // Returns once ticks have released everything, so it must not be called on the main
    // thread while work is held.
    void WaitUntilAllOperationsAreFinished();
    // Final: cancels the timer and every waiting operation, waits for a running one, and
    // drops the queue; later additions are ignored.
    void Clear();

    double Interval() const;
    void SetInterval(double interval);
    // Empty after Clear.
    boost::shared_ptr<platform::OperationQueue> Queue() const;
    // The pending release timer, or empty.
    boost::shared_ptr<platform::Timer> ReleaseTimer() const;

private:
    void ArmUnlessValid();

    double interval_ = kDefaultInterval;
    boost::shared_ptr<platform::OperationQueue> queue_;
    boost::shared_ptr<platform::Timer> timer_;
};
