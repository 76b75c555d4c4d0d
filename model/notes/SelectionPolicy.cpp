#include "model/notes/SelectionPolicy.h"

#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/History.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <vector>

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
    // The mark changes only under the lock, together with the list.
    return node && node->InSelection() && node->GetHypertext() == document_;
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
        for (Node* node : cleared)
            node->InSelection(false);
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
    if (IsSelected(node))
        return false;
    Added(node);
    return true;
}

void PomelSelectionPolicy::Added(Node* node)
{
    selected_.Add(node);
    node->InSelection(true);
}

void PomelSelectionPolicy::Removed(Node* node)
{
    Node* anchor = node;
    anchor_.compare_exchange_strong(anchor, nullptr);
    const int64_t before = selected_.GetCount();
    selected_.Remove(node);
    node->InSelection(false);
    if (selected_.GetCount() != before - 1)
        platform::Log::Write("Selection", "ouch ouch");
}

void PomelSelectionPolicy::SetSelection(const NodeVector& nodes, bool extend)
{
    StChanges changes(document_);
    if (!extend)
        ClearSelection();
    // Decided in one pass under the lock, note by note as extending with each would: a note
    // already selected, or met a second time, is deselected. The history and the change
    // record are reached afterwards, outside the lock, in the same order.
    std::vector<Node*> toggled;
    std::vector<Node*> visited;
    toggled.reserve(nodes.size());
    visited.reserve(nodes.size());
    {
        std::lock_guard guard(lock_);
        // Room for every note at once: selecting a whole document grows nothing note by note.
        selected_.Reserve(selected_.size() + nodes.size());
        for (Node* node : nodes) {
            if (!node)
                continue;
            if (IsSelected(node)) {
                Removed(node);
            } else {
                Added(node);
                if (node->IsValid())
                    visited.push_back(node);
            }
            toggled.push_back(node);
        }
    }
    if (document_ && document_->GetHistory())
        document_->GetHistory()->Remember(visited);
    for (Node* node : toggled)
        node->Changed(ChangeFacet::kSelection);
}

void PomelSelectionPolicy::Deselect(Node* node)
{
    if (!node)
        return;
    {
        std::lock_guard guard(lock_);
        if (!IsSelected(node)) {
            // The anchor goes even when the note is not selected.
            Node* anchor = node;
            anchor_.compare_exchange_strong(anchor, nullptr);
            return;
        }
        Removed(node);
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
