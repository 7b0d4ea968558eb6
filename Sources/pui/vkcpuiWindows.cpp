#include "vkcpuiWindows.h"

#include "afxwin.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiControlBar.h"
#include "vkcpuiFloatingDialog.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiPanel.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsCallback.h"
#include "windows.h"

#include <map>
#include <memory>
#include <vector>

namespace vkc::pui {

namespace {

__PluginGlobals* uiGlobals() {
    return __uiGlobals();
}

std::unique_ptr<std::map<uint32_t, std::unique_ptr<utils::Callback>>>& keyCallbacks() {
    static std::unique_ptr<std::map<uint32_t, std::unique_ptr<utils::Callback>>> table;
    return table;
}

// Visits the members of one of the record's lists over a snapshot: a visit may run client code that adds to the list
// or deletes a member, so only those still listed are visited.
template <class T, class Visit> void forEachListed(utils::List<T*> __PluginGlobals::*list, Visit visit) {
    __PluginGlobals* globals = uiGlobals();
    if (!globals)
        return;
    utils::List<T*>& members = globals->*list;
    std::vector<T*> snapshot(members.begin(), members.end());
    for (T* member : snapshot)
        if (member && members.contains(member))
            visit(*member);
}

// Every kind of window is repainted whole in the new colours: the view's background (erased: only its erase paints
// it), and every control with its frame, also those whose widgets refresh nothing (text fields, combo boxes); then
// each widget is refreshed.
void repaintWindow(Window* window) {
    if (!window)
        return;
    if (CWnd* view = window->nativeView())
        if (const HWND handle = view->GetSafeHwnd(); handle && IsWindow(handle))
            RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    window->refreshAll();
}

} // namespace

void hideBorderlessPanels() {
    forEachListed(&__PluginGlobals::borderlessPanels, [](BorderlessPanel& panel) { panel.hide(); });
}

bool closeBorderlessPanelOf(const Window* window) {
    if (!window || window->type() != kBorderlessPanelWindow)
        return false;
    BorderlessPanel* showing = nullptr;
    forEachListed(&__PluginGlobals::borderlessPanels, [&](BorderlessPanel& panel) {
        if (panel.window() == window && panel.isVisible())
            showing = &panel;
    });
    if (!showing)
        return false;
    // Stamped first: an opener under the pointer must not reopen what was closed a moment ago.
    showing->setLastCloseTime(currentTime());
    showing->hide();
    return true;
}

void refreshPanels() {
    forEachListed(&__PluginGlobals::panels, [](Panel& panel) { repaintWindow(panel.window()); });
}

void refreshControlBars() {
    forEachListed(&__PluginGlobals::controlBars, [](ControlBar& bar) { repaintWindow(bar.window()); });
}

void refreshModalDialogs() {
    forEachListed(&__PluginGlobals::modalDialogs, [](ModalDialog& dialog) { repaintWindow(dialog.window()); });
}

void repaintFloatingDialogs() {
    forEachListed(&__PluginGlobals::floatingDialogs, [](FloatingDialog& dialog) { repaintWindow(dialog.window()); });
}

void repaintBorderlessPanels() {
    forEachListed(&__PluginGlobals::borderlessPanels, [](BorderlessPanel& panel) { repaintWindow(panel.window()); });
}

void registerKeyCallback(uint32_t key, utils::Callback* callback) {
    auto& table = keyCallbacks();
    if (!table)
        table = std::make_unique<std::map<uint32_t, std::unique_ptr<utils::Callback>>>();
    (*table)[key].reset(callback);
}

bool hasKeyCallback(uint32_t key) {
    auto& table = keyCallbacks();
    return table && table->count(key) != 0;
}

void clearKeyCallbacks() {
    keyCallbacks().reset();
}

} // namespace vkc::pui
