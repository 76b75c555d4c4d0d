#pragma once

#include "model/notes/SpinLock.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The locks that guard the texts, spans and document identifiers of links. A link would
// grow by a whole mutex if it had its own, and its fields are held only long enough to
// copy a text, so links share a small table of locks chosen by their address.
class LinkLocks {
public:
    static SpinLock& For(const void* link)
    {
        const auto address = reinterpret_cast<uintptr_t>(link);
        // Links are heap blocks at least 64 bytes apart: the low bits say nothing.
        return table_[(address >> 6 ^ address >> 12) % kCount].lock;
    }

private:
    static constexpr size_t kCount = 64;

    // One lock per cache line, so that links on different locks do not contend.
    struct alignas(64) Slot {
        SpinLock lock;
    };
    static inline std::array<Slot, kCount> table_{};
};
