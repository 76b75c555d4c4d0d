#include "model/attributes/ValueReclaimer.h"

#include "platform/dispatch/MainQueue.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace {

constexpr int kNoGrace = -1;

std::atomic<uint64_t> epoch{0};
std::atomic<int64_t> readers[2];
// The parity whose readers the present grace period waits for, or kNoGrace.
std::atomic<int> awaited{kNoGrace};

thread_local int scopeDepth = 0;
thread_local int scopeParity = 0;

// What one grace period frees.
struct Batch {
    std::vector<OwnedValue> values;
    std::vector<ValueReclaimer::Retiree> objects;

    bool empty() const { return values.empty() && objects.empty(); }
    std::size_t size() const { return values.size() + objects.size(); }
};

// Main-queue state: what waits for the present grace period and what was retired since.
struct Batches {
    std::mutex lock;
    Batch inGrace;
    Batch next;
};

Batches& State()
{
    static Batches* const batches = new Batches();
    return *batches;
}

void TryFinishGrace();

void StartGrace()
{
    Batches& state = State();
    {
        const std::lock_guard hold(state.lock);
        if (state.next.empty() || awaited.load() != kNoGrace)
            return;
        state.inGrace = std::move(state.next);
        state.next = Batch();
    }
    const int earlier = static_cast<int>(epoch.fetch_add(1) & 1);
    awaited.store(earlier);
    TryFinishGrace();
}

void TryFinishGrace()
{
    const int parity = awaited.load();
    if (parity == kNoGrace || readers[parity].load() != 0)
        return;
    int expected = parity;
    if (!awaited.compare_exchange_strong(expected, kNoGrace))
        return;
    Batch done;
    {
        Batches& state = State();
        const std::lock_guard hold(state.lock);
        std::swap(done, state.inGrace);
    }
    done = Batch();
    StartGrace();
}

// Adds to the batch of the next grace period and starts one when none is running.
template <typename Add>
void Admit(Add add)
{
    {
        Batches& state = State();
        const std::lock_guard hold(state.lock);
        add(state.next);
    }
    StartGrace();
    TryFinishGrace();
}

} // namespace

ValueReclaimer::ReadScope::ReadScope()
{
    if (scopeDepth++ > 0)
        return;
    // Counted under the epoch it was read in: a flip between the read and the count would
    // let a grace period end without this reader, so such a count is taken again.
    for (;;) {
        const uint64_t seen = epoch.load();
        const int parity = static_cast<int>(seen & 1);
        readers[parity].fetch_add(1);
        if (epoch.load() == seen) {
            scopeParity = parity;
            return;
        }
        readers[parity].fetch_sub(1);
    }
}

ValueReclaimer::ReadScope::~ReadScope()
{
    if (--scopeDepth > 0)
        return;
    const int parity = scopeParity;
    if (readers[parity].fetch_sub(1) == 1 && awaited.load() == parity)
        platform::MainQueue::Async([] { TryFinishGrace(); });
}

platform::Block ValueReclaimer::Reading(platform::Block block)
{
    return [block = std::move(block)] {
        const ReadScope reading;
        block();
    };
}

void ValueReclaimer::Retire(std::vector<OwnedValue> values)
{
    if (values.empty())
        return;
    Admit([&values](Batch& next) {
        if (next.values.empty()) {
            next.values = std::move(values);
            return;
        }
        for (OwnedValue& value : values)
            next.values.push_back(std::move(value));
    });
}

void ValueReclaimer::Retire(Retiree object)
{
    if (object)
        Admit([&object](Batch& next) { next.objects.push_back(std::move(object)); });
}

std::size_t ValueReclaimer::Waiting()
{
    Batches& state = State();
    const std::lock_guard hold(state.lock);
    return state.inGrace.size() + state.next.size();
}
