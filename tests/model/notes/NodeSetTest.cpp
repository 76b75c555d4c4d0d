/*
 * Checks that a set of notes drops null and duplicates, and lists and pops its notes by identity.
 * The fixture gives three notes IDs whose order differs from the order of making, so the two
 * cannot be confused. Results are compared as strings of joined names.
 */
#include "model/notes/NodeSet.h"

#include "model/notes/NodeVector.h"
#include "tests/model/notes/NotesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NodeSetTest : public NotesTest {
protected:
    // Notes made out of number order: the set must answer them by identity.
    void SetUp() override
    {
        for (const char* name : {"c", "a", "b"}) {
            notes.push_back(Make(name));
        }
        // The numbers exceed 2147483647, the signed 32-bit limit. By number the order is a, b, c.
        notes[0]->SetID(NodeID(3000000003u, "t"));
        notes[1]->SetID(NodeID(3000000001u, "t"));
        notes[2]->SetID(NodeID(3000000002u, "t"));
    }

    static std::string Names(const NodeVector& v)
    {
        std::string names;
        v.Apply([&](Node* n) { names += n->Name(); });
        return names;
    }

    std::vector<Node*> notes;
};

TEST_F(NodeSetTest, HoldsEachNoteOnceInIdentityOrder)
{
    NodeVector v;
    for (Node* n : {notes[0], notes[1], notes[0], notes[2], notes[1]}) {
        v.push_back(n);
    }
    NodeSet set(v);
    set.Add(nullptr);
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(Names(set.AsNodeVector()), "abc");
    EXPECT_EQ(Names(NodeVector(set)), "abc");

    // Pop takes the lowest identity first and answers null once the set is empty.
    EXPECT_EQ(set.Pop(), notes[1]);
    EXPECT_EQ(set.Pop(), notes[2]);
    EXPECT_EQ(set.Pop(), notes[0]);
    EXPECT_EQ(set.Pop(), nullptr);
}

TEST_F(NodeSetTest, AddingASetAnswersTheUnion)
{
    NodeSet left;
    left.Add(notes[0]);
    NodeSet right;
    right.Add(notes[1]);
    right.Add(notes[0]);
    // Adding changes left itself as well as answering the union.
    const NodeSet both = left.Add(right);
    EXPECT_EQ(Names(both.AsNodeVector()), "ac");
    EXPECT_EQ(left.size(), 2u);
    // Adding a set to itself must leave it unchanged.
    EXPECT_EQ(left.Add(left).size(), 2u);
}

} // namespace
