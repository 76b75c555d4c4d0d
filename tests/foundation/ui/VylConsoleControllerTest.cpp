/*
 * Checks the message strip that slides up from the bottom of a window, stays for its duration,
 * slides out and then gives way to the next queued message. Two clocks drive it, and the tests
 * move them separately: Advance moves the manual dispatch time that the hide timer runs on, and
 * FinishSlide jumps a running animation to its end. A message thus takes a Show, a FinishSlide for
 * the slide-in, an Advance for its duration and a FinishSlide for the slide-out.
 */
#include "foundation/ui/VylConsoleController.h"

#include "foundation/ui/VylConsoleView.h"
#include "graphics/ui/QtColor.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/ManualDispatch.h"
#include "tests/foundation/ui/Animations.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMainWindow>

#include <memory>

namespace {

using platform::MainQueue;

const PColor kYellow = PColor::Yellow();
const PColor kBlack = PColor::Black();

class Console : public testing::Test {
protected:
    // The window's height of 300 is the figure that the tests compare with: a strip whose top is
    // at 300 lies just below the visible content. A failed ASSERT here keeps the test body from
    // running with a null console.
    void SetUp() override
    {
        EnsureQtApp();
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        window->show();
        console = VylConsoleHolder::InstallIn(window.get());
        ASSERT_NE(console, nullptr);
    }

    void Advance(double seconds)
    {
        // The main queue runs after the clock has moved, so that work put there by the advance is
        // done before the next assertion.
        dispatch.Advance(seconds);
        MainQueue::RunPending();
    }

    // Ends the slide in progress; answers whether one was running.
    bool FinishSlide() { return FinishAnimations(*console) > 0; }

    int StripTop() const { return console->View()->geometry().top(); }
    std::string Label() const { return console->TextField()->text().toStdString(); }

    // Declared before the window, so it is destroyed after it, and a console that goes away with a
    // timer pending still finds its dispatcher. The console pointer owns nothing and must not be
    // used once the window is reset.
    platform::ManualDispatch dispatch;
    std::unique_ptr<QWidget> window;
    VylConsoleController* console = nullptr;
};

TEST_F(Console, BeforeAnyMessageTheStripIsHiddenBelowTheContent)
{
    EXPECT_FALSE(console->Shown());
    EXPECT_FALSE(console->HasTimer());
    // The anchor is the strip's offset from the bottom of the content: 0 when hidden, minus the
    // strip's height when fully up.
    EXPECT_EQ(console->TopAnchor(), 0);
    EXPECT_EQ(StripTop(), 300);
    EXPECT_EQ(console->View()->width(), 400);
    EXPECT_GT(console->Height(), 0);
    EXPECT_EQ(QtColor::ToQColor(console->View()->BackgroundColor()).rgba64(),
        console->View()->palette().color(QPalette::Base).rgba64());
    EXPECT_EQ(console->Window()->window(), window.get());
}

TEST_F(Console, OneMessageShowsForItsDurationFromTheStartOfItsSlideIn)
{
    console->Show("Saved", kBlack, kYellow, 3);
    EXPECT_TRUE(console->Shown());
    EXPECT_EQ(Label(), "Saved");
    EXPECT_EQ(console->View()->BackgroundColor(), kBlack);
    EXPECT_EQ(console->TextField()->palette().color(QPalette::WindowText), QtColor::ToQColor(kYellow));
    ASSERT_TRUE(FinishSlide());
    EXPECT_EQ(console->TopAnchor(), -console->Height());
    EXPECT_EQ(StripTop(), 300 - static_cast<int>(console->Height()));

    // FinishSlide does not move the dispatch clock, so 2.9 and 0.1 add up to exactly the three
    // seconds counted from Show.
    Advance(2.9);
    EXPECT_TRUE(console->HasTimer());
    EXPECT_FALSE(FinishSlide()); // nothing sliding while it stays up
    Advance(0.1);
    EXPECT_FALSE(console->HasTimer());
    EXPECT_TRUE(console->Shown()); // until the slide-out ends
    ASSERT_TRUE(FinishSlide());
    EXPECT_FALSE(console->Shown());
    EXPECT_EQ(console->Messages(), nullptr);
    EXPECT_EQ(StripTop(), 300);
}

TEST_F(Console, AQueuedMessageFollowsOnlyAfterTheFirstHasSlidOut)
{
    console->Show("First", kBlack, kYellow, 1);
    console->Show("Second", kYellow, kBlack, 2);
    FinishSlide();
    Advance(1);
    // The timer of "First" has ended, but label and colours must not change while the strip is
    // still visible on its way out.
    EXPECT_EQ(Label(), "First"); // sliding out still
    ASSERT_TRUE(FinishSlide());

    EXPECT_TRUE(console->Shown());
    EXPECT_EQ(Label(), "Second");
    EXPECT_EQ(console->View()->BackgroundColor(), kYellow);
    EXPECT_EQ(console->TextField()->palette().color(QPalette::WindowText), QtColor::ToQColor(kBlack));
    // The end of one slide-out has started the slide-in of "Second", which needs a FinishSlide of
    // its own.
    FinishSlide();
    Advance(1.9);
    EXPECT_TRUE(console->HasTimer()); // its own duration, not the first one's
    Advance(0.1);
    FinishSlide();
    EXPECT_FALSE(console->Shown());
}

TEST_F(Console, PostingWhileShowingNeitherShortensNorRestartsTheCurrentMessage)
{
    console->Show("Long", kBlack, kYellow, 3);
    FinishSlide();
    Advance(2);
    console->Show("Next", kBlack, kYellow, 5);
    EXPECT_EQ(Label(), "Long");
    // No slide is running, so the new message was queued without disturbing the strip. Two seconds
    // have passed, and one more completes the first message's three.
    EXPECT_FALSE(FinishSlide());
    Advance(1);
    EXPECT_FALSE(console->HasTimer()); // hidden at 3 seconds, as first asked
    ASSERT_TRUE(FinishSlide());
    EXPECT_EQ(Label(), "Next");
}

TEST_F(Console, HidingBeforeTheSlideInEndsLeavesTheStripHidden)
{
    console->Show("Brief", kBlack, kYellow, 0);
    // With a duration of zero the hide comes due while the slide-in is still running. A late end
    // of that slide-in must not leave the strip up.
    Advance(0);
    FinishSlide();
    EXPECT_FALSE(console->Shown());
    EXPECT_EQ(StripTop(), 300);
}

// The strip is filled with the message's background, and a separator runs
// along its upper edge, where it meets the content above.
TEST_F(Console, TheStripDrawsItsBackgroundUnderASeparatorOnTop)
{
    const PColor teal(0, 32896, 32896);
    // An empty message puts no letters over the pixels sampled below.
    console->Show("", teal, kYellow, 3);
    VylConsoleView& view = *console->View();
    QImage image(view.size(), QImage::Format_ARGB32);
    // Starting from transparent keeps leftover memory from passing for something the view has
    // drawn.
    image.fill(Qt::transparent);
    view.render(&image);
    const QColor separator = view.palette().color(QPalette::Mid);
    EXPECT_EQ(image.pixelColor(view.width() / 2, 0).rgb(), separator.rgb());
    EXPECT_EQ(image.pixelColor(view.width() / 2, view.height() / 2).rgb(), QtColor::ToQColor(teal).rgb());
    // The last row must have the background too, which shows that the separator runs along the top
    // edge and is not a frame.
    EXPECT_EQ(image.pixelColor(view.width() / 2, view.height() - 1).rgb(), QtColor::ToQColor(teal).rgb());
}

TEST_F(Console, TheStripFollowsTheWindowsSize)
{
    console->Show("Wide", kBlack, kYellow, 3);
    FinishSlide();
    window->resize(600, 200);
    // The strip is at rest when the size changes, so no animation could move it: width and
    // position must follow from the resize alone.
    EXPECT_EQ(console->View()->width(), 600);
    EXPECT_EQ(StripTop(), 200 - static_cast<int>(console->Height()));
}

TEST_F(Console, ClosingTheWindowWithAMessageUpLetsTheTimerGo)
{
    console->Show("Going", kBlack, kYellow, 1);
    const QPointer<VylConsoleView> view = console->View();
    window.reset();
    EXPECT_TRUE(view.isNull());
    // Two seconds are past the one-second duration, so a timer left behind would come due here.
    Advance(2); // the hide timer must not reach the gone console
}

TEST(ConsoleInstall, OncePerWindowAndInTheMainWindowsContent)
{
    EnsureQtApp();
    // The dispatcher must outlive the window and the console in it, hence its place above them.
    const platform::ManualDispatch dispatch;
    QMainWindow window;
    auto* content = new QWidget;
    window.setCentralWidget(content);
    VylConsoleController* console = VylConsoleHolder::InstallIn(&window);
    EXPECT_EQ(VylConsoleHolder::InstallIn(&window), console);
    // In a QMainWindow the strip belongs to the central widget, not to the main window itself.
    EXPECT_EQ(console->View()->parentWidget(), content);
    EXPECT_EQ(VylConsoleHolder::InstallIn(nullptr), nullptr);
}

} // namespace
