/*
 * Registers an annotator at the host and forwards later state changes and queries to it through
 * the annotator suite. The constructor obtains the handle on which the rest depends; while the
 * handle or the suite is null, setters do nothing and queries return empty, false or 0. Drawing
 * runs the other way, from fire into the owned callback, and needs no handle.
 */
#include "vkcaipAnnotator.h"

#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__PluginAccess.h"
#include "vkcutilsCallback.h"

namespace vkc::aip {

// The callback is in its unique_ptr before the body runs, so an exception from converting the name
// still deletes it.
Annotator::Annotator(const std::string& name, int32_t options, utils::Callback* callback) : callback_(callback) {
    acquireSuite(sAIAnnotator);
    std::string platformName = utf8ToUnicodeString(name).platform();
    __PluginAccess* plugin = __PluginAccess::instance();
    if (!sAIAnnotator || !plugin)
        return;
    HostAnnotatorHandle handle = nullptr;
    if (sAIAnnotator->addAnnotator(plugin->pluginRef(), platformName.c_str(), &handle) != kHostNoErr)
        return;
    handle_ = handle;
    // Must follow the handle assignment, because setOptions skips a null handle.
    setOptions(options);
}

// The host annotator is switched off first; the callback member is destroyed only after this body.
Annotator::~Annotator() {
    deactivate();
}

void Annotator::fire() {
    if (callback_)
        callback_->execute();
}

HostAnnotatorHandle Annotator::hostHandle() const {
    return handle_;
}

std::string Annotator::name() const {
    const char* name = nullptr;
    if (!handle_ || !sAIAnnotator || sAIAnnotator->getAnnotatorName(handle_, &name) != kHostNoErr || !name)
        return {};
    return name;
}

bool Annotator::isActive() const {
    HostBool active = 0;
    if (!handle_ || !sAIAnnotator || sAIAnnotator->isAnnotatorActive(handle_, &active) != kHostNoErr)
        return false;
    return active != 0;
}

void Annotator::setActive(bool active) {
    if (active)
        activate();
    else
        deactivate();
}

void Annotator::activate() {
    if (handle_ && sAIAnnotator)
        sAIAnnotator->setAnnotatorActive(handle_, 1);
}

void Annotator::deactivate() {
    if (handle_ && sAIAnnotator)
        sAIAnnotator->setAnnotatorActive(handle_, 0);
}

int32_t Annotator::options() const {
    int32_t options = 0;
    if (!handle_ || !sAIAnnotator || sAIAnnotator->getAnnotatorOptions(handle_, &options) != kHostNoErr)
        return 0;
    return options;
}

void Annotator::setOptions(int32_t options) {
    if (handle_ && sAIAnnotator)
        sAIAnnotator->setAnnotatorOptions(handle_, options);
}

utils::Callback* Annotator::callback() const {
    return callback_.get();
}

void Annotator::setCallback(utils::Callback* callback) {
    // Resetting a unique_ptr to the pointer it already holds would delete the object and keep a
    // dangling pointer. Null is accepted and makes fire do nothing.
    if (callback != callback_.get())
        callback_.reset(callback);
}

} // namespace vkc::aip
