/*
 * Finds the calendar field and step size for a unit word by exact search in a small constant
 * table.
 */
#include "foundation/time/TimeUnit.h"

#include <array>

std::optional<TimeUnit> TimeUnit::Named(std::string_view word)
{
    using C = STime::Components;
    struct Entry {
        std::string_view singular;
        TimeUnit unit;
    };
    static constexpr std::array<Entry, 6> kUnits = {{
        {"minute", {&C::minute, 1}},
        {"hour", {&C::hour, 1}},
        {"day", {&C::day, 1}},
        {"week", {&C::day, 7}},
        {"month", {&C::month, 1}},
        {"year", {&C::year, 1}},
    }};
    // Drops one final s, so "weeks" is found as "week", which moves the day field by 7.
    if (word.ends_with('s')) {
        word.remove_suffix(1);
    }
    for (const Entry& entry : kUnits) {
        if (word == entry.singular) {
            return entry.unit;
        }
    }
    return std::nullopt;
}
