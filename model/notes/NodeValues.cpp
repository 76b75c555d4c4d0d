/*
 * Reads and writes the attribute values of a note, by attribute name or by definition. A name is
 * first resolved to a definition through the document, so a note without one finds nothing.
 * Setters wrap their argument in a Value and pass it to the definition's Set; getters convert a
 * value in place or through a clone that is freed after the conversion. DoGet, DoSet and DoRemove
 * work on the note's own store, properties_, and the latter two raise Changed only when that store
 * reports a change.
 */
#include "model/notes/Node.h"
#include "model/notes/NodeActions.h"

#include "foundation/files/SFile.h"
#include "foundation/time/STime.h"
#include "foundation/unicode/Utf16.h"
#include "graphics/PColor.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/NodeInheritance.h"
#include "model/attributes/PropertyList.h"
#include "model/attributes/StringValue.h"
#include "model/attributes/Value.h"
#include "model/links/ChangeFacets.h"
#include "model/notes/Hypertext.h"

namespace {

// A typed getter's reading: a copy of the value, converted, then freed.
template <class Convert> auto ReadCopy(const OwnedValue& copy, Convert convert, decltype(convert(*copy)) none)
{
    // The fallback given by the caller serves only a null clone. CreateClonedValue answers a
    // missing document or definition with a string value, so in those cases the conversion still
    // runs.
    if (!copy)
        return none;
    return convert(*copy);
}

// A plain typed getter's reading: the value converted in place while its definition is
// held, with no copy. Reads as the empty string where a copy would have been one: no
// definition, no document, or a note being destroyed.
template <class Convert> auto ReadInPlace(const Node* note, const Attribute* attribute, Convert convert)
{
    // The substitute goes through the same conversion, so a numeric or date getter returns what
    // the null string value converts to, not a constant chosen here.
    if (!attribute || note->IsBeingDestroyed() || !note->GetHypertext())
        return convert(*Value::NullStringValue());
    return attribute->ReadValueFor(note, convert);
}

const auto kAsString = [](const Value& v) { return v.AsString(); };

} // namespace

Attribute* Node::GetAttribute(std::string_view name) const
{
    if (!document_)
        return nullptr;
    return AttributeInfo(document_).GetAttribute(name);
}

Attribute* Node::NameAttribute() const { return document_ ? document_->NameAttribute() : nullptr; }

// Two lookups: the text held in "Sort" is itself the name of the attribute wanted. If it holds
// "Width", the result is the definition of Width.
Attribute* Node::SortAttribute() const { return GetAttribute(GetString("Sort")); }

// With a null definition the value is never moved from, so it stays with the caller and is freed
// there.
void Node::Set(Attribute* attribute, OwnedValue&& value)
{
    if (attribute)
        attribute->Set(this, std::move(value));
}

// The definition's type, not the look of the text, decides which kind of Value is made. A null or
// invalid definition leaves the note as it was.
void Node::Set(Attribute* attribute, std::string_view text)
{
    if (!attribute || !attribute->IsValid())
        return;
    if (attribute->GetType() == AttributeType::Type::kFile) {
        SetFileValue(attribute, text);
        return;
    }
    Set(attribute, Value::Create(attribute->GetType(), text));
}

// Unlike the overload that takes a definition, this one also tests IsValid before passing the
// value on.
void Node::Set(std::string_view name, OwnedValue&& value)
{
    Attribute* attribute = GetAttribute(name);
    if (attribute && attribute->IsValid())
        Set(attribute, std::move(value));
}

void Node::Set(std::string_view name, std::string_view text)
{
    if (Attribute* attribute = GetAttribute(name))
        Set(attribute, text);
}

void Node::SetSet(std::string_view name, std::string_view text) { Set(name, text); }

// Ignored unless the attribute is a dictionary attribute. The final Set resolves the name again
// and adds the validity test.
void Node::SetDictionary(std::string_view name, const Dictionary& dictionary)
{
    Attribute* attribute = GetAttribute(name);
    if (attribute && attribute->IsDictionaryAttribute())
        Set(name, DictionaryValue::Create(dictionary));
}

void Node::SetTime(std::string_view name, const STime& time) { Set(name, Value::ForDate(time)); }

// The value is made as a number whatever type the definition has. An unknown name gives a null
// definition, which Set drops.
void Node::SetDouble(std::string_view name, double number)
{
    Set(GetAttribute(name), Value::ForDouble(number));
}

void Node::SetColor(std::string_view name, const PColor& color)
{
    Set(GetAttribute(name), Value::ForColor(color));
}

void Node::SetColor(std::string_view name, std::string_view colorText)
{
    Set(GetAttribute(name), Value::ForColor(colorText));
}

void Node::SetLong(std::string_view name, int64_t number) { Set(GetAttribute(name), Value::ForInt(number)); }

void Node::SetUnsigned(std::string_view name, uint64_t number)
{
    Set(GetAttribute(name), Value::ForUnsigned(number));
}

void Node::SetBoolean(std::string_view name, bool flag) { Set(name, Value::ForBoolean(flag)); }

// With no definition for the name nothing changes: the read falls back to the null string value
// and the write is dropped.
void Node::ToggleBoolean(std::string_view name) { SetBoolean(name, !GetBoolean(name)); }

void Node::SetFile(std::string_view name, std::string_view path)
{
    Set(GetAttribute(name), Value::ForFile(path));
}

void Node::SetFile(Attribute* attribute, std::string_view path) { Set(attribute, Value::ForFile(path)); }

void Node::SetFile(Attribute* attribute, const SFile& file) { Set(attribute, Value::ForFile(file)); }

void Node::SetFileValue(Attribute* attribute, std::string_view text)
{
    Set(attribute, Value::Create(AttributeType::Type::kFile, text));
}

// Does nothing when source is null or has no value to lend. The clone is needed because Get lends
// a pointer to a value owned elsewhere, while Set takes ownership.
void Node::CloneValue(std::string_view name, const Node* source)
{
    if (const Value* value = source ? source->Get(name) : nullptr)
        Set(name, value->Clone());
}

// Lends a pointer that the caller must not free. A note being destroyed lends the shared null
// string value and leaves the definition untouched.
const Value* Node::Get(const Attribute* attribute) const
{
    if (beingDestroyed_)
        return Value::NullStringValue();
    return attribute->ValueFor(this);
}

const Value* Node::Get(std::string_view name) const
{
    // Tested before the destruction check in the other overload, so a note without a document
    // gives null even while being destroyed.
    if (!document_)
        return nullptr;
    return Get(AttributeInfo(document_).GetAttribute(name));
}

// The caller owns the result. The guarded cases give a string value instead of null, so callers
// can convert it without a special case.
OwnedValue Node::CreateClonedValue(const Attribute* attribute) const
{
    if (beingDestroyed_ || !document_ || !attribute)
        return Value::ForString("");
    return attribute->ClonedValueFor(this);
}

OwnedValue Node::CreateClonedValue(std::string_view name) const
{
    if (!document_)
        return Value::ForString("");
    return CreateClonedValue(AttributeInfo(document_).GetAttribute(name));
}

std::string Node::GetString(std::string_view name) const { return GetString(GetAttribute(name)); }

std::string Node::GetString(const Attribute* attribute) const
{
    return ReadInPlace(this, attribute, kAsString);
}

std::string Node::GetFormattedString(std::string_view name, std::string_view format) const
{
    return GetFormattedString(GetAttribute(name), format);
}

std::string Node::GetFormattedString(const Attribute* attribute, std::string_view format) const
{
    return ReadInPlace(this, attribute, [format](const Value& v) { return v.AsFormattedString(format); });
}

std::string Node::GetShortString(std::string_view name) const
{
    return ReadInPlace(this, GetAttribute(name), [](const Value& v) { return v.AsShortString(); });
}

std::string Node::GetExportString(std::string_view name, std::string_view format) const
{
    return GetExportString(document_ ? AttributeInfo(document_).GetAttribute(name) : nullptr, format);
}

std::string Node::GetExportString(const Attribute* attribute, std::string_view format) const
{
    // Copied to a local so that the lambda captures the document alone and not the note.
    Hypertext* document = document_;
    return ReadCopy(
        CreateClonedValue(attribute),
        [format, document](const Value& v) { return v.AsExportString(format, document); }, std::string());
}

double Node::GetDouble(std::string_view name) const
{
    return ReadInPlace(this, GetAttribute(name), [](const Value& v) { return v.AsDouble(); });
}

int64_t Node::GetLong(std::string_view name) const
{
    return ReadInPlace(this, GetAttribute(name), [](const Value& v) { return v.AsLong(); });
}

uint64_t Node::GetUnsignedLong(std::string_view name) const
{
    return ReadInPlace(this, GetAttribute(name), [](const Value& v) { return v.AsUnsignedLong(); });
}

bool Node::GetBoolean(std::string_view name) const { return GetBoolean(GetAttribute(name)); }

bool Node::GetBoolean(const Attribute* attribute) const
{
    return ReadInPlace(this, attribute, [](const Value& v) { return v.AsBoolean(); });
}

SFile Node::GetFile(std::string_view name) const
{
    return ReadCopy(
        CreateClonedValue(name), [](const Value& v) { return v.AsFile(); }, SFile::NoFile());
}

boost::shared_ptr<const Dictionary> Node::GetDictionary(std::string_view name) const
{
    return ReadCopy(
        CreateClonedValue(name), [](const Value& v) { return v.AsDictionary(); },
        boost::shared_ptr<const Dictionary>());
}

STime Node::GetDate(std::string_view name) const
{
    return ReadInPlace(this, GetAttribute(name), [](const Value& v) { return v.AsTime(); });
}

// The action runs on a clone, so replacing this note's value during the evaluation cannot free the
// value being evaluated.
std::string Node::EvaluateActionFor(std::string_view name, const Node* context) const
{
    return ReadCopy(
        CreateClonedValue(name), [context](const Value& v) { return v.EvaluateFor(context); }, std::string());
}

boost::shared_ptr<Action> Node::GetAction(std::string_view name) const
{
    Hypertext* document = document_;
    return ReadCopy(
        CreateClonedValue(name), [document](const Value& v) { return v.AsAgentAction(document); },
        boost::shared_ptr<Action>());
}

// A value set on the note itself hides the prototype's; inheritance is consulted only when
// properties_ has none.
const Value* Node::DoGet(const Attribute* attribute) const
{
    if (const Value* own = DoGetImmediate(attribute))
        return own;
    return NodeInheritance(this).InheritFromPrototype(attribute);
}

const Value* Node::DoGetImmediate(const Attribute* attribute) const { return properties_.Get(attribute); }

// Takes the value over. A note being destroyed, or an invalid definition, ignores it; attribute
// must not be null.
void Node::DoSet(Attribute* attribute, OwnedValue&& value)
{
    if (beingDestroyed_ || !attribute->IsValid())
        return;
    bool changed = false;
    // Set gives back the value it displaced, which is retired before Changed is raised, so
    // whatever reacts to the change finds the new value already stored.
    RetireValue(properties_.Set(attribute, std::move(value), changed));
    if (changed)
        Changed(attribute);
}

void Node::DoRemove(Attribute* attribute)
{
    if (properties_.Remove(attribute, this))
        Changed(attribute);
}

// A displaced value goes to the document instead of being freed on the spot. Without a document it
// is not moved and is freed with the caller's temporary.
void Node::RetireValue(OwnedValue&& value) const
{
    if (value && document_)
        document_->RetireValue(std::move(value));
}

void Node::Remove(Attribute* attribute)
{
    if (!attribute || !attribute->IsValid())
        return;
    // Acts on the note that GetOriginal answers, as Name and SetName do, not necessarily on this
    // one.
    attribute->Remove(GetOriginal());
}

void Node::Remove(std::string_view name) { Remove(GetAttribute(name)); }

std::string Node::Name() const
{
    const Node* original = GetOriginal();
    Attribute* name = original->NameAttribute();
    if (!name)
        return {};
    std::string text = original->GetString(name);
    // Text that is not valid UTF-8 reads as no name at all, so callers such as SortByName receive
    // only well-formed text.
    return Utf16::IsValidUtf8(text) ? text : std::string();
}

// A name equal to the current one returns early, so no change is raised for it. The value is
// stored on the original, while the note facet is raised on the note the call was made on.
void Node::SetName(std::string_view name)
{
    Node* original = GetOriginal();
    if (original->Name() == name)
        return;
    // The definition Name() read, without looking it up by name a second time.
    original->Set(original->NameAttribute(), name);
    Changed(ChangeFacet::kNote);
}

std::string Node::DisplayName() const { return NodeActions(this).DisplayName(); }

// Asks the definition for its default, so a name already set on this note plays no part.
std::string Node::DefaultName() const
{
    Attribute* name = NameAttribute();
    if (!name)
        return {};
    const Value* value = name->GetDefaultValue(this);
    return value ? value->AsString() : std::string();
}

Node* Node::GetPrototype() const { return NodeInheritance(this).GetPrototype(); }

void Node::SetPrototype(Node* prototype, bool copyChildren)
{
    NodeInheritance(this).SetPrototype(prototype, copyChildren);
}

bool Node::CanEdit() const { return document_ && document_->CanEdit(); }

// A note without a document counts as read-only, since CanEdit is then false and the attribute is
// not read. The "Lock" attribute behind IsLocked has no say here.
bool Node::ReadOnly() const { return !CanEdit() || GetBoolean("ReadOnly"); }

bool Node::IsLocked() const { return GetBoolean("Lock"); }
