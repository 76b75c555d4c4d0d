/*
 * Runs a queue of timed messages through one strip placed inside a window's content. Posting
 * either appends to the list or starts the cycle: the head's text and colours go into the view,
 * the strip slides up, a timer calls Hide, and the end of the slide-out drops the head and starts
 * the next. All movement goes through topAnchor, which the animation writes and Place turns into
 * geometry. The shown flag keeps a second message from starting before that cycle ends.
 */
#include "foundation/ui/VylConsoleController.h"

#include "foundation/ui/VylConsoleView.h"
#include "graphics/ui/QtColor.h"
#include "platform/dispatch/Timer.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPropertyAnimation>

#include <utility>

namespace {

// The window's content: a main window's central widget, else the window itself.
QWidget* ContentOf(QWidget* window)
{
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window); mainWindow && mainWindow->centralWidget())
        return mainWindow->centralWidget();
    return window;
}

} // namespace

VylConsoleController* VylConsoleController::InstallIn(VylConsoleHost& host)
{
    QWidget* content = ContentOf(host.window());
    // ContentOf passes a null window through, so this covers a host without a window.
    if (content == nullptr)
        return nullptr;
    std::unique_ptr<VylConsoleController> console(new VylConsoleController(host, content));
    // Taken before the move, which leaves console empty.
    VylConsoleController* installed = console.get();
    host.setConsole(std::move(console));
    return installed;
}

VylConsoleController::VylConsoleController(VylConsoleHost& host, QWidget* content)
    : window(&host), content(content), view(new VylConsoleView(content))
{
    textField = view->TextField();
    content->installEventFilter(this);
    // topAnchor is still 0 here, so the strip sits just below the content's bottom edge and show()
    // reveals nothing yet.
    Place();
    view->show();
    view->raise();
}

VylConsoleController::~VylConsoleController()
{
    CancelTimer();
    if (content != nullptr)
        content->removeEventFilter(this);
    // The view is a child of content; if content has already deleted it, the QPointer is null and
    // this does nothing.
    delete view.data();
}

void VylConsoleController::Show(
    std::string_view text, const PColor& background, const PColor& color, double duration)
{
    Show(std::make_unique<VylConsoleMessage>(std::string(text), background, color, duration));
}

void VylConsoleController::Show(std::unique_ptr<VylConsoleMessage> message)
{
    if (message == nullptr)
        return;
    if (messages != nullptr) {
        // The head stays in the list until its slide-out ends, so a message posted during that
        // slide still queues here.
        messages->LastMessage()->SetNext(std::move(message));
        return;
    }
    messages = std::move(message);
    Show();
}

void VylConsoleController::Show()
{
    if (shown || messages == nullptr || view == nullptr)
        return;
    shown = true;
    textField->setText(QString::fromStdString(messages->Message()));
    view->SetBackgroundColor(messages->Background());
    QPalette palette = textField->palette();
    palette.setColor(QPalette::WindowText, QtColor::ToQColor(messages->Color()));
    textField->setPalette(palette);
    view->raise();
    Slide(-Height(), &VylConsoleController::DidSlideIn);
    ScheduleTimer();
}

void VylConsoleController::Hide()
{
    if (!shown)
        return;
    CancelTimer();
    Slide(0, &VylConsoleController::DidSlideOut);
}

void VylConsoleController::ScheduleTimer()
{
    CancelTimer();
    if (messages == nullptr)
        return;
    // The callback may outlive the controller, so it holds a QPointer that turns null rather than
    // a bare this.
    QPointer<VylConsoleController> self(this);
    timer = platform::Timer::Schedule(messages->Duration(), [self] {
        if (self == nullptr)
            return;
        self->Hide();
        // Matters when Hide returned early because nothing was shown; otherwise CancelTimer has
        // already dropped the timer.
        self->timer.reset();
    });
}

QLabel* VylConsoleController::TextField() const { return textField; }

VylConsoleView* VylConsoleController::View() const { return view; }

double VylConsoleController::Height() const { return view == nullptr ? 0 : view->height(); }

void VylConsoleController::SetTopAnchor(double offset)
{
    topAnchor = offset;
    Place();
}

bool VylConsoleController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content && event->type() == QEvent::Resize)
        Place();
    return QObject::eventFilter(watched, event);
}

void VylConsoleController::Place()
{
    if (view == nullptr || content == nullptr)
        return;
    const int height = view->height();
    // With content 600 high and a strip of 28, topAnchor 0 gives y 600, out of view, and -28 gives
    // y 572, fully in view.
    view->setGeometry(0, content->height() + static_cast<int>(topAnchor), content->width(), height);
}

void VylConsoleController::Slide(double target, void (VylConsoleController::*done)())
{
    // Stopping early does not emit finished, so the interrupted slide's done step never runs.
    if (slide != nullptr)
        slide->stop();
    slide = new QPropertyAnimation(this, "topAnchor", this);
    slide->setDuration(static_cast<int>(kSlideSeconds * 1000));
    // Starts from the present offset, so a slide-in cut short turns back from where it is without
    // a jump.
    slide->setStartValue(topAnchor);
    slide->setEndValue(target);
    connect(slide, &QPropertyAnimation::finished, this, done);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void VylConsoleController::DidSlideIn()
{
    if (view != nullptr)
        view->update();
}

void VylConsoleController::DidSlideOut()
{
    if (view != nullptr)
        view->update();
    // Must be cleared before Show() below, which returns at once while shown is set.
    shown = false;
    // TakeNext detaches the rest of the queue before the old head is destroyed, so only that one
    // message goes.
    if (messages != nullptr)
        messages = messages->TakeNext();
    Show();
}

void VylConsoleController::CancelTimer()
{
    if (timer == nullptr)
        return;
    timer->Invalidate();
    timer.reset();
}

VylConsoleController* VylConsoleHolder::InstallIn(QWidget* window)
{
    if (window == nullptr)
        return nullptr;
    if (auto* existing = window->findChild<VylConsoleHolder*>(QString(), Qt::FindDirectChildrenOnly))
        return existing->Console();
    auto* holder = new VylConsoleHolder(window); // owned by the window
    return VylConsoleController::InstallIn(*holder);
}

VylConsoleHolder::VylConsoleHolder(QWidget* window) : QObject(window) {}

QWidget* VylConsoleHolder::window() const { return qobject_cast<QWidget*>(parent()); }

void VylConsoleHolder::setConsole(std::unique_ptr<VylConsoleController> next) { console = std::move(next); }
