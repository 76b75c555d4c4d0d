#pragma once

#include "model/attributes/Value.h"
#include "platform/dispatch/Executor.h"

#include <cstddef>
#include <memory>
#include <vector>

// Frees replaced values, and the other things readers borrow (links the link store gave
// up), only once no reader that might still hold one is reading. A value
// read in place is borrowed from its note; another thread may replace it at any moment, so
// a reader off the main queue reads inside a ReadScope, and retired values wait for every
// scope that was open when they were retired to close (two alternating reader counts: a
// grace period ends when the count of the earlier epoch falls to zero). Freeing happens
// on the main queue; readers never wait.
class ValueReclaimer {
public:
    // Something other than a value, with what frees it.
    using Retiree = std::unique_ptr<void, void (*)(void*)>;

    // Marks the calling thread as reading borrowed values until the scope ends. Nested
    // scopes on one thread cost only a thread-local count.
    class ReadScope {
    public:
        ReadScope();
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;
    };

    // The block, run inside a read scope: how work posted to a document's queues reads.
    static platform::Block Reading(platform::Block block);

    // Main queue only: frees the values after the readers open now have finished.
    static void Retire(std::vector<OwnedValue> values);
    static void Retire(Retiree object);
    // The number of retired values and other things not yet freed, for tests and diagnostics.
    static std::size_t Waiting();
};
