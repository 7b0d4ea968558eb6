/*
 * Runs the drag-over and drop callbacks, publishing the point and text as members only while a
 * callback runs. Each fire method checks its guards, stores the values, arms a scope object that
 * resets them, then fires. The callback takes no arguments here, so it reads the values through
 * the getters.
 */
#include "vkcpuiDroppableWidget.h"

#include "vkcpuiWidget.h"

#include <functional>
#include <memory>

namespace vkc::pui {

namespace {

// Drops are offered to enabled widgets only; a mix-in that is no widget's part counts as enabled.
bool takesDrops(const DroppableWidget* self) {
    // A cross-cast from the mix-in to its sibling base, resolved on the complete object; it gives
    // null when that object is no Widget.
    const Widget* widget = dynamic_cast<const Widget*>(self);
    return !widget || widget->isEnabled();
}

// Resets what the callback could read once it returned or threw; nothing when it destroyed the widget.
class AfterFire {
public:
    // Sharing the life record keeps its flag readable even after the slot is gone with its widget.
    AfterFire(const __CallbackSlot& slot, std::function<void()> reset) : life_(slot.life()), reset_(std::move(reset)) {}
    AfterFire(const AfterFire&) = delete;
    AfterFire& operator=(const AfterFire&) = delete;
    ~AfterFire() {
        if (life_->alive)
            reset_();
    }

private:
    std::shared_ptr<const __CallbackSlot::Life> life_;
    std::function<void()> reset_;
};

} // namespace

DroppableWidget::~DroppableWidget() = default;

bool DroppableWidget::isDroppable() const {
    return droppable_;
}

void DroppableWidget::setDroppable(bool droppable) {
    droppable_ = droppable;
}

core::Callback* DroppableWidget::dragOverCallback() const {
    return dragOver_.get();
}

void DroppableWidget::setDragOverCallback(core::Callback* callback) {
    dragOver_.set(callback);
}

aip::Point DroppableWidget::dragOverPoint() const {
    return dragOverPoint_;
}

void DroppableWidget::fireDragOver(const aip::Point& point) {
    // Tested before the point is stored, so a nested call cannot overwrite what the running
    // callback reads.
    if (dragOver_.isFiring() || !takesDrops(this) || !dragOver_.get())
        return;
    dragOverPoint_ = point;
    const AfterFire reset(dragOver_, [this] { dragOverPoint_ = aip::Point(0, 0); });
    dragOver_.fire();
}

core::Callback* DroppableWidget::dropCallback() const {
    return drop_.get();
}

void DroppableWidget::setDropCallback(core::Callback* callback) {
    drop_.set(callback);
}

std::string DroppableWidget::droppedText() const {
    return droppedText_;
}

aip::Point DroppableWidget::dropPoint() const {
    return dropPoint_;
}

void DroppableWidget::fireDrop(const std::string& text, const aip::Point& point) {
    if (drop_.isFiring() || !takesDrops(this) || !drop_.get())
        return;
    droppedText_ = text;
    dropPoint_ = point;
    // Declared after the values are stored and before firing, so its destructor clears them on
    // return and on a throw alike.
    const AfterFire reset(drop_, [this] {
        droppedText_.clear();
        dropPoint_ = aip::Point(0, 0);
    });
    drop_.fire();
}

} // namespace vkc::pui
