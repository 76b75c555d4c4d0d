/*
 * Checks the shared store of what depends on the locale: formatters, calendar, locales and texts
 * already translated to dates. STime's text forms draw on the same state, so a new region code
 * changes what STime prints. Reset and LocaleHasChanged drop the stored objects, which are made
 * anew on the next request, while a caller keeps the ones it holds. The tests look at lookup,
 * replacement and limits, and last at formatting while resets go on.
 */
#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/STime.h"
#include "tests/foundation/time/FixedDateSettings.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kMoment = 1709644029.0; // 2024-03-05 14:07:09 in Berlin
using Style = DateFormatter::Style;

class DateFormatterUtilitiesTest : public ::testing::Test {
protected:
    // Comes before the reference below, so zone and locale are already set when Get() is called.
    FixedDateSettings settings{"Europe/Berlin", "en_US", kMoment};
    DateFormatterUtilities& utilities = DateFormatterUtilities::Get();
};

TEST_F(DateFormatterUtilitiesTest, WithoutSettingsTheEnvironmentNamesZoneAndLocale)
{
    const ScopedEnv zone("TZ", "Asia/Tokyo");
    const ScopedEnv locale("LC_ALL", "de_DE.UTF-8");
    DateFormatterUtilities::SetSystemSettings("", "");
    // 14:07:09 in Berlin is 13:07:09 UTC, and Tokyo is nine hours ahead of that, so the hour is
    // 22.
    EXPECT_EQ(STime(kMoment).Hour(), 22);
    EXPECT_EQ(std::string(utilities.UserLocale()->getName()), "de_DE");
    setenv("LC_ALL", "C", 1);
    // Announces the change, as the locale read above may still be stored. "C" then comes back
    // under the name en_US_POSIX.
    DateFormatterUtilities::LocaleHasChanged();
    EXPECT_EQ(std::string(utilities.UserLocale()->getName()), "en_US_POSIX");
}

TEST_F(DateFormatterUtilitiesTest, OnDemandFormattersAreKeptPerPairOfStyles)
{
    const auto longShort = utilities.GetFormatter(Style::kLong, Style::kShort);
    const auto shortLong = utilities.GetFormatter(Style::kShort, Style::kLong);
    // These compare pointers, not settings: date style and time style form an ordered pair, so
    // swapping them gives another formatter.
    EXPECT_NE(longShort, shortLong);
    EXPECT_EQ(longShort->DateStyle(), Style::kLong);
    EXPECT_EQ(longShort->TimeStyle(), Style::kShort);
    EXPECT_EQ(shortLong->DateStyle(), Style::kShort);
    EXPECT_EQ(utilities.GetFormatter(Style::kLong, Style::kShort), longShort);
    EXPECT_EQ(utilities.ShortFormatter(), utilities.ShortFormatter());
    utilities.Reset();
    // The old formatter is still held here, so a new one can't happen to get its address and look
    // equal.
    EXPECT_NE(utilities.GetFormatter(Style::kLong, Style::kShort), longShort);
}

TEST_F(DateFormatterUtilitiesTest, AResetDropsEveryFormatterButAHeldOneStillWorks)
{
    // Held across the reset on purpose, both to compare addresses and to show that a dropped
    // formatter goes on working for its holder.
    const auto medium = utilities.MediumFormatter();
    const auto calendar = utilities.Calendar();
    const auto locale = utilities.CurrentLocale();
    DateFormatterUtilities::LocaleHasChanged();
    EXPECT_NE(utilities.MediumFormatter(), medium);
    EXPECT_NE(utilities.Calendar(), calendar);
    EXPECT_NE(utilities.CurrentLocale(), locale);
    EXPECT_EQ(medium->Format(STime(kMoment)), "Mar 5, 2024, 2:07:09 PM");
}

TEST_F(DateFormatterUtilitiesTest, RegionCodeChoosesTheLocaleAndSurvivesResets)
{
    // The lists count from zero: month 2 is March and 11 December; weekday 0 is Sunday, 1 Monday
    // and 6 Saturday.
    EXPECT_EQ(utilities.ShortFormatter()->MonthSymbols().at(2), "March");
    utilities.RegionCode("de_DE");
    EXPECT_EQ(utilities.GetRegionCode(), "de_DE");
    EXPECT_EQ(std::string(utilities.CurrentLocale()->getName()), "de_DE");
    // The region code overrides only the current locale; the user's own stays as it was.
    EXPECT_EQ(std::string(utilities.UserLocale()->getName()), "en_US");
    // No reset stands between RegionCode and this request, so setting the code must itself put the
    // English formatters out of use.
    const auto shortFormatter = utilities.ShortFormatter();
    EXPECT_EQ(shortFormatter->MonthSymbols().at(2), "März");
    EXPECT_EQ(shortFormatter->ShortMonthSymbols().at(11), "Dez.");
    EXPECT_EQ(shortFormatter->WeekdaySymbols().at(0), "Sonntag");
    EXPECT_EQ(shortFormatter->ShortWeekdaySymbols().at(6), "Sa.");
    EXPECT_EQ(shortFormatter->VeryShortWeekdaySymbols().at(1), "M");
    EXPECT_EQ(STime(kMoment).ShortDateString(), "05.03.24");
    EXPECT_EQ(STime(kMoment).AsMediumString(), "05.03.2024, 14:07:09");
    // Drops stored objects only. The region code is a setting and stays until it is set again; an
    // empty one brings back the user's locale.
    utilities.Reset();
    EXPECT_EQ(utilities.GetRegionCode(), "de_DE");
    utilities.RegionCode("");
    EXPECT_EQ(STime(kMoment).ShortDateString(), "3/5/24");
}

TEST_F(DateFormatterUtilitiesTest, EnglishNameListsStartOnSundayAndJanuary)
{
    const auto formatter = utilities.ShortFormatter();
    const std::vector<std::string> weekdays = formatter->WeekdaySymbols();
    // Ends the test on a wrong size, as front() and back() on an empty vector are undefined.
    ASSERT_EQ(weekdays.size(), 7u);
    EXPECT_EQ(weekdays.front(), "Sunday");
    EXPECT_EQ(weekdays.back(), "Saturday");
    EXPECT_EQ(formatter->ShortWeekdaySymbols().front(), "Sun");
    EXPECT_EQ(formatter->VeryShortWeekdaySymbols().front(), "S");
    ASSERT_EQ(formatter->MonthSymbols().size(), 12u);
    EXPECT_EQ(formatter->MonthSymbols().front(), "January");
    EXPECT_EQ(formatter->ShortMonthSymbols().back(), "Dec");
}

TEST_F(DateFormatterUtilitiesTest, TryReadsTheWholeTextInOneStyle)
{
    // A date alone carries the clock time at which it was read.
    const std::optional<STime> dateOnly = utilities.Try("3/5/24", Style::kShort, Style::kNone);
    ASSERT_TRUE(dateOnly);
    // Month, day, year, then the fixed clock's 14:07:09.
    EXPECT_EQ(*dateOnly, STime(int64_t{3}, 5, 2024, 14, 7, 9));
    const std::optional<STime> withTime = utilities.Try("3/5/24, 9:15 AM", Style::kShort, Style::kShort);
    ASSERT_TRUE(withTime);
    // Once a time style is asked for, the clock no longer fills in: the missing seconds are zero.
    EXPECT_EQ(*withTime, STime(int64_t{3}, 5, 2024, 9, 15, 0));
    // Text left over after a good date makes the whole attempt fail.
    EXPECT_FALSE(utilities.Try("3/5/24 and more", Style::kShort, Style::kNone));
    EXPECT_FALSE(utilities.Try("", Style::kShort, Style::kNone));
    EXPECT_FALSE(utilities.Try("Tuesday", Style::kMedium, Style::kNone));
}

TEST_F(DateFormatterUtilitiesTest, TryToConvertCachesWhatTheLocaleReads)
{
    bool ok = false;
    const STime read = utilities.TryToConvert("March 5, 2024", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(read, STime(int64_t{3}, 5, 2024, 14, 7, 9));
    EXPECT_EQ(utilities.CachedCount(), 1u);
    // A repeat comes from the cache with the clock time of the first reading.
    FixedDateSettings::SetNow(kMoment + 3600);
    EXPECT_EQ(utilities.TryToConvert("March 5, 2024", ok), read);
    EXPECT_TRUE(ok);
    // `ok` is still true from the call before, so a failure has to write false. The failed text
    // isn't stored, and the count stays at one.
    utilities.TryToConvert("no date here", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(utilities.CachedCount(), 1u);
    // After a reset the text is read again.
    utilities.Reset();
    EXPECT_EQ(utilities.CachedCount(), 0u);
    // The clock was moved on by 3600 seconds above, so 15:07:09 proves a new reading where the
    // stored one had 14:07:09.
    EXPECT_EQ(utilities.TryToConvert("March 5, 2024", ok), STime(int64_t{3}, 5, 2024, 15, 7, 9));
}

TEST_F(DateFormatterUtilitiesTest, TranslatedTextsAreBoundedAndEmptiedWhole)
{
    // Starts as true, so the check below shows that a miss writes false.
    bool found = true;
    EXPECT_TRUE(utilities.CachedString("uncached", found).IsNever());
    EXPECT_FALSE(found);
    // Runs from 0 to 1000 inclusive, which makes 1001 entries, all kept.
    for (int i = 0; i <= 1000; ++i) {
        utilities.AddToCache("text " + std::to_string(i), STime(static_cast<double>(i)));
    }
    EXPECT_EQ(utilities.CachedCount(), 1001u);
    EXPECT_EQ(utilities.CachedString("text 1000", found), STime(1000.0));
    EXPECT_TRUE(found);
    // With 1001 entries held, the next addition empties the store and then adds its own, leaving
    // one. That happens even though "text 0" was already a key.
    utilities.AddToCache("text 0", STime(5.0));
    EXPECT_EQ(utilities.CachedCount(), 1u);
    EXPECT_EQ(utilities.CachedString("text 0", found), STime(5.0));
    EXPECT_TRUE(utilities.CachedString("text 1000", found).IsNever());
    EXPECT_FALSE(found);
}

// Tests the text store alone, with no settings in force. A missing key gives the never date,
// adding a key again replaces its value, and upper and lower case are different keys.
TEST(DateTranslatorCacheTest, AddReplacesAndClearEmpties)
{
    DateFormatterUtilities::DateTranslatorCache cache;
    EXPECT_FALSE(cache.Has("a"));
    EXPECT_TRUE(cache.Get("a").IsNever());
    cache.Add("a", STime(1.0));
    cache.Add("a", STime(2.0));
    EXPECT_TRUE(cache.Has("a"));
    EXPECT_FALSE(cache.Has("A"));
    EXPECT_EQ(cache.Get("a"), STime(2.0));
    EXPECT_EQ(cache.Count(), 1u);
    cache.Clear();
    EXPECT_FALSE(cache.Has("a"));
}

TEST_F(DateFormatterUtilitiesTest, FormattingAndResetsFromManyThreads)
{
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        // `t` is copied because the loop goes on changing it while the thread runs.
        threads.emplace_back([&wrong, t] {
            const STime date(kMoment + t);
            for (int i = 0; i < 50; ++i) {
                // The moments lie at most five seconds apart, all on 5 March in Berlin, so every
                // thread expects the same day, year and month name.
                if (date.ISO8601DateString().substr(0, 10) != "2024-03-05" || date.AsMediumString().empty()
                    || date.Year() != 2024 || date.WeekOfYear() <= 0 || date.LocalMonthsShort() != "Mar") {
                    ++wrong;
                }
                bool ok = false;
                // May be answered from the store or read anew, depending on when the last reset
                // came; `ok` must be true either way.
                DateFormatterUtilities::Get().TryToConvert("3/5/24", ok);
                if (!ok) {
                    ++wrong;
                }
            }
        });
    }
    std::thread resetter([&stop] {
        while (!stop) {
            DateFormatterUtilities::LocaleHasChanged();
            std::this_thread::yield();
        }
    });
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Set only after the workers are done, so that resets go on during all their work, and before
    // the join, which would otherwise never return.
    stop = true;
    resetter.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
