/*
 * Merges change reports into a table with one slot per note and hands them out again as a sorted
 * list or as a whole new docket. Add numbers each new slot, and Entries uses that number to settle
 * ties. Table access goes through Serially, while the closing flag is an atomic read before the
 * lock is taken. The shortcut to the last slot points into the table, so whatever clears, shrinks
 * or swaps the table must reset it.
 */
#include "model/links/ChangeDocket.h"

#include "model/links/ChangeFacets.h"
#include "model/notes/Node.h"
#include "model/notes/NodeSet.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <mutex>

template <class Section> auto ChangeDocket::Serially(Section&& section) const
{
    const std::lock_guard hold(*lock_);
    return section();
}

ChangeDocket::ChangeDocket() : lock_(boost::make_shared<SpinLock>()) {}

// Takes over the source's lock first, so the copying below excludes writers to the source. last_
// stays empty: the source's slot pointer would lead into the source's table.
ChangeDocket::ChangeDocket(const ChangeDocket& source) : lock_(source.lock_)
{
    Serially([&] {
        entries_ = source.entries_;
        nextOrder_ = source.nextOrder_;
    });
}

ChangeDocket::~ChangeDocket() = default;

bool ChangeDocket::empty() const
{
    if (IsClosing()) {
        return true;
    }
    return Serially([&] { return entries_.empty(); });
}

void ChangeDocket::clear()
{
    Serially([&] {
        entries_.clear();
        last_ = {};
    });
}

void ChangeDocket::Add(const Node* node, uint64_t facets)
{
    if (IsClosing()) {
        return;
    }
    Serially([&] {
        // The slot test matters for the null note: a fresh last_ has a null node too, so comparing
        // nodes alone would match and write through a null slot.
        if (last_.slot == nullptr || last_.node != node) {
            const auto [slot, made] = entries_.Insert(node);
            // Repeated reports keep the first number: after A, B, A the orders are A 0 and B 1.
            if (made) {
                slot->order = nextOrder_++;
            }
            last_ = Last{node, slot};
        }
        last_.slot->facets |= facets;
    });
}

void ChangeDocket::Remove(const Node* node)
{
    if (IsClosing() || node == nullptr) {
        return;
    }
    Serially([&] {
        entries_.Erase(node);
        last_ = {};
    });
}

bool ChangeDocket::HasChange(uint64_t facets) const
{
    if (IsClosing()) {
        return false;
    }
    return Serially([&] {
        bool found = false;
        // ForEach visits every slot, so found carries a hit through the rest. Entries with facets
        // 0 never match.
        entries_.ForEach([&](const Node*, const Slot& slot) { found = found || (slot.facets & facets) != 0; });
        return found;
    });
}

bool ChangeDocket::HasChange(const Node* node, uint64_t facets) const
{
    if (IsClosing()) {
        return false;
    }
    return Serially([&] {
        const Slot* found = entries_.Find(node);
        return found != nullptr && (found->facets & facets) != 0;
    });
}

bool ChangeDocket::IsModified() const { return HasChange(~ChangeFacet::kSelection); }

NodeSet ChangeDocket::ChangedNodes() const
{
    NodeSet changed;
    for (const Entry& entry : Entries()) {
        if ((entry.facets & ChangeFacet::kDeleted) == 0) {
            changed.Add(const_cast<Node*>(entry.node));
        }
    }
    return changed;
}

void ChangeDocket::WillClose() { closing_.store(true); }

std::vector<ChangeDocket::Entry> ChangeDocket::Entries() const
{
    if (IsClosing()) {
        return {};
    }
    struct Ordered {
        Entry entry;
        uint64_t order;
    };
    // Only the copying happens under the lock; sorting and the GetID calls come after it is
    // released, so reporters do not spin through them.
    std::vector<Ordered> ordered = Serially([&] {
        std::vector<Ordered> all;
        all.reserve(entries_.size());
        entries_.ForEach(
            [&](const Node* node, const Slot& slot) { all.push_back(Ordered{Entry{node, slot.facets}, slot.order}); });
        return all;
    });
    std::sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
        const Node* x = a.entry.node;
        const Node* y = b.entry.node;
        // True when exactly one side is null. Null with order 2 and two notes sharing an
        // identifier with orders 1 and 0 come out as null, order 0, order 1.
        if ((x == nullptr) != (y == nullptr)) {
            return x == nullptr;
        }
        if (x != nullptr) {
            if (const int order = x->GetID().Compare(y->GetID()); order != 0) {
                return order < 0;
            }
        }
        return a.order < b.order;
    });
    std::vector<Entry> result;
    result.reserve(ordered.size());
    for (const Ordered& item : ordered) {
        result.push_back(item.entry);
    }
    return result;
}

boost::shared_ptr<ChangeDocket> ChangeDocket::Take()
{
    auto taken = boost::make_shared<ChangeDocket>();
    if (IsClosing()) {
        return taken;
    }
    Serially([&] {
        // The new docket has its own lock, but nobody else can see it yet, so holding this one's
        // is enough. Numbering here carries on and does not restart at 0.
        taken->entries_.swap(entries_);
        last_ = {};
        // No room is kept for the next batch: an idle document holds no table as large as
        // its last batch, and growing the flat table again costs far less than the entries.
        taken->nextOrder_ = nextOrder_;
    });
    return taken;
}

NodeSet NoChangeDocket::ChangedNodes() const { return {}; }
