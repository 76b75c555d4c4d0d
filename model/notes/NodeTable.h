#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class Node;

// A table from notes to a small value, for the side tables that hold every note of a
// document at once (the change docket, a long vector's index, the reading history's
// counts). Its slots lie in one array probed in order, so a note costs no allocation of
// its own and is found in a probe or two. The null note is a valid key, kept beside the
// slots. A value's address holds until the next Insert or Erase.
template <class V> class NodeTable {
public:
    size_t size() const { return count_ + (null_ ? 1 : 0); }
    bool empty() const { return size() == 0; }

    void clear()
    {
        slots_.clear();
        count_ = 0;
        null_.reset();
    }

    // Room for count notes without growing.
    void Reserve(size_t count)
    {
        const size_t wanted = CapacityFor(count);
        if (wanted > slots_.size())
            Rehash(wanted);
    }

    V* Find(const Node* node) { return const_cast<V*>(std::as_const(*this).Find(node)); }

    const V* Find(const Node* node) const
    {
        if (!node)
            return null_ ? &*null_ : nullptr;
        if (slots_.empty())
            return nullptr;
        for (size_t i = Home(node);; i = Next(i)) {
            if (slots_[i].node == node)
                return &slots_[i].value;
            if (!slots_[i].node)
                return nullptr;
        }
    }

    // The note's value, made value-initialised when missing; the flag says it was made.
    std::pair<V*, bool> Insert(const Node* node)
    {
        if (!node) {
            const bool made = !null_;
            if (made)
                null_.emplace();
            return {&*null_, made};
        }
        if (V* found = Find(node))
            return {found, false};
        Reserve(count_ + 1);
        size_t i = Home(node);
        while (slots_[i].node)
            i = Next(i);
        slots_[i] = Slot{node, V{}};
        ++count_;
        return {&slots_[i].value, true};
    }

    // Answers whether the note was there.
    bool Erase(const Node* node)
    {
        if (!node) {
            const bool had = null_.has_value();
            null_.reset();
            return had;
        }
        if (slots_.empty())
            return false;
        size_t hole = Home(node);
        while (slots_[hole].node != node) {
            if (!slots_[hole].node)
                return false;
            hole = Next(hole);
        }
        // Moves back every later note of the run that may sit in the hole, so that no
        // search stops short at an empty slot before its note.
        for (size_t i = Next(hole); slots_[i].node; i = Next(i)) {
            const size_t home = Home(slots_[i].node);
            const bool reachable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
            if (reachable) {
                slots_[hole] = slots_[i];
                hole = i;
            }
        }
        slots_[hole] = Slot{};
        --count_;
        return true;
    }

    // Calls visit (note, value) for every entry, the null note first, the others in no
    // particular order.
    template <class Visit> void ForEach(Visit&& visit) const
    {
        if (null_)
            visit(static_cast<const Node*>(nullptr), *null_);
        for (const Slot& slot : slots_) {
            if (slot.node)
                visit(slot.node, slot.value);
        }
    }

    void swap(NodeTable& other) noexcept
    {
        slots_.swap(other.slots_);
        std::swap(count_, other.count_);
        null_.swap(other.null_);
    }

private:
    struct Slot {
        const Node* node = nullptr;
        V value{};
    };

    // At most three slots in four are used, so runs stay short.
    static size_t CapacityFor(size_t count)
    {
        return count == 0 ? 0 : std::bit_ceil(std::max<size_t>(8, count + count / 3 + 1));
    }

    size_t Home(const Node* node) const
    {
        // Notes are aligned, so the low bits say nothing; the multiply spreads the rest.
        const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(node)) >> 4;
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }

    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void Rehash(size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (!slot.node)
                continue;
            size_t i = Home(slot.node);
            while (slots_[i].node)
                i = Next(i);
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    std::optional<V> null_;
};
