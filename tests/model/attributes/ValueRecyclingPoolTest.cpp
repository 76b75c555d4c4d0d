/*
 * Checks when a recycling pool gives up the values handed to it. Adding only queues a value;
 * draining empties the pool but leaves deletion to the main queue, so the count falls only after
 * RunPending. A test therefore adds, drains and runs the queue in that order.
 */
#include "model/attributes/ValueRecyclingPool.h"
#include "model/attributes/DateValue.h"

#include "platform/dispatch/MainQueue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A counted date stands in for replaced values: each one handed to the pool is a
// reference, so the count shows exactly how many the main queue has deleted.
class ValueRecyclingPoolTest : public ::testing::Test {
protected:
    void SetUp() override { platform::MainQueue::RunPending(); }
    void TearDown() override
    {
        // The pool goes first so that its remaining references reach the queue, which must run
        // before the fixture drops its own.
        pool.reset();
        platform::MainQueue::RunPending();
        date.reset();
    }

    void Replace(int times)
    {
        for (int i = 0; i < times; ++i)
            pool->Add(date->Clone());
    }
    // Leaves out the fixture's own reference: after Replace(3) the count is 4 and 3 are pending.
    int32_t Pending() const { return static_cast<const DateValue*>(date.get())->ReferenceCount() - 1; }

    OwnedValue date = Value::ForDate(STime(1700000000.0));
    std::unique_ptr<ValueRecyclingPool> pool = std::make_unique<ValueRecyclingPool>();
};

TEST_F(ValueRecyclingPoolTest, DrainsOnlyFromAThousandPendingOnTheMainQueue)
{
    Replace(999);
    pool->DrainIfNeeded();
    platform::MainQueue::RunPending();
    EXPECT_EQ(pool->PoolSize(), 999u);
    EXPECT_EQ(Pending(), 999);

    Replace(1);
    pool->DrainIfNeeded();
    EXPECT_EQ(pool->PoolSize(), 0u);
    // Still readable until the main queue runs the deletion.
    EXPECT_EQ(Pending(), 1000);
    platform::MainQueue::RunPending();
    EXPECT_EQ(Pending(), 0);
}

TEST_F(ValueRecyclingPoolTest, ValuesAddedAfterADrainWaitForTheNext)
{
    Replace(3);
    pool->Drain();
    // These two miss the batch already drained, so of five references the queue deletes three.
    Replace(2);
    platform::MainQueue::RunPending();
    EXPECT_EQ(Pending(), 2);
    EXPECT_EQ(pool->PoolSize(), 2u);
    pool->Drain();
    platform::MainQueue::RunPending();
    EXPECT_EQ(Pending(), 0);
}

TEST_F(ValueRecyclingPoolTest, DestroyingThePoolDeletesWhatIsPending)
{
    Replace(5);
    // A null is not stored, so the size stays at 5.
    pool->Add(nullptr);
    EXPECT_EQ(pool->PoolSize(), 5u);
    pool.reset();
    EXPECT_EQ(Pending(), 5);
    platform::MainQueue::RunPending();
    EXPECT_EQ(Pending(), 0);
}

TEST_F(ValueRecyclingPoolTest, SharedValuesHandedInRepeatedlyStayUsable)
{
    // The pool receives 4000 entries for two constants, and deleting either would break the reads
    // below.
    for (int i = 0; i < 2000; ++i) {
        pool->Add(Value::ForBoolean(true));
        pool->Add(Value::ForDate(STime::Never()));
    }
    pool->DrainIfNeeded();
    platform::MainQueue::RunPending();
    EXPECT_EQ(Value::True()->AsXML(), "true");
    EXPECT_EQ(Value::Never()->AsXML(), "never");
}

} // namespace
