// Tooltips: every control reports its pointer moves and leaves here; a pointer resting 1.0 s over a widget with
// tooltip text shows the shared tooltip window below the cursor.
#pragma once

#include "vkcaipPoint.h"
#include "vkcpuiWidget.h"

namespace vkc::pui {

// Cancels the widget's waiting tooltip and, when it has tooltip text and the tooltip window is hidden, queues a
// new one at the cursor 20 pixels lower, shown after 1.0 s. Null does nothing.
void tooltipOnMouseMove(Widget* widget);
// Cancels the widget's waiting tooltip and hides the tooltip window. Null does nothing.
void tooltipOnMouseLeave(Widget* widget);
// The widget leaves its window or is destroyed: when the tooltip window shows its text, the window is hidden and
// forgets it. Null does nothing.
void tooltipWidgetGone(Widget* widget);
// The display step of a queued tooltip: marks it done; unless it was done or cancelled already or its widget is
// gone, sizes the tooltip window to the widget's text (wrapped at 300 pixels, plus 12 by 8), places it at the
// queued point kept inside the screen's right edge and shows it without activating it.
void showTooltip(Widget::_TooltipDataWin& request);
// The mouse cursor in screen coordinates (negative on a monitor left of or above the primary one).
aip::Point cursorScreenPoint();

} // namespace vkc::pui
