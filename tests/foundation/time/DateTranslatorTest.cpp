#include "foundation/time/DateTranslator.h"

#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/NoteContext.h"
#include "tests/foundation/time/FixedDateSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wednesday 6 March 2024, 14:07:09 in Berlin (UTC+1; summer time starts on 31 March).
constexpr double kWednesdayAfternoon = 1709730429;
constexpr const char* kZone = "Europe/Berlin";

constexpr const char* kNoDate = nullptr;
// The German column repeats the English one.
constexpr const char* kSame = "=";

// The ISO text of the date read, or "no date".
std::string Read(std::string_view text, const Node* note = nullptr)
{
    DateTranslator translator(text, note);
    return translator.IsValid() ? translator.GetTime().ISO8601DateString() : "no date";
}

struct Case {
    const char* text;
    const char* english; // under en_US
    const char* german; // under de_DE
};

// The forms of free text, each under both locales; where the locale takes part (its
// formats, weekday and month names) the German column says what it changes.
const Case kCases[] = {
    // never and the keywords
    {"never", "never", kSame},
    {"Never", "never", kSame},
    {"never again", "never", kSame},
    {"NEVER", kNoDate, kSame},
    {"today", "2024-03-06T14:07:09+01:00", kSame},
    {"Today", "2024-03-06T14:07:09+01:00", kSame},
    {"now", "2024-03-06T14:07:09+01:00", kSame},
    {"nowhere", "2024-03-06T14:07:09+01:00", kSame},
    {"tomorrow", "2024-03-07T14:07:09+01:00", kSame},
    {"yesterday 8:30", "2024-03-05T08:30:00+01:00", kSame},
    {"today 5pm", "2024-03-06T17:00:00+01:00", kSame},
    {"tomorrow at 5pm", "2024-03-07T17:00:00+01:00", kSame},
    {"today + 3 days", "2024-03-09T14:07:09+01:00", kSame},
    {"today +1 month", "2024-04-06T14:07:09+02:00", kSame},
    // attribute references without a context note start from now
    {"$Due+2 days", "2024-03-08T14:07:09+01:00", kSame},
    {"$Due", "2024-03-06T14:07:09+01:00", kSame},
    // weekday names (today is a Wednesday)
    {"Friday", "2024-03-08T14:07:09+01:00", kNoDate},
    {"Wednesday", "2024-03-13T14:07:09+01:00", kNoDate},
    {"Fri 5pm", "2024-03-08T17:00:00+01:00", kNoDate},
    {"F", "2024-03-08T14:07:09+01:00", kSame},
    {"S", "2024-03-10T14:07:09+01:00", kSame},
    {"T", "2024-03-12T14:07:09+01:00", kNoDate},
    {"fri.", "2024-03-08T14:07:09+01:00", kNoDate},
    {"Thurs", "2024-03-07T14:07:09+01:00", kNoDate},
    {"thurs", kNoDate, kSame},
    {"Freitag", kNoDate, "2024-03-08T14:07:09+01:00"},
    {"Do.", kNoDate, "2024-03-07T14:07:09+01:00"},
    // ISO 8601, read as local time whatever the offset
    {"2024-03-05", "2024-03-05T00:00:00+01:00", kSame},
    {"2024-3-5", "2024-03-05T00:00:00+01:00", kSame},
    {"2024-03-05T14:30", "2024-03-05T14:30:00+01:00", kSame},
    {"2024-03-05T14:30:15", "2024-03-05T14:30:15+01:00", kSame},
    {"2024-03-05T14:30:00Z", "2024-03-05T14:30:00+01:00", kSame},
    {"2024-07-01T09:00:00+05:30", "2024-07-01T09:00:00+02:00", kSame},
    {"2024-03-05, 2:30 pm", "2024-03-05T14:30:00+01:00", kSame},
    {"2024-03-05 12:30 pm", "2024-03-05T12:30:00+01:00", kSame},
    {"2024-03-05 12:30 am", "2024-03-05T00:30:00+01:00", kSame},
    {"2024-03-05 11:30 p", "2024-03-05T23:30:00+01:00", kSame},
    {"2024-02-30", "2024-03-01T00:00:00+01:00", kSame},
    {"2024-03-31T02:30", "2024-03-31T03:30:00+02:00", kSame},
    // the locale's own formats
    {"March 5, 2024", "2024-03-05T14:07:09+01:00", kNoDate},
    {"5. März 2024", kNoDate, "2024-03-05T14:07:09+01:00"},
    {"March 5, 2024 + 2 days", "2024-03-07T14:07:09+01:00", kNoDate},
    {"5. März 2024 + 2 days", kNoDate, "2024-03-07T14:07:09+01:00"},
    // years and timestamps
    {"2024", "2024-06-15T00:00:00+02:00", kSame},
    {"2024.7", "2024-06-15T00:00:00+02:00", kSame},
    {" 1999 ", "1999-06-15T00:00:00+02:00", kSame},
    {"2499", "2499-06-15T00:00:00+02:00", kSame},
    {"2500", "1970-01-01T01:41:40+01:00", kSame},
    {"-35000", "1969-12-31T15:16:40+01:00", kSame},
    {"1700000000", "2023-11-14T23:13:20+01:00", kSame},
    {"20240305", "1970-08-23T07:18:25+01:00", kSame},
    {"0", "never", kSame},
    {"", "never", kSame},
    {"   ", "never", kSame},
    // slash dates, month first
    {"3/5/2024 noon", "2024-03-05T00:00:00+01:00", kSame},
    {"3/5", "2024-03-05T12:00:00+01:00", kSame},
    {"3/2024", "2024-03-01T12:00:00+01:00", kSame},
    {"3/0/2024", "2024-02-29T12:00:00+01:00", kSame},
    {"3/32/2024", kNoDate, kSame},
    // month names
    {"March 2024", "2024-03-01T00:00:00+01:00", kNoDate},
    {"March 5", "2024-03-05T00:00:00+01:00", kSame},
    {"5 March + 2 days", "2000-03-07T00:00:00+01:00", kNoDate},
    {"March 5, 2024 3:30 pm", "2024-03-05T15:30:00+01:00", kNoDate},
    {"March 5, 2024 at 5pm", "2024-03-05T00:00:00+01:00", kNoDate},
    {"March 5, 2024 12:00 am", "2024-03-05T00:00:00+01:00", kNoDate},
    {"march 5, 2024", "2024-03-05T14:07:09+01:00", kNoDate},
    {"Mar. 5, 2024", kNoDate, kSame},
    {"5 March 2024 5:30 pm", "2024-03-05T17:30:00+01:00", kNoDate},
    {"5 March 2024 5.30", "2024-03-05T00:00:00+01:00", kNoDate},
    {"5 March 2024 + 2 days", "2024-03-07T00:00:00+01:00", kNoDate},
    {"12 March 2024 - 3 days", "2024-03-09T00:00:00+01:00", kNoDate},
    {"5 March 39", "2039-03-05T00:00:00+01:00", kNoDate},
    {"5 March 40", "1940-03-05T00:00:00+01:00", kNoDate},
    {"5 March 2024 10:30", "2024-03-05T10:30:00+01:00", kNoDate},
    {"5 März 2024 10:30", kNoDate, "2024-03-05T10:30:00+01:00"},
    // phrases of the detector
    {"next Tuesday at 5pm", "2024-03-12T17:00:00+01:00", kSame},
    {"in 3 days", "2024-03-09T14:07:09+01:00", kSame},
    {"in 4 weeks", "2024-04-03T14:07:09+02:00", kSame},
    {"3 days ago", "2024-03-03T14:07:09+01:00", kSame},
    {"Dinner on March 5 at 7pm", "2024-03-05T19:00:00+01:00", kSame},
    {"TOMORROW at noon", "2024-03-07T12:00:00+01:00", kSame},
    {"17:30", "2024-03-06T17:30:00+01:00", kSame},
    {"5p", "2024-03-06T17:00:00+01:00", kSame},
    {"in 3 days BC", kNoDate, kSame},
    // no date at all
    {"hello", kNoDate, kSame},
    {"99:99", kNoDate, kSame},
    // the locale's formats read strictly, no field carried out of its range, but with one
    // digit or two for the day, month and hour
    {"13/5/2024", kNoDate, kSame},
    {"2024-13-01", kNoDate, kSame},
    {"24-03-05", kNoDate, kSame},
    {"5.3.24", kNoDate, "2024-03-05T14:07:09+01:00"},
    {"05.03.24", kNoDate, "2024-03-05T14:07:09+01:00"},
    {"5.3.2024", kNoDate, "2024-03-05T14:07:09+01:00"},
    {"5.3.24, 9:15", kNoDate, "2024-03-05T09:15:00+01:00"},
    {"30.2.24", kNoDate, kSame},
    {"5.13.24", kNoDate, kSame},
    {"3/5/24", "2024-03-05T14:07:09+01:00", "2024-03-05T12:00:00+01:00"},
    {"3/5/2024 10:15", "2024-03-05T10:15:00+01:00", kSame},
    // two-digit years fall within 80 years before the system's now
    {"3/5/45", "1945-03-05T14:07:09+01:00", "1945-03-05T12:00:00+01:00"},
};

void ExpectTable(const char* locale)
{
    const bool english = std::string_view(locale) == "en_US";
    const FixedDateSettings settings(kZone, locale, kWednesdayAfternoon);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(locale) + ": \"" + c.text + "\"");
        const char* expected = english || c.german == kSame ? c.english : c.german;
        EXPECT_EQ(Read(c.text), expected == kNoDate ? "no date" : expected);
    }
}

TEST(DateTranslator, ReadsTheFormsOfFreeTextInEnglish) { ExpectTable("en_US"); }

TEST(DateTranslator, ReadsTheFormsOfFreeTextInGerman) { ExpectTable("de_DE"); }

TEST(DateTranslator, ReadsDatesBeforeTheCommonEra)
{
    const FixedDateSettings settings(kZone, "en_US", kWednesdayAfternoon);
    struct Era {
        const char* text;
        int year, month, day, hour;
    };
    const Era cases[] = {
        {"-0043-03-15", -43, 3, 15, 0},
        {"44 BC", -44, 6, 15, 0},
        {"44 BCE", -44, 6, 15, 0},
        {"-500", -501, 6, 15, 0},
        {"-34999", -35000, 6, 15, 0},
        {"0.5", -1, 6, 15, 0},
        {"3/15/44 BC", -44, 3, 15, 0},
        {"5 March 44 BC", -44, 3, 5, 0},
    };
    for (const Era& c : cases) {
        SCOPED_TRACE(c.text);
        DateTranslator translator(c.text);
        ASSERT_TRUE(translator.IsValid());
        const STime date = translator.GetTime();
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
        EXPECT_EQ(date.Hour(), c.hour);
    }
}

// A stand-in note: the reader below answers by attribute name only.
const Node* const kNote = reinterpret_cast<const Node*>(&kWednesdayAfternoon);

class AttributeReferenceTest : public ::testing::Test {
protected:
    AttributeReferenceTest()
    {
        NoteContext::SetReader([](const Node* note, std::string_view attribute) -> std::string {
            if (note != kNote)
                return "wrong note";
            if (attribute == "Due")
                return "2024-03-05T10:00:00+01:00";
            if (attribute == "Other")
                return "$Due+1 day";
            return "not a date";
        });
    }
    ~AttributeReferenceTest() override { NoteContext::SetReader({}); }

    FixedDateSettings settings_{kZone, "en_US", kWednesdayAfternoon};
};

TEST_F(AttributeReferenceTest, ReadsTheNotesAttributeWithAnOffset)
{
    EXPECT_EQ(Read("$Due", kNote), "2024-03-05T10:00:00+01:00");
    EXPECT_EQ(Read("$Due+2 days", kNote), "2024-03-07T10:00:00+01:00");
    EXPECT_EQ(Read("$Due -1 week", kNote), "2024-02-27T10:00:00+01:00");
    // No time of day is read in this form.
    EXPECT_EQ(Read("$Due 5pm", kNote), "2024-03-05T10:00:00+01:00");
    EXPECT_EQ(Read("$Nothing", kNote), "never");
    EXPECT_EQ(Read("$Nothing+2 days", kNote), "never");
    // The value is read without the note, so its own reference starts from now.
    EXPECT_EQ(Read("$Other", kNote), "2024-03-07T14:07:09+01:00");
    EXPECT_EQ(STime::For("$Due+1 day", kNote).ISO8601DateString(), "2024-03-06T10:00:00+01:00");
    EXPECT_EQ(STime::For("$Due+1 day").ISO8601DateString(), "2024-03-07T14:07:09+01:00");
}

TEST_F(AttributeReferenceTest, ReadsNothingWithoutTheModelsReader)
{
    NoteContext::SetReader({});
    EXPECT_EQ(NoteContext::GetString(kNote, "Due"), "");
    EXPECT_EQ(Read("$Due", kNote), "never");
}

TEST(DateTranslator, CachesOnlyWholeDatesNotRelativeOnes)
{
    const FixedDateSettings settings(kZone, "en_US", kWednesdayAfternoon);
    DateFormatterUtilities& cache = DateFormatterUtilities::Get();
    const auto cached = [&cache](std::string_view text) {
        bool found = false;
        cache.CachedString(text, found);
        return found;
    };
    Read("2024-03-05T14:30");
    Read("3/5/24");
    Read("today");
    Read("Friday");
    Read("in 3 days");
    EXPECT_TRUE(cached("2024-03-05T14:30"));
    EXPECT_TRUE(cached("3/5/24"));
    EXPECT_FALSE(cached("today"));
    EXPECT_FALSE(cached("Friday"));
    EXPECT_FALSE(cached("in 3 days"));

    // Later on, relative texts move with the clock; a cached date-only text keeps the
    // clock time it was first read at.
    FixedDateSettings::SetNow(kWednesdayAfternoon + 3600);
    EXPECT_EQ(Read("today"), "2024-03-06T15:07:09+01:00");
    EXPECT_EQ(Read("3/5/24"), "2024-03-05T14:07:09+01:00");
    // A cached text is answered before any form is tried.
    cache.AddToCache("not a date at all", STime(3, 1, 2020));
    EXPECT_EQ(Read("not a date at all"), "2020-03-01T00:00:00+01:00");
}

TEST(DateTranslator, ReadsNamesAndOrderInTheRegionsLocale)
{
    const FixedDateSettings settings(kZone, "en_US", kWednesdayAfternoon);
    DateTranslator names("");
    EXPECT_EQ(names.LongWeekday(0), "Sunday");
    EXPECT_EQ(names.Weekday(7), "Sun");
    EXPECT_EQ(names.ShortWeekday(6), "S");
    EXPECT_EQ(names.LongMonthName(14), "March");
    EXPECT_EQ(names.MonthName(11), "Dec");

    STime::SetRegionCode("en_GB");
    EXPECT_EQ(STime::GetRegionCode(), "en_GB");
    // Day first in that region, with or without leading zeros.
    EXPECT_EQ(Read("05/03/2024"), "2024-03-05T14:07:09+01:00");
    EXPECT_EQ(Read("5/3/2024"), "2024-03-05T14:07:09+01:00");
    STime::SetRegionCode("de_DE");
    EXPECT_EQ(Read("Freitag"), "2024-03-08T14:07:09+01:00");
    EXPECT_EQ(DateTranslator("").LongMonthName(2), "März");
    // "0" is the user's own locale again.
    STime::SetRegionCode("0");
    EXPECT_EQ(STime::GetRegionCode(), "");
    EXPECT_EQ(Read("Freitag"), "no date");
}

TEST(DateTranslator, KeepsItsFlagsAndOutcome)
{
    const FixedDateSettings settings(kZone, "en_US", kWednesdayAfternoon);
    DateTranslator slash("3/5 12:30");
    EXPECT_TRUE(slash.IsValid());
    EXPECT_TRUE(slash.HasColon());
    EXPECT_TRUE(slash.HasSlash());
    EXPECT_FALSE(slash.IsNumber());

    DateTranslator number(" -12.5 ");
    EXPECT_TRUE(number.IsValid());
    EXPECT_TRUE(number.IsNumber());
    DateTranslator points("1.2.3");
    points.IsValid();
    EXPECT_FALSE(points.IsNumber());

    // The outcome is fixed by the first translation.
    DateTranslator today("today");
    const STime first = today.GetTime();
    FixedDateSettings::SetNow(kWednesdayAfternoon + 60);
    EXPECT_EQ(today.GetTime(), first);
    EXPECT_EQ(today.GetTimeDirectly(), first);

    // The translator's own For answers the current moment for no date; STime's, never.
    EXPECT_EQ(DateTranslator::For("hello"), STime::Now());
    EXPECT_TRUE(STime::For("hello").IsNever());
}

// Text from outside may hold a digit run of any length; one longer than a date can
// have is refused before the locale's number parsing, which is slow on such runs.
TEST(DateTranslator, RefusesTextWithALongRunOfDigits)
{
    const FixedDateSettings settings(kZone, "en_US", kWednesdayAfternoon);
    const auto zeros = [](int count) { return std::string(static_cast<size_t>(count), '0'); };
    std::string arabicIndic;
    for (int i = 0; i <= DateTranslator::kMaxDigitRun; ++i)
        arabicIndic += "\u0660";
    struct DigitCase {
        std::string text;
        const char* expected;
    };
    const int longest = DateTranslator::kMaxDigitRun;
    const DigitCase cases[] = {
        {"today +" + zeros(longest - 1) + "3 days", "2024-03-09T14:07:09+01:00"},
        {"today +" + zeros(longest) + "3 days", "no date"},
        {zeros(longest - 4) + "2024-03-05", "2024-03-05T00:00:00+01:00"},
        {zeros(longest - 3) + "2024-03-05", "no date"},
        {"never " + zeros(longest + 1), "no date"},
        {"today +" + arabicIndic + " days", "no date"},
        {std::string(200000, '7'), "no date"},
    };
    for (const DigitCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(Read(c.text), c.expected);
    }
}

TEST(STimeFor, TellsDatesFromNumbersAndColours)
{
    const FixedDateSettings settings(kZone, "en_US", kWednesdayAfternoon);
    struct Test {
        const char* text;
        bool canBeDate;
        bool isDate;
    };
    const Test cases[] = {
        {"", true, false},
        {"12", true, false},
        {" 3.5 ", true, false},
        {"-7", true, false},
        {"-3.5", true, false},
        {"  ", true, false},
        {"\"\"", false, false},
        {"#ff0000", false, false},
        {"12/05/2024", true, true},
        {"\"12/05/2024\"", false, false},
        {"today", true, true},
        {"never", true, true},
        {"hello", false, false},
    };
    for (const Test& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(STime::CanBeDate(c.text), c.canBeDate);
        EXPECT_EQ(STime::IsDate(c.text), c.isDate);
    }
}

} // namespace
