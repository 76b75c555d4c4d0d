#pragma once

#include "foundation/time/STime.h"
#include "foundation/time/STimeInterval.h"
#include "model/attributes/Value.h"

#include <atomic>
#include <mutex>
#include <string>

// A date attribute's value: an instant, or an expression ("next monday") read into an
// instant on first use. Dates are counted rather than copied: Clone answers the same
// value, and the last Delete destroys it. The never date is one value for the program.
class DateValue : public Value {
public:
    // Quoted expression for an expression date, else the ISO 8601 date.
    std::string AsString() const override;
    // "never" or the ISO 8601 date of the resolved instant.
    std::string AsXML() const override;
    std::string AsShortString() const override;
    std::string AsExportString(std::string_view format, const Hypertext* document) const override;
    std::string AsFormattedString(std::string_view format) const override;
    int64_t AsLong() const override;
    double AsDouble() const override;
    STime AsTime() const override { return Resolved(); }
    // Never sorts after every real date.
    int compare(const Value& other) const override;
    using Value::compare;
    static int CompareTimes(const STime& mine, const STime& theirs);
    // Same calendar day, whatever the time of day.
    bool equal(const Value& other) const override;
    using Value::equal;

    // The texts that stand for no date: empty, "0" and "never".
    static bool IsNeverText(std::string_view text);
    // The expression of a date written in double quotes (to the end of the text when
    // there is one quote only) or in parentheses; false for other text.
    static bool ReadExpression(std::string_view text, std::string_view& expression);

    const std::string& Expression() const { return expression_; }
    int32_t ReferenceCount() const { return count_.load(); }

protected:
    OwnedValue MakeClone() const override;
    void Dispose() override;

private:
    friend class Value;
    explicit DateValue(const STime& time);
    // An expression date, resolved on first use.
    explicit DateValue(std::string expression);
    DateValue(SharedTag tag, const STime& time);

    const STime& Resolved() const;

    const std::string expression_;
    mutable STime time_;
    // True once time_ holds the instant: from the start for an instant, after the first
    // reading for an expression.
    mutable std::atomic<bool> resolved_;
    mutable std::atomic<int32_t> count_{1};
};

// An interval attribute's value: a signed number of seconds.
class IntervalValue : public Value {
public:
    std::string AsString() const override { return interval_.ToString(); }
    std::string AsXML() const override { return AsString(); }
    std::string AsShortString() const override { return AsString(); }
    std::string AsExportString(std::string_view, const Hypertext*) const override { return AsString(); }
    std::string AsFormattedString(std::string_view) const override { return AsString(); }
    // Rounded to whole seconds, halves away from zero.
    int64_t AsLong() const override;
    double AsDouble() const override { return interval_.Seconds(); }
    int compare(const Value& other) const override;
    using Value::compare;

protected:
    OwnedValue MakeClone() const override;

private:
    friend class Value;
    explicit IntervalValue(const STimeInterval& interval) : interval_(interval) {}

    const STimeInterval interval_;
};
