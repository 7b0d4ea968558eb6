// The label links of the text field and text view handles, which need the label handle.
#include "vkccoreLabel.h"
#include "vkccoreTextField.h"
#include "vkccoreTextView.h"
#include "vkccore__TextHandles.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiLabel.h"

namespace vkc::core {

namespace {

pui::Label* labelOf(const Label& label) {
    return dynamic_cast<pui::Label*>(widgetImpl(label));
}

} // namespace

Label* TextField::label() const {
    const pui::TextField* widget = __textFieldOf(*this);
    return widget ? __wrapAs<Label>(widget->label()) : nullptr;
}

void TextField::setLabel(Label& label) {
    pui::TextField* widget = __textFieldOf(*this);
    if (pui::Label* platform = widget ? labelOf(label) : nullptr)
        widget->setLabel(platform);
}

Label* TextView::label() const {
    const pui::TextView* widget = __textViewOf(*this);
    return widget ? __wrapAs<Label>(widget->label()) : nullptr;
}

void TextView::setLabel(Label& label) {
    pui::TextView* widget = __textViewOf(*this);
    if (pui::Label* platform = widget ? labelOf(label) : nullptr)
        widget->setLabel(platform);
}

} // namespace vkc::core
