#include "calendar_interface.hpp"
#include "calendar_interface_testing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace CI = Calendar_Interface;
namespace Testing = Calendar_Interface::Testing;
namespace fs = std::filesystem;

// The settings file's name in the current directory; on Linux the backslash
// is part of the name.
const fs::path Ini_Path = ".\\Calendar.ini";

class Placed_View final : public CI::Calendar_View {
public:
    void Set_Calendar_Text(Plain_View) override {}
    void Set_Caption(Plain_View) override {}
    void Invalidate() override {}
    void Move_To(const std::int32_t x, const std::int32_t y) override {
        if (refuse_moves) throw std::runtime_error("cannot move");
        moved_to = CI::Position_Type{x, y};
    }
    CI::Position_Type Position() override { return place; }

    CI::Position_Type place;
    std::optional<CI::Position_Type> moved_to;
    bool refuse_moves = false;
};

// Each test runs in a scratch directory of its own.
class Settings_File : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessaly-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        home_ = fs::current_path();
        fs::current_path(scratch_);
        Testing::Restart();
    }
    void TearDown() override {
        fs::current_path(home_);
        fs::remove_all(scratch_);
        Testing::Restart();
    }

    static void Write(const std::string& bytes) {
        std::ofstream(Ini_Path, std::ios::binary) << bytes;
    }
    static std::string Bytes() {
        std::ifstream file(Ini_Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // What the scratch directory holds besides the settings file.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch_))
            if (entry.path().filename() != Ini_Path) names.push_back(entry.path().filename());
        return names;
    }
    // Closes the window at the given place.
    static void Close_At(const CI::Position_Type place) {
        Placed_View window;
        window.place = place;
        CI::Move(window, 0, 0, true);
        EXPECT_TRUE(CI::Finish(window));
    }

    fs::path scratch_, home_;
};

TEST_F(Settings_File, Reading) {
    struct Case {
        std::string bytes;
        std::int32_t count;
        std::int32_t x = 0, y = 0;
        std::string error = "";
    };
    const std::vector<Case> cases = {
        {" 120 45\r\n", 2, 120, 45},
        {" 120-8\r\n", 2, 120, -8},
        {"-4 300\r\n", 2, -4, 300},
        {"-4-8\r\n", 2, -4, -8},
        {"+120 +45", 2, 120, 45},
        {"1_200 4_5", 2, 1200, 45},
        {"16#78# 2#10_10#", 2, 120, 10},
        {"16:7f: 8#777#", 2, 127, 511},
        {"12E1 1e+2", 2, 120, 100},
        {"16#F#E1 0", 2, 240, 0},
        {"120\n45\n", 2, 120, 45},
        {"120\r\n45\r\n", 2, 120, 45},
        {"\r\n\n\t \t120\t\r\n\f 45", 2, 120, 45},
        {" 120 45 and then anything", 2, 120, 45},
        {"-2147483648-2147483648\r\n", 2, -2147483647 - 1, -2147483647 - 1},
        {"-2147483648 2147483647\r\n", 2, -2147483647 - 1, 2147483647},
        // Ends before two numbers.
        {"", 0},
        {"\r\n", 0},
        {"\r\n\f", 0},
        {" \r\n", 0, 0, 0, "END_ERROR"},
        {"120", 1, 120},
        {"120\r\n", 1, 120},
        {"120\n\f", 1, 120},
        {"120 ", 1, 120, 0, "END_ERROR"},
        {"120\r\n\r\n", 1, 120, 0, "END_ERROR"},
        // Not numbers, or not of the 32-bit range.
        {"abc 45", 0, 0, 0, "DATA_ERROR"},
        {"120.5 45", 1, 120, 0, "DATA_ERROR"},
        {"120,45", 1, 120, 0, "DATA_ERROR"},
        {"120\r45", 1, 120, 0, "DATA_ERROR"}, // a lone CR is no line end
        {"2147483648 0", 0, 0, 0, "DATA_ERROR"},
        {"21474836470 0", 0, 0, 0, "DATA_ERROR"},
        {"-2147483649 0", 0, 0, 0, "DATA_ERROR"},
        {"99999999999999999999999999 0", 0, 0, 0, "DATA_ERROR"},
        {"1E10 0", 0, 0, 0, "DATA_ERROR"},
        {"16#FFFFFFFF# 0", 0, 0, 0, "DATA_ERROR"},
        {"12E-1 0", 0, 0, 0, "DATA_ERROR"},
        {"12E 0", 0, 0, 0, "DATA_ERROR"},
        {"17#1# 0", 0, 0, 0, "DATA_ERROR"},
        {"1#0# 0", 0, 0, 0, "DATA_ERROR"},
        {"2#102# 0", 0, 0, 0, "DATA_ERROR"},
        {"16#78 0", 0, 0, 0, "DATA_ERROR"},
        {"16#78: 0", 0, 0, 0, "DATA_ERROR"},
        {"16## 0", 0, 0, 0, "DATA_ERROR"},
        {"1__2 0", 0, 0, 0, "DATA_ERROR"},
        {"1_ 0", 0, 0, 0, "DATA_ERROR"},
        {"_1 0", 0, 0, 0, "DATA_ERROR"},
        {"+ 5 0", 0, 0, 0, "DATA_ERROR"},
        {"--5 0", 0, 0, 0, "DATA_ERROR"},
        {"7 x", 1, 7, 0, "DATA_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.bytes + '"');
        Testing::Restart();
        Write(c.bytes);
        const Testing::Settings_Reading reading = Testing::Read_Settings();
        EXPECT_EQ(reading.Count, c.count);
        EXPECT_EQ(reading.Numbers, (std::array{c.x, c.y}));
        EXPECT_EQ(reading.Error, c.error);

        // Start-up moves the window only when two numbers were read.
        Placed_View window;
        CI::Initialize(window);
        const auto expected =
            c.count == 2 ? std::optional(CI::Position_Type{c.x, c.y}) : std::nullopt;
        EXPECT_EQ(window.moved_to, expected);
        EXPECT_EQ(Testing::State().Last_Position, expected.value_or(CI::Position_Type{}));
        EXPECT_EQ(Bytes(), c.bytes); // reading leaves the file as it was
    }
}

TEST_F(Settings_File, MissingFile) {
    EXPECT_EQ(Testing::Read_Settings().Error, "NAME_ERROR");
    Placed_View window;
    CI::Initialize(window);
    EXPECT_FALSE(window.moved_to);
    Close_At({3, 4}); // the first close creates it
    EXPECT_EQ(Bytes(), " 3 4\r\n");
}

TEST_F(Settings_File, WrittenBytes) {
    struct Case {
        CI::Position_Type place;
        std::string bytes;
    };
    for (const Case& c : {
             Case{{120, 45}, "\x20\x31\x32\x30\x20\x34\x35\x0D\x0A"},
             Case{{120, -8}, "\x20\x31\x32\x30\x2D\x38\x0D\x0A"},
             Case{{-4, 300}, "-4 300\r\n"},
             Case{{-4, -8}, "-4-8\r\n"},
             Case{{0, 0}, " 0 0\r\n"},
             Case{{-2147483647 - 1, 2147483647}, "-2147483648 2147483647\r\n"},
         }) {
        Write("old contents that are longer than any line\r\n");
        Close_At(c.place);
        EXPECT_EQ(Bytes(), c.bytes);
        EXPECT_TRUE(Others().empty());
    }
}

// Whatever Finish writes, the next start reads back as the same pair.
TEST_F(Settings_File, RoundTrip) {
    for (const CI::Position_Type place :
         {CI::Position_Type{120, -8}, CI::Position_Type{-4, 300}, CI::Position_Type{0, 0},
          CI::Position_Type{-2147483647 - 1, 2147483647},
          CI::Position_Type{2147483647, -2147483647 - 1}}) {
        Testing::Restart();
        Close_At(place);
        Testing::Restart();
        Placed_View window;
        CI::Initialize(window);
        EXPECT_EQ(window.moved_to, place);
        EXPECT_EQ(Testing::State().Last_Position, place);
    }
}

TEST_F(Settings_File, FinishWritesTheLastRecordedPlace) {
    Write(" 10 20\r\n");
    Placed_View window;
    window.place = {99, 99}; // not asked: the place read or last moved to counts
    CI::Initialize(window);
    EXPECT_TRUE(CI::Finish(window));
    EXPECT_EQ(Bytes(), " 10 20\r\n");
}

TEST_F(Settings_File, FailedMoveAtStartUpIsSilent) {
    Write("-5 7");
    Placed_View window;
    window.refuse_moves = true;
    EXPECT_NO_THROW(CI::Initialize(window));
    EXPECT_EQ(Testing::State().Last_Position, (CI::Position_Type{-5, 7}));
}

TEST_F(Settings_File, ReadOnlyFileIsLeftAlone) {
    Write(" 1 2\r\n");
    fs::permissions(Ini_Path, fs::perms::owner_read | fs::perms::group_read);
    Close_At({120, -8});
    EXPECT_EQ(Bytes(), " 1 2\r\n");
    EXPECT_TRUE(Others().empty());
}

// A write that fails part-way (here: the file size limit) leaves the old
// file whole, and no scratch file behind.
TEST_F(Settings_File, FailedWriteKeepsTheOldFile) {
    Write(" 1 2\r\n");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Close_At({-2147483647 - 1, 2147483647});
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(Bytes(), " 1 2\r\n");
    EXPECT_TRUE(Others().empty());
}

TEST_F(Settings_File, FailedReplaceLeavesNoScratchFile) {
    fs::create_directory(Ini_Path);
    fs::create_directory(Ini_Path / "inside");
    Close_At({1, 2});
    EXPECT_TRUE(fs::is_directory(Ini_Path));
    EXPECT_TRUE(Others().empty());
}

// A run that ended between making its scratch file and putting it in
// place left it behind: the next close reuses it, so no scratch files pile up.
TEST_F(Settings_File, ScratchFileLeftBehindIsReused) {
    Write(" 1 2\r\n");
    std::ofstream(".\\Calendar.ini.tmp", std::ios::binary) << " 9999";
    Close_At({7, 8});
    EXPECT_EQ(Bytes(), " 7 8\r\n");
    EXPECT_TRUE(Others().empty());
}

// Runs `body` in a child process that may write the files of the scratch
// directory but not create any there (root's rights are given up for it),
// and waits for it.
template <typename Body>
void In_Folder_Without_Creation(const fs::path& folder, Body body) {
    fs::permissions(Ini_Path, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                  ~fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) std::_Exit(2);
        body();
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A folder where only the settings file was made writable: no scratch file
// can be made there, so the file is written in place.
TEST_F(Settings_File, FolderThatAllowsOnlyWritingTheFile) {
    Write(" 1 2 and more than a line\r\n");
    In_Folder_Without_Creation(scratch_, [] { Close_At({120, -8}); });
    EXPECT_EQ(Bytes(), " 120-8\r\n");
    EXPECT_TRUE(Others().empty());
}

// The place goes to the file a link names, and the link stays.
TEST_F(Settings_File, LinkIsWrittenThrough) {
    struct Case {
        std::string what;
        fs::path link_to;         // as the link holds it
        fs::path file;            // the file that takes the line
        std::string old_contents; // none: the file does not exist
    };
    fs::create_directory("elsewhere");
    const std::vector<Case> cases = {
        {"to a file in another folder", "elsewhere/settings.ini", "elsewhere/settings.ini",
         " 1 2\r\n"},
        {"to an absolute name", scratch_ / "elsewhere" / "settings.ini", "elsewhere/settings.ini",
         " 1 2\r\n"},
        {"to another link", "elsewhere/link.ini", "elsewhere/settings.ini", " 1 2\r\n"},
        {"to a file not yet made", "elsewhere/settings.ini", "elsewhere/settings.ini", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Ini_Path);
        fs::remove("elsewhere/settings.ini");
        fs::remove("elsewhere/link.ini");
        fs::create_symlink("settings.ini", "elsewhere/link.ini");
        if (!c.old_contents.empty())
            std::ofstream("elsewhere/settings.ini", std::ios::binary) << c.old_contents;
        fs::create_symlink(c.link_to, Ini_Path);

        Close_At({120, -8});
        EXPECT_TRUE(fs::is_symlink(Ini_Path));
        EXPECT_EQ(fs::read_symlink(Ini_Path), c.link_to);
        std::ifstream file(c.file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), " 120-8\r\n");
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator("elsewhere"))
            beside.push_back(entry.path().filename());
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ(beside, (std::vector<std::string>{"link.ini", "settings.ini"}));
    }
}

// Calendars closing at the same moment each write a whole line: the file
// ends up holding one of them, never a mix, whether they replace it through
// the scratch file or (in a folder where nothing can be made) write it in
// place.
TEST_F(Settings_File, ClosesAtTheSameMomentLeaveOneWholeLine) {
    const std::vector<CI::Position_Type> places = {
        {1, 2}, {-2147483647 - 1, 2147483647}, {120, -8}, {-4, 300000}};
    const auto line_of = [](const CI::Position_Type place) {
        std::ostringstream line;
        line << (place.X < 0 ? "" : " ") << place.X << (place.Y < 0 ? "" : " ") << place.Y
             << "\r\n";
        return line.str();
    };
    const auto close_together = [&] {
        int go[2];
        if (pipe(go) != 0) std::_Exit(3);
        std::vector<pid_t> children;
        for (const CI::Position_Type place : places) {
            const pid_t child = fork();
            if (child == 0) {
                close(go[1]);
                char byte = 0;
                (void)!read(go[0], &byte, 1); // all start when the pipe closes
                Testing::Restart();
                Close_At(place);
                std::_Exit(0);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        bool all_ended = true;
        for (const pid_t child : children) {
            int status = 0;
            all_ended = waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                        WEXITSTATUS(status) == 0 && all_ended;
        }
        return all_ended;
    };
    for (const bool may_create : {true, false}) {
        for (int round = 0; round < 20 && !HasFailure(); ++round) {
            SCOPED_TRACE((may_create ? "replaced, round " : "in place, round ") +
                         std::to_string(round));
            Write("an old line that is longer than every new one\r\n");
            if (may_create) {
                EXPECT_TRUE(close_together());
            } else {
                In_Folder_Without_Creation(scratch_, [&] {
                    if (!close_together()) std::_Exit(4);
                });
            }
            const std::string bytes = Bytes();
            EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](const CI::Position_Type p) {
                return line_of(p) == bytes;
            })) << bytes;
            EXPECT_TRUE(Others().empty());
        }
    }
}

// A window whose move is carried out by another thread while the caller
// waits, and which reports that move back through Move on that thread, as a
// window owned by a message thread does.
class Waiting_View final : public CI::Calendar_View {
public:
    void Set_Calendar_Text(Plain_View) override {}
    void Set_Caption(Plain_View) override {}
    void Invalidate() override {}
    void Move_To(const std::int32_t x, const std::int32_t y) override {
        std::thread([&] {
            place_ = {x + 1, y + 1}; // where the system really put it
            CI::Move(*this, x, y, true);
        }).join();
    }
    CI::Position_Type Position() override { return place_; }

private:
    CI::Position_Type place_;
};

TEST_F(Settings_File, MoveAtStartUpMayWaitForTheMessageThread) {
    Write(" 120 45\r\n");
    Waiting_View window;
    CI::Initialize(window);
    EXPECT_EQ(Testing::State().Last_Position, (CI::Position_Type{121, 46}));
}

} // namespace
