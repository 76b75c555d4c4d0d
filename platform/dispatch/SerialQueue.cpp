#include "platform/dispatch/SerialQueue.h"

#include "platform/dispatch/ThreadPool.h"

#include <boost/make_shared.hpp>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// A Sync caller waiting in line for its section.
struct Waiter {
    std::condition_variable turnCame;
    bool granted = false;
};

// An entry of the line: an async block, or a waiting Sync caller.
struct Item {
    Block block;
    Waiter* waiter = nullptr;
};

thread_local const void* innermostStay = nullptr;

} // namespace

struct SerialQueue::State {
    std::mutex mutex;
    std::deque<Item> items;
    // Someone holds the queue: a drain on the pool, or a Sync section.
    bool busy = false;
};

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)), state_(boost::make_shared<State>()) {}

const std::string& SerialQueue::Label() const { return label_; }

void SerialQueue::Async(Block block)
{
    {
        const std::lock_guard lock(state_->mutex);
        state_->items.push_back(Item{std::move(block), nullptr});
        if (state_->busy) {
            return;
        }
        state_->busy = true;
    }
    ScheduleDrain(state_);
}

SerialQueue::Stay::Stay(const State* queue) : queue_(queue), outer_(static_cast<const Stay*>(innermostStay))
{
    innermostStay = this;
}

SerialQueue::Stay::~Stay() { innermostStay = outer_; }

bool SerialQueue::Stay::IsInside(const State* queue)
{
    for (auto stay = static_cast<const Stay*>(innermostStay); stay != nullptr; stay = stay->outer_) {
        if (stay->queue_ == queue) {
            return true;
        }
    }
    return false;
}

SerialQueue::Turn::Turn(const boost::shared_ptr<State>& state)
    : state_(state), reentered_(Enter(*state)), stay_(state.get())
{
}

SerialQueue::Turn::~Turn()
{
    if (!reentered_) {
        Release(state_);
    }
}

// Returns true when the thread is inside the queue already; otherwise waits behind whatever
// arrived earlier, takes the queue and returns false.
bool SerialQueue::Enter(State& state)
{
    if (Stay::IsInside(&state)) {
        return true;
    }
    std::unique_lock lock(state.mutex);
    if (!state.busy) {
        state.busy = true;
        return false;
    }
    Waiter waiter;
    state.items.push_back(Item{nullptr, &waiter});
    const ThreadPool::BlockingScope blocking;
    waiter.turnCame.wait(lock, [&waiter] { return waiter.granted; });
    return false;
}

// Called with the lock held by the queue's holder when it is done with the queue. Returns
// true when an async block is next, which the holder then runs; otherwise hands the queue
// to the waiting Sync caller that is next, or frees it.
bool SerialQueue::KeepForNextBlock(State& state)
{
    if (state.items.empty()) {
        state.busy = false;
        return false;
    }
    Item& next = state.items.front();
    if (next.waiter == nullptr) {
        return true;
    }
    next.waiter->granted = true;
    next.waiter->turnCame.notify_one();
    state.items.pop_front();
    return false;
}

void SerialQueue::Release(const boost::shared_ptr<State>& state)
{
    {
        const std::lock_guard lock(state->mutex);
        if (!KeepForNextBlock(*state)) {
            return;
        }
    }
    ScheduleDrain(state);
}

void SerialQueue::ScheduleDrain(boost::shared_ptr<State> state)
{
    ThreadPool::Shared().Execute([state = std::move(state)] { Drain(state); });
}

// Runs async blocks for as long as one is next. The task holds the state, so a queue whose
// owner is gone still finishes.
void SerialQueue::Drain(const boost::shared_ptr<State>& state)
{
    std::unique_lock lock(state->mutex);
    while (KeepForNextBlock(*state)) {
        Block block = std::move(state->items.front().block);
        state->items.pop_front();
        lock.unlock();
        {
            const Stay stay(state.get());
            block();
        }
        block = nullptr;
        lock.lock();
    }
}

} // namespace platform
