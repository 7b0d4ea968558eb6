// The host layer of the one plug-in object: the host's plug-in reference, the plug-in's name, the host-layer
// globals record, locking, the host layer's lifecycle steps and the tool messages. The interface and core layers
// derive from it.
#pragma once

#include "HostPluginSuites.h"
#include "HostTypes.h"
#include "vkcaip__PluginAccess.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace vkc::utils {
class Callback;
}

namespace vkc::aip {

// Writes "General plugin error: " and the code to the debugger output.
void reportPluginError(int32_t code);
// The debugger output's word for a notifier of the framework's own that the host would not add, and what will not
// work without it.
void __tellNotifierRefused(const std::string& hostType, const char* without);

class BasePlugin : public __PluginAccess {
public:
    // The one plug-in object of the process, or null when none exists.
    static BasePlugin* instance();

    BasePlugin(HostPluginRef pluginRef, const std::string& name);
    BasePlugin(const BasePlugin&) = delete;
    BasePlugin& operator=(const BasePlugin&) = delete;
    virtual ~BasePlugin();

    // The module holding the plug-in's code; null when the system cannot say.
    void* moduleHandle() const override;
    HostPluginRef pluginRef() const override;
    std::string name() const override;
    // Stores the name and hands it to the host, whose answer is not looked at.
    virtual void setName(const std::string& name);
    virtual int32_t pluginOptions() const;
    virtual HostErr setPluginOptions(int32_t options);

    // The host layer's four steps; 0 on success, 1000 or 1001 for a refused start-up, 4000 for a refused unlock.
    virtual int32_t startup();
    virtual int32_t postStartup();
    virtual int32_t preShutdown();
    virtual int32_t shutdown();
    virtual bool isStartingUp() const { return startingUp_; }
    virtual bool isStartedUp() const { return startedUp_; }
    virtual bool isPostStartingUp() const { return postStartingUp_; }
    virtual bool isPostStartedUp() const { return postStartedUp_; }
    virtual bool isPreShuttingDown() const { return preShuttingDown_; }
    virtual bool isPreShutDown() const { return preShutDown_; }
    virtual bool isShuttingDown() const { return shuttingDown_; }
    virtual bool isShutDown() const { return shutDown_; }
    // False once the start-up could not subscribe the application's shutdown notification: no pre-shutdown will
    // be sent, and the entry point runs that step at the shutdown instead.
    bool hearsApplicationShutdown() const { return hearsApplicationShutdown_; }
    bool isInShutdown() const override {
        return isPreShuttingDown() || isPreShutDown() || isShuttingDown() || isShutDown();
    }
    // Keep the plug-in in memory while it holds host objects; counted, only the outermost pair asks the host.
    virtual bool lock();
    virtual bool unlock();

    virtual void onMenuGo();
    virtual void onMenuUpdate();
    virtual HostErr undo();

    virtual void onToolSelect();
    virtual void onToolDeselect();
    virtual void onToolReselect();
    virtual void onToolMouseUp();
    virtual void onToolMouseDown();
    virtual void onToolMouseDrag();
    virtual void onToolTrackCursor();
    virtual void onToolIncreaseDiameter();
    virtual void onToolDecreaseDiameter();
    virtual void onToolEditOptions();

    // The four cursor-snap flags that shape the snap request.
    bool cursorSnapAF() const { return snapAF_; }
    bool cursorSnapL() const { return snapL_; }
    bool cursorSnapPM() const { return snapPM_; }
    bool cursorSnapG() const { return snapG_; }
    void setCursorSnapAF(bool on) { snapAF_ = on; }
    void setCursorSnapL(bool on) { snapL_ = on; }
    void setCursorSnapPM(bool on) { snapPM_ = on; }
    void setCursorSnapG(bool on) { snapG_ = on; }
    // The snap request's control text for these flags and the view's answer.
    static std::string snapControlText(bool viewSnaps, bool af, bool l, bool pm, bool g);

    // What follows the notifier names of this plug-in: the alternative path, spaces made underscores; "" when the
    // path cannot be had.
    std::string notifierBaseName() const;
    // Not virtual: the interface layer hides it with its own record of the same name.
    __PluginGlobals* globals() const;
    __PluginGlobals* hostGlobals() const override { return globals(); }

    // A resource of the plug-in file by type and name, or by type and id: the bytes in a new array the caller
    // frees with delete[], followed by one zero byte that is not counted. False, null and 0 on every failure; an
    // empty name, an id of 0 or a type of 0 ask the host nothing.
    virtual bool resourceDataByName(uint32_t type, const std::string& name, uint8_t*& buffer, uint32_t& size);
    bool resourceDataById(uint32_t type, uint16_t id, uint8_t*& buffer, uint32_t& size) override;
    // What both go through: by id when id is not 0, else by name. A type "SVG " the host lacks is tried as "SVG_".
    bool loadResourceData(uint32_t type, uint16_t id, const std::string& name, uint8_t*& buffer, uint32_t& size);

    // Named output streams of the client, not owned; the first stream registered under a name keeps it.
    virtual std::ostream* debugStream(const std::string& name) const;
    virtual void registerDebugStream(const std::string& name, std::ostream* stream);
    // Writes and flushes the text on the "StartupLog" stream when one is registered; otherwise nothing.
    void log(const std::string& text) const;

    // The tool the host last selected, not owned; null when none.
    BaseTool* currentTool() const override { return currentTool_; }
    void setCurrentTool(BaseTool* tool) override { currentTool_ = tool; }

    // The plug-in file's path in UTF-8 as the host names it, and the same path after a round trip through a host
    // path made from text; empty when the host cannot say.
    virtual std::string filePath() const;
    std::string filePathAlt() const override;
    __EventDispatcher* eventDispatcher() override;
    __EventDispatcher* existingEventDispatcher() const override { return eventDispatcher_.get(); }

protected:
    // Steps 4 and 6 to 10 of the construction: the basic suites, the host-application object, the localizer with
    // its built-in texts and the scheduler's window. The interface layer runs them right after the base is built.
    void constructHostLayer();
    // Snaps the current tool message's cursor and hands the point to the current tool.
    void snapCursor();
    // The document view the cursor is over; null when there is none.
    HostDocumentViewHandle currentView() const;
    // Makes the record unless one exists.
    void createGlobals();
    // Adds a notifier of the framework's own, named by the prefix and the notifier base name, running `callback` (taken
    // over; none for a subscription alone); false, told on the debugger output with what will not work, when the host
    // will not add it.
    bool addOwnNotifier(const char* prefix, const char* type, const char* without, utils::Callback* callback = nullptr);
    // The most derived layer points the instance at the finished object.
    static void setInstance(BasePlugin* plugin) { setAccessInstance(plugin); }

private:
    std::unique_ptr<__PluginGlobals> globals_;
    std::unique_ptr<std::map<std::string, std::ostream*>> debugStreams_;
    BaseTool* currentTool_ = nullptr;
    std::unique_ptr<__EventDispatcher> eventDispatcher_;
    HostPluginRef pluginRef_ = nullptr;
    std::string name_;
    bool snapAF_ = true, snapL_ = true, snapPM_ = true, snapG_ = true;
    bool hearsApplicationShutdown_ = true;
    bool startingUp_ = false, startedUp_ = false, postStartingUp_ = false, postStartedUp_ = false;
    bool preShuttingDown_ = false, preShutDown_ = false, shuttingDown_ = false, shutDown_ = false;
    int32_t lockCount_ = 0;
    HostAccessRef accessRef_ = nullptr;
    uint64_t dragCount_ = 0;
};

} // namespace vkc::aip
