// How a window DC comes to draw on a window's backing image: the window code makes a DC over the surface, GDI draws
// on it, and the window code releases it.
#pragma once

#include "win32_gdi.h"

#include <cairo.h>

namespace win32impl {

// A DC drawing on `surface` (referenced while the DC lives), logical (0, 0) at `origin` in surface pixels, limited
// to `clip` (surface pixels; null: the whole surface). It starts with the stock font, white brush and black pen.
HDC createSurfaceDC(HWND hwnd, cairo_surface_t* surface, POINT origin, const RECT* clip);
// False for a dead DC or one createSurfaceDC did not make; with `owner`, also for a DC made for another window.
bool deleteSurfaceDC(HDC hdc);
bool deleteSurfaceDC(HDC hdc, HWND owner);
// The window a DC made by createSurfaceDC was made for; null for any other DC.
HWND surfaceWindow(HDC hdc);
// The surface a DC draws on (a memory DC: its bitmap's, also given in `bitmap`), not referenced; null for a dead DC
// or none.
cairo_surface_t* surfaceOf(HDC hdc, POINT* origin, RECT* clip, HBITMAP* bitmap = nullptr);
// A DC's own clip (surface pixels) and whether it has one, to put back after drawing clipped for a while (the way
// SaveDC and RestoreDC would); false for a dead DC.
bool dcClip(HDC hdc, RECT& clip, bool& has);
void setDcClip(HDC hdc, const RECT& clip, bool has);
// The surface of a bitmap, not referenced; null for anything else.
cairo_surface_t* bitmapSurface(HBITMAP bitmap);
// Around outside drawing on a bitmap's surface: brings in what the caller wrote into a section's bits, and writes the
// result back (a 24-bit section keeps its bits apart from the surface).
void syncBitmapIn(HBITMAP bitmap);
void syncBitmapOut(HBITMAP bitmap);

} // namespace win32impl
