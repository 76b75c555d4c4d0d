#include "model/links/NodeIndex.h"

#include "model/notes/Node.h"
#include "model/notes/NodeVector.h"

#include <algorithm>

size_t NodeIndex::Home(uint32_t number) const
{
    // Numbers are handed out in sequence. Each run of eight is spread over the table as a
    // group, so that indexing new notes touches a new cache line only every few notes
    // while a probe for a number that is missing still ends after a short run.
    const uint64_t group = ((number >> kGroupBits) * 0x9E3779B97F4A7C15ull) >> 32;
    return static_cast<size_t>((group << kGroupBits) | (number & ((1u << kGroupBits) - 1)))
        & (slots_.size() - 1);
}

size_t NodeIndex::Probe(uint32_t number, const Node* key) const
{
    size_t slot = Home(number);
    while (slots_[slot].node) {
        const Slot& here = slots_[slot];
        if (here.number == number && here.node->GetID().Equal(key->GetID()))
            return slot;
        slot = Next(slot);
    }
    return slot;
}

void NodeIndex::Grow()
{
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? kFirstSlots : old.size() * 2);
    for (const Slot& slot : old) {
        if (!slot.node)
            continue;
        size_t free = Home(slot.number);
        while (slots_[free].node)
            free = Next(free);
        slots_[free] = slot;
    }
}

void NodeIndex::Erase(size_t gap)
{
    slots_[gap] = Slot();
    for (size_t slot = Next(gap); slots_[slot].node; slot = Next(slot)) {
        const size_t home = Home(slots_[slot].number);
        // The entry stays when its home lies cyclically after the gap, up to itself.
        const bool stays = gap < slot ? (home > gap && home <= slot) : (home > gap || home <= slot);
        if (stays)
            continue;
        slots_[gap] = slots_[slot];
        slots_[slot] = Slot();
        gap = slot;
    }
}

void NodeIndex::Add(Node* node)
{
    if (!node || suspended_)
        return;
    Hypertext* none = nullptr;
    document_.compare_exchange_strong(none, node->GetHypertext());
    const uint32_t number = node->GetID().GetID();
    {
        std::lock_guard guard(lock_);
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        Slot& slot = slots_[Probe(number, node)];
        if (!slot.node)
            ++count_;
        slot = Slot{node, number};
    }
    if (!node->IsAlias())
        needsUpdate_ = true;
}

void NodeIndex::Remove(const Node* node)
{
    if (!node)
        return;
    std::lock_guard guard(lock_);
    if (slots_.empty())
        return;
    const size_t slot = Probe(node->GetID().GetID(), node);
    if (slots_[slot].node != node)
        return;
    Erase(slot);
    --count_;
}

void NodeIndex::Renamed(const Node*) { needsUpdate_ = true; }

int64_t NodeIndex::count() const
{
    std::lock_guard guard(lock_);
    return static_cast<int64_t>(count_);
}

NodeVector NodeIndex::Nodes() const
{
    std::vector<Node*> nodes;
    {
        std::lock_guard guard(lock_);
        nodes.reserve(count_);
        for (const Slot& slot : slots_) {
            if (slot.node)
                nodes.push_back(slot.node);
        }
    }
    std::sort(
        nodes.begin(), nodes.end(), [](const Node* a, const Node* b) { return a->GetID() < b->GetID(); });
    NodeVector all;
    for (Node* node : nodes)
        all.Add(node);
    return all;
}

Node* NodeIndex::Find(uint32_t number, const std::string& creator) const
{
    std::lock_guard guard(lock_);
    if (slots_.empty())
        return nullptr;
    for (size_t slot = Home(number); slots_[slot].node; slot = Next(slot)) {
        if (slots_[slot].number == number && slots_[slot].node->GetID().CreatorView() == creator)
            return slots_[slot].node;
    }
    return nullptr;
}

Node* NodeIndex::Find(uint32_t number) const
{
    std::lock_guard guard(lock_);
    if (slots_.empty())
        return nullptr;
    Node* first = nullptr;
    for (size_t slot = Home(number); slots_[slot].node; slot = Next(slot)) {
        Node* node = slots_[slot].node;
        if (slots_[slot].number == number && (!first || node->GetID() < first->GetID()))
            first = node;
    }
    return first;
}

void NodeIndex::clear()
{
    std::lock_guard guard(lock_);
    std::vector<Slot>().swap(slots_);
    count_ = 0;
    needsUpdate_ = true;
}

void NodeIndex::Cancel() {}
