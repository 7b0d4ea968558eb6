// What the layers below the plug-in object ask of it. The plug-in object sits on top of every subsystem, so the
// layers under it never include it: its host layer implements this interface and is the instance while it lives.
#pragma once

#include "HostPluginSuites.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

struct __PluginGlobals;
class BaseTool;
class __EventDispatcher;

class __PluginAccess {
public:
    // The one plug-in object of the process, or null when none exists.
    static __PluginAccess* instance();

    __PluginAccess() = default;
    __PluginAccess(const __PluginAccess&) = delete;
    __PluginAccess& operator=(const __PluginAccess&) = delete;
    virtual ~__PluginAccess() = default;

    virtual HostPluginRef pluginRef() const = 0;
    virtual std::string name() const = 0;
    virtual std::string filePathAlt() const = 0;
    // The host layer's globals record; null before it is made and after it is gone.
    virtual __PluginGlobals* hostGlobals() const = 0;
    virtual BaseTool* currentTool() const = 0;
    virtual void setCurrentTool(BaseTool* tool) = 0;
    // Created on the first call and kept until shutdown.
    virtual __EventDispatcher* eventDispatcher() = 0;
    // The dispatcher when one exists: removals at shutdown must not create one.
    virtual __EventDispatcher* existingEventDispatcher() const = 0;
    // The plug-in's resource of (type, id) in a new array the caller frees with delete[]; false, null and 0 when it
    // cannot be had. The interface layer loads its images through this.
    virtual bool resourceDataById(uint32_t type, uint16_t id, uint8_t*& buffer, uint32_t& size) {
        (void)type, (void)id;
        buffer = nullptr;
        size = 0;
        return false;
    }
    // The module holding the plug-in's code, for window classes the layers below register; null when unknown.
    virtual void* moduleHandle() const { return nullptr; }
    // Whether the plug-in is in pre-shutdown or shutdown (either step running or done).
    virtual bool isInShutdown() const { return false; }

protected:
    static void setAccessInstance(__PluginAccess* plugin);
};

// The host layer's globals record of the instance; null without a plug-in object or its record.
__PluginGlobals* __hostGlobals();

} // namespace vkc::aip
