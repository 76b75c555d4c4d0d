/*
 * Drives a label and a progress indicator in a strip that slides open and shut. Show, Hide and
 * both forms of Update post a block to the main queue, and the block checks a weak pointer before
 * it touches the view. Show and Hide end in AnimateTo, while Update ends in UpdateNow, which
 * stores the value and has ShowValue turn it into indicator steps. Value and maximum are kept
 * unscaled, so the position can be worked out again when either changes.
 */
#include "foundation/ui/VylProgressBarView.h"

#include "platform/dispatch/MainQueue.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QProgressBar>
#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

VylProgressBarView::VylProgressBarView(QWidget* parent)
    : QWidget(parent),
      progressBar(new QProgressBar(this)),
      label(new QLabel(this)),
      opacity(new QGraphicsOpacityEffect(this)),
      self(this)
{
    // Markup in a text shows as typed; with automatic detection the label could render it as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    progressBar->setRange(0, kSteps);
    progressBar->setTextVisible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(label, 1);
    layout->addWidget(progressBar, 2);
    setGraphicsEffect(opacity);
    setFixedHeight(kOpenHeight);
}

void VylProgressBarView::Show()
{
    const QPointer<VylProgressBarView> view = self;
    platform::MainQueue::Async([view] {
        if (view != nullptr)
            view->AnimateTo(kOpenHeight, 1);
    });
}

void VylProgressBarView::Hide()
{
    const QPointer<VylProgressBarView> view = self;
    platform::MainQueue::Async([view] {
        if (view != nullptr)
            view->AnimateTo(0, 0);
    });
}

void VylProgressBarView::Update(std::string_view text, double newValue)
{
    const QPointer<VylProgressBarView> view = self;
    // The block owns a copy of the text, since the caller's characters may be gone by the time it
    // runs.
    platform::MainQueue::Async([view, text = std::string(text), newValue] {
        if (view != nullptr)
            view->UpdateNow(text, newValue);
    });
}

void VylProgressBarView::Update(std::string_view text, double newValue, double newMax)
{
    const QPointer<VylProgressBarView> view = self;
    platform::MainQueue::Async([view, text = std::string(text), newValue, newMax] {
        if (view == nullptr)
            return;
        // Maximum and value change within one posted block, so no other posted update can come
        // between them.
        view->SetMax(newMax);
        view->UpdateNow(text, newValue);
    });
}

void VylProgressBarView::UpdateNow(std::string_view text, double newValue)
{
    label->setText(ToQt(text));
    value = newValue;
    ShowValue();
    update();
}

void VylProgressBarView::SetMax(double newMax)
{
    // The stored value is placed anew: 50 stands at step 5000 under a maximum of 100 and at 2500
    // under 200.
    max = newMax;
    ShowValue();
}

QProgressBar* VylProgressBarView::ProgressBar() const { return progressBar; }

QLabel* VylProgressBarView::Label() const { return label; }

void VylProgressBarView::SetStripHeight(int newHeight) { setFixedHeight(std::max(newHeight, 0)); }

double VylProgressBarView::Opacity() const { return opacity->opacity(); }

void VylProgressBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
}

// The later of two animations wins: one still running is stopped where it is.
void VylProgressBarView::AnimateTo(int newHeight, double newOpacity)
{
    if (animation != nullptr)
        animation->stop();
    animation = new QParallelAnimationGroup(this);
    const int milliseconds = static_cast<int>(kAnimationSeconds * 1000);
    // Neither animation gets a start value, so both begin at the present state: a Hide that
    // interrupts the opening at height 12 shrinks from 12, not from 24.
    auto* grow = new QPropertyAnimation(this, "stripHeight", animation);
    grow->setDuration(milliseconds);
    grow->setEndValue(newHeight);
    auto* fade = new QPropertyAnimation(opacity, "opacity", animation);
    fade->setDuration(milliseconds);
    fade->setEndValue(newOpacity);
    animation->addAnimation(grow);
    animation->addAnimation(fade);
    // The group deletes itself when it ends or is stopped, which clears the guarded pointer tested
    // above.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The indicator runs from 0 to the maximum; values outside stay at its ends.
void VylProgressBarView::ShowValue()
{
    // A maximum of zero or less, or a quotient that is not finite, gives 0, so NaN cannot reach
    // the rounding. Under a maximum of 100, 25 gives step 2500 and 150 gives 10000.
    const double fraction = max > 0 && std::isfinite(value / max) ? std::clamp(value / max, 0.0, 1.0) : 0.0;
    progressBar->setValue(static_cast<int>(std::lround(fraction * kSteps)));
}
