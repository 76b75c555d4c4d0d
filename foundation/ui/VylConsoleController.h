#pragma once

#include "foundation/ui/VylConsoleMessage.h"
#include "graphics/PColor.h"

#include <boost/shared_ptr.hpp>

#include <QObject>
#include <QPointer>

#include <memory>
#include <string_view>

class QLabel;
class QPropertyAnimation;
class QWidget;
class VylConsoleController;
class VylConsoleView;

namespace platform {
class Timer;
}

// What the console needs of the window controller that owns it.
class VylConsoleHost {
public:
    virtual ~VylConsoleHost() = default;
    // The window whose content receives the console strip.
    virtual QWidget* window() const = 0;
    // Keeps the console for the window's life.
    virtual void setConsole(std::unique_ptr<VylConsoleController> console) = 0;
};

// A window's message console: a strip as wide as the window that slides up
// from its bottom edge, shows one message in its colours for its time and
// slides away. Messages posted meanwhile queue and follow one after another.
// Main thread only; posters elsewhere go through the main queue.
class VylConsoleController : public QObject {
    Q_OBJECT
    Q_PROPERTY(double topAnchor READ TopAnchor WRITE SetTopAnchor)

public:
    // Seconds each slide in or out takes.
    static constexpr double kSlideSeconds = 0.25;

    // Builds the console in the host's window, hidden below its content, and
    // hands it to the host; answers it (owned by the host).
    static VylConsoleController* InstallIn(VylConsoleHost& host);

    ~VylConsoleController() override;

    void Show(std::string_view text, const PColor& background, const PColor& color, double duration);
    // The message waits behind those already queued; the first one shows at once.
    void Show(std::unique_ptr<VylConsoleMessage> message);
    // Shows the head message unless one is showing.
    void Show();
    // Cancels the hide timer and slides the strip out; then the next message shows.
    void Hide();
    // Arms the hide timer for the head message's duration.
    void ScheduleTimer();
    // The strip's height; 0 without a view.
    double Height() const;

    // From the start of a slide-in to the end of its slide-out.
    bool Shown() const { return shown; }
    VylConsoleHost* Window() const { return window; }
    // The offset of the strip's top edge from the content's bottom edge: 0
    // hidden, minus the height shown.
    double TopAnchor() const { return topAnchor; }
    void SetTopAnchor(double offset);
    bool HasTimer() const { return timer != nullptr; }
    QLabel* TextField() const;
    // The head of the queue, the message being shown; null when empty.
    const VylConsoleMessage* Messages() const { return messages.get(); }
    VylConsoleView* View() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VylConsoleController(VylConsoleHost& host, QWidget* content);

    void Place();
    // Stops a slide still running and animates topAnchor to target; then runs done.
    void Slide(double target, void (VylConsoleController::*done)());
    void DidSlideIn();
    void DidSlideOut();
    void CancelTimer();

    bool shown = false;
    VylConsoleHost* window;
    double topAnchor = 0;
    boost::shared_ptr<platform::Timer> timer;
    QPointer<QLabel> textField;
    std::unique_ptr<VylConsoleMessage> messages;
    QPointer<QWidget> content;
    QPointer<VylConsoleView> view;
    QPointer<QPropertyAnimation> slide;
};

// Keeps a window's console for the window's life where no window controller
// does yet: a child of the window, so it goes when the window goes.
class VylConsoleHolder : public QObject, public VylConsoleHost {
    Q_OBJECT

public:
    // Installs a console in the window, once; answers the window's console.
    static VylConsoleController* InstallIn(QWidget* window);

    QWidget* window() const override;
    void setConsole(std::unique_ptr<VylConsoleController> console) override;
    VylConsoleController* Console() const { return console.get(); }

private:
    explicit VylConsoleHolder(QWidget* window);

    std::unique_ptr<VylConsoleController> console;
};
