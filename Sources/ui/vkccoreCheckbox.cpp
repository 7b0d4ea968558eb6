/*
 * Wraps the platform check box and holds its state to the three known values. Every state passed
 * in or read out as a number goes through knownState, so callers never see another one. An empty
 * handle reads as unchecked, has no callback and ignores changes.
 */
#include "vkccoreCheckbox.h"

#include "vkcaipPoint.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

// Out-of-range numbers become unchecked instead of being clamped to the nearest state: 2 gives 0,
// not 1, and -5 gives 0, not -1.
int32_t knownState(int32_t state) {
    return state == pui::Checkbox::kMixed || state == pui::Checkbox::kOn ? state : pui::Checkbox::kOff;
}

} // namespace

Checkbox::Checkbox(const Point& position, const std::string& title, double width, int32_t state)
    : __WidgetHandle(__makeWidget, pointImpl(position), width, title, knownState(state)) {}

Checkbox::~Checkbox() = default;

int32_t Checkbox::state() const {
    const pui::Checkbox* checkbox = __platform();
    return checkbox ? knownState(checkbox->state()) : pui::Checkbox::kOff;
}

void Checkbox::setState(int32_t state) {
    if (pui::Checkbox* checkbox = __platform())
        checkbox->setState(knownState(state));
}

void Checkbox::setChecked(bool checked) {
    if (pui::Checkbox* checkbox = __platform())
        checkbox->setChecked(checked);
}

void Checkbox::click() {
    if (pui::Checkbox* checkbox = __platform())
        checkbox->fireClick();
}

Callback* Checkbox::clickCallback() const {
    const pui::Checkbox* checkbox = __platform();
    return checkbox ? checkbox->clickCallback() : nullptr;
}

void Checkbox::setClickCallback(const Callback& callback) {
    if (pui::Checkbox* checkbox = __platform())
        checkbox->setClickCallback(cloneCallback(callback));
}

} // namespace vkc::core
