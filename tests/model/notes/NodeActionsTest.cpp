/*
 * Checks when note actions are queued, what environment they run in and what they report back,
 * then turns to queries, display names, child sorting and counts. The fixture keeps the agent
 * queue suspended, so a test can set attributes, call NodeActions, count the waiting operations,
 * release them with RunQueued and compare what the recording compiler saw. A record read before
 * RunQueued shows what ran at once; one read after it also shows what was deferred.
 */
#include "model/notes/NodeActions.h"

#include "language/core/AAValue.h"
#include "language/core/ActionCompiler.h"
#include "language/core/Agent.h"
#include "language/core/MatchList.h"
#include "model/links/ChangeFacade.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/ModifierKeys.h"
#include "model/notes/Node.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/OperationQueue.h"
#include "platform/dispatch/SerialQueue.h"
#include "tests/model/attributes/TestNoteKinds.h"
#include "tests/model/notes/RecordingCompiler.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A document object with an agent queue, held suspended so that a test sees what was
// queued before anything runs, and an agent work queue.
class QueuedDocument : public FakeVylDocument {
public:
    boost::shared_ptr<platform::OperationQueue> AgentQueue() const override { return agentQueue; }
    boost::shared_ptr<platform::SerialQueue> WorkQueue() const override { return workQueue; }

    boost::shared_ptr<platform::OperationQueue> agentQueue = boost::make_shared<platform::OperationQueue>(1);
    boost::shared_ptr<platform::SerialQueue> workQueue{new platform::SerialQueue("work")};
};

class NodeActionsTest : public ::testing::Test {
protected:
    NodeActionsTest()
    {
        object->agentQueue->SetSuspended(true);
        document->SetDocument(object);
    }
    ~NodeActionsTest() override
    {
        // Operations a test left waiting are run while the notes they name still exist. The main
        // queue is drained before the document goes, and again afterwards for whatever the
        // teardown itself may have posted.
        RunQueued();
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    Node* Make(std::string_view name, Node* parent = nullptr, Node* after = nullptr)
    {
        return Node::Create(name, parent ? parent : document->Root(), after, 0, 0, false);
    }
    size_t Queued() const { return object->agentQueue->OperationCount(); }
    void RunQueued()
    {
        // Released first, because a suspended queue would leave its operations unstarted and the
        // wait without an end. Suspending again afterwards lets a test queue and count a second
        // batch from zero, which the table tests need on each row.
        object->agentQueue->SetSuspended(false);
        object->agentQueue->WaitUntilAllOperationsAreFinished();
        object->agentQueue->SetSuspended(true);
    }
    static std::vector<Node*> Kids(Node* parent)
    {
        const NodeVector children = NodeFacade(parent).Children();
        return std::vector<Node*>(children.begin(), children.end());
    }
    std::vector<std::string> Names(Node* parent) const
    {
        std::vector<std::string> names;
        for (Node* child : NodeFacade(parent).Children())
            names.push_back(child->Name());
        return names;
    }

    RecordingCompiler compiler;
    // Declared after the compiler it refers to, so it is destroyed first and never outlives the
    // recorder.
    const ScopedActionCompiler installed{compiler};
    boost::shared_ptr<QueuedDocument> object = boost::make_shared<QueuedDocument>();
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
};

TEST_F(NodeActionsTest, NoteActionsAreQueuedOnlyWhenThereIsCodeToRun)
{
    struct Case {
        const char* what;
        std::function<void(Node* container, Node* note, MatchList& matches)> setUpAndCall;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"OnAdd without code",
            [](Node* container, Node* note, MatchList&) { NodeActions(note).OnAdd(container); }, {}},
        {"OnAdd",
            [](Node* container, Node* note, MatchList&) {
                container->Set("OnAdd", "add");
                NodeActions(note).OnAdd(container);
            },
            {"add"}},
        {"OnAdd while the document is read",
            [this](Node* container, Node* note, MatchList&) {
                container->Set("OnAdd", "add");
                // The flag is lowered again before the queue is released, so the empty result
                // shows that the call itself declined and not that a queued run was dropped.
                document->IsBeingRead(true);
                NodeActions(note).OnAdd(container);
                document->IsBeingRead(false);
            },
            {}},
        {"OnAdd with actions inhibited",
            [this](Node* container, Node* note, MatchList&) {
                container->Set("OnAdd", "add");
                // Each NodeActions here is a temporary, so the inhibition has to be kept somewhere
                // that outlives the object it was set through.
                NodeActions(note).InhibitActions(true);
                NodeActions(note).OnAdd(container);
                NodeActions(note).InhibitActions(false);
            },
            {}},
        {"OnRemove",
            [](Node* container, Node* note, MatchList&) {
                container->Set("OnRemove", "remove");
                NodeActions(note).OnRemove(container);
            },
            {"remove"}},
        {"OnMouseDrag on an unlocked note",
            [](Node*, Node* note, MatchList& matches) {
                note->Set("OnMouseDrag", "drag");
                EXPECT_FALSE(NodeActions(note).OnMouseDrag(matches));
            },
            {}},
        {"OnMouseDrag on a locked note",
            [](Node*, Node* note, MatchList& matches) {
                note->Set("OnMouseDrag", "drag");
                note->SetBoolean("Lock", true);
                EXPECT_TRUE(NodeActions(note).OnMouseDrag(matches));
            },
            {"drag"}},
        {"RunRule with the rule disabled",
            [](Node*, Node* note, MatchList&) {
                note->Set("Rule", "rule");
                note->SetBoolean("RuleDisabled", true);
                EXPECT_FALSE(NodeActions(note).RunRule());
            },
            {}},
        {"Update runs the edict, then the rule, once",
            [](Node*, Node* note, MatchList&) {
                // Rule is set before Edict, so the expected order comes from Update and not from
                // the order of assignment. Both Update calls precede the run, and the second adds
                // nothing: two operations wait, not four.
                note->Set("Rule", "rule");
                note->Set("Edict", "edict");
                NodeActions(note).Update();
                NodeActions(note).Update();
            },
            {"edict", "rule"}},
        {"OnVisit runs BeforeVisit first",
            [](Node*, Node* note, MatchList&) {
                note->Set("OnVisit", "visit");
                note->Set("BeforeVisit", "before");
                NodeActions(note).OnVisit();
            },
            {"before", "visit"}},
        {"a link type's action",
            [](Node*, Node* note, MatchList&) { NodeActions(note).PerformOnLinkAction("linked", nullptr); },
            {"linked"}},
        {"a link type's action without code",
            [](Node*, Node* note, MatchList&) { NodeActions(note).PerformOnLinkAction("", nullptr); }, {}},
        {"a link type's action while the document is read",
            [this](Node*, Node* note, MatchList&) {
                document->IsBeingRead(true);
                NodeActions(note).PerformOnLinkAction("linked", nullptr);
                document->IsBeingRead(false);
            },
            {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh recorder for each row keeps the codes of earlier rows out of the comparison. The
        // scope installs it over the fixture's compiler and ends with the row.
        RecordingCompiler recorder;
        const ScopedActionCompiler scope(recorder);
        Node* container = Make("Container");
        Node* note = Make("Note", container);
        MatchList matches;
        c.setUpAndCall(container, note, matches);
        EXPECT_EQ(Queued(), c.ran.size());
        EXPECT_TRUE(recorder.Runs().empty()) << "nothing runs before the queue does";
        RunQueued();
        EXPECT_EQ(recorder.Codes(), c.ran);
        // Code set on the container, as for OnAdd and OnRemove, still runs for the note that was
        // added or removed.
        for (const RecordingCompiler::Run& run : recorder.Runs())
            EXPECT_EQ(run.note, note);
    }
}

TEST_F(NodeActionsTest, AnAdornmentRunsNoOnRemove)
{
    Node* container = Make("Container");
    // The same setup queues one run for a plain note in the table above, so the kind of note alone
    // makes the difference here.
    container->Set("OnRemove", "remove");
    Node* adornment = new TestAdornment("Adornment", container, nullptr, 0, 0);
    NodeActions(adornment).OnRemove(container);
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(NodeActionsTest, QueuedRunsLeaveTheCallersEnvironmentAlone)
{
    Node* container = Make("Container");
    Node* note = Make("Note", container);
    container->Set("OnRemove", "remove");
    MatchList matches;
    NodeActions(note).OnRemove(container, matches);
    NodeActions(note).Perform("performed", matches);
    RunQueued();
    // The recording compiler binds ran in the environment it is given, as the test mode case shows
    // by looking it up. Its absence here means the queued run worked on something other than the
    // caller's list.
    EXPECT_FALSE(matches.HasBinding("ran"));
    const std::vector<RecordingCompiler::Run> runs = compiler.Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].that, container) << "OnRemove sees its container as that";
    EXPECT_EQ(runs[1].code, "performed");
}

TEST_F(NodeActionsTest, GetActionAnswersOnlyCodeValidForTheNote)
{
    Node* prototype = Make("Prototype");
    Node* note = Make("Note");
    note->SetPrototype(prototype, false);
    // The note has no OnAdd of its own, so the action it answers is made from the code on its
    // prototype.
    prototype->Set("OnAdd", "inherited");
    note->Set("OnRemove", "invalid code");
    boost::shared_ptr<Action> inherited = NodeActions(note).GetAction("OnAdd");
    ASSERT_NE(inherited, nullptr);
    MatchList matches;
    inherited->Apply(note, matches);
    EXPECT_EQ(compiler.Codes(), std::vector<std::string>{"inherited"});
    // Code that is not valid gives a null action, so a caller has to test the answer before
    // applying it.
    EXPECT_EQ(NodeActions(note).GetAction("OnRemove"), nullptr);
}

TEST_F(NodeActionsTest, InTestModeARunHappensAtOnceAndReportsBack)
{
    // The variable is process-wide. It is cleared right after the call, before the expectations,
    // so that later tests queue their actions again.
    setenv("VYLANTHOR_TESTING", "1", 1);
    Node* container = Make("Container");
    Node* note = Make("Note", container);
    container->Set("OnAdd", "add");
    MatchList matches;
    NodeActions(note).OnAdd(container, matches);
    unsetenv("VYLANTHOR_TESTING");
    EXPECT_EQ(Queued(), 0u);
    EXPECT_EQ(compiler.Codes(), std::vector<std::string>{"add"});
    // A run at once works in the caller's environment, so the binding comes back, unlike that of a
    // queued run.
    EXPECT_EQ(matches.Lookup("ran"), "add");
}

TEST_F(NodeActionsTest, ARunQueuedForAClosingDocumentDoesNothing)
{
    Node* note = Make("Note");
    NodeActions(note).Perform("late");
    // Closing begins after the action was queued, so it is checked when the operation runs and not
    // when it is added. The flag is lowered afterwards so that the teardown meets an open
    // document.
    object->closing = true;
    RunQueued();
    object->closing = false;
    EXPECT_TRUE(compiler.Runs().empty());
}

TEST_F(NodeActionsTest, AgentActionsAndStampsSeeTheirEnvironment)
{
    Node* agent = Agent::Create("Agent", document->Root(), nullptr, 0, 0, false);
    Node* target = Make("Target");
    agent->Set("AgentAction", "gathered");
    agent->Set("Rule", "agent rule");
    EXPECT_TRUE(NodeActions(agent).RunRule());
    MatchList matches;
    NodeActions(target).PerformAgentActionOn(agent, "AgentAction", target, matches);
    // This holds before RunQueued, so the agent is bound during the call and not by the run.
    EXPECT_EQ(matches.CurrentAgent(), agent) << "the caller's environment receives the copy";

    struct HeldKeys : ModifierKeys {
        uint32_t Held() const override { return kShift | kCommand; }
    } keys;
    // The keys live on this stack frame, so the previous source has to be back before the test
    // ends. It is back even before the queue runs, and the first stamp still reports
    // command;shift: the keys are read when the stamp is performed, not when its code runs.
    ModifierKeys* previous = ModifierKeys::Install(&keys);
    NodeActions(target).PerformStamp("stamp");
    ModifierKeys::Install(previous);
    NodeActions(target).PerformStamp("headless");

    RunQueued();
    const std::vector<RecordingCompiler::Run> runs = compiler.Runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].agent, agent) << "an agent's rule sees it as the agent";
    EXPECT_EQ(runs[1].agent, agent);
    EXPECT_EQ(runs[1].that, target);
    EXPECT_EQ(runs[2].modifierKeys, "command;shift");
    EXPECT_EQ(runs[2].that, target);
    EXPECT_EQ(runs[3].modifierKeys, "");
}

TEST_F(NodeActionsTest, AQueryRunsOnTheAgentWorkQueueAndReportsBack)
{
    struct Query : AAValue {
        ActionResult ActionValue(Node* note, MatchList& matches) override
        {
            // A query is waited for: its answer and this binding are both with the caller when
            // EvaluateQuery returns.
            matches.Bind("seen", note->Name(), MatchList::kUntyped);
            return ActionResult(std::string("true"));
        }
    } query;
    Node* note = Make("Note");
    MatchList matches;
    EXPECT_EQ(NodeActions(note).EvaluateQuery(query, note, matches).AsString(), "true");
    EXPECT_EQ(matches.Lookup("seen"), "Note");

    object->closing = true;
    // For a closing document the query answers empty text instead of true. The binding made by the
    // first call is still in the list, so it says nothing about this one.
    EXPECT_EQ(NodeActions(note).EvaluateQuery(query, note, matches).AsString(), "");
    object->closing = false;
}

TEST_F(NodeActionsTest, DisplayNames)
{
    Node* a = Make("A");
    Node* b = Make("B");
    struct Case {
        const char* what;
        std::string expressionA;
        std::string expressionB;
        std::string shown;
    };
    // An expression that asks for a name already being worked out gets the plain name, which is
    // what ends the recursion. In the last row A asks for B, B asks for A and gets the text A, so
    // B answers it in square brackets and A puts that in angle brackets.
    const Case cases[] = {
        {"no expression", "", "", "A"},
        {"an expression", "shown", "", "shown"},
        {"an empty result", "+", "", "A"},
        {"its own display name", "<+@A+>", "", "<A>"},
        {"round through another note", "<+@B+>", "[+@A+]", "<[A]>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->Set("DisplayExpression", c.expressionA);
        b->Set("DisplayExpression", c.expressionB);
        EXPECT_EQ(a->DisplayName(), c.shown);
    }
    a->SetBoolean("DisplayExpressionDisabled", true);
    EXPECT_EQ(a->DisplayName(), "A");

    Node* separator = Make("");
    separator->SetBoolean("Separator", true);
    // The expression is enabled and not empty, yet a separator shows none of it.
    separator->Set("DisplayExpression", "shown");
    EXPECT_EQ(separator->DisplayName(), "");
}

TEST_F(NodeActionsTest, SortingOrdersChildrenAndBreaksTiesByIdentity)
{
    Node* container = Make("Container");
    Node* first = Make("Same", container);
    Node* second = Make("Same", container, first);
    Node* third = Make("Alpha", container, second);
    container->Set("Sort", "Name");
    ASSERT_TRUE(NodeActions(container).NeedsSort());
    NodeActions(container).SortNow();
    const std::vector<Node*> sorted = Kids(container);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], third);
    EXPECT_EQ(sorted[1], first->GetID() < second->GetID() ? first : second);

    // The same order whatever the order before.
    container->AddFirstSon(sorted[2]);
    // The move has put the tied note with the higher ID in front, then Alpha, then the one with
    // the lower ID. A sort by name that merely kept ties as it found them would now end with the
    // pair swapped.
    NodeActions(container).SortNow();
    EXPECT_EQ(Kids(container), sorted);

    container->SetBoolean("SortBackward", true);
    NodeActions(container).SortNow();
    EXPECT_EQ(Names(container), (std::vector<std::string>{"Same", "Same", "Alpha"}));
}

TEST_F(NodeActionsTest, NothingToSort)
{
    struct Case {
        const char* what;
        std::function<void(Node* container)> setUp;
    };
    const Case cases[] = {
        {"Sort empty, SortBackward on", [](Node* c) { c->SetBoolean("SortBackward", true); }},
        {"Sort names no attribute", [](Node* c) { c->Set("Sort", "NoSuchAttribute"); }},
        {"sorting inhibited",
            [](Node* c) {
                // Inhibited before Sort is assigned, so nothing that the assignment sets off can
                // sort the children first.
                NodeActions(c).InhibitSorting(true);
                c->Set("Sort", "Name");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* container = Make("Container");
        Node* b = Make("B", container);
        Make("A", container, b);
        c.setUp(container);
        // B stands before A, so a sort by name that did happen would change the names compared
        // next.
        EXPECT_FALSE(NodeActions(container).DoSortNow());
        EXPECT_EQ(Names(container), (std::vector<std::string>{"B", "A"}));
    }
    Node* single = Make("Single");
    single->Set("Sort", "Name");
    Make("Only", single);
    EXPECT_FALSE(NodeActions(single).NeedsSort());
}

TEST_F(NodeActionsTest, ADeliveryOnTheMainThreadSortsWhatItDisturbed)
{
    Node* container = Make("Container");
    Node* b = Make("B", container);
    Make("A", container, b);
    container->Set("Sort", "Name");
    // The agent queue stays suspended throughout, so the sort cannot have gone through it and is
    // finished when this call returns. No sort mark is left on the document either.
    ChangeFacade(document.get()).Changed(container, ChangeFacet::kChildren);
    EXPECT_EQ(Names(container), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(document->NeedsSort());
}

TEST_F(NodeActionsTest, AnAgentPassSortsOnTheAgentQueueAndKeepsTheMark)
{
    Node* container = Make("Container");
    {
        // A batch that ends off the main thread leaves the sorting for later.
        const StChanges batch(document.get());
        Node* b = Make("B", container);
        Make("A", container, b);
        container->Set("Sort", "Name");
    }
    EXPECT_TRUE(document->NeedsSort());
    ChangeFacade(document.get()).UpdateSortingIfNeeded();
    EXPECT_EQ(Names(container), (std::vector<std::string>{"B", "A"})) << "queued, not yet run";
    RunQueued();
    EXPECT_EQ(Names(container), (std::vector<std::string>{"A", "B"}));
    // The mark outlives the queued sort, in contrast to the direct delivery above, after which it
    // is clear. Code that reads it cannot take it as proof that the children are out of order.
    EXPECT_TRUE(document->NeedsSort());
}

TEST_F(NodeActionsTest, CountsOfChildrenAndDescendants)
{
    Node* top = Make("Top");
    Node* child = Make("Child", top);
    Make("Grandchild", child);
    Make("Second child", top, child);
    // A sibling of Top that guards the end of the walk: the count of descendants takes in
    // Grandchild but must not run on into this note.
    Make("Outside");
    EXPECT_EQ(NodeActions(top).ChildCount(), 2);
    EXPECT_EQ(NodeActions(top).DescendantCount(), 3);
}

} // namespace
