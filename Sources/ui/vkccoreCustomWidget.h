// The public drawing surface with custom mouse events. The application draws from inside its draw callback (the
// drawing operations do nothing elsewhere), reads the mouse state from inside its mouse callbacks, and can attach a
// host panel whose widgets pop up next to the widget.
#pragma once

#include "vkccoreCallback.h"
#include "vkccoreColor.h"
#include "vkccoreFont.h"
#include "vkccorePoint.h"
#include "vkccoreRect.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiCustomWidget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::core {

class Panel;

// The keys held during a mouse event, as `CustomWidget::modifiers` gives them.
enum MouseModifiers : int32_t {
    kShiftModifier = 1,
    kAltModifier = 2,
    kControlModifier = 4,
    // Never reported on Windows.
    kCommandModifier = 8,
};

class CustomWidget : public __WidgetHandle<CustomWidget, pui::CustomWidget> {
public:
    CustomWidget() = default;
    CustomWidget(const CustomWidget& other) = default;
    // Custom events on, background filled, focus taken on a click, no callbacks.
    explicit CustomWidget(const Rect& frame);
    ~CustomWidget() override;

    using __WidgetHandle::operator=;

    // A repaint without erasing.
    virtual void invalidate();
    // The keys held during the event being reported.
    virtual int32_t modifiers() const;
    // The press point and the current point of the event being reported; false, both untouched, when empty.
    virtual bool mouseEventInfo(Point& down, Point& current) const;
    virtual bool isHovering() const;

    // Callback getters answer the widget's own copy; setters give it a copy of the one given.
    virtual Callback* mouseEnterCallback() const;
    virtual void setMouseEnterCallback(const Callback& callback);
    virtual Callback* mouseMoveCallback() const;
    virtual void setMouseMoveCallback(const Callback& callback);
    virtual Callback* mouseLeaveCallback() const;
    virtual void setMouseLeaveCallback(const Callback& callback);
    virtual bool takesFocusOnClick() const;
    virtual void setTakesFocusOnClick(bool takes);
    virtual Callback* mouseDownCallback() const;
    virtual void setMouseDownCallback(const Callback& callback);
    virtual Callback* mouseDragCallback() const;
    virtual void setMouseDragCallback(const Callback& callback);
    virtual Callback* mouseUpCallback() const;
    virtual void setMouseUpCallback(const Callback& callback);

    virtual bool isDraggable() const;
    virtual void setDraggable(bool draggable);
    // What a drag carries; the widget's text when empty.
    virtual std::string dragData() const;
    virtual void setDragData(const std::string& data);
    virtual bool isDroppable() const;
    virtual void setDroppable(bool droppable);
    virtual Callback* dragOverCallback() const;
    virtual void setDragOverCallback(const Callback& callback);
    // Meaningful inside the drag-over callback.
    virtual Point dragOverPoint() const;
    virtual Callback* dropCallback() const;
    virtual void setDropCallback(const Callback& callback);
    // Meaningful inside the drop callback.
    virtual std::string droppedText() const;
    virtual Point dropPoint() const;

    // A new handle of the panel whose widgets pop up; null when none.
    virtual Panel* popupPanel() const;
    // Nothing for a handle that holds no host panel.
    virtual void setPopupPanel(const Panel& panel);
    virtual void clearPopupPanel();
    // Opens the pop-up `at` from the widget's top-left on the screen, 8 lower.
    virtual void showPopup(const Point& at);

    // The platform drawing context while the draw callback runs; null otherwise.
    virtual void* drawingContext() const;
    virtual Callback* drawCallback() const;
    virtual void setDrawCallback(const Callback& callback);
    virtual bool drawsBackground() const;
    virtual void setDrawsBackground(bool draws);
    // The colour of what is drawn next; black at the start of every draw callback.
    virtual void setColor(const Color& color);
    virtual void drawLine(const Point& from, const Point& to);
    virtual void drawRect(const Rect& rect, bool filled);
    virtual void drawRoundedRect(const Rect& rect, double radius, bool filled);
    virtual void drawEllipse(const Rect& rect, bool filled);
    // Not filled: the segments joining the points in turn, left open. Nothing for no points.
    virtual void drawPolygon(const std::vector<Point>& points, bool filled);
    // The plug-in's PNG resource `id` at its own size; nothing for an identifier outside 0 to 65535. The last
    // argument is not used.
    virtual void drawImage(const Point& at, int32_t id, double unused);
    virtual void drawText(const Point& at, const std::string& text, const Font& font, double size);
};

} // namespace vkc::core
