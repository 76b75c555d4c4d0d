/*
 * Turns the description of an adornment into attribute values on an existing note, inside one
 * change scope that lasts until Set returns. Colour, name and name style are written or removed
 * directly, the remaining attributes go through the inheritance-aware writes of the base class,
 * and the prototype is attached last.
 */
#include "model/attributes/AdornmentSpec.h"

#include "model/attributes/NodeDefaults.h"
#include "model/links/StChanges.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"

void AdornmentSpec::Set(Node* note) const
{
    StChanges scope(note);
    NodeFacade facade(note);
    // Unlike a note's, an adornment's "normal" is written as it stands.
    if (facade.GetString("Color") != Color)
        facade.Set("Color", Color);
    // The name is set on the note itself, not through the facade, hence the check first.
    if (facade.Valid())
        note->SetName(name);
    if (NameColor == "automatic")
        facade.Remove("NameColor");
    else
        facade.Set("NameColor", NameColor);
    // Zero removes the attribute, whereas another unlisted number, such as 5, is stored as
    // "Normal".
    if (NameAlignment != 0)
        facade.Set("NameAlignment", AlignmentString());
    else
        facade.Remove("NameAlignment");
    SetTextsIfNotInherited(note, {{"OnAdd", OnAdd}, {"Rule", Rule}, {"AgentQuery", AgentQuery}});
    SetIfNotInheritedInt(note, "AgentPriority", AgentPriority);
    SetTextsIfNotInherited(note,
        {{"Sort", Sort}, {"SortAlso", SortAlso}, {"SortTransform", SortTransform},
            {"SortAlsoTransform", SortAlsoTransform}});
    SetFlagsIfNotInherited(note,
        {{"SortBackward", SortBackward}, {"SortBackwardAlso", SortBackwardAlso},
            {"AgentCaseSensitive", AgentCaseSensitive}, {"IsPrototype", isPrototype}, {"Lock", Lock},
            {"Sticky", Sticky}});
    SetPrototype(note, prototype);
}

bool AdornmentSpec::UsesDefaultValue(const Node* note, std::string_view name) const
{
    return note && NodeDefaults(note).UsesDefault(name);
}

std::string AdornmentSpec::AlignmentString() const
{
    switch (NameAlignment) {
    case 1: return "Center";
    case -1: return "Right";
    case -2: return "Left";
    default: return "Normal";
    }
}
