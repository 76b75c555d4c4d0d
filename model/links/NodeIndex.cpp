#include "model/links/NodeIndex.h"

#include "model/notes/Hypertext.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeID.h"
#include "model/notes/NodeVector.h"
#include "platform/dispatch/MainQueue.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The entry of the name in a table sorted by name, or none.
template <class Names> auto* EntryIn(Names& names, std::string_view name)
{
    const auto found = std::lower_bound(
        names.begin(), names.end(), name, [](const auto& entry, std::string_view key) { return entry.first < key; });
    return found != names.end() && found->first == name ? &*found : nullptr;
}

size_t HashOf(std::string_view name) { return std::hash<std::string_view>()(name); }

// Mixed so that its top bits spread fathers and hashes evenly over the directory.
uint64_t KeyOf(const Node* father, size_t hash)
{
    return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(father)) ^ hash) * 0x9E3779B97F4A7C15ull;
}

// Off the main thread a note's father is read under the tree lock, which the main thread
// holds while it moves notes.
Node* FatherUnderTreeLock(const Hypertext& document, const Node* note)
{
    const std::lock_guard hold(document.TreeLock());
    return note->Father();
}

} // namespace

void NodeIndex::Children::Build(std::vector<Child> children)
{
    const auto less = [](const Child& a, const Child& b) {
        const uint64_t left = KeyOf(a.father, a.hash);
        const uint64_t right = KeyOf(b.father, b.hash);
        if (left != right)
            return left < right;
        return std::less<const Node*>()(a.father, b.father) || (a.father == b.father && a.hash < b.hash);
    };
    // Children of one father keep their order, so the first child keeps the hash.
    std::stable_sort(children.begin(), children.end(), less);
    children.erase(std::unique(children.begin(), children.end(),
                       [](const Child& a, const Child& b) { return a.father == b.father && a.hash == b.hash; }),
        children.end());
    unsigned bits = 1;
    while ((size_t{1} << bits) < children.size())
        ++bits;
    shift = 64 - bits;
    starts.assign((size_t{1} << bits) + 1, 0);
    size_t entry = 0;
    for (size_t run = 0; run < starts.size(); ++run) {
        while (entry < children.size() && (KeyOf(children[entry].father, children[entry].hash) >> shift) < run)
            ++entry;
        starts[run] = static_cast<uint32_t>(entry);
    }
    entries = std::move(children);
}

Node* NodeIndex::Children::Find(const Node* father, size_t hash) const
{
    if (starts.empty())
        return nullptr;
    const size_t run = KeyOf(father, hash) >> shift;
    for (uint32_t i = starts[run]; i < starts[run + 1]; ++i)
        if (entries[i].father == father && entries[i].hash == hash)
            return entries[i].child;
    return nullptr;
}

void NodeIndex::Children::swap(Children& other) noexcept
{
    entries.swap(other.entries);
    starts.swap(other.starts);
    std::swap(shift, other.shift);
}

size_t NodeIndex::Home(uint32_t number) const
{
    // Numbers are handed out in sequence. Each run of eight is spread over the table as a
    // group, so that indexing new notes touches a new cache line only every few notes
    // while a probe for a number that is missing still ends after a short run.
    const uint64_t group = ((number >> kGroupBits) * 0x9E3779B97F4A7C15ull) >> 32;
    return static_cast<size_t>((group << kGroupBits) | (number & ((1u << kGroupBits) - 1)))
        & (slots_.size() - 1);
}

size_t NodeIndex::FreeSlot(const std::vector<Slot>& slots)
{
    size_t slot = 0;
    while (slots[slot].node)
        ++slot;
    return slot;
}

void NodeIndex::Insert(const Slot& entry)
{
    size_t slot = Home(entry.number);
    while (slots_[slot].node)
        slot = Next(slot);
    slots_[slot] = entry;
    ++used_;
}

void NodeIndex::Grow()
{
    std::vector<Slot> old(slots_.empty() ? kFirstSlots : slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    if (old.empty())
        return;
    // From a free slot on, so a run that wraps past the end moves over in its own order.
    const size_t start = FreeSlot(old);
    for (size_t i = 0; i < old.size(); ++i) {
        const Slot& entry = old[(start + i) & (old.size() - 1)];
        if (entry.node)
            Insert(entry);
    }
}

void NodeIndex::Erase(size_t gap)
{
    slots_[gap] = Slot();
    --used_;
    for (size_t slot = Next(gap); slots_[slot].node; slot = Next(slot)) {
        const size_t home = Home(slots_[slot].number);
        // The entry stays when its home lies cyclically after the gap, up to itself.
        const bool stays = gap < slot ? (home > gap && home <= slot) : (home > gap || home <= slot);
        if (stays)
            continue;
        slots_[gap] = slots_[slot];
        slots_[slot] = Slot();
        gap = slot;
    }
}

void NodeIndex::Add(Node* node)
{
    if (!node || suspended_)
        return;
    std::lock_guard guard(lock_);
    Hypertext* none = nullptr;
    document_.compare_exchange_strong(none, node->GetHypertext());
    if (!node->IsAlias())
        Invalidate();
    {
        std::unique_lock set(setLock_);
        // A note indexed twice would be listed twice among the document's notes.
        if (!nodes_.insert(node).second)
            return;
    }
    const NodeID& id = node->GetID();
    std::unique_lock map(mapLock_);
    if ((used_ + 1) * 2 > slots_.size())
        Grow();
    Insert(Slot{node, id.CreatorView(), id.GetID()});
}

void NodeIndex::Remove(const Node* node)
{
    if (!node || suspended_)
        return;
    // Read before any lock: nothing is called out under a table's lock.
    const std::string name = node->IsAlias() ? std::string() : node->Name();
    const uint32_t number = node->GetID().GetID();
    const bool hidden = node->IsHidden();
    std::lock_guard guard(lock_);
    {
        std::unique_lock names(namesLock_);
        // Another note may bear the name: the next lookup walks the document for it
        // rather than answer that no such note exists, and the next rebuild enters it.
        if (auto* entry = EntryIn(names_, name); entry && entry->second == node) {
            entry->second = nullptr;
            Invalidate();
        }
    }
    bool indexed = false;
    {
        std::unique_lock set(setLock_);
        indexed = nodes_.erase(node) > 0;
    }
    // A note being hidden stays among its father's children, as a walk of them meets it;
    // any other note leaves them, or is going away, and its child entry would dangle.
    if (!(indexed && hidden))
        ++shape_;
    std::unique_lock map(mapLock_);
    if (slots_.empty())
        return;
    for (size_t slot = Home(number); slots_[slot].node;) {
        if (slots_[slot].node == node)
            Erase(slot);
        else
            slot = Next(slot);
    }
}

void NodeIndex::Renamed(const Node* node)
{
    if (node && !suspended_ && !node->IsAlias())
        Invalidate();
}

void NodeIndex::Moved(const Node* node)
{
    if (node && !suspended_)
        Invalidate();
}

Node* NodeIndex::Find(uint32_t number) const
{
    std::shared_lock guard(mapLock_);
    if (slots_.empty())
        return nullptr;
    for (size_t slot = Home(number); slots_[slot].node; slot = Next(slot)) {
        if (slots_[slot].number == number)
            return slots_[slot].node;
    }
    return nullptr;
}

Node* NodeIndex::Find(uint32_t number, std::string_view creator) const
{
    std::shared_lock guard(mapLock_);
    if (slots_.empty())
        return nullptr;
    Node* last = nullptr;
    for (size_t slot = Home(number); slots_[slot].node; slot = Next(slot)) {
        if (slots_[slot].number == number && slots_[slot].creator == creator)
            last = slots_[slot].node;
    }
    return last;
}

Node* NodeIndex::Find(std::string_view name) const
{
    if (NamesStale())
        return FirstInDocument([name](Node* note) { return note->Name() == name; });
    std::shared_lock guard(namesLock_);
    const auto* entry = EntryIn(names_, name);
    return entry ? entry->second : nullptr;
}

Node* NodeIndex::FindChild(const Node* father, std::string_view name) const
{
    const size_t hash = HashOf(name);
    std::shared_lock guard(namesLock_);
    if (!valid_ || shape_ != childrenShape_)
        return nullptr;
    return children_.Find(father, hash);
}

Node* NodeIndex::FindPrototype(std::string_view name) { return FindFlagged(name, "IsPrototype"); }

Node* NodeIndex::FindTemplate(std::string_view name) { return FindFlagged(name, "IsTemplate"); }

Node* NodeIndex::FindFlagged(std::string_view name, std::string_view flag)
{
    if (NamesStale())
        Rebuild();
    Node* entry = nullptr;
    {
        std::shared_lock guard(namesLock_);
        const auto* found = EntryIn(names_, name);
        entry = found ? found->second : nullptr;
    }
    if (!entry)
        return nullptr;
    if (entry->GetBoolean(flag))
        return entry;
    return FirstInDocument([name, flag](Node* note) { return note->GetBoolean(flag) && note->Name() == name; });
}

bool NodeIndex::Has(const Node* node) const
{
    std::shared_lock guard(setLock_);
    return nodes_.count(node) > 0;
}

NodeVector NodeIndex::Nodes() const
{
    std::vector<std::pair<uint32_t, Node*>> entries;
    {
        std::shared_lock guard(mapLock_);
        if (!slots_.empty()) {
            // From a free slot on, so each run is read in the order its notes were added.
            const size_t start = FreeSlot(slots_);
            for (size_t i = 0; i < slots_.size(); ++i) {
                const Slot& slot = slots_[(start + i) & (slots_.size() - 1)];
                if (slot.node)
                    entries.emplace_back(slot.number, slot.node);
            }
        }
    }
    std::stable_sort(
        entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    NodeVector all;
    for (const auto& entry : entries)
        all.Add(entry.second);
    return all;
}

int64_t NodeIndex::count() const
{
    std::lock_guard guard(lock_);
    std::shared_lock set(setLock_);
    return static_cast<int64_t>(nodes_.size());
}

void NodeIndex::UpdateIfNeeded()
{
    if (NeedsUpdate())
        Rebuild();
}

void NodeIndex::clear()
{
    std::lock_guard guard(lock_);
    Invalidate();
    Names names;
    Children children;
    {
        std::unique_lock table(namesLock_);
        names_.swap(names);
        children_.swap(children);
    }
    {
        std::unique_lock set(setLock_);
        nodes_.clear();
    }
    std::unique_lock map(mapLock_);
    std::vector<Slot>().swap(slots_);
    used_ = 0;
}

void NodeIndex::Invalidate()
{
    ++changes_;
    valid_ = false;
}

void NodeIndex::Rebuild()
{
    std::lock_guard rebuilding(rebuildLock_);
    // Another rebuild may have finished while this one waited.
    if (!NeedsUpdate())
        return;
    Hypertext* document = document_;
    if (!document)
        return;
    const uint64_t changes = changes_;
    const uint64_t shape = shape_;
    const Node* root = document->Root();
    Names fresh;
    std::vector<Child> children;
    {
        std::shared_lock set(setLock_);
        fresh.reserve(nodes_.size());
        children.reserve(nodes_.size());
    }
    const bool onMain = platform::IsMainThread();
    FirstInDocument([this, root, onMain, document, &fresh, &children](Node* note) {
        if (isCancelled_)
            return true;
        if (note == root)
            return false;
        // Read once for the child entry, the test and the name entry. Every child has a
        // child entry, as a walk of the children would meet it.
        std::string name = note->Name();
        children.push_back({onMain ? note->Father() : FatherUnderTreeLock(*document, note), HashOf(name), note});
        if (note->IsAlias() || note->IsHidden())
            return false;
        // Untitled notes (an empty name or the default one) have no name entry.
        if (!name.empty() && name != note->DefaultName())
            fresh.emplace_back(std::move(name), note);
        return false;
    });
    // Equal names keep their document order, so the first note keeps the name.
    std::stable_sort(fresh.begin(), fresh.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    fresh.erase(std::unique(fresh.begin(), fresh.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        fresh.end());
    Children built;
    built.Build(std::move(children));
    {
        std::unique_lock table(namesLock_);
        names_.swap(fresh);
        children_.swap(built);
        childrenShape_ = shape;
        if (changes_ == changes)
            valid_ = true;
    }
    // The old table is freed here, outside the lock.
}

Node* NodeIndex::FirstInDocument(const std::function<bool(Node*)>& test) const
{
    Hypertext* document = document_;
    if (!document)
        return nullptr;
    if (platform::IsMainThread())
        return HypertextFacade(document).First(test);
    for (Node* note : document->TreeSnapshot()) {
        if (test(note))
            return note;
    }
    return nullptr;
}
