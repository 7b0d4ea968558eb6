// What a window's image is made of, for the tests of the window stand-in. Framework code never includes this header.
#pragma once

#include "windows.h"

#include <cstddef>

namespace win32sim {

// Whether the window has an image of its own yet: it gets one when first drawn on (a DC over it, a paint) or
// composed into a picture, and loses it when its size changes. False for a dead window.
bool hasPixels(HWND hwnd);

// How many default frames wait to be drawn into the window's image when its pixels are first used; 0 for a dead
// window.
size_t framesOwed(HWND hwnd);

} // namespace win32sim
