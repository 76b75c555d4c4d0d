/*
 * Answers geometry questions about a note on its container's map, searches that map for free
 * places, and moves notes through the tree. A search asks one facade of the container, whose first
 * child query copies the children's rectangles into a quadtree that its later queries reuse. A
 * move runs from the DoMoveTo forms into MoveInternal, which has InitializePosition write the
 * coordinates and relink the note before container and adornment actions run. The adornments a
 * note is leaving are read from the note itself, where RememberOldAdornments puts them.
 */
#include "model/notes/NodePosition.h"

#include "map/quadtree/VylQuadTree.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/NodeDefaults.h"
#include "model/attributes/ValueReclaimer.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/AdornmentList.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeActions.h"
#include "platform/log/Log.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// Two notes whose facing edges lie this near each other touch.
constexpr double kTouchingDistance = 0.125;
// Added to each side of both rectangles, so notes up to 0.2 apart pass the first, coarse test of
// IsTouching and kTouchingDistance then decides.
constexpr double kTouchingMargin = 0.1;
// The free-place search: rows tried, and how far right a row is tried.
constexpr int kSearchRows = 50;
// Measured from the left edge of the start rectangle to that of the candidate, so the last
// candidate of a row may reach further right by its own width.
constexpr double kSearchRowWidth = 48;
constexpr double kGap = 0.5;

// The rectangle grown by 5% of its width on the left and right and 5% of its height on
// top and bottom, so that notes that nearly touch count as in the way.
SRect GrownByFivePercent(const SRect& rect)
{
    SRect grown = rect;
    grown.Inflate(rect.Width() * 0.05, rect.Height() * 0.05);
    return grown;
}

// An elder counts only when it is a valid, visible note.
Node* UsableElder(Node* elder) { return elder && elder->IsValid() && !elder->IsHidden() ? elder : nullptr; }

// A child as one search sees it: its rectangle and kind, read once when the search asks
// its first question, so that the thousands of overlap tests of a search read no values.
struct PlacedChild {
    Node* note = nullptr;
    SRect rect;
    bool adornment = false;

    SRect Rect() const { return rect; }
};

// Overrides the making of quadrants so that a subdivided tree consists of this same type at every
// depth.
class PlacedChildTree : public VylQuadTree<PlacedChild> {
public:
    using VylQuadTree::VylQuadTree;

protected:
    std::unique_ptr<VylQuadTree> CreateSubtreeFor(const SRect& bounds) const override
    {
        return std::make_unique<PlacedChildTree>(bounds);
    }
};

// The first accepted child overlapping the rectangle, in the order the map's quadtree
// lists them: a node's own children first, then its quadrants'.
template <class Accept>
Node* FirstOverlapping(const VylQuadTree<PlacedChild>& tree, const SRect& rect, const Accept& accept)
{
    // Skipping a whole branch is sound only because a node's bounds cover the children stored in
    // it; ChildMap therefore sets the bounds before it adds anything.
    if (!rect.Overlaps(tree.Bounds()))
        return nullptr;
    for (const auto& child : tree)
        if (child && child->rect.Overlaps(rect) && accept(*child))
            return child->note;
    for (int i = 0; i < VylQuadTree<PlacedChild>::kChildCount; ++i)
        if (const auto* quadrant = tree.ChildAt(i))
            if (Node* found = FirstOverlapping(*quadrant, rect, accept))
                return found;
    return nullptr;
}

} // namespace

// The container's children at the first question of a search: separators left out of
// the tree, as the map's quadtree leaves them out, and the rectangle enclosing every child.
struct NodePosition::ChildMap {
    explicit ChildMap(Node* container);

    PlacedChildTree tree{SRect(0, 0, 0, 0)};
    SRect enclosing;
};

// Works in three passes: list the children under the lock, read their values into one vector, then
// hang pointers to its elements in the tree. Without a document both members stay empty and
// queries find no child.
NodePosition::ChildMap::ChildMap(Node* container)
{
    Hypertext* document = container->GetHypertext();
    if (!document)
        return;
    // The attributes are looked up once here and reused for each child; a missing attribute or
    // value counts as 0.
    const Attribute* xpos = container->GetAttribute("Xpos");
    const Attribute* ypos = container->GetAttribute("Ypos");
    const Attribute* width = container->GetAttribute("Width");
    const Attribute* height = container->GetAttribute("Height");
    const Attribute* separator = container->GetAttribute("Separator");
    const auto number = [](const Node* note, const Attribute* attribute) {
        const Value* value = attribute ? note->Get(attribute) : nullptr;
        return value ? value->AsDouble() : 0.0;
    };
    std::vector<Node*> children;
    {
        // Taken under the tree lock: an action may be placing notes off the main queue
        // while the main thread moves others.
        std::lock_guard tree(document->TreeLock());
        // Only the sibling chain is walked under the lock. Values are read after it is released,
        // so the tree is not held up while a large map is measured.
        for (Node* child = container->GetOriginal()->Son(); child; child = child->Brother())
            children.push_back(child);
    }
    // One block holds every child; the tree's pointers share it, so a search of a large
    // map allocates once rather than once per child.
    const auto placed = boost::make_shared<std::vector<PlacedChild>>();
    placed->reserve(children.size());
    std::optional<SRect> bounds;
    // One read scope for the whole walk: the values are borrowed.
    const ValueReclaimer::ReadScope reading;
    for (Node* child : children) {
        const double x = number(child, xpos);
        const double y = number(child, ypos);
        const SRect rect(x, y, x + number(child, width), y + number(child, height));
        // An enclosing rectangle that is still empty is replaced, not united, so the origin is not
        // drawn in: a first child at (5, 5, 8, 7) gives just that rectangle. Separators count here
        // because this comes before the test that skips them.
        enclosing = enclosing.IsEmpty() ? rect : enclosing.Union(rect);
        const Value* separates = separator ? child->Get(separator) : nullptr;
        if (separates && separates->AsBoolean())
            continue;
        bounds = bounds ? bounds->Union(rect) : rect;
        placed->push_back(PlacedChild{child, rect, child->IsAdornment()});
    }
    // The bounds must be final before the first Add, since they decide which quadrant a child
    // belongs to and which branches a query may skip.
    tree.SetBounds(bounds.value_or(SRect(0, 0, 0, 0)));
    // Addresses are taken only now that the vector has its final size; a later push_back could
    // move the elements and leave the tree with dangling pointers. Each pointer shares ownership
    // of the whole vector, which thus lives as long as the tree needs it.
    for (PlacedChild& child : *placed)
        tree.Add(boost::shared_ptr<PlacedChild>(placed, &child));
}

NodePosition::NodePosition(const Node* note) : NodeFacade(note) {}

// A copy asks its own questions and builds its own quadtree.
NodePosition::NodePosition(const NodePosition& other) : NodeFacade(other) {}

NodePosition::~NodePosition() = default;

bool NodePosition::CanReceiveChildren() const { return Valid() && note_->CanReceiveChildren(); }

double NodePosition::RightEdge() const { return GetDouble("Xpos") + GetDouble("Width"); }

bool NodePosition::HitBy(const SPoint& point) const { return GetMapRect().PtInRect(point); }

// Needs both nearness in the plane and a pair of facing edges within 0.125. Mine at (0, 0, 4, 2)
// touches theirs at (0, 2.1, 4, 4), since 2 and 2.1 differ by 0.1; with their top at 2.15 the
// grown rectangles still overlap, but the edges are too far apart.
bool NodePosition::IsTouching(const Node* other) const
{
    const NodePosition that(other);
    if (Invalid() || that.Invalid() || GetBoolean("NeverComposite") || that.GetBoolean("NeverComposite")
        || IsAdornment() || that.IsAdornment())
        return false;
    const SRect mine = GetMapRect();
    const SRect theirs = that.GetMapRect();
    // The grown copies serve the overlap test alone; the edges are compared on the rectangles as
    // they are. Without the overlap test, notes level with each other but far apart sideways would
    // count as touching.
    SRect grownMine = mine;
    SRect grownTheirs = theirs;
    grownMine.Inflate(kTouchingMargin, kTouchingMargin);
    grownTheirs.Inflate(kTouchingMargin, kTouchingMargin);
    if (!grownMine.Overlaps(grownTheirs))
        return false;
    const auto near = [](double a, double b) { return std::fabs(a - b) <= kTouchingDistance; };
    return near(mine.Top(), theirs.Bottom()) || near(mine.Bottom(), theirs.Top())
        || near(mine.Right(), theirs.Left()) || near(mine.Left(), theirs.Right());
}

double NodePosition::GetWidth() const { return GetDouble("Width"); }

double NodePosition::GetHeight() const { return GetDouble("Height"); }

SPoint NodePosition::GetMapPosition() const { return SPoint(GetDouble("Xpos"), GetDouble("Ypos")); }

SPoint NodePosition::GetPosition() const { return GetMapPosition(); }

void NodePosition::SetPosition(double x, double y) const
{
    if (Invalid())
        return;
    note_->SetDouble("Xpos", x);
    note_->SetDouble("Ypos", y);
}

void NodePosition::SetPosition(const SPoint& point) const { SetPosition(point.x, point.y); }

void NodePosition::SetSize(double width, double height) const
{
    if (Invalid())
        return;
    note_->SetDouble("Width", width);
    note_->SetDouble("Height", height);
}

SPoint NodePosition::InteriorScrollPosition() const
{
    return SPoint(GetDouble("MapScrollX"), GetDouble("MapScrollY"));
}

int64_t NodePosition::SiblingOrder() const { return Valid() ? note_->GetSiblingOrder() : 0; }

SRect NodePosition::GetMapRect() const
{
    if (Invalid())
        return SRect(0, 0, 0, 0);
    const double x = GetDouble("Xpos");
    const double y = GetDouble("Ypos");
    return SRect(x, y, x + GetDouble("Width"), y + GetDouble("Height"));
}

Node* NodePosition::FirstAdornment() const
{
    return First([](Node* child) { return child->IsAdornment(); });
}

bool NodePosition::FatherIsAgent() const
{
    const Node* father = Father();
    return father && father->IsAgent();
}

// Searches with the parent's default size, not this note's own, and leaves this note out of the
// obstacles. The answer is the corner of the inflated rectangle, so a free point (3, 4) comes back
// as (2.9, 3.9).
SPoint NodePosition::AvoidCollision(Node* parent, const SPoint& point) const
{
    const NodeDefaults defaults(parent);
    SRect rect(point.x, point.y, point.x + defaults.GetDefaultAsDouble("Width"),
        point.y + defaults.GetDefaultAsDouble("Height"));
    rect.Inflate(0.1, 0.1);
    return AccommodateExistingNotes(rect, parent, note_);
}

// Excludes no note, so this one also counts as an obstacle if it is already among the parent's
// children. The rectangle is not inflated, and a free point comes back unchanged.
SPoint NodePosition::AvoidAnyCollision(Node* parent, const SPoint& point) const
{
    const NodeDefaults defaults(parent);
    const SRect rect(point.x, point.y, point.x + defaults.GetDefaultAsDouble("Width"),
        point.y + defaults.GetDefaultAsDouble("Height"));
    return AccommodateExistingNotes(rect, parent, nullptr);
}

// The first note given decides, and the search runs in the map of that note's own father; b
// matters only when a is null.
SPoint NodePosition::FindAPlaceNear(Node* a, Node* b) const
{
    if (a)
        return NearbyPlaceMap(a->Father(), a, nullptr);
    if (b)
        return NearbyPlaceMap(b->Father(), b, nullptr);
    return SPoint(0, 0);
}

SPoint NodePosition::CalculateMapPosition(Node* parent, Node* a, Node* b) const
{
    // A note reordered among its own siblings keeps its place on the map, even when it
    // becomes the only or first child.
    if (Valid() && (!parent || parent == Father()))
        return GetMapPosition();
    if (!a && !b)
        return SPoint(0, 0);
    return FindAPlaceNear(a, b);
}

SPoint NodePosition::NearbyPlace(Node* parent, Node* elder, Node* excluded) const
{
    return NearbyPlaceMap(parent, elder, excluded);
}

// Tries the cheapest answers first: an adornment keeps its place, a note already in this parent
// stays or takes one step right, and only then does the full search begin.
SPoint NodePosition::NearbyPlaceMap(Node* parent, Node* elder, Node* excluded) const
{
    if (IsAdornment())
        return GetMapPosition();
    // StaysNear and the search below share this facade, and AccommodateExistingNotes recognises it
    // as the parent's own, so the children are read once for both.
    const NodePosition container(parent);
    SPoint place;
    if (Valid() && parent && Father() == parent && StaysNear(container, excluded, place))
        return place;
    // The search starts on top of the elder and uses its size; the elder itself, unless excluded
    // or an adornment, is then what pushes the candidate to the right.
    const SRect start = elder ? NodePosition(elder).GetMapRect() : GetMapRect();
    return container.AccommodateExistingNotes(start, parent, excluded);
}

// Writes place only when it answers true. The note is itself among the parent's children, so it
// counts as in the way unless the caller passes it as excluded.
bool NodePosition::StaysNear(const NodePosition& parent, const Node* excluded, SPoint& place) const
{
    SRect rect = GetMapRect();
    if (!parent.ChildNotAdornmentAtOrTouching(rect, excluded)) {
        place = rect.TopLeft();
        return true;
    }
    // The single step is the note's own width plus the gap: a note 4 wide at x = 10 tries x =
    // 14.5.
    rect.Offset(GetWidth() + kGap, 0);
    if (parent.ChildNotAdornmentAtOrTouching(rect, excluded))
        return false;
    place = rect.TopLeft();
    return true;
}

SPoint NodePosition::NearbyPlaceBelow(Node* parent, Node* elder, Node* excluded) const
{
    return PlaceBesideElder(parent, elder, excluded, 0, NodePosition(elder).GetHeight() + kGap);
}

SPoint NodePosition::NearbyPlaceToRight(Node* parent, Node* elder, Node* excluded) const
{
    return PlaceBesideElder(parent, elder, excluded, NodePosition(elder).GetWidth() + kGap, 0);
}

SPoint NodePosition::NearbyPlaceToLeft(Node* parent, Node* elder, Node* excluded) const
{
    // The step is the default width found for the elder, not the elder's present width: with a
    // default of 3, an elder at x = 10 makes the search start at 6.5.
    const double width = elder ? NodeDefaults(elder).GetDefaultAsDouble("Width") : 0;
    return PlaceBesideElder(parent, elder, excluded, -(width + kGap), 0);
}

SPoint NodePosition::PlaceBesideElder(Node* parent, Node* elder, Node* excluded, double dx, double dy) const
{
    SRect start(0, 0, GetWidth(), GetHeight());
    if (elder) {
        start = NodePosition(elder).GetMapRect();
        start.Offset(dx, dy);
    }
    return NodePosition(parent).AccommodateExistingNotes(start, parent, excluded);
}

// Walks each row to the right and then drops one row. For a start of (0, 0, 4, 2) with a child on
// that same spot, the candidate moves to x = 4.5, where its grown form begins at 4.3 and clears
// the child; the next row would have begun at y = 2.5.
SPoint NodePosition::AccommodateExistingNotes(const SRect& start, Node* parent, Node* excluded) const
{
    // Every query of one search goes to one facade of the parent, so its quadtree is
    // built once.
    const NodePosition container(parent);
    const NodePosition& asked = note_ == parent ? *this : container;
    const double rowStep = start.Height() + kGap;
    for (int row = 0; row < kSearchRows; ++row) {
        SRect candidate = start;
        candidate.Offset(0, row * rowStep);
        // A row ends because each step adds at least kGap as long as widths are not negative,
        // which makes at most 96 tries.
        while (candidate.Left() - start.Left() < kSearchRowWidth) {
            const Node* inTheWay = asked.ChildNotAdornmentAt(GrownByFivePercent(candidate), excluded);
            // The growth serves only the test; the answer is the corner of the candidate itself.
            if (!inTheWay)
                return candidate.TopLeft();
            // The step is the obstacle's width, not the distance to its right edge, so one note
            // may be met twice: a child from 3 to 7 pushes a candidate 4 wide from 0 to 4.5 and
            // then to 9.
            candidate.Offset(NodePosition(inTheWay).GetWidth() + kGap, 0);
        }
    }
    // The enclosing rectangle includes separators and the excluded note, so this point lies 2
    // units below all of them, at the left edge of the leftmost, wherever the search started.
    return asked.ChildPlaces().enclosing.BotLeft() + SPoint(0, 2);
}

void NodePosition::DoMoveTo(Node* parent, Node* elder) const
{
    const SPoint place = CalculateMapPosition(parent, elder, elder ? elder->Brother() : nullptr);
    DoMoveToInternal(parent, elder, place.x, place.y);
}

void NodePosition::DoMoveTo(Node* parent, double x, double y) const
{
    // The present elder keeps the note's place only among its present siblings; sent to
    // another container the note goes after its last child rather than not at all.
    Node* elder = parent == Father() ? ElderBrother() : (parent ? parent->YoungestSon() : nullptr);
    DoMoveToInternal(parent, elder, x, y);
}

void NodePosition::DoMoveTo(Node* parent, const SPoint& point) const { DoMoveTo(parent, point.x, point.y); }

void NodePosition::DoMoveToInternal(Node* parent, Node* elder, double x, double y) const
{
    MoveInternal(parent, elder, x, y, Moves::kWithContainerActions);
}

void NodePosition::DoMoveToInternalWithoutOnAdd(Node* parent, Node* elder, double x, double y) const
{
    MoveInternal(parent, elder, x, y, Moves::kWithoutContainerActions);
}

void NodePosition::MoveInternal(Node* parent, Node* elder, double x, double y, Moves moves) const
{
    // A note placed inside its own subtree would become its own ancestor and cut that branch off
    // from the tree.
    if (!parent || Invalid() || WouldEnterItself(parent))
        return;
    // The elder is filtered as InitializePosition filters it, so a hidden elder and an already
    // first note compare as equal. Coordinates must match exactly. Nothing is written in this
    // case, but the adornment actions still run.
    const bool inPlace = Father() == parent && ElderBrother() == UsableElder(elder) && GetDouble("Xpos") == x
        && GetDouble("Ypos") == y;
    if (inPlace) {
        JustMoved(false, note_->OldAdornments());
        return;
    }
    // Must be read before InitializePosition, after which Father() is the new container.
    Node* oldParent = Father();
    // False also for a reordering, a move from another document and a refused elder; then neither
    // OnRemove nor OnAdd runs, though the adornment actions do.
    const bool entered = InitializePosition(x, y, parent, elder);
    AboutToMove(parent, elder, x, y);
    if (moves == Moves::kWithoutContainerActions) {
        JustMoved(false, note_->OldAdornments());
        return;
    }
    // OnRemove runs when the note already stands in its new container, and before the OnAdd that
    // JustMoved starts. A note that had no container has nothing to be removed from.
    if (entered && oldParent)
        NodeActions(note_).OnRemove(oldParent);
    JustMoved(entered, note_->OldAdornments());
}

bool NodePosition::WouldEnterItself(const Node* parent) const
{
    return parent && parent->IsDescendedFrom(note_);
}

bool NodePosition::InitializePosition(double x, double y, Node* parent, Node* elder) const
{
    // Repeats MoveInternal's checks because this method can also be called directly.
    if (!parent || Invalid() || WouldEnterItself(parent))
        return false;
    elder = UsableElder(elder);
    // AddBrother links the note beside the elder, so an elder from elsewhere would carry it into
    // the wrong container. Refusing here leaves coordinates and tree untouched.
    if (elder && elder->Father() != parent) {
        platform::Log::Write("Position", "Invalid elder moving " + Name());
        return false;
    }
    const StChanges batch(note_);
    // The old elder, father and document are noted before anything changes; the comparisons below
    // depend on them.
    Node* const presentElder = ElderBrother();
    Node* const presentParent = Father();
    Hypertext* const oldDocument = note_->GetHypertext();
    Hypertext* const newDocument = parent->GetHypertext();
    bool entered = false;
    if (oldDocument == newDocument) {
        entered = presentParent != parent;
        if (entered && presentParent)
            presentParent->Changed(ChangeFacet::kChildren);
    } else {
        if (presentParent)
            presentParent->Changed(ChangeFacet::kChildren);
        note_->SetHypertext(newDocument);
    }
    SetPosition(x, y);
    {
        // Relinking touches both trees when the documents differ, so both locks are held for it,
        // the old document's first. Within one document a single lock is enough.
        std::unique_lock<std::recursive_mutex> oldTree;
        if (oldDocument && oldDocument != newDocument)
            oldTree = std::unique_lock(oldDocument->TreeLock());
        std::lock_guard tree(newDocument->TreeLock());
        if (elder)
            elder->AddBrother(note_);
        else
            parent->AddFirstSon(note_);
    }
    // A move that changes only the coordinates leaves elder and container as they were, and
    // reports no change of children.
    if (presentElder != ElderBrother() || entered) {
        parent->Changed(ChangeFacet::kChildren);
        note_->Changed(ChangeFacet::kNote);
    }
    return entered;
}

// Accepts every move. MoveInternal calls it once the note is already in place and does not use the
// answer.
bool NodePosition::AboutToMove(Node*, Node*, double, double) const { return true; }

// Father() is the new container by now, so OnAdd runs for the place entered, and runs before the
// adornment actions.
bool NodePosition::JustMoved(bool entered, const NodeVector& previousAdornments) const
{
    const NodeActions actions(note_);
    if (entered)
        actions.OnAdd(Father());
    actions.OnAdornments(previousAdornments);
    return true;
}

// Has to run before the coordinates change, or the adornments of the new place would be recorded
// as those being left.
void NodePosition::RememberOldAdornments() const
{
    if (Valid())
        note_->SetOldAdornments(AdornmentList(note_).OnAdornments());
}

void NodePosition::ClearOldAdornments() const
{
    if (Valid())
        note_->SetOldAdornments(NodeVector());
}

Node* NodePosition::ChildAt(const SRect& rect, const Node* excluded) const
{
    return FirstChildAt(rect, excluded, false);
}

Node* NodePosition::ChildAtOrTouching(const SRect& rect, const Node* excluded) const
{
    return ChildAt(GrownByFivePercent(rect), excluded);
}

Node* NodePosition::ChildNotAdornmentAt(const SRect& rect, const Node* excluded) const
{
    return FirstChildAt(rect, excluded, true);
}

Node* NodePosition::ChildNotAdornmentAtOrTouching(const SRect& rect, const Node* excluded) const
{
    return ChildNotAdornmentAt(GrownByFivePercent(rect), excluded);
}

// Answers the first match in quadtree order, which need not be the nearest child or the eldest.
Node* NodePosition::FirstChildAt(const SRect& rect, const Node* excluded, bool skipAdornments) const
{
    if (Invalid())
        return nullptr;
    const Node* container = note_;
    return FirstOverlapping(ChildPlaces().tree, rect, [&](const PlacedChild& child) {
        if (child.note == excluded)
            return false;
        return !skipAdornments || (child.note != container && !child.adornment);
    });
}

// Fills the cache from a const method without a lock, so one facade must not be queried from two
// threads at once.
const NodePosition::ChildMap& NodePosition::ChildPlaces() const
{
    if (!children_)
        children_ = std::make_unique<ChildMap>(note_);
    return *children_;
}
