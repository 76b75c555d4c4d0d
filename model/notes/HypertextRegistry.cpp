/*
 * Keeps the records of the document's notes in step as notes come, go and are hidden, and numbers
 * the notes. The index, history, change list and rules are separate, so removal visits them one by
 * one. Hidden notes sit in a set with its own lock.
 */
#include "model/notes/Hypertext.h"

#include "language/core/RuleManager.h"
#include "model/attributes/Props.h"
#include "model/links/Change.h"
#include "model/links/NodeIndex.h"
#include "model/notes/History.h"
#include "model/notes/Node.h"
#include "model/notes/NodeSet.h"
#include "model/notes/NodeVector.h"
#include "model/notes/VylDocument.h"

#include <vector>

void Hypertext::AddNode(Node* node) { index_->Add(node); }

void Hypertext::NewlyCreated(Node* node) { props_->NewlyCreated(node); }

void Hypertext::Renamed(Node* node)
{
    index_->Renamed(node);
    // Stamps and prompts kept as notes are refreshed by their own subsystems.
}

void Hypertext::RemoveNode(Node* node)
{
    AboutToDelete(node);
    index_->Remove(node);
    history_->Remove(node);
    changes_->Remove(node);
    rules_->Remove(node);
}

void Hypertext::AboutToDelete(Node*) {}

// Erasing the note from the hidden set keeps DeletedNodes() from handing out a pointer to a
// deleted note.
void Hypertext::DidDelete(Node* node)
{
    changes_->Remove(node);
    std::lock_guard guard(deletedLock_);
    if (deleted_)
        deleted_->erase(node);
}

void Hypertext::IsBeingHidden(Node* node, bool hiding)
{
    {
        // The lock ends with this block, so the history and the document object are told without
        // it and may call DeletedNodes() in turn.
        std::lock_guard guard(deletedLock_);
        // Without the set the whole method ends here, and neither the history nor the document
        // object is told.
        if (!deleted_)
            return;
        if (hiding)
            deleted_->insert(node);
        else
            deleted_->erase(node);
    }
    history_->Remove(node);
    boost::shared_ptr<VylDocument> document = document_.lock();
    if (!document)
        return;
    if (hiding)
        document->WillHide(node);
    else
        document->WillShow(node);
}

NodeVector Hypertext::DeletedNodes() const
{
    std::vector<Node*> deleted;
    {
        std::lock_guard guard(deletedLock_);
        if (deleted_)
            deleted.assign(deleted_->begin(), deleted_->end());
    }
    NodeSet ordered;
    ordered.insert(deleted.begin(), deleted.end());
    return ordered.AsNodeVector();
}

int64_t Hypertext::CellCount() const { return index_->count(); }

NodeVector Hypertext::GetAllNodes() const { return index_->Nodes(); }

void Hypertext::SuspendIndexing() { index_->Suspended(true); }

void Hypertext::ResumeIndexing()
{
    index_->Suspended(false);
    index_->clear();
    TreeSnapshot().Apply([this](Node* node) { index_->Add(node); });
}

bool Hypertext::IsSuspended() const { return index_->Suspended(); }

void Hypertext::UpdateOutlineOrder()
{
    // Cleared before the walk, so a change that marks the order stale during it is not lost.
    outlineOrderStale_ = false;
    int64_t order = 0;
    for (Node* node : TreeSnapshot()) {
        // Notes not yet reached keep their old numbers.
        if (!IsValid() || IsClosing())
            break;
        node->SetOutlineOrder(order++);
    }
    UpdateSiblingOrder(root_.get());
}

void Hypertext::UpdateSiblingOrder(Node* parent)
{
    if (!parent)
        return;
    // The recursion below takes this lock again while it is held, so it must be a recursive one.
    std::lock_guard tree(treeLock_);
    int64_t order = 0;
    // Numbers restart at 0 under each parent: children A and B get 0 and 1, and A's first child
    // gets 0.
    for (Node* child = parent->Son(); child; child = child->Brother()) {
        child->SetSiblingOrder(order++);
        if (child->Son())
            UpdateSiblingOrder(child);
    }
}
