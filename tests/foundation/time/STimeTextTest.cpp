/*
 * Checks the texts that an STime gives: locale styles, ISO 8601 and RFC 822 forms, names of
 * weekdays and months, and the codes of AsExportString. The tests share a fixture that fixes zone,
 * locale and moment, then compare whole strings or their endings. Zone and locale are process-wide
 * settings reached through DateFormatterUtilities, so a switch in mid-test changes what an already
 * built STime writes from there on, and the order of the assertions matters.
 */
#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/STime.h"
#include "tests/foundation/time/FixedDateSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kMoment = 1709644029.0; // 2024-03-05 13:07:09 UTC

class STimeTextTest : public ::testing::Test {
protected:
    FixedDateSettings settings{"Europe/Berlin", "en_US", kMoment};
    // 2024-03-05 14:07:09 in Berlin, a Tuesday.
    STime date{kMoment};
};

// The length test must come first: with a text shorter than end, the unsigned subtraction would
// wrap round and compare would throw std::out_of_range instead of giving false.
bool EndsWith(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(STimeTextTest, NeverIsWrittenAsNever)
{
    const STime never = STime::Never();
    // The two export calls show that the word replaces the whole format: "d/m/y" gives "never",
    // not three codes around slashes.
    for (const std::string& text : {never.AsString(), never.AsShortString(), never.AsMediumString(),
             never.TimeString(), never.ShortDateString(), never.MediumDateString(), never.LongDateString(),
             never.ISO8601DateString(), never.ISO8601DateStringShort(), never.AsExportString(""),
             never.AsExportString("d/m/y")}) {
        EXPECT_EQ(text, "never");
    }
}

TEST_F(STimeTextTest, LocaleStylesOfTheUserLocale)
{
    EXPECT_EQ(date.AsShortString(), "3/5/24, 2:07 PM");
    EXPECT_EQ(date.AsMediumString(), "Mar 5, 2024, 2:07:09 PM");
    EXPECT_EQ(date.AsString(), date.AsMediumString());
    EXPECT_EQ(date.MediumDateString(), date.AsMediumString());
    EXPECT_EQ(date.TimeString(), "2:07 PM");
    EXPECT_EQ(date.ShortDateString(), "3/5/24");
    EXPECT_EQ(date.LongDateString(), "March 5, 2024");
    // The same object now gives German texts, so a text follows the locale at the time of the
    // call, not the one in force when the STime was built.
    DateFormatterUtilities::SetSystemSettings("Europe/Berlin", "de_DE");
    EXPECT_EQ(date.AsShortString(), "05.03.24, 14:07");
    EXPECT_EQ(date.AsMediumString(), "05.03.2024, 14:07:09");
    EXPECT_EQ(date.LongDateString(), "5. März 2024");
}

TEST_F(STimeTextTest, MediumFormMarksOnlyDatesBeforeTheCommonEra)
{
    // The fields go month, day, year. Year 0 stands for 1 BCE, so -43 is 44 BCE. The expected
    // ending has no space between the day period and the era.
    const std::string caesar = STime(int64_t{3}, 15, -43, 12, 0, 0).AsMediumString();
    EXPECT_TRUE(EndsWith(caesar, "PMBCE")) << caesar;
    EXPECT_TRUE(EndsWith(date.AsMediumString(), "PM"));
}

TEST_F(STimeTextTest, ZoneChangeReachesEveryFormAfterAReset)
{
    // Formatting once in Berlin before the switch matters: a formatter kept from this call would
    // show up below as 2:07 instead of 10:07, which is 13:07 UTC plus nine hours.
    EXPECT_EQ(date.AsMediumString(), "Mar 5, 2024, 2:07:09 PM");
    DateFormatterUtilities::SetSystemSettings("Asia/Tokyo", "en_US");
    EXPECT_EQ(date.AsMediumString(), "Mar 5, 2024, 10:07:09 PM");
    EXPECT_EQ(date.AsShortString(), "3/5/24, 10:07 PM");
    EXPECT_EQ(date.ISO8601DateString(), "2024-03-05T22:07:09+09:00");
    EXPECT_EQ(date.Hour(), 22);
}

TEST_F(STimeTextTest, IsoAndRfcFormsWriteTheRealOffset)
{
    // Local fields, read in the zone of the case.
    struct Case {
        const char* zone;
        int64_t year, month, day, hour, minute, second;
        const char* iso;
        const char* rfc;
    };
    // The rows cover summer time, half-hour offsets on both sides of UTC, and years of one and
    // five digits: ISO pads year 5 to 0005, while RFC writes it bare. Year -43 is 44 BCE; ISO
    // writes it as -0044 and RFC as 44 without a sign. In that era UTC is written Z instead of
    // +00:00, and Kolkata has its local mean time, 5:53 ahead.
    const Case cases[] = {
        {"Europe/Berlin", 2024, 3, 5, 14, 7, 9, "2024-03-05T14:07:09+01:00",
            "Tue, 5 Mar 2024 14:07:09 +0100"},
        {"Europe/Berlin", 2024, 7, 3, 15, 7, 9, "2024-07-03T15:07:09+02:00",
            "Wed, 3 Jul 2024 15:07:09 +0200"},
        {"UTC", 2024, 3, 5, 13, 7, 9, "2024-03-05T13:07:09+00:00", "Tue, 5 Mar 2024 13:07:09 +0000"},
        {"Asia/Kolkata", 2024, 3, 5, 18, 37, 9, "2024-03-05T18:37:09+05:30",
            "Tue, 5 Mar 2024 18:37:09 +0530"},
        {"America/St_Johns", 2024, 3, 5, 9, 37, 9, "2024-03-05T09:37:09-03:30",
            "Tue, 5 Mar 2024 09:37:09 -0330"},
        {"America/New_York", 2024, 3, 5, 8, 7, 9, "2024-03-05T08:07:09-05:00",
            "Tue, 5 Mar 2024 08:07:09 -0500"},
        {"UTC", 5, 1, 2, 3, 4, 5, "0005-01-02T03:04:05+00:00", "Sun, 2 Jan 5 03:04:05 +0000"},
        {"UTC", 12345, 12, 31, 0, 0, 0, "12345-12-31T00:00:00+00:00", "Mon, 31 Dec 12345 00:00:00 +0000"},
        {"UTC", -43, 3, 15, 12, 0, 0, "-0044-03-15T12:00:00Z", "Fri, 15 Mar 44 12:00:00 +0000"},
        {"Asia/Kolkata", -43, 3, 15, 12, 0, 0, "-0044-03-15T12:00:00+05:53", "Fri, 15 Mar 44 12:00:00 +0553"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.iso);
        // The zone must be set before the STime is built, because the constructor reads the fields
        // as local time. Swapped, the moment would be taken in the zone of the previous row.
        DateFormatterUtilities::SetSystemSettings(c.zone, "en_US");
        const STime time(c.month, c.day, c.year, c.hour, c.minute, c.second);
        EXPECT_EQ(time.ISO8601DateString(), c.iso);
        EXPECT_EQ(time.RFC822DateString(), c.rfc);
        const std::string iso = c.iso;
        EXPECT_EQ(time.ISO8601DateStringShort(), iso.substr(0, iso.find('T')));
    }
}

TEST_F(STimeTextTest, NamesOfWeekdaysAndMonths)
{
    EXPECT_EQ(date.LocalWeekdayLong(), "Tuesday");
    EXPECT_EQ(date.LocalWeekdayShort(), "Tue");
    EXPECT_EQ(date.LocalMonthsLong(), "March");
    EXPECT_EQ(date.LocalMonthsShort(), "Mar");
    EXPECT_EQ(date.AsMonthYearString(), "March 2024");
    EXPECT_EQ(date.AsYearString(), "2024");
    const STime caesar(int64_t{3}, 15, -43, 12, 0, 0);
    EXPECT_TRUE(EndsWith(caesar.AsMonthYearString(), " -44")) << caesar.AsMonthYearString();
    // The parser's locale names them; the user's locale keeps its own forms.
    DateFormatterUtilities::Get().RegionCode("de_DE");
    EXPECT_EQ(date.LocalWeekdayLong(), "Dienstag");
    EXPECT_EQ(date.LocalMonthsLong(), "März");
    // The ordinal ending stays English although the names above have turned German.
    EXPECT_EQ(date.AsExportString("o"), "5th");
}

TEST_F(STimeTextTest, ExportCodes)
{
    struct Case {
        STime time;
        std::string format;
        std::string expected;
    };
    // Half past midnight and noon are the two edges of the 12-hour clock: hour 0 must read 12 AM,
    // and hour 12 must read 12 PM, not 0 PM.
    const STime halfPast(int64_t{3}, 5, 2024, 0, 30, 0);
    const STime noon(int64_t{3}, 5, 2024, 12, 0, 0);
    // M alone is a month name, but M0 is the two-digit number. A backslash makes the next
    // character literal, and one at the end stands for itself. Characters that are no code, such
    // as T, are copied. An empty format falls back to the short style. U rounds to whole seconds,
    // so 2.5 gives 3, and -0.4 gives 0 without a minus sign. The two huge values are exact as
    // doubles, so their digits can be compared one by one.
    const Case cases[] = {
        {date, "D/M0/y", "05/03/2024"},
        {date, "d.m.Y", "5.3.24"},
        {date, "h:mm:s", "14:07:09"},
        {date, "H:mm p", "2:07 PM"},
        {date, "s", "09"},
        {halfPast, "H:mm p", "12:30 AM"},
        {halfPast, "h", "00"},
        {noon, "H:mm p", "12:00 PM"},
        {date, "W, MM o, y", "Tuesday, March 5th, 2024"},
        {date, "w M", "Tue Mar"},
        {date, "M", "Mar"},
        {date, "\\d", "d"},
        {date, "yTh", "2024T14"},
        {date, "y\\", "2024\\"},
        {date, "=", "2024-03-05T14:07:09+01:00"},
        {date, "==", "2024-03-05"},
        {date, "y=", "20242024-03-05T14:07:09+01:00"},
        {date, "*", "Tue, 5 Mar 2024 14:07:09 +0100"},
        {date, "t|l|n|L", "2:07 PM|3/5/24|Mar 5, 2024, 2:07:09 PM|March 5, 2024"},
        {date, "", "3/5/24, 2:07 PM"},
        {STime(int64_t{3}, 15, -43, 12, 0, 0), "y Y", "44 44"},
        {STime(1.0), "U", "1"},
        {STime(-86400.0), "U", "-86400"},
        {STime(2.5), "U", "3"},
        {STime(-0.4), "U", "0"},
        // Beyond 64 bits, as a timestamp of many digits reads.
        {STime(-9.3e18), "U", "-9300000000000000000"},
        {STime(1e20), "U", "100000000000000000000"},
        {date, "a b, c", "a b, c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.time.AsExportString(c.format), c.expected);
    }
}

} // namespace
