// The calendar's logic: the two-month text and the caption, Back / Now /
// Ahead, the idle-time watch of the clock, and the window position kept in
// ".\Calendar.ini". One calendar per process; its state lives in this unit.
//
// The unit reaches the window only through Calendar_View, so that it runs
// (and is tested) without Win32. The real window implements it.
//
// Threads: Initialize and Idle run on the main thread; Back, Ahead, Reset
// (from "Now"), Draw, Move and Finish on the window's message thread. The
// unit guards its state with one lock of its own and never holds it while it
// calls the view, so a view call may wait for the other thread.
#pragma once

#include "plain_string.hpp"

#include <cstdint>

namespace Calendar_Interface {

// A window's outer top-left corner (border and caption included), in screen
// pixels.
struct Position_Type {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const Position_Type&, const Position_Type&) = default;
};

// What the logic needs of the calendar window.
class Calendar_View {
public:
    // Replace the text of the static text control without resizing it. The
    // lines of the text are separated by line feeds.
    virtual void Set_Calendar_Text(Plain_View text) = 0;
    // Set the window caption.
    virtual void Set_Caption(Plain_View caption) = 0;
    // Ask for a repaint of the whole client area, background erased. Returns
    // at once; the repaint comes later through Draw.
    virtual void Invalidate() = 0;
    // Move the window's outer top-left corner to (x, y), keeping its size.
    // The numbers are passed on as read from the settings file; the window
    // library reads (-2147483648, -2147483648) as "keep the place".
    virtual void Move_To(std::int32_t x, std::int32_t y) = 0;
    // The window's outer top-left corner in screen coordinates.
    virtual Position_Type Position() = 0;

protected:
    ~Calendar_View() = default;
};

// Places the window where the settings file says (main thread, once, before
// the window's controls exist and before it is shown). Never fails.
void Initialize(Calendar_View& window);
// "Now": reads the clock and returns to the default pair of months.
void Reset();
// "Back" and "Ahead": move the first month shown by one. They do nothing
// before the first idle step has set the date up, and nothing at the ends of
// the range (first month January 1901 .. November 2099).
void Back();
void Ahead();
// A repaint of the window (message thread): rebuilds the two-month text and
// the caption once the first idle step has set the date up.
void Draw(Calendar_View& window);
// One idle step (main thread): sets the date up, asks for a repaint when the
// months shown changed or the day changed, or pauses 0.1 s.
void Idle(Calendar_View& window);
// A move of the window: records its place as the window reports it (x and y
// are not used); returns Default unchanged.
bool Move(Calendar_View& window, std::int32_t x, std::int32_t y, bool Default);
// A close command: writes the recorded place to the settings file; always
// true, also when the file cannot be written.
bool Finish(Calendar_View& window);

} // namespace Calendar_Interface
