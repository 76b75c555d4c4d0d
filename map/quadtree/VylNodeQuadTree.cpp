/*
 * Indexes a container's notes by map rectangle and answers which of them overlap a given
 * rectangle. AddChildrenOfNode copies the child list under the tree lock, unites the rectangles
 * into the root's bounds, then stores each note through AddNode. Queries walk down recursively,
 * skipping subtrees whose bounds miss the rectangle.
 */
#include "map/quadtree/VylNodeQuadTree.h"

#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"

#include <mutex>
#include <optional>
#include <vector>

namespace {

// The container's children, taken under the document's tree lock: the map's tree is
// built off the main thread while the main thread may move notes.
std::vector<Node*> ChildrenOf(Node* container)
{
    std::vector<Node*> children;
    const NodeFacade facade(container);
    Hypertext* document = facade.GetHypertext();
    std::optional<std::lock_guard<std::recursive_mutex>> guard;
    // The optional outlives this if, so the lock is held until the function returns; without a
    // document there is nothing to lock.
    if (document)
        guard.emplace(document->TreeLock());
    facade.ApplyToChildren([&](Node* child) { children.push_back(child); });
    return children;
}

bool IsSeparator(Node* note) { return NodeFacade(note).IsSeparator(); }

} // namespace

VylNodeQuadTree::VylNodeQuadTree() : Base(SRect(0, 0, 0, 0)), minimumDistance_(kDefaultMinimumDistance) {}

VylNodeQuadTree::VylNodeQuadTree(const SRect& bounds) : Base(bounds), minimumDistance_(0) {}

std::unique_ptr<VylNodeQuadTree::Base> VylNodeQuadTree::CreateSubtreeFor(const SRect& bounds) const
{
    // Keeps quadrants of this class when a leaf splits; the constructor used here gives them a
    // minimum distance of 0.
    return std::make_unique<VylNodeQuadTree>(bounds);
}

void VylNodeQuadTree::AddNode(Node* note)
{
    if (!note || IsSeparator(note))
        return;
    Add(VylNode::For(note));
}

void VylNodeQuadTree::AddChildrenOfNode(Node* container)
{
    const std::vector<Node*> children = ChildrenOf(container);
    // Starts unset, not as a zero rectangle, which would stretch the union to the origin: a lone
    // note spanning 100 to 120 must give bounds of 100 to 120.
    std::optional<SRect> bounds;
    for (Node* child : children) {
        if (IsSeparator(child))
            continue;
        const SRect rect = VylNode(child).Rect();
        bounds = bounds ? bounds->Union(rect) : rect;
    }
    // Must come before the notes are added, because Add refuses a box outside the bounds. Without
    // any storable child the bounds become the zero rectangle.
    SetBounds(bounds.value_or(SRect(0, 0, 0, 0)));
    for (Node* child : children)
        AddNode(child);
}

NodeVector VylNodeQuadTree::NodesThatOverlap(const SRect& rect) const { return Overlapping(*this, rect); }

NodeVector VylNodeQuadTree::Overlapping(const Base& tree, const SRect& rect)
{
    NodeVector found;
    if (!rect.Overlaps(tree.Bounds()))
        return found;
    // A node's own boxes are tested even when it has quadrants, since a box that fits no single
    // quadrant stays at this level.
    for (const ElementPtr& box : tree)
        if (box && box->GetNode() && box->Rect().Overlaps(rect))
            found.push_back(box->GetNode());
    for (int i = 0; i < kChildCount; ++i) {
        const Base* child = tree.ChildAt(i);
        if (!child)
            continue;
        // The check spans this node's notes and those of earlier quadrants, so a note stored in
        // two boxes is listed once, at its first place.
        for (Node* note : Overlapping(*child, rect))
            if (!found.HasNode(note))
                found.push_back(note);
    }
    return found;
}
