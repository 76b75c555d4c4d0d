/*
 * Checks where notes are placed and how they move: finding room near a neighbour, telling whether
 * two notes touch, moving between containers and finding children by rectangle. The fixture
 * appends notes with a given place and size, and keeps a recording compiler installed so that
 * tests can compare the action codes run by a move. Tests of moves then look at the father, the
 * order of siblings or the stored coordinates. Two tests also capture the log, where a rejected
 * elder is reported, and put an empty sink back before their captured lines go away.
 */
#include "model/notes/NodePosition.h"

#include "model/attributes/AdornmentSpec.h"
#include "model/notes/Adornment.h"
#include "model/notes/NodeFacade.h"
#include "platform/log/Log.h"
#include "tests/model/notes/NotesFixture.h"
#include "tests/model/notes/RecordingCompiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NodePositionTest : public NotesTest {
protected:
    // Appends the note as the youngest child of the parent, or of the root when none is given, so
    // notes made in sequence keep that order. The size is set after the note exists.
    Node* Note(std::string_view name, double x, double y, double w = 4, double h = 2, Node* parent = nullptr)
    {
        Node* container = parent ? parent : document->Root();
        Node* note = Make(name, container, container->YoungestSon(), x, y);
        NodePosition(note).SetSize(w, h);
        return note;
    }
    // Names in sibling order, eldest first, so a comparison checks the order as well as the
    // membership.
    static std::vector<std::string> ChildNames(const Node* parent)
    {
        std::vector<std::string> names;
        for (Node* child : NodeFacade(parent).Children())
            names.push_back(child->Name());
        return names;
    }

    // Declared before the scoped installer, so it is built first and destroyed last; the installed
    // compiler must not go away while it is in use.
    RecordingCompiler compiler;
    ScopedActionCompiler installed{compiler};
};

TEST_F(NodePositionTest, FindAPlaceNear)
{
    struct Case {
        const char* label;
        // Notes in the row of a at (0, 0), 4 by 2, each 4.5 right of the one before.
        int notesInRow;
        bool withA;
        double x, y;
    };
    // Each step right is the width 4 plus a gap of 0.5, and each row step is the height 2 plus
    // 0.5. Ten notes end with one at 40.5, so 45 is free; with eleven the next place is 49.5, past
    // 48, and the search returns to x 0 at y 2.5.
    const Case cases[] = {
        {"no note to be near", 0, false, 0, 0},
        {"a alone: right of a", 1, true, 4.5, 0},
        {"the row is free at 45, under 48 right of the start", 10, true, 45, 0},
        {"the row is given up at 49.5: one row step lower", 11, true, 0, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh container for each row, so notes from earlier rows take up no room.
        Node* container = Make(c.label);
        Node* a = nullptr;
        for (int i = 0; i < c.notesInRow; ++i) {
            Node* note = Note("n" + std::to_string(i), i * 4.5, 0, 4, 2, container);
            // Keeps the first note of the row as the neighbour, not the latest.
            a = a ? a : note;
        }
        // This note goes into the root, so it does not block a place in the container being
        // searched.
        Node* moving = Note("moving", 0, 0);
        const SPoint place = NodePosition(moving).FindAPlaceNear(c.withA ? a : nullptr, nullptr);
        EXPECT_DOUBLE_EQ(place.x, c.x);
        EXPECT_DOUBLE_EQ(place.y, c.y);
    }
}

TEST_F(NodePositionTest, FindAPlaceNearStartsAtTheNeighboursOwnRectangle)
{
    Node* container = Make("container");
    Node* a = Note("a", 1, 1, 4, 2, container);
    // Here the neighbour is the second argument. The place is 1 + 4 + 0.5 = 5.5 across, at the
    // neighbour's own y of 1.
    const SPoint place = NodePosition(Note("new", 0, 0)).FindAPlaceNear(nullptr, a);
    EXPECT_DOUBLE_EQ(place.x, 5.5);
    EXPECT_DOUBLE_EQ(place.y, 1);
}

TEST_F(NodePositionTest, AfterFiftyFullRowsThePlaceIsBelowAllChildren)
{
    Node* container = Make("container");
    Node* a = Note("a", 3, 0, 4, 2, container);
    // The wall covers x 3 to 103 and y 0 to 200. Fifty rows of 2.5 reach down just 125, so each
    // place tried hits it.
    Note("wall", 3, 0, 100, 200, container);
    // Lies left of the start, so the result shows that the fallback takes its x from the leftmost
    // child, -1. Its y comes from the lowest edge, 200, plus 2.
    Note("left", -1, 150, 1, 1, container);
    const SPoint place = NodePosition(Note("new", 0, 0)).FindAPlaceNear(a, nullptr);
    EXPECT_DOUBLE_EQ(place.x, -1);
    EXPECT_DOUBLE_EQ(place.y, 202);
}

TEST_F(NodePositionTest, IsTouching)
{
    struct Case {
        const char* label;
        double otherX;
        bool neverComposite;
        bool touching;
    };
    // This note spans x 0 to 4; the other starts at otherX.
    const Case cases[] = {
        {"edges 3 apart", 7, false, false},
        {"edges 0.1 apart", 4.1, false, true},
        {"edges meeting", 4, false, true},
        {"0.1 apart but one never joins", 4.1, true, false},
        {"overlapping by more than 0.125", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Node* container = Make(c.label);
        Node* mine = Note("mine", 0, 0, 4, 2, container);
        Node* other = Note("other", c.otherX, 0, 4, 2, container);
        // Notes never join composites unless told they may.
        mine->SetBoolean("NeverComposite", false);
        other->SetBoolean("NeverComposite", c.neverComposite);
        EXPECT_EQ(NodePosition(mine).IsTouching(other), c.touching);
        // Asked from both sides, because the answer must not depend on which note is the subject
        // or which of them refuses composites.
        EXPECT_EQ(NodePosition(other).IsTouching(mine), c.touching);
    }
    EXPECT_FALSE(NodePosition(Note("alone", 0, 0)).IsTouching(nullptr));
}

TEST_F(NodePositionTest, MovingRunsOnRemoveThenOnAddThenTheAdornmentActions)
{
    Node* a = Make("A");
    Node* b = Make("B", nullptr, a);
    a->Set("OnRemove", "removed from A");
    b->Set("OnAdd", "added to B");
    Node* board = Adornment::Create(AdornmentSpec(), b, nullptr, 0, 0, true);
    // The board covers 0 to 10 both ways, so a note of 4 by 2 moved to (2, 2) lies wholly on it,
    // while its start at (20, 20) is clear of it.
    NodePosition(board).SetSize(10, 10);
    board->Set("OnAdd", "onto the board");
    Node* note = Note("note", 20, 20, 4, 2, a);
    NodePosition(note).RememberOldAdornments();
    // Codes recorded during the setup are skipped, so just those run by the move are compared, in
    // their order.
    const size_t before = compiler.Codes().size();
    NodePosition(note).DoMoveToInternal(b, board, 2, 2);
    const std::vector<std::string> codes = compiler.Codes();
    EXPECT_EQ(std::vector<std::string>(codes.begin() + before, codes.end()),
        (std::vector<std::string>{"removed from A", "added to B", "onto the board"}));
    EXPECT_EQ(note->Father(), b);
    EXPECT_EQ(NodePosition(note).GetMapPosition().x, 2);
}

TEST_F(NodePositionTest, MovesThatRunNoContainerAction)
{
    Node* a = Make("A");
    Node* b = Make("B", nullptr, a);
    a->Set("OnRemove", "removed from A");
    a->Set("OnAdd", "added to A");
    b->Set("OnAdd", "added to B");
    Node* note = Note("note", 1, 1, 4, 2, a);
    // A child of the moved note, for the case where the move would make the note its own
    // descendant.
    Node* inside = Note("inside", 0, 0, 4, 2, note);
    struct Case {
        const char* label;
        Node* parent;
        bool withoutOnAdd;
    };
    // The rows share one note and run in order. The first three must leave it in A; the last
    // really moves it and so has to come last.
    const Case cases[] = {
        {"same parent, elder and place", a, false},
        {"into itself", note, false},
        {"into its own child", inside, false},
        {"restored by a create command", b, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Node* parentBefore = note->Father();
        // Under its own parent the note is given the x it already has, so nothing changes. The
        // other rows ask for 9, so a refused move shows as an x still at 1.
        const double x = c.parent == parentBefore ? NodePosition(note).GetDouble("Xpos") : 9;
        const size_t before = compiler.Codes().size();
        const NodePosition position(note);
        if (c.withoutOnAdd)
            position.DoMoveToInternalWithoutOnAdd(c.parent, nullptr, x, 1);
        else
            position.DoMoveToInternal(c.parent, nullptr, x, 1);
        // In the last row the note does leave A, and still neither A's OnRemove nor B's OnAdd is
        // run.
        EXPECT_EQ(compiler.Codes().size(), before);
        const bool moves = c.withoutOnAdd;
        EXPECT_EQ(note->Father(), moves ? c.parent : parentBefore);
        EXPECT_EQ(NodePosition(note).GetDouble("Xpos"), moves ? 9 : 1);
    }
}

TEST_F(NodePositionTest, AnElderFromAnotherContainerLeavesTheNoteWhereItWas)
{
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it must be replaced before they go out of
    // scope.
    platform::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    Node* a = Make("A");
    Node* b = Make("B", nullptr, a);
    Node* stranger = Note("stranger", 0, 0, 4, 2, b);
    Node* note = Note("note", 1, 1, 4, 2, a);
    // The elder is a child of B while the target is A, so no place among A's children follows from
    // it. The move is refused as a whole: the x stays 1 instead of becoming 5.
    EXPECT_FALSE(NodePosition(note).InitializePosition(5, 5, a, stranger));
    platform::Log::SetSink({});
    EXPECT_EQ(note->Father(), a);
    EXPECT_EQ(NodePosition(note).GetDouble("Xpos"), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Invalid elder moving note"), std::string::npos);
}

TEST_F(NodePositionTest, MovingToAPointTakesTheNoteIntoAnotherContainerLast)
{
    std::vector<std::string> lines;
    platform::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    Node* a = Make("A");
    Node* b = Make("B", nullptr, a);
    Note("elder", 0, 0, 4, 2, a);
    Node* note = Note("note", 1, 1, 4, 2, a);
    Note("younger", 0, 0, 4, 2, a);
    Note("there", 0, 0, 4, 2, b);
    // Within the same container just the coordinates change; the note stays between its elder and
    // its younger sibling.
    NodePosition(note).DoMoveTo(a, SPoint(7, 8));
    EXPECT_EQ(ChildNames(a), (std::vector<std::string>{"elder", "note", "younger"})) << "its place kept";
    // In another container the old elder is no use, so the note goes after the children already
    // there.
    NodePosition(note).DoMoveTo(b, 5, 6);
    platform::Log::SetSink({});
    EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"there", "note"}));
    EXPECT_EQ(NodePosition(note).GetMapPosition().x, 5);
    EXPECT_EQ(NodePosition(note).GetMapPosition().y, 6);
    // An elder taken from the old container would have been logged as invalid, so an empty log
    // shows that a fitting one was chosen.
    EXPECT_TRUE(lines.empty());
}

TEST_F(NodePositionTest, InitializePositionAnswersWhetherTheNoteEnteredAnotherContainer)
{
    Node* a = Make("A");
    Node* b = Make("B", nullptr, a);
    Node* first = Note("first", 0, 0, 4, 2, b);
    Node* note = Note("note", 1, 1, 4, 2, a);
    EXPECT_TRUE(NodePosition(note).InitializePosition(3, 4, b, first));
    EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"first", "note"}));
    // A null elder makes the note the eldest. The answer is false because it was already in B,
    // although its order did change: false does not mean that nothing happened.
    EXPECT_FALSE(NodePosition(note).InitializePosition(3, 4, b, nullptr));
    EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"note", "first"}));
    EXPECT_EQ(NodePosition(note).GetDouble("Ypos"), 4);
}

TEST_F(NodePositionTest, ChildQueriesLeaveOutSeparatorsTheExcludedAndForSomeAdornments)
{
    Node* container = Make("container");
    Node* board = Adornment::Create(AdornmentSpec(), container, nullptr, 0, 0, true);
    NodePosition(board).SetSize(10, 10);
    Node* separator = Note("separator", 20, 0, 4, 2, container);
    separator->SetBoolean("Separator", true);
    Node* plain = Note("plain", 30, 0, 4, 2, container);
    struct Case {
        const char* label;
        SRect rect;
        const Node* excluded;
        Node* at;
        Node* notAdornmentAt;
    };
    // The plain note spans x 30 to 34. A rectangle starting at 34 shares just the edge with it,
    // which is not a hit.
    const Case cases[] = {
        {"on the adornment", SRect(1, 1, 2, 2), nullptr, board, nullptr},
        {"on the separator", SRect(21, 0, 22, 1), nullptr, nullptr, nullptr},
        {"on the plain note", SRect(31, 0, 32, 1), nullptr, plain, plain},
        {"on the plain note, excluded", SRect(31, 0, 32, 1), plain, nullptr, nullptr},
        {"touching the plain note's edge", SRect(34, 0, 35, 1), nullptr, nullptr, nullptr},
    };
    const NodePosition position(container);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(position.ChildAt(c.rect, c.excluded), c.at);
        EXPECT_EQ(position.ChildNotAdornmentAt(c.rect, c.excluded), c.notAdornmentAt);
    }
    // Growing the rectangle moves its left edge below 34, where it overlaps the plain note.
    EXPECT_EQ(position.ChildAtOrTouching(SRect(34, 0, 35, 1), nullptr), plain) << "grown by 5%";
}

} // namespace
