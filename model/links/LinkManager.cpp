/*
 * Keeps the links in one vector and answers queries by filtering a copy of it or, for the plain
 * outbound and inbound lists of a visible note, from per-note caches that Cached has Build fill on
 * first use. A writer takes writeLock_, changes the list under orderLock_, then mends the caches
 * under their shard locks and advances the visibility count, which puts the filtered answers kept
 * there out of date. The holder is called and change marks are sent with none of these locks held.
 */
#include "model/links/LinkManager.h"

#include "model/links/ChangeFacade.h"
#include "model/links/ChangeFacets.h"
#include "model/links/Link.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkType.h"
#include "model/links/NodeFinder.h"
#include "model/links/StChanges.h"
#include "model/notes/Node.h"
#include "model/notes/NoteHandle.h"
#include "model/notes/VisibilityGeneration.h"
#include "platform/dispatch/MainQueue.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

using End = LinkBundle::End;

const Node* EndOf(const Link* link, End end)
{
    return end == End::kSource ? link->SourceNode() : link->DestNode();
}

bool HiddenNote(const Node* note) { return note && note->IsHidden(); }

// Each link once, in the order of its first occurrence.
std::vector<Link*> Distinct(const std::vector<Link*>& links)
{
    std::unordered_set<const Link*> seen;
    std::vector<Link*> distinct;
    for (Link* link : links)
        if (seen.insert(link).second)
            distinct.push_back(link);
    return distinct;
}

} // namespace

LinkManager::LinkManager(LinkHolder* holder) : holder_(holder) {}

// Clear still calls the holder for each link, so a holder that was given must outlive the store or
// at least be able to answer LinkRemoved here.
LinkManager::~LinkManager() { Clear(); }

LinkBundle LinkManager::All() const
{
    const std::shared_lock order(orderLock_);
    return LinkBundle(links_);
}

uint32_t LinkManager::size() const
{
    const std::shared_lock order(orderLock_);
    return static_cast<uint32_t>(links_.size());
}

bool LinkManager::Has(const Link* link) const
{
    if (!link)
        return false;
    const std::shared_lock order(orderLock_);
    return held_.Find(link) != nullptr;
}

Link* LinkManager::Find(uint64_t serial) const
{
    const std::shared_lock order(orderLock_);
    Link* const* found = serials_.Find(serial);
    return found ? *found : nullptr;
}

int32_t LinkManager::PriorityOf(const Link* link) const
{
    if (!link)
        return 0;
    const std::shared_lock order(orderLock_);
    auto found = std::find(links_.begin(), links_.end(), link);
    return found == links_.end() ? 0 : static_cast<int32_t>(found - links_.begin()) + 1;
}

Link* LinkManager::Get(uint32_t index) const
{
    const std::shared_lock order(orderLock_);
    return index < links_.size() ? links_[index] : nullptr;
}

LinkBundle LinkManager::HiddenLinks() const
{
    // Runs on the copy, so IsHidden, which looks outside the store, is called without the order
    // lock.
    return All().Collect([](Link* link) { return link->IsHidden(); });
}

bool LinkManager::UsesLinkType(const LinkType* type) const
{
    if (!type)
        return false;
    // Links refer to their type by name, so the comparison is of texts; hidden links count as
    // users too.
    const std::string& name = type->Name();
    return All().Any([&name](Link* link) { return link->Name() == name; });
}

LinkManager::Shard& LinkManager::Cache::For(const Node* note)
{
    // Neighbouring notes go to different shares, and within a share to neighbouring slots.
    const auto address = reinterpret_cast<uintptr_t>(note);
    // With 9 and 6 bits, the addresses 0x8000 and 0x8200 give 64 ^ 1 = 65 and 65 ^ 1 = 64, hence
    // shards 1 and 0.
    return shards[(address >> kNoteBits ^ address >> (kNoteBits + kShardBits)) % kShards];
}

// Serial 0 means none yet. nextSerial_ stays above every serial given so far, so a fresh one meets
// no held one: with nextSerial_ at 5, a link that brings 9 keeps it and the next becomes 10; a
// second link with 9 gets 10. A link already held under its own serial keeps it, which Place
// relies on when it moves one.
void LinkManager::AssignSerial(Link* link)
{
    uint64_t serial = link->Serial();
    Link* const* holding = serials_.Find(serial);
    if (serial == 0 || (holding && *holding != link))
        serial = nextSerial_;
    nextSerial_ = std::max(nextSerial_, serial + 1);
    link->SetSerial(serial);
    serials_[serial] = link;
    held_[link] = true;
}

void LinkManager::Forget(Link* link)
{
    held_.Erase(link);
    // A link that was never held may carry the same number as one that is; the held link's entry
    // must then stay.
    if (Link* const* holding = serials_.Find(link->Serial()); holding && *holding == link)
        serials_.Erase(link->Serial());
}

// There is no check for a link already held: adding it again gives it a second position, which
// DoRemove and Clear allow for.
void LinkManager::Add(Link* link)
{
    if (!link)
        return;
    Ends ends;
    {
        const std::lock_guard write(writeLock_);
        {
            const std::unique_lock order(orderLock_);
            AssignSerial(link);
            links_.push_back(link);
            generation_.fetch_add(1, std::memory_order_acq_rel);
            ends = {link->SourceNode(), link->DestNode()};
        }
        // Hidden links go in too: an end that comes back shows them again.
        for (auto [kept, note] : {std::pair{&outbound_, ends.source}, std::pair{&inbound_, ends.destination}}) {
            // A cache not yet built is left alone, since Build will find the link in the list. The
            // relaxed read is enough because complete changes only under writeLock_, held here.
            if (!note || !kept->complete.load(std::memory_order_relaxed))
                continue;
            Shard& shard = kept->For(note);
            const std::unique_lock cache(shard.lock);
            // The link is last in the list as well, so appending keeps the entry in priority
            // order.
            shard.entries[note].all.push_back(link);
        }
        // The link is now in `all` but not in `visible`; moving the count on makes Cached filter
        // the entry again.
        VisibilityGeneration::Advance();
    }
    if (!holder_)
        return;
    MarkLink(ends.source);
    MarkLink(ends.destination);
    holder_->LinkAdded(link);
}

void LinkManager::Remove(Link* link) { DoRemove(link); }

void LinkManager::DoRemove(Link* link)
{
    if (!link)
        return;
    Ends ends;
    {
        const std::lock_guard write(writeLock_);
        {
            const std::unique_lock order(orderLock_);
            std::erase(links_, link);
            Forget(link);
            generation_.fetch_add(1, std::memory_order_acq_rel);
            ends = {link->SourceNode(), link->DestNode()};
        }
        for (auto [kept, note] : {std::pair{&outbound_, ends.source}, std::pair{&inbound_, ends.destination}}) {
            // Needs no look at complete: an unbuilt cache has no entries, so the search finds
            // nothing.
            Shard& shard = kept->For(note);
            const std::unique_lock cache(shard.lock);
            Entry* entry = shard.entries.Find(note);
            if (!entry)
                continue;
            entry->all.erase(std::remove(entry->all.begin(), entry->all.end(), link), entry->all.end());
            // Keeps the rule that a note without links has no entry.
            if (entry->all.empty())
                shard.entries.Erase(note);
        }
        VisibilityGeneration::Advance();
    }
    if (!holder_ || !holder_->Root())
        return;
    holder_->LinkRemoved(link);
    const StChanges changes(holder_->GetChanges());
    const NodeFinder finder(holder_->Root());
    // An end may have left the document before its link did; only notes the finder reaches from
    // the root are marked.
    for (const Node* note : {ends.source, ends.destination})
        if (note && finder.HasNode(note))
            MarkLink(note);
}

void LinkManager::MarkLink(const Node* note) const
{
    if (note)
        ChangeFacade(note).Changed(note, ChangeFacet::kLink);
}

void LinkManager::Insert(Link* link, uint32_t index, bool after)
{
    if (!link)
        return;
    // The index counts in the list without the link. In A B C D, inserting A at 2 first leaves B C
    // D and gives B C A D; with after it gives B C D A.
    Place(link, [index](const std::vector<Link*>&) { return static_cast<size_t>(index); }, after);
}

void LinkManager::Insert(Link* link, const Link* anchor, bool after)
{
    if (!link)
        return;
    // An anchor that is not found gives the list's size, which is the end. That includes a link
    // used as its own anchor, because Place has taken it out by then.
    Place(link, [anchor](const std::vector<Link*>& links) {
        return static_cast<size_t>(std::find(links.begin(), links.end(), anchor) - links.begin());
    }, after);
}

void LinkManager::InsertBefore(Link* link, const Link* anchor) { Insert(link, anchor, false); }

// Serves new links and held ones alike: erasing does nothing for a link not in the list, and
// AssignSerial numbers it if needed. The position is asked for after the erasure and capped at the
// size, so `where` may answer beyond the end.
void LinkManager::Place(Link* link, const std::function<size_t(const std::vector<Link*>&)>& where, bool after)
{
    // Opened before the store locks anything: closing it may deliver to views that read the store.
    const StChanges changes(holder_ ? holder_->GetChanges() : nullptr);
    Node* source = nullptr;
    {
        const std::lock_guard write(writeLock_);
        {
            const std::unique_lock order(orderLock_);
            std::erase(links_, link);
            AssignSerial(link);
            size_t at = std::min(where(links_), links_.size());
            if (at < links_.size() && after)
                ++at;
            links_.insert(links_.begin() + static_cast<std::ptrdiff_t>(at), link);
            generation_.fetch_add(1, std::memory_order_acq_rel);
            source = link->SourceNode();
        }
        // Appending to the entries would not do, as the link can land between others of the same
        // note; the lists are gathered again in the new order.
        Renew({{source, link->DestNode()}});
    }
    if (!holder_)
        return;
    // The note, not the link: the link may be gone when the main queue gets to this.
    platform::MainQueue::Async([note = NoteHandle(source)] {
        if (Node* found = note.Find())
            ChangeFacade(found).Changed(found, ChangeFacet::kLink);
    });
}

void LinkManager::Exchange(Link* a, Link* b) { Move(a, b, false); }

void LinkManager::Reorder(Link* a, Link* b) { Move(a, b, true); }

// Both links must be held, or nothing changes. From A B C D, Exchange of A and C gives C B A D,
// while Reorder of A to C gives B C A D and Reorder of D to B gives A D B C: the links in between
// shift by one and keep their order. With a and b the same link the order stays as it was.
void LinkManager::Move(Link* a, Link* b, bool reorder)
{
    if (!a || !b)
        return;
    const std::lock_guard write(writeLock_);
    {
        const std::unique_lock order(orderLock_);
        const auto from = std::find(links_.begin(), links_.end(), a);
        const auto to = std::find(links_.begin(), links_.end(), b);
        if (from == links_.end() || to == links_.end())
            return;
        if (!reorder)
            std::iter_swap(from, to);
        else if (from < to)
            std::rotate(from, from + 1, to + 1);
        else
            std::rotate(to, from, from + 1);
        generation_.fetch_add(1, std::memory_order_acq_rel);
    }
    // Only a and b change places with others, so only lists that contain one of them can come out
    // in a new order.
    Renew({{a->SourceNode(), a->DestNode()}, {b->SourceNode(), b->DestNode()}});
}

// Called after the link has its new ends; the former ones must be passed in, because the link no
// longer knows them and their entries still list it.
void LinkManager::EndsChanged(Link* link, Node* formerSource, Node* formerDestination)
{
    if (!link)
        return;
    const std::lock_guard write(writeLock_);
    Ends now;
    {
        const std::unique_lock order(orderLock_);
        // A link not held is in no entry; its ends are read when it is added.
        if (!held_.Find(link))
            return;
        generation_.fetch_add(1, std::memory_order_acq_rel);
        now = {link->SourceNode(), link->DestNode()};
    }
    Renew({{formerSource, formerDestination}, now});
}

void LinkManager::Renew(const std::vector<Ends>& touched)
{
    std::unordered_map<const Node*, Reaches> sources;
    std::unordered_map<const Node*, Reaches> destinations;
    for (const Ends& ends : touched) {
        // The subscript creates an empty list even for a note that no link touches any more, so
        // that the loop below sees the note and drops its old entry.
        sources[ends.source];
        destinations[ends.destination];
    }
    {
        // The write lock keeps the list as it is; readers may go on meanwhile.
        const std::shared_lock order(orderLock_);
        for (Link* link : links_) {
            if (auto entry = sources.find(link->SourceNode()); entry != sources.end())
                entry->second.push_back(link);
            if (auto entry = destinations.find(link->DestNode()); entry != destinations.end())
                entry->second.push_back(link);
        }
    }
    for (auto [kept, fresh] : {std::pair{&outbound_, &sources}, std::pair{&inbound_, &destinations}}) {
        if (!kept->complete.load(std::memory_order_relaxed))
            continue;
        for (auto& [note, links] : *fresh) {
            if (!note)
                continue;
            Shard& shard = kept->For(note);
            const std::unique_lock cache(shard.lock);
            if (links.empty())
                shard.entries.Erase(note);
            else
                shard.entries[note] = Entry{std::move(links), {}, -1};
        }
    }
    // A reader that filtered a former entry must not keep its answer for the new one.
    VisibilityGeneration::Advance();
}

void LinkManager::Clear()
{
    std::vector<Link*> cleared;
    {
        const std::lock_guard write(writeLock_);
        {
            const std::unique_lock order(orderLock_);
            // From here readers find an empty list, while the links themselves live on until the
            // last loop below.
            cleared.swap(links_);
            held_.Clear();
            serials_.Clear();
        }
        for (Cache* kept : {&outbound_, &inbound_}) {
            kept->complete.store(false, std::memory_order_release);
            for (Shard& shard : kept->shards) {
                const std::unique_lock cache(shard.lock);
                shard.entries.Clear();
            }
        }
    }
    // Outside the locks: a prototype's destination that hears of the loss may ask the store.
    const std::vector<Link*> distinct = Distinct(cleared);
    // Every link is disconnected and announced before the first is freed, so a listener that
    // follows one link to another still finds it alive. Without Distinct, a link added twice would
    // be deleted twice.
    for (Link* link : distinct) {
        link->Disconnect();
        if (holder_)
            holder_->LinkRemoved(link);
    }
    for (Link* link : distinct)
        std::unique_ptr<Link>{link}.reset();
}

LinkBundle LinkManager::ListLinks(const Node* note, bool includeHidden) const
{
    if (!includeHidden && HiddenNote(note))
        return {};
    // The caches know one end at a time and no kinds of link, so this query and those for text,
    // basic and web links go through a copy of the whole list.
    return All().ListLinks(note, includeHidden);
}

LinkBundle LinkManager::ListLinksFrom(const Node* note, bool includeHidden) const
{
    // Cached drops hidden links from its answer, so a request that wants them goes to the list
    // instead.
    if (includeHidden)
        return All().ListLinksFrom(note, true);
    if (HiddenNote(note))
        return {};
    return Cached(note, End::kSource);
}

LinkBundle LinkManager::ListLinksTo(const Node* note, bool includeHidden) const
{
    if (includeHidden)
        return All().ListLinksTo(note, true);
    if (HiddenNote(note))
        return {};
    return Cached(note, End::kDestination);
}

LinkBundle LinkManager::ListTextLinksFrom(const Node* note, bool includeHidden) const
{
    if (!includeHidden && HiddenNote(note))
        return {};
    return All().ListTextLinksFrom(note, includeHidden);
}

LinkBundle LinkManager::ListTextLinksTo(const Node* note, bool includeHidden) const
{
    if (!includeHidden && HiddenNote(note))
        return {};
    return All().ListTextLinksTo(note, includeHidden);
}

LinkBundle LinkManager::ListBasicLinksFrom(const Node* note, bool includeHidden) const
{
    if (!includeHidden && HiddenNote(note))
        return {};
    return All().ListBasicLinksFrom(note, includeHidden);
}

LinkBundle LinkManager::ListBasicLinksTo(const Node* note, bool includeHidden) const
{
    if (!includeHidden && HiddenNote(note))
        return {};
    return All().ListBasicLinksTo(note, includeHidden);
}

LinkBundle LinkManager::ListWebLinksFrom(const Node* note, bool includeHidden) const
{
    if (!includeHidden && HiddenNote(note))
        return {};
    return All().ListWebLinksFrom(note, includeHidden);
}

LinkBundle LinkManager::LinksOnPath(const Path* path, bool includeHidden) const
{
    if (!path)
        return {};
    return All().LinksOnPath(*path, includeHidden);
}

// Must not be called with writeLock_ held: the first query for a direction takes it in Build, and
// a std::mutex cannot be locked twice by one thread.
LinkBundle LinkManager::Cached(const Node* note, End end) const
{
    if (!note)
        return {};
    Cache& kept = end == End::kSource ? outbound_ : inbound_;
    if (!kept.complete.load(std::memory_order_acquire))
        Build(kept, end);
    // Read before the entry is copied. If the count goes from 7 to 8 while the links are being
    // filtered, the answer is kept under 7 and the next query, which reads 8, filters again.
    const int64_t count = VisibilityGeneration::Current();
    Shard& shard = kept.For(note);
    std::vector<Link*> links;
    {
        const std::shared_lock cache(shard.lock);
        const Entry* entry = shard.entries.Find(note);
        if (!entry)
            return {};
        if (entry->filtered == count)
            return LinkBundle(std::vector<Link*>(entry->visible.begin(), entry->visible.end()));
        links.assign(entry->all.begin(), entry->all.end());
    }
    // The entry keeps hidden links, and a link whose end is changing may still sit in its
    // former note's entry for a moment.
    std::erase_if(links, [note, end](const Link* link) { return link->IsHidden() || EndOf(link, end) != note; });
    {
        // Every change since `count` was read moves the count on, so a stale answer kept
        // here is never taken.
        const std::unique_lock cache(shard.lock);
        // Looked up anew, since a writer may have erased or replaced the entry while no lock was
        // held.
        if (Entry* entry = shard.entries.Find(note)) {
            entry->visible.assign(links.begin(), links.end());
            entry->filtered = count;
        }
    }
    return LinkBundle(std::move(links));
}

void LinkManager::Build(Cache& kept, End end) const
{
    const std::lock_guard write(writeLock_);
    // Several readers may have found the cache unbuilt; those that waited for the lock leave here.
    if (kept.complete.load(std::memory_order_relaxed))
        return;
    // Only writers change the list, and they wait for the write lock.
    std::array<Entries, kShards> parts;
    for (Link* link : links_) {
        // For returns a reference into kept.shards, so its distance from the first shard is the
        // index, and each link lands in the shard where Cached will look for the note.
        if (const Node* note = EndOf(link, end))
            parts[static_cast<size_t>(&kept.For(note) - kept.shards.data())][note].all.push_back(link);
    }
    for (size_t i = 0; i < kShards; ++i) {
        const std::unique_lock cache(kept.shards[i].lock);
        kept.shards[i].entries = std::move(parts[i]);
    }
    // Before the entries are announced: a reader that filtered an entry before a Clear
    // must not keep its answer for these.
    VisibilityGeneration::Advance();
    // Comes last: the release pairs with the acquire in Cached, so a reader that sees true also
    // sees the filled shards.
    kept.complete.store(true, std::memory_order_release);
}
