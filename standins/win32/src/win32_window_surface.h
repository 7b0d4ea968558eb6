// The window side of a window's paint DC: shared between the window system and GDI. Window DCs are GDI's surface
// DCs (win32_gdi_surface.h) over the window's image.
#pragma once

#include "win32_gdi.h"
#include "win32_window.h"

namespace win32impl {

// Window side of BeginPaint (no GDI lock held): takes and validates the update area, makes a DC over the window's
// image clipped to it, erases when pending (the window procedure gets the DC) and fills the PAINTSTRUCT. Null for a
// dead window or a DC that could not be made; the update area is validated even then.
HDC beginWindowPaint(HWND hwnd, PAINTSTRUCT& paint);

} // namespace win32impl
