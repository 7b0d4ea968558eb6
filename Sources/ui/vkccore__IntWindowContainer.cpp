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
    for (Widget* clone : widgets) {
        if (!clone)
            continue;
        __IntWidgetContainer* container = __widgetContainer(*clone);
        if (container && container->data && holder && container->data->holder == holder)
            container->data->holder = nullptr;
    }
    for (Widget* clone : widgets)
        delete clone;
    widgets.clear();
    deletePlatformWindow();
    // After the panel that refers to its menu.
    __dropPanelFlyout(flyout, holder);
    __dropWindowHolder(holder);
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
