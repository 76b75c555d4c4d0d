/*
 * Checks how a note enters and leaves adornments, and how smart and geographic adornments act on
 * the notes that lie on them. Everything rests on positions: the helpers give notes and adornments
 * fixed sizes, a test places or moves them, and NodeActions compares where a note lies now with
 * the adornments it was on before. The recorded codes name the adornment that was left or entered.
 */
#include "model/notes/NodeActions.h"

#include "language/core/ActionCompiler.h"
#include "language/core/ActionContext.h"
#include "language/core/MatchList.h"
#include "model/notes/Adornment.h"
#include "model/notes/AdornmentList.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodePosition.h"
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
        // Two by two, so a note at x 1 covers 1 to 3 and fits within an adornment placed at 0.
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
    // First covers 0 to 5 and second 4 to 9. The note covered 1 to 3 and lay on first alone; now
    // it covers 6 to 8 and lies on second alone.
    note->SetDouble("Xpos", 6);
    NodeActions(note).OnAdornments(previous);
    EXPECT_EQ(compiler.Codes(), (std::vector<std::string>{"remove first", "add second"}));
    for (const RecordingCompiler::Run& run : compiler.Runs())
        EXPECT_EQ(run.adornment, run.code == "add second" ? second : first);
}

TEST_F(NodeAdornmentActionsTest, ANoteLeavesAnAdornmentItsContainerNoLongerHolds)
{
    // The container has no adornment left, yet the one the note was on is still left.
    Node* place = Place("place", 0, 0);
    Node* note = Note("Note", 1, 1, place);
    // Taken before the adornment moves away, since afterwards the container could no longer tell
    // that the note had been on it.
    const NodeVector previous = AdornmentList(note).OnAdornments();
    ASSERT_EQ(previous.size(), 1u);
    NodePosition(place).DoMoveTo(document->Root(), 40, 40);
    ASSERT_EQ(container->AdornmentChildCount(), 0);
    NodeActions(note).OnAdornments(previous);
    EXPECT_EQ(compiler.Codes(), (std::vector<std::string>{"remove place"}));
}

TEST_F(NodeAdornmentActionsTest, ADraggedNoteEntersNoAdornment)
{
    Node* place = Place("place", 0, 0);
    Node* dragged = Note("Dragged", 1, 1, place);
    Node* resting = Note("Resting", 2, 2, dragged);
    document->CurrentContext()->IsDragging({dragged});
    NodeActions(dragged).OnAdornments();
    NodeActions(dragged).OnAdornments(NodeVector());
    EXPECT_TRUE(compiler.Codes().empty());
    // Resting covers 2 to 4 on the same adornment and does enter, so the drag holds back the
    // dragged note and not the whole container.
    NodeActions(resting).OnAdornments();
    EXPECT_EQ(compiler.Codes(), (std::vector<std::string>{"add place"}));
}

TEST_F(NodeAdornmentActionsTest, ANoteOnTwoAdornmentsEntersTheTopmostFirst)
{
    Node* lower = Place("lower", 0, 0);
    Node* upper = Place("upper", 1, 1, lower);
    Note("Note", 2, 2, upper);
    // Lower covers 0 to 5, upper 1 to 6 and the note 2 to 4, so it lies on both. The later sibling
    // counts as the upper one, and its action runs first.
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
    // The adornment ends at x 5. A goes half a unit beyond that edge, to 5.5 and y 0; B goes a
    // tenth further on both axes, so the two pushed notes do not cover each other exactly.
    const Case cases[] = {{a, 5.5, 0}, {b, 5.6, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note->Name());
        EXPECT_DOUBLE_EQ(c.note->GetDouble("Xpos"), c.x);
        EXPECT_DOUBLE_EQ(c.note->GetDouble("Ypos"), c.y);
    }
    EXPECT_TRUE(AdornmentList(locked).OnAdornment(smart)) << "a locked note is not pushed off";
}

TEST_F(NodeAdornmentActionsTest, AGeographicAdornmentMarksTheNotesWithCoordinatesOnIt)
{
    Node* map = Place("map", 0, 0);
    // A latitude is what sets map apart from plain, which covers 20 to 25 and has none.
    map->SetDouble("Latitude", 10);
    Node* plain = Place("plain", 20, 0, map);
    struct Case {
        const char* what;
        double x;
        double latitude;
        double longitude;
        bool locked;
        bool marked;
    };
    // A longitude of 0 counts as having no coordinates, and a lock keeps a complete pair from
    // being marked. The x values put a note on map at 1, on plain at 21 and clear of both at 40.
    const Case cases[] = {
        {"on the map with coordinates", 1, 48.1, 11.6, false, true},
        {"on the map, locked", 1, 48.1, 11.6, true, false},
        {"on the map, latitude only", 1, 48.1, 0, false, false},
        {"on a plain adornment only", 21, 48.1, 11.6, false, false},
        {"on no adornment", 40, 48.1, 11.6, false, false},
    };
    std::vector<Node*> notes;
    for (const Case& c : cases) {
        Node* note = Note(c.what, c.x, 1, plain);
        note->SetDouble("Latitude", c.latitude);
        note->SetDouble("Longitude", c.longitude);
        note->SetBoolean("Lock", c.locked);
        notes.push_back(note);
    }
    NodeActions(map).RunGeographicAdornments();
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(notes[i]->NeedsGeographicUpdate(), cases[i].marked);
    }
    EXPECT_FALSE(map->NeedsGeographicUpdate());
}

TEST_F(NodeAdornmentActionsTest, OverlappingAdornmentsDoNotHandANoteBackAndForth)
{
    // Whichever way the note is pushed it lands on the other adornment.
    Node* left = Place("left", 0, 0);
    Node* right = Place("right", 5.2, 0, left);
    // Right covers 5.2 to 5.7, just beyond the edge of left at 5. A note pushed to 5.5, as in the
    // smart adornment case, would lie on it, so the push has to end once the note is off left.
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
    // The children start as n1, a1, n2, a2, n3. Both groups keep their own order, and the sort
    // touches the sibling order without moving anything on the map: a1 stays at x 40.
    NodeActions(container).SortAdornments();
    std::vector<std::string> names;
    for (Node* child : NodeFacade(container).Children())
        names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"n1", "n2", "n3", "a1", "a2"}));
    EXPECT_DOUBLE_EQ(a1->GetDouble("Xpos"), 40);
}

} // namespace
