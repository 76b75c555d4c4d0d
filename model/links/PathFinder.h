#pragma once

#include "model/notes/NodeVector.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class Node;

// The breadth-first search behind a path's chains: from a start note along outbound
// links on the path, each note entered once, so the chain it finds is a shortest one and,
// among equals, the first found. Chains are kept as each reached note's predecessor, so
// a search over a whole document stays linear however long its chains grow.
class PathFinder {
public:
    // No target: the search runs until nothing new is reached.
    PathFinder(Node* start, Node* target, std::string_view pathName);
    virtual ~PathFinder() = default;

    // The chain, start first; empty when the target is not reached (or is the start).
    NodeVector Run();

private:
    // The chain that ends at the note, start first.
    NodeVector ChainTo(Node* last) const;

    Node* const start_;
    Node* const target_;
    const std::string pathName_;
    // The last notes of the chains still to extend.
    std::deque<Node*> queue_;
    std::unordered_set<const Node*> visited_;
    // Each reached note's place in its chain: the note it was reached from.
    std::unordered_map<const Node*, Node*> previous_;
};
