#include "dates.hpp"
#include "dates_testing.hpp"

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>

namespace Dates {

Plain_String Day_Name(const Day_Kind Day) {
    static constexpr std::array<std::string_view, 7> Names{
        "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    const auto position = static_cast<std::size_t>(Day);
    Check(position < Names.size());
    return Plain_String(std::string(Names[position]));
}

Plain_String Month_Name(const std::int32_t Month) {
    static constexpr std::array<std::string_view, 12> Names{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    Check(Month >= 0);
    if (Month < 1 || Month > 12) return Plain_String("Bad month");
    return Plain_String(std::string(Names[static_cast<std::size_t>(Month - 1)]));
}

namespace Date_Time_Parts {

Plain_String Part_Of(const std::int32_t Value, const std::int32_t Start,
                     const std::int32_t Length) {
    Check(Start >= 0 && Length >= 0);
    const std::int64_t last = std::int64_t{Start} + Length - 1;
    Check(last >= 0);
    const std::int32_t Last = Checked_32(last);

    const Decimal_Image_Text image = Decimal_Image_Of(Value);
    const auto image_last = static_cast<std::int32_t>(image.Length);

    if (Last < Start) return Plain_String(std::string(), Start);
    Check(Start >= 1 && Last <= image_last);
    return Plain_String(
        std::string(image.Text().substr(static_cast<std::size_t>(Start - 1),
                                        static_cast<std::size_t>(Last - Start + 1))),
        Start);
}

} // namespace Date_Time_Parts

namespace {

// A field of the image, which must come out with exactly its width.
void Put(std::string& text, const Plain_String& part, const std::int32_t width,
         const std::source_location where = std::source_location::current()) {
    Check(part.Length() == width, where);
    text.append(part.Text());
}

// The day or the hour: a blank and the digit up to 9, else the two digits.
Plain_String Blank_Filled(const std::int32_t value) {
    using Date_Time_Parts::Part_Of;
    return value <= 9 ? Part_Of(value, 1, 2) : Part_Of(value, 2, 2);
}

// The minute or the second: the last two digits of 100 .. 159.
Plain_String Zero_Filled(const std::int32_t value) {
    return Date_Time_Parts::Part_Of(Checked_32(std::int64_t{value} + 100), 3, 2);
}

} // namespace

Plain_String Date_Time(const Clock_Time& T) {
    static constexpr std::array<std::string_view, 12> Month_Image{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    // A time the clock cannot give would picture wrongly (year 12345 as 1234,
    // day 40 as 40): hold T to the clock's ranges.
    Check(T.Year >= 1901 && T.Year <= 2099);
    Check(T.Month >= 1 && T.Month <= 12);
    Check(T.Day >= 1 && T.Day <= Days_In(T.Month, Is_Leap_Year(T.Year)));
    const Time_Of_Day time = Split_Time(T.Seconds);

    std::string text;
    text.reserve(static_cast<std::size_t>(Date_Time_Format.Length()));
    Put(text, Blank_Filled(T.Day), 2);
    text += '-';
    text.append(Month_Image[static_cast<std::size_t>(T.Month - 1)]);
    text += '-';
    Put(text, Date_Time_Parts::Part_Of(T.Year, 2, 4), 4);
    text += ' ';
    Put(text, Blank_Filled(time.Hour), 2);
    text += ':';
    Put(text, Zero_Filled(time.Minute), 2);
    text += ':';
    Put(text, Zero_Filled(time.Second), 2);
    return Plain_String(std::move(text));
}

// A leap second stays in the day's last second, so a reading always splits
// into fewer than 86 400 s.
#ifdef _WIN32
// The system's own local time covers every year the calendar shows; the C
// runtime's localtime_s refuses every time before 1970.
Clock_Time Testing::Clock_Of(const SYSTEMTIME& time) noexcept {
    using namespace std::chrono;
    const auto of_day = hours(time.wHour) + minutes(time.wMinute) +
                        seconds(std::min<WORD>(time.wSecond, 59)) +
                        milliseconds(time.wMilliseconds);
    return {time.wYear, time.wMonth, time.wDay, of_day};
}

Clock_Time Clock() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return Testing::Clock_Of(now);
}
#else
Clock_Time Clock() {
    using namespace std::chrono;
    const auto now = time_point_cast<nanoseconds>(system_clock::now());
    const auto whole = floor<seconds>(now);
    const std::time_t stamp = system_clock::to_time_t(whole);
    std::tm local{};
    Check(localtime_r(&stamp, &local) != nullptr);
    const auto of_day = hours(local.tm_hour) + minutes(local.tm_min) +
                        seconds(std::min(local.tm_sec, 59)) + (now - whole);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, of_day};
}
#endif

Plain_String System_Date_Time() {
    return Date_Time(Clock());
}

} // namespace Dates
