// What tests read back about a window beyond the platform's own calls.
#include "win32_state.h"
#include "win32sim_backing.h"
#include "win32sim_window.h"
#include "windows.h"

#include <mutex>

using namespace win32impl;

// Each query holds the shared state's lock for the whole lookup and answers with a plain value, so
// no pointer to the window's record gets out. A handle that findWindow does not know gives the
// empty answer: default counts, a null font, false or zero.
win32sim::Invalidations win32sim::invalidations(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    return w ? Invalidations{w->invalidations, w->erasingInvalidations} : Invalidations{};
}

HFONT win32sim::fontSentTo(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    return w ? reinterpret_cast<HFONT>(w->fontSent) : nullptr;
}

bool win32sim::hasPixels(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    return w && w->backing != nullptr;
}

size_t win32sim::framesOwed(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    return w ? w->owedFrames.size() : 0;
}
