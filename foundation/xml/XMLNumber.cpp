#include "foundation/xml/XMLNumber.h"

#include <charconv>
#include <limits>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text from its first non-blank byte on.
std::string_view SkipSpace(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.substr(i);
}

struct Magnitude {
    bool negative = false;
    bool found = false;
    // Saturates at the uint64_t maximum, far beyond every 32-bit bound.
    uint64_t value = 0;
};

Magnitude ReadMagnitude(std::string_view text)
{
    Magnitude result;
    text = SkipSpace(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    constexpr uint64_t limit = std::numeric_limits<uint64_t>::max() / 10;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        result.found = true;
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        result.value
            = result.value > limit ? std::numeric_limits<uint64_t>::max() : result.value * 10 + digit;
    }
    return result;
}

// Length of the longest prefix that reads as digits, then an optional "." and digits, holding
// at least one digit.
size_t MantissaLength(std::string_view text, size_t start)
{
    size_t i = start;
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    }
    return digits > 0 ? i - start : 0;
}

// Length of an exponent "e", optional sign, digits at `start`; 0 when there is none.
size_t ExponentLength(std::string_view text, size_t start, bool& negative)
{
    size_t i = start;
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E'))
        return 0;
    ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i > digitsStart ? i - start : 0;
}

} // namespace

int32_t XMLNumber::ReadInt32(std::string_view text)
{
    const Magnitude m = ReadMagnitude(text);
    if (!m.found)
        return 0;
    constexpr uint64_t maxPositive = std::numeric_limits<int32_t>::max();
    if (m.negative)
        return m.value > maxPositive + 1 ? std::numeric_limits<int32_t>::min()
                                         : static_cast<int32_t>(-static_cast<int64_t>(m.value));
    return m.value > maxPositive ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(m.value);
}

uint32_t XMLNumber::ReadUInt32(std::string_view text)
{
    const Magnitude m = ReadMagnitude(text);
    if (!m.found)
        return 0;
    if (m.value > std::numeric_limits<uint32_t>::max())
        return std::numeric_limits<uint32_t>::max();
    const uint32_t value = static_cast<uint32_t>(m.value);
    return m.negative ? 0u - value : value;
}

double XMLNumber::ReadDouble(std::string_view text)
{
    text = SkipSpace(text);
    size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    const size_t mantissa = MantissaLength(text, start);
    if (mantissa == 0)
        return 0;
    bool negativeExponent = false;
    const size_t exponent = ExponentLength(text, start + mantissa, negativeExponent);
    const std::string_view number = text.substr(start, mantissa + exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : std::numeric_limits<double>::max();
    return negative ? -value : value;
}
