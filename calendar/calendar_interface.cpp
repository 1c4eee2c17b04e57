#include "calendar_interface.hpp"

#include "base_io.hpp"
#include "calendar_interface_testing.hpp"
#include "dates.hpp"
#include "errors.hpp"
#include "varying_strings.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Calendar_Interface {
namespace {

using Dates::Day_Kind;

// The months the calendar shows: the first month stays within these, so the
// second one never leaves the years the clock's calendar covers.
constexpr std::int32_t Lowest_Year = 1901;
constexpr std::int32_t Highest_Year = 2099;
constexpr std::int32_t Last_First_Month = 11; // of Highest_Year

constexpr char Ini_Name[] = ".\\Calendar.ini";

void Real_Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// --- The unit's state ------------------------------------------------------
// Everything below is reached from the main thread and from the window's
// message thread, always under State_Lock. The lock is never held while the
// view is called: a view call may wait for the other thread, which may need
// the lock.

std::mutex State_Lock;

// The month shown on top and the one below it; 0 until the first Reset.
std::int32_t First_Month = 0;
std::int32_t First_Year = 0;
std::int32_t Next_Month = 0;
std::int32_t Next_Year = 0;
// Today's date; 0 until the first Reset.
std::int32_t This_Year = 0;
std::int32_t This_Month = 0;
std::int32_t Today = 0;

// The two-month text, rebuilt from empty on every repaint.
Varying_Strings::Varying_String<352> Image;
// Work of the month layout; Day also carries today's weekday to the caption.
std::int32_t Width = 0;
bool Is_Leap_Year = false;
Day_Kind Month_Start = Day_Kind::Sunday;
std::int32_t Month_Last = 0;
std::int32_t Date = 0;
Day_Kind Day = Day_Kind::Sunday;

// The months shown changed and the window has not been asked to repaint yet.
bool Obsolete = false;
// The first idle step has set today's date and the first month up.
bool Started = false;

Position_Type Last_Position;

// Replaced by tests only.
std::atomic<Testing::Clock_Function> Clock_Source{&Dates::Clock};
std::atomic<Testing::Pause_Function> Pause_Source{&Real_Pause};

// --- Text --------------------------------------------------------------------

void Append(const Plain_View piece) {
    Varying_Strings::Assign(Image, Image & piece);
}

void Append(const char piece) {
    Varying_Strings::Assign(Image, Image & piece);
}

constexpr Day_Kind Next_Day(const Day_Kind day) noexcept {
    return day == Day_Kind::Friday ? Day_Kind::Saturday
                                   : static_cast<Day_Kind>(static_cast<int>(day) + 1);
}

// Appends one month: its centred header, the weekday line and the grid of
// days in seven columns from Sunday to Saturday. Nothing follows the last day.
void Draw_Month(const std::int32_t Month, const std::int32_t Year) {
    const Plain_String Name = Dates::Month_Name(Month);
    const Plain_String Year_Image = Decimal_Image(Year);
    Width = Name.Length() + Year_Image.Length();
    // 21, not 20: the header sits half a column to the right of the centre.
    Append(Varying_Strings::Blanks((21 - Width) / 2));
    Append(Name);
    Append(Year_Image);
    Append('\n');
    Append("Su Mo Tu We Th Fr Sa");
    Append('\n');

    Is_Leap_Year = Dates::Is_Leap_Year(Year);
    Month_Start = Dates::Week_Day(Month, 1, Year);
    Month_Last = Dates::Days_In(Month, Is_Leap_Year);

    Day = Day_Kind::Sunday;
    while (Day != Month_Start) {
        Append("   ");
        Day = Next_Day(Day);
    }
    Date = 1;
    for (;;) {
        Append(Base::IO::Image(Date, 2, false, '_'));
        if (Date == Month_Last) break;
        Append(Day == Day_Kind::Saturday ? '\n' : ' ');
        ++Date;
        Day = Next_Day(Day);
    }
}

// The default pair: from day 9 on the current month and the next, before it
// the previous month and the current one. Held inside the range, so that
// 1 .. 8 January 1901 and December 2099 still show two months of it.
void Determine_Firsts() {
    First_Year = This_Year;
    if (Today >= 9) {
        First_Month = This_Month;
    } else if (This_Month == 1) {
        First_Month = 12;
        First_Year = This_Year - 1;
    } else {
        First_Month = This_Month - 1;
    }
    if (First_Year < Lowest_Year) {
        First_Month = 1;
        First_Year = Lowest_Year;
    } else if (First_Year == Highest_Year && First_Month > Last_First_Month) {
        First_Month = Last_First_Month;
    }
}

// Takes over the clock's date; a date outside the calendar's years is a
// range error.
void Take_Date(const Dates::Clock_Time& now) {
    Check(now.Year >= Lowest_Year && now.Year <= Highest_Year);
    Check(now.Month >= 1 && now.Month <= 12);
    Check(now.Day >= 1 && now.Day <= 31);
    This_Year = now.Year;
    This_Month = now.Month;
    Today = now.Day;
}

Dates::Clock_Time Read_Clock() {
    return Clock_Source.load()();
}

void Reset_Locked() {
    Take_Date(Read_Clock());
    Determine_Firsts();
    Obsolete = true;
}

struct Picture_Type {
    Plain_String Text;
    Plain_String Caption;
};

// The two-month text and the caption for the state as it stands (under the
// lock, so the months and today's date belong together).
Picture_Type Build_Picture() {
    Varying_Strings::Assign(Image, Plain_View{});
    Draw_Month(First_Month, First_Year);
    // The first ends the first month's last line, the second leaves an empty
    // line between the months.
    Append('\n');
    Append('\n');
    if (First_Month == 12) {
        Next_Month = 1;
        Next_Year = First_Year + 1;
    } else {
        Next_Month = First_Month + 1;
        Next_Year = First_Year;
    }
    Check(Next_Year >= Lowest_Year && Next_Year <= Highest_Year);
    Draw_Month(Next_Month, Next_Year);

    Picture_Type picture{Varying_Strings::String_Of(Image), {}};

    // "Tue, Aug. 26, 2008"; names of more than three letters are cut to
    // three and get a period ("Thu, May 1, 2008").
    Day = Dates::Week_Day(This_Month, Today, This_Year);
    const Plain_String Day_Name = Dates::Day_Name(Day);
    const Plain_String Month_Name = Dates::Month_Name(This_Month);
    std::string caption(Day_Name.Text().substr(0, 3));
    caption += ", ";
    if (Month_Name.Length() > 3) {
        caption += Month_Name.Text().substr(0, 3);
        caption += '.';
    } else {
        caption += Month_Name.Text();
    }
    caption += Decimal_Image_Of(Today).Text();
    caption += ',';
    caption += Decimal_Image_Of(This_Year).Text();
    picture.Caption = Plain_String(std::move(caption));
    return picture;
}

// Rebuilds the text and the caption and hands them to the window.
void Refresh(Calendar_View& window) {
    Picture_Type picture;
    {
        const std::lock_guard lock(State_Lock);
        picture = Build_Picture();
    }
    window.Set_Calendar_Text(picture.Text);
    window.Set_Caption(picture.Caption);
}

// --- The settings file -------------------------------------------------------

struct File_Closer {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File_Handle = std::unique_ptr<std::FILE, File_Closer>;

// The settings file read as text: CR LF and a lone LF are both one line end
// ('\n'); a few characters can be looked at before they are taken.
class Text_Input {
public:
    static constexpr int End = EOF;

    explicit Text_Input(const char* name) : file_(std::fopen(name, "rb")) {
        if (!file_) {
            if (errno == ENOENT) throw Name_Error(name);
            throw Use_Error(name);
        }
    }

    // The character `ahead` places after the next one (0: the next one).
    int Peek(const std::size_t ahead = 0) {
        while (count_ <= ahead)
            ahead_[count_++] = Translated();
        return ahead_[ahead];
    }

    void Skip() {
        Peek();
        for (std::size_t i = 1; i < count_; ++i)
            ahead_[i - 1] = ahead_[i];
        --count_;
    }

    // Nothing left, or only a line end, or only a line end and a page end.
    bool End_Of_File() {
        if (Peek(0) == End) return true;
        if (Peek(0) != '\n') return false;
        if (Peek(1) == End) return true;
        return Peek(1) == '\f' && Peek(2) == End;
    }

private:
    static constexpr int None = -2;

    int Raw() {
        if (pending_ != None) {
            const int byte = pending_;
            pending_ = None;
            return byte;
        }
        const int byte = std::getc(file_.get());
        if (byte == EOF && std::ferror(file_.get())) throw Use_Error(Ini_Name);
        return byte;
    }

    int Translated() {
        const int byte = Raw();
        if (byte != '\r') return byte;
        const int after = Raw();
        if (after == '\n') return '\n';
        pending_ = after;
        return byte;
    }

    File_Handle file_;
    std::array<int, 3> ahead_{};
    std::size_t count_ = 0;
    int pending_ = None;
};

constexpr bool Is_Decimal(const int c) noexcept {
    return c >= '0' && c <= '9';
}

constexpr std::uint64_t Decimal(const int c) noexcept {
    return static_cast<std::uint64_t>(c - '0');
}

constexpr int Extended_Value(const int c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Magnitudes are kept in 64 bits and stop growing past this, so that no
// digit string, base or exponent can overflow; the least 32-bit value
// still fits below it.
constexpr std::uint64_t Too_Large = std::uint64_t{1} << 32;

constexpr std::uint64_t Grown(const std::uint64_t value, const std::uint64_t base,
                              const std::uint64_t digit) noexcept {
    const std::uint64_t next = value * base + digit;
    return next > Too_Large ? Too_Large : next;
}

namespace Int_IO {

// Reads one integer in free format. Skips blanks, tabs, line ends and page
// ends, then takes the longest run that can be part of an integer literal:
// [sign] digits [# or : extended digits, the same mark] [E or e, sign,
// digits], with single underscores between digits. The character after the
// run stays unread. A run that is not a literal of the 32-bit range raises
// Data_Error; the end of the file before the run, End_Error.
std::int32_t Get(Text_Input& input) {
    for (;;) {
        const int c = input.Peek();
        if (c == Text_Input::End) throw End_Error(Ini_Name);
        if (c != ' ' && c != '\t' && c != '\n' && c != '\f') break;
        input.Skip();
    }

    bool valid = true;
    // Digits with single underscores between them; each digit goes to
    // `take`. False when no digit begins the run.
    const auto load_digits = [&](const auto is_digit, const auto take) {
        if (!is_digit(input.Peek())) return false;
        bool after_digit = false;
        for (;;) {
            const int c = input.Peek();
            if (is_digit(c)) {
                take(c);
                after_digit = true;
            } else if (c == '_' && after_digit) {
                after_digit = false;
            } else {
                break;
            }
            input.Skip();
        }
        if (!after_digit) valid = false; // a trailing underscore
        return true;
    };

    bool negative = false;
    if (input.Peek() == '+' || input.Peek() == '-') {
        negative = input.Peek() == '-';
        input.Skip();
    }
    std::uint64_t magnitude = 0;
    if (!load_digits(Is_Decimal, [&](int c) { magnitude = Grown(magnitude, 10, Decimal(c)); }))
        throw Data_Error(Ini_Name);

    std::uint64_t base = 10;
    if (const int mark = input.Peek(); mark == '#' || mark == ':') {
        input.Skip();
        base = magnitude;
        magnitude = 0;
        if (base < 2 || base > 16) valid = false;
        const bool digits = load_digits([](int c) { return Extended_Value(c) >= 0; },
                                        [&](int c) {
                                            const auto digit =
                                                static_cast<std::uint64_t>(Extended_Value(c));
                                            if (digit >= base) valid = false;
                                            if (valid) magnitude = Grown(magnitude, base, digit);
                                        });
        if (!digits) valid = false;
        if (input.Peek() == mark)
            input.Skip();
        else
            valid = false;
    }

    if (input.Peek() == 'E' || input.Peek() == 'e') {
        input.Skip();
        if (input.Peek() == '+') {
            input.Skip();
        } else if (input.Peek() == '-') {
            input.Skip();
            valid = false; // an integer has no negative exponent
        }
        std::uint64_t exponent = 0;
        if (!load_digits(Is_Decimal, [&](int c) { exponent = Grown(exponent, 10, Decimal(c)); }))
            valid = false;
        for (; valid && magnitude != 0 && exponent > 0 && magnitude < Too_Large; --exponent)
            magnitude = Grown(magnitude, base, 0);
    }

    if (!valid) throw Data_Error(Ini_Name);
    const std::uint64_t limit = negative ? Too_Large / 2 : Too_Large / 2 - 1;
    if (magnitude > limit) throw Data_Error(Ini_Name);
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace Int_IO

// Reads the window's place from the settings file: X, then Y, each only
// while the file is not at its end. Errors stop the reading and are
// reported in the result, never raised; the file is closed in any case.
Testing::Settings_Reading Read_Settings_File() {
    Testing::Settings_Reading reading;
    try {
        Text_Input Ini_File(Ini_Name);
        while (reading.Count < 2 && !Ini_File.End_Of_File()) {
            const std::int32_t number = Int_IO::Get(Ini_File);
            reading.Numbers[static_cast<std::size_t>(reading.Count)] = number;
            ++reading.Count;
        }
    } catch (const Error& error) {
        reading.Error = error.Full_Name();
    }
    return reading;
}

void Set_Initial_Position(Calendar_View& window) {
    try {
        const Testing::Settings_Reading reading = Read_Settings_File();
        if (reading.Count < 2) return;
        const Position_Type place{reading.Numbers[0], reading.Numbers[1]};
        {
            const std::lock_guard lock(State_Lock);
            Last_Position = place;
        }
        window.Move_To(place.X, place.Y);
    } catch (...) {
        // The window stays where the system put it.
    }
}

// --- Writing the settings file -------------------------------------------------
// The line goes to a scratch file of one fixed name beside the file, which
// then takes the file's place, so that a failed write leaves the old file
// whole. A scratch file left by a run that ended half-way is reused by the
// next close. When no scratch file can be had (a folder where only the
// settings file may be written, or another calendar closing at the same
// moment), the file is written in place under a lock, so the line is still
// whole. A settings file that is a link is written through: the file it
// names takes the line and the link stays. A read-only file is left alone.

#ifdef _WIN32
using Path = std::wstring;
const Path Ini_Path = L".\\Calendar.ini";

class System_File {
public:
    explicit System_File(const HANDLE handle) noexcept : handle_(handle) {}
    System_File(const System_File&) = delete;
    System_File& operator=(const System_File&) = delete;
    ~System_File() {
        if (Valid()) CloseHandle(handle_);
    }
    bool Valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const noexcept { return handle_; }

private:
    HANDLE handle_;
};

std::optional<Path> Full_Path(const Path& name) {
    const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    Path full(size, L'\0');
    const DWORD length = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return std::nullopt;
    full.resize(length);
    return full;
}

// The file that the name leads to, links followed, as a full path; the name
// itself made full when there is no such file yet. None when the name is a
// link that leads nowhere.
std::optional<Path> Resolved(const Path& name) {
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return Full_Path(name);
    const System_File file(CreateFileW(name.c_str(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.Valid()) return std::nullopt;
    Path final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            file.Get(), final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
        if (length == 0) return std::nullopt;
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length);
    }
}

bool Is_Read_Only(const Path& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool Write_Whole(const System_File& file, const std::string& line) {
    DWORD written = 0;
    return WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
           written == line.size();
}

// False when the scratch file cannot be had: it cannot be made, or another
// calendar has it open (it is opened without sharing).
bool Replace_Whole(const Path& target, const std::string& line) {
    const Path scratch = target + L".tmp";
    const System_File file(CreateFileW(scratch.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    // Renamed while still open, so no other calendar can slip its own text
    // in between. The new name is a full path ending in a NUL, which the
    // record's own size leaves room for.
    std::vector<std::byte> rename(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
    auto* const info = reinterpret_cast<FILE_RENAME_INFO*>(rename.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>((target.size() + 1) * sizeof(wchar_t));
    std::copy(target.begin(), target.end(), info->FileName);
    const bool replaced = Write_Whole(file, line) && FlushFileBuffers(file.Get()) &&
                          SetFileInformationByHandle(file.Get(), FileRenameInfo, info,
                                                     static_cast<DWORD>(rename.size()));
    if (!replaced) {
        FILE_DISPOSITION_INFO remove{TRUE};
        SetFileInformationByHandle(file.Get(), FileDispositionInfo, &remove, sizeof remove);
    }
    return true;
}

void Write_In_Place(const Path& name, const std::string& line) {
    // Opened without sharing; another calendar writing it holds it only for
    // a moment.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const System_File file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.Valid()) {
            if (Write_Whole(file, line) && SetEndOfFile(file.Get())) FlushFileBuffers(file.Get());
            return;
        }
        if (GetLastError() != ERROR_SHARING_VIOLATION) return;
        Sleep(20);
    }
}
#else
using Path = std::string;
const Path Ini_Path = Ini_Name;

class System_File {
public:
    explicit System_File(const int descriptor) noexcept : descriptor_(descriptor) {}
    System_File(const System_File&) = delete;
    System_File& operator=(const System_File&) = delete;
    ~System_File() {
        if (Valid()) close(descriptor_);
    }
    bool Valid() const noexcept { return descriptor_ >= 0; }
    int Get() const noexcept { return descriptor_; }

private:
    int descriptor_;
};

// The file that the name leads to, links followed; none when the name is a
// link that leads nowhere.
std::optional<Path> Resolved(const Path& name) {
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return name;
    const std::unique_ptr<char, decltype(&std::free)> target(realpath(name.c_str(), nullptr),
                                                             &std::free);
    if (!target) return std::nullopt;
    return Path(target.get());
}

bool Is_Read_Only(const Path& name) {
    struct stat status {};
    if (stat(name.c_str(), &status) != 0) return false;
    // Root may write anything, so the write bits are looked at as well.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(name.c_str(), W_OK) != 0;
}

bool Write_Whole(const System_File& file, const std::string& line) {
    return pwrite(file.Get(), line.data(), line.size(), 0) == static_cast<ssize_t>(line.size());
}

// False when the scratch file cannot be had: it cannot be made, or another
// calendar holds its lock.
bool Replace_Whole(const Path& target, const std::string& line) {
    const Path scratch = target + ".tmp";
    // Never through a link planted at the scratch name.
    const System_File file(
        open(scratch.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.Valid() || flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return false;
    // The one that held the lock before may have renamed the file away
    // since it was opened: then this is no longer the scratch file.
    struct stat opened {};
    struct stat named {};
    if (fstat(file.Get(), &opened) != 0 || lstat(scratch.c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return false;
    // The replacement keeps the permissions the old file had.
    if (struct stat old{}; stat(target.c_str(), &old) == 0) fchmod(file.Get(), old.st_mode & 07777);
    // Renamed while the lock is held, so no other calendar can slip its own
    // text in between.
    const bool replaced = ftruncate(file.Get(), 0) == 0 && Write_Whole(file, line) &&
                          fsync(file.Get()) == 0 &&
                          std::rename(scratch.c_str(), target.c_str()) == 0;
    if (!replaced) unlink(scratch.c_str());
    return true;
}

void Write_In_Place(const Path& name, const std::string& line) {
    const System_File file(open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    // Another calendar writing it holds the lock only for a moment.
    if (!file.Valid() || flock(file.Get(), LOCK_EX) != 0) return;
    // Written over the old line, then cut to length: never empty in between.
    if (Write_Whole(file, line) && ftruncate(file.Get(), static_cast<off_t>(line.size())) == 0)
        fsync(file.Get());
}
#endif

void Write_Settings(const Position_Type place) noexcept {
    try {
        const std::string line = std::string(Decimal_Image_Of(place.X).Text()) +
                                 std::string(Decimal_Image_Of(place.Y).Text()) + "\r\n";
        const std::optional<Path> target = Resolved(Ini_Path);
        const Path& file = target.value_or(Ini_Path);
        if (Is_Read_Only(file)) return;
        if (!target || !Replace_Whole(*target, line)) Write_In_Place(file, line);
    } catch (...) {
        // The old file stays.
    }
}

} // namespace

// --- Operations ---------------------------------------------------------------

void Initialize(Calendar_View& window) {
    Set_Initial_Position(window);
}

void Reset() {
    const std::lock_guard lock(State_Lock);
    Reset_Locked();
}

void Back() {
    const std::lock_guard lock(State_Lock);
    if (!Started) return;
    if (First_Month >= 2) {
        --First_Month;
    } else if (First_Year > Lowest_Year) {
        --First_Year;
        First_Month = 12;
    } else {
        return;
    }
    Obsolete = true;
}

void Ahead() {
    const std::lock_guard lock(State_Lock);
    if (!Started) return;
    if (First_Year == Highest_Year && First_Month >= Last_First_Month) return;
    if (First_Month <= 11) {
        ++First_Month;
    } else {
        ++First_Year;
        First_Month = 1;
    }
    Obsolete = true;
}

void Draw(Calendar_View& window) {
    bool started = false;
    {
        const std::lock_guard lock(State_Lock);
        started = Started; // never cleared once set
    }
    if (started) Refresh(window);
}

void Idle(Calendar_View& window) {
    enum class Step { Nothing, Repaint, Pause };
    Step step = Step::Nothing;
    {
        const std::lock_guard lock(State_Lock);
        if (!Started) {
            Reset_Locked();
            Started = true;
        } else if (Obsolete) {
            // Cleared before the request, so that a click in between is
            // not lost: it sets the flag again for the next step.
            Obsolete = false;
            step = Step::Repaint;
        } else if (const Dates::Clock_Time now = Read_Clock(); now.Day != Today) {
            Take_Date(now);
            Determine_Firsts();
            step = Step::Repaint;
        } else {
            step = Step::Pause;
        }
    }
    if (step == Step::Repaint)
        window.Invalidate();
    else if (step == Step::Pause)
        Pause_Source.load()();
}

bool Move(Calendar_View& window, [[maybe_unused]] const std::int32_t x,
          [[maybe_unused]] const std::int32_t y, const bool Default) {
    const Position_Type place = window.Position();
    const std::lock_guard lock(State_Lock);
    Last_Position = place;
    return Default;
}

bool Finish([[maybe_unused]] Calendar_View& window) {
    Position_Type place;
    {
        const std::lock_guard lock(State_Lock);
        place = Last_Position;
    }
    Write_Settings(place);
    return true;
}

// --- Test support --------------------------------------------------------------

namespace Testing {

void Use_Clock(const Clock_Function clock) noexcept {
    Clock_Source = clock;
}

void Use_Pause(const Pause_Function pause) noexcept {
    Pause_Source = pause;
}

void Restart() {
    const std::lock_guard lock(State_Lock);
    First_Month = First_Year = Next_Month = Next_Year = 0;
    This_Year = This_Month = Today = 0;
    Varying_Strings::Assign(Image, Plain_View{});
    Width = Month_Last = Date = 0;
    Is_Leap_Year = false;
    Month_Start = Day = Day_Kind::Sunday;
    Obsolete = Started = false;
    Last_Position = {};
    Clock_Source = &Dates::Clock;
    Pause_Source = &Real_Pause;
}

State_Type State() {
    const std::lock_guard lock(State_Lock);
    return {First_Month, First_Year, This_Year, This_Month,
            Today,       Obsolete,   Started,   Last_Position};
}

Settings_Reading Read_Settings() {
    return Read_Settings_File();
}

} // namespace Testing
} // namespace Calendar_Interface
