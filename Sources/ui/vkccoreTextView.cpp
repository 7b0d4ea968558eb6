/*
 * Gives the public multi-line view its behaviour by passing calls to the interface-layer view
 * behind the handle. The view found by `__platform()` holds the state; nothing is cached here, so
 * each read asks it afresh. If there is none, reads return 0, false, null or an empty string and
 * changes are dropped. Selections come in two units, bytes through the shared text helpers and
 * control characters directly.
 */
#include "vkccoreTextView.h"

#include "vkcaipRect.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__TextHandles.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

// `editable` is handed over only here, and the class has no setter for it.
TextView::TextView(const Rect& frame, const std::string& text, bool editable)
    : __WidgetHandle(__makeWidget, rectImpl(frame), text, editable) {}

TextView::~TextView() = default;

// False means either a read-only view or a handle without a widget.
bool TextView::isEditable() const {
    const pui::TextView* widget = __platform();
    return widget && widget->isEditable();
}

int32_t TextView::alignment() const {
    const pui::TextView* widget = __platform();
    return widget ? __publicAlignment(widget->alignment()) : 0;
}

// Converts the public code to the platform's before passing it on, the counterpart of the mapping
// in `alignment`.
void TextView::setAlignment(int32_t alignment) {
    if (pui::TextView* widget = __platform())
        widget->setAlignment(__platformAlignment(alignment));
}

bool TextView::isBold() const {
    const pui::TextView* widget = __platform();
    return widget && widget->isBold();
}

void TextView::setBold(bool bold) {
    if (pui::TextView* widget = __platform())
        widget->setBold(bold);
}

bool TextView::isItalic() const {
    const pui::TextView* widget = __platform();
    return widget && widget->isItalic();
}

void TextView::setItalic(bool italic) {
    if (pui::TextView* widget = __platform())
        widget->setItalic(italic);
}

void TextView::clearLabel() {
    if (pui::TextView* widget = __platform())
        widget->setLabel(nullptr);
}

// Uses the same byte helper as the text field. False comes back without a widget too, and the
// outputs then keep their old values.
bool TextView::selection(int32_t& start, int32_t& length) const {
    pui::TextView* widget = __platform();
    return widget && __byteSelectionOf(*widget, start, length);
}

void TextView::setSelection(int32_t start, int32_t length) {
    if (pui::TextView* widget = __platform())
        __selectBytesOf(*widget, start, length);
}

bool TextView::platformSelection(int32_t& start, int32_t& length) const {
    const pui::TextView* widget = __platform();
    return widget && widget->selection(start, length);
}

// Takes the units `platformSelection` returns, so a selection read there can be put back here; one
// from `selection` must go through `setSelection`.
void TextView::setPlatformSelection(int32_t start, int32_t length) {
    if (pui::TextView* widget = __platform())
        widget->setSelection(start, length);
}

std::string TextView::lastKeyText() const {
    const pui::TextView* widget = __platform();
    return widget ? widget->lastKeyText() : std::string();
}

void TextView::valueChanging() {
    if (pui::TextView* widget = __platform())
        widget->fireValueChanging();
}

Callback* TextView::valueChangingCallback() const {
    const pui::TextView* widget = __platform();
    return widget ? widget->valueChangingCallback() : nullptr;
}

void TextView::setValueChangingCallback(const Callback& callback) {
    if (pui::TextView* widget = __platform())
        widget->setValueChangingCallback(cloneCallback(callback));
}

// Fires the committed-value callback on the program's request, without the focus having to leave.
void TextView::valueChanged() {
    if (pui::TextView* widget = __platform())
        widget->fireValueChanged();
}

Callback* TextView::valueChangedCallback() const {
    const pui::TextView* widget = __platform();
    return widget ? widget->valueChangedCallback() : nullptr;
}

// As with the changing callback, the view gets a clone and the caller keeps its own object.
void TextView::setValueChangedCallback(const Callback& callback) {
    if (pui::TextView* widget = __platform())
        widget->setValueChangedCallback(cloneCallback(callback));
}

} // namespace vkc::core
