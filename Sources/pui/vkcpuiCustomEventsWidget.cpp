/*
 * Sorts each press of the mouse into a click or a drag for a control. An event first stores what
 * it brings, a point or modifiers, and then runs a hook that a subclass may override. Tracking
 * ties the events together: a press starts it when custom events are on, moves during it can turn
 * the state to drag, and the release ends it.
 */
#include "vkcpuiCustomEventsWidget.h"

#include "vkcpuiWidget.h"

namespace vkc::pui {

CustomEventsWidget::CustomEventsWidget(int32_t widgetType) : widgetType_(widgetType) {}

CustomEventsWidget::~CustomEventsWidget() {
    *life_ = false;
}

bool CustomEventsWidget::customEventsEnabled() const {
    return enabled_;
}

bool CustomEventsWidget::isTracking() const {
    return tracking_;
}

int32_t CustomEventsWidget::clickOrDragState() const {
    return clickOrDragState_;
}

int32_t CustomEventsWidget::modifiers() const {
    return modifiers_;
}

void CustomEventsWidget::mouseDown(const aip::Point& point, int32_t modifiers) {
    downPoint_ = point;
    currentPoint_ = point;
    modifiers_ = modifiers;
    // The hook may delete this object. The local copy keeps the flag readable after that, so no
    // member may be touched before it has been tested.
    const std::shared_ptr<bool> life = life_;
    onMouseDown();
    if (!*life)
        return;
    if (enabled_) {
        tracking_ = true;
        clickOrDragState_ = kNoClick;
    }
}

void CustomEventsWidget::mouseUp(int32_t modifiers) {
    modifiers_ = modifiers;
    if (!tracking_) {
        clickOrDragState_ = kClick;
    } else {
        // State 0 means that no tracked move left the down point, yet setCurrentPoint may have
        // changed the current one: down (10, 10) and current (12, 10) give a drag.
        if (clickOrDragState_ == kNoClick) {
            const bool still = downPoint_.x == currentPoint_.x && downPoint_.y == currentPoint_.y;
            clickOrDragState_ = still ? kClick : kDrag;
        }
        tracking_ = false;
    }
    onMouseUp();
}

void CustomEventsWidget::mouseMove(const aip::Point& point, int32_t modifiers) {
    currentPoint_ = point;
    modifiers_ = modifiers;
    if (tracking_) {
        // Once a drag, the state stays one even if the pointer comes back to the down point.
        if (clickOrDragState_ == kNoClick && (point.x != downPoint_.x || point.y != downPoint_.y))
            clickOrDragState_ = kDrag;
        onMouseDrag();
    } else {
        clickOrDragState_ = kNoClick;
        onMouseMove();
    }
}

bool CustomEventsWidget::isHovering() const {
    return hovering_;
}

void CustomEventsWidget::eventInfo(aip::Point& down, aip::Point& current, aip::Rect& frame) const {
    down = downPoint_;
    current = currentPoint_;
    const Widget* widget = dynamic_cast<const Widget*>(this);
    frame = widget ? widget->frame() : aip::Rect();
}

void CustomEventsWidget::setCustomEventsEnabled(bool enabled) {
    enabled_ = enabled;
}

// life_ and widgetType_ are left out: with a shared flag, the end of one widget would look like
// the end of the other.
void CustomEventsWidget::copyMouseStateFrom(const CustomEventsWidget& other) {
    enabled_ = other.enabled_;
    tracking_ = other.tracking_;
    hovering_ = other.hovering_;
    downPoint_ = other.downPoint_;
    currentPoint_ = other.currentPoint_;
    modifiers_ = other.modifiers_;
    clickOrDragState_ = other.clickOrDragState_;
}

bool CustomEventsWidget::onMouseDown() {
    return false;
}

bool CustomEventsWidget::onMouseUp() {
    return false;
}

bool CustomEventsWidget::onMouseMove() {
    return false;
}

bool CustomEventsWidget::onMouseDrag() {
    return false;
}

bool CustomEventsWidget::onDraw() {
    return false;
}

} // namespace vkc::pui
