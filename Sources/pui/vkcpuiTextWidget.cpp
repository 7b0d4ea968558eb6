/*
 * Holds the bold, italic and alignment settings and carries each change over to the native
 * control. Font changes are applied to it directly, while a new alignment may need a new control.
 */
#include "vkcpuiTextWidget.h"

#include "vkcpuiWindow.h"

namespace vkc::pui {

// Widget is a virtual base: the widget kind deriving from this one constructs it.
TextWidget::TextWidget() = default;

TextWidget::~TextWidget() = default;

bool TextWidget::isBold() const {
    return bold_;
}

void TextWidget::setBold(bool bold) {
    bold_ = bold;
    applyFont();
    repaint();
}

bool TextWidget::isItalic() const {
    return italic_;
}

void TextWidget::setItalic(bool italic) {
    italic_ = italic;
    applyFont();
    repaint();
}

int32_t TextWidget::alignment() const {
    return alignment_;
}

void TextWidget::setAlignment(int32_t alignment) {
    alignment_ = alignment;
    const int32_t kind = type();
    // Read before removeWidget, since the same window is needed to add the widget back. Widgets of
    // other kinds, or without a control, only store the value and repaint.
    Window* in = window();
    if ((kind == kTextFieldWidget || kind == kTextViewWidget) && nativeWindow() && in) {
        in->removeWidget(this);
        in->addWidget(this);
    }
    repaint();
}

void TextWidget::applyFont() {
    applyFontFace(bold_ ? L"Tahoma Bold" : L"Tahoma", italic_);
}

void TextWidget::repaint() {
    if (const HWND control = nativeWindow())
        InvalidateRect(control, nullptr, FALSE);
}

} // namespace vkc::pui
