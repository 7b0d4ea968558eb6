/*
 * Registers a notifier with the host, keeps the handle it gets back and runs the owned callback
 * when fired. The handle governs the host calls: while it is null, the name, type and active state
 * read as empty or false, and activating or deactivating does nothing. Firing needs only the
 * callback, and the dispatcher calls it after finding the notifier by the message's handle.
 */
#include "vkcaipNotifier.h"

#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__PluginAccess.h"
#include "vkcutilsCallback.h"

namespace vkc::aip {

Notifier::Notifier(const std::string& name, const std::string& hostTypeName, utils::Callback* callback)
    : callback_(callback) {
    // The callback is already owned here, so a throw from the name conversion below still deletes
    // it.
    acquireSuite(sAINotifier);
    std::string platformName = utf8ToUnicodeString(name).platform();
    __PluginAccess* plugin = __PluginAccess::instance();
    if (!sAINotifier || !plugin)
        return;
    HostNotifierHandle handle = nullptr;
    if (sAINotifier->addNotifier(plugin->pluginRef(), platformName.c_str(), hostTypeName.c_str(), &handle) ==
        kHostNoErr)
        handle_ = handle;
}

Notifier::~Notifier() {
    if (callback_ && handle_ && sAINotifier)
        sAINotifier->setNotifierActive(handle_, 0);
}

HostNotifierHandle Notifier::hostHandle() const {
    return handle_;
}

void Notifier::fire() {
    if (callback_)
        callback_->execute();
}

// Every failure reads as an empty string, so a caller cannot tell a refused notifier from one
// whose name is empty.
std::string Notifier::name() const {
    const char* name = nullptr;
    if (!handle_ || !sAINotifier || sAINotifier->getNotifierName(handle_, &name) != kHostNoErr || !name)
        return {};
    return name;
}

std::string Notifier::hostTypeName() const {
    const char* type = nullptr;
    if (!handle_ || !sAINotifier || sAINotifier->getNotifierType(handle_, &type) != kHostNoErr || !type)
        return {};
    return type;
}

bool Notifier::isActive() const {
    HostBool active = 0;
    if (!handle_ || !sAINotifier || sAINotifier->isNotifierActive(handle_, &active) != kHostNoErr)
        return false;
    return active != 0;
}

void Notifier::setActive(bool active) {
    if (active)
        activate();
    else
        deactivate();
}

void Notifier::activate() {
    if (handle_ && sAINotifier)
        sAINotifier->setNotifierActive(handle_, 1);
}

void Notifier::deactivate() {
    if (handle_ && sAINotifier)
        sAINotifier->setNotifierActive(handle_, 0);
}

utils::Callback* Notifier::callback() const {
    return callback_.get();
}

void Notifier::setCallback(utils::Callback* callback) {
    // Resetting to the pointer already held would delete it and leave it dangling.
    if (callback != callback_.get())
        callback_.reset(callback);
}

} // namespace vkc::aip
