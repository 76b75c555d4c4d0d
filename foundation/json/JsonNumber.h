#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How JSON numbers meet text: the reading rule shared by the readers and the
// JSON token, and the shortest text forms that read back as the same number.
// Locale-independent throughout.
class JsonNumber {
public:
    // White space skipped, then the longest leading decimal number (optional
    // sign, digits, optional fraction, optional exponent) converted, the rest
    // ignored; 0 when the text does not begin with one, an infinity of the
    // number's sign when it is too large, 0 when too small.
    static double LeadingDouble(std::string_view text);
    // White space skipped, then an optional sign and decimal digits read as an
    // integer, the rest ignored; no value when there is no digit. Beyond the
    // 64-bit range the nearest limit.
    static std::optional<int64_t> LeadingInteger(std::string_view text);
    // The shortest text that reads back as the same value: "2.5", "3", "1e+21";
    // "inf", "-inf" and "nan" for the values that have no JSON form.
    static std::string Shortest(double value);
    static std::string Integer(int64_t value);
};
