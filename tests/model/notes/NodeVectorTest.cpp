/*
 * Tests NodeVector, an ordered list of note pointers that can hold duplicates, from single
 * operations up to sorting and geometry. The first group uses bare nodes, since only their
 * addresses matter there. The long-vector tests compare membership answers with a plain scan after
 * every kind of change, and the last group takes real notes from a document because it needs
 * names, dates and positions. The vectors do not own the notes, so the nodes are kept alive by the
 * fixture, a pool or the document.
 */
#include "tests/model/notes/NotesFixture.h"

#include "foundation/time/STime.h"
#include "model/notes/Node.h"
#include "model/notes/NodeSet.h"
#include "model/notes/NodeVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Notes without a document: enough for the sequence operations.
class NodeVectorTest : public ::testing::Test {
protected:
    Node a, b, c;
};

TEST_F(NodeVectorTest, KeepsInsertionOrderAndDuplicates)
{
    // The cast picks the constructor that takes a single note; a null one adds nothing.
    NodeVector none(static_cast<Node*>(nullptr));
    EXPECT_TRUE(none.empty());

    NodeVector v;
    v.Add(&a);
    v.Add(&b);
    v.Add(&a);
    // Insert puts the note in front, giving c, a, b, a. The first a is then at index 1.
    v.Insert(&c);
    EXPECT_EQ(v.GetCount(), 4);
    EXPECT_EQ(v.First(), &c);
    EXPECT_EQ(v.IndexOf(&a), 1);
    // Remove takes out every occurrence, so four entries become two: c and b.
    v.Remove(&a);
    EXPECT_EQ(v.GetCount(), 2);
    EXPECT_FALSE(v.HasNode(&a));
    EXPECT_EQ(v.IndexOf(&a), -1);
    // The reversed order comes back as a separate vector, as the next line shows v still starting
    // with c.
    EXPECT_EQ(v.reverse().First(), &b);
    EXPECT_EQ(v.First(), &c);
}

// Append changes the vector it is called on and also returns its contents. Here b is added once
// though listed twice, and a is skipped as already held, so v ends as a, b while the argument
// keeps its three entries.
TEST_F(NodeVectorTest, AppendAddsEachMissingNoteOnce)
{
    NodeVector v(&a);
    NodeVector other;
    other.Add(&b);
    other.Add(&b);
    other.Add(&a);
    NodeVector appended = v.Append(other);
    EXPECT_EQ(v.GetCount(), 2);
    EXPECT_EQ(appended, v);
    EXPECT_EQ(other.GetCount(), 3);
}

// An empty vector answers null for single notes and true for most questions about all its notes,
// even with a predicate that would refuse each one. OnlyAdornments is the exception and answers
// false.
TEST_F(NodeVectorTest, EmptyVectorAnswers)
{
    NodeVector empty;
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Last(), nullptr);
    EXPECT_EQ(empty.Random(), nullptr);
    EXPECT_EQ(empty.TopLeftNode(), nullptr);
    EXPECT_TRUE(empty.Every([](Node*) { return false; }));
    EXPECT_FALSE(empty.Any([](Node*) { return true; }));
    EXPECT_FALSE(empty.OnlyAdornments());
    EXPECT_TRUE(empty.AgentsAndContainers());
    EXPECT_TRUE(empty.Selected());
    EXPECT_EQ(empty.ToString(), "");
    EXPECT_EQ(empty.PathString(), "");
    EXPECT_TRUE(empty.Newest(0).empty());
    // The index is signed and checked at both ends, so -1 throws just as 0 does here.
    EXPECT_THROW(empty.at(-1), std::out_of_range);
    EXPECT_THROW(empty.at(0), std::out_of_range);
}

// The search starts at -9999 for Largest and 9999 for Smallest, and a value beyond the bound on
// the wrong side never replaces it: with all values -20000, Largest stays at -9999 while Smallest
// reaches -20000.
TEST_F(NodeVectorTest, LargestAndSmallestStartAtTheirBounds)
{
    struct Case {
        int64_t value;
        int64_t largest;
        int64_t smallest;
    };
    const Case cases[] = {
        {-20000, -9999, -20000},
        {20000, 20000, 9999},
        {5, 5, 5},
    };
    NodeVector v;
    v.Add(&a);
    v.Add(&b);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(v.Largest([&](Node*) { return c.value; }), c.largest);
        EXPECT_EQ(v.Smallest([&](Node*) { return c.value; }), c.smallest);
    }
    // With no notes the function has nothing to be applied to, and the starting bound itself is
    // the answer.
    EXPECT_EQ(NodeVector().Largest([](Node*) { return 1; }), -9999);
    EXPECT_EQ(NodeVector().Smallest([](Node*) { return 1; }), 9999);
}

TEST_F(NodeVectorTest, FirstNodesAndCollect)
{
    NodeVector v;
    v.Add(&a);
    v.Add(&b);
    v.Add(&c);
    // A count beyond the length gives the whole vector, while zero and negative counts give an
    // empty one.
    EXPECT_EQ(v.FirstNodes(5), v);
    EXPECT_TRUE(v.FirstNodes(0).empty());
    EXPECT_TRUE(v.FirstNodes(-1).empty());
    EXPECT_EQ(v.FirstNodes(2).Last(), &b);
    NodeVector notB = v.Collect([this](Node* n) { return n != &b; });
    EXPECT_EQ(notB.GetCount(), 2);
    // Taking a and c away from a, b, c leaves only b.
    EXPECT_EQ(v.RemoveNodes(notB), NodeVector(&b));
}

// Going through a set removes duplicates, so a vector with the same note twice comes back with it
// once.
TEST_F(NodeVectorTest, SetOfAVectorHoldsANoteOnce)
{
    NodeVector v;
    v.Add(&a);
    v.Add(&a);
    NodeSet set(v);
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(NodeVector(set), NodeVector(&a));
}

// A long vector answers membership from its index once asked often: every change to it
// must keep those answers the same as a plain scan's, duplicates included.
TEST(LongNodeVectorTest, MembershipFollowsEveryChange)
{
    // The pool owns the notes and is declared before the vectors, so it outlives the pointers they
    // hold.
    std::vector<std::unique_ptr<Node>> pool;
    for (int i = 0; i < 100; ++i) {
        pool.push_back(std::make_unique<Node>());
    }
    Node* const n0 = pool[0].get();
    Node* const n1 = pool[1].get();
    Node* const n2 = pool[2].get();
    struct Step {
        const char* name;
        std::function<void(NodeVector&)> change;
    };
    // The steps run in order on one vector, each starting from what the last one left. Together
    // they cover adding, popping, removing, appending, inserting, assigning, clearing and moving.
    const Step steps[] = {
        {"filled, n0 twice", [&](NodeVector& v) {
             for (int i = 0; i < 80; ++i) {
                 v.Add(pool[static_cast<size_t>(i)].get());
             }
             // A second n0 at the end sets up the next step: after one pop the first n0 is still
             // there, so membership must not be lost with the popped entry.
             v.push_back(n0);
         }},
        {"one n0 popped, one left", [](NodeVector& v) { v.pop_back(); }},
        {"every n1 removed", [&](NodeVector& v) { v.Remove(n1); }},
        {"appended with repeats", [&](NodeVector& v) {
             // Notes 60 to 79 are already held and 99 is listed twice, so only 80 to 99 are added,
             // each once.
             NodeVector more;
             for (int i = 60; i < 100; ++i) {
                 more.Add(pool[static_cast<size_t>(i)].get());
             }
             more.Add(pool[99].get());
             v.Append(more);
         }},
        {"n1 inserted in front", [&](NodeVector& v) { v.Insert(n1); }},
        {"assigned a short vector", [&](NodeVector& v) { v = NodeVector(n2); }},
        {"refilled after clearing", [&](NodeVector& v) {
             // Notes from before the clearing must not be reported as held; afterwards only 50 to
             // 99 are.
             v.clear();
             for (int i = 50; i < 100; ++i) {
                 v.Add(pool[static_cast<size_t>(i)].get());
             }
         }},
        {"replaced by a moved vector", [&](NodeVector& v) {
             NodeVector other;
             for (int i = 0; i < 40; ++i) {
                 other.Add(pool[static_cast<size_t>(i)].get());
             }
             // Removing n0 first makes the source differ from a plain fill, so the moved vector
             // must answer for 1 to 39 only.
             other.Remove(n0);
             v = std::move(other);
         }},
    };
    NodeVector v;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(v);
        // Asked several times, so that the index is made and then used.
        for (int round = 0; round < 6; ++round) {
            for (const auto& note : pool) {
                // The scan reads the entries themselves and so serves as the reference for
                // HasNode.
                const bool held = std::find(v.begin(), v.end(), note.get()) != v.end();
                ASSERT_EQ(v.HasNode(note.get()), held) << "round " << round;
            }
        }
        // A copy taken after the many queries must answer like its source, whether or not an index
        // was in use.
        const NodeVector copy(v);
        for (const auto& note : pool) {
            ASSERT_EQ(copy.HasNode(note.get()), v.HasNode(note.get()));
        }
    }
}

TEST(LongNodeVectorTest, AppendAndRemoveNodesKeepOrderAndDropRepeats)
{
    std::vector<std::unique_ptr<Node>> pool;
    for (int i = 0; i < 200; ++i) {
        pool.push_back(std::make_unique<Node>());
    }
    NodeVector evens;
    NodeVector all;
    for (int i = 0; i < 200; ++i) {
        all.Add(pool[static_cast<size_t>(i)].get());
        if (i % 2 == 0) {
            evens.Add(pool[static_cast<size_t>(i)].get());
        }
    }
    // Merging starts with the 100 even notes, so index 99 holds note 198. The odd ones follow in
    // their order in the full list, which puts note 1 at index 100.
    NodeVector merged = evens;
    merged.Append(all);
    ASSERT_EQ(merged.GetCount(), 200);
    EXPECT_EQ(merged.at(99), pool[198].get());
    EXPECT_EQ(merged.at(100), pool[1].get());

    const NodeVector odds = all.RemoveNodes(evens);
    ASSERT_EQ(odds.GetCount(), 100);
    // Order is kept when notes are taken out: entry i is note 2i + 1, from 1 up to 199.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(odds.at(i), pool[static_cast<size_t>(2 * i + 1)].get());
    }
}

using NodeVectorOfNotesTest = NotesTest;

TEST_F(NodeVectorOfNotesTest, SortsByNameAndByWholeNumbers)
{
    Node* beta = Make("beta");
    Node* alpha = Make("Alpha");
    Node* gamma = Make("gamma");
    NodeVector v;
    v.Add(gamma);
    v.Add(beta);
    v.Add(alpha);
    v.SortByName();
    EXPECT_EQ(v.First(), alpha);
    EXPECT_EQ(v.Last(), gamma);

    // Whole-number parts, truncated toward zero, decide.
    struct Case {
        double alphaWidth;
        double betaWidth;
        bool betaFirst;
    };
    // The order is ascending. 2.5 and 1.5 compare as 2 and 1, so beta leads; -0.5 and -1.2 become
    // 0 and -1, so beta leads again; 1.9 and 2.0 become 1 and 2, which keeps alpha in front.
    const Case cases[] = {{2.5, 1.5, true}, {-0.5, -1.2, true}, {1.9, 2.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alphaWidth);
        alpha->SetDouble("Width", c.alphaWidth);
        beta->SetDouble("Width", c.betaWidth);
        // The pair is built with alpha first, so beta can lead only if the sort moved it.
        NodeVector pair(alpha);
        pair.Add(beta);
        pair.SortByAttribute("Width");
        EXPECT_EQ(pair.First(), c.betaFirst ? beta : alpha);
    }
}

TEST_F(NodeVectorOfNotesTest, NewestPutsUndatedNotesFirstThenLatest)
{
    Node* old = Make("old");
    Node* recent = Make("recent");
    Node* undated = Make("undated");
    old->SetTime("Created", STime::For("2001-01-01"));
    recent->SetTime("Created", STime::For("2020-01-01"));
    undated->SetTime("Created", STime::Never());
    NodeVector v(old);
    v.Add(recent);
    v.Add(undated);
    // A count of 0 asks for all notes, and a count above the length, such as 7 below, gives the
    // same three.
    NodeVector all = v.Newest(0);
    ASSERT_EQ(all.GetCount(), 3);
    EXPECT_EQ(all.at(0), undated);
    EXPECT_EQ(all.at(1), recent);
    EXPECT_EQ(all.at(2), old);
    EXPECT_EQ(v.Newest(7).GetCount(), 3);
    EXPECT_EQ(v.Newest(1), NodeVector(undated));
    // The sorted result is a new vector; v keeps its own order.
    EXPECT_EQ(v.First(), old);
}

TEST_F(NodeVectorOfNotesTest, GeometryAndTextForms)
{
    Node* a = Make("a", nullptr, nullptr, 10, 20);
    Node* b = Make("b", nullptr, nullptr, 5, 20);
    Node* c = Make("c", nullptr, nullptr, 5, 20);
    for (Node* n : {a, b, c}) {
        n->SetDouble("Width", 2);
        n->SetDouble("Height", 1);
    }
    NodeVector v(a);
    v.Add(b);
    v.Add(c);
    // All three notes have the same Ypos, so the smaller Xpos decides. b and c tie at 5 and the
    // earlier one wins.
    EXPECT_EQ(v.TopLeftNode(), b);
    // The rectangle encloses every note: left 5, top 20, right 10 + 2 = 12 and bottom 20 + 1 = 21.
    EXPECT_TRUE(v.GetMapRect() == SRect(5, 20, 12, 21));

    EXPECT_EQ(NodeVector(a).PathString(), "/a");
    NodeVector two(a);
    two.Add(b);
    EXPECT_EQ(two.PathString(), "/a;/b");
    // Fixed IDs make the text predictable. ToString puts a space after each number, the last
    // included, while PathString puts its semicolon only between paths.
    a->SetID(NodeID(12, "x"));
    b->SetID(NodeID(345, "x"));
    EXPECT_EQ(two.ToString(), "12 345 ");

    c->SetBoolean("Separator", true);
    EXPECT_EQ(v.RemoveSeparators(), two);
    EXPECT_TRUE(v.AnyElementIsDescendedFrom(document->Root()));
    EXPECT_FALSE(v.AnyElementIsDescendedFrom(Make("elsewhere")));
}

} // namespace
