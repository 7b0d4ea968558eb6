#include "vkccoreCheckbox.h"

#include "vkcaipPoint.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

pui::Checkbox* checkboxOf(const Widget& handle) {
    if (!pui::__uiGlobals() || !__pluginGlobals())
        return nullptr;
    return dynamic_cast<pui::Checkbox*>(widgetImpl(handle));
}

int32_t knownState(int32_t state) {
    return state == pui::Checkbox::kMixed || state == pui::Checkbox::kOn ? state : pui::Checkbox::kOff;
}

} // namespace

Checkbox::Checkbox(const Point& position, const std::string& title, double width, int32_t state)
    : __WidgetHandle(__makeWidget, pointImpl(position), width, title, knownState(state)) {}

Checkbox::~Checkbox() = default;

int32_t Checkbox::state() const {
    const pui::Checkbox* checkbox = checkboxOf(*this);
    return checkbox ? knownState(checkbox->state()) : pui::Checkbox::kOff;
}

void Checkbox::setState(int32_t state) {
    if (pui::Checkbox* checkbox = checkboxOf(*this))
        checkbox->setState(knownState(state));
}

void Checkbox::setChecked(bool checked) {
    if (pui::Checkbox* checkbox = checkboxOf(*this))
        checkbox->setChecked(checked);
}

void Checkbox::click() {
    if (pui::Checkbox* checkbox = checkboxOf(*this))
        checkbox->fireClick();
}

Callback* Checkbox::clickCallback() const {
    const pui::Checkbox* checkbox = checkboxOf(*this);
    return checkbox ? checkbox->clickCallback() : nullptr;
}

void Checkbox::setClickCallback(const Callback& callback) {
    if (pui::Checkbox* checkbox = checkboxOf(*this))
        checkbox->setClickCallback(cloneCallback(callback));
}

} // namespace vkc::core
