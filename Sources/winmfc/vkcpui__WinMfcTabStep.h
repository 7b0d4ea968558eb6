// The Tab key in a control that takes keys itself (a text field, a combo box's edit field): the focus moves along the
// owner's tab order when it has one, else to the view's next or previous tab stop.
#pragma once

#include "windows.h"

namespace vkc::pui {

class Widget;
class Window;

// Moves the focus on from `from`, the owner's control in `window`.
void __tabFrom(Widget& owner, Window& window, HWND from, bool backwards);

} // namespace vkc::pui
