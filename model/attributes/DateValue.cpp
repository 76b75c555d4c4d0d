/*
 * Holds a date as an instant or as an expression that is read only when an instant is needed.
 * Resolved() does that reading once and keeps the result in time_, and the comparisons, numbers
 * and export forms go through it. AsString and AsFormattedString answer a non-empty expression
 * from its text without resolving it. Clones are the same object with a higher count, so the lazy
 * reading has to be thread-safe. Intervals are plain immutable values that are copied.
 */
#include "model/attributes/DateValue.h"

#include <cmath>
#include <limits>

DateValue::DateValue(const STime& time) : time_(time), resolved_(true) {}

DateValue::DateValue(std::string expression)
    : expression_(std::move(expression)), time_(STime::Never()), resolved_(false)
{
}

DateValue::DateValue(SharedTag tag, const STime& time) : Value(tag), time_(time), resolved_(true) {}

bool DateValue::IsNeverText(std::string_view text)
{
    return text.empty() || text == "0" || text == STime::never;
}

bool DateValue::ReadExpression(std::string_view text, std::string_view& expression)
{
    const std::size_t quote = text.find('"');
    if (quote != std::string_view::npos) {
        const std::size_t last = text.rfind('"');
        // With a single quote, last equals quote and the expression runs to the end: "today
        // without its closing quote has size 6, so substr(1, 5) gives today. A lone quote at the
        // end of the text gives an empty expression.
        const std::size_t end = last > quote ? last : text.size();
        expression = text.substr(quote + 1, end - quote - 1);
        return true;
    }
    // The size test comes first because front() and back() need a non-empty text.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        expression = text.substr(1, text.size() - 2);
        return true;
    }
    return false;
}

const STime& DateValue::Resolved() const
{
    // Pairs with the release store below: a thread that sees true also sees the finished time_.
    if (resolved_.load(std::memory_order_acquire))
        return time_;
    // Once only, also when several threads read one stored date at once. Expression dates
    // are few, so they share one lock; an instant never takes it.
    static std::mutex resolving;
    const std::lock_guard hold(resolving);
    // Another thread may have resolved this date while we waited; relaxed is enough because the
    // lock already orders the two.
    if (resolved_.load(std::memory_order_relaxed))
        return time_;
    // An expression may itself be quoted or bracketed: unwrapped in a loop, so deeply
    // nested text cannot exhaust the stack.
    std::string_view text = expression_;
    std::string_view inner;
    // Each turn drops at least one character, so the loop ends. The views point into expression_,
    // which never changes, so nothing is copied.
    while (ReadExpression(text, inner))
        text = inner;
    // A text for no date leaves time_ at the never date set by the constructor.
    if (!IsNeverText(text))
        time_ = STime::For(text);
    resolved_.store(true, std::memory_order_release);
    return time_;
}

std::string DateValue::AsString() const
{
    // The added quotes let ReadExpression recover the expression from this text. An empty
    // expression falls through to the date form.
    if (!expression_.empty())
        return "\"" + expression_ + "\"";
    return Resolved().ISO8601DateString();
}

std::string DateValue::AsXML() const
{
    const STime& time = Resolved();
    return time.IsNever() ? std::string(STime::never) : time.ISO8601DateString();
}

std::string DateValue::AsShortString() const { return Resolved().AsShortString(); }

std::string DateValue::AsExportString(std::string_view format, const Hypertext*) const
{
    return Resolved().AsExportString(format);
}

std::string DateValue::AsFormattedString(std::string_view format) const
{
    if (!expression_.empty())
        return AsString();
    return Resolved().AsExportString(format);
}

int64_t DateValue::AsLong() const
{
    const STime& time = Resolved();
    if (time.IsNever())
        return 0;
    const double seconds = std::trunc(time.SecondsSince1970());
    // Written as a negated less-than so that NaN also gives 0; the bound lies just under the
    // int64_t maximum, which keeps the cast defined.
    if (!(std::fabs(seconds) < 9.2e18))
        return 0;
    return static_cast<int64_t>(seconds);
}

double DateValue::AsDouble() const
{
    const STime& time = Resolved();
    return time.IsNever() ? 0 : time.SecondsSince1970();
}

int DateValue::compare(const Value& other) const
{
    return CompareTimes(Resolved(), other.AsTime());
}

int DateValue::CompareTimes(const STime& mine, const STime& theirs)
{
    if (mine == theirs)
        return 0;
    // Never is handled before the > below, so its place in the order does not rest on how STime
    // compares it.
    if (theirs.IsNever())
        return -1;
    if (mine.IsNever())
        return 1;
    return mine > theirs ? 1 : -1;
}

// Looser than compare: 9:00 and 17:00 on one day are equal here, yet compare orders them.
bool DateValue::equal(const Value& other) const { return Resolved().SameDayAs(other.AsTime()); }

OwnedValue DateValue::MakeClone() const
{
    // The new owner shares this object; the cast only drops const for the handle, and count_ is
    // mutable.
    count_.fetch_add(1);
    return OwnedValue(const_cast<DateValue*>(this));
}

void DateValue::Dispose()
{
    // fetch_sub answers the count before the subtraction, so 1 means this was the last owner.
    if (count_.fetch_sub(1) <= 1)
        delete this;
}

int64_t IntervalValue::AsLong() const
{
    const double seconds = std::round(interval_.Seconds());
    if (!(std::fabs(seconds) < 9.2e18))
        return 0;
    return static_cast<int64_t>(seconds);
}

int IntervalValue::compare(const Value& other) const
{
    // Compares unrounded seconds, so 1.2 and 1.4 differ although AsLong gives 1 for both.
    const double mine = interval_.Seconds();
    const double theirs = other.AsDouble();
    if (mine == theirs)
        return 0;
    return mine < theirs ? -1 : 1;
}

OwnedValue IntervalValue::MakeClone() const { return OwnedValue(new IntervalValue(interval_)); }
