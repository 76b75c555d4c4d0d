/*
 * Implements an XML tree node that owns its children and links to its parent and neighbouring
 * siblings by plain pointers. AddChild sets these links, and the searches and the destructor rely
 * on them. Copying, counting and freeing a subtree run in loops, so deep trees do not use up the
 * stack. The typed readers convert text or attribute values on each call and keep no result.
 */
#include "foundation/xml/XMLItem.h"

#include "foundation/scan/Fixer.h"
#include "foundation/unicode/Utf16.h"
#include "foundation/xml/XMLNumber.h"

#include <utility>

namespace {

std::optional<std::string> IfValidUtf8(std::string_view text)
{
    if (!Utf16::IsValidUtf8(text))
        return std::nullopt;
    return std::string(text);
}

} // namespace

XMLItem::XMLItem(std::string kind) : kind_(std::move(kind)) {}

XMLItem::XMLItem(std::string nameSpace, std::string kind)
    : kind_(std::move(kind)), nameSpace_(std::move(nameSpace))
{
}

// Takes the subtree apart from its deepest last child upwards: each item is freed only once
// it has no children left, so no destructor ever runs inside another one and the depth of
// the tree never reaches the stack.
XMLItem::~XMLItem()
{
    // For a root with children A and B, where B holds C, the order is C, B, A. The climb back uses
    // parent_, so every entry of children_ must have been linked to its owner.
    XMLItem* item = this;
    for (;;) {
        while (!item->children_.empty())
            item = item->children_.back().get();
        if (item == this)
            return;
        // Read the parent first: pop_back frees the item that holds this pointer.
        XMLItem* parent = item->parent_;
        parent->children_.pop_back();
        item = parent;
    }
}

std::unique_ptr<XMLItem> XMLItem::CopyNode() const
{
    // Copies the item's own data only. The copy has no children, and its parent and sibling links
    // are left for AddChild to set.
    auto copy = std::make_unique<XMLItem>(nameSpace_, kind_);
    copy->attributes_ = attributes_;
    copy->text_ = text_;
    return copy;
}

// Each item's children are copied together, in order, from a list of pending pairs instead
// of by recursion.
std::unique_ptr<XMLItem> XMLItem::Copy() const
{
    std::unique_ptr<XMLItem> top = CopyNode();
    std::vector<std::pair<const XMLItem*, XMLItem*>> pending{{this, top.get()}};
    while (!pending.empty()) {
        // The pair is copied out because pop_back destroys the entry. Pointers to copied items
        // stay valid while the child vectors grow, since those vectors hold owning pointers and
        // not the items themselves.
        const auto [from, to] = pending.back();
        pending.pop_back();
        to->children_.reserve(from->children_.size());
        for (const auto& child : from->children_)
            pending.emplace_back(child.get(), to->AddChild(child->CopyNode()));
    }
    return top;
}

XMLItem* XMLItem::AddChild(std::unique_ptr<XMLItem> item)
{
    // The item must not be null, and must be fresh: its own link to a next sibling is not reset
    // here. The plain pointer is taken now because the move below empties the owning one.
    XMLItem* added = item.get();
    // Read before the item is appended, while this is still the previous last child; null for the
    // first child.
    XMLItem* last = LastChild();
    added->elderBrother_ = last;
    if (last != nullptr)
        last->brother_ = added;
    added->parent_ = this;
    // Elements that have children mostly have several; start with room for a few.
    if (children_.capacity() == 0)
        children_.reserve(4);
    children_.push_back(std::move(item));
    return added;
}

XMLItem* XMLItem::First(std::string_view kind) const
{
    XMLItem* item = Son();
    while (item != nullptr && !item->Is(kind))
        item = item->Brother();
    return item;
}

XMLItem* XMLItem::Next(std::string_view kind) const
{
    // Starts after this item, whose own kind does not matter, so First followed by repeated Next
    // calls meets each child of a kind once, in order.
    XMLItem* item = Brother();
    while (item != nullptr && !item->Is(kind))
        item = item->Brother();
    return item;
}

int32_t XMLItem::Descendants() const
{
    int32_t count = 0;
    std::vector<const XMLItem*> pending{this};
    while (!pending.empty()) {
        const XMLItem* item = pending.back();
        pending.pop_back();
        // Each item adds its direct children, so the starting item itself is not counted: a root
        // with two children, one of which has three, gives 2 + 3 = 5.
        count += item->ChildCount();
        for (const auto& child : item->children_)
            pending.push_back(child.get());
    }
    return count;
}

void XMLItem::ApplyToChildren(const Visitor& visit) const
{
    // The visitor must not add children to this item, since a growing vector would invalidate the
    // running iteration.
    for (const auto& child : children_)
        visit(child.get());
}

void XMLItem::ApplyToEach(std::string_view kind, const Visitor& visit) const
{
    // The next item is looked up after the visit, so the visitor must leave the current one alive.
    // A matching child that it appends is visited as well.
    for (XMLItem* item = First(kind); item != nullptr; item = item->Next(kind))
        visit(item);
}

void XMLItem::ApplyToFirst(std::string_view kind, const Visitor& visit) const
{
    if (XMLItem* item = First(kind))
        visit(item);
}

std::optional<std::string> XMLItem::NSText() const { return IfValidUtf8(Text()); }

std::string XMLItem::TrimmedText() const { return Fixer::Trim(Text()); }

int32_t XMLItem::TextAsInt() const { return XMLNumber::ReadInt32(Text()); }

double XMLItem::TextAsFloat() const { return XMLNumber::ReadDouble(Text()); }

bool XMLItem::TextAsBoolean() const
{
    const std::string text = TrimmedText();
    if (text.empty())
        return false;
    // Among single characters only "0" is false. Longer texts are true unless they are exactly
    // "false", so "00" and "no" count as true.
    if (text.size() == 1)
        return text != "0";
    return text != "false";
}

// Merges into the attributes already present: names not in the pairs keep their values.
void XMLItem::SetAttributes(const char* const* pairs) { attributes_.AddPairs(pairs); }

void XMLItem::AddAttribute(std::string name, std::string value)
{
    attributes_.Add(std::move(name), std::move(value));
}

std::string_view XMLItem::Value(std::string_view name) const
{
    // The returned view points into the attribute table, so it must not be used after an attribute
    // is added or the item is freed. An absent name and an empty value look the same to the
    // callers below.
    const std::string* value = attributes_.Find(name);
    return value != nullptr ? std::string_view(*value) : std::string_view();
}

std::optional<std::string> XMLItem::GetNSString(std::string_view name) const
{
    return IfValidUtf8(Value(name));
}

int32_t XMLItem::GetLong(std::string_view name) const
{
    const std::string_view value = Value(name);
    return value.empty() ? 0 : XMLNumber::ReadInt32(value);
}

uint32_t XMLItem::GetUnsignedLong(std::string_view name) const
{
    const std::string_view value = Value(name);
    return value.empty() ? 0 : XMLNumber::ReadUInt32(value);
}

double XMLItem::GetDouble(std::string_view name) const { return XMLNumber::ReadDouble(Value(name)); }

bool XMLItem::GetBoolean(std::string_view name) const
{
    const std::string_view value = Value(name);
    // The usual spellings are settled without reading a number. Anything else is true when it
    // reads as a nonzero integer, so "2" is true.
    if (value.empty() || value == "0" || value == "false")
        return false;
    if (value == "1" || value == "true")
        return true;
    return XMLNumber::ReadInt32(value) != 0;
}
