#include "vkcpuiTextField.h"

#include "afxwin.h"

// Edit control messages, until the stand-in's edit control names them.
#ifndef EM_SETSEL
#define EM_SETSEL 0x00B1
#endif
#ifndef EM_SCROLLCARET
#define EM_SCROLLCARET 0x00B7
#endif

namespace vkc::pui {

TextField::TextField(const aip::Rect& frame, const std::string& text) : Widget(kTextFieldWidget, frame, text) {}

TextField::~TextField() = default;

Widget* TextField::clone() const {
    auto* copy = new TextField(frameInWindow(nullptr), const_cast<TextField*>(this)->text());
    copy->setTooltip(tooltip());
    return copy;
}

void TextField::create(Window* window) {
    // The field's native control comes with the text controls; until then only the common part runs.
    Widget::create(window);
}

void TextField::setSelection(int32_t start, int32_t length) {
    const HWND field = nativeWindow();
    if (!field)
        return;
    focus();
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
    SendMessageW(field, EM_SCROLLCARET, 0, 0);
}

} // namespace vkc::pui
