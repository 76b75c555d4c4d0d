/*
 * Runs the action code a note keeps in its attributes, evaluates expressions for it and works out
 * its displayed name. The event methods check their own conditions, fill an environment with what
 * the code may refer to, and hand over to PerformAction, which fetches the compiled action and
 * passes it to Queue. Queue decides whether the work runs at once or later on the document's agent
 * queue. The Do overloads that take text, Evaluate and DisplayName bypass Queue and run on the
 * caller's thread. Update ties the parts together: edict, rule, the pass for agents and
 * adornments, then the flag that stops a second round.
 */
#include "model/notes/NodeActions.h"

#include "app/document/VylTesting.h"
#include "language/core/AAValue.h"
#include "language/core/Action.h"
#include "language/core/ActionContext.h"
#include "language/core/HypertextQueues.h"
#include "language/core/MatchList.h"
#include "model/attributes/ValueReclaimer.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/links/VelmothFacade.h"
#include "model/notes/AdornmentList.h"
#include "model/notes/Hypertext.h"
#include "model/notes/HypertextConstructionHelp.h"
#include "model/notes/ModifierKeys.h"
#include "model/notes/Node.h"
#include "model/notes/NoteHandle.h"
#include "model/notes/VylDocument.h"

#include <algorithm>
#include <utility>

namespace {

// The notes whose display expressions this thread is evaluating: a display expression
// that reaches its own note again, directly or through other notes' display names,
// shows the name there instead of recursing.
thread_local std::vector<const Node*> displayNamesInProgress;

// Marks a note for as long as the object lives. Marks nest like the calls that make them, so the
// destructor can pop the last entry without searching for its own. A copy would pop a second time,
// hence the deleted copying.
class DisplayNameMark {
public:
    explicit DisplayNameMark(const Node* note) { displayNamesInProgress.push_back(note); }
    ~DisplayNameMark() { displayNamesInProgress.pop_back(); }
    DisplayNameMark(const DisplayNameMark&) = delete;
    DisplayNameMark& operator=(const DisplayNameMark&) = delete;

    static bool IsMarked(const Node* note)
    {
        return std::find(displayNamesInProgress.begin(), displayNamesInProgress.end(), note)
            != displayNamesInProgress.end();
    }
};

bool DocumentIsClosing(const NodeFacade& note)
{
    // A note without a document object counts as not closing.
    const VylDocument* object = note.GetDocument();
    return object && object->IsClosing();
}

// What a drawn name reads, inside one read scope: the name, and the display expression
// unless the note is a separator without a name of its own, which shows none (false).
bool ReadForDisplay(const Node* note, std::string& name, std::string& expression)
{
    // The scope covers only these reads and ends on return, before DisplayName evaluates anything;
    // both strings have been copied out by then.
    const ValueReclaimer::ReadScope reading;
    name = note->Name();
    if ((name.empty() || name == note->DefaultName()) && note->GetBoolean("IsSeparator"))
        return false;
    const Hypertext* document = note->GetHypertext();
    expression = note->GetString(document ? document->DisplayExpressionAttribute() : nullptr);
    return true;
}

bool IsNoAction(const boost::shared_ptr<Action>& action)
{
    // A missing action and an explicit NoAction count alike, so PerformAction queues nothing for
    // either.
    return !action || dynamic_cast<const NoAction*>(action.get()) != nullptr;
}

// The held modifier keys as the list a stamp's code reads, in their fixed order.
std::string ModifierKeyNames()
{
    static constexpr std::pair<uint32_t, std::string_view> kNames[] = {
        {ModifierKeys::kCommand, "command"},
        {ModifierKeys::kOption, "option"},
        {ModifierKeys::kShift, "shift"},
        {ModifierKeys::kControl, "control"},
    };
    // The keys are read once, so the list describes a single moment. With shift and command held
    // it is "command;shift", whichever was pressed first; with none held it is empty.
    const uint32_t held = ModifierKeys::HeldNow();
    std::string names;
    for (const auto& [key, name] : kNames) {
        if (!(held & key))
            continue;
        if (!names.empty())
            names += ';';
        names += name;
    }
    return names;
}

} // namespace

std::string NodeActions::DisplayName() const
{
    if (Invalid())
        return {};
    // Drawn for every name on screen: a note without a display expression costs the read
    // of the expression beside its name.
    std::string name;
    std::string expression;
    if (!ReadForDisplay(note_, name, expression))
        return {};
    // The plain name also breaks cycles. If A's expression shows B's name and B's shows A's,
    // evaluating A marks A, then B, and the inner request for A finds the mark and answers with
    // A's name.
    if (expression.empty() || GetBoolean("DisplayExpressionDisabled") || DocumentIsClosing(*this)
        || DisplayNameMark::IsMarked(note_))
        return name;
    std::string result;
    {
        // The mark must cover the whole evaluation and no more: once the block ends, the note can
        // be evaluated again on this thread.
        const DisplayNameMark mark(note_);
        MatchList matches = Environment(note_);
        result = Action::Evaluate(note_, expression, matches, true);
    }
    return result.empty() ? name : result;
}

std::string NodeActions::Evaluate(std::string_view expression, bool caseSensitive) const
{
    // Groups the changes the expression makes into one batch. The overload that takes an
    // environment opens none, so its callers need their own batch if they want one.
    const StChanges batch(note_);
    MatchList matches;
    matches.CurrentContext(CurrentContext());
    return Action::Evaluate(note_, expression, matches, caseSensitive);
}

std::string NodeActions::Evaluate(std::string_view expression, MatchList& matches, bool caseSensitive) const
{
    return Action::Evaluate(note_, expression, matches, caseSensitive);
}

ActionResult NodeActions::EvaluateAction(std::string_view expression, MatchList& matches, bool caseSensitive) const
{
    return Action::EvaluateAction(note_, expression, matches, caseSensitive);
}

std::string NodeActions::EvaluateFor(std::string_view attribute, const Node* note) const
{
    return note_->EvaluateActionFor(attribute, note);
}

ActionResult NodeActions::EvaluateQuery(AAValue& query, Node* note, MatchList& matches) const
{
    HypertextQueues queues(note_);
    if (queues.Invalid())
        return ActionResult();
    const bool testing = VylTesting::isTesting();
    if (!testing && (!GetDocument() || DocumentIsClosing(*this)))
        return ActionResult();
    const DispatchQueue queue = testing ? DispatchQueue::Concurrent() : queues.AgentQueue();
    if (!queue)
        return ActionResult();
    // Sync holds the caller until the lambda ends, so capturing locals by reference is sound. Work
    // already running on a serial queue would wait for itself here. The query gets a copy of the
    // environment, which is written back only after it has finished.
    return queue.Sync([&] {
        MatchList copy = matches;
        ActionResult value = query.ActionValue(note, copy);
        matches = copy;
        return value;
    });
}

boost::shared_ptr<Action> NodeActions::GetAction(std::string_view attribute) const
{
    boost::shared_ptr<Action> action = note_->GetAction(attribute);
    MatchList matches;
    // Validity is judged against an empty environment, and a missing action and an invalid one
    // both come back as null.
    return action && action->IsValid(note_, matches) ? action : nullptr;
}

void NodeActions::Perform(std::string_view text) const
{
    MatchList matches;
    Perform(text, matches);
}

void NodeActions::Perform(std::string_view text, const MatchList& matches) const
{
    if (text.empty() || Invalid())
        return;
    MatchList copy = matches;
    // The text is copied because the view may not outlive a delayed run. It is compiled only when
    // the run starts, and ActionsAreInhibited is not asked on this path, unlike in PerformAction.
    Queue(note_, copy, [code = std::string(text)](Node* target, MatchList& environment) {
        Action::Create(code)->Apply(target, environment);
    });
}

void NodeActions::PerformOnLinkAction(std::string_view text, Link* link) const
{
    if (text.empty() || IsBeingRead())
        return;
    MatchList matches;
    matches.CurrentLink(link);
    Perform(text, matches);
}

void NodeActions::PerformStamp(std::string_view stamp) const
{
    if (Invalid())
        return;
    MatchList matches;
    matches.CurrentThat(note_);
    // The modifier keys are sampled now, while the stamp is being applied; by the time a queued
    // run starts they may have been released.
    matches.Bind("modifierKeys", ModifierKeyNames(), MatchList::kListType);
    const NodeVector adornments = AdornmentList(note_).OnAdornments();
    matches.CurrentAdornment(adornments.empty() ? nullptr : adornments.First());
    Queue(note_, matches, [code = std::string(stamp)](Node* target, MatchList& environment) {
        Action::Do(target, environment, code);
        // The change is announced inside the queued work, after the code, so that observers do not
        // look at the note before the stamp has acted.
        target->Changed(ChangeFacet::kNote | ChangeFacet::kChildren | ChangeFacet::kContent | ChangeFacet::kShape);
    });
}

void NodeActions::Do(std::string_view text) const
{
    MatchList matches;
    // This environment is local, so whatever the text leaves in it is dropped; pass your own to
    // the other overload to keep it.
    matches.CurrentContext(CurrentContext());
    Do(text, matches);
}

void NodeActions::Do(std::string_view text, MatchList& matches) const
{
    if (Valid())
        Action::Create(text)->Apply(note_, matches);
}

void NodeActions::Do() const
{
    if (Valid())
        HypertextFacade(note_).DoNode(note_);
}

void NodeActions::OnJoin(Node* other) const
{
    if (!other || Invalid() || IsAdornment())
        return;
    MatchList matches;
    matches.CurrentThat(other);
    // The code belongs to the other note but is applied to this one, and "that" leads back to the
    // other.
    PerformAction(other, "OnJoin", note_, matches);
}

void NodeActions::OnAdd(Node* container) const
{
    MatchList matches;
    OnAdd(container, matches);
}

void NodeActions::OnAdd(Node* container, MatchList& matches) const
{
    // A note put into its container while the document is being read runs no OnAdd.
    if (!container || !container->IsValid() || Invalid() || IsBeingRead())
        return;
    PerformAction(container, "OnAdd", note_, matches);
}

void NodeActions::OnRemove(Node* container) const
{
    MatchList matches;
    OnRemove(container, matches);
}

void NodeActions::OnRemove(Node* container, MatchList& matches) const
{
    if (!container || !container->IsValid() || Invalid() || IsAdornment())
        return;
    // This is set in the caller's own environment and remains there after the call.
    matches.CurrentThat(container);
    PerformAction(container, "OnRemove", note_, matches);
}

void NodeActions::OnPaste() const
{
    MatchList matches;
    OnPaste(matches);
}

void NodeActions::OnPaste(MatchList& matches) const
{
    if (!IsBeingRead())
        PerformAction(note_, "OnPaste", note_, matches);
}

void NodeActions::OnMouseUp(MatchList& matches) const
{
    if (!IsBeingRead())
        PerformAction(note_, "OnMouseUp", note_, matches);
}

bool NodeActions::OnMouseDrag(MatchList& matches) const
{
    // The answer depends only on the lock and on there being code; PerformAction may still
    // decline, for instance while actions are inhibited.
    if (!IsLocked() || GetString("OnMouseDrag").empty())
        return false;
    PerformAction(note_, "OnMouseDrag", note_, matches);
    return true;
}

void NodeActions::OnMouseDown(MatchList& matches) const { PerformAction(note_, "OnMouseDown", note_, matches); }

void NodeActions::OnVisit() const
{
    if (Invalid() || !GetDocument())
        return;
    MatchList matches = Environment(note_);
    // When runs are queued, each of the two gets its own copy of this environment, so what
    // BeforeVisit leaves in it does not reach OnVisit. In test mode the results are copied back
    // and do reach it.
    PerformAction(note_, "BeforeVisit", note_, matches);
    PerformAction(note_, "OnVisit", note_, matches);
    VelmothFacade(note_).Tick();
    Changed(ChangeFacet::kLink);
}

bool NodeActions::RunRule() const
{
    // True means only that these checks passed: a note with an empty Rule also answers true, since
    // PerformAction is what looks for code.
    if (Invalid() || GetBoolean("RuleDisabled") || DocumentIsClosing(*this))
        return false;
    MatchList matches = Environment(note_);
    note_->PrepareContext(matches);
    PerformAction(note_, "Rule", note_, matches);
    return true;
}

void NodeActions::PerformEdict() const
{
    if (Invalid() || GetBoolean("EdictDisabled") || DocumentIsClosing(*this) || !HasEdict())
        return;
    MatchList matches = Environment(note_);
    PerformAction(note_, "Edict", note_, matches);
}

void NodeActions::PerformAgentActionOn(
    Node* agent, std::string_view attribute, Node* target, MatchList& matches) const
{
    if (!agent || !target)
        return;
    MatchList copy = matches;
    // The caller's environment receives these two settings at the end. It also receives the code's
    // results if the run happened at once, but not if it was queued.
    copy.CurrentThat(target);
    copy.CurrentAgent(agent);
    PerformAction(agent, attribute, target, copy);
    NodeActions(target).OnAdornments();
    matches = copy;
}

// Source and target may differ, as when a container's code acts on a note being added. Inhibition
// is asked of the source, whose code it is.
void NodeActions::PerformAction(Node* source, std::string_view attribute, Node* target, MatchList& matches) const
{
    // Most notes have no code in most action attributes: one read answers at once.
    if (!source || !target || source->GetString(attribute).empty()
        || NodeActions(source).ActionsAreInhibited())
        return;
    boost::shared_ptr<Action> action = source->GetAction(attribute);
    if (IsNoAction(action))
        return;
    // The lambda shares ownership of the action and does not hold the source, so the compiled code
    // outlives a change to the attribute it came from.
    Queue(target, matches,
        [action = std::move(action)](Node* note, MatchList& environment) { action->Apply(note, environment); });
}

// The work always gets a copy of the environment. Only the two branches that finish before
// returning write that copy back; the delayed one leaves the caller's environment untouched.
void NodeActions::Queue(Node* target, MatchList& matches, std::function<void(Node*, MatchList&)> run) const
{
    MatchList copy = matches;
    if (VylTesting::isTesting()) {
        run(target, copy);
        matches = copy;
        return;
    }
    HypertextQueues queues(target);
    if (queues.Invalid())
        return;
    const VylDocument* object = queues.GetDocument();
    if (!object || !object->AgentQueue()) {
        // The lambda refers to locals of this call, so this branch depends on OnAgentQueue
        // finishing the work before it returns.
        queues.OnAgentQueue([&] { run(target, copy); });
        matches = copy;
        return;
    }
    // The target may be deleted before its turn comes, so the run carries a handle instead of a
    // pointer and does nothing when the note is no longer found.
    queues.OnAgentQueue([handle = NoteHandle(target), copy = std::move(copy), run = std::move(run)]() mutable {
        if (Node* note = handle.Find())
            run(note, copy);
    });
}

void NodeActions::Update() const
{
    if (Invalid() || Updated())
        return;
    PerformEdict();
    RunRule();
    if (IsAgent() || IsAdornment())
        HypertextFacade(note_).DoNode(note_, true);
    // Set last, and even when the edict or rule was disabled. The note is then passed over until
    // something calls Updated(false).
    Updated(true);
}

bool NodeActions::Updated() const { return Valid() && note_->Update(); }

void NodeActions::Updated(bool flag) const
{
    if (Valid())
        note_->Update(flag);
}

void NodeActions::UpdateAgentsNow() const { HypertextQueues(note_).UpdateAgentsNow(); }

ActionContext* NodeActions::CurrentContext() const { return HypertextFacade(note_).CurrentContext(); }

bool NodeActions::ActionsAreInhibited() const
{
    // Without a hypertext or a context there is nothing to run actions in, so the answer is
    // inhibited.
    const ActionContext* context = GetHypertext() ? CurrentContext() : nullptr;
    return !context || context->Inhibited();
}

bool NodeActions::InhibitActions(bool flag) const
{
    if (Invalid())
        return true;
    // Keep the answer and pass it back to restore the switch. If an outer caller has already
    // inhibited actions, an inner one gets true and restores true, leaving the outer inhibition in
    // force.
    return GetHypertext()->InhibitActions(flag);
}

std::vector<Node*> NodeActions::DraggedNodes() const
{
    const ActionContext* context = Valid() ? CurrentContext() : nullptr;
    return context ? context->IsDragging() : std::vector<Node*>();
}

bool NodeActions::IsBeingDragged() const
{
    const ActionContext* context = Valid() ? CurrentContext() : nullptr;
    return context && context->IsDraggingNote(note_);
}

bool NodeActions::IsBeingRead() const
{
    // No construction help means that no reading is in progress.
    const HypertextConstructionHelp* help = HypertextFacade(note_).ConstructionHelp();
    return help && help->IsBeingRead();
}

// This asks about the note's document; Queue and EvaluateQuery go by the global VylTesting switch
// instead.
bool NodeActions::IsTesting() const { return GetDocument() == nullptr; }

bool NodeActions::HasEdict() const { return !GetString("Edict").empty(); }

bool NodeActions::HasPreviewCommand() const { return !GetString("HTMLPreviewCommand").empty(); }

int32_t NodeActions::ChildCount() const { return Valid() ? note_->ChildCount() : 0; }

int64_t NodeActions::DescendantCount() const
{
    if (Invalid())
        return 0;
    int64_t count = 0;
    const Tree* end = note_->Sentinel();
    // Counts notes at every depth, not this one, by walking on from the first child until the
    // sentinel. Children A and B with A1 under A give 3. The null test also ends the walk.
    for (const Tree* at = note_->GetSon(); at && at != end; at = at->Next())
        ++count;
    return count;
}

void NodeActions::AddChange(uint64_t facets) const
{
    if (Valid())
        note_->AddChange(facets);
}

MatchList NodeActions::Environment(Node* that) const
{
    MatchList matches;
    matches.CurrentContext(CurrentContext());
    // Callers here pass the note itself, so "that" starts out as the note whose code runs.
    matches.CurrentThat(that);
    return matches;
}
