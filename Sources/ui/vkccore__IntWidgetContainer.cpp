#include "vkccore__IntWidgetContainer.h"

#include "vkcpuiWidget.h"

namespace vkc::core {

__IntWidgetData::__IntWidgetData(pui::Widget* widget) : widget(widget) {}

__IntWidgetData::__IntWidgetData(pui::Widget* widget, bool ownsWidget) : ownsWidget(ownsWidget), widget(widget) {}

__IntWidgetData::~__IntWidgetData() {
    if (ownsWidget)
        delete widget;
    widget = nullptr;
    holder = nullptr;
}

__IntWidgetContainer::~__IntWidgetContainer() {
    delete data;
}

} // namespace vkc::core
