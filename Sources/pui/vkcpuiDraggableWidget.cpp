/*
 * Keeps a flag and a text for dragging; the two are independent, so setting the text does not make
 * a control draggable.
 */
#include "vkcpuiDraggableWidget.h"

namespace vkc::pui {

DraggableWidget::~DraggableWidget() = default;

bool DraggableWidget::isDraggable() const {
    return draggable_;
}

void DraggableWidget::setDraggable(bool draggable) {
    draggable_ = draggable;
}

std::string DraggableWidget::dragData() const {
    return dragData_;
}

void DraggableWidget::setDragData(const std::string& data) {
    dragData_ = data;
}

} // namespace vkc::pui
