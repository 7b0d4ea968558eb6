/*
 * Forwards caption and enabled-state calls on a group box handle to the platform box behind it;
 * without one, the caption reads as empty, the box as disabled, and the setters do nothing.
 */
#include "vkccoreBox.h"

#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

Box::Box(const Rect& frame, const std::string& caption)
    : __WidgetHandle(__makeWidget, rectImpl(frame), caption, false, false) {}

Box::~Box() = default;

WidgetType Box::type() const {
    return kBoxWidgetType;
}

std::string Box::text() const {
    pui::Box* box = __platform();
    return box ? box->text() : std::string();
}

void Box::setText(const std::string& text) {
    if (pui::Box* box = __platform())
        box->setText(text);
}

bool Box::isEnabled() const {
    const pui::Box* box = __platform();
    return box && box->isEnabled();
}

void Box::setEnabled(bool enabled) {
    if (pui::Box* box = __platform())
        box->setEnabled(enabled);
}

} // namespace vkc::core
