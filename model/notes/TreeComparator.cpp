/*
 * Holds a comparison by shared pointer and tests it before each call, so an empty comparator
 * answers false both ways round.
 */
#include "model/notes/TreeComparator.h"

#include <utility>

TreeComparator::TreeComparator(TreeComparison* comparison) : comparison_(comparison) {}

TreeComparator::TreeComparator(std::unique_ptr<TreeComparison> comparison)
    : comparison_(std::move(comparison))
{
}

bool TreeComparator::operator()(const Tree* a, const Tree* b) const
{
    return comparison_ && (*comparison_)(a, b);
}
