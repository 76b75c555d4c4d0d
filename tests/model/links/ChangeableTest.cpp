/*
 * Checks the adapter that limits how often a view object is refreshed, and the list in which views
 * are registered. A first refresh request passes at once and opens a window; requests inside the
 * window merge into one refresh at its end. The adapter does not keep its object alive, so its
 * calls must cope with the object being gone. The clock moves only through Step, which makes
 * timers due and then runs them on the main queue.
 */
#include "model/links/Changeable.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/ManualDispatch.h"
#include "tests/model/links/RecordingView.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class ChangeableViewTest : public testing::Test {
protected:
    // Moves the clock on and runs what came due on the main queue.
    void Step(double seconds)
    {
        dispatch.Advance(seconds);
        platform::MainQueue::RunPending();
    }

    platform::ManualDispatch dispatch;
    const boost::shared_ptr<RecordingView> object = boost::make_shared<RecordingView>();
    ChangeableView adapter{object};
};

// Pairs a request method with the counter it raises, so one timeline can be run against each of
// the three refreshes.
struct Refresh {
    const char* name;
    void (ChangeableView::*request)();
    int RecordingView::*counter;
};

const Refresh refreshes[] = {
    {"layout", &ChangeableView::RefreshLayout, &RecordingView::layouts},
    {"redraw", &ChangeableView::Update, &RecordingView::redraws},
    {"text", &ChangeableView::RefreshText, &RecordingView::texts},
};

TEST_F(ChangeableViewTest, ABurstRefreshesAtOnceThenOncePerWindow)
{
    struct Moment {
        const char* what;
        double advance;
        bool request;
        int expected;
    };
    // Steps are exact in binary, so deadlines fall exactly on them.
    const Moment timeline[] = {
        {"quiet: at once, and a window opens", 0.0, true, 1},
        {"inside the window: waits", 0.125, true, 1},
        {"still inside", 0.125, true, 1},
        {"the window ends with a request waiting: one more, a new window", 0.5, false, 2},
        {"inside the new window: waits", 0.125, true, 2},
        {"that window ends with a request: one more", 0.625, false, 3},
        {"a window ends with nothing waiting: quiet again", 0.75, false, 3},
        {"quiet: at once", 0.125, true, 4},
    };
    for (const Refresh& refresh : refreshes) {
        SCOPED_TRACE(refresh.name);
        ChangeableView view(object);
        // The object is shared by the three rounds, and a layout raises the redraw count too, so
        // counts are taken relative to the start of the round.
        const int before = (*object).*refresh.counter;
        for (const Moment& moment : timeline) {
            SCOPED_TRACE(moment.what);
            Step(moment.advance);
            if (moment.request) {
                (view.*refresh.request)();
            }
            EXPECT_EQ((*object).*refresh.counter - before, moment.expected);
        }
    }
}

// The first layout brings a redraw with it and the second waits in its window. Update then passes
// at once despite that window, giving two redraws to one layout.
TEST_F(ChangeableViewTest, ALayoutAlsoRedrawsAndTheLimitersAreIndependent)
{
    adapter.RefreshLayout();
    adapter.RefreshLayout();
    adapter.Update();
    adapter.RefreshText();
    EXPECT_EQ(object->layouts, 1);
    EXPECT_EQ(object->redraws, 2);
    EXPECT_EQ(object->texts, 1);
}

TEST_F(ChangeableViewTest, ASingleRefreshLeavesNothingForTheTimer)
{
    adapter.Update();
    Step(0.75);
    Step(0.75);
    EXPECT_EQ(object->redraws, 1);
}

TEST_F(ChangeableViewTest, AnAdapterDestroyedWithATimerPendingIsNeverCalledBack)
{
    {
        ChangeableView view(object);
        view.RefreshLayout();
        view.RefreshLayout();
    }
    Step(1.0);
    EXPECT_EQ(object->layouts, 1);
}

TEST_F(ChangeableViewTest, AGoneObjectAnswersNoAndIsNotRefreshed)
{
    auto gone = boost::make_shared<RecordingView>();
    // Alive, the object would say yes to any facet, so the answers of no below come from its being
    // gone.
    gone->layoutFacets = gone->updateFacets = gone->textFacets = ~uint64_t{0};
    ChangeableView view(gone);
    EXPECT_EQ(view.Kind(), "recording");
    gone.reset();
    EXPECT_FALSE(view.IsLayoutNeeded(nullptr, 1));
    EXPECT_FALSE(view.IsUpdateNeeded(nullptr, 1));
    EXPECT_FALSE(view.IsTextUpdateNeeded(nullptr, 1));
    EXPECT_EQ(view.Kind(), "");
    view.RefreshLayout();
    view.Update();
    view.RefreshText();
    view.WillDelete(nullptr);
    Step(1.0);
}

TEST(ChangeableListTest, AddsOnceAndRemovesTheFirstOccurrence)
{
    auto object = boost::make_shared<RecordingView>();
    ChangeableView a(object), b(object), c(object);
    ChangeableList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    list.Add(nullptr);
    list.Remove(&c);
    list.Remove(nullptr);
    EXPECT_EQ(std::vector<Changeable*>(list.begin(), list.end()), (std::vector<Changeable*>{&a, &b}));
    list.Add(&c);
    list.Remove(&a);
    EXPECT_EQ(std::vector<Changeable*>(list.begin(), list.end()), (std::vector<Changeable*>{&b, &c}));
    EXPECT_TRUE(list.Has(&c));
    EXPECT_FALSE(list.Has(&a));
}

// A view that leaves the list while it is told of a deletion.
class LeavingView : public ChangeableView {
public:
    LeavingView(boost::weak_ptr<TChangeable> object, ChangeableList& list, std::vector<int>& order, int name)
        : ChangeableView(std::move(object)), list_(list), order_(order), name_(name)
    {
    }
    void WillDelete(const Node* node) override
    {
        order_.push_back(name_);
        list_.Remove(this);
        ChangeableView::WillDelete(node);
    }

private:
    ChangeableList& list_;
    std::vector<int>& order_;
    int name_;
};

// Each view removes itself during the walk. Stepping by plain index would miss the second view:
// once the first has left slot 0, the second moves into it and slot 1 holds the third.
TEST(ChangeableListTest, WillDeleteReachesEveryViewInOrderWhileViewsLeave)
{
    auto object = boost::make_shared<RecordingView>();
    ChangeableList list;
    std::vector<int> order;
    LeavingView first(object, list, order, 1), second(object, list, order, 2), third(object, list, order, 3);
    list.Add(&first);
    list.Add(&second);
    list.Add(&third);
    list.WillDelete(nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(object->deleted.size(), 3u);
    EXPECT_TRUE(list.empty());
}

} // namespace
