/*
 * Repairs the identities, inheritance and composites of a document that is already in memory.
 * Check stops certain attributes inheriting, then walks the notes from the root in Next order and
 * renumbers repeats. The composite check is a separate pass that runs one cleanup per note and
 * gathers the answers into one flag.
 */
#include "model/links/HypertextChecker.h"

#include "model/attributes/AttributeInfo.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeAccess.h"
#include "model/notes/NodeID.h"
#include "model/notes/NodePosition.h"
#include "platform/log/Log.h"

#include <string>
#include <unordered_set>

bool HypertextChecker::CheckForAccidentalComposites() const
{
    bool changed = false;
    // The cleanup stands to the left of the ||, so it still runs for later containers once one has
    // reported a change.
    Apply([this, &changed](Node* note) { changed = CleanupAccidentalComposite(note) || changed; });
    return changed;
}

void HypertextChecker::Check() const
{
    if (Invalid())
        return;
    for (std::string_view name : {"Xpos", "Ypos", "ID", "Creator", "Created"})
        CantInherit(name);
    // Only numbers count: a note sharing a number with an earlier one is renumbered,
    // whoever made either. The root comes first and keeps its identity.
    std::unordered_set<uint32_t> taken;
    for (Node* note = Root(); note; note = note->Next()) {
        uint32_t number = note->GetID().GetID();
        if (taken.count(number))
            number = FixID(note);
        // The fresh number is recorded as well: with notes numbered 5 and 5, the second is
        // renumbered and its new number is then taken for the notes that follow.
        taken.insert(number);
    }
}

uint32_t HypertextChecker::FixID(Node* note) const
{
    if (!note)
        return 0;
    note->SetID(NodeID(GetHypertext()));
    return note->GetID().GetID();
}

void HypertextChecker::CantInherit(std::string_view name) const
{
    if (Valid())
        AttributeInfo(GetHypertext()).AttributeCannotInherit(name);
}

bool HypertextChecker::CleanupAccidentalComposite(Node* container) const
{
    const NodeAccess access(container);
    if (access.Invalid() || access.ChildCount() == 0)
        return false;
    const NodePosition position(container);
    const bool overlap = access.AnyChild([&position](Node* child) {
        const NodeFacade note(child);
        // Marked children are not tested, so a container whose children all carry the mark answers
        // false on a second run.
        if (note.IsAdornment() || note.IsSeparator() || note.GetBoolean("NeverComposite"))
            return false;
        return position.ChildNotAdornmentAt(NodePosition(child).GetMapRect(), child) != nullptr;
    });
    if (!overlap)
        return false;
    access.ApplyToChildren([](Node* child) { child->SetBoolean("NeverComposite", true); });
    platform::Log::Write("HypertextChecker", "Cleanup " + container->Name());
    return true;
}
