/*
 * Checks how adornments, the boards behind a map's notes, are made, copied, matched with the notes
 * that lie on them, listed per container and used to lay notes out. The helpers add each new note
 * or board after its container's last child, so the order of creation is the order of siblings
 * that the list tests expect. Overlap is asked from both sides, through AdornmentList for the note
 * and NodesOnAdornment for the board. A derived fixture fixes one board's place, size and map
 * text, so that the places AdornmentValet gives can be worked out by hand.
 */
#include "model/notes/Adornment.h"

#include "model/attributes/AdornmentSpec.h"
#include "model/notes/AdornmentList.h"
#include "model/notes/AdornmentValet.h"
#include "model/notes/NodeCollections.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodePosition.h"
#include "model/notes/NodeSettings.h"
#include "tests/model/notes/NotesFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class AdornmentTest : public NotesTest {
protected:
    // Last picks the current youngest child as the elder sibling, so the note ends up last in its
    // container. The size is set afterwards because Make is given only a position.
    Node* Note(std::string_view name, double x, double y, double w, double h, Node* parent = nullptr)
    {
        Node* note = Make(name, parent, Last(parent), x, y);
        NodePosition(note).SetSize(w, h);
        return note;
    }
    // A missing parent is turned into the root here, because Adornment::Create returns null when
    // it gets no container. The name is set afterwards, since a new adornment has none.
    Adornment* Board(std::string_view name, double x, double y, double w, double h, Node* parent = nullptr)
    {
        Node* container = parent ? parent : document->Root();
        Adornment* board = Adornment::Create(AdornmentSpec(), container, Last(container), x, y, true);
        board->SetName(name);
        NodePosition(board).SetSize(w, h);
        return board;
    }
    Node* Last(Node* parent) const { return (parent ? parent : document->Root())->YoungestSon(); }
    // Keeps the order of the notes, so a comparison checks both membership and order. It tells
    // notes apart only if their names differ within the test.
    static std::vector<std::string> Names(const NodeVector& notes)
    {
        std::vector<std::string> names;
        for (Node* note : notes)
            names.push_back(note->Name());
        return names;
    }
};

TEST_F(AdornmentTest, NewAdornmentIsAnUnnamedUnsearchableBackground)
{
    Adornment* board = Adornment::Create(AdornmentSpec(), document->Root(), nullptr, 3, 4, true);
    const NodeFacade facade(board);
    EXPECT_EQ(facade.GetDouble("Width"), 5.0);
    EXPECT_EQ(facade.GetDouble("Height"), 5.0);
    EXPECT_FALSE(facade.GetBoolean("Searchable"));
    EXPECT_EQ(board->Name(), "");
    EXPECT_EQ(board->XMLKind(), "adornment");
    EXPECT_FALSE(board->CanLink());
    EXPECT_FALSE(board->CanBeAliased());
    EXPECT_FALSE(board->CanReceiveChildren());
    // Without a container nothing is made: the result is null, not an adornment outside the tree.
    EXPECT_EQ(Adornment::Create(AdornmentSpec(), nullptr, nullptr, 0, 0, true), nullptr);
}

TEST_F(AdornmentTest, CopyOfUnnamedAdornmentStaysUnnamedAndSharesPicture)
{
    Adornment* board = Adornment::Create(AdornmentSpec(), document->Root(), nullptr, 0, 0, true);
    board->SetPicture(boost::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3}));
    // The copy is put in no container, so the test owns it. The local pointer frees it before the
    // fixture goes, and with it the document.
    std::unique_ptr<Node> copy(board->Clone(false));
    EXPECT_EQ(copy->Name(), "");
    EXPECT_TRUE(copy->IsAdornment());
    EXPECT_EQ(static_cast<Adornment*>(copy.get())->GetPictureData(), board->GetPictureData());
    EXPECT_FALSE(copy->GetBoolean("Searchable"));
}

// Whether a note lies on the adornment at (10, 10), 10 by 10, in the root.
TEST_F(AdornmentTest, OnAdornmentIsDecidedByOverlapAmongSiblings)
{
    Node* elsewhere = Make("elsewhere");
    struct Case {
        const char* label;
        double x, y, w, h;
        bool inOtherContainer;
        bool separator;
        bool hidden;
        bool on;
    };
    // The board covers 10 to 20 on both axes, and a shared edge is not an overlap. A note at 19
    // that is 3 wide reaches 22 and overlaps by 1, while one starting at 20, or ending at 8 + 2 =
    // 10, only touches. A note without width or height has no area, so it lies on nothing even in
    // the middle of the board.
    const Case cases[] = {
        {"inside", 12, 12, 2, 2, false, false, false, true},
        {"overlapping the corner", 19, 19, 3, 3, false, false, false, true},
        {"touching the right edge", 20, 12, 2, 2, false, false, false, false},
        {"touching the top edge", 12, 8, 2, 2, false, false, false, false},
        {"zero width", 12, 12, 0, 2, false, false, false, false},
        {"zero height", 12, 12, 2, 0, false, false, false, false},
        {"other container", 12, 12, 2, 2, true, false, false, false},
        {"separator", 12, 12, 2, 2, false, true, false, false},
        {"hidden", 12, 12, 2, 2, false, false, true, false},
    };
    Adornment* board = Board("board", 10, 10, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // For "other container" the numbers are those of "inside", but they count on another map,
        // so the note must not match a board in the root.
        Node* note = Note(c.label, c.x, c.y, c.w, c.h, c.inOtherContainer ? elsewhere : nullptr);
        note->SetBoolean("Separator", c.separator);
        if (c.hidden)
            note->Hide(true);
        EXPECT_EQ(AdornmentList(note).OnAdornment(board), c.on);
        // The board's own collection has to agree with the note's answer in each case; a rule
        // changed on one side only fails here.
        EXPECT_EQ(board->NodesOnAdornment().HasNode(note), c.on);
    }
}

TEST_F(AdornmentTest, NoNoteLiesOnAHiddenAdornment)
{
    Adornment* board = Board("board", 0, 0, 10, 10);
    // The note spans 1 to 3 and so lies well within the board. Only the hiding can make the answer
    // false.
    Node* note = Note("note", 1, 1, 2, 2);
    board->Hide(true);
    EXPECT_FALSE(AdornmentList(note).OnAdornment(board));
    EXPECT_FALSE(AdornmentList(note).OnAdornment(nullptr));
}

TEST_F(AdornmentTest, OnAdornmentsListsTheYoungestFirstAndAdornmentsOnlyOnLaterOnes)
{
    // The boards span 0 to 10 and 2 to 12, so they overlap each other and both hold the note at 3.
    // The note therefore lies on both, "lower" lies on its later sibling "upper", and "upper" lies
    // on none although it overlaps "lower".
    Adornment* lower = Board("lower", 0, 0, 10, 10);
    Adornment* upper = Board("upper", 2, 2, 10, 10);
    Node* note = Note("note", 3, 3, 1, 1);
    document->UpdateOutlineOrder();
    EXPECT_EQ(Names(AdornmentList(note).OnAdornments()), (std::vector<std::string>{"upper", "lower"}));
    EXPECT_EQ(Names(AdornmentList(lower).OnAdornments()), (std::vector<std::string>{"upper"}));
    EXPECT_TRUE(AdornmentList(upper).OnAdornments().empty());
}

TEST_F(AdornmentTest, SmartAndGeographicAdornments)
{
    struct Case {
        const char* label;
        const char* query;
        int64_t priority;
        double longitude, latitude;
        bool smart, geographic;
    };
    // A board is smart when it has a query and its priority is not -1. It is geographic as soon as
    // one coordinate differs from zero, so 0, 0 counts as having no place, and a negative
    // longitude counts as a place.
    const Case cases[] = {
        {"plain", "", 0, 0, 0, false, false},
        {"query", "$Name==\"x\"", 0, 0, 0, true, false},
        {"query with priority -1", "$Name==\"x\"", -1, 0, 0, false, false},
        {"latitude only", "", 0, 0, 10, false, true},
        {"longitude only", "", 0, -3, 0, false, true},
    };
    Node* container = Make("container");
    for (const Case& c : cases) {
        Adornment* board = Board(c.label, 0, 0, 5, 5, container);
        board->Set("AgentQuery", c.query);
        board->SetLong("AgentPriority", c.priority);
        board->SetDouble("Longitude", c.longitude);
        board->SetDouble("Latitude", c.latitude);
    }
    // Given a container, the list answers for the adornments inside it; the tests above give it a
    // note and ask which siblings that note lies on.
    const AdornmentList list(container);
    EXPECT_EQ(list.AdornmentCount(), 5);
    EXPECT_EQ(Names(list.SmartAdornments()), (std::vector<std::string>{"query"}));
    EXPECT_EQ(
        Names(list.GeographicAdornments()), (std::vector<std::string>{"latitude only", "longitude only"}));
}

TEST_F(AdornmentTest, FindAdornmentOfTheTopNoteIsNone)
{
    Board("board", 0, 0, 10, 10);
    // The top note has no siblings to lie on, and a board among its own children must not be taken
    // for one.
    EXPECT_EQ(AdornmentList(document->Root()).FindAdornment(), nullptr);
}

TEST_F(AdornmentTest, CleanupOfANonSmartAdornmentLeavesItsNotes)
{
    Adornment* board = Board("board", 0, 0, 10, 10);
    board->Set("AgentQuery", "$Name==\"x\"");
    // Priority -1 switches the query off, so the first Cleanup must leave the note at 7. The
    // second, with priority 0, moves it to the left margin at 0 + 0.5, although its name does not
    // match the query.
    board->SetLong("AgentPriority", -1);
    Node* note = Note("note", 7, 7, 2, 2);
    board->Cleanup(false);
    EXPECT_EQ(NodePosition(note).GetDouble("Xpos"), 7.0);
    board->SetLong("AgentPriority", 0);
    board->Cleanup(false);
    EXPECT_EQ(NodePosition(note).GetDouble("Xpos"), 0.5);
}

TEST_F(AdornmentTest, ASmartAdornmentLeavesALockedNoteWhereItIs)
{
    Adornment* board = Board("board", 0, 0, 10, 10);
    board->Set("AgentQuery", "$Name==\"x\"");
    // Made before the free note, so that it would come first in sibling order. If it took a place
    // at 0.5, the 2 wide free note would follow at 0.5 + 2 + 0.5 = 3.0 instead.
    Node* locked = Note("locked", 7, 7, 2, 2);
    locked->SetBoolean("Lock", true);
    Node* free = Note("free", 5, 5, 2, 2);
    board->Cleanup(false);
    EXPECT_EQ(NodePosition(locked).GetMapPosition().x, 7.0);
    EXPECT_EQ(NodePosition(locked).GetMapPosition().y, 7.0);
    EXPECT_EQ(NodePosition(free).GetDouble("Xpos"), 0.5) << "takes the first place, not the locked note";
}

// Every way a note joins or leaves a container keeps the container's count of adornments,
// which lets a container without any answer without looking at its children.
TEST_F(AdornmentTest, AContainersAdornmentsFollowEveryChange)
{
    Node* a = Make("A");
    Node* b = Make("B", nullptr, a);
    Note("note", 0, 0, 1, 1, a);
    Adornment* first = Board("first", 0, 0, 5, 5, a);
    Adornment* second = Board("second", 0, 0, 5, 5, a);
    // Set by the copying step and freed by the last one, which is why the steps capture it by
    // reference.
    Node* third = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> inA;
        std::vector<std::string> inB;
    };
    // The steps build on each other and can't be reordered: each expects the state the one before
    // it left. A move with a null elder puts the board first in its container.
    const Step steps[] = {
        {"made", [] {}, {"first", "second"}, {}},
        {"moved to another container", [&] { NodePosition(first).DoMoveToInternal(b, nullptr, 1, 1); },
            {"second"}, {"first"}},
        {"a plain note moved in", [&] { NodePosition(NodeFacade(a).ChildNamed("note")).DoMoveTo(b, 0, 0); },
            {"second"}, {"first"}},
        {"moved within its container",
            [&] { NodePosition(first).DoMoveToInternal(b, NodeFacade(b).ChildNamed("note"), 1, 1); },
            {"second"}, {"first"}},
        {"copied into a container",
            [&] {
                third = first->Clone(true);
                third->SetName("third");
                // The null elder puts the copy ahead of "second", hence the order "third",
                // "second" in A.
                NodePosition(third).DoMoveToInternal(a, nullptr, 1, 1);
            },
            {"third", "second"}, {"first"}},
        {"deleted", [&] { second->Hide(true); }, {"third"}, {"first"}},
        {"undeleted",
            [&] {
                second->Hide(false);
                // Showing the board again is followed by putting it back by hand. Last(a) is read
                // when the step runs, so the board goes behind "third".
                NodePosition(second).DoMoveToInternalWithoutOnAdd(a, Last(a), 0, 0);
            },
            {"third", "second"}, {"first"}},
        {"freed", [&] { delete third; }, {"second"}, {"first"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(Names(NodeCollections(a).Adornments()), step.inA);
        EXPECT_EQ(Names(NodeCollections(b).Adornments()), step.inB);
        // The count is compared apart from the names, because a wrong count above zero need not
        // show in the list.
        EXPECT_EQ(a->AdornmentChildCount(), static_cast<int32_t>(step.inA.size()));
        EXPECT_EQ(b->AdornmentChildCount(), static_cast<int32_t>(step.inB.size()));
    }
}

TEST_F(AdornmentTest, AdornmentsComeInSiblingOrderWhereverTheyLie)
{
    // One letter per child: "a" an adornment, "n" a note.
    const char* const layouts[] = {"", "n", "a", "aann", "nnaa", "anna", "nana", "nanan", "naan", "aaaa", "anana"};
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        Node* container = Make(layout);
        std::vector<std::string> expected;
        for (int i = 0; layout[i]; ++i) {
            // The index makes each name unique, so the order can be checked: "anna" gives a0, n1,
            // n2, a3 and expects a0, a3. The empty layout makes no child and expects an empty
            // list.
            const std::string name = layout[i] + std::to_string(i);
            if (layout[i] == 'a') {
                Board(name, 0, 0, 1, 1, container);
                expected.push_back(name);
            } else {
                Note(name, 0, 0, 1, 1, container);
            }
        }
        EXPECT_EQ(Names(NodeCollections(container).Adornments()), expected);
    }
}

// An adornment at (x0, y0) = (100, 50), 10 wide, whose first row lies at y0 + 0.9375
// with a map text size of 10 points and no subtitle.
class AdornmentValetTest : public AdornmentTest {
protected:
    // Uses the document, so the base fixture's constructor must already have made it.
    AdornmentValetTest()
    {
        board = Board("board", x0, y0, 10, 6);
        // An adornment's map text is the label size doubled and scaled by "MapNameSize".
        const double label = NodeSettings(document.get()).GetMapLabelSize();
        // Solves label * 2 * percent / 100 = 10 for the percentage. With a label size of 8 that is
        // 62.5, and 8 * 2 * 0.625 = 10. The row position below holds only for this text size.
        board->SetDouble("MapNameSize", 100 * 10 / (2 * label));
    }
    // Makes the notes at 0, 0, away from the board, so the valet has to work from the list and not
    // from where the notes lie. The places come back in the order of the sizes; a repeated first
    // note adds no entry.
    std::vector<SPoint> Arrange(const std::vector<std::pair<double, double>>& sizes, bool twiceFirst = false)
    {
        NodeVector notes;
        for (size_t i = 0; i < sizes.size(); ++i)
            notes.push_back(Note("n" + std::to_string(i), 0, 0, sizes[i].first, sizes[i].second));
        if (twiceFirst)
            notes.push_back(notes.First());
        AdornmentValet(board, notes).Do();
        std::vector<SPoint> places;
        for (size_t i = 0; i < sizes.size(); ++i)
            places.push_back(NodePosition(notes[static_cast<int32_t>(i)]).GetMapPosition());
        return places;
    }

    static constexpr double x0 = 100;
    static constexpr double y0 = 50;
    static constexpr double row = y0 + 0.9375;
    Adornment* board = nullptr;
};

TEST_F(AdornmentValetTest, PlacesNotesInRowsThenOnAPile)
{
    struct Case {
        const char* label;
        std::vector<std::pair<double, double>> sizes;
        std::vector<SPoint> places;
    };
    // Notes start 0.5 from the left and leave 0.5 between them: 0.5, 3.0, 5.5. A fourth would run
    // from 8.0 to 10.0, right up to the board's edge, and starts a new row instead. In the last
    // case the rows start at 0.9375 and 3.4375; a third would end at 7.9375, below the board's
    // height of 6, so the rest goes on a pile that starts at 0.5, 1.0 and shifts by 0.1 both ways
    // per note.
    const Case cases[] = {
        {"three in a row, the fourth starts the next", {{2, 1}, {2, 1}, {2, 1}, {2, 1}},
            {{x0 + 0.5, row}, {x0 + 3.0, row}, {x0 + 5.5, row}, {x0 + 0.5, row + 1.5}}},
        {"rows spaced by the tallest note plus 0.5", {{4, 1}, {4, 2}, {4, 1}},
            {{x0 + 0.5, row}, {x0 + 5.0, row}, {x0 + 0.5, row + 2.5}}},
        {"a note wider than the adornment has a row of its own", {{12, 1}, {2, 1}},
            {{x0 + 0.5, row}, {x0 + 0.5, row + 1.5}}},
        {"too short: the rest piles up", {{9, 2}, {9, 2}, {9, 2}, {9, 2}, {9, 2}},
            {{x0 + 0.5, row}, {x0 + 0.5, row + 2.5}, {x0 + 0.5, y0 + 1.0}, {x0 + 0.6, y0 + 1.1},
                {x0 + 0.7, y0 + 1.2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Notes of earlier cases stay in the document under the same names. They don't disturb
        // this one, because Arrange hands the valet only the notes it has just made.
        const std::vector<SPoint> places = Arrange(c.sizes);
        // Must stop the test on a mismatch, since the loop below indexes both lists.
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            // Steps of 0.1 have no exact binary form, so the places are compared within a
            // tolerance.
            EXPECT_NEAR(places[i].x, c.places[i].x, 1e-9) << i;
            EXPECT_NEAR(places[i].y, c.places[i].y, 1e-9) << i;
        }
    }
}

TEST_F(AdornmentValetTest, ANoteListedTwiceTakesItsLastPlaceAndSizesStay)
{
    // The valet gets n0, n1, n0 and gives out 0.5, 3.0 and 5.5 in turn. The third place overwrites
    // the first, so n0 ends at 5.5 and the place at 0.5 stays empty.
    const std::vector<SPoint> places = Arrange({{2, 1}, {2, 1}}, true);
    EXPECT_NEAR(places[0].x, x0 + 5.5, 1e-9);
    EXPECT_NEAR(places[1].x, x0 + 3.0, 1e-9);
    EXPECT_EQ(NodePosition(NodeFacade(document->Root()).ChildNamed("n0")).GetWidth(), 2.0);
}

TEST_F(AdornmentValetTest, SortsByTheAdornmentsSortAttribute)
{
    Node* b = Note("b", 0, 0, 2, 1);
    Node* a = Note("a", 0, 0, 2, 1);
    NodeVector notes;
    notes.push_back(b);
    notes.push_back(a);
    AdornmentValet(board, notes).Do();
    EXPECT_NEAR(NodePosition(b).GetDouble("Xpos"), x0 + 0.5, 1e-9) << "no sort keeps the given order";
    // The same list is passed again with b still added first, so only the Sort attribute can bring
    // a to the front.
    board->Set("Sort", "Name");
    AdornmentValet(board, notes).Do();
    EXPECT_NEAR(NodePosition(a).GetDouble("Xpos"), x0 + 0.5, 1e-9);
    EXPECT_NEAR(NodePosition(b).GetDouble("Xpos"), x0 + 3.0, 1e-9);
}

} // namespace
