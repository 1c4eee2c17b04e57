// The calendar's logic: the two-month text and the caption, Back / Now /
// Ahead, the idle-time watch of the clock, and the window position kept in
// ".\Calendar.ini". One calendar per process; its state lives in this unit.
//
// The unit reaches the window only through Calendar_View, so that it runs
// (and is tested) without Win32. The real window implements it.
#pragma once

#include "plain_string.hpp"

#include <cstdint>

namespace Calendar_Interface {

struct Position_Type {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const Position_Type&, const Position_Type&) = default;
};

// What the logic needs of the calendar window.
class Calendar_View {
public:
    // Replace the text of the static text control without resizing it.
    virtual void Set_Calendar_Text(Plain_View text) = 0;
    // Set the window caption.
    virtual void Set_Caption(Plain_View caption) = 0;
    // Ask for a repaint of the whole client area, background erased.
    virtual void Invalidate() = 0;
    // Move the window's outer top-left corner to (X, Y), keeping its size.
    virtual void Move_To(std::int32_t x, std::int32_t y) = 0;
    // The window's outer top-left corner in screen coordinates.
    virtual Position_Type Position() = 0;

protected:
    ~Calendar_View() = default;
};

// Placing the window at start-up (main thread, before it is shown).
void Initialize(Calendar_View& window);
// "Now": back to the default pair for today.
void Reset();
// "Back" and "Ahead": move the first month shown by one.
void Back();
void Ahead();
// A repaint of the window (message thread).
void Draw(Calendar_View& window);
// One idle step (main thread).
void Idle(Calendar_View& window);
// A move of the window: records its place; returns Default unchanged.
bool Move(Calendar_View& window, std::int32_t x, std::int32_t y, bool Default);
// A close command: writes the settings file; always true.
bool Finish(Calendar_View& window);

} // namespace Calendar_Interface
