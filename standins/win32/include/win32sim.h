// Controls of the Windows stand-in for tests and the simulated host. Framework code never includes this header.
#pragma once

#include "windows.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace win32sim {

// ---- Debugger output
// One entry per OutputDebugStringA/W call, in call order, empty calls included; an entry ends at the first zero
// byte of its text. Wide text is stored as UTF-8.
std::vector<std::string> debugOutput();
void clearDebugOutput();
// How many entries were ever written, clearDebugOutput or not: a record that keeps this count when it is made tells
// which entries came before it.
size_t debugOutputWritten();
// debugOutput and clearDebugOutput at once, so that nothing written in between is lost; `first` is the count of the
// first entry taken.
std::vector<std::string> takeDebugOutput(size_t& first);

// ---- The main-loop clock
// Process-wide, in sixtieths of a second (ticks); starts at 0 and moves only through the calls below.
//
// Timers: SetTimer clamps its interval into [USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM] ms. A timer of N ms armed at
// tick T is due at tick T + ticksForMilliseconds(N), the first tick at which at least N ms have passed
// (10 ms -> 1 tick, 20 ms -> 2, 1000 ms -> 60). When the clock reaches the due tick the timer posts one WM_TIMER to
// the thread owning its window (none while one is still waiting there) and re-arms from that tick.
// GetMessageW never moves the clock: a thread blocked in it wakes for posts, sends and timer messages that another
// thread's advanceClock or pump generates.
uint64_t clockTicks();
uint64_t ticksForMilliseconds(uint64_t ms);

// Manual mode: moves the clock forward by `ticks`, stopping at every tick where a timer falls due. At each stop
// the due timers post their WM_TIMER and the calling thread's queue is pumped (PeekMessageW + DispatchMessageW
// until empty), so timers of the caller's windows run, in time order, before this returns; a periodic timer runs
// once per interval passed. Timers of windows of other threads run when those threads pump.
void advanceClock(uint64_t ticks);

// Dispatches what waits in the calling thread's queue now, without moving the clock; answers how many messages
// were dispatched. A WM_QUIT stays in the queue.
size_t pumpMessages();

// Real-time mode, for tests that wait on other threads: while it runs, the clock follows the steady clock (one
// tick per 1/60 s of real time, never going back), due timers fire and the calling thread's queue is pumped; it
// sleeps on the window system's condition (waking for posts, sends, timers armed by other threads) between steps.
// pumpUntil answers as soon as `done()` is true (checked first, then after every message and at least every few
// milliseconds), dispatching nothing after it, and answers false when `timeout` passes first. pumpFor pumps for the
// whole duration.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
void pumpFor(std::chrono::milliseconds duration);

// ---- Timers, as tests see them
struct TimerInfo {
    HWND hwnd;
    UINT_PTR id;
    UINT requestedMs; // the interval SetTimer was asked for
    UINT effectiveMs; // after clamping
    uint64_t dueTick;
    bool pending; // a WM_TIMER waits in the owner's queue
};
std::vector<TimerInfo> timers();

// ---- Failure switches: each makes the next call of that kind fail once (and is then spent).
enum class Failure { RegisterClass, CreateWindow, SetTimer, ThreadSnapshot };
void failNext(Failure what);
void clearFailures();

// ---- Keys, for GetAsyncKeyState: `held` true presses the key (a press also sets the "pressed since the last
// query" bit), false releases it. tapKey presses and releases. resetKeys releases every key and clears the bits.
void setKeyState(int virtualKey, bool held);
void tapKey(int virtualKey);
void resetKeys();

// ---- System version seen by VerifyVersionInfoW; the default is 10.0 service pack 0.
void setWindowsVersion(DWORD major, DWORD minor, WORD servicePackMajor);
void resetWindowsVersion();

// ---- Windows: how often GetClassNameW/A were asked about the window (0 for a dead one).
size_t classNameReads(HWND hwnd);
// What a top-level window holding controls does with the focus across its activation, as a dialog does (DefDlgProcW
// calls it; a host's window of its own may call it from its procedure). The window core remembers, for each
// top-level window, the window inside it (or itself) that last took the focus; on WM_ACTIVATE that activates it, or
// WM_ENABLE that enables it while it is active and the focus is elsewhere, the focus goes back there while that
// window lives, shows and is enabled, else to the window itself. Activated while disabled it leaves the focus alone
// until it is enabled. True when it acted (the message needs no default processing).
bool keepFocusAcrossActivation(HWND window, UINT msg, WPARAM wParam);

// ---- Alerts: the responder answering every task dialog (TaskDialogIndirect), on the thread that shows it, and
// every alert window: a window of a modal loop titled as one answerAlertsTitled gave. An alert window shows its message
// above a row of buttons: the captioned controls of its lowest row are its buttons, the rightmost the default one,
// and the captions above them its message (joined by "\n").
// A dialog takes the next scripted answer, a button label; with no script left, or a label it has no button of, it
// gets its default button. An alert window is answered in its loop's first idle turn by a real click on that button
// (no button: its close box); its script may also say kAlertEnter, kAlertEscape or kAlertCloseBox, given as keys
// or the close box. Each dialog answered leaves a record, texts as UTF-8.
struct AlertRecord {
    std::string title;
    std::string message;
    std::vector<std::string> labels; // the buttons in order, the default first
    std::string answer;              // the label of the button chosen, else the scripted key or close box
    size_t debugMark = 0;            // debugOutputWritten() when it was recorded
};
inline constexpr char kAlertEnter[] = "key:Enter";
inline constexpr char kAlertEscape[] = "key:Escape";
inline constexpr char kAlertCloseBox[] = "close box";
// Adds a title to those of the windows answered as alerts: a test that has a plug-in's dialog answered so (by its
// default button, or the next scripted label) still has the host's own alerts shown inside it answered and recorded.
// Empty forgets every title, and then (as at the start) none is answered.
void answerAlertsTitled(const std::string& title);
void scriptAlertAnswers(const std::vector<std::string>& labels);
std::vector<AlertRecord> alerts();
// Forgets the records and what is left of the script.
void clearAlerts();

} // namespace win32sim

#if __has_include("win32sim_window.h")
#include "win32sim_window.h"
#endif
#if __has_include("win32sim_gdi.h")
#include "win32sim_gdi.h"
#endif
#if __has_include("win32sim_input.h")
#include "win32sim_input.h"
#endif
#if __has_include("win32sim_ole.h")
#include "win32sim_ole.h"
#endif
#if __has_include("win32sim_dialogs.h")
#include "win32sim_dialogs.h"
#endif
