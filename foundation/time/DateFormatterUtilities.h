#pragma once

#include "foundation/time/DateFormatter.h"
#include "foundation/time/LocalCalendar.h"
#include "foundation/time/STime.h"

#include <boost/shared_ptr.hpp>

#include <unicode/locid.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class VylSerial;

// The one keeper of the locale-bound objects behind dates: the fixed-style formatters,
// formatters made on demand for any pair of styles, the calendar and zone, the locale
// (chosen by the region code), and the bounded cache of date texts already translated.
// Members are made on first use and dropped by a reset when the locale or zone changes;
// accessors hand out shared ownership, so a member in use survives a reset.
class DateFormatterUtilities {
public:
    using Style = DateFormatter::Style;

    // Date texts as typed, byte for byte, with the date each was read as. Not locked
    // itself: the formatter cache guards it.
    class DateTranslatorCache {
    public:
        // Past this many entries the next insertion empties the map first.
        static constexpr std::size_t kBound = 1000;

        virtual ~DateTranslatorCache() = default;
        virtual void Add(std::string_view text, const STime& time);
        virtual bool Has(std::string_view text) const;
        // The cached date, or never.
        virtual STime Get(std::string_view text) const;
        virtual void Clear();
        std::size_t Count() const;

    private:
        std::map<std::string, STime, std::less<>> entries_;
    };

    // The one instance, made on first call.
    static DateFormatterUtilities& Get();
    // The user's locale or the system's zone changed: drop what depends on them.
    static void LocaleHasChanged();
    // Stands in for the system settings: the zone (an ICU zone ID) and the user's locale
    // (a locale ID) used from now on, empty for those of the environment (TZ; LC_ALL,
    // LC_TIME, LANG). Resets like LocaleHasChanged. Hosts and tests call it.
    static void SetSystemSettings(std::string_view zoneID, std::string_view localeID);
    // The queue "com.morvanda.vylanthor.dateTranslator": every free-text translation and
    // every reset runs on it. A translation may wait for STime's queue, never the reverse.
    static VylSerial& TranslatorQueue();

    virtual ~DateFormatterUtilities();
    // Runs on the translator queue; must not be called from it. Drops every formatter,
    // the calendar and the locale, and empties the formatter table and the text cache;
    // the region code stays.
    virtual void Reset();

    // Stores the code (a locale ID, empty for the user's locale) and resets.
    void RegionCode(std::string_view code);
    std::string GetRegionCode() const;

    // The locale of the region code, else the user's locale.
    boost::shared_ptr<const icu::Locale> CurrentLocale();
    // The user's locale, whatever the region code.
    boost::shared_ptr<const icu::Locale> UserLocale();
    boost::shared_ptr<const LocalCalendar> Calendar();

    boost::shared_ptr<DateFormatter> ShortFormatter();
    // Medium date and time, with "BCE" appended to dates before the common era.
    boost::shared_ptr<DateFormatter> MediumFormatter();
    boost::shared_ptr<DateFormatter> TimeFormatter();
    boost::shared_ptr<DateFormatter> ShortDateFormatter();
    boost::shared_ptr<DateFormatter> LongDateFormatter();
    // The formatter of a pair of styles, under the key date x 100 + time.
    boost::shared_ptr<DateFormatter> GetFormatter(Style dateStyle, Style timeStyle);
    // The user's locale's pattern for a full weekday name.
    std::string WeekdayPattern();

    // The text read whole by the formatter of the two styles; a date-only style gives
    // that day at the current clock time.
    std::optional<STime> Try(std::string_view text, Style dateStyle, Style timeStyle);
    // The text read by the translated-date cache or the locale's styles (the last
    // accepting style wins); ok tells whether any did. Successes are cached.
    STime TryToConvert(std::string_view text, bool& ok);
    // The cached date of the text, or never with found false.
    STime CachedString(std::string_view text, bool& found);
    void AddToCache(std::string_view text, const STime& time);
    std::size_t CachedCount() const;

private:
    DateFormatterUtilities();
    DateFormatterUtilities(const DateFormatterUtilities&) = delete;
    DateFormatterUtilities& operator=(const DateFormatterUtilities&) = delete;

    using FormatterSlot = boost::shared_ptr<DateFormatter> DateFormatterUtilities::*;
    boost::shared_ptr<DateFormatter> Fixed(FormatterSlot slot, Style dateStyle, Style timeStyle);
    boost::shared_ptr<DateFormatter> Make(Style dateStyle, Style timeStyle);
    void DropMembers();

    mutable std::recursive_mutex mutex_;
    DateTranslatorCache translated_;
    boost::shared_ptr<DateFormatter> short_;
    boost::shared_ptr<DateFormatter> medium_;
    boost::shared_ptr<DateFormatter> time_;
    boost::shared_ptr<DateFormatter> shortDate_;
    boost::shared_ptr<DateFormatter> longDate_;
    boost::shared_ptr<const LocalCalendar> calendar_;
    boost::shared_ptr<const icu::Locale> locale_;
    boost::shared_ptr<const icu::Locale> userLocale_;
    std::string weekdayPattern_;
    std::string regionCode_;
    std::map<int64_t, boost::shared_ptr<DateFormatter>> formatters_;
    std::string zoneSetting_; // empty: the environment's
    std::string localeSetting_; // empty: the environment's
};
