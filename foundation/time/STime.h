#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Node;
class VylSerial;

// The value of every date in the system: one instant, counted in seconds since
// 1 January 1970 UTC with fractions kept. Calendar fields, names and text forms are
// computed from the instant on demand, in the user's calendar and the local zone.
// A missing date is the sentinel instant "never" (the start of the year 1).
class STime {
public:
    // Field flags for GetComponents.
    enum Unit : uint32_t {
        kEra = 1u << 0,
        kYear = 1u << 1,
        kMonth = 1u << 2,
        kDay = 1u << 3,
        kHour = 1u << 4,
        kMinute = 1u << 5,
        kSecond = 1u << 6,
        kWeekday = 1u << 7,
    };

    // A field set in the local zone. Putting one together reads the day of the month
    // (the weekday is ignored) and carries fields out of range into the next larger one.
    // The year counts within the era: era 0 is before the common era, era 1 the common era.
    struct Components {
        int64_t era = 1;
        int64_t year = 0;
        int64_t month = 0;
        int64_t day = 0;
        int64_t hour = 0;
        int64_t minute = 0;
        int64_t second = 0;
        int64_t weekday = 0; // 1 Sunday ... 7 Saturday
    };

    static constexpr std::string_view never = "never";
    static constexpr std::array<std::string_view, 7> kRFC822Days
        = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> kRFC822Months
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    // The current instant.
    STime();
    // That many seconds after 1970-01-01 00:00:00 UTC; a non-finite count gives never.
    explicit STime(double secondsSince1970);
    // Local midnight of that day; astronomical years (0 is 1 BC).
    STime(int month, int day, int year);
    // That local wall-clock time; a negative year y is the year 1 - y before the common era.
    STime(int64_t month, int64_t day, int64_t year, int64_t hour, int64_t minute, int64_t second);
    virtual ~STime() = default;
    STime(const STime&) = default;
    STime& operator=(const STime&) = default;

    static STime Now();
    static STime Never();
    // The instant of a field set, normalised leniently; never when it forms no date.
    static STime FromComponents(const Components& fields);

    // Free-text reading (implemented beside the date parser).
    static STime For(std::string_view text);
    static STime For(std::string_view text, const Node* note);
    static bool CanBeDate(std::string_view text);
    static bool IsDate(std::string_view text);
    static std::string GetRegionCode();
    static void SetRegionCode(std::string_view code);

    // The queue "com.morvanda.vylanthor.STime" on which calendar and formatter work runs.
    static VylSerial& WorkQueue();
    // Where Now reads the current instant (seconds since 1970); empty restores the
    // system's clock. Lets tests fix the moment.
    static void SetClock(std::function<double()> secondsSince1970);

    // Comparison of the instants.
    virtual bool operator==(const STime& other) const;
    virtual bool operator!=(const STime& other) const;
    virtual bool operator>(const STime& other) const;
    virtual bool operator<(const STime& other) const;

    // Text forms.
    virtual std::string AsString() const;
    virtual std::string AsShortString() const;
    virtual std::string AsMediumString() const;
    virtual std::string TimeString() const;
    virtual std::string ShortDateString() const;
    virtual std::string MediumDateString() const;
    virtual std::string LongDateString() const;
    virtual std::string ISO8601DateString() const;
    virtual std::string ISO8601DateStringShort() const;
    virtual std::string RFC822DateString() const;
    virtual std::string AsExportString(std::string_view format) const;

    virtual bool IsNever() const;

    // Calendar fields in the local calendar and zone.
    virtual int DayOfWeek() const; // 1 Sunday ... 7 Saturday
    virtual int WeekOfYear() const;
    virtual int Month() const;
    virtual int Day() const;
    virtual int Year() const; // negative before the common era: 44 BC is -44
    virtual int Hour() const;
    virtual int Minute() const;
    virtual int Second() const;
    virtual bool SameDayAs(const STime& other) const;
    virtual bool SameMonthAs(const STime& other) const;
    virtual bool SameYearAs(const STime& other) const;
    virtual std::string AsMonthYearString() const;
    virtual std::string AsYearString() const;

    // Differences, other date as the start; negative when this date is earlier.
    virtual double DaysSince(const STime& other) const;
    virtual double MinutesSince(const STime& other) const;
    virtual double HoursSince(const STime& other) const;
    virtual double WeeksSince(const STime& other) const;
    virtual double YearsSince(const STime& other) const;
    virtual double SecondsSince(const STime& other) const;
    virtual double MonthsSince(const STime& other) const;
    virtual double SecondsAgo() const;
    virtual double SecondsSince1970() const;

    // New dates with one field replaced, or moved.
    virtual STime ForYear(int year) const;
    virtual STime ForMonth(int month) const;
    virtual STime ForDay(int day) const;
    virtual STime ForHour(int hour) const;
    virtual STime ForMinute(int minute) const;
    virtual STime ForSecond(int second) const;
    virtual STime SetTime(int hour, int minute) const;
    virtual STime SetTime(int hour, int minute, int second) const;
    // Moved by an amount of calendar units written as text: "+3 days", "-2 weeks".
    virtual STime Add(std::string_view amount) const;
    // At the time of day written in the text: "9:30 pm", "at 7:05:30 PM"; without a
    // colon, as InformalTimeAbbreviation.
    virtual STime SetTime(std::string_view time) const;
    // At the time of day of a compact text: "930p", "12a", "9".
    virtual STime InformalTimeAbbreviation(std::string_view time) const;
    virtual STime AddSeconds(double seconds) const;

    // Names in the date parser's locale.
    virtual std::string LocalWeekdayLong() const;
    virtual std::string LocalWeekdayShort() const;
    virtual std::string LocalMonthsLong() const;
    virtual std::string LocalMonthsShort() const;

    // Whether this date lies within that many days of the local zone's next
    // daylight-saving change after the current moment.
    virtual bool IsNearDaylightSavingsTime(double days) const;

    // Whole seconds between the instants, truncated toward zero.
    int64_t operator-(const STime& other) const;

    // Field sets: the requested fields, the full set, and the difference between two
    // instants in the requested units (largest unit first).
    Components GetComponents(uint32_t units) const;
    Components GetComponents() const;
    static Components GetComponents(uint32_t units, const STime& from, const STime& to);

private:
    friend class DateFormatter;

    STime WithField(int64_t Components::*field, int64_t value) const;
    STime WithTime(int64_t hour, int64_t minute, int64_t second) const;

    double date_; // seconds since 1970-01-01 00:00:00 UTC
};
