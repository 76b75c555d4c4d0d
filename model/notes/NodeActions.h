#pragma once

#include "model/notes/NodeFacade.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AAValue;
class Action;
class ActionContext;
class ActionResult;
class AttributeValueComparator;
class Link;
class MatchList;

// The note aspect that runs the code notes carry in their attributes (container and
// mouse actions, visits, rules, edicts, agent actions, stamps, text handed in by other
// parts), evaluates expressions for the note, computes its display name, and keeps a
// container's children sorted by its sort keys. Made on the stack for one note.
//
// The note actions run later, one operation each on the document's agent queue; a queued
// run never writes into the caller's environment. The Do and Evaluate forms run at once
// on the caller's thread.
class NodeActions : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    // The name the note shows: its display expression's result, else its name.
    std::string DisplayName() const override;

    // Evaluation for this note, at once. The flag is the parser's case sensitivity.
    virtual std::string Evaluate(std::string_view expression, bool caseSensitive) const;
    virtual std::string Evaluate(std::string_view expression, MatchList& matches, bool caseSensitive) const;
    virtual ActionResult EvaluateAction(
        std::string_view expression, MatchList& matches, bool caseSensitive) const;
    // The expression stored in that attribute of this note, evaluated for the given note.
    virtual std::string EvaluateFor(std::string_view attribute, const Node* note) const;
    // The query's value for the note, on the document's agent work queue; the environment
    // receives what the query left in it. Never from that queue's own work.
    virtual ActionResult EvaluateQuery(AAValue& query, Node* note, MatchList& matches) const;
    // The compiled action of the attribute, when it is valid for this note.
    virtual boost::shared_ptr<Action> GetAction(std::string_view attribute) const;

    // Text handed in by other parts, run later on this note.
    virtual void Perform(std::string_view text) const;
    // With a copy of the environment; the caller's is never changed.
    virtual void Perform(std::string_view text, const MatchList& matches) const;
    virtual void PerformOnLinkAction(std::string_view text, Link* link) const;
    virtual void PerformStamp(std::string_view stamp) const;
    // Text run on this note at once; the environment receives the results.
    virtual void Do(std::string_view text) const;
    virtual void Do(std::string_view text, MatchList& matches) const;
    // The document runs this note as an agent or rule pass would.
    virtual void Do() const;

    // The note actions.
    virtual void OnJoin(Node* other) const;
    virtual void OnAdd(Node* container) const;
    virtual void OnAdd(Node* container, MatchList& matches) const;
    virtual void OnRemove(Node* container) const;
    virtual void OnRemove(Node* container, MatchList& matches) const;
    virtual void OnPaste() const;
    virtual void OnPaste(MatchList& matches) const;
    virtual void OnMouseUp(MatchList& matches) const;
    // True when it ran the note's drag code: only a locked note's.
    virtual bool OnMouseDrag(MatchList& matches) const;
    virtual void OnMouseDown(MatchList& matches) const;
    virtual void OnVisit() const;
    // True when the rule was started.
    virtual bool RunRule() const;
    virtual void PerformEdict() const;
    // The agent's attribute run on a gathered note; the environment receives the copy the
    // run was given.
    virtual void PerformAgentActionOn(
        Node* agent, std::string_view attribute, Node* target, MatchList& matches) const;
    // The source's code in that attribute applied to the target.
    virtual void PerformAction(Node* source, std::string_view attribute, Node* target, MatchList& matches) const;
    // Edict, rule and, for an agent or adornment, its pass, once per update round.
    virtual void Update() const;
    virtual bool Updated() const;
    virtual void Updated(bool flag) const;
    virtual void UpdateAgentsNow() const;

    // Sorting of the note's children by its sort keys.
    virtual bool NeedsSort() const;
    virtual bool CanSort() const;
    // Built from the note's sort keys; the caller owns it.
    virtual std::unique_ptr<AttributeValueComparator> Comparator() const;
    // Sorts inside one change batch, when there is anything to sort.
    virtual void SortNow() const;
    // True when the order changed. Never from the agent work queue's own work.
    virtual bool DoSortNow() const;
    virtual bool InhibitSorting() const;
    virtual void InhibitSorting(bool flag) const;

    // Moves the note's adornments behind its other children, keeping their order.
    virtual void SortAdornments() const;

    // Adornment actions: entering an adornment runs its OnAdd on the note, leaving it
    // its OnRemove.
    virtual void OnAdornment(Node* adornment, MatchList& matches) const;
    // Every adornment the note lies on, topmost first.
    virtual void OnAdornments() const;
    // What changed between the adornments the note lay on and those it lies on now:
    // the ones left first, then the ones entered.
    virtual void OnAdornments(const NodeVector& previousAdornments) const;
    virtual bool MoveOnto(Node* adornment, MatchList& matches) const;
    // True when the note lay on the adornment and was moved off to its right.
    virtual bool MoveOff(Node* adornment, int32_t index, MatchList& matches) const;
    virtual NodeVector SmartAdornments() const;
    virtual NodeVector GeographicAdornments() const;
    // Children, eldest first, that are neither adornments, separators nor locked.
    virtual NodeVector MovableChildren() const;
    virtual NodeVector MovableSiblingsWithCoordinates() const;
    // Fills the two lists; true when there is nothing to do.
    virtual bool NoSmartAdornments();
    virtual bool SatisfiesQuery(Node* note, MatchList& matches, Node* adornment) const;
    // Answers the index for the next note moved off.
    virtual int32_t MoveIfRequired(Node* note, Node* adornment, int32_t index) const;
    // Pulls the notes satisfying each smart adornment's query onto it, pushes the others off.
    virtual void RunSmartAdornments();
    // Marks the siblings with coordinates on a geographic adornment for an update.
    virtual void RunGeographicAdornments();

    // Switches and questions.
    virtual ActionContext* CurrentContext() const;
    virtual bool ActionsAreInhibited() const;
    // Answers the switch's previous state; true on an invalid note.
    virtual bool InhibitActions(bool flag) const;
    virtual std::vector<Node*> DraggedNodes() const;
    virtual bool IsBeingDragged() const;
    virtual bool IsBeingRead() const;
    // The note's document has no document object.
    virtual bool IsTesting() const;
    virtual bool HasEdict() const;
    virtual bool HasPreviewCommand() const;
    virtual int32_t ChildCount() const;
    virtual int64_t DescendantCount() const;
    virtual void AddChange(uint64_t facets) const;

private:
    // An empty environment holding the document's current context and "that" = that.
    MatchList Environment(Node* that) const;
    // Runs the work at once in test mode (the environment copied back), else later on
    // the document's agent queue with the environment's copy, or at once and waited for
    // when the document has no agent queue.
    void Queue(Node* target, MatchList& matches, std::function<void(Node*, MatchList&)> run) const;
    bool MoveOff(Node* adornment, int32_t index, MatchList& matches, NodeVector& left) const;

    // Scratch lists of one adornment pass; notes not owned.
    NodeVector smartAdornments_;
    NodeVector movableChildren_;
};
