/*
 * Converts between 64-bit counts of 100-ns ticks from 0001-01-01 and calendar fields, ISO text and
 * the local system time. Every conversion passes through a day number: ticks are floor-divided
 * into a day and a time of day, and the day is shifted between the 0001 and 1970 origins around
 * the two civil-date functions. Parsing ends in FromParts, which does the range checks, so text
 * and numeric parts obey the same rules. The clocks at the end build their values from the same
 * day arithmetic, and the switchable one forwards to a source that is never null.
 */
#include "platform/engine/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Platform {

namespace {

constexpr std::int64_t TICKS_PER_MINUTE = 60 * TimeSpan::TICKS_PER_SECOND;
constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t DAYS_TO_UNIX_EPOCH = 719'162;

// Rounds towards negative infinity, where C++ division rounds towards zero: FloorDiv(-1, 10) is -1
// and FloorMod(-1, 10) is 9. Without this, instants before an origin would land in the wrong day
// or second.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    return a - FloorDiv(a, b) * b;
}

constexpr bool IsLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// `month` must already be 1 to 12, because it indexes the table directly.
constexpr int DaysInMonth(std::int64_t year, int month) {
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Days since 1970-01-01 of a civil date; valid for any year (Hinnant's algorithm, eras of 400 years).
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // The year is counted from March, so a leap day falls at its very end and January and February
    // belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31
    // for April, 61 for May. For 2024-03-01 the era is 5, yearOfEra 24 and dayOfYear 0, giving
    // 730485 + 8766 - 719468 = 19783.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

struct CivilDate {
    std::int64_t Year;
    int Month;
    int Day;
};

constexpr CivilDate CivilFromDays(std::int64_t days) {
    days += 719'468;
    const std::int64_t era = FloorDiv(days, 146'097);
    const std::int64_t dayOfEra = days - era * 146'097;
    // The corrections cancel the leap days, so that the last day of a leap year doesn't spill into
    // the next one. For dayOfEra 1460, plain division by 365 gives year 4, but (1460 - 1) / 365
    // gives 3; dayOfYear is then 365, which comes out as February 29.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const auto month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Ties the epoch constant to the algorithm in both directions at compile time.
static_assert(DaysFromCivil(1, 1, 1) == -DAYS_TO_UNIX_EPOCH);
static_assert(CivilFromDays(-DAYS_TO_UNIX_EPOCH).Year == 1);

CivilDate DateOf(std::int64_t ticks) {
    return CivilFromDays(FloorDiv(ticks, TICKS_PER_DAY) - DAYS_TO_UNIX_EPOCH);
}

// Never negative, even for ticks below zero: tick -1 is the last tick of the day before
// 0001-01-01.
std::int64_t TimeOfDay(std::int64_t ticks) {
    return FloorMod(ticks, TICKS_PER_DAY);
}

// Reads exactly `count` ASCII digits.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // On failure `value` may be untouched or hold a partial number, so callers use it only after
    // true.
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // The month test must stay ahead of DaysInMonth: short-circuiting keeps a bad month from
    // indexing outside its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(year, month, day) + DAYS_TO_UNIX_EPOCH;
    return DateTime{days * TICKS_PER_DAY + hour * TICKS_PER_HOUR + minute * TICKS_PER_MINUTE +
                    second * TimeSpan::TICKS_PER_SECOND + millisecond * TimeSpan::TICKS_PER_MILLISECOND};
}

int DateTime::Year() const {
    return static_cast<int>(DateOf(Ticks).Year);
}
int DateTime::Month() const {
    return DateOf(Ticks).Month;
}
int DateTime::Day() const {
    return DateOf(Ticks).Day;
}
int DateTime::Hour() const {
    return static_cast<int>(TimeOfDay(Ticks) / TICKS_PER_HOUR);
}
int DateTime::Minute() const {
    // Whole minutes since midnight, reduced to the hour: 14:05:09 gives 845, and 845 % 60 is 5.
    return static_cast<int>(TimeOfDay(Ticks) / TICKS_PER_MINUTE % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TimeOfDay(Ticks) / TimeSpan::TICKS_PER_SECOND % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(TimeOfDay(Ticks) / TimeSpan::TICKS_PER_MILLISECOND % 1000);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick, whereas TimeSpan::FromSeconds truncates: 0.00000019 s adds 2
    // ticks here but makes a span of 1.
    return DateTime{Ticks + std::llround(seconds * static_cast<double>(TimeSpan::TICKS_PER_SECOND))};
}

DateTime DateTime::TruncatedToSecond() const {
    return DateTime{Ticks - FloorMod(Ticks, TimeSpan::TICKS_PER_SECOND)};
}

std::string DateTime::ToIsoString() const {
    const CivilDate date = DateOf(Ticks);
    const std::int64_t time = TimeOfDay(Ticks);
    // 64-bit ticks reach about 29,000 years either way, so the year needs at most a sign and five
    // digits and the text always fits.
    char buffer[48];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02d",
                      static_cast<long long>(date.Year), date.Month, date.Day,
                      static_cast<int>(time / TICKS_PER_HOUR), static_cast<int>(time / TICKS_PER_MINUTE % 60),
                      static_cast<int>(time / TimeSpan::TICKS_PER_SECOND % 60));
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SS", then optionally '.' and one to seven digits. No time zone: the value is local.
    constexpr std::size_t BASE_LENGTH = 19;
    constexpr std::size_t MAX_FRACTION_DIGITS = 7;
    // The length test comes first because the fixed positions after it are read unchecked.
    if (text.size() < BASE_LENGTH || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    if (text.size() > BASE_LENGTH) {
        // Cannot wrap, since the text is longer than the base here. A lone trailing '.' gives 0
        // digits and is refused.
        const std::size_t digits = text.size() - BASE_LENGTH - 1;
        int ignored = 0;
        if (text[BASE_LENGTH] != '.' || digits == 0 || digits > MAX_FRACTION_DIGITS ||
            !ReadDigits(text, BASE_LENGTH + 1, digits, ignored)) {
            return std::nullopt;
        }
    }
    return FromParts(year, month, day, hour, minute, second);
}

DateTime SystemWallClock::Now() const {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    constexpr std::int64_t NANOSECONDS_PER_SECOND = 1'000'000'000;
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(sinceEpoch, NANOSECONDS_PER_SECOND));
    // localtime_r works in whole seconds, so the fraction is kept apart and added back at the end.
    // Flooring keeps it non-negative: 1 ns before 1970 is second -1 plus 9,999,999 ticks.
    const std::int64_t subSecondTicks = FloorMod(sinceEpoch, NANOSECONDS_PER_SECOND) / 100;
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // No usable time zone data: UTC is the closest honest answer.
        return DateTime{(FloorDiv(sinceEpoch, 100) + DAYS_TO_UNIX_EPOCH * TICKS_PER_DAY)};
    }
    // A leap second (tm_sec 60) folds into the second before it.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm_year counts from 1900 and tm_mon from 0. The result is local time, so it jumps when the
    // zone's offset changes.
    const std::int64_t days =
        DaysFromCivil(static_cast<std::int64_t>(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday) +
        DAYS_TO_UNIX_EPOCH;
    return DateTime{days * TICKS_PER_DAY + local.tm_hour * TICKS_PER_HOUR + local.tm_min * TICKS_PER_MINUTE +
                    second * TimeSpan::TICKS_PER_SECOND + subSecondTicks};
}

SwitchableWallClock::SwitchableWallClock() : _source(std::make_shared<SystemWallClock>()) {}

void SwitchableWallClock::SetSource(std::shared_ptr<IWallClock> source) {
    // With itself as source, Now() would call itself without end. A refused call leaves the
    // current source in place.
    if (!source || source.get() == this) {
        throw std::invalid_argument("A switchable wall clock reads another clock");
    }
    _source = std::move(source);
}

}  // namespace Platform
