#pragma once

#include "graphics/SRect.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeVector.h"

#include <memory>

// The note aspect for a note's place on its container's map: position and size, hit and
// touch tests, finding a free place near another note, and moving a note into a container
// after a given sibling. Moving is where container actions meet the tree: entering
// another container runs the old one's OnRemove and the new one's OnAdd on the note, and
// every move runs the actions of the adornments it enters and leaves.
//
// As a container's facade it answers child queries from a quadtree of its children's
// rectangles as they were at the first query, kept for the facade's life: make one facade
// per search.
class NodePosition : public NodeFacade {
public:
    explicit NodePosition(const Node* note);
    NodePosition(const NodePosition& other);
    NodePosition& operator=(const NodePosition&) = delete;
    ~NodePosition() override;

    bool CanReceiveChildren() const override;

    // Geometry, in map units; (0, 0) and the empty rectangle on an invalid note.
    virtual double RightEdge() const;
    virtual bool HitBy(const SPoint& point) const;
    virtual bool IsTouching(const Node* other) const;
    virtual double GetWidth() const;
    virtual double GetHeight() const;
    virtual SPoint GetMapPosition() const;
    virtual SPoint GetPosition() const;
    virtual void SetPosition(double x, double y) const;
    virtual void SetPosition(const SPoint& point) const;
    virtual void SetSize(double width, double height) const;
    virtual SPoint InteriorScrollPosition() const;
    virtual int64_t SiblingOrder() const;
    virtual SRect GetMapRect() const;
    virtual Node* FirstAdornment() const;
    virtual bool FatherIsAgent() const;

    // Free places for this note in the parent's map.
    virtual SPoint AvoidCollision(Node* parent, const SPoint& point) const;
    virtual SPoint AvoidAnyCollision(Node* parent, const SPoint& point) const;
    virtual SPoint FindAPlaceNear(Node* a, Node* b) const;
    virtual SPoint CalculateMapPosition(Node* parent, Node* a, Node* b) const;
    virtual SPoint NearbyPlace(Node* parent, Node* elder, Node* excluded) const;
    virtual SPoint NearbyPlaceMap(Node* parent, Node* elder, Node* excluded) const;
    virtual SPoint NearbyPlaceBelow(Node* parent, Node* elder, Node* excluded) const;
    virtual SPoint NearbyPlaceToLeft(Node* parent, Node* elder, Node* excluded) const;
    virtual SPoint NearbyPlaceToRight(Node* parent, Node* elder, Node* excluded) const;
    // Always answers a point: below all children when 50 rows hold no place.
    virtual SPoint AccommodateExistingNotes(const SRect& start, Node* parent, Node* excluded) const;

    // Moving. The elder is the sibling to follow; a missing, invalid or hidden one makes
    // the note the first child.
    virtual void DoMoveTo(Node* parent, Node* elder) const;
    virtual void DoMoveTo(Node* parent, double x, double y) const;
    virtual void DoMoveTo(Node* parent, const SPoint& point) const;
    virtual void DoMoveToInternal(Node* parent, Node* elder, double x, double y) const;
    // The adornment actions run; the container actions do not.
    virtual void DoMoveToInternalWithoutOnAdd(Node* parent, Node* elder, double x, double y) const;
    // Puts the note into the tree; true when it entered another container of its document.
    virtual bool InitializePosition(double x, double y, Node* parent, Node* elder) const;
    virtual bool AboutToMove(Node* parent, Node* elder, double x, double y) const;
    virtual bool JustMoved(bool entered, const NodeVector& previousAdornments) const;
    virtual void RememberOldAdornments() const;
    virtual void ClearOldAdornments() const;

    // Child queries on this note as a container, leaving out separators and the excluded
    // note; the "NotAdornment" forms also leave out adornments and the container itself.
    virtual Node* ChildAt(const SRect& rect, const Node* excluded) const;
    virtual Node* ChildAtOrTouching(const SRect& rect, const Node* excluded) const;
    virtual Node* ChildNotAdornmentAt(const SRect& rect, const Node* excluded) const;
    virtual Node* ChildNotAdornmentAtOrTouching(const SRect& rect, const Node* excluded) const;

private:
    enum class Moves { kWithContainerActions, kWithoutContainerActions };

    void MoveInternal(Node* parent, Node* elder, double x, double y, Moves moves) const;
    // True when the parent is the note itself or lies inside it.
    bool WouldEnterItself(const Node* parent) const;
    struct ChildMap;

    Node* FirstChildAt(const SRect& rect, const Node* excluded, bool skipAdornments) const;
    const ChildMap& ChildPlaces() const;
    // The free place nearest the elder's rectangle moved by (dx, dy), or the note's own
    // size at the origin without an elder.
    SPoint PlaceBesideElder(Node* parent, Node* elder, Node* excluded, double dx, double dy) const;
    // NearbyPlaceMap's tries at the note's present place, then one step to the right.
    bool StaysNear(const NodePosition& parent, const Node* excluded, SPoint& place) const;

    mutable std::unique_ptr<ChildMap> children_;
};
