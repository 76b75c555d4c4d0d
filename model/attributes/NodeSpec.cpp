/*
 * Turns a prepared description into writes on one note. The name goes first, then the texts and
 * flags, the colour, the kind and the shown attributes; the prototype is linked last, after the
 * note's own values are in place. "normal" for the colour and "*default" for the shown attributes
 * are markers: they remove the note's own value and are not stored themselves.
 */
#include "model/attributes/NodeSpec.h"

#include "foundation/lists/SetList.h"
#include "model/links/ChangeFacets.h"
#include "model/notes/Node.h"
#include "model/notes/NodeAccess.h"
#include "model/notes/NodeFacade.h"

namespace {

constexpr std::string_view kNormal = "normal";
constexpr std::string_view kDefaultList = "*default";

} // namespace

void NodeSpec::Set(Node* note) const
{
    NodeFacade facade(note);
    if (facade.Valid())
        note->SetName(name);
    SetTextsIfNotInherited(note,
        {{"OnAdd", OnAdd}, {"Rule", Rule}, {"DisplayExpression", DisplayExpression}, {"Sort", Sort},
            {"SortAlso", SortAlso}, {"SortTransform", SortTransform},
            {"SortAlsoTransform", SortAlsoTransform}});
    SetFlagsIfNotInherited(note,
        {{"SortBackward", SortBackward}, {"SortBackwardAlso", SortBackwardAlso}, {"Separator", Separator},
            {"IsTemplate", IsTemplate}});
    SetColor(note);
    facade.SetBoolean("IsPrototype", isPrototype);
    SetDisplayedAttributes(note);
    if (NodeAccess(note).ChildCount() != 0)
        facade.Changed(ChangeFacet::kChildren);
    SetPrototype(note, prototype);
}

void NodeSpec::DoChoosePrototype(PDialog*, Node* note) { prototype = note; }

// "normal" means the note's own colour goes, so it shows the inherited one.
void NodeSpec::SetColor(Node* note) const
{
    NodeFacade facade(note);
    if (Color == kNormal) {
        facade.Remove("Color");
        return;
    }
    // A colour the note already answers is not written a second time.
    if (facade.GetString("Color") != Color)
        facade.Set("Color", Color);
}

// "*default" alone removes the note's own list. Inside a longer list, such as "Width;*default",
// the marker is dropped and "Width" is stored.
void NodeSpec::SetDisplayedAttributes(Node* note) const
{
    NodeFacade facade(note);
    if (DisplayedAttributes == kDefaultList) {
        facade.Remove("DisplayedAttributes");
        return;
    }
    SetList names(DisplayedAttributes, ';');
    names.do_remove(kDefaultList);
    facade.Set("DisplayedAttributes", names.ToString(";"));
}
