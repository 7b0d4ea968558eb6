// The dialog responder: a scripted user answering the windows of nested loops (modal dialogs, alert windows) by
// real input, for tests and the simulated host. Framework code never includes this header.
//
// Scripts are queued per window title, one per showing, in order. A loop's window whose title has a script (or
// has had one since the last clearDialogScripts, or any window while answerUnscriptedDialogs is on) is answered
// by the responder: on each idle turn of the innermost loop it runs one action of its script, through the input
// of win32sim_input.h, and the loop dispatches what that posted before its next turn. Such a window takes no
// onModal steps while it has actions left. When its script is used up (or it had none left at its showing) and it
// is still shown, a dialog is ended by the Escape key, recorded as the responder's own `key Escape`; an alert
// window is handed to the alert responder, which answers it by its default button (see win32sim.h).
//
// Actions, as scriptDialog takes them:
//   "click:CAPTION"  a left click on the visible, enabled button or check box with that caption (clickButton)
//   "type:TEXT"      TEXT typed key by key (typeText); a byte 8 or the two characters \b are a Backspace
//   "key:NAME"       one key pressed and released, as pressNamedKey names it (Enter, Escape, Tab, Shift+Tab, the
//                    arrows, Space, Alt+LETTER ...; Delete types nothing)
//   "hold:Alt"       Alt down in the key state (GetAsyncKeyState) until the script ends
//   "snap"           the snapshot handler called with the window, as it shows now
#pragma once

#include "windows.h"

#include <functional>
#include <string>
#include <vector>

namespace win32sim {

// Queues one script for the next showing of a window titled `title` (UTF-8) not yet scripted; a later call for
// the same title queues the script of the showing after it.
void scriptDialog(const std::string& title, const std::vector<std::string>& actions);
// Scripts not yet taken by a showing, for `title`.
size_t dialogScriptsLeft(const std::string& title);
// Forgets every queued script and which titles were scripted; releases a key held by hold:Alt.
void clearDialogScripts();
// On: every window of a nested loop that no onModal step is queued for is answered (unscripted: ended by
// Escape, or by its default button for an alert). Off (the start): only titles given to scriptDialog.
void answerUnscriptedDialogs(bool on);

// Whether `action` is one of the forms above; when not, `*error` (if given) says why, e.g.
// "unknown action \"jump:x\"" or "unknown key \"Space\"".
bool isDialogAction(const std::string& action, std::string* error = nullptr);

// The `snap` action's work: called with the window on the loop's thread (the host writes its picture). Without
// a handler a snap does nothing and is recorded as a failure. An empty function removes the handler.
void setSnapHandler(std::function<void(HWND)> handler);

// One child control of a showing window, as it was when the responder first saw it.
struct DialogControl {
    std::string className; // the window class; the system's as Windows spells them: "Button", "Static", "Edit"...
    std::string caption;   // the window text, UTF-8
    RECT frame;            // in the client coordinates of the showing window
    bool visible;
    bool enabled;
    bool focused;
    // A check box's or radio button's state as it answers BM_GETCHECK: BST_UNCHECKED, BST_CHECKED or
    // BST_INDETERMINATE; -1 for every other control.
    int check;
};

// One showing of a window the responder answered, texts as UTF-8.
struct DialogShowing {
    std::string title;
    bool alert = false; // an alert window (its title is the alert responder's)
    SIZE clientSize{};  // the window's client area when first seen
    // The texts of the visible labels in creation order: static controls, and owner-drawn buttons whose picture
    // shows no box (no push button's frame, no check box's mark).
    std::vector<std::string> labels;
    // Every control in creation order: the descendants of the window, leaving out plain windows that only hold
    // others (a dialog's view).
    std::vector<DialogControl> controls;
    std::vector<std::string> actions; // as run and printed: snap, type "90", key Escape, hold Alt, click "OK"
    // Actions that could not act, each saying what there was instead, e.g. "click \"Nope\": no enabled control; the
    // enabled controls are \"OK\", \"Cancel\"".
    std::vector<std::string> failures;
    std::vector<std::string> scriptLeft; // actions not run because the window ended first
    std::string answer;                  // the last action run before the window ended (empty: none ran)
    bool ended = false;                  // its loop has ended
    size_t debugMark = 0;                // debugOutputWritten() when its loop ended
};
std::vector<DialogShowing> dialogShowings();
void clearDialogShowings();

// "dialog: TITLE [LABEL | LABEL] -> ACTION, ACTION", carriage returns and line feeds written as \r and \n.
std::string dialogLine(const DialogShowing& showing);

// The window's text (a dialog's title, a control's caption) as UTF-8; empty for none or a dead window.
std::string windowCaption(HWND hwnd);

} // namespace win32sim
