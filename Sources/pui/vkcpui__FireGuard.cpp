/*
 * Runs an event's callback so that it may replace itself or destroy its own slot. While a fire
 * runs, set and the destructor spare the running callback, and the fire deletes it after it
 * returns.
 */
#include "vkcpui__FireGuard.h"

#include "vkcaipIllustrator.h"
#include "vkcpui__CallbackFailure.h"

#include <optional>

namespace vkc::pui {

__CallbackSlot::~__CallbackSlot() {
    life_->alive = false;
    // A callback that destroys its own slot is deleted by the fire once it has returned.
    if (running_)
        life_->orphan = running_;
    if (callback_ != running_)
        delete callback_;
}

void __CallbackSlot::set(core::Callback* callback) {
    source_ = nullptr;
    if (callback == callback_)
        return;
    if (callback_ != running_)
        delete callback_;
    callback_ = callback;
}

void __CallbackSlot::referTo(__CallbackSlot* source) {
    set(nullptr);
    // A slot referring to itself would recurse without end in get and fire.
    source_ = source == this ? nullptr : source;
}

bool __CallbackSlot::fire(bool pushContext) {
    if (source_)
        return source_->fire(pushContext);
    // This copy keeps the Life readable after the callback has destroyed the slot.
    std::shared_ptr<Life> life = life_;
    std::optional<aip::AppContextBracket> context;
    if (pushContext)
        context.emplace();
    firing_ = true;
    running_ = callback_;
    // Declared after the context, so it is destroyed first: a replaced or orphaned callback is
    // deleted before the context is popped.
    struct Lower {
        __CallbackSlot* slot;
        Life& life;
        ~Lower() {
            if (!life.alive) {
                delete life.orphan;
                life.orphan = nullptr;
                return;
            }
            // Replaced while it ran: nobody holds it any more.
            if (slot->running_ != slot->callback_)
                delete slot->running_;
            slot->running_ = nullptr;
            slot->firing_ = false;
        }
    } lower{this, *life};
    __executeInWindow(*running_);
    return life->alive;
}

} // namespace vkc::pui
