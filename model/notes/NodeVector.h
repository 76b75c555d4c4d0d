#pragma once

#include "graphics/SRect.h"
#include "model/notes/NodeTable.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class Node;
class NodeSet;

// The collection of notes passed around the system: the children of a
// container, the selection, the notes a command acts on. It keeps insertion
// order, may hold a note twice and owns none of its notes. A long vector asked again and
// again whether it holds a note keeps a side index of its notes, so membership, Append and
// RemoveNodes stay linear at the scale of a whole document.
class NodeVector {
public:
    using Predicate = std::function<bool(Node*)>;
    using Measure = std::function<int64_t(Node*)>;
    using Visitor = std::function<void(Node*)>;

    NodeVector() = default;
    explicit NodeVector(Node* node);
    explicit NodeVector(const NodeSet& set);
    virtual ~NodeVector();
    // A copy starts without the index and makes its own when asked often enough.
    NodeVector(const NodeVector& other);
    NodeVector(NodeVector&& other) noexcept;
    NodeVector& operator=(const NodeVector& other);
    NodeVector& operator=(NodeVector&& other) noexcept;

    // Queries that take a callable, called once per element in order.
    virtual void Apply(const Visitor& visit) const;
    virtual void Stream(std::ostream& out, const std::function<void(std::ostream&, Node*)>& write) const;
    virtual bool Every(const Predicate& holds) const;
    virtual bool Any(const Predicate& holds) const;
    virtual Node* First(const Predicate& holds) const;
    // Never below -9999: the search starts there.
    virtual int64_t Largest(const Measure& measure) const;
    // Never above 9999: the search starts there.
    virtual int64_t Smallest(const Measure& measure) const;
    virtual NodeVector Collect(const Predicate& holds) const;

    // In place; equal notes end in no particular order.
    virtual void SortByOutlineOrder();
    virtual void SortByName();
    virtual void SortByAttribute(std::string_view name);

    virtual int64_t IndexOf(const Node* node) const;
    virtual bool HasNode(const Node* node) const;
    virtual Node* First() const;
    virtual Node* Last() const;
    virtual NodeVector FirstNodes(int64_t n) const;
    virtual void Add(Node* node);
    // Room for count notes, in the vector and in an index made later.
    void Reserve(size_t count);
    virtual void push_back(Node* node);
    // Raises std::out_of_range outside 0 to count - 1.
    virtual Node* at(int32_t index) const;
    virtual int64_t GetCount() const;
    virtual bool empty() const;
    virtual void clear();
    virtual size_t size() const;
    virtual Node* back() const;
    virtual void pop_back();
    virtual void Remove(Node* node);
    virtual NodeVector RemoveAliases() const;
    virtual NodeVector RemoveAdornments() const;
    virtual NodeVector RemoveSeparators() const;
    virtual NodeVector RemoveLocked() const;
    virtual NodeVector Adornments() const;
    virtual NodeVector RemoveNodes(const NodeVector& other) const;
    virtual bool OnlyAdornments() const;
    virtual Node* Random() const;
    virtual Node* TopLeftNode() const;
    virtual Node* operator[](int32_t index) const;
    virtual NodeVector reverse() const;
    virtual void Insert(Node* node);
    // Appends each note of other not yet held and answers the result.
    virtual NodeVector Append(const NodeVector& other);
    virtual NodeVector Unlocked() const;
    virtual bool AgentsAndContainers() const;
    virtual NodeVector Newest(int64_t n) const;
    virtual NodeVector MostRecentlyModified(int64_t n) const;
    virtual bool AnyElementIsDescendedFrom(const Node* node) const;
    virtual SRect GetMapRect() const;
    virtual bool Selected() const;
    virtual std::string PathString() const;
    virtual std::string ToString() const;
    virtual bool operator==(const NodeVector& other) const;
    virtual bool operator!=(const NodeVector& other) const;

    std::vector<Node*>::const_iterator begin() const { return nodes_.begin(); }
    std::vector<Node*>::const_iterator end() const { return nodes_.end(); }

private:
    // How many times each note is held.
    using Index = NodeTable<uint32_t>;

    NodeVector FirstByDate(int64_t n, std::string_view dateAttribute) const;
    // The index, made here once a long vector has been scanned a few times; null until then.
    // Concurrent readers are safe: one of them makes it and publishes it whole.
    const Index* Indexed() const;
    void Counted(const Node* node);
    void Uncounted(const Node* node, bool everyOccurrence);
    void DropIndex();

    std::vector<Node*> nodes_;
    // Kept up to date by every change to nodes_ once made.
    mutable std::atomic<Index*> index_{nullptr};
    mutable std::atomic<uint32_t> scans_{0};
};
