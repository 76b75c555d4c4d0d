/*
 * Maps each distinct attribute name to one shared atom, searching under a shared lock and taking
 * the exclusive lock when that search fails.
 */
#include "model/attributes/AttributeAtoms.h"

#include <mutex>

AttributeAtoms& AttributeAtoms::Unregistered()
{
    // Outlives every definition, however late one is destroyed.
    static AttributeAtoms* table = new AttributeAtoms();
    return *table;
}

const AttributeAtom* AttributeAtoms::Intern(std::string_view name)
{
    {
        std::shared_lock<std::shared_mutex> read(lock_);
        if (const auto found = byName_.find(name); found != byName_.end())
            return found->second;
    }
    std::unique_lock<std::shared_mutex> write(lock_);
    // Another thread may have added the name between the two locks; without this second search it
    // would get two atoms.
    if (const auto found = byName_.find(name); found != byName_.end())
        return found->second;
    const AttributeAtom& atom = atoms_.emplace_back(name, this);
    // The key views the atom's own string, which stays put because a deque does not move its
    // elements when it grows at the end.
    byName_.emplace(atom.Name(), &atom);
    return &atom;
}
