/*
 * Reads, splits and prints signed durations held as a double of seconds. Reading takes off a
 * leading minus and lets ReadDuration decide from the separators what each number means. The part
 * getters and both ToString forms split the rounded magnitude with PartsOf, so printing has to put
 * the sign back itself. Seconds and the equality test use the unrounded value.
 */
#include "foundation/time/STimeInterval.h"

#include "foundation/time/DateDigits.h"
#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/DateTextStream.h"

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The parts of a duration's magnitude, taken to the nearest whole second.
struct Parts {
    int64_t days = 0;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
};

// Infinity and NaN count as zero. Callers test the sign on this result, so -0.4 rounds to zero and
// prints without a minus.
double RoundedSeconds(double seconds) { return std::isfinite(seconds) ? std::round(seconds) : 0.0; }

Parts PartsOf(double seconds)
{
    const double magnitude = std::fabs(RoundedSeconds(seconds));
    // The cap keeps the cast within 64 bits, where a larger double would be undefined.
    const int64_t whole
        = magnitude < 9.2e18 ? static_cast<int64_t>(magnitude) : std::numeric_limits<int64_t>::max();
    // Each remainder removes the larger units first: 93785 seconds are 1 day, 2 hours, 3 minutes
    // and 5 seconds.
    return {whole / 86400, whole % 86400 / 3600, whole % 3600 / 60, whole % 60};
}

// Leading days, hours and minutes read in the forms "3d 4", "2h30m15" and "1:02:03".
double ReadDuration(DateTextStream& in)
{
    int64_t days = 0;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t first = 0;
    in.Read(first);
    char unit = 0;
    // A lone number is plain seconds, and digits after a dot are not read.
    if (!in.ReadSeparator(unit) || unit == '.') {
        return static_cast<double>(first);
    }
    if (unit == 'd') {
        days = first;
        // Skips the rest of a word such as "days" up to the next digit.
        while (in.Peek() != DateTextStream::kEnd && !DateTextStream::IsDigit(in.Peek())) {
            in.Take();
        }
        if (in.Peek() == DateTextStream::kEnd) {
            return static_cast<double>(days) * 86400.0;
        }
        in.Read(first);
        // Overwrites the day mark with the next separator, so the code below reads the rest as if
        // no days came before it. A single number after the days means hours: "3d 4" is 259200 +
        // 14400 = 273600 seconds.
        if (!in.ReadSeparator(unit)) {
            return static_cast<double>(days) * 86400.0 + static_cast<double>(first) * 3600.0;
        }
    }
    // "2h30m15" gives 7200 + 1800 + 15 = 9015; seconds are read only after an m.
    if (unit == 'h') {
        hours = first;
        char next = 0;
        in.Read(minutes);
        if (in.ReadSeparator(next) && next == 'm') {
            in.Read(seconds);
        }
    } else {
        int64_t second = 0;
        int64_t third = 0;
        char separator = 0;
        in.Read(second);
        const bool hasThird = in.ReadSeparator(separator);
        in.Read(third);
        // The meaning of the first number is known only now: with a second separator "1:02:03" is
        // 3723 seconds, without one "1:30" is 90.
        if (hasThird) {
            hours = first;
            minutes = second;
            seconds = third;
        } else {
            minutes = first;
            seconds = second;
        }
    }
    return static_cast<double>(days) * 86400.0 + static_cast<double>(hours) * 3600.0
        + static_cast<double>(minutes) * 60.0 + static_cast<double>(seconds);
}

std::string LocaleText(double seconds, UMeasureFormatWidth width, const icu::Locale& locale)
{
    const Parts parts = PartsOf(seconds);
    UErrorCode status = U_ZERO_ERROR;
    using Maker = icu::MeasureUnit* (*)(UErrorCode&);
    // Ordered from largest to smallest, so the two units kept below are the largest that are not
    // zero: 1 day and 5 minutes shows both, with no hours between.
    const std::pair<int64_t, Maker> units[] = {{parts.days, &icu::MeasureUnit::createDay},
        {parts.hours, &icu::MeasureUnit::createHour}, {parts.minutes, &icu::MeasureUnit::createMinute},
        {parts.seconds, &icu::MeasureUnit::createSecond}};
    // At most two units, the zero ones left out; a zero duration shows zero seconds.
    std::vector<icu::Measure> shown;
    for (const auto& [amount, make] : units) {
        if (amount != 0 && shown.size() < 2) {
            // The Measure takes ownership of the unit that make creates. ICU calls do nothing once
            // status holds a failure, so one check after formatting covers them all.
            shown.emplace_back(icu::Formattable(amount), make(status), status);
        }
    }
    if (shown.empty()) {
        shown.emplace_back(icu::Formattable(int64_t{0}), icu::MeasureUnit::createSecond(status), status);
    }
    const icu::MeasureFormat format(locale, width, status);
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.formatMeasures(shown.data(), static_cast<int32_t>(shown.size()), text, position, status);
    if (U_FAILURE(status)) {
        return {};
    }
    // toUTF8String appends, so the sign written here stays in front.
    std::string result = RoundedSeconds(seconds) < 0 ? "-" : "";
    text.toUTF8String(result);
    return result;
}

} // namespace

STimeInterval::STimeInterval(double seconds) : seconds_(seconds) {}

STimeInterval::STimeInterval(std::string_view text) : seconds_(FromString(text).seconds_) {}

// The minus applies to the whole duration: "-1:30" is -90 seconds, not -60 + 30.
STimeInterval STimeInterval::FromString(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    DateTextStream in(negative ? text.substr(1) : text);
    const double seconds = ReadDuration(in);
    return STimeInterval(negative ? -seconds : seconds);
}

bool STimeInterval::operator==(const STimeInterval& other) const { return seconds_ == other.seconds_; }

double STimeInterval::Seconds() const { return seconds_; }

double STimeInterval::AsDays() const { return static_cast<double>(PartsOf(seconds_).days); }

double STimeInterval::AsHours() const { return static_cast<double>(PartsOf(seconds_).hours); }

double STimeInterval::AsMinutes() const { return static_cast<double>(PartsOf(seconds_).minutes); }

double STimeInterval::AsSeconds() const { return static_cast<double>(PartsOf(seconds_).seconds); }

std::string STimeInterval::ToString() const
{
    const Parts parts = PartsOf(seconds_);
    std::string text = RoundedSeconds(seconds_) < 0 ? "-" : "";
    // Under an hour only minutes and seconds are written, which ReadDuration takes as just that
    // because there is a single separator. Otherwise the full clock is written, even where its
    // fields are zero.
    if (parts.days == 0 && parts.hours == 0) {
        DateDigits::Append(text, parts.minutes, 2);
        text += ':';
        DateDigits::Append(text, parts.seconds, 2);
        return text;
    }
    if (parts.days != 0) {
        DateDigits::Append(text, parts.days);
        text += parts.days == 1 ? " day " : " days ";
    }
    DateDigits::AppendClock(text, parts.hours, parts.minutes, parts.seconds);
    return text;
}

std::string STimeInterval::ToString(std::string_view format) const
{
    DateFormatterUtilities& utilities = DateFormatterUtilities::Get();
    if (format == "l") {
        return LocaleText(seconds_, UMEASFMT_WIDTH_NUMERIC, *utilities.UserLocale());
    }
    if (format == "L") {
        // The region code, when set, chooses the language of the unit names.
        return LocaleText(seconds_, UMEASFMT_WIDTH_WIDE, *utilities.CurrentLocale());
    }
    return ToString();
}
