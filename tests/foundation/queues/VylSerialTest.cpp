/*
 * Checks that VylSerial makes its queue on the first call of SharedQueue() and returns that same
 * queue from then on, even when two threads make the first call together. Queue() returns the
 * queue without making one. The label is taken from the name at creation, so a later SetName
 * changes Name() but not the queue.
 */
#include "foundation/queues/VylSerial.h"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

namespace {

TEST(VylSerial, LabelsItsQueueWithTheNameItHadWhenTheQueueWasMade)
{
    VylSerial unnamed;
    EXPECT_FALSE(unnamed.Queue());
    EXPECT_EQ(unnamed.SharedQueue()->Label(), "com.morvanda.vylanthor.serialQueueWithoutName");

    VylSerial renamedEarly("com.morvanda.vylanthor.first");
    renamedEarly.SetName("com.morvanda.vylanthor.second");
    EXPECT_EQ(renamedEarly.SharedQueue()->Label(), "com.morvanda.vylanthor.second");

    VylSerial renamedLate("com.morvanda.vylanthor.STime");
    const auto queue = renamedLate.SharedQueue();
    renamedLate.SetName("com.morvanda.vylanthor.other");
    EXPECT_EQ(renamedLate.Name(), "com.morvanda.vylanthor.other");
    EXPECT_EQ(renamedLate.SharedQueue(), queue);
    EXPECT_EQ(renamedLate.Queue(), queue);
    EXPECT_EQ(queue->Label(), "com.morvanda.vylanthor.STime");
}

TEST(VylSerial, ConcurrentFirstCallsMakeOneQueue)
{
    constexpr int kHolders = 200;
    std::vector<VylSerial> holders(kHolders);
    // Each thread appends only to its own vector, so the results need no lock.
    std::vector<boost::shared_ptr<platform::SerialQueue>> seen[2];
    std::barrier start(2);
    const auto caller = [&](int side) {
        for (auto& holder : holders) {
            // Both threads wait here before every holder, so that their first calls for it fall as
            // close together as possible. Over 200 holders that gives many chances for a second
            // queue to appear.
            start.arrive_and_wait();
            seen[side].push_back(holder.SharedQueue());
        }
    };
    std::thread first(caller, 0);
    std::thread second(caller, 1);
    first.join();
    second.join();
    for (int i = 0; i < kHolders; ++i) {
        ASSERT_EQ(seen[0][i], seen[1][i]) << "holder " << i;
        ASSERT_EQ(holders[i].Queue(), seen[0][i]);
    }
}

} // namespace
