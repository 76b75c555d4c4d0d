/*
 * Append does all the conversion, and the other two methods build on it, so padding and sign
 * follow one rule.
 */
#include "foundation/time/DateDigits.h"

#include <charconv>

void DateDigits::Append(std::string& text, int64_t value, int width)
{
    // The magnitude is taken unsigned, so that the most negative value has one too.
    const uint64_t magnitude
        = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The largest uint64_t has 20 digits, so the conversion cannot run out of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    const auto length = static_cast<int>(result.ptr - digits);
    if (value < 0) {
        text += '-';
    }
    // The width leaves out the sign: -5 at width 2 gives "-05". Longer numbers are not cut.
    text.append(static_cast<std::size_t>(width > length ? width - length : 0), '0');
    text.append(digits, result.ptr);
}

std::string DateDigits::Text(int64_t value, int width)
{
    std::string text;
    Append(text, value, width);
    return text;
}

void DateDigits::AppendClock(std::string& text, int64_t hour, int64_t minute, int64_t second)
{
    Append(text, hour, 2);
    text += ':';
    Append(text, minute, 2);
    text += ':';
    Append(text, second, 2);
}
