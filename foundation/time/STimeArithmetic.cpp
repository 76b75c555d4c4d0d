/*
 * Does calendar arithmetic on time values and sets a clock time from numbers or text. Differences
 * in minutes, hours, days, months and years come from GetComponents over two times, while
 * differences in seconds subtract the stored date_ values directly. The methods that change a
 * field are const: they split the time into Components, alter some fields and return a new value
 * built by FromComponents. Add, InformalTimeAbbreviation and the text form of SetTime read their
 * numbers through a DateTextStream first.
 */
#include "foundation/time/STime.h"

#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/DateTextStream.h"
#include "foundation/time/TimeUnit.h"

#include <cmath>
#include <limits>

namespace {

// A sum can overflow only when both operands have the same sign, so the sign of b alone picks the
// limit: the maximum plus 1 stays at the maximum.
int64_t SaturatingAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

// Neither operand is zero when a product overflows, so comparing signs is enough to choose the
// limit.
int64_t SaturatingMultiply(int64_t a, int64_t b)
{
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return product;
}

// The field that an amount written with this unit moves: a bare signed number counts
// days, while a bare unsigned one is a time of day and moves nothing.
std::optional<TimeUnit> FieldOfUnit(std::string_view unit, bool signedAmount)
{
    // Must come before the lookup, because Named finds nothing for an empty word.
    if (unit.empty() && signedAmount) {
        return TimeUnit{&STime::Components::day, 1};
    }
    return TimeUnit::Named(unit);
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

// Asks for the day field alone instead of dividing seconds by 86400; the minute, hour, month and
// year versions work the same way.
double STime::DaysSince(const STime& other) const
{
    return static_cast<double>(GetComponents(kDay, other, *this).day);
}

double STime::MinutesSince(const STime& other) const
{
    return static_cast<double>(GetComponents(kMinute, other, *this).minute);
}

double STime::HoursSince(const STime& other) const
{
    return static_cast<double>(GetComponents(kHour, other, *this).hour);
}

// Cuts toward zero: 13 days give 1 week and -13 days give -1.
double STime::WeeksSince(const STime& other) const { return std::trunc(DaysSince(other) / 7.0); }

double STime::YearsSince(const STime& other) const
{
    return static_cast<double>(GetComponents(kYear, other, *this).year);
}

// Keeps the fraction of a second, which operator- drops.
double STime::SecondsSince(const STime& other) const { return date_ - other.date_; }

double STime::MonthsSince(const STime& other) const
{
    return static_cast<double>(GetComponents(kMonth, other, *this).month);
}

double STime::SecondsAgo() const { return Now().date_ - date_; }

// A never time gives 0, just as a time whose date_ is 0 does, so callers that must tell them apart
// have to ask IsNever.
double STime::SecondsSince1970() const { return IsNever() ? 0.0 : date_; }

int64_t STime::operator-(const STime& other) const
{
    // Beyond 64 bits there is no whole-second difference to give.
    const double difference = std::trunc(date_ - other.date_);
    // Written as a negated comparison so that NaN, which fails every comparison, is caught too.
    // The bound lies just below the 64-bit limit of about 9.22e18, beyond which the cast would be
    // undefined.
    if (!(std::fabs(difference) < 9.2e18)) {
        return 100000000;
    }
    return static_cast<int64_t>(difference);
}

STime STime::ForYear(int year) const { return WithField(&Components::year, year); }

STime STime::ForMonth(int month) const { return WithField(&Components::month, month); }

STime STime::ForDay(int day) const { return WithField(&Components::day, day); }

STime STime::ForHour(int hour) const { return WithField(&Components::hour, hour); }

STime STime::ForMinute(int minute) const { return WithField(&Components::minute, minute); }

STime STime::ForSecond(int second) const { return WithField(&Components::second, second); }

// Works in two steps, hour and then minute, each building a whole time; the seconds field is not
// set here.
STime STime::SetTime(int hour, int minute) const { return ForHour(hour).ForMinute(minute); }

STime STime::SetTime(int hour, int minute, int second) const
{
    return SetTime(hour, minute).ForSecond(second);
}

// Adds elapsed seconds, not calendar fields: 86400 across a clock change does not land on the same
// clock time.
STime STime::AddSeconds(double seconds) const { return STime(date_ + seconds); }

// Moves one calendar field by a written amount. With a minus sign, a count of 2 and the unit
// "weeks", the day field moves by 2 * -1 * 7 = -14. Text that starts with neither a sign nor a
// digit leaves the time as it is.
STime STime::Add(std::string_view amount) const
{
    if (amount.empty() || IsNever()) {
        return *this;
    }
    DateTextStream in(amount);
    in.SkipWhiteSpace();
    const int first = in.Peek();
    int64_t sign = 1;
    const bool signedAmount = first == '+' || first == '-';
    if (signedAmount) {
        sign = first == '-' ? -1 : 1;
        in.Take();
    } else if (!DateTextStream::IsDigit(first)) {
        return *this;
    }
    int64_t count = 0;
    in.Read(count);
    std::string unit;
    in.ReadWord(unit);
    Components fields = GetComponents();
    if (const std::optional<TimeUnit> moved = FieldOfUnit(unit, signedAmount)) {
        // The count comes from text and can be huge, so both steps saturate instead of running
        // into undefined signed overflow.
        const int64_t by = SaturatingMultiply(SaturatingMultiply(count, sign), moved->factor);
        fields.*moved->field = SaturatingAdd(fields.*moved->field, by);
    }
    return FromComponents(fields);
}

STime STime::InformalTimeAbbreviation(std::string_view time) const
{
    if (time.empty() || !DateTextStream::IsDigit(static_cast<unsigned char>(time.front()))) {
        return *this;
    }
    DateTextStream in(time);
    int64_t number = 0;
    in.Read(number);
    char marker = 0;
    in.ReadSeparator(marker);
    // From 101 up, the number is an hour and minutes run together: 930 is 9 and 30, 1415 is 14 and
    // 15. Smaller numbers are a bare hour.
    int64_t hour = number >= 101 ? number / 100 : number;
    const int64_t minute = number >= 101 ? number % 100 : 0;
    if ((marker == 'p' || marker == 'P') && hour < 12) {
        hour += 12;
    }
    // Checked after the afternoon shift, so 2530, with hour 25, returns the time unchanged.
    if (hour < 0 || hour > 23) {
        return *this;
    }
    return WithTime(hour, minute, 0);
}

STime STime::SetTime(std::string_view time) const
{
    if (time.empty()) {
        return *this;
    }
    const std::size_t colon = time.find(':');
    // A text with no digits to the left of a leading colon fails the digit test in
    // InformalTimeAbbreviation and so changes nothing.
    if (colon == std::string_view::npos || colon == 0) {
        return InformalTimeAbbreviation(time);
    }
    // Whatever stands before the time, words or other characters, is skipped.
    std::size_t start = colon;
    // Walks back over the hour's digits: in "at 10:45" the colon is at 5 and reading starts at 3.
    while (start > 0 && DateTextStream::IsDigit(static_cast<unsigned char>(time[start - 1]))) {
        --start;
    }
    DateTextStream in(time.substr(start));
    int hour = 0;
    int minute = 0;
    int second = 0;
    in.ReadClock(hour, minute, second);
    std::string word;
    in.ReadWord(word);
    // On the twelve-hour clock 12 pm is already 12 and 12 am is 0, so only hours below 12 are
    // shifted for the afternoon.
    if (hour < 12 && (Contains(word, "pm") || Contains(word, "PM"))) {
        hour += 12;
    } else if (hour == 12 && (Contains(word, "am") || Contains(word, "AM"))) {
        hour = 0;
    }
    return WithTime(hour, minute, second);
}

// Measures against the first clock change after the present moment, not after this time. The
// distance counts in both directions, so 1.0 covers the 24 hours before and after it. A calendar
// with no coming change gives false.
bool STime::IsNearDaylightSavingsTime(double days) const
{
    const std::optional<double> change
        = DateFormatterUtilities::Get().Calendar()->NextTransitionAfter(Now().date_);
    if (!change) {
        return false;
    }
    return std::fabs(date_ - *change) / 86400.0 <= days;
}

STime STime::WithField(int64_t Components::*field, int64_t value) const
{
    Components fields = GetComponents();
    fields.*field = value;
    return FromComponents(fields);
}

// Sets all three fields before one FromComponents call, so no half-changed time is built on the
// way.
STime STime::WithTime(int64_t hour, int64_t minute, int64_t second) const
{
    Components fields = GetComponents();
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    return FromComponents(fields);
}
