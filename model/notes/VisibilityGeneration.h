#pragma once

#include <atomic>
#include <cstdint>

// One count for the whole process of every change that can turn a link hidden or
// visible: a note hidden or shown, a link's ends, address or spans, a per-note list
// rewritten. A cache of visible links keeps the count it filtered at and is trusted only
// while the count still stands there.
class VisibilityGeneration {
public:
    // Read before the data a cache filters, so that a change racing the filter leaves
    // the cache stamped with a count already passed.
    static int64_t Current() { return count_.load(std::memory_order_acquire); }
    // Called after the change, never before: a reader that sees the new count sees the change.
    static void Advance() { count_.fetch_add(1, std::memory_order_acq_rel); }

private:
    static inline std::atomic<int64_t> count_{0};
};
