/*
 * Keeps a map of link types by name that several threads may use at once. Readers take the lock
 * shared, writers take it alone, and the types handed out are copies. The lock is not recursive,
 * so a method lets go of it before calling another method that locks. Writing XML and asking which
 * types are in use run over a snapshot, without the lock.
 */
#include "model/links/LinkTypes.h"

#include "foundation/xml/XMLWriter.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

void WriteType(XMLWriter& writer, const LinkType& type)
{
    writer.Open("linkType");
    writer.Put("name", type.Name());
    // The element reader takes the name for a missing label, so an equal label need not be
    // written.
    if (type.Label() != type.Name())
        writer.Put("label", type.Label());
    writer.PutBoolean("visible", type.Visible());
    writer.PutBoolean("showLabel", type.ShowLabel());
    writer.PutBoolean("required", type.Required());
    writer.Put("colorString", type.ColorString());
    writer.PutUnsigned("style", type.Style().AsInt());
    writer.Put("arrowType", type.ArrowType());
    if (type.OnLink().empty()) {
        writer.Close();
        return;
    }
    writer.EndTag(false);
    writer.Open("onLink");
    writer.EndTag(true);
    writer.Put(XMLWriter::ToXML(type.OnLink()));
    writer.Close("onLink");
    writer.Close("linkType");
}

} // namespace

LinkTypes::~LinkTypes() = default;

void LinkTypes::Add(const XMLItem* element)
{
    if (element)
        Add(LinkType(element));
}

void LinkTypes::Add(const LinkType& type)
{
    std::unique_lock lock(mutex_);
    types_.insert_or_assign(type.Name(), type);
}

void LinkTypes::Add(std::string_view name, std::string_view label, PColor color, std::string_view colorString,
    bool visible, bool showLabel, LinkStyle style)
{
    Add(LinkType(
        std::string(name), std::string(label), color, std::string(colorString), visible, showLabel, style));
}

std::string LinkTypes::GetLabel(std::string_view name) const
{
    std::shared_lock lock(mutex_);
    const auto found = types_.find(name);
    return found == types_.end() ? std::string() : found->second.Label();
}

LinkType LinkTypes::GetForLabel(std::string_view label, bool create)
{
    {
        std::shared_lock lock(mutex_);
        for (const auto& [name, type] : types_) {
            if (type.Label() == label)
                return type;
        }
    }
    // Reached with the shared lock released, as Get takes the same lock itself. No label matched,
    // so a type made here bears the text as both name and label.
    return Get(label, create);
}

LinkType LinkTypes::Get(std::string_view name, bool create)
{
    {
        std::shared_lock lock(mutex_);
        if (const auto found = types_.find(name); found != types_.end())
            return found->second;
    }
    LinkType made = LinkType::ForName(name);
    if (!create)
        return made;
    std::unique_lock lock(mutex_);
    // Another thread may have stored the name meanwhile: its type wins.
    return types_.try_emplace(std::string(name), std::move(made)).first->second;
}

bool LinkTypes::Has(std::string_view name) const
{
    std::shared_lock lock(mutex_);
    return types_.find(name) != types_.end();
}

void LinkTypes::Delete(std::string_view name)
{
    std::unique_lock lock(mutex_);
    if (const auto found = types_.find(name); found != types_.end())
        types_.erase(found);
}

void LinkTypes::DeleteAllUnused(Hypertext* document)
{
    // The link store is asked outside the table's lock.
    std::vector<std::string> unused;
    // With a null document InUse answers false for each type, so only the required ones stay.
    for (const auto& [name, type] : Snapshot()) {
        if (!type.Required() && !type.InUse(document))
            unused.push_back(name);
    }
    std::unique_lock lock(mutex_);
    for (const std::string& name : unused) {
        // Another thread may have changed the table since the snapshot, so each name is looked up
        // again and a type that has become required stays.
        if (const auto found = types_.find(name); found != types_.end() && !found->second.Required())
            types_.erase(found);
    }
}

void LinkTypes::Reset()
{
    std::unique_lock lock(mutex_);
    std::erase_if(types_, [](const auto& entry) { return !entry.second.Required(); });
}

bool LinkTypes::Rename(std::string_view oldName, std::string_view newName)
{
    std::unique_lock lock(mutex_);
    const auto found = types_.find(oldName);
    if (found == types_.end())
        return false;
    // Renaming a type to its own name passes this test and still resets the label to the name.
    if (oldName != newName && types_.find(newName) != types_.end())
        return false;
    // A map's key cannot be changed in place. Taking the entry out lets the key change, and
    // putting it back sorts it under the new name without copying the type.
    auto entry = types_.extract(found);
    entry.key() = newName;
    entry.mapped().SetName(newName);
    entry.mapped().SetLabel(newName);
    types_.insert(std::move(entry));
    return true;
}

uint32_t LinkTypes::size() const
{
    std::shared_lock lock(mutex_);
    return static_cast<uint32_t>(types_.size());
}

void LinkTypes::ToXML(XMLWriter& writer) const
{
    writer.Open("linkTypes");
    writer.EndTag(false);
    for (const auto& [name, type] : Snapshot())
        WriteType(writer, type);
    writer.Close("linkTypes");
}

LinkTypes::const_iterator LinkTypes::begin() const
{
    // The iterator shares ownership of the snapshot, so its position stays valid however the table
    // changes, also in copies of the iterator.
    return const_iterator(std::make_shared<const Map>(Snapshot()));
}

LinkTypes::Map LinkTypes::Snapshot() const
{
    std::shared_lock lock(mutex_);
    return types_;
}
