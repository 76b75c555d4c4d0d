/*
 * Checks the scopes that batch or ignore change reports on a document. An open batch scope raises
 * a count that holds delivery back, and the close that brings it to zero hands the batch to the
 * change queue; an ignore scope raises a second count, during which reports are dropped. The tests
 * report changes through a facade or a note, call Deliver, and read from the view how many layouts
 * followed and which notes it was asked about.
 */
#include "model/links/StChanges.h"

#include "model/links/Change.h"
#include "model/links/ChangeDocket.h"
#include "model/links/ChangeFacade.h"
#include "model/links/ChangeFacets.h"
#include "platform/dispatch/OperationQueue.h"
#include "tests/model/links/ChangeFixture.h"

namespace {

using namespace ChangeFacet;

// The counting view lays out once per delivery, so its layouts count deliveries.
class ChangeScopeTest : public ChangeFixture {
protected:
    ChangeScopeTest()
    {
        a = MakeNote("a");
        b = MakeNote("b");
        // The tests count layouts from zero, so the reports from making the notes must be out of
        // the way first.
        Settle();
    }

    // Each call makes a new facade, yet the counts carry over from one to the next, so they do not
    // live in the facade.
    ChangeFacade Facade() { return ChangeFacade(&hypertext); }

    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(ChangeScopeTest, NestedScopesDeliverOnceWhenTheOuterCloses)
{
    {
        StChanges outer(&hypertext);
        // a is reported twice, here and with kContent below, and b once, but the view is asked
        // once per note: two questions, one layout.
        Facade().Changed(a, kNote);
        {
            StChanges inner(a);
            Facade().Changed(b, kMoved);
            a->Changed(kContent);
        }
        Deliver();
        EXPECT_EQ(view.layouts, 0);
        EXPECT_EQ(Facade().AccumulatingChanges(), 1);
    }
    Deliver();
    EXPECT_EQ(view.layouts, 1);
    EXPECT_EQ(view.layoutQuestions.size(), 2u);
    EXPECT_EQ(Facade().AccumulatingChanges(), 0);
    EXPECT_TRUE(hypertext.Changes()->Docket()->empty());
}

TEST_F(ChangeScopeTest, AReportOutsideAnyScopeDeliversAtOnce)
{
    Facade().Changed(a, kNote);
    Facade().Changed(b, kNote);
    Deliver();
    EXPECT_EQ(view.layouts, 2);
}

TEST_F(ChangeScopeTest, AFrozenHoldCountNeverDelivers)
{
    Facade().HoldChanges(999);
    {
        // Closing this scope cannot bring the count to 0, so the batch does not end.
        StChanges scope(&hypertext);
        Facade().Changed(a, kNote);
    }
    Facade().Changed(b, kNote);
    Deliver();
    EXPECT_EQ(view.layouts, 0);
    EXPECT_EQ(Facade().AccumulatingChanges(), 999);
}

TEST_F(ChangeScopeTest, AnIgnoreScopeRecordsNothing)
{
    {
        StIgnoreChanges ignore(a);
        EXPECT_EQ(Facade().IgnoringChanges(), 1);
        Facade().Changed(a, kNote);
    }
    Deliver();
    EXPECT_EQ(Facade().IgnoringChanges(), 0);
    EXPECT_FALSE(hypertext.Changes()->HasChange(a, kNote));
    EXPECT_EQ(view.layouts, 0);
}

TEST_F(ChangeScopeTest, ABatchEndingWhileIgnoringKeepsItsEarlierReportsForTheNextDelivery)
{
    {
        StChanges scope(&hypertext);
        Facade().Changed(a, kNote);
        Facade().IgnoreChanges(1);
        Facade().Changed(b, kNote);
    }
    Deliver();
    EXPECT_EQ(view.layouts, 0);
    EXPECT_TRUE(hypertext.Changes()->HasChange(a, kNote));
    EXPECT_FALSE(hypertext.Changes()->HasChange(b, kNote));

    Facade().IgnoreChanges(0);
    {
        // An empty scope is enough to send out a's report, which was kept; b's was dropped, not
        // put off.
        StChanges scope(&hypertext);
    }
    Deliver();
    EXPECT_EQ(view.layouts, 1);
    ASSERT_EQ(view.layoutQuestions.size(), 1u);
    EXPECT_EQ(view.layoutQuestions[0].node, a);
}

TEST_F(ChangeScopeTest, AScopeOverNoDocumentChangesNoCount)
{
    {
        // The casts choose the constructor, as a bare nullptr would fit both the note and the
        // document.
        StChanges none(static_cast<const Node*>(nullptr));
        StIgnoreChanges ignoreNone(static_cast<Hypertext*>(nullptr));
        EXPECT_EQ(Facade().AccumulatingChanges(), 0);
        EXPECT_EQ(Facade().IgnoringChanges(), 0);
    }
    StChanges forgotten(&hypertext);
    forgotten.Forget();
    // Forget leaves the count raised; it is not an early close.
    EXPECT_EQ(Facade().AccumulatingChanges(), 1);
}

TEST_F(ChangeScopeTest, AScopeOpenedBeforeTheDocumentObjectWasBoundClosesWithoutUnderflow)
{
    hypertext.SetDocument(nullptr);
    {
        StChanges early(&hypertext);
        hypertext.SetDocument(document);
    }
    // A close that lowered a count its opening had not raised would leave -1, and the outer scope
    // below would then bring it only to 0.
    EXPECT_EQ(Facade().AccumulatingChanges(), 0);
    {
        StChanges outer(&hypertext);
        StChanges inner(&hypertext);
        Facade().Changed(a, kNote);
    }
    Deliver();
    EXPECT_EQ(view.layouts, 1);
}

TEST_F(ChangeScopeTest, AScopeOpenedFromTheChangeQueueRunsThereInsteadOfWaitingForItself)
{
    Facade().Dispatch([&] {
        // Waiting for the queue from an operation running on it would not end.
        StChanges inner(&hypertext);
        StIgnoreChanges ignore(&hypertext);
    });
    EXPECT_EQ(Facade().AccumulatingChanges(), 0);
    EXPECT_EQ(Facade().IgnoringChanges(), 0);
}

// The counts move at once; only the end of the outermost batch needs the change queue, and
// a suspended queue holds that end without holding up the thread that closed the scope.
TEST_F(ChangeScopeTest, ScopesOpenAndCloseWhileTheChangeQueueIsSuspended)
{
    const boost::shared_ptr<platform::OperationQueue> queue = Facade().ChangeQueue();
    ASSERT_TRUE(queue);
    queue->SetSuspended(true);
    {
        StChanges outer(&hypertext);
        {
            StChanges inner(a);
            StIgnoreChanges ignore(a);
            EXPECT_EQ(Facade().AccumulatingChanges(), 2);
            EXPECT_EQ(Facade().IgnoringChanges(), 1);
        }
        EXPECT_EQ(Facade().IgnoringChanges(), 0);
        Facade().Changed(a, kNote);
    }
    EXPECT_EQ(Facade().AccumulatingChanges(), 0);
    Deliver();
    EXPECT_EQ(view.layouts, 0);

    queue->SetSuspended(false);
    // The held end of the batch has to run before Deliver can find anything to hand on.
    queue->WaitUntilAllOperationsAreFinished();
    Deliver();
    EXPECT_EQ(view.layouts, 1);
}

TEST_F(ChangeScopeTest, AScopeOutlivingItsDocumentObjectStillLowersTheCount)
{
    {
        StChanges scope(&hypertext);
        hypertext.SetDocument(nullptr);
    }
    EXPECT_EQ(Facade().AccumulatingChanges(), 0);
}

TEST_F(ChangeScopeTest, ABatchEndedOffTheMainThreadMarksTheDocumentForSorting)
{
    hypertext.NeedsSort(false);
    {
        StChanges scope(&hypertext);
        // A selection change alone does not ask for sorting, as the table in the sorting test
        // shows, so the mark comes from the end of the batch.
        Facade().Changed(a, kSelection);
    }
    EXPECT_TRUE(hypertext.NeedsSort());
}

TEST_F(ChangeScopeTest, SortingAndLinkTestsReadThePendingFacets)
{
    struct Case {
        const char* name;
        uint64_t facets;
        bool sort;
        bool link;
    };
    const Case cases[] = {
        {"note", kNote, true, false},
        {"children", kChildren, true, false},
        {"value", kValue, true, false},
        {"link", kLink, false, true},
        {"selection", kSelection, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Facade().Clear();
        Facade().AddChange(a, c.facets);
        EXPECT_EQ(Facade().NeedToSort(), c.sort);
        EXPECT_EQ(Facade().HasDeletedLink(), c.link);
        // An open batch puts sorting off even with such facets pending.
        Facade().HoldChanges(1);
        EXPECT_FALSE(Facade().NeedToSort());
        Facade().HoldChanges(0);
    }
}

TEST_F(ChangeScopeTest, AfterClosingScopesAndReportsDoNothing)
{
    Facade().WillClose();
    {
        StChanges scope(&hypertext);
        StIgnoreChanges ignore(&hypertext);
        Facade().Changed(a, kNote);
    }
    Deliver();
    EXPECT_EQ(view.layouts, 0);
    EXPECT_TRUE(Facade().Invalid());
    EXPECT_TRUE(Facade().IsClosing());
    // The queue is gone after closing, so code that fetches it has to test it before use.
    EXPECT_FALSE(Facade().ChangeQueue());
}

} // namespace
