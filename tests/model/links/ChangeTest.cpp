/*
 * Follows a reported change from a note to the views and cuts the path at different points.
 * Reports made through ChangeFacade gather in the document's Change record; after the batch ends,
 * a delivery on the main queue asks the registered views what they need and leaves their refreshes
 * for the next turn. Deliver runs both turns, while single RunPending calls stop between question
 * and refresh, where a test removes a view or closes the document.
 */
#include "model/links/Change.h"

#include "model/links/ChangeDocket.h"
#include "model/links/ChangeFacade.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/NodeSet.h"
#include "platform/dispatch/OperationQueue.h"
#include "tests/model/links/ChangeFixture.h"

#include <memory>
#include <vector>

namespace {

using namespace ChangeFacet;

class ChangeDeliveryTest : public ChangeFixture {
protected:
    ChangeDeliveryTest()
    {
        a = MakeNote("a");
        b = MakeNote("b");
        // Making the two notes reports changes of its own, which would otherwise be counted in the
        // first batch and leave the document marked as edited.
        Settle();
    }

    // Reports in one batch and lets the delivery and its refreshes run.
    void Batch(const std::vector<std::pair<const Node*, uint64_t>>& reports)
    {
        {
            StChanges scope(&hypertext);
            for (const auto& [node, facets] : reports) {
                ChangeFacade(&hypertext).Changed(node, facets);
            }
        }
        Deliver();
    }

    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(ChangeDeliveryTest, EachViewDecidesFromTheFacetsWhatToRefresh)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, uint64_t>> reports; // note 0 is a, 1 is b, -1 the null note
        uint64_t layoutFacets;
        uint64_t updateFacets;
        uint64_t textFacets;
        int layouts;
        int redraws;
        int texts;
    };
    // In the third case a's facets match the text and redraw masks and b's match the layout mask.
    // The view gets one text refresh and one layout but no redraw, because the layout takes the
    // redraw's place.
    const Case cases[] = {
        {"a move lays out", {{0, kMoved}}, kMoved, kNote, kContent, 1, 0, 0},
        {"a colour redraws", {{0, kNote}}, kMoved, kNote, kContent, 0, 1, 0},
        {"text first, then layout", {{0, kContent | kNote}, {1, kMoved}}, kMoved, kNote, kContent, 1, 0, 1},
        {"nothing that concerns the view", {{0, kSelection}}, kMoved, kNote, kContent, 0, 0, 0},
        {"the null note always lays out", {{-1, kSelection}}, 0, 0, 0, 1, 0, 0},
        {"facets 0 ask nothing", {{0, 0}}, ~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.Reset();
        view.layoutFacets = c.layoutFacets;
        view.updateFacets = c.updateFacets;
        view.textFacets = c.textFacets;
        std::vector<std::pair<const Node*, uint64_t>> reports;
        for (const auto& [note, facets] : c.reports) {
            reports.emplace_back(note < 0 ? nullptr : (note == 0 ? a : b), facets);
        }
        Batch(reports);
        EXPECT_EQ(view.layouts, c.layouts);
        EXPECT_EQ(view.redraws, c.redraws);
        EXPECT_EQ(view.texts, c.texts);
    }
}

// Both notes match the text and redraw masks, yet each of those questions is put once: after the
// yes for a, asking about b could change nothing. The layout mask is 0, so a gets a no and b has
// to be asked as well, which makes two.
TEST_F(ChangeDeliveryTest, TheTextQuestionStopsAtTheFirstYesAndLayoutIsAskedForEveryNote)
{
    view.textFacets = kContent;
    view.updateFacets = kContent;
    view.layoutFacets = 0;
    Batch({{a, kContent}, {b, kContent}, {nullptr, 0}});
    EXPECT_EQ(view.textQuestions.size(), 1u);
    EXPECT_EQ(view.updateQuestions.size(), 1u);
    EXPECT_EQ(view.layoutQuestions.size(), 2u);
    EXPECT_EQ(view.texts, 1);
    // The null note's entry asked nothing but still laid the view out.
    EXPECT_EQ(view.layouts, 1);
    EXPECT_EQ(view.redraws, 0);
}

TEST_F(ChangeDeliveryTest, OnlyAnEditBeyondTheSelectionMarksTheDocumentEdited)
{
    // The layout mask still has its default of all bits, so selection changes do lay the view out,
    // once for the two notes.
    Batch({{a, kSelection}, {b, kSelection}});
    EXPECT_EQ(view.layouts, 1);
    EXPECT_FALSE(document->modified.load());
    Batch({{a, kSelection | kNote}});
    EXPECT_TRUE(document->modified.load());
}

TEST_F(ChangeDeliveryTest, AViewThatIgnoresChangesOrLeftMeanwhileGetsNothing)
{
    CountingView ignoring, leaving;
    document->AddView(&ignoring);
    document->AddView(&leaving);
    ignoring.IgnoreChanges(true);
    {
        StChanges scope(&hypertext);
        ChangeFacade(&hypertext).Changed(a, kNote);
    }
    // The batch has ended but its delivery has not run, so it is registration at delivery time
    // that counts.
    document->RemoveView(&leaving);
    Deliver();
    ignoring.IgnoreChanges(false);
    Deliver();
    EXPECT_EQ(view.layouts, 1);
    EXPECT_EQ(ignoring.layouts, 0);
    EXPECT_TRUE(ignoring.layoutQuestions.empty());
    EXPECT_EQ(leaving.layouts, 0);
}

TEST_F(ChangeDeliveryTest, ARefreshForAViewUnregisteredBeforeItRunsIsDropped)
{
    {
        StChanges scope(&hypertext);
        ChangeFacade(&hypertext).Changed(a, kNote);
    }
    // This turn asks the view and schedules its layout, which would run in the turn after
    // RemoveView.
    platform::MainQueue::RunPending();
    EXPECT_EQ(view.layoutQuestions.size(), 1u);
    document->RemoveView(&view);
    platform::MainQueue::RunPending();
    EXPECT_EQ(view.layouts, 0);
}

TEST_F(ChangeDeliveryTest, ACopyMadeWhileHeldSchedulesNothing)
{
    Change* record = hypertext.Changes();
    record->Hold(1);
    record->Add(a, kNote);
    // The copy is taken under the hold but executed after the record is released, so the hold has
    // to travel with the copy. Executing it still asks the view, which accounts for the one
    // question below.
    const boost::shared_ptr<Change> delivery = record->TakeDelivery();
    record->Hold(0);
    delivery->ExecuteForViews(document->Changeables(), &hypertext);
    Deliver();
    EXPECT_EQ(view.layoutQuestions.size(), 1u);
    EXPECT_EQ(view.layouts, 0);
}

TEST_F(ChangeDeliveryTest, ADeliveryStillWaitingWhenTheDocumentClosesDeliversNothing)
{
    ChangeFacade(&hypertext).Changed(a, kNote);
    hypertext.Changes()->WillClose();
    Deliver();
    EXPECT_TRUE(view.layoutQuestions.empty());
    EXPECT_EQ(view.layouts, 0);
}

TEST_F(ChangeDeliveryTest, RefreshesScheduledBeforeTheDocumentClosesAreDropped)
{
    {
        StChanges scope(&hypertext);
        ChangeFacade(&hypertext).Changed(a, kNote);
    }
    platform::MainQueue::RunPending();
    hypertext.Changes()->WillClose();
    platform::MainQueue::RunPending();
    EXPECT_EQ(view.layoutQuestions.size(), 1u);
    EXPECT_EQ(view.layouts, 0);
}

TEST_F(ChangeDeliveryTest, AClosedRecordRecordsNothingAndHasNoChangeQueue)
{
    Change* record = hypertext.Changes();
    // Closing comes before Add, so the report leaves no facet, no node and no modified state
    // behind.
    record->WillClose();
    record->Add(a, kNote);
    EXPECT_TRUE(record->IsClosing());
    EXPECT_FALSE(record->HasChange(kNote));
    EXPECT_FALSE(record->IsModified());
    EXPECT_TRUE(record->ChangedNodes().empty());
    EXPECT_FALSE(record->BumpQueue());
    EXPECT_FALSE(hypertext.IsValid());
}

} // namespace

namespace {

// The fixture is not used because the Hypertext must be destroyed in mid-test while the view and
// the document object live on, so leftover work still has a view to reach but no Hypertext to
// read.
TEST(ChangeLifetimeTest, DeliveriesAndRefreshesOutlivingTheirDocumentNeverTouchIt)
{
    struct Case {
        const char* name;
        // The end of the batch waits on the change queue when the document goes.
        bool changeQueueSuspended;
        int turnsBeforeClosing; // 0: the delivery still waits; 1: its refreshes wait
        size_t questions;
    };
    const Case cases[] = {
        {"delivery waiting", false, 0, 0},
        {"refreshes waiting", false, 1, 1},
        {"batch end waiting on the change queue", true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ManualDispatch dispatch;
        const auto document = boost::make_shared<FakeVylDocument>();
        CountingView view;
        document->AddView(&view);
        auto hypertext = std::make_unique<Hypertext>();
        hypertext->SetDocument(document);
        Node* note = Node::Create("a", hypertext->Root(), nullptr, 0, 0);
        // Runs until a turn finds nothing, since a delivery may queue refreshes for the turn after
        // it.
        while (platform::MainQueue::RunPending() > 0) {}
        view.Reset();

        // While the queue is suspended the batch cannot end, so the turn before closing finds no
        // delivery and no question is asked.
        ChangeFacade(hypertext.get()).ChangeQueue()->SetSuspended(c.changeQueueSuspended);
        {
            StChanges batch(hypertext.get());
            ChangeFacade(hypertext.get()).Changed(note, ChangeFacet::kNote);
        }
        for (int turn = 0; turn < c.turnsBeforeClosing; ++turn) {
            platform::MainQueue::RunPending();
        }
        hypertext.reset();
        platform::MainQueue::RunPending();
        platform::MainQueue::RunPending();
        EXPECT_EQ(view.layoutQuestions.size(), c.questions);
        EXPECT_EQ(view.layouts, 0);
    }
}

} // namespace
