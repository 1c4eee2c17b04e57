// The Windows clock's reading of the system's local time record, over dates
// that the machine's clock does not show today: the first and last years of
// the calendar, the years before 1970 that the C runtime refuses, a leap day.
// A plain program that the Wine run starts; one line a case, then
// "N passed, N failed"; exit code 0 when every reading matches.
#include "dates.hpp"
#include "dates_testing.hpp"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string_view>

namespace {

using namespace std::chrono_literals;

struct Case {
    SYSTEMTIME time; // year, month, weekday, day, hour, minute, second, millisecond
    Dates::Day_Duration seconds;
    std::string_view image;
};

const Case Cases[] = {
    {{1901, 1, 2, 1, 0, 0, 0, 0}, 0s, " 1-Jan-1901  0:00:00"},
    {{1901, 12, 2, 31, 23, 59, 59, 999}, 86'399'999ms, "31-Dec-1901 23:59:59"},
    {{1969, 7, 0, 20, 20, 17, 40, 500}, 73'060'500ms, "20-Jul-1969 20:17:40"},
    {{1969, 12, 3, 31, 23, 59, 59, 999}, 86'399'999ms, "31-Dec-1969 23:59:59"},
    {{1970, 1, 4, 1, 0, 0, 0, 1}, 1ms, " 1-Jan-1970  0:00:00"},
    {{2000, 2, 2, 29, 12, 34, 56, 789}, 45'296'789ms, "29-Feb-2000 12:34:56"},
    {{2008, 8, 2, 26, 14, 5, 9, 750}, 50'709'750ms, "26-Aug-2008 14:05:09"},
    {{2099, 12, 4, 31, 23, 59, 59, 999}, 86'399'999ms, "31-Dec-2099 23:59:59"},
    // A leap second stays in the day's last second.
    {{2016, 12, 6, 31, 23, 59, 60, 250}, 86'399'250ms, "31-Dec-2016 23:59:59"},
};

int Passed = 0;
int Failed = 0;

void Report(const bool ok, const std::string_view what) {
    (ok ? Passed : Failed) += 1;
    std::printf("%s - %.*s\n", ok ? "ok" : "FAIL", static_cast<int>(what.size()), what.data());
}

} // namespace

int main() {
    for (const Case& c : Cases) {
        const Dates::Clock_Time reading = Dates::Testing::Clock_Of(c.time);
        const bool ok = reading.Year == c.time.wYear && reading.Month == c.time.wMonth &&
                        reading.Day == c.time.wDay && reading.Seconds == c.seconds &&
                        Dates::Date_Time(reading).Text() == c.image;
        Report(ok, c.image);
    }

    // The clock itself reads the system's local time.
    SYSTEMTIME before;
    GetLocalTime(&before);
    const Dates::Clock_Time now = Dates::Clock();
    SYSTEMTIME after;
    GetLocalTime(&after);
    const auto same_day = [&now](const SYSTEMTIME& t) {
        return now.Year == t.wYear && now.Month == t.wMonth && now.Day == t.wDay;
    };
    Report(same_day(before) || same_day(after), "the clock reads today's local date");

    std::printf("%d passed, %d failed\n", Passed, Failed);
    return Failed == 0 ? 0 : 1;
}
