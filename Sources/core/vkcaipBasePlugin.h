// The host layer of the one plug-in object: the host's plug-in reference, the plug-in's name and the host-layer
// globals record. The interface and core layers derive from it.
#pragma once

#include "HostTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace vkc::aip {

struct __PluginGlobals;
class BaseTool;
class __EventDispatcher;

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

    // A resource of the plug-in file by type and name, or by type and id: the bytes in a new array the caller
    // frees with delete[], followed by one zero byte that is not counted. False, null and 0 on every failure; an
    // empty name, an id of 0 or a type of 0 ask the host nothing.
    virtual bool resourceDataByName(uint32_t type, const std::string& name, uint8_t*& buffer, uint32_t& size);
    virtual bool resourceDataById(uint32_t type, int16_t id, uint8_t*& buffer, uint32_t& size);
    // What both go through: by id when id is not 0, else by name. A type "SVG " the host lacks is tried as "SVG_".
    bool loadResourceData(uint32_t type, int16_t id, const std::string& name, uint8_t*& buffer, uint32_t& size);

    // Named output streams of the client, not owned; the first stream registered under a name keeps it.
    virtual std::ostream* debugStream(const std::string& name) const;
    virtual void registerDebugStream(const std::string& name, std::ostream* stream);
    // Writes and flushes the text on the "StartupLog" stream when one is registered; otherwise nothing.
    void log(const std::string& text) const;

    // The tool the host last selected, not owned; null when none.
    BaseTool* currentTool() const { return currentTool_; }
    void setCurrentTool(BaseTool* tool) { currentTool_ = tool; }

    // The plug-in file's path in UTF-8 as the host names it, and the same path after a round trip through a host
    // path made from text; empty when the host cannot say.
    virtual std::string filePath() const;
    virtual std::string filePathAlt() const;
    // Created on the first call and kept until shutdown.
    virtual __EventDispatcher* eventDispatcher();
    // The dispatcher when one exists: removals at shutdown must not create one.
    __EventDispatcher* existingEventDispatcher() const { return eventDispatcher_.get(); }

protected:
    // Makes the record unless one exists.
    void createGlobals();
    // The most derived layer points the instance at the finished object.
    static void setInstance(BasePlugin* plugin);

private:
    std::unique_ptr<__PluginGlobals> globals_;
    std::unique_ptr<std::map<std::string, std::ostream*>> debugStreams_;
    BaseTool* currentTool_ = nullptr;
    std::unique_ptr<__EventDispatcher> eventDispatcher_;
    HostPluginRef pluginRef_ = nullptr;
    std::string name_;
};

} // namespace vkc::aip
