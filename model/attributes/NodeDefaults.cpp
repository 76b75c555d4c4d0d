/*
 * Answers attribute defaults for one note and tells whether the note departs from them. Names are
 * looked up through AttributeInfo for the note; an unknown or invalid attribute gives null, empty
 * text, 0 or false, and the setters then do nothing. HasImmediate judges a single note together
 * with its original, and UsesDefault repeats that judgement along the prototype chain.
 */
#include "model/attributes/NodeDefaults.h"

#include "app/preferences/Config.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Value.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"

#include <unordered_set>

NodeDefaults::NodeDefaults(const Node* note) : note_(note) {}

// The configuration does not depend on which note is held; the note only decides whether there is
// an answer.
Config* NodeDefaults::GetConfiguration() const { return note_ ? Hypertext::GetConfiguration() : nullptr; }

int32_t NodeDefaults::UniqueValueLimit() const
{
    const Config* config = GetConfiguration();
    return config ? config->UniqueValueLimit() : 0;
}

Attribute* NodeDefaults::GetAttribute(std::string_view name) const
{
    return AttributeInfo(note_).GetAttribute(name);
}

const Value* NodeDefaults::GetDefault(std::string_view name) const
{
    Attribute* attribute = GetAttribute(name);
    return attribute && attribute->IsValid() ? attribute->GetDefaultValue(note_) : nullptr;
}

std::string NodeDefaults::GetDefaultAsString(std::string_view name) const
{
    const Value* value = GetDefault(name);
    return value ? value->AsString() : std::string();
}

double NodeDefaults::GetDefaultAsDouble(std::string_view name) const
{
    const Value* value = GetDefault(name);
    return value ? value->AsDouble() : 0.0;
}

bool NodeDefaults::GetDefaultAsBoolean(std::string_view name) const
{
    const Value* value = GetDefault(name);
    return value && value->AsBoolean();
}

bool NodeDefaults::UsesDefault(std::string_view name) const
{
    Attribute* attribute = GetAttribute(name);
    // An unknown name answers false here, whereas the overload below answers true for a null
    // attribute, since no step then holds a value.
    return attribute && attribute->IsValid() && UsesDefault(attribute);
}

bool NodeDefaults::UsesDefault(const Attribute* attribute) const
{
    std::unordered_set<const Node*> visited;
    // Begins with the note itself; the visited set ends the walk if the prototypes form a loop.
    for (const Node* step = note_; step && visited.insert(step).second; step = step->GetPrototype()) {
        if (NodeDefaults(step).HasImmediate(attribute))
            return false;
    }
    return true;
}

void NodeDefaults::SetDefaultValue(std::string_view name, std::string_view text) const
{
    Attribute* attribute = GetAttribute(name);
    // Changes the attribute's default, not a value stored in this note.
    if (attribute && attribute->IsValid())
        attribute->SetDefault(text);
}

void NodeDefaults::SetDefaultAsBoolean(std::string_view name, bool flag) const
{
    Attribute* attribute = GetAttribute(name);
    if (attribute && attribute->IsValid())
        attribute->SetDefault(Value::ForBoolean(flag));
}

bool NodeDefaults::HasImmediate(std::string_view name) const { return HasImmediate(GetAttribute(name)); }

bool NodeDefaults::HasImmediate(const Attribute* attribute) const
{
    if (!note_ || !attribute || !attribute->IsValid())
        return false;
    const Value* fallback = attribute->GetTheDefaultValue();
    const auto differs = [&](const Node* holder) {
        const Value* own = holder->DoGetImmediate(attribute);
        // A stored value equal to the default does not count: with default "red", a stored "red"
        // answers false and "blue" true. Without a default, whatever is stored counts.
        return own && !(fallback && own->compare(*fallback) == 0);
    };
    // The pointer test saves asking the same note twice when it is no alias.
    return differs(note_) || (note_->GetOriginal() != note_ && differs(note_->GetOriginal()));
}
