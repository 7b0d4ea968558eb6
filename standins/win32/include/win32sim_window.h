// Controls of the window stand-in's pictures for tests. Framework code never includes this header.
#pragma once

#include "windows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace win32sim {

#ifndef CLR_INVALID
#define CLR_INVALID 0xFFFFFFFF
#endif

// A picture of a window: premultiplied ARGB32 pixels, row after row, (0, 0) the window's top-left corner.
class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // The colour at (x, y) as COLORREF with straight components; CLR_INVALID outside the picture.
    COLORREF pixel(int x, int y) const;
    // The raw premultiplied value (alpha in the top byte); 0 outside the picture.
    uint32_t argb(int x, int y) const;
    // How many pixels inside `rect` (cut to the picture) satisfy `ink`.
    size_t inkCount(const RECT& rect, const std::function<bool(COLORREF)>& ink) const;

    std::vector<uint32_t>& pixels() { return pixels_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

// Runs the paints the window and its children wait for (on the calling thread, which must own them), then composes
// the window's image with its visible children, bottom to top, each cut to its parent's client area. An empty
// picture for a dead window.
Image render(HWND hwnd);
// Writes the picture as PNG; false when it cannot be written.
bool writePng(const Image& image, const std::string& path);

// Test drawing through GDI's FillRect: fills `rect` (DC coordinates, right and bottom exclusive) with an opaque
// colour, cut to the DC's clip. False for a DC that is not a window's.
bool paintRect(HDC hdc, const RECT& rect, COLORREF colour);

// ---- Screen size, seen by GetSystemMetrics(SM_CXSCREEN / SM_CYSCREEN) and the desktop's rectangles; 1920 x 1080
// until set. A size not above 0 either way is refused (false, unchanged). Process-wide: a test that sets it resets it.
bool setScreenSize(int width, int height);
void resetScreenSize();

// ---- Per window, for as long as it lives: how often InvalidateRect or InvalidateRgn reached it (by any caller,
// the window's own procedure included), and how many of those asked to erase. Zeros for a dead window.
struct Invalidations {
    size_t count = 0;
    size_t erasing = 0;
};
Invalidations invalidations(HWND hwnd);
// The font the last WM_SETFONT sent to the window carried (SendMessageW, so CWnd::SetFont too), whether or not its
// procedure keeps it; null when none was sent or the window is dead. win32sim::fontFacts reads it.
HFONT fontSentTo(HWND hwnd);

// Called on the showing thread each time a top-level window that is not message-only goes from hidden to shown
// (ShowWindow, SetWindowPos with SWP_SHOWWINDOW, creation with WS_VISIBLE), once the showing and the activation it
// brings are done; render() there gives the picture after the paints the showing caused. Null removes it.
void setShowHook(std::function<void(HWND)> hook);

// The pointer's image as SetCursor last set it (by any window's WM_SETCURSOR handling); null until set. Compare it
// with LoadCursorW(nullptr, IDC_...).
HCURSOR currentCursor();

} // namespace win32sim
