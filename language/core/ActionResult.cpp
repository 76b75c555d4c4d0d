/*
 * Holds the result of an evaluation as a number or a text and converts between them on request.
 * Each converting constructor clears the flag of the other form, and the accessors test those
 * flags first, so a number is never parsed back from text.
 */
#include "language/core/ActionResult.h"

#include "foundation/scan/NumberText.h"

#include <charconv>
#include <cstdint>
#include <locale>
#include <sstream>
#include <utility>

namespace {

// The number after "#", read as an unsigned 32-bit hexadecimal number; 0 when none.
double HexNumber(std::string_view text)
{
    uint32_t number = 0;
    const std::string_view digits = text.substr(1);
    // Reading stops at the first character that is not a hex digit: "#ff" gives 255 and "#12xy"
    // gives 18. A lone "#" or a value beyond 32 bits gives 0.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number, 16).ec != std::errc{}) {
        return 0.0;
    }
    return number;
}

double LeadingNumber(const std::string& text)
{
    std::istringstream in(text);
    // Keeps "." as the decimal point whatever the global locale is.
    in.imbue(std::locale::classic());
    double number = 0.0;
    in >> number;
    // Trailing text is ignored, so "12 apples" gives 12; text without a leading number gives 0.
    return in.fail() ? 0.0 : number;
}

} // namespace

ActionResult::ActionResult() = default;

ActionResult::ActionResult(double number) : hasString_(false), numericValue_(number) {}

ActionResult::ActionResult(std::string text) : value_(std::move(text)), hasNumber_(false) {}

std::string ActionResult::AsString() const
{
    if (!hasString_ && hasNumber_) {
        return NumberText::General(numericValue_, 16);
    }
    return value_;
}

double ActionResult::AsDouble() const
{
    if (hasNumber_) {
        return numericValue_;
    }
    if (value_.empty()) {
        return 0.0;
    }
    if (value_ == "true") {
        return 1.0;
    }
    if (value_.front() == '#') {
        return HexNumber(value_);
    }
    return LeadingNumber(value_);
}

bool ActionResult::IsTrue() const
{
    if (hasNumber_) {
        return numericValue_ != 0.0;
    }
    if (value_.empty()) {
        return false;
    }
    // Whole-text, case-sensitive matches: "0" is false, yet "0.0" and "False" are true, although
    // AsDouble reads both as 0.
    return value_ != "false" && value_ != " false " && value_ != "0" && value_ != "never";
}
