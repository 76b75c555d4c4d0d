/*
 * Writes and strictly reads dates through an ICU formatter bound to a given calendar. Construction
 * builds format_, and Configure then gives it the calendar, strictness and plain blanks before
 * Relax derives relaxed_, a second reader for shorter digits. Parse tries format_ first and
 * relaxed_ only when that fails, while Format uses format_ alone. Whatever changes the pattern or
 * symbols must call Relax again, or the two readers drift apart. The public methods that touch the
 * formatters hold mutex_, because ICU changes a formatter's inner state as it works.
 */
#include "foundation/time/DateFormatter.h"

#include "foundation/time/LocalCalendar.h"
#include "foundation/time/STime.h"

#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>

#include <string_view>

namespace {

// In seconds, with the mean Gregorian year of 365.2425 days.
constexpr double kEightyYears = 80 * 365.2425 * 86400;

// Newer locale data puts narrow and no-break spaces into patterns ("9:15\u202FAM").
// Users type plain blanks, and a strict reading would refuse them, so patterns and
// the texts read both use plain blanks.
icu::UnicodeString WithPlainBlanks(icu::UnicodeString text)
{
    text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), icu::UnicodeString(u' '));
    text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00A0)), icu::UnicodeString(u' '));
    return text;
}

// The pattern with its two-letter day, month and hour fields in their one-letter forms,
// which read one digit or two; quoted literals stay as they are.
icu::UnicodeString WithOneLetterFields(const icu::UnicodeString& pattern)
{
    // Only numeric fields belong here. Years are absent because "yy" and "y" read differently, and
    // a run of three or more, such as "MMM", is a name and is kept.
    static constexpr std::u16string_view kRelaxable = u"dMLHhKk";
    icu::UnicodeString relaxed;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            // A doubled quote, which stands for a literal one, flips this twice and so leaves the
            // state as it was.
            quoted = !quoted;
            relaxed.append(c);
            ++i;
            continue;
        }
        // Inside quotes the run stays at 1, so literal text is copied letter by letter. Outside,
        // "dd.MM.yy" becomes "d.M.yy".
        int32_t run = 1;
        while (!quoted && i + run < pattern.length() && pattern.charAt(i + run) == c) {
            ++run;
        }
        const bool relax = !quoted && run == 2 && kRelaxable.find(c) != std::u16string_view::npos;
        for (int32_t k = 0; k < (relax ? 1 : run); ++k) {
            relaxed.append(c);
        }
        i += run;
    }
    return relaxed;
}

// Reads the text only if the format uses all of it, and answers seconds since 1970. It alters the
// format passed in, so the caller must hold the mutex.
std::optional<double> ParseWhole(icu::DateFormat& format, const icu::UnicodeString& text)
{
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(&format)) {
        // Two-digit years fall in the 100 years from 80 years before now, now
        // being the system's clock rather than the machine's.
        UErrorCode status = U_ZERO_ERROR;
        // Set before each reading because the window moves with the clock. In mid-2024 it opens in
        // mid-1944, so "45" is 1945 and "43" is 2043. ICU counts in milliseconds, hence the
        // factor.
        simple->set2DigitYearStart((STime::Now().SecondsSince1970() - kEightyYears) * 1000.0, status);
    }
    icu::ParsePosition position(0);
    const UDate date = format.parse(text, position);
    // ICU stops quietly at the first character it cannot use, so the end position is checked too;
    // otherwise "5/3/2024 abc" would pass as a date.
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.length()) {
        return std::nullopt;
    }
    return date / 1000.0;
}

icu::DateFormat::EStyle IcuStyle(DateFormatter::Style style)
{
    switch (style) {
    case DateFormatter::Style::kNone: return icu::DateFormat::kNone;
    case DateFormatter::Style::kShort: return icu::DateFormat::kShort;
    case DateFormatter::Style::kMedium: return icu::DateFormat::kMedium;
    case DateFormatter::Style::kLong: return icu::DateFormat::kLong;
    case DateFormatter::Style::kFull: return icu::DateFormat::kFull;
    }
    // Reached only by a value that is none of the enumerators.
    return icu::DateFormat::kNone;
}

std::string Utf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

icu::UnicodeString Unicode(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null byte.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

} // namespace

DateFormatter::DateFormatter(
    Style dateStyle, Style timeStyle, const icu::Locale& locale, const LocalCalendar& calendar)
    : dateStyle_(dateStyle), timeStyle_(timeStyle)
{
    if (dateStyle == Style::kNone && timeStyle == Style::kNone) {
        // ICU has no formatter without both parts; an empty pattern writes nothing.
        UErrorCode status = U_ZERO_ERROR;
        format_ = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), locale, status);
    } else {
        format_.reset(
            icu::DateFormat::createDateTimeInstance(IcuStyle(dateStyle), IcuStyle(timeStyle), locale));
    }
    // ICU answers null when it cannot make a formatter. The object then stays usable: it writes
    // empty text and reads nothing.
    if (format_) {
        Configure(calendar);
    }
}

DateFormatter::DateFormatter(
    std::string_view pattern, const icu::Locale& locale, const LocalCalendar& calendar)
    : dateStyle_(Style::kNone), timeStyle_(Style::kNone)
{
    UErrorCode status = U_ZERO_ERROR;
    format_ = std::make_unique<icu::SimpleDateFormat>(Unicode(pattern), locale, status);
    if (U_FAILURE(status)) {
        // A refused pattern leaves the same empty state as a failed style, so the other methods
        // need only test for null.
        format_.reset();
        return;
    }
    Configure(calendar);
}

// Reading is strict, as users expect of a date field: "13/5/2024" is no date
// rather than a day carried into the next year.
void DateFormatter::Configure(const LocalCalendar& calendar)
{
    // The formatter takes ownership of the calendar, hence the release. Strictness must be set
    // afterwards, because ICU keeps it in the calendar and a later one would bring its own
    // setting.
    format_->adoptCalendar(calendar.MakeCalendar().release());
    format_->setLenient(false);
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format_.get())) {
        icu::UnicodeString pattern;
        simple->toPattern(pattern);
        simple->applyPattern(WithPlainBlanks(pattern));
    }
    // Comes last, since the relaxed copy is cloned from the finished formatter.
    Relax();
}

// A strict reading wants the pattern's widths, while users type "5.3.24" for "dd.MM.yy"
// and "5/3/2024" for "dd/MM/y". The relaxed copy reads those, still strictly, so a field
// out of range ("13/5/2024", "30.2.24") is still no date.
void DateFormatter::Relax()
{
    // Dropped first, so that no early return leaves a copy made for an older pattern. This method
    // takes no lock; its callers hold the mutex or are still constructing.
    relaxed_.reset();
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format_.get());
    if (!simple) {
        return;
    }
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    const icu::UnicodeString relaxedPattern = WithOneLetterFields(pattern);
    // With nothing to shorten, a second reading would only repeat the first.
    if (relaxedPattern == pattern) {
        return;
    }
    // The clone brings the calendar, strictness and symbols along, so only the pattern differs.
    std::unique_ptr<icu::SimpleDateFormat> relaxed(simple->clone());
    if (relaxed) {
        relaxed->applyPattern(relaxedPattern);
        relaxed_ = std::move(relaxed);
    }
}

DateFormatter::Style DateFormatter::DateStyle() const { return dateStyle_; }

DateFormatter::Style DateFormatter::TimeStyle() const { return timeStyle_; }

std::string DateFormatter::Format(const STime& time) const
{
    const std::lock_guard lock(mutex_);
    if (!format_) {
        return {};
    }
    icu::UnicodeString text;
    format_->format(time.date_ * 1000.0, text);
    return Utf8(text);
}

std::optional<STime> DateFormatter::Parse(std::string_view text) const
{
    const icu::UnicodeString unicode = WithPlainBlanks(Unicode(text));
    const std::lock_guard lock(mutex_);
    // Empty text is turned away here because it would match an empty pattern from end to end.
    if (!format_ || unicode.isEmpty()) {
        return std::nullopt;
    }
    std::optional<double> date = ParseWhole(*format_, unicode);
    // The exact pattern has the first say. For "dd.MM.yy", "5.3.24" fails there and is then read
    // with "d.M.yy".
    if (!date && relaxed_) {
        date = ParseWhole(*relaxed_, unicode);
    }
    if (!date) {
        return std::nullopt;
    }
    return STime(*date);
}

std::string DateFormatter::Pattern() const
{
    const std::lock_guard lock(mutex_);
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format_.get());
    if (!simple) {
        return {};
    }
    icu::UnicodeString pattern;
    // This is the pattern in use, with plain blanks, so it can differ from the one given.
    simple->toPattern(pattern);
    return Utf8(pattern);
}

void DateFormatter::SetPattern(std::string_view pattern)
{
    const std::lock_guard lock(mutex_);
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format_.get())) {
        // The styles keep their constructed values, so DateStyle and TimeStyle do not reflect a
        // pattern set here.
        simple->applyPattern(WithPlainBlanks(Unicode(pattern)));
        Relax();
    }
}

void DateFormatter::SetEraSymbols(std::string_view beforeCommonEra, std::string_view commonEra)
{
    const std::lock_guard lock(mutex_);
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format_.get());
    if (!simple) {
        return;
    }
    // ICU hands out its symbols read-only, so a copy is edited and set back. The order of the two
    // eras is ICU's own: before the common era first.
    icu::DateFormatSymbols symbols(*simple->getDateFormatSymbols());
    const icu::UnicodeString eras[2] = {Unicode(beforeCommonEra), Unicode(commonEra)};
    symbols.setEras(eras, 2);
    simple->setDateFormatSymbols(symbols);
    // Without this the relaxed copy would still read the old era names.
    Relax();
}

std::vector<std::string> DateFormatter::WeekdaySymbols() const { return Symbols(Names::kWeekdays); }

std::vector<std::string> DateFormatter::ShortWeekdaySymbols() const { return Symbols(Names::kShortWeekdays); }

std::vector<std::string> DateFormatter::VeryShortWeekdaySymbols() const
{
    return Symbols(Names::kVeryShortWeekdays);
}

std::vector<std::string> DateFormatter::MonthSymbols() const { return Symbols(Names::kMonths); }

std::vector<std::string> DateFormatter::ShortMonthSymbols() const { return Symbols(Names::kShortMonths); }

std::vector<std::string> DateFormatter::Symbols(Names names) const
{
    const std::lock_guard lock(mutex_);
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format_.get());
    if (!simple) {
        return {};
    }
    // Borrowed from the formatter, so the lock must last until the names are copied out below.
    const icu::DateFormatSymbols& symbols = *simple->getDateFormatSymbols();
    using Symbols = icu::DateFormatSymbols;
    int32_t count = 0;
    const icu::UnicodeString* list = nullptr;
    int32_t first = 0; // ICU's weekday lists keep an empty entry before Sunday
    switch (names) {
    case Names::kWeekdays:
        list = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);
        first = 1;
        break;
    case Names::kShortWeekdays:
        list = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED);
        first = 1;
        break;
    case Names::kVeryShortWeekdays:
        list = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::NARROW);
        first = 1;
        break;
    case Names::kMonths: list = symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE); break;
    case Names::kShortMonths: list = symbols.getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED); break;
    }
    std::vector<std::string> result;
    // Starting at 1 skips the empty weekday entry, which leaves seven names from Sunday on,
    // whatever day the locale's week begins. A null list gives an empty result.
    for (int32_t i = first; list && i < count; ++i) {
        result.push_back(Utf8(list[i]));
    }
    return result;
}
