#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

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
    // The note with that number, whatever its creator.
    Node* Find(uint32_t number) const;
    // Empties the tables.
    void clear();
    void Cancel();
    bool NeedsUpdate() const { return needsUpdate_; }
    bool Suspended() const { return suspended_; }
    void Suspended(bool flag) { suspended_ = flag; }
    Hypertext* Document() const { return document_; }

private:
    using Key = std::pair<uint32_t, std::string>;

    mutable std::mutex lock_;
    std::map<Key, Node*> nodes_;
    std::atomic<Hypertext*> document_{nullptr};
    std::atomic<bool> suspended_{false};
    std::atomic<bool> needsUpdate_{false};
};
