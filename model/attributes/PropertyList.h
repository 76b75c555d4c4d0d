#pragma once

#include "model/attributes/OwnedValue.h"
#include "model/notes/SpinLock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Attribute;
class AttributeAtom;
class Node;
class XMLWriter;

// The attribute values a note stores itself. Values are filed under the atom of the
// attribute's name (AttributeAtoms), so two definitions of one name share an entry and a
// renamed definition's entries are filed again with Rekey. The list owns its values, not
// the definitions.
class PropertyList {
public:
    PropertyList() = default;
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;
    // Frees only the map: the note frees the values first (DeleteValues).
    virtual ~PropertyList();

    // The stored value, or null; it stays the list's.
    virtual const Value* Get(const Attribute* attribute) const;
    // Stores the value and answers the one it replaces (null when none), which the
    // caller retires. Storing the very object already stored (a shared or counted value)
    // changes nothing and answers it back. changed is true when there was no value or the
    // old one compares unequal.
    virtual OwnedValue Set(Attribute* attribute, OwnedValue&& value, bool& changed);
    // Erases the entry; answers whether there was one. The removed value goes to the
    // owner's recycling (Node::RetireValue) when an owner is given, else is freed; both
    // happen after the mutex is released.
    virtual bool Remove(const Attribute* attribute, const Node* owner = nullptr);
    // Empties the list and frees every value, outside the mutex.
    virtual void DeleteValues();
    // Stores a clone of every value of the other list under the same name.
    virtual void CloneFrom(const PropertyList& other);
    // Sets a clone of every value whose attribute is shown, cannot be inherited and is
    // not "ID" on the target note.
    virtual void CopyAttributesTo(Node* target) const;
    // Writes one "attribute" item per stored value that needs writing, in name order.
    virtual void Write(XMLWriter& writer, const Node* note) const;
    // Files the entry stored under oldName again under the attribute's present name;
    // answers whether there was one. An entry already under the new name is replaced
    // and its value given to the owner's recycling (or freed).
    virtual bool Rekey(std::string_view oldName, const Attribute* attribute, const Node* owner = nullptr);

    // The number of stored values and their names in order, for inspection.
    size_t Count() const;
    std::vector<std::string> Names() const;

private:
    static constexpr uint32_t kMissing = ~uint32_t{0};
    // 24 bytes: the atom the value is filed under, the definition it was last stored
    // through (whose hooks decide writing and copying) and the value.
    struct Entry {
        const AttributeAtom* atom;
        const Attribute* attribute;
        Value* value;
    };
    // Entries kept inside the list, and so inside the note: a new note writes seven values
    // at once (name, times, position, identity) and most gain a few more, so a read finds
    // its entry in the note it has just touched instead of chasing a block of its own.
    static constexpr uint32_t kInline = 12;
    // The first block for entries beyond those; it then grows by half.
    static constexpr uint32_t kFirstMore = 4;
    // One stored value, cloned under the lock so it may be used after releasing it.
    struct Copy {
        const AttributeAtom* atom;
        const Attribute* attribute;
        OwnedValue value;
    };

    // The atom of the definition's present name, bound afresh when the name changed.
    static const AttributeAtom* AtomOf(const Attribute* attribute);
    static uint32_t AtomBit(const AttributeAtom* atom);
    std::vector<Copy> CopyEntries() const;
    // lock_ held for all of these.
    Entry& At(uint32_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
    // The index of the entry filed under the atom, or kMissing: first where the atom's
    // hint says, else by Scan.
    uint32_t Find(const AttributeAtom* atom) const;
    uint32_t Scan(const AttributeAtom* atom) const;
    void Insert(const AttributeAtom* atom, const Attribute* attribute, Value* value);
    // Fills the gap with the last entry: order is kept only where it is enumerated.
    void Erase(uint32_t i) { At(i) = At(--count_); }
    static void Dispose(const Node* owner, OwnedValue value);

    // Guards the entries only: nothing outside the list is called while it is held. The
    // lock and the count come first, beside the first entries a lookup compares.
    mutable SpinLock lock_;
    uint32_t count_ = 0;
    uint32_t moreCapacity_ = 0;
    // One bit for each atom ever stored since the list was last empty (AtomBit): most
    // lookups of a value the note does not hold, as every inherited read makes, end here
    // without comparing entries. An erased atom's bit stays, which costs only a scan.
    uint32_t atomBits_ = 0;
    std::unique_ptr<Entry[]> more_;
    // In the order stored: a note holds a few dozen values at most, and comparing atoms
    // along a few cache lines is the cheapest search. What is enumerated is put in name
    // order first.
    mutable Entry inline_[kInline];
};
