/*
 * Exercises the pass that repairs a document's note numbers, attribute inheritance and accidental
 * composites. Each test builds notes in the fixture's document, forces them into a damaged state
 * by setting identities, flags or positions directly, and runs a freshly made checker over that
 * document. Results are read back from the notes, the node index, the attribute registry or the
 * log. The damage has to be in place before the checker runs, and old numbers are copied first
 * because the pass replaces them.
 */
#include "model/links/HypertextChecker.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/links/NodeIndex.h"
#include "model/notes/Node.h"
#include "model/notes/NodeMaker.h"
#include "tests/model/links/NoteTreeFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class HypertextCheckerTest : public NoteTreeTest {
protected:
    HypertextChecker Checker() const { return HypertextChecker(document.get()); }
    // A note at the place that may form composites, as notes of older files could.
    Node* At(std::string_view name, Node* parent, double x, double y) const
    {
        Node* note = Node::Create(name, parent, parent->YoungestSon(), x, y);
        // With the flag left on, overlapping notes would give the checker nothing to clean and its
        // answer would be false.
        note->SetBoolean("NeverComposite", false);
        return note;
    }
    NodeIndex& Index() const { return *document->GetIndex(); }
};

TEST_F(HypertextCheckerTest, LaterNotesSharingANumberAreRenumberedAndReKeyed)
{
    Node* a = Make("A");
    Node* b = Make("B");
    Node* c = Make("C");
    Node* rootTwin = Make("RootTwin");
    Node* unique = Make("Unique");
    const uint32_t number = a->GetID().GetID() + 100000;
    a->SetID(number, "ann");
    // Only the number has to clash: bob's note is renumbered although its creator differs from
    // a's, just as c is, which repeats both number and creator.
    b->SetID(number, "bob");
    c->SetID(number, "ann");
    const NodeID rootID = Root()->GetID();
    // The root comes first in the walk, so it keeps its number and the twin has to give way.
    rootTwin->SetID(rootID.GetID(), "someone");
    unique->SetID(number + 1, "ann");

    Checker().Check();

    EXPECT_EQ(a->GetID(), NodeID(number, "ann"));
    EXPECT_EQ(Root()->GetID(), rootID);
    EXPECT_EQ(unique->GetID(), NodeID(number + 1, "ann"));
    std::set<uint32_t> numbers;
    // The second member of insert's result is false when the number is already in the set, so a
    // repeated number fails here with the note's name.
    for (Node* note = Root(); note; note = note->Next())
        EXPECT_TRUE(numbers.insert(note->GetID().GetID()).second) << note->Name();
    struct Case {
        Node* note;
        uint32_t oldNumber;
        const char* oldCreator;
    };
    const Case renumbered[] = {{b, number, "bob"}, {c, number, "ann"}, {rootTwin, rootID.GetID(), "someone"}};
    for (const Case& r : renumbered) {
        SCOPED_TRACE(r.note->Name());
        const NodeID& id = r.note->GetID();
        EXPECT_NE(id.GetID(), r.oldNumber);
        // The index follows the new identity and forgets the old one.
        EXPECT_EQ(Index().Find(id.GetID(), id.CreatorView()), r.note);
        // The test is for another note and not for null because c's old pair, the shared number
        // with ann, still belongs to a.
        EXPECT_NE(Index().Find(r.oldNumber, r.oldCreator), r.note);
        EXPECT_EQ(r.note->GetUnsignedLong("ID"), id.GetID());
    }
    EXPECT_EQ(Index().Find(number), a);
    EXPECT_EQ(Index().Find(number, "bob"), nullptr);
}

TEST_F(HypertextCheckerTest, FixIDAnswersTheNewNumber)
{
    Node* note = Make("note");
    // Copied before the call, since FixID replaces the number on the note itself.
    const uint32_t old = note->GetID().GetID();
    const uint32_t fresh = Checker().FixID(note);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(note->GetID().GetID(), fresh);
    EXPECT_EQ(Index().Find(fresh), note);
    EXPECT_EQ(Index().Find(old), nullptr);
}

TEST_F(HypertextCheckerTest, IdentityAndPositionNoLongerInherit)
{
    const char* names[] = {"Xpos", "Ypos", "ID", "Creator", "Created"};
    Props* registry = document->AttributeStorage();
    // Inheritance is switched on first, so that the check has something to switch off.
    for (const char* name : names)
        registry->GetAttribute(name)->CanInherit(true);
    Node* prototype = Make("Prototype");
    prototype->SetBoolean("IsPrototype", true);
    prototype->SetDouble("Xpos", 50);
    Node* note = Make("Note");
    note->SetPrototype(prototype, false);
    // Without a value of its own the note shows the prototype's 50. The assertion proves this
    // before the check; otherwise the last expectation could pass with no inheritance at all.
    note->Remove("Xpos");
    ASSERT_EQ(note->GetDouble("Xpos"), 50);

    Checker().Check();

    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(registry->GetAttribute(name)->CanInherit());
    }
    EXPECT_NE(note->GetDouble("Xpos"), 50);
}

TEST_F(HypertextCheckerTest, OverlapsMakeEveryChildNeverComposite)
{
    struct Case {
        const char* what;
        bool overlapping;
        bool adornmentOverlaps;
        bool alreadyNever;
        // Both the expected answer of the call and, when true, the flag each child must end with.
        bool cleaned;
    };
    const Case cases[] = {
        {"two notes overlap", true, false, false, true},
        {"only a note and an adornment overlap", false, true, false, false},
        {"every note already never composite", true, false, true, false},
        {"nothing overlaps", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* box = Make(c.what);
        Node* first = At("first", box, 0, 0);
        // At 0.5 the second note lies over the first, and at 40 it stands clear of it.
        Node* second = At("second", box, c.overlapping ? 0.5 : 40, 0);
        Node* adornment = NodeMaker(document.get())
                              .MakeAdornment("backdrop", box, nullptr, c.adornmentOverlaps ? 0 : 80, 40, true);
        ASSERT_TRUE(adornment && adornment->IsAdornment());
        // New notes never form composites; the notes of an older file may.
        const std::vector<Node*> children = {first, second, adornment};
        // The adornment starts with the flag off in each case, so the cleaned case shows that the
        // cleanup sets it on adornments too, not just on the notes that overlapped.
        for (Node* child : children)
            child->SetBoolean("NeverComposite", c.alreadyNever && child != adornment);
        // Made anew for each case, after the notes, so the lines compared below come from this
        // cleanup.
        const LogCapture log;
        EXPECT_EQ(Checker().CleanupAccidentalComposite(box), c.cleaned);
        for (Node* child : children)
            EXPECT_EQ(child->GetBoolean("NeverComposite"), c.cleaned || (c.alreadyNever && child != adornment));
        EXPECT_EQ(log.Lines(), c.cleaned ? std::vector<std::string>{std::string("HypertextChecker: Cleanup ") + c.what}
                                         : std::vector<std::string>{});
    }
    EXPECT_FALSE(Checker().CleanupAccidentalComposite(Make("empty")));
}

TEST_F(HypertextCheckerTest, CheckForAccidentalCompositesAnswersWhetherAnyContainerChanged)
{
    Node* apart = Make("apart");
    At("left", apart, 0, 0);
    At("right", apart, 40, 0);
    // The spaced notes must pass first, so that the true answer further down can be put down to
    // the crowded container.
    EXPECT_FALSE(Checker().CheckForAccidentalComposites());
    Node* crowded = Make("crowded");
    At("one", crowded, 0, 0);
    At("two", crowded, 0, 0);
    EXPECT_TRUE(Checker().CheckForAccidentalComposites());
    EXPECT_FALSE(Checker().CheckForAccidentalComposites()) << "a second pass finds nothing left to clean";
}

} // namespace
