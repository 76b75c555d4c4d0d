#pragma once

#include <boost/shared_ptr.hpp>

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>

class Hypertext;

namespace platform {
class OperationQueue;
}

// The inspector's self-drawn progress of agents or of rules: a gradient
// field, a label and a vertical marker at the completed fraction. Updates of
// every such view pass one at a time through one shared queue, each waiting
// for the main thread to take its redraw, so a busy main thread holds later
// updates back instead of piling up redraws.
class VylProgressView : public QWidget {
    Q_OBJECT

public:
    // The label text that keeps the label and moves only the marker.
    static constexpr std::string_view kKeepLabel = "--none--";

    explicit VylProgressView(QWidget* parent = nullptr);

    // The queue shared by all progress views, one operation at a time.
    static platform::OperationQueue& Queue();

    // Another document empties the label and puts the marker at the start;
    // the same one changes nothing.
    void UsingHypertext(const Hypertext* hypertext);
    // From any thread: queues the label (unless kKeepLabel) and the fraction,
    // then a redraw on the main thread.
    void Set(std::string_view text, double ratio);

    std::string Current() const;
    const Hypertext* GetHypertext() const { return hypertext; }
    double Value() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct State;

    boost::shared_ptr<State> state;
    const Hypertext* hypertext = nullptr;
    QPointer<VylProgressView> self;
};

// A diagnostic view placed in layouts: one diagonal line across itself.
class DebuggingView : public QWidget {
    Q_OBJECT

public:
    explicit DebuggingView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
