#pragma once

#include "platform/dispatch/MainQueue.h"

#include <algorithm>
#include <chrono>
#include <vector>

// What the benchmark programs share: timing, the verdict beside a goal, and running
// the main queue dry as the application's event loop would.
namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The median of several runs of work, in seconds.
template <class Work> double Median(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(Seconds(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs of work per second over count runs.
template <class Work> double PerSecond(int count, Work work)
{
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        work(i);
    return count / Seconds(start);
}

inline const char* Verdict(bool met) { return met ? "met" : "missed"; }

// Runs the main queue until nothing is left, refreshes scheduled by deliveries included.
inline void DrainMainQueue()
{
    while (platform::MainQueue::RunPending() > 0) {}
}

} // namespace bench
