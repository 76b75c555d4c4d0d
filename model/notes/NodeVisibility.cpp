/*
 * Hides and shows notes, hands selection to the document's policy and turns writes into change
 * facets. Hide marks a note and its subtree hidden, then unhooks the note; Show clears the marks
 * from the top down. Changed drops what a hidden note reports, so a report must come before the
 * flag is set or after it is cleared, or go straight to ChangeFacade. FirstWrites gathers one
 * note's facets on its thread and reports them together when its scope ends.
 */
#include "model/notes/Node.h"

#include "foundation/time/STime.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Value.h"
#include "model/links/ChangeFacade.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/NodeAliases.h"
#include "model/notes/SelectionPolicy.h"
#include "model/notes/VisibilityGeneration.h"

#include <vector>

void Node::Hide(bool hide)
{
    if (hide)
        Hide();
    else
        Show();
}

void Node::Hide()
{
    if (!document_ || !CanEdit() || IsHidden())
        return;
    StChanges changes(document_);
    if (IsSelected())
        Deselect();
    DoHide();
    // Unhooking comes last, as DoHide still needs the father link to report kChildren to the
    // parent. The guard is declared after changes, so the tree lock is released before that scope
    // ends.
    std::lock_guard tree(document_->TreeLock());
    Unhook();
}

void Node::Show()
{
    if (!document_ || !CanEdit() || !IsHidden())
        return;
    if (IsSelected())
        Deselect();
    StChanges changes(document_);
    DoShow();
}

void Node::DoHide()
{
    if (IsHidden())
        return;
    // Walked with an explicit list rather than by recursion, so that hiding (and so
    // freeing) a deep outline cannot exhaust the stack. Each note is hidden before its
    // children and reported after them.
    struct Step {
        Node* note;
        Node* parent;
        Node* child;
    };
    Node* parent = Father();
    DoHideSelf();
    // With sons B and C under A, the notes are hidden as A, B, C and reported as B, C, A. A child
    // already hidden is passed over with its subtree.
    std::vector<Step> steps{{this, parent, Son()}};
    while (!steps.empty()) {
        Node* child = steps.back().child;
        if (child && !child->IsHidden()) {
            Node* father = child->Father();
            child->DoHideSelf();
            steps.push_back({child, father, child->Son()});
            continue;
        }
        if (child) {
            steps.back().child = child->Brother();
            continue;
        }
        const Step done = steps.back();
        steps.pop_back();
        // The note is hidden now, so its own Changed would mark nothing.
        ChangeFacade(document_).Changed(done.note, ChangeFacet::kSelection | ChangeFacet::kDeleted);
        // Takes effect only for the parent of the note DoHide began with; a parent inside the
        // subtree is hidden by now, and its Changed returns at once.
        if (done.parent)
            done.parent->Changed(ChangeFacet::kChildren);
        if (!steps.empty())
            steps.back().child = steps.back().child->Brother();
    }
}

void Node::DoHideSelf()
{
    NodeAliases* aliases = aliases_.load(std::memory_order_acquire);
    if (aliases && !IsAlias())
        aliases->HideTheAliases(true);
    // Must precede the flag: the policy reports kSelection through Changed, which ignores a hidden
    // note.
    Deselect();
    hidden_ = true;
    VisibilityGeneration::Advance();
    document_->IsBeingHidden(this, true);
    document_->RemoveNode(this);
}

void Node::DoShow()
{
    if (!IsHidden())
        return;
    DoShowSelf();
    NodeAliases* aliases = aliases_.load(std::memory_order_acquire);
    if (aliases && !IsAlias())
        aliases->ShowTheHiddenAliases();
}

void Node::DoShowSelf()
{
    Node* parent = Father();
    Deselect();
    document_->IsBeingHidden(this, false);
    // Cleared before the children are shown, since a child being shown reports kChildren to this
    // note, which would drop it while hidden.
    hidden_ = false;
    VisibilityGeneration::Advance();
    document_->AddNode(this);
    for (Node* child = Son(); child; child = child->Brother())
        child->DoShow();
    Changed(ChangeFacet::kNote);
    if (parent)
        parent->Changed(ChangeFacet::kChildren);
}

void Node::WillHide() { WillHideSelf(); }

void Node::WillShow() { WillShowSelf(); }

bool Node::IsSelected() const
{
    SelectionPolicy* selection = document_ ? document_->Selection() : nullptr;
    return selection && selection->IsSelected(this);
}

void Node::Select() { Select(false); }

void Node::Select(bool extend)
{
    SelectionPolicy* selection = document_ ? document_->Selection() : nullptr;
    if (selection && !IsHidden())
        selection->SetSelection(this, extend);
}

void Node::Deselect()
{
    if (SelectionPolicy* selection = document_ ? document_->Selection() : nullptr)
        selection->Deselect(this);
}

namespace {

// The note whose first writes this thread is collecting, and the facets they reported.
struct Collected {
    const Node* note = nullptr;
    uint64_t facets = 0;
};
thread_local Collected collected;

} // namespace

// Collects only if this thread is not collecting already, so a nested FirstWrites leaves the outer
// collection running.
Node::FirstWrites::FirstWrites(const Node* note)
    : note_(note), collecting_(!collected.note && ChangeFacade(note->document_).AccumulatingChanges() > 0)
{
    if (collecting_)
        collected = Collected{note, 0};
}

Node::FirstWrites::~FirstWrites()
{
    if (!collecting_)
        return;
    // Copied and cleared first: while collected still named this note, Changed would put the
    // facets back there instead of reporting them.
    const uint64_t facets = collected.facets;
    collected = Collected{};
    note_->Changed(facets);
}

void Node::Changed(uint64_t facets) const
{
    if (facets == 0 || IsHidden())
        return;
    if (collected.note == this) {
        collected.facets |= facets;
        return;
    }
    ChangeFacade(document_).Changed(this, facets);
}

// Goes past both the hidden test and the collection that Changed applies.
void Node::AddChange(uint64_t facets) const { ChangeFacade(document_).AddChange(this, facets); }

void Node::Changed(const Attribute* attribute) const
{
    if (attribute)
        Changed(attribute->GetChangeFacets());
}

void Node::ChangedAttribute(std::string_view name) const
{
    Attribute* attribute = GetAttribute(name);
    if (attribute && attribute->IsValid())
        Changed(attribute);
}

void Node::HasBeenModified()
{
    Set("Modified", Value::ForToday());
    ChangeFacade(document_).SetModified(true);
}
