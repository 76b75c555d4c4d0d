// The half of the note actions that belongs to adornments: entering and leaving them,
// smart adornments pulling notes on and pushing them off, geographic ones marking notes
// for an update, and keeping a container's adornments behind its notes.
#include "model/notes/NodeActions.h"

#include "language/core/Action.h"
#include "language/core/ActionResult.h"
#include "language/core/MatchList.h"
#include "model/links/StChanges.h"
#include "model/notes/AdornmentList.h"
#include "model/notes/Node.h"
#include "model/notes/NodePosition.h"

#include <vector>

void NodeActions::SortAdornments() const
{
    if (Invalid())
        return;
    const NodeVector adornments = AdornmentList(note_).Adornments();
    if (adornments.empty())
        return;
    Node* anchor = YoungestSon();
    const std::vector<Node*> order(adornments.begin(), adornments.end());
    // Going from last to first with a fixed anchor keeps the adornments in order, as each lands in
    // front of the one moved before it. With children N1 A1 N2 A2, A2 is already last, so the
    // anchor steps back to N2; A1 then goes behind N2, giving N1 N2 A1 A2.
    for (auto at = order.rbegin(); at != order.rend(); ++at) {
        Node* adornment = *at;
        if (anchor == adornment) {
            anchor = anchor->ElderBrother();
            continue;
        }
        // The current coordinates are handed over so that only the order among the children
        // changes, not the place on the map.
        NodePosition(adornment).DoMoveToInternal(
            note_, anchor, adornment->GetDouble("Xpos"), adornment->GetDouble("Ypos"));
    }
}

void NodeActions::OnAdornment(Node* adornment, MatchList& matches) const
{
    matches.CurrentAdornment(adornment);
    OnAdd(adornment, matches);
}

namespace {

// The per-container count answers for a container without adornments, which most are,
// without walking its children.
bool HasAdornments(const Node* container)
{
    // The count is read from the original, so an alias of a container answers as its original
    // does.
    return container && container->GetOriginal()->AdornmentChildCount() > 0;
}

} // namespace

void NodeActions::OnAdornments() const
{
    if (!HasAdornments(Father()) || IsBeingDragged())
        return;
    // Runs OnAdd for every adornment the note lies on, including those it already lay on before.
    // Each gets a fresh environment, so one adornment's code cannot affect the next through it.
    for (Node* adornment : AdornmentList(note_).OnAdornments()) {
        MatchList matches;
        OnAdornment(adornment, matches);
    }
}

void NodeActions::OnAdornments(const NodeVector& previousAdornments) const
{
    // A note with previous adornments goes on even when its container has none now, because the
    // ones it left still owe it their OnRemove.
    if (!Father() || (previousAdornments.empty() && !HasAdornments(Father())) || IsBeingDragged()
        || ActionsAreInhibited() || IsBeingRead())
        return;
    const NodeVector current = AdornmentList(note_).OnAdornments();
    // With A and B before and B and C now, A runs OnRemove, C runs OnAdd and B runs nothing.
    for (Node* left : previousAdornments) {
        if (current.HasNode(left))
            continue;
        MatchList matches;
        matches.CurrentAdornment(left);
        OnRemove(left, matches);
    }
    for (Node* entered : current) {
        if (previousAdornments.HasNode(entered))
            continue;
        MatchList matches;
        OnAdornment(entered, matches);
    }
}

bool NodeActions::MoveOnto(Node* adornment, MatchList& matches) const
{
    // A note already on the adornment keeps its position, and OnAdd does not run again.
    if (!adornment || AdornmentList(note_).OnAdornment(adornment))
        return false;
    note_->SetDouble("Xpos", adornment->GetDouble("Xpos"));
    note_->SetDouble("Ypos", adornment->GetDouble("Ypos"));
    OnAdornment(adornment, matches);
    return true;
}

bool NodeActions::MoveOff(Node* adornment, int32_t index, MatchList& matches) const
{
    NodeVector left;
    return MoveOff(adornment, index, matches, left);
}

bool NodeActions::MoveOff(Node* adornment, int32_t index, MatchList& matches, NodeVector& left) const
{
    if (!adornment || !AdornmentList(note_).OnAdornment(adornment))
        return false;
    left.push_back(adornment);
    // Each step of the index shifts the note by 0.1 both ways, so notes pushed off in turn do not
    // cover each other. An adornment at 2, 1 with width 5 and index 3 gives 2 + 5 + 0.5 + 0.3 =
    // 7.8 across and 1.3 down.
    note_->SetDouble("Xpos",
        adornment->GetDouble("Xpos") + adornment->GetDouble("Width") + 0.5 + index * 0.1);
    note_->SetDouble("Ypos", adornment->GetDouble("Ypos") + index * 0.1);
    // Overlapping adornments could hand the note back and forth for ever: each is left
    // at most once.
    for (Node* next : AdornmentList(note_).OnAdornments()) {
        // Only one further adornment is handled here: the recursive call moves the note, which
        // makes this list out of date, and does its own search from the new position.
        if (!left.HasNode(next)) {
            MoveOff(next, 0, matches, left);
            break;
        }
    }
    return true;
}

NodeVector NodeActions::SmartAdornments() const { return AdornmentList(note_).SmartAdornments(); }

NodeVector NodeActions::GeographicAdornments() const { return AdornmentList(note_).GeographicAdornments(); }

NodeVector NodeActions::MovableChildren() const
{
    return CollectChildren([](Node* child) {
        const NodeFacade facade(child);
        return !facade.IsAdornment() && !facade.IsSeparator() && !facade.IsLocked();
    });
}

NodeVector NodeActions::MovableSiblingsWithCoordinates() const
{
    Node* parent = Father();
    if (!parent)
        return {};
    NodeVector result;
    // Going through the parent's movable children already leaves out adornments, separators and
    // locked notes.
    for (Node* sibling : NodeActions(parent).MovableChildren()) {
        if (sibling->GetDouble("Latitude") != 0 && sibling->GetDouble("Longitude") != 0)
            result.push_back(sibling);
    }
    return result;
}

bool NodeActions::NoSmartAdornments()
{
    // Both lists are emptied first so that an early return leaves nothing from a previous pass.
    // The children are collected only once a smart adornment is known to exist.
    smartAdornments_.clear();
    movableChildren_.clear();
    if (!Son())
        return true;
    smartAdornments_ = SmartAdornments();
    if (!smartAdornments_.empty())
        movableChildren_ = MovableChildren();
    return smartAdornments_.empty() || movableChildren_.empty();
}

bool NodeActions::SatisfiesQuery(Node* note, MatchList& matches, Node* adornment) const
{
    const std::string query = adornment ? adornment->GetString("AgentQuery") : std::string();
    if (query.empty())
        return false;
    // Any result that is not false counts as a match. A missing adornment or an empty query never
    // matches, which MoveIfRequired treats as a reason to push the note off.
    return !Action::EvaluateAction(note, query, matches, adornment->GetBoolean("AgentCaseSensitive")).IsFalse();
}

int32_t NodeActions::MoveIfRequired(Node* note, Node* adornment, int32_t index) const
{
    MatchList matches;
    matches.CurrentAdornment(adornment);
    const NodeActions actions(note);
    if (SatisfiesQuery(note, matches, adornment)) {
        // The environment the query ran in is passed on, so the adornment's OnAdd starts with what
        // the query left there.
        actions.MoveOnto(adornment, matches);
        return index;
    }
    // The index grows only when a note really moved, so the staggered row has no gaps.
    return actions.MoveOff(adornment, index, matches) ? index + 1 : index;
}

void NodeActions::RunSmartAdornments()
{
    if (NoSmartAdornments())
        return;
    {
        // The block closes the change batch before the cleanup below begins.
        const StChanges batch(note_);
        int32_t index = 0;
        for (Node* child : movableChildren_) {
            // Adornments are tried in list order against the child's current position, so a later
            // one can move a child that an earlier one has just placed. The index runs on across
            // all pairs.
            for (Node* adornment : smartAdornments_)
                index = MoveIfRequired(child, adornment, index);
        }
    }
    for (Node* adornment : smartAdornments_)
        adornment->Cleanup(false);
}

void NodeActions::RunGeographicAdornments()
{
    // This reuses the scratch list of the smart adornment pass, so the two passes must not overlap
    // on one object.
    movableChildren_ = MovableSiblingsWithCoordinates();
    if (movableChildren_.empty())
        return;
    const StChanges batch(note_);
    for (Node* sibling : movableChildren_) {
        if (!NodeFacade(sibling).IsAdornment() && !AdornmentList(sibling).OnGeographicAdornments().empty())
            sibling->NeedsGeographicUpdate(true);
    }
}
