// GUIKIT: the calendar's thin layer over the Win32 window API.
//
// One message thread (Guikit::Message_Loop) owns every window and runs every
// window handler, one at a time, under the kit's window lock. Other threads
// hand their window work (create, show, move, set a text, destroy) to it as
// requests and wait; they never hold a lock that the message thread needs
// while they wait. Each kit object owns its system handle and releases it
// when its scope ends.
//
// An error that escapes a handler on the message thread is caught in the
// window procedure and shown in a message box "Application Error"; the
// thread goes on. No C++ exception ever unwinds through the system.
#pragma once

#include "errors.hpp"
#include "plain_string.hpp"

#include <windows.h>
// The system headers keep an old no-op macro of this name; the kit has its
// own Yield.
#undef Yield

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Guikit {

// The kit's error kinds.
class Windows_Error : public Error {
public:
    explicit Windows_Error(std::string message = {})
        : Error("GUIKIT.WINDOWS_ERROR", std::move(message)) {}
};
class Not_Valid_Error : public Error {
public:
    explicit Not_Valid_Error(std::string message = {})
        : Error("GUIKIT.NOT_VALID_ERROR", std::move(message)) {}
};
class Message_Error : public Error {
public:
    explicit Message_Error(std::string message = {})
        : Error("GUIKIT.MESSAGE_ERROR", std::move(message)) {}
};

// The least 32-bit integer: a coordinate left to the system (Create), or a
// place or size to keep (Move).
inline constexpr std::int32_t Use_Default = std::numeric_limits<std::int32_t>::min();

struct Point_Type {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};
struct Size_Type {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};
struct Rectangle_Type {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

namespace Styles {
// A set of window style bits; "+" joins two sets.
enum class Style_Type : std::uint32_t {};
constexpr Style_Type operator+(const Style_Type left, const Style_Type right) noexcept {
    return Style_Type{static_cast<std::uint32_t>(left) | static_cast<std::uint32_t>(right)};
}
inline constexpr Style_Type None{};
} // namespace Styles

namespace Codes {
enum class Show_Code {
    Show_Startup, // the show state the process was started with
};
inline constexpr Show_Code Show_Startup = Show_Code::Show_Startup;
} // namespace Codes

namespace Colors {
using Color_Type = COLORREF;
// The user's system colour of that index, as it is now.
Color_Type Get_System_Color(std::int32_t Index);
} // namespace Colors

namespace Detail {

// Ownership of one system handle; Release(handle) frees it. A failed release
// counts as a failed clean-up (see Clean_Up_Failures).
template <typename Handle, BOOL(WINAPI* Release)(Handle)>
class Owned {
public:
    Owned() noexcept = default;
    explicit Owned(const Handle handle) noexcept : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { Reset(); }

    Handle Get() const noexcept { return handle_; }
    // Gives the handle up without freeing it (its new owner frees it).
    Handle Hand_Over() noexcept { return std::exchange(handle_, nullptr); }
    void Reset() noexcept;

private:
    Handle handle_ = nullptr;
};

void Count_Clean_Up_Failure() noexcept;

template <typename Handle, BOOL(WINAPI* Release)(Handle)>
void Owned<Handle, Release>::Reset() noexcept {
    if (handle_ != nullptr && !Release(std::exchange(handle_, nullptr))) Count_Clean_Up_Failure();
}

BOOL WINAPI Delete_Font(HFONT font);
BOOL WINAPI Delete_Brush(HBRUSH brush);

struct Kit_Access;

} // namespace Detail

namespace Fonts {
class Font_Type {
public:
    Font_Type() noexcept = default; // no font yet
    HFONT Handle() const noexcept { return font_.Get(); }

private:
    friend struct Detail::Kit_Access;
    Detail::Owned<HFONT, Detail::Delete_Font> font_;
};

// A font made with CreateFontA. Weight is in hundreds (4 is 400); the
// pitch-and-family byte is Pitch + 16 * Family.
Font_Type Create(std::int32_t Height, std::int32_t Width, std::int32_t Escapement,
                 std::int32_t Orientation, std::int32_t Weight, bool Italic, bool Underline,
                 bool Strike_Out, std::int32_t Character_Set, std::int32_t Output_Precision,
                 std::int32_t Clip_Precision, std::int32_t Quality, std::int32_t Pitch,
                 std::int32_t Family, Plain_View Face_Name);
} // namespace Fonts

namespace Menus {
namespace Bar {
// A menu bar. Once a window has taken it (Frame_Window::Create), the window
// owns it and destroys it with itself; the object then frees nothing.
class Menu_Bar_Type {
public:
    Menu_Bar_Type() noexcept = default;
    // The menu while this object owns it; none once a window has taken it.
    HMENU Handle() const noexcept { return menu_.Get(); }

private:
    friend struct Guikit::Detail::Kit_Access;
    Detail::Owned<HMENU, DestroyMenu> menu_;
};
} // namespace Bar

namespace Lists {
struct Menu_Item_Type {
    std::string Text;
    std::int32_t Command = 0;
    UINT Flags = 0;
};
struct Submenu_Type {
    std::string Text;
    std::vector<Menu_Item_Type> Items;
    UINT Flags = 0;
};

// A command item; the options add a check mark, grey it out, start a new
// column or highlight it.
Menu_Item_Type Menu_Item(Plain_View Text, std::int32_t Command, bool Checked, bool Grayed,
                         bool Column_Break, bool Highlighted);
// A drop-down menu holding the items; the options grey it out or start a
// new line of the bar.
Submenu_Type Submenu(Plain_View Text, std::vector<Menu_Item_Type> Items, bool Grayed,
                     bool Line_Break);
// The menu bar holding the drop-down menus.
Bar::Menu_Bar_Type Create(const std::vector<Submenu_Type>& Submenus);
} // namespace Lists
} // namespace Menus

// Every kit window: the system handle and its lifetime. Not copyable: the
// object is the window.
class Root_Window_Type {
public:
    Root_Window_Type() noexcept = default;
    Root_Window_Type(const Root_Window_Type&) = delete;
    Root_Window_Type& operator=(const Root_Window_Type&) = delete;
    // Destroys the system window if it still exists.
    virtual ~Root_Window_Type();

    // The system window; none before it is created and after it is gone.
    HWND Handle() const noexcept;

protected:
    // Destroys the system window if it still exists (a failure counts as a
    // failed clean-up). A derived class whose handlers use its own members
    // calls it first in its destructor, so that no handler can run on a
    // half-destroyed object.
    void Release_Window() noexcept;

private:
    friend struct Detail::Kit_Access;
    enum class Life { Not_Created, Alive, Gone };
    HWND handle_ = nullptr; // under the kit's handle lock
    Life life_ = Life::Not_Created;
};

// A window's outer top-left corner, in screen coordinates for a top-level
// window (in the parent's client coordinates for a child).
Point_Type Position(const Root_Window_Type& Window);
// Moves a window; Use_Default in both X and Y keeps its place, in both
// Width and Height its size.
void Move(Root_Window_Type& Window, std::int32_t X, std::int32_t Y, std::int32_t Width,
          std::int32_t Height, bool Repaint);
// The pause between idle steps: 1 ms. Raises Tasking_Error once the message
// thread has died.
void Yield();

namespace Window_Operations {
// Asks for a repaint of the whole client area (later, through When_Draw).
// A request for a window that has already gone is dropped.
void Invalidate(Root_Window_Type& Window, bool Erase);
} // namespace Window_Operations

namespace Canvas {
// The device context of one repaint.
class Basic_Canvas_Type {
public:
    explicit Basic_Canvas_Type(const HDC dc) noexcept : dc_(dc) {}
    HDC Handle() const noexcept { return dc_; }

private:
    HDC dc_;
};
} // namespace Canvas

// What a child control's notification carries.
struct Notification_Data_Type {
    HWND From = nullptr;
    std::int32_t Control_Id = 0;
    std::int32_t Code = 0;
};

// Where a command came from.
enum class Command_Source { Menu, System };

namespace Basic_Window {

struct Child_Notify_Result {
    bool Default = true;
    std::int32_t Result = 0;
};

// A window with handlers. The handlers run on the message thread; those
// returning a Boolean return whether the system's default processing is
// still to take place.
class Basic_Window_Type : public Root_Window_Type {
public:
    ~Basic_Window_Type() override;

    // A child's notification; Control is the child's kit object, or none.
    virtual Child_Notify_Result When_Child_Notify(std::int32_t Code,
                                                  const Notification_Data_Type& Data,
                                                  Root_Window_Type* Control, bool Default,
                                                  std::int32_t Result);
    virtual void When_Draw(Canvas::Basic_Canvas_Type& Canvas, bool Erase,
                           const Rectangle_Type& Area);
    // X and Y: the new origin of the client area.
    virtual bool When_Move(std::int32_t X, std::int32_t Y, bool Default);

private:
    friend struct Detail::Kit_Access;
    // The icons set by Icons::Set_All, released after the window is gone.
    Detail::Owned<HICON, DestroyIcon> large_icon_;
    Detail::Owned<HICON, DestroyIcon> small_icon_;
    bool class_icons_ = false;
};

void Show(Basic_Window_Type& Window, Codes::Show_Code Code);
// Sets the caption.
void Set_Name(Basic_Window_Type& Window, Plain_View Name);

} // namespace Basic_Window

namespace Frame_Window {

// A top-level window with a menu bar. When_Close destroys it and sets its
// close mark, which ends Wait_For_Close.
class Frame_Window_Type : public Basic_Window::Basic_Window_Type {
public:
    ~Frame_Window_Type() override;

    // A menu command or a system command (its low four bits cleared). The
    // frame window lets the system go on with every command.
    virtual bool When_Command(Command_Source Source, std::int32_t Id, bool Default);
    // Called again and again by Wait_For_Close on its caller's thread.
    virtual void When_Idle();
    virtual void When_Close();

private:
    friend struct Detail::Kit_Access;
    bool closed_ = false; // the close mark, under the window lock
    std::int32_t close_command_ = 0;
};

// Creates the window on the message thread and returns when it exists.
// Left and top Use_Default let the system place it; right and bottom are
// then its outer width and height. A Close_Command other than 0 makes that
// menu command close the window at once.
void Create(Frame_Window_Type& Window, Plain_View Title, Styles::Style_Type Style,
            Styles::Style_Type Extended_Style, const Rectangle_Type& Rectangle,
            Menus::Bar::Menu_Bar_Type& Menu, std::int32_t Close_Command);

// Until the window is closed: When_Idle, then a 1 ms pause. Then a 50 ms
// pause. An error from the idle step destroys the window and goes on.
void Wait_For_Close(Frame_Window_Type& Window);

} // namespace Frame_Window

namespace Attributes {
// The character height in pixels for the window's display:
// -(Points * LOGPIXELSY / 72), the quotient truncated.
std::int32_t Points_To_Pixels(const Root_Window_Type& Window, std::int32_t Points);
} // namespace Attributes

namespace Icons {
// Loads the executable's icon resource of that name at the large and small
// icon sizes and sets them as the window's class icons (Class_Icons true)
// or as the window's own.
void Set_All(Basic_Window::Basic_Window_Type& Window, Plain_View Resource_Name, bool Class_Icons);
} // namespace Icons

namespace Static {

// A static text control.
class Static_Type : public Root_Window_Type {
public:
    ~Static_Type() override;

private:
    friend struct Detail::Kit_Access;
    bool colored_ = false; // message thread only, like the colours
    Colors::Color_Type text_color_ = 0;
    Colors::Color_Type background_color_ = 0;
    Detail::Owned<HBRUSH, Detail::Delete_Brush> background_;
};

// Kind is the static control style (0, SS_LEFT: left-aligned, wrapped at
// word ends); the kit adds WS_CHILD. Dialog_Units false: pixels.
void Create(Static_Type& Control, Plain_View Text, Basic_Window::Basic_Window_Type& Parent,
            const Fonts::Font_Type& Font, std::int32_t Kind, Styles::Style_Type Style,
            Styles::Style_Type Extended_Style, Point_Type Position, Size_Type Size,
            bool Dialog_Units, std::int32_t Id, std::int32_t Help_Id);
// From then on the control's text and background are painted in these.
void Set_Colors(Static_Type& Control, Colors::Color_Type Text, Colors::Color_Type Background);
// Replaces the text; with Resize false the control keeps its size.
void Set_Text(Static_Type& Control, Plain_View Text, bool Resize);

} // namespace Static

namespace Push_Button {

class Button_Type : public Root_Window_Type {
public:
    ~Button_Type() override;
};

// A push button; each click reaches the parent's When_Child_Notify with
// code 0 (BN_CLICKED) and the identifier.
void Create(Button_Type& Button, Plain_View Caption, Basic_Window::Basic_Window_Type& Parent,
            const Fonts::Font_Type& Font, bool Default_Button, Styles::Style_Type Style,
            Styles::Style_Type Extended_Style, Point_Type Position, Size_Type Size,
            bool Dialog_Units, std::int32_t Id, bool Tab_Stop, std::int32_t Help_Id);

} // namespace Push_Button

// The kit's message thread, started by Session: it owns every window, runs
// every handler and every request, and ends once the main thread is done
// and no frame window is left.
void Message_Loop() noexcept;

// The kit's life in a process: starting it starts the message thread and
// initialises the common controls; Finish (or the destructor) marks the
// main thread as finished and waits for the message thread to end. The
// thread ends as soon as no kit window exists; windows still there 2 s
// after Finish began are destroyed.
class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();
    void Finish() noexcept;

private:
    bool finished_ = false;
};

// How many clean-ups (a window, font, menu, brush or icon released) have
// failed so far in this process.
std::int32_t Clean_Up_Failures() noexcept;

} // namespace Guikit
