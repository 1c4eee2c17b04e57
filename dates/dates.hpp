// The date unit: weekdays by the month-key and century-key method, month
// lengths, leap years, English names, the date-time image
// "DD-Mon-YYYY HH:MM:SS" and the split and join of seconds of the day.
#pragma once

#include "plain_string.hpp"

#include <chrono>
#include <cstdint>

namespace Dates {

// In this order: the weekday computation yields the position directly.
enum class Day_Kind : std::uint8_t { Saturday, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday };

bool Is_Leap_Year(std::int32_t Year) noexcept;
std::int32_t Days_In(std::int32_t Month, bool Leap);
Day_Kind Week_Day(std::int32_t Month, std::int32_t Day, std::int32_t Year);
Plain_String Day_Name(Day_Kind Day);
Plain_String Month_Name(std::int32_t Month);

// Seconds of the day, as a count of nanoseconds.
using Day_Duration = std::chrono::duration<std::int64_t, std::nano>;

// A clock time, split by the clock into the local date and seconds of the day.
struct Clock_Time {
    std::int32_t Year;
    std::int32_t Month;
    std::int32_t Day;
    Day_Duration Seconds;
};

struct Time_Of_Day {
    std::int32_t Hour;
    std::int32_t Minute;
    std::int32_t Second;
    friend bool operator==(const Time_Of_Day&, const Time_Of_Day&) = default;
};

inline constexpr char Date_Time_Format[] = "DD-Mon-YYYY HH:MM:SS";

// The local clock's current time.
Clock_Time Clock();

Plain_String Date_Time(const Clock_Time& T);
Plain_String System_Date_Time();
Time_Of_Day Split_Time(Day_Duration Seconds);
Day_Duration Join_Time(std::int32_t Hour, std::int32_t Minute, std::int32_t Second);

} // namespace Dates
