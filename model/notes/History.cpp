/*
 * Keeps the visits in order, the last being the current one, and beside them a count of visits per
 * note, so that asking about a note never visited needs no scan. Every change updates both under
 * lock_, and UpdateClients runs after that guard's scope has ended. Going back drops the newest
 * visit and answers the one then last.
 */
#include "model/notes/History.h"

#include "model/notes/Node.h"

#include <algorithm>
#include <ctime>

void History::Remember(Node* node)
{
    if (node)
        Remember(std::span<Node* const>(&node, 1));
}

void History::Remember(std::span<Node* const> nodes)
{
    bool remembered = false;
    {
        std::lock_guard guard(lock_);
        const int64_t now = std::time(nullptr);
        visits_.Reserve(visits_.size() + nodes.size());
        for (Node* node : nodes) {
            // Compared with the newest visit, including those added by this same call: A, A, B, A
            // is kept as A, B, A.
            if (!node || (!items_.empty() && items_.back().GetNode() == node))
                continue;
            items_.emplace_back(node, now);
            ++*visits_.Insert(node).first;
            remembered = true;
        }
    }
    if (remembered)
        UpdateClients();
}

void History::Remove(const Node* node)
{
    {
        std::lock_guard guard(lock_);
        // The count answers first, so the list is scanned only for a note that has visits.
        if (visits_.Erase(node))
            std::erase_if(items_, [node](const HistoryItem& item) { return item.GetNode() == node; });
    }
    UpdateClients();
}

bool History::Current(HistoryItem*& item) const
{
    std::lock_guard guard(lock_);
    if (items_.empty())
        return false;
    // An item has no way to change it, so handing it out from a const history is safe.
    item = const_cast<HistoryItem*>(&items_.back());
    return true;
}

bool History::CanBackup() const
{
    std::lock_guard guard(lock_);
    return items_.size() >= 2;
}

bool History::Pop(HistoryItem*& item)
{
    {
        std::lock_guard guard(lock_);
        if (items_.size() < 2) {
            // Takes lock_ again on the same thread, which the recursive mutex permits. With one
            // visit the item is set to it, with none it is left untouched, and both answer false.
            Current(item);
            return false;
        }
        EraseFrom(items_.size() - 1);
    }
    UpdateClients();
    Current(item);
    return true;
}

bool History::Pop(Node*& node)
{
    HistoryItem* item = nullptr;
    bool popped = Pop(item);
    if (item)
        node = item->GetNode();
    return popped;
}

void History::Reset() { RewindTo(0); }

void History::RewindTo(int64_t k)
{
    {
        std::lock_guard guard(lock_);
        // With 5 visits, -1 becomes 0 and drops them all, while 9 becomes 5 and drops none.
        EraseFrom(static_cast<size_t>(std::clamp<int64_t>(k, 0, static_cast<int64_t>(items_.size()))));
    }
    UpdateClients();
}

void History::EraseFrom(size_t from)
{
    // Counts are lowered while the items can still be read. Erasing from 1 in A, B, A forgets B
    // and leaves A with one visit.
    for (size_t i = from; i < items_.size(); ++i) {
        const Node* node = items_[i].GetNode();
        size_t* visits = visits_.Find(node);
        if (visits && --*visits == 0)
            visits_.Erase(node);
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from), items_.end());
}

bool History::HasRead(std::string_view name) const
{
    for (Node* node : GetHistoryList())
        if (node->IsValid() && node->Name() == name)
            return true;
    return false;
}

bool History::HasRead(const Node* node) const
{
    std::lock_guard guard(lock_);
    return visits_.Find(node) != nullptr;
}

bool History::RecentlyRead(const Node* node, int64_t) const { return HasRead(node); }

std::vector<Node*> History::GetHistoryList() const
{
    std::lock_guard guard(lock_);
    std::vector<Node*> nodes;
    nodes.reserve(items_.size());
    for (const auto& item : items_)
        nodes.push_back(item.GetNode());
    return nodes;
}
