/*
 * Answers questions about a document's attributes by name and changes their definitions. Most
 * calls strip a leading dollar sign, look the name up in the document's attribute table and pass
 * the question to the attribute found. Without a table they work on a shared empty one, so lookups
 * need no null test. Setters go through the lookup that answers null for an unregistered name and
 * then do nothing. Renaming and copying reach past the definitions: a rename also refiles the
 * values of the notes, and a copy writes into the note this object was made for.
 */
#include "model/attributes/AttributeInfo.h"

#include "foundation/files/SFile.h"
#include "foundation/lists/ArgList.h"
#include "language/core/ActionResult.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/PropertyList.h"
#include "model/attributes/Props.h"
#include "model/attributes/Value.h"
#include "model/notes/Content.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeVector.h"

namespace {

constexpr std::string_view kUser = "User";
constexpr std::string_view kSystem = "System";
constexpr std::string_view kDisplayedAttributes = "DisplayedAttributes";

// Every note of the document in preorder from the root.
std::vector<Node*> AllNotes(Hypertext* document)
{
    std::vector<Node*> notes;
    if (!document)
        return notes;
    // The list is complete before the caller sees the first note, so changes made to notes while
    // walking it do not disturb the walk.
    const NodeVector snapshot = document->TreeSnapshot();
    for (size_t i = 0; i < snapshot.size(); ++i)
        notes.push_back(snapshot.at(static_cast<int32_t>(i)));
    return notes;
}

} // namespace

// Made from a document, the object works on the root note; a null document leaves both pointers
// null.
AttributeInfo::AttributeInfo(Hypertext* document)
    : document_(document), note_(document ? document->Root() : nullptr)
{
}

// Dropping const lets one class serve both kinds of caller, but the changing methods stay callable
// on an object made this way.
AttributeInfo::AttributeInfo(const Hypertext* document) : AttributeInfo(const_cast<Hypertext*>(document)) {}

// Table lookups go through the note's document; the note itself is what RenameKeyAttribute and
// CopyAttributesFrom write to.
AttributeInfo::AttributeInfo(const Node* note)
    : document_(note ? note->GetHypertext() : nullptr), note_(const_cast<Node*>(note))
{
}

Props& AttributeInfo::NoAttributes()
{
    static Props empty;
    return empty;
}

bool AttributeInfo::Valid() const { return document_ && document_->IsValid(); }

Props& AttributeInfo::AttributeStorage() const
{
    // Covers both a missing document and a document that answers no table, so callers can use the
    // reference without a test.
    Props* props = document_ ? document_->AttributeStorage() : nullptr;
    return props ? *props : NoAttributes();
}

std::string_view AttributeInfo::WithoutDollar(std::string_view name)
{
    // Strips one sign at most: "$Width" becomes "Width", "$$Width" becomes "$Width", and an empty
    // name passes through. The result views the caller's characters, so it must not outlive them.
    if (!name.empty() && name.front() == '$')
        name.remove_prefix(1);
    return name;
}

// Unlike the overload without arguments, which asks about the document, this one asks about a
// name. An unknown name comes back from GetAttribute as an attribute that is not valid rather than
// as a null pointer; here it becomes null, so callers can test and use it in one step.
Attribute* AttributeInfo::Valid(std::string_view name) const
{
    Attribute* attribute = GetAttribute(name);
    return attribute->IsValid() ? attribute : nullptr;
}

Attribute* AttributeInfo::RootAttribute() const { return AttributeStorage().Root(); }

Attribute* AttributeInfo::GetAttribute(std::string_view name) const
{
    return AttributeStorage().GetAttribute(WithoutDollar(name));
}

Attribute* AttributeInfo::GetNameAttribute() const { return GetAttribute("Name"); }

int64_t AttributeInfo::GetCount() const { return AttributeStorage().GetCount(); }

bool AttributeInfo::HasAttribute(std::string_view name) const
{
    return Valid() && AttributeStorage().Has(name);
}

std::vector<std::string> AttributeInfo::Categories() const { return AttributeStorage().Categories(); }

std::vector<std::string> AttributeInfo::AttributesFor(std::string_view category) const
{
    return AttributeStorage().AttributesFor(category);
}

std::vector<std::string> AttributeInfo::AttributesStartingWith(std::string_view prefix) const
{
    return AttributeStorage().AttributesStartingWith(prefix);
}

std::vector<std::string> AttributeInfo::AttributeNamesContaining(std::string_view text) const
{
    // The document is tested first, so an unusable one gives an empty list without a search.
    return Valid() ? AttributeStorage().AttributesContaining(text) : std::vector<std::string>();
}

std::vector<std::string> AttributeInfo::NumericAttributeNamesContaining(std::string_view text) const
{
    return Valid() ? AttributeStorage().NumericAttributesContaining(text) : std::vector<std::string>();
}

// Answers the name of the direct father in the attribute tree, or an empty string where there is
// none. CategoryForAttribute differs: it asks the attribute itself and answers "General" for an
// unregistered name.
std::string AttributeInfo::GetCategoryFor(std::string_view name) const
{
    Attribute* father = GetAttribute(name)->Father();
    return father ? father->Name() : std::string();
}

std::string AttributeInfo::CategoryForAttribute(std::string_view name) const
{
    Attribute* attribute = Valid(name);
    return attribute ? attribute->Category() : std::string("General");
}

int32_t AttributeInfo::GetAttributeType(std::string_view name) const
{
    return GetAttribute(name)->GetTypeNumber();
}

bool AttributeInfo::IsColorAttribute(std::string_view name) const { return GetAttribute(name)->IsColor(); }
bool AttributeInfo::IsBooleanAttribute(std::string_view name) const
{
    return GetAttribute(name)->IsBoolean();
}
bool AttributeInfo::IsNumberAttribute(std::string_view name) const { return GetAttribute(name)->IsNumber(); }
bool AttributeInfo::IsDateAttribute(std::string_view name) const { return GetAttribute(name)->IsDate(); }
bool AttributeInfo::IsSetAttribute(std::string_view name) const { return GetAttribute(name)->IsSet(); }
bool AttributeInfo::IsListAttribute(std::string_view name) const { return GetAttribute(name)->IsList(); }
bool AttributeInfo::IsIntervalAttribute(std::string_view name) const
{
    return GetAttribute(name)->IsInterval();
}

bool AttributeInfo::IsDictionaryAttribute(std::string_view name) const
{
    return GetAttribute(name)->IsDictionaryAttribute();
}

// From here to IsDeprecated an unregistered name answers false outright. The type tests above pass
// the question to the shared null attribute instead, so their answer for such a name is whatever
// that object gives.
bool AttributeInfo::IsStringAttribute(std::string_view name) const
{
    Attribute* attribute = Valid(name);
    return attribute && attribute->IsString();
}

bool AttributeInfo::IsURLAttribute(std::string_view name) const
{
    Attribute* attribute = Valid(name);
    return attribute && attribute->IsURL();
}

bool AttributeInfo::IsActionAttribute(std::string_view name) const
{
    Attribute* attribute = Valid(name);
    return attribute && attribute->IsAction();
}

bool AttributeInfo::IsDeprecated(std::string_view name) const
{
    Attribute* attribute = Valid(name);
    return attribute && attribute->IsDeprecated();
}

bool AttributeInfo::IsSequential(std::string_view name) const
{
    return Valid() && GetAttribute(name)->IsSequential();
}

bool AttributeInfo::IsStyledText(std::string_view name) const
{
    Attribute* attribute = GetAttribute(name);
    // The comparison uses the attribute's own name, so "$Text" and "Text" are treated alike, while
    // other string attributes answer false.
    return attribute->IsString() && attribute->Name() == "Text";
}

bool AttributeInfo::IsMultiLineAttribute(std::string_view name) const
{
    Attribute* attribute = GetAttribute(name);
    return attribute->IsString() || attribute->IsAction() || attribute->IsList() || attribute->IsSet()
        || attribute->IsDictionaryAttribute();
}

bool AttributeInfo::AttributeIsEditable(std::string_view name) const
{
    return GetAttribute(name)->IsEditable();
}

// The shared null attribute is never changed: every change below needs a registered name.

void AttributeInfo::MakeAttributeReadOnly(std::string_view name, bool readOnly) const
{
    if (Attribute* attribute = Valid(name))
        attribute->SetEditable(!readOnly);
}

void AttributeInfo::AttributeCannotInherit(std::string_view name) const
{
    if (Attribute* attribute = Valid(name))
        attribute->CanInherit(false);
}

void AttributeInfo::BeSequential(std::string_view name, bool flag) const
{
    Attribute* attribute = Valid(name);
    // Needs a usable document as well as a registered name, matching the document test in
    // IsSequential; the other setters here test the name alone.
    if (Valid() && attribute)
        attribute->BeSequential(flag);
}

void AttributeInfo::SetDefault(std::string_view name, std::string_view text) const
{
    if (Attribute* attribute = Valid(name))
        attribute->SetDefault(text);
}

void AttributeInfo::SetDefaultBooleanValueOf(std::string_view name, bool flag) const
{
    if (Attribute* attribute = Valid(name))
        attribute->SetDefault(Value::ForBoolean(flag));
}

void AttributeInfo::SetDefaultDoubleValueOf(std::string_view name, double number) const
{
    if (Attribute* attribute = Valid(name))
        attribute->SetDefault(Value::ForDouble(number));
}

void AttributeInfo::SetDescription(std::string_view name, std::string_view text) const
{
    if (Attribute* attribute = Valid(name))
        attribute->SetDescription(text);
}

void AttributeInfo::SetSuggestedValues(std::string_view name, std::string_view text) const
{
    if (Attribute* attribute = Valid(name))
        attribute->SuggestedValues(text);
}

void AttributeInfo::SetLines(std::string_view name, int64_t lines) const
{
    if (Attribute* attribute = Valid(name))
        attribute->SetLines(lines);
}

std::string AttributeInfo::GetDefaultValueOf(std::string_view name) const
{
    Attribute* attribute = Valid(name);
    if (!attribute)
        return {};
    // The default is asked for the root note, not for the note this object was made from. The
    // answer is the value's XML text, which the boolean and double getters below parse again.
    const Value* value = attribute->GetDefaultValue(document_ ? document_->Root() : nullptr);
    return value ? value->AsXML() : std::string();
}

bool AttributeInfo::GetDefaultBooleanValueOf(std::string_view name) const
{
    // An unregistered name is false before any text is parsed; GetDefaultDoubleValueOf answers 0.0
    // in the same case.
    return Valid(name) && ActionResult(GetDefaultValueOf(name)).IsTrue();
}

double AttributeInfo::GetDefaultDoubleValueOf(std::string_view name) const
{
    return Valid(name) ? ActionResult(GetDefaultValueOf(name)).AsDouble() : 0.0;
}

std::string AttributeInfo::SuggestedValues(std::string_view name) const
{
    return GetAttribute(name)->SuggestedValues();
}

int64_t AttributeInfo::Lines(std::string_view name) const { return GetAttribute(name)->Lines(); }

std::string AttributeInfo::Description(std::string_view name) const
{
    return GetAttribute(name)->Description();
}

std::string AttributeInfo::DescriptionFromFile(std::string_view name) const
{
    if (Invalid())
        return {};
    Attribute* attribute = GetAttribute(name);
    // A description set on the attribute wins, and the resource file is not read at all then.
    // Otherwise the file is read anew on each call.
    if (std::string own = attribute->Description(); !own.empty())
        return own;
    const std::string text = SFile::ResourceFile("Attributes.txt").Read();
    // The closing newline makes the match cover the whole rest of the line: for "Width" the header
    // is the eight characters "%%Width\n", which a line "%%WidthMax" does not contain.
    const std::string header = "%%" + attribute->Name() + "\n";
    const size_t found = text.find(header);
    if (found == std::string::npos)
        return {};
    std::string description = text.substr(found + header.size());
    // Two cuts leave the first line of the section: "Wide\nMore\n---" becomes "Wide\nMore\n" and
    // then "Wide". A marker that is absent gives npos, and substr then keeps everything, so a last
    // section without "---" still works.
    description = description.substr(0, description.find("---"));
    return description.substr(0, description.find('\n'));
}

Attribute* AttributeInfo::CreateBasicAttribute(
    std::string_view name, std::string_view category, bool editable, Type type) const
{
    return AttributeStorage().CreateBasicAttribute(name, category, editable, type);
}

Attribute* AttributeInfo::CreatePreferenceAttribute(
    std::string_view name, std::string_view category, int32_t kind, bool editable, Type type) const
{
    return AttributeStorage().CreatePreferenceAttribute(name, category, kind, editable, type);
}

Attribute* AttributeInfo::AddAttribute(Attribute* attribute) const
{
    return AttributeStorage().AddAttribute(attribute);
}

Attribute* AttributeInfo::RemoveAttribute(Attribute* attribute) const
{
    // With an unusable document nothing is removed and the answer is null.
    return Invalid() ? nullptr : AttributeStorage().RemoveAttribute(attribute);
}

// Renames the definition first, then walks the notes. If the table refuses the name, the method
// answers false before any note is touched.
bool AttributeInfo::RenameAttribute(Attribute* attribute, std::string_view name) const
{
    if (!attribute || !attribute->IsValid())
        return false;
    // A copy is needed: after the rename the attribute answers its new name, and the old one is
    // still required to find the notes' entries.
    const std::string oldName = attribute->Name();
    if (!AttributeStorage().Rename(attribute, name))
        return false;
    // Read back from the attribute rather than taken from the argument, so the notes follow the
    // name the attribute really bears. If it is unchanged, the walk over all notes is skipped and
    // the rename still counts as done.
    const std::string newName = attribute->Name();
    if (newName == oldName)
        return true;
    // Values are filed by name: each note's entry moves to the new name, keeping every
    // value (also one equal to the default) and the note's single entry.
    for (Node* note : AllNotes(document_)) {
        // A note without a property list is passed over, and a change is announced just for notes
        // where Rekey reports success.
        if (PropertyList* values = note->Properties(); values && values->Rekey(oldName, attribute, note))
            note->Changed(attribute);
        // Runs for every note, even one whose values were not refiled, because its list of
        // displayed attributes can name the attribute without the note holding a value for it.
        AttributeInfo(note).RenameKeyAttribute(oldName, newName);
    }
    return true;
}

void AttributeInfo::RenameKeyAttribute(std::string_view oldName, std::string_view newName) const
{
    if (!note_ || !document_)
        return;
    // The displayed attributes are one string separated by semicolons. An empty list, or one that
    // lacks the old name, returns before Set, so such a note is not written to.
    const std::string shown = note_->GetString(kDisplayedAttributes);
    if (shown.empty())
        return;
    ArgList names(shown, ';');
    const int position = names.IndexOf(oldName);
    if (position < 0)
        return;
    // The new name takes the old one's place in the order. Renaming "Color" to "Tint" in
    // "Width;Color;Height" finds position 1, gives "Width;Tint;Color;Height" and, after the
    // removal, "Width;Tint;Height".
    names.Insert(position, std::string(newName));
    names.Remove(oldName);
    note_->Set(kDisplayedAttributes, names.ToString(";"));
}

Attribute* AttributeInfo::Category(std::string_view name) const
{
    // Categories live in the same table as attributes, so an ordinary lookup finds them; callers
    // must test the answer for null.
    Attribute* category = AttributeStorage().GetAttribute(name);
    return category->IsValid() ? category : nullptr;
}

bool AttributeInfo::HasUserAttributes() const { return CountUserAttributes() > 0; }

int32_t AttributeInfo::CountUserAttributes() const
{
    Attribute* user = Category(kUser);
    // Counts direct children, hidden ones included, so the number can be larger than the number of
    // names in UserAttributeList.
    return user ? static_cast<int32_t>(AttributeStorage().Children(user).size()) : 0;
}

std::string AttributeInfo::UserAttribute(int32_t index) const
{
    Attribute* user = Category(kUser);
    if (!user || index < 0)
        return {};
    const std::vector<Attribute*> children = AttributeStorage().Children(user);
    // The index counts from zero: with three children, 0 to 2 give names, while 3 or a negative
    // index gives an empty string. The children are fetched anew on each call, so an index holds
    // just as long as the table is unchanged.
    return static_cast<size_t>(index) < children.size() ? children[static_cast<size_t>(index)]->Name()
                                                        : std::string();
}

std::string AttributeInfo::UserAttributeList() const
{
    ArgList names;
    if (Attribute* user = Category(kUser)) {
        for (Attribute* attribute : AttributeStorage().Children(user)) {
            // Hidden attributes are left out here but still take up an index in UserAttribute, so
            // positions in this list need not match those indexes.
            if (!attribute->IsHidden())
                names.push_back(attribute->Name());
        }
    }
    return names.ToString(";");
}

void AttributeInfo::EachUserAttribute(const std::function<void(Attribute*)>& block) const
{
    Attribute* user = Category(kUser);
    if (!user)
        return;
    // Walks all descendants, where the count and the list above stop at direct children.
    // Descendants is called once, before the block first runs.
    for (Attribute* attribute : AttributeStorage().Descendants(user))
        block(attribute);
}

int32_t AttributeInfo::CountSystemAttributes() const
{
    Attribute* system = Category(kSystem);
    if (!system)
        return 0;
    // Categories are nodes of the same tree, so they have to be filtered out or they would be
    // counted along with the attributes they hold.
    const auto shownLeaf = [](const Attribute& attribute) {
        return attribute.VisibleInEditor() && !attribute.IsAttributeCategory();
    };
    return static_cast<int32_t>(AttributeStorage().Descendants(system, shownLeaf).size());
}

bool AttributeInfo::ValidAttributeName(std::string_view name)
{
    return Attribute::IsValidAttributeName(name);
}

void AttributeInfo::SortAttributes() const
{
    if (Valid())
        AttributeStorage().Sort();
}

void AttributeInfo::CopyAttributesFrom(const Node* source) const
{
    // Both notes are needed; if either is null, nothing is copied.
    if (!source || !note_)
        return;
    // The walk covers the attributes in this object's own table, not the source's list of values.
    for (Attribute* attribute : AttributeStorage().Descendants(RootAttribute())) {
        // Passes over attributes the source has no immediate value for, those that cannot inherit,
        // categories, and "Container", so the copy does not overwrite the target's own container.
        if (!source->DoGetImmediate(attribute) || !attribute->CanInherit() || attribute->IsAttributeCategory()
            || attribute->Name() == "Container")
            continue;
        // The target gets a clone, so the two notes do not share one value object.
        note_->Set(attribute, attribute->ClonedValueFor(source));
    }
    // Height and Width are set outside the loop, so they are copied whether or not the tests above
    // let them through.
    note_->Set("Height", source->CreateClonedValue("Height"));
    note_->Set("Width", source->CreateClonedValue("Width"));
    const Content* text = source->GetContent();
    // An empty source text leaves the target's text as it was, and EnsureContent is not called
    // then.
    if (text && !text->GetText().empty())
        note_->EnsureContent().SetText(text->GetText());
}
