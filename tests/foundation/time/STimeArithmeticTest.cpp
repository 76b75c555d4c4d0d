/*
 * Pins how STime values are subtracted, have single fields replaced, and are moved by amounts or
 * times of day written as text. Zone, locale and clock are process-wide settings held by the
 * fixture, so the Berlin dates must be built inside a test body, once the fixture exists. The
 * larger tests run a table of inputs and expected dates through one loop. Where a base date
 * carries a fraction of a second, losing it shows that the result was rebuilt from calendar
 * fields.
 */
#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/STime.h"
#include "tests/foundation/time/FixedDateSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 2024-03-01 12:00:00 in Berlin; the next change of offset is 2024-03-31 01:00 UTC.
constexpr double kMoment = 1709290800.0;
// At this instant Berlin clocks jump from 02:00 to 03:00, so that local day lasts 23 hours.
constexpr double kSpringForward = 1711846800.0;

class STimeArithmeticTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test may change the zone without
    // affecting the next.
    FixedDateSettings settings{"Europe/Berlin", "en_US", kMoment};
};

// Takes the year first, unlike the STime constructor, which wants month, day, year. Year 0 is 1 BC
// in this count, so At(-43, 3, 15) is a day in 44 BC.
STime At(int64_t year, int64_t month, int64_t day, int64_t hour = 0, int64_t minute = 0, int64_t second = 0)
{
    return STime(month, day, year, hour, minute, second);
}

TEST_F(STimeArithmeticTest, DifferencesCountWholeCalendarUnits)
{
    struct Case {
        const char* name;
        STime from;
        STime to;
        // Each number is the whole span in that unit, not a remainder: two days are also 48 hours
        // and 2880 minutes.
        double days, weeks, months, years, hours, minutes;
    };
    // Partial units are cut towards zero, so 13 days give 1 week and -13 days give -1. From 31
    // January to 29 February counts as a full month, as February has no 31st. The year less a
    // second takes in a leap day and so spans 365 full days, yet 11 months; its hours are 365 * 24
    // + 23 = 8783.
    const Case cases[] = {
        {"two hours over midnight", At(2024, 3, 1, 23), At(2024, 3, 2, 1), 0, 0, 0, 0, 2, 120},
        {"two days", At(2024, 3, 1, 10), At(2024, 3, 3, 10), 2, 0, 0, 0, 48, 2880},
        {"two days back", At(2024, 3, 3, 10), At(2024, 3, 1, 10), -2, 0, 0, 0, -48, -2880},
        {"thirteen days", At(2024, 3, 1), At(2024, 3, 14), 13, 1, 0, 0, 312, 18720},
        {"thirteen days back", At(2024, 3, 14), At(2024, 3, 1), -13, -1, 0, 0, -312, -18720},
        {"end of month to leap day", At(2024, 1, 31, 9), At(2024, 2, 29, 9), 29, 4, 1, 0, 696, 41760},
        {"a year less a second", At(2023, 3, 5), At(2024, 3, 4, 23, 59, 59), 365, 52, 11, 0, 8783, 527039},
        // The day that loses an hour still counts as one day, and 23 elapsed hours.
        {"over the spring change", At(2024, 3, 30, 12), At(2024, 3, 31, 12), 1, 0, 0, 0, 23, 1380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.to.DaysSince(c.from), c.days);
        EXPECT_EQ(c.to.WeeksSince(c.from), c.weeks);
        EXPECT_EQ(c.to.MonthsSince(c.from), c.months);
        EXPECT_EQ(c.to.YearsSince(c.from), c.years);
        EXPECT_EQ(c.to.HoursSince(c.from), c.hours);
        EXPECT_EQ(c.to.MinutesSince(c.from), c.minutes);
    }
}

TEST_F(STimeArithmeticTest, SecondDifferencesKeepOrTruncateTheFraction)
{
    const STime start(1000.0);
    const STime end(1090.7);
    // The minus operator cuts 90.7 to whole seconds, towards zero in both directions; rounding
    // down would give -91 for the reverse.
    EXPECT_EQ(end - start, 90);
    EXPECT_EQ(start - end, -90);
    EXPECT_DOUBLE_EQ(end.SecondsSince(start), 90.7);
    // The never value answers 0 here, just as 1 January 1970 UTC does, so a caller needs IsNever
    // to tell them apart.
    EXPECT_EQ(STime::Never().SecondsSince1970(), 0.0);
    EXPECT_DOUBLE_EQ(STime(kMoment - 12.5).SecondsAgo(), 12.5);
    EXPECT_EQ(STime(1.0).AddSeconds(0.25).SecondsSince1970(), 1.25);
}

TEST_F(STimeArithmeticTest, GetComponentsBetweenTwoDatesSplitsLargestUnitFirst)
{
    // One year and two months lead from 15 January 2023 08:00 to 15 March 2024 08:00, which leaves
    // 5 days and 2 hours. Unlike DaysSince or HoursSince, each number is what the larger units
    // leave over.
    const STime::Components difference = STime::GetComponents(
        STime::kYear | STime::kMonth | STime::kDay | STime::kHour, At(2023, 1, 15, 8), At(2024, 3, 20, 10));
    EXPECT_EQ(difference.year, 1);
    EXPECT_EQ(difference.month, 2);
    EXPECT_EQ(difference.day, 5);
    EXPECT_EQ(difference.hour, 2);
}

TEST_F(STimeArithmeticTest, FieldReplacementCarriesAndKeepsTheEra)
{
    struct Case {
        const char* name;
        STime result;
        STime expected;
    };
    // Values out of range carry into the next larger field: 31 February 2023 is three days past
    // the 28th, hence 3 March. ForYear counts within the date's own era, so 2000 on a date in 44
    // BC gives 2000 BC, which At writes as -1999. SetTime with two numbers keeps the 42 seconds.
    const Case cases[] = {
        {"February 31", At(2023, 1, 31).ForMonth(2), At(2023, 3, 3)},
        {"day 0", At(2024, 3, 15).ForDay(0), At(2024, 2, 29)},
        {"month 13", At(2023, 5, 5).ForMonth(13), At(2024, 1, 5)},
        {"hour 24", At(2024, 3, 5, 9).ForHour(24), At(2024, 3, 6)},
        {"year", At(2024, 3, 5, 9, 8, 7).ForYear(1999), At(1999, 3, 5, 9, 8, 7)},
        {"year before the common era", At(-43, 3, 15).ForYear(2000), At(-1999, 3, 15)},
        {"minute", At(2024, 3, 5, 9, 8, 7).ForMinute(30), At(2024, 3, 5, 9, 30, 7)},
        {"second", At(2024, 3, 5, 9, 8, 7).ForSecond(-1), At(2024, 3, 5, 9, 7, 59)},
        {"hour and minute", At(2024, 3, 5, 8, 15, 42).SetTime(10, 30), At(2024, 3, 5, 10, 30, 42)},
        {"hour, minute, second", At(2024, 3, 5, 8, 15, 42).SetTime(10, 30, 5), At(2024, 3, 5, 10, 30, 5)},
        {"fraction dropped", STime(At(2024, 3, 5).SecondsSince1970() + 0.5).ForDay(5), At(2024, 3, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.ISO8601DateString(), c.expected.ISO8601DateString());
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST_F(STimeArithmeticTest, AddMovesByAnAmountOfUnitsWrittenAsText)
{
    // A fraction of a second shows which results went through the fields.
    const STime base(At(2024, 3, 5, 14, 7, 9).SecondsSince1970() + 0.25);
    const STime whole = At(2024, 3, 5, 14, 7, 9);
    struct Case {
        std::string text;
        STime expected;
    };
    // A sign, or a known unit in lower case, makes the number count: "+3" means three days, while
    // "3" and "1 Month" add nothing. Those two still pass through the fields and lose the quarter
    // second. Text that starts with neither a number nor a sign, such as "#3 days", hands back
    // base with its fraction.
    const Case cases[] = {
        {"+3 days", At(2024, 3, 8, 14, 7, 9)},
        {"3 days", At(2024, 3, 8, 14, 7, 9)},
        {"+3", At(2024, 3, 8, 14, 7, 9)},
        {"  + 3 day", At(2024, 3, 8, 14, 7, 9)},
        {"3 days ago", At(2024, 3, 8, 14, 7, 9)},
        {"- -3 days", At(2024, 3, 8, 14, 7, 9)},
        {"-2 weeks", At(2024, 2, 20, 14, 7, 9)},
        {"+1 week", At(2024, 3, 12, 14, 7, 9)},
        {"2 months", At(2024, 5, 5, 14, 7, 9)},
        {"-1 year", At(2023, 3, 5, 14, 7, 9)},
        {"+2 hours", At(2024, 3, 5, 16, 7, 9)},
        {"-10 minutes", At(2024, 3, 5, 13, 57, 9)},
        {"-", whole},
        {"3", whole},
        {"1 Month", whole},
        {"5 seconds", whole},
        {"3.5 days", whole},
        {"", base},
        {"days", base},
        {"   ", base},
        {"#3 days", base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base.Add(c.text), c.expected) << base.Add(c.text).ISO8601DateString();
    }
}

TEST_F(STimeArithmeticTest, AddOnTheWallClockAndOnNever)
{
    // The month becomes 2 and 31 February carries to 3 March. MonthsSince already counts 31
    // January to 29 February as one month, so the two are not exact inverses at month ends.
    EXPECT_EQ(At(2023, 1, 31).Add("1 month"), At(2023, 3, 3));
    // Hours move the wall clock, not the elapsed time, across the spring change.
    EXPECT_EQ(At(2024, 3, 31, 1).Add("+2 hours"), At(2024, 3, 31, 3));
    EXPECT_DOUBLE_EQ(At(2024, 3, 31, 3).SecondsSince(At(2024, 3, 31, 1)), 3600.0);
    EXPECT_TRUE(STime::Never().Add("+2 days").IsNever());
    // The amount does not fit in a 64-bit integer; the outcome is the never value, not a
    // wrapped-around date.
    EXPECT_TRUE(At(2024, 3, 5).Add("+99999999999999999999 days").IsNever());
}

TEST_F(STimeArithmeticTest, CompactTimesOfDay)
{
    // The 42.5 seconds show whether a text was read: a time taken from it clears them, and a text
    // that is not read returns base as it was.
    const STime base(At(2024, 3, 5, 8, 15, 42).SecondsSince1970() + 0.5);
    struct Case {
        std::string text;
        STime expected;
    };
    // The last two digits of 930 are minutes, and p adds 12 hours to give 21:30 but leaves 12
    // alone. Minutes past 59 carry: 975 is 9 hours and 75 minutes, or 10:15.
    const Case cases[] = {
        {"9", At(2024, 3, 5, 9)},
        {"930", At(2024, 3, 5, 9, 30)},
        {"930p", At(2024, 3, 5, 21, 30)},
        {"930 P", At(2024, 3, 5, 21, 30)},
        {"1230", At(2024, 3, 5, 12, 30)},
        {"12p", At(2024, 3, 5, 12)},
        {"9a", At(2024, 3, 5, 9)},
        {"12a", At(2024, 3, 5, 12)},
        {"975", At(2024, 3, 5, 10, 15)},
        {"0", At(2024, 3, 5)},
        {"100", base},
        {"2400", base},
        {"", base},
        {"p9", base},
        {"99999999999999999999", base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base.InformalTimeAbbreviation(c.text), c.expected);
    }
}

TEST_F(STimeArithmeticTest, TimesOfDayFromText)
{
    const STime base(At(2024, 3, 5, 8, 15, 42).SecondsSince1970() + 0.5);
    struct Case {
        std::string text;
        STime expected;
    };
    // AM and PM count when written wholly in upper or lower case, not as "p.m." or "Pm". An hour
    // already past 12 stays as it is under pm, and 12:15 am becomes 0:15. Text without a colon,
    // like "930p", gets the same result as from InformalTimeAbbreviation.
    const Case cases[] = {
        {"9:30", At(2024, 3, 5, 9, 30)},
        {"9:30pm", At(2024, 3, 5, 21, 30)},
        {"9:30 PM", At(2024, 3, 5, 21, 30)},
        {"12:15 am", At(2024, 3, 5, 0, 15)},
        {"12:15 pm", At(2024, 3, 5, 12, 15)},
        {"14:30 pm", At(2024, 3, 5, 14, 30)},
        {"9:30 p.m.", At(2024, 3, 5, 9, 30)},
        {"9:30 Pm", At(2024, 3, 5, 9, 30)},
        {"at 7:05:30 PM", At(2024, 3, 5, 19, 5, 30)},
        {"at7:05:30 PM", At(2024, 3, 5, 19, 5, 30)},
        {"(7:05:30 PM", At(2024, 3, 5, 19, 5, 30)},
        {"25:00", At(2024, 3, 6, 1)},
        {"x:30", At(2024, 3, 5)},
        {":30", base},
        {"930p", At(2024, 3, 5, 21, 30)},
        {"", base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base.SetTime(std::string_view(c.text)), c.expected);
    }
}

TEST_F(STimeArithmeticTest, NearnessToTheNextDaylightSavingChange)
{
    const STime change(kSpringForward);
    // The limit is in days, applies on both sides of the change and includes its boundary: 86400
    // seconds before is within 1 day but not within 0.5.
    EXPECT_TRUE(change.IsNearDaylightSavingsTime(0));
    EXPECT_FALSE(change.AddSeconds(1).IsNearDaylightSavingsTime(0));
    EXPECT_TRUE(change.AddSeconds(-86400).IsNearDaylightSavingsTime(1));
    EXPECT_FALSE(change.AddSeconds(-86400).IsNearDaylightSavingsTime(0.5));
    EXPECT_TRUE(change.AddSeconds(2 * 86400).IsNearDaylightSavingsTime(2));
    // The change is taken after the current moment, not after the date.
    EXPECT_FALSE(At(2024, 10, 27, 3).IsNearDaylightSavingsTime(1));
    // Japan has no clock change ahead, so even a huge limit finds nothing near.
    DateFormatterUtilities::SetSystemSettings("Asia/Tokyo", "en_US");
    EXPECT_FALSE(change.IsNearDaylightSavingsTime(1e9));
}

} // namespace
