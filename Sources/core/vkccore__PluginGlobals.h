// The core layer's globals record: the registries through which public handles for one host object or identifier
// share one reference-counted record, and the core layer's process-wide values. Registries keyed by host handle
// kinds and the message, notifier and font tables join as the subsystems that own them arrive.
#pragma once

#include "HostPluginSuites.h"

#include "HostAnnotatorSuites.h"
#include "HostAppSuites.h"
#include "HostArtSuites.h"
#include "HostLayerSuites.h"
#include "HostMenuSuite.h"
#include "HostTimerSuite.h"
#include "HostToolSuite.h"
#include "HostTypes.h"
#include "vkcutilsMap.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vkc::json {
class Node;
}
namespace vkc::pui {
struct __PluginGlobals;
class Panel;
} // namespace vkc::pui

namespace vkc::core {

class Illustrator;
class NotifyMessage;
class __IntDispatcherData;
class __IntPrefsData;
class __IntPrefData;
class __IntWidgetGroupContainer;
class __IntRadioGroupContainer;
class __IntTabOrderContainer;
class __IntCursorContainer;
class __IntWidgetContainer;
class __IntWindowContainer;
class __IntListEntryContainer;
class __IntColumnEntryContainer;
class __IntTreeEntryContainer;
class __IntTreeColumnEntryContainer;
class __Int3PPluginData;
class __IntNotifierContainer;
class __IntArtData;
class __IntLayerData;
class __IntArtboardData;
class __IntDocViewData;
class __IntGradientData;
class __IntPatternData;
class __IntArtStyleData;
// Host messages and events.
enum MessageType : int32_t;
enum NotifierType : int32_t;
class __IntMenuItemContainer;
class __IntMenuGroupContainer;
class __IntTimerData;
class __IntToolData;
class __IntAnnotatorData;

struct __PluginGlobals {
    // Registries: the values are the shared records, owned by the handles that refer to them.
    utils::Map<const json::Node*, __IntPrefsData*> prefsRegistry;
    utils::Map<const json::Node*, __IntPrefData*> prefRegistry;
    utils::Map<int32_t, __IntWidgetGroupContainer*> widgetGroupRegistry;
    utils::Map<int32_t, __IntRadioGroupContainer*> radioGroupRegistry;
    utils::Map<int32_t, __IntTabOrderContainer*> tabOrderRegistry;
    utils::Map<int32_t, __IntCursorContainer*> cursorRegistry;
    utils::Map<int32_t, __IntWidgetContainer*> widgetRegistry;
    utils::Map<int32_t, __IntWindowContainer*> windowRegistry;
    utils::Map<int32_t, __IntListEntryContainer*> listEntryRegistry;
    utils::Map<int32_t, __IntColumnEntryContainer*> columnEntryRegistry;
    utils::Map<int32_t, __IntTreeEntryContainer*> treeEntryRegistry;
    utils::Map<int32_t, __IntTreeColumnEntryContainer*> treeColumnEntryRegistry;
    utils::Map<HostPluginRef, __Int3PPluginData*> pluginRegistry;
    utils::Map<int32_t, __IntNotifierContainer*> notifierRegistry;
    utils::Map<HostArtHandle, __IntArtData*> artRegistry;
    utils::Map<HostLayerHandle, __IntLayerData*> layerRegistry;
    utils::Map<int32_t, __IntArtboardData*> artboardRegistry;
    utils::Map<HostDocumentViewHandle, __IntDocViewData*> documentViewRegistry;
    utils::Map<const void*, __IntGradientData*> gradientRegistry;
    utils::Map<const void*, __IntPatternData*> patternRegistry;
    utils::Map<HostArtStyleHandle, __IntArtStyleData*> artStyleRegistry;

    // Set around the construction of an asynchronous request, read by its constructor.
    bool asyncGet = false;
    bool asyncPost = false;
    // Public panel handles made from one platform panel share the window container registered under this id.
    std::map<const pui::Panel*, int32_t> panelMap;
    bool dispatchInProgress = false;
    int32_t artboardWatchCount = 0;
    __IntDispatcherData* dispatcherData = nullptr; // not owned
    Illustrator* illustrator = nullptr;
    // The facade lives above this record's layer: whoever makes it says how it goes.
    void (*illustratorDeleter)(Illustrator*) = nullptr;
    // {message type, notifier type} of every dispatch under way, innermost last.
    std::vector<std::pair<int32_t, int32_t>> dispatchStack;
    std::vector<NotifyMessage*> notificationQueue;

    // Host messages and events: the name tables, filled on first lookup, and the registries of the event handles.
    bool messageTableFilled = false;
    utils::Map<std::pair<std::string, std::string>, MessageType> messageTable;
    bool notifierTableFilled = false;
    utils::Map<std::string, NotifierType> notifierTable;
    utils::Map<HostMenuItemHandle, __IntMenuItemContainer*> menuItemRegistry;
    utils::Map<HostMenuGroupHandle, __IntMenuGroupContainer*> menuGroupRegistry;
    utils::Map<HostTimerHandle, __IntTimerData*> timerRegistry;
    utils::Map<HostToolHandle, __IntToolData*> toolRegistry;
    utils::Map<HostAnnotatorHandle, __IntAnnotatorData*> annotatorRegistry;

    // Platform facts the host does not hand out: every installed font's full name (UTF-8, compared byte for byte)
    // with the description that selects it, rebuilt when the font list changes; and the window of each open
    // document whose window could be identified.
    std::map<std::string, LOGFONTW> platformFonts;
    std::map<HostDocumentRef, HWND> documentWindows;

    // The plug-in's custom-art group, registered at start-up.
    HostPluginGroupHandle customArtGroup = nullptr;

    // Creates the record on the interface-layer record unless one is there; nothing without that record.
    static __PluginGlobals* create(pui::__PluginGlobals* ui);
    // The record outlives the plug-in object; whoever took it last (the facade, after the client's destroy hook)
    // deletes it here so that a second start-up in the same process does not leak the first record.
    static void release(__PluginGlobals*& record);
};

// The record reached through the plug-in object, or null when any link of the chain is missing.
__PluginGlobals* __pluginGlobals();

// One registry of the record, as each kind of handle finds its records: null without the record.
template <auto member> auto* __globalsRegistry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &(globals->*member) : nullptr;
}

} // namespace vkc::core
