#include "platform/dispatch/MainQueue.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Never destroyed: other threads may post while static destructors run at exit.
struct MainQueueState {
    std::mutex mutex;
    std::deque<Block> blocks;
    boost::shared_ptr<MainQueueBackend> backend;
    bool woken = false;
    // The attaching thread; a default id while none is attached.
    std::atomic<std::thread::id> owner;
};

MainQueueState& State()
{
    static MainQueueState* const state = new MainQueueState;
    return *state;
}

// Asks the backend to wake the loop unless it was asked since the last drain began;
// returns the backend to call, outside the lock.
boost::shared_ptr<MainQueueBackend> TakeWake(MainQueueState& state)
{
    if (state.woken || state.blocks.empty() || !state.backend) {
        return {};
    }
    state.woken = true;
    return state.backend;
}

} // namespace

void MainQueue::Async(Block block)
{
    MainQueueState& state = State();
    boost::shared_ptr<MainQueueBackend> wake;
    {
        const std::lock_guard lock(state.mutex);
        state.blocks.push_back(std::move(block));
        wake = TakeWake(state);
    }
    if (wake) {
        wake->Wake();
    }
}

// Takes one block at a time, so that a nested drain (a modal loop inside a block) keeps
// the order in which blocks were posted.
std::size_t MainQueue::RunPending()
{
    MainQueueState& state = State();
    std::size_t waiting = 0;
    {
        const std::lock_guard lock(state.mutex);
        state.woken = false;
        waiting = state.blocks.size();
    }
    std::size_t ran = 0;
    for (; ran < waiting; ++ran) {
        Block block;
        {
            const std::lock_guard lock(state.mutex);
            if (state.blocks.empty()) {
                break;
            }
            block = std::move(state.blocks.front());
            state.blocks.pop_front();
        }
        block();
    }
    return ran;
}

void MainQueue::Attach(boost::shared_ptr<MainQueueBackend> backend)
{
    MainQueueState& state = State();
    boost::shared_ptr<MainQueueBackend> wake;
    {
        const std::lock_guard lock(state.mutex);
        state.backend.swap(backend); // the old one goes outside the lock
        state.owner = std::this_thread::get_id();
        state.woken = false;
        wake = TakeWake(state);
    }
    if (wake) {
        wake->Wake();
    }
}

void MainQueue::Detach()
{
    MainQueueState& state = State();
    std::deque<Block> dropped;
    boost::shared_ptr<MainQueueBackend> backend;
    {
        const std::lock_guard lock(state.mutex);
        dropped.swap(state.blocks);
        backend.swap(state.backend);
        state.owner = std::thread::id();
        state.woken = false;
    }
}

bool IsMainThread()
{
    const std::thread::id owner = State().owner.load();
    if (owner != std::thread::id()) {
        return owner == std::this_thread::get_id();
    }
    return ::gettid() == ::getpid();
}

} // namespace platform
