/*
 * Makes date formatters, locales and the calendar on demand and reads typed date texts with them.
 * One recursive mutex guards the members, because making a formatter asks for the locale and the
 * calendar, whose accessors lock again. A changed setting is stored first, and a reset on the
 * translator queue then drops what was built from the old one. TryToConvert asks the cache, then
 * tries a fixed list of style pairs and remembers a success.
 */
#include "foundation/time/DateFormatterUtilities.h"

#include "foundation/queues/VylSerial.h"

#include <boost/make_shared.hpp>

#include <unicode/dtptngen.h>

#include <array>
#include <cstdlib>

namespace {

// The locale ID the environment names for dates, without encoding or modifier;
// the C locale is POSIX English.
std::string EnvironmentLocaleID()
{
    // The first variable that is set and not empty decides, so an empty LC_ALL passes the choice
    // on to LC_TIME.
    std::string id;
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            id = value;
            break;
        }
    }
    // "de_DE.UTF-8" becomes "de_DE" and "C.UTF-8" becomes "C", so the cut has to come before the
    // test for C. With neither sign the whole ID stays.
    id = id.substr(0, id.find_first_of(".@"));
    if (id.empty() || id == "C" || id == "POSIX") {
        return "en_US_POSIX";
    }
    return id;
}

// ICU answers an unknown ID with its unknown zone, which behaves as GMT, not with null.
std::unique_ptr<icu::TimeZone> MakeZone(const std::string& zoneID)
{
    if (zoneID.empty()) {
        // Detects the host's zone anew; createDefault would return the default ICU already holds,
        // which may predate a change of zone.
        return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
    }
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneID)));
}

struct Attempt {
    DateFormatter::Style date;
    DateFormatter::Style time;
};

using S = DateFormatter::Style;
// The locale-bound readings of a text, in order; the last that accepts it wins.
constexpr std::array<Attempt, 8> kAttempts = {{
    {S::kShort, S::kShort},
    {S::kShort, S::kNone},
    {S::kLong, S::kLong},
    {S::kLong, S::kMedium},
    {S::kLong, S::kShort},
    {S::kLong, S::kNone},
    {S::kMedium, S::kMedium},
    {S::kMedium, S::kNone},
}};

} // namespace

void DateFormatterUtilities::DateTranslatorCache::Add(std::string_view text, const STime& time)
{
    // The test comes before the insertion, so the map may reach kBound + 1 entries, here 1001,
    // before the next Add empties it.
    if (entries_.size() > kBound) {
        entries_.clear();
    }
    entries_.insert_or_assign(std::string(text), time);
}

bool DateFormatterUtilities::DateTranslatorCache::Has(std::string_view text) const
{
    return entries_.find(text) != entries_.end();
}

STime DateFormatterUtilities::DateTranslatorCache::Get(std::string_view text) const
{
    const auto found = entries_.find(text);
    return found == entries_.end() ? STime::Never() : found->second;
}

void DateFormatterUtilities::DateTranslatorCache::Clear() { entries_.clear(); }

std::size_t DateFormatterUtilities::DateTranslatorCache::Count() const { return entries_.size(); }

DateFormatterUtilities& DateFormatterUtilities::Get()
{
    static DateFormatterUtilities instance;
    return instance;
}

void DateFormatterUtilities::LocaleHasChanged() { Get().Reset(); }

void DateFormatterUtilities::SetSystemSettings(std::string_view zoneID, std::string_view localeID)
{
    DateFormatterUtilities& utilities = Get();
    {
        // The lock covers just the two settings and ends before Reset, which waits for the
        // translator queue. Work there takes this mutex too, so waiting with it held could block
        // both sides for good.
        const std::lock_guard lock(utilities.mutex_);
        utilities.zoneSetting_ = zoneID;
        utilities.localeSetting_ = localeID;
    }
    utilities.Reset();
}

VylSerial& DateFormatterUtilities::TranslatorQueue()
{
    static VylSerial queue("com.morvanda.vylanthor.dateTranslator");
    return queue;
}

DateFormatterUtilities::DateFormatterUtilities() = default;

DateFormatterUtilities::~DateFormatterUtilities() = default;

void DateFormatterUtilities::Reset()
{
    // On the queue the reset falls before or after a whole translation; the mutex is still needed
    // against accessors on other threads.
    TranslatorQueue().SharedQueue()->Sync([this] {
        const std::lock_guard lock(mutex_);
        DropMembers();
    });
}

// Expects mutex_ to be held. The region code and the stored settings stay, as the accessors
// rebuild from them.
void DateFormatterUtilities::DropMembers()
{
    // Every formatter goes, the medium one too, so that each text form shows the new
    // zone and locale.
    short_.reset();
    medium_.reset();
    longDate_.reset();
    time_.reset();
    shortDate_.reset();
    calendar_.reset();
    locale_.reset();
    userLocale_.reset();
    weekdayPattern_.clear();
    formatters_.clear();
    // A text such as "05/03/2024" may name another day in the new locale, so old readings can't be
    // kept.
    translated_.Clear();
}

void DateFormatterUtilities::RegionCode(std::string_view code)
{
    {
        const std::lock_guard lock(mutex_);
        regionCode_ = code;
    }
    // Outside the lock for the same reason as in SetSystemSettings.
    Reset();
}

std::string DateFormatterUtilities::GetRegionCode() const
{
    const std::lock_guard lock(mutex_);
    return regionCode_;
}

boost::shared_ptr<const icu::Locale> DateFormatterUtilities::CurrentLocale()
{
    const std::lock_guard lock(mutex_);
    if (locale_) {
        return locale_;
    }
    if (!regionCode_.empty()) {
        const icu::Locale chosen = icu::Locale::createFromName(regionCode_.c_str());
        // A code ICU finds bogus falls through to the user's locale.
        if (!chosen.isBogus()) {
            locale_ = boost::make_shared<const icu::Locale>(chosen);
            return locale_;
        }
    }
    locale_ = UserLocale();
    return locale_;
}

boost::shared_ptr<const icu::Locale> DateFormatterUtilities::UserLocale()
{
    const std::lock_guard lock(mutex_);
    if (!userLocale_) {
        const std::string id = localeSetting_.empty() ? EnvironmentLocaleID() : localeSetting_;
        userLocale_ = boost::make_shared<const icu::Locale>(icu::Locale::createFromName(id.c_str()));
    }
    return userLocale_;
}

boost::shared_ptr<const LocalCalendar> DateFormatterUtilities::Calendar()
{
    const std::lock_guard lock(mutex_);
    if (!calendar_) {
        // Built on the user's locale, so a region code changes the locale of the formatters but
        // not that of their calendar.
        calendar_ = boost::make_shared<const LocalCalendar>(MakeZone(zoneSetting_), *UserLocale());
    }
    return calendar_;
}

boost::shared_ptr<DateFormatter> DateFormatterUtilities::ShortFormatter()
{
    return Fixed(&DateFormatterUtilities::short_, Style::kShort, Style::kShort);
}

boost::shared_ptr<DateFormatter> DateFormatterUtilities::MediumFormatter()
{
    const std::lock_guard lock(mutex_);
    if (!medium_) {
        medium_ = Make(Style::kMedium, Style::kMedium);
        // The current era writes nothing; a date before year 1 ends in "BCE".
        medium_->SetEraSymbols("BCE", "");
        medium_->SetPattern(medium_->Pattern() + "G");
    }
    return medium_;
}

boost::shared_ptr<DateFormatter> DateFormatterUtilities::TimeFormatter()
{
    return Fixed(&DateFormatterUtilities::time_, Style::kNone, Style::kShort);
}

boost::shared_ptr<DateFormatter> DateFormatterUtilities::ShortDateFormatter()
{
    return Fixed(&DateFormatterUtilities::shortDate_, Style::kShort, Style::kNone);
}

boost::shared_ptr<DateFormatter> DateFormatterUtilities::LongDateFormatter()
{
    return Fixed(&DateFormatterUtilities::longDate_, Style::kLong, Style::kNone);
}

boost::shared_ptr<DateFormatter> DateFormatterUtilities::GetFormatter(Style dateStyle, Style timeStyle)
{
    // Styles run from 0 to 4, so each pair has its own key: long date with short time gives 3 *
    // 100 + 1 = 301.
    const int64_t key = static_cast<int64_t>(dateStyle) * 100 + static_cast<int64_t>(timeStyle);
    const std::lock_guard lock(mutex_);
    boost::shared_ptr<DateFormatter>& formatter = formatters_[key];
    if (!formatter) {
        formatter = Make(dateStyle, timeStyle);
    }
    return formatter;
}

std::string DateFormatterUtilities::WeekdayPattern()
{
    const std::lock_guard lock(mutex_);
    // Empty means not yet asked; the fallback below keeps a failed lookup from leaving it empty
    // and being repeated.
    if (weekdayPattern_.empty()) {
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(*UserLocale(), status));
        if (U_SUCCESS(status)) {
            generator->getBestPattern(icu::UnicodeString("EEEE"), status).toUTF8String(weekdayPattern_);
        }
        if (U_FAILURE(status) || weekdayPattern_.empty()) {
            weekdayPattern_ = "EEEE";
        }
    }
    return weekdayPattern_;
}

std::optional<STime> DateFormatterUtilities::Try(std::string_view text, Style dateStyle, Style timeStyle)
{
    const std::optional<STime> parsed = GetFormatter(dateStyle, timeStyle)->Parse(text);
    if (!parsed || timeStyle != Style::kNone) {
        return parsed;
    }
    const STime now = STime::Now();
    return parsed->SetTime(now.Hour(), now.Minute(), now.Second());
}

STime DateFormatterUtilities::TryToConvert(std::string_view text, bool& ok)
{
    ok = false;
    bool found = false;
    const STime cached = CachedString(text, found);
    if (found) {
        ok = true;
        return cached;
    }
    STime result;
    for (const Attempt& attempt : kAttempts) {
        if (const std::optional<STime> date = Try(text, attempt.date, attempt.time)) {
            ok = true;
            result = *date;
        }
    }
    // A failure is not stored, so the same text is tried again next time; result is then a default
    // STime.
    if (ok) {
        AddToCache(text, result);
    }
    return result;
}

STime DateFormatterUtilities::CachedString(std::string_view text, bool& found)
{
    const std::lock_guard lock(mutex_);
    // Both lookups happen under one lock, so no reset can empty the cache between them. The flag
    // tells a miss from a stored never.
    found = translated_.Has(text);
    return translated_.Get(text);
}

void DateFormatterUtilities::AddToCache(std::string_view text, const STime& time)
{
    const std::lock_guard lock(mutex_);
    translated_.Add(text, time);
}

std::size_t DateFormatterUtilities::CachedCount() const
{
    const std::lock_guard lock(mutex_);
    return translated_.Count();
}

boost::shared_ptr<DateFormatter> DateFormatterUtilities::Fixed(
    FormatterSlot slot, Style dateStyle, Style timeStyle)
{
    const std::lock_guard lock(mutex_);
    boost::shared_ptr<DateFormatter>& formatter = this->*slot;
    if (!formatter) {
        formatter = Make(dateStyle, timeStyle);
    }
    return formatter;
}

// Expects a caller that holds mutex_, as Fixed, GetFormatter and MediumFormatter do, so no reset
// falls between fetching the locale and the calendar.
boost::shared_ptr<DateFormatter> DateFormatterUtilities::Make(Style dateStyle, Style timeStyle)
{
    return boost::make_shared<DateFormatter>(dateStyle, timeStyle, *CurrentLocale(), *Calendar());
}
