#pragma once

#include "platform/dispatch/Executor.h"
#include "platform/dispatch/Operation.h"
#include "platform/dispatch/ThreadPool.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>

namespace platform {

// A queue of operations run over an executor (the shared pool unless a test asks for the
// calling thread): at most a given number at once, highest priority first and in the order
// added within one priority. A suspended queue starts nothing new; a running operation
// finishes. Destroying the queue does not stop it: waiting operations still run, unless it
// is suspended, in which case they are let go without running.
class OperationQueue {
public:
    // A concurrency limit below 1 means no limit.
    static constexpr int32_t kUnlimited = -1;

    explicit OperationQueue(
        int32_t maxConcurrentOperationCount = kUnlimited, Executor& executor = ThreadPool::Shared());
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    // An operation runs on one queue, once; adding it again does nothing.
    void AddOperation(boost::shared_ptr<Operation> operation);
    void AddOperationWithBlock(Block block);

    int32_t MaxConcurrentOperationCount() const;

    bool IsSuspended() const;
    void SetSuspended(bool suspended);

    // Operations added and not yet finished, running ones included.
    std::size_t OperationCount() const;

    // Marks every operation not yet started as cancelled; each finishes without running when
    // the queue reaches it (a suspended queue reaches it once resumed).
    void CancelAllOperations();

    // Blocks until OperationCount() is zero. On a suspended queue that happens only after
    // another thread resumes it; called from an operation of this queue it never returns.
    void WaitUntilAllOperationsAreFinished();

private:
    struct State;

    static void StartSlots(const boost::shared_ptr<State>& state);
    static void RunSlot(const boost::shared_ptr<State>& state);

    const boost::shared_ptr<State> state_;
};

} // namespace platform
