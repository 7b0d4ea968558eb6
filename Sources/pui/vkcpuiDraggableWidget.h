// What a control offers as the source of a text drag: whether it may be dragged and the text it carries.
#pragma once

#include <string>

namespace vkc::pui {

class DraggableWidget {
public:
    DraggableWidget() = default;
    DraggableWidget(const DraggableWidget&) = delete;
    DraggableWidget& operator=(const DraggableWidget&) = delete;
    virtual ~DraggableWidget();

    virtual bool isDraggable() const;
    virtual void setDraggable(bool draggable);
    // Empty when none was set; the controls then drag what they show.
    virtual std::string dragData() const;
    virtual void setDragData(const std::string& data);

private:
    bool draggable_ = false;
    std::string dragData_;
};

} // namespace vkc::pui
