// Tessaly, the calendar: one window, run until it is closed.
//
// The process frame: the kit's message thread starts first; after the main
// procedure the kit is given its chance to end (its thread ends once no
// window is left), two short pauses follow and open files are flushed. An
// error that escaped is then reported on standard error, in text mode, as
// "\nraised NAME : message\n", and the exit code is 1; otherwise it is 0.
// Command-line arguments are ignored.
#include "calendar_window.hpp"
#include "errors.hpp"
#include "guikit.hpp"

#include <chrono>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <thread>

namespace {

void Tessaly() {
    const auto failures_before = Guikit::Clean_Up_Failures();
    std::exception_ptr escaped;
    try {
        Calendar_Window::Calendar_Window_Type Window;
        Calendar_Window::Run_Calendar(Window);
    } catch (...) {
        // Caught for the clean-up only: the window object is gone by now,
        // and a window that still existed with it.
        escaped = std::current_exception();
    }
    if (Guikit::Clean_Up_Failures() != failures_before) throw Program_Error("clean-up failed");
    if (escaped) std::rethrow_exception(escaped);
}

struct Report {
    std::string Name;
    std::string Message;
};

Report Report_Of(const std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        return {error.Full_Name(), error.Message()};
    } catch (const std::bad_alloc&) {
        return {"STORAGE_ERROR", {}};
    } catch (const std::exception& error) {
        return {"PROGRAM_ERROR", error.what()};
    } catch (...) {
        return {"PROGRAM_ERROR", {}};
    }
}

void Write_Report(const Report& report) {
    std::string text = "\nraised " + report.Name;
    if (!report.Message.empty()) text += " : " + report.Message;
    text += '\n';
    std::erase(text, '\r');
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace

int main() {
    using namespace std::chrono_literals;
    std::optional<Report> report;
    {
        std::optional<Guikit::Session> session;
        try {
            session.emplace();
            Tessaly();
        } catch (...) {
            report = Report_Of(std::current_exception());
        }
        if (session) session->Finish();
    }
    std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(100ms);
    std::fflush(nullptr);
    if (report) {
        Write_Report(*report);
        return 1;
    }
    return 0;
}
