/*
 * Reads the number a text begins with, as a double or a 64-bit integer, and writes such values
 * back as text. Both readers first strip white space and sign, then measure how much of the text
 * is a number, and convert just that part, so whatever follows is ignored. Values out of range end
 * at a limit instead of failing.
 */
#include "foundation/json/JsonNumber.h"

#include "foundation/unicode/CharacterClass.h"
#include "foundation/unicode/Utf16.h"

#include <charconv>
#include <cstddef>
#include <limits>

namespace {

// Steps by whole code points, so white space of several bytes is skipped completely. The offset
// moves on only after a character is accepted, and a negative result from the decoder ends the
// scan.
size_t SkipWhitespace(std::string_view text)
{
    size_t offset = 0;
    while (offset < text.size()) {
        size_t next = offset;
        const int32_t c = Utf16::NextCodePoint(text, next);
        if (c < 0 || !CharacterClass::IsWhitespaceOrNewline(static_cast<char32_t>(c)))
            break;
        offset = next;
    }
    return offset;
}

// Takes the leading white space and an optional sign off the text; whether the sign was a minus.
bool SkipToMagnitude(std::string_view& text)
{
    text.remove_prefix(SkipWhitespace(text));
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+'))
        text.remove_prefix(1);
    return negative;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t offset)
{
    while (offset < text.size() && IsDigit(text[offset]))
        ++offset;
    return offset;
}

// The length of the unsigned decimal number at the start of the text; 0 when there is none.
size_t DecimalLength(std::string_view text)
{
    // Digits may be missing on one side of the point: "5." and ".5" both have length 2.
    const size_t integerEnd = SkipDigits(text, 0);
    size_t end = integerEnd;
    if (end < text.size() && text[end] == '.')
        end = SkipDigits(text, end + 1);
    if (end == 1 && integerEnd == 0)
        return 0; // a lone "."
    if (end == 0)
        return 0;
    // An exponent counts only if it has a digit: "2e+5" has length 4, but "2e+" has length 1 and
    // reads as 2.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    return end;
}

// Where the number's first significant digit stands against the decimal point, with
// the exponent added: positive for a number too large to convert, negative for one too small.
int64_t DecimalMagnitude(std::string_view number)
{
    // "1000" gives 4 and "0.001" gives -2, since zeros ahead of the first significant digit count
    // down once the point is passed. With an exponent, "123e400" gives 3 + 400 = 403.
    int64_t position = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenSignificant && number[i] == '0') {
            if (seenPoint)
                --position;
            continue;
        }
        seenSignificant = true;
        if (!seenPoint)
            ++position;
    }
    int64_t exponent = 0;
    if (i < number.size()) {
        std::string_view digits = number.substr(i + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        // Clamped, so adding the position cannot overflow; any such exponent is out of range.
        constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
        // from_chars leaves its target untouched when the digits overflow, so the error code must
        // be tested as well as the value.
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        if (parsed.ec == std::errc::result_out_of_range || exponent > kLimit)
            exponent = kLimit;
        if (negative)
            exponent = -exponent;
    }
    return position + exponent;
}

} // namespace

double JsonNumber::LeadingDouble(std::string_view text)
{
    const bool negative = SkipToMagnitude(text);
    // Measuring first also keeps out words such as "inf" and "nan", which from_chars would accept.
    const std::string_view number = text.substr(0, DecimalLength(text));
    if (number.empty())
        return 0;
    double value = 0;
    const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
    // The conversion reports too large and too small alike, so the magnitude decides between
    // infinity and zero.
    if (parsed.ec == std::errc::result_out_of_range)
        value = DecimalMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

std::optional<int64_t> JsonNumber::LeadingInteger(std::string_view text)
{
    const bool negative = SkipToMagnitude(text);
    const std::string_view digits = text.substr(0, SkipDigits(text, 0));
    if (digits.empty())
        return std::nullopt;
    // Read as a negative number, whose range reaches one further.
    int64_t magnitude = 0;
    for (const char digit : digits) {
        const int64_t value = digit - '0';
        // The division rounds toward zero, so the test is exact: after -922337203685477580 a digit
        // 8 still fits and reaches the minimum, while a 9 stops there. Testing before the
        // multiplication avoids signed overflow.
        if (magnitude < (std::numeric_limits<int64_t>::min() + value) / 10) {
            magnitude = std::numeric_limits<int64_t>::min();
            break;
        }
        magnitude = magnitude * 10 - value;
    }
    if (negative)
        return magnitude;
    // The minimum has no positive counterpart, so "9223372036854775808" without a minus yields the
    // maximum. Otherwise "42" was gathered as -4, then -42, and is negated here.
    return magnitude == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                            : -magnitude;
}

std::string JsonNumber::Shortest(double value)
{
    // The shortest text that reads back as the same double takes at most 24 characters, so the
    // buffer suffices and the error code needs no test.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string JsonNumber::Integer(int64_t value)
{
    // The longest value, the minimum, takes 20 characters with its sign.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}
