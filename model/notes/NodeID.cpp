#include "model/notes/NodeID.h"

#include "app/preferences/Prefs.h"
#include "foundation/queues/VylSerial.h"
#include "foundation/time/STime.h"
#include "model/notes/Hypertext.h"

#include <cmath>
#include <limits>

namespace {

// The one counter of the program and the queue that is its lock.
struct Counter {
    VylSerial queue{"com.morvanda.vylanthor.IDqueue"};
    uint32_t next = 0;

    Counter() { next = WholeSeconds(STime().SecondsSince1970()); }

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

    template <class Section> auto Sync(Section&& section) { return queue.SharedQueue()->Sync(section); }
};

Counter& TheCounter()
{
    static Counter counter;
    return counter;
}

std::string CreatorOf(const Hypertext* document)
{
    const Prefs* preferences = document ? document->GetPreferences() : nullptr;
    return preferences ? preferences->creator : std::string(NodeID::kSystemCreator);
}

} // namespace

NodeID::NodeID() : creator_(kSystemCreator) {}

NodeID::NodeID(uint32_t number, std::string_view creator) : number_(number), creator_(creator)
{
    Counter& counter = TheCounter();
    counter.Sync([&] {
        if (counter.next > kCounterLimit) {
            counter.next = 0;
        }
        if (number >= counter.next) {
            counter.next = number + 1;
        }
    });
}

NodeID::NodeID(const Hypertext* document) : creator_(CreatorOf(document)) { MakeUnique(document); }

void NodeID::MakeUnique(const Hypertext*)
{
    const double now = STime().SecondsSince1970();
    Counter& counter = TheCounter();
    number_ = counter.Sync([&] {
        if (static_cast<double>(counter.next) <= now) {
            counter.next = Counter::WholeSeconds(now + 1.0);
        }
        return counter.next++;
    });
}

bool NodeID::Equal(const NodeID& other) const { return Equal(other.number_, other.creator_); }

bool NodeID::Equal(uint32_t number, std::string_view creator) const
{
    return number_ == number && creator_ == creator;
}

int NodeID::Compare(const NodeID& other) const
{
    if (number_ != other.number_) {
        return number_ < other.number_ ? -1 : 1;
    }
    const int order = creator_.compare(other.creator_);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
