#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class Node;
class NodeVector;

// The notes of a document indexed by the number of their identity, so that reading a
// file can find each link's ends in logarithmic time. Notes sharing a number keep the
// order of the list the index was filled from. Filled once, then only read, so any
// number of threads may search it at once.
class IndexedNodeVector {
public:
    explicit IndexedNodeVector(const NodeVector& notes);
    IndexedNodeVector(const IndexedNodeVector&) = delete;
    IndexedNodeVector& operator=(const IndexedNodeVector&) = delete;
    virtual ~IndexedNodeVector() = default;

    // The first note, in list order, whose identity is that number and that creator
    // (compared byte for byte); none when no note has both.
    virtual Node* Find(uint32_t number, std::string_view creator) const;

private:
    // Fills the index from the list; missing entries are skipped.
    void Index(const NodeVector& notes);

    // Sorted by number; equal numbers in list order.
    std::vector<std::pair<uint32_t, Node*>> entries_;
};
