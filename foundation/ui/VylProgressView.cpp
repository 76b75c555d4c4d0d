#include "foundation/ui/VylProgressView.h"

#include "graphics/DC.h"
#include "graphics/Gradient.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SLine.h"
#include "graphics/SRect.h"
#include "graphics/ui/QuartzDC.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/OperationQueue.h"
#include "platform/dispatch/ThreadPool.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>

// What the queue's worker writes while the main thread may be drawing; it
// outlives the view for updates still queued.
struct VylProgressView::State {
    std::string Current() const
    {
        const std::lock_guard lock(mutex);
        return current;
    }
    void SetCurrent(std::string text)
    {
        const std::lock_guard lock(mutex);
        current = std::move(text);
    }

    mutable std::mutex mutex;
    std::string current;
    std::atomic<double> value{0};
};

namespace {

constexpr double kPenWidth = 3;
constexpr double kTextInsetX = 8;
constexpr double kTextInsetY = 2;
constexpr std::string_view kTextFont = "HelveticaNeue";
constexpr double kTextSize = 11;
constexpr int kLabelGray = 8;
constexpr int kFieldGray = 4;

// Released when the posted block has run or was let go unrun, so the waiting
// worker never waits for a main queue that has gone.
struct Done {
    ~Done() { promise.set_value(); }
    std::promise<void> promise;
};

void RedrawAndWait(const QPointer<VylProgressView>& view)
{
    auto done = boost::make_shared<Done>();
    std::future<void> redrawn = done->promise.get_future();
    platform::MainQueue::Async([view, done] {
        if (view != nullptr)
            view->update();
    });
    done.reset();
    // The wait holds a pool worker: the pool lends another meanwhile, so other queues go on.
    const platform::ThreadPool::BlockingScope waiting;
    redrawn.wait();
}

} // namespace

VylProgressView::VylProgressView(QWidget* parent)
    : QWidget(parent), state(boost::make_shared<State>()), self(this)
{
}

platform::OperationQueue& VylProgressView::Queue()
{
    static platform::OperationQueue squeue(1);
    return squeue;
}

void VylProgressView::UsingHypertext(const Hypertext* next)
{
    if (next == hypertext)
        return;
    hypertext = next;
    state->SetCurrent({});
    state->value.store(0);
    update();
}

void VylProgressView::Set(std::string_view text, double ratio)
{
    const QPointer<VylProgressView> view = self;
    Queue().AddOperationWithBlock([shared = state, view, text = std::string(text), ratio] {
        if (text != kKeepLabel)
            shared->SetCurrent(text);
        shared->value.store(ratio);
        RedrawAndWait(view);
    });
}

std::string VylProgressView::Current() const { return state->Current(); }

double VylProgressView::Value() const { return state->value.load(); }

void VylProgressView::paintEvent(QPaintEvent*)
{
    const std::unique_ptr<DC> dc = QuartzDC::For(this);
    const SRect bounds(0, 0, width(), height());
    Gradient::ForControl(dc.get(), bounds);
    if (bounds.Width() <= 16 || bounds.Height() <= 4)
        return;
    SRect textBox = bounds;
    textBox.Inset(kTextInsetX, kTextInsetY);
    textBox.Draw(dc.get(), state->Current(), PStyle(kTextFont, kTextSize, PColor::Gray(kLabelGray)));

    // The completed fraction is the marker's place, not a filled bar.
    SRect done = bounds;
    done.SetWidth(Value() * bounds.Width());
    PColor::GuideColor().Stroke(dc.get());
    SLine::Draw(dc.get(), done.TopRight(), done.BotRight(), kPenWidth);
    PColor::Gray(kFieldGray).Stroke(dc.get());
    dc->PenSize(kPenWidth);
    bounds.Frame(dc.get());
}

DebuggingView::DebuggingView(QWidget* parent) : QWidget(parent) {}

void DebuggingView::paintEvent(QPaintEvent*)
{
    const std::unique_ptr<DC> dc = QuartzDC::For(this);
    const SRect bounds(0, 0, width(), height());
    PColor::DebugColor().Stroke(dc.get());
    SLine::Draw(dc.get(), bounds.TopLeft(), bounds.BotRight());
}
