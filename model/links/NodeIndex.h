#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

class Hypertext;
class Node;
class NodeVector;

// The document's index of notes: which note bears a number (and creator), whether a note
// still belongs to the document, which note bears a name, and which prototype or template
// does. The document tells it of every note added, removed or renamed. Changes enter the
// index's lock and then a table's lock, never the reverse; lookups take only the table's.
class NodeIndex {
public:
    NodeIndex() = default;
    NodeIndex(const NodeIndex&) = delete;
    NodeIndex& operator=(const NodeIndex&) = delete;
    virtual ~NodeIndex() = default;

    // Ignored while suspended. The first note added tells the index its document.
    void Add(Node* node);
    void Remove(const Node* node);
    void Renamed(const Node* node);
    // A note joined a father or a father's children were reordered: document order and
    // the children's order changed.
    void Moved(const Node* node);

    // The first note added under the number.
    Node* Find(uint32_t number) const;
    // The last note added under the number that still bears it and has that creator.
    Node* Find(uint32_t number, std::string_view creator) const;
    // The first note of that name in document order: among every note while the name
    // table is stale (a walk, never a rebuild), among the named notes while it is valid.
    Node* Find(std::string_view name) const;
    // The prototype (template) of that name, found only while some named note bears the
    // name; a stale name table is rebuilt first.
    // The first child of the father whose name hashes as the name does, while the tables
    // are valid; none otherwise. The caller compares the name (hashes may collide) and
    // walks the children when there is no answer.
    Node* FindChild(const Node* father, std::string_view name) const;
    Node* FindPrototype(std::string_view name);
    Node* FindTemplate(std::string_view name);
    bool Has(const Node* node) const;
    // Every indexed note by ascending number; notes sharing one in the order added.
    NodeVector Nodes() const;
    int64_t count() const;

    bool NeedsUpdate() const { return !isCancelled_ && (!valid_ || shape_ != childrenShape_); }
    void UpdateIfNeeded();
    // The document is going away: the name table takes no further entries.
    void Cancel() { isCancelled_ = true; }
    bool Suspended() const { return suspended_; }
    void Suspended(bool flag) { suspended_ = flag; }
    // Empties the three tables; the name table is stale until its next rebuild.
    void clear();

private:
    // One entry of the identifier map. It keeps the note's identity so that a lookup reads
    // no note: a renumbered note is removed and added again, so the two never differ.
    struct Slot {
        Node* node = nullptr;
        std::string_view creator;
        uint32_t number = 0;
    };
    // Names sorted byte by byte, each with the first named note that bears it; a removed
    // entry's note is cleared until the next rebuild.
    using Names = std::vector<std::pair<std::string, Node*>>;
    // The first child of each father per name hash: one small entry per note and no copy
    // of its name. Entries are sorted by a key mixed from father and hash, and a
    // directory of the key's top bits leads a lookup to its entry in one or two reads.
    struct Child {
        const Node* father = nullptr;
        size_t hash = 0;
        Node* child = nullptr;
    };
    struct Children {
        // Fills the table from the children in document order.
        void Build(std::vector<Child> children);
        Node* Find(const Node* father, size_t hash) const;
        void swap(Children& other) noexcept;

        std::vector<Child> entries;
        // Where each run of keys sharing their top bits starts, and one past the last.
        std::vector<uint32_t> starts;
        unsigned shift = 63;
    };
    static constexpr size_t kFirstSlots = 64;
    static constexpr unsigned kGroupBits = 3;

    // The identifier map is an open-addressing table probed in steps of one. Entries of
    // one number lie along one probe run in the order added, and removal moves later
    // entries back into the gap, which keeps that order and leaves no probe stopped short.
    size_t Home(uint32_t number) const;
    size_t Next(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    // A free slot of a table at most half full: read in slot order from there, every run
    // is met from its start.
    static size_t FreeSlot(const std::vector<Slot>& slots);
    void Insert(const Slot& slot);
    void Grow();
    void Erase(size_t slot);

    bool NamesStale() const { return !isCancelled_ && !valid_; }
    // Marks the name table stale, also for a rebuild running meanwhile.
    void Invalidate();
    // Fills a fresh table outside the table's lock and swaps it in.
    void Rebuild();
    Node* FindFlagged(std::string_view name, std::string_view flag);
    // The first note of the document, in document order, that passes the test; the walk
    // goes over a snapshot of the tree off the main thread.
    Node* FirstInDocument(const std::function<bool(Node*)>& test) const;

    mutable std::mutex lock_;
    std::atomic<Hypertext*> document_{nullptr};
    std::atomic<bool> suspended_{false};

    mutable std::shared_mutex mapLock_;
    std::vector<Slot> slots_;
    size_t used_ = 0;

    mutable std::shared_mutex setLock_;
    std::unordered_set<const Node*> nodes_;

    mutable std::shared_mutex namesLock_;
    Names names_;
    Children children_;
    // One rebuild at a time; a second caller finds the table valid and returns.
    std::mutex rebuildLock_;
    std::atomic<bool> valid_{false};
    std::atomic<bool> isCancelled_{false};
    // Counts invalidations, so a rebuild that overlapped a change leaves the table stale.
    std::atomic<uint64_t> changes_{0};
    // Counts changes that leave the names valid but not the children: notes that leave
    // the tree or go away (their child entries would dangle). The children are valid
    // while the count is the one their rebuild started from.
    std::atomic<uint64_t> shape_{0};
    std::atomic<uint64_t> childrenShape_{0};
};
