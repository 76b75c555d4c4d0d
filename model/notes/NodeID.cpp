#include "model/notes/NodeID.h"

#include "app/preferences/Prefs.h"
#include "foundation/time/STime.h"
#include "model/notes/Hypertext.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

namespace {

// The one counter of the program. Its updates are compare-exchange loops, so that making
// a note never waits for another thread's turn on a queue.
struct Counter {
    std::atomic<uint32_t> next{0};

    Counter() { next.store(WholeSeconds(STime().SecondsSince1970())); }

    static uint32_t WholeSeconds(double seconds)
    {
        if (!(seconds > 0.0)) {
            return 0;
        }
        if (seconds >= static_cast<double>(std::numeric_limits<uint32_t>::max())) {
            return std::numeric_limits<uint32_t>::max();
        }
        return static_cast<uint32_t>(seconds);
    }

    // Replaces the counter with step(current) until no other thread changed it meanwhile;
    // answers the value it stored.
    template <class Step> uint32_t Update(Step&& step)
    {
        uint32_t current = next.load(std::memory_order_relaxed);
        uint32_t stored = step(current);
        while (!next.compare_exchange_weak(
            current, stored, std::memory_order_acq_rel, std::memory_order_relaxed)) {
            stored = step(current);
        }
        return stored;
    }
};

Counter& TheCounter()
{
    static Counter counter;
    return counter;
}

std::string_view CreatorOf(const Hypertext* document)
{
    const Prefs* preferences = document ? document->GetPreferences() : nullptr;
    return preferences ? std::string_view(preferences->creator) : NodeID::kSystemCreator;
}

// The creators' names, never removed: identities point into it.
struct Creators {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::shared_mutex lock;
    std::unordered_set<std::string, Hash, std::equal_to<>> names;
};

} // namespace

const std::string* NodeID::Intern(std::string_view creator)
{
    // Notes are made by the thousand with one creator: the last name interned on this
    // thread is tried before the shared table.
    thread_local const std::string* last = nullptr;
    if (last && *last == creator)
        return last;
    static Creators* creators = new Creators();
    {
        std::shared_lock<std::shared_mutex> read(creators->lock);
        if (const auto found = creators->names.find(creator); found != creators->names.end())
            return last = &*found;
    }
    std::unique_lock<std::shared_mutex> write(creators->lock);
    return last = &*creators->names.emplace(creator).first;
}

NodeID::NodeID() : creator_(Intern(kSystemCreator)) {}

NodeID::NodeID(uint32_t number, std::string_view creator) : number_(number), creator_(Intern(creator))
{
    TheCounter().Update([number](uint32_t next) {
        if (next > kCounterLimit) {
            next = 0;
        }
        return number >= next ? number + 1 : next;
    });
}

NodeID::NodeID(const Hypertext* document) : creator_(Intern(CreatorOf(document))) { MakeUnique(document); }

void NodeID::MakeUnique(const Hypertext*)
{
    const double now = STime().SecondsSince1970();
    const uint32_t floor = Counter::WholeSeconds(now + 1.0);
    // The counter keeps the number after the one handed out.
    number_ = TheCounter().Update([now, floor](uint32_t next) {
        return (static_cast<double>(next) <= now ? floor : next) + 1;
    }) - 1;
}

bool NodeID::Equal(const NodeID& other) const
{
    return number_ == other.number_ && creator_ == other.creator_;
}

bool NodeID::Equal(uint32_t number, std::string_view creator) const
{
    return number_ == number && *creator_ == creator;
}

int NodeID::Compare(const NodeID& other) const
{
    if (number_ != other.number_) {
        return number_ < other.number_ ? -1 : 1;
    }
    const int order = creator_->compare(*other.creator_);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
