// A drawing surface: a plain child window that paints nothing of its own but runs the client's draw callback while
// it paints, with the window's device context as the drawing target. It reports the mouse as custom events, runs
// enter and leave callbacks, can fill its background in the interface colour, and can be dragged away as text.
#pragma once

#include "vkcaipColor.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiDraggableWidget.h"
#include "vkcpuiDroppableWidget.h"
#include "vkcpuiWidget.h"
#include "vkcpui__FireGuard.h"

class CDC;

namespace vkc::pui {

struct __PluginGlobals;

class CustomWidget : public Widget, public DraggableWidget, public DroppableWidget, public CustomEventsWidget {
public:
    // Custom events on, background filled, focus taken on a click, drawing colour black, no callbacks.
    explicit CustomWidget(const aip::Rect& frame);
    ~CustomWidget() override;

    // The same frame, text and flags with copies of the callbacks; not draggable, not droppable.
    Widget* clone() const override;

    // The draw callback (null: none); the widget takes over the one given, deleting the one it held.
    virtual core::Callback* drawCallback() const;
    virtual void setDrawCallback(core::Callback* callback);
    virtual core::Callback* mouseEnterCallback() const;
    virtual void setMouseEnterCallback(core::Callback* callback);
    virtual core::Callback* mouseLeaveCallback() const;
    virtual void setMouseLeaveCallback(core::Callback* callback);

    virtual bool drawsBackground() const { return drawsBackground_; }
    virtual void setDrawsBackground(bool draws) { drawsBackground_ = draws; }
    virtual bool takesFocusOnClick() const { return takesFocusOnClick_; }
    virtual void setTakesFocusOnClick(bool takes) { takesFocusOnClick_ = takes; }

    virtual const aip::Color& color() const { return color_; }
    virtual void setColor(const aip::Color& color) { color_ = color; }
    // The native window's device context while the draw callback runs; null otherwise.
    virtual CDC* drawingContext() const;

    // Each runs its callback, recording the widget as the one whose enter or leave callback runs, between the host
    // application context push and pop. False when none ran (none set, or it is running already).
    virtual bool fireMouseEnter();
    virtual bool fireMouseLeave();

    // Raised only while the draw callback runs.
    bool isPainting() const { return draw_.isFiring(); }
    // The native control's paint: records the widget as the one being drawn, sets the drawing colour to black and
    // runs the draw callback between the host application context push and pop, with `dc` as the drawing context.
    // Nothing while it runs already or without a callback or the interface layer. False only when the callback
    // destroyed the widget, which must then not be touched again.
    bool paintWith(CDC* dc);

    // Without a window nothing; else the native control under the window's view, then the font and the common
    // set-up.
    void create(Window* window) override;

private:
    CustomWidget(const CustomWidget& other);
    bool fireHook(__CallbackSlot& slot, Widget*& (__PluginGlobals::*record)());

    bool drawsBackground_ = true;
    bool takesFocusOnClick_ = true;
    aip::Color color_;
    CDC* drawingContext_ = nullptr;
    __CallbackSlot mouseEnter_;
    __CallbackSlot mouseLeave_;
    __CallbackSlot draw_;
};

} // namespace vkc::pui
