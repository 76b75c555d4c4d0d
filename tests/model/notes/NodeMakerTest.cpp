/*
 * Checks where new notes land in the tree, what gets marked as changed and when a container's
 * OnAdd action runs. Creation mostly goes through a short-lived NodeMaker on the fixture's
 * document, and OnAdd code waits on an agent queue that the fixture keeps suspended. A recording
 * compiler notes which code ran for which note. Tests that look at OnAdd therefore create first,
 * then call RunQueued, then read the recorded runs.
 */
#include "model/notes/NodeMaker.h"

#include "language/core/ActionCompiler.h"
#include "model/attributes/NodeSpec.h"
#include "model/links/Change.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/OperationQueue.h"
#include "tests/model/notes/RecordingCompiler.h"
#include "tests/support/FakeVylDocument.h"
#include "tests/support/LogCapture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A document whose agent queue is held, so a test sees what a call queued.
class HeldQueueDocument : public FakeVylDocument {
public:
    boost::shared_ptr<platform::OperationQueue> AgentQueue() const override { return agentQueue; }

    boost::shared_ptr<platform::OperationQueue> agentQueue = boost::make_shared<platform::OperationQueue>(1);
};

class NodeMakerTest : public ::testing::Test {
protected:
    // The queue is suspended before the document is attached, so nothing queued there can run
    // ahead of the test.
    NodeMakerTest()
    {
        object->agentQueue->SetSuspended(true);
        document->SetDocument(object);
        root = document->Root();
    }
    // Queued work is finished while the document still exists. The main queue is drained before
    // the document goes and again afterwards, for anything its destruction posts there.
    ~NodeMakerTest() override
    {
        RunQueued();
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }
    // The wait needs a running queue, so it is released first; suspending it again restores the
    // state that the tests count on.
    void RunQueued()
    {
        object->agentQueue->SetSuspended(false);
        object->agentQueue->WaitUntilAllOperationsAreFinished();
        object->agentQueue->SetSuspended(true);
    }
    NodeMaker Maker() const { return NodeMaker(document.get()); }

    // Members are destroyed in reverse order, so the compiler has to be declared before the object
    // that installs it in order to outlive it.
    RecordingCompiler compiler;
    const ScopedActionCompiler installed{compiler};
    boost::shared_ptr<HeldQueueDocument> object = boost::make_shared<HeldQueueDocument>();
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* root = nullptr;
};

TEST_F(NodeMakerTest, PlacesNotesAfterTheirElderOrFirst)
{
    Node* container = Maker().MakeNode("container", nullptr, nullptr, 0, 0);
    Node* elder = Maker().MakeNode("elder", container, nullptr, 0, 0);
    // A child of the root placed after the container, so it is no sibling of the container's
    // children.
    Node* elsewhere = Maker().MakeNode("elsewhere", nullptr, container, 0, 0);
    Node* hidden = Maker().MakeNode("hidden", container, elder, 0, 0);
    hidden->Hide(true);
    struct Case {
        const char* what;
        Node* parent;
        Node* elder;
        Node* expectedParent;
        Node* expectedElder;
    };
    // An elder that is hidden or has another parent isn't used: the note then becomes the first
    // child and has no elder brother.
    const Case cases[] = {
        {"no parent means the root", nullptr, nullptr, root, nullptr},
        {"after the elder", container, elder, container, elder},
        {"no elder: first child", container, nullptr, container, nullptr},
        {"hidden elder: first child", container, hidden, container, nullptr},
        {"elder in another container: first child", container, elsewhere, container, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogCapture log;
        Node* note = Maker().MakeNode("new", c.parent, c.elder, 2, 3);
        // A foreign elder is reported with one log line, while a hidden one is passed over
        // silently.
        const bool foreignElder = c.elder == elsewhere;
        EXPECT_EQ(log.Lines().size(), foreignElder ? 1u : 0u);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->Father(), c.expectedParent);
        EXPECT_EQ(note->ElderBrother(), c.expectedElder);
        EXPECT_DOUBLE_EQ(note->GetDouble("Ypos"), 3);
    }
}

TEST_F(NodeMakerTest, MarksThePassedParentWithChildrenAndShape)
{
    Node* container = Maker().MakeNode("container", nullptr, nullptr, 0, 0);
    // Opened after the container is made and kept to the end of the test, so both lookups fall
    // inside it.
    const StChanges scope(document.get());
    Maker().MakeNode("child", container, nullptr, 0, 0);
    EXPECT_TRUE(document->Changes()->HasChange(container, ChangeFacet::kChildren | ChangeFacet::kShape));
    Maker().MakeDontInitialize("read", container, nullptr, 0, 0);
    EXPECT_TRUE(document->Changes()->HasChange(container, ChangeFacet::kChildren | ChangeFacet::kShape));
}

TEST_F(NodeMakerTest, MakeNodeRecomputesTheOutlineOrderAndTheRowFormOnlyMarksIt)
{
    Node* first = Maker().MakeNode("first", nullptr, nullptr, 0, 0);
    Node* second = Maker().MakeNode("second", nullptr, first, 0, 0);
    EXPECT_EQ(second->GetOutlineOrder(), first->GetOutlineOrder() + 1);
    Node* third = Maker().MakeWithoutOutlineUpdate("third", nullptr, second, 0, 0);
    // The row form leaves the order at 0 until UpdateOutlineOrder runs, whereas MakeNode has it
    // computed on return.
    EXPECT_EQ(third->GetOutlineOrder(), 0);
    document->UpdateOutlineOrder();
    EXPECT_EQ(third->GetOutlineOrder(), second->GetOutlineOrder() + 1);
}

TEST_F(NodeMakerTest, OnAddIsQueuedWhenTheNoteIsInitialisedOnly)
{
    Node* container = Maker().MakeNode("container", nullptr, nullptr, 0, 0);
    container->Set("OnAdd", "added");
    Node* alias = nullptr;
    struct Case {
        const char* what;
        std::function<Node*()> make;
        bool runsOnAdd;
    };
    // Both alias cases start from an original made without initialising, which queues nothing, so
    // a run would belong to the alias. An alias made in place queues none; one put into the
    // container queues one.
    const Case cases[] = {
        {"MakeNode", [&] { return Maker().MakeNode("n", container, nullptr, 0, 0); }, true},
        {"MakeWithoutOutlineUpdate",
            [&] { return Maker().MakeWithoutOutlineUpdate("n", container, nullptr, 0, 0); }, true},
        {"MakeDontInitialize", [&] { return Maker().MakeDontInitialize("n", container, nullptr, 0, 0); }, false},
        {"MakeAlias in place", [&] { return alias = Maker().MakeAlias(Maker().MakeDontInitialize("o", container, nullptr, 0, 0)); }, false},
        {"MakeAlias into the container",
            [&] { return Maker().MakeAlias(Maker().MakeDontInitialize("o", root, nullptr, 0, 0), container, nullptr, 1, 1); },
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Work left from earlier steps is flushed before counting, so the difference in runs is
        // due to this case.
        RunQueued();
        const size_t before = compiler.Runs().size();
        Node* note = c.make();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(compiler.Runs().size(), before) << "ran before the creating call returned";
        RunQueued();
        const std::vector<RecordingCompiler::Run> runs = compiler.Runs();
        ASSERT_EQ(runs.size(), before + (c.runsOnAdd ? 1 : 0));
        if (c.runsOnAdd) {
            EXPECT_EQ(runs.back().code, "added");
            EXPECT_EQ(runs.back().note, note);
        }
    }
    EXPECT_NE(alias, nullptr);
}

TEST_F(NodeMakerTest, MakePlacesTheNoteToTheRightOfItsElder)
{
    Node* elder = Maker().MakeNode("elder", nullptr, nullptr, 10, 20);
    Node* beside = Maker().Make("beside", root, elder);
    EXPECT_EQ(beside->ElderBrother(), elder);
    // Xpos must lie beyond the elder's right edge, 10 plus its width; the size of the gap isn't
    // fixed here, while Ypos matches the elder's 20.
    EXPECT_GT(beside->GetDouble("Xpos"), 10 + elder->GetDouble("Width"));
    EXPECT_DOUBLE_EQ(beside->GetDouble("Ypos"), 20);
    Node* first = Maker().Make("first", root, nullptr);
    EXPECT_DOUBLE_EQ(first->GetDouble("Xpos"), 0);
    EXPECT_DOUBLE_EQ(first->GetDouble("Ypos"), 0);
}

TEST_F(NodeMakerTest, AdornmentsAndAgentsAreTheirKinds)
{
    Node* adornment = Maker().MakeAdornment("band", root, nullptr);
    Node* agent = Maker().MakeAgent("finder", nullptr, nullptr);
    ASSERT_NE(adornment, nullptr);
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(adornment->IsAdornment());
    EXPECT_EQ(adornment->Name(), "band");
    EXPECT_DOUBLE_EQ(adornment->GetDouble("Width"), 5);
    EXPECT_TRUE(agent->IsAgent());
    EXPECT_TRUE(agent->NewlyCreated());
}

TEST_F(NodeMakerTest, ANoteFromASpecRunsItsContainersOnAddOnceWithTheSpecApplied)
{
    Node* container = Maker().MakeNode("container", nullptr, nullptr, 0, 0);
    container->Set("OnAdd", "added");
    Node* prototype = Maker().MakeNode("prototype", nullptr, nullptr, 0, 0);
    NodeSpec spec;
    spec.name = "from spec";
    spec.prototype = prototype;
    Node* note = Node::Create(spec, container, nullptr, 4, 5);
    EXPECT_EQ(note->Name(), "from spec");
    EXPECT_EQ(note->GetPrototype(), prototype);
    RunQueued();
    // Comparing the whole list proves a single run: a second one, say from creating the note and
    // again from applying the spec, would make it longer.
    EXPECT_EQ(compiler.Codes(), std::vector<std::string>{"added"});
}

TEST_F(NodeMakerTest, UserAttributesAreMadeOnce)
{
    Maker().MakeAttribute("Mood", "User", true, AttributeType::Type::kString);
    Node* note = Maker().MakeNode("note", nullptr, nullptr, 0, 0);
    note->Set("Mood", "calm");
    // The second request names a number type but must not replace the existing attribute, so the
    // text stored before it still reads back.
    Maker().MakeAttribute("Mood", "User", true, AttributeType::Type::kNumber);
    EXPECT_EQ(note->GetString("Mood"), "calm");
}

} // namespace
