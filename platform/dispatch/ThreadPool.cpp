#include "platform/dispatch/ThreadPool.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace platform {
namespace {

thread_local ThreadPool* currentPool = nullptr;

} // namespace

// Never destroyed, and its workers are detached: blocks may still run while static
// destructors run at exit, and joining them there could hang the exit.
ThreadPool& ThreadPool::Shared()
{
    static ThreadPool* const pool = new ThreadPool;
    return *pool;
}

ThreadPool::ThreadPool() : width_(std::max(2u, std::thread::hardware_concurrency())) {}

void ThreadPool::Execute(Block task)
{
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (idle_ > 0) {
        workAvailable_.notify_one();
    }
    SpawnIfNeeded();
}

// Called with mutex_ held. Keeps as many threads working as the hardware has, not counting
// those that wait inside a task.
void ThreadPool::SpawnIfNeeded()
{
    const bool moreWorkThanIdle = tasks_.size() > idle_;
    const bool belowWidth = threads_ - blocked_ < width_;
    if (!moreWorkThanIdle || !belowWidth || threads_ >= kMaxThreads) {
        return;
    }
    std::thread([this] { WorkerMain(); }).detach();
    ++threads_;
}

void ThreadPool::WorkerMain()
{
    currentPool = this;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!tasks_.empty()) {
            Block task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            task = nullptr; // what the task captured goes before the lock is taken again
            lock.lock();
            continue;
        }
        if (threads_ - blocked_ > width_) {
            --threads_; // a replacement whose waiting worker has come back
            return;
        }
        ++idle_;
        workAvailable_.wait(lock);
        --idle_;
    }
}

ThreadPool::BlockingScope::BlockingScope() : pool_(currentPool)
{
    if (pool_ == nullptr) {
        return;
    }
    const std::lock_guard lock(pool_->mutex_);
    ++pool_->blocked_;
    pool_->SpawnIfNeeded();
}

ThreadPool::BlockingScope::~BlockingScope()
{
    if (pool_ == nullptr) {
        return;
    }
    const std::lock_guard lock(pool_->mutex_);
    --pool_->blocked_;
}

} // namespace platform
