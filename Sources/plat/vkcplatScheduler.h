// Runs callbacks once, after a delay, on the main thread: a hidden message-only window owned by the main thread
// carries one Windows timer per scheduled callback, and the host's own message loop dispatches them. Scheduling and
// cancelling may happen on any thread: only the window's thread may arm its timers, so another thread posts the
// arming to the window.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace vkc::utils {
class Callback;
}

namespace vkc::plat {

// Null until createHiddenWindow succeeds. Worker threads read it, so it is atomic; readers that borrow it for a
// device context do nothing while it is null.
extern std::atomic<HWND> hiddenWindowHandle;

// Registers the class and creates the window once, on the main thread; a failure leaves the handle null quietly.
void createHiddenWindow();

LRESULT CALLBACK hiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Takes over `callback` in every case: it runs once on the main thread after `delaySeconds` and is deleted, or it
// is deleted at once when nothing could be scheduled (then 0 is returned). A delay within 1e-6 of 0, or NaN, means
// 1 ms; a negative delay counts by its magnitude; delays beyond 0x7FFFFFFF ms are cut to that.
uint32_t scheduleCallback(vkc::utils::Callback* callback, double delaySeconds);

void CALLBACK scheduledCallbackTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);

// True only when a pending callback was taken out (and deleted) unrun.
bool cancelScheduledCallback(uint32_t timerId);

} // namespace vkc::plat
