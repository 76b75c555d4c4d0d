#include "foundation/scan/NumberText.h"

#include <algorithm>
#include <charconv>
#include <system_error>

std::string NumberText::General(double value, int precision)
{
    if (precision < 0)
        precision = 6;
    // A double's exact decimal form has fewer than 800 significant digits, and the general
    // format drops trailing zeros, so more precision writes nothing different.
    precision = std::min(precision, 800);
    // The general format never needs more than the digits, a sign, a point, four leading
    // zeros and an exponent.
    std::string out(static_cast<size_t>(precision) + 16, '\0');
    const auto [end, error]
        = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::general, precision);
    out.resize(error == std::errc() ? static_cast<size_t>(end - out.data()) : 0);
    return out;
}
