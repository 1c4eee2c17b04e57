// The calendar's main window: its menu, fonts, icon, text and buttons, and
// the handlers that hand the user's actions and the kit's repaint, move and
// idle events to Calendar_Interface.
#pragma once

#include "calendar_interface.hpp"
#include "guikit.hpp"

#include <cstdint>

namespace Calendar_Window {

inline constexpr std::int32_t Exit_Command = 0x4042; // File > Exit
inline constexpr std::int32_t Back_Id = 2002;
inline constexpr std::int32_t Now_Id = 2003;
inline constexpr std::int32_t Ahead_Id = 2004;

// The window and its parts. The parts start in their kit default state (not
// yet created); Run_Calendar creates them. The window is destroyed before
// its parts are released, so the fonts outlive the controls that use them.
// Not copyable: the object is the window.
class Calendar_Window_Type : public Guikit::Frame_Window::Frame_Window_Type,
                             public Calendar_Interface::Calendar_View {
public:
    Calendar_Window_Type() = default;
    ~Calendar_Window_Type() override;

    Guikit::Static::Static_Type Calendar_Text;
    Guikit::Push_Button::Button_Type Back_Button;
    Guikit::Push_Button::Button_Type Now_Button;
    Guikit::Push_Button::Button_Type Ahead_Button;
    Guikit::Fonts::Font_Type Text_Font;
    Guikit::Fonts::Font_Type Button_Font;
    Guikit::Menus::Bar::Menu_Bar_Type Menu_Bar;

    // The handlers (called by the kit).
    bool When_Move(std::int32_t X, std::int32_t Y, bool Default) override;
    bool When_Command(Guikit::Command_Source Source, std::int32_t Id, bool Default) override;
    Guikit::Basic_Window::Child_Notify_Result
    When_Child_Notify(std::int32_t Code, const Guikit::Notification_Data_Type& Data,
                      Guikit::Root_Window_Type* Control, bool Default,
                      std::int32_t Result) override;
    void When_Draw(Guikit::Canvas::Basic_Canvas_Type& Canvas, bool Erase,
                   const Guikit::Rectangle_Type& Area) override;
    void When_Idle() override;

    // What the calendar logic needs of the window.
    void Set_Calendar_Text(Plain_View text) override;
    void Set_Caption(Plain_View caption) override;
    void Invalidate() override;
    void Move_To(std::int32_t x, std::int32_t y) override;
    Calendar_Interface::Position_Type Position() override;
};

// Builds the window, shows it and returns once it has been closed.
void Run_Calendar(Calendar_Window_Type& Window);

} // namespace Calendar_Window
