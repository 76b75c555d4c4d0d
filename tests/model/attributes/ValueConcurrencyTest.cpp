/*
 * Checks that values can be used from several threads at once: cloned into one recycling pool,
 * read as an action, or read as a date that is still an expression. Eight threads do the same
 * work, and the results are compared once all have finished.
 */
#include "foundation/time/STime.h"
#include "model/attributes/DateValue.h"
#include "model/attributes/ValueRecyclingPool.h"

#include "language/core/Action.h"
#include "platform/dispatch/MainQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;

template <class Work> void OnThreads(Work work)
{
    std::vector<std::thread> threads;
    // The work is captured by reference, which holds because all threads are joined before this
    // function returns. The index is copied, since the loop goes on changing it.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&work, i] { work(i); });
    for (std::thread& thread : threads)
        thread.join();
}

TEST(ValueConcurrency, PoolTakesValuesFromEveryThread)
{
    constexpr int kEach = 500;
    OwnedValue owned = Value::ForDate(STime(1700000000.0));
    auto* date = static_cast<DateValue*>(owned.get());
    {
        ValueRecyclingPool pool;
        OnThreads([&](int) {
            for (int i = 0; i < kEach; ++i)
                pool.Add(date->Clone());
        });
        EXPECT_EQ(pool.PoolSize(), std::size_t{kThreads * kEach});
        pool.DrainIfNeeded();
        EXPECT_EQ(pool.PoolSize(), 0u);
    }
    // Draining empties the pool, but the clones' references may be released on the main queue, so
    // it is run before counting. Only the reference held by owned is left.
    platform::MainQueue::RunPending();
    EXPECT_EQ(date->ReferenceCount(), 1);
}

TEST(ValueConcurrency, OneStoredTextMakesOneAgentAction)
{
    OwnedValue stored(Value::ForString("$Color=\"red\""));
    boost::shared_ptr<Action> seen[kThreads];
    // Each thread writes only its own element of seen, so the array needs no lock.
    OnThreads([&](int index) {
        OwnedValue copy(stored->Clone());
        seen[index] = stored->AsAgentAction(nullptr);
    });
    for (const auto& action : seen)
        EXPECT_EQ(action, seen[0]);
    EXPECT_NE(seen[0], nullptr);
}

TEST(ValueConcurrency, ExpressionDateResolvesOnceForEveryReader)
{
    OwnedValue stored(Value::ForDate("\"2024-03-05\""));
    std::string seen[kThreads];
    OnThreads([&](int index) { seen[index] = stored->AsXML(); });
    // The arguments are month, day and year.
    const std::string midnight = STime(3, 5, 2024).ISO8601DateString();
    for (const std::string& text : seen)
        EXPECT_EQ(text, midnight);
}

} // namespace
