// Input and the scripted responder of nested loops, for tests. Framework code never includes this header.
//
// Input is posted to the queue of the thread owning the window it reaches, as Windows does, and runs when that
// thread pumps (win32sim::pumpMessages, advanceClock, or a nested loop such as a modal dialog's). Mouse input goes
// to the window holding the capture, else to the deepest visible window under the pointer (topmost first, children
// before their parent, disabled children skipped); over a disabled top-level window, the non-client area or no
// window at all it is dropped. The clock never moves by itself: a double click needs its second press within
// GetDoubleClickTime() (500 ms of win32sim's clock) and inside a box of SM_CXDOUBLECLK x SM_CYDOUBLECLK (4 px)
// around the first, on a window whose class has CS_DBLCLKS.
#pragma once

#include "windows.h"

#include <functional>
#include <string>
#include <vector>

namespace win32sim {

enum class MouseButton { Left, Right, Middle };

// Modifier keys held, as setModifiers takes them.
enum Modifier : unsigned { NoModifiers = 0, Shift = 1, Alt = 2, Ctrl = 4 };

// ---- Mouse
// Moves the pointer to a screen point; the window under it (or the capture) gets WM_MOUSEMOVE, also when the point
// did not change. A tracked window the pointer left gets its WM_MOUSELEAVE.
void mouseMove(POINT screenPoint);
// Presses or releases a button where the pointer is; a press on a window of an inactive top-level window activates
// that window first. A press on no window at all stands for a click into another application: it activates the
// outside window (below) when one is set, so the windows of this one lose the activation.
void mouseDown(MouseButton button = MouseButton::Left);
void mouseUp(MouseButton button = MouseButton::Left);
// Turns the wheel by `delta` (WHEEL_DELTA a notch, positive away from the user) where the pointer is: WM_MOUSEWHEEL
// goes to the window holding the capture, else to the focus window, else to the active one.
void mouseWheel(int delta);
// Moves to the client point of `hwnd`, presses and releases. False, with nothing posted, when input at that point
// would not reach `hwnd` (hidden, covered, disabled, dead) and no capture leads it there.
bool click(HWND hwnd, POINT clientPoint, MouseButton button = MouseButton::Left);
// Two clicks at the same point and clock time: down, up, double click, up with CS_DBLCLKS, else two clicks.
bool doubleClick(HWND hwnd, POINT clientPoint, MouseButton button = MouseButton::Left);
// The window a press on no window activates (the host sets its main window); null: such a press activates nothing.
// Forgotten when that window is destroyed.
void setOutsideWindow(HWND hwnd);
HWND outsideWindow();
// A left click at a screen point that no window covers; false (nothing pressed) when every point of the screen is
// covered by a visible window.
bool clickOutside();
POINT cursorPos();

// ---- Keyboard. Keys go to the focus window, else (as WM_SYS...) to the active window, else nowhere. Alt held
// (or VK_MENU itself, or F10) makes WM_SYSKEYDOWN/UP. Presses and releases also move GetAsyncKeyState's table.
void keyDown(int virtualKey);
void keyUp(int virtualKey);
// Each character as a key press TranslateMessage turns into WM_CHAR: "\r" or "\n" Enter, "\t" Tab, "\b" Backspace,
// "\x1b" Escape, anything else VK_PACKET with the UTF-16 unit.
void typeText(const std::string& utf8);
// Presses and releases Shift, Ctrl and Alt so that exactly `modifiers` (a Modifier combination) are held.
void setModifiers(unsigned modifiers);
// The Modifier combination held now, however it came to be held (keyDown, setModifiers, setKeyState).
unsigned heldModifiers();

// ---- The responder of nested loops (modal dialogs, drag loops)
// Queues a step for an idle turn of the innermost nested loop: the loop's window is offered to the first step left
// each turn; true consumes it, false keeps it for the next turn. Steps act through the input above and the helpers
// below; the loop dispatches what they post before its next idle turn. The clock stands still meanwhile unless a
// step moves it (advanceClock).
void onModal(std::function<bool(HWND)> step);
size_t modalStepsLeft();
void clearModalSteps();
// The middle of the part of the window's client area a user sees: what its parents' client areas (a captioned
// window's frame and caption stand outside its own) and the screen leave of it, in its client coordinates; false
// when nothing of it is left.
bool visibleCentre(HWND hwnd, POINT& clientPoint);
// That part itself, in the window's client coordinates; false when nothing of the window is left.
bool visiblePart(HWND hwnd, RECT& clientRect);
// A real click at the centre of the visible part of the visible, enabled descendant of `hwnd` whose window text is
// `caption` (UTF-8; mnemonic '&'s are ignored); false when there is none or the click would not reach it.
bool clickButton(HWND hwnd, const std::string& caption);
// What there is to click in `hwnd` instead of a caption it lacks, for a step's failure: `the enabled controls are
// "OK", "Cancel"` (the captions clickButton finds, mnemonic '&'s taken out, in creation order, each once; a field's
// text is none), or `it has no enabled control`.
std::string enabledControlsNote(HWND hwnd);
// Key down and up, posted as keyDown/keyUp do.
void pressKey(int virtualKey);
// A key as a user names it, with the modifiers the name holds down for it and released after (those held before
// stay held): "Tab", "Shift+Tab",
// "Left", "Right", "Up", "Down", "Home", "End", "Space", "Enter", "Escape", "Backspace", "Delete", or "Alt+" and one
// letter or digit ("Alt+s"). False, nothing pressed, for another name.
bool pressNamedKey(const std::string& name);
bool isKeyName(const std::string& name);
// Posts WM_CLOSE; false for a dead window.
bool closeWindow(HWND hwnd);

// After 1,000 idle turns of the innermost loop without a step consumed, the loop records the fault
// "modal loop never ended" with its window's title (UTF-8) and ends itself (a dialog with EndDialog(-1)).
struct ModalFault {
    std::string message;
    std::string title;
};
std::vector<ModalFault> modalFaults();
void clearModalFaults();
// How many nested loops run now (innermost last made).
size_t modalDepth();

// Releases every button and key, forgets tracking, double-click history and the pointer's window; the pointer
// stays where it is.
void resetInput();

} // namespace win32sim
