#include "vkcpuiWindows.h"

#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiControlBar.h"
#include "vkcpuiFloatingDialog.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiPanel.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsCallback.h"
#include "afxwin.h"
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

} // namespace

void hideBorderlessPanels() {
    auto* globals = uiGlobals();
    if (!globals)
        return;
    // Hiding may delete a panel and its twin: walk a snapshot and ask only those still listed.
    std::vector<BorderlessPanel*> panels(globals->borderlessPanels.begin(), globals->borderlessPanels.end());
    for (BorderlessPanel* panel : panels)
        if (globals->borderlessPanels.contains(panel))
            panel->hide();
}

void refreshPanels() {
    auto* globals = uiGlobals();
    if (!globals)
        return;
    // A widget's refresh may run client code: walk a snapshot and refresh only the panels still listed.
    std::vector<Panel*> panels(globals->panels.begin(), globals->panels.end());
    for (Panel* panel : panels)
        if (globals->panels.contains(panel))
            panel->refreshWidgets();
}

void refreshControlBars() {
    auto* globals = uiGlobals();
    if (!globals)
        return;
    // A widget's refresh may run client code: walk a snapshot and visit only the bars still listed.
    std::vector<ControlBar*> bars(globals->controlBars.begin(), globals->controlBars.end());
    for (ControlBar* bar : bars)
        if (globals->controlBars.contains(bar))
            if (Window* window = bar->window())
                window->refreshAll();
}

void refreshModalDialogs() {
    auto* globals = uiGlobals();
    if (!globals)
        return;
    // A widget's refresh may open or close a dialog: walk a snapshot and visit only those still listed.
    std::vector<ModalDialog*> dialogs(globals->modalDialogs.begin(), globals->modalDialogs.end());
    for (ModalDialog* dialog : dialogs) {
        if (!globals->modalDialogs.contains(dialog) || !dialog->window())
            continue;
        Window* window = dialog->window();
        if (CWnd* view = window->nativeView())
            if (const HWND handle = view->GetSafeHwnd(); handle && IsWindow(handle))
                InvalidateRect(handle, nullptr, FALSE);
        window->refreshAll();
    }
}

namespace {

// The view is repainted over what it shows (no erase), then each widget is brought to the new colours.
void repaintWindow(Window& window) {
    if (CWnd* view = window.nativeView())
        if (const HWND handle = view->GetSafeHwnd(); handle && IsWindow(handle))
            InvalidateRgn(handle, nullptr, FALSE);
    window.refreshAll();
}

} // namespace

void repaintFloatingDialogs() {
    auto* globals = uiGlobals();
    if (!globals)
        return;
    std::vector<FloatingDialog*> dialogs(globals->floatingDialogs.begin(), globals->floatingDialogs.end());
    for (FloatingDialog* dialog : dialogs)
        if (globals->floatingDialogs.contains(dialog))
            if (Window* window = dialog->window())
                repaintWindow(*window);
}

void repaintBorderlessPanels() {
    auto* globals = uiGlobals();
    if (!globals)
        return;
    std::vector<BorderlessPanel*> panels(globals->borderlessPanels.begin(), globals->borderlessPanels.end());
    for (BorderlessPanel* panel : panels)
        if (globals->borderlessPanels.contains(panel))
            if (Window* window = panel->window())
                repaintWindow(*window);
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
