/*
 * Eight threads draw fresh numbers at once while also making identities with explicit numbers, and
 * the test then checks that no fresh number came out twice.
 */
#include "model/notes/NodeID.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(NodeIDConcurrency, ThreadsNeverShareANumber)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    // Sized up front with one vector per thread, so each thread appends to its own and no lock is
    // needed; the joins come before the reads.
    std::vector<std::vector<uint32_t>> numbers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&numbers, t] {
            for (int i = 0; i < kEach; ++i) {
                // Explicit identities read from a file race with fresh ones.
                if (i % 100 == 0) {
                    NodeID(static_cast<uint32_t>(i), "reader");
                }
                numbers[t].push_back(NodeID(nullptr).GetID());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<uint32_t> distinct;
    for (const std::vector<uint32_t>& each : numbers) {
        distinct.insert(each.begin(), each.end());
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kEach));
}

} // namespace
