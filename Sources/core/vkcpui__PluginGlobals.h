// The interface layer's globals record, hung on the host layer's record: the open windows of each kind (pointers,
// never owned), the widgets whose event is being delivered, and the flags and defaults the widget and window code
// shares.
#pragma once

#include "vkcaipPoint.h"
#include "vkcaipSize.h"
#include "vkcutilsList.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class CGdiPlusBitmapResource;
class CWnd;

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
class __WinMfcHtmlSvgHelper;

// One SVG rendering's key within its identifier: the background and brightness key and the pixel size.
struct __SvgCacheKey {
    uint32_t colorKey = 0;
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator<(const __SvgCacheKey& a, const __SvgCacheKey& b) {
        if (a.colorKey != b.colorKey)
            return a.colorKey < b.colorKey;
        if (a.width != b.width)
            return a.width < b.width;
        return a.height < b.height;
    }
};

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
    Widget*& clickingWidget() { return eventWidgets[0]; }
    Widget*& doubleClickingWidget() { return eventWidgets[1]; }
    Widget*& mouseEnterWidget() { return eventWidgets[2]; }
    Widget*& mouseMoveWidget() { return eventWidgets[3]; }
    Widget*& mouseLeaveWidget() { return eventWidgets[4]; }
    Widget*& mouseDownWidget() { return eventWidgets[5]; }
    Widget*& mouseDragWidget() { return eventWidgets[6]; }
    Widget*& mouseUpWidget() { return eventWidgets[7]; }
    Widget*& drawingWidget() { return eventWidgets[8]; }
    Widget*& cellClickWidget() { return eventWidgets[9]; }
    Widget*& expansionWidget() { return eventWidgets[10]; }
    Widget*& valueChangedWidget() { return eventWidgets[11]; }
    Widget*& valueChangingWidget() { return eventWidgets[12]; }

    // Shared by the widget and control code; the sixth says alerts are shown.
    std::array<bool, 10> flags{false, false, false, false, false, true, true, true, true, true};
    bool& colorPicking() { return flags[0]; }
    // Raised while the framework itself expands tree items: the controls then run no expansion callback.
    bool& expanding() { return flags[1]; }
    bool& treeColumnExpanding() { return flags[2]; }
    // Raised while the framework itself changes a selection or a text: no value-changed callback runs.
    bool& selectingByProgram() { return flags[3]; }
    // Raised while the framework itself sets a text: no value-changing callback runs.
    bool& settingTextByProgram() { return flags[4]; }
    bool& alertsEnabled() { return flags[5]; }
    bool& columnEntriesOwned() { return flags[6]; }
    bool& listEntriesOwned() { return flags[7]; }
    bool& treeEntriesOwned() { return flags[8]; }
    bool& treeColumnEntriesOwned() { return flags[9]; }

    aip::Point defaultPosition{200, 200};
    bool modal = false;
    bool fontSizeOverride = false;
    bool fontSizeLarge = false;

    // The SVG rasteriser's state, owned by the record: the hidden window and the HTML view on it (null until the
    // first rendering), the page size of the last rendering, and the renderings by SVG identifier.
    CWnd* svgWindow = nullptr;
    __WinMfcHtmlSvgHelper* svgView = nullptr;
    aip::Size svgPageSize{1000, 1000};
    std::map<uint16_t, std::map<__SvgCacheKey, CGdiPlusBitmapResource*>> svgCache;
    // Frees the SVG state; installed by the interface layer, which knows its types. `destroy` runs it first.
    static void (*releaseSvgState)(__PluginGlobals& record);

    // Creates the record on the host-layer record unless one is there; nothing without a host-layer record.
    static __PluginGlobals* create(aip::__PluginGlobals* host);
    // Frees the SVG state, deletes the record hung on the host-layer record and unhooks it.
    static void destroy(aip::__PluginGlobals* host);
};

// The record reached through the plug-in object, or null when any link of the chain is missing.
__PluginGlobals* __uiGlobals();

// Sets one flag of the record for a scope and puts back the value it found on every exit, also when the scope
// throws. Nothing without the record; a record destroyed or replaced meanwhile is left alone.
class __FlagScope {
public:
    using Flag = bool& (__PluginGlobals::*)();

    __FlagScope(Flag flag, bool value) : globals_(__uiGlobals()), flag_(flag) {
        if (!globals_)
            return;
        saved_ = (globals_->*flag_)();
        (globals_->*flag_)() = value;
    }
    __FlagScope(const __FlagScope&) = delete;
    __FlagScope& operator=(const __FlagScope&) = delete;
    ~__FlagScope() {
        if (globals_ && globals_ == __uiGlobals())
            (globals_->*flag_)() = saved_;
    }

private:
    __PluginGlobals* globals_;
    Flag flag_;
    bool saved_ = false;
};

} // namespace vkc::pui
