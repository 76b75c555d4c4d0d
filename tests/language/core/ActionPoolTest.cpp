/*
 * Checks when a pool lets go of the actions it keeps alive. CountedAction adds one to a counter as
 * it is destroyed, which makes each release visible. Cleanup waits for a full batch, while
 * destroying the pool releases the rest.
 */
#include "language/core/ActionPool.h"

#include "language/core/Action.h"

#include <gtest/gtest.h>

namespace {

class CountedAction : public Action {
public:
    explicit CountedAction(int* released) : released_(released) {}
    ~CountedAction() override { ++*released_; }
    void Apply(Node*, MatchList&) override {}
    bool IsValid(const Node*, MatchList&) override { return false; }

private:
    int* released_;
};

TEST(ActionPool, ReleasesOnlyFullBatches)
{
    int released = 0;
    ActionPool pool;
    boost::shared_ptr<Action> twice(new CountedAction(&released));
    pool.Add(twice);
    pool.Add(twice);
    pool.Add(nullptr);
    // With this reference gone, the pool alone keeps the action alive.
    twice.reset();
    // The loop adds kBatch - 2 actions. With the one added twice counted once and the null
    // ignored, the pool holds kBatch - 1, just short of a batch.
    for (size_t i = 1; i < ActionPool::kBatch - 1; ++i) {
        pool.Add(boost::shared_ptr<Action>(new CountedAction(&released)));
    }
    pool.Cleanup();
    EXPECT_EQ(released, 0);

    pool.Add(boost::shared_ptr<Action>(new CountedAction(&released)));
    pool.Cleanup();
    EXPECT_EQ(released, static_cast<int>(ActionPool::kBatch));
    pool.Cleanup();
    EXPECT_EQ(released, static_cast<int>(ActionPool::kBatch));
}

TEST(ActionPool, DestroyingThePoolReleasesWhatIsLeft)
{
    int released = 0;
    {
        ActionPool pool;
        pool.Add(boost::shared_ptr<Action>(new CountedAction(&released)));
    }
    EXPECT_EQ(released, 1);
}

} // namespace
