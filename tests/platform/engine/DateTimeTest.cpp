/*
 * Checks dates held as 100-ns ticks counted from 0001-01-01: building them from parts, reading the
 * parts back, ISO text in both directions, arithmetic and the system clock. A table of fixed tick
 * counts, a walk through the calendar that keeps its own count, and lists of input to refuse back
 * each other up. FromParts and ParseIso answer bad input with an empty optional. The clock test
 * changes the time zone of the whole process and has to put it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"

using Platform::DateTime;
using Platform::SystemWallClock;
using Platform::TimeSpan;

namespace {

// 864,000,000,000 ticks, already too many for 32 bits.
constexpr std::int64_t TICKS_PER_DAY = 86'400 * TimeSpan::TICKS_PER_SECOND;
// 1970-01-01 in ticks from 0001-01-01, as other 100-ns calendars count it.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

// One moment in three forms: its parts, its tick count and its ISO text. The text has no
// milliseconds, so a row with 999 ms still ends in whole seconds.
struct CalendarCase {
    int Year, Month, Day, Hour, Minute, Second, Millisecond;
    std::int64_t Ticks;
    const char* Iso;
};

}  // namespace

TEST(DateTimeTest, CalendarTable) {
    // The counts can be checked on paper. 2026-12-23 is 20,810 days after 1970-01-01, and 14:05:09
    // is 14 * 3600 + 5 * 60 + 9 = 50,709 seconds. The last row is 9,999 ticks below MaxValue
    // because a millisecond has 10,000 ticks and the maximum is the last one of that millisecond.
    const std::vector<CalendarCase> cases = {
        {1, 1, 1, 0, 0, 0, 0, 0, "0001-01-01T00:00:00"},
        {1, 1, 2, 0, 0, 0, 0, TICKS_PER_DAY, "0001-01-02T00:00:00"},
        {1, 3, 1, 0, 0, 0, 0, 59 * TICKS_PER_DAY, "0001-03-01T00:00:00"},
        {4, 2, 29, 0, 0, 0, 0, (3 * 365 + 59) * TICKS_PER_DAY, "0004-02-29T00:00:00"},
        {1970, 1, 1, 0, 0, 0, 0, UNIX_EPOCH_TICKS, "1970-01-01T00:00:00"},
        {1969, 12, 31, 23, 59, 59, 999, UNIX_EPOCH_TICKS - 10'000, "1969-12-31T23:59:59"},
        {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, "2000-01-01T00:00:00"},
        {2000, 2, 29, 12, 0, 0, 0, 630'822'816'000'000'000 + 59 * TICKS_PER_DAY + TICKS_PER_DAY / 2,
         "2000-02-29T12:00:00"},
        {2024, 2, 29, 23, 59, 59, 0,
         UNIX_EPOCH_TICKS + (19'782LL * 86'400 + 86'399) * TimeSpan::TICKS_PER_SECOND, "2024-02-29T23:59:59"},
        {2026, 12, 23, 14, 5, 9, 250,
         UNIX_EPOCH_TICKS + (20'810LL * 86'400 + 50'709) * TimeSpan::TICKS_PER_SECOND +
             250 * TimeSpan::TICKS_PER_MILLISECOND,
         "2026-12-23T14:05:09"},
        {9999, 12, 31, 0, 0, 0, 0, 3'155'378'112'000'000'000, "9999-12-31T00:00:00"},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxValue().Ticks - 9'999, "9999-12-31T23:59:59"},
    };
    for (const CalendarCase& c : cases) {
        SCOPED_TRACE(c.Iso);
        const auto value =
            DateTime::FromParts(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.Millisecond);
        // Ends the test on an empty optional, since the lines below read through it.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->Ticks, c.Ticks);
        EXPECT_EQ(value->Year(), c.Year);
        EXPECT_EQ(value->Month(), c.Month);
        EXPECT_EQ(value->Day(), c.Day);
        EXPECT_EQ(value->Hour(), c.Hour);
        EXPECT_EQ(value->Minute(), c.Minute);
        EXPECT_EQ(value->Second(), c.Second);
        EXPECT_EQ(value->Millisecond(), c.Millisecond);
        EXPECT_EQ(value->ToIsoString(), c.Iso);
        // The text has lost the milliseconds, so parsing gives the start of the second. For the
        // row of 1969 that is 10,000,000 ticks before the Unix epoch, not 10,000.
        EXPECT_EQ(DateTime::ParseIso(c.Iso), value->TruncatedToSecond());
    }
}

// Walks every day of the calendar: each day is one day after the one before and reads back its own parts.
TEST(DateTimeTest, EveryDayFromYearOneToYear9999ReadsBackItsParts) {
    std::int64_t expectedTicks = 0;
    int days = 0;
    for (int year = 1; year <= 9999; ++year) {
        // Worked out here without asking DateTime, so that the two can disagree: 1900 is no leap
        // year, 2000 is one.
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= monthDays[month - 1]; ++day) {
                const auto value = DateTime::FromParts(year, month, day);
                // One plain comparison per day keeps the walk fast; the message says which day failed.
                if (!value || value->Ticks != expectedTicks || value->Year() != year ||
                    value->Month() != month || value->Day() != day) {
                    // FAIL returns from the test at the first bad day, so one mistake does not
                    // print millions of messages. A tick count of -1 means that FromParts refused
                    // the day.
                    FAIL() << year << "-" << month << "-" << day << " ticks " << (value ? value->Ticks : -1)
                           << " expected " << expectedTicks;
                }
                expectedTicks += TICKS_PER_DAY;
                ++days;
            }
            // The day after the last of the month must be refused, such as February 29 in 2023 or
            // February 30 in 2024.
            EXPECT_FALSE(DateTime::FromParts(year, month, monthDays[month - 1] + 1).has_value());
        }
    }
    // 9999 * 365 = 3,649,635 days plus 2,424 leap days: 2,499 multiples of 4, less 99 centuries,
    // plus 24 multiples of 400.
    EXPECT_EQ(days, 3'652'059);
}

TEST(DateTimeTest, FromPartsRejectsOutOfRangeParts) {
    struct Parts {
        int Year, Month, Day, Hour, Minute, Second, Millisecond;
    };
    // Each row has one part out of range, so a row that gets through names the check that failed.
    // 24:00:00 is not taken as the next midnight, nor is second 60 carried into the next minute.
    // 1900 is the century case of the leap rule, 2023 the plain one.
    const std::vector<Parts> rejected = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {-1, 1, 1, 0, 0, 0, 0},
        {2026, 0, 1, 0, 0, 0, 0},  {2026, 13, 1, 0, 0, 0, 0}, {2026, 1, 0, 0, 0, 0, 0},
        {2026, 1, 32, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0, 0}, {2026, 1, 1, 24, 0, 0, 0}, {2026, 1, 1, -1, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000},
        {2026, 1, 1, 0, 0, 0, -1},
    };
    for (const Parts& p : rejected) {
        EXPECT_FALSE(DateTime::FromParts(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second, p.Millisecond))
            << p.Year << "-" << p.Month << "-" << p.Day << " " << p.Hour << ":" << p.Minute << ":" << p.Second
            << "." << p.Millisecond;
    }
}

// A fraction of one, three or seven digits is accepted and cut off, not rounded: .999 stays in
// second 09.
TEST(DateTimeTest, ParseIsoDropsAFraction) {
    const DateTime expected = *DateTime::FromParts(2026, 12, 23, 14, 5, 9);
    for (const char* text :
         {"2026-12-23T14:05:09.1", "2026-12-23T14:05:09.999", "2026-12-23T14:05:09.1234567"}) {
        // An empty optional never equals a value, so a refused text fails here without being
        // dereferenced.
        EXPECT_EQ(DateTime::ParseIso(text), expected) << text;
    }
}

TEST(DateTimeTest, ParseIsoRejectsEverythingElse) {
    // The text with a NUL is built with its length, 20, because a plain literal would end at the
    // NUL and leave the 19 valid characters. "-026" keeps the right number of characters with a
    // sign in place of a digit. From year 0000 on the shape is right and a part is impossible, up
    // to the last row, which is another format altogether.
    const std::vector<std::string> rejected = {
        "",
        "2026-12-23",
        "14:05:09",
        "2026-12-23 14:05:09",
        "2026-12-23t14:05:09",
        "2026-12-23T14:05:09Z",
        "2026-12-23T14:05:09+01:00",
        "2026-12-23T14:05:09.",
        "2026-12-23T14:05:09.12345678",
        "2026-12-23T14:05:09.12a",
        "2026-12-23T14:05:09,5",
        " 2026-12-23T14:05:09",
        "2026-12-23T14:05:09 ",
        "2026-12-23T14:05:09\n",
        std::string("2026-12-23T14:05:09\0", 20),
        "2026-12-23T14:05",
        "26-12-23T14:05:09",
        "+2026-12-23T14:05:09",
        "-026-12-23T14:05:09",
        "2026-1-23T14:05:09",
        "2026/12/23T14:05:09",
        "2026-12-23T4:05:09",
        "2026-12-23T14:5:09",
        "0000-01-01T00:00:00",
        "2026-13-01T00:00:00",
        "2026-00-01T00:00:00",
        "2026-02-29T00:00:00",
        "2026-04-31T00:00:00",
        "2026-12-23T24:00:00",
        "2026-12-23T14:60:00",
        "2026-12-23T14:05:60",
        "12/23/2026 2:05:09 PM",
    };
    for (const std::string& text : rejected) {
        EXPECT_EQ(DateTime::ParseIso(text), std::nullopt) << "\"" << text << "\"";
    }
}

TEST(DateTimeTest, ArithmeticKeepsTicksAndTruncatesToTheSecond) {
    const DateTime start = *DateTime::FromParts(2026, 12, 31, 23, 59, 59, 750);
    // 23:59:59.750 plus half a second is 00:00:00.250, which carries through minute, hour, day,
    // month and year.
    const DateTime next = start.AddSeconds(0.5);
    EXPECT_EQ(next.ToIsoString(), "2027-01-01T00:00:00");
    EXPECT_EQ(next.Millisecond(), 250);
    EXPECT_EQ(next - start, TimeSpan::FromSeconds(0.5));
    // Lands on 23:59:59.750 one day earlier; the text leaves out the .750.
    EXPECT_EQ(start.AddSeconds(-86'400.0).ToIsoString(), "2026-12-30T23:59:59");
    EXPECT_EQ(start.TruncatedToSecond(), *DateTime::FromParts(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ((start + TimeSpan::FromHours(24)).Day(), 1);
    EXPECT_LT(DateTime::MinValue(), start);
    EXPECT_EQ(DateTime::MinValue().ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59");
}

// A fixed-offset zone needs no zone database, and proves the clock reads local rather than UTC time.
TEST(DateTimeTest, SystemWallClockReadsLocalTime) {
    const char* saved = std::getenv("TZ");
    // Copied, because setenv may change the text that getenv pointed to. From here on the pointer
    // is only tested for null.
    const std::string previous = saved != nullptr ? saved : "";
    // POSIX counts the offset westwards, so -5:30 means five and a half hours ahead of UTC.
    setenv("TZ", "XYZ-5:30", 1);
    tzset();

    const auto unixTicks = [] {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    };
    // The two readings bracket the clock's own, so the check needs no guess at how long the call
    // takes.
    const std::int64_t before = unixTicks();
    const DateTime now = SystemWallClock().Now();
    const std::int64_t after = unixTicks();

    // An unset TZ and an empty one mean different things, so a variable that was missing is
    // removed again. tzset then makes the C library read the restored zone.
    if (saved != nullptr) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();

    // 19,800 seconds of zone offset on top of the shift from 1970 to year 1. A clock giving UTC
    // would fall 5.5 hours short of the lower bound.
    const std::int64_t offset =
        UNIX_EPOCH_TICKS + 5 * 3600 * TimeSpan::TICKS_PER_SECOND + 30 * 60 * TimeSpan::TICKS_PER_SECOND;
    EXPECT_GE(now.Ticks, before + offset);
    EXPECT_LE(now.Ticks, after + offset);
}
