// Checks of the calendar window made from inside its own process, where
// another process cannot look under Wine: the menu, the class icons, the
// fonts, the styles and places of the window and its controls, the colours
// of the text, the error box of the message thread, the closing roads of
// the kit. Runs the real window in a scratch directory; prints
// "N passed, N failed" and exits with 1 when a check failed.
#include "calendar_window.hpp"
#include "guikit.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The window type must be neither copy-constructible nor copy-assignable; the build stops here if
// either becomes possible.
static_assert(!std::is_copy_constructible_v<Calendar_Window::Calendar_Window_Type> &&
                  !std::is_copy_assignable_v<Calendar_Window::Calendar_Window_Type>,
              "the window object is the window: it cannot be copied");

// Counts shared by every check and read by the watchdog thread in main when it reports a hang.
int Passed = 0;
int Failed = 0;

// Records one check: a pass only counts, a failure also prints its description and flushes at
// once, so the line survives a later ExitProcess.
void Expect(const bool condition, const std::string& what) {
    if (condition) {
        ++Passed;
    } else {
        ++Failed;
        std::printf("FAILED: %s\n", what.c_str());
        std::fflush(stdout);
    }
}

template <typename Value>
void Expect_Equal(const Value& actual, const Value& expected, const std::string& what) {
    Expect(actual == expected, what);
}

// Reads at most 511 characters of the caption or control text; the zero-filled buffer gives an
// empty string when the read fails.
std::string Text_Of(const HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string Class_Of(const HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A child's rectangle in its parent's client coordinates.
RECT Child_Place(const HWND child) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

template <typename Condition>
bool Wait_For(const Condition condition, const std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Enumeration callback over top-level windows: it keeps the visible ones captioned "Application
// Error" and returns TRUE so enumeration never stops early.
BOOL CALLBACK Collect_Error_Box(const HWND window, const LPARAM found) {
    if (IsWindowVisible(window) && Text_Of(window) == "Application Error")
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

std::vector<HWND> Error_Boxes() {
    std::vector<HWND> boxes;
    EnumWindows(&Collect_Error_Box, reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

// EnumChildWindows visits all descendants, so every Static control's text is appended with no
// separator between the pieces.
BOOL CALLBACK Collect_Static_Text(const HWND child, const LPARAM found) {
    if (Class_Of(child) == "Static") *reinterpret_cast<std::string*>(found) += Text_Of(child);
    return TRUE;
}

std::string Box_Text(const HWND box) {
    std::string text;
    EnumChildWindows(box, &Collect_Static_Text, reinterpret_cast<LPARAM>(&text));
    return text;
}

// An invalid handle leaves the zero-filled description, so the later field checks fail instead of
// reading garbage.
LOGFONTA Font_Of(const HFONT font) {
    LOGFONTA description{};
    GetObjectA(font, sizeof description, &description);
    return description;
}

// Command id that Checked_Window answers with a thrown Constraint_Error, used to drive the error
// box.
constexpr std::int32_t Throw_Command = 0x7001;

// Runs every in-process check from inside the window's own idle steps, while its message thread is
// alive, then closes the window by posting WM_CLOSE.
class Checked_Window : public Calendar_Window::Calendar_Window_Type {
public:
    ~Checked_Window() override { Release_Window(); }

    bool When_Command(const Guikit::Command_Source Source, const std::int32_t Id,
                      const bool Default) override {
        // Any other id goes to the calendar's handler with the same arguments, so the real
        // commands still work.
        if (Id == Throw_Command) throw Constraint_Error("inprocess_check:1");
        return Calendar_Window_Type::When_Command(Source, Id, Default);
    }

    void When_Idle() override {
        // The checks run on the first idle step only; the five-second repaint deadline is set
        // after them, so time spent waiting on the error box does not use it up.
        if (!checked_) {
            checked_ = true;
            Check_Window();
            Check_Error_Box();
            first_repaint_deadline_ = std::chrono::steady_clock::now() + 5s;
        }
        if (!closing_) {
            // The calendar's own road: the idle steps ask for the repaint
            // that shows the months and the date.
            Calendar_Window_Type::When_Idle();
            // Shown means both the caption and the text have left their initial values, "Calendar"
            // and the weekday header.
            const bool shown = Text_Of(Handle()) != "Calendar" &&
                               Text_Of(Calendar_Text.Handle()) != "Su Mo Tu We Th Fr Sa";
            // Whether the text appeared or the deadline passed, the result is recorded and the
            // window closed. The menu handle is saved first so Check_Calendar_Window can see it
            // destroyed with the window; closing_ stops further calendar idle steps and a second
            // WM_CLOSE.
            if (shown || std::chrono::steady_clock::now() > first_repaint_deadline_) {
                Expect(shown, "the first repaints show the calendar text and caption");
                menu_ = GetMenu(Handle());
                // A close message sent straight to the window closes it.
                PostMessageA(Handle(), WM_CLOSE, 0, 0);
                closing_ = true;
            }
        }
    }

    // Read after Run_Calendar returns, when the window and its menu are gone.
    HMENU menu_ = nullptr;

private:
    void Check_Window() {
        const HWND window = Handle();
        Expect(window != nullptr, "the window exists when the idle steps begin");

        // Menu: one drop-down "&File" holding one item "&Exit" 0x4042.
        const HMENU bar = GetMenu(window);
        char text[64] = {};
        Expect_Equal(GetMenuItemCount(bar), 1, "the menu bar holds one drop-down menu");
        GetMenuStringA(bar, 0, text, sizeof text, MF_BYPOSITION);
        Expect_Equal(std::string(text), std::string("&File"), "the drop-down menu is \"&File\"");
        const HMENU file = GetSubMenu(bar, 0);
        Expect_Equal(GetMenuItemCount(file), 1, "\"&File\" holds one item");
        GetMenuStringA(file, 0, text, sizeof text, MF_BYPOSITION);
        Expect_Equal(std::string(text), std::string("&Exit"), "the item is \"&Exit\"");
        Expect_Equal(GetMenuItemID(file, 0), UINT{0x4042}, "\"&Exit\" is command 0x4042");
        // The Menu_Bar member must report no handle once the window holds the menu.
        Expect(Menu_Bar.Handle() == nullptr, "the window owns the menu bar once it has it");

        // Class icons from the icon group resource.
        Expect(GetClassLongPtrA(window, GCLP_HICON) != 0, "the class has its large icon");
        Expect(GetClassLongPtrA(window, GCLP_HICONSM) != 0, "the class has its small icon");

        // Style, hidden creation then shown, outer size.
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
        constexpr DWORD frame_bits =
            WS_THICKFRAME | WS_CAPTION | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_SYSMENU;
        // Masking with WS_CHILD and WS_POPUP as well as the frame bits shows all five frame bits
        // are present and neither child nor pop-up is.
        Expect_Equal(style & (frame_bits | WS_CHILD | WS_POPUP), frame_bits,
                     "the window style holds 0x00CF0000 and nothing of a child or pop-up");
        Expect((style & WS_VISIBLE) != 0, "the window is shown");
        RECT outer{};
        GetWindowRect(window, &outer);
        Expect_Equal(outer.right - outer.left, LONG{205}, "outer width 205");
        Expect_Equal(outer.bottom - outer.top, LONG{384}, "outer height 384");

        // Fonts: heights for the display's pixels per inch, faces, pitch and family.
        const HDC screen = GetDC(window);
        const int per_inch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(window, screen);
        const auto text_font = Font_Of(Text_Font.Handle());
        const auto button_font = Font_Of(Button_Font.Handle());
        // Integer division truncates before negation: at 96 pixels per inch, 10 * 96 / 72 is 13,
        // so -13, and 8 * 96 / 72 is 10, so -10.
        Expect_Equal(text_font.lfHeight, LONG{-(10 * per_inch / 72)}, "text font height");
        Expect_Equal(button_font.lfHeight, LONG{-(8 * per_inch / 72)}, "button font height");
        if (per_inch == 96) {
            Expect_Equal(text_font.lfHeight, LONG{-13}, "text font height -13 at 96 dpi");
            Expect_Equal(button_font.lfHeight, LONG{-10}, "button font height -10 at 96 dpi");
        }
        Expect_Equal(std::string(text_font.lfFaceName), std::string("Courier New"),
                     "text font face");
        Expect_Equal(std::string(button_font.lfFaceName), std::string("MS Sans Serif"),
                     "button font face");
        // 0x01 and 0x20 are the FIXED_PITCH and FF_SWISS values of lfPitchAndFamily.
        Expect_Equal(int{text_font.lfPitchAndFamily}, 0x01, "text font: fixed pitch");
        Expect_Equal(int{button_font.lfPitchAndFamily}, 0x20, "button font: Swiss family");
        Expect_Equal(text_font.lfWeight, LONG{400}, "text font weight 400");
        Expect_Equal(Guikit::Attributes::Points_To_Pixels(*this, 10), -(10 * per_inch / 72),
                     "Points_To_Pixels");

        // The controls: places, sizes, styles, fonts, texts.
        struct Button_Case {
            const char* caption;
            int id;
            LONG left;
        };
        // All three buttons share top 14 and size 42 x 28; only the left edge and id differ.
        for (const auto& button : {Button_Case{"Back", 2002, 16}, Button_Case{"Now", 2003, 76},
                                   Button_Case{"Ahead", 2004, 138}}) {
            const std::string name = std::string("button ") + button.caption;
            const HWND control = GetDlgItem(window, button.id);
            Expect(control != nullptr, name + " exists");
            Expect_Equal(Text_Of(control), std::string(button.caption), name + " caption");
            const RECT place = Child_Place(control);
            Expect(place.left == button.left && place.top == 14 && place.right - place.left == 42 &&
                       place.bottom - place.top == 28,
                   name + " at its place, 42 x 28");
            const auto button_style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
            // BS_PUSHBUTTON is zero, so the masked type must be empty, which rules out every other
            // button kind.
            Expect((button_style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP)) ==
                           (WS_CHILD | WS_VISIBLE | WS_TABSTOP) &&
                       (button_style & BS_TYPEMASK) == BS_PUSHBUTTON,
                   name + " style");
            Expect(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)) ==
                       Button_Font.Handle(),
                   name + " font");
        }
        const HWND calendar_text = Calendar_Text.Handle();
        Expect_Equal(Class_Of(calendar_text), std::string("Static"),
                     "the text is a static control");
        Expect_Equal(Text_Of(calendar_text), std::string("Su Mo Tu We Th Fr Sa"),
                     "the initial text");
        Expect_Equal(Text_Of(window), std::string("Calendar"), "the initial caption");
        const RECT text_place = Child_Place(calendar_text);
        Expect(text_place.left == 17 && text_place.top == 58 &&
                   text_place.right - text_place.left == 168 &&
                   text_place.bottom - text_place.top == 267,
               "the text at (17, 58), 168 x 267");
        const auto text_style = static_cast<DWORD>(GetWindowLongPtrA(calendar_text, GWL_STYLE));
        // SS_LEFT is zero in the type mask, so the check also rules out the other static kinds.
        Expect((text_style & SS_TYPEMASK) == SS_LEFT && (text_style & WS_VISIBLE) != 0,
               "the text is left-aligned and visible");
        Expect(reinterpret_cast<HFONT>(SendMessageA(calendar_text, WM_GETFONT, 0, 0)) ==
                   Text_Font.Handle(),
               "the text's font");

        // The text's colours, as the window answers the control's colour request.
        const HDC probe = CreateCompatibleDC(nullptr);
        const auto brush = SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(probe),
                                        reinterpret_cast<LPARAM>(calendar_text));
        Expect(brush != 0, "the window answers the text's colour request with a brush");
        Expect_Equal(GetTextColor(probe), GetSysColor(COLOR_WINDOWTEXT), "text colour");
        Expect_Equal(GetBkColor(probe), GetSysColor(COLOR_WINDOW), "background colour");
        DeleteDC(probe);

        // Moving keeps the size; Position reads the outer corner back.
        Guikit::Move(*this, 200, 100, Guikit::Use_Default, Guikit::Use_Default, true);
        const auto place = Guikit::Position(*this);
        GetWindowRect(window, &outer);
        Expect(place.X == 200 && place.Y == 100 && outer.right - outer.left == 205 &&
                   outer.bottom - outer.top == 384,
               "Move keeps the size; Position reads the new corner");
    }

    void Check_Error_Box() {
        const HWND window = Handle();
        // Two failing handlers: the first is shown, the second comes while
        // the box is open and is not shown again.
        PostMessageA(window, WM_COMMAND, Throw_Command, 0);
        PostMessageA(window, WM_COMMAND, Throw_Command, 0);
        const bool shown = Wait_For([] { return !Error_Boxes().empty(); }, 5000ms);
        Expect(shown, "an error in a handler shows the box \"Application Error\"");
        if (!shown) return;
        // Gives the second command time to be handled before counting the boxes.
        std::this_thread::sleep_for(300ms);
        const auto boxes = Error_Boxes();
        Expect_Equal(boxes.size(), std::size_t{1}, "one error box at a time");
        // The box text is gathered from its Static children and printed on failure, so a mismatch
        // shows the real wording.
        const std::string text = Box_Text(boxes.front());
        Expect(text.find("Unhandled in Basic Wnd_Proc") != std::string::npos &&
                   text.find("CONSTRAINT_ERROR : inprocess_check:1") != std::string::npos,
               "the box names the window procedure, the error and its message: " + text);
        // Posting IDOK closes the box the way its OK button would, without the check thread
        // blocking on it.
        PostMessageA(boxes.front(), WM_COMMAND, IDOK, 0);
        Expect(Wait_For([] { return Error_Boxes().empty(); }, 5000ms), "the box closes");
        std::this_thread::sleep_for(300ms);
        Expect(Error_Boxes().empty(), "the second error was not shown after the first");
        // The message thread goes on.
        Guikit::Basic_Window::Set_Name(*this, "Calendar");
        Expect(IsWindow(window) && Text_Of(window) == "Calendar",
               "the message thread goes on after the box");
    }

    bool checked_ = false;
    bool closing_ = false;
    std::chrono::steady_clock::time_point first_repaint_deadline_;
};

// A frame whose idle step fails.
class Failing_Idle_Window : public Guikit::Frame_Window::Frame_Window_Type {
public:
    void When_Idle() override { throw Data_Error("idle failed"); }
};

// Runs the checked calendar to the end, then checks what is left once the window is gone.
void Check_Calendar_Window() {
    Checked_Window window;
    Calendar_Window::Run_Calendar(window);
    Expect(window.Handle() == nullptr, "Run_Calendar returns once the window is gone");
    // A non-null saved menu that is no longer a menu shows the menu was destroyed together with
    // the window.
    Expect(window.menu_ != nullptr && !IsMenu(window.menu_),
           "the menu went with the window (and is not freed again)");
    bool dropped = true;
    try {
        // Any exception, of any type, counts as the repaint request not being dropped.
        Guikit::Window_Operations::Invalidate(window, true);
    } catch (...) {
        dropped = false;
    }
    Expect(dropped, "a repaint request after the close is dropped");
    // Relative path: the settings file would land in the scratch directory, which is current here.
    Expect(GetFileAttributesA("Calendar.ini") == INVALID_FILE_ATTRIBUTES,
           "a close message sent to the window writes no settings file");
}

void Check_Kit_Roads() {
    {
        // A window object that never had Create called on it.
        Calendar_Window::Calendar_Window_Type never_created;
        bool not_valid = false;
        try {
            Guikit::Window_Operations::Invalidate(never_created, true);
        } catch (const Guikit::Not_Valid_Error&) {
            not_valid = true;
        }
        Expect(not_valid, "a repaint request for a window never created is not valid");
    }
    {
        // An error of the idle step destroys the window and goes on.
        Failing_Idle_Window window;
        // An empty menu list is enough for Create; the frame needs no commands.
        auto menu = Guikit::Menus::Lists::Create({});
        Guikit::Frame_Window::Create(window, "Failing", Guikit::Styles::None, Guikit::Styles::None,
                                     {Guikit::Use_Default, Guikit::Use_Default, 100, 100}, menu, 0);
        // The handle is kept so IsWindow can confirm the real window was destroyed after the
        // object has dropped it.
        const HWND handle = window.Handle();
        std::string raised;
        try {
            Guikit::Frame_Window::Wait_For_Close(window);
        } catch (const Error& error) {
            // Same "name : message" form the error box uses, so the expected string is "DATA_ERROR
            // : idle failed".
            raised = error.Full_Name() + " : " + error.Message();
        }
        Expect_Equal(raised, std::string("DATA_ERROR : idle failed"),
                     "the idle step's error leaves Wait_For_Close");
        Expect(window.Handle() == nullptr && !IsWindow(handle),
               "the idle step's error destroys the window first");
    }
    struct Name_Case {
        std::string actual;
        const char* expected;
    };
    // Default-constructed errors are enough, since only the kind's full name is compared.
    for (const auto& name :
         {Name_Case{Guikit::Windows_Error().Full_Name(), "GUIKIT.WINDOWS_ERROR"},
          Name_Case{Guikit::Not_Valid_Error().Full_Name(), "GUIKIT.NOT_VALID_ERROR"},
          Name_Case{Guikit::Message_Error().Full_Name(), "GUIKIT.MESSAGE_ERROR"}})
        Expect_Equal(name.actual, std::string(name.expected), "error kind name");
}

// In a directory of its own, so that no settings file is read or left.
std::string Enter_Scratch_Directory() {
    // GetTempPathA returns the path with a trailing backslash, so the name can be appended
    // directly; the process id keeps parallel runs apart.
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string scratch =
        std::string(temp) + "tessaly_check_" + std::to_string(GetCurrentProcessId());
    // Failures are ignored: an existing directory is simply entered, and a failed change leaves
    // the checks in the old current directory.
    CreateDirectoryA(scratch.c_str(), nullptr);
    SetCurrentDirectoryA(scratch.c_str());
    return scratch;
}

} // namespace

int main() {
    const std::string scratch = Enter_Scratch_Directory();
    {
        // The session spans every check; Finish ends it before the scratch directory is cleaned.
        Guikit::Session session;
        // A check that hangs is a failed check. The guard starts once the kit's message thread
        // runs: 32-bit Wine under user-mode emulation (qemu-i386) now and then breaks a process
        // whose threads start together.
        std::thread([] {
            // Prints the counts with the hang added as one more failure; ExitProcess ends the
            // process even while the checks are blocked on other threads.
            std::this_thread::sleep_for(90s);
            std::printf("FAILED: the checks did not end within 90 s\n%d passed, %d failed\n",
                        Passed, Failed + 1);
            std::fflush(stdout);
            ExitProcess(1);
        }).detach();
        // Only Error-derived exceptions are caught and counted as one failure; others end the
        // program.
        try {
            Check_Calendar_Window();
            Check_Kit_Roads();
        } catch (const Error& error) {
            Expect(false, "unexpected " + error.Full_Name() + " : " + error.Message());
        }
        session.Finish();
    }
    // Moving up to the temp directory releases the scratch directory as current, which
    // RemoveDirectoryA needs.
    SetCurrentDirectoryA("..");
    // Deleted in case a settings file was written anyway, since RemoveDirectoryA removes only an
    // empty directory.
    DeleteFileA((scratch + "\\Calendar.ini").c_str());
    RemoveDirectoryA(scratch.c_str());

    std::printf("%d passed, %d failed\n", Passed, Failed);
    std::fflush(stdout);
    // Exit code 1 on any failed check, 0 otherwise.
    return Failed == 0 ? 0 : 1;
}
