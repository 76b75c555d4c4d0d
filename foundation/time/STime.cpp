/*
 * Holds a date as one double and asks the shared calendar for everything else: constructors turn
 * fields into an instant through it, and the getters turn the instant back into local fields. Week
 * numbers and differences run on the work queue, while plain field reads call the calendar
 * directly. Non-finite counts and fields that form no date become the never sentinel. The current
 * moment comes from a replaceable clock guarded by its own mutex.
 */
#include "foundation/time/STime.h"

#include "foundation/queues/VylSerial.h"
#include "foundation/time/DateFormatterUtilities.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <utility>

namespace {

// 0001-01-01 00:00:00 UTC, Gregorian.
constexpr double kNeverSeconds = -62135596800.0;

struct WallClock {
    std::mutex mutex;
    std::function<double()> secondsSince1970;
};

// A function-local static is built on first use, so dates made during static initialisation find
// it ready.
WallClock& TheClock()
{
    static WallClock clock;
    return clock;
}

double SystemSeconds()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

// Astronomical years: 0 is 1 BC, -1 is 2 BC.
STime::Components DayFields(int64_t month, int64_t day, int64_t year)
{
    STime::Components fields;
    fields.era = year >= 1 ? 1 : 0;
    fields.year = year >= 1 ? year : 1 - year;
    fields.month = month;
    fields.day = day;
    return fields;
}

} // namespace

STime::STime() : date_(Now().date_) {}

STime::STime(double secondsSince1970)
    : date_(std::isfinite(secondsSince1970) ? secondsSince1970 : kNeverSeconds)
{
}

STime::STime(int month, int day, int year) : date_(FromComponents(DayFields(month, day, year)).date_) {}

STime::STime(int64_t month, int64_t day, int64_t year, int64_t hour, int64_t minute, int64_t second)
    : date_(kNeverSeconds)
{
    // Fields out of range carry over: hour 25 on 31 December becomes 01:00 on 1 January.
    Components fields = DayFields(month, day, year);
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    date_ = FromComponents(fields).date_;
}

STime STime::Now()
{
    WallClock& clock = TheClock();
    std::function<double()> source;
    {
        const std::lock_guard lock(clock.mutex);
        // Copied under the lock and called after it is released, so a clock function may itself
        // call SetClock or Now without deadlock.
        source = clock.secondsSince1970;
    }
    return STime(source ? source() : SystemSeconds());
}

STime STime::Never() { return STime(kNeverSeconds); }

STime STime::FromComponents(const Components& fields)
{
    const std::optional<double> instant = DateFormatterUtilities::Get().Calendar()->Instant(fields);
    return instant ? STime(*instant) : Never();
}

VylSerial& STime::WorkQueue()
{
    static VylSerial queue("com.morvanda.vylanthor.STime");
    return queue;
}

void STime::SetClock(std::function<double()> secondsSince1970)
{
    WallClock& clock = TheClock();
    const std::lock_guard lock(clock.mutex);
    clock.secondsSince1970 = std::move(secondsSince1970);
}

// Subtracts the doubles directly, not through operator-, whose whole seconds would make 10.0 and
// 10.9 equal.
bool STime::operator==(const STime& other) const { return date_ - other.date_ == 0.0; }

bool STime::operator!=(const STime& other) const { return !(*this == other); }

bool STime::operator>(const STime& other) const { return date_ > other.date_; }

bool STime::operator<(const STime& other) const { return date_ < other.date_; }

// An exact match is enough because the sentinel is stored unchanged; a real date at that very
// instant also reads as never.
bool STime::IsNever() const { return date_ == kNeverSeconds; }

int STime::DayOfWeek() const { return static_cast<int>(GetComponents().weekday); }

int STime::WeekOfYear() const
{
    // Sync hands back the result, so the work is finished before the captured this can go away.
    return WorkQueue().SharedQueue()->Sync(
        [this] { return DateFormatterUtilities::Get().Calendar()->WeekOfYear(date_); });
}

int STime::Month() const { return static_cast<int>(GetComponents().month); }

int STime::Day() const { return static_cast<int>(GetComponents().day); }

int STime::Year() const
{
    const Components fields = GetComponents();
    // Differs from the constructors' astronomical years: 44 BC reads as -44 here but is built from
    // -43, so years before the common era need converting before they are passed back.
    return static_cast<int>(fields.era == 0 ? -fields.year : fields.year);
}

// Never is midnight in UTC, so other zones would show their offset as a time of day; the three
// clock getters answer 0 instead.
int STime::Hour() const { return IsNever() ? 0 : static_cast<int>(GetComponents().hour); }

int STime::Minute() const { return IsNever() ? 0 : static_cast<int>(GetComponents().minute); }

int STime::Second() const { return IsNever() ? 0 : static_cast<int>(GetComponents().second); }

bool STime::SameDayAs(const STime& other) const
{
    return Year() == other.Year() && Month() == other.Month() && Day() == other.Day();
}

bool STime::SameMonthAs(const STime& other) const
{
    return Year() == other.Year() && Month() == other.Month();
}

bool STime::SameYearAs(const STime& other) const { return Year() == other.Year(); }

STime::Components STime::GetComponents(uint32_t units) const
{
    const Components all = GetComponents();
    // Fields not asked for keep their defaults: era 1, the others 0.
    Components wanted;
    for (const auto& [unit, field] : {std::pair{kEra, &Components::era}, std::pair{kYear, &Components::year},
             std::pair{kMonth, &Components::month}, std::pair{kDay, &Components::day},
             std::pair{kHour, &Components::hour}, std::pair{kMinute, &Components::minute},
             std::pair{kSecond, &Components::second}, std::pair{kWeekday, &Components::weekday}}) {
        if (units & unit) {
            wanted.*field = all.*field;
        }
    }
    return wanted;
}

STime::Components STime::GetComponents() const
{
    return DateFormatterUtilities::Get().Calendar()->Fields(date_);
}

STime::Components STime::GetComponents(uint32_t units, const STime& from, const STime& to)
{
    return WorkQueue().SharedQueue()->Sync(
        [&] { return DateFormatterUtilities::Get().Calendar()->Difference(units, from.date_, to.date_); });
}
