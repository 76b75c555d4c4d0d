/*
 * Answers questions about one note by combining the wrapped note's own state with attributes read
 * through the inherited getters. Many of the answers test validity first and fall back to a fixed
 * value, such as read-only or an order of -1, so they can be asked of the null note. The class
 * keeps no results of its own.
 */
#include "model/notes/NodeAccess.h"

#include "model/attributes/AttributeInfo.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"

boost::shared_ptr<VylFunctionLibrary> NodeAccess::LocalLibrary() const
{
    return Valid() ? note_->LocalLibrary() : nullptr;
}

void NodeAccess::LocalLibrary(boost::shared_ptr<VylFunctionLibrary> library)
{
    if (Valid())
        note_->LocalLibrary(std::move(library));
}

bool NodeAccess::NeedsGeographicUpdate() const { return Valid() && note_->NeedsGeographicUpdate(); }

void NodeAccess::NeedsGeographicUpdate(bool flag)
{
    if (Valid())
        note_->NeedsGeographicUpdate(flag);
}

bool NodeAccess::IsGeographicAdornment() const
{
    // One nonzero coordinate is enough: longitude 10 with latitude 0 counts as placed, while 0 and
    // 0 reads as no position.
    return Valid() && note_->IsAdornment() && (GetDouble("Longitude") != 0 || GetDouble("Latitude") != 0);
}

bool NodeAccess::IsSmartAdornment() const
{
    return Valid() && note_->IsAdornment() && !GetString("AgentQuery").empty();
}

int32_t NodeAccess::ChildCount() const { return note_->ChildCount(); }

int32_t NodeAccess::DescendantCount() const { return static_cast<int32_t>(note_->Descendants()); }

bool NodeAccess::HasChildren() const { return note_->HasChildren(); }

std::string NodeAccess::GetAttributeBrowserString(std::string_view name) const
{
    if (!Valid())
        return {};
    // The date format comes from this note's own attribute, so two notes can show the same date
    // differently.
    if (AttributeInfo(note_).IsDateAttribute(name))
        return note_->GetFormattedString(name, GetString("DisplayedAttributesDateFormat"));
    return note_->GetString(name);
}

bool NodeAccess::IsTopLevel() const
{
    // The root is refused first, since it is not its own child.
    if (!Valid() || note_->IsRoot())
        return false;
    const Node* parent = note_->Father();
    return parent != nullptr && parent->IsRoot();
}

bool NodeAccess::IsTemplate() const { return Valid() && GetBoolean("IsTemplate"); }

bool NodeAccess::ReadOnly() const { return !Valid() || note_->ReadOnly(); }

int64_t NodeAccess::OutlineOrder() const { return Valid() ? note_->GetOutlineOrder() : -1; }

bool NodeAccess::HasSubtitle() const { return !GetString("Subtitle").empty(); }

bool NodeAccess::CanBeAliased() const { return Valid() && note_->CanBeAliased(); }

bool NodeAccess::IsClosing() const { return HypertextFacade(note_).IsClosing(); }
