/*
 * Ends the life of the shared widget records: the last share deletes the container, which deletes
 * its data and, if owned, the interface-layer widget.
 */
#include "vkccore__IntWidgetContainer.h"

#include "vkccore__PluginGlobals.h"
#include "vkccore__SharedContainer.h"
#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

__IntWidgetData::__IntWidgetData(pui::Widget* widget) : widget(widget) {}

__IntWidgetData::__IntWidgetData(pui::Widget* widget, bool ownsWidget) : ownsWidget(ownsWidget), widget(widget) {}

__IntWidgetData::~__IntWidgetData() {
    if (ownsWidget)
        delete widget;
    widget = nullptr;
    // Only forgotten, not deleted: the handle belongs to the window's record.
    holder = nullptr;
}

__IntWidgetContainer::~__IntWidgetContainer() {
    delete data;
}

void __releaseWidgetShare(__IntWidgetContainer*& container, void (*beforeDelete)(__IntWidgetContainer&)) {
    __PluginGlobals* globals = pui::__uiGlobals() ? __pluginGlobals() : nullptr;
    __SharedContainer<__IntWidgetContainer>::release(
        globals ? &globals->widgetRegistry : nullptr, container,
        [](const __IntWidgetContainer& last) -> int32_t {
            // The registry key is the widget's control identifier, so it must be read while the
            // widget still exists; 0 stands for no widget.
            return last.data && last.data->widget ? last.data->widget->controlID() : 0;
        },
        [beforeDelete](__IntWidgetContainer& last) {
            if (beforeDelete)
                beforeDelete(last);
        });
}

} // namespace vkc::core
