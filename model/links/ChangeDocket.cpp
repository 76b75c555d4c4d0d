#include "model/links/ChangeDocket.h"

#include "model/links/ChangeFacets.h"
#include "model/notes/Node.h"
#include "model/notes/NodeSet.h"

#include <boost/make_shared.hpp>

#include <algorithm>

template <class Section> auto ChangeDocket::Serially(Section&& section) const
{
    const std::lock_guard hold(*lock_);
    return section();
}

ChangeDocket::ChangeDocket() : lock_(boost::make_shared<std::mutex>()) {}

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
        if (last_.slot == nullptr || last_.node != node) {
            const auto [slot, made] = entries_.try_emplace(node, Slot{0, nextOrder_});
            if (made) {
                ++nextOrder_;
            }
            last_ = Last{node, &slot->second};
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
        entries_.erase(node);
        if (last_.node == node) {
            last_ = {};
        }
    });
}

bool ChangeDocket::HasChange(uint64_t facets) const
{
    if (IsClosing()) {
        return false;
    }
    return Serially([&] {
        return std::any_of(entries_.begin(), entries_.end(),
            [facets](const Map::value_type& entry) { return (entry.second.facets & facets) != 0; });
    });
}

bool ChangeDocket::HasChange(const Node* node, uint64_t facets) const
{
    if (IsClosing()) {
        return false;
    }
    return Serially([&] {
        const auto found = entries_.find(node);
        return found != entries_.end() && (found->second.facets & facets) != 0;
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
    std::vector<Ordered> ordered = Serially([&] {
        std::vector<Ordered> all;
        all.reserve(entries_.size());
        for (const auto& [node, slot] : entries_) {
            all.push_back(Ordered{Entry{node, slot.facets}, slot.order});
        }
        return all;
    });
    std::sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
        const Node* x = a.entry.node;
        const Node* y = b.entry.node;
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
        taken->entries_.swap(entries_);
        last_ = {};
        // The next batch is likely as large as this one: room for it spares regrowing.
        entries_.reserve(taken->entries_.size());
        taken->nextOrder_ = nextOrder_;
    });
    return taken;
}

NodeSet NoChangeDocket::ChangedNodes() const { return {}; }
