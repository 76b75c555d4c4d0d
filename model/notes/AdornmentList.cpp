/*
 * Answers from map rectangles and sibling order which adornments concern a note. The smart and
 * geographic lists are filters over the note's child adornments, while OnAdornments picks from the
 * adornments of its parent. OnAdornment adds the sibling and separator rules to Overlaps. The
 * object holds just the note pointer, so each question reads the tree again.
 */
#include "model/notes/AdornmentList.h"

#include "model/notes/Node.h"
#include "model/notes/NodeAccess.h"
#include "model/notes/NodeCollections.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodePosition.h"

NodeVector AdornmentList::Adornments() const { return NodeCollections(note_).Adornments(); }

int32_t AdornmentList::AdornmentCount() const { return static_cast<int32_t>(Adornments().size()); }

NodeVector AdornmentList::SmartAdornments() const
{
    return Adornments().Collect([](Node* adornment) {
        const NodeFacade facade(adornment);
        // Adornment::Cleanup makes the same test before it arranges notes, so the two must change
        // together.
        return !facade.GetString("AgentQuery").empty() && facade.GetLong("AgentPriority") >= 0;
    });
}

NodeVector AdornmentList::GeographicAdornments() const
{
    return Adornments().Collect([](Node* adornment) {
        const NodeFacade facade(adornment);
        // One nonzero coordinate is enough: longitude 0 with latitude 51.5 is kept, while 0 and 0
        // counts as no place.
        return facade.GetDouble("Longitude") != 0 || facade.GetDouble("Latitude") != 0;
    });
}

Node* AdornmentList::FindAdornment() const
{
    const NodeFacade note(note_);
    if (note.Invalid() || note.IsRoot())
        return nullptr;
    Node* found = nullptr;
    note.ApplyToChildren([&](Node* child) {
        if (!found && child->IsAdornment() && Overlaps(child))
            found = child;
    });
    return found;
}

NodeVector AdornmentList::OnAdornments() const
{
    NodeVector answer;
    const NodeFacade note(note_);
    if (note.Invalid() || !note.Father())
        return answer;
    const bool isAdornment = note.IsAdornment();
    const int64_t order = note_->GetSiblingOrder();
    const NodeVector candidates = AdornmentList(note.Father()).Adornments().reverse();
    for (Node* candidate : candidates) {
        if (candidate == note_)
            continue;
        // For an adornment at order 2 with others at 1 and 4, the one at 1 is skipped and the one
        // at 4 is tested. Other notes are tested against both.
        if (isAdornment && candidate->GetSiblingOrder() < order)
            continue;
        if (OnAdornment(candidate))
            answer.push_back(candidate);
    }
    return answer;
}

NodeVector AdornmentList::OnGeographicAdornments() const
{
    return OnAdornments().Collect(
        [](Node* adornment) { return NodeAccess(adornment).IsGeographicAdornment(); });
}

// The argument is not tested for being an adornment, so the caller must pass one.
bool AdornmentList::OnAdornment(const Node* adornment) const
{
    if (!adornment)
        return false;
    const NodeFacade note(note_);
    return note.Valid() && note.Father() == NodeFacade(adornment).Father() && !note.IsSeparator()
        && Overlaps(adornment);
}

bool AdornmentList::Overlaps(const Node* other) const
{
    const NodeFacade note(note_);
    const NodeFacade that(other);
    if (note.Invalid() || that.Invalid() || note.IsHidden() || that.IsHidden())
        return false;
    return NodePosition(note_).GetMapRect().Overlaps(NodePosition(other).GetMapRect());
}
