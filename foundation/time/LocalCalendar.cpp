/*
 * Converts between instants, counted in seconds since 1970, and calendar fields in one time zone.
 * Both directions pass through a count of days from 1970-01-01: Fields adds the zone's offset and
 * splits the local seconds, while Instant builds local seconds from its fields and then takes off
 * the offset for that wall-clock time. This arithmetic changes no member and takes no lock. Week
 * numbers and unit differences move one shared ICU calendar instead, so they hold the mutex
 * throughout.
 */
#include "foundation/time/LocalCalendar.h"

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/tztrans.h>

#include <cmath>
#include <utility>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Fields beyond this reach form no date: it keeps the arithmetic inside 64 bits.
constexpr int64_t kFieldLimit = int64_t{1} << 40;
// About 30 million years either side of 1970.
constexpr double kInstantLimit = 1e15;

// Rounds toward minus infinity, where plain division rounds toward zero: one second before 1970
// must fall on day -1, not day 0, or its second of the day would be negative.
int64_t FloorDivide(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Days from 1970-01-01 to a proleptic Gregorian date (astronomical year, month 1 to 12).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Years run from March here, which puts the leap day last and lets one formula give the month
    // starts. For 1970-01-01 the year becomes 1969, era 4, year of era 369, day of year 306 and
    // day of era 135080; 4 * 146097 + 135080 - 719468 gives 0.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDivide(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int64_t year; // astronomical
    int64_t month;
    int64_t day;
};

CivilDate CivilFromDays(int64_t days)
{
    // Undoes DaysFromCivil: day 0 becomes 719468, era 4, day of era 135080. Leap days are taken
    // out before dividing by 365, which leaves year 369, day of year 306 and shifted month 10, so
    // 1970-01-01.
    days += 719468;
    const int64_t era = FloorDivide(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool WithinLimit(const STime::Components& fields)
{
    for (const int64_t value :
        {fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second}) {
        if (value > kFieldLimit || value < -kFieldLimit) {
            return false;
        }
    }
    return true;
}

UCalendarDateFields CalendarField(uint32_t unit)
{
    switch (unit) {
    case STime::kEra: return UCAL_ERA;
    case STime::kYear: return UCAL_YEAR;
    case STime::kMonth: return UCAL_MONTH;
    case STime::kDay: return UCAL_DATE;
    case STime::kHour: return UCAL_HOUR_OF_DAY;
    case STime::kMinute: return UCAL_MINUTE;
    default: return UCAL_SECOND;
    }
}

int64_t* ComponentField(STime::Components& fields, uint32_t unit)
{
    switch (unit) {
    case STime::kEra: return &fields.era;
    case STime::kYear: return &fields.year;
    case STime::kMonth: return &fields.month;
    case STime::kDay: return &fields.day;
    case STime::kHour: return &fields.hour;
    case STime::kMinute: return &fields.minute;
    default: return &fields.second;
    }
}

} // namespace

// Members are set in declaration order, so zone_ is filled before basicZone_ looks at it;
// MakeCalendar reads zone_ and weekRules_ and has to come after both.
LocalCalendar::LocalCalendar(std::unique_ptr<icu::TimeZone> zone, const icu::Locale& weekRules)
    : zone_(std::move(zone)),
      basicZone_(dynamic_cast<const icu::BasicTimeZone*>(zone_.get())),
      weekRules_(weekRules)
{
    calendar_ = MakeCalendar();
}

STime::Components LocalCalendar::Fields(double secondsSince1970) const
{
    const double local = std::floor(secondsSince1970 + OffsetAt(secondsSince1970));
    // Clamped first, because casting a double beyond the range of int64_t is undefined. The floor
    // above sends fractions to the earlier second: in UTC, -0.5 reads as 23:59:59 on 31 December
    // 1969.
    const auto wholeLocal
        = static_cast<int64_t>(std::fmax(-kInstantLimit * 2, std::fmin(local, kInstantLimit * 2)));
    const int64_t days = FloorDivide(wholeLocal, kSecondsPerDay);
    const int64_t secondOfDay = wholeLocal - days * kSecondsPerDay;
    const CivilDate date = CivilFromDays(days);
    STime::Components fields;
    fields.era = date.year >= 1 ? 1 : 0;
    fields.year = date.year >= 1 ? date.year : 1 - date.year;
    fields.month = date.month;
    fields.day = date.day;
    fields.hour = secondOfDay / 3600;
    fields.minute = secondOfDay % 3600 / 60;
    fields.second = secondOfDay % 60;
    // 1970-01-01 was a Thursday, weekday 5.
    fields.weekday = (days % 7 + 11) % 7 + 1;
    return fields;
}

std::optional<double> LocalCalendar::Instant(const STime::Components& fields) const
{
    if (!WithinLimit(fields)) {
        return std::nullopt;
    }
    int64_t year = fields.era <= 0 ? 1 - fields.year : fields.year;
    year += FloorDivide(fields.month - 1, 12);
    // Brings the month back to 1 to 12 once the year has taken the carry: month 14 of 2023 is
    // February 2024, month 0 the December before. Days count on from the first, so 32 January
    // becomes 1 February.
    const int64_t month = fields.month - 1 - FloorDivide(fields.month - 1, 12) * 12 + 1;
    const int64_t days = DaysFromCivil(year, month, 1) + fields.day - 1;
    const double local = static_cast<double>(days) * kSecondsPerDay
        + static_cast<double>(fields.hour * 3600 + fields.minute * 60 + fields.second);
    if (!(std::fabs(local) <= kInstantLimit)) {
        return std::nullopt;
    }
    return local - LocalOffset(local);
}

int32_t LocalCalendar::OffsetAt(double secondsSince1970) const
{
    int32_t raw = 0;
    int32_t daylight = 0;
    UErrorCode status = U_ZERO_ERROR;
    // ICU's zone arithmetic overflows far beyond any date; the offset there is the last one.
    const double instant = std::fmax(-kInstantLimit, std::fmin(secondsSince1970, kInstantLimit));
    zone_->getOffset(instant * 1000.0, false, raw, daylight, status);
    return U_SUCCESS(status) ? (raw + daylight) / 1000 : 0;
}

std::optional<double> LocalCalendar::NextTransitionAfter(double secondsSince1970) const
{
    if (!basicZone_) {
        return std::nullopt;
    }
    icu::TimeZoneTransition transition;
    // The false asks for a change strictly after the instant, so passing a transition's own time
    // yields the following one.
    if (!basicZone_->getNextTransition(secondsSince1970 * 1000.0, false, transition)) {
        return std::nullopt;
    }
    return transition.getTime() / 1000.0;
}

int LocalCalendar::WeekOfYear(double secondsSince1970) const
{
    const std::lock_guard lock(mutex_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(secondsSince1970 * 1000.0, status);
    const int32_t week = calendar_->get(UCAL_WEEK_OF_YEAR, status);
    return U_SUCCESS(status) ? week : 0;
}

STime::Components LocalCalendar::Difference(uint32_t units, double from, double to) const
{
    const std::lock_guard lock(mutex_);
    STime::Components difference;
    // Components starts with era 1, which would read as a difference of one era.
    difference.era = 0;
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(from * 1000.0, status);
    // From 10 January to 15 March 2024, months and days together give 2 and 5, while days alone
    // give 65.
    for (const uint32_t unit : {STime::kEra, STime::kYear, STime::kMonth, STime::kDay, STime::kHour,
             STime::kMinute, STime::kSecond}) {
        if ((units & unit) == 0) {
            continue;
        }
        // fieldDifference moves the calendar on by the difference it reports, so each
        // smaller unit measures what the larger ones left.
        const int32_t amount = calendar_->fieldDifference(to * 1000.0, CalendarField(unit), status);
        *ComponentField(difference, unit) = U_SUCCESS(status) ? amount : 0;
        // ICU calls do nothing while the status holds an error, so clearing it lets the next unit
        // be measured.
        status = U_ZERO_ERROR;
    }
    return difference;
}

std::unique_ptr<icu::Calendar> LocalCalendar::MakeCalendar() const
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(*zone_, weekRules_, status);
    // Gregorian rules for every year, as the field arithmetic above counts them.
    calendar->setGregorianChange(U_DATE_MIN, status);
    return calendar;
}

// The instant is not known yet, so the zone is asked by local time. In New York, 02:30 on 10 March
// 2024 is skipped: the earlier offset, -5 hours, makes it 07:30 UTC, which shows as 03:30. The
// repeated 01:30 on 3 November also takes -5 hours, giving 06:30 UTC.
double LocalCalendar::LocalOffset(double localSeconds) const
{
    int32_t raw = 0;
    int32_t daylight = 0;
    UErrorCode status = U_ZERO_ERROR;
    // A skipped wall-clock time moves forward and a repeated one takes its later
    // instant, as the ICU calendar's lenient defaults do.
    if (basicZone_) {
        basicZone_->getOffsetFromLocal(
            localSeconds * 1000.0, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER, raw, daylight, status);
    } else {
        zone_->getOffset(localSeconds * 1000.0, true, raw, daylight, status);
    }
    return U_SUCCESS(status) ? (raw + daylight) / 1000.0 : 0.0;
}
