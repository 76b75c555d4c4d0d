#pragma once

#include <functional>

namespace platform {

// A unit of work handed to a queue; it runs once.
using Block = std::function<void()>;

// Where queues hand their work to run: the shared thread pool in the application, or the
// calling thread when a test wants operations to run in a fixed order.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void Execute(Block task) = 0;
};

// Runs each task at once on the thread that hands it over, so that a queue over it starts
// its work synchronously inside the call that makes the work runnable.
class InlineExecutor final : public Executor {
public:
    static InlineExecutor& Shared();
    void Execute(Block task) override;
};

} // namespace platform
