/*
 * Builds the calendar's main window with the kit and passes its events to Calendar_Interface.
 * Run_Calendar makes the menu bar, then the frame, then the fonts (their pixel sizes are measured
 * on the frame, so it must exist first), the icon, Calendar_Interface::Initialize, the text
 * control and the three buttons. It then shows the window and waits on the calling thread until
 * the window closes. The kit's message thread calls the When_ handlers, which hand clicks,
 * repaints, moves and the close to Calendar_Interface. When_Idle runs from the waiting loop on the
 * calling thread, and the interface reaches back through Set_Calendar_Text, Set_Caption,
 * Invalidate, Move_To and Position.
 */
#include "calendar_window.hpp"

namespace Calendar_Window {

namespace {

using Guikit::Styles::Style_Type;

constexpr Style_Type Frame_Style = Style_Type{WS_THICKFRAME} + Style_Type{WS_CAPTION} +
                                   Style_Type{WS_MAXIMIZEBOX} + Style_Type{WS_MINIMIZEBOX} +
                                   Style_Type{WS_SYSMENU};
// Every control is a visible child of the frame; the kit adds WS_CHILD again when it creates one.
constexpr Style_Type Child_Style = Style_Type{WS_CHILD} + Style_Type{WS_VISIBLE};
constexpr Style_Type Button_Style = Child_Style + Style_Type{BS_PUSHBUTTON};
// These are pixels, not dialog units: Create_Button passes Dialog_Units false, so each button is
// 42 by 28 pixels.
constexpr Guikit::Size_Type Button_Size{42, 28};

// Gives the three buttons one font, style and size. Window must already exist and Button_Font must
// be made, since the kit looks up the parent's handle and sends the font handle to the new
// control.
void Create_Button(Guikit::Push_Button::Button_Type& Button, const Plain_View Caption,
                   Calendar_Window_Type& Window, const Guikit::Point_Type Position,
                   const std::int32_t Id) {
    Guikit::Push_Button::Create(Button, Caption, Window, Window.Button_Font,
                                /*Default_Button=*/false, Button_Style, Guikit::Styles::None,
                                Position, Button_Size, /*Dialog_Units=*/false, Id,
                                /*Tab_Stop=*/true, /*Help_Id=*/0);
}

} // namespace

// The window goes before its parts: no handler may run on parts already
// released, and the fonts must outlive the controls.
Calendar_Window_Type::~Calendar_Window_Type() {
    // Release_Window does not throw: a destroy that fails is counted by the kit, and the object is
    // cut loose from its window instead.
    Release_Window();
}

void Run_Calendar(Calendar_Window_Type& Window) {
    namespace Lists = Guikit::Menus::Lists;
    // Made before the frame because the frame takes the bar over when it is created; File > Exit
    // then arrives in When_Command as menu command Exit_Command.
    Window.Menu_Bar = Lists::Create({Lists::Submenu(
        "&File", {Lists::Menu_Item("&Exit", Exit_Command, false, false, false, false)}, false,
        false)});

    // With Left and Top both Use_Default, the kit reads 205 and 384 as width and height at a place
    // the system picks. Close_Command 0 means the kit treats no menu command as a close.
    Guikit::Frame_Window::Create(Window, "Calendar", Frame_Style, Guikit::Styles::None,
                                 {Guikit::Use_Default, Guikit::Use_Default, 205, 384},
                                 Window.Menu_Bar,
                                 /*Close_Command=*/0);

    // Needs the frame: Points_To_Pixels measures on its device context and returns a negative
    // height, which asks for character height. Weight 4 becomes 400, and Pitch + 16 * Family is
    // FIXED_PITCH + 0.
    Window.Text_Font =
        Guikit::Fonts::Create(Guikit::Attributes::Points_To_Pixels(Window, 10), 0, 0, 0,
                              /*Weight=*/4, false, false, false, ANSI_CHARSET, 0, 0, 0,
                              /*Pitch=*/FIXED_PITCH, /*Family (FF_DONTCARE)=*/0, "Courier New");
    // Pitch + 16 * Family is 0 + 16 * 2 = 32 here, the FF_SWISS family with default pitch.
    Window.Button_Font = Guikit::Fonts::Create(
        Guikit::Attributes::Points_To_Pixels(Window, 8), 0, 0, 0, /*Weight=*/4, false, false, false,
        ANSI_CHARSET, 0, 0, 0, /*Pitch=*/DEFAULT_PITCH, /*Family (FF_SWISS)=*/2, "MS Sans Serif");

    // true puts the icons on the frame's window class; the kit clears them from the class again
    // when the frame is destroyed.
    Guikit::Icons::Set_All(Window, "Application_Icon", true);

    Calendar_Interface::Initialize(Window);

    // Shows the heading until the interface replaces the text through Set_Calendar_Text. The
    // control is 168 by 267 pixels at (17, 58) and uses the fixed-pitch font.
    Guikit::Static::Create(Window.Calendar_Text, "Su Mo Tu We Th Fr Sa", Window, Window.Text_Font,
                           SS_LEFT, Child_Style, Guikit::Styles::None, {17, 58}, {168, 267},
                           /*Dialog_Units=*/false, /*Id=*/0, /*Help_Id=*/0);
    // The kit answers the control's colour query with these colours and a brush of its own, so the
    // text uses the system's window colours instead of the defaults.
    Guikit::Static::Set_Colors(Window.Calendar_Text,
                               Guikit::Colors::Get_System_Color(COLOR_WINDOWTEXT),
                               Guikit::Colors::Get_System_Color(COLOR_WINDOW));

    // The ids must match the cases of When_Child_Notify. The buttons span 16 to 58, 76 to 118 and
    // 138 to 180.
    Create_Button(Window.Back_Button, "Back", Window, {16, 14}, Back_Id);
    Create_Button(Window.Now_Button, "Now", Window, {76, 14}, Now_Id);
    Create_Button(Window.Ahead_Button, "Ahead", Window, {138, 14}, Ahead_Id);

    Guikit::Basic_Window::Show(Window, Guikit::Codes::Show_Startup);
    // Blocks until the frame is closed, calling When_Idle and a 1 ms pause in turn on this thread;
    // When_Idle therefore does not run on the kit's message thread.
    Guikit::Frame_Window::Wait_For_Close(Window);
}

// A true result lets the kit pass the message on to the system's default processing.
bool Calendar_Window_Type::When_Command(const Guikit::Command_Source Source, const std::int32_t Id,
                                        const bool) {
    // The settings file is written on a close command only; its result
    // (always true) lets the close go on.
    const auto Checked_Exit = [this] { return Calendar_Interface::Finish(*this); };
    bool Go_On = true;
    // SC_CLOSE comes from the system menu or the caption's close box. When Finish allows it,
    // default processing sends WM_CLOSE, which the kit routes to When_Close.
    if (Id == SC_CLOSE) {
        Go_On = Checked_Exit();
    } else if (Id == Exit_Command) {
        // A menu command gets no close from default processing, so the window closes itself; false
        // skips the base class and default processing.
        if (Checked_Exit()) When_Close();
        return false;
    }
    // Every other command reaches the base class, whose true result keeps default processing.
    if (Go_On) Go_On = Frame_Window_Type::When_Command(Source, Id, Go_On);
    return Go_On;
}

Guikit::Basic_Window::Child_Notify_Result Calendar_Window_Type::When_Child_Notify(
    const std::int32_t Code, const Guikit::Notification_Data_Type& Data,
    Guikit::Root_Window_Type* const Control, const bool, const std::int32_t Result) {
    // A handled click returns Default false, so the kit returns 0 without default processing.
    // Other notifications and ids go to the base class with Default true.
    if (Code == BN_CLICKED) {
        switch (Data.Control_Id) {
        case Back_Id:
            Calendar_Interface::Back();
            return {false, Result};
        case Now_Id:
            Calendar_Interface::Reset();
            return {false, Result};
        case Ahead_Id:
            Calendar_Interface::Ahead();
            return {false, Result};
        default:
            break;
        }
    }
    return Basic_Window_Type::When_Child_Notify(Code, Data, Control, true, Result);
}

// Called for each WM_PAINT of the frame; the canvas and the area are not passed on.
void Calendar_Window_Type::When_Draw(Guikit::Canvas::Basic_Canvas_Type&, const bool,
                                     const Guikit::Rectangle_Type&) {
    // The text control and the buttons paint themselves.
    Calendar_Interface::Draw(*this);
}

bool Calendar_Window_Type::When_Move(const std::int32_t X, const std::int32_t Y,
                                     const bool Default) {
    // A minimised window is parked at (-32000, -32000): no place to open at
    // next time, so the place it had before stays the one a close writes.
    if (IsIconic(Handle())) return Default;
    // Like Default, its result decides whether the kit passes WM_MOVE on to default processing.
    return Calendar_Interface::Move(*this, X, Y, Default);
}

void Calendar_Window_Type::When_Idle() {
    Calendar_Interface::Idle(*this);
}

void Calendar_Window_Type::Set_Calendar_Text(const Plain_View text) {
    // Resize false keeps the control at its created size, whatever the text's extent.
    Guikit::Static::Set_Text(Calendar_Text, text, false);
}

void Calendar_Window_Type::Set_Caption(const Plain_View caption) {
    Guikit::Basic_Window::Set_Name(*this, caption);
}

void Calendar_Window_Type::Invalidate() {
    // true also erases the background before the next paint.
    Guikit::Window_Operations::Invalidate(*this, true);
}

void Calendar_Window_Type::Move_To(const std::int32_t x, const std::int32_t y) {
    // Use_Default for both width and height keeps the current outer size.
    Guikit::Move(*this, x, y, Guikit::Use_Default, Guikit::Use_Default, true);
}

Calendar_Interface::Position_Type Calendar_Window_Type::Position() {
    // Returns the outer rectangle's top-left corner in screen coordinates, the same form that
    // Move_To takes back.
    const auto place = Guikit::Position(*this);
    return {place.X, place.Y};
}

} // namespace Calendar_Window
