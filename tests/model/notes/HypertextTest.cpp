/*
 * Follows a document through its flags, its closing, its links, its updates and its selection.
 * WillClose tells the notes first, then closes the change record, and from then on the document is
 * invalid and ignores link exchanges. Writes and updates are reported to the document object, a
 * fake from the fixture that records them for the tests to read. The agent switch and the clock
 * are global, so the test that changes them also puts them back.
 */
#include "tests/model/notes/NotesFixture.h"

#include "foundation/time/STime.h"
#include "language/core/AgentManager.h"
#include "model/links/Change.h"
#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/notes/History.h"
#include "model/notes/NodeVector.h"
#include "model/notes/SelectionPolicy.h"
#include "tests/support/TestLinks.h"

namespace {

using HypertextTest = NotesTest;

TEST_F(HypertextTest, NewDocumentFlags)
{
    // A document made directly, not the fixture's, so it has no document object. It is valid and
    // editable all the same.
    Hypertext fresh;
    struct Case {
        const char* what;
        bool value;
        bool expected;
    };
    const Case cases[] = {
        {"TaggerNeedsUpdate", fresh.TaggerNeedsUpdate(), true},
        {"DontRename", fresh.DontRename(), false},
        {"IsBeingRead", fresh.IsBeingRead(), false},
        {"NeedsSort", fresh.NeedsSort(), false},
        {"IsOutlineOrderStale", fresh.IsOutlineOrderStale(), false},
        {"RoadmapHasPrototypeLinks", fresh.RoadmapHasPrototypeLinks(), false},
        {"IsWriting", fresh.IsWriting(), false},
        {"IsValid", fresh.IsValid(), true},
        {"CanEdit", fresh.CanEdit(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value, c.expected);
    }
    EXPECT_EQ(fresh.ScrapType(), "com.morvanda.vylanthor.scrap");
    EXPECT_EQ(fresh.GetDocument(), nullptr);
    EXPECT_EQ(fresh.FirstNode(), nullptr);
    EXPECT_NE(fresh.TagQueue(), nullptr);
    // After this the tag queue is gone for good as far as this test goes, and TagQueue returns
    // null, so callers have to check for it.
    fresh.StopTagging();
    EXPECT_EQ(fresh.TagQueue(), nullptr);
    // The call returns the setting it replaces: false from the start, then the true that was just
    // set.
    EXPECT_FALSE(fresh.InhibitActions(true));
    EXPECT_TRUE(fresh.InhibitActions(false));
}

// A note that notes whether its document's change record was still open
// when it heard of the closing.
class ClosingWitness : public Node {
public:
    using Node::Node;
    // The answer is taken at the moment of the call and kept, because by the time WillClose
    // returns the record is closed whichever order was used.
    void WillClose() override { heardWhileOpen = !GetHypertext()->Changes()->IsClosing(); }
    bool heardWhileOpen = false;
};

TEST_F(HypertextTest, ClosingTellsEveryNoteBeforeTheChangeRecordCloses)
{
    // The test does not delete the witness: it is placed under the root, and the tree frees its
    // notes with the document.
    auto* witness = new ClosingWitness("witness", document->Root(), nullptr, 0, 0);
    document->WillClose();
    EXPECT_TRUE(witness->heardWhileOpen);
    EXPECT_FALSE(document->IsValid());
    EXPECT_TRUE(document->IsClosing());
    EXPECT_EQ(document->GetDocument(), nullptr);
}

TEST_F(HypertextTest, LinkChangesStopOnceClosing)
{
    Node* a = Make("a");
    Node* b = Make("b");
    Link* first = MakeLink(a, b, "basic");
    Link* second = MakeLink(b, a, "basic");
    EXPECT_TRUE(document->HasLink(first));
    EXPECT_FALSE(document->HasLink(nullptr));
    document->ExchangeLinks(first, second);
    EXPECT_EQ(document->Links()->All()[0], second);

    document->WillClose();
    // Had this exchange been carried out, first would be back in front, so finding second there
    // shows that it was ignored.
    document->ExchangeLinks(first, second);
    EXPECT_EQ(document->Links()->All()[0], second);
    // A link deleted now still leaves the store, which would otherwise free it again.
    first->Delete();
    EXPECT_EQ(document->LinkCount(), 1);
    EXPECT_FALSE(document->HasLink(first));
}

TEST_F(HypertextTest, PrototypeLinksTellTheirDestination)
{
    Node* prototype = Make("prototype");
    Node* note = Make("note");
    // These links are owned by the test through smart pointers, and the document is told of them
    // by hand. That tests the notice itself, apart from making or deleting a link.
    const auto basic = MakeUnheldLink(prototype, note, "basic");
    const auto toPrototype = MakeUnheldLink(prototype, note, Link::kPrototypeType);
    const auto noDestination = MakeUnheldLink(prototype, nullptr, Link::kPrototypeType);

    // Neither link may set a prototype: the first has the wrong type, and the second has the right
    // type but no destination, so LinkAdded must check for null before telling it.
    document->LinkAdded(basic.get());
    document->LinkAdded(noDestination.get());
    EXPECT_EQ(note->CachedPrototypeNode(), nullptr);
    document->LinkAdded(toPrototype.get());
    // The link runs from the prototype to the note, so the destination caches the source. Removing
    // the link clears the cache again.
    EXPECT_EQ(note->CachedPrototypeNode(), prototype);
    document->LinkRemoved(toPrototype.get());
    EXPECT_EQ(note->CachedPrototypeNode(), nullptr);
}

TEST_F(HypertextTest, WritingIsBracketedAndToldToTheDocumentObject)
{
    document->WillWrite();
    EXPECT_TRUE(document->IsWriting());
    document->DidWrite();
    EXPECT_FALSE(document->IsWriting());
    // One report comes from WillWrite and one from DidWrite.
    EXPECT_EQ(object->writes, 2);
}

TEST_F(HypertextTest, AgentAndRuleUpdatesGoToTheDocumentObject)
{
    Node* note = Make("note");
    note->UpdateAgent();
    note->UpdateRule();
    EXPECT_EQ(object->agentUpdates, (std::vector<Node*>{note}));
    EXPECT_EQ(object->ruleUpdates, (std::vector<Node*>{note}));
    STime before = document->LastEdictUpdate();
    document->WillUpdateEdicts();
    // The check allows equal times, since the clock may not have moved between the two readings.
    EXPECT_FALSE(document->LastEdictUpdate() < before);
}

TEST_F(HypertextTest, AgentUpdatesSwitchedOffChangeNothing)
{
    // A fixed clock makes the time of an update recognisable: LastEdictUpdate equals 5000 exactly
    // when the update has run, with no tolerance needed.
    STime::SetClock([] { return 5000.0; });
    const STime then = STime::Now();
    AgentManager::SetGloballyEnabled(false);
    document->UpdateAgentsNow();
    // Agents are switched on again before the first check. The checks do not stop the test when
    // they fail, so the clock is put back at the end in either case.
    AgentManager::SetGloballyEnabled(true);
    EXPECT_FALSE(document->LastEdictUpdate() == then);
    document->UpdateAgentsNow();
    EXPECT_TRUE(document->LastEdictUpdate() == then);
    STime::SetClock({});
}

TEST_F(HypertextTest, SelectionExtendsTogglesAndRecordsVisits)
{
    Node* a = Make("a");
    Node* b = Make("b", nullptr, a);
    SelectionPolicy* selection = document->Selection();
    History* history = document->GetHistory();

    a->Select();
    b->Select();
    EXPECT_EQ(selection->GetSelectedCells(), NodeVector(b));
    a->Select(true);
    NodeVector both(b);
    both.Add(a);
    EXPECT_EQ(selection->GetSelectedCells(), both);
    // With two notes selected there is no single selected note, so the answer is null and not the
    // first or last of them.
    EXPECT_EQ(selection->GetSelectedCell(), nullptr);
    EXPECT_EQ(history->GetHistoryList(), (std::vector<Node*>{a, b, a}));

    // Extending with a selected note deselects it and records no visit.
    a->Select(true);
    EXPECT_EQ(selection->GetSelectedCells(), NodeVector(b));
    EXPECT_EQ(history->GetHistoryList().size(), 3u);

    // A note listed twice is toggled twice. The old selection is cleared first, then a goes in, b
    // goes in and a comes out, leaving b. Without the clearing, b would be toggled off as well and
    // nothing would be left.
    NodeVector aba(a);
    aba.Add(b);
    aba.Add(a);
    selection->SetSelection(aba, false);
    EXPECT_EQ(selection->GetSelectedCells(), NodeVector(b));

    // The outline order is brought up to date before first and last are asked for. They go by
    // place in the outline: a is first although it was selected after b.
    document->UpdateOutlineOrder();
    selection->SetSelection(a, true);
    EXPECT_EQ(selection->FirstSelectedCellInOutline(), a);
    EXPECT_EQ(selection->LastSelectedCellInOutline(), b);
    selection->SetAnchor(a);
    // Hiding a selected note deselects it and drops it as the anchor. Only b is left, so
    // GetSelectedCell has a single note to give again.
    a->Hide();
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(selection->GetAnchor(), nullptr);
    EXPECT_EQ(selection->GetSelectedCell(), b);
    {
        // The selection is saved here and put back when the scope ends, which undoes the clearing
        // inside it.
        StSelection saved(document.get());
        selection->ClearSelection();
    }
    EXPECT_EQ(selection->GetSelectedCells(), NodeVector(b));
}

} // namespace
