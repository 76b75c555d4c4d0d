#pragma once

#include "foundation/time/STime.h"

#include <cstdint>
#include <optional>
#include <string_view>

// A unit of calendar time as date texts name it ("+3 days", "in 2 weeks", "a month ago"):
// the field of a field set that an amount of it moves, and by how much per unit.
struct TimeUnit {
    int64_t STime::Components::*field;
    int64_t factor;

    // minute, hour, day, week, month or year, singular or plural, in exactly this letter
    // case; nothing for any other word. Seconds have no unit here.
    static std::optional<TimeUnit> Named(std::string_view word);
};
