/*
 * Tests the calendar interface against a fake clock, a counting pause hook and a view that records
 * every call. The fixture restarts the interface's state through the Testing hooks before and
 * after each test. The tests drive Idle, Ahead, Back, Reset, Move and Draw, then read the recorded
 * text and caption and the state that Testing::State exposes. Nothing is drawn until two Idle
 * steps have run: the first takes the date and the second asks for a repaint. The expected texts
 * come from a worked example or from an independent model of the two-month text. The last test
 * runs the idle loop on one thread and the clicks on another.
 */
#include "calendar_interface.hpp"
#include "calendar_interface_testing.hpp"

#include "worked_example.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace CI = Calendar_Interface;
namespace Testing = Calendar_Interface::Testing;

// The clock and the pause that the tests drive.
Dates::Clock_Time Now{2008, 8, 26, {}};
// Counts calls to the pause hook. SetUp sets it to zero, and it is atomic so that whichever thread
// runs Idle may bump it.
std::atomic<int> Pauses{0};

// Tests choose the date by assigning Now before an Idle step, because the interface reads the date
// through this hook.
Dates::Clock_Time Fake_Clock() {
    return Now;
}
void Count_Pause() {
    ++Pauses;
}

// Records what the logic asks of the window. Safe to use from two threads.
class Recording_View final : public CI::Calendar_View {
public:
    // Each call appends, so Texts keeps the whole history and Text returns only the latest entry.
    void Set_Calendar_Text(const Plain_View text) override {
        const std::lock_guard lock(lock_);
        texts_.emplace_back(text);
    }
    void Set_Caption(const Plain_View caption) override {
        const std::lock_guard lock(lock_);
        captions_.emplace_back(caption);
    }
    // Only counted. The counter is atomic, so this needs no lock.
    void Invalidate() override { ++invalidations_; }
    void Move_To(const std::int32_t x, const std::int32_t y) override {
        const std::lock_guard lock(lock_);
        place_ = {x, y};
    }
    // Returns whatever the last Move_To stored, read under the same lock that Move_To uses.
    CI::Position_Type Position() override {
        const std::lock_guard lock(lock_);
        return place_;
    }

    int Invalidations() const { return invalidations_; }
    // Returns a copy made under the lock, so a caller can iterate over it while the other thread
    // keeps appending.
    std::vector<Plain_String> Texts() const {
        const std::lock_guard lock(lock_);
        return texts_;
    }
    std::vector<Plain_String> Captions() const {
        const std::lock_guard lock(lock_);
        return captions_;
    }
    // Gives an empty Plain_String when nothing has been drawn yet.
    Plain_String Text() const {
        const std::lock_guard lock(lock_);
        return texts_.empty() ? Plain_String() : texts_.back();
    }
    Plain_String Caption() const {
        const std::lock_guard lock(lock_);
        return captions_.empty() ? Plain_String() : captions_.back();
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex lock_;
    std::vector<Plain_String> texts_;
    std::vector<Plain_String> captions_;
    // Kept atomic and outside the mutex because Invalidate takes no lock.
    std::atomic<int> invalidations_{0};
    CI::Position_Type place_;
};

class Calendar : public ::testing::Test {
protected:
    // Restart runs first so that each test starts from fresh interface state. The clock and pause
    // hooks are installed after it.
    void SetUp() override {
        Testing::Restart();
        Testing::Use_Clock(&Fake_Clock);
        Testing::Use_Pause(&Count_Pause);
        Pauses = 0;
    }
    // Restarting again keeps one test's state from leaking into the next.
    void TearDown() override { Testing::Restart(); }

    // Starts the calendar afresh on the given day and draws it.
    void Start_On(const std::int32_t year, const std::int32_t month, const std::int32_t day) {
        // SetUp runs again so that a test can restart on several days in a row, as
        // CaptionNamesToday does in its loop.
        SetUp();
        Now = {year, month, day, {}};
        // The first Idle takes the date and the second asks for the first repaint; only after both
        // does Draw send text and caption to the view.
        CI::Idle(view);
        CI::Idle(view);
        CI::Draw(view);
    }
    // The line of the text with the given number, counted from 0.
    std::string Line(const std::size_t number) const {
        // whole is kept alive because text is a view into it.
        const Plain_String whole = view.Text();
        std::string_view text = whole.Text();
        for (std::size_t i = 0; i < number; ++i)
            text.remove_prefix(text.find('\n') + 1);
        // Cuts at the next line feed, or at the end of the text if there is none.
        return std::string(text.substr(0, text.find('\n')));
    }

    Recording_View view;
};

// --- An independent model of the text, for the sweep ------------------------

// Weekday of a Gregorian date, 0 for Sunday, from the count of days since
// 1 March of year 0 (1 March 2000 was a Wednesday).
int Weekday(const int year, const int month, const int day) {
    // Counts from March so that 29 February falls at the end of the counted year: January and
    // February belong to the year before, and March becomes month 0.
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 9 : month - 3;
    // (153 * m + 2) / 5 gives the days before month m counted from March. For August, m = 5 and
    // (765 + 2) / 5 = 153, which is 31 + 30 + 31 + 30 + 31.
    const long days = 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
    // The same sum for 1 March 2000: y = 2000, m = 0, day = 1, giving 2000 / 4 = 500, 2000 / 100 =
    // 20 and 2000 / 400 = 5.
    const long march_2000 = 365L * 2000 + 500 - 20 + 5;
    // Adding 7 keeps the remainder non-negative for dates before 2000. Adding 3 maps 1 March 2000
    // itself to 3, which is Wednesday when 0 is Sunday.
    return static_cast<int>(((days - march_2000) % 7 + 7 + 3) % 7);
}

int Month_Length(const int year, const int month) {
    static constexpr std::array<int, 12> length{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Months count from 1, so month - 1 indexes the table.
    return month == 2 && leap ? 29 : length[static_cast<std::size_t>(month - 1)];
}

constexpr std::array<std::string_view, 12> Month_Names{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Builds one month: a centred title, the weekday header, then one line per week.
std::string Model_Month(const int year, const int month) {
    const std::string title =
        std::string(Month_Names[static_cast<std::size_t>(month - 1)]) + ' ' + std::to_string(year);
    // Centres the title in 21 columns. "June 2008" has 9 characters, so (21 - 9) / 2 = 6 spaces;
    // "December 2008" gets 4.
    std::string text(static_cast<std::size_t>(21 - static_cast<int>(title.size())) / 2, ' ');
    text += title + "\nSu Mo Tu We Th Fr Sa\n";
    int column = Weekday(year, month, 1);
    // Each day takes three columns, a separator and a two-digit cell, so a month starting on
    // Saturday (column 6) opens with 18 spaces.
    text.append(static_cast<std::size_t>(3 * column), ' ');
    for (int day = 1; day <= Month_Length(year, month); ++day) {
        // The separator comes before each day after the first: a line feed when the column has
        // wrapped to Sunday, else a space. The last week therefore ends without a line feed.
        if (day > 1) text += column == 0 ? '\n' : ' ';
        text += (day < 10 ? " " : "") + std::to_string(day);
        column = (column + 1) % 7;
    }
    return text;
}

// Two months with one blank line between them; December is followed by January of the next year.
std::string Model_Text(const int year, const int month) {
    return Model_Month(year, month) + "\n\n" +
           (month == 12 ? Model_Month(year + 1, 1) : Model_Month(year, month + 1));
}

// --- Text and caption ----------------------------------------------------------

TEST_F(Calendar, WorkedExampleByteForByte) {
    // The indices are counted from 1 and inclusive, so Last 278 is the length of the text.
    Start_On(2008, 8, 26);
    const Plain_String text = view.Text();
    EXPECT_EQ(text.Text(), August_September_2008);
    EXPECT_EQ(text.First(), 1);
    EXPECT_EQ(text.Last(), 278);
    // Checking the model against the worked example is what lets the sweeps below trust it.
    EXPECT_EQ(Model_Text(2008, 8), August_September_2008); // the model agrees with the example
    const Plain_String caption = view.Caption();
    EXPECT_EQ(caption.Text(), "Tue, Aug. 26, 2008");
    EXPECT_EQ(caption.First(), 1);
    // 18 is the length of "Tue, Aug. 26, 2008".
    EXPECT_EQ(caption.Last(), 18);
}

// In every case the caption starts at index 1 and its Last equals its length.
TEST_F(Calendar, CaptionNamesToday) {
    struct Case {
        Dates::Clock_Time today;
        std::string_view caption;
    };
    for (const Case& c :
         {Case{{2008, 5, 1, {}}, "Thu, May 1, 2008"}, Case{{2008, 9, 6, {}}, "Sat, Sep. 6, 2008"},
          Case{{1901, 1, 1, {}}, "Tue, Jan. 1, 1901"},
          Case{{2099, 12, 31, {}}, "Thu, Dec. 31, 2099"}}) {
        Start_On(c.today.Year, c.today.Month, c.today.Day);
        EXPECT_EQ(view.Caption().Text(), c.caption);
        EXPECT_EQ(view.Caption().First(), 1);
        EXPECT_EQ(view.Caption().Last(), static_cast<std::int32_t>(c.caption.size()));
    }
}

TEST_F(Calendar, EdgeMonths) {
    Start_On(2008, 6, 15); // 1 June is a Sunday
    EXPECT_EQ(Line(0), "      June 2008");
    EXPECT_EQ(Line(2), " 1  2  3  4  5  6  7");

    Start_On(2008, 3, 15); // 1 March is a Saturday
    EXPECT_EQ(Line(2), std::string(18, ' ') + " 1");

    Start_On(2008, 5, 15); // 31 May is a Saturday: no line feed of its own
    EXPECT_EQ(Line(6), "25 26 27 28 29 30 31");
    EXPECT_EQ(Line(7), "");
    EXPECT_EQ(Line(8), "      June 2008");

    Start_On(2009, 1, 15); // February 2009: four full weeks, then the end
    EXPECT_TRUE(view.Text().Text().ends_with("\n 1  2  3  4  5  6  7\n"
                                             " 8  9 10 11 12 13 14\n"
                                             "15 16 17 18 19 20 21\n"
                                             "22 23 24 25 26 27 28"));

    Start_On(2008, 12, 15); // December is followed by January of the next year
    EXPECT_EQ(Line(0), "    December 2008");
    EXPECT_EQ(Line(8), "    January 2009");
}

// The cases show the rule: up to the 8th the first month is the one before today's, and from the
// 9th it is today's month. The first month is kept between January 1901 and November 2099.
TEST_F(Calendar, DefaultPair) {
    struct Case {
        Dates::Clock_Time today;
        std::int32_t month, year;
    };
    for (const Case& c : {
             Case{{2008, 8, 8, {}}, 7, 2008},
             Case{{2008, 8, 9, {}}, 8, 2008},
             Case{{2008, 1, 1, {}}, 12, 2007},
             Case{{2008, 1, 8, {}}, 12, 2007},
             Case{{2008, 1, 9, {}}, 1, 2008},
             // The pair stays within 1901 .. 2099.
             Case{{1901, 1, 1, {}}, 1, 1901},
             Case{{1901, 1, 8, {}}, 1, 1901},
             Case{{1901, 1, 9, {}}, 1, 1901},
             Case{{2099, 12, 8, {}}, 11, 2099},
             Case{{2099, 12, 9, {}}, 11, 2099},
             Case{{2099, 12, 31, {}}, 11, 2099},
         }) {
        // Names the date being tested in any failure message.
        SCOPED_TRACE(std::to_string(c.today.Year) + '-' + std::to_string(c.today.Month) + '-' +
                     std::to_string(c.today.Day));
        Start_On(c.today.Year, c.today.Month, c.today.Day);
        EXPECT_EQ(Testing::State().First_Month, c.month);
        EXPECT_EQ(Testing::State().First_Year, c.year);
        EXPECT_EQ(view.Text().Text(), Model_Text(c.year, c.month));
    }
}

// Every first month the calendar can show, against the model; Ahead moves
// through all of them and stops at the last.
TEST_F(Calendar, EveryFirstMonth) {
    // Walks from January 1901 through November 2099 with one Ahead and one Draw per month.
    // December 2099 is left out because its second month would fall in 2100.
    Start_On(1901, 1, 15);
    std::size_t shortest = 1000, longest = 0;
    std::string shortest_at, longest_at;
    for (int year = 1901; year <= 2099; ++year) {
        for (int month = 1; month <= 12 && !(year == 2099 && month == 12); ++month) {
            // The first month uses the text that Start_On already drew.
            if (year != 1901 || month != 1) {
                CI::Ahead();
                CI::Draw(view);
            }
            const Plain_String text = view.Text();
            ASSERT_EQ(text.Text(), Model_Text(year, month)) << month << '/' << year;
            ASSERT_EQ(text.First(), 1);
            const auto length = static_cast<std::size_t>(text.Length());
            const std::string at = std::to_string(month) + '/' + std::to_string(year);
            // Strict < and > keep the earliest month that has the shortest or longest length.
            if (length < shortest) shortest = length, shortest_at = at;
            if (length > longest) longest = length, longest_at = at;
        }
    }
    EXPECT_EQ(shortest, 253u);
    EXPECT_EQ(shortest_at, "2/1903");
    EXPECT_EQ(longest, 291u);
    EXPECT_EQ(longest_at, "11/1906");

    // This Idle handles the last pending Ahead, so the Ahead after it starts from a settled state
    // at November 2099.
    CI::Idle(view); // shows the last Ahead
    CI::Ahead();    // November 2099 is the last first month
    EXPECT_FALSE(Testing::State().Obsolete);
    EXPECT_EQ(Testing::State().First_Month, 11);
    EXPECT_EQ(Testing::State().First_Year, 2099);
}

// --- Navigation ----------------------------------------------------------------

TEST_F(Calendar, AheadAndBackCrossYearEnds) {
    Start_On(2008, 8, 26);
    for (int i = 0; i < 4; ++i)
        CI::Ahead();
    CI::Draw(view);
    EXPECT_EQ(Line(0), "    December 2008");
    EXPECT_EQ(Line(8), "    January 2009");
    CI::Ahead();
    CI::Draw(view);
    EXPECT_EQ(Line(0), "    January 2009");
    EXPECT_EQ(Line(8), "    February 2009");
    CI::Back();
    CI::Draw(view);
    EXPECT_EQ(Line(0), "    December 2008");
    EXPECT_EQ(view.Caption().Text(), "Tue, Aug. 26, 2008"); // always today
}

// For 26 August, Reset brings the first month back to August, since the day is past the 8th.
TEST_F(Calendar, NowReturnsToTheDefaultPair) {
    Start_On(2008, 8, 26);
    CI::Back();
    CI::Back();
    CI::Reset();
    EXPECT_EQ(Testing::State().First_Month, 8);
    CI::Idle(view);
    // Start_On made the first repaint request; the Idle after Reset makes the second.
    EXPECT_EQ(view.Invalidations(), 2);
    CI::Draw(view);
    EXPECT_EQ(view.Text().Text(), August_September_2008);
}

// Starting on 15 February 1901 makes February 1901 the first month, leaving exactly one Back
// before the lower limit.
TEST_F(Calendar, BackStopsAtTheFirstMonth) {
    Start_On(1901, 2, 15);
    CI::Back();
    EXPECT_EQ(Testing::State().First_Month, 1);
    CI::Idle(view);
    CI::Back();
    // A Back at the lower limit leaves the state untouched, so no repaint is pending.
    EXPECT_FALSE(Testing::State().Obsolete);
    EXPECT_EQ(Testing::State().First_Month, 1);
    EXPECT_EQ(Testing::State().First_Year, 1901);
    CI::Draw(view);
    EXPECT_EQ(Line(0), "    January 1901");
}

// Runs with no Idle step, so the clicks and Draw find the state unstarted and leave every field at
// zero or false.
TEST_F(Calendar, NothingHappensBeforeTheFirstIdleStep) {
    CI::Back();
    CI::Ahead();
    CI::Draw(view);
    EXPECT_TRUE(view.Texts().empty());
    EXPECT_TRUE(view.Captions().empty());
    const Testing::State_Type state = Testing::State();
    EXPECT_FALSE(state.Obsolete);
    EXPECT_FALSE(state.Started);
    EXPECT_EQ(state.First_Month, 0);
}

// --- The idle step -------------------------------------------------------------

TEST_F(Calendar, IdleSteps) {
    // Start_On is not used here, so that each Idle step can be checked on its own.
    Now = {2008, 8, 26, {}};
    CI::Idle(view); // sets the date up, asks for nothing
    EXPECT_EQ(view.Invalidations(), 0);
    EXPECT_TRUE(Testing::State().Started);
    EXPECT_TRUE(Testing::State().Obsolete);
    EXPECT_EQ(Testing::State().Today, 26);

    CI::Idle(view); // asks for the first repaint
    EXPECT_EQ(view.Invalidations(), 1);
    EXPECT_FALSE(Testing::State().Obsolete);
    EXPECT_EQ(Pauses, 0);

    CI::Idle(view); // nothing changed: pauses
    EXPECT_EQ(view.Invalidations(), 1);
    EXPECT_EQ(Pauses, 1);

    // Two Aheads and one Back move the first month one place, from August to September. The first
    // Idle after them asks for one repaint and the second pauses, which brings Pauses to 2.
    CI::Ahead(); // several clicks, one repaint
    CI::Ahead();
    CI::Back();
    CI::Idle(view);
    CI::Idle(view);
    EXPECT_EQ(view.Invalidations(), 2);
    EXPECT_EQ(Pauses, 2);
    CI::Draw(view);
    EXPECT_EQ(Line(0), "   September 2008");
}

TEST_F(Calendar, DayChange) {
    // On 8 August the first month is July, by the rule of the 8th.
    Start_On(2008, 8, 8);
    EXPECT_EQ(Line(0), "      July 2008");
    CI::Idle(view);
    Now = {2008, 8, 9, {}};
    CI::Idle(view); // the new day asks for a repaint at once
    EXPECT_EQ(view.Invalidations(), 2);
    EXPECT_FALSE(Testing::State().Obsolete);
    CI::Draw(view);
    EXPECT_EQ(Line(0), "     August 2008");
    EXPECT_EQ(view.Caption().Text(), "Sat, Aug. 9, 2008");

    // 31 August to 1 September: the pair stays, a Back is undone.
    Now = {2008, 8, 31, {}};
    CI::Idle(view);
    CI::Back();
    CI::Idle(view);
    // On 1 September the rule gives August again, so the pair stays August and September and the
    // earlier Back is dropped.
    Now = {2008, 9, 1, {}};
    CI::Idle(view);
    CI::Draw(view);
    EXPECT_EQ(view.Text().Text(), August_September_2008);
    EXPECT_EQ(view.Caption().Text(), "Mon, Sep. 1, 2008");

    // The same day number in another month is not a change of day.
    Now = {2008, 10, 1, {}};
    const int before = view.Invalidations();
    CI::Idle(view);
    EXPECT_EQ(view.Invalidations(), before);
    EXPECT_EQ(Testing::State().This_Month, 9);
}

// --- Threads -------------------------------------------------------------------

// The main thread's idle steps against the message thread's clicks, repaints
// and moves. Every text shown must be a whole two-month text, and every
// caption today's.
TEST_F(Calendar, TwoThreads) {
    // The pause becomes a yield so that the busy idle loop lets the clicking thread run.
    Testing::Use_Pause([] { std::this_thread::yield(); });
    Now = {2008, 8, 26, {}};
    std::atomic<bool> done{false};
    std::thread main_thread([&] {
        while (!done)
            CI::Idle(view);
    });
    // Clicks before the first Idle step are ignored, so the clicks wait until the state reports
    // Started.
    while (!Testing::State().Started)
        std::this_thread::yield();
    // The fixed seed makes the 20000 random actions the same on every run.
    std::mt19937 random(2008);
    for (int i = 0; i < 20000; ++i) {
        switch (random() % 5) {
        case 0:
            CI::Back();
            break;
        case 1:
            CI::Ahead();
            break;
        case 2:
            CI::Reset();
            break;
        case 3:
            CI::Move(view, 0, 0, true);
            break;
        default:
            CI::Draw(view);
            break;
        }
    }
    done = true;
    main_thread.join();
    CI::Draw(view);
    ASSERT_FALSE(view.Texts().empty());
    // Every recorded text, including those drawn while the idle thread was running, must be a
    // whole two-month text.
    for (const Plain_String& text : view.Texts()) {
        // The header names the first month; the rest must follow from it.
        std::istringstream header(std::string(text.Text().substr(0, text.Text().find('\n'))));
        std::string name;
        int year = 0;
        // >> skips the centring spaces and then reads the month name and the year from the title
        // line.
        header >> name >> year;
        const auto month = std::find(Month_Names.begin(), Month_Names.end(), name);
        ASSERT_NE(month, Month_Names.end()) << text;
        ASSERT_EQ(text.Text(), Model_Text(year, static_cast<int>(month - Month_Names.begin()) + 1));
    }
    // Now never changes in this test, so every caption must name 26 August 2008.
    for (const Plain_String& caption : view.Captions())
        ASSERT_EQ(caption.Text(), "Tue, Aug. 26, 2008");
}

} // namespace
