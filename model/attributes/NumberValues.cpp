/*
 * Converts, formats, compares and clones the number values. Signed integers and doubles are
 * ordered as doubles, unsigned values as unsigned integers. The shared 0, 1, true and false are
 * made on first request and lent out. Conversions from double deal with NaN and infinity first,
 * because casting those to an integer is undefined.
 */
#include "model/attributes/NumberValues.h"

#include "model/attributes/ValueText.h"

#include <cmath>
#include <limits>

namespace {

// Half up, then toward zero: 2.5 gives 3, -2.7 gives -2. Numbers beyond the 64-bit
// range take its nearest end rather than an undefined conversion.
int64_t RoundedHalfUp(double number)
{
    const double rounded = std::trunc(number + 0.5);
    // This literal has no exact double and becomes 2^63, the first number too large for int64_t,
    // so >= stops it before the cast. The lower bound, -2^63, is exact and is itself the minimum.
    if (rounded >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (rounded <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
}

// When FormatNumber gives no text, the virtual AsString answers, so a double read from tagged text
// shows that text.
std::string Formatted(double number, std::string_view format, const Value& value)
{
    std::string text = ValueText::FormatNumber(number, format);
    return text.empty() ? value.AsString() : text;
}

} // namespace

std::string LongValue::AsString() const { return ValueText::WriteLong(number_); }

std::string LongValue::AsFormattedString(std::string_view format) const
{
    return Formatted(static_cast<double>(number_), format, *this);
}

int LongValue::compare(const Value& other) const
{
    return ValueText::CompareDoubles(AsDouble(), other.AsDouble());
}

OwnedValue LongValue::MakeClone() const { return OwnedValue(new LongValue(number_)); }

const Value* CountedLongValue::Zero()
{
    // Initialised once even when several threads ask together; held by a plain pointer, so no
    // destructor runs at exit.
    static CountedLongValue* const value = new CountedLongValue(0);
    return value;
}

const Value* CountedLongValue::One()
{
    static CountedLongValue* const value = new CountedLongValue(1);
    return value;
}

const Value* CountedBooleanValue::True()
{
    static CountedBooleanValue* const value = new CountedBooleanValue(true);
    return value;
}

const Value* CountedBooleanValue::False()
{
    static CountedBooleanValue* const value = new CountedBooleanValue(false);
    return value;
}

std::string UnsignedValue::AsString() const { return ValueText::WriteUnsigned(number_); }

int UnsignedValue::compare(const Value& other) const
{
    const uint64_t theirs = other.AsUnsignedLong();
    if (number_ > theirs)
        return 1;
    return number_ < theirs ? -1 : 0;
}

OwnedValue UnsignedValue::MakeClone() const { return OwnedValue(new UnsignedValue(number_)); }

std::string DoubleValue::AsString() const { return text_.empty() ? ValueText::WriteDouble(number_) : text_; }

std::string DoubleValue::AsXML() const { return ValueText::WriteDouble(number_); }

std::string DoubleValue::AsFormattedString(std::string_view format) const
{
    return Formatted(number_, format, *this);
}

int64_t DoubleValue::AsLong() const
{
    // Infinity gives 0, whereas a finite 1e30 gives the largest int64_t.
    if (!std::isfinite(number_))
        return 0;
    return RoundedHalfUp(number_);
}

uint64_t DoubleValue::AsUnsignedLong() const
{
    // Written as a negation so that NaN, which is not above 0, also gives 0.
    if (!(number_ > 0) || !std::isfinite(number_))
        return 0;
    // The low 32 bits of the rounded number, for any size of number.
    return static_cast<uint64_t>(std::fmod(std::trunc(number_ + 0.5), 4294967296.0));
}

int DoubleValue::compare(const Value& other) const
{
    return ValueText::CompareDoubles(number_, other.AsDouble());
}

OwnedValue DoubleValue::MakeClone() const { return OwnedValue(new DoubleValue(number_, std::string())); }
