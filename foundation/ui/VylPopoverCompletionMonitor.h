#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Closes a transient popover (expression, query, treemap, Get Info, attribute
// picker, crosstabs action) as soon as the user presses a mouse button
// anywhere else in the application, except in a floating panel while a text
// field of the popover is being edited. The click is never swallowed: it also
// does its usual work where it landed. Owners install it when the popover
// shows and remove it when it closes. Main thread only.
class VylPopoverCompletionMonitor : public QObject {
    Q_OBJECT

public:
    // Watches the popover (held weakly); nothing is installed yet.
    explicit VylPopoverCompletionMonitor(QWidget* popover);
    ~VylPopoverCompletionMonitor() override;

    // Starts watching the application's left and right mouse presses.
    void Install();
    // Stops watching; does nothing when not installed.
    void Remove();

    QWidget* Popover() const { return popover; }
    void SetPopover(QWidget* next) { popover = next; }
    bool IsInstalled() const { return installed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a press in the window leaves the popover open.
    bool KeepsOpen(const QWidget* clicked) const;

    QPointer<QWidget> popover;
    bool installed = false;
};
