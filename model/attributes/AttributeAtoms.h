#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class AttributeAtoms;

// One attribute name as the notes of a document file their values under it: every
// definition bearing the name points to the same atom, so notes compare pointers instead
// of names. An atom lives as long as its table and never changes its name; a renamed
// definition is pointed to another atom.
class AttributeAtom {
public:
    AttributeAtom(std::string_view name, AttributeAtoms* table) : name_(name), table_(table) {}
    AttributeAtom(const AttributeAtom&) = delete;
    AttributeAtom& operator=(const AttributeAtom&) = delete;

    const std::string& Name() const { return name_; }
    AttributeAtoms& Table() const { return *table_; }
    // Where a note's values last held this name: notes made alike store their values in
    // the same order, so a lookup tries there first. Only a hint; any thread may move it.
    uint32_t SlotHint() const { return slotHint_.load(std::memory_order_relaxed); }
    void SlotHint(uint32_t slot) const { slotHint_.store(slot, std::memory_order_relaxed); }

private:
    const std::string name_;
    AttributeAtoms* const table_;
    mutable std::atomic<uint32_t> slotHint_{0};
};

// The intern table of attribute names: a document's registry owns one, and one more
// serves definitions made outside any registry. Readers on any thread intern names
// while the main thread defines and renames attributes; atoms are never removed.
class AttributeAtoms {
public:
    AttributeAtoms() = default;
    AttributeAtoms(const AttributeAtoms&) = delete;
    AttributeAtoms& operator=(const AttributeAtoms&) = delete;

    // The table of definitions that no registry made.
    static AttributeAtoms& Unregistered();

    // The atom of the name, made on first use.
    const AttributeAtom* Intern(std::string_view name);

private:
    mutable std::shared_mutex lock_;
    std::deque<AttributeAtom> atoms_;
    std::unordered_map<std::string_view, const AttributeAtom*> byName_;
};
