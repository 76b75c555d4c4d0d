#include "model/notes/SelectionPolicy.h"

#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/History.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/log/Log.h"

#include <algorithm>

NodeVector SelectionPolicy::GetSelectedCells() const
{
    std::lock_guard guard(lock_);
    return selected_;
}

Node* PomelSelectionPolicy::GetSelectedCell() const
{
    std::lock_guard guard(lock_);
    if (selected_.size() != 1 || selected_.First()->IsHidden())
        return nullptr;
    return selected_.First();
}

Node* PomelSelectionPolicy::GetFirstSelectedCell() const
{
    std::lock_guard guard(lock_);
    return selected_.First([](Node* node) { return !node->IsHidden(); });
}

NodeVector PomelSelectionPolicy::SortedInOutline() const
{
    NodeVector selected = GetSelectedCells();
    std::vector<Node*> sorted(selected.begin(), selected.end());
    std::sort(sorted.begin(), sorted.end(), OutlineOrderComparator());
    NodeVector result;
    for (Node* node : sorted)
        result.Add(node);
    return result;
}

Node* PomelSelectionPolicy::FirstSelectedCellInOutline() const { return SortedInOutline().First(); }

Node* PomelSelectionPolicy::LastSelectedCellInOutline() const { return SortedInOutline().Last(); }

NodeVector PomelSelectionPolicy::GetSelectedCells() const { return SelectionPolicy::GetSelectedCells(); }

int64_t PomelSelectionPolicy::SelectionCount() const
{
    std::lock_guard guard(lock_);
    return selected_.GetCount();
}

bool PomelSelectionPolicy::IsSelected(const Node* node) const
{
    std::lock_guard guard(lock_);
    return node && selected_.HasNode(node);
}

void PomelSelectionPolicy::ClearSelection()
{
    StChanges changes(document_);
    NodeVector cleared;
    {
        std::lock_guard guard(lock_);
        cleared = selected_;
        anchor_ = nullptr;
        selected_.clear();
        selectingUp_ = false;
        selectingDown_ = false;
    }
    // Marking reaches the change record, so it happens outside the lock.
    cleared.Apply([](Node* node) { node->Changed(ChangeFacet::kSelection); });
}

void PomelSelectionPolicy::SetSelection(Node* node, bool extend)
{
    StChanges changes(document_);
    // Extending toggles: the one look at the list that adds the note also finds it selected.
    const bool wasSelected = !extend && IsSelected(node);
    if (!extend)
        ClearSelection();
    if (!node)
        return;
    if (!AddIfMissing(node)) {
        if (extend)
            Deselect(node);
        return;
    }
    if (!wasSelected && node->IsValid() && document_ && document_->GetHistory())
        document_->GetHistory()->Remember(node);
    node->Changed(ChangeFacet::kSelection);
}

bool PomelSelectionPolicy::AddIfMissing(Node* node)
{
    // Checked and added in one step, so a note selected meanwhile is not added twice.
    std::lock_guard guard(lock_);
    if (selected_.HasNode(node))
        return false;
    selected_.Add(node);
    return true;
}

void PomelSelectionPolicy::SetSelection(const NodeVector& nodes, bool extend)
{
    StChanges changes(document_);
    if (!extend)
        ClearSelection();
    {
        // Room for every note at once: selecting a whole document grows nothing note by note.
        std::lock_guard guard(lock_);
        selected_.Reserve(selected_.size() + nodes.size());
    }
    bool first = true;
    for (Node* node : nodes) {
        SetSelection(node, first ? extend : true);
        first = false;
    }
}

void PomelSelectionPolicy::Deselect(Node* node)
{
    if (!node)
        return;
    Node* anchor = node;
    anchor_.compare_exchange_strong(anchor, nullptr);
    {
        std::lock_guard guard(lock_);
        if (!selected_.HasNode(node))
            return;
        int64_t before = selected_.GetCount();
        selected_.Remove(node);
        if (selected_.GetCount() != before - 1)
            platform::Log::Write("Selection", "ouch ouch");
    }
    node->Changed(ChangeFacet::kSelection);
}

bool OutlineOrderComparator::operator()(const Node* a, const Node* b) const
{
    auto order = [](const Node* node) {
        return static_cast<uint32_t>(node ? node->GetOutlineOrder() : int64_t{-1});
    };
    return order(a) < order(b);
}

StSelection::StSelection(Hypertext* document) : document_(document)
{
    if (document_ && document_->Selection())
        saved_ = document_->Selection()->GetSelectedCells();
}

StSelection::~StSelection()
{
    if (document_ && document_->Selection())
        document_->Selection()->SetSelection(saved_, false);
}
