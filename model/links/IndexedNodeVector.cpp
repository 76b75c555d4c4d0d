/*
 * Builds an array of number and note pairs sorted by number, then answers each lookup with a
 * binary search and a short scan over the notes that share the number.
 */
#include "model/links/IndexedNodeVector.h"

#include "model/notes/Node.h"
#include "model/notes/NodeVector.h"

#include <algorithm>

IndexedNodeVector::IndexedNodeVector(const NodeVector& notes) { Index(notes); }

void IndexedNodeVector::Index(const NodeVector& notes)
{
    entries_.reserve(notes.size());
    for (Node* note : notes)
        if (note)
            entries_.emplace_back(note->GetID().GetID(), note);
    std::stable_sort(entries_.begin(), entries_.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
}

Node* IndexedNodeVector::Find(uint32_t number, std::string_view creator) const
{
    // Finds the first entry not below the wanted number: for 7 among 3, 7, 7, 9 that is the second
    // entry, and the loop then tries both sevens.
    auto entry = std::lower_bound(entries_.begin(), entries_.end(), number,
        [](const auto& held, uint32_t wanted) { return held.first < wanted; });
    // The note's present identity decides, as it would for a note renumbered since.
    for (; entry != entries_.end() && entry->second->GetID().GetID() == number; ++entry)
        if (entry->second->GetID().CreatorView() == creator)
            return entry->second;
    return nullptr;
}
