#include "model/attributes/TreeAttributes.h"

#include "app/document/VylAnalytics.h"
#include "export/NodeExport.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/NodeDefaults.h"
#include "model/attributes/Props.h"
#include "model/attributes/StringValue.h"
#include "model/attributes/TransientValue.h"
#include "model/attributes/Value.h"
#include "model/links/NodeFinder.h"
#include "model/links/StChanges.h"
#include "model/notes/HypertextConstructionHelp.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeName.h"
#include "model/notes/NodeText.h"
#include "model/notes/NodeVector.h"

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
    const TransientStringValue value(std::move(*text));
    visit(value);
}

template class TreeTextAttribute<BasicAttribute>;
template class TreeTextAttribute<ReadOnlyAttribute>;

// Name.

NameAttribute::NameAttribute(std::string_view name, Attribute* parent)
    : BasicAttribute(name, parent, true, Type::kString)
{
}

const Value* NameAttribute::ValueFor(const Node* note) const
{
    if (const Value* own = note ? ImmediateValue(note->GetOriginal()) : nullptr)
        return own;
    return GetDefaultValue(note);
}

void NameAttribute::Set(Node* note, OwnedValue&& value)
{
    if (!note)
        return;
    Node* original = note->GetOriginal();
    WillSet(original, value.get());
    original->DoSet(this, std::move(value));
    NodeName(note).Renamed(original->Name());
}

void NameAttribute::Remove(Node* note)
{
    if (!note)
        return;
    Node* original = note->GetOriginal();
    original->DoRemove(this);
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
    const Node* prototype = note->GetOriginal()->GetPrototype();
    if (!prototype)
        return std::nullopt;
    return prototype->Name();
}

void PrototypeAttribute::Set(Node* note, OwnedValue&& value)
{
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
    if (!found || found->IsHidden())
        found = finder.FindNodeNamed(name);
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

void ParentAttribute::Set(Node* note, OwnedValue&& value) { ReadOnlyAttribute::RefuseWrite(*this, note, value.get()); }

void ParentAttribute::Remove(Node* note) { ReadOnlyAttribute::RefuseRemoval(*this, note); }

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
    const TransientLongValue value(DoGetValue(note));
    visit(value);
}

void SiblingOrderAttribute::Set(Node* note, OwnedValue&& value) { ReadOnlyAttribute::RefuseWrite(*this, note, value.get()); }

// Prototype flag.

void IsPrototypeAttribute::WillSet(Node* note, const Value* value)
{
    if (!note || !value || !value->AsBoolean() || note->GetBoolean(this))
        return;
    const HypertextConstructionHelp* help = HypertextFacade(note).ConstructionHelp();
    if (help && help->IsBeingRead())
        return;
    VylAnalytics::bePrototype(note);
}

// Kind tests.

AliasAttribute::AliasAttribute(std::string_view name, Attribute* parent)
    : BasicAttribute(name, parent, false, Type::kBoolean)
{
}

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
