// The interface layer's globals record, hung on the host layer's record: the open windows of each kind (pointers,
// never owned), the widgets whose event is being delivered, and the flags and defaults the widget and window code
// shares.
#pragma once

#include "vkcaipPoint.h"
#include "vkcaipSize.h"
#include "vkcutilsList.h"

#include <array>
#include <map>
#include <string>

namespace vkc::core {
struct __PluginGlobals;
}

namespace vkc::aip {
struct __PluginGlobals;
}

namespace vkc::pui {

class FloatingDialog;
class ModalDialog;
class BorderlessPanel;
class ControlBar;
class Panel;
class Widget;

struct __PluginGlobals {
    // Not owned: the core record outlives the plug-in object and is released by the facade.
    core::__PluginGlobals* coreGlobals = nullptr;

    utils::List<FloatingDialog*> floatingDialogs;
    utils::List<ModalDialog*> modalDialogs;
    utils::List<BorderlessPanel*> borderlessPanels;
    utils::List<ControlBar*> controlBars;
    utils::List<Panel*> panels;

    // The widget whose click, double-click, ..., value-changed, value-changing callback runs.
    std::array<Widget*, 13> eventWidgets{};

    // Shared by the widget and control code; the sixth says alerts are shown.
    std::array<bool, 10> flags{false, false, false, false, false, true, true, true, true, true};
    bool& alertsEnabled() { return flags[5]; }

    aip::Point defaultPosition{200, 200};
    bool modal = false;
    bool fontSizeOverride = false;
    bool fontSizeLarge = false;
    void* rasterizer[2] = {nullptr, nullptr};
    aip::Size defaultSize{1000, 1000};
    std::map<std::string, void*> svgBitmapCache;

    // Creates the record on the host-layer record unless one is there; nothing without a host-layer record.
    static __PluginGlobals* create(aip::__PluginGlobals* host);
    // Deletes the record hung on the host-layer record and unhooks it.
    static void destroy(aip::__PluginGlobals* host);
};

// The record reached through the plug-in object, or null when any link of the chain is missing.
__PluginGlobals* __uiGlobals();

} // namespace vkc::pui
