/*
 * Checks the lists that a note can give of its relatives, the veto that a note can hold against
 * its deletion, and the document's selection. The tests share one small tree, built by the fixture
 * with siblings placed one after another, and compare lists by name so that order counts.
 */
#include "model/notes/NodeCollections.h"

#include "model/links/Change.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/HypertextSelection.h"
#include "model/notes/NodeDeleter.h"
#include "model/notes/NodeMaker.h"
#include "tests/model/notes/NotesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// root: A (A1, band), B; band is an adornment among A's children.
class NodeCollectionsTest : public NotesTest {
protected:
    NodeCollectionsTest()
    {
        a = Make("A");
        b = Make("B", nullptr, a);
        a1 = Make("A1", a);
        a2 = Make("A2", a, a1);
        band = NodeMaker(document.get()).MakeAdornment("band", a, a2);
    }
    static std::vector<std::string> Names(const NodeVector& notes)
    {
        std::vector<std::string> names;
        for (Node* note : notes)
            names.push_back(note->Name());
        return names;
    }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* a1 = nullptr;
    Node* a2 = nullptr;
    Node* band = nullptr;
};

TEST_F(NodeCollectionsTest, ListsRelatedNotes)
{
    document->Root()->SetName("root");
    struct Case {
        const char* what;
        NodeVector notes;
        std::vector<std::string> names;
    };
    // The lists are all gathered while the table is built, before any row is checked. Band shows
    // the two views of a child: Children and Descendants include it, Siblings leaves it out, and
    // asked for itself and its younger siblings it gives an empty list.
    const Case cases[] = {
        {"Ancestors of a child of the root", NodeCollections(a).Ancestors(), {"root"}},
        {"Ancestors of the root", NodeCollections(document->Root()).Ancestors(), {}},
        {"Ancestors, nearest first", NodeCollections(a1).Ancestors(), {"A", "root"}},
        {"Siblings leave adornments out", NodeCollections(a1).Siblings(), {"A1", "A2"}},
        {"YoungerSiblings of the last", NodeCollections(a2).YoungerSiblings(), {}},
        {"YoungerSiblings", NodeCollections(a1).YoungerSiblings(), {"A2"}},
        {"ThisAndYoungerSiblings", NodeCollections(a1).ThisAndYoungerSiblings(), {"A1", "A2"}},
        {"ThisAndYoungerSiblings of an adornment", NodeCollections(band).ThisAndYoungerSiblings(), {}},
        {"Siblings of the root", NodeCollections(document->Root()).Siblings(), {}},
        {"Descendants of a leaf", NodeCollections(b).Descendants(), {}},
        {"Descendants in preorder", NodeCollections(document->Root()).Descendants(),
            {"A", "A1", "A2", "band", "B"}},
        {"All leaves the root out", NodeCollections(a1).All(), {"A", "A1", "A2", "band", "B"}},
        {"Adornments", NodeCollections(a).Adornments(), {"band"}},
        {"Children include adornments", NodeCollections(a).Children(), {"A1", "A2", "band"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Names(c.notes), c.names);
    }
}

TEST_F(NodeCollectionsTest, DoNotDeleteVetoesDeletion)
{
    b->SetBoolean("DoNotDelete", true);
    NodeDeleter kept(b);
    kept.Delete();
    EXPECT_TRUE(kept.Valid());
    // The veto covers Hide as well, so the note stays visible and keeps its father.
    kept.Hide(true);
    EXPECT_FALSE(b->IsHidden());
    EXPECT_EQ(b->Father(), document->Root());

    // The batch stays open to the end of the test, so the change to A's children can still be read
    // from the document's record.
    const StChanges scope(document.get());
    NodeDeleter deleter(a1);
    deleter.Delete();
    EXPECT_TRUE(deleter.Invalid());
    EXPECT_EQ(deleter.GetFablemarshID(), 0u);
    // The deleter has let go of the note, but the note itself can still be read: it is hidden and
    // has no father.
    EXPECT_TRUE(a1->IsHidden());
    EXPECT_EQ(a1->Father(), nullptr);
    EXPECT_TRUE(document->Changes()->HasChange(a, ChangeFacet::kChildren));
}

TEST_F(NodeCollectionsTest, SelectionPassesThroughToThePolicy)
{
    HypertextSelection selection(document.get());
    NodeVector both;
    both.Add(a);
    both.Add(b);
    selection.Select(both);
    EXPECT_EQ(selection.SelectionCount(), 2);
    EXPECT_EQ(selection.OnlySelectedNode(), nullptr);
    // Asked through A1, which is not selected: the answer is the document's selection and not
    // something of the note's own.
    EXPECT_EQ(Names(NodeCollections(a1).GetSelectedCells()), (std::vector<std::string>{"A", "B"}));
    selection.IsSelectingDown(true);
    EXPECT_TRUE(selection.IsSelectingDown());
    // Selecting replaces the earlier selection, so B drops out.
    selection.Select(NodeVector(a));
    EXPECT_EQ(selection.OnlySelectedNode(), a);
    selection.Clear();
    EXPECT_TRUE(selection.empty());

    // A null document is allowed and behaves as an empty selection. The cast gives the null its
    // type.
    const HypertextSelection none(static_cast<Hypertext*>(nullptr));
    EXPECT_TRUE(none.SelectedNodes().empty());
    EXPECT_EQ(none.SelectionCount(), 0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.SelectedNode(), nullptr);
}

} // namespace
