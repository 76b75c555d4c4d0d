/*
 * Checks two progress displays and a debugging view. VylProgressBarView posts its updates to the
 * main queue, so nothing changes until a test runs that queue, except through UpdateNow and
 * SetMax, which act at once. VylProgressView sends its updates through an operation queue of its
 * own, whose operations need the main thread, so the tests keep the main queue running until the
 * other is idle. Drawing is checked by rendering a view into an image and reading single pixels.
 */
#include "foundation/ui/VylProgressView.h"
#include "foundation/ui/VylProgressBarView.h"

#include "graphics/ui/QtColor.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/dispatch/OperationQueue.h"
#include "tests/foundation/ui/Animations.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QProgressBar>

#include <chrono>
#include <thread>

namespace {

using platform::MainQueue;

// Drains the main queue until the progress views' queue is idle; its
// operations wait for the main thread to take their redraws.
void SettleProgressQueue()
{
    // The limit turns an operation that never finishes into a failed check later on, instead of a
    // test that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (VylProgressView::Queue().OperationCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        MainQueue::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more run takes up work posted between the last pass of the loop and the moment the count
    // fell to zero.
    MainQueue::RunPending();
}

QImage Rendered(QWidget& view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image);
    return image;
}

// Compares through rgb(), because == on QColor also looks at how the colour is stored and would
// tell equal colours apart.
bool IsGuideColor(QColor pixel) { return pixel.rgb() == QtColor::ToQColor(PColor::GuideColor()).rgb(); }

class ProgressBar : public testing::Test {
protected:
    int Steps() const { return bar.ProgressBar()->value(); }
    std::string Label() const { return bar.Label()->text().toStdString(); }

    // The application and the dispatcher stand before the view, so they exist when it is built and
    // are still there when it is destroyed.
    QApplication& app = EnsureQtApp();
    platform::ManualDispatch dispatch;
    VylProgressBarView bar;
};

TEST_F(ProgressBar, UpdatesFromAWorkerArriveInOrderOnTheMainThread)
{
    std::thread worker([this] {
        bar.Update("Exporting 1 of 4", 25);
        bar.Update("Exporting 2 of 8", 2, 8);
    });
    worker.join();
    // The worker has ended, yet the label is still empty: the updates wait in the queue for the
    // main thread.
    EXPECT_EQ(Label(), "");
    MainQueue::RunPending();
    EXPECT_EQ(Label(), "Exporting 2 of 8");
    // 25 of the default 100 and 2 of 8 are both a quarter, so the steps alone could not tell which
    // update came last. The label and the maximum do.
    EXPECT_EQ(bar.Max(), 8);
    EXPECT_EQ(Steps(), VylProgressBarView::kSteps / 4);
}

TEST_F(ProgressBar, UpdateNowAndSetMaxActAtOnce)
{
    bar.UpdateNow("Stamping", 50);
    EXPECT_EQ(Label(), "Stamping");
    EXPECT_EQ(Steps(), VylProgressBarView::kSteps / 2);
    // The value of 50 is kept and measured against the new maximum: 50 of 200 is a quarter, with
    // no further update.
    bar.SetMax(200);
    EXPECT_EQ(Steps(), VylProgressBarView::kSteps / 4);
    bar.UpdateNow("Past the end", 500);
    EXPECT_EQ(Steps(), VylProgressBarView::kSteps);
    // A maximum of zero has no fraction to show and must give an empty bar, not a division by
    // zero.
    bar.SetMax(0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(ProgressBar, HideThenShowFromAWorkerEndsOpen)
{
    std::thread worker([this] {
        bar.Hide();
        bar.Show();
    });
    worker.join();
    MainQueue::RunPending();
    // Both calls were posted in order, so the opening comes last and must win over the hiding
    // started just before it.
    FinishAnimations(bar);
    EXPECT_EQ(bar.StripHeight(), VylProgressBarView::kOpenHeight);
    EXPECT_DOUBLE_EQ(bar.Opacity(), 1);

    bar.Hide();
    MainQueue::RunPending();
    FinishAnimations(bar);
    EXPECT_EQ(bar.StripHeight(), 0);
    EXPECT_DOUBLE_EQ(bar.Opacity(), 0);
}

TEST(ProgressBarLifetime, WorkPostedForAGoneViewIsDropped)
{
    EnsureQtApp();
    const platform::ManualDispatch dispatch;
    auto bar = std::make_unique<VylProgressBarView>();
    bar->Update("late", 1);
    bar->Show();
    bar.reset();
    // The count of two shows that both pieces of work were still run after the view had gone, and
    // so had to do nothing.
    EXPECT_EQ(MainQueue::RunPending(), 2u);
}

class Progress : public testing::Test {
protected:
    // At 200 by 20 a ratio translates directly into a column, 0.25 into 50, and row 10 is the
    // middle.
    void SetUp() override { view.resize(200, 20); }

    void Set(std::string_view text, double ratio)
    {
        view.Set(text, ratio);
        SettleProgressQueue();
    }

    QApplication& app = EnsureQtApp();
    platform::ManualDispatch dispatch;
    VylProgressView view;
    // Documents are compared by identity only; any two addresses serve.
    char firstDocument = 0;
    char secondDocument = 0;
    // No Hypertext exists at these addresses, so they may go only to calls that do not look inside
    // the document.
    const Hypertext* first = reinterpret_cast<const Hypertext*>(&firstDocument);
    const Hypertext* second = reinterpret_cast<const Hypertext*>(&secondDocument);
};

TEST_F(Progress, KeepLabelMovesOnlyTheMarker)
{
    EXPECT_EQ(view.Current(), "");
    Set("Agents: Inbox", 0.25);
    EXPECT_EQ(view.Current(), "Agents: Inbox");
    EXPECT_DOUBLE_EQ(view.Value(), 0.25);
    // This text is the signal to keep the label; the ratio is still taken over.
    Set("--none--", 0.5);
    EXPECT_EQ(view.Current(), "Agents: Inbox");
    EXPECT_DOUBLE_EQ(view.Value(), 0.5);
}

TEST_F(Progress, UpdatesFromManyThreadsAllArrive)
{
    std::thread a([this] { view.Set("a", 0.1); });
    std::thread b([this] { view.Set("b", 0.2); });
    // Joining here works because Set returns without waiting for the main thread, which is blocked
    // until both workers end. Either update may come last, so both labels are accepted.
    a.join();
    b.join();
    SettleProgressQueue();
    EXPECT_EQ(VylProgressView::Queue().OperationCount(), 0u);
    EXPECT_TRUE(view.Current() == "a" || view.Current() == "b");
}

TEST_F(Progress, AnotherDocumentResetsTheLabelAndMarker)
{
    view.UsingHypertext(first);
    Set("Rules", 0.75);
    view.UsingHypertext(first);
    EXPECT_EQ(view.Current(), "Rules");
    EXPECT_DOUBLE_EQ(view.Value(), 0.75);
    // The reset takes effect at once, with no settling of the queue in between.
    view.UsingHypertext(second);
    EXPECT_EQ(view.GetHypertext(), second);
    EXPECT_EQ(view.Current(), "");
    EXPECT_DOUBLE_EQ(view.Value(), 0);
}

TEST_F(Progress, TheMarkerStandsAtTheCompletedFraction)
{
    struct Case {
        double ratio;
        int column;
    };
    const Case cases[] = {{0.25, 50}, {0.5, 100}, {0.75, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        Set("--none--", c.ratio);
        const QImage image = Rendered(view);
        EXPECT_TRUE(IsGuideColor(image.pixelColor(c.column, 10)));
        // Ten columns to either side must be free, which tells a narrow marker from a bar filled
        // up to the ratio.
        EXPECT_FALSE(IsGuideColor(image.pixelColor(c.column - 10, 10)));
        EXPECT_FALSE(IsGuideColor(image.pixelColor(c.column + 10, 10)));
    }
}

TEST_F(Progress, TheFieldIsAGradientFramedInGrey)
{
    const QImage image = Rendered(view);
    // toRgb brings the colour into the form that pixelColor returns, since == on QColor compares
    // that form too.
    const QColor frame = QtColor::ToQColor(PColor::Gray(4)).toRgb();
    EXPECT_EQ(image.pixelColor(0, 10), frame);
    EXPECT_EQ(image.pixelColor(199, 10), frame);
    // Lighter towards the top inside the frame.
    EXPECT_GT(image.pixelColor(60, 3).lightness(), image.pixelColor(60, 16).lightness());
}

TEST_F(Progress, AViewTooSmallShowsTheGradientOnly)
{
    struct Case {
        int width;
        int height;
        bool marker;
    };
    // The rows sit on both sides of the limits: 16 wide is too narrow and 17 is enough, 4 high is
    // too low and 5 is enough. The other side is large enough in each row, so one limit is tested
    // at a time.
    const Case cases[] = {{16, 20, false}, {17, 20, true}, {40, 4, false}, {40, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        view.resize(c.width, c.height);
        Set("--none--", 0.5);
        const QImage image = Rendered(view);
        bool hasMarker = false;
        for (int x = 0; x < image.width(); ++x)
            hasMarker = hasMarker || IsGuideColor(image.pixelColor(x, image.height() / 2));
        EXPECT_EQ(hasMarker, c.marker);
    }
}

TEST_F(Progress, AnUpdateForAGoneViewStillFinishes)
{
    auto doomed = std::make_unique<VylProgressView>();
    // The update is still under way when the view is destroyed. Its operation must finish all the
    // same, or the count would stay above zero for the queue's later users.
    doomed->Set("late", 1);
    doomed.reset();
    SettleProgressQueue();
    EXPECT_EQ(VylProgressView::Queue().OperationCount(), 0u);
}

TEST(DebuggingViewDrawing, OneDiagonalLineFromTopLeftToBottomRight)
{
    EnsureQtApp();
    DebuggingView view;
    // In a square view the diagonal runs through pixels with equal column and row, so (20, 20) and
    // (2, 2) lie on it and (35, 5) is well away.
    view.resize(40, 40);
    const QImage image = Rendered(view);
    const QColor debug = QtColor::ToQColor(PColor::DebugColor()).toRgb();
    EXPECT_EQ(image.pixelColor(20, 20), debug);
    EXPECT_EQ(image.pixelColor(2, 2), debug);
    EXPECT_NE(image.pixelColor(35, 5), debug);
}

} // namespace
