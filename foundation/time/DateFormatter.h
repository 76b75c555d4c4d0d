#pragma once

#include <unicode/datefmt.h>
#include <unicode/locid.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LocalCalendar;
class STime;

// One locale-bound date formatter with a date style and a time style, over an ICU
// DateFormat in the local zone's proleptic Gregorian calendar. Each use is serialised,
// so one formatter may be shared by several threads.
class DateFormatter {
public:
    // The style scale; the numbers form the keys of the formatter cache.
    enum class Style : int32_t { kNone = 0, kShort = 1, kMedium = 2, kLong = 3, kFull = 4 };

    DateFormatter(Style dateStyle, Style timeStyle, const icu::Locale& locale, const LocalCalendar& calendar);
    // A formatter with a fixed Unicode date pattern instead of styles.
    DateFormatter(std::string_view pattern, const icu::Locale& locale, const LocalCalendar& calendar);
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    Style DateStyle() const;
    Style TimeStyle() const;

    std::string Format(const STime& time) const;
    // The whole text read strictly as a date in this formatter's style, where a day, month
    // or hour the pattern writes with two digits may have one; nothing when it is none.
    std::optional<STime> Parse(std::string_view text) const;

    std::string Pattern() const;
    void SetPattern(std::string_view pattern);
    // The era names, before the common era first.
    void SetEraSymbols(std::string_view beforeCommonEra, std::string_view commonEra);

    // The locale's names, Sunday and January first.
    std::vector<std::string> WeekdaySymbols() const;
    std::vector<std::string> ShortWeekdaySymbols() const;
    std::vector<std::string> VeryShortWeekdaySymbols() const;
    std::vector<std::string> MonthSymbols() const;
    std::vector<std::string> ShortMonthSymbols() const;

private:
    enum class Names { kWeekdays, kShortWeekdays, kVeryShortWeekdays, kMonths, kShortMonths };
    std::vector<std::string> Symbols(Names names) const;
    void Configure(const LocalCalendar& calendar);
    // Remakes relaxed_ from format_ after format_ changed.
    void Relax();

    const Style dateStyle_;
    const Style timeStyle_;
    mutable std::mutex mutex_;
    std::unique_ptr<icu::DateFormat> format_; // null when ICU could not make one
    // format_ with one-letter day, month and hour fields, for texts such as "5.3.24"
    // under "dd.MM.yy"; null when the pattern has no such field to relax.
    std::unique_ptr<icu::DateFormat> relaxed_;
};
