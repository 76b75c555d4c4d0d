#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Attribute;
class Node;
class Value;
class XMLWriter;

// The attribute values a note stores itself. Values are filed under the attribute's
// name, so two definitions of one name share an entry and a renamed definition's
// entries are filed again with Rekey. The list owns its values, not the definitions.
// Its mutex guards the map only: nothing outside the list is called while it is held.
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
    // caller disposes of. Storing the very object already stored changes nothing and
    // answers it. changed is true when there was no value or the old one compares
    // unequal.
    virtual Value* Set(Attribute* attribute, Value* value, bool& changed);
    // Erases the entry; answers whether there was one. The removed value goes to the
    // owner's recycling (Node::DeleteValue) when an owner is given, else is freed; both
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
    struct Entry {
        std::string name;
        const Attribute* attribute;
        Value* value;
    };
    using Entries = std::vector<Entry>;
    static constexpr size_t kMissing = static_cast<size_t>(-1);
    static constexpr size_t kFirstCapacity = 16;
    static constexpr size_t kNearHashes = 12;
    // One stored value, cloned under the mutex so it may be used after releasing it.
    struct Copy {
        std::string name;
        const Attribute* attribute;
        Value* value;
    };

    std::vector<Copy> CopyEntries() const;
    static uint32_t Hash(std::string_view name);
    // The index of the entry filed under the name, or kMissing; lock_ held.
    size_t Find(std::string_view name, uint32_t hash) const;
    void Insert(std::string name, uint32_t hash, const Attribute* attribute, Value* value);
    void Erase(size_t index);
    static void Dispose(const Node* owner, Value* value);

    mutable std::mutex lock_;
    // The first hashes again, inside the list itself and next to its lock: a read then
    // touches the note and one entry instead of chasing a separate block first.
    uint32_t nearHashes_[kNearHashes] = {};
    // In the order stored, with each name's hash beside it in hashes_: a note holds a few
    // dozen values at most, and scanning one small block of hashes touches the fewest
    // cache lines. What is enumerated is put in name order first.
    Entries entries_;
    std::vector<uint32_t> hashes_;
};
