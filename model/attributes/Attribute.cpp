/*
 * Implements attribute definitions: their names and place in the category tree, and how a note's
 * value is found, stored, saved or refused. A BasicAttribute asks the note first and falls back on
 * the default it owns; a write passes WillSet and then goes to the note's storage. Names and
 * defaults may be read on other threads, so they are exchanged atomically and the replaced ones
 * are kept or handed to the note's document instead of being freed at once. Type changes and new
 * date defaults also raise a shared generation counter.
 */
#include "model/attributes/Attribute.h"

#include "model/attributes/NodeInheritance.h"
#include "model/attributes/ValueReclaimer.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeVector.h"
#include "platform/log/Log.h"

#include <boost/make_shared.hpp>

#include <array>
#include <memory>
#include <vector>

namespace {

// The position is the type number NameOfType is given, so the order matters: 0 is "string", 4 is
// "Boolean". The last entry, 14, is empty like a number out of range.
constexpr std::array<std::string_view, 15> kTypeNames = {
    "string",
    "color",
    "number",
    "file",
    "Boolean",
    "date",
    "unsigned",
    "action",
    "set",
    "URL",
    "list",
    "font",
    "interval",
    "dictionary",
    "",
};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string NoteName(const Node* note) { return note ? note->Name() : std::string(); }

} // namespace

// Only a space, a ">" or a digit starts the rebuilding. "My Note-2" becomes "MyNote_2", while
// "a-b" is returned unchanged. The work is done byte by byte, so a two-byte UTF-8 letter in a
// rebuilt name becomes two underscores.
std::string Attribute::CleanName(std::string_view name)
{
    bool needsCleaning = false;
    for (char c : name)
        needsCleaning = needsCleaning || c == ' ' || c == '>' || IsAsciiDigit(c);
    if (!needsCleaning)
        return std::string(name);
    std::string clean;
    for (char c : name) {
        if (IsBlank(c))
            continue;
        clean += IsAsciiLetter(c) || IsAsciiDigit(c) ? c : '_';
    }
    return clean;
}

Attribute::Attribute(std::string_view name, Attribute* parent, Type type)
    : AttributeType(static_cast<Type>(-1)),
      name_(boost::make_shared<const std::string>(name)),
      nameText_(name_.get()),
      type_(type)
{
    if (parent)
        parent->AddSon(this);
    // The members start with the name as given; this call replaces it with the cleaned form if the
    // two differ.
    SetName(name);
}

Attribute::~Attribute() { DestroyChildren(); }

void Attribute::DestroyChildren()
{
    // The children are listed before any is deleted, since the walk could not go on to the Brother
    // of a deleted one. Each deletion runs the same destructor and so clears the levels below.
    std::vector<Attribute*> children;
    for (Attribute* child = Son(); child; child = child->Brother())
        children.push_back(child);
    for (Attribute* child : children) {
        child->Unhook();
        delete child;
    }
}

std::string Attribute::NameOfType(int32_t type)
{
    if (type < 0 || type >= static_cast<int32_t>(kTypeNames.size()))
        return {};
    return std::string(kTypeNames[static_cast<size_t>(type)]);
}

bool Attribute::IsValidAttributeName(std::string_view name)
{
    constexpr std::string_view kForbidden = " .,;'?/*@%$+=-\"[]{}\r\t";
    // A digit is barred only in first place: "Size2" passes, "2Size" does not.
    if (name.empty() || IsAsciiDigit(name.front()))
        return false;
    return name.find_first_of(kForbidden) == std::string_view::npos;
}

OwnedValue Attribute::EmptyString() { return Value::ForString(""); }

// The shared pointer itself is replaced by SetName, so a reader without the lock must load it
// atomically.
boost::shared_ptr<const std::string> Attribute::NameRef() const { return boost::atomic_load(&name_); }

void Attribute::SetName(std::string_view name)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    std::string clean = CleanName(name);
    // Returning here also keeps the address of the name, by which AtomForName recognises the name
    // an atom was bound to.
    if (clean == NameView())
        return;
    const auto named = boost::make_shared<const std::string>(std::move(clean));
    // The old string is kept before the exchange so that views of it stay readable, and name_ owns
    // the new string before nameText_ points to it.
    formerNames_.push_back(boost::atomic_load(&name_));
    boost::atomic_store(&name_, named);
    nameText_.store(named.get(), std::memory_order_release);
}

bool Attribute::IsAttributeCategory() const { return HasChildren(); }

// A definition with children is its own category; a leaf answers its father's name.
std::string Attribute::Category() const
{
    if (IsAttributeCategory())
        return Name();
    Attribute* father = Father();
    return father ? father->Name() : std::string("no category");
}

// Climbs from this definition itself, so the "User" category counts too. The root is tested before
// the name, so reaching it always ends in false.
bool Attribute::IsUserAttribute() const
{
    for (const Attribute* attribute = this; attribute; attribute = attribute->Father()) {
        if (attribute->IsRoot())
            return false;
        if (*attribute->NameRef() == "User")
            return true;
        if (!attribute->IsValid())
            return false;
    }
    return false;
}

void Attribute::Sort() { Sort(TreeComparator(std::make_unique<AttributeNameComparator>())); }

// The order of the tests decides: a hidden attribute is not written even if it is a date, and a
// date or sequential attribute is written even if it equals its default. The questions go to the
// attribute passed in, not to this definition.
bool Attribute::NeedToWrite(const Node* note, const Attribute* attribute, const Value* value) const
{
    if (attribute->IsHidden())
        return false;
    if (attribute->IsDate() || attribute->IsSequential())
        return true;
    const std::string name = attribute->Name();
    if (name == "Creator" || name == "ID")
        return false;
    if (!attribute->CanInherit())
        return true;
    if (name == "HTMLExportChildren" && note && note->IsAgent() && value && value->AsBoolean())
        return true;
    // A prototype whose chain leads back to the note (a loop read from a file) would answer
    // the note's own value, which would then never be saved: such a note writes as if it
    // had no prototype.
    Node* prototype = note ? note->GetPrototype() : nullptr;
    if (prototype && NodeInheritance(note).CanBePrototype(prototype)) {
        // The document writer reads off the main queue while the prototype may change.
        const ValueReclaimer::ReadScope reading;
        const Value* inherited = prototype->Get(attribute);
        // With a usable prototype a value missing on either side means writing; only two equal
        // values are left out. Without one, a missing value is not written.
        return !(inherited && value && inherited->equal(*value));
    }
    if (!value)
        return false;
    const Value* fallback = attribute->GetDefaultValue(note);
    return !(fallback && value->equal(*fallback));
}

OwnedValue Attribute::ClonedValueFor(const Node* note) const
{
    // The scope opens before the lookup and lasts until the copy is made, so the borrowed value
    // cannot be reclaimed in between.
    const ValueReclaimer::ReadScope reading;
    const Value* value = ValueFor(note);
    return value ? value->Clone() : EmptyString();
}

void Attribute::VisitValueFor(const Node* note, ValueVisitor visit) const
{
    const ValueReclaimer::ReadScope reading;
    const Value* value = ValueFor(note);
    visit(value ? *value : *Value::NullStringValue());
}

// The base class has no default to keep, so the value is ignored here; BasicAttribute overrides
// this, and the text and Boolean forms below reach that override.
void Attribute::SetDefault(OwnedValue&&) {}

void Attribute::SetDefault(std::string_view text) { SetDefault(Value::Create(GetType(), text)); }

void Attribute::SetDefaultBoolean(bool flag) { SetDefault(Value::ForBoolean(flag)); }

const Value* Attribute::GetDefaultValue(const Node*) const { return nullptr; }

const Value* Attribute::GetTheDefaultValue() const { return nullptr; }

std::string Attribute::GetDefaultValueAsString(const Node* note) const
{
    const Value* value = GetDefaultValue(note);
    return value ? value->AsString() : std::string();
}

std::string Attribute::GetDefaultValueAsString() const
{
    const Value* value = GetTheDefaultValue();
    return value ? value->AsString() : std::string();
}

std::string Attribute::GetDefaultValueAsXML(const Hypertext*) const
{
    const Value* value = GetTheDefaultValue();
    return value ? value->AsXML() : std::string();
}

void Attribute::NewlyCreated(Node*) {}

void Attribute::Initialize(Hypertext* document)
{
    // For a fresh counter of 0, notes without a number get 1, 2, 3 in the order of the snapshot;
    // the root gets none.
    if (!document || !IsSequential() || !IsNumber())
        return;
    const NodeVector notes = document->TreeSnapshot();
    for (size_t i = 0; i < notes.size(); ++i) {
        Node* note = notes.at(static_cast<int32_t>(i));
        if (note != document->Root())
            InitializeSequentialValue(note);
    }
}

void Attribute::InitializeSequentialValue(Node*) {}

std::string Attribute::Description() const
{
    // The description is a plain string, unlike the atomic flags, so it is copied out under the
    // lock.
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return description_;
}

void Attribute::SetDescription(std::string_view text)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    description_ = text;
}

std::string Attribute::SuggestedValues() const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return suggested_.ToString(";");
}

void Attribute::SuggestedValues(std::string_view text)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    suggested_.Set(text, ';');
}

void Attribute::SetType(Type type)
{
    type_ = type;
    // Counted after the type is stored, so whoever sees the new generation also sees the new type.
    ActingChanged();
}

namespace {
// One counter serves the definitions of all documents, so a change in one document also makes
// lists kept for another look stale.
std::atomic<uint64_t> actingGeneration{0};
} // namespace

uint64_t Attribute::ActingGeneration() { return actingGeneration.load(std::memory_order_acquire); }

void Attribute::ActingChanged() { actingGeneration.fetch_add(1, std::memory_order_acq_rel); }

void Attribute::SetTypeString(std::string_view name) { SetType(AttributeType::FromString(name)); }

std::string Attribute::GetTypeString() const { return AttributeType::TypeStringFor(GetType()); }

// Ordinary stored attributes.

BasicAttribute::BasicAttribute(std::string_view name, Attribute* parent, bool editable, Type type)
    : Attribute(name, parent, type)
{
    SetEditable(editable);
    // During construction the virtual call reaches the version of this class, so a subclass with
    // its own initial default must set it itself.
    default_ = InitialDefaultValue().release();
}

// The atomic holds a bare pointer owned by the definition; the temporary OwnedValue takes it and
// frees it.
BasicAttribute::~BasicAttribute() { OwnedValue(default_.exchange(nullptr)); }

const Value* BasicAttribute::ValueFor(const Node* note) const
{
    if (const Value* value = ImmediateValue(note))
        return value;
    return GetDefaultValue(note);
}

const Value* BasicAttribute::ImmediateValue(const Node* note) const
{
    return note ? note->DoGet(this) : nullptr;
}

// No lock: the note's storage serialises writes, and a replaced value outlives its
// readers in the recycling pool, so the change is reported with nothing held.
void BasicAttribute::Set(Node* note, OwnedValue&& value)
{
    if (!note)
        return;
    // The hook must see the value before it is moved into the note.
    WillSet(note, value.get());
    note->DoSet(this, std::move(value));
}

void BasicAttribute::Remove(Node* note)
{
    if (note)
        note->DoRemove(this);
}

void BasicAttribute::SetDefault(OwnedValue&& value) { ReplaceDefault(std::move(value), nullptr); }

void BasicAttribute::ReplaceDefault(OwnedValue&& value, const Node* note)
{
    // A single exchange publishes the new default and takes back the old one: a reader gets one or
    // the other, and two writers cannot both retire the same value.
    OwnedValue replaced(default_.exchange(value.release()));
    // A date default decides whether new notes get a date of their own.
    if (IsDate())
        ActingChanged();
    if (!replaced)
        return;
    if (note && note->GetHypertext()) {
        note->RetireValue(std::move(replaced));
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(LockObject());
    retired_.push_back(std::move(replaced));
}

const Value* BasicAttribute::GetDefaultValue(const Node*) const { return default_.load(); }

const Value* BasicAttribute::GetTheDefaultValue() const { return default_.load(); }

void BasicAttribute::SetType(Type type)
{
    Attribute::SetType(type);
    // The base call must come first, because the new default is chosen by the type just stored.
    // The former default is dropped even when the type stays the same.
    SetDefault(InitialDefaultValue());
}

OwnedValue BasicAttribute::InitialDefaultValue() const
{
    switch (GetType()) {
    case Type::kNumber: return Value::ForInt(0);
    case Type::kBoolean: return Value::ForBoolean(false);
    // While this default stands, NewlyCreated stores no date in new notes.
    case Type::kDate: return Value::ForDate(STime::Never());
    case Type::kInterval: return Value::ForInterval("");
    case Type::kDictionary: return Value::Create(Type::kDictionary, "");
    default: return Value::Create(std::string_view());
    }
}

void BasicAttribute::WillSet(Node*, const Value*) {}

void BasicAttribute::NewlyCreated(Node* note)
{
    if (!note || note->IsAlias())
        return;
    if (IsDate()) {
        if (ImmediateValue(note))
            return;
        const Value* fallback = GetDefaultValue(note);
        const STime time = fallback ? fallback->AsTime() : STime::Never();
        // The note receives a copy of its own, so a later change of the default does not alter its
        // date.
        if (!time.IsNever())
            Set(note, Value::ForDate(time));
        return;
    }
    if (IsNumber() && IsSequential())
        InitializeSequentialValue(note);
}

void BasicAttribute::InitializeSequentialValue(Node* note)
{
    if (!note || note->IsAlias())
        return;
    // The counter lives in the default; the lock keeps two numberings from handing out
    // one number twice (Set re-enters it).
    std::lock_guard<std::recursive_mutex> hold(LockObject());
    const Value* counterValue = GetTheDefaultValue();
    const auto counter = static_cast<int32_t>(counterValue ? counterValue->AsLong() : 0);
    const Value* own = note->DoGet(this);
    // With the counter at 7, a note answering 9 keeps it, while one answering 7 or nothing gets 8,
    // and the default becomes 8.
    if (own && own->AsLong() > counter)
        return;
    const int64_t next = static_cast<int64_t>(counter) + 1;
    // Passing the note lets its document recycle the old counter; otherwise retired_ would gain an
    // entry with each number given out.
    ReplaceDefault(Value::ForInt(next), note);
    Set(note, Value::ForInt(next));
}

// Read-only attributes.

ReadOnlyAttribute::ReadOnlyAttribute(std::string_view name, Attribute* parent, bool editable, Type type)
    : BasicAttribute(name, parent, editable, type)
{
}

// Only values of notes are refused: the inherited SetDefault still changes the default.
void ReadOnlyAttribute::Set(Node* note, OwnedValue&& value) { RefuseWrite(*this, note, value.get()); }

void ReadOnlyAttribute::Remove(Node* note) { RefuseRemoval(*this, note); }

// A rule over every note would otherwise write one line per note: the first refusal of
// each kind is logged for the definition, which belongs to one document.
void ReadOnlyAttribute::RefuseWrite(const Attribute& attribute, const Node* note, const Value*)
{
    // Asked before the message is built, so later refusals cost one atomic exchange and no string
    // work.
    if (!attribute.FirstRefusedWrite())
        return;
    platform::Log::Write("Attributes",
        "Writing to a read only attribute <" + attribute.Name() + "> for node [" + NoteName(note) + "]");
}

void ReadOnlyAttribute::RefuseRemoval(const Attribute& attribute, const Node* note)
{
    if (!attribute.FirstRefusedRemoval())
        return;
    platform::Log::Write("Attributes",
        "Removing a read only attribute <" + attribute.Name() + "> for node [" + NoteName(note) + "]");
}

// The stored type is string, which gives the empty text as default. GetType answers -1 once
// construction is over, yet IsString reads the stored type and stays true.
NullAttribute::NullAttribute(Attribute* parent) : ReadOnlyAttribute(kName, parent, false, Type::kString) {}

void NullAttribute::Set(Node*, OwnedValue&&) {}

void NullAttribute::SetDefault(OwnedValue&&) {}

void NullAttribute::SetDefaultBoolean(bool) {}

void NullAttribute::SetType(Type) {}

// The casts are unchecked, so only trees made of attributes may be sorted with this. Bytes are
// compared, so "Zoom" comes before "apple", and "Color" before "ColorMap".
bool AttributeNameComparator::operator()(const Tree* a, const Tree* b) const
{
    const auto* first = static_cast<const Attribute*>(a);
    const auto* second = static_cast<const Attribute*>(b);
    if (first->IsValid() != second->IsValid())
        return first->IsValid();
    return *first->NameRef() < *second->NameRef();
}
