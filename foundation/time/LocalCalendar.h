#pragma once

#include "foundation/time/STime.h"

#include <unicode/basictz.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// The user's calendar in the local zone: proleptic Gregorian fields of instants and
// instants of fields, with the week rules of the user's locale. Fields and instants are
// plain arithmetic plus the zone's offset; the calendar-unit differences and weeks go
// through an ICU calendar. Safe from any thread.
class LocalCalendar {
public:
    LocalCalendar(std::unique_ptr<icu::TimeZone> zone, const icu::Locale& weekRules);
    LocalCalendar(const LocalCalendar&) = delete;
    LocalCalendar& operator=(const LocalCalendar&) = delete;

    // The full field set of an instant (fraction of a second dropped).
    STime::Components Fields(double secondsSince1970) const;
    // The instant of a field set read as local wall-clock time; nothing when the fields
    // lie beyond any date.
    std::optional<double> Instant(const STime::Components& fields) const;
    // The zone's offset from UTC at the instant, in seconds east.
    int32_t OffsetAt(double secondsSince1970) const;
    // The zone's next offset change after the instant, if it has one.
    std::optional<double> NextTransitionAfter(double secondsSince1970) const;

    int WeekOfYear(double secondsSince1970) const;
    STime::Components Difference(uint32_t units, double from, double to) const;

    // A fresh ICU calendar with these rules, for a formatter to adopt.
    std::unique_ptr<icu::Calendar> MakeCalendar() const;

private:
    // The offset in force at a local wall-clock time.
    double LocalOffset(double localSeconds) const;

    std::unique_ptr<icu::TimeZone> zone_;
    const icu::BasicTimeZone* basicZone_; // zone_ when it knows its transitions, else null
    icu::Locale weekRules_;
    mutable std::mutex mutex_;
    std::unique_ptr<icu::Calendar> calendar_; // guarded by mutex_
};
