#include "foundation/time/DateDetector.h"

#include "foundation/time/DateTextStream.h"
#include "foundation/time/TimeUnit.h"

#include <array>
#include <string>
#include <vector>

namespace {

enum class TokenKind { kWord, kNumber, kMark };

// A run of ASCII letters (lower-cased), a run of digits, or any other single byte.
struct Token {
    TokenKind kind = TokenKind::kMark;
    size_t start = 0;
    size_t end = 0;
    std::string text;
    int64_t value = 0; // numbers only; long runs are capped, never read as dates
};

constexpr size_t kLongestNumber = 6;

std::vector<Token> Tokens(std::string_view text)
{
    std::vector<Token> tokens;
    size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (DateTextStream::IsSpace(byte)) {
            ++at;
            continue;
        }
        Token token;
        token.start = at;
        if (DateTextStream::IsLetter(byte)) {
            token.kind = TokenKind::kWord;
            while (at < text.size() && DateTextStream::IsLetter(static_cast<unsigned char>(text[at]))) {
                const char c = text[at++];
                token.text.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            }
        } else if (DateTextStream::IsDigit(byte)) {
            token.kind = TokenKind::kNumber;
            while (at < text.size() && DateTextStream::IsDigit(static_cast<unsigned char>(text[at]))) {
                if (token.text.size() < kLongestNumber)
                    token.value = token.value * 10 + (text[at] - '0');
                token.text.push_back(text[at++]);
            }
        } else {
            token.text.push_back(text[at++]);
        }
        token.end = at;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

constexpr std::array<std::string_view, 7> kWeekdays
    = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"january", "february", "march", "april", "may", "june",
    "july", "august", "september", "october", "november", "december"};
constexpr std::array<std::string_view, 10> kSmallNumbers
    = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

// The 1-based index of the name that the word is, or begins as an abbreviation of at
// least `shortest` letters; 0 for none.
template <size_t N>
int NameIndex(const std::array<std::string_view, N>& names, std::string_view word, size_t shortest)
{
    if (word.size() < shortest)
        return 0;
    for (size_t i = 0; i < N; ++i) {
        if (names[i].substr(0, word.size()) == word)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

struct Clock {
    int64_t hour = 0;
    int64_t minute = 0;
    int64_t second = 0;
};

// Reads the phrases of one text, token by token, relative to one moment.
class PhraseReader {
public:
    PhraseReader(std::string_view text, const STime::Components& now)
        : tokens_(Tokens(text)), firstDateWord_(FirstDateWord(tokens_)), now_(now)
    {
    }

    std::optional<DateDetector::Match> First() const
    {
        for (size_t i = 0; i < tokens_.size(); ++i) {
            STime::Components date;
            if (const auto end = PhraseAt(i, date)) {
                DateDetector::Match match;
                match.start = tokens_[i].start;
                match.length = tokens_[*end - 1].end - match.start;
                match.date = date;
                return match;
            }
        }
        return std::nullopt;
    }

private:
    // Each reader below takes the index of its first token and, when it reads its
    // form there, answers the index after its last one.
    using Next = std::optional<size_t>;
    // What a day phrase is: relative to now, or a month date with or without its year.
    enum class DayKind { kRelative, kMonthDate, kWithYear };

    // A day with an optional time after it, a time with a day after it, or a time alone.
    Next PhraseAt(size_t i, STime::Components& date) const
    {
        DayKind dayKind = DayKind::kRelative;
        if (const Next end = Day(i, date, dayKind)) {
            Clock clock;
            const Next timed = TimeAfterDay(*end, clock);
            if (timed)
                SetClock(date, clock);
            const size_t last = timed ? *timed : *end;
            // A month date that opens the text is the translator's to read, with its year,
            // offset or trailing words, unless it is all the text and names no year.
            if (i == 0 && dayKind != DayKind::kRelative
                && (dayKind == DayKind::kWithYear || last != tokens_.size()))
                return std::nullopt;
            return last;
        }
        const size_t first = IsWord(i, "at") || IsMark(i, '@') ? i + 1 : i;
        Clock clock;
        const Next time = TimeOfDay(first, clock);
        if (!time)
            return std::nullopt;
        const size_t dayStart = IsWord(*time, "on") ? *time + 1 : *time;
        if (const Next end = Day(dayStart, date, dayKind)) {
            SetClock(date, clock);
            return end;
        }
        // A number, weekday or month before a time makes it the time of a date that the
        // translator reads whole ("3/5/2024 10:15", "Fri 5pm").
        if (firstDateWord_ < first)
            return std::nullopt;
        date = Today();
        SetClock(date, clock);
        return time;
    }

    Next Day(size_t i, STime::Components& date, DayKind& kind) const
    {
        kind = DayKind::kRelative;
        if (const Next end = Keyword(i, date))
            return end;
        if (const Next end = NamedWeekday(i, date))
            return end;
        if (const Next end = Offset(i, date))
            return end;
        if (const Next end = MonthFirst(i, date, kind))
            return end;
        return DayFirst(i, date, kind);
    }

    // today, tomorrow, yesterday.
    Next Keyword(size_t i, STime::Components& date) const
    {
        int64_t shift = 0;
        if (IsWord(i, "tomorrow"))
            shift = 1;
        else if (IsWord(i, "yesterday"))
            shift = -1;
        else if (!IsWord(i, "today"))
            return std::nullopt;
        date = Today();
        date.day += shift;
        return i + 1;
    }

    // next Friday, last Monday, this Sunday.
    Next NamedWeekday(size_t i, STime::Components& date) const
    {
        const bool next = IsWord(i, "next");
        const bool last = IsWord(i, "last");
        if (!next && !last && !IsWord(i, "this"))
            return std::nullopt;
        int named = 0;
        const Next end = Weekday(i + 1, named);
        if (!end || now_.weekday < 1 || now_.weekday > 7)
            return std::nullopt;
        const int64_t today = now_.weekday;
        int64_t shift = (named - today + 7) % 7; // this: 0 to 6 days ahead
        if (next && shift == 0)
            shift = 7;
        if (last)
            shift = shift == 0 ? -7 : shift - 7;
        date = Today();
        date.day += shift;
        return end;
    }

    // in 3 days, 2 weeks ago, an hour from now, next month, last year.
    Next Offset(size_t i, STime::Components& date) const
    {
        int64_t amount = 0;
        int64_t* field = nullptr;
        date = Today();
        if (IsWord(i, "next") || IsWord(i, "last")) {
            const Next end = Unit(i + 1, date, field, amount);
            if (!end)
                return std::nullopt;
            *field += IsWord(i, "next") ? amount : -amount;
            return end;
        }
        if (IsWord(i, "in")) {
            int64_t count = 0;
            const Next counted = Amount(i + 1, count);
            const Next end = counted ? Unit(*counted, date, field, amount) : std::nullopt;
            if (!end)
                return std::nullopt;
            *field += count * amount;
            return end;
        }
        int64_t count = 0;
        const Next counted = Amount(i, count);
        const Next unit = counted ? Unit(*counted, date, field, amount) : std::nullopt;
        if (!unit)
            return std::nullopt;
        if (IsWord(*unit, "ago")) {
            *field -= count * amount;
            return *unit + 1;
        }
        if (IsWord(*unit, "from") && IsWord(*unit + 1, "now")) {
            *field += count * amount;
            return *unit + 2;
        }
        return std::nullopt;
    }

    // March 5, March 5th, 2024; not after a number, whose month it is ("5 March 24").
    Next MonthFirst(size_t i, STime::Components& date, DayKind& kind) const
    {
        if (i > 0 && IsKind(i - 1, TokenKind::kNumber))
            return std::nullopt;
        int month = 0;
        Next end = Month(i, month);
        int64_t day = 0;
        end = end ? DayOfMonth(*end, day) : std::nullopt;
        if (!end)
            return std::nullopt;
        MakeDate(date, month, day);
        return YearAfter(*end, date, kind);
    }

    // 5 March, the 5th of March, 5 March 2024; not after a month, whose day it is.
    Next DayFirst(size_t i, STime::Components& date, DayKind& kind) const
    {
        int month = 0;
        if (i > 0 && Month(i - 1, month))
            return std::nullopt;
        int64_t day = 0;
        Next end = DayOfMonth(i, day);
        if (end && IsWord(*end, "of"))
            ++*end;
        end = end ? Month(*end, month) : std::nullopt;
        if (!end)
            return std::nullopt;
        MakeDate(date, month, day);
        return YearAfter(*end, date, kind);
    }

    // A time of day after a day: "at 5pm", "@ 17:30", "noon".
    Next TimeAfterDay(size_t i, Clock& clock) const
    {
        const size_t first = IsWord(i, "at") || IsMark(i, '@') ? i + 1 : i;
        return TimeOfDay(first, clock);
    }

    // 5pm, 5 p.m., 5:30, 17:30:15, 12am, noon, midnight. A bare number is no time.
    Next TimeOfDay(size_t i, Clock& clock) const
    {
        if (IsWord(i, "noon") || IsWord(i, "midnight")) {
            clock = Clock{IsWord(i, "noon") ? 12 : 0, 0, 0};
            return i + 1;
        }
        if (!IsNumber(i, 1, 2))
            return std::nullopt;
        clock = Clock{tokens_[i].value, 0, 0};
        size_t at = i + 1;
        bool colon = false;
        if (IsAttachedMark(at, ':') && IsAttachedNumber(at + 1, 2)) {
            colon = true;
            clock.minute = tokens_[at + 1].value;
            at += 2;
            if (IsAttachedMark(at, ':') && IsAttachedNumber(at + 1, 2)) {
                clock.second = tokens_[at + 1].value;
                at += 2;
            }
        }
        if (clock.minute > 59 || clock.second > 59)
            return std::nullopt;
        char meridiem = 0;
        if (const Next end = Meridiem(at, meridiem)) {
            if (clock.hour < 1 || clock.hour > 12)
                return std::nullopt;
            if (meridiem == 'p' && clock.hour < 12)
                clock.hour += 12;
            if (meridiem == 'a' && clock.hour == 12)
                clock.hour = 0;
            return end;
        }
        if (!colon || clock.hour > 23)
            return std::nullopt;
        return at;
    }

    // am, pm, a.m., p.m.; `meridiem` is 'a' or 'p'.
    Next Meridiem(size_t i, char& meridiem) const
    {
        if (IsWord(i, "am") || IsWord(i, "pm")) {
            meridiem = tokens_[i].text[0];
            return i + 1;
        }
        if ((IsWord(i, "a") || IsWord(i, "p")) && IsAttachedMark(i + 1, '.') && IsAttached(i + 2)
            && IsWord(i + 2, "m")) {
            meridiem = tokens_[i].text[0];
            return IsAttachedMark(i + 3, '.') ? i + 4 : i + 3;
        }
        return std::nullopt;
    }

    Next Weekday(size_t i, int& weekday) const { return Name(i, kWeekdays, weekday); }
    Next Month(size_t i, int& month) const { return Name(i, kMonths, month); }

    // One of the names, whole or cut to three letters or more; `index` becomes its 1-based place.
    template <size_t N> Next Name(size_t i, const std::array<std::string_view, N>& names, int& index) const
    {
        if (!IsKind(i, TokenKind::kWord))
            return std::nullopt;
        index = NameIndex(names, tokens_[i].text, 3);
        if (index == 0)
            return std::nullopt;
        return AbbreviationPoint(i, names[index - 1]);
    }

    // A full stop attached to an abbreviated name belongs to it.
    Next AbbreviationPoint(size_t i, std::string_view name) const
    {
        if (tokens_[i].text.size() < name.size() && IsAttachedMark(i + 1, '.'))
            return i + 2;
        return i + 1;
    }

    // 5, 5th, 1st, 22nd, 3rd; not the hour of a time ("5:30").
    Next DayOfMonth(size_t i, int64_t& day) const
    {
        if (!IsNumber(i, 1, 2) || tokens_[i].value < 1 || tokens_[i].value > 31 || IsAttachedMark(i + 1, ':'))
            return std::nullopt;
        day = tokens_[i].value;
        if (IsAttached(i + 1)
            && (IsWord(i + 1, "st") || IsWord(i + 1, "nd") || IsWord(i + 1, "rd") || IsWord(i + 1, "th")))
            return i + 2;
        return i + 1;
    }

    // An optional four-digit year, after an optional comma.
    // `kind` becomes the kind of month date read.
    Next YearAfter(size_t i, STime::Components& date, DayKind& kind) const
    {
        const size_t at = IsMark(i, ',') ? i + 1 : i;
        const bool withYear = IsNumber(at, 4, 4) && !IsAttachedMark(at + 1, ':');
        kind = withYear ? DayKind::kWithYear : DayKind::kMonthDate;
        if (!withYear)
            return i;
        date.year = tokens_[at].value;
        return at + 1;
    }

    Next Amount(size_t i, int64_t& count) const
    {
        if (IsNumber(i, 1, kLongestNumber)) {
            count = tokens_[i].value;
            return i + 1;
        }
        if (IsWord(i, "a") || IsWord(i, "an")) {
            count = 1;
            return i + 1;
        }
        if (!IsKind(i, TokenKind::kWord))
            return std::nullopt;
        for (size_t n = 0; n < kSmallNumbers.size(); ++n) {
            if (tokens_[i].text == kSmallNumbers[n]) {
                count = static_cast<int64_t>(n) + 1;
                return i + 1;
            }
        }
        return std::nullopt;
    }

    // The field of `date` that a unit of time moves, and by how much per unit.
    Next Unit(size_t i, STime::Components& date, int64_t*& field, int64_t& perUnit) const
    {
        if (!IsKind(i, TokenKind::kWord))
            return std::nullopt;
        const std::optional<TimeUnit> unit = TimeUnit::Named(tokens_[i].text);
        if (!unit)
            return std::nullopt;
        field = &(date.*unit->field);
        perUnit = unit->factor;
        return i + 1;
    }

    // The current day at the current clock time.
    STime::Components Today() const
    {
        STime::Components date = now_;
        date.weekday = 0;
        return date;
    }

    // Local midnight of a day of the current year, unless a year follows.
    void MakeDate(STime::Components& date, int month, int64_t day) const
    {
        date = STime::Components{};
        date.era = now_.era;
        date.year = now_.year;
        date.month = month;
        date.day = day;
    }

    static void SetClock(STime::Components& date, const Clock& clock)
    {
        date.hour = clock.hour;
        date.minute = clock.minute;
        date.second = clock.second;
    }

    // The index of the first number, weekday or month name; the count of tokens for none.
    static size_t FirstDateWord(const std::vector<Token>& tokens)
    {
        for (size_t at = 0; at < tokens.size(); ++at) {
            const Token& token = tokens[at];
            if (token.kind == TokenKind::kNumber)
                return at;
            if (token.kind == TokenKind::kWord
                && (NameIndex(kWeekdays, token.text, 3) != 0 || NameIndex(kMonths, token.text, 3) != 0))
                return at;
        }
        return tokens.size();
    }

    bool IsKind(size_t i, TokenKind kind) const { return i < tokens_.size() && tokens_[i].kind == kind; }
    bool IsWord(size_t i, std::string_view word) const
    {
        return IsKind(i, TokenKind::kWord) && tokens_[i].text == word;
    }
    bool IsMark(size_t i, char mark) const
    {
        return IsKind(i, TokenKind::kMark) && tokens_[i].text[0] == mark;
    }
    bool IsNumber(size_t i, size_t fewest, size_t most) const
    {
        return IsKind(i, TokenKind::kNumber) && tokens_[i].text.size() >= fewest
            && tokens_[i].text.size() <= most;
    }
    // The token follows the one before it without white space between.
    bool IsAttached(size_t i) const
    {
        return i > 0 && i < tokens_.size() && tokens_[i].start == tokens_[i - 1].end;
    }
    bool IsAttachedMark(size_t i, char mark) const { return IsAttached(i) && IsMark(i, mark); }
    bool IsAttachedNumber(size_t i, size_t digits) const
    {
        return IsAttached(i) && IsNumber(i, digits, digits);
    }

    std::vector<Token> tokens_;
    size_t firstDateWord_;
    STime::Components now_;
};

} // namespace

std::optional<DateDetector::Match> DateDetector::FirstMatch(
    std::string_view text, const STime::Components& now) const
{
    return PhraseReader(text, now).First();
}
