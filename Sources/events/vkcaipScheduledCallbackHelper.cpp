/*
 * Wraps a callback for the platform scheduler so that it runs inside the host application context.
 * Ownership is a chain: the scheduler holds the run object, which owns the holder, which owns the
 * callback, so deleting the first frees all three.
 */
#include "vkcaipScheduledCallbackHelper.h"

#include "vkcaipIllustrator.h"
#include "vkcplatScheduler.h"
#include "vkcutilsCallback.h"

namespace vkc::aip {

namespace {

// What the scheduler holds: it owns the holder, so a run, a cancel or a refusal deletes holder and callback once.
class ScheduledRun : public utils::Callback {
public:
    explicit ScheduledRun(ScheduledCallbackHelper* holder) : holder_(holder) {}
    void execute() override { holder_->run(); }
    utils::Callback* clone() const override {
        // The clone gets its own holder and callback, so neither copy can delete the other's.
        utils::Callback* inner = holder_->callback();
        return new ScheduledRun(new ScheduledCallbackHelper(inner ? inner->clone() : nullptr));
    }

private:
    std::unique_ptr<ScheduledCallbackHelper> holder_;
};

} // namespace

ScheduledCallbackHelper::ScheduledCallbackHelper(utils::Callback* callback) : callback_(callback) {}

ScheduledCallbackHelper::~ScheduledCallbackHelper() = default;

void ScheduledCallbackHelper::run() {
    if (!callback_)
        return;
    // Stands outside the try, so the context is popped only after an exception has been caught.
    AppContextBracket bracket;
    try {
        callback_->execute();
    } catch (...) {
    }
}

utils::Callback* ScheduledCallbackHelper::callback() const {
    return callback_.get();
}

uint32_t scheduleCallback(utils::Callback* callback, double delaySeconds) {
    if (!callback)
        return 0;
    return plat::scheduleCallback(new ScheduledRun(new ScheduledCallbackHelper(callback)), delaySeconds);
}

} // namespace vkc::aip
