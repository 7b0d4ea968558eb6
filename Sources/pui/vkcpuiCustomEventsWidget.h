// The mouse state a control reports for custom mouse events: presses, moves and releases with their points and
// modifier bits (1 Shift, 2 Alt, 4 Ctrl), whether a press ended as a click or a drag, and whether the pointer is
// over the control (which selects rollover pictures).
#pragma once

#include "vkcaipPoint.h"
#include "vkcaipRect.h"

#include <cstdint>
#include <memory>

namespace vkc::pui {

class CustomEventsWidget {
public:
    // Click-or-drag states.
    enum : int32_t { kNoClick = 0, kClick = 1, kDrag = 2 };

    explicit CustomEventsWidget(int32_t widgetType);
    CustomEventsWidget(const CustomEventsWidget&) = delete;
    CustomEventsWidget& operator=(const CustomEventsWidget&) = delete;
    virtual ~CustomEventsWidget();

    virtual bool customEventsEnabled() const;
    virtual bool isTracking() const;
    virtual int32_t clickOrDragState() const;
    virtual int32_t modifiers() const;
    // Down and current point become the point; with custom events on, tracking starts in state 0. A press hook
    // that deletes the widget ends it there.
    virtual void mouseDown(const aip::Point& point, int32_t modifiers);
    // Not tracking: a click. Tracking in state 0: a click when the pointer did not move, else a drag.
    virtual void mouseUp(int32_t modifiers);
    // While tracking, leaving the down point makes a drag; otherwise the state goes back to 0.
    virtual void mouseMove(const aip::Point& point, int32_t modifiers);
    virtual bool isHovering() const;
    // The down point, the current point and the widget's frame (all zero when this is no widget's part).
    virtual void eventInfo(aip::Point& down, aip::Point& current, aip::Rect& frame) const;
    virtual void setCustomEventsEnabled(bool enabled);
    // Takes over the other's whole mouse state (enabled, tracking, hovering, points, modifiers, click-or-drag
    // state) without running a hook: a copy of a widget then reports the events its source saw.
    void copyMouseStateFrom(const CustomEventsWidget& other);
    // Hooks run by the events above, and by a drawing control; nothing here.
    virtual bool onMouseDown();
    virtual bool onMouseUp();
    virtual bool onMouseMove();
    virtual bool onMouseDrag();
    virtual bool onDraw();

    // Written by the native control's move and leave steps.
    void setHovering(bool hovering) { hovering_ = hovering; }
    // Written by the native control when the pointer comes in, without the move hooks running.
    void setCurrentPoint(const aip::Point& point) { currentPoint_ = point; }
    void setModifiers(int32_t modifiers) { modifiers_ = modifiers; }
    const aip::Point& downPoint() const { return downPoint_; }
    const aip::Point& currentPoint() const { return currentPoint_; }
    int32_t widgetType() const { return widgetType_; }

private:
    // False once the widget is destroyed; a hook's caller keeps a copy to tell.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
    bool enabled_ = false;
    bool tracking_ = false;
    bool hovering_ = false;
    aip::Point downPoint_;
    aip::Point currentPoint_;
    int32_t modifiers_ = 0;
    int32_t widgetType_ = 0;
    int32_t clickOrDragState_ = kNoClick;
};

} // namespace vkc::pui
