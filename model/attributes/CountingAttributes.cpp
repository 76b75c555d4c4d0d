/*
 * Counts a note's children, links, words and the like for the read-only number attributes.
 * ValueFor and VisitValueFor in the base both call the subclass's DoGetValue; the first keeps the
 * result in the attribute's slot, the second hands it to a visitor without touching the slot. The
 * overrides use the note unchecked, so those two guard against null and a direct caller of
 * DoGetValue must pass a note. Some counts first go to GetOriginal(), so an alias reports its
 * original's number, while others stay with the note given.
 */
#include "model/attributes/CountingAttributes.h"

#include "model/attributes/TransientValue.h"
#include "model/attributes/Value.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/notes/Node.h"
#include "model/notes/NodeText.h"

namespace {

int32_t AdornmentsOf(const Node* note)
{
    int32_t adornments = 0;
    for (const Node* child = note->Son(); child; child = child->Brother())
        if (child->IsAdornment())
            ++adornments;
    return adornments;
}

int32_t Count(const LinkBundle& links) { return static_cast<int32_t>(links.size()); }

// Passing the test with the wanted answer lets one predicate serve two counts: IsTextLink with
// true gives the text links, with false the remaining ones.
int32_t CountOutbound(const Node* note, bool (Link::*test)() const, bool wanted)
{
    return Count(NodeLinks(note).OutboundLinksIncludeHidden().Collect(
        [test, wanted](Link* link) { return (link->*test)() == wanted; }));
}

} // namespace

CachedAttribute::CachedAttribute(std::string_view name, Attribute* parent, bool editable, Type type)
    : ReadOnlyAttribute(name, parent, editable, type)
{
}

const Value* CachedAttribute::ValueFor(const Node* note) const
{
    if (!note)
        return Value::Zero();
    // One slot serves this attribute for whichever note is asked, so a result should be used
    // before the next note is read.
    return slot_.StoreNumber(note, DoGetValue(note));
}

void CachedAttribute::VisitValueFor(const Node* note, ValueVisitor visit) const
{
    // The number lives on the stack, so the visitor must not keep a reference to it after it
    // returns.
    TransientLongValue number(note ? DoGetValue(note) : 0);
    visit(number);
}

// Not pure, so that a subclass answering text, such as IDStringAttribute, need not supply a count.
int32_t CachedAttribute::DoGetValue(const Node*) const { return 0; }

int32_t ChildCountAttribute::DoGetValue(const Node* note) const
{
    const Node* original = note->GetOriginal();
    // ChildCount() takes in adornments as well: 5 children of which 2 are adornments give 3.
    return original->ChildCount() - AdornmentsOf(original);
}

int32_t AdornmentCountAttribute::DoGetValue(const Node* note) const { return AdornmentsOf(note->GetOriginal()); }

int32_t DescendantCountAttribute::DoGetValue(const Node* note) const
{
    const Node* original = note->GetOriginal();
    const Node* end = original->Sentinel();
    int32_t descendants = 0;
    // Ends at the sentinel or where the outline runs out. The test leaves out the adornment alone;
    // the walk still goes on to whatever Next() gives after it.
    for (const Node* each = original->Next(); each && each != end; each = each->Next())
        if (!each->IsAdornment())
            ++descendants;
    return descendants;
}

int32_t OutlineOrderAttribute::DoGetValue(const Node* note) const
{
    return static_cast<int32_t>(note->GetOutlineOrder());
}

int32_t OutlineDepthAttribute::DoGetValue(const Node* note) const
{
    int32_t depth = 0;
    for (const Node* above = note->Father(); above; above = above->Father())
        ++depth;
    return depth;
}

int32_t InboundLinksAttribute::DoGetValue(const Node* note) const
{
    return Count(NodeLinks(note).InboundLinks().OmitPrototypes().OmitHidden());
}

int32_t OutboundLinksAttribute::DoGetValue(const Node* note) const
{
    return Count(NodeLinks(note).OutboundLinks().OmitPrototypes().OmitWebLinks().OmitHidden());
}

int32_t WebLinksAttribute::DoGetValue(const Node* note) const
{
    return CountOutbound(note->GetOriginal(), &Link::IsWebLink, true);
}

int32_t TextLinksAttribute::DoGetValue(const Node* note) const
{
    return CountOutbound(note->GetOriginal(), &Link::IsTextLink, true);
}

// Takes the note as given, unlike the text link count, so for an alias the two can describe
// different notes.
int32_t PlainLinksAttribute::DoGetValue(const Node* note) const { return CountOutbound(note, &Link::IsTextLink, false); }

int32_t TextLengthAttribute::DoGetValue(const Node* note) const { return NodeText(note->GetOriginal()).TextSize(); }

int32_t WordCountAttribute::DoGetValue(const Node* note) const { return NodeText(note->GetOriginal()).WordCount(); }

int32_t ImageCountAttribute::DoGetValue(const Node* note) const
{
    return static_cast<int32_t>(NodeText(note->GetOriginal()).ImageCount());
}

int32_t NoteSizeAttribute::DoGetValue(const Node* note) const
{
    return static_cast<int32_t>(NodeText(note->GetOriginal()).EstimatedNoteSize());
}
