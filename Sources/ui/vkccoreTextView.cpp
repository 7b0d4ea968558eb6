#include "vkccoreTextView.h"

#include "vkccore__PluginGlobals.h"
#include "vkccore__TextHandles.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

pui::TextView* __textViewOf(const Widget& handle) {
    if (!pui::__uiGlobals() || !__pluginGlobals())
        return nullptr;
    return dynamic_cast<pui::TextView*>(widgetImpl(handle));
}

namespace {

pui::TextView* textViewOf(const Widget& handle) {
    return __textViewOf(handle);
}

} // namespace

TextView::~TextView() = default;

bool TextView::isEditable() const {
    const pui::TextView* widget = textViewOf(*this);
    return widget && widget->isEditable();
}

int32_t TextView::alignment() const {
    const pui::TextView* widget = textViewOf(*this);
    return widget ? __publicAlignment(widget->alignment()) : 0;
}

void TextView::setAlignment(int32_t alignment) {
    if (pui::TextView* widget = textViewOf(*this))
        widget->setAlignment(__platformAlignment(alignment));
}

bool TextView::isBold() const {
    const pui::TextView* widget = textViewOf(*this);
    return widget && widget->isBold();
}

void TextView::setBold(bool bold) {
    if (pui::TextView* widget = textViewOf(*this))
        widget->setBold(bold);
}

bool TextView::isItalic() const {
    const pui::TextView* widget = textViewOf(*this);
    return widget && widget->isItalic();
}

void TextView::setItalic(bool italic) {
    if (pui::TextView* widget = textViewOf(*this))
        widget->setItalic(italic);
}

void TextView::clearLabel() {
    if (pui::TextView* widget = textViewOf(*this))
        widget->setLabel(nullptr);
}

bool TextView::selection(int32_t& start, int32_t& length) const {
    pui::TextView* widget = textViewOf(*this);
    return widget && __byteSelectionOf(*widget, start, length);
}

void TextView::setSelection(int32_t start, int32_t length) {
    if (pui::TextView* widget = textViewOf(*this))
        __selectBytesOf(*widget, start, length);
}

bool TextView::platformSelection(int32_t& start, int32_t& length) const {
    const pui::TextView* widget = textViewOf(*this);
    return widget && widget->selection(start, length);
}

void TextView::setPlatformSelection(int32_t start, int32_t length) {
    if (pui::TextView* widget = textViewOf(*this))
        widget->setSelection(start, length);
}

std::string TextView::lastKeyText() const {
    const pui::TextView* widget = textViewOf(*this);
    return widget ? widget->lastKeyText() : std::string();
}

void TextView::valueChanging() {
    if (pui::TextView* widget = textViewOf(*this))
        widget->fireValueChanging();
}

Callback* TextView::valueChangingCallback() const {
    const pui::TextView* widget = textViewOf(*this);
    return widget ? widget->valueChangingCallback() : nullptr;
}

void TextView::setValueChangingCallback(const Callback& callback) {
    if (pui::TextView* widget = textViewOf(*this))
        widget->setValueChangingCallback(cloneCallback(callback));
}

void TextView::valueChanged() {
    if (pui::TextView* widget = textViewOf(*this))
        widget->fireValueChanged();
}

Callback* TextView::valueChangedCallback() const {
    const pui::TextView* widget = textViewOf(*this);
    return widget ? widget->valueChangedCallback() : nullptr;
}

void TextView::setValueChangedCallback(const Callback& callback) {
    if (pui::TextView* widget = textViewOf(*this))
        widget->setValueChangedCallback(cloneCallback(callback));
}

} // namespace vkc::core
