/*
 * Closes a popover when the user presses the mouse outside it. While installed, the monitor
 * filters events for the whole application, picks out left and right presses on widgets and asks
 * KeepsOpen whether the popover stays. It only observes: the filter returns false on every path,
 * so the press still reaches its target.
 */
#include "foundation/ui/VylPopoverCompletionMonitor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool IsMousePress(const QEvent& event)
{
    // Qt delivers the second press of a double click as MouseButtonDblClick, not as another
    // MouseButtonPress.
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick)
        return false;
    const Qt::MouseButton button = static_cast<const QMouseEvent&>(event).button();
    return button == Qt::LeftButton || button == Qt::RightButton;
}

// A text field being edited: the focus of the popover's window is an editor.
bool IsEditingText(const QWidget& window)
{
    // A window remembers its focus widget even while another window is active, so a field still
    // counts as edited after the user moves to a panel.
    const QWidget* focus = window.focusWidget();
    return qobject_cast<const QLineEdit*>(focus) != nullptr
        || qobject_cast<const QTextEdit*>(focus) != nullptr
        || qobject_cast<const QPlainTextEdit*>(focus) != nullptr
        || qobject_cast<const QAbstractSpinBox*>(focus) != nullptr;
}

// A window that stands above the document windows: a panel or dialog (the
// colour and font dialogs among them), a tool window, a menu or one kept on top.
bool IsFloatingPanel(const QWidget& window)
{
    switch (window.windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Popup:
    case Qt::Tool:
    case Qt::ToolTip: return true;
    default: return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    }
}

} // namespace

VylPopoverCompletionMonitor::VylPopoverCompletionMonitor(QWidget* popover) : popover(popover) {}

VylPopoverCompletionMonitor::~VylPopoverCompletionMonitor() { Remove(); }

void VylPopoverCompletionMonitor::Install()
{
    if (installed || QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(this);
    installed = true;
}

void VylPopoverCompletionMonitor::Remove()
{
    if (!installed)
        return;
    // The application object may already be gone when the destructor gets here.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    installed = false;
}

bool VylPopoverCompletionMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsMousePress(*event) || !watched->isWidgetType())
        return false;
    if (!KeepsOpen(static_cast<QWidget*>(watched)))
        popover->close();
    return false;
}

bool VylPopoverCompletionMonitor::KeepsOpen(const QWidget* clicked) const
{
    // Answering true for a missing popover also keeps eventFilter from calling close() through
    // null.
    if (popover == nullptr || !popover->isVisible())
        return true;
    const QWidget* window = popover->window();
    const QWidget* clickedWindow = clicked->window();
    if (clickedWindow == window)
        return true;
    // A press in a colour dialog keeps the popover open while one of its text fields has the
    // focus, but closes it when a button has.
    return IsEditingText(*window) && IsFloatingPanel(*clickedWindow);
}
