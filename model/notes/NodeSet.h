#pragma once

#include <set>

class Node;
class NodeVector;

// Orders notes by identity (number, then creator), so every walk over a set of notes
// comes out in the same order from run to run; two notes that share an identity are
// still told apart.
struct NodeIdentityOrder {
    bool operator()(const Node* a, const Node* b) const;
};

// A set of notes without duplicates, in identity order; it owns none of its notes.
// A note's identity must not change while the note is in a set.
class NodeSet : public std::set<Node*, NodeIdentityOrder> {
public:
    NodeSet() = default;
    // The notes of the vector, each once.
    explicit NodeSet(const NodeVector& notes);
    NodeSet(const NodeSet&) = default;
    NodeSet& operator=(const NodeSet&) = default;
    virtual ~NodeSet() = default;

    // A null note is never added.
    virtual void Add(Node* note);
    // Adds every note of other and answers a copy of this set.
    virtual NodeSet Add(const NodeSet& other);
    // Removes and answers the first note; null for an empty set.
    virtual Node* Pop();
    virtual NodeVector AsNodeVector() const;
};
