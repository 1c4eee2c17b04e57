// Test support for Calendar_Interface: a clock and a pause that tests
// control, a way back to the unit's initial state, and a look at the state
// and at the settings-file reader. The program itself never calls these.
#pragma once

#include "calendar_interface.hpp"
#include "dates.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace Calendar_Interface::Testing {

// Read in place of the local clock (Dates::Clock) and called in place of the
// 0.1 s pause of an idle step with nothing to do.
using Clock_Function = Dates::Clock_Time (*)();
using Pause_Function = void (*)();
void Use_Clock(Clock_Function clock) noexcept;
void Use_Pause(Pause_Function pause) noexcept;

// Back to the state at program start: not started, nothing obsolete, the
// text empty, the last position (0, 0), the real clock and pause.
void Restart();

// The unit's state. The months and the date are 0 until the first Reset.
struct State_Type {
    std::int32_t First_Month = 0;
    std::int32_t First_Year = 0;
    std::int32_t This_Year = 0;
    std::int32_t This_Month = 0;
    std::int32_t Today = 0;
    bool Obsolete = false;
    bool Started = false;
    Position_Type Last_Position;
};
State_Type State();

// What the start-up reading of ".\Calendar.ini" found: how many numbers it
// read (0 to 2) before it stopped, and the full name of the error that
// stopped it ("" when none did: two numbers read, or the file at its end).
struct Settings_Reading {
    std::int32_t Count = 0;
    std::array<std::int32_t, 2> Numbers{};
    std::string Error;
};
Settings_Reading Read_Settings();

} // namespace Calendar_Interface::Testing
