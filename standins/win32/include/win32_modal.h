// The stand-in's nested message loops (a modal dialog's RunModalLoop, a drag loop) meet the scripted responder
// here. Not part of the platform's interface: only the stand-in's own loops include it.
#pragma once

#include "win32_window.h"
#include "win32sim.h"

#include <cstddef>
#include <functional>

namespace win32 {

// Registers a nested loop for its lifetime; the last one made is the innermost. One per running loop, made on
// the loop's own stack.
//
// A loop calls idle() each time it finds its queue empty and, when that answers false, ends itself at once (a
// dialog with EndDialog(-1)). idle() runs the idle hooks, then, for the innermost loop, offers its window to the
// first step win32sim::onModal queued (a step answering true is consumed); an alert window gets the alert
// responder's answer instead and never a step. It answers false after 1,000 turns without a step consumed, once it
// has recorded the fault "modal loop never ended" with the window's title. The
// loop dispatches what a step posted before it asks again; idle() itself dispatches nothing and never moves the
// clock, so a loop that finds its queue still empty simply calls idle() again.
class Win32ModalLoop {
public:
    static constexpr int maxIdleTurns = 1000;

    explicit Win32ModalLoop(HWND window);
    ~Win32ModalLoop();
    Win32ModalLoop(const Win32ModalLoop&) = delete;
    Win32ModalLoop& operator=(const Win32ModalLoop&) = delete;

    HWND window() const { return window_; }
    bool idle();
    // Turns since a step was last consumed (or the loop began).
    int idleTurns() const { return idleTurns_; }
    bool faulted() const { return faulted_; }

private:
    HWND window_;
    int idleTurns_ = 0;
    int alertTurns_ = 0; // idle turns the alert responder took
    bool faulted_ = false;
};

// The alert responder's part in a loop's idle turn (win32_taskdialog.cpp): whether a loop's window is an alert the
// responder answers (a shown window titled as win32sim::answerAlertsTitled says), and its answer, given by the
// input a test's steps would give and recorded with the task dialogs' answers.
bool isAlertWindow(HWND window);
void answerAlertWindow(HWND window);
// The record of an alert window as the alert responder would make it (title, message, buttons), without an answer.
win32sim::AlertRecord alertRecordOf(HWND window);
// Adds the record of an alert answered by someone other than the alert responder (the scripted user).
void recordAlert(win32sim::AlertRecord record);
// How many alerts have been recorded.
size_t alertsRecorded();

// The dialog responder's part in the innermost loop's idle turn (win32_dialogs.cpp): true when it acted on the
// loop's window this turn (one scripted action, or its ending Escape). `stepsQueued`: onModal steps wait, so an
// unscripted window is theirs; `alertAnswered`: the alert responder has already answered the window.
// dialogLoopEnded closes the showing's record when the loop ends.
bool dialogResponderTurn(const Win32ModalLoop& loop, bool stepsQueued, bool alertAnswered);
void dialogLoopEnded(const Win32ModalLoop& loop);

// Hooks every loop's idle turn runs first, in the order added (screenshots, pending page loads...). Answers an id
// for removeModalIdleHook.
size_t addModalIdleHook(std::function<void()> hook);
void removeModalIdleHook(size_t id);

// The innermost running loop, or null.
Win32ModalLoop* innermostModalLoop();

} // namespace win32
