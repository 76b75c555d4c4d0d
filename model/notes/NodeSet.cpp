/*
 * Keeps notes in a set ordered by identity, ignoring nulls when added singly, and converts to and
 * from vectors, the result following set order.
 */
#include "model/notes/NodeSet.h"

#include "model/notes/Node.h"
#include "model/notes/NodeVector.h"

#include <functional>

bool NodeIdentityOrder::operator()(const Node* a, const Node* b) const
{
    // Null sorts before any note, and two nulls count as equal, as a strict ordering requires.
    if (!a || !b) {
        return !a && b;
    }
    const int order = a->GetID().Compare(b->GetID());
    // Equal identities fall back to comparing addresses.
    return order != 0 ? order < 0 : std::less<const Node*>()(a, b);
}

NodeSet::NodeSet(const NodeVector& notes)
{
    notes.Apply([this](Node* note) { Add(note); });
}

void NodeSet::Add(Node* note)
{
    if (note) {
        insert(note);
    }
}

NodeSet NodeSet::Add(const NodeSet& other)
{
    if (&other != this) {
        insert(other.begin(), other.end());
    }
    return *this;
}

Node* NodeSet::Pop()
{
    if (empty()) {
        return nullptr;
    }
    Node* first = *begin();
    erase(begin());
    return first;
}

NodeVector NodeSet::AsNodeVector() const
{
    NodeVector notes;
    for (Node* note : *this) {
        notes.push_back(note);
    }
    return notes;
}
