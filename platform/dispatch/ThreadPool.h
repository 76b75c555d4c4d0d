#pragma once

#include "platform/dispatch/Executor.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace platform {

// The one pool of worker threads that every queue of the process runs its work on, sized
// to the hardware and made on first use. A worker that waits inside a task (a synchronous
// section, a wait for a queue) says so with a BlockingScope; the pool then adds a thread,
// so that the work being waited for still finds one.
class ThreadPool final : public Executor {
public:
    static ThreadPool& Shared();

    void Execute(Block task) override;

    // Marks the calling thread, when it is one of the shared pool's workers, as waiting for
    // the lifetime of the scope.
    class BlockingScope {
    public:
        BlockingScope();
        ~BlockingScope();
        BlockingScope(const BlockingScope&) = delete;
        BlockingScope& operator=(const BlockingScope&) = delete;

    private:
        ThreadPool* pool_;
    };

private:
    ThreadPool();
    void SpawnIfNeeded();
    void WorkerMain();

    // Beyond this many threads, waiting workers get no more replacements.
    static constexpr std::size_t kMaxThreads = 512;

    const std::size_t width_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::deque<Block> tasks_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;
    std::size_t blocked_ = 0;
};

} // namespace platform
