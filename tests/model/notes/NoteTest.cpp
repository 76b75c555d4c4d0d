/*
 * Follows notes through their life in a document: creation, identity, copying, hiding, moving to
 * another document, ordering and destruction. Most tests change a note and then look at the
 * document's side of it, such as the index, the cell count, the deleted set, the history and the
 * recorded changes, which have to agree with the tree. Hiding takes a note out of its parent, so a
 * test that shows one again first adds it back to the tree. The tables of cases run on the same
 * document, so state carries over from one row to the next unless the loop undoes it.
 */
#include "tests/model/notes/NotesFixture.h"

#include "foundation/time/STime.h"
#include "model/attributes/Attribute.h"
#include "model/links/Change.h"
#include "model/links/ChangeFacets.h"
#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/links/NodeIndex.h"
#include "model/links/NodeLinks.h"
#include "model/links/StChanges.h"
#include "model/notes/History.h"
#include "model/notes/NodeVector.h"
#include "tests/support/TestLinks.h"

namespace {

using NoteTest = NotesTest;

TEST_F(NoteTest, NewNoteRecordsItsTimesPositionAndIdentity)
{
    Node* note = Make("Idea", nullptr, nullptr, 3.5, -2);
    EXPECT_EQ(note->Name(), "Idea");
    EXPECT_EQ(note->Father(), document->Root());
    EXPECT_FALSE(note->GetDate("Created").IsNever());
    // Both dates must come from one reading of the clock; two readings could differ.
    EXPECT_TRUE(note->GetDate("Created") == note->GetDate("Modified"));
    EXPECT_EQ(note->GetDouble("Xpos"), 3.5);
    EXPECT_EQ(note->GetDouble("Ypos"), -2);
    EXPECT_EQ(note->GetUnsignedLong("ID"), note->GetID().GetID());
    EXPECT_EQ(note->GetString("Creator"), note->GetID().GetCreator());
    EXPECT_EQ(document->GetIndex()->Find(note->GetID().GetID(), note->GetID().GetCreator()), note);
}

TEST_F(NoteTest, NewNoteKeepsANameOfItsOwnOnlyWhenItDiffersFromTheDefault)
{
    struct Case {
        const char* name;
        bool own;
    };
    // A name equal to the default is not stored, and the note still answers it through the
    // attribute's default. The empty name differs from "Untitled", so it has to be stored or the
    // note would show the default instead.
    const Case cases[] = {{"Untitled", false}, {"", true}, {"Idea", true}};
    document->NameAttribute()->SetDefault("Untitled");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* note = Make(c.name);
        EXPECT_EQ(note->Name(), c.name);
        // Asks for the value held by the note itself, which is null while the name comes from the
        // default.
        EXPECT_EQ(note->DoGetImmediate(document->NameAttribute()) != nullptr, c.own);
    }
}

TEST_F(NoteTest, NewNoteGoesAfterAVisibleSiblingElseFirst)
{
    Node* first = Make("first");
    Node* second = Make("second", nullptr, first);
    EXPECT_EQ(first->Brother(), second);
    // The stray is a child of the first note, not of the root, so it can't serve as the sibling to
    // follow when a top note is made; that note goes to the front.
    Node* stray = Make("stray", first);
    Node* top = Make("top", nullptr, stray);
    EXPECT_EQ(document->FirstNode(), top);
}

TEST_F(NoteTest, SetIDCases)
{
    Node* note = Make("note");
    const NodeID original = note->GetID();
    const uint32_t explicitNumber = original.GetID() + 1000;
    struct Case {
        const char* what;
        bool clearStoredID;
        NodeID id;
        uint32_t expectedNumber;
        std::string expectedCreator;
        bool reindexed;
    };
    const Case cases[] = {
        // A note without a stored number only records the one it is given.
        {"no stored ID", true, NodeID(explicitNumber, "other"), original.GetID(), original.GetCreator(),
            false},
        {"same identity", false, original, original.GetID(), original.GetCreator(), false},
        {"new identity", false, NodeID(explicitNumber, "other"), explicitNumber, "other", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stores the original number again for the next row. This would not bring back an identity
        // that had really changed, because a note without a stored number only records the one it
        // is given, so the row with the new identity has to stay last.
        note->Remove("ID");
        note->SetID(original);
        if (c.clearStoredID)
            note->Remove("ID");
        note->SetID(c.id);
        EXPECT_EQ(note->GetID().GetID(), c.expectedNumber);
        EXPECT_EQ(note->GetID().GetCreator(), c.expectedCreator);
        // The stored number and creator follow the call in every row, even in the first, where the
        // identity used by the index stays as it was.
        EXPECT_EQ(note->GetUnsignedLong("ID"), c.id.GetID());
        EXPECT_EQ(note->GetString("Creator"), c.id.GetCreator());
        NodeIndex* index = document->GetIndex();
        EXPECT_EQ(index->Find(c.id.GetID(), c.id.GetCreator()) == note, c.reindexed || c.id == original);
        EXPECT_EQ(index->Find(original.GetID(), original.GetCreator()) == note, !c.reindexed);
    }
}

TEST_F(NoteTest, NotesMadeAfterAnExplicitIdentityNeverReuseItsNumber)
{
    Node* note = Make("note");
    const uint32_t explicitNumber = note->GetID().GetID() + 5000;
    // The creator differs too, so a later note could repeat the number and still be a distinct
    // identity; the test demands a higher number all the same.
    note->SetID(explicitNumber, "reader");
    Node* later = Make("later");
    EXPECT_GT(later->GetID().GetID(), explicitNumber);
}

TEST_F(NoteTest, CopyKeepsValuesUnderANewIdentityAndClonesLinksOnlyWhenAsked)
{
    Node* source = Make("Idea");
    Node* target = Make("target");
    source->SetDouble("Xpos", 7);
    source->RequestPrototype("Proto");
    // The source gets two outgoing links, a basic and a prototype one, and one incoming. A copy
    // that clones links is expected to have one outgoing link, not two.
    MakeLink(source, target, "basic");
    MakeLink(source, target, Link::kPrototypeType);
    MakeLink(target, source, "basic");

    struct Case {
        bool cloneLinks;
        size_t outbound;
    };
    const Case cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cloneLinks);
        // A copy has no father, so no tree would free it. The pointer does so at the end of each
        // turn, which is why the link count below is back at three.
        std::unique_ptr<Node> copy(source->Clone(c.cloneLinks));
        EXPECT_EQ(copy->Father(), nullptr);
        EXPECT_NE(copy->GetID().GetID(), source->GetID().GetID());
        EXPECT_EQ(copy->GetUnsignedLong("ID"), copy->GetID().GetID());
        EXPECT_EQ(copy->Name(), "Idea copy");
        EXPECT_EQ(copy->GetDouble("Xpos"), 7);
        EXPECT_EQ(copy->GetPrototypeRequest(), "Proto");
        EXPECT_EQ(NodeLinks(copy.get()).OutboundLinksIncludeHidden().size(), c.outbound);
    }
    // Destroying the copies took their links with them.
    EXPECT_EQ(document->LinkCount(), 3);
}

TEST_F(NoteTest, DestroyingANoteDestroysItsSubtreeAndItsLinks)
{
    Node* parent = Make("parent");
    Node* child = Make("child", parent);
    Make("grandchild", child);
    Node* other = Make("other");
    // The link starts outside the subtree, at a note that survives, and must still go with the
    // child it points to.
    MakeLink(other, child, "basic");
    const int64_t before = document->CellCount();

    delete parent;

    // The parent, the child and the grandchild are gone, while the other note stays.
    EXPECT_EQ(document->CellCount(), before - 3);
    EXPECT_EQ(document->LinkCount(), 0);
    EXPECT_EQ(document->FirstNode(), other);
    // Notes that are destroyed outright must not stay behind in the set that keeps hidden ones, or
    // it would hold dangling pointers.
    EXPECT_TRUE(document->DeletedNodes().empty());
}

TEST_F(NoteTest, HideAndShowASubtree)
{
    Node* parent = Make("parent");
    Node* note = Make("note", parent);
    Node* child = Make("child", note);
    document->GetHistory()->Remember(note);
    document->GetHistory()->Remember(child);
    const int64_t before = document->CellCount();
    {
        // Held open so the facets stay in the record.
        StChanges scope(document.get());
        note->Hide(true);
        Change* changes = document->Changes();
        EXPECT_TRUE(changes->HasChange(note, ChangeFacet::kSelection | ChangeFacet::kDeleted));
        EXPECT_TRUE(changes->HasChange(child, ChangeFacet::kDeleted));
        EXPECT_TRUE(changes->HasChange(parent, ChangeFacet::kChildren));
    }
    EXPECT_TRUE(note->IsHidden());
    EXPECT_TRUE(child->IsHidden());
    // Only the top of the hidden subtree leaves its parent. The child keeps its father, so adding
    // the note back restores the whole subtree.
    EXPECT_EQ(note->Father(), nullptr);
    EXPECT_EQ(child->Father(), note);
    EXPECT_EQ(parent->Son(), nullptr);
    EXPECT_EQ(document->CellCount(), before - 2);
    EXPECT_EQ(document->DeletedNodes().GetCount(), 2);
    EXPECT_TRUE(document->GetHistory()->GetHistoryList().empty());
    // The document object is told of each hidden note, the top one before its child.
    EXPECT_EQ(object->hidden, (std::vector<Node*>{note, child}));

    // The note needs a place in the tree again before it is shown, since hiding left it without a
    // father.
    parent->AddSon(note);
    note->Hide(false);
    EXPECT_FALSE(note->IsHidden());
    EXPECT_FALSE(child->IsHidden());
    EXPECT_EQ(document->CellCount(), before);
    EXPECT_TRUE(document->DeletedNodes().empty());
    EXPECT_EQ(object->shown, (std::vector<Node*>{note, child}));
}

TEST_F(NoteTest, AHiddenNoteMarksNoChanges)
{
    Node* note = Make("note");
    note->Hide();
    // Hiding a hidden note must do nothing, so the document object hears of it once.
    note->Hide();
    EXPECT_EQ(object->hidden.size(), 1u);
    StChanges scope(document.get());
    // Empties the record inside the open scope, so a facet found below can only come from the call
    // that follows.
    document->Changes()->Clear();
    note->Changed(ChangeFacet::kNote);
    EXPECT_FALSE(document->Changes()->HasChange(note, ChangeFacet::kNote));
}

TEST_F(NoteTest, SetHypertextMovesTheSubtreeWithNewNumbers)
{
    Node* note = Make("note");
    Node* child = Make("child", note);
    const uint32_t noteNumber = note->GetID().GetID();
    const uint32_t childNumber = child->GetID().GetID();
    // The note leaves its old tree before it changes documents; otherwise the old parent would
    // still hold a note that belongs elsewhere.
    note->Unhook();

    Hypertext other;
    note->SetHypertext(&other);
    // From here the other document's tree holds the note and its child.
    other.Root()->AddSon(note);

    EXPECT_EQ(note->GetHypertext(), &other);
    EXPECT_EQ(child->GetHypertext(), &other);
    EXPECT_NE(note->GetID().GetID(), noteNumber);
    EXPECT_NE(child->GetID().GetID(), childNumber);
    EXPECT_EQ(other.GetIndex()->Find(child->GetID().GetID(), child->GetID().GetCreator()), child);
    // The number the child had before the move must no longer lead to it in the old document.
    EXPECT_EQ(document->GetIndex()->Find(childNumber, child->GetID().GetCreator()), nullptr);
    EXPECT_EQ(note->GetUnsignedLong("ID"), note->GetID().GetID());
}

TEST_F(NoteTest, OutlineAndSiblingOrderFollowTheTree)
{
    std::vector<Node*> top;
    std::vector<Node*> inner;
    for (int i = 0; i < 3; ++i) {
        // Without a sibling to follow, each new note would go first and the order would be
        // reversed.
        Node* after = top.empty() ? nullptr : top.back();
        top.push_back(Make("top", nullptr, after));
        Node* first = Make("inner", top.back());
        inner.push_back(first);
        inner.push_back(Make("inner", top.back(), first));
    }
    document->MarkOutlineOrderStale();
    document->UpdateOutlineOrder();
    EXPECT_FALSE(document->IsOutlineOrderStale());
    EXPECT_EQ(document->Root()->GetOutlineOrder(), 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The root is 0 and each top note takes three numbers, one for itself and two for its
        // children. For i = 1 the top note is 4 and its children are 5 and 6.
        EXPECT_EQ(top[i]->GetOutlineOrder(), 1 + 3 * i);
        EXPECT_EQ(inner[2 * i]->GetOutlineOrder(), 2 + 3 * i);
        EXPECT_EQ(inner[2 * i + 1]->GetOutlineOrder(), 3 + 3 * i);
        EXPECT_EQ(top[i]->GetSiblingOrder(), i);
        EXPECT_EQ(inner[2 * i + 1]->GetSiblingOrder(), 1);
    }

    // Moving the last top note first renumbers the whole document.
    document->Root()->AddFirstSon(top[2]);
    // Nothing here marks the numbering stale, so the move itself must have done so. The moved note
    // and its children take 1 to 3, the former first note gets 4, and the former second is now the
    // third sibling, at position 2.
    document->UpdateOutlineOrder();
    EXPECT_EQ(top[2]->GetOutlineOrder(), 1);
    EXPECT_EQ(top[2]->GetSiblingOrder(), 0);
    EXPECT_EQ(top[0]->GetOutlineOrder(), 4);
    EXPECT_EQ(top[1]->GetSiblingOrder(), 2);
}

TEST_F(NoteTest, APrototypeCycleEndsEveryRead)
{
    Node* a = Make("a");
    Node* b = Make("b");
    const auto selfLink = MakeUnheldLink(a, a, Link::kPrototypeType);
    const auto toB = MakeUnheldLink(b, a, Link::kPrototypeType);
    const auto toA = MakeUnheldLink(a, b, Link::kPrototypeType);
    struct Case {
        const char* what;
        Link* forA;
        Link* forB;
    };
    // In the first row the note is its own prototype. In the second, a inherits from b and b from
    // a, so a search that never finds a value would go round forever unless it is stopped.
    const Case cases[] = {{"own prototype", selfLink.get(), nullptr}, {"cycle", toB.get(), toA.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->WillHavePrototype(c.forA);
        b->WillHavePrototype(c.forB);
        // No note sets this string, so the read has to follow the whole chain and still end, with
        // the empty value.
        EXPECT_EQ(a->GetString("MyString"), "");
        EXPECT_EQ(a->DisplayName(), "a");
        b->SetDouble("MyNumber", 4);
        // With the cycle, a finds the 4 on b. As its own prototype it never reaches b and gets 0.
        EXPECT_EQ(a->GetDouble("MyNumber"), c.forB ? 4 : 0);
        // Leaves b without the value, so that each row sets it afresh.
        b->Remove("MyNumber");
    }
    // The links end with this test's scope, before the fixture frees the notes, so both notes must
    // let go of them first.
    a->WillHavePrototype(nullptr);
    b->WillHavePrototype(nullptr);
}

TEST_F(NoteTest, SuspendedIndexingCountsNewNotesOnlyAfterResuming)
{
    const int64_t before = document->CellCount();
    document->SuspendIndexing();
    Make("quiet");
    EXPECT_EQ(document->CellCount(), before);
    // Resuming has to count the note made in between, not just the ones made afterwards.
    document->ResumeIndexing();
    EXPECT_EQ(document->CellCount(), before + 1);
}

// The document keeps its deleted notes until it is destroyed; one of them may be
// renumbered meanwhile, and must still leave the set when it is shown or freed.
TEST_F(NoteTest, RenumberingADeletedNoteKeepsTheDeletedSetWhole)
{
    std::vector<Node*> notes;
    for (int i = 0; i < 8; ++i)
        notes.push_back(Make("note"));
    for (Node* note : notes)
        note->Hide();
    const int64_t visible = document->CellCount();
    Node* renumbered = notes.front();
    // Well above the numbers handed out so far, so it can't clash with another note.
    const uint32_t number = notes.back()->GetID().GetID() + 1000;
    renumbered->SetID(number, "other");
    EXPECT_EQ(document->DeletedNodes().GetCount(), 8);
    EXPECT_EQ(document->CellCount(), visible);
    // A hidden note isn't found by its number, and renumbering it must not put it into the index;
    // showing it does, as checked below.
    EXPECT_EQ(document->GetIndex()->Find(number, "other"), nullptr);

    document->Root()->AddSon(renumbered);
    renumbered->Show();
    EXPECT_EQ(document->DeletedNodes().GetCount(), 7);
    EXPECT_FALSE(document->DeletedNodes().HasNode(renumbered));
    EXPECT_EQ(document->GetIndex()->Find(number, "other"), renumbered);
    // Freeing the document frees the seven still deleted, each once.
}

} // namespace
