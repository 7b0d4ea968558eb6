// The host layer of the one plug-in object: the host's plug-in reference, the plug-in's name and the host-layer
// globals record. The interface and core layers derive from it.
#pragma once

#include "HostTypes.h"

#include <memory>
#include <string>

namespace vkc::aip {

struct __PluginGlobals;

class BasePlugin {
public:
    // The one plug-in object of the process, or null when none exists.
    static BasePlugin* instance();

    BasePlugin(HostPluginRef pluginRef, const std::string& name);
    BasePlugin(const BasePlugin&) = delete;
    BasePlugin& operator=(const BasePlugin&) = delete;
    virtual ~BasePlugin();

    virtual HostPluginRef pluginRef() const;
    virtual std::string name() const;
    virtual __PluginGlobals* globals() const;

protected:
    // Makes the record unless one exists.
    void createGlobals();
    // The most derived layer points the instance at the finished object.
    static void setInstance(BasePlugin* plugin);

private:
    std::unique_ptr<__PluginGlobals> globals_;
    HostPluginRef pluginRef_ = nullptr;
    std::string name_;
};

} // namespace vkc::aip
