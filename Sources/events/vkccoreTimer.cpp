/*
 * Wraps a host-side timer in a reference-counted record that copies of a handle share and that is
 * registered under the host handle. A firing goes through the host-side dispatcher to the aip
 * timer, then through the callback adapter to the client's callback. destroy() and the shutdown
 * routine stop the timer, take it from the dispatcher and empty the record, while the record
 * itself lives on for its remaining handles. An empty handle answers defaults and ignores setters.
 */
#include "vkccoreTimer.h"

#include "vkcaipTimer.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginAccess.h"
#include "vkccoreCallback.h"
#include "vkccore__IntTimerData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

using Registry = __Registry<HostTimerHandle, __IntTimerData>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->timerRegistry : nullptr;
}

// Taking a timer out never creates the host-side dispatcher, which may be gone already at shutdown.
void unregisterAtDispatcher(const aip::Timer& timer) {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    aip::__EventDispatcher* events = plugin ? plugin->existingEventDispatcher() : nullptr;
    if (events && timer.hostHandle())
        events->removeTimerByHandle(timer.hostHandle());
}

// Takes the host timer down as far as the host allows (it never removes one) and empties the record.
void dispose(__IntTimerData& data) {
    // Deactivating and unregistering both need the live timer and its host handle, so the deletion
    // comes after them.
    data.timer->deactivate();
    unregisterAtDispatcher(*data.timer);
    delete data.timer;
    data.timer = nullptr;
    data.key = nullptr;
}

} // namespace

// Empties the registered records; handles a client still holds then act as empty timers.
void __destroyRegisteredTimers() {
    Registry::disposeAll(registry(), [](__IntTimerData& data) {
        if (data.timer)
            dispose(data);
    });
}

__TimerCallbackAdapter::__TimerCallbackAdapter(core::Callback* client) : client_(client) {}

__TimerCallbackAdapter::~__TimerCallbackAdapter() = default;

void __TimerCallbackAdapter::execute() {
    if (client_)
        client_->execute();
}

// The copy gets its own clone of the client's callback, so neither adapter depends on the other's
// lifetime.
utils::Callback* __TimerCallbackAdapter::clone() const {
    return new __TimerCallbackAdapter(client_ ? client_->clone() : nullptr);
}

// Covers a timer whose last handle goes without destroy(). The dispatcher was given the raw
// pointer, so it must drop the timer before the deletion.
__IntTimerData::~__IntTimerData() {
    if (timer)
        unregisterAtDispatcher(*timer);
    delete timer;
}

Timer::Timer() : data_(new __IntTimerData) {}

Timer::Timer(const std::string& name, double seconds, const Callback& callback) : data_(new __IntTimerData) {
    if (!registry())
        return;
    std::unique_ptr<aip::Timer> timer;
    try {
        timer = std::make_unique<aip::Timer>(name, seconds, new __TimerCallbackAdapter(callback.clone()));
    } catch (...) {
        delete data_; // a throwing constructor runs no destructor
        data_ = nullptr;
        throw;
    }
    // When the host gave no handle, the unique_ptr deletes the timer on return and the record
    // stays empty and unregistered.
    if (!timer->hostHandle())
        return;
    // adopt() receives only the record, so the key must already be in it.
    data_->key = timer->hostHandle();
    data_->timer = timer.release();
    Registry::adopt(registry(), data_);
    // The host's firings reach the timer through the host-side dispatcher, which never deletes it.
    if (aip::__PluginAccess* plugin = aip::__PluginAccess::instance())
        if (aip::__EventDispatcher* events = plugin->eventDispatcher())
            events->addPublicTimer(data_->timer);
}

Timer::Timer(const Timer& other) : data_(other.data_) {
    ++data_->refCount;
}

Timer::~Timer() {
    // Also after the plug-in's shutdown: the last handle still deletes the record, which no registry holds then.
    Registry::release(registry(), data_);
}

Timer& Timer::operator=(const Timer& other) {
    Registry::assign(registry(), data_, other.data_);
    return *this;
}

bool Timer::operator==(const Timer& other) const {
    if (data_->timer && other.data_->timer)
        return data_->timer->hostHandle() == other.data_->timer->hostHandle();
    return !data_->timer && !other.data_->timer;
}

bool Timer::operator!=(const Timer& other) const {
    return !(*this == other);
}

void Timer::destroy() {
    Registry::Map* map = registry();
    if (!map || !data_->timer)
        return;
    // Unregister first: dispose() clears the key under which the record is registered.
    Registry::unregister(map, data_);
    dispose(*data_);
}

HostTimerHandle Timer::hostHandle() const {
    return data_->timer ? data_->timer->hostHandle() : nullptr;
}

bool Timer::isEmpty() const {
    return !data_->timer;
}

std::string Timer::name() const {
    return data_->timer ? data_->timer->name() : std::string();
}

bool Timer::isActive() const {
    return data_->timer && data_->timer->isActive();
}

void Timer::setActive(bool active) {
    if (data_->timer)
        data_->timer->setActive(active);
}

void Timer::activate() {
    if (data_->timer)
        data_->timer->activate();
}

void Timer::deactivate() {
    if (data_->timer)
        data_->timer->deactivate();
}

double Timer::period() const {
    return data_->timer ? data_->timer->period() : 0.0;
}

bool Timer::setPeriod(double seconds) {
    return data_->timer && data_->timer->setPeriod(seconds);
}

// Looks through the adapter, so the client gets the clone of its own callback and not the wrapper
// the aip timer holds.
Callback* Timer::callback() const {
    auto* adapter = data_->timer ? dynamic_cast<__TimerCallbackAdapter*>(data_->timer->callback()) : nullptr;
    return adapter ? adapter->client() : nullptr;
}

void Timer::setCallback(const Callback& callback) {
    if (data_->timer)
        data_->timer->setCallback(new __TimerCallbackAdapter(callback.clone()));
}

} // namespace vkc::core
