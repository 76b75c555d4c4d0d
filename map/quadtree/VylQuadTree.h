#pragma once

#include "graphics/SRect.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <memory>
#include <vector>

// Anything the quadtree can index: it reports its rectangle in the tree's coordinates.
// The tree reads the rectangle at every test and never caches it.
template <class E>
concept VylQuadtreeElement = requires(const E& element) {
    { element.Rect() } -> std::convertible_to<SRect>;
};

// The spatial index of rectangles: a region quadtree in which a leaf holds up to five
// elements and splits into four quadrants when a sixth arrives. An element lives in the
// deepest node whose region contains its rectangle, so queries prune whole subtrees by
// their bounds. Kinds of tree for particular elements derive from it and make their
// subtrees of their own kind. One thread at a time; the tree has no locks.
template <VylQuadtreeElement Element> class VylQuadTree {
public:
    using ElementPtr = boost::shared_ptr<Element>;
    using Elements = std::vector<ElementPtr>;

    static constexpr size_t kCapacity = 5;
    // Child order: top-left, top-right, bottom-right, bottom-left.
    static constexpr int kChildCount = 4;

    // An empty leaf covering the rectangle.
    explicit VylQuadTree(const SRect& bounds) : bounds_(bounds) {}
    VylQuadTree(const VylQuadTree&) = delete;
    VylQuadTree& operator=(const VylQuadTree&) = delete;
    virtual ~VylQuadTree() = default;

    // Stores the element when the bounds contain its rectangle; false, storing nothing,
    // otherwise. A full leaf splits before it stores.
    bool Add(const ElementPtr& element)
    {
        if (!bounds_.Contains(RectOf(element)))
            return false;
        if (ShouldSplit())
            Split();
        return DoAdd(element);
    }

    // Stores an element known to fit: in the first child that takes it, else here.
    bool DoAdd(const ElementPtr& element)
    {
        if (!OfferToChildren(element))
            rects_.push_back(element);
        return true;
    }

    // A full leaf whose region can still be halved. A region too thin to halve (a zero
    // width or height, or halves no longer distinguishable in doubles) keeps its elements
    // in its own list, so identical zero-size rectangles cannot nest the tree one level
    // per element.
    bool ShouldSplit() const { return !HasChildren() && rects_.size() >= kCapacity && CanBeHalved(); }

    // A new empty subtree of the receiver's kind.
    virtual std::unique_ptr<VylQuadTree> CreateSubtreeFor(const SRect& bounds) const
    {
        return std::make_unique<VylQuadTree>(bounds);
    }

    // Makes the four quadrants, then pushes the elements down: the first stays here, each
    // later one goes to the first quadrant that contains it or stays when none does.
    void Split()
    {
        const double w = bounds_.Width() / 2;
        const double h = bounds_.Height() / 2;
        const double x = bounds_.Left();
        const double y = bounds_.Top();
        const RectRecord::Origin origins[kChildCount] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        for (int i = 0; i < kChildCount; ++i)
            children_[static_cast<size_t>(i)] = CreateSubtreeFor(SRect(RectRecord{origins[i], {w, h}}));
        Elements held;
        held.swap(rects_);
        for (ElementPtr& element : held) {
            if (!element)
                continue;
            if (rects_.empty() || !OfferToChildren(element))
                rects_.push_back(std::move(element));
        }
    }

    // The node's own elements; those of its children do not count.
    size_t Count() const { return rects_.size(); }
    bool IsEmpty() const { return rects_.empty(); }
    // Everything stored at or below the node.
    size_t TotalCount() const
    {
        size_t total = rects_.size();
        for (const auto& child : children_)
            total += child ? child->TotalCount() : 0;
        return total;
    }
    bool HasChildren() const { return children_[0] != nullptr; }
    // The child at 0 to 3 in child order; none for a leaf or another index.
    VylQuadTree* ChildAt(int index) const
    {
        if (index < 0 || index >= kChildCount)
            return nullptr;
        return children_[static_cast<size_t>(index)].get();
    }

    const SRect& Bounds() const { return bounds_; }
    void SetBounds(const SRect& bounds) { bounds_ = bounds; }

    typename Elements::const_iterator begin() const { return rects_.begin(); }
    typename Elements::const_iterator end() const { return rects_.end(); }

protected:
    // A missing element counts as the zero rectangle at the origin.
    static SRect RectOf(const ElementPtr& element) { return element ? SRect(element->Rect()) : SRect(0, 0, 0, 0); }

private:
    bool OfferToChildren(const ElementPtr& element)
    {
        for (const auto& child : children_)
            if (child && child->Add(element))
                return true;
        return false;
    }

    bool CanBeHalved() const
    {
        const double midX = bounds_.Left() + bounds_.Width() / 2;
        const double midY = bounds_.Top() + bounds_.Height() / 2;
        return bounds_.Left() < midX && midX < bounds_.Right() && bounds_.Top() < midY && midY < bounds_.Bottom();
    }

    Elements rects_;
    std::array<std::unique_ptr<VylQuadTree>, kChildCount> children_;
    SRect bounds_;
};
