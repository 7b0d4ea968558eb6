// The creation hook's side inside the window system.
#pragma once

#include "win32_controls.h"

namespace win32impl {

// Runs the calling thread's WH_CBT hooks for a window that has its handle and has had no message yet; true when a
// hook refuses the window.
bool runCreateHooks(HWND hwnd, CREATESTRUCTW* cs);

} // namespace win32impl
