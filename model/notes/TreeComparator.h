#pragma once

#include <boost/shared_ptr.hpp>

#include <memory>

class Tree;

// An ordering of two tree elements, such as attribute definitions by name or notes by
// attribute values: answers true when a sorts before b.
class TreeComparison {
public:
    virtual ~TreeComparison() = default;
    virtual bool operator()(const Tree* a, const Tree* b) const = 0;
};

// The value handed to Tree::Sort and Tree::SortChildren. It adopts its comparison, and
// copies share it; the comparison goes with the last comparator that holds it.
class TreeComparator {
public:
    // Adopts the comparison. Without one every pair compares equal, so sorting keeps the
    // order as it stands.
    explicit TreeComparator(TreeComparison* comparison);
    explicit TreeComparator(std::unique_ptr<TreeComparison> comparison);

    bool operator()(const Tree* a, const Tree* b) const;

private:
    boost::shared_ptr<TreeComparison> comparison_;
};
