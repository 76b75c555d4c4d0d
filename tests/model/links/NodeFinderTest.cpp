#include "model/links/NodeFinder.h"

#include "model/notes/Node.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

namespace {

using NodeFinderTest = NoteTreeTest;

TEST_F(NodeFinderTest, AFinderWithoutANoteFindsNothing)
{
    const NodeFinder none(static_cast<const Hypertext*>(nullptr));
    EXPECT_EQ(none.Find(1), nullptr);
    EXPECT_EQ(none.FindNodeNamed("A"), nullptr);
    EXPECT_EQ(none.FindPrototypeNamed("A"), nullptr);
    EXPECT_EQ(none.Index(), nullptr);
}

TEST_F(NodeFinderTest, FindUsesTheLow32BitsOfTheNumber)
{
    Node* note = Make("A");
    const uint64_t number = note->GetID().GetID();
    const NodeFinder finder(document.get());
    EXPECT_EQ(finder.Find(number), note);
    EXPECT_EQ(finder.Find(number + (uint64_t{1} << 32)), note);
    EXPECT_EQ(finder.Find(number + 1000), nullptr);
}

TEST_F(NodeFinderTest, FindNodeNamedAnswersTheFirstInDocumentOrder)
{
    Node* container = Make("Box");
    Node* first = Make("Twin", container);
    Make("Twin");
    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed("Twin"), first);
    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed("twin"), nullptr);
}

TEST_F(NodeFinderTest, FindPrototypeNamedLooksPastAnOrdinaryNoteOfTheName)
{
    Node* plain = Make("Task");
    Node* prototype = Make("Task");
    prototype->SetBoolean("IsPrototype", true);
    Node* other = Make("Person");
    const NodeFinder finder(plain);
    EXPECT_EQ(finder.FindPrototypeNamed("Task"), prototype);
    EXPECT_EQ(finder.FindPrototypeNamed("Person"), nullptr);
    other->SetBoolean("IsPrototype", true);
    EXPECT_EQ(finder.FindPrototypeNamed("Person"), other);
    EXPECT_EQ(finder.FindPrototypeNamed("Nobody"), nullptr);
}

} // namespace
