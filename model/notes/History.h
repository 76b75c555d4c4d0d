#pragma once

#include "model/notes/NodeTable.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

class Hypertext;
class Node;

// One visit of the reading history: the note and when it was visited.
class HistoryItem {
public:
    HistoryItem(Node* node, int64_t time) : node_(node), time_(time) {}
    virtual ~HistoryItem() = default;

    Node* GetNode() const { return node_; }
    int64_t Time() const { return time_; }

private:
    Node* node_;
    int64_t time_;
};

// The notes the user has visited, oldest first, so the text pane can go back
// and the document can tell whether a note of some name has been read. The
// selection and the document's note operations use it from different
// threads, so it takes its own lock.
class History {
public:
    explicit History(Hypertext* document) : document_(document) {}
    virtual ~History() = default;
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    Hypertext* GetHypertext() const { return document_; }
    // Called after every change of the list.
    virtual void UpdateClients() {}
    virtual void Remember(Node* node);
    // Each note in turn, as Remember would, at one time and with one UpdateClients.
    virtual void Remember(std::span<Node* const> nodes);
    virtual void Remove(const Node* node);
    // Drops the newest visit and answers the one before; false with fewer than two.
    virtual bool Pop(HistoryItem*& item);
    virtual bool Pop(Node*& node);
    virtual bool CanBackup() const;
    virtual bool Current(HistoryItem*& item) const;
    virtual void Reset();
    // Drops the visits from position k on; k is clamped to the list.
    virtual void RewindTo(int64_t k);
    virtual bool HasRead(std::string_view name) const;
    virtual bool HasRead(const Node* node) const;
    virtual bool RecentlyRead(const Node* node, int64_t count) const;
    // The visited notes, oldest first.
    virtual std::vector<Node*> GetHistoryList() const;

private:
    // Drops the visits from position `from` on; lock_ held.
    void EraseFrom(size_t from);

    Hypertext* document_;
    mutable std::recursive_mutex lock_;
    // Kept in blocks, so a visit costs no allocation of its own and an item handed out
    // stays where it is while later visits are appended.
    std::deque<HistoryItem> items_;
    // How many visits each note has in items_: deleting a note of a long history and
    // asking whether a note was read stay constant-time for notes never visited.
    NodeTable<size_t> visits_;
};
