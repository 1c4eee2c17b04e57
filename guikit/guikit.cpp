/*
 * Runs every Windows window of the process on one message thread and lets the other threads drive
 * them. Session starts Message_Loop, which registers the frame and request classes and makes a
 * message-only request window. On_Message_Thread then hands window work from other threads to the
 * loop as queued Requests, woken by a posted message. Frame_Proc and Control_Proc route system
 * messages into the objects' When_ handlers under window_lock, while Kit_Access sets and clears
 * each object's handle and life under handle_lock. Object destructors release their windows and
 * count failures instead of throwing. Session::Finish marks the main thread done; the loop then
 * gives the frames left a grace period, destroys them and ends.
 */
#include "guikit.hpp"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace Guikit {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Bounds the wait for the message thread to take a request and the wait for window_lock in
// Release; it does not bound how long the work itself runs.
constexpr auto Request_Deadline = 10s; // for the message thread to take a request
// Yield sleeps this long, so Wait_For_Close calls When_Idle about once a millisecond.
constexpr auto Idle_Pause = 1ms;
// Wait_For_Close sleeps this long after it sees the close, before it returns.
constexpr auto Close_Pause = 50ms;
constexpr auto Window_Grace = 2s;         // windows left when the main thread is done
// This is 1 s longer than Window_Grace, so Finish's wait covers the grace plus the destruction of
// the frames still open.
constexpr auto Thread_End_Wait = 3s;      // the grace, and time to destroy what is left
constexpr UINT Run_Requests = WM_APP + 1; // to the request window
constexpr UINT Wake = WM_APP + 2;         // to the request window: look at the end
constexpr char Frame_Class[] = "Guikit_Frame_Window";
constexpr char Request_Class[] = "Guikit_Requests";
constexpr char Object_Property[] = "Guikit_Object"; // a control's kit object

// Window work handed to the message thread by another thread.
struct Request {
    // A request is Waiting in the queue, Taken while the message thread runs it, and Done after;
    // the caller waits on each step.
    enum class State { Waiting, Taken, Done };
    std::function<void()> work;
    // Set when the work throws, or by Message_Loop's end with Message_Error; On_Message_Thread
    // rethrows it in the caller's thread.
    std::exception_ptr failure;
    State state = State::Waiting; // under the queue lock
};

// Starts as Not_Started, becomes Running only once the request window exists, and becomes Ended
// after the loop stops or fails to start; it never goes back.
enum class Thread_State { Not_Started, Running, Ended };

// The kit's state in the process.
struct Kit_State {
    // Held by the message thread while it runs a handler or a request.
    std::recursive_timed_mutex window_lock;
    // Guards every kit object's handle and life. A leaf: nothing else is
    // locked, and nothing that waits for another thread is called, under it.
    std::mutex handle_lock;

    // window_lock is recursive because a handler or request that destroys or sends to a window
    // re-enters Frame_Proc on the same thread, and timed for Release's bounded wait.
    std::mutex queue_lock; // guards what follows, up to the atomics
    std::condition_variable queue_changed;
    std::deque<std::shared_ptr<Request>> queue;
    // On_Message_Thread queues only while this is Running; Session waits for it to leave
    // Not_Started.
    Thread_State thread_state = Thread_State::Not_Started;
    // Once set, Yield raises Tasking_Error in the thread that waits for a close.
    bool died = false;                // ended by a failure
    // Session's constructor rethrows it after joining the thread.
    std::exception_ptr start_failure; // why it could not start

    std::atomic<DWORD> thread_id{0};
    // Null before the start and after the end; the end takes it with exchange, so it is destroyed
    // once.
    std::atomic<HWND> request_window{nullptr};
    // Run_Loop reads it on each pass; Finish stores it after finish_deadline, so the loop reads a
    // deadline already written.
    std::atomic<bool> main_finished{false};
    // Counted from any thread; Tessaly compares it before and after the window's life.
    std::atomic<std::int32_t> clean_up_failures{0};
    // Finish joins it, or detaches it when it does not end in time.
    std::thread thread;

    // The message thread's own.
    Clock::time_point finish_deadline; // written before main_finished is set
    // Holds the frames in creation order: each is added at WM_NCCREATE and removed at
    // WM_NCDESTROY. Once the main thread is done, the loop ends as soon as this is empty.
    std::vector<HWND> frames;
    // Read and written only by the message thread, from Show_Error_Box.
    bool box_showing = false;
};

// A function-local static, built on the first call from whichever thread comes first; the language
// makes that first construction happen once.
Kit_State& Kit() {
    static Kit_State state;
    return state;
}

// True only in the thread that stored its id in Message_Loop.
bool On_Message_Thread_Now() noexcept {
    return GetCurrentThreadId() == Kit().thread_id.load();
}

// The executable's module handle, used to register the classes, create windows and load icon
// resources.
HINSTANCE Instance() noexcept {
    return GetModuleHandleA(nullptr);
}

// "what: the system's text (error N)" for the calling thread's last error.
[[noreturn]] void Raise_Windows_Error(const std::string& what) {
    // Read first, before any other call can overwrite the thread's last error.
    const DWORD code = GetLastError();
    // No system code: only "what failed".
    if (code == 0) throw Windows_Error(what + " failed");
    char text[512] = {};
    // FormatMessage returns 0 when it has no text for the code, which leaves reason empty and
    // later "system error".
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::string reason(text, length);
    // System texts end in a period and a line break. For "Access is denied.\r\n" this leaves
    // "Access is denied", giving "DestroyWindow: Access is denied (error N)".
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    if (reason.empty()) reason = "system error";
    throw Windows_Error(what + ": " + reason + " (error " + std::to_string(code) + ')');
}

std::string Text_Of(const Plain_View text) {
    return std::string(text.Text());
}

// The error box's text: the catcher, then the error's name and message.
std::string Error_Box_Text(const char* const catcher, const std::exception_ptr failure) noexcept {
    try {
        std::string name = "PROGRAM_ERROR";
        std::string message;
        try {
            std::rethrow_exception(failure);
        } catch (const Error& error) {
            name = error.Full_Name();
            message = error.Message();
        } catch (const std::bad_alloc&) {
            // Carries no message; the report gives only the name.
            name = "STORAGE_ERROR";
        } catch (const std::exception& error) {
            message = error.what();
        } catch (...) {
        }
        // The catcher comes first, then a line break, then the name and, when there is a message,
        // " : " and the message.
        std::string text = std::string(catcher) + '\n' + name;
        if (!message.empty()) text += " : " + message;
        return text;
    } catch (...) {
        return {};
    }
}

// One box at a time: an error that comes while a box is open (its handlers
// still run under the box) is not shown again.
void Show_Error_Box(const std::string& text) noexcept {
    auto& kit = Kit();
    if (kit.box_showing) return;
    kit.box_showing = true;
    // The box has no owner window, so it does not depend on a frame that may be gone. The call
    // returns only when the user dismisses the box.
    MessageBoxA(nullptr, text.empty() ? "Unhandled in Basic Wnd_Proc" : text.c_str(),
                "Application Error", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    kit.box_showing = false;
}

// Runs Work on the message thread and waits for it; on the message thread
// itself it runs at once. The thread must take the request within 10 s;
// once taken, it is waited for to its end, so that nothing it refers to
// goes away under it. Work's error comes back to the caller.
void On_Message_Thread(const std::function<void()>& work) {
    auto& kit = Kit();
    // A request queued from the message thread would wait for that same thread, so the work runs
    // at once instead.
    if (On_Message_Thread_Now()) {
        work();
        return;
    }
    // Shared by the queue, the message thread running it and the waiting caller.
    const auto request = std::make_shared<Request>();
    request->work = work;
    std::unique_lock lock(kit.queue_lock);
    // Checked under queue_lock, the same lock under which Message_Loop's end sets Ended and fails
    // what is queued; a request is therefore either refused here or failed there.
    if (kit.thread_state != Thread_State::Running)
        throw Message_Error(kit.thread_state == Thread_State::Ended
                                ? "the message thread has ended"
                                : "the message thread is not running");
    kit.queue.push_back(request);
    const auto forget = [&] { std::erase(kit.queue, request); };
    lock.unlock();
    const bool posted = PostMessageA(kit.request_window.load(), Run_Requests, 0, 0) != 0;
    lock.lock();
    // A post that fails does not always mean the request is lost: Run_Requests_Now drains the
    // whole queue, so an earlier post may already have taken this one.
    if (!posted && request->state == Request::State::Waiting) {
        forget();
        throw Message_Error("the message thread cannot be reached");
    }
    // The 10 s limit applies only to being taken. A request dropped here never runs, because
    // forget removes it under the same lock.
    if (!kit.queue_changed.wait_for(lock, Request_Deadline,
                                    [&] { return request->state != Request::State::Waiting; })) {
        forget();
        throw Message_Error("the message thread did not take a request within 10 s");
    }
    // There is no limit once the request is taken: the work captures the caller's locals by
    // reference, so the caller must not return before Done.
    kit.queue_changed.wait(lock, [&] { return request->state == Request::State::Done; });
    if (request->failure) std::rethrow_exception(request->failure);
}

// The message thread: every request queued so far, in order.
void Run_Requests_Now() noexcept {
    auto& kit = Kit();
    for (;;) {
        std::shared_ptr<Request> request;
        {
            const std::lock_guard lock(kit.queue_lock);
            if (kit.queue.empty()) return;
            request = kit.queue.front();
            kit.queue.pop_front();
            request->state = Request::State::Taken;
        }
        // Taken ends the caller's 10 s wait as soon as the work starts.
        kit.queue_changed.notify_all();
        try {
            request->work();
        } catch (...) {
            // Kept for the caller; nothing escapes this noexcept function.
            request->failure = std::current_exception();
        }
        {
            const std::lock_guard lock(kit.queue_lock);
            // Set under the lock so the caller's predicate reads it consistently; after Done the
            // caller may free what the work refers to.
            request->state = Request::State::Done;
        }
        kit.queue_changed.notify_all();
    }
}

LRESULT CALLBACK Request_Proc(const HWND window, const UINT message, const WPARAM w_param,
                              const LPARAM l_param) noexcept {
    if (message == Run_Requests) {
        // Requests run under window_lock like the frame's handlers, so Closed and Release in other
        // threads wait for them.
        const std::lock_guard lock(Kit().window_lock);
        Run_Requests_Now();
        return 0;
    }
    // Only wakes MsgWaitForMultipleObjectsEx, so Run_Loop checks main_finished and the frames
    // again.
    if (message == Wake) return 0;
    return DefWindowProcA(window, message, w_param, l_param);
}

LRESULT CALLBACK Frame_Proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) noexcept;
LRESULT CALLBACK Control_Proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) noexcept;

// The paint of one WM_PAINT: EndPaint runs on every road out.
class Paint_Scope {
public:
    explicit Paint_Scope(const HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {
        if (dc_ == nullptr) Raise_Windows_Error("BeginPaint");
    }
    Paint_Scope(const Paint_Scope&) = delete;
    Paint_Scope& operator=(const Paint_Scope&) = delete;
    ~Paint_Scope() { EndPaint(window_, &paint_); }

    HDC Dc() const noexcept { return dc_; }
    // True when the background still needs erasing for this paint.
    bool Erase() const noexcept { return paint_.fErase != FALSE; }
    Rectangle_Type Area() const noexcept {
        return {paint_.rcPaint.left, paint_.rcPaint.top, paint_.rcPaint.right,
                paint_.rcPaint.bottom};
    }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// A device context of a window, released on every road.
class Window_Dc {
public:
    // Likewise, ReleaseDC runs only after a GetDC that succeeded.
    explicit Window_Dc(const HWND window) : window_(window), dc_(GetDC(window)) {
        if (dc_ == nullptr) Raise_Windows_Error("GetDC");
    }
    Window_Dc(const Window_Dc&) = delete;
    Window_Dc& operator=(const Window_Dc&) = delete;
    ~Window_Dc() { ReleaseDC(window_, dc_); }
    HDC Get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// WM_MOVE packs each coordinate as a signed 16-bit value; going through the unsigned then the
// signed 16-bit type keeps the sign, so 0x8300 becomes -32000.
std::int32_t Low_Word_Signed(const LPARAM value) noexcept {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
std::int32_t High_Word_Signed(const LPARAM value) noexcept {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF));
}

} // namespace

namespace Detail {

// Atomic, so any thread's clean-up may count a failure.
void Count_Clean_Up_Failure() noexcept {
    Kit().clean_up_failures.fetch_add(1);
}

// Gives each deleter the exact handle type it is used with, as DestroyMenu and DestroyIcon already
// have.
BOOL WINAPI Delete_Font(const HFONT font) {
    return DeleteObject(font);
}
BOOL WINAPI Delete_Brush(const HBRUSH brush) {
    return DeleteObject(brush);
}

// The kit's own reach into its objects.
struct Kit_Access {
    using Frame = Frame_Window::Frame_Window_Type;

    // The handle and life change together under handle_lock, so Handle and Invalidate never see
    // one without the other.
    static void Attach(Root_Window_Type& object, const HWND window) {
        const std::lock_guard lock(Kit().handle_lock);
        object.handle_ = window;
        object.life_ = Root_Window_Type::Life::Alive;
    }
    static void Gone(Root_Window_Type& object) noexcept {
        const std::lock_guard lock(Kit().handle_lock);
        object.handle_ = nullptr;
        object.life_ = Root_Window_Type::Life::Gone;
    }
    // A handle read inside a request on the message thread stays valid for that request, since the
    // shown code destroys windows only on that thread.
    static HWND Required(const Root_Window_Type& object, const char* const operation) {
        const HWND window = object.Handle();
        if (window == nullptr)
            throw Not_Valid_Error(std::string(operation) + ": the window does not exist");
        return window;
    }
    static void Require_None(const Root_Window_Type& object, const char* const operation) {
        if (object.Handle() != nullptr)
            throw Not_Valid_Error(std::string(operation) + ": the window exists already");
    }

    // Destroys the system window on the message thread, if it exists.
    static void Destroy(Root_Window_Type& object) {
        if (object.Handle() == nullptr) return;
        {
            const std::lock_guard lock(Kit().queue_lock);
            if (Kit().thread_state == Thread_State::Ended) {
                // Its windows went with the thread.
                Gone(object);
                return;
            }
        }
        On_Message_Thread([&object] {
            if (const HWND window = object.Handle(); window != nullptr && !DestroyWindow(window))
                Raise_Windows_Error("DestroyWindow");
        });
    }

    // The clean-up of a kit window. When the window cannot be destroyed,
    // the object is at least cut loose from it, so that no message reaches
    // the object once it is gone.
    static void Release(Root_Window_Type& object) noexcept {
        // Destroy's WM_NCDESTROY clears the object on the message thread. Only when Destroy throws
        // is the failure counted and the cutting loose done here.
        try {
            Destroy(object);
            return;
        } catch (...) {
            Count_Clean_Up_Failure();
        }
        std::unique_lock lock(Kit().window_lock, std::defer_lock);
        // The wait is bounded: when a handler keeps window_lock beyond 10 s, the object is cut
        // loose without it.
        static_cast<void>(lock.try_lock_for(Request_Deadline));
        if (const HWND window = object.Handle(); window != nullptr) {
            // Each link is removed only while it still points at this object, so Frame_Message and
            // Control_Proc no longer find the freed object and fall back to default processing.
            if (GetPropA(window, Object_Property) == &object) RemovePropA(window, Object_Property);
            if (GetWindowLongPtrA(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(&object))
                SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        }
        Gone(object);
    }

    // Taken under window_lock, so a close in a running handler is seen only once the handler has
    // finished.
    static bool Closed(const Frame& window) {
        const std::lock_guard lock(Kit().window_lock);
        return window.closed_;
    }

    // The frame window's messages, on the message thread under the window
    // lock. Nothing here touches the object after a handler or the default
    // processing has returned: either may have destroyed the window, and
    // the owner may then free the object.
    static LRESULT Frame_Message(const HWND window, const UINT message, const WPARAM w_param,
                                 const LPARAM l_param) {
        // Null before WM_NCCREATE (WM_GETMINMAXINFO comes first) and after Frame_Gone clears it.
        auto* frame = reinterpret_cast<Frame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            frame = static_cast<Frame*>(reinterpret_cast<CREATESTRUCTA*>(l_param)->lpCreateParams);
            // FALSE from WM_NCCREATE makes CreateWindowEx fail, so no frame exists without its
            // object.
            if (frame == nullptr) return FALSE; // the kit makes its frames itself
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
            // Attached during creation, so handlers called from inside CreateWindowEx already see
            // the handle.
            Attach(*frame, window);
            Kit().frames.push_back(window);
        }
        if (frame == nullptr) return DefWindowProcA(window, message, w_param, l_param);
        switch (message) {
        case WM_COMMAND: {
            const auto id = static_cast<std::int32_t>(LOWORD(w_param));
            // An lParam of 0 marks a menu or accelerator command; any other value is the sending
            // control's handle.
            if (l_param == 0) { // a menu (or accelerator) command
                // A Close_Command of 0 turns this off, since menu ids are compared only when it is
                // nonzero.
                if (frame->close_command_ != 0 && id == frame->close_command_) {
                    frame->When_Close();
                    return 0;
                }
                if (frame->When_Command(Command_Source::Menu, id, true))
                    return DefWindowProcA(window, message, w_param, l_param);
                return 0;
            }
            const auto control_window = reinterpret_cast<HWND>(l_param);
            const Notification_Data_Type data{control_window, id,
                                              static_cast<std::int32_t>(HIWORD(w_param))};
            // Null for a child the kit did not make, as it has no Object_Property; the handler
            // then receives nullptr.
            auto* control =
                static_cast<Root_Window_Type*>(GetPropA(control_window, Object_Property));
            // The notification code is wParam's high word, for example BN_CLICKED for a button
            // press; true from the handler means default processing.
            if (frame->When_Child_Notify(data.Code, data, control, true, 0).Default)
                return DefWindowProcA(window, message, w_param, l_param);
            return 0;
        }
        case WM_SYSCOMMAND:
            // The system uses the four low bits of wParam itself, so they are masked off and the
            // handler sees SC_CLOSE, SC_MOVE and the like.
            if (frame->When_Command(Command_Source::System,
                                    static_cast<std::int32_t>(w_param & 0xFFF0), true))
                return DefWindowProcA(window, message, w_param, l_param);
            return 0;
        case WM_CLOSE:
            // WM_CLOSE never reaches default processing: When_Close alone decides whether the
            // frame goes.
            frame->When_Close();
            return 0;
        case WM_PAINT: {
            // Declared before the canvas, so the canvas is gone before EndPaint runs.
            const Paint_Scope paint(window);
            Canvas::Basic_Canvas_Type canvas(paint.Dc());
            frame->When_Draw(canvas, paint.Erase(), paint.Area());
            return 0;
        }
        case WM_MOVE:
            // WM_MOVE carries the client area's top-left corner in screen coordinates.
            if (frame->When_Move(Low_Word_Signed(l_param), High_Word_Signed(l_param), true))
                return DefWindowProcA(window, message, w_param, l_param);
            return 0;
        case WM_CTLCOLORSTATIC: {
            auto* control = static_cast<Root_Window_Type*>(
                GetPropA(reinterpret_cast<HWND>(l_param), Object_Property));
            // The property holds the base type for every kit control; only a Static_Type whose
            // colours were set answers here.
            if (const auto* text = dynamic_cast<Static::Static_Type*>(control);
                text != nullptr && text->colored_) {
                const auto dc = reinterpret_cast<HDC>(w_param);
                SetTextColor(dc, text->text_color_);
                SetBkColor(dc, text->background_color_);
                // The brush paints the control's background and stays owned by the control object,
                // which keeps it until Set_Colors replaces it.
                return reinterpret_cast<LRESULT>(text->background_.Get());
            }
            break;
        }
        case WM_NCDESTROY:
            // The object is let go first; the frame pointer is not used after this.
            Frame_Gone(*frame, window);
            break;
        default:
            break;
        }
        return DefWindowProcA(window, message, w_param, l_param);
    }

    // The last message of a frame window: the object lets go of it.
    static void Frame_Gone(Frame& frame, const HWND window) noexcept {
        // The class icons are cleared so the class keeps no handles that the object's icon fields
        // will destroy.
        if (frame.class_icons_) {
            SetClassLongPtrA(window, GCLP_HICON, 0);
            SetClassLongPtrA(window, GCLP_HICONSM, 0);
        }
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        std::erase(Kit().frames, window);
        // Set for every kind of close, whether by the user, When_Close or Destroy_All_Frames, so
        // Wait_For_Close ends.
        frame.closed_ = true;
        Gone(frame);
    }

    static void Create_Frame(Frame& window, const std::string& title, const DWORD style,
                             const DWORD extended_style, const Rectangle_Type& place,
                             Menus::Bar::Menu_Bar_Type& menu, const std::int32_t close_command) {
        int x = place.Left;
        int y = place.Top;
        int width = 0;
        int height = 0;
        // With both Use_Default, Right and Bottom are the size: {Use_Default, Use_Default, 205,
        // 384} gives 205 by 384 at a system-chosen place. Otherwise {100, 50, 305, 434} gives the
        // same size at (100, 50).
        if (place.Left == Use_Default && place.Top == Use_Default) {
            x = CW_USEDEFAULT;
            y = CW_USEDEFAULT;
            width = place.Right;
            height = place.Bottom;
        } else {
            // Checked_32 on the 64-bit difference raises Constraint_Error instead of wrapping.
            width = Checked_32(std::int64_t{place.Right} - place.Left);
            height = Checked_32(std::int64_t{place.Bottom} - place.Top);
        }
        On_Message_Thread([&] {
            // Reset before creation, so a frame object created again does not count as closed.
            window.close_command_ = close_command;
            window.closed_ = false;
            const HWND created =
                CreateWindowExA(extended_style, Frame_Class, title.c_str(), style, x, y, width,
                                height, nullptr, menu.menu_.Get(), Instance(), &window);
            if (created == nullptr) Raise_Windows_Error("CreateWindowEx \"" + title + '"');
            // The window owns its menu now and destroys it with itself.
            static_cast<void>(menu.menu_.Hand_Over());
        });
    }

    // A system control made ours: its object is found from its handle, and
    // it tells the object when it is gone.
    static HWND Create_Control(Root_Window_Type& object, const char* const class_name,
                               const std::string& text, Basic_Window::Basic_Window_Type& parent,
                               const Fonts::Font_Type& font, const DWORD style,
                               const DWORD extended_style, Point_Type position, Size_Type size,
                               const bool dialog_units, const std::int32_t id,
                               const std::int32_t help_id, const char* const operation) {
        // Checked before any request, so creating a second window on the same object raises
        // Not_Valid_Error.
        Require_None(object, operation);
        HWND created = nullptr;
        On_Message_Thread([&] {
            const HWND parent_window = Required(parent, operation);
            if (dialog_units) {
                const LONG base = GetDialogBaseUnits();
                // Horizontal units are a quarter of the base width and vertical ones an eighth of
                // the base height: with base units of 8 by 16, 42 becomes 84 and 28 becomes 56.
                position = {MulDiv(position.X, LOWORD(base), 4),
                            MulDiv(position.Y, HIWORD(base), 8)};
                size = {MulDiv(size.Width, LOWORD(base), 4), MulDiv(size.Height, HIWORD(base), 8)};
            }
            // WS_CHILD is always added; the id goes in the menu argument, which is how a child
            // window receives its control id.
            created = CreateWindowExA(
                extended_style, class_name, text.c_str(), WS_CHILD | style, position.X, position.Y,
                size.Width, size.Height, parent_window,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
            if (created == nullptr)
                Raise_Windows_Error(std::string("CreateWindowEx ") + class_name);
            // The property is set before the window procedure is swapped, so Control_Proc finds
            // the object from its first message.
            if (!SetPropA(created, Object_Property, &object)) {
                // Saved because DestroyWindow may overwrite the last error that the report must
                // name.
                const DWORD code = GetLastError();
                DestroyWindow(created);
                SetLastError(code);
                Raise_Windows_Error("SetProp");
            }
            // SetWindowLongPtr returns the previous value, which may be 0; only 0 together with a
            // nonzero last error means failure, so the error is cleared first.
            SetLastError(0);
            if (SetWindowLongPtrA(created, GWLP_WNDPROC,
                                  reinterpret_cast<LONG_PTR>(&Control_Proc)) == 0 &&
                GetLastError() != 0) {
                const DWORD code = GetLastError();
                RemovePropA(created, Object_Property);
                DestroyWindow(created);
                SetLastError(code);
                Raise_Windows_Error("SetWindowLongPtr");
            }
            // Attached only after every step has succeeded, so a failure leaves the object without
            // a handle.
            Attach(object, created);
            // The control keeps only the font's handle, so the font object must outlive it; FALSE
            // means no redraw now.
            SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(font.font_.Get()), FALSE);
            if (help_id != 0) SetWindowContextHelpId(created, static_cast<DWORD>(help_id));
        });
        return created;
    }

    static Fonts::Font_Type Make_Font(const HFONT font) noexcept {
        Fonts::Font_Type made;
        made.font_ = Owned<HFONT, Delete_Font>(font);
        return made;
    }
    static Menus::Bar::Menu_Bar_Type Make_Menu_Bar(Owned<HMENU, DestroyMenu> menu) noexcept {
        Menus::Bar::Menu_Bar_Type made;
        made.menu_ = std::move(menu);
        return made;
    }

    static void Set_Icons(Basic_Window::Basic_Window_Type& window, const std::string& name,
                          const bool class_icons) {
        On_Message_Thread([&] {
            const HWND handle = Required(window, "Icons.Set_All");
            const auto load = [&](const int width, const int height) {
                Owned<HICON, DestroyIcon> icon(static_cast<HICON>(
                    LoadImageA(Instance(), name.c_str(), IMAGE_ICON, width, height, 0)));
                if (icon.Get() == nullptr) Raise_Windows_Error("no icon resource \"" + name + '"');
                return icon;
            };
            // The large icon is required. The small one is loaded only when the system reports a
            // small icon size, and otherwise stays empty.
            auto large = load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
            Owned<HICON, DestroyIcon> small;
            if (GetSystemMetrics(SM_CXSMICON) > 0)
                small = load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
            // Class icons apply to every window of the frame class; WM_SETICON changes this window
            // only.
            if (class_icons) {
                const auto set = [&](const int index, const HICON icon) {
                    SetLastError(0);
                    if (SetClassLongPtrA(handle, index, reinterpret_cast<LONG_PTR>(icon)) == 0 &&
                        GetLastError() != 0)
                        Raise_Windows_Error("SetClassLongPtr");
                };
                set(GCLP_HICON, large.Get());
                if (small.Get() != nullptr) set(GCLP_HICONSM, small.Get());
            } else {
                SendMessageA(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.Get()));
                if (small.Get() != nullptr)
                    SendMessageA(handle, WM_SETICON, ICON_SMALL,
                                 reinterpret_cast<LPARAM>(small.Get()));
            }
            // The window shows the new icons; the old ones may go.
            window.large_icon_ = std::move(large);
            window.small_icon_ = std::move(small);
            window.class_icons_ = class_icons;
        });
    }

    static void Set_Colors(Static::Static_Type& control, const Colors::Color_Type text,
                           const Colors::Color_Type background) {
        // The brush and colours change on the message thread, which also answers
        // WM_CTLCOLORSTATIC, so no answer sees them half set.
        On_Message_Thread([&] {
            Owned<HBRUSH, Delete_Brush> brush(CreateSolidBrush(background));
            if (brush.Get() == nullptr) Raise_Windows_Error("CreateSolidBrush");
            control.background_ = std::move(brush);
            control.text_color_ = text;
            control.background_color_ = background;
            control.colored_ = true;
            // Colours set before the control exists take effect when it does.
            if (const HWND window = control.Handle(); window != nullptr)
                InvalidateRect(window, nullptr, TRUE);
        });
    }

    // No lock is held over the system call: the window's end can come at
    // any moment, and a request that fails because of it is dropped.
    static void Invalidate(Root_Window_Type& object, const bool erase) {
        // Reads life and handle together under handle_lock, and is called again after a failure.
        const auto life = [&object] {
            const std::lock_guard lock(Kit().handle_lock);
            return std::pair{object.life_, object.handle_};
        };
        const auto [before, window] = life();
        // A window that never existed is an error, while one already gone is quietly skipped.
        if (before == Root_Window_Type::Life::Not_Created)
            throw Not_Valid_Error("Window_Operations.Invalidate: the window does not exist");
        if (before == Root_Window_Type::Life::Gone) return; // closed: nothing left to repaint
        // InvalidateRect is called from whatever thread asks, not through a request.
        if (InvalidateRect(window, nullptr, erase ? TRUE : FALSE)) return;
        const DWORD code = GetLastError();
        // When the window ended during the call, the failure is dropped; otherwise it is raised
        // with its own error code.
        if (life().first == Root_Window_Type::Life::Gone) return;
        SetLastError(code);
        Raise_Windows_Error("InvalidateRect");
    }
};

} // namespace Detail

namespace {

using Detail::Kit_Access;

LRESULT CALLBACK Frame_Proc(const HWND window, const UINT message, const WPARAM w_param,
                            const LPARAM l_param) noexcept {
    // Held for the whole dispatch, re-entered by nested sends on this thread and awaited by Closed
    // and Release elsewhere.
    const std::lock_guard lock(Kit().window_lock);
    std::string failure;
    try {
        return Kit_Access::Frame_Message(window, message, w_param, l_param);
    } catch (...) {
        // Only the text is built inside the catch; the box is shown after the try has ended.
        failure = Error_Box_Text("Unhandled in Basic Wnd_Proc", std::current_exception());
    }
    // Every object of the dispatch (the paint among them) is done by now.
    Show_Error_Box(failure);
    // After an error, the message gets 0 and no default processing.
    return 0;
}

LRESULT CALLBACK Control_Proc(const HWND window, const UINT message, const WPARAM w_param,
                              const LPARAM l_param) noexcept {
    // The class's own procedure: subclassing changed only this window's procedure, so every
    // message is passed on to it.
    const auto system = reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC));
    // On the last message the object is let go and the property removed before the system's own
    // processing.
    if (message == WM_NCDESTROY) {
        if (auto* object = static_cast<Root_Window_Type*>(GetPropA(window, Object_Property)))
            Kit_Access::Gone(*object);
        RemovePropA(window, Object_Property);
    }
    return CallWindowProcA(system, window, message, w_param, l_param);
}

// Runs once per process on the message thread; Session refuses a second start, so the classes are
// not registered twice.
void Register_Classes() {
    WNDCLASSEXA frame{};
    frame.cbSize = sizeof frame;
    // Redraws the whole window when its width or height changes; erases in white.
    frame.style = CS_HREDRAW | CS_VREDRAW;
    frame.lpfnWndProc = &Frame_Proc;
    frame.hInstance = Instance();
    frame.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    frame.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    frame.lpszClassName = Frame_Class;
    if (RegisterClassExA(&frame) == 0) Raise_Windows_Error("RegisterClassEx");
    WNDCLASSEXA requests{};
    requests.cbSize = sizeof requests;
    requests.lpfnWndProc = &Request_Proc;
    requests.hInstance = Instance();
    requests.lpszClassName = Request_Class;
    if (RegisterClassExA(&requests) == 0) Raise_Windows_Error("RegisterClassEx");
}

void Destroy_All_Frames() noexcept {
    auto& kit = Kit();
    const std::lock_guard lock(kit.window_lock);
    // Iterates over a copy, because each destruction's WM_NCDESTROY removes that frame from
    // kit.frames through Frame_Gone.
    for (const HWND frame : std::vector<HWND>(kit.frames))
        DestroyWindow(frame);
}

void Run_Loop() {
    auto& kit = Kit();
    MSG message;
    for (;;) {
        DWORD timeout = INFINITE;
        // Until main_finished is set, the loop waits without a limit; afterwards it waits only up
        // to finish_deadline.
        if (kit.main_finished.load()) {
            if (kit.frames.empty()) return;
            const auto left = kit.finish_deadline - Clock::now();
            if (left <= Clock::duration::zero()) {
                Destroy_All_Frames();
                return;
            }
            // ceil keeps a short remainder from becoming a 0 ms wait: 0.3 ms left becomes 1 ms.
            timeout =
                static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        }
        // MWMO_INPUTAVAILABLE also returns for input that is already queued but not yet removed,
        // so no message sits unseen during the wait.
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        // Drains every message queued so far, then waits again.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

} // namespace

// The kit's message thread: owns every window, runs every handler and every
// request. It ends once the main thread is done and no frame window is left.
void Message_Loop() noexcept {
    auto& kit = Kit();
    bool running = false;
    try {
        // Stored first, so calls made on this thread run inline rather than being queued to
        // itself.
        kit.thread_id.store(GetCurrentThreadId());
        Register_Classes();
        // A message-only window: it is never shown and only receives the posted Run_Requests and
        // Wake.
        const HWND requests = CreateWindowExA(0, Request_Class, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                              nullptr, Instance(), nullptr);
        if (requests == nullptr) Raise_Windows_Error("CreateWindowEx (requests)");
        kit.request_window.store(requests);
        {
            const std::lock_guard lock(kit.queue_lock);
            // Published only after request_window is stored, so On_Message_Thread never posts to a
            // null window.
            kit.thread_state = Thread_State::Running;
        }
        kit.queue_changed.notify_all();
        running = true;
        Run_Loop();
    } catch (...) {
        // running separates a thread that failed to start, reported to Session, from one that died
        // later, reported in a box and through Yield.
        if (running) {
            Show_Error_Box(
                Error_Box_Text("Unhandled in Guikit.Message_Loop", std::current_exception()));
            const std::lock_guard lock(kit.queue_lock);
            kit.died = true;
        } else {
            const std::lock_guard lock(kit.queue_lock);
            kit.start_failure = std::current_exception();
        }
    }
    // Runs on every way out: after a normal return the frames are already gone, and after a
    // failure it destroys those left.
    Destroy_All_Frames();
    if (const HWND requests = kit.request_window.exchange(nullptr); requests != nullptr)
        DestroyWindow(requests);
    {
        const std::lock_guard lock(kit.queue_lock);
        // Ended and the failing of queued requests happen in one lock, so no caller is left
        // waiting and later calls are refused.
        kit.thread_state = Thread_State::Ended;
        for (const auto& request : kit.queue) {
            request->failure =
                std::make_exception_ptr(Message_Error("the message thread has ended"));
            request->state = Request::State::Done;
        }
        kit.queue.clear();
    }
    kit.queue_changed.notify_all();
}

// ---------------------------------------------------------------- objects

Root_Window_Type::~Root_Window_Type() {
    // Release does not throw, so a destructor never raises.
    Kit_Access::Release(*this);
}

HWND Root_Window_Type::Handle() const noexcept {
    const std::lock_guard lock(Kit().handle_lock);
    return handle_;
}

// Each derived destructor calls this first, so the window goes while the derived object and its
// handlers still exist; later calls find no handle and only mark the object gone.
void Root_Window_Type::Release_Window() noexcept {
    Kit_Access::Release(*this);
}

namespace {

// A window's outer rectangle in the coordinates that MoveWindow takes: the
// screen's for a top-level window, its parent's client area for a child.
RECT Outer_Place(const HWND window) {
    // Raises when GetWindowRect fails instead of returning an unset rectangle.
    RECT place;
    if (!GetWindowRect(window, &place)) Raise_Windows_Error("GetWindowRect");
    if ((GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0)
        MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

} // namespace

Point_Type Position(const Root_Window_Type& Window) {
    // Not run through a request: GetWindowRect is called from the caller's thread.
    const RECT place = Outer_Place(Kit_Access::Required(Window, "Position"));
    return {place.left, place.top};
}

void Move(Root_Window_Type& Window, const std::int32_t X, const std::int32_t Y,
          const std::int32_t Width, const std::int32_t Height, const bool Repaint) {
    On_Message_Thread([&] {
        const HWND window = Kit_Access::Required(Window, "Move");
        const RECT place = Outer_Place(window);
        // Only both of X and Y as Use_Default keep the place, and only both of Width and Height
        // keep the size.
        const bool keep_place = X == Use_Default && Y == Use_Default;
        const bool keep_size = Width == Use_Default && Height == Use_Default;
        if (!MoveWindow(window, keep_place ? place.left : X, keep_place ? place.top : Y,
                        keep_size ? place.right - place.left : Width,
                        keep_size ? place.bottom - place.top : Height, Repaint ? TRUE : FALSE))
            Raise_Windows_Error("MoveWindow");
    });
}

// Called between When_Idle calls by Wait_For_Close; after a dead message thread it raises instead
// of waiting forever.
void Yield() {
    std::this_thread::sleep_for(Idle_Pause);
    const std::lock_guard lock(Kit().queue_lock);
    if (Kit().died) throw Tasking_Error("the message thread Guikit.Message_Loop has ended");
}

// A counter only; callers compare it before and after the work they check.
std::int32_t Clean_Up_Failures() noexcept {
    return Kit().clean_up_failures.load();
}

namespace Window_Operations {
void Invalidate(Root_Window_Type& Window, const bool Erase) {
    Kit_Access::Invalidate(Window, Erase);
}
} // namespace Window_Operations

namespace Colors {
Color_Type Get_System_Color(const std::int32_t Index) {
    return GetSysColor(Index);
}
} // namespace Colors

namespace Fonts {
Font_Type Create(const std::int32_t Height, const std::int32_t Width, const std::int32_t Escapement,
                 const std::int32_t Orientation, const std::int32_t Weight, const bool Italic,
                 const bool Underline, const bool Strike_Out, const std::int32_t Character_Set,
                 const std::int32_t Output_Precision, const std::int32_t Clip_Precision,
                 const std::int32_t Quality, const std::int32_t Pitch, const std::int32_t Family,
                 const Plain_View Face_Name) {
    const std::string face = Text_Of(Face_Name);
    // Weight is in hundreds (4 becomes 400), and pitch and family share one argument as Pitch + 16
    // * Family.
    const HFONT font = CreateFontA(
        Height, Width, Escapement, Orientation, Checked_32(std::int64_t{Weight} * 100), Italic,
        Underline, Strike_Out, static_cast<DWORD>(Character_Set),
        static_cast<DWORD>(Output_Precision), static_cast<DWORD>(Clip_Precision),
        static_cast<DWORD>(Quality), static_cast<DWORD>(Pitch + 16 * Family), face.c_str());
    if (font == nullptr) Raise_Windows_Error("CreateFont \"" + face + '"');
    return Kit_Access::Make_Font(font);
}
} // namespace Fonts

namespace Menus::Lists {

Menu_Item_Type Menu_Item(const Plain_View Text, const std::int32_t Command, const bool Checked,
                         const bool Grayed, const bool Column_Break, const bool Highlighted) {
    // Each true flag adds its MF_ bit; all false gives 0, an enabled, unchecked item.
    return {Text_Of(Text), Command,
            (Checked ? UINT{MF_CHECKED} : 0u) | (Grayed ? UINT{MF_GRAYED} : 0u) |
                (Column_Break ? UINT{MF_MENUBREAK} : 0u) | (Highlighted ? UINT{MF_HILITE} : 0u)};
}

Submenu_Type Submenu(const Plain_View Text, std::vector<Menu_Item_Type> Items, const bool Grayed,
                     const bool Line_Break) {
    return {Text_Of(Text), std::move(Items),
            (Grayed ? UINT{MF_GRAYED} : 0u) | (Line_Break ? UINT{MF_MENUBREAK} : 0u)};
}

Bar::Menu_Bar_Type Create(const std::vector<Submenu_Type>& Submenus) {
    // The bar and each drop-down menu are owned until handed on, so a failure destroys whatever
    // has been made so far.
    Detail::Owned<HMENU, DestroyMenu> bar(CreateMenu());
    if (bar.Get() == nullptr) Raise_Windows_Error("CreateMenu");
    for (const auto& submenu : Submenus) {
        Detail::Owned<HMENU, DestroyMenu> popup(CreatePopupMenu());
        if (popup.Get() == nullptr) Raise_Windows_Error("CreatePopupMenu");
        for (const auto& item : submenu.Items)
            if (!AppendMenuA(popup.Get(), MF_STRING | item.Flags,
                             static_cast<UINT_PTR>(static_cast<std::uint32_t>(item.Command)),
                             item.Text.c_str()))
                Raise_Windows_Error("AppendMenu \"" + item.Text + '"');
        if (!AppendMenuA(bar.Get(), MF_STRING | MF_POPUP | submenu.Flags,
                         reinterpret_cast<UINT_PTR>(popup.Get()), submenu.Text.c_str()))
            Raise_Windows_Error("AppendMenu \"" + submenu.Text + '"');
        // The bar holds the drop-down menu now and destroys it with itself.
        static_cast<void>(popup.Hand_Over());
    }
    return Kit_Access::Make_Menu_Bar(std::move(bar));
}

} // namespace Menus::Lists

namespace Basic_Window {

Basic_Window_Type::~Basic_Window_Type() {
    Release_Window();
}

Child_Notify_Result Basic_Window_Type::When_Child_Notify(const std::int32_t,
                                                         const Notification_Data_Type&,
                                                         Root_Window_Type*, const bool,
                                                         const std::int32_t Result) {
    // The base keeps default processing and returns the result it was given.
    return {true, Result};
}

void Basic_Window_Type::When_Draw(Canvas::Basic_Canvas_Type&, const bool, const Rectangle_Type&) {}

bool Basic_Window_Type::When_Move(const std::int32_t, const std::int32_t, const bool Default) {
    return Default;
}

void Show(Basic_Window_Type& Window, const Codes::Show_Code Code) {
    On_Message_Thread([&] {
        const HWND window = Kit_Access::Required(Window, "Basic_Window.Show");
        switch (Code) {
        case Codes::Show_Code::Show_Startup:
            // The show state of the process's start-up information.
            ShowWindow(window, SW_SHOWDEFAULT);
            break;
        }
    });
}

void Set_Name(Basic_Window_Type& Window, const Plain_View Name) {
    const std::string name = Text_Of(Name);
    On_Message_Thread([&] {
        const HWND window = Kit_Access::Required(Window, "Basic_Window.Set_Name");
        if (!SetWindowTextA(window, name.c_str())) Raise_Windows_Error("SetWindowText");
    });
}

} // namespace Basic_Window

namespace Frame_Window {

Frame_Window_Type::~Frame_Window_Type() {
    Release_Window();
}

bool Frame_Window_Type::When_Command(Command_Source, std::int32_t, bool) {
    return true;
}

void Frame_Window_Type::When_Idle() {}

void Frame_Window_Type::When_Close() {
    // closed_ is also set when the window was already gone, so Wait_For_Close still ends.
    On_Message_Thread([this] {
        if (const HWND window = Handle(); window != nullptr && !DestroyWindow(window))
            Raise_Windows_Error("DestroyWindow");
        closed_ = true;
    });
}

void Create(Frame_Window_Type& Window, const Plain_View Title, const Styles::Style_Type Style,
            const Styles::Style_Type Extended_Style, const Rectangle_Type& Rectangle,
            Menus::Bar::Menu_Bar_Type& Menu, const std::int32_t Close_Command) {
    Kit_Access::Require_None(Window, "Frame_Window.Create");
    Kit_Access::Create_Frame(Window, Text_Of(Title), static_cast<DWORD>(Style),
                             static_cast<DWORD>(Extended_Style), Rectangle, Menu, Close_Command);
}

void Wait_For_Close(Frame_Window_Type& Window) {
    // A window never created is an error; one already closed returns at once.
    if (Window.Handle() == nullptr && !Kit_Access::Closed(Window))
        throw Not_Valid_Error("Frame_Window.Wait_For_Close: the window does not exist");
    try {
        // The loop runs on the caller's thread, alternating When_Idle and Yield until the frame is
        // closed.
        while (!Kit_Access::Closed(Window)) {
            Window.When_Idle();
            Yield();
        }
    } catch (...) {
        // The window goes first; an error of its destruction takes the place
        // of the one on its way.
        Kit_Access::Destroy(Window);
        // The original error goes on, unless Destroy raised its own first.
        throw;
    }
    std::this_thread::sleep_for(Close_Pause);
}

} // namespace Frame_Window

namespace Attributes {
std::int32_t Points_To_Pixels(const Root_Window_Type& Window, const std::int32_t Points) {
    const Window_Dc dc(Kit_Access::Required(Window, "Attributes.Points_To_Pixels"));
    const int per_inch = GetDeviceCaps(dc.Get(), LOGPIXELSY);
    // Truncated toward zero before the sign changes.
    return Checked_32(-(std::int64_t{Points} * per_inch / 72));
}
} // namespace Attributes

namespace Icons {
void Set_All(Basic_Window::Basic_Window_Type& Window, const Plain_View Resource_Name,
             const bool Class_Icons) {
    Kit_Access::Set_Icons(Window, Text_Of(Resource_Name), Class_Icons);
}
} // namespace Icons

namespace Static {

Static_Type::~Static_Type() {
    Release_Window();
}

void Create(Static_Type& Control, const Plain_View Text, Basic_Window::Basic_Window_Type& Parent,
            const Fonts::Font_Type& Font, const std::int32_t Kind, const Styles::Style_Type Style,
            const Styles::Style_Type Extended_Style, const Point_Type Position,
            const Size_Type Size, const bool Dialog_Units, const std::int32_t Id,
            const std::int32_t Help_Id) {
    // Kind, such as SS_LEFT, is added to the style bits.
    Kit_Access::Create_Control(Control, "STATIC", Text_Of(Text), Parent, Font,
                               static_cast<DWORD>(Style) | static_cast<DWORD>(Kind),
                               static_cast<DWORD>(Extended_Style), Position, Size, Dialog_Units, Id,
                               Help_Id, "Static.Create");
}

void Set_Colors(Static_Type& Control, const Colors::Color_Type Text,
                const Colors::Color_Type Background) {
    Kit_Access::Set_Colors(Control, Text, Background);
}

void Set_Text(Static_Type& Control, const Plain_View Text, const bool Resize) {
    const std::string text = Text_Of(Text);
    On_Message_Thread([&] {
        const HWND window = Kit_Access::Required(Control, "Static.Set_Text");
        if (!SetWindowTextA(window, text.c_str())) Raise_Windows_Error("SetWindowText");
        if (!Resize) return;
        const Window_Dc dc(window);
        // Measures with the control's own font when it has one, restoring the device context's old
        // font afterwards.
        const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
        const HGDIOBJ old = font != nullptr ? SelectObject(dc.Get(), font) : nullptr;
        RECT extent{0, 0, 0, 0};
        DrawTextA(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent,
                  DT_CALCRECT | DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS);
        if (old != nullptr) SelectObject(dc.Get(), old);
        // The width and height come from DT_CALCRECT's rectangle, which starts at (0, 0); the
        // control keeps its place.
        if (!SetWindowPos(window, nullptr, 0, 0, extent.right, extent.bottom,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
            Raise_Windows_Error("SetWindowPos");
    });
}

} // namespace Static

namespace Push_Button {

Button_Type::~Button_Type() {
    Release_Window();
}

void Create(Button_Type& Button, const Plain_View Caption, Basic_Window::Basic_Window_Type& Parent,
            const Fonts::Font_Type& Font, const bool Default_Button, const Styles::Style_Type Style,
            const Styles::Style_Type Extended_Style, const Point_Type Position,
            const Size_Type Size, const bool Dialog_Units, const std::int32_t Id,
            const bool Tab_Stop, const std::int32_t Help_Id) {
    // Default_Button picks BS_DEFPUSHBUTTON over BS_PUSHBUTTON, and Tab_Stop adds WS_TABSTOP.
    const DWORD style = static_cast<DWORD>(Style) |
                        (Default_Button ? DWORD{BS_DEFPUSHBUTTON} : DWORD{BS_PUSHBUTTON}) |
                        (Tab_Stop ? DWORD{WS_TABSTOP} : 0u);
    Kit_Access::Create_Control(Button, "BUTTON", Text_Of(Caption), Parent, Font, style,
                               static_cast<DWORD>(Extended_Style), Position, Size, Dialog_Units, Id,
                               Help_Id, "Push_Button.Create");
}

} // namespace Push_Button

// ---------------------------------------------------------------- session

Session::Session() {
    auto& kit = Kit();
    InitCommonControls();
    std::unique_lock lock(kit.queue_lock);
    // One session per process: a second Session, even after the first has ended, raises
    // Not_Valid_Error.
    if (kit.thread_state != Thread_State::Not_Started || kit.thread.joinable())
        throw Not_Valid_Error("Session: the kit has been started already");
    kit.thread = std::thread(&Message_Loop);
    // Waits until the thread is either Running or Ended with a start failure.
    kit.queue_changed.wait(lock, [&] { return kit.thread_state != Thread_State::Not_Started; });
    if (kit.start_failure) {
        const auto failure = kit.start_failure;
        lock.unlock();
        kit.thread.join();
        finished_ = true;
        std::rethrow_exception(failure);
    }
}

Session::~Session() {
    Finish();
}

void Session::Finish() noexcept {
    // exchange makes Finish run once, although main calls it and the destructor calls it again.
    if (std::exchange(finished_, true)) return;
    auto& kit = Kit();
    // Written before main_finished, since Run_Loop reads it only after it sees that flag.
    kit.finish_deadline = Clock::now() + Window_Grace;
    kit.main_finished.store(true);
    // The post wakes a loop that is waiting without a limit, so it sees main_finished at once.
    if (const HWND requests = kit.request_window.load(); requests != nullptr)
        PostMessageA(requests, Wake, 0, 0);
    std::unique_lock lock(kit.queue_lock);
    // Waits at most 3 s for the grace period and the destruction of the frames left.
    const bool ended = kit.queue_changed.wait_for(
        lock, Thread_End_Wait, [&] { return kit.thread_state == Thread_State::Ended; });
    lock.unlock();
    // A thread that does not end (a handler that never returns) is left to
    // the end of the process.
    if (ended)
        kit.thread.join();
    else
        kit.thread.detach();
}

} // namespace Guikit
