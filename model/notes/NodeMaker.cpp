/*
 * The public methods supply defaults and pass the work to the class that builds each kind of note.
 * The variants for plain notes meet in MakeNote, which finds the container, creates the note,
 * reports the change to the parent and then treats the outline order as its caller asked. Shorter
 * overloads call the longer virtual ones, so overriding a longer form changes both.
 */
#include "model/notes/NodeMaker.h"

#include "language/core/Agent.h"
#include "model/attributes/AdornmentSpec.h"
#include "model/attributes/AttributeInfo.h"
#include "model/links/ChangeFacets.h"
#include "model/notes/Adornment.h"
#include "model/notes/AliasNode.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodePosition.h"

// A null note gives a maker without a document: Root answers null and the attribute methods do
// nothing.
NodeMaker::NodeMaker(const Node* note) : document_(note ? note->GetHypertext() : nullptr) {}

Node* NodeMaker::MakeNode(std::string_view name, Node* parent, Node* elder, double x, double y)
{
    return MakeNote(name, parent, elder, x, y, true, Outline::kRecompute);
}

Node* NodeMaker::Make(std::string_view name, Node* parent, Node* elder, double x, double y)
{
    return MakeNode(name, parent, elder, x, y);
}

Node* NodeMaker::MakeWithoutOutlineUpdate(std::string_view name, Node* parent, Node* elder, double x, double y)
{
    // Goes straight to MakeNote, so an override of MakeNode has no effect on it. A thousand notes
    // made this way mark the order stale a thousand times but recompute it in none of these calls.
    return MakeNote(name, parent, elder, x, y, true, Outline::kMarkStale);
}

Node* NodeMaker::MakeDontInitialize(std::string_view name, Node* parent, Node* elder, double x, double y)
{
    return MakeNote(name, parent, elder, x, y, false, Outline::kLeave);
}

Node* NodeMaker::MakeNote(
    std::string_view name, Node* parent, Node* elder, double x, double y, bool initialize, Outline outline)
{
    // The root stands in for a missing parent; with neither there is nowhere to put the note, and
    // the caller gets null.
    Node* container = parent ? parent : Root();
    if (!container)
        return nullptr;
    Node* note = Node::Create(name, container, elder, x, y, initialize);
    if (parent)
        parent->Changed(ChangeFacet::kChildren | ChangeFacet::kShape);
    // This follows creation, since the new order has to include the new note. For kLeave neither
    // branch runs, and the order is left to the caller.
    if (outline == Outline::kRecompute)
        document_->UpdateOutlineOrder();
    else if (outline == Outline::kMarkStale)
        document_->MarkOutlineOrderStale();
    return note;
}

Node* NodeMaker::Make(std::string_view name, Node* parent, Node* elder)
{
    // The elder's next sibling is read before the new note is inserted between the two, so it is
    // still the old neighbour.
    const SPoint place = elder ? NodePosition(elder).FindAPlaceNear(elder, elder->Brother()) : SPoint(0, 0);
    return MakeNode(name, parent, elder, place.x, place.y);
}

Node* NodeMaker::MakeAlias(Node* note) { return AliasNode::CreateFor(note); }

Node* NodeMaker::MakeAlias(Node* original, Node* parent, Node* elder) { return MakeAlias(original, parent, elder, 0, 0); }

Node* NodeMaker::MakeAlias(Node* original, Node* parent, Node* elder, double x, double y)
{
    return AliasNode::CreateFor(original, parent, elder, x, y, true);
}

Node* NodeMaker::MakeAdornment(std::string_view name, Node* parent, Node* elder)
{
    return MakeAdornment(name, parent, elder, 0, 0, true);
}

Node* NodeMaker::MakeAdornment(
    std::string_view name, Node* parent, Node* elder, double x, double y, bool initialize)
{
    AdornmentSpec spec;
    spec.name = name;
    // The parent is handed on as given; unlike for plain notes and agents, the root is not
    // substituted here.
    return Adornment::Create(spec, parent, elder, x, y, initialize);
}

Node* NodeMaker::MakeAgent(std::string_view name, Node* parent, Node* elder, double x, double y, bool initialize)
{
    // Agents share the root fallback of plain notes, but this method does not itself touch the
    // outline order.
    Node* container = parent ? parent : Root();
    if (!container)
        return nullptr;
    return Agent::Create(name, container, elder, x, y, initialize);
}

Node* NodeMaker::MakeAgent(std::string_view name, Node* parent, Node* elder)
{
    return MakeAgent(name, parent, elder, 0, 0, true);
}

void NodeMaker::MakeAttribute(
    std::string_view name, std::string_view category, bool editable, AttributeType::Type type)
{
    if (document_)
        AttributeInfo(document_).CreateBasicAttribute(name, category, editable, type);
}

void NodeMaker::SortAttributes()
{
    if (document_)
        AttributeInfo(document_).SortAttributes();
}

Node* NodeMaker::Root() const { return document_ ? document_->Root() : nullptr; }
