/*
 * Translates the public text field's calls into calls on its interface-layer field, which holds
 * the text style, selection, callbacks and drop data; this class adds no fields of its own. Each
 * method first fetches that field with `__platform()`. When it is null, reads give 0, false, null,
 * an empty string or a default point, and the setters do nothing. Alignment codes, byte selections
 * and callbacks are converted on the way through.
 */
#include "vkccoreTextField.h"

#include "vkccore__PluginGlobals.h"
#include "vkccore__TextHandles.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

// The interface-layer field takes the width before the text, the reverse of the order here.
TextField::TextField(const Point& position, const std::string& text, double width)
    : __WidgetHandle(__makeWidget, pointImpl(position), width, text) {}

TextField::~TextField() = default;

// The platform's alignment is mapped to the public code; 0 also stands for a handle without a
// widget.
int32_t TextField::alignment() const {
    const pui::TextField* widget = __platform();
    return widget ? __publicAlignment(widget->alignment()) : 0;
}

void TextField::setAlignment(int32_t alignment) {
    if (pui::TextField* widget = __platform())
        widget->setAlignment(__platformAlignment(alignment));
}

bool TextField::isBold() const {
    const pui::TextField* widget = __platform();
    return widget && widget->isBold();
}

void TextField::setBold(bool bold) {
    if (pui::TextField* widget = __platform())
        widget->setBold(bold);
}

bool TextField::isItalic() const {
    const pui::TextField* widget = __platform();
    return widget && widget->isItalic();
}

void TextField::setItalic(bool italic) {
    if (pui::TextField* widget = __platform())
        widget->setItalic(italic);
}

// A null label removes the link; the label itself is not touched here.
void TextField::clearLabel() {
    if (pui::TextField* widget = __platform())
        widget->setLabel(nullptr);
}

// Offsets count UTF-8 bytes, unlike `platformSelection`. After a leading precomposed é, which
// takes two bytes, the next letter starts at 2 here and at 1 there. Without a widget the outputs
// stay untouched, so check the result before reading them.
bool TextField::selection(int32_t& start, int32_t& length) const {
    pui::TextField* widget = __platform();
    return widget && __byteSelectionOf(*widget, start, length);
}

void TextField::setSelection(int32_t start, int32_t length) {
    if (pui::TextField* widget = __platform())
        __selectBytesOf(*widget, start, length);
}

bool TextField::platformSelection(int32_t& start, int32_t& length) const {
    const pui::TextField* widget = __platform();
    return widget && widget->selection(start, length);
}

// Passes the numbers on unconverted, so they must be the control's characters; byte offsets belong
// in `setSelection`.
void TextField::setPlatformSelection(int32_t start, int32_t length) {
    if (pui::TextField* widget = __platform())
        widget->setSelection(start, length);
}

std::string TextField::lastKeyText() const {
    const pui::TextField* widget = __platform();
    return widget ? widget->lastKeyText() : std::string();
}

// Lets the program report a change itself, since setting the text does not run the callback.
void TextField::valueChanging() {
    if (pui::TextField* widget = __platform())
        widget->fireValueChanging();
}

Callback* TextField::valueChangingCallback() const {
    const pui::TextField* widget = __platform();
    return widget ? widget->valueChangingCallback() : nullptr;
}

// The field is given a clone, so changing which callback runs means calling this again with the
// new one.
void TextField::setValueChangingCallback(const Callback& callback) {
    if (pui::TextField* widget = __platform())
        widget->setValueChangingCallback(cloneCallback(callback));
}

void TextField::valueChanged() {
    if (pui::TextField* widget = __platform())
        widget->fireValueChanged();
}

Callback* TextField::valueChangedCallback() const {
    const pui::TextField* widget = __platform();
    return widget ? widget->valueChangedCallback() : nullptr;
}

void TextField::setValueChangedCallback(const Callback& callback) {
    if (pui::TextField* widget = __platform())
        widget->setValueChangedCallback(cloneCallback(callback));
}

bool TextField::isDroppable() const {
    const pui::TextField* widget = __platform();
    return widget && widget->isDroppable();
}

void TextField::setDroppable(bool droppable) {
    if (pui::TextField* widget = __platform())
        widget->setDroppable(droppable);
}

Callback* TextField::dropCallback() const {
    const pui::TextField* widget = __platform();
    return widget ? widget->dropCallback() : nullptr;
}

void TextField::setDropCallback(const Callback& callback) {
    if (pui::TextField* widget = __platform())
        widget->setDropCallback(cloneCallback(callback));
}

std::string TextField::droppedText() const {
    const pui::TextField* widget = __platform();
    return widget ? widget->droppedText() : std::string();
}

// A default point is also the answer without a widget, so it does not prove that a drop took
// place.
Point TextField::dropPoint() const {
    const pui::TextField* widget = __platform();
    return widget ? wrapPoint(widget->dropPoint()) : Point();
}

} // namespace vkc::core
