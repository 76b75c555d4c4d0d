/*
 * Pins down how the index answers by name, by number and by membership, and when its name table
 * counts as stale. Additions, renames and the removal of a note the table points to make it stale,
 * and name lookups then walk the tree instead. Rebuilding restores answers from the table, which
 * can differ from the walk's for aliases and default names. Tests therefore check staleness first,
 * call Rebuild, and ask again.
 */
#include "model/links/NodeIndex.h"

#include "model/notes/Node.h"
#include "model/notes/NodeMaker.h"
#include "model/notes/NodeVector.h"
#include "platform/dispatch/OperationQueue.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class NodeIndexTest : public NoteTreeTest {
protected:
    NodeIndex& Index() const { return *document->GetIndex(); }
    // Rebuilds the name table, as a cycle of agent updates would.
    void Rebuild() const
    {
        // The assertion leaves only this helper when it fails. The calling test carries on.
        Index().UpdateIfNeeded();
        ASSERT_FALSE(Index().NeedsUpdate());
    }
};

TEST_F(NodeIndexTest, ValidTableAnswersTheFirstNamedNoteStaleTableAnyNote)
{
    Node* original = Make("Twin");
    Node* box = Make("Box");
    // With a null third argument the alias becomes the root's first child, ahead of its original,
    // which is what makes the two kinds of lookup differ.
    Node* alias = NodeMaker(document.get()).MakeAlias(original, document->Root(), nullptr);
    Node* inside = Make("Twin", box);
    ASSERT_TRUE(alias && alias->IsAlias());
    ASSERT_EQ(Root()->Son(), alias);

    // Stale: a walk in document order, which meets the alias first.
    EXPECT_TRUE(Index().NeedsUpdate());
    EXPECT_EQ(Index().Find("Twin"), alias);
    Rebuild();
    // The rebuilt table prefers the original although the alias comes earlier.
    EXPECT_EQ(Index().Find("Twin"), original);
    EXPECT_EQ(Index().Find("twin"), nullptr);

    // Renaming makes the table stale; lookups see the new name before any rebuild.
    original->SetName("Single");
    EXPECT_TRUE(Index().NeedsUpdate());
    EXPECT_EQ(Index().Find("Single"), alias);
    Rebuild();
    EXPECT_EQ(Index().Find("Single"), original);
    // With the first Twin renamed, the name passes to the one inside Box.
    EXPECT_EQ(Index().Find("Twin"), inside);
}

TEST_F(NodeIndexTest, UntitledNotesHaveNoEntry)
{
    Node* empty = Make("");
    Node* defaulted = Make("placeholder");
    // Storing the default name explicitly must count the same as having no title.
    defaulted->SetName(defaulted->DefaultName());
    const std::string defaultName = defaulted->DefaultName();
    ASSERT_FALSE(defaultName.empty());
    EXPECT_NE(Index().Find(defaultName), nullptr) << "a stale table's walk takes every note";
    Rebuild();
    EXPECT_EQ(Index().Find(""), nullptr);
    EXPECT_EQ(Index().Find(defaultName), nullptr);
    // Membership goes by the note, not its name, so an untitled note is still in the index.
    EXPECT_TRUE(Index().Has(empty));
}

TEST_F(NodeIndexTest, RemovingAnEntrysNoteFindsTheNextNoteOfTheName)
{
    Node* first = Make("Twin");
    Node* second = Make("Twin");
    Rebuild();
    ASSERT_EQ(Index().Find("Twin"), first);
    // The table's entry for "Twin" points to this note, so removing it leaves the table stale and
    // the walk must find the second one.
    first->Hide();
    EXPECT_TRUE(Index().NeedsUpdate());
    EXPECT_EQ(Index().Find("Twin"), second);
    Rebuild();
    EXPECT_EQ(Index().Find("Twin"), second);
    EXPECT_FALSE(Index().Has(first));
}

TEST_F(NodeIndexTest, RemovingAnotherNoteLeavesTheTableValid)
{
    Node* kept = Make("Kept");
    // The entry for "Kept" points to the first note, so removing this one costs no rebuild.
    Node* gone = Make("Kept");
    Rebuild();
    gone->Hide();
    EXPECT_FALSE(Index().NeedsUpdate());
    EXPECT_EQ(Index().Find("Kept"), kept);
}

TEST_F(NodeIndexTest, PrototypeAndTemplateLookupsGoThroughTheNameTable)
{
    // The ordinary Task comes first, so a lookup has to go on to a later note of the same name.
    Node* plain = Make("Task");
    Node* prototype = Make("Task");
    prototype->SetBoolean("IsPrototype", true);
    Node* layout = Make("Page");
    layout->SetBoolean("IsTemplate", true);
    Node* hiddenPrototype = Make("Ghost");
    hiddenPrototype->SetBoolean("IsPrototype", true);
    hiddenPrototype->Hide(true);
    Node* aliasedPrototype = Make("Echo");
    aliasedPrototype->SetBoolean("IsPrototype", true);
    // The alias outlives the hidden prototype but must not be returned in its place.
    NodeMaker(document.get()).MakeAlias(aliasedPrototype, document->Root(), nullptr);
    aliasedPrototype->Hide(true);

    struct Case {
        const char* name;
        Node* prototype;
        Node* layout;
    };
    const Case cases[] = {
        {"Task", prototype, nullptr},
        {"Page", nullptr, layout},
        {"Ghost", nullptr, nullptr},
        {"Echo", nullptr, nullptr},
        {"Nobody", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This call has to come first: the table is stale after the setup, and the check below
        // relies on the lookup having rebuilt it.
        EXPECT_EQ(Index().FindPrototype(c.name), c.prototype);
        EXPECT_FALSE(Index().NeedsUpdate()) << "a prototype lookup rebuilds a stale table";
        EXPECT_EQ(Index().FindTemplate(c.name), c.layout);
    }
    EXPECT_NE(plain, prototype);
}

TEST_F(NodeIndexTest, NumbersSharedAcrossCreators)
{
    Node* ada = Make("ada's");
    Node* bob = Make("bob's");
    Node* again = Make("ada's again");
    // The offset keeps the shared number away from those given to the notes just made.
    const uint32_t number = ada->GetID().GetID() + 100000;
    ada->SetID(number, "ada");
    bob->SetID(number, "bob");
    again->SetID(number, "ada");

    EXPECT_EQ(Index().Find(number), ada) << "the first added under the number";
    EXPECT_EQ(Index().Find(number, "bob"), bob);
    EXPECT_EQ(Index().Find(number, "ada"), again) << "the last added with the creator";
    EXPECT_EQ(Index().Find(number, "carol"), nullptr);

    const NodeVector all = Index().Nodes();
    std::vector<Node*> shared;
    for (Node* note : all) {
        if (note->GetID().GetID() == number)
            shared.push_back(note);
    }
    // Notes with equal numbers keep the order in which they were added, while the list as a whole
    // ascends by number.
    EXPECT_EQ(shared, (std::vector<Node*>{ada, bob, again}));
    for (size_t i = 1; i < all.GetCount(); ++i)
        EXPECT_LE(all[i - 1]->GetID().GetID(), all[i]->GetID().GetID());

    again->SetID(number + 1, "ada");
    // Once the later note moves to another number, the earlier note with the same creator is found
    // again.
    EXPECT_EQ(Index().Find(number, "ada"), ada);
    EXPECT_EQ(Index().Find(number + 1, "ada"), again);
}

TEST_F(NodeIndexTest, ChangesWhileSuspendedAreIgnoredUntilResumed)
{
    Node* kept = Make("Kept");
    Node* renamed = Make("Before");
    // Starting from a valid table makes the NeedsUpdate check during suspension meaningful.
    Rebuild();
    const int64_t before = Index().count();

    document->SuspendIndexing();
    EXPECT_TRUE(document->IsSuspended());
    Node* added = Make("Added");
    renamed->SetName("After");
    kept->Hide();
    EXPECT_FALSE(Index().Has(added));
    // The index still holds the hidden note, as it has not yet taken in any of the three changes.
    EXPECT_TRUE(Index().Has(kept));
    EXPECT_FALSE(Index().NeedsUpdate());
    EXPECT_EQ(Index().count(), before);

    document->ResumeIndexing();
    EXPECT_TRUE(Index().Has(added));
    EXPECT_EQ(Index().Find(added->GetID().GetID()), added);
    EXPECT_FALSE(Index().Has(kept));
    // One note was added and one removed, so the total is as before.
    EXPECT_EQ(Index().count(), before);
    EXPECT_TRUE(Index().NeedsUpdate());
    EXPECT_EQ(Index().Find("After"), renamed);
    Rebuild();
    EXPECT_EQ(Index().Find("Before"), nullptr);
}

TEST_F(NodeIndexTest, AgentUpdatesRebuildAStaleTableOnTheIndexQueue)
{
    Make("Queued");
    ASSERT_TRUE(Index().NeedsUpdate());
    document->DidUpdateAgents();
    // The rebuild runs on the queue, so the result can be checked only after this wait.
    document->IndexQueue()->WaitUntilAllOperationsAreFinished();
    EXPECT_FALSE(Index().NeedsUpdate());
    EXPECT_NE(Index().Find("Queued"), nullptr);
}

TEST_F(NodeIndexTest, ACancelledTableNeverNeedsAnUpdate)
{
    Make("Late");
    // Making the note left the table stale. Cancelling ends the need for an update without a
    // rebuild.
    Index().Cancel();
    EXPECT_FALSE(Index().NeedsUpdate());
}

} // namespace
