/*
 * Answers attributes from a note's identity and place in the tree, and turns writes to several of
 * them into changes of the note: a rename, new text, another prototype, a move. The text kinds
 * only supply ComputeText; the template delivers its answer either through the attribute's cache
 * slot, as a borrowed pointer, or as a value on the stack for a visitor. Name, prototype and alias
 * list are looked up on the note's original, so an alias answers like the note it stands for,
 * while container, path and sibling order belong to the very note asked. The setters check their
 * input first and mostly leave the note as it is when a write cannot apply.
 */
#include "model/attributes/TreeAttributes.h"

#include "app/document/VylAnalytics.h"
#include "export/NodeExport.h"
#include "foundation/unicode/Utf16.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/NodeDefaults.h"
#include "model/attributes/Props.h"
#include "model/attributes/StringValue.h"
#include "model/attributes/TransientValue.h"
#include "model/attributes/Value.h"
#include "model/links/ChangeFacets.h"
#include "model/links/HTPath.h"
#include "model/links/NodeFinder.h"
#include "model/links/StChanges.h"
#include "model/notes/HypertextConstructionHelp.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeName.h"
#include "model/notes/NodePosition.h"
#include "model/notes/NodeText.h"
#include "model/notes/NodeVector.h"

#include <algorithm>
#include <vector>

namespace {

using Type = AttributeType::Type;

// The value's text; the value is freed.
std::string TakeText(OwnedValue value) { return value ? value->AsString() : std::string(); }

// The note's path without its closing "/": "/A/B" for B inside A, "/" for the root.
std::string PathOf(const Node* note)
{
    std::string path = NodeExport(note).PathName();
    if (path.size() > 1)
        path.pop_back();
    return path;
}

const Value* Flag(bool flag) { return flag ? Value::True() : Value::False(); }

} // namespace

// Computed texts.

template <class Base> const Value* TreeTextAttribute<Base>::ValueFor(const Node* note) const
{
    // ComputeText is called only with a note, which is why the overrides below use theirs without
    // a null test.
    std::optional<std::string> text = note ? ComputeText(note) : std::nullopt;
    if (!text)
        return Value::NullStringValue();
    return slot_.StoreText(note, *text, KeepsEqual());
}

template <class Base> void TreeTextAttribute<Base>::VisitValueFor(const Node* note, ValueVisitor visit) const
{
    std::optional<std::string> text = note ? ComputeText(note) : std::nullopt;
    if (!text) {
        visit(*Value::NullStringValue());
        return;
    }
    // The value ends with this call, so a visitor must copy or clone what it wants to keep.
    const TransientStringValue value(std::move(*text));
    visit(value);
}

// The template's bodies are in this source file and the header declares these two instances
// extern, so a kind built on another base needs a line in both places or it will not link.
template class TreeTextAttribute<BasicAttribute>;
template class TreeTextAttribute<ReadOnlyAttribute>;

// Name.

NameAttribute::NameAttribute(std::string_view name, Attribute* parent)
    : BasicAttribute(name, parent, true, Type::kString)
{
}

const Value* NameAttribute::ValueFor(const Node* note) const
{
    // The stored name is sought on the original, but the default is asked for the note itself.
    if (const Value* own = note ? ImmediateValue(note->GetOriginal()) : nullptr)
        return own;
    return GetDefaultValue(note);
}

void NameAttribute::Set(Node* note, OwnedValue&& value)
{
    if (!note)
        return;
    Node* original = note->GetOriginal();
    // Called while the value is still here and the old one still stored; the move into DoSet below
    // gives the value away, so the name must be copied out before it too.
    WillSet(original, value.get());
    // The text written is the new name: reading it back from the note would make a second
    // copy of it for every note made.
    std::string name = value ? value->AsString() : std::string();
    if (!Utf16::IsValidUtf8(name))
        name.clear();
    original->DoSet(this, std::move(value));
    NodeName(note).Renamed(name);
}

void NameAttribute::Remove(Node* note)
{
    if (!note)
        return;
    Node* original = note->GetOriginal();
    original->DoRemove(this);
    // With the stored value gone, the original's Name() gives the name that now applies, and that
    // is what the rename is told.
    NodeName(note).Renamed(original->Name());
}

// Text.

TextAttribute::TextAttribute(std::string_view name, Attribute* parent)
    : TreeTextAttribute<BasicAttribute>(name, parent, true, Type::kString)
{
}

std::optional<std::string> TextAttribute::ComputeText(const Node* note) const { return NodeText(note).GetText(); }

void TextAttribute::Set(Node* note, OwnedValue&& value)
{
    // Rich text goes first: SetText leaves text equal to the present characters alone, and
    // clearing the rich forms after it would uncover an older plain text.
    NodeText text(note);
    text.SetRTF(std::string_view());
    text.SetRTFD(std::string_view());
    text.SetText(TakeText(std::move(value)));
}

void TextAttribute::Remove(Node* note) { NodeText(note).SetText({}); }

// Prototype.

PrototypeAttribute::PrototypeAttribute(std::string_view name, Attribute* parent)
    : TreeTextAttribute<BasicAttribute>(name, parent, true, Type::kString)
{
}

std::optional<std::string> PrototypeAttribute::ComputeText(const Node* note) const
{
    // No prototype answers none, so the reader gets the shared empty text and the slot stays
    // untouched.
    const Node* prototype = note->GetOriginal()->GetPrototype();
    if (!prototype)
        return std::nullopt;
    return prototype->Name();
}

void PrototypeAttribute::Set(Node* note, OwnedValue&& value)
{
    // Taken before the null test, so the value is freed on every path.
    const std::string name = TakeText(std::move(value));
    if (!note)
        return;
    StChanges batch(note);
    if (name.empty()) {
        note->SetPrototype(nullptr, true);
        return;
    }
    const NodeFinder finder(note);
    Node* found = finder.FindPrototypeNamed(name);
    // A hidden match counts as no match, so a visible note of the same name can still be chosen.
    // If that search fails too, the present prototype stays.
    if (!found || found->IsHidden())
        found = finder.FindNodeNamed(name);
    // A name may lead to an alias; its original becomes the prototype.
    if (found && !found->IsHidden())
        note->SetPrototype(found->GetOriginal(), true);
}

void PrototypeAttribute::Remove(Node* note)
{
    if (note)
        note->SetPrototype(nullptr, true);
}

// Container.

ParentAttribute::ParentAttribute(std::string_view name, Attribute* parent)
    : TreeTextAttribute<BasicAttribute>(name, parent, true, Type::kString)
{
}

std::optional<std::string> ParentAttribute::ComputeText(const Node* note) const
{
    const Node* parent = note->Father();
    if (!parent)
        return std::nullopt;
    return PathOf(parent);
}

namespace {

// Every note from the target up to the root must take children.
bool AllTakeChildren(const Node* target)
{
    // Starts at the target itself, so one refusing note anywhere above it is enough to block a
    // move.
    for (const Node* step = target; step; step = step->Father())
        if (!step->CanReceiveChildren())
            return false;
    return true;
}

} // namespace

void ParentAttribute::Set(Node* note, OwnedValue&& value)
{
    if (!note || !value || !note->GetHypertext())
        return;
    const std::string path = value->AsString();
    Node* root = note->Root();
    Node* target = path.empty() ? root : HTPath(path).Create(root);
    // Writing the present container is no move, so the note keeps its place among its siblings
    // instead of going to the end. A target below the note is refused because the move would make
    // the note its own ancestor.
    if (!target || target == note->Father() || target->IsDescendedFrom(note) || !AllTakeChildren(target))
        return;
    const StChanges batch(target);
    // The old parent must be told before the move, since afterwards Father() answers the new one.
    if (Node* oldParent = note->Father())
        oldParent->Changed(ChangeFacet::kChildren);
    // The second argument is the sibling to come after; the youngest son therefore puts the note
    // last.
    NodePosition(note).DoMoveTo(target, target->YoungestSon());
    target->Changed(ChangeFacet::kChildren);
}

void ParentAttribute::Remove(Node* note)
{
    if (!note || !note->GetHypertext())
        return;
    Node* root = note->Root();
    NodePosition(note).DoMoveTo(root, root->YoungestSon());
}

// Sibling order.

SiblingOrderAttribute::SiblingOrderAttribute(std::string_view name, Attribute* parent, bool editable, Type type)
    : BasicAttribute(name, parent, editable, type)
{
}

int32_t SiblingOrderAttribute::DoGetValue(const Node* note) const
{
    return note ? 1 + note->CountElderSiblings() : 0;
}

const Value* SiblingOrderAttribute::ValueFor(const Node* note) const
{
    return slot_.StoreNumber(note, DoGetValue(note));
}

void SiblingOrderAttribute::VisitValueFor(const Node* note, ValueVisitor visit) const
{
    // Made on the stack, so this read does not replace the value in the slot that an earlier
    // ValueFor caller may still be using.
    const TransientLongValue value(DoGetValue(note));
    visit(value);
}

void SiblingOrderAttribute::Set(Node* note, OwnedValue&& value)
{
    Node* parent = note ? note->Father() : nullptr;
    if (!parent || !value)
        return;
    // Both numbers are 1-based, and a write of the present place ends here without a move.
    const int64_t current = DoGetValue(note);
    const int64_t wanted = value->AsLong();
    if (wanted == current)
        return;
    // With 4 children, a written 9 becomes 4 and a written 0 or -3 becomes 1.
    const int64_t target = std::min<int64_t>(std::max<int64_t>(wanted, 1), parent->ChildCount());
    // Walk the siblings counting down to the place; the note itself counts but is never
    // the one to follow.
    int64_t k = target < current ? target - 1 : target;
    // Among A B C D, moving B to place 3 starts k at 3: A makes it 2, B itself 1, C 0, so at D the
    // note goes after C, giving A C B D. Moving D to place 2 starts k at 1 and stops at B, giving
    // A D B C. For place 1, k starts at 0 and follow is still null, which means before all others.
    Node* follow = nullptr;
    for (Node* child = parent->Son(); child; child = child->Brother(), --k) {
        if (child == note)
            continue;
        if (k < 1) {
            NodePosition(note).DoMoveTo(parent, follow);
            return;
        }
        follow = child;
    }
    // Reached when the siblings run out before the count does, as when B of A B C D is moved to
    // place 4: the note goes to the end.
    NodePosition(note).DoMoveTo(parent, parent->YoungestSon());
}

// Prototype flag.

void IsPrototypeAttribute::WillSet(Node* note, const Value* value)
{
    // Runs before the new value is stored, so GetBoolean still gives the old flag and only a
    // change from false to true goes on.
    if (!note || !value || !value->AsBoolean() || note->GetBoolean(this))
        return;
    const HypertextConstructionHelp* help = HypertextFacade(note).ConstructionHelp();
    // Flags set while a document is being read were chosen earlier and are not counted as new
    // events.
    if (help && help->IsBeingRead())
        return;
    VylAnalytics::bePrototype(note);
}

// Kind tests.

AliasAttribute::AliasAttribute(std::string_view name, Attribute* parent)
    : BasicAttribute(name, parent, false, Type::kBoolean)
{
}

// A null note answers false, here and in the two tests below; the result is one of the shared
// truth values, so nothing is allocated.
const Value* AliasAttribute::ValueFor(const Node* note) const { return Flag(note && note->IsAlias()); }

AgentAttribute::AgentAttribute(std::string_view name, Attribute* parent)
    : BasicAttribute(name, parent, false, Type::kBoolean)
{
}

const Value* AgentAttribute::ValueFor(const Node* note) const { return Flag(note && note->IsAgent()); }

AdornmentAttribute::AdornmentAttribute(std::string_view name, Attribute* parent)
    : BasicAttribute(name, parent, false, Type::kBoolean)
{
}

const Value* AdornmentAttribute::ValueFor(const Node* note) const { return Flag(note && note->IsAdornment()); }

// Aliases.

AliasesAttribute::AliasesAttribute(std::string_view name, Attribute* parent)
    : TreeTextAttribute<BasicAttribute>(name, parent, true, Type::kList)
{
}

std::optional<std::string> AliasesAttribute::ComputeText(const Node* note) const
{
    std::string paths;
    // Asked of the original, so each alias lists all its fellows and itself. Without aliases the
    // answer is an empty text, not none, and so still passes through the slot.
    note->GetOriginal()->Aliases().Apply([&paths](Node* alias) {
        if (!paths.empty())
            paths += ';';
        paths += PathOf(alias);
    });
    return paths;
}

// Path.

PathAttribute::PathAttribute(std::string_view name, Attribute* parent)
    : TreeTextAttribute<ReadOnlyAttribute>(name, parent, false, Type::kString)
{
}

std::optional<std::string> PathAttribute::ComputeText(const Node* note) const { return PathOf(note); }

// Local attributes.

LocalAttribute::LocalAttribute(std::string_view name, Attribute* parent)
    : TreeTextAttribute<ReadOnlyAttribute>(name, parent, false, Type::kSet)
{
}

std::optional<std::string> LocalAttribute::ComputeText(const Node* note) const
{
    const AttributeInfo info(note->GetHypertext());
    // Categories only group attributes, and those that cannot inherit are left out as well; the
    // remaining ones are then tested against this note.
    const std::vector<Attribute*> candidates = info.AttributeStorage().Descendants(
        info.RootAttribute(), [](const Attribute& a) { return !a.IsAttributeCategory() && a.CanInherit(); });
    const NodeDefaults defaults(note);
    std::string names;
    for (const Attribute* attribute : candidates) {
        if (!defaults.HasImmediate(attribute))
            continue;
        if (!names.empty())
            names += ';';
        names += attribute->Name();
    }
    return names;
}
