#include "model/notes/NodeActions.h"

#include "language/core/ActionCompiler.h"
#include "language/core/MatchList.h"
#include "model/notes/Adornment.h"
#include "model/notes/AdornmentList.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/model/notes/RecordingCompiler.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Without an agent queue the note actions run at once, so what ran is there to read.
class NodeAdornmentActionsTest : public ::testing::Test {
protected:
    NodeAdornmentActionsTest() { document->SetDocument(object); }
    ~NodeAdornmentActionsTest() override
    {
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    Node* Note(std::string_view name, double x, double y, Node* after = nullptr)
    {
        Node* note = Node::Create(name, container, after, x, y, false);
        note->SetDouble("Width", 2);
        note->SetDouble("Height", 2);
        return note;
    }
    Node* Place(std::string_view name, double x, double y, Node* after = nullptr)
    {
        Node* adornment = new Adornment(name, container, after, x, y);
        adornment->SetDouble("Width", 5);
        adornment->SetDouble("Height", 5);
        adornment->Set("OnAdd", "add " + std::string(name));
        adornment->Set("OnRemove", "remove " + std::string(name));
        return adornment;
    }

    RecordingCompiler compiler;
    const ScopedActionCompiler installed{compiler};
    boost::shared_ptr<FakeVylDocument> object = boost::make_shared<FakeVylDocument>();
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* container = Node::Create("Container", document->Root(), nullptr, 0, 0, false);
};

TEST_F(NodeAdornmentActionsTest, LeavingRunsBeforeEntering)
{
    Node* first = Place("first", 0, 0);
    Node* second = Place("second", 4, 0, first);
    Node* note = Note("Note", 1, 1, second);
    const NodeVector previous = AdornmentList(note).OnAdornments();
    ASSERT_EQ(previous.size(), 1u);
    note->SetDouble("Xpos", 6);
    NodeActions(note).OnAdornments(previous);
    EXPECT_EQ(compiler.Codes(), (std::vector<std::string>{"remove first", "add second"}));
    for (const RecordingCompiler::Run& run : compiler.Runs())
        EXPECT_EQ(run.adornment, run.code == "add second" ? second : first);
}

TEST_F(NodeAdornmentActionsTest, ANoteOnTwoAdornmentsEntersTheTopmostFirst)
{
    Node* lower = Place("lower", 0, 0);
    Node* upper = Place("upper", 1, 1, lower);
    Note("Note", 2, 2, upper);
    NodeActions(NodeFacade(container).Children().Last()).OnAdornments();
    EXPECT_EQ(compiler.Codes(), (std::vector<std::string>{"add upper", "add lower"}));
}

TEST_F(NodeAdornmentActionsTest, ASmartAdornmentPushesOffWhatFailsItsQuery)
{
    Node* smart = Place("smart", 0, 0);
    smart->Set("AgentQuery", "+"); // evaluates to the empty text: no note matches
    smart->SetDouble("AgentPriority", 0);
    Node* a = Note("A", 1, 1, smart);
    Node* b = Note("B", 2, 2, a);
    Node* locked = Note("Locked", 1, 2, b);
    locked->SetBoolean("Lock", true);
    NodeActions(container).RunSmartAdornments();

    struct Case {
        Node* note;
        double x;
        double y;
    };
    const Case cases[] = {{a, 5.5, 0}, {b, 5.6, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note->Name());
        EXPECT_DOUBLE_EQ(c.note->GetDouble("Xpos"), c.x);
        EXPECT_DOUBLE_EQ(c.note->GetDouble("Ypos"), c.y);
    }
    EXPECT_TRUE(AdornmentList(locked).OnAdornment(smart)) << "a locked note is not pushed off";
}

TEST_F(NodeAdornmentActionsTest, OverlappingAdornmentsDoNotHandANoteBackAndForth)
{
    // Whichever way the note is pushed it lands on the other adornment.
    Node* left = Place("left", 0, 0);
    Node* right = Place("right", 5.2, 0, left);
    right->SetDouble("Width", 0.5);
    left->SetDouble("Width", 5);
    Node* note = Note("Note", 1, 1, right);
    MatchList matches;
    EXPECT_TRUE(NodeActions(note).MoveOff(left, 0, matches));
    EXPECT_FALSE(AdornmentList(note).OnAdornment(left));
}

TEST_F(NodeAdornmentActionsTest, AdornmentsGoBehindTheNotesInTheirOrder)
{
    Node* n1 = Note("n1", 20, 0);
    Node* a1 = Place("a1", 40, 0, n1);
    Node* n2 = Note("n2", 60, 0, a1);
    Node* a2 = Place("a2", 80, 0, n2);
    Note("n3", 100, 0, a2);
    NodeActions(container).SortAdornments();
    std::vector<std::string> names;
    for (Node* child : NodeFacade(container).Children())
        names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"n1", "n2", "n3", "a1", "a2"}));
    EXPECT_DOUBLE_EQ(a1->GetDouble("Xpos"), 40);
}

} // namespace
