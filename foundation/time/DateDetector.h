#pragma once

#include "foundation/time/STime.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Finds the first date phrase in a text typed by a user, relative to a given moment:
// "next Tuesday at 5pm", "in 3 days", "3 weeks ago", "tomorrow at noon", "5pm", or a
// month and day inside a sentence ("dinner on March 5 at 7pm"). English words, any
// letter case. A month date that opens the text with its year, an offset or more words
// after it ("March 5, 2024", "5 March + 2 days"), a weekday named alone, and a time that
// follows a number, weekday or month ("3/5/2024 10:15", "Fri 5pm") are left to the date
// translator's own forms, which read them by their stricter rules.
class DateDetector {
public:
    struct Match {
        size_t start = 0; // byte offset of the phrase in the text
        size_t length = 0; // its length in bytes
        // The date as local wall-clock fields, possibly out of range ("day 33") for the
        // calendar to carry when it puts them together; era 1, weekday unset.
        STime::Components date;
    };

    // `now` holds the current moment's local fields, weekday included.
    std::optional<Match> FirstMatch(std::string_view text, const STime::Components& now) const;
};
