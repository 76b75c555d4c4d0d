/*
 * Checks how an alias stands for its original: which reads and writes pass through, where new
 * aliases and clones go, and what hiding, deleting and freeing one does to the other. To give an
 * alias values of its own, tests switch forwarding off through NodeAliases, write, and switch it
 * on again before they read. The original keeps a list of its aliases; deleted ones leave it and
 * come back when undeleted. Several tests compare that list with its order, so the order of
 * creation matters.
 */
#include "model/notes/AliasNode.h"

#include "language/core/Agent.h"
#include "model/attributes/Value.h"
#include "model/notes/NodeAliases.h"
#include "model/notes/NodeDeleter.h"
#include "model/notes/NodeLook.h"
#include "model/notes/NodeMaker.h"
#include "model/notes/NodePosition.h"
#include "model/notes/NodeText.h"
#include "model/notes/NodeVector.h"
#include "tests/model/notes/NotesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AliasNodeTest : public NotesTest {
protected:
    // This form of MakeAlias picks the place itself, right after the given note. Tests that need a
    // certain parent, elder or position call the longer form.
    Node* Alias(Node* note) { return NodeMaker(document.get()).MakeAlias(note); }
    // Copies the pointers, so that lists are compared by identity and order; aliases share their
    // original's name and can't be told apart by it.
    static std::vector<Node*> Listed(const NodeVector& notes) { return {notes.begin(), notes.end()}; }
};

TEST_F(AliasNodeTest, IsRefusedForNotesThatCannotStandAlone)
{
    Node* hidden = Make("hidden");
    hidden->Hide(true);
    Node* adornment = NodeMaker(document.get()).MakeAdornment("band", document->Root(), nullptr);
    struct Case {
        const char* what;
        Node* note;
    };
    const Case cases[] = {{"hidden", hidden}, {"adornment", adornment}, {"root", document->Root()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refusal must also leave no half-made alias behind in the document, which a null result
        // alone would not show.
        const int64_t before = document->CellCount();
        EXPECT_EQ(Alias(c.note), nullptr);
        // Naming a valid parent and position does not lift the refusal.
        EXPECT_EQ(NodeMaker(document.get()).MakeAlias(c.note, document->Root(), nullptr, 1, 1), nullptr);
        EXPECT_EQ(document->CellCount(), before);
    }
}

TEST_F(AliasNodeTest, AnAliasOfAnAliasStandsForTheOriginalRightAfterItsSource)
{
    Node* original = Make("original", nullptr, nullptr, 3, 4);
    original->SetDouble("Width", 7);
    original->SetDouble("Height", 2);
    Node* first = Alias(original);
    Node* second = Alias(first);
    // The checks below go through this pointer, so a refused alias has to end the test here.
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAliasFor(original));
    EXPECT_EQ(second->GetOriginal(), original);
    EXPECT_EQ(first->Brother(), second);
    EXPECT_EQ(original->Brother(), first);
    // Each alias is set 0.5 to the right of the note it was made from, not of the original: 3,
    // 3.5, 4.0. The height on the map stays at 4.
    EXPECT_DOUBLE_EQ(first->GetDouble("Xpos"), 3.5);
    EXPECT_DOUBLE_EQ(second->GetDouble("Xpos"), 4.0);
    EXPECT_DOUBLE_EQ(second->GetDouble("Ypos"), 4.0);
    EXPECT_DOUBLE_EQ(second->GetDouble("Width"), 7);
    EXPECT_DOUBLE_EQ(second->GetDouble("Height"), 2);
    // The alias keeps the original's ID in an attribute but has a different ID of its own.
    EXPECT_EQ(second->GetUnsignedLong("Alias"), original->GetFablemarshID());
    EXPECT_NE(second->GetFablemarshID(), original->GetFablemarshID());
    EXPECT_EQ(second->Name(), "original");
    EXPECT_EQ(Listed(original->Aliases()), (std::vector<Node*>{first, second}));
    EXPECT_FALSE(second->CanReceiveChildren());
}

TEST_F(AliasNodeTest, InheritableWritesGoToTheOriginalAndIntrinsicOnesStay)
{
    Node* original = Make("original", nullptr, nullptr, 1, 1);
    Node* alias = Alias(original);
    // A second alias shows whether a write went through the original: it sees shared values and
    // must not see intrinsic ones.
    Node* other = Alias(original);
    struct Case {
        const char* attribute;
        const char* text;
        bool reachesOriginal;
    };
    // The name is shared, so renaming an alias renames the original. Position and size belong to
    // each alias.
    const Case cases[] = {
        {"Subtitle", "shared", true}, {"Name", "renamed", true}, {"Xpos", "40", false}, {"Width", "9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Read anew for each case, as the writes of earlier cases stay in place.
        const std::string before = original->GetString(c.attribute);
        alias->Set(c.attribute, c.text);
        EXPECT_EQ(alias->GetString(c.attribute), c.text);
        EXPECT_EQ(original->GetString(c.attribute), c.reachesOriginal ? std::string(c.text) : before);
        EXPECT_EQ(other->GetString(c.attribute) == c.text, c.reachesOriginal);
    }
}

TEST_F(AliasNodeTest, OwnValuesWinExceptTheDatesWhichComeFromTheOriginal)
{
    Node* original = Make("original");
    Node* alias = Alias(original);
    original->Set("Subtitle", "original's");
    original->Set("Created", "2001-02-03");
    EXPECT_EQ(alias->GetString("Created"), original->GetString("Created"));
    // With forwarding on, the subtitle would go to the original. Off, all three writes land on the
    // alias itself.
    NodeAliases(alias).CanForward(false);
    alias->Set("Subtitle", "alias's");
    alias->Set("Created", "1999-01-01");
    alias->Set("Modified", "1999-01-01");
    NodeAliases(alias).CanForward(true);
    EXPECT_EQ(alias->GetString("Subtitle"), "alias's");
    EXPECT_EQ(original->GetString("Subtitle"), "original's");
    // The alias now holds dates of its own, yet a read gives the original's. The subtitle above
    // follows the opposite rule and shows the alias's own value.
    EXPECT_EQ(alias->GetString("Created"), original->GetString("Created"));
    EXPECT_EQ(alias->GetString("Modified"), original->GetString("Modified"));
}

TEST_F(AliasNodeTest, ReadsThroughAHiddenAliasOrOfAHiddenOriginalAreEmpty)
{
    Node* original = Make("original");
    original->Set("Subtitle", "shown");
    Node* alias = Alias(original);
    Node* other = Alias(original);
    // Hiding one alias empties only what is read through it. Hiding the original further down
    // empties the other alias too.
    alias->Hide(true);
    EXPECT_EQ(alias->GetString("Subtitle"), "");
    EXPECT_EQ(other->GetString("Subtitle"), "shown");
    original->Hide(true);
    EXPECT_EQ(other->GetString("Subtitle"), "");
}

TEST_F(AliasNodeTest, DeletingAndUndeletingTheOriginalTakesItsAliasesAlong)
{
    Node* original = Make("original");
    Node* left = Make("left", nullptr, original);
    Node* right = Make("right", nullptr, left);
    Node* leftElder = Make("leftElder", left);
    Node* a = NodeMaker(document.get()).MakeAlias(original, left, leftElder, 5, 6);
    Node* b = NodeMaker(document.get()).MakeAlias(original, right, nullptr, 7, 8);
    // Made last, but the null elder puts it first in left, ahead of leftElder. This makes outline
    // order c, a, b differ from creation order a, b, c, so the checks below can tell which one is
    // used.
    Node* c = NodeMaker(document.get()).MakeAlias(original, left, nullptr, 9, 10);
    // The aliases are expected to be hidden in outline order, so it has to be current before the
    // deletion.
    document->UpdateOutlineOrder();

    NodeDeleter(original).Delete();
    for (Node* alias : {a, b, c})
        EXPECT_TRUE(alias->IsHidden());
    EXPECT_TRUE(original->Aliases().empty());
    // Lowest outline order first: c leads left, a follows leftElder, b is in right.
    EXPECT_EQ(object->hidden, (std::vector<Node*>{c, a, b, original}));
    // Undo shows the note and puts it back where it was.
    NodeDeleter(original).Hide(false);
    // Showing the original brings its aliases back but the test places the original itself, as
    // undo would.
    NodePosition(original).DoMoveToInternal(document->Root(), nullptr, 0, 0);

    struct Case {
        const char* what;
        Node* alias;
        Node* parent;
        Node* elder;
        double x, y;
    };
    // Each alias must return to the parent, elder and position it was made with.
    const Case cases[] = {
        {"a", a, left, leftElder, 5, 6}, {"b", b, right, nullptr, 7, 8}, {"c", c, left, nullptr, 9, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(k.alias->IsHidden());
        EXPECT_EQ(k.alias->Father(), k.parent);
        EXPECT_EQ(k.alias->ElderBrother(), k.elder);
        EXPECT_DOUBLE_EQ(k.alias->GetDouble("Xpos"), k.x);
        EXPECT_DOUBLE_EQ(k.alias->GetDouble("Ypos"), k.y);
    }
    // The list now follows the order in which the aliases were hidden, no longer the order in
    // which they were made.
    EXPECT_EQ(Listed(original->Aliases()), (std::vector<Node*>{c, a, b}));
}

TEST_F(AliasNodeTest, ADeletedAliasWaitsInItsOriginalsHiddenList)
{
    Node* original = Make("original");
    Node* alias = Alias(original);
    NodeDeleter(alias).Delete();
    EXPECT_TRUE(original->Aliases().empty());
    // The original frees it with itself; the sanitizer reports a leak otherwise.
    EXPECT_EQ(document->DeletedNodes().GetCount(), 1);
    // Showing an alias also puts it back under its parent and in the original's list, with no
    // separate move as the original needs.
    alias->Hide(false);
    EXPECT_EQ(alias->Father(), document->Root());
    EXPECT_EQ(Listed(original->Aliases()), std::vector<Node*>{alias});
    // Deleted once more, so that the fixture ends with an alias still waiting and its release is
    // exercised as well.
    NodeDeleter(alias).Delete();
}

TEST_F(AliasNodeTest, TextAndPrototypeAreTheOriginals)
{
    Node* original = Make("original");
    Node* prototype = Make("prototype");
    Node* alias = Alias(original);
    NodeText(alias).SetText("through the alias");
    EXPECT_EQ(NodeText(original).GetText(), "through the alias");
    EXPECT_EQ(alias->GetContent(), original->GetContent());
    // Set through the alias, the prototype must arrive at the original.
    alias->SetPrototype(prototype, false);
    EXPECT_EQ(original->GetPrototype(), prototype);
    EXPECT_EQ(alias->GetPrototype(), prototype);
}

TEST_F(AliasNodeTest, ShapeAndWordCountAreThoseOfWhatTheAliasStandsFor)
{
    Node* agent = Agent::Create("agent", document->Root(), nullptr, 0, 0, false);
    Node* container = Make("container");
    // The child is what gives the container its shape. An alias can't have children, so it can
    // only get "container" from its original.
    Make("child", container);
    Node* plain = Make("plain");
    plain->Set("Shape", "oval");
    struct Case {
        const char* what;
        Node* original;
        const char* shape;
    };
    const Case cases[]
        = {{"agent", agent, "agent"}, {"container", container, "container"}, {"plain", plain, "oval"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NodeLook(Alias(c.original)).GetShape(), c.shape);
    }

    NodeText(container).SetText("three words here");
    // The alias lies inside its own original. If it counted the original's words, the container
    // would add its three words again or never finish, so an alias counts as 0.
    Node* alias = NodeMaker(document.get()).MakeAlias(container, container, nullptr, 1, 1);
    EXPECT_EQ(NodeText(alias).RecursiveWordCount(), 0);
    EXPECT_EQ(NodeText(container).RecursiveWordCount(), 3) << "the alias inside adds none of its words";
}

TEST_F(AliasNodeTest, ACloneIsAnotherAliasOfTheOriginalJustBeforeTheSource)
{
    Node* original = Make("original");
    Node* container = Make("container", nullptr, original);
    Node* elder = Make("elder", container);
    Node* first = NodeMaker(document.get()).MakeAlias(original, container, nullptr, 1, 1);
    // The container now holds first, elder, second, so one source has no elder and the other has
    // one.
    Node* second = NodeMaker(document.get()).MakeAlias(original, container, elder, 2, 3);
    struct Case {
        const char* what;
        Node* source;
        Node* elder;
        double x;
        double y;
    };
    // A clone goes before its source, while MakeAlias goes after it. It takes over the source's
    // elder and moves 0.5 to the right, from 1 to 1.5 and from 2 to 2.5, at the same height.
    const Case cases[] = {{"eldest", first, nullptr, 1.5, 1}, {"after a sibling", second, elder, 2.5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* clone = c.source->Clone(true);
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(clone->IsAliasFor(original));
        EXPECT_EQ(clone->Father(), container);
        EXPECT_EQ(clone->ElderBrother(), c.elder);
        EXPECT_EQ(clone->Brother(), c.source);
        EXPECT_DOUBLE_EQ(clone->GetDouble("Xpos"), c.x);
        EXPECT_DOUBLE_EQ(clone->GetDouble("Ypos"), c.y);
        EXPECT_EQ(clone->Name(), "original");
        // An index of 0 or more means the original has the clone in its list.
        EXPECT_GE(original->Aliases().IndexOf(clone), 0);
    }
}

TEST_F(AliasNodeTest, FreeingTheDocumentInAnyOrderNeverReachesAFreedOriginal)
{
    Node* container = Make("container");
    Node* original = Make("original", nullptr, container);
    // Freed after the original: the alias lives in a later sibling.
    Node* later = Make("later", nullptr, original);
    NodeMaker(document.get()).MakeAlias(original, later, nullptr, 0, 0);
    // This alias lies in an elder sibling and is freed before the original, the opposite case to
    // the one in later.
    NodeMaker(document.get()).MakeAlias(original, container, nullptr, 0, 0);
    // Nothing is asserted: the test passes if the document can be taken down without touching
    // freed memory.
    document.reset();
}

TEST_F(AliasNodeTest, TheAliasListKeepsEachAliasOnceAndHandsOutCopies)
{
    Node* original = Make("original");
    Node* alias = Alias(original);
    // Making the alias has already listed it, so this second call must not add it again.
    original->AddAlias(alias);
    NodeVector copy = original->Aliases();
    copy.clear();
    EXPECT_EQ(Listed(original->Aliases()), std::vector<Node*>{alias});
}

TEST_F(AliasNodeTest, CopyAttributesFromTakesOnlyIntrinsicOwnValues)
{
    Node* source = Make("source", nullptr, nullptr, 12, 13);
    source->Set("Subtitle", "inheritable");
    Node* alias = Alias(Make("original"));
    // Forwarding is off during the copy, so that copied values are stored on the alias and not
    // passed to its original.
    NodeAliases(alias).CanForward(false);
    NodeAliases(alias).CopyAttributesFrom(source);
    NodeAliases(alias).CanForward(true);
    EXPECT_DOUBLE_EQ(alias->GetDouble("Xpos"), 12);
    // A subtitle stored on the alias would win over the original's, so the empty read shows that
    // none was copied.
    EXPECT_EQ(alias->GetString("Subtitle"), "");
    EXPECT_NE(alias->GetFablemarshID(), source->GetFablemarshID());
}

} // namespace
