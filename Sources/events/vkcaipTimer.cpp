/*
 * Adds a timer at the host, converts its period between seconds and ticks, and runs the owned
 * callback when fired. Construction and period changes share one conversion, so both refuse and
 * clamp alike. With a null handle the host is never asked: reads give empty, false or 0.0, and
 * starting or stopping does nothing.
 */
#include "vkcaipTimer.h"

#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__PluginAccess.h"
#include "vkcmath.h"
#include "vkcutilsCallback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vkc::aip {

bool __secondsToTicks(double seconds, int32_t& ticks) {
    // A negative or NaN period has no meaning; anything else fires at most once a tick, as the host can.
    if (std::isnan(seconds) || seconds < 0)
        return false;
    const double exact = seconds * 60.0;
    // Cut to 32 bits, a long period would turn negative and fire every tick.
    if (exact >= double(std::numeric_limits<int32_t>::max())) {
        ticks = std::numeric_limits<int32_t>::max();
        return true;
    }
    // For example, 0.5 s gives 30 ticks and 0.375 s gives 22.5, rounded to 23; 0.001 s gives 0.06,
    // which rounds to 0 and is lifted to 1.
    ticks = std::max<int32_t>(1, int32_t(math::roundToInt(exact)));
    return true;
}

Timer::Timer(const std::string& name, double seconds, utils::Callback* callback) : callback_(callback) {
    acquireSuite(sAITimer);
    std::string platformName = utf8ToUnicodeString(name).platform();
    __PluginAccess* plugin = __PluginAccess::instance();
    if (!sAITimer || !plugin)
        return;
    int32_t ticks = 0;
    HostTimerHandle handle = nullptr;
    // The conversion comes first, so a refused period never reaches the host.
    if (__secondsToTicks(seconds, ticks) &&
        sAITimer->addTimer(plugin->pluginRef(), platformName.c_str(), ticks, &handle) == kHostNoErr)
        handle_ = handle;
}

Timer::~Timer() {
    deactivate();
}

HostTimerHandle Timer::hostHandle() const {
    return handle_;
}

void Timer::fire() {
    if (callback_)
        callback_->execute();
}

std::string Timer::name() const {
    const char* name = nullptr;
    if (!handle_ || !sAITimer || sAITimer->getTimerName(handle_, &name) != kHostNoErr || !name)
        return {};
    return name;
}

bool Timer::isActive() const {
    HostBool active = 0;
    if (!handle_ || !sAITimer || sAITimer->isTimerActive(handle_, &active) != kHostNoErr)
        return false;
    return active != 0;
}

void Timer::setActive(bool active) {
    if (active)
        activate();
    else
        deactivate();
}

// A failure is counted, so a caller that watches knows the timer did not start or stop.
void Timer::activate() {
    if (handle_)
        __noteHostFailure(sAITimer ? sAITimer->setTimerActive(handle_, 1) : kHostSuiteNotFoundErr);
}

// A missing suite counts as a failure too, but a null handle counts as nothing, since no host
// timer exists to stop. The destructor comes through here as well.
void Timer::deactivate() {
    if (handle_)
        __noteHostFailure(sAITimer ? sAITimer->setTimerActive(handle_, 0) : kHostSuiteNotFoundErr);
}

double Timer::period() const {
    int32_t ticks = 0;
    if (!handle_ || !sAITimer || sAITimer->getTimerPeriod(handle_, &ticks) != kHostNoErr)
        return 0.0;
    // Gives the rounded period, not the one asked for: a timer set to 0.001 s runs at 1 tick and
    // reads back as about 0.0167.
    return ticks / 60.0;
}

bool Timer::setPeriod(double seconds) {
    int32_t ticks = 0;
    return handle_ && sAITimer && __secondsToTicks(seconds, ticks) &&
           sAITimer->setTimerPeriod(handle_, ticks) == kHostNoErr;
}

utils::Callback* Timer::callback() const {
    return callback_.get();
}

void Timer::setCallback(utils::Callback* callback) {
    // The same pointer must be left alone, as a reset would delete the callback still in use; a
    // null one just drops the old.
    if (callback != callback_.get())
        callback_.reset(callback);
}

} // namespace vkc::aip
