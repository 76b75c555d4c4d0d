#pragma once

#include <cstdint>
#include <string>

// Writes the numbers of date and duration texts in plain decimal, independent of any
// locale: "2024", "05", "14:07:09".
class DateDigits {
public:
    // The value with at least `width` digits, zero-padded after a leading "-".
    static void Append(std::string& text, int64_t value, int width = 1);
    static std::string Text(int64_t value, int width = 1);
    // "hh:mm:ss", two digits each.
    static void AppendClock(std::string& text, int64_t hour, int64_t minute, int64_t second);
};
