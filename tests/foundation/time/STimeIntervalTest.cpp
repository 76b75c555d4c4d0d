/*
 * Checks reading durations from text, writing them back, and splitting them into days, hours,
 * minutes and seconds. An interval is a signed number of seconds, which FromString parses and
 * ToString formats. The standard form is checked as a round trip through both, while the locale
 * forms need fixed settings because their words follow the region.
 */
#include "foundation/time/STimeInterval.h"
#include "foundation/time/DateFormatterUtilities.h"
#include "tests/foundation/time/FixedDateSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(STimeIntervalTest, ReadsDurationTexts)
{
    struct Case {
        const char* text;
        double seconds;
    };
    // One colon separates minutes and seconds; a second one puts hours in front. A bare number
    // after a unit takes the next smaller unit: 2h30 has 30 minutes, 2h30m15 has 15 seconds. Text
    // that cannot be read gives 0, the same as empty text.
    const Case cases[] = {
        {"90", 90},
        {"90.9", 90},
        {"-90", -90},
        {" -90", -90},
        {"1:30", 90},
        {"1:30:00", 5400},
        {"0:00:05", 5},
        {"-1:30", -90},
        {"2h30m", 9000},
        {"2h30m15", 9015},
        {"2h30", 9000},
        {"2 hours", 7200},
        {"2 hours 30 minutes", 7200},
        {"30m", 1800},
        {"45s", 2700},
        {"3d", 3 * 86400},
        {"3 days", 3 * 86400},
        {"3 days 4", 3 * 86400 + 4 * 3600},
        {"3 days 04:05:06", 3 * 86400 + 4 * 3600 + 5 * 60 + 6},
        {"3 days 04:05", 3 * 86400 + 4 * 60 + 5},
        {"1d2h", 86400 + 7200},
        {"", 0},
        {"soon", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(STimeInterval::FromString(c.text).Seconds(), c.seconds);
        EXPECT_EQ(STimeInterval(std::string_view(c.text)), STimeInterval(c.seconds));
    }
}

TEST(STimeIntervalTest, StandardTextsReadBackToTheSameSeconds)
{
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {307, "05:07"},
        {3723, "01:02:03"},
        {86400, "1 day 00:00:00"},
        {86400 + 7200 + 180 + 4, "1 day 02:03:04"},
        {180000, "2 days 02:00:00"},
        {-30, "-00:30"},
        {-86401, "-1 day 00:00:01"},
        {59.5, "01:00"},
        {-0.4, "00:00"},
        {0, "00:00"},
        {1000 * 86400.0, "1000 days 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const STimeInterval interval(c.seconds);
        EXPECT_EQ(interval.ToString(), c.text);
        EXPECT_EQ(interval.ToString("x"), c.text);
        EXPECT_EQ(interval.ToString("ll"), c.text);
        // The text holds whole seconds, so 59.5 reads back as 60. Adding 0.0 turns the negative
        // zero from rounding -0.4 into a plain one.
        EXPECT_EQ(STimeInterval::FromString(interval.ToString()).Seconds(), std::round(c.seconds) + 0.0);
    }
}

TEST(STimeIntervalTest, PartsOfTheMagnitude)
{
    // Each part is what the larger units leave: 90000 seconds are 1 day and 1 hour, not 25 hours.
    const STimeInterval dayAndHour(90000);
    EXPECT_EQ(dayAndHour.AsDays(), 1);
    EXPECT_EQ(dayAndHour.AsHours(), 1);
    const STimeInterval back(-(86400 + 3600 + 60 + 1));
    EXPECT_EQ(back.AsDays(), 1);
    EXPECT_EQ(back.AsHours(), 1);
    EXPECT_EQ(back.AsMinutes(), 1);
    EXPECT_EQ(back.AsSeconds(), 1);
    EXPECT_EQ(STimeInterval(-172800).AsDays(), 2);
    // The value is rounded to 120 before it is split, which gives 2 minutes and 0 seconds.
    EXPECT_EQ(STimeInterval(119.5).AsMinutes(), 2);
    EXPECT_EQ(STimeInterval(119.5).AsSeconds(), 0);
}

TEST(STimeIntervalTest, LocaleTextsShowAtMostTwoUnits)
{
    const FixedDateSettings settings("UTC", "en_US", 0);
    EXPECT_EQ(STimeInterval(3723).ToString("l"), "1:02");
    EXPECT_EQ(STimeInterval(3723).ToString("L"), "1 hour, 2 minutes");
    // A unit that is zero is skipped, so seconds take the second place here.
    EXPECT_EQ(STimeInterval(3603).ToString("L"), "1 hour, 3 seconds");
    EXPECT_EQ(STimeInterval(-90061).ToString("L"), "-1 day, 1 hour");
    EXPECT_EQ(STimeInterval(0).ToString("L"), "0 seconds");
    // This region overrides the en_US given above until the destructor of settings clears it.
    DateFormatterUtilities::Get().RegionCode("de_DE");
    EXPECT_EQ(STimeInterval(3723).ToString("L"), "1 Stunde, 2 Minuten");
    EXPECT_EQ(STimeInterval(3723).ToString("l"), "1:02");
}

} // namespace
