#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

// A hash map for the link store, keyed by notes, links or serials (never null or 0).
// Lookups run on every list query, so the map is one array probed in place, each slot
// holding its key and value together: a lookup costs one memory access where a
// node-based map costs a chain of them. A key's first slot is the key shifted right by
// kShift: notes and links made one after another lie near each other in memory, serials
// follow each other, and all are often visited in that order (a view drawing its notes,
// an agent walking the tree, a document being read), so their slots lie near each other
// too. Not thread-safe; its owner locks it.
template <class Key, class Value, unsigned kShift> class StoreTable {
public:
    // The key's value, or null.
    Value* Find(Key key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(Key key) const
    {
        if (slots_.empty() || key == Key{})
            return nullptr;
        for (size_t i = Home(key);; i = Next(i)) {
            if (slots_[i].key == key)
                return &slots_[i].value;
            if (!slots_[i].key)
                return nullptr;
        }
    }

    // The key's value, made empty when the key has none.
    Value& operator[](Key key)
    {
        if ((count_ + 1) * 4 > slots_.size() * 3)
            Grow();
        size_t i = Home(key);
        for (; slots_[i].key; i = Next(i))
            if (slots_[i].key == key)
                return slots_[i].value;
        slots_[i].key = key;
        ++count_;
        return slots_[i].value;
    }

    void Erase(Key key)
    {
        if (slots_.empty())
            return;
        size_t hole = Home(key);
        for (; slots_[hole].key != key; hole = Next(hole))
            if (!slots_[hole].key)
                return;
        // Moves back every later slot of the run that may sit in the hole, so that no
        // probe stops early at it.
        for (size_t i = Next(hole); slots_[i].key; i = Next(i)) {
            const size_t home = Home(slots_[i].key);
            const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (between)
                continue;
            slots_[hole] = std::move(slots_[i]);
            hole = i;
        }
        slots_[hole] = Slot();
        --count_;
    }

    void Clear()
    {
        slots_ = {};
        count_ = 0;
    }

    size_t size() const { return count_; }

private:
    struct Slot {
        Key key{};
        Value value{};
    };

    size_t Home(Key key) const
    {
        return (Bits(key) >> kShift) & (slots_.size() - 1);
    }

    static uintptr_t Bits(Key key)
    {
        if constexpr (std::is_pointer_v<Key>)
            return reinterpret_cast<uintptr_t>(key);
        else
            return static_cast<uintptr_t>(key);
    }

    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void Grow()
    {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : slots_.size() * 2));
        for (Slot& slot : old) {
            if (!slot.key)
                continue;
            size_t i = Home(slot.key);
            while (slots_[i].key)
                i = Next(i);
            slots_[i] = std::move(slot);
        }
    }

    // A power of two in size, at most three quarters full.
    std::vector<Slot> slots_;
    size_t count_ = 0;
};
