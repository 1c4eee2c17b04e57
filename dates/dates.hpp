// The date unit: weekdays by the month-key and century-key method, month
// lengths, leap years, English names, the date-time image
// "DD-Mon-YYYY HH:MM:SS" and the split and join of seconds of the day.
//
// Every operation is a pure function except Clock and System_Date_Time, which
// read the local clock; any thread may call any of them. Failures are
// Constraint_Error naming the line of the check.
#pragma once

#include "errors.hpp"
#include "plain_string.hpp"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace Dates {

// In this order: the weekday computation yields the position directly
// (0 is Saturday). Weeks laid out from Sunday step through it cyclically.
enum class Day_Kind : std::uint8_t {
    Saturday,
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday
};

// Gregorian leap years; divisibility is arithmetic, so 0 and -4 are leap years.
constexpr bool Is_Leap_Year(const std::int32_t Year) noexcept {
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

// The days of Month (1 .. 12); Leap matters for February only.
constexpr std::int32_t Days_In(const std::int32_t Month, const bool Leap) {
    constexpr std::array<std::int32_t, 12> Month_Table{31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};
    if (Month == 2) return Month_Table[1] + (Leap ? 1 : 0);
    Check(Month >= 1 && Month <= 12);
    return Month_Table[static_cast<std::size_t>(Month - 1)];
}

// The weekday of Month/Day/Year, exact for every date of 1700 .. 2099. Years
// 0 .. 99 count as 1900 .. 1999 (but year 0 is leap, so its January and
// February come out a day early). Day is not held to the month's length: day
// d is d - 1 days after day 1 of the month, and day 0 the day before it.
//
// Why it works: the weekday of a date is the weekday its century started on
// plus the days since then, mod 7. A common year is 365 = 1 (mod 7) days and a
// leap year 2, so year YY of the century adds YY + YY / 4 (its leap days so
// far, its own included; in January and February of a leap year that one has
// not happened yet, hence the minus one). A month key is 1 + the days before
// the month in a common year, mod 7. A century key is where the century starts
// in this reckoning: a century without a 400th-year leap day is 36524 = 5 = -2
// (mod 7) days, so the keys fall 4, 2, 0; 2000 is a leap year whose own
// January/February correction takes one day off, so its century gets one more
// back, 0 - 2 + 1 = 6 (mod 7).
//
// Day and Year of 0 are accepted; a negative argument, a month outside
// 1 .. 12 (checked before the year), a century without a key (years
// 100 .. 1699 and from 2100) or a sum beyond 32 bits raise Constraint_Error.
constexpr Day_Kind Week_Day(const std::int32_t Month, const std::int32_t Day,
                            const std::int32_t Year) {
    constexpr std::array<std::int32_t, 12> Month_Table{1, 4, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};
    constexpr std::int32_t First_Century = 17;
    constexpr std::array<std::int32_t, 4> Century_Key{4, 2, 0, 6}; // 17, 18, 19, 20

    Check(Month >= 0 && Day >= 0 && Year >= 0);
    const std::int32_t YY = Year % 100;
    std::int32_t S = Checked_32(std::int64_t{YY} + YY / 4);
    S = Checked_32(std::int64_t{S} + Day);
    Check(Month >= 1 && Month <= 12);
    S = Checked_32(std::int64_t{S} + Month_Table[static_cast<std::size_t>(Month - 1)]);
    if (Is_Leap_Year(Year) && (Month == 1 || Month == 2)) S = Checked_32(std::int64_t{S} - 1);
    const std::int32_t C = Year <= 99 ? 19 : Year / 100;
    Check(C >= First_Century && C < First_Century + static_cast<std::int32_t>(Century_Key.size()));
    S = Checked_32(std::int64_t{S} + Century_Key[static_cast<std::size_t>(C - First_Century)]);
    return static_cast<Day_Kind>(S % 7);
}

// "Saturday" .. "Friday", indexed 1 .. its length.
Plain_String Day_Name(Day_Kind Day);

// "January" .. "December" for 1 .. 12, "Bad month" for 0 and above 12,
// indexed 1 .. its length; a negative month raises Constraint_Error.
Plain_String Month_Name(std::int32_t Month);

// Seconds of the day, 0 .. 86 400 s, as a count of nanoseconds.
using Day_Duration = std::chrono::duration<std::int64_t, std::nano>;

// A clock time as the local clock splits it: Year 1901 .. 2099, Month
// 1 .. 12, Day 1 .. the month's length, Seconds below 86 400 s.
struct Clock_Time {
    std::int32_t Year;
    std::int32_t Month;
    std::int32_t Day;
    Day_Duration Seconds;
};

struct Time_Of_Day {
    std::int32_t Hour;   // 0 .. 23
    std::int32_t Minute; // 0 .. 59
    std::int32_t Second; // 0 .. 59
    friend bool operator==(const Time_Of_Day&, const Time_Of_Day&) = default;
};

// The layout of Date_Time, indexed 1 .. 20.
inline constexpr Plain_View Date_Time_Format = "DD-Mon-YYYY HH:MM:SS";

// The local clock's current time.
Clock_Time Clock();

// "DD-Mon-YYYY HH:MM:SS", indexed 1 .. 20: the day and the hour filled with a
// blank, the minute and the second with a zero; the fraction of a second is
// dropped. A time outside the ranges of Clock_Time raises Constraint_Error.
Plain_String Date_Time(const Clock_Time& T);

// Date_Time of the clock's current time.
Plain_String System_Date_Time();

// Hours, minutes and whole seconds of a duration of 0 .. 86 400 s (the
// fraction is dropped). Below 0 or from 86 400 s on raises Constraint_Error.
constexpr Time_Of_Day Split_Time(const Day_Duration Seconds) {
    Check(Seconds >= Day_Duration::zero());
    const std::int64_t Total = std::chrono::floor<std::chrono::seconds>(Seconds).count();
    const std::int64_t Hour = Total / 3600;
    Check(Hour <= 23);
    const std::int64_t Minute = (Total - Hour * 3600) / 60;
    Check(Minute >= 0 && Minute <= 59);
    const std::int64_t Second = Total - Hour * 3600 - Minute * 60;
    Check(Second >= 0 && Second <= 59);
    return {static_cast<std::int32_t>(Hour), static_cast<std::int32_t>(Minute),
            static_cast<std::int32_t>(Second)};
}

// Second + Minute * 60 + Hour * 3600 as seconds of the day. The arguments
// need not lie in a clock's ranges ((0, 90, 0) is 5 400 s), but none may be
// negative, each product must fit 32 bits and the total must not pass
// 86 400 s; else Constraint_Error.
constexpr Day_Duration Join_Time(const std::int32_t Hour, const std::int32_t Minute,
                                 const std::int32_t Second) {
    Check(Hour >= 0 && Minute >= 0 && Second >= 0);
    const std::int32_t P = Checked_32(std::int64_t{Minute} * 60);
    const std::int32_t Q = Checked_32(std::int64_t{Hour} * 3600);
    const std::int64_t Total = std::int64_t{Second} + P + Q;
    Check(Total <= 86'400);
    return std::chrono::seconds(Total);
}

namespace Date_Time_Parts {

// The characters Start .. Start + Length - 1 of the decimal image of Value
// (a blank or a minus sign, then the digits, indexed from 1), keeping those
// indices. Start and Length must not be negative and the last index must be
// 0 or more; a non-empty part must lie within the image; else
// Constraint_Error. Date_Time cuts its fields with it.
Plain_String Part_Of(std::int32_t Value, std::int32_t Start, std::int32_t Length);

} // namespace Date_Time_Parts

} // namespace Dates
