/*
 * Checks the search for a date phrase inside running text. Find passes the text and the components
 * of the current time to FirstMatch, which gives either nothing or a completed date with the
 * phrase's start and length. Zone, locale and clock are fixed for each test, so that "tomorrow" or
 * "last Fri." has one right answer.
 */
#include "foundation/time/DateDetector.h"

#include "tests/foundation/time/FixedDateSettings.h"

#include <gtest/gtest.h>

namespace {

// Wednesday 6 March 2024, 14:07:09 in Berlin (UTC+1; summer time starts on 31 March).
constexpr double kWednesdayAfternoon = 1709730429;

class DateDetectorTest : public ::testing::Test {
protected:
    std::optional<DateDetector::Match> Find(std::string_view text) const
    {
        return detector_.FirstMatch(text, STime::Now().GetComponents());
    }

    // Declared before the detector, so the settings are in force while it is built and until it is
    // gone.
    FixedDateSettings settings_{"Europe/Berlin", "en_US", kWednesdayAfternoon};
    DateDetector detector_;
};

struct Found {
    int year, month, day, hour, minute, second;
};

// The time of day depends on the phrase. A stated time is used with missing seconds as zero, a
// shift such as "in 3 days" keeps the clock's 14:07:09, and a named calendar date without a time
// starts at midnight.
TEST_F(DateDetectorTest, ReadsPhrasesRelativeToNow)
{
    struct Case {
        const char* text;
        Found date;
    };
    // Today is a Wednesday, so "this Wed" is today, while "next" and "last" move a full week, to
    // 13 March and 28 February. Days are counted on the calendar: "in 30 days" passes the change
    // to summer time and still gives 14:07:09, where 30 times 86400 seconds would give 15:07:09.
    const Case cases[] = {
        {"next Tuesday at 5pm", {2024, 3, 12, 17, 0, 0}},
        {"next Wednesday", {2024, 3, 13, 14, 7, 9}},
        {"last wednesday", {2024, 2, 28, 14, 7, 9}},
        {"last Fri.", {2024, 3, 1, 14, 7, 9}},
        {"this Friday", {2024, 3, 8, 14, 7, 9}},
        {"this Wed", {2024, 3, 6, 14, 7, 9}},
        {"in 3 days", {2024, 3, 9, 14, 7, 9}},
        {"in a week", {2024, 3, 13, 14, 7, 9}},
        {"in two hours", {2024, 3, 6, 16, 7, 9}},
        {"in 30 days", {2024, 4, 5, 14, 7, 9}},
        {"3 days ago", {2024, 3, 3, 14, 7, 9}},
        {"2 weeks from now", {2024, 3, 20, 14, 7, 9}},
        {"next month", {2024, 4, 6, 14, 7, 9}},
        {"last year", {2023, 3, 6, 14, 7, 9}},
        {"see you tomorrow at noon", {2024, 3, 7, 12, 0, 0}},
        {"lunch today @ 12:30", {2024, 3, 6, 12, 30, 0}},
        {"at 5pm tomorrow", {2024, 3, 7, 17, 0, 0}},
        {"5pm", {2024, 3, 6, 17, 0, 0}},
        {"5 p.m.", {2024, 3, 6, 17, 0, 0}},
        {"12am", {2024, 3, 6, 0, 0, 0}},
        {"12 PM", {2024, 3, 6, 12, 0, 0}},
        {"17:30", {2024, 3, 6, 17, 30, 0}},
        {"call at 9:05:30 pm", {2024, 3, 6, 21, 5, 30}},
        {"midnight", {2024, 3, 6, 0, 0, 0}},
        {"Dinner on March 5 at 7pm", {2024, 3, 5, 19, 0, 0}},
        {"party on the 5th of April, 2025", {2025, 4, 5, 0, 0, 0}},
        {"due by Dec. 24", {2024, 12, 24, 0, 0, 0}},
        {"meeting Jan 31st 2025 at 9:15am", {2025, 1, 31, 9, 15, 0}},
        {"on 2 June 7:45", {2024, 6, 2, 7, 45, 0}},
        {"March 5", {2024, 3, 5, 0, 0, 0}},
        {"5 March at 10:30", {2024, 3, 5, 10, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto match = Find(c.text);
        // Stops the test at a row without a match, as the optional is dereferenced below.
        ASSERT_TRUE(match.has_value());
        const Found& d = c.date;
        // The constructor takes the month first, unlike Found, which starts with the year.
        const STime expected(d.month, d.day, d.year, d.hour, d.minute, d.second);
        const STime found = STime::FromComponents(match->date);
        EXPECT_EQ(found.ISO8601DateString(), expected.ISO8601DateString());
    }
}

TEST_F(DateDetectorTest, LeavesTheTranslatorsOwnFormsAlone)
{
    // Nothing may be picked out of these texts even where a part would do alone, such as "noon" in
    // "March 32 at noon" or "10:15" after the slashed date.
    const char* const texts[] = {
        "",
        "hello",
        "March 5, 2024", // a date that opens the text with its year
        "5 March 2024",
        "5 March + 2 days", // or with an offset
        "5 March 24",
        "Friday", // a weekday alone
        "next", // no weekday or unit after it
        "3/5/2024 10:15", // a time after other digits belongs to their date
        "2024",
        "5", // a bare number is no time
        "13:75",
        "25pm",
        "in 3 apples",
        "3 days", // no direction
        "March 32 at noon",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Find(text).has_value());
    }
}

TEST_F(DateDetectorTest, TellsWhereThePhraseStands)
{
    const std::string_view text = "Dinner on March 5 at 7pm, then home";
    const auto match = Find(text);
    ASSERT_TRUE(match.has_value());
    // The match starts at 10 and is 14 long: "on" is left out, and so is the comma.
    EXPECT_EQ(text.substr(match->start, match->length), "March 5 at 7pm");

    const std::string_view first = "in 2 days or 3 days ago";
    // Both halves are phrases; the one that stands first in the text wins.
    const auto earliest = Find(first);
    ASSERT_TRUE(earliest.has_value());
    EXPECT_EQ(first.substr(earliest->start, earliest->length), "in 2 days");
}

} // namespace
