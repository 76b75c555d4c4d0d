#include "platform/dispatch/ThreadPool.h"
#include "platform/dispatch/SerialQueue.h"

#include "tests/platform/dispatch/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace platform {
namespace {

using testing::Arrivals;

// Every worker of the pool ends up waiting in a Sync whose turn depends on an async block
// that needs a worker of its own; the pool must add one instead of hanging.
TEST(ThreadPool, WorkersWaitingInSyncLeaveRoomForTheBlockTheyWaitFor)
{
    const std::size_t waiters = 2 * std::max(2u, std::thread::hardware_concurrency());
    SerialQueue queue("test.starved");
    Arrivals arrived;
    Arrivals finished;
    queue.Sync([&] {
        queue.Async([] {});
        for (std::size_t i = 0; i < waiters; ++i) {
            ThreadPool::Shared().Execute([&] {
                arrived.Arrive();
                queue.Sync([] {});
                finished.Arrive();
            });
        }
        ASSERT_TRUE(arrived.WaitFor(waiters));
    });
    EXPECT_TRUE(finished.WaitFor(waiters));
}

} // namespace
} // namespace platform
