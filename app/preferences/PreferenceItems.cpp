#include "app/preferences/PreferenceItems.h"

#include "foundation/files/Version.h"
#include "foundation/scan/NumberText.h"
#include "graphics/PColor.h"

#include <charconv>
#include <cmath>

namespace {

template <class Integer> void WriteInteger(std::ostream& stream, Integer value)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    stream.write(digits, end - digits);
}

// Stream extraction: blanks skipped, 0 when nothing can be read, the nearest
// limit of the type when the number is out of its range.
template <class Number> Number Extract(std::istream& stream)
{
    Number value = 0;
    stream >> value;
    return value;
}

// The number truncated toward zero and taken modulo 65536, as a 16-bit channel
// keeps it; numbers too large to truncate exactly still wrap instead of overflowing.
uint16_t Channel(double value)
{
    if (!std::isfinite(value))
        return 0;
    double wrapped = std::fmod(std::trunc(value), 65536.0);
    if (wrapped < 0)
        wrapped += 65536.0;
    return static_cast<uint16_t>(wrapped);
}

} // namespace

void PreferenceBooleanItem::FromStream(std::istream& stream)
{
    *member_ = static_cast<PreferenceFlag>(Extract<int>(stream));
}

void PreferenceBooleanItem::PutValue(std::ostream& stream) const { WriteInteger(stream, int{*member_}); }

void PreferencePColorItem::FromStream(std::istream& stream)
{
    const double red = Extract<double>(stream);
    const double green = Extract<double>(stream);
    const double blue = Extract<double>(stream);
    *member_ = PColor(Channel(red), Channel(green), Channel(blue));
}

void PreferencePColorItem::PutValue(std::ostream& stream) const
{
    WriteInteger(stream, member_->color.red);
    stream << ' ';
    WriteInteger(stream, member_->color.green);
    stream << ' ';
    WriteInteger(stream, member_->color.blue);
}

void PreferenceStepItem::FromStream(std::istream& stream) { *member_ = Extract<int16_t>(stream); }

void PreferenceStepItem::PutValue(std::ostream& stream) const { WriteInteger(stream, *member_); }

void PreferenceFloatSliderItem::FromStream(std::istream& stream) { *member_ = Extract<double>(stream); }

void PreferenceFloatSliderItem::PutValue(std::ostream& stream) const
{
    Write(stream, NumberText::General(*member_));
}

void PreferenceVersionItem::FromStream(std::istream& stream)
{
    // No version of the program had a major number of 16 or more; such a number is read as 5.
    constexpr int kFirstUnreleasedMajor = 16;
    constexpr int kReplacementMajor = 5;
    int major = Extract<int>(stream);
    const int minor = Extract<int>(stream);
    const int fix = Extract<int>(stream);
    if (major >= kFirstUnreleasedMajor)
        major = kReplacementMajor;
    *member_ = Version(major, minor, fix);
}

void PreferenceVersionItem::PutValue(std::ostream& stream) const
{
    WriteInteger(stream, int{member_->Major()});
    stream << ' ';
    WriteInteger(stream, int{member_->Minor()});
    stream << ' ';
    WriteInteger(stream, int{member_->Fix()});
}
