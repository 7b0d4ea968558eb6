// What a window's device context draws into: shared between the window system and GDI.
#pragma once

#include "win32_gdi.h"
#include "win32_window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace win32impl {

// A window DC's target: the window's image (premultiplied ARGB32, `width` pixels a row), where the DC's (0, 0)
// lies in it, and the part of it drawing may reach, both in image coordinates. The pixels stay alive while held.
struct WindowSurface {
    std::shared_ptr<std::vector<uint32_t>> pixels;
    int width = 0;
    int height = 0;
    POINT origin{};
    RECT clip{};
};
// False for a DC that is not a window's (memory DCs, dead handles).
bool windowDcSurface(HDC hdc, WindowSurface& out);

// Window side of BeginPaint/EndPaint (no GDI lock held): erases when pending, fills the PAINTSTRUCT's update
// rectangle, validates, and ties the DC to the window's client area clipped to that rectangle.
void beginWindowPaint(HWND hwnd, HDC hdc, PAINTSTRUCT& paint);
void endWindowDc(HDC hdc);

// GDI side (win32_gdi_font.cpp): a DC for a window with the stock font selected, and its release; the release
// answers false for a DC that is not that window's.
HDC newDeviceContext(HWND hwnd);
bool deleteDeviceContext(HWND hwnd, HDC hdc);

} // namespace win32impl
