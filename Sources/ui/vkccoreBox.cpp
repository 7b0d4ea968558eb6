#include "vkccoreBox.h"

#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

pui::Box* __boxOf(const Widget& handle) {
    if (!pui::__uiGlobals() || !__pluginGlobals())
        return nullptr;
    return dynamic_cast<pui::Box*>(widgetImpl(handle));
}

Box::Box(const Rect& frame, const std::string& caption)
    : __WidgetHandle(__makeWidget, rectImpl(frame), caption, false, false) {}

Box::~Box() = default;

WidgetType Box::type() const {
    return kBoxWidgetType;
}

std::string Box::text() const {
    pui::Box* box = __boxOf(*this);
    return box ? box->text() : std::string();
}

void Box::setText(const std::string& text) {
    if (pui::Box* box = __boxOf(*this))
        box->setText(text);
}

bool Box::isEnabled() const {
    const pui::Box* box = __boxOf(*this);
    return box && box->isEnabled();
}

void Box::setEnabled(bool enabled) {
    if (pui::Box* box = __boxOf(*this))
        box->setEnabled(enabled);
}

} // namespace vkc::core
