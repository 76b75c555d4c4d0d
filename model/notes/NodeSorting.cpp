// The half of the note actions that keeps a container's children sorted by its sort keys.
#include "model/notes/NodeActions.h"

#include "language/core/HypertextQueues.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeValueComparator.h"
#include "model/links/ChangeFacets.h"
#include "model/links/NodeIndex.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/TreeComparator.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The order of a sort already made, so that the tree relinks its children to it: each
// element's rank is looked up, so no value is read again while the links change.
class RankOrder final : public TreeComparison {
public:
    explicit RankOrder(const std::vector<Node*>& order)
    {
        ranks_.reserve(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            ranks_.emplace(order[i], i);
    }
    bool operator()(const Tree* a, const Tree* b) const override { return ranks_.at(a) < ranks_.at(b); }

private:
    std::unordered_map<const Tree*, size_t> ranks_;
};

bool HasTwoChildren(const Node* note)
{
    const Node* first = note->Son();
    return first && first->Brother();
}

bool IsValidAttribute(const Attribute* attribute) { return attribute && attribute->IsValid(); }

} // namespace

bool NodeActions::NeedsSort() const
{
    return Valid() && HasTwoChildren(note_) && !note_->InhibitSorting()
        && IsValidAttribute(note_->SortAttribute());
}

bool NodeActions::CanSort() const { return Valid() && IsValidAttribute(note_->SortAttribute()); }

std::unique_ptr<AttributeValueComparator> NodeActions::Comparator() const
{
    const std::string primary = GetString("Sort");
    const std::string secondary = GetString("SortAlso");
    return std::make_unique<AttributeValueComparator>(note_->GetAttribute(primary),
        note_->GetAttribute(secondary), !primary.empty() && GetBoolean("SortBackward"),
        !secondary.empty() && GetBoolean("SortBackwardAlso"), GetString("SortTransform"),
        GetString("SortAlsoTransform"));
}

void NodeActions::SortNow() const
{
    // Most notes have fewer than two children: they settle here without reading a value.
    if (Invalid() || !HasTwoChildren(note_) || !NeedsSort() || HypertextFacade(note_).IsClosing())
        return;
    const StChanges batch(note_);
    DoSortNow();
}

bool NodeActions::DoSortNow() const
{
    if (!NeedsSort())
        return false;
    const StChanges batch(note_);
    const std::unique_ptr<AttributeValueComparator> comparator = Comparator();
    const DispatchQueue queue = HypertextQueues(note_).AgentQueue();
    if (!queue)
        return false;
    return queue.Sync([&] {
        const NodeVector children = Children();
        std::vector<Node*> order(children.begin(), children.end());
        comparator->Sort(order);
        if (std::equal(order.begin(), order.end(), children.begin(), children.end()))
            return false;
        {
            std::lock_guard tree(GetHypertext()->TreeLock());
            note_->SortChildren(TreeComparator(std::make_unique<RankOrder>(order)));
        }
        // Reordered without leaving their father: the index hears of it here.
        if (NodeIndex* index = GetHypertext()->GetIndex())
            index->Moved(note_);
        note_->AddChange(ChangeFacet::kChildren);
        return true;
    });
}

bool NodeActions::InhibitSorting() const { return Valid() && note_->InhibitSorting(); }

void NodeActions::InhibitSorting(bool flag) const
{
    if (Valid())
        note_->InhibitSorting(flag);
}
