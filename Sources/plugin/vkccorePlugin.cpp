/*
 * Runs the plug-in's four lifecycle steps in the core layer and forwards the rest of the public
 * interface to the plug-in object. The facade reaches that object and the core dispatcher through
 * one data record, which owns both. The entry point calls start-up, post-start-up, pre-shutdown
 * and shutdown in that order, and each step passes the event on to the intermediate plug-in and to
 * the client's callback. Going up, the intermediate layer runs first and the client last; going
 * down, the client runs first, while what it uses still exists. Without a plug-in object the
 * methods do nothing and give null, false, zero or an empty value.
 */
#include "vkccorePlugin.h"

#include "vkcaipBasePlugin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreCallback.h"
#include "vkccoreDispatcher.h"
#include "vkccoreMenuItem.h"
#include "vkccoreModalDialog.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccoreTool.h"
#include "vkccore__Callback.h"
#include "vkccore__IntAnnotatorData.h"
#include "vkccore__IntPluginSubclass.h"
#include "vkccore__IntTimerData.h"
#include "vkccore__IntToolData.h"
#include "vkccore__PluginGlobals.h"

#include <memory>

namespace vkc::core {

namespace {

// Not owned here: the entry point creates and deletes the facade, and this only points at it.
Plugin* gInstance = nullptr;

// Clone first, then let the old one go: a callback set from its own getter stays valid while it is copied.
void store(std::unique_ptr<Callback>& slot, const Callback& callback) {
    std::unique_ptr<Callback> clone(callback.clone());
    slot = std::move(clone);
}

// The same order for dialog and menu item handles, copied by their copy constructor: if the copy
// throws, the slot still holds the old handle.
template <class Handle> void storeCopy(std::unique_ptr<Handle>& slot, const Handle& handle) {
    auto copy = std::make_unique<Handle>(handle);
    slot = std::move(copy);
}

} // namespace

__IntPluginData::~__IntPluginData() {
    // A shutdown cut short leaves the dispatcher: it goes first, while the plug-in object it reaches still exists.
    delete dispatcher;
    // The plug-in object is deleted after this, and anything asking the record for the dispatcher
    // meanwhile finds null instead of a freed pointer.
    dispatcher = nullptr;
    delete plugin;
    plugin = nullptr;
}

Plugin* Plugin::instance() {
    return gInstance;
}

// Swaps the pointer and deletes nothing. The entry point sets it before the client's set-up hook
// runs, so the hook can find the instance, and clears it after the destroy hook, just before
// deleting the facade.
void Plugin::setInstance(Plugin* plugin) {
    gInstance = plugin;
}

// With a null reference the record stays empty, so object() and dispatcher() both give null and
// the forwarding methods fall back to their empty results.
Plugin::Plugin(HostPluginRef pluginRef, const std::string& name) : data_(new __IntPluginData()) {
    if (pluginRef) {
        data_->plugin = new __IntPluginSubclass(pluginRef, name);
        data_->dispatcher = new Dispatcher();
    }
}

Plugin::~Plugin() {
    delete data_;
    data_ = nullptr;
}

// The one gate to the plug-in object. The result stays owned by the record and must not be deleted
// by the caller.
__IntPluginSubclass* Plugin::object() const {
    return data_ ? data_->plugin : nullptr;
}

// Gives 0 when the start-up went through or there is no plug-in object, and a refusal code
// otherwise. The entry point answers a non-zero result by running the shutdown and deleting the
// facade, so a refusal needs no clean-up here.
int32_t Plugin::startup() {
    __IntPluginSubclass* p = object();
    if (!p)
        return 0;
    p->log("Beginning vkc_core plugin startup\n");
    p->coreStartingUp = true;
    p->log("Passing startup event to intermediate plugin\n");
    const int32_t r = p->startup();
    // Codes 1000 to 1009 from the intermediate layer are spread out in steps of ten: 1000 stays
    // 1000, 1003 becomes 1030 and 1009 becomes 1090. Any other value gives 0 here and the start-up
    // goes on.
    const int32_t refusal = r >= 1000 && r <= 1009 ? 1000 + 10 * (r - 1000) : 0;
    if (refusal) {
        // Without what the intermediate start-up failed to get, nothing above it can work: no client start-up.
        p->coreStartingUp = false;
        p->coreStartedUp = true;
        p->log("vkc_core plugin startup refused\n");
        return refusal;
    }
    // The results of these two calls are not looked at; instead each suite pointer is tested where
    // it is used below.
    aip::acquireSuite(aip::sAIPluginGroup);
    aip::acquireSuite(aip::sAIPreference);
    aip::__PluginGlobals* host = p->hostGlobals();
    // Applies to host version 25.1 alone, where the preference is switched off. The host globals,
    // the application object and the suite may each be missing, and then the preference is left as
    // it is.
    if (aip::Illustrator* app = host ? host->illustrator : nullptr;
        app && app->majorVersion() == 25 && app->minorVersion() == 1 && aip::sAIPreference)
        aip::sAIPreference->putBooleanPreference(nullptr, "AiFastExit", 0);
    __PluginGlobals* globals = __pluginGlobals();
    if (!globals) {
        p->log("vkc_core plugin globals appear to be missing\n");
        return 0;
    }
    // The dispatcher keeps its own copies of the notifiers.
    using Handler = __Callback<__IntPluginSubclass>;
    Dispatcher* events = dispatcher();
    // A notifier the host will not add is told with what will not work, and the plug-in lives on without it.
    const auto add = [&](NotifierType type, void (__IntPluginSubclass::*handler)(), const char* without) {
        // A true result from addNotifier means the notifier was refused. Without a dispatcher
        // nothing is added and nothing is told.
        if (events && !events->addNotifier(Notifier(type, Handler(p, handler))))
            aip::__tellNotifierRefused(__hostNotifierTypeName(type), without);
    };
    p->log("Subscribing to document open/close notifiers\n");
    add(NotifierType(220), &__IntPluginSubclass::onDocumentOpened,
        "the framework will not find the windows of documents opened");
    add(NotifierType(200), &__IntPluginSubclass::onDocumentAboutToClose,
        "the framework will not forget the windows of documents closed");
    add(NotifierType(210), &__IntPluginSubclass::onDocumentClosed,
        "the framework will not let go of what it holds of documents closed");
    p->log("Subscribing to font list changed notifier\n");
    add(NotifierType(450), &__IntPluginSubclass::onFontListChanged,
        "the framework's list of fonts will not follow fonts added or removed");
    p->log("Building cached platform font list\n");
    // Called directly once to fill the list now; later changes arrive through the notifier
    // subscribed just above.
    p->onFontListChanged();
    p->log("Registering generic plugin custom art group\n");
    if (aip::sAIPluginGroup) {
        // A plug-in named "Foo" gets the group "Foo Custom Art". The string is a named local
        // because the group data holds a bare pointer into it, which must stay valid throughout
        // the call.
        const std::string group = name() + " Custom Art";
        const HostPluginGroupData groupData{1, 0, group.c_str()};
        aip::sAIPluginGroup->addPluginGroup(p->pluginRef(), group.c_str(), &groupData, 0x1000,
                                            &globals->customArtGroup);
    }
    p->log("Passing startup event to client of vkc_core plugin\n");
    // The client comes last, so its callback finds the notifiers, the font list and the art group
    // already set up. The core still counts as starting up while it runs.
    if (p->startupCallback)
        p->startupCallback->execute();
    p->coreStartingUp = false;
    p->coreStartedUp = true;
    p->log("Ending vkc_core plugin startup\n");
    return 0;
}

// The intermediate layer goes before the client here, as in the start-up. The result is 0 in every
// case; a failure can leave only as an exception, which the entry point reports to the host.
int32_t Plugin::postStartup() {
    __IntPluginSubclass* p = object();
    if (!p)
        return 0;
    p->log("Beginning vkc_core plugin post-startup\n");
    p->corePostStartingUp = true;
    p->log("Passing post-startup event to intermediate plugin\n");
    p->postStartup();
    p->log("Passing post-startup event to client of vkc_core plugin\n");
    if (p->postStartupCallback)
        p->postStartupCallback->execute();
    p->corePostStartingUp = false;
    p->corePostStartedUp = true;
    p->log("Ending vkc_core plugin post-startup\n");
    return 0;
}

// Runs in the reverse order of the post-start-up: the client's callback first, then the two
// dialogs, then the intermediate layer.
int32_t Plugin::preShutdown() {
    __IntPluginSubclass* p = object();
    if (!p)
        return 0;
    p->log("Beginning vkc_core plugin pre-shutdown\n");
    p->corePreShuttingDown = true;
    p->log("Passing pre-shutdown event to client of vkc_core plugin\n");
    if (p->preShutdownCallback)
        p->preShutdownCallback->execute();
    // Destroyed only after the client's callback, which may still use the dialog. The handle
    // itself stays in its slot until it is replaced or the plug-in object goes.
    if (p->aboutDialog) {
        p->log("Cleaning up \"about\" dialog\n");
        p->aboutDialog->destroy();
    }
    if (p->prefsDialog) {
        p->log("Cleaning up prefs dialog\n");
        p->prefsDialog->destroy();
    }
    p->log("Passing pre-shutdown event to intermediate plugin\n");
    p->preShutdown();
    p->corePreShuttingDown = false;
    p->corePreShutDown = true;
    p->log("Ending vkc_core plugin pre-shutdown\n");
    return 0;
}

// Takes things down from the top: client, menu items, tools, timers, annotators, notifiers, core
// dispatcher and finally the intermediate layer. Moving a step can leave it without the layer it
// works through.
int32_t Plugin::shutdown() {
    __IntPluginSubclass* p = object();
    if (!p)
        return 0;
    p->log("Beginning vkc_core plugin shutdown\n");
    p->coreShuttingDown = true;
    p->log("Passing shutdown event to client of vkc_core plugin\n");
    if (p->shutdownCallback)
        p->shutdownCallback->execute();
    if (p->aboutMenuItem) {
        p->log("Cleaning up \"about\" menu item\n");
        p->aboutMenuItem->destroy();
    }
    if (p->prefsMenuItem) {
        p->log("Cleaning up prefs menu item\n");
        p->prefsMenuItem->destroy();
    }
    // Tools the client left registered go before the host layer takes its tool table down; timers and annotators
    // whose handles outlive the plug-in are deactivated while the suites that can still reach them are held. So is
    // every host notifier, the layers' own and those behind the clients' notifiers alike: here, before the core
    // dispatcher takes its own out of the host layer's.
    __destroyRegisteredTools();
    __destroyRegisteredTimers();
    __destroyRegisteredAnnotators();
    if (aip::__EventDispatcher* events = p->existingEventDispatcher())
        events->deactivateNotifiers();
    p->log("Cleaning up event dispatcher\n");
    delete data_->dispatcher;
    // From here on dispatcher() gives null, and the record's destructor, which deletes the same
    // pointer, has nothing left to free.
    data_->dispatcher = nullptr;
    p->log("Passing shutdown event to intermediate plugin\n");
    const int32_t r = p->shutdown();
    p->coreShuttingDown = false;
    p->coreShutDown = true;
    p->log("Ending vkc_core plugin shutdown\n");
    // Only 4000 is passed on; every other result of the intermediate shutdown becomes 0.
    return r == 4000 ? 4000 : 0;
}

HostPluginRef Plugin::pluginRef() const {
    return object() ? object()->pluginRef() : nullptr;
}

std::string Plugin::filePath() const {
    return object() ? object()->filePath() : std::string();
}

std::string Plugin::filePathAlt() const {
    return object() ? object()->filePathAlt() : std::string();
}

std::string Plugin::name() const {
    return object() ? object()->name() : std::string();
}

void Plugin::setName(const std::string& name) {
    if (object())
        object()->setName(name);
}

// Translates the host's bits to the public flags: host bit 2 becomes 1 and host bit 4 becomes 2. A
// host value of 6 reads as 3, and other host bits are left out.
int32_t Plugin::options() const {
    if (!object())
        return 0;
    const int32_t host = object()->pluginOptions();
    return ((host & 2) ? 1 : 0) | ((host & 4) ? 2 : 0);
}

// The reverse mapping: 1 becomes 2, 2 becomes 4, and 3 becomes 6. Bits outside the two public
// flags are dropped before the call.
void Plugin::setOptions(int32_t options) {
    if (object())
        object()->setPluginOptions(((options & 1) ? 2 : 0) | ((options & 2) ? 4 : 0));
}

Dispatcher* Plugin::dispatcher() const {
    return data_ ? data_->dispatcher : nullptr;
}

// Points at a member of the plug-in object, so it is not the caller's to delete and ends with that
// object. It is non-null whenever the object exists, which says nothing about a tool being
// selected.
Tool* Plugin::currentTool() const {
    return object() ? &object()->currentToolHandle : nullptr;
}

bool Plugin::undo() {
    return object() && object()->undo() == kHostNoErr;
}

// Accepts just the three public kinds and turns others down before the undo suite is acquired.
bool Plugin::setUndoKind(int32_t kind) {
    if (!object() || (kind != 10 && kind != 20 && kind != 30))
        return false;
    if (!aip::acquireSuite(aip::sAIUndo))
        return false;
    // The host's kinds count from zero: 10 becomes 0, 20 becomes 1 and 30 becomes 2.
    return aip::sAIUndo->setUndoKind(kind / 10 - 1) == kHostNoErr;
}

namespace {

// Takes over the buffer at once, so it is freed on each way out, even if the copy throws. It is
// freed with delete[] and must therefore come from new[]. When nothing was found the caller's data
// is left untouched; otherwise its old contents are replaced.
bool copyResource(bool found, uint8_t* buffer, uint32_t size, std::vector<uint8_t>& data) {
    std::unique_ptr<uint8_t[]> owned(buffer);
    if (!found)
        return false;
    data.assign(owned.get(), owned.get() + size);
    return true;
}

} // namespace

// The plug-in object fills in a raw buffer and its size, and copyResource turns them into the
// caller's vector and frees the buffer.
bool Plugin::resourceDataByName(uint32_t type, const std::string& name, std::vector<uint8_t>& data) {
    if (!object())
        return false;
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    const bool found = object()->resourceDataByName(type, name, buffer, size);
    return copyResource(found, buffer, size, data);
}

bool Plugin::resourceDataById(uint32_t type, uint16_t id, std::vector<uint8_t>& data) {
    if (!object())
        return false;
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    const bool found = object()->resourceDataById(type, id, buffer, size);
    return copyResource(found, buffer, size, data);
}

#define VKC_PLUGIN_FLAG(Name)                                                                                          \
    bool Plugin::cursorSnap##Name() const {                                                                            \
        return object() && object()->cursorSnap##Name();                                                               \
    }                                                                                                                  \
    void Plugin::setCursorSnap##Name(bool on) {                                                                        \
        if (object())                                                                                                  \
            object()->setCursorSnap##Name(on);                                                                         \
    }
// Each line defines a getter and a setter, here cursorSnapAF and setCursorSnapAF. The header
// declares these by hand, so a new suffix needs its two declarations there as well.
VKC_PLUGIN_FLAG(AF)
VKC_PLUGIN_FLAG(L)
VKC_PLUGIN_FLAG(PM)
VKC_PLUGIN_FLAG(G)
#undef VKC_PLUGIN_FLAG

#define VKC_PLUGIN_STATE(query)                                                                                        \
    bool Plugin::query() const {                                                                                       \
        return object() && object()->query();                                                                          \
    }
VKC_PLUGIN_STATE(isStartingUp)
VKC_PLUGIN_STATE(isStartedUp)
VKC_PLUGIN_STATE(isPostStartingUp)
VKC_PLUGIN_STATE(isPostStartedUp)
VKC_PLUGIN_STATE(isPreShuttingDown)
VKC_PLUGIN_STATE(isPreShutDown)
VKC_PLUGIN_STATE(isShuttingDown)
VKC_PLUGIN_STATE(isShutDown)
#undef VKC_PLUGIN_STATE

std::ostream* Plugin::debugStream(const std::string& name) const {
    return object() ? object()->debugStream(name) : nullptr;
}

// Without a plug-in object the stream is not recorded, and debugStream then gives null for that
// name.
void Plugin::registerDebugStream(const std::string& name, std::ostream* stream) {
    if (object())
        object()->registerDebugStream(name, stream);
}

// The getter lends out the stored callback, and the setter stores a clone, so the caller keeps its
// own. Setting again frees the earlier clone, and pointers got from the getter before that no
// longer hold. The member argument may be an array element: setBeforeMouseDownCallback writes to
// beforeToolCallbacks at the index of ToolOperation::MouseDown.
#define VKC_PLUGIN_CALLBACK_AT(Name, name, member)                                                                     \
    Callback* Plugin::name##Callback() const {                                                                         \
        return object() ? object()->member.get() : nullptr;                                                            \
    }                                                                                                                  \
    void Plugin::set##Name##Callback(const Callback& callback) {                                                       \
        if (object())                                                                                                  \
            store(object()->member, callback);                                                                         \
    }
VKC_PLUGIN_CALLBACK_AT(Startup, startup, startupCallback)
VKC_PLUGIN_CALLBACK_AT(PostStartup, postStartup, postStartupCallback)
VKC_PLUGIN_CALLBACK_AT(PreShutdown, preShutdown, preShutdownCallback)
VKC_PLUGIN_CALLBACK_AT(Shutdown, shutdown, shutdownCallback)
VKC_PLUGIN_CALLBACK_AT(Go, go, goCallback)
VKC_PLUGIN_CALLBACK_AT(MenuUpdate, menuUpdate, menuUpdateCallback)
VKC_PLUGIN_CALLBACK_AT(Brightness, brightness, brightnessCallback)
#define VKC_PLUGIN_TOOL_CALLBACKS(Message)                                                                             \
    VKC_PLUGIN_CALLBACK_AT(Before##Message, before##Message, beforeToolCallbacks[int(ToolOperation::Message)])         \
    VKC_PLUGIN_CALLBACK_AT(After##Message, after##Message, afterToolCallbacks[int(ToolOperation::Message)])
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
#undef VKC_PLUGIN_CALLBACK_AT

#define VKC_PLUGIN_HANDLE(Type, Name, name, member)                                                                    \
    Type* Plugin::name() const {                                                                                       \
        return object() ? object()->member.get() : nullptr;                                                            \
    }                                                                                                                  \
    void Plugin::set##Name(const Type& value) {                                                                        \
        if (object())                                                                                                  \
            storeCopy(object()->member, value);                                                                        \
    }
VKC_PLUGIN_HANDLE(ModalDialog, AboutDialog, aboutDialog, aboutDialog)
VKC_PLUGIN_HANDLE(ModalDialog, PrefsDialog, prefsDialog, prefsDialog)
VKC_PLUGIN_HANDLE(MenuItem, AboutMenuItem, aboutMenuItem, aboutMenuItem)
VKC_PLUGIN_HANDLE(MenuItem, PrefsMenuItem, prefsMenuItem, prefsMenuItem)
#undef VKC_PLUGIN_HANDLE

} // namespace vkc::core
