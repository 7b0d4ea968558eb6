/*
 * Presents a platform box as a divider by passing caption and enabled calls to it and translating
 * its horizontal flag into the public orientation values.
 */
#include "vkccoreDivider.h"

namespace vkc::core {

// The caption starts out empty, and `horizontal` goes last to the platform box, where
// orientation() later reads it back.
Divider::Divider(const Rect& frame, bool horizontal)
    : __WidgetHandle(__makeWidget, rectImpl(frame), std::string(), true, horizontal) {}

Divider::~Divider() = default;

WidgetType Divider::type() const {
    return kDividerWidgetType;
}

std::string Divider::text() const {
    pui::Box* box = __platform();
    return box ? box->text() : std::string();
}

void Divider::setText(const std::string& text) {
    if (pui::Box* box = __platform())
        box->setText(text);
}

bool Divider::isEnabled() const {
    const pui::Box* box = __platform();
    return box && box->isEnabled();
}

void Divider::setEnabled(bool enabled) {
    if (pui::Box* box = __platform())
        box->setEnabled(enabled);
}

int32_t Divider::orientation() const {
    // Checked first so that an empty handle is not mistaken for a vertical divider.
    const pui::Box* box = __platform();
    if (!box)
        return kNoDividerOrientation;
    return box->isHorizontal() ? kHorizontalDivider : kVerticalDivider;
}

} // namespace vkc::core
