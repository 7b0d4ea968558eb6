#include "vkcpuiWindows.h"

#include "vkcpuiBorderlessPanel.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsCallback.h"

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

// No window of these kinds draws itself in this build yet, so there is nothing to redraw.
void refreshControlBars() {}
void refreshModalDialogs() {}
void repaintFloatingDialogs() {}
void refreshPanels() {}
void repaintBorderlessPanels() {}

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

// No platform alert exists in this build: every alert acts as one that cannot be shown.
void messageAlert(const std::string&) {}

int32_t questionAlert(const std::string&, const std::string&, const std::string&) {
    return 1;
}

} // namespace vkc::pui
