// A platform widget for tests of the widget base, the event parts and windows: its kind's type code is the test's
// choice, it carries every event part and the text style, and its native control is a plain child window of MFC's
// default class (WS_CHILD | WS_VISIBLE) that hands mouse moves, leaves, presses and releases to it through the
// controls' shared mouse routing, as the real controls do.
#pragma once

#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiDraggableWidget.h"
#include "vkcpuiDroppableWidget.h"
#include "vkcpuiTextWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "windows.h"

#include <cstdint>
#include <string>

namespace vkctest {

class WidgetDouble : public vkc::pui::TextWidget,
                     public virtual vkc::pui::Widget,
                     public vkc::pui::ClickWidget,
                     public vkc::pui::ValueChangedWidget,
                     public vkc::pui::ValueChangingWidget,
                     public vkc::pui::CustomEventsWidget,
                     public vkc::pui::DraggableWidget,
                     public vkc::pui::DroppableWidget {
public:
    // The native control's style: a visible child window and nothing else.
    static constexpr DWORD kControlStyle = 0x50000000;

    explicit WidgetDouble(int32_t type, const vkc::aip::Rect& frame = vkc::aip::Rect(10, 10, 80, 20),
                          const std::string& text = "");
    ~WidgetDouble() override;

    // A copy of kind, frame and text, with no native control and a control identifier of its own.
    Widget* clone() const override;
    // Makes the native control on the window's view (a control left from an earlier placement is deleted first),
    // applies the font, runs the common part and marks the widget created.
    void create(vkc::pui::Window* window) override;

    // How many native controls `create` has made.
    int creations = 0;
};

} // namespace vkctest
