/*
 * Keeps a subscription in a reference-counted container that copies of a handle share, so a new
 * callback or active flag set through one handle shows in the others. A non-empty container is
 * also entered in the registry of the core globals; without those globals the constructor leaves
 * the notifier empty. Accessors go through impl(), which is null for an empty handle, so they
 * answer defaults and the setters do nothing.
 */
#include "vkccoreNotifier.h"

#include "vkccoreCallback.h"
#include "vkccoreNotifierType.h"
#include "vkccore__IntNotifierContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

using Registry = __Registry<int32_t, __IntNotifierContainer>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->notifierRegistry : nullptr;
}

} // namespace

Notifier::Notifier() : container_(new __IntNotifierContainer) {}

Notifier::Notifier(NotifierType type, const Callback& callback) : container_(new __IntNotifierContainer) {
    if (Registry::Map* map = registry()) {
        container_->data = new __IntNotifierData(new __NotifierImpl(type, callback.clone()));
        Registry::adopt(map, container_);
    }
}

Notifier::Notifier(const Notifier& other) : container_(new __IntNotifierContainer) {
    // The discarded container still took its serial number.
    delete container_;
    container_ = other.container_;
    ++container_->refCount;
}

Notifier::~Notifier() {
    // Also after the plug-in's shutdown: the last handle still deletes the record, which no registry holds then.
    Registry::release(registry(), container_);
}

Notifier& Notifier::operator=(const Notifier& other) {
    Registry::assign(registry(), container_, other.container_);
    return *this;
}

// Non-empty notifiers compare by the container's serial number, which copies share; type and
// callback play no part. Two empty ones are equal, and an empty one never equals a non-empty one.
bool Notifier::operator==(const Notifier& other) const {
    const __IntNotifierData* mine = container_->data;
    const __IntNotifierData* theirs = other.container_->data;
    if (mine && theirs)
        return container_->serial == other.container_->serial;
    return !mine && !theirs;
}

bool Notifier::operator!=(const Notifier& other) const {
    return !(*this == other);
}

__NotifierImpl* Notifier::impl() const {
    return container_->data ? container_->data->impl : nullptr;
}

bool Notifier::isEmpty() const {
    return !impl();
}

NotifierType Notifier::type() const {
    return impl() ? impl()->type : NotifierType(0);
}

bool Notifier::isActive() const {
    return impl() && impl()->active;
}

void Notifier::setActive(bool active) {
    if (active)
        activate();
    else
        deactivate();
}

void Notifier::activate() {
    if (impl())
        impl()->active = true;
}

void Notifier::deactivate() {
    if (impl())
        impl()->active = false;
}

Callback* Notifier::callback() const {
    return impl() ? impl()->callback : nullptr;
}

void Notifier::setCallback(const Callback& callback) {
    if (__NotifierImpl* record = impl()) {
        // Clone before deleting: the argument may be the record's own callback, as in
        // setCallback(*callback()), and would otherwise be read after its deletion.
        Callback* clone = callback.clone();
        delete record->callback;
        record->callback = clone;
    }
}

} // namespace vkc::core
