// The label links of the text field and text view handles, which need the label handle.
#include "vkccoreLabel.h"
#include "vkccoreTextField.h"
#include "vkccoreTextView.h"
#include "vkccore__TextHandles.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiLabel.h"

namespace vkc::core {

Label* TextField::label() const {
    const pui::TextField* widget = __platform();
    return widget ? __wrapAs<Label>(widget->label()) : nullptr;
}

void TextField::setLabel(Label& label) {
    pui::TextField* widget = __platform();
    if (pui::Label* platform = widget ? Label::__platformOf(label) : nullptr)
        widget->setLabel(platform);
}

Label* TextView::label() const {
    const pui::TextView* widget = __platform();
    return widget ? __wrapAs<Label>(widget->label()) : nullptr;
}

void TextView::setLabel(Label& label) {
    pui::TextView* widget = __platform();
    if (pui::Label* platform = widget ? Label::__platformOf(label) : nullptr)
        widget->setLabel(platform);
}

} // namespace vkc::core
