// What the two list widgets share about their native list control: its set-up at creation, its columns, and its
// rows' texts and selection.
#pragma once

#include "windows.h"

#include <cstdint>
#include <string>

namespace vkc::pui {

class Widget;

// Full-row selection and the plain-row background of `owner`.
void __prepareList(HWND list, const Widget* owner);
// The plain-row background of `owner` as the list's background.
void __applyListBackground(HWND list, const Widget* owner);
// Inserts column `c` titled `name`, `width` pixels wide (rounded), left-aligned.
void __insertListColumn(HWND list, int32_t c, const std::string& name, double width);
// Inserts row `index` showing `text` in its first column.
void __insertListRow(HWND list, int32_t index, const std::string& text);
// Selects and focuses, or clears, row `index` by program, so the control's report fires no value change; a row
// selected is scrolled into view. Nothing without a list.
void __selectListRow(HWND list, int32_t index, bool selected);

} // namespace vkc::pui
