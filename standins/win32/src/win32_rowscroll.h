// Vertical scrolling by rows, shared by the controls that show rows (list view, tree view). A class turns it on for
// its window and tells the range whenever its rows or its height change; GetScrollPos and SetScrollPos (SB_VERT)
// then read and move the first shown row, which the control reads back when it paints and hit-tests.
#pragma once

#include "win32_window.h"

namespace win32impl {

// Take the lock themselves; do nothing for a dead window.
void enableRowScroll(HWND hwnd);
// The highest first row: rows beyond those that fit (0 when all fit). The first row is cut into the new range.
void setRowScrollRange(HWND hwnd, int lastFirstRow);
// Cut into the range; answers the row now first. Invalidates nothing: the caller repaints as it needs.
int setFirstRow(HWND hwnd, int row);
// 0 for a window without row scrolling.
int firstRow(HWND hwnd);
// WM_MOUSEWHEEL's wParam as rows to scroll, Windows' default 3 a notch (SPI_GETWHEELSCROLLLINES): down is positive.
int wheelRows(WPARAM wParam);
// Scrolls by the wheel's rows; true when the first row moved (the caller repaints).
bool scrollByWheel(HWND hwnd, WPARAM wParam);

} // namespace win32impl
