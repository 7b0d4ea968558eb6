// The selection of a widget's edit control, shared by text fields and text views.
#pragma once

#include "vkcpuiWidget.h"

#include <cstdint>

namespace vkc::pui {

// The selection as (start, length) in the control's characters; false, the outputs untouched, unless the control
// exists and has the focus.
bool __editSelection(const Widget& widget, int32_t& start, int32_t& length);
// Focuses the widget, selects `length` characters from `start` and scrolls the caret into view.
void __setEditSelection(Widget& widget, int32_t start, int32_t length);

} // namespace vkc::pui
