#pragma once

#include "foundation/time/STime.h"

#include <boost/shared_ptr.hpp>

#include <unicode/locid.h>

#include <string>
#include <string_view>
#include <vector>

class DateDetector;
class DateTextStream;
class Node;
class VylSerial;

// Reads a date as a user types it: never, today and its kin, a note's date attribute
// with an offset, weekday names, ISO 8601, the locale's own formats, phrases the date
// detector finds, years and timestamps, slash dates and month-name dates, each with an
// optional offset or time of day. Made for one text, run once on the date-translator
// queue, read and dropped; every date read from text comes through here.
class DateTranslator {
public:
    // A text with a longer run of decimal digits is no date.
    static constexpr int32_t kMaxDigitRun = 64;

    explicit DateTranslator(std::string_view text);
    // `note` is the context of attribute references; it is only read, and only while
    // the translation runs.
    DateTranslator(std::string_view text, const Node* note);
    virtual ~DateTranslator() = default;

    // The date read, never when the text is none. Runs the translation first.
    virtual STime GetTime();
    virtual bool IsValid();
    // Translates on the calling thread: for code already on the date-translator queue.
    virtual STime GetTimeDirectly();
    // Runs the translation, once, synchronously on the date-translator queue; whether
    // the text is a date.
    virtual bool Translate();

    virtual bool HasColon() const;
    virtual bool HasSlash() const;
    virtual bool IsNumber() const;

    // The date read from the text, or the current moment when it is none.
    static STime For(std::string_view text);
    static VylSerial& WorkQueue();
    static boost::shared_ptr<const icu::Locale> CurrentLocale();
    static std::string GetRegionCode();
    // "0" stands for the user's own locale; a change resets the formatter cache.
    static void SetRegionCode(std::string_view code);

    // The locale's weekday names, 0 Sunday to 6 Saturday (7 reads as 0): long, short
    // and very short.
    virtual std::string LongWeekday(int index);
    virtual std::string Weekday(int index);
    virtual std::string ShortWeekday(int index);
    // The locale's month names, 0 January to 11 December (12 and up read as index - 12).
    virtual std::string LongMonthName(int index);
    virtual std::string MonthName(int index);

protected:
    virtual bool DoTranslate();
    virtual void PreliminaryScan();
    virtual bool IsNever();
    virtual bool IsAttributeReference() const;
    virtual void AttributeReference();
    virtual bool IsToday();
    // `keyword` is today, now, yesterday or tomorrow.
    virtual void TodaysDate(std::string_view keyword, std::string_view rest);
    virtual bool DayOfWeek();
    virtual bool Weekday(int number, std::string_view rest);
    virtual const DateDetector& GetDataDetector();
    virtual bool CocoaCanTranslate(std::string_view text);
    virtual bool CocoaTranslate(std::string_view text);
    // The date with the rest of the text applied: moved by it, then set to its time of day.
    virtual STime CalculateDate(const STime& date, std::string_view rest);
    virtual STime CalculateDate(const STime::Components& fields, std::string_view rest);

    // The absolute forms.
    virtual bool ISO8601();
    virtual bool TryStringToDate();
    virtual bool IsTimeModifier(std::string_view text) const;
    virtual void NumericDate();
    virtual void AmericanDate();
    virtual bool MonthDayYear();
    virtual bool DayMonthYear();
    virtual int GetMonth(std::string_view word);
    virtual int ReadAMorPM(DateTextStream& stream, int hour);
    virtual int FixYear(int year);

private:
    struct MonthNameFields;
    // The end of both month-name forms: the AM or PM word, the month's number and the
    // completed year; sets valid and answers local midnight of the day at the clock time.
    STime MonthNameDate(DateTextStream& stream, const MonthNameFields& fields);

    enum class Names { kLongWeekdays, kWeekdays, kShortWeekdays, kLongMonths, kMonths, kCount };
    // A name list of the locale, fetched on first use by this translator.
    const std::vector<std::string>& NameList(Names names);
    // Sets the result and the valid flag.
    bool Succeed(const STime& date);
    // The text from its last "+" (or, with none, its last "-") to the end.
    std::string_view TrailingOffset() const;

    std::string text_;
    STime result_;
    bool valid_ = false;
    bool colonSeen_ = false;
    bool slashSeen_ = false;
    bool plainNumber_ = false;
    bool translated_ = false;
    bool beforeCommonEra_ = false;
    const Node* note_ = nullptr;
    std::vector<std::string> names_[static_cast<int>(Names::kCount)];
    bool namesFetched_[static_cast<int>(Names::kCount)] = {};
};
