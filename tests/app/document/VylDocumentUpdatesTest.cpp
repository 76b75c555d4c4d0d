/*
 * Checks that window marks requested through VylDocumentUpdates are applied later, by steps on the
 * main queue, and only while there is a document to take them. Each test makes requests, runs the
 * pending steps by hand and looks at what the fake document recorded. RunPending returns how many
 * steps ran, which separates a step that found nothing to do from one never posted.
 */
#include "app/document/VylDocumentUpdates.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/ManualDispatch.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <thread>
#include <vector>

namespace {

// A document with a number of windows; records every mark it is asked to set.
class FakeDocument : public DocumentWindowMarks {
public:
    explicit FakeDocument(int windows) : marks(windows, false) {}

    // Has to be asked before the two methods below, because front on an empty vector is undefined.
    bool hasFirstWindow() const override { return !marks.empty(); }
    bool firstWindowEdited() const override { return marks.front(); }
    void setFirstWindowEdited(bool edited) override
    {
        marks.front() = edited;
        firstWindowSets.push_back(edited);
    }
    void markAllWindowsClean() override { marks.assign(marks.size(), false); }

    std::vector<bool> marks;
    // Keeps each call, so setting a mark to the value it already has would show here though not in
    // marks.
    std::vector<bool> firstWindowSets;
};

class VylDocumentUpdatesTest : public ::testing::Test {
protected:
    platform::ManualDispatch dispatch;
    boost::shared_ptr<FakeDocument> document = boost::make_shared<FakeDocument>(2);
    VylDocumentUpdates updates{document};
};

TEST_F(VylDocumentUpdatesTest, MarkChangesOnlyOnTheMainQueueAndOnlyWhenItDiffers)
{
    updates.setModified(true);
    EXPECT_TRUE(document->firstWindowSets.empty());
    platform::MainQueue::RunPending();
    EXPECT_EQ(document->marks, (std::vector<bool>{true, false}));

    // This step runs too, but finds the mark already true and sets nothing, so the list keeps one
    // entry.
    updates.setModified(true);
    platform::MainQueue::RunPending();
    EXPECT_EQ(document->firstWindowSets, (std::vector<bool>{true}));
}

TEST_F(VylDocumentUpdatesTest, BurstFromAnotherThreadIsAppliedInOrder)
{
    std::thread model([this] {
        for (bool modified : {true, true, false, true, false, false})
            updates.setModified(modified);
    });
    // Joined first, so all six steps are queued before any runs.
    model.join();
    EXPECT_EQ(platform::MainQueue::RunPending(), 6u);
    // Each step compares with the mark at that time: true sets, true is skipped, false, true and
    // false set, and the last false is skipped.
    EXPECT_EQ(document->firstWindowSets, (std::vector<bool>{true, false, true, false}));
}

TEST_F(VylDocumentUpdatesTest, ClosingDocumentTakesNoMoreMarks)
{
    updates.setModified(true);
    updates.willClose();
    updates.setModified(false);
    platform::MainQueue::RunPending();
    // The step posted before the close still arrives; the one after it never is posted.
    EXPECT_EQ(document->firstWindowSets, (std::vector<bool>{true}));
}

TEST_F(VylDocumentUpdatesTest, CleanMarksReachEveryWindow)
{
    document->marks = {true, true};
    updates.markAllWindowsAsClean();
    EXPECT_EQ(document->marks, (std::vector<bool>{true, true}));
    platform::MainQueue::RunPending();
    EXPECT_EQ(document->marks, (std::vector<bool>{false, false}));
}

TEST_F(VylDocumentUpdatesTest, DocumentGoneBeforeTheMainQueueRunsIsLeftAlone)
{
    const boost::weak_ptr<FakeDocument> watched = document;
    updates.setModified(true);
    updates.markAllWindowsAsClean();
    // The fixture held the only owning reference, so neither updates nor the queued steps keep the
    // document alive. Both steps still run and find it gone.
    document.reset();
    ASSERT_TRUE(watched.expired());
    EXPECT_EQ(platform::MainQueue::RunPending(), 2u);
}

TEST(VylDocumentUpdates, DocumentWithoutWindowsIsLeftAlone)
{
    platform::ManualDispatch dispatch;
    auto document = boost::make_shared<FakeDocument>(0);
    VylDocumentUpdates updates(document);
    updates.setModified(true);
    updates.markAllWindowsAsClean();
    // Both steps are posted and run even with no windows; the first must not reach
    // setFirstWindowEdited.
    EXPECT_EQ(platform::MainQueue::RunPending(), 2u);
    EXPECT_TRUE(document->firstWindowSets.empty());
}

} // namespace
