#pragma once

#include <string>
#include <string_view>

// A signed duration in seconds: the value of interval attributes and of the action
// language's interval arithmetic. Read from texts such as "2 days 03:04:05", "1:30" or
// "2h30m"; its standard text reads back to the same whole number of seconds.
class STimeInterval {
public:
    STimeInterval() = default;
    explicit STimeInterval(double seconds);
    explicit STimeInterval(std::string_view text);
    virtual ~STimeInterval() = default;
    STimeInterval(const STimeInterval&) = default;
    STimeInterval& operator=(const STimeInterval&) = default;

    static STimeInterval FromString(std::string_view text);

    bool operator==(const STimeInterval& other) const;

    double Seconds() const;
    // The parts of the magnitude taken to the nearest second; they carry no sign.
    double AsDays() const;
    double AsHours() const; // 0 to 23
    double AsMinutes() const; // 0 to 59
    double AsSeconds() const; // 0 to 59

    // "mm:ss", "hh:mm:ss" or "N day(s) hh:mm:ss", with "-" before a negative duration.
    std::string ToString() const;
    // "l" positional, "L" spelled out, in the locale; any other format the standard text.
    std::string ToString(std::string_view format) const;

private:
    double seconds_ = 0.0;
};
