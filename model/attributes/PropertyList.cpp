#include "model/attributes/PropertyList.h"

#include "foundation/xml/XMLWriter.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Value.h"
#include "model/notes/Node.h"

#include <algorithm>

PropertyList::~PropertyList() = default;

// FNV-1a: names are short, and a scan compares names only where hashes agree.
uint32_t PropertyList::Hash(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

size_t PropertyList::Find(std::string_view name, uint32_t hash) const
{
    const size_t count = entries_.size();
    const size_t near = std::min(count, kNearHashes);
    for (size_t i = 0; i < near; ++i) {
        if (nearHashes_[i] == hash && entries_[i].name == name)
            return i;
    }
    for (size_t i = near; i < count; ++i) {
        if (hashes_[i] == hash && entries_[i].name == name)
            return i;
    }
    return kMissing;
}

void PropertyList::Insert(std::string name, uint32_t hash, const Attribute* attribute, Value* value)
{
    if (entries_.empty()) {
        entries_.reserve(kFirstCapacity);
        hashes_.reserve(kFirstCapacity);
    }
    if (hashes_.size() < kNearHashes)
        nearHashes_[hashes_.size()] = hash;
    entries_.push_back(Entry{std::move(name), attribute, value});
    hashes_.push_back(hash);
}

// Fills the gap with the last entry: order is kept only where it is enumerated.
void PropertyList::Erase(size_t index)
{
    if (index + 1 != entries_.size()) {
        entries_[index] = std::move(entries_.back());
        hashes_[index] = hashes_.back();
        if (index < kNearHashes)
            nearHashes_[index] = hashes_[index];
    }
    entries_.pop_back();
    hashes_.pop_back();
}

const Value* PropertyList::Get(const Attribute* attribute) const
{
    if (!attribute)
        return nullptr;
    const std::string_view name = attribute->NameView();
    const uint32_t hash = Hash(name);
    std::lock_guard<std::mutex> hold(lock_);
    const size_t found = Find(name, hash);
    return found == kMissing ? nullptr : entries_[found].value;
}

Value* PropertyList::Set(Attribute* attribute, Value* value, bool& changed)
{
    changed = false;
    if (!attribute)
        return value;
    const std::string_view name = attribute->NameView();
    const uint32_t hash = Hash(name);
    Value* replaced = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        const size_t found = Find(name, hash);
        if (found == kMissing) {
            Insert(std::string(name), hash, attribute, value);
        } else {
            Entry& entry = entries_[found];
            if (entry.value == value)
                return value;
            replaced = entry.value;
            entry.attribute = attribute;
            entry.value = value;
        }
    }
    // The replaced value is the caller's from here on, so comparing it needs no lock.
    changed = !replaced || !value || replaced->compare(*value) != 0;
    return replaced;
}

bool PropertyList::Remove(const Attribute* attribute, const Node* owner)
{
    if (!attribute)
        return false;
    const std::string_view name = attribute->NameView();
    const uint32_t hash = Hash(name);
    Value* removed = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        const size_t found = Find(name, hash);
        if (found == kMissing)
            return false;
        removed = entries_[found].value;
        Erase(found);
    }
    Dispose(owner, removed);
    return true;
}

void PropertyList::DeleteValues()
{
    std::vector<Value*> values;
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (const Entry& entry : entries_)
            values.push_back(entry.value);
        entries_.clear();
        hashes_.clear();
    }
    for (Value* value : values)
        Value::Delete(value);
}

void PropertyList::CloneFrom(const PropertyList& other)
{
    std::vector<Copy> copies = other.CopyEntries();
    std::vector<Value*> displaced;
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (Copy& copy : copies) {
            const uint32_t hash = Hash(copy.name);
            const size_t found = Find(copy.name, hash);
            if (found == kMissing) {
                Insert(std::move(copy.name), hash, copy.attribute, copy.value);
                continue;
            }
            displaced.push_back(entries_[found].value);
            entries_[found].attribute = copy.attribute;
            entries_[found].value = copy.value;
        }
    }
    for (Value* value : displaced)
        Value::Delete(value);
}

void PropertyList::CopyAttributesTo(Node* target) const
{
    for (Copy& copy : CopyEntries()) {
        Attribute* attribute = const_cast<Attribute*>(copy.attribute);
        if (target && !attribute->IsHidden() && !attribute->CanInherit() && copy.name != "ID") {
            target->Set(attribute, copy.value);
            continue;
        }
        Value::Delete(copy.value);
    }
}

void PropertyList::Write(XMLWriter& writer, const Node* note) const
{
    for (Copy& copy : CopyEntries()) {
        OwnedValue value(copy.value);
        if (!copy.attribute->NeedToWrite(note, copy.attribute, value.get()))
            continue;
        writer.Open("attribute");
        writer.Put("name", copy.name);
        writer.EndTag(true);
        writer.OutputStream() << XMLWriter::ToXML(value->AsXML());
        writer.Close("attribute");
    }
}

bool PropertyList::Rekey(std::string_view oldName, const Attribute* attribute, const Node* owner)
{
    if (!attribute)
        return false;
    const std::string_view name = attribute->NameView();
    Value* displaced = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        const size_t found = Find(oldName, Hash(oldName));
        if (found == kMissing)
            return false;
        if (entries_[found].name == name)
            return true;
        Value* const moved = entries_[found].value;
        Erase(found);
        const uint32_t hash = Hash(name);
        const size_t existing = Find(name, hash);
        if (existing == kMissing) {
            Insert(std::string(name), hash, attribute, moved);
        } else {
            displaced = entries_[existing].value;
            entries_[existing].attribute = attribute;
            entries_[existing].value = moved;
        }
    }
    Dispose(owner, displaced);
    return true;
}

size_t PropertyList::Count() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return entries_.size();
}

std::vector<std::string> PropertyList::Names() const
{
    std::vector<std::string> names;
    std::lock_guard<std::mutex> hold(lock_);
    for (const Entry& entry : entries_)
        names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<PropertyList::Copy> PropertyList::CopyEntries() const
{
    std::vector<Copy> copies;
    std::lock_guard<std::mutex> hold(lock_);
    copies.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        if (entry.value)
            copies.push_back(Copy{entry.name, entry.attribute, entry.value->Clone()});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.name < b.name; });
    return copies;
}

void PropertyList::Dispose(const Node* owner, Value* value)
{
    if (!value)
        return;
    if (owner) {
        owner->DeleteValue(value);
        return;
    }
    Value::Delete(value);
}
