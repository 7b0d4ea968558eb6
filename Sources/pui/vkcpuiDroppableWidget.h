// A control as the target of a text drag: the callbacks for a drag hovering over it and for text dropped on it,
// with the point (and the text) they may read while they run.
#pragma once

#include "vkcaipPoint.h"
#include "vkcpui__FireGuard.h"

#include <string>

namespace vkc::pui {

class DroppableWidget {
public:
    DroppableWidget() = default;
    DroppableWidget(const DroppableWidget&) = delete;
    DroppableWidget& operator=(const DroppableWidget&) = delete;
    // Deletes the callbacks it holds.
    virtual ~DroppableWidget();

    virtual bool isDroppable() const;
    virtual void setDroppable(bool droppable);
    virtual core::Callback* dragOverCallback() const;
    // Takes over the callback (null allowed).
    virtual void setDragOverCallback(core::Callback* callback);
    // The hovering point while the drag-over callback runs; (0, 0) otherwise.
    virtual aip::Point dragOverPoint() const;
    // Nothing while it runs on this widget, for a disabled widget or without a callback; else runs the callback in
    // the host's application context with the point readable.
    virtual void fireDragOver(const aip::Point& point);
    virtual core::Callback* dropCallback() const;
    virtual void setDropCallback(core::Callback* callback);
    // The dropped text and its point while the drop callback runs; "" and (0, 0) otherwise.
    virtual std::string droppedText() const;
    virtual aip::Point dropPoint() const;
    // As `fireDragOver`, with the text and the point readable while the callback runs.
    virtual void fireDrop(const std::string& text, const aip::Point& point);

protected:
    // Whether the drop callback runs now on this widget.
    bool dropRunning() const { return drop_.isFiring(); }

private:
    bool droppable_ = false;
    aip::Point dragOverPoint_;
    __CallbackSlot dragOver_;
    std::string droppedText_;
    aip::Point dropPoint_;
    __CallbackSlot drop_;
};

} // namespace vkc::pui
