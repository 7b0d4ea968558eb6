/*
 * Passes drawing, mouse, drag-and-drop and pop-up calls from a public handle to the platform
 * widget it holds. The class adds no fields, so settings, callbacks and event state are read from
 * and written to that widget, and handles sharing it see the same values. On the way in, public
 * points, rectangles, colours and fonts are turned into platform ones; on the way out, points and
 * panels are wrapped again. A typical use sets callbacks first, then reads the event state or
 * draws while one of them runs. Calls on an empty handle do nothing or return a neutral value.
 */
#include "vkccoreCustomWidget.h"

#include "vkcaipRect.h"
#include "vkccorePanel.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

// These public flags are tested directly against the platform's bits, so both sides have to use
// the same values. A new modifier must be added here too, or modifiers() will drop it.
constexpr int32_t kModifierBits[] = {kShiftModifier, kAltModifier, kControlModifier, kCommandModifier};

} // namespace

CustomWidget::CustomWidget(const Rect& frame) : __WidgetHandle(__makeWidget, rectImpl(frame)) {}

CustomWidget::~CustomWidget() = default;

void CustomWidget::invalidate() {
    if (pui::CustomWidget* widget = __platform())
        widget->invalidate();
}

int32_t CustomWidget::modifiers() const {
    const pui::CustomWidget* widget = __platform();
    if (!widget)
        return 0;
    // Read once, so the whole result describes a single moment.
    const int32_t bits = widget->modifiers();
    int32_t flags = 0;
    // Copies just the known bits. For example, 21 is 16 + 4 + 1 and gives 5, control and shift,
    // because 16 is not in the table.
    for (const int32_t bit : kModifierBits)
        if (bits & bit)
            flags |= bit;
    return flags;
}

bool CustomWidget::mouseEventInfo(Point& down, Point& current) const {
    const pui::CustomWidget* widget = __platform();
    // Returns before either output is written, so callers must check the result before using the
    // points.
    if (!widget)
        return false;
    aip::Point downPoint;
    aip::Point currentPoint;
    // The platform call fills in the frame along with the points; it is needed as an argument but
    // not passed on.
    aip::Rect frame;
    widget->eventInfo(downPoint, currentPoint, frame);
    down = wrapPoint(downPoint);
    current = wrapPoint(currentPoint);
    return true;
}

bool CustomWidget::isHovering() const {
    const pui::CustomWidget* widget = __platform();
    return widget && widget->isHovering();
}

// Null can mean an empty handle or whatever the widget itself answers when asked, so callers
// should test the pointer before using it. The other callback getters work the same way.
Callback* CustomWidget::mouseEnterCallback() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->mouseEnterCallback() : nullptr;
}

void CustomWidget::setMouseEnterCallback(const Callback& callback) {
    // Cloning happens inside the check, so no copy is made when there is no widget to take it. The
    // other callback setters follow this pattern, and a new one should too.
    if (pui::CustomWidget* widget = __platform())
        widget->setMouseEnterCallback(cloneCallback(callback));
}

Callback* CustomWidget::mouseMoveCallback() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->mouseMoveCallback() : nullptr;
}

void CustomWidget::setMouseMoveCallback(const Callback& callback) {
    if (pui::CustomWidget* widget = __platform())
        widget->setMouseMoveCallback(cloneCallback(callback));
}

Callback* CustomWidget::mouseLeaveCallback() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->mouseLeaveCallback() : nullptr;
}

void CustomWidget::setMouseLeaveCallback(const Callback& callback) {
    if (pui::CustomWidget* widget = __platform())
        widget->setMouseLeaveCallback(cloneCallback(callback));
}

// False also stands for an empty handle here and in the other yes-or-no getters, so it does not
// prove that the setting was turned off.
bool CustomWidget::takesFocusOnClick() const {
    const pui::CustomWidget* widget = __platform();
    return widget && widget->takesFocusOnClick();
}

void CustomWidget::setTakesFocusOnClick(bool takes) {
    if (pui::CustomWidget* widget = __platform())
        widget->setTakesFocusOnClick(takes);
}

Callback* CustomWidget::mouseDownCallback() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->mouseDownCallback() : nullptr;
}

void CustomWidget::setMouseDownCallback(const Callback& callback) {
    if (pui::CustomWidget* widget = __platform())
        widget->setMouseDownCallback(cloneCallback(callback));
}

Callback* CustomWidget::mouseDragCallback() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->mouseDragCallback() : nullptr;
}

void CustomWidget::setMouseDragCallback(const Callback& callback) {
    if (pui::CustomWidget* widget = __platform())
        widget->setMouseDragCallback(cloneCallback(callback));
}

Callback* CustomWidget::mouseUpCallback() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->mouseUpCallback() : nullptr;
}

void CustomWidget::setMouseUpCallback(const Callback& callback) {
    if (pui::CustomWidget* widget = __platform())
        widget->setMouseUpCallback(cloneCallback(callback));
}

bool CustomWidget::isDraggable() const {
    const pui::CustomWidget* widget = __platform();
    return widget && widget->isDraggable();
}

void CustomWidget::setDraggable(bool draggable) {
    if (pui::CustomWidget* widget = __platform())
        widget->setDraggable(draggable);
}

// An empty string comes back both for an empty handle and for a widget with no drag data set.
std::string CustomWidget::dragData() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->dragData() : std::string();
}

void CustomWidget::setDragData(const std::string& data) {
    if (pui::CustomWidget* widget = __platform())
        widget->setDragData(data);
}

bool CustomWidget::isDroppable() const {
    const pui::CustomWidget* widget = __platform();
    return widget && widget->isDroppable();
}

void CustomWidget::setDroppable(bool droppable) {
    if (pui::CustomWidget* widget = __platform())
        widget->setDroppable(droppable);
}

Callback* CustomWidget::dragOverCallback() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->dragOverCallback() : nullptr;
}

void CustomWidget::setDragOverCallback(const Callback& callback) {
    if (pui::CustomWidget* widget = __platform())
        widget->setDragOverCallback(cloneCallback(callback));
}

// An empty handle gives (0, 0), which looks the same as a real position at the origin.
Point CustomWidget::dragOverPoint() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? wrapPoint(widget->dragOverPoint()) : Point(0, 0);
}

Callback* CustomWidget::dropCallback() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->dropCallback() : nullptr;
}

void CustomWidget::setDropCallback(const Callback& callback) {
    if (pui::CustomWidget* widget = __platform())
        widget->setDropCallback(cloneCallback(callback));
}

std::string CustomWidget::droppedText() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->droppedText() : std::string();
}

// Falls back to (0, 0) just as dragOverPoint does, so the value alone does not show that a drop
// took place.
Point CustomWidget::dropPoint() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? wrapPoint(widget->dropPoint()) : Point(0, 0);
}

Panel* CustomWidget::popupPanel() const {
    const pui::CustomWidget* widget = __platform();
    // The platform panel is wrapped only when it exists, so callers get null rather than a handle
    // around nothing.
    pui::Panel* panel = widget ? widget->popupPanel() : nullptr;
    return panel ? wrapPanel(panel) : nullptr;
}

void CustomWidget::setPopupPanel(const Panel& panel) {
    pui::CustomWidget* widget = __platform();
    // The panel is unwrapped only if there is a widget to receive it. A handle without a platform
    // panel leaves the present pop-up attached; removing it takes clearPopupPanel.
    if (pui::Panel* platform = widget ? panelImpl(panel) : nullptr)
        widget->setPopupPanel(platform);
}

void CustomWidget::clearPopupPanel() {
    // Null is what detaches the panel. setPopupPanel never passes it on, so this is the one way to
    // do so here.
    if (pui::CustomWidget* widget = __platform())
        widget->setPopupPanel(nullptr);
}

void CustomWidget::showPopup(const Point& at) {
    if (pui::CustomWidget* widget = __platform())
        widget->showPopup(pointImpl(at));
}

void* CustomWidget::drawingContext() const {
    const pui::CustomWidget* widget = __platform();
    // The platform type is dropped, so the caller has to cast the pointer back to the platform's
    // own context type before drawing with it.
    return widget ? static_cast<void*>(widget->drawingContext()) : nullptr;
}

Callback* CustomWidget::drawCallback() const {
    const pui::CustomWidget* widget = __platform();
    return widget ? widget->drawCallback() : nullptr;
}

void CustomWidget::setDrawCallback(const Callback& callback) {
    if (pui::CustomWidget* widget = __platform())
        widget->setDrawCallback(cloneCallback(callback));
}

bool CustomWidget::drawsBackground() const {
    const pui::CustomWidget* widget = __platform();
    return widget && widget->drawsBackground();
}

void CustomWidget::setDrawsBackground(bool draws) {
    if (pui::CustomWidget* widget = __platform())
        widget->setDrawsBackground(draws);
}

void CustomWidget::setColor(const Color& color) {
    // The colour is kept by the platform widget, not the handle, so set it before the shapes it is
    // meant for.
    if (pui::CustomWidget* widget = __platform())
        widget->setColor(colorImpl(color));
}

void CustomWidget::drawLine(const Point& from, const Point& to) {
    if (pui::CustomWidget* widget = __platform())
        widget->drawLine(pointImpl(from), pointImpl(to));
}

void CustomWidget::drawRect(const Rect& rect, bool filled) {
    if (pui::CustomWidget* widget = __platform())
        widget->drawRect(rectImpl(rect), filled);
}

void CustomWidget::drawRoundedRect(const Rect& rect, double radius, bool filled) {
    if (pui::CustomWidget* widget = __platform())
        widget->drawRoundedRect(rectImpl(rect), radius, filled);
}

void CustomWidget::drawEllipse(const Rect& rect, bool filled) {
    if (pui::CustomWidget* widget = __platform())
        widget->drawEllipse(rectImpl(rect), filled);
}

void CustomWidget::drawPolygon(const std::vector<Point>& points, bool filled) {
    pui::CustomWidget* widget = __platform();
    // Stops before an empty array is handed over with a count of zero.
    if (!widget || points.empty())
        return;
    // The platform takes a pointer and a count, so the points are converted into one contiguous
    // array in the same order. That array lives only until this method returns.
    std::vector<aip::Point> platform;
    platform.reserve(points.size());
    for (const Point& point : points)
        platform.push_back(pointImpl(point));
    widget->drawPolygon(platform.data(), static_cast<uint32_t>(platform.size()), filled);
}

void CustomWidget::drawImage(const Point& at, int32_t id, double unused) {
    // Resource identifiers are 16-bit: a wider one would otherwise draw some other picture.
    if (id < 0 || id > 0xFFFF)
        return;
    // The range check makes this narrowing exact. Without it, 65537 would become 1 and -1 would
    // become 65535.
    if (pui::CustomWidget* widget = __platform())
        widget->drawImage(pointImpl(at), static_cast<uint16_t>(id), unused);
}

void CustomWidget::drawText(const Point& at, const std::string& text, const Font& font, double size) {
    // The text goes through unchanged; only the position and the font need converting.
    if (pui::CustomWidget* widget = __platform())
        widget->drawText(pointImpl(at), text, directImpl(font), size);
}

} // namespace vkc::core
