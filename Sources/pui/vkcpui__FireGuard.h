// What every fire operation of the event mix-ins shares: a liveness token, so a fire whose callback destroyed the
// widget returns without touching it, and the running callback, so a callback replaced while it runs is deleted
// only once it has returned.
#pragma once

#include "vkccoreCallback.h"

#include <memory>

namespace vkc::pui {

class __CallbackSlot {
public:
    __CallbackSlot() = default;
    __CallbackSlot(const __CallbackSlot&) = delete;
    __CallbackSlot& operator=(const __CallbackSlot&) = delete;
    ~__CallbackSlot();

    core::Callback* get() const { return source_ ? source_->get() : callback_; }
    // Takes over `callback` (null allowed); the previous one is deleted unless it is the same object, or, while it
    // runs, once it has returned. A slot that referred to another stops referring.
    void set(core::Callback* callback);
    // This slot answers and fires with whatever `source` holds, owning nothing: two events share one callback that
    // is deleted once, and a run through either slot counts as running for both.
    void referTo(__CallbackSlot* source);
    bool isFiring() const { return source_ ? source_->isFiring() : firing_; }

    // Runs the held callback between an application context push and pop, with the firing flag raised. The flag
    // is lowered and the context popped on every exit. A callback that throws ends there: the failure is named on
    // the debugger output and goes no further.
    // False when the slot died meanwhile (its owner was destroyed by the callback). Without `pushContext` the
    // callback runs in the context the caller already holds (a fire that runs inside another fire).
    bool fire(bool pushContext = true);

    // Shared with a running fire: a slot destroyed by its own callback leaves that callback here for the fire
    // to delete once it has returned.
    struct Life {
        bool alive = true;
        core::Callback* orphan = nullptr;
    };
    // Tells, after a fire that may have destroyed the slot (and its owner), whether it still lives.
    std::shared_ptr<const Life> life() const { return life_; }

private:
    core::Callback* callback_ = nullptr;
    __CallbackSlot* source_ = nullptr;
    // The callback that runs now (null when none): replaced meanwhile, it is deleted when it returns.
    core::Callback* running_ = nullptr;
    bool firing_ = false;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

} // namespace vkc::pui
