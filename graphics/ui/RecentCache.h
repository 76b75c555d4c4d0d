#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How a cache keyed by text hashes and compares: a lookup passes a view.
struct TextKeys {
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }
    static bool Same(const std::string& kept, std::string_view key) { return kept == key; }
};

// The most recently used values by key, at most `capacity` of them: what
// drawing keeps of laid-out texts and rasterized shapes, since a view draws
// the same names and outlines on every pass. A lookup takes any probe that
// Keys can hash (as it hashes the kept Key) and compare with a kept key, so
// nothing need be built to look one up. Main thread only.
//
// A view looks up thousands of values a pass, so a lookup touches as little
// memory as it can: the values lie in one array, found through a table of
// short hashes, and use is marked with a counter rather than by relinking a
// list. Past capacity the least recently used eighth is dropped at once.
template <class Value, class Key = std::string, class Keys = TextKeys> class RecentCache {
public:
    explicit RecentCache(size_t capacity) : capacity(std::max<size_t>(capacity, 1)) {}
    RecentCache(const RecentCache&) = delete;
    RecentCache& operator=(const RecentCache&) = delete;

    // The value for the key, made the most recent; null when there is none.
    // It stays in place until the next Insert.
    template <class Probe> Value* Find(const Probe& probe)
    {
        const size_t at = Locate(probe, Keys::Hash(probe));
        if (at == kNone)
            return nullptr;
        entries[at].used = ++clock;
        return &entries[at].value;
    }

    // Keeps value for key (replacing an older one), dropping the least recent beyond capacity.
    Value& Insert(Key key, Value value)
    {
        const size_t hash = Keys::Hash(key);
        if (const size_t at = Locate(key, hash); at != kNone) {
            entries[at].value = std::move(value);
            entries[at].used = ++clock;
            return entries[at].value;
        }
        if (entries.size() >= capacity)
            DropLeastRecent();
        entries.push_back(Entry{std::move(key), std::move(value), hash, ++clock});
        if (2 * entries.size() > table.size())
            Reindex();
        else
            Enter(entries.size() - 1);
        return entries.back().value;
    }

private:
    static constexpr size_t kNone = SIZE_MAX;
    static constexpr uint32_t kEmpty = UINT32_MAX;

    struct Entry {
        Key key;
        Value value;
        size_t hash;
        uint64_t used; // the clock at its last use
    };
    // A spot in the table: part of an entry's hash, so that most misses
    // never reach the entry, and the entry's index.
    struct Spot {
        uint32_t tag = 0;
        uint32_t entry = kEmpty;
    };

    static uint32_t Tag(size_t hash) { return static_cast<uint32_t>(hash ^ (uint64_t(hash) >> 32)); }

    template <class Probe> size_t Locate(const Probe& probe, size_t hash) const
    {
        if (table.empty())
            return kNone;
        const size_t mask = table.size() - 1;
        const uint32_t tag = Tag(hash);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Spot& spot = table[i];
            if (spot.entry == kEmpty)
                return kNone;
            if (spot.tag == tag && Keys::Same(entries[spot.entry].key, probe))
                return spot.entry;
        }
    }

    void Enter(size_t entry)
    {
        const size_t mask = table.size() - 1;
        size_t i = entries[entry].hash & mask;
        while (table[i].entry != kEmpty)
            i = (i + 1) & mask;
        table[i] = Spot{Tag(entries[entry].hash), static_cast<uint32_t>(entry)};
    }

    // A table at most half full, so that a lookup ends within a few spots.
    void Reindex()
    {
        size_t size = 16;
        while (size < 2 * entries.size())
            size *= 2;
        table.assign(size, Spot());
        for (size_t i = 0; i < entries.size(); ++i)
            Enter(i);
    }

    void DropLeastRecent()
    {
        const size_t drop = std::max<size_t>(1, capacity / 8);
        if (drop >= entries.size()) {
            entries.clear();
            Reindex();
            return;
        }
        std::vector<uint64_t> uses;
        uses.reserve(entries.size());
        for (const Entry& e : entries)
            uses.push_back(e.used);
        std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(drop - 1), uses.end());
        const uint64_t newestDropped = uses[drop - 1];
        std::erase_if(entries, [newestDropped](const Entry& e) { return e.used <= newestDropped; });
        Reindex();
    }

    size_t capacity;
    uint64_t clock = 0;
    std::vector<Entry> entries;
    std::vector<Spot> table;
};
