#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A span of time in 100-ns ticks.
struct TimeSpan {
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    std::int64_t Ticks = 0;

    static constexpr TimeSpan FromSeconds(double seconds) {
        return TimeSpan{static_cast<std::int64_t>(seconds * static_cast<double>(TICKS_PER_SECOND))};
    }
    static constexpr TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    constexpr double TotalSeconds() const {
        return static_cast<double>(Ticks) / static_cast<double>(TICKS_PER_SECOND);
    }
    // clang-tidy 14 reads the defaulted comparison as a 0 passed for a pointer.
    constexpr auto operator<=>(const TimeSpan&) const = default;  // NOLINT(modernize-use-nullptr)
    constexpr TimeSpan operator+(TimeSpan other) const { return {Ticks + other.Ticks}; }
    constexpr TimeSpan operator-(TimeSpan other) const { return {Ticks - other.Ticks}; }
};

// Local wall-clock time in 100-ns ticks from 0001-01-01 00:00:00, so the minimum date is a real value.
struct DateTime {
    std::int64_t Ticks = 0;

    static constexpr DateTime MinValue() { return DateTime{0}; }
    // 9999-12-31 23:59:59.9999999, the last tick that the calendar functions accept.
    static constexpr DateTime MaxValue() { return DateTime{3'155'378'975'999'999'999}; }
    // Proleptic Gregorian calendar; month and day are 1-based. Out-of-range parts yield nullopt.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    DateTime AddSeconds(double seconds) const;
    DateTime TruncatedToSecond() const;

    // Invariant ISO-8601 text without fraction, "2026-12-23T14:05:09".
    std::string ToIsoString() const;
    // Reads exactly "YYYY-MM-DDTHH:MM:SS" with an optional fraction of one to seven digits, which is
    // dropped. Anything else is nullopt: other separators, a time zone suffix, surrounding white space,
    // out-of-range fields (month 13, February 30, second 60) and years outside 1..9999.
    static std::optional<DateTime> ParseIso(std::string_view text);

    // clang-tidy 14 reads the defaulted comparison as a 0 passed for a pointer.
    constexpr auto operator<=>(const DateTime&) const = default;  // NOLINT(modernize-use-nullptr)
    constexpr DateTime operator+(TimeSpan span) const { return {Ticks + span.Ticks}; }
    constexpr DateTime operator-(TimeSpan span) const { return {Ticks - span.Ticks}; }
    constexpr TimeSpan operator-(DateTime other) const { return {Ticks - other.Ticks}; }
};

// The wall clock the game reads; tests and the automation driver move a manual one.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual DateTime Now() const = 0;
};

class SystemWallClock final : public IWallClock {
public:
    DateTime Now() const override;
};

// The wall clock an engine hands out: one object for the engine's whole life that reads whichever clock is
// set on it (the system clock at first). Holders keep this one, so setting another never frees what they
// read; the clock set before is let go, and it lives on only while whoever made it still holds it.
class SwitchableWallClock final : public IWallClock {
public:
    SwitchableWallClock();
    DateTime Now() const override { return _source->Now(); }
    // std::invalid_argument for no clock, or for this clock itself.
    void SetSource(std::shared_ptr<IWallClock> source);

private:
    std::shared_ptr<IWallClock> _source;
};

class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(DateTime start) : _now(start) {}
    DateTime Now() const override { return _now; }
    void Set(DateTime now) { _now = now; }
    void Advance(TimeSpan span) { _now = _now + span; }

private:
    DateTime _now;
};

}  // namespace Platform
