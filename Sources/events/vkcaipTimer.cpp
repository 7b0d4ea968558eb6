#include "vkcaipTimer.h"

#include "vkcaip__PluginAccess.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcmath.h"
#include "vkcutilsCallback.h"

#include <cmath>
#include <limits>

namespace vkc::aip {

int32_t __secondsToTicks(double seconds) {
    double ticks = seconds * 60.0;
    if (std::isnan(ticks))
        return 0;
    // Cut to 32 bits, a long period would turn negative and fire every tick.
    if (ticks >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (ticks <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    int64_t rounded = math::roundToInt(ticks);
    if (rounded > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (rounded < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(rounded);
}

Timer::Timer(const std::string& name, double seconds, utils::Callback* callback) : callback_(callback) {
    acquireSuite(sAITimer, "AI Timer Suite", 4);
    std::string platformName = utf8ToUnicodeString(name).platform();
    __PluginAccess* plugin = __PluginAccess::instance();
    if (!sAITimer || !plugin)
        return;
    HostTimerHandle handle = nullptr;
    if (sAITimer->addTimer(plugin->pluginRef(), platformName.c_str(), __secondsToTicks(seconds), &handle) == kHostNoErr)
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

void Timer::activate() {
    if (handle_ && sAITimer)
        sAITimer->setTimerActive(handle_, 1);
}

void Timer::deactivate() {
    if (handle_ && sAITimer)
        sAITimer->setTimerActive(handle_, 0);
}

double Timer::period() const {
    int32_t ticks = 0;
    if (!handle_ || !sAITimer || sAITimer->getTimerPeriod(handle_, &ticks) != kHostNoErr)
        return 0.0;
    return ticks / 60.0;
}

void Timer::setPeriod(double seconds) {
    if (handle_ && sAITimer)
        sAITimer->setTimerPeriod(handle_, __secondsToTicks(seconds));
}

utils::Callback* Timer::callback() const {
    return callback_.get();
}

void Timer::setCallback(utils::Callback* callback) {
    if (callback != callback_.get())
        callback_.reset(callback);
}

} // namespace vkc::aip
