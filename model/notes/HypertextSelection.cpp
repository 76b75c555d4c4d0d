/*
 * Reads and changes a document's selection through its policy object. Without a valid document or
 * a policy, questions answer null, zero, false or an empty list, and changes are dropped; empty()
 * is then true.
 */
#include "model/notes/HypertextSelection.h"

#include "model/notes/Hypertext.h"
#include "model/notes/SelectionPolicy.h"

// Looked up again on every call and not stored, so a document that stops being valid is noticed at
// the next call.
SelectionPolicy* HypertextSelection::Policy() const { return Valid() ? GetHypertext()->Selection() : nullptr; }

NodeVector HypertextSelection::SelectedNodes() const
{
    SelectionPolicy* policy = Policy();
    return policy ? policy->GetSelectedCells() : NodeVector();
}

Node* HypertextSelection::SelectedNode() const
{
    SelectionPolicy* policy = Policy();
    return policy ? policy->GetFirstSelectedCell() : nullptr;
}

// Differs from SelectedNode(), which asks for the first selected cell.
Node* HypertextSelection::OnlySelectedNode() const
{
    SelectionPolicy* policy = Policy();
    return policy ? policy->GetSelectedCell() : nullptr;
}

Node* HypertextSelection::AnchorNode() const
{
    SelectionPolicy* policy = Policy();
    return policy ? policy->GetAnchor() : nullptr;
}

// The note is not tested, so a null one reaches the policy.
void HypertextSelection::SetAnchorNode(Node* note) const
{
    if (SelectionPolicy* policy = Policy())
        policy->SetAnchor(note);
}

int64_t HypertextSelection::SelectionCount() const
{
    SelectionPolicy* policy = Policy();
    return policy ? policy->SelectionCount() : 0;
}

bool HypertextSelection::empty() const { return SelectionCount() == 0; }

bool HypertextSelection::IsSelectingUp() const
{
    SelectionPolicy* policy = Policy();
    return policy && policy->IsSelectingUp();
}

bool HypertextSelection::IsSelectingDown() const
{
    SelectionPolicy* policy = Policy();
    return policy && policy->IsSelectingDown();
}

// Nothing here clears the selecting-down flag, so a caller that turns round has to set both.
void HypertextSelection::IsSelectingUp(bool flag) const
{
    if (SelectionPolicy* policy = Policy())
        policy->IsSelectingUp(flag);
}

void HypertextSelection::IsSelectingDown(bool flag) const
{
    if (SelectionPolicy* policy = Policy())
        policy->IsSelectingDown(flag);
}

void HypertextSelection::Select(const NodeVector& notes) const
{
    if (SelectionPolicy* policy = Policy())
        policy->SetSelection(notes, false);
}

void HypertextSelection::Clear() const
{
    if (SelectionPolicy* policy = Policy())
        policy->ClearSelection();
}
