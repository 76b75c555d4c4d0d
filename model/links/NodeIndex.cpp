#include "model/links/NodeIndex.h"

#include "model/notes/Node.h"
#include "model/notes/NodeVector.h"

namespace {

std::pair<uint32_t, std::string> KeyOf(const Node* node)
{
    return {node->GetID().GetID(), node->GetID().GetCreator()};
}

} // namespace

void NodeIndex::Add(Node* node)
{
    if (!node || suspended_)
        return;
    Hypertext* none = nullptr;
    document_.compare_exchange_strong(none, node->GetHypertext());
    std::lock_guard guard(lock_);
    // New notes take ever higher numbers: hinting the end makes their insertion cheap.
    nodes_.insert_or_assign(nodes_.end(), KeyOf(node), node);
    if (!node->IsAlias())
        needsUpdate_ = true;
}

void NodeIndex::Remove(const Node* node)
{
    if (!node)
        return;
    std::lock_guard guard(lock_);
    auto found = nodes_.find(KeyOf(node));
    if (found != nodes_.end() && found->second == node)
        nodes_.erase(found);
}

void NodeIndex::Renamed(const Node*) { needsUpdate_ = true; }

int64_t NodeIndex::count() const
{
    std::lock_guard guard(lock_);
    return static_cast<int64_t>(nodes_.size());
}

NodeVector NodeIndex::Nodes() const
{
    std::lock_guard guard(lock_);
    NodeVector all;
    for (const auto& entry : nodes_)
        all.Add(entry.second);
    return all;
}

Node* NodeIndex::Find(uint32_t number, const std::string& creator) const
{
    std::lock_guard guard(lock_);
    auto found = nodes_.find({number, creator});
    return found == nodes_.end() ? nullptr : found->second;
}

Node* NodeIndex::Find(uint32_t number) const
{
    std::lock_guard guard(lock_);
    auto found = nodes_.lower_bound({number, std::string()});
    return found != nodes_.end() && found->first.first == number ? found->second : nullptr;
}

void NodeIndex::clear()
{
    std::lock_guard guard(lock_);
    nodes_.clear();
    needsUpdate_ = true;
}

void NodeIndex::Cancel() {}
