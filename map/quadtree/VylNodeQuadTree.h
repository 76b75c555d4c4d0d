#pragma once

#include "map/quadtree/VylQuadTree.h"
#include "model/notes/NodeVector.h"
#include "model/notes/VylNode.h"

#include <memory>

class Node;

// The quadtree of one map container's notes, each stored as a box whose rectangle is
// its note's current map rectangle. Note placement builds one for a single question
// ("which child lies here?"); the map keeps one per canvas. Separators are never stored.
class VylNodeQuadTree : public VylQuadTree<VylNode> {
public:
    // How near an edge must lie for the nearest-edge searches to take it; only the
    // root's distance is ever read.
    static constexpr double kDefaultMinimumDistance = 0.15625;

    // An empty root at the zero rectangle.
    VylNodeQuadTree();
    // An empty subtree covering the rectangle.
    explicit VylNodeQuadTree(const SRect& bounds);

    // Stores the note unless it is a separator or lies outside the bounds.
    void AddNode(Node* note);
    // Takes the bounds from the container's children, then stores them all.
    void AddChildrenOfNode(Node* container);

    // The notes whose rectangles overlap the rectangle (touching is not overlapping):
    // each node's own notes in order, then its quadrants' in child order, a note found
    // on an earlier level not listed again.
    NodeVector NodesThatOverlap(const SRect& rect) const;

    double MinimumDistance() const { return minimumDistance_; }
    void SetMinimumDistance(double distance) { minimumDistance_ = distance; }

protected:
    std::unique_ptr<VylQuadTree> CreateSubtreeFor(const SRect& bounds) const override;

private:
    using Base = VylQuadTree<VylNode>;

    static NodeVector Overlapping(const Base& tree, const SRect& rect);

    double minimumDistance_;
};
