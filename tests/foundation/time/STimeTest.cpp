/*
 * Checks how STime turns seconds since 1970 into local calendar fields and back, and how the never
 * value differs from a real date. The fixture fixes Berlin time and the clock, on which the
 * expected hours and offsets depend. Dates are built month first, with values out of range
 * carried, and read back through getters or as a set of components. A randomised comparison with
 * ICU's calendar covers the span between the hand-written cases.
 */
#include "foundation/time/STime.h"
#include "foundation/time/DateFormatterUtilities.h"
#include "tests/foundation/time/FixedDateSettings.h"

#include <gtest/gtest.h>

#include <unicode/gregocal.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// 2024-03-05 14:07:09 in Berlin.
constexpr double kMoment = 1709644029.0;

class STimeTest : public ::testing::Test {
protected:
    FixedDateSettings settings{"Europe/Berlin", "en_US", kMoment};
};

// Lists the year first, while the constructors under test take the month first, so the two halves
// of a table row differ in order.
struct Fields {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

void ExpectFields(const STime& time, const Fields& expected)
{
    EXPECT_EQ(time.Year(), expected.year);
    EXPECT_EQ(time.Month(), expected.month);
    EXPECT_EQ(time.Day(), expected.day);
    EXPECT_EQ(time.Hour(), expected.hour);
    EXPECT_EQ(time.Minute(), expected.minute);
    EXPECT_EQ(time.Second(), expected.second);
}

TEST_F(STimeTest, CurrentMomentAndNeverAreDistinct)
{
    EXPECT_FALSE(STime().IsNever());
    // The two are equal because the fixture's clock stands still; a running clock could move
    // between the reads.
    EXPECT_EQ(STime(), STime::Now());
    EXPECT_DOUBLE_EQ(STime::Now().SecondsSince1970(), kMoment);
    EXPECT_TRUE(STime::Never().IsNever());
    EXPECT_FALSE(STime(0.0).IsNever());
    EXPECT_EQ(STime(0.0).SecondsSince1970(), 0.0);
    // Not-a-number and infinity have no calendar fields, so construction turns them into the never
    // value.
    EXPECT_TRUE(STime(std::nan("")).IsNever());
    EXPECT_TRUE(STime(std::numeric_limits<double>::infinity()).IsNever());
}

TEST_F(STimeTest, FieldConstructorsReadLocalTimeAndCarryLeniently)
{
    struct Case {
        const char* name;
        STime time;
        Fields expected;
    };
    // Month 0 is December of the year before, and -1 is November. The constructors count years
    // through zero while Year skips it, so 0 reads back as -1 and -43 as -44. The Gregorian reform
    // dropped 10 October 1582 from the historical calendar, but here Gregorian rules also apply to
    // earlier dates and the day is kept.
    const Case cases[] = {
        {"month first", STime(3, 4, 2024), {2024, 3, 4, 0, 0, 0}},
        {"30 February", STime(2, 30, 2023), {2023, 3, 2, 0, 0, 0}},
        {"month 13", STime(13, 1, 2023), {2024, 1, 1, 0, 0, 0}},
        {"day 0", STime(3, 0, 2024), {2024, 2, 29, 0, 0, 0}},
        {"month 0", STime(0, 10, 2024), {2023, 12, 10, 0, 0, 0}},
        {"negative month", STime(-1, 1, 2024), {2023, 11, 1, 0, 0, 0}},
        {"year 0 is 1 BC", STime(1, 1, 0), {-1, 1, 1, 0, 0, 0}},
        {"six fields", STime(int64_t{3}, 5, 2024, 14, 7, 9), {2024, 3, 5, 14, 7, 9}},
        {"44 BC", STime(int64_t{3}, 15, -43, 12, 0, 0), {-44, 3, 15, 12, 0, 0}},
        {"hour 24", STime(int64_t{3}, 5, 2024, 24, 0, 0), {2024, 3, 6, 0, 0, 0}},
        {"minute 75", STime(int64_t{3}, 5, 2024, 10, 75, 0), {2024, 3, 5, 11, 15, 0}},
        {"negative second", STime(int64_t{3}, 5, 2024, 0, 0, -1), {2024, 3, 4, 23, 59, 59}},
        {"before the Gregorian reform", STime(10, 10, 1582), {1582, 10, 10, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFields(c.time, c.expected);
    }
}

TEST_F(STimeTest, ABuiltDateBeforeTheCommonEraReadsBackOneYearEarlier)
{
    const STime date(int64_t{3}, 15, -43, 12, 0, 0);
    const int year = date.Year();
    EXPECT_EQ(year, -44);
    // Passing Year back to the constructor moves such a date by one more year. Components carry
    // the era beside the year, which avoids this.
    EXPECT_EQ(STime(int64_t{3}, 15, year, 12, 0, 0).Year(), -45);
}

TEST_F(STimeTest, FieldsBeyondAnyDateGiveNever)
{
    STime::Components fields;
    fields.year = int64_t{1} << 50;
    fields.month = 1;
    fields.day = 1;
    EXPECT_TRUE(STime::FromComponents(fields).IsNever());
    EXPECT_TRUE(STime(int64_t{1}, 1, std::numeric_limits<int64_t>::max(), 0, 0, 0).IsNever());
}

TEST_F(STimeTest, NeverSortsBeforeTheCommonEraOnly)
{
    const STime never = STime::Never();
    const STime now = STime::Now();
    const STime caesar(int64_t{3}, 15, -43, 12, 0, 0);
    EXPECT_EQ(never, STime::Never());
    EXPECT_TRUE(never < now);
    EXPECT_FALSE(never > now);
    EXPECT_TRUE(caesar < never);
    // With the 44 BC case above, this puts the never value between that date and 2 January of year
    // 1.
    EXPECT_TRUE(STime(1, 2, 1) > never);
    EXPECT_NE(never, now);
}

TEST_F(STimeTest, DatesAMillisecondApartAreUnequalAndOrdered)
{
    const STime first(kMoment);
    const STime second(kMoment + 0.001);
    // Equality has no tolerance, so moments that are merely close do not match.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first < second);
    EXPECT_TRUE(second > first);
}

TEST_F(STimeTest, SameDayMonthAndYearFollowLocalCalendarDays)
{
    // In UTC this is 23:00:01 on 4 March, so comparing UTC days would separate it from the next
    // date.
    const STime early(int64_t{3}, 5, 2024, 0, 0, 1);
    const STime late(int64_t{3}, 5, 2024, 23, 59, 59);
    const STime nextDay(int64_t{3}, 6, 2024, 0, 0, 0);
    EXPECT_TRUE(early.SameDayAs(late));
    EXPECT_FALSE(late.SameDayAs(nextDay));
    EXPECT_TRUE(late.SameMonthAs(nextDay));
    EXPECT_FALSE(late.SameMonthAs(STime(3, 5, 2023)));
    EXPECT_TRUE(late.SameYearAs(STime(12, 31, 2024)));
}

TEST_F(STimeTest, NeverHasNoClockTime)
{
    // Midnight gives the same zeros, so a caller needs IsNever to tell the two apart.
    EXPECT_EQ(STime::Never().Hour(), 0);
    EXPECT_EQ(STime::Never().Minute(), 0);
    EXPECT_EQ(STime::Never().Second(), 0);
}

TEST_F(STimeTest, RebuildingFromFieldsDropsTheFraction)
{
    const STime precise(kMoment + 0.75);
    const STime rebuilt = STime::FromComponents(precise.GetComponents());
    EXPECT_EQ(rebuilt.SecondsSince1970(), kMoment);
}

TEST_F(STimeTest, WeekdaysAndWeeksFollowTheCalendarAndLocale)
{
    EXPECT_EQ(STime(3, 5, 2024).DayOfWeek(), 3); // a Tuesday
    EXPECT_EQ(STime(3, 10, 2024).DayOfWeek(), 1);
    EXPECT_EQ(STime(3, 9, 2024).DayOfWeek(), 7);
    // Berlin midnight is 23:00 UTC of the day before, so this date already has negative seconds,
    // as does the next one. Cutting towards zero when dividing into days would give the wrong
    // weekday.
    EXPECT_EQ(STime(1, 1, 1970).DayOfWeek(), 5);
    EXPECT_EQ(STime(12, 31, 1969).DayOfWeek(), 4);
    // 1 January 2023 was a Sunday: the first week in the US, the last of 2022 in Germany.
    const STime newYear(1, 1, 2023);
    EXPECT_EQ(newYear.WeekOfYear(), 1);
    // The same object answers differently after the switch, so WeekOfYear looks up the locale when
    // called. German weeks start on Monday and the first needs four days in the new year, which a
    // Sunday 1 January cannot give.
    DateFormatterUtilities::SetSystemSettings("Europe/Berlin", "de_DE");
    EXPECT_EQ(newYear.WeekOfYear(), 52);
}

TEST_F(STimeTest, WallClockTimesAcrossDaylightSavingChanges)
{
    // 02:30 does not exist on 31 March 2024 in Berlin: it moves forward to 03:30 CEST.
    const STime skipped(int64_t{3}, 31, 2024, 2, 30, 0);
    // The first number is the moment of the change, 01:00 UTC; 03:30 summer time is 1800 seconds
    // later.
    EXPECT_EQ(skipped.SecondsSince1970(), 1711846800.0 + 1800.0);
    EXPECT_EQ(skipped.Hour(), 3);
    // 02:30 happens twice on 27 October 2024: the later one, in CET, is taken.
    const STime repeated(int64_t{10}, 27, 2024, 2, 30, 0);
    // Winter time starts at the first number; the earlier 02:30, still in summer time, would be
    // 1800 seconds before it.
    EXPECT_EQ(repeated.SecondsSince1970(), 1729990800.0 + 1800.0);
    EXPECT_EQ(repeated.Hour(), 2);
}

TEST_F(STimeTest, FieldsAgreeWithTheIcuCalendar)
{
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the time zone object and deletes it, so the test must not.
    icu::GregorianCalendar calendar(
        icu::TimeZone::createTimeZone("Europe/Berlin"), icu::Locale("en_US"), status);
    // By default ICU uses the Julian calendar before October 1582, and the older fields would then
    // differ from STime's.
    calendar.setGregorianChange(U_DATE_MIN, status);
    ASSERT_TRUE(U_SUCCESS(status));
    std::mt19937_64 random(7);
    // Reaches from about 249 BC to 2223, so both eras are drawn.
    std::uniform_real_distribution<double> seconds(-70000000000.0, 8000000000.0);
    for (int i = 0; i < 2000; ++i) {
        const double instant = std::floor(seconds(random));
        SCOPED_TRACE(instant);
        calendar.setTime(instant * 1000.0, status);
        const STime::Components fields = STime(instant).GetComponents();
        EXPECT_EQ(fields.era, calendar.get(UCAL_ERA, status));
        EXPECT_EQ(fields.year, calendar.get(UCAL_YEAR, status));
        // ICU counts months from 0, hence the + 1 here and the - 1 when the month is set below.
        EXPECT_EQ(fields.month, calendar.get(UCAL_MONTH, status) + 1);
        EXPECT_EQ(fields.day, calendar.get(UCAL_DATE, status));
        EXPECT_EQ(fields.hour, calendar.get(UCAL_HOUR_OF_DAY, status));
        EXPECT_EQ(fields.minute, calendar.get(UCAL_MINUTE, status));
        EXPECT_EQ(fields.second, calendar.get(UCAL_SECOND, status));
        EXPECT_EQ(fields.weekday, calendar.get(UCAL_DAY_OF_WEEK, status));
        // Fields left by setTime could otherwise compete with the ones set next. The era has to be
        // set too, because the year counts within it and an unset era means the common era.
        calendar.clear();
        calendar.set(UCAL_ERA, static_cast<int32_t>(fields.era));
        calendar.set(static_cast<int32_t>(fields.year), static_cast<int32_t>(fields.month - 1),
            static_cast<int32_t>(fields.day), static_cast<int32_t>(fields.hour),
            static_cast<int32_t>(fields.minute), static_cast<int32_t>(fields.second));
        // The comparison is with ICU's own rebuild, not with instant: in the repeated autumn hour
        // the fields lead to the later moment even if instant was the earlier one.
        EXPECT_EQ(STime::FromComponents(fields).SecondsSince1970(), calendar.getTime(status) / 1000.0);
        // ICU calls do nothing once status holds an error, so one check per pass catches a failure
        // in any of them.
        ASSERT_TRUE(U_SUCCESS(status));
    }
}

TEST_F(STimeTest, PartialFieldSetsHoldOnlyTheRequestedFields)
{
    const STime date(int64_t{3}, 5, 2024, 14, 7, 9);
    const STime::Components fields = date.GetComponents(STime::kYear | STime::kHour);
    EXPECT_EQ(fields.year, 2024);
    EXPECT_EQ(fields.hour, 14);
    // Fields not asked for read as 0, which for a minute could also be a real value, so a caller
    // has to know what it requested.
    EXPECT_EQ(fields.month, 0);
    EXPECT_EQ(fields.day, 0);
    EXPECT_EQ(fields.minute, 0);
}

TEST_F(STimeTest, TheClockCanBeMovedAndRestored)
{
    FixedDateSettings::SetNow(0.0);
    EXPECT_EQ(STime().SecondsSince1970(), 0.0);
    EXPECT_DOUBLE_EQ(STime(-30.0).SecondsAgo(), 30.0);
    // An empty function brings back the system clock, which is expected to be past March 2024.
    STime::SetClock({});
    EXPECT_GT(STime::Now().SecondsSince1970(), kMoment);
}

} // namespace
