/*
 * Tests the Dates functions: weekdays, leap years, month lengths, day and month names, decimal
 * slices, date-time images and the split and join of times of day. Range errors are expected as
 * Constraint_Error. Fixed examples are backed by sweeps over every date and every second, checked
 * against counts the tests build themselves, and static_asserts show that some of the functions
 * run at compile time. Holds is given a Plain_String and the expected text with its first and last
 * index.
 */
#include "dates.hpp"

#include "plain_string_checks.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

using Dates::Day_Kind;
using namespace std::chrono_literals;

// Used to probe overflow at the top of the 32-bit range.
constexpr std::int32_t Max_32 = std::numeric_limits<std::int32_t>::max();

// The weekday algorithm is usable at compile time.
static_assert(Dates::Week_Day(8, 26, 2008) == Day_Kind::Tuesday);
static_assert(Dates::Days_In(2, true) == 29);
static_assert(Dates::Split_Time(Dates::Join_Time(23, 59, 59)) == Dates::Time_Of_Day{23, 59, 59});

// Week_Day takes month, day, year in that order. The cases show that the day is not checked
// against the month's length: 30 February 2001 gives the same weekday as 2 March, and day 0 of
// January gives the weekday of 31 December.
TEST(Dates_Week_Day, KnownDates) {
    struct Case {
        std::int32_t month, day, year;
        Day_Kind expected;
    };
    const Case cases[] = {
        {8, 26, 2008, Day_Kind::Tuesday},
        {5, 1, 2008, Day_Kind::Thursday},
        {2, 29, 2000, Day_Kind::Tuesday},
        {1, 1, 2000, Day_Kind::Saturday},
        {3, 1, 2000, Day_Kind::Wednesday},
        {12, 31, 2099, Day_Kind::Thursday},
        {3, 1, 1900, Day_Kind::Thursday},
        {1, 1, 1900, Day_Kind::Monday},
        {12, 31, 1999, Day_Kind::Friday},
        {1, 1, 1800, Day_Kind::Wednesday},
        {7, 4, 1876, Day_Kind::Tuesday},
        {1, 1, 1700, Day_Kind::Friday},
        {2, 29, 1704, Day_Kind::Friday},
        {1, 31, 1996, Day_Kind::Wednesday},
        {2, 1, 1996, Day_Kind::Thursday},
        {2, 30, 2001, Day_Kind::Friday},
        {3, 2, 2001, Day_Kind::Friday},
        {1, 0, 2001, Day_Kind::Sunday},
        // Years 0 .. 99 read as 1900 .. 1999, with year 0 taken as leap.
        {1, 1, 0, Day_Kind::Sunday},
        {2, 28, 0, Day_Kind::Tuesday},
        {3, 1, 0, Day_Kind::Thursday},
        {1, 1, 1, Day_Kind::Tuesday},
        {1, 1, 99, Day_Kind::Friday},
        {2, 29, 96, Day_Kind::Thursday},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dates::Week_Day(c.month, c.day, c.year), c.expected)
            << c.month << '/' << c.day << '/' << c.year;
    }
}

// Every date of 1700 .. 2099 against a day count from 1 January 1700, a Friday.
TEST(Dates_Week_Day, AgreesWithDayCount) {
    // days counts the days since 1 January 1700. The cast needs Day_Kind to have seven consecutive
    // values, with 6 being the one that stands for that first day.
    constexpr std::int32_t common_year[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::int64_t days = 0;
    for (std::int32_t year = 1700; year <= 2099; ++year) {
        // An independent leap rule, so that the check does not rest on Is_Leap_Year.
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        for (std::int32_t month = 1; month <= 12; ++month) {
            const std::int32_t length = common_year[month - 1] + (month == 2 && leap ? 1 : 0);
            // Each month's length is checked against the table before its days are used.
            ASSERT_EQ(Dates::Days_In(month, Dates::Is_Leap_Year(year)), length);
            for (std::int32_t day = 1; day <= length; ++day, ++days) {
                const auto expected = static_cast<Day_Kind>((6 + days) % 7);
                ASSERT_EQ(Dates::Week_Day(month, day, year), expected)
                    << month << '/' << day << '/' << year;
                // Years 1 .. 99 and March .. December of year 0 are 1900 + year.
                if (year >= 1900 && year <= 1999 && (year > 1900 || month > 2)) {
                    ASSERT_EQ(Dates::Week_Day(month, day, year - 1900), expected)
                        << month << '/' << day << '/' << year - 1900;
                }
            }
        }
    }
    // 146097 days is exactly 400 Gregorian years, which shows the loop covered 1700 through 2099
    // with no day lost.
    EXPECT_EQ(days, 146'097); // 400 Gregorian years
}

// Together with the sweep, these cases show the accepted years are 0 through 99 and 1700 through
// 2099; 100, 1600, 1699 and 2100 throw.
TEST(Dates_Week_Day, RangeErrors) {
    for (const std::int32_t year : {0, 2008, 100, 2100})
        for (const std::int32_t month : {0, 13})
            EXPECT_THROW(Dates::Week_Day(month, 1, year), Constraint_Error) << month << ' ' << year;
    for (const std::int32_t year : {100, 1600, 1699, 2100, Max_32})
        EXPECT_THROW(Dates::Week_Day(1, 1, year), Constraint_Error) << year;
    EXPECT_THROW(Dates::Week_Day(-1, 1, 2008), Constraint_Error);
    EXPECT_THROW(Dates::Week_Day(1, -1, 2008), Constraint_Error);
    EXPECT_THROW(Dates::Week_Day(1, 1, -1), Constraint_Error);
    // A day near the top of the 32-bit range overflows the sum.
    EXPECT_THROW(Dates::Week_Day(12, Max_32 - 10, 2099), Constraint_Error);
    EXPECT_NO_THROW(Dates::Week_Day(4, Max_32 - 200, 2001));
}

TEST(Dates_Week_Day, MonthIsCheckedBeforeCentury) {
    // Returns the Constraint_Error message, or "no error" when the call does not throw.
    const auto message = [](const auto call) {
        try {
            call();
        } catch (const Constraint_Error& error) {
            return error.Message();
        }
        return std::string("no error");
    };
    const std::string bad_month = message([] { Dates::Week_Day(13, 1, 2008); });
    const std::string bad_century = message([] { Dates::Week_Day(1, 1, 2100); });
    // With both the month and the century out of range, the month's message is given, so the month
    // is checked first.
    EXPECT_EQ(message([] { Dates::Week_Day(13, 1, 2100); }), bad_month);
    EXPECT_NE(bad_month, bad_century);
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(bad_month.rfind("dates:", 0), 0u) << bad_month;
}

// Is_Leap_Year also accepts negative years: -4 is a leap year, while -1 and -100 are not.
TEST(Dates_Leap_And_Length, Examples) {
    for (const std::int32_t year : {2000, 2004, 0, -4, 1600})
        EXPECT_TRUE(Dates::Is_Leap_Year(year)) << year;
    for (const std::int32_t year : {1900, 2100, 2001, -1, -100})
        EXPECT_FALSE(Dates::Is_Leap_Year(year)) << year;

    EXPECT_EQ(Dates::Days_In(2, true), 29);
    EXPECT_EQ(Dates::Days_In(2, false), 28);
    EXPECT_EQ(Dates::Days_In(4, true), 30);
    EXPECT_EQ(Dates::Days_In(12, false), 31);
    EXPECT_THROW(Dates::Days_In(0, false), Constraint_Error);
    EXPECT_THROW(Dates::Days_In(13, true), Constraint_Error);
    EXPECT_THROW(Dates::Days_In(-1, false), Constraint_Error);
}

TEST(Dates_Names, DayAndMonthNames) {
    EXPECT_TRUE(Holds(Dates::Day_Name(Day_Kind::Wednesday), "Wednesday", 1, 9));
    EXPECT_TRUE(Holds(Dates::Day_Name(Day_Kind::Saturday), "Saturday", 1, 8));
    EXPECT_TRUE(Holds(Dates::Day_Name(Day_Kind::Friday), "Friday", 1, 6));
    // Values outside the seven days throw rather than giving a name.
    EXPECT_THROW(Dates::Day_Name(static_cast<Day_Kind>(7)), Constraint_Error);
    EXPECT_THROW(Dates::Day_Name(static_cast<Day_Kind>(255)), Constraint_Error);

    EXPECT_TRUE(Holds(Dates::Month_Name(5), "May", 1, 3));
    EXPECT_TRUE(Holds(Dates::Month_Name(1), "January", 1, 7));
    EXPECT_TRUE(Holds(Dates::Month_Name(12), "December", 1, 8));
    // Month numbers from 0 up give "Bad month" when out of range, but a negative month throws
    // instead.
    EXPECT_TRUE(Holds(Dates::Month_Name(0), "Bad month", 1, 9));
    EXPECT_TRUE(Holds(Dates::Month_Name(13), "Bad month", 1, 9));
    EXPECT_TRUE(Holds(Dates::Month_Name(Max_32), "Bad month", 1, 9));
    EXPECT_THROW(Dates::Month_Name(-1), Constraint_Error);
}

// The cases show that Part_Of slices the decimal image, which has a leading space for non-negative
// values or a minus sign, and keeps the slice's own indices. For example, 105 has the image "
// 105", so the slice at 3 of length 2 is "05" at indices 3..4.
TEST(Dates_Part_Of, SlicesOfTheDecimalImage) {
    using Dates::Date_Time_Parts::Part_Of;
    EXPECT_TRUE(Holds(Part_Of(2008, 2, 4), "2008", 2, 5));
    EXPECT_TRUE(Holds(Part_Of(5, 1, 2), " 5", 1, 2));
    EXPECT_TRUE(Holds(Part_Of(-5, 1, 2), "-5", 1, 2));
    // An empty slice right after the image's end is allowed and comes back as 3..2.
    EXPECT_TRUE(Holds(Part_Of(5, 3, 0), "", 3, 2));
    EXPECT_TRUE(Holds(Part_Of(5, 1, 0), "", 1, 0));
    EXPECT_TRUE(Holds(Part_Of(105, 3, 2), "05", 3, 4));
    EXPECT_TRUE(Holds(Part_Of(-2147483647 - 1, 1, 11), "-2147483648", 1, 11));
    EXPECT_TRUE(Holds(Part_Of(Max_32, 11, 1), "7", 11, 11));

    EXPECT_THROW(Part_Of(5, 2, 2), Constraint_Error);  // past the image's end
    EXPECT_THROW(Part_Of(5, 0, 0), Constraint_Error);  // last index -1
    EXPECT_THROW(Part_Of(5, 0, 1), Constraint_Error);  // before the image's start
    EXPECT_THROW(Part_Of(5, -1, 2), Constraint_Error); // negative start
    EXPECT_THROW(Part_Of(5, 1, -1), Constraint_Error); // negative length
    EXPECT_THROW(Part_Of(5, Max_32, 2), Constraint_Error);
}

// Builds a time of day from hours, minutes, seconds and an optional fraction.
Dates::Day_Duration Time(const std::int32_t hour, const std::int32_t minute,
                         const std::int32_t second, const Dates::Day_Duration fraction = {}) {
    return std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second) +
           fraction;
}

// The image is always 20 characters: the day and hour are padded with a space, the minutes and
// seconds with zeros, and any fraction is cut off, so 999999999 ns still shows :59.
TEST(Dates_Date_Time, ImagePadding) {
    struct Case {
        Dates::Clock_Time time;
        std::string_view image;
    };
    const Case cases[] = {
        {{2008, 8, 26, Time(14, 5, 9, 750ms)}, "26-Aug-2008 14:05:09"},
        {{2008, 8, 5, Time(9, 5, 9)}, " 5-Aug-2008  9:05:09"},
        {{2000, 1, 1, Time(0, 0, 0)}, " 1-Jan-2000  0:00:00"},
        {{2099, 12, 31, Time(23, 59, 59, 500ms)}, "31-Dec-2099 23:59:59"},
        {{2099, 12, 31, Time(23, 59, 59, 999'999'999ns)}, "31-Dec-2099 23:59:59"},
        {{1901, 2, 28, Time(10, 10, 10)}, "28-Feb-1901 10:10:10"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Holds(Dates::Date_Time(c.time), c.image, 1, 20));
    EXPECT_TRUE(Holds(Plain_String(Dates::Date_Time_Format), "DD-Mon-YYYY HH:MM:SS", 1, 20));
}

TEST(Dates_Date_Time, TimesTheClockCannotGiveRaise) {
    // Years outside 1901 through 2099, impossible dates, and times below zero or at 24 hours or
    // beyond all throw.
    const Dates::Clock_Time bad[] = {
        {12345, 1, 1, {}},  {1900, 12, 31, {}}, {2100, 1, 1, {}},       {2008, 0, 1, {}},
        {2008, 13, 1, {}},  {2008, 1, 0, {}},   {2007, 2, 29, {}},      {2008, 4, 31, {}},
        {2008, 1, 1, -1ns}, {2008, 1, 1, 24h},  {2008, 1, 1, 100'000s},
    };
    for (const Dates::Clock_Time& time : bad)
        EXPECT_THROW(Dates::Date_Time(time), Constraint_Error) << time.Year << '-' << time.Month;
    EXPECT_NO_THROW(Dates::Date_Time({2008, 2, 29, {}}));
}

TEST(Dates_Date_Time, SystemDateTimeReadsTheLocalClock) {
    const Dates::Clock_Time before = Dates::Clock();
    const Plain_String now = Dates::System_Date_Time();
    const Dates::Clock_Time after = Dates::Clock();
    EXPECT_EQ(now.First(), 1);
    EXPECT_EQ(now.Last(), 20);
    // The clock may have passed a second in between.
    const Plain_String first = Dates::Date_Time(before);
    const Plain_String last = Dates::Date_Time(after);
    EXPECT_TRUE(now == first || now == last) << now << ' ' << first << ' ' << last;
}

// Split_Time cuts fractions off rather than rounding, so one nanosecond before midnight is still
// 23:59:59.
TEST(Dates_Split_Join, SplitExamples) {
    struct Case {
        Dates::Day_Duration seconds;
        Dates::Time_Of_Day expected;
    };
    const Case cases[] = {
        {0ns, {0, 0, 0}},
        {Time(0, 59, 59, 900ms), {0, 59, 59}},
        {Time(0, 59, 59, 999'900us), {0, 59, 59}},
        {Time(11, 59, 59, 999ms), {11, 59, 59}},
        {43'200s, {12, 0, 0}},
        {Time(23, 59, 59, 990ms), {23, 59, 59}},
        {86'400s - 1ns, {23, 59, 59}},
    };
    for (const Case& c : cases) {
        const Dates::Time_Of_Day split = Dates::Split_Time(c.seconds);
        EXPECT_EQ(split, c.expected) << c.seconds.count() << " ns";
    }
    EXPECT_THROW(Dates::Split_Time(86'400s), Constraint_Error);
    // A negative duration is an error, not midnight.
    EXPECT_THROW(Dates::Split_Time(-1ns), Constraint_Error);
    EXPECT_THROW(Dates::Split_Time(-500ms), Constraint_Error);
    EXPECT_THROW(Dates::Split_Time(Dates::Day_Duration::min()), Constraint_Error);
    EXPECT_THROW(Dates::Split_Time(Dates::Day_Duration::max()), Constraint_Error);
}

TEST(Dates_Split_Join, JoinExamplesAndLimits) {
    // Join_Time allows exactly 86400 s, as 24:00:00, and any one part may go past its usual range
    // as long as the total stays within a day: 90 minutes give 5400 s.
    EXPECT_EQ(Dates::Join_Time(23, 59, 59), 86'399s);
    EXPECT_EQ(Dates::Join_Time(24, 0, 0), 86'400s);
    EXPECT_EQ(Dates::Join_Time(0, 0, 86'400), 86'400s);
    EXPECT_EQ(Dates::Join_Time(0, 1'440, 0), 86'400s);
    EXPECT_EQ(Dates::Join_Time(0, 90, 0), 5'400s);
    EXPECT_EQ(Dates::Join_Time(0, 0, 0), 0s);

    EXPECT_THROW(Dates::Join_Time(0, 0, 86'401), Constraint_Error);
    EXPECT_THROW(Dates::Join_Time(0, 1'441, 0), Constraint_Error);
    EXPECT_THROW(Dates::Join_Time(24, 0, 1), Constraint_Error);
    EXPECT_THROW(Dates::Join_Time(0, 0, Max_32), Constraint_Error);
    // Products beyond 32 bits.
    EXPECT_THROW(Dates::Join_Time(0, Max_32 / 60 + 1, 0), Constraint_Error);
    EXPECT_THROW(Dates::Join_Time(Max_32 / 3600 + 1, 0, 0), Constraint_Error);
    EXPECT_THROW(Dates::Join_Time(Max_32, Max_32, Max_32), Constraint_Error);
    EXPECT_THROW(Dates::Join_Time(-1, 0, 0), Constraint_Error);
    EXPECT_THROW(Dates::Join_Time(0, -1, 0), Constraint_Error);
    EXPECT_THROW(Dates::Join_Time(0, 0, -1), Constraint_Error);
}

// Every whole second of the day survives the round trip both ways.
TEST(Dates_Split_Join, RoundTrips) {
    for (std::int32_t total = 0; total < 86'400; ++total) {
        // The extra 999 ms would turn into the next second if Split_Time rounded, so the round
        // trip shows it truncates.
        const Dates::Time_Of_Day split = Dates::Split_Time(std::chrono::seconds(total) + 999ms);
        ASSERT_EQ(Dates::Join_Time(split.Hour, split.Minute, split.Second),
                  std::chrono::seconds(total));
    }
    // The other direction: join then split must return the same hour, minute and second.
    for (std::int32_t hour = 0; hour < 24; ++hour)
        for (std::int32_t minute = 0; minute < 60; ++minute)
            for (const std::int32_t second : {0, 1, 30, 59}) {
                const Dates::Time_Of_Day time{hour, minute, second};
                ASSERT_EQ(Dates::Split_Time(Dates::Join_Time(hour, minute, second)), time);
            }
}

} // namespace
