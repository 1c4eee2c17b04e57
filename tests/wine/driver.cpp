// End-to-end checks of the calendar program, run under Wine from outside its process: it starts
// tessaly.exe in a scratch directory, finds its window, reads the caption, the calendar text and
// the controls, clicks the buttons, moves and closes the window by each road, and compares what it
// sees with its own date arithmetic and with the bytes of the settings file.
//
// Usage: wine_driver TESSALY_EXE WITHOUT_ICON_EXE INPROCESS_CHECK_EXE REAL_DIGITS_CHECK_EXE
//                    CLOCK_CHECK_EXE SCRATCH_DIRECTORY
//        wine_driver --first-run TESSALY_EXE SCRATCH_DIRECTORY
// Prints "ok - ..." or "FAIL - ..." per check and a last line "N passed, N failed"; the exit code
// is 1 when anything failed.
#include "../worked_example.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------------
// The calendar as the user should see it, worked out here independently of the program's units.

struct Month {
    int month; // 1..12
    int year;
};

constexpr std::array<std::string_view, 12> month_names = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> day_names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Days since 1 March of year 0 in the Gregorian calendar. Counting years from March puts the leap
// day at the end of the year, so the days before a month form the 153-day cycle of five months
// (31 30 31 30 31) that (153 * m + 2) / 5 yields for m months after March.
constexpr long Day_Number(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 9 : month - 3;
    return 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
}

constexpr Month Plus(Month first, int months) {
    const int index = first.year * 12 + first.month - 1 + months;
    return {index % 12 + 1, index / 12};
}

// 0 for Sunday to 6 for Saturday; day 0 (1 March of year 0) was a Wednesday.
constexpr int Weekday(int year, int month, int day) {
    return static_cast<int>((Day_Number(year, month, day) + 3) % 7);
}

constexpr int Days_In(Month m) {
    const Month next = Plus(m, 1);
    return static_cast<int>(Day_Number(next.year, next.month, 1) - Day_Number(m.year, m.month, 1));
}

// Digits of a value of 0 or more.
constexpr std::string Decimal(int value) {
    char digits[12] = {};
    std::size_t first = sizeof digits;
    do {
        digits[--first] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(digits + first, digits + sizeof digits);
}

constexpr std::string Month_Text(Month m) {
    const std::string_view name = month_names[static_cast<std::size_t>(m.month - 1)];
    const std::string year = Decimal(m.year);
    // The year's image has a blank before its digits.
    std::string text((21 - name.size() - 1 - year.size()) / 2, ' ');
    text += name;
    text += ' ';
    text += year;
    text += "\nSu Mo Tu We Th Fr Sa\n";
    const int start = Weekday(m.year, m.month, 1);
    text += std::string(static_cast<std::size_t>(3 * start), ' ');
    const int last = Days_In(m);
    for (int day = 1;; ++day) {
        if (day < 10) text += ' ';
        text += Decimal(day);
        if (day == last) break;
        text += (start + day - 1) % 7 == 6 ? '\n' : ' ';
    }
    return text;
}

constexpr std::string Two_Months(Month first) {
    return Month_Text(first) + "\n\n" + Month_Text(Plus(first, 1));
}

// Days 1 to 8 show the previous month on top, from day 9 the current one.
constexpr Month Default_First(int year, int month, int day) {
    return day >= 9 ? Month{month, year} : Plus(Month{month, year}, -1);
}

constexpr std::string Caption(int year, int month, int day) {
    const std::string_view name = month_names[static_cast<std::size_t>(month - 1)];
    std::string caption;
    caption += day_names[static_cast<std::size_t>(Weekday(year, month, day))].substr(0, 3);
    caption += ", ";
    caption += name.substr(0, 3);
    if (name.size() > 3) caption += '.';
    caption += ' ';
    caption += Decimal(day);
    caption += ", ";
    caption += Decimal(year);
    return caption;
}

static_assert(Weekday(2008, 8, 26) == 2 && Weekday(2000, 3, 1) == 3 && Weekday(1901, 1, 1) == 2);
static_assert(Days_In({2, 2008}) == 29 && Days_In({2, 1900}) == 28 && Days_In({2, 2000}) == 29 &&
              Days_In({12, 2008}) == 31 && Days_In({9, 2008}) == 30);
static_assert(Caption(2008, 8, 26) == "Tue, Aug. 26, 2008" &&
              Caption(2008, 5, 1) == "Thu, May 1, 2008" &&
              Caption(2008, 9, 6) == "Sat, Sep. 6, 2008");
static_assert(Default_First(2008, 1, 8).month == 12 && Default_First(2008, 1, 8).year == 2007 &&
              Default_First(2008, 8, 9).month == 8);
static_assert(Two_Months({8, 2008}) == August_September_2008);

struct Today {
    int year, month, day;
};

Today Local_Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

std::string Expected_Caption() {
    const Today t = Local_Today();
    return Caption(t.year, t.month, t.day);
}

// The pair shown after `moves` clicks on "Ahead" (negative: on "Back") from today's default pair.
std::string Expected_Text(int moves = 0) {
    const Today t = Local_Today();
    return Two_Months(Plus(Default_First(t.year, t.month, t.day), moves));
}

// ---------------------------------------------------------------------------------------------
// Reporting

class Report {
public:
    void Check(bool ok, const std::string& what, const std::string& detail = {}) {
        if (ok) {
            ++passed_;
            std::printf("ok - %s\n", what.c_str());
        } else {
            ++failed_;
            std::printf("FAIL - %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ",
                        detail.c_str());
        }
        std::fflush(stdout);
    }
    void Add(int passed, int failed) {
        passed_ += passed;
        failed_ += failed;
    }
    int Finish() const {
        std::printf("%d passed, %d failed\n", passed_, failed_);
        std::fflush(stdout);
        return failed_ == 0 ? 0 : 1;
    }

private:
    int passed_ = 0;
    int failed_ = 0;
};

// Shows control characters and blanks so that a text mismatch can be read on one line.
std::string Visible(std::string_view text) {
    std::string shown = "\"";
    for (const char c : text) {
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\t')
            shown += "\\t";
        else if (static_cast<unsigned char>(c) < 32)
            shown += "\\x" + Decimal(c);
        else
            shown += c;
    }
    return shown + "\"";
}

std::string Hex(DWORD value) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lx", static_cast<unsigned long>(value));
    return hex;
}

std::string Point_Image(int x, int y) {
    std::string image = "(";
    image += std::to_string(x);
    image += ", ";
    image += std::to_string(y);
    return image + ")";
}

template <typename Condition>
bool Wait_Until(Condition condition, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Files of the scratch directory

class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : h_(std::exchange(other.h_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(h_, other.h_);
        return *this;
    }
    ~Handle() {
        if (Valid()) CloseHandle(h_);
    }
    HANDLE Get() const { return h_; }
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }

private:
    HANDLE h_;
};

std::optional<std::string> Read_File(const std::string& path) {
    const Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.Valid()) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    return bytes;
}

void Write_File(const std::string& path, std::string_view bytes) {
    const Handle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (!file.Valid() ||
        !WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        std::printf("# cannot write %s\n", path.c_str());
}

void Remove_File(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}

// ---------------------------------------------------------------------------------------------
// A program run with its standard streams in files and its working directory in the scratch area

class Run {
public:
    Run(const std::string& exe, const std::string& directory, const std::string& name)
        : stdout_path_(directory + "\\" + name + ".stdout"),
          stderr_path_(directory + "\\" + name + ".stderr") {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const Handle input(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inherit, OPEN_EXISTING, 0, nullptr));
        const Handle output(CreateFileA(stdout_path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        &inherit, CREATE_ALWAYS, 0, nullptr));
        const Handle error(CreateFileA(stderr_path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                       &inherit, CREATE_ALWAYS, 0, nullptr));
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input.Get();
        startup.hStdOutput = output.Get();
        startup.hStdError = error.Get();
        std::string command_line = "\"" + exe + "\"";
        PROCESS_INFORMATION info{};
        started_ = CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                                  nullptr, directory.c_str(), &startup, &info) != 0;
        if (started_) {
            process_ = Handle(info.hProcess);
            CloseHandle(info.hThread);
            id_ = info.dwProcessId;
        }
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    // A run that a failed check left behind must not outlive its scenario.
    ~Run() {
        if (started_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.Get(), 99);
            WaitForSingleObject(process_.Get(), 5000);
        }
    }

    bool Started() const { return started_; }
    DWORD Id() const { return id_; }

    std::optional<DWORD> Exit_Code(DWORD wait_ms = 10000) const {
        if (!started_ || WaitForSingleObject(process_.Get(), wait_ms) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_.Get(), &code);
        return code;
    }
    std::string Output() const { return Read_File(stdout_path_).value_or("<missing>"); }
    std::string Errors() const { return Read_File(stderr_path_).value_or("<missing>"); }

private:
    std::string stdout_path_;
    std::string stderr_path_;
    Handle process_;
    DWORD id_ = 0;
    bool started_ = false;
};

// ---------------------------------------------------------------------------------------------
// Looking at windows of another process

std::string Text_Of(HWND window) {
    char buffer[2048] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                             SMTO_ABORTIFHUNG, 2000, &copied))
        return "<no answer>";
    return std::string(buffer, copied);
}

// The visible top-level window with a caption that the process owns; the process may own hidden
// helper windows of the system as well. The enumeration callbacks are CALLBACK (stdcall on the
// 32-bit build) like every function the system calls.
HWND Window_Of(DWORD process) {
    struct Search {
        DWORD process;
        HWND found;
    } search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
            if (owner == s.process && IsWindowVisible(window) &&
                (style & WS_CAPTION) == WS_CAPTION) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Wait_For_Window(const Run& run) {
    HWND window = nullptr;
    Wait_Until([&] { return (window = Window_Of(run.Id())) != nullptr; }, 10s);
    return window;
}

RECT Outer(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

std::string Position_Of(HWND window) {
    const RECT r = Outer(window);
    return Point_Image(r.left, r.top);
}

struct Control {
    HWND window;
    std::string class_name;
    int id;
    std::string text;
    RECT place; // in the parent's client coordinates
    DWORD style;
};

std::vector<Control> Controls_Of(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) CALLBACK -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    std::vector<Control> controls;
    for (HWND child : children) {
        char class_name[64] = {};
        GetClassNameA(child, class_name, sizeof class_name);
        RECT place = Outer(child);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        controls.push_back({child, class_name, GetDlgCtrlID(child), Text_Of(child), place,
                            static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE))});
    }
    return controls;
}

const Control* Find(const std::vector<Control>& controls, std::string_view class_name, int id) {
    for (const Control& c : controls)
        if (lstrcmpiA(c.class_name.c_str(), std::string(class_name).c_str()) == 0 && c.id == id)
            return &c;
    return nullptr;
}

std::string Place_Image(const RECT& r) {
    return "at " + Point_Image(r.left, r.top) + " size " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// ---------------------------------------------------------------------------------------------
// The scenarios

constexpr int back_id = 2002;
constexpr int now_id = 2003;
constexpr int ahead_id = 2004;
constexpr WPARAM exit_command = 0x4042;

struct Context {
    Report& report;
    std::string tessaly;
    std::string without_icon;
    std::string inprocess_check;
    std::string real_digits_check;
    std::string clock_check;
    std::string directory;
    std::string settings() const { return directory + "\\Calendar.ini"; }
};

void Check_Ended_Cleanly(Context& c, const Run& run, const std::string& road) {
    const auto code = run.Exit_Code();
    c.report.Check(code == 0u, "exit code 0 after " + road,
                   code ? "exit code " + std::to_string(*code) : "still running after 10 s");
    const std::string errors = run.Errors();
    const std::string output = run.Output();
    c.report.Check(errors.empty() && output.empty(),
                   "nothing on standard output or standard error after " + road,
                   "stdout " + Visible(output) + ", stderr " + Visible(errors));
}

bool Move_Window(Context& c, HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT r = Outer(window);
    const bool moved = r.left == x && r.top == y;
    if (!moved)
        c.report.Check(false, "the driver moves the window to " + Point_Image(x, y),
                       "it stands at " + Position_Of(window));
    return moved;
}

void Check_Window_Frame(Context& c, HWND window) {
    const RECT outer = Outer(window);
    c.report.Check(outer.right - outer.left == 205 && outer.bottom - outer.top == 384,
                   "outer size 205x384", Place_Image(outer));
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    constexpr DWORD frame =
        WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    c.report.Check((style & (frame | WS_POPUP | WS_CHILD)) == frame,
                   "overlapped style with caption, sizing border, system menu, minimise and "
                   "maximise boxes",
                   "style " + Hex(style));
    c.report.Check(GetMenu(window) != nullptr, "the window has a menu bar");
}

void Check_Controls(Context& c, HWND window) {
    const std::vector<Control> controls = Controls_Of(window);
    c.report.Check(controls.size() == 4, "four child controls",
                   std::to_string(controls.size()) + " found");

    const Control* text = Find(controls, "Static", 0);
    if (text == nullptr) {
        c.report.Check(false, "static text control with id 0");
    } else {
        const RECT& r = text->place;
        c.report.Check(
            r.left == 17 && r.top == 58 && r.right - r.left == 168 && r.bottom - r.top == 267 &&
                (text->style & SS_TYPEMASK) == SS_LEFT && (text->style & WS_VISIBLE) != 0,
            "static text control id 0, left-aligned, at (17, 58) size 168x267", Place_Image(r));
    }

    struct Expected_Button {
        const char* caption;
        int id;
        int x;
    };
    for (const Expected_Button b :
         {Expected_Button{"Back", back_id, 16}, Expected_Button{"Now", now_id, 76},
          Expected_Button{"Ahead", ahead_id, 138}}) {
        const std::string what = std::string("button \"") + b.caption + "\" id " +
                                 std::to_string(b.id) + " at (" + std::to_string(b.x) +
                                 ", 14) size 42x28, a plain tab-stop push button";
        const Control* button = Find(controls, "Button", b.id);
        if (button == nullptr) {
            c.report.Check(false, what, "no button with that id");
            continue;
        }
        const RECT& r = button->place;
        c.report.Check(button->text == b.caption && r.left == b.x && r.top == 14 &&
                           r.right - r.left == 42 && r.bottom - r.top == 28 &&
                           (button->style & BS_TYPEMASK) == BS_PUSHBUTTON &&
                           (button->style & (WS_TABSTOP | WS_VISIBLE)) == (WS_TABSTOP | WS_VISIBLE),
                       what, Visible(button->text) + " " + Place_Image(r));
    }
}

HWND Text_Control(HWND window) {
    return FindWindowExA(window, nullptr, "Static", nullptr);
}

// Posts the clicks, then waits for the text to show the pair `moves` months from the default.
void Click_And_Expect(Context& c, HWND window, const std::string& what, int button, int clicks,
                      int moves) {
    HWND control = GetDlgItem(window, button);
    for (int i = 0; i < clicks; ++i)
        PostMessageA(control, BM_CLICK, 0, 0);
    HWND text = Text_Control(window);
    std::string shown;
    const bool ok = Wait_Until([&] { return (shown = Text_Of(text)) == Expected_Text(moves); }, 5s);
    c.report.Check(ok, what,
                   "shows " + Visible(shown) + ", expected " + Visible(Expected_Text(moves)));
}

// No settings file: the window opens at the system's place, shows today's months and caption,
// follows the buttons, and the close box writes where it was last moved to.
void First_Run(Context& c) {
    Remove_File(c.settings());
    const Run run(c.tessaly, c.directory, "first");
    c.report.Check(run.Started(), "tessaly.exe starts", "CreateProcess failed");
    const HWND window = Wait_For_Window(run);
    c.report.Check(window != nullptr, "its window appears within 10 s");
    if (window == nullptr) return;

    c.report.Check(Position_Of(window) == Point_Image(0, 0),
                   "without a settings file the window opens at the system's place (0, 0)",
                   Position_Of(window));
    std::string caption;
    const bool caption_ok =
        Wait_Until([&] { return (caption = Text_Of(window)) == Expected_Caption(); }, 5s);
    c.report.Check(caption_ok, "caption names today: " + Expected_Caption(), Visible(caption));
    std::string shown;
    const bool text_ok =
        Wait_Until([&] { return (shown = Text_Of(Text_Control(window))) == Expected_Text(); }, 5s);
    c.report.Check(text_ok, "the text shows today's default pair of months",
                   "shows " + Visible(shown) + ", expected " + Visible(Expected_Text()));

    Check_Window_Frame(c, window);
    Check_Controls(c, window);

    // Thirteen months on and fourteen back cross a year's end in both directions whatever today
    // is; the posted clicks arrive in a burst, so they also check that none is lost.
    Click_And_Expect(c, window, "\"Ahead\" once shows the next pair", ahead_id, 1, 1);
    Click_And_Expect(c, window, "\"Ahead\" twelve times more moves on by a year", ahead_id, 12, 13);
    Click_And_Expect(c, window, "\"Back\" fourteen times moves back across the year's end", back_id,
                     14, -1);
    Click_And_Expect(c, window, "\"Now\" returns to the default pair", now_id, 1, 0);
    c.report.Check(Text_Of(window) == Expected_Caption(), "the caption still names today",
                   Visible(Text_Of(window)));

    if (!Move_Window(c, window, 120, -8)) return;
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Check_Ended_Cleanly(c, run, "the system close command");
    const auto saved = Read_File(c.settings());
    c.report.Check(saved == " 120-8\r\n", "the close command writes \" 120-8\" CR LF",
                   saved ? Visible(*saved) : "no file");
}

// The file the first run wrote is read back; File > Exit writes the new place.
void Second_Run(Context& c) {
    const Run run(c.tessaly, c.directory, "second");
    const HWND window = Wait_For_Window(run);
    c.report.Check(window != nullptr, "second start: the window appears");
    if (window == nullptr) return;
    c.report.Check(Position_Of(window) == Point_Image(120, -8),
                   "the window is first shown at the saved place (120, -8)", Position_Of(window));
    c.report.Check(Outer(window).right - Outer(window).left == 205 &&
                       Outer(window).bottom - Outer(window).top == 384,
                   "moving to the saved place keeps the size", Place_Image(Outer(window)));
    if (!Move_Window(c, window, -4, 300)) return;
    PostMessageA(window, WM_COMMAND, exit_command, 0);
    Check_Ended_Cleanly(c, run, "File > Exit");
    const auto saved = Read_File(c.settings());
    c.report.Check(saved == "-4 300\r\n", "File > Exit writes \"-4 300\" CR LF",
                   saved ? Visible(*saved) : "no file");
}

// A close message sent straight to the window closes it without saving.
void Close_Message_Run(Context& c) {
    const Run run(c.tessaly, c.directory, "close-message");
    const HWND window = Wait_For_Window(run);
    c.report.Check(window != nullptr, "third start: the window appears");
    if (window == nullptr) return;
    c.report.Check(Position_Of(window) == Point_Image(-4, 300),
                   "the window opens at the place File > Exit saved (-4, 300)",
                   Position_Of(window));
    if (!Move_Window(c, window, 50, 60)) return;
    PostMessageA(window, WM_CLOSE, 0, 0);
    Check_Ended_Cleanly(c, run, "a close message");
    const auto saved = Read_File(c.settings());
    c.report.Check(saved == "-4 300\r\n", "a close message leaves the settings file as it was",
                   saved ? Visible(*saved) : "no file");
}

// Closed while minimised, the window saves the place it had before: its parking place while
// minimised is no place to open at.
void Minimised_Close_Run(Context& c) {
    Remove_File(c.settings());
    const Run run(c.tessaly, c.directory, "minimised");
    const HWND window = Wait_For_Window(run);
    c.report.Check(window != nullptr, "start for the minimised close: the window appears");
    if (window == nullptr || !Move_Window(c, window, 70, 80)) return;
    PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    c.report.Check(Wait_Until([&] { return IsIconic(window) != FALSE; }, 5s),
                   "the minimise command minimises the window", Position_Of(window));
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Check_Ended_Cleanly(c, run, "closing the minimised window");
    const auto saved = Read_File(c.settings());
    c.report.Check(saved == " 70 80\r\n",
                   "closed while minimised, the window saves its place before (70, 80)",
                   saved ? Visible(*saved) : "no file");
    Remove_File(c.settings());
}

// The place is read from a read-only file, and the save at the close fails without a sound.
void Read_Only_Run(Context& c) {
    Write_File(c.settings(), " 300 200\r\n");
    SetFileAttributesA(c.settings().c_str(), FILE_ATTRIBUTE_READONLY);
    {
        const Run run(c.tessaly, c.directory, "read-only");
        const HWND window = Wait_For_Window(run);
        c.report.Check(window != nullptr, "start with a read-only settings file: window appears");
        if (window != nullptr) {
            c.report.Check(Position_Of(window) == Point_Image(300, 200),
                           "a read-only settings file is read: window at (300, 200)",
                           Position_Of(window));
            if (Move_Window(c, window, 10, 20)) {
                PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                Check_Ended_Cleanly(c, run, "closing with a read-only settings file");
                const auto saved = Read_File(c.settings());
                c.report.Check(saved == " 300 200\r\n",
                               "a read-only settings file is left untouched by the close",
                               saved ? Visible(*saved) : "no file");
            }
        }
    }
    Remove_File(c.settings());
}

// The settings file's line for a place of 0 or more.
std::string Point_Line(int x, int y) {
    std::string line = " ";
    line += std::to_string(x);
    line += ' ';
    line += std::to_string(y);
    return line + "\r\n";
}

// Starts the calendar in `directory`, checks where it opens when `opens_at` is given, moves it to
// (x, y) and closes it with the close command.
void Close_At(Context& c, const std::string& directory, const std::string& what, int x, int y,
              std::optional<POINT> opens_at = std::nullopt) {
    const Run run(c.tessaly, directory, "close-at");
    const HWND window = Wait_For_Window(run);
    c.report.Check(window != nullptr, what + ": the window appears");
    if (window == nullptr) return;
    if (opens_at) {
        const std::string place = Point_Image(opens_at->x, opens_at->y);
        c.report.Check(Position_Of(window) == place, what + ": the window opens at " + place,
                       Position_Of(window));
    }
    if (!Move_Window(c, window, x, y)) return;
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Check_Ended_Cleanly(c, run, what);
}

// The new line goes to a scratch file of one fixed name, which then takes the file's place; a
// scratch file that cannot be had gives way to a write in place.
void Scratch_File_Runs(Context& c) {
    const std::string scratch = c.settings() + ".tmp";
    struct Case {
        std::string what;
        std::function<void()> prepare;
        bool scratch_stays; // what the case put at the scratch name is still there afterwards
    };
    std::optional<Handle> held;
    const Case cases[] = {
        {"a scratch file left by an ended run is reused", [&] { Write_File(scratch, " 9999"); },
         false},
        {"a scratch file in use by another calendar: the file is written in place",
         [&] {
             held.emplace(CreateFileA(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                      nullptr));
         },
         true},
        {"a scratch file that cannot be made: the file is written in place",
         [&] { CreateDirectoryA(scratch.c_str(), nullptr); }, true},
    };
    int x = 11;
    for (const Case& k : cases) {
        Write_File(c.settings(), " 1 2\r\n");
        k.prepare();
        Close_At(c, c.directory, k.what, x, 12);
        held.reset();
        const auto saved = Read_File(c.settings());
        const std::string line = Point_Line(x, 12);
        c.report.Check(saved == line, k.what + ": the file holds " + Visible(line),
                       saved ? Visible(*saved) : "no file");
        const DWORD left = GetFileAttributesA(scratch.c_str());
        c.report.Check((left != INVALID_FILE_ATTRIBUTES) == k.scratch_stays,
                       k.what + (k.scratch_stays ? ": the scratch name is left as it was"
                                                 : ": no scratch file is left"));
        Remove_File(scratch);
        RemoveDirectoryA(scratch.c_str());
        x += 2;
    }
    Remove_File(c.settings());
}

// A settings file that is a link (the harness makes linked\Calendar.ini, naming
// link-target\settings.ini) is read and written through: the file it names takes the new place.
void Linked_Settings_Run(Context& c) {
    const std::string linked = c.directory + "\\linked";
    const std::string target = c.directory + "\\link-target\\settings.ini";
    Write_File(target, " 210 220\r\n");
    Close_At(c, linked, "a linked settings file", 15, 16, POINT{210, 220});
    const auto saved = Read_File(target);
    c.report.Check(saved == " 15 16\r\n",
                   "the close writes \" 15 16\" CR LF to the file the link names",
                   saved ? Visible(*saved) : "no file");
    c.report.Check(GetFileAttributesA((target + ".tmp").c_str()) == INVALID_FILE_ATTRIBUTES &&
                       GetFileAttributesA((linked + "\\Calendar.ini.tmp").c_str()) ==
                           INVALID_FILE_ATTRIBUTES,
                   "no scratch file is left beside the link or the file it names");
}

// Settings files written by hand: where the window first shows, or (0, 0) where the system places
// it when the file does not hold two numbers.
void Read_Cases(Context& c) {
    struct Case {
        std::string_view bytes;
        int x, y;
    };
    constexpr Case cases[] = {
        {"\r\n\t +40\r\n 60\r\n", 40, 60}, // blank line, tab, plus sign, numbers on two lines
        {"16#78# 1_0 and more\r\n", 120, 10},
        {"12E1 -7\r\n", 120, -7},
        {"", 0, 0},
        {" 120\r\n", 0, 0},
        {" 120 \r\n", 0, 0},
        {"120.5 45\r\n", 0, 0},
        {"120,45\r\n", 0, 0},
        {" 2147483648 0\r\n", 0, 0},
        {"x 1 2\r\n", 0, 0},
    };
    for (const Case& k : cases) {
        Write_File(c.settings(), k.bytes);
        const Run run(c.tessaly, c.directory, "read");
        const HWND window = Wait_For_Window(run);
        const std::string what =
            "settings file " + Visible(k.bytes) + " places the window at " + Point_Image(k.x, k.y);
        if (window == nullptr) {
            c.report.Check(false, what, "no window within 10 s");
            continue;
        }
        c.report.Check(Position_Of(window) == Point_Image(k.x, k.y), what, Position_Of(window));
        PostMessageA(window, WM_CLOSE, 0, 0);
        const auto code = run.Exit_Code();
        if (code != 0u)
            c.report.Check(false, "exit code 0 after " + what,
                           code ? std::to_string(*code) : "still running");
    }
    Remove_File(c.settings());
}

// Without its icon resource the program fails before its window exists and reports the error.
void Missing_Icon_Run(Context& c) {
    Remove_File(c.settings());
    const Run run(c.without_icon, c.directory, "without-icon");
    c.report.Check(run.Started(), "tessaly_without_icon.exe starts", "CreateProcess failed");
    const auto code = run.Exit_Code();
    c.report.Check(code == 1u, "without its icon the program ends with exit code 1",
                   code ? "exit code " + std::to_string(*code) : "still running after 10 s");
    const std::string errors = run.Errors();
    constexpr std::string_view head = "\r\nraised GUIKIT.WINDOWS_ERROR : ";
    const bool shaped = errors.size() > head.size() + 2 && errors.starts_with(head) &&
                        errors.ends_with("\r\n") &&
                        errors.find_first_of("\r\n", head.size()) == errors.size() - 2;
    c.report.Check(shaped,
                   "standard error holds CR LF \"raised GUIKIT.WINDOWS_ERROR : \" message CR LF",
                   Visible(errors));
    c.report.Check(run.Output().empty(), "nothing on standard output", Visible(run.Output()));
    c.report.Check(!Read_File(c.settings()), "a failed start writes no settings file");
}

// A check program of ours (the window kit's in-process checks, the real-number digits and the
// clock of the Windows build) reports its own lines and a tally, which joins ours.
void Check_Program(Context& c, const std::string& program, const std::string& name) {
    const Run run(program, c.directory, name);
    c.report.Check(run.Started(), name + ".exe starts", "CreateProcess failed");
    const auto code = run.Exit_Code(60000);
    std::string output = run.Output();
    std::erase(output, '\r');
    while (output.ends_with('\n'))
        output.pop_back();
    const std::size_t last_line = output.rfind('\n');
    const std::string tally = output.substr(last_line == std::string::npos ? 0 : last_line + 1);
    if (last_line != std::string::npos) {
        std::fwrite(output.data(), 1, last_line + 1, stdout);
    }
    int passed = -1;
    int failed = -1;
    char end = 0;
    if (std::sscanf(tally.c_str(), "%d passed, %d failed%c", &passed, &failed, &end) == 2 &&
        passed >= 0 && failed >= 0) {
        std::printf("# %s: %s\n", name.c_str(), tally.c_str());
        c.report.Add(passed, failed);
        c.report.Check(code && (*code == 0) == (failed == 0),
                       name + "'s exit code agrees with its tally",
                       code ? "exit code " + std::to_string(*code) : "still running after 60 s");
    } else {
        c.report.Check(false, name + " ends with its tally",
                       "last line " + Visible(tally) +
                           (code ? ", exit code " + std::to_string(*code) : ", still running"));
    }
}

} // namespace

int main(int argc, char** argv) {
    // Plain LF line ends, so that the tally line is exactly what the harness reads.
    _setmode(_fileno(stdout), _O_BINARY);
    Report report;
    // The first run alone, for the harness to repeat under a clock set to other days (before
    // 1970, say): the driver reads the same clock, so it expects that day.
    if (argc == 4 && std::string_view(argv[1]) == "--first-run") {
        Context c{report, argv[2], {}, {}, {}, {}, argv[3]};
        First_Run(c);
        return report.Finish();
    }
    if (argc != 7) {
        std::printf("usage: wine_driver TESSALY_EXE WITHOUT_ICON_EXE INPROCESS_CHECK_EXE "
                    "REAL_DIGITS_CHECK_EXE CLOCK_CHECK_EXE SCRATCH_DIRECTORY\n"
                    "       wine_driver --first-run TESSALY_EXE SCRATCH_DIRECTORY\n");
        return 2;
    }
    Context c{report, argv[1], argv[2], argv[3], argv[4], argv[5], argv[6]};
    First_Run(c);
    Second_Run(c);
    Close_Message_Run(c);
    Minimised_Close_Run(c);
    Read_Only_Run(c);
    Scratch_File_Runs(c);
    Linked_Settings_Run(c);
    Read_Cases(c);
    Missing_Icon_Run(c);
    Check_Program(c, c.inprocess_check, "guikit_inprocess_check");
    Check_Program(c, c.real_digits_check, "real_digits_check");
    Check_Program(c, c.clock_check, "clock_check");
    return report.Finish();
}
