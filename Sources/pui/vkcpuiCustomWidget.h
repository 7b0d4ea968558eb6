// A drawing surface: a plain child window that paints nothing of its own but runs the client's draw callback while
// it paints, with the window's device context as the drawing target. It reports the mouse as custom events (enter,
// move, leave, down, drag, up), can fill its background in the interface colour, can be dragged away as text and
// take drops, and can open a pop-up showing working copies of a host panel's widgets.
#pragma once

#include "vkcaipColor.h"
#include "vkcaipPoint.h"
#include "vkcaipRect.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiDraggableWidget.h"
#include "vkcpuiDroppableWidget.h"
#include "vkcpuiWidget.h"
#include "vkcpui__FireGuard.h"

#include <cstdint>
#include <string>

class CDC;

namespace vkc::aip {
class Font;
}

namespace vkc::pui {

struct __PluginGlobals;
class Panel;

class CustomWidget : public Widget, public DraggableWidget, public DroppableWidget, public CustomEventsWidget {
public:
    // Custom events on, background filled, focus taken on a click, drawing colour black, no callbacks.
    explicit CustomWidget(const aip::Rect& frame);
    // Hides and deletes a pop-up still listed; deletes the callbacks.
    ~CustomWidget() override;

    // The same frame, text and inset with copies of the callbacks; not draggable, not droppable, the flags of a new
    // widget, no pop-up.
    Widget* clone() const override;
    // Both repaint without erasing, as `invalidate`.
    void redraw() override;
    void refresh() override;

    // Without a window nothing; else the native control under the window's view, then the font and the common
    // set-up.
    void create(Window* window) override;

    // With a native control: a repaint without erasing.
    virtual void invalidate();

    // Each callback slot holds one callback (null: none); a setter takes over the one given and deletes the one it
    // held unless it is the same object.
    virtual core::Callback* mouseEnterCallback() const;
    virtual void setMouseEnterCallback(core::Callback* callback);
    virtual core::Callback* mouseMoveCallback() const;
    virtual void setMouseMoveCallback(core::Callback* callback);
    virtual core::Callback* mouseLeaveCallback() const;
    virtual void setMouseLeaveCallback(core::Callback* callback);
    virtual core::Callback* mouseDownCallback() const;
    virtual void setMouseDownCallback(core::Callback* callback);
    virtual core::Callback* mouseDragCallback() const;
    virtual void setMouseDragCallback(core::Callback* callback);
    virtual core::Callback* mouseUpCallback() const;
    virtual void setMouseUpCallback(core::Callback* callback);
    // The native window's device context while the draw callback runs from a paint; null otherwise.
    virtual CDC* drawingContext() const;
    virtual core::Callback* drawCallback() const;
    virtual void setDrawCallback(core::Callback* callback);

    virtual bool drawsBackground() const { return drawsBackground_; }
    virtual void setDrawsBackground(bool draws) { drawsBackground_ = draws; }
    virtual bool takesFocusOnClick() const { return takesFocusOnClick_; }
    virtual void setTakesFocusOnClick(bool takes) { takesFocusOnClick_ = takes; }

    // Drawing, in the drawing colour, only while a paint runs the draw callback; coordinates are logical, scaled by
    // the widget's scale factor and rounded half away from zero. A rectangle's right and bottom edges are excluded.
    virtual void setColor(const aip::Color& color) { color_ = color; }
    // Both ends included.
    virtual void drawLine(const aip::Point& from, const aip::Point& to);
    // Filled, or a 1-pixel border inside the rectangle.
    virtual void drawRect(const aip::Rect& rect, bool filled);
    // Anti-aliased; the radius limited to half the width, then to half the height.
    virtual void drawRoundedRect(const aip::Rect& rect, double radius, bool filled);
    virtual void drawEllipse(const aip::Rect& rect, bool filled);
    // Not filled: the `count` - 1 segments joining the points in turn, left open.
    virtual void drawPolygon(const aip::Point* points, uint32_t count, bool filled);
    // The "PNGI" resource `id` at its own pixel size, its top-left at `at`; nothing for 0 or a resource that cannot
    // be read or decoded. The last argument is not used.
    virtual void drawImage(const aip::Point& at, uint16_t id, double unused);
    // One line from `at`, clipped at the widget's right and bottom edges, in the font's family (null: the system's)
    // at `size` points.
    virtual void drawText(const aip::Point& at, const std::string& text, const aip::Font* font, double size);

    // The host panel whose widgets the pop-up shows (not owned); null when none.
    virtual Panel* popupPanel() const;
    // Another panel (null allowed) discards a pop-up still listed; the pop-up is kept for the same panel.
    virtual void setPopupPanel(Panel* panel);
    // Opens the pop-up with its top-left `at` from the control's top-left on the screen, 8 lower; modal in a modal
    // dialog. Nothing without a native control.
    virtual void showPopup(const aip::Point& at);

    // Each runs its callback, recording the widget as the one whose enter or leave callback runs, between the host
    // application context push and pop. False when none ran (none set, or it is running already).
    virtual bool fireMouseEnter();
    virtual bool fireMouseLeave();

    // The custom-event hooks run the down, up, move and drag callbacks by the same rule.
    bool onMouseDown() override;
    bool onMouseUp() override;
    bool onMouseMove() override;
    bool onMouseDrag() override;
    // Runs the draw callback without a drawing context, so it draws nothing; a paint is what draws.
    bool onDraw() override;

    const aip::Color& color() const { return color_; }
    // Raised only while the draw callback runs.
    bool isPainting() const { return draw_.isFiring(); }
    // The native control's paint: records the widget as the one being drawn, sets the drawing colour to black and
    // runs the draw callback between the host application context push and pop, with `dc` as the drawing context.
    // Nothing while it runs already or without a callback or the interface layer. False only when the callback
    // destroyed the widget, which must then not be touched again.
    bool paintWith(CDC* dc);
    // The pop-up made by the last `showPopup`; null before, or once discarded or deleted elsewhere.
    BorderlessPanel* popup() { return popup_.get(); }

private:
    CustomWidget(const CustomWidget& other);
    bool fireHook(__CallbackSlot& slot, Widget*& (__PluginGlobals::*record)());
    // The device context while painting with a native control and a window; null when drawing must do nothing.
    CDC* drawTarget() const;
    // A pop-up still listed goes through its `dispose`; one deleted elsewhere is only forgotten.
    void discardPopup();

    bool drawsBackground_ = true;
    bool takesFocusOnClick_ = true;
    aip::Color color_;
    CDC* drawingContext_ = nullptr;
    Panel* popupPanel_ = nullptr;
    __PopupHold popup_;
    __CallbackSlot mouseEnter_;
    __CallbackSlot mouseMove_;
    __CallbackSlot mouseLeave_;
    __CallbackSlot mouseDown_;
    __CallbackSlot mouseDrag_;
    __CallbackSlot mouseUp_;
    __CallbackSlot draw_;
};

} // namespace vkc::pui
