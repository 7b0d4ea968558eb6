// The public face of the plug-in object. It holds nothing itself: every operation forwards to the plug-in object
// and gives an empty result when there is none. Debug streams are the client's and must outlive the shutdown
// message: the framework writes to them until the plug-in object is gone.
#pragma once

#include "HostTypes.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace vkc::core {

class Callback;
class Dispatcher;
class MenuItem;
class ModalDialog;
class Tool;
class __IntPluginSubclass;

// Undo kinds of setUndoKind.
enum UndoKind : int32_t { UndoStandard = 10, UndoSilent = 20, UndoTransparent = 30 };
// Public option flags.
enum PluginOptions : int32_t { PluginOptionAutoSelects = 1, PluginOptionRetainsPartialPath = 2 };

class __IntPluginData {
public:
    __IntPluginData() = default;
    __IntPluginData(const __IntPluginData&) = delete;
    __IntPluginData& operator=(const __IntPluginData&) = delete;
    virtual ~__IntPluginData();

    __IntPluginSubclass* plugin = nullptr; // owned
    Dispatcher* dispatcher = nullptr;      // owned; taken down by the core shutdown
};

class Plugin {
public:
    // The process's instance: null before the first start-up and after shutdown.
    static Plugin* instance();
    static void setInstance(Plugin* plugin);

    // A null reference makes a facade without a plug-in object.
    Plugin(HostPluginRef pluginRef, const std::string& name);
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // The core layer's steps, run by the entry point.
    virtual int32_t startup();
    virtual int32_t postStartup();
    virtual int32_t preShutdown();
    virtual int32_t shutdown();

    virtual HostPluginRef pluginRef() const;
    virtual std::string filePath() const;
    virtual std::string filePathAlt() const;
    virtual std::string name() const;
    virtual void setName(const std::string& name);
    virtual int32_t options() const;
    virtual void setOptions(int32_t options);
    virtual Dispatcher* dispatcher() const;
    virtual Tool* currentTool() const;
    // Takes the host's step under way back to where it began; false when the host could not.
    virtual bool undo();
    virtual bool setUndoKind(int32_t kind);
    virtual bool resourceDataByName(uint32_t type, const std::string& name, std::vector<uint8_t>& data);
    virtual bool resourceDataById(uint32_t type, uint16_t id, std::vector<uint8_t>& data);
    virtual bool cursorSnapAF() const;
    virtual void setCursorSnapAF(bool on);
    virtual bool cursorSnapL() const;
    virtual void setCursorSnapL(bool on);
    virtual bool cursorSnapPM() const;
    virtual void setCursorSnapPM(bool on);
    virtual bool cursorSnapG() const;
    virtual void setCursorSnapG(bool on);
    virtual bool isStartingUp() const;
    virtual bool isStartedUp() const;
    virtual bool isPostStartingUp() const;
    virtual bool isPostStartedUp() const;
    virtual bool isPreShuttingDown() const;
    virtual bool isPreShutDown() const;
    virtual bool isShuttingDown() const;
    virtual bool isShutDown() const;
    virtual std::ostream* debugStream(const std::string& name) const;
    virtual void registerDebugStream(const std::string& name, std::ostream* stream);

#define VKC_PLUGIN_CALLBACK(Name, name)                                                                                \
    virtual Callback* name##Callback() const;                                                                          \
    virtual void set##Name##Callback(const Callback& callback);
    VKC_PLUGIN_CALLBACK(Startup, startup)
    VKC_PLUGIN_CALLBACK(PostStartup, postStartup)
    VKC_PLUGIN_CALLBACK(PreShutdown, preShutdown)
    VKC_PLUGIN_CALLBACK(Shutdown, shutdown)
    VKC_PLUGIN_CALLBACK(Go, go)
    VKC_PLUGIN_CALLBACK(MenuUpdate, menuUpdate)
    VKC_PLUGIN_CALLBACK(Brightness, brightness)
#define VKC_PLUGIN_TOOL_CALLBACKS(Message)                                                                             \
    VKC_PLUGIN_CALLBACK(Before##Message, before##Message)                                                              \
    VKC_PLUGIN_CALLBACK(After##Message, after##Message)
    VKC_PLUGIN_TOOL_CALLBACKS(Select)
    VKC_PLUGIN_TOOL_CALLBACKS(Deselect)
    VKC_PLUGIN_TOOL_CALLBACKS(Reselect)
    VKC_PLUGIN_TOOL_CALLBACKS(TrackCursor)
    VKC_PLUGIN_TOOL_CALLBACKS(MouseDown)
    VKC_PLUGIN_TOOL_CALLBACKS(MouseDrag)
    VKC_PLUGIN_TOOL_CALLBACKS(MouseUp)
    VKC_PLUGIN_TOOL_CALLBACKS(DecreaseDiameter)
    VKC_PLUGIN_TOOL_CALLBACKS(IncreaseDiameter)
    VKC_PLUGIN_TOOL_CALLBACKS(EditOptions)
#undef VKC_PLUGIN_TOOL_CALLBACKS
#undef VKC_PLUGIN_CALLBACK

    virtual ModalDialog* aboutDialog() const;
    virtual void setAboutDialog(const ModalDialog& dialog);
    virtual ModalDialog* prefsDialog() const;
    virtual void setPrefsDialog(const ModalDialog& dialog);
    virtual MenuItem* aboutMenuItem() const;
    virtual void setAboutMenuItem(const MenuItem& item);
    virtual MenuItem* prefsMenuItem() const;
    virtual void setPrefsMenuItem(const MenuItem& item);

    virtual ~Plugin();

    // The plug-in object, for the framework's own use; null without one.
    __IntPluginSubclass* object() const;

private:
    __IntPluginData* data_ = nullptr;
};

// The client's hooks, defined by every program that calls the entry point.
bool pluginSetup(Plugin* plugin);
void pluginDestroy(Plugin* plugin);

} // namespace vkc::core
