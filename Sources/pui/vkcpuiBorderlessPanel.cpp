#include "vkcpuiBorderlessPanel.h"

#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

__PluginGlobals* uiGlobals() {
    return __uiGlobals();
}

} // namespace

BorderlessPanel::BorderlessPanel() {
    if (auto* globals = uiGlobals())
        globals->borderlessPanels.pushBack(this);
}

BorderlessPanel::~BorderlessPanel() {
    if (auto* globals = uiGlobals())
        globals->borderlessPanels.remove(this);
}

void BorderlessPanel::hide() {}

} // namespace vkc::pui
