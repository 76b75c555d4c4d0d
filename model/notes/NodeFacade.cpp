/*
 * Wraps one node pointer and forwards calls to it, with Valid() as the gate for typed reads and
 * writes: behind a closed gate a read answers a fixed default and a write does nothing. Links to
 * neighbouring nodes are passed through without that gate. Child visits and Collect start at the
 * note's original, so an alias shows its original's contents, while Enumerate starts at the note
 * itself. Many methods are built on other virtual ones, so an override in a derived class also
 * changes the methods that call it.
 */
#include "model/notes/NodeFacade.h"

#include "app/preferences/Prefs.h"
#include "foundation/time/STime.h"
#include "graphics/PColor.h"
#include "model/attributes/Dictionary.h"
#include "model/attributes/NodeDefaults.h"
#include "model/attributes/Value.h"
#include "model/notes/Hypertext.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NotANode.h"
#include "model/notes/VylDocument.h"

#include <unordered_set>

namespace {

constexpr std::string_view kNormalColor = "normal";

// Visits the descendants of the start note in preorder, up to its sentinel, which is
// found once before the first visit.
void Walk(const Node* start, const NodeFacade::Visitor& visit)
{
    Node* const sentinel = start->Sentinel();
    // Next() is asked after the visit, so a visitor must leave the node it was given alive and in
    // its place in the tree.
    for (Node* node = start->Son(); node && node != sentinel; node = node->Next())
        visit(node);
}

} // namespace

// Null is replaced here once, which lets the ungated methods use note_ without a test. The
// const_cast lets a facade be made from a const note, though its writes still reach that note.
NodeFacade::NodeFacade(const Node* note)
    : note_(note ? const_cast<Node*>(note) : static_cast<Node*>(NotANode::Get()))
{
}

Prefs& NodeFacade::NoPreference() { return Prefs::NoPreference(); }

// A note outside any document is valid on its own word; one inside a document also needs that
// document to be valid. The null test matters because a derived class may clear note_, as
// NodeDeleter::Delete does.
bool NodeFacade::Valid() const
{
    if (!note_ || !note_->IsValid())
        return false;
    const Hypertext* document = note_->GetHypertext();
    return !document || document->IsValid();
}

const NodeID& NodeFacade::GetID() const { return note_->GetID(); }

uint32_t NodeFacade::GetFablemarshID() const { return GetID().GetID(); }

std::string NodeFacade::Creator() const { return note_->Creator(); }

// Answers null for an invalid note and also for a valid one without a document, so callers must
// test the result.
Hypertext* NodeFacade::GetHypertext() const { return Valid() ? note_->GetHypertext() : nullptr; }

// An invalid note gets the shared default preferences instead of null.
Prefs* NodeFacade::GetPreferences() const { return Valid() ? note_->GetPreferences() : &NoPreference(); }

VylDocument* NodeFacade::GetDocument() const
{
    return Valid() ? HypertextFacade(note_).GetDocument() : nullptr;
}

std::string NodeFacade::GetDocumentID() const
{
    const VylDocument* document = GetDocument();
    return document ? document->UUID() : std::string();
}

std::string NodeFacade::GetString(std::string_view name) const
{
    return Valid() ? note_->GetString(name) : std::string();
}

std::string NodeFacade::GetString(const Attribute* attribute) const
{
    return Valid() ? note_->GetString(attribute) : std::string();
}

int64_t NodeFacade::GetLong(std::string_view name) const { return Valid() ? note_->GetLong(name) : 0; }

uint64_t NodeFacade::GetUnsignedLong(std::string_view name) const
{
    return Valid() ? note_->GetUnsignedLong(name) : 0;
}

bool NodeFacade::GetBoolean(std::string_view name) const { return Valid() && note_->GetBoolean(name); }

double NodeFacade::GetDouble(std::string_view name) const { return Valid() ? note_->GetDouble(name) : 0.0; }

// "normal" hands the question to the prototype; a chain read from a file may loop, so
// each note is asked once and a loop ends at the attribute's default.
PColor NodeFacade::GetColor(std::string_view name) const
{
    if (Invalid())
        return PColor::Black();
    const Node* asked = note_;
    // The starting note is entered at once, so a chain that leads back to it is recognised as a
    // loop.
    std::unordered_set<const Node*> seen{asked};
    std::string text = asked->GetString(name);
    while (text == kNormalColor) {
        const Node* prototype = asked->GetPrototype();
        // If A and B are each other's prototypes and both say "normal", A asks B, then B's
        // prototype A is already in the set, the insert fails and B's default is used. A missing
        // prototype ends the chain in the same way.
        if (!prototype || !seen.insert(prototype).second) {
            // The default is not compared with "normal" again, so the search ends here whatever it
            // says.
            text = NodeDefaults(asked).GetDefaultAsString(name);
            if (text.empty())
                return PColor::Black();
            return HypertextFacade(asked).TranslateColor(text);
        }
        asked = prototype;
        text = asked->GetString(name);
    }
    if (text.empty())
        return PColor::Black();
    // Colour text is tried before the colour table, so a text that parses as a colour wins over a
    // table entry of the same name.
    if (auto [found, color] = PColor::FromString(text); found)
        return color;
    // The name is looked up through the note that supplied it, which may be a prototype further
    // along the chain and not note_.
    return HypertextFacade(asked).TranslateColor(text);
}

STime NodeFacade::GetDate(std::string_view name) const
{
    return Valid() ? note_->GetDate(name) : STime::Never();
}

boost::shared_ptr<const Dictionary> NodeFacade::GetDictionary(std::string_view name) const
{
    return Valid() ? note_->GetDictionary(name) : nullptr;
}

const Value* NodeFacade::GetValue(const Attribute* attribute) const
{
    return Valid() ? note_->Get(attribute) : nullptr;
}

void NodeFacade::Set(Attribute* attribute, OwnedValue&& value)
{
    if (Valid())
        note_->Set(attribute, std::move(value));
}

void NodeFacade::Set(std::string_view name, std::string_view text)
{
    if (Valid())
        note_->Set(name, text);
}

// Goes through the virtual Set, as SetSet does, so overriding that one method covers all three.
void NodeFacade::SetString(std::string_view name, std::string_view text) { Set(name, text); }

void NodeFacade::SetSet(std::string_view name, std::string_view text) { Set(name, text); }

void NodeFacade::SetBoolean(std::string_view name, bool flag)
{
    if (Valid())
        note_->SetBoolean(name, flag);
}

void NodeFacade::SetDouble(std::string_view name, double number)
{
    if (Valid())
        note_->SetDouble(name, number);
}

void NodeFacade::SetLong(std::string_view name, int64_t number)
{
    if (Valid())
        note_->SetLong(name, number);
}

void NodeFacade::SetTime(std::string_view name, const STime& time)
{
    if (Valid())
        note_->SetTime(name, time);
}

void NodeFacade::SetColor(std::string_view name, const PColor& color)
{
    if (Valid())
        note_->SetColor(name, color);
}

void NodeFacade::SetColor(std::string_view name, std::string_view colorText)
{
    if (Valid())
        note_->SetColor(name, colorText);
}

void NodeFacade::SetDictionary(std::string_view name, const Dictionary& dictionary)
{
    if (Valid())
        note_->SetDictionary(name, dictionary);
}

// The value read may be inherited: a note that inherits true gets its own false. On an invalid
// note the read gives false and the write is then ignored.
void NodeFacade::ToggleBoolean(std::string_view name) { SetBoolean(name, !GetBoolean(name)); }

void NodeFacade::Remove(std::string_view name)
{
    if (Valid())
        note_->GetOriginal()->Remove(name);
}

Node* NodeFacade::GetPrototype() const { return Valid() ? note_->GetPrototype() : nullptr; }

void NodeFacade::SetPrototype(Node* prototype, bool copyChildren)
{
    if (Valid())
        note_->SetPrototype(prototype, copyChildren);
}

// No validity test here or in the other plain link getters, so the links can still be followed
// while the document is closing; Sentinel and Root answer null then.
Node* NodeFacade::Son() const { return note_->Son(); }

Node* NodeFacade::YoungestSon() const { return note_->YoungestSon(); }

Node* NodeFacade::YoungestSonNotAdornment() const
{
    Node* child = note_->Son();
    if (!child)
        return nullptr;
    // The loop tests each child but the last, which the final return handles. Children N1 N2 A1 N3
    // give N2, because the walk stops at the first adornment even though another note follows it;
    // N1 N2 alone give N2 through the last line.
    for (; child->Brother(); child = child->Brother())
        if (child->IsAdornment())
            return child->ElderBrother();
    return child->IsAdornment() ? child->ElderBrother() : child;
}

Node* NodeFacade::Father() const { return note_->Father(); }

Node* NodeFacade::Brother() const { return note_->Brother(); }

Node* NodeFacade::ElderBrother() const { return note_->ElderBrother(); }

Node* NodeFacade::EldestBrother() const
{
    Node* father = Valid() ? note_->Father() : nullptr;
    // A note without a father, or an invalid one, is its own eldest brother, so the answer is not
    // null where callers might expect it.
    return father ? father->Son() : note_;
}

Node* NodeFacade::Next() const { return note_->Next(); }

Node* NodeFacade::Previous() const { return note_->Previous(); }

Node* NodeFacade::Sentinel() const { return Valid() ? note_->Sentinel() : nullptr; }

Node* NodeFacade::Root() const { return Valid() ? note_->Root() : nullptr; }

Node* NodeFacade::GetRoot() const { return note_->Root(); }

Node* NodeFacade::GetOriginal() const { return note_->GetOriginal(); }

void NodeFacade::ApplyToChildren(const Visitor& visit) const
{
    // Brother() is read after the visit, so the visitor must not free or move the child it is
    // given.
    for (Node* child = GetOriginal()->Son(); child; child = child->Brother())
        visit(child);
}

bool NodeFacade::AnyChild(const Test& test) const { return First(test) != nullptr; }

Node* NodeFacade::First(const Test& test) const
{
    // Stops at the first match in sibling order, so later children are not tested; AnyChild and
    // ChildNamed rely on this.
    for (Node* child = GetOriginal()->Son(); child; child = child->Brother())
        if (test(child))
            return child;
    return nullptr;
}

Node* NodeFacade::ChildNamed(std::string_view name) const
{
    return First([name](Node* child) { return NodeFacade(child).Name() == name; });
}

void NodeFacade::EnumerateWithSelf(const Visitor& visit) const
{
    visit(note_);
    Enumerate(visit);
}

// Starts at note_ and not at its original, so for an alias this can visit other nodes than Collect
// does.
void NodeFacade::Enumerate(const Visitor& visit) const { Walk(note_, visit); }

NodeVector NodeFacade::Collect(const Test& test) const
{
    NodeVector found;
    Walk(GetOriginal(), [&](Node* node) {
        if (test(node))
            found.Add(node);
    });
    return found;
}

NodeVector NodeFacade::CollectChildren(const Test& test) const
{
    NodeVector found;
    ApplyToChildren([&](Node* child) {
        if (test(child))
            found.Add(child);
    });
    return found;
}

NodeVector NodeFacade::Children() const
{
    // Lists the original's children, adornments included; NodeCollections overrides this to list
    // the note's own.
    return CollectChildren([](Node*) { return true; });
}

bool NodeFacade::IsAgent() const { return Valid() && note_->IsAgent(); }

bool NodeFacade::IsAlias() const { return Valid() && note_->IsAlias(); }

// Asks the original, so an alias counts as a container when its original has children. A single
// adornment is enough.
bool NodeFacade::IsContainer() const { return Valid() && GetOriginal()->Son() != nullptr; }

bool NodeFacade::IsAdornment() const { return Valid() && note_->IsAdornment(); }

// GetBoolean already answers false for an invalid note, so no further test is needed, here or in
// IsComposite and IsLocked.
bool NodeFacade::IsSeparator() const { return GetBoolean("Separator"); }

bool NodeFacade::IsComposite() const { return GetBoolean("IsComposite"); }

bool NodeFacade::IsRoot() const { return Valid() && note_->IsRoot(); }

bool NodeFacade::IsHidden() const { return note_->IsHidden(); }

bool NodeFacade::IsLocked() const { return GetBoolean("Lock"); }

bool NodeFacade::IsDescendedFrom(const Node* other) const
{
    return Valid() && other && note_->IsDescendedFrom(other);
}

bool NodeFacade::CanReceiveChildren() const { return Valid() && note_->CanReceiveChildren(); }

Node* NodeFacade::NextAdornment() const
{
    if (Invalid())
        return nullptr;
    // The search includes the note itself: an adornment answers itself, and a caller stepping
    // through adornments must start each new search from the Brother() of the last one.
    // PreviousAdornment works the same way towards the elder side.
    Node* sibling = note_;
    while (sibling && !sibling->IsAdornment())
        sibling = sibling->Brother();
    return sibling;
}

Node* NodeFacade::PreviousAdornment() const
{
    if (Invalid())
        return nullptr;
    Node* sibling = note_;
    while (sibling && !sibling->IsAdornment())
        sibling = sibling->ElderBrother();
    return sibling;
}

Node* NodeFacade::NextSiblingNotAdornment() const
{
    if (Invalid())
        return nullptr;
    // Here the search starts behind the note, so the note itself is never the answer.
    Node* sibling = note_->Brother();
    while (sibling && sibling->IsAdornment())
        sibling = sibling->Brother();
    return sibling;
}

std::string NodeFacade::Name() const { return Valid() ? note_->Name() : std::string(); }

std::string NodeFacade::DisplayName() const { return Valid() ? note_->DisplayName() : std::string(); }

// An invalid note answers STime::Never(), through GetDate.
STime NodeFacade::Modified() const { return GetDate("Modified"); }

void NodeFacade::HasBeenModified()
{
    if (Valid())
        note_->HasBeenModified();
}

void NodeFacade::Changed(uint64_t facets) const
{
    if (Valid())
        note_->Changed(facets);
}

void NodeFacade::Changed(const Attribute* attribute) const
{
    if (Valid())
        note_->Changed(attribute);
}
