#pragma once

#include "model/notes/NodeTable.h"
#include "model/notes/SpinLock.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <vector>

class Node;
class NodeSet;

// The changes reported between two deliveries: for each note, the OR of the facets reported
// for it. Reports come from any thread; one lock, shared with every copy, makes each
// operation atomic. The null note is a valid entry. Entries are enumerated by note
// identifier (the null note first), never by address.
class ChangeDocket {
public:
    struct Entry {
        const Node* node;
        uint64_t facets;
    };

    ChangeDocket();
    // Shares the source's queue and copies its entries in one step; the copy is open even
    // when the source is closing.
    ChangeDocket(const ChangeDocket& source);
    ChangeDocket& operator=(const ChangeDocket&) = delete;
    virtual ~ChangeDocket();

    // True while closing, else when there are no entries.
    virtual bool empty() const;
    virtual void clear();
    // ORs the facets into the note's entry, making it (even for facets 0) when missing.
    virtual void Add(const Node* node, uint64_t facets);
    // Never removes the null note's entry.
    virtual void Remove(const Node* node);
    virtual bool HasChange(uint64_t facets) const;
    virtual bool HasChange(const Node* node, uint64_t facets) const;
    // Some entry has a facet other than selection.
    virtual bool IsModified() const;
    // The notes whose entries lack the deleted facet.
    virtual NodeSet ChangedNodes() const;
    // From now on records nothing and answers false or empty; there is no way back.
    virtual void WillClose();

    bool IsClosing() const { return closing_.load(); }
    // The entries in note-identifier order, empty while closing.
    std::vector<Entry> Entries() const;
    // Moves every entry into a new docket and leaves this one empty, in one step, so a
    // report arriving meanwhile lands in one of the two and is never lost.
    virtual boost::shared_ptr<ChangeDocket> Take();

private:
    struct Slot {
        uint64_t facets;
        // When the entry was made: orders notes that share an identifier.
        uint64_t order;
    };
    // Flat: a batch over a whole document makes one entry per note without an allocation
    // per note.
    using Map = NodeTable<Slot>;

    // Runs section holding the shared lock; sections never call out.
    template <class Section> auto Serially(Section&& section) const;

    // The entry the latest report went to: a note reports several changes in a row, so the
    // next report for it skips the lookup. Forgotten whenever entries may move (a new entry,
    // a removal).
    struct Last {
        const Node* node = nullptr;
        Slot* slot = nullptr;
    };

    // A spin lock: every write reports here, and a report holds it for a lookup or two. The
    // long sections (copying, enumerating, taking the entries) come once a delivery, and a
    // reporter waiting on one of them yields.
    boost::shared_ptr<SpinLock> lock_;
    Map entries_;
    Last last_;
    uint64_t nextOrder_ = 0;
    std::atomic<bool> closing_{false};
};

// The docket of a change record whose document is closing: records nothing, answers false
// or empty.
class NoChangeDocket final : public ChangeDocket {
public:
    bool empty() const override { return false; }
    void clear() override {}
    void Add(const Node*, uint64_t) override {}
    void Remove(const Node*) override {}
    bool HasChange(uint64_t) const override { return false; }
    bool HasChange(const Node*, uint64_t) const override { return false; }
    bool IsModified() const override { return false; }
    NodeSet ChangedNodes() const override;
};
