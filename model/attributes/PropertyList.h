#pragma once

#include <map>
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
        const Attribute* attribute;
        Value* value;
    };
    // One stored value, cloned under the mutex so it may be used after releasing it.
    struct Copy {
        std::string name;
        const Attribute* attribute;
        Value* value;
    };

    std::vector<Copy> CopyEntries() const;
    static void Dispose(const Node* owner, Value* value);

    mutable std::mutex lock_;
    std::map<std::string, Entry, std::less<>> entries_;
};
