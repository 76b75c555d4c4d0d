/*
 * Writes time values as text in locale styles, in ISO 8601 and RFC 822 forms, and by a format
 * string of short codes. Locale styles go through FormatWith, which runs the formatters of
 * DateFormatterUtilities on the work queue, while month and weekday names use a formatter made by
 * WithPattern. The two standard forms are put together from the calendar fields and the zone
 * offset. AsExportString draws on all of these, code by code.
 */
#include "foundation/time/STime.h"

#include "foundation/queues/VylSerial.h"
#include "foundation/time/DateDigits.h"
#include "foundation/time/DateFormatterUtilities.h"

#include <unicode/rbnf.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

using Accessor = boost::shared_ptr<DateFormatter> (DateFormatterUtilities::*)();

// The zone's offset as a sign, hours and minutes: "+05:30", or "+0530" without the colon.
void AppendOffset(std::string& text, int32_t offsetSeconds, bool colon)
{
    // The sign is written from the offset and the digits from its magnitude, since dividing a
    // negative number would give negative parts. An offset of -12600 becomes -, 03 and 30; odd
    // seconds are dropped.
    text += offsetSeconds < 0 ? '-' : '+';
    const int32_t magnitude = std::abs(offsetSeconds);
    DateDigits::Append(text, magnitude / 3600, 2);
    if (colon) {
        text += ':';
    }
    DateDigits::Append(text, magnitude % 3600 / 60, 2);
}

// The nearest whole number in plain decimal, however large ("U" of a far timestamp).
void AppendWhole(std::string& text, double value)
{
    char digits[320]; // the largest double has 309 digits
    // Adding 0.0 turns a rounded -0 into 0.
    const auto result
        = std::to_chars(digits, digits + sizeof digits, std::round(value) + 0.0, std::chars_format::fixed);
    // to_chars writes no terminating zero, so its end pointer gives the length.
    text.append(digits, result.ptr);
}

std::string Ordinal(int64_t number)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::RuleBasedNumberFormat format(
        icu::URBNF_ORDINAL, *DateFormatterUtilities::Get().UserLocale(), status);
    // If ICU cannot supply ordinal rules, the plain number is written instead.
    if (U_FAILURE(status)) {
        return DateDigits::Text(number);
    }
    icu::UnicodeString text;
    format.format(static_cast<int64_t>(number), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Makes a new formatter on every call, so a pattern costs more here than a style does in
// FormatWith.
std::string WithPattern(const STime& time, std::string_view pattern)
{
    DateFormatterUtilities& utilities = DateFormatterUtilities::Get();
    const DateFormatter formatter(pattern, *utilities.CurrentLocale(), *utilities.Calendar());
    return formatter.Format(time);
}

std::string FormatWith(const STime& time, Accessor accessor)
{
    // Answered before the queue is involved, so a never time does not wait for it.
    if (time.IsNever()) {
        return std::string(STime::never);
    }
    // The formatter is both fetched and used inside the queued block, which keeps all work on it
    // in that queue. Capturing by reference holds because Sync hands back the result before this
    // function returns.
    return STime::WorkQueue().SharedQueue()->Sync(
        [&] { return (DateFormatterUtilities::Get().*accessor)()->Format(time); });
}

} // namespace

std::string STime::AsString() const
{
    if (IsNever()) {
        return std::string(never);
    }
    return AsMediumString();
}

std::string STime::AsShortString() const
{
    return FormatWith(*this, &DateFormatterUtilities::ShortFormatter);
}

std::string STime::AsMediumString() const
{
    return FormatWith(*this, &DateFormatterUtilities::MediumFormatter);
}

std::string STime::TimeString() const { return FormatWith(*this, &DateFormatterUtilities::TimeFormatter); }

std::string STime::ShortDateString() const
{
    return FormatWith(*this, &DateFormatterUtilities::ShortDateFormatter);
}

std::string STime::MediumDateString() const { return AsMediumString(); }

std::string STime::LongDateString() const
{
    return FormatWith(*this, &DateFormatterUtilities::LongDateFormatter);
}

std::string STime::ISO8601DateString() const
{
    if (IsNever()) {
        return std::string(never);
    }
    const Components fields = GetComponents();
    // Asked for the moment being written, not for now, so a summer date carries the summer offset
    // even when printed in winter.
    const int32_t offset = DateFormatterUtilities::Get().Calendar()->OffsetAt(date_);
    // Era 0 is the one before the common era; its year field is written as it stands, after a
    // minus.
    const bool beforeCommonEra = fields.era == 0;
    std::string text;
    if (beforeCommonEra) {
        text += '-';
    }
    DateDigits::Append(text, fields.year, 4);
    text += '-';
    DateDigits::Append(text, fields.month, 2);
    text += '-';
    DateDigits::Append(text, fields.day, 2);
    text += 'T';
    DateDigits::AppendClock(text, fields.hour, fields.minute, fields.second);
    // Z stands only for a zero offset before the common era; later dates at zero offset end in
    // +00:00.
    if (beforeCommonEra && offset == 0) {
        text += 'Z';
    } else {
        AppendOffset(text, offset, true);
    }
    return text;
}

std::string STime::ISO8601DateStringShort() const
{
    std::string text = ISO8601DateString();
    // Keeps the date part before the T. If there is no T, find gives npos and min leaves the text
    // whole.
    text.resize(std::min(text.size(), text.find('T')));
    return text;
}

std::string STime::RFC822DateString() const
{
    const Components fields = GetComponents();
    // Weekday and month fields count from 1 and the tables from 0. The names come from fixed
    // tables, so they do not follow the locale.
    std::string text(kRFC822Days[static_cast<std::size_t>(fields.weekday - 1)]);
    text += ", ";
    DateDigits::Append(text, fields.day);
    text += ' ';
    text += kRFC822Months[static_cast<std::size_t>(fields.month - 1)];
    text += ' ';
    DateDigits::Append(text, fields.year);
    text += ' ';
    DateDigits::AppendClock(text, fields.hour, fields.minute, fields.second);
    text += ' ';
    AppendOffset(text, DateFormatterUtilities::Get().Calendar()->OffsetAt(date_), false);
    return text;
}

std::string STime::LocalWeekdayLong() const
{
    return WithPattern(*this, DateFormatterUtilities::Get().WeekdayPattern());
}

std::string STime::LocalWeekdayShort() const { return WithPattern(*this, "EEE"); }

std::string STime::LocalMonthsLong() const { return WithPattern(*this, "MMMM"); }

std::string STime::LocalMonthsShort() const { return WithPattern(*this, "MMM"); }

// The month comes before the year in every locale.
std::string STime::AsMonthYearString() const { return LocalMonthsLong() + " " + AsYearString(); }

std::string STime::AsYearString() const { return DateDigits::Text(Year()); }

// Builds the text from left to right, copying characters that are no code. For 5 March 2024,
// "D.M0.y" gives "05.03.2024".
std::string STime::AsExportString(std::string_view format) const
{
    // Stops here because most codes below would otherwise print calendar fields that a never time
    // does not have.
    if (IsNever()) {
        return std::string(never);
    }
    if (format.empty()) {
        return AsShortString();
    }
    const Components fields = GetComponents();
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char code = format[i];
        // The zero after the last character completes no longer code, so a final m or M takes its
        // short form.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        // A code with a longer form takes the next character when that completes it.
        const auto takeNext = [&i] { ++i; };
        switch (code) {
        case 'd': DateDigits::Append(text, fields.day); break;
        case 'D': DateDigits::Append(text, fields.day, 2); break;
        case 'o': text += Ordinal(fields.day); break;
        case 'm':
            // A single m is the month number, but mm is the minute: at 14:07, "h:mm" gives
            // "14:07".
            if (next == 'm') {
                takeNext();
                DateDigits::Append(text, fields.minute, 2);
            } else {
                DateDigits::Append(text, fields.month);
            }
            break;
        case 'M':
            // M is the short month name, M0 the two-digit number and MM the long name. Pairs are
            // taken greedily, so MMM writes the long name and then the short one.
            if (next == '0') {
                takeNext();
                DateDigits::Append(text, fields.month, 2);
            } else if (next == 'M') {
                takeNext();
                text += LocalMonthsLong();
            } else {
                text += LocalMonthsShort();
            }
            break;
        case 'y': DateDigits::Append(text, fields.year); break;
        case 'Y': DateDigits::Append(text, fields.year % 100, 2); break;
        // The small h is the 24-hour clock and the capital H the 12-hour one, where both 0 and 12
        // show as 12 and 13 shows as 1.
        case 'h': DateDigits::Append(text, fields.hour, 2); break;
        case 'H': DateDigits::Append(text, fields.hour % 12 == 0 ? 12 : fields.hour % 12); break;
        case 's': DateDigits::Append(text, fields.second, 2); break;
        case 'p': text += fields.hour < 12 ? "AM" : "PM"; break;
        case 'w': text += LocalWeekdayShort(); break;
        case 'W': text += LocalWeekdayLong(); break;
        // The codes t, l, n and L each make their own trip through the work queue.
        case 't': text += TimeString(); break;
        case 'l': text += ShortDateString(); break;
        case 'n': text += MediumDateString(); break;
        case 'L': text += LongDateString(); break;
        case '=':
            if (next == '=') {
                takeNext();
                text += ISO8601DateStringShort();
            } else {
                text += ISO8601DateString();
            }
            break;
        case '*': text += RFC822DateString(); break;
        case 'U': AppendWhole(text, SecondsSince1970()); break;
        case '\\':
            // A backslash makes the next character literal, so \d writes a d; at the very end it
            // stands for itself.
            if (i + 1 < format.size()) {
                takeNext();
                text += format[i];
            } else {
                text += '\\';
            }
            break;
        default: text += code; break;
        }
    }
    return text;
}
