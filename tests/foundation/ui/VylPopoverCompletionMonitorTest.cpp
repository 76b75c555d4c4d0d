/*
 * Checks a monitor that closes a popover when the mouse is pressed outside it, without swallowing
 * the press. While a text field in the popover has the focus, presses in floating windows such as
 * tool panels, dialogs and menus leave it open. The tests send presses directly to widgets: the
 * popover's visibility shows what the monitor decided, and the counter in Target shows that the
 * press still arrived. Watching starts with Install and ends with Remove or with the monitor
 * itself.
 */
#include "foundation/ui/VylPopoverCompletionMonitor.h"

#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

#include <memory>

namespace {

// A widget that counts the presses it receives.
class Target : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    // Accepting the event stops Qt from passing it on to the parent widget, so a press is counted
    // at one place.
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// Presses come from a device of the test's own: the application's shared
// device would outlive the statics it needs at exit.
const QPointingDevice& Mouse()
{
    static const QPointingDevice mouse(QStringLiteral("test mouse"), 1, QInputDevice::DeviceType::Mouse,
        QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3);
    return mouse;
}

// sendEvent delivers at once, so the outcome can be checked on the next line. It goes through the
// application's event handling, where filters see the press before the widget does.
void Press(QWidget& widget, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), widget.mapToGlobal(QPointF(4, 4)), button,
        button, Qt::NoModifier, &Mouse());
    QApplication::sendEvent(&widget, &press);
}

class PopoverMonitor : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        popover = std::make_unique<QWidget>();
        field = new QLineEdit(popover.get());
        inside = new Target(popover.get());
        document = std::make_unique<QWidget>();
        documentView = new Target(document.get());
        panel = std::make_unique<Target>(nullptr);
        // The flags are set before show, because changing them on a visible widget hides it.
        panel->setWindowFlags(Qt::Tool);
        for (QWidget* window : {popover.get(), document.get(), static_cast<QWidget*>(panel.get())})
            window->show();
        monitor = std::make_unique<VylPopoverCompletionMonitor>(popover.get());
    }

    // The plain pointers are children of the windows and die with them. The monitor is declared
    // last and so is destroyed first, while its popover still exists.
    std::unique_ptr<QWidget> popover;
    QLineEdit* field = nullptr;
    Target* inside = nullptr;
    std::unique_ptr<QWidget> document;
    Target* documentView = nullptr;
    std::unique_ptr<Target> panel;
    std::unique_ptr<VylPopoverCompletionMonitor> monitor;
};

TEST_F(PopoverMonitor, AClickInsideKeepsItOpenAndOneElsewhereClosesItAndStillActs)
{
    monitor->Install();
    Press(*inside);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(inside->presses, 1);
    Press(*documentView);
    EXPECT_FALSE(popover->isVisible());
    EXPECT_EQ(documentView->presses, 1);
}

TEST_F(PopoverMonitor, RightButtonClosesOtherButtonsDoNot)
{
    monitor->Install();
    Press(*documentView, Qt::MiddleButton);
    EXPECT_TRUE(popover->isVisible());
    Press(*documentView, Qt::RightButton);
    EXPECT_FALSE(popover->isVisible());
}

TEST_F(PopoverMonitor, WhileEditingAFloatingPanelMayBeUsed)
{
    monitor->Install();
    field->setFocus();
    // focusWidget gives the child that last asked for the focus within the popover, even when the
    // window system has not made that window active. The test thus does not depend on activation.
    ASSERT_EQ(popover->focusWidget(), field);
    Press(*panel);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(panel->presses, 1);
    // Editing excuses floating panels, not a press in an ordinary window.
    Press(*documentView);
    EXPECT_FALSE(popover->isVisible());
}

// The colour and font panels are dialogs here; a menu opened from the field
// (its context menu) floats above every window too.
TEST_F(PopoverMonitor, WhileEditingDialogsAndMenusCountAsFloatingPanels)
{
    struct Case {
        const char* name;
        Qt::WindowType type;
        bool staysOpen;
    };
    const Case cases[] = {
        {"colour dialog", Qt::Dialog, true},
        {"menu", Qt::Popup, true},
        {"document window", Qt::Window, false},
    };
    monitor->Install();
    field->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens the popover again for each row, so that a result does not depend on what the row
        // before left behind.
        popover->show();
        // The window is never shown; its type flag is what has to make the difference.
        Target other;
        other.setWindowFlags(c.type);
        Press(other);
        EXPECT_EQ(popover->isVisible(), c.staysOpen);
        EXPECT_EQ(other.presses, 1);
    }
}

TEST_F(PopoverMonitor, WithoutEditingAFloatingPanelClosesIt)
{
    monitor->Install();
    Press(*panel);
    EXPECT_FALSE(popover->isVisible());
}

TEST_F(PopoverMonitor, RemoveStopsWatchingAndIsHarmlessWhenNotInstalled)
{
    monitor->Remove();
    EXPECT_FALSE(monitor->IsInstalled());
    monitor->Install();
    // Installing twice must not need two removals: the single Remove below ends the watching.
    monitor->Install();
    monitor->Remove();
    EXPECT_FALSE(monitor->IsInstalled());
    Press(*documentView);
    EXPECT_TRUE(popover->isVisible());
}

TEST_F(PopoverMonitor, AGoneOrHiddenPopoverLetsClicksPass)
{
    monitor->Install();
    popover->hide();
    Press(*documentView);
    // The popover goes first and the monitor stays installed, so it has to notice the loss and
    // answer null instead of keeping a dangling pointer.
    popover.reset();
    EXPECT_EQ(monitor->Popover(), nullptr);
    Press(*documentView);
    EXPECT_EQ(documentView->presses, 2);
    monitor.reset(); // a monitor going away stops watching
    Press(*documentView);
    EXPECT_EQ(documentView->presses, 3);
}

} // namespace
