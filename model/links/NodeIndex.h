#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class Hypertext;
class Node;
class NodeVector;

// The document's index of notes by identity. It learns its document from the
// first note added. While suspended it takes no new notes.
class NodeIndex {
public:
    NodeIndex() = default;
    NodeIndex(const NodeIndex&) = delete;
    NodeIndex& operator=(const NodeIndex&) = delete;

    void Add(Node* node);
    void Remove(const Node* node);
    void Renamed(const Node* node);
    int64_t count() const;
    // Every indexed note, in identity order.
    NodeVector Nodes() const;
    Node* Find(uint32_t number, const std::string& creator) const;
    // The note with that number, whatever its creator (the first creator in byte order
    // when several share it).
    Node* Find(uint32_t number) const;
    // Empties the tables.
    void clear();
    void Cancel();
    bool NeedsUpdate() const { return needsUpdate_; }
    bool Suspended() const { return suspended_; }
    void Suspended(bool flag) { suspended_ = flag; }
    Hypertext* Document() const { return document_; }

private:
    // One slot of an open-addressing table keyed by number; the creator is the note's
    // own, interned by its identity, so a slot is a number and a pointer.
    struct Slot {
        Node* node = nullptr;
        uint32_t number = 0;
    };
    static constexpr size_t kFirstSlots = 64;
    static constexpr unsigned kGroupBits = 3;

    size_t Home(uint32_t number) const;
    size_t Next(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    // The slot of the note with that identity, or of the first free slot on its way;
    // lock_ held, the table not empty.
    size_t Probe(uint32_t number, const Node* key) const;
    void Grow();
    // Empties the slot and moves later slots of the same run back into the gap, so no
    // probe ever stops short of an entry.
    void Erase(size_t slot);

    mutable std::mutex lock_;
    std::vector<Slot> slots_;
    size_t count_ = 0;
    std::atomic<Hypertext*> document_{nullptr};
    std::atomic<bool> suspended_{false};
    std::atomic<bool> needsUpdate_{false};
};
