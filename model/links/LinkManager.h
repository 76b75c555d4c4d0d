#pragma once

#include "model/links/LinkBundle.h"
#include "model/links/StoreTable.h"

#include <boost/container/small_vector.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <vector>

class Link;
class LinkHolder;
class LinkType;
class Node;
class Path;

// The document's store of all its links, in one priority order that every per-note
// list follows. It owns the links it holds. Agents query it on the document's queues
// while the main thread edits links, so every answer is a copy; the list and the
// per-note caches each have their own lock, never held together, and nothing is called
// out of the store while either is held.
class LinkManager {
public:
    explicit LinkManager(LinkHolder* holder);
    virtual ~LinkManager();
    LinkManager(const LinkManager&) = delete;
    LinkManager& operator=(const LinkManager&) = delete;

    // A copy of the whole list.
    virtual LinkBundle All() const;
    // Disconnects, announces and frees every link; the generation stays.
    virtual void Clear();
    virtual uint32_t size() const;
    // Appends the link and gives it a serial: its own when no other held link has it.
    virtual void Add(Link* link);
    virtual void Remove(Link* link);
    // Takes every occurrence out; the caller owns the link again.
    virtual void DoRemove(Link* link);
    virtual bool Has(const Link* link) const;
    virtual LinkBundle HiddenLinks() const;

    // Without includeHidden a hidden note has no links and hidden links are left out.
    // The outbound and inbound lists of a visible note come from the per-note caches.
    virtual LinkBundle ListLinks(const Node* note, bool includeHidden) const;
    virtual LinkBundle ListLinksFrom(const Node* note, bool includeHidden) const;
    virtual LinkBundle ListLinksTo(const Node* note, bool includeHidden) const;
    virtual LinkBundle ListTextLinksFrom(const Node* note, bool includeHidden) const;
    virtual LinkBundle ListTextLinksTo(const Node* note, bool includeHidden) const;
    virtual LinkBundle ListBasicLinksFrom(const Node* note, bool includeHidden) const;
    virtual LinkBundle ListBasicLinksTo(const Node* note, bool includeHidden) const;
    virtual LinkBundle ListWebLinksFrom(const Node* note, bool includeHidden) const;
    virtual LinkBundle LinksOnPath(const Path* path, bool includeHidden) const;

    // 1 plus the first position; 0 for a link not held.
    virtual int32_t PriorityOf(const Link* link) const;
    // Null at or beyond the count.
    virtual Link* Get(uint32_t index) const;
    // Both leave the link at the end when the index or the anchor lies outside the list.
    virtual void Insert(Link* link, uint32_t index, bool after);
    virtual void Insert(Link* link, const Link* anchor, bool after);
    virtual void InsertBefore(Link* link, const Link* anchor);
    virtual bool UsesLinkType(const LinkType* type) const;
    virtual void Exchange(Link* a, Link* b);
    // Moves a to the place b holds.
    virtual void Reorder(Link* a, Link* b);

    // The held link with that serial, or null.
    Link* Find(uint64_t serial) const;
    // Raised whenever the set or the order of the links changes; read without a lock.
    int64_t Generation() const { return generation_.load(std::memory_order_acquire); }
    // A held link's source or destination changed: it moves to its new ends' lists.
    void EndsChanged(Link* link, Node* formerSource, Node* formerDestination);

private:
    // Most notes have a link or three: they sit in the entry itself.
    using Reaches = boost::container::small_vector<Link*, 3>;
    // Notes lie at least this many bits of address apart, give or take; the shares take
    // the bits above those and the slots within a share the bits above the shares'.
    static constexpr unsigned kNoteBits = 9;
    static constexpr unsigned kShardBits = 6;
    // Links lie about this many bits of address apart.
    static constexpr unsigned kLinkBits = 8;
    static constexpr size_t kShards = size_t{1} << kShardBits;
    // A note's links at one end, and those of them that were visible when the process's
    // visibility count stood at `filtered`: reading a link's ends' hidden flags costs a
    // random memory access per link, so the filtered answer is kept while it holds.
    struct Entry {
        Reaches all;
        Reaches visible;
        int64_t filtered = -1;
    };
    using Entries = StoreTable<const Node*, Entry, kNoteBits + kShardBits>;

    // A share of one direction's entries under its own lock: queries of different notes
    // then take locks on different cache lines, where one lock for all would make every
    // query of every thread an atomic on the same line.
    struct alignas(64) Shard {
        mutable std::shared_mutex lock;
        Entries entries;
    };
    // One direction of the per-note lists: every held link of each note, hidden ones
    // too, in priority order. Built whole by the first query, then kept up to date by
    // the writers; a note without an entry has no links, and no note, none.
    struct Cache {
        Shard& For(const Node* note);
        std::array<Shard, kShards> shards;
        std::atomic<bool> complete{false};
    };
    // The notes at a link's two ends.
    struct Ends {
        const Node* source = nullptr;
        const Node* destination = nullptr;
    };

    // The visible links at that end of the note, from its cache entry.
    LinkBundle Cached(const Node* note, LinkBundle::End end) const;
    // Builds every entry of the cache from the list, under the write lock so that no
    // change passes the entries by.
    void Build(Cache& kept, LinkBundle::End end) const;
    // Under the order lock. The serial: the link's own unless another held link has it.
    void AssignSerial(Link* link);
    void Forget(Link* link);
    // After a move: fresh entries for the notes at these ends, taken from the list.
    void Renew(const std::vector<Ends>& touched);
    void MarkLink(const Node* note) const;
    // Takes the link out and puts it where `where` answers in the rest of the list, one
    // place further with after unless that is the end.
    void Place(Link* link, const std::function<size_t(const std::vector<Link*>&)>& where, bool after);
    // Exchange, or with reorder, Reorder.
    void Move(Link* a, Link* b, bool reorder);

    // Writers run one at a time; they take the order and cache locks in turn under it.
    mutable std::mutex writeLock_;
    mutable std::shared_mutex orderLock_;
    std::atomic<int64_t> generation_{0};
    LinkHolder* const holder_;
    std::vector<Link*> links_;
    // The held links, and the link of each serial.
    StoreTable<const Link*, bool, kLinkBits> held_;
    StoreTable<uint64_t, Link*, 0> serials_;
    uint64_t nextSerial_ = 1;
    mutable Cache outbound_;
    mutable Cache inbound_;
};
