#include "model/attributes/PropertyList.h"

#include "foundation/xml/XMLWriter.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Value.h"
#include "model/notes/Node.h"

PropertyList::~PropertyList() = default;

const Value* PropertyList::Get(const Attribute* attribute) const
{
    if (!attribute)
        return nullptr;
    const boost::shared_ptr<const std::string> name = attribute->NameRef();
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = entries_.find(*name);
    return found == entries_.end() ? nullptr : found->second.value;
}

Value* PropertyList::Set(Attribute* attribute, Value* value, bool& changed)
{
    changed = false;
    if (!attribute)
        return value;
    const boost::shared_ptr<const std::string> name = attribute->NameRef();
    Value* replaced = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        auto found = entries_.find(*name);
        if (found == entries_.end()) {
            entries_.emplace(*name, Entry{attribute, value});
        } else {
            if (found->second.value == value)
                return value;
            replaced = found->second.value;
            found->second = Entry{attribute, value};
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
    const boost::shared_ptr<const std::string> name = attribute->NameRef();
    Value* removed = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        auto found = entries_.find(*name);
        if (found == entries_.end())
            return false;
        removed = found->second.value;
        entries_.erase(found);
    }
    Dispose(owner, removed);
    return true;
}

void PropertyList::DeleteValues()
{
    std::vector<Value*> values;
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (auto& [name, entry] : entries_)
            values.push_back(entry.value);
        entries_.clear();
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
            auto [place, inserted] = entries_.try_emplace(copy.name, Entry{copy.attribute, copy.value});
            if (!inserted) {
                displaced.push_back(place->second.value);
                place->second = Entry{copy.attribute, copy.value};
            }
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
    const boost::shared_ptr<const std::string> name = attribute->NameRef();
    Value* displaced = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        auto found = entries_.find(oldName);
        if (found == entries_.end())
            return false;
        if (found->first == *name)
            return true;
        Entry entry{attribute, found->second.value};
        entries_.erase(found);
        auto [place, inserted] = entries_.try_emplace(*name, entry);
        if (!inserted) {
            displaced = place->second.value;
            place->second = entry;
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
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}

std::vector<PropertyList::Copy> PropertyList::CopyEntries() const
{
    std::vector<Copy> copies;
    std::lock_guard<std::mutex> hold(lock_);
    copies.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) {
        if (entry.value)
            copies.push_back(Copy{name, entry.attribute, entry.value->Clone()});
    }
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
