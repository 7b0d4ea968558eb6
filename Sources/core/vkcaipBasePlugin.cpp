#include "vkcaipBasePlugin.h"

#include "vkcaip__PluginGlobals.h"

namespace vkc::aip {

namespace {
BasePlugin* gInstance = nullptr;
}

BasePlugin* BasePlugin::instance() {
    return gInstance;
}

void BasePlugin::setInstance(BasePlugin* plugin) {
    gInstance = plugin;
}

BasePlugin::BasePlugin(HostPluginRef pluginRef, const std::string& name) : pluginRef_(pluginRef), name_(name) {
    if (!gInstance)
        gInstance = this;
    createGlobals();
}

BasePlugin::~BasePlugin() {
    // The suite objects the list points to are the shutdown sweep's to delete; the record frees only its storage.
    globals_.reset();
    // Another object may have become the instance meanwhile; only our own entry is cleared.
    if (gInstance == this)
        gInstance = nullptr;
}

HostPluginRef BasePlugin::pluginRef() const {
    return pluginRef_;
}

std::string BasePlugin::name() const {
    return name_;
}

__PluginGlobals* BasePlugin::globals() const {
    return globals_.get();
}

void BasePlugin::createGlobals() {
    if (!globals_)
        globals_ = std::make_unique<__PluginGlobals>();
}

} // namespace vkc::aip
