#include "vkccore__IntWindowContainer.h"

#include "vkccoreFlyout.h"
#include "vkccoreTabOrder.h"
#include "vkccoreWidget.h"
#include "vkccoreWindow.h"
#include "vkccore__IntWidgetContainer.h"

namespace vkc::core {

namespace {
uint32_t gLastWindowId = 0;
} // namespace

__IntWindowData::__IntWindowData(int32_t kind) : kind(kind) {}

__IntWindowData::~__IntWindowData() {
    delete tabOrder;
    tabOrder = nullptr;
    releaseWidgets();
    deletePlatformWindow();
    // After the panel that refers to its menu.
    __dropPanelFlyout(flyout, holder);
    __dropWindowHolder(holder);
}

void __IntWindowData::releaseWidgets() {
    for (Widget* clone : widgets) {
        if (!clone)
            continue;
        __IntWidgetContainer* container = __widgetContainer(*clone);
        if (container && container->data && holder && container->data->holder == holder)
            container->data->holder = nullptr;
    }
    // Taken out first: a widget that goes may run code that asks the window for its widgets.
    std::vector<Widget*> clones;
    clones.swap(widgets);
    for (Widget* clone : clones)
        delete clone;
}

void __IntWindowData::deletePlatformWindow() {
    if (platformWindow && deleter)
        deleter(platformWindow);
    platformWindow = nullptr;
    deleter = nullptr;
}

__IntWindowContainer::__IntWindowContainer() : id(++gLastWindowId), key(int32_t(id)) {}

__IntWindowContainer::~__IntWindowContainer() {
    delete data;
}

} // namespace vkc::core
