/*
 * Turns a typed date text into an STime by trying one way of reading after another until one
 * accepts it. GetTime and IsValid run the work on the translator queue and wait for it; the first
 * run stores a result and a validity that later calls return. DoTranslate sets the order: never,
 * the cache, ISO dates, attribute references, keywords, the locale's formats, the detector and
 * weekday names, with number, slash and month-name readers last. CalculateDate applies an offset
 * or clock time that follows a date.
 */
#include "foundation/time/DateTranslator.h"

#include "foundation/queues/VylSerial.h"
#include "foundation/scan/Fixer.h"
#include "foundation/time/DateDetector.h"
#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/DateTextStream.h"
#include "foundation/time/NoteContext.h"
#include "foundation/unicode/CharacterClass.h"
#include "foundation/unicode/Utf16.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Style = DateFormatterUtilities::Style;

bool IsSpaceSeparator(std::string_view text, size_t start, size_t& next)
{
    next = start;
    const int32_t c = Utf16::NextCodePoint(text, next);
    if (c < 0)
        return false;
    const auto point = static_cast<char32_t>(c);
    return CharacterClass::IsWhitespaceOrNewline(point) && !CharacterClass::IsNewline(point);
}

// The text without spaces and tabs at either end; line breaks stay.
std::string_view TrimSpaces(std::string_view text)
{
    size_t next = 0;
    while (!text.empty() && IsSpaceSeparator(text, 0, next))
        text.remove_prefix(next);
    while (!text.empty()) {
        const size_t last = Utf16::LastCharacterStart(text);
        // A last character of several code points, such as a space with a combining mark, is kept:
        // its first code point ends before the text does.
        if (!IsSpaceSeparator(text, last, next) || next != text.size())
            break;
        text.remove_suffix(text.size() - last);
    }
    return text;
}

// Accepts digits, white space, one point and a leading minus with something after it. An empty
// text passes too, so "BCE" alone counts as a number.
bool IsPlainNumber(std::string_view text)
{
    bool pointSeen = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (DateTextStream::IsSpace(c) || DateTextStream::IsDigit(c))
            continue;
        if (c == '.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (c == '-' && i == 0 && text.size() >= 2)
            continue;
        return false;
    }
    return true;
}

// Whether the text holds more decimal digits in a row (of any script) than a date has.
bool HasLongDigitRun(std::string_view text)
{
    int32_t run = 0;
    size_t offset = 0;
    while (offset < text.size()) {
        const int32_t c = Utf16::NextCodePoint(text, offset);
        if (c < 0) {
            // An unreadable byte ends the run, and the step forward keeps the loop from standing
            // still on it.
            ++offset;
            run = 0;
            continue;
        }
        run = u_isdigit(c) ? run + 1 : 0;
        if (run > DateTranslator::kMaxDigitRun)
            return true;
    }
    return false;
}

bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

int ClampToInt(int64_t value)
{
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

DateTranslator::DateTranslator(std::string_view text) : DateTranslator(text, nullptr) {}

DateTranslator::DateTranslator(std::string_view text, const Node* note)
    : text_(text), result_(STime::Never()), note_(note)
{
}

// ---- Making and running -------------------------------------------------------------

STime DateTranslator::GetTime()
{
    Translate();
    return result_;
}

bool DateTranslator::IsValid()
{
    Translate();
    return valid_;
}

// For code already on the translator queue, such as AttributeReference, where Translate would wait
// on the very queue it occupies.
STime DateTranslator::GetTimeDirectly()
{
    DoTranslate();
    return result_;
}

bool DateTranslator::Translate()
{
    return WorkQueue().SharedQueue()->Sync([this] { return DoTranslate(); });
}

// This flag and the two below are set by PreliminaryScan, so they describe the text only once a
// translation has run.
bool DateTranslator::HasColon() const { return colonSeen_; }

bool DateTranslator::HasSlash() const { return slashSeen_; }

bool DateTranslator::IsNumber() const { return plainNumber_; }

STime DateTranslator::For(std::string_view text)
{
    DateTranslator translator(text);
    // An unreadable text gives a default STime here, where GetTime itself would give never. The
    // second call reuses the stored result.
    return translator.IsValid() ? translator.GetTime() : STime();
}

VylSerial& DateTranslator::WorkQueue() { return DateFormatterUtilities::TranslatorQueue(); }

boost::shared_ptr<const icu::Locale> DateTranslator::CurrentLocale()
{
    return DateFormatterUtilities::Get().CurrentLocale();
}

std::string DateTranslator::GetRegionCode() { return DateFormatterUtilities::Get().GetRegionCode(); }

void DateTranslator::SetRegionCode(std::string_view code)
{
    DateFormatterUtilities& cache = DateFormatterUtilities::Get();
    if (code == cache.GetRegionCode())
        return;
    // "0" stands for no region and is stored as an empty code. RegionCode resets through the
    // translator queue, so this must not be called from there.
    cache.RegionCode(code == "0" ? std::string_view() : code);
}

// ---- Names --------------------------------------------------------------------------

const std::vector<std::string>& DateTranslator::NameList(Names names)
{
    const auto slot = static_cast<int>(names);
    if (namesFetched_[slot])
        return names_[slot];
    namesFetched_[slot] = true;
    const boost::shared_ptr<DateFormatter> formatter = DateFormatterUtilities::Get().ShortFormatter();
    // The list names sit one step above the formatter's: kWeekdays holds its short names and
    // kShortWeekdays its very short ones.
    switch (names) {
    case Names::kLongWeekdays: names_[slot] = formatter->WeekdaySymbols(); break;
    case Names::kWeekdays: names_[slot] = formatter->ShortWeekdaySymbols(); break;
    case Names::kShortWeekdays: names_[slot] = formatter->VeryShortWeekdaySymbols(); break;
    case Names::kLongMonths: names_[slot] = formatter->MonthSymbols(); break;
    case Names::kMonths: names_[slot] = formatter->ShortMonthSymbols(); break;
    case Names::kCount: break;
    }
    return names_[slot];
}

namespace {

std::string NameAt(const std::vector<std::string>& names, size_t index)
{
    return index < names.size() ? names[index] : std::string();
}

// Both 0 and 7 give Sunday. A negative index turns into a huge size_t, for which NameAt returns an
// empty name.
size_t WeekdayIndex(int index) { return static_cast<size_t>(index == 7 ? 0 : index); }

// Wraps once: 12 gives January like 0, while 24 still lies past the list and gives an empty name.
size_t MonthIndex(int index) { return static_cast<size_t>(index >= 12 ? index - 12 : index); }

} // namespace

std::string DateTranslator::LongWeekday(int index)
{
    return NameAt(NameList(Names::kLongWeekdays), WeekdayIndex(index));
}

std::string DateTranslator::Weekday(int index)
{
    return NameAt(NameList(Names::kWeekdays), WeekdayIndex(index));
}

std::string DateTranslator::ShortWeekday(int index)
{
    return NameAt(NameList(Names::kShortWeekdays), WeekdayIndex(index));
}

std::string DateTranslator::LongMonthName(int index)
{
    return NameAt(NameList(Names::kLongMonths), MonthIndex(index));
}

std::string DateTranslator::MonthName(int index)
{
    return NameAt(NameList(Names::kMonths), MonthIndex(index));
}

// ---- Decision order -----------------------------------------------------------------

bool DateTranslator::Succeed(const STime& date)
{
    result_ = date;
    valid_ = true;
    return true;
}

void DateTranslator::PreliminaryScan()
{
    // The text itself stays unchanged; the era is cut off just for the number test. "44 BC" leaves
    // "44 ", a plain number from before the common era.
    colonSeen_ = text_.find(':') != std::string::npos;
    slashSeen_ = text_.find('/') != std::string::npos;
    std::string_view left = TrimSpaces(text_);
    if (left.ends_with("BC")) {
        beforeCommonEra_ = true;
        left.remove_suffix(2);
    }
    if (left.ends_with("BCE")) {
        beforeCommonEra_ = true;
        left.remove_suffix(3);
    }
    plainNumber_ = IsPlainNumber(left);
}

bool DateTranslator::DoTranslate()
{
    if (translated_)
        return valid_;
    translated_ = true;
    // Comes first because the era, slash and number flags steer the steps below.
    PreliminaryScan();
    // ICU's number parsing takes time quadratic in the length of a digit run, so text
    // from outside with a long one could stall the translator queue.
    if (HasLongDigitRun(text_))
        return false;
    if (IsNever())
        return true;
    bool found = false;
    const STime cached = DateFormatterUtilities::Get().CachedString(text_, found);
    if (found)
        return Succeed(cached);
    // Comes before the locale's formats, so "2024-03-05" is not left to them. A failed try may
    // leave a date in result_, which later steps replace.
    if (ISO8601()) {
        DateFormatterUtilities::Get().AddToCache(text_, result_);
        return true;
    }
    if (IsAttributeReference()) {
        AttributeReference();
        return true;
    }
    if (IsToday())
        return true;
    if (TryStringToDate())
        return true;
    // The test comes first because CocoaTranslate always succeeds, giving never when there is no
    // match.
    if (CocoaCanTranslate(text_) && CocoaTranslate(text_))
        return true;
    if (DayOfWeek())
        return true;
    // A time cut short, such as "5p", gets another try at the detector as "5pm".
    if (!text_.empty() && (text_.back() == 'p' || text_.back() == 'a')) {
        const std::string withM = text_ + "m";
        if (CocoaCanTranslate(withM) && CocoaTranslate(withM))
            return true;
    }
    // The flags pick the last reader: a bare number first, then slashes, then a month name, tried
    // before the day and after it.
    if (plainNumber_)
        NumericDate();
    else if (slashSeen_)
        AmericanDate();
    else if (!MonthDayYear())
        DayMonthYear();
    // The readers may leave a half-read date in result_; a refused text has to answer never.
    if (!valid_)
        result_ = STime::Never();
    return valid_;
}

bool DateTranslator::IsNever()
{
    if (!text_.starts_with("never") && !text_.starts_with("Never"))
        return false;
    return Succeed(STime::Never());
}

// ---- Attribute references -----------------------------------------------------------

bool DateTranslator::IsAttributeReference() const { return text_.starts_with('$'); }

void DateTranslator::AttributeReference()
{
    // In "$Due + 3 days" the name is "Due" and the rest is " + 3 days".
    size_t nameEnd = 1;
    while (nameEnd < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[nameEnd]);
        if (!DateTextStream::IsLetter(c) && !DateTextStream::IsDigit(c))
            break;
        ++nameEnd;
    }
    const std::string_view view(text_);
    const std::string_view name = view.substr(1, nameEnd - 1);
    const std::string_view rest = view.substr(nameEnd);
    STime base;
    // Without a note the rest is applied to a default STime.
    if (note_ != nullptr) {
        // Already on the translator queue: the value is read on this thread.
        DateTranslator value(NoteContext::GetString(note_, name));
        base = value.GetTimeDirectly();
    }
    Succeed(base.Add(rest));
}

// ---- Keywords -----------------------------------------------------------------------

bool DateTranslator::IsToday()
{
    // Both spellings have the same length, so cutting by the first one's size fits either. Only
    // the start is compared; what follows goes on as an offset or clock time.
    static constexpr std::string_view kKeywords[][2]
        = {{"today", "Today"}, {"now", "Now"}, {"yesterday", "Yesterday"}, {"tomorrow", "Tomorrow"}};
    for (const auto& keyword : kKeywords) {
        if (text_.starts_with(keyword[0]) || text_.starts_with(keyword[1])) {
            TodaysDate(keyword[0], std::string_view(text_).substr(keyword[0].size()));
            return true;
        }
    }
    return false;
}

void DateTranslator::TodaysDate(std::string_view keyword, std::string_view rest)
{
    // Starts from the current moment, so a keyword alone keeps the present time of day. The day
    // may leave its month, as 31 + 1 = 32, and FromComponents has to carry that over.
    STime::Components fields = STime::Now().GetComponents();
    if (keyword == "tomorrow")
        fields.day += 1;
    else if (keyword == "yesterday")
        fields.day -= 1;
    Succeed(CalculateDate(fields, rest));
}

STime DateTranslator::CalculateDate(const STime::Components& fields, std::string_view rest)
{
    return CalculateDate(STime::FromComponents(fields), rest);
}

STime DateTranslator::CalculateDate(const STime& date, std::string_view rest)
{
    const std::string trimmed = Fixer::Trim(rest);
    // With nothing left over, the date keeps its own time of day.
    if (trimmed.empty())
        return date;
    // "at 5pm" names the time of day as "5pm" does.
    std::string_view time = trimmed;
    if (time.size() > 3 && time.starts_with("at")
        && DateTextStream::IsSpace(static_cast<unsigned char>(time[2])))
        time.remove_prefix(3);
    // The rest may be an offset or a clock time: Add gets it whole, SetTime without a leading "at
    // ".
    return date.Add(trimmed).SetTime(time);
}

// ---- The detector -------------------------------------------------------------------

const DateDetector& DateTranslator::GetDataDetector()
{
    static const DateDetector detector;
    return detector;
}

bool DateTranslator::CocoaCanTranslate(std::string_view text)
{
    // Leaves dates before the common era to the readers that apply beforeCommonEra_.
    if (beforeCommonEra_)
        return false;
    const std::string trimmed = Fixer::Trim(text);
    return GetDataDetector().FirstMatch(trimmed, STime::Now().GetComponents()).has_value();
}

bool DateTranslator::CocoaTranslate(std::string_view text)
{
    const auto match = GetDataDetector().FirstMatch(text, STime::Now().GetComponents());
    return Succeed(match ? STime::FromComponents(match->date) : STime::Never());
}

// ---- Weekday names ------------------------------------------------------------------

bool DateTranslator::DayOfWeek()
{
    if (text_.empty())
        return false;
    std::string copy = text_;
    // Raises an ASCII first letter so that "friday" matches "Friday"; the length stays, so
    // positions in copy fit text_.
    if (copy[0] >= 'a' && copy[0] <= 'z')
        copy[0] = static_cast<char>(copy[0] - 'a' + 'A');
    const std::string_view text(text_);
    // A short name counts only as a whole word or before a full stop.
    const auto endsWord = [&](size_t length) {
        return length >= text.size() || DateTextStream::IsSpace(static_cast<unsigned char>(text[length]))
            || text[length] == '.';
    };
    DateTextStream words(text_);
    std::string firstWord;
    words.ReadWord(firstWord);
    // Sunday comes first, so a very short name shared by two days, such as the English "S", gives
    // the earlier one.
    for (int i = 0; i < 7; ++i) {
        const std::string longName = LongWeekday(i);
        if (copy.starts_with(longName))
            return Weekday(i + 1, text.substr(std::min(longName.size(), text.size())));
        for (const std::string& name : {Weekday(i), ShortWeekday(i)}) {
            if (copy.starts_with(name) && endsWord(name.size()))
                return Weekday(i + 1, text.substr(std::min(name.size(), text.size())));
        }
        // A longer cut such as "Thurs" counts from four letters on, compared as typed, without the
        // raised first letter.
        if (firstWord.size() >= 4 && longName.starts_with(firstWord))
            return Weekday(i + 1, text.substr(std::min(firstWord.size(), text.size())));
    }
    return false;
}

bool DateTranslator::Weekday(int number, std::string_view rest)
{
    STime::Components fields = STime::Now().GetComponents();
    const int64_t today = fields.weekday;
    // Picks the next such day after today, with Sunday as 1: on a Wednesday (4), Friday (6) adds
    // 2, Monday (2) adds 2 + 7 - 4 = 5, and Wednesday itself adds 7.
    fields.day += number > today ? number - today : number + 7 - today;
    return Succeed(CalculateDate(fields, rest));
}

// ---- ISO 8601 -----------------------------------------------------------------------

bool DateTranslator::ISO8601()
{
    DateTextStream stream(text_);
    const bool beforeCommonEra = stream.Peek() == '-';
    if (beforeCommonEra)
        stream.Take();
    // The length test also guards index 2. A third character that is no digit, as in "05.03.2024",
    // rules out a leading year.
    if (!DateTextStream::IsDigit(stream.Peek()) || text_.size() < 5
        || !DateTextStream::IsDigit(static_cast<unsigned char>(text_[2])))
        return false;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    char separator = 0;
    stream.Read(year);
    stream.ReadSeparator(separator);
    // This count has no year 0, so a leading minus turns 44 into 1 - 44 = -43.
    int64_t fullYear = beforeCommonEra ? 1 - int64_t{year} : year;
    if (separator != '-') {
        valid_ = false;
        return false;
    }
    // Cleared so that the dash after the year can't pass for a missing one after the month, as in
    // "2024-03".
    separator = 0;
    stream.Read(month);
    stream.ReadSeparator(separator);
    if (separator != '-' || !InRange(month, 1, 12)) {
        valid_ = false;
        return false;
    }
    stream.Read(day);
    if (stream.Peek() == 'T')
        stream.Take();
    if (stream.Peek() == ',')
        stream.Take();
    stream.ReadClock(hour, minute, second);
    // A zone designator or offset that follows is not read: every ISO text is local time.
    char meridiem = 0;
    stream.ReadSeparator(meridiem);
    // Turns a 12-hour time into hours from 0: 5 PM gives 17, 12 AM gives 0, and 12 PM stays 12.
    if ((meridiem == 'P' || meridiem == 'p') && hour < 12)
        hour += 12;
    else if ((meridiem == 'A' || meridiem == 'a') && hour == 12)
        hour = 0;
    result_ = STime(month, day, fullYear, hour, minute, second);
    valid_ = InRange(month, 1, 12) && InRange(day, 1, 31);
    return valid_;
}

// ---- The locale's formats -----------------------------------------------------------

std::string_view DateTranslator::TrailingOffset() const
{
    // A plus sign is looked for first, so "+ 1 week - 2 days" stays one offset.
    size_t sign = text_.rfind('+');
    if (sign == std::string::npos)
        sign = text_.rfind('-');
    return sign == std::string::npos ? std::string_view() : std::string_view(text_).substr(sign);
}

bool DateTranslator::IsTimeModifier(std::string_view text) const
{
    static constexpr std::string_view kUnits[] = {"min", "hour", "day", "week", "mon", "year"};
    return std::any_of(std::begin(kUnits), std::end(kUnits),
        [text](std::string_view unit) { return text.find(unit) != std::string_view::npos; });
}

bool DateTranslator::TryStringToDate()
{
    std::string_view offset = TrailingOffset();
    std::string_view datePart = std::string_view(text_).substr(0, text_.size() - offset.size());
    // A unit before the last sign means relative wording, such as "2 weeks", which the locale's
    // formats aren't asked about. "Monday" holds "day" and is passed over too.
    if (IsTimeModifier(datePart))
        return false;
    // No unit in the tail means the sign belongs to the date: "05-03-2024" ends in "-2024", so the
    // whole text is read.
    if (!IsTimeModifier(offset)) {
        datePart = text_;
        offset = {};
    } else {
        // The blank before the offset's sign is no part of the date ("05.03.2024 + 2 days").
        datePart = TrimSpaces(datePart);
    }
    bool ok = false;
    // The date part is cached without the offset, which is applied afterwards.
    const STime date = DateFormatterUtilities::Get().TryToConvert(datePart, ok);
    if (ok)
        return Succeed(CalculateDate(date, offset));
    // Also wipes a date that a failed ISO reading may have left.
    valid_ = false;
    result_ = STime::Never();
    return false;
}

// ---- Years and timestamps -----------------------------------------------------------

void DateTranslator::NumericDate()
{
    DateTextStream stream(text_);
    double value = 0;
    stream.Read(value);
    // Zero is accepted and means no date, so it succeeds with never.
    if (value == 0) {
        Succeed(STime::Never());
        return;
    }
    if (value > 0 && beforeCommonEra_)
        value = 1 - value;
    // Numbers from 2500 up or from -35000 down are taken as timestamps and those between as years,
    // which also keeps the cast below within int.
    if (value >= 2500 || value <= -35000) {
        Succeed(STime(value));
        return;
    }
    // A bare year stands for its 15 June; a fraction is dropped, so 2024.7 gives 2024.
    Succeed(STime(6, 15, static_cast<int>(std::trunc(value))));
}

// ---- Slash dates --------------------------------------------------------------------

int DateTranslator::FixYear(int year)
{
    // Two-digit years turn at 40: 39 becomes 2039, 40 becomes 1940 and 99 becomes 1999, while 100
    // and up stay. The wider type holds 1 - year even for the smallest int, and ClampToInt brings
    // it back into range.
    int64_t fixed = year;
    if (beforeCommonEra_)
        fixed = 1 - fixed;
    else if (fixed < 40)
        fixed += 2000;
    else if (fixed <= 99)
        fixed += 1900;
    return ClampToInt(fixed);
}

void DateTranslator::AmericanDate()
{
    int month = 0;
    int day = 0;
    int year = 0;
    int hour = 12;
    int minute = 0;
    int second = 0;
    char separator = 0;
    DateTextStream stream(text_);
    stream.Read(month);
    stream.ReadSeparator(separator);
    stream.Read(day);
    stream.ReadSeparator(separator);
    stream.Read(year);
    // A second number too big for a day is the year: "3/2024" gives 1 March 2024, and "3/45" gives
    // 1945 after FixYear.
    if (day >= 32 && year == 0) {
        year = day;
        day = 1;
    } else if (year == 0) {
        year = STime::Now().Year();
    }
    if (!stream.Spent() && !stream.AtEnd())
        stream.ReadClock(hour, minute, second);
    // Comes after the choice above, which needs year 0 to mean that none was read; FixYear would
    // make it 2000.
    year = FixYear(year);
    valid_ = InRange(month, 1, 12) && InRange(day, 0, 31);
    result_ = valid_ ? STime(month, day, year, hour, minute, second) : STime::Never();
}

// ---- Month-name dates ---------------------------------------------------------------

int DateTranslator::ReadAMorPM(DateTextStream& stream, int hour)
{
    if (stream.Spent())
        return hour;
    std::string word;
    stream.ReadWord(word);
    // Looks inside the word, so "pm." counts as well, but "Pm" in mixed case does not.
    const auto holds = [&word](std::string_view part) { return word.find(part) != std::string::npos; };
    if ((holds("pm") || holds("PM")) && hour < 12)
        return hour + 12;
    if ((holds("am") || holds("AM")) && hour == 12)
        return 0;
    return hour;
}

int DateTranslator::GetMonth(std::string_view word)
{
    // Names must match in full and in case. The 0 for an unknown word fails the range test in
    // MonthNameDate.
    for (int i = 0; i < 12; ++i) {
        if (word == MonthName(i) || word == LongMonthName(i))
            return i + 1;
    }
    return 0;
}

// What a month-name date reads, in either order of day and month.
struct DateTranslator::MonthNameFields {
    std::string monthWord;
    int day = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

STime DateTranslator::MonthNameDate(DateTextStream& stream, const MonthNameFields& fields)
{
    // Has to follow the caller's ReadClock, since am or pm stands behind the time.
    const int hour = ReadAMorPM(stream, fields.hour);
    const int month = GetMonth(fields.monthWord);
    const int year = FixYear(fields.year);
    // Judges the date alone; a date is returned even when this fails, so callers go by valid_.
    valid_ = InRange(month, 1, 12) && InRange(fields.day, 1, 31);
    return STime(month, fields.day, year).ForHour(hour).ForMinute(fields.minute).ForSecond(fields.second);
}

bool DateTranslator::MonthDayYear()
{
    DateTextStream stream(text_);
    if (!DateTextStream::IsLetter(stream.Peek()))
        return false;
    MonthNameFields fields;
    // In "March 5, 2024 10:30 pm" these reads give March, 5, 2024 and 10:30, and MonthNameDate
    // turns the hour into 22.
    stream.ReadWord(fields.monthWord);
    stream.Read(fields.day);
    if (stream.Peek() == ',')
        stream.Take();
    stream.Read(fields.year);
    stream.ReadClock(fields.hour, fields.minute, fields.second);
    // "March 2024": the number is the year.
    if (fields.year == 0 && InRange(fields.day, 1001, 2099)) {
        fields.year = fields.day;
        fields.day = 1;
    }
    result_ = MonthNameDate(stream, fields);
    return valid_;
}

bool DateTranslator::DayMonthYear()
{
    DateTextStream stream(text_);
    if (!DateTextStream::IsDigit(stream.Peek()))
        return false;
    MonthNameFields fields;
    stream.Read(fields.day);
    stream.ReadWord(fields.monthWord);
    stream.Read(fields.year);
    // "5 March 2024 5.30" names no clock time.
    if (stream.ReadClock(fields.hour, fields.minute, fields.second) != ':') {
        fields.hour = 0;
        fields.minute = 0;
    }
    // The offset goes onto the finished date, so in "5 March 2024 17:30 + 2 days" it starts from
    // 17:30 that day. It leaves valid_ as MonthNameDate set it.
    result_ = CalculateDate(MonthNameDate(stream, fields), TrailingOffset());
    return valid_;
}
