/*
 * Keeps the caption and orientation of a group frame or separator and builds its native control on
 * request. The caption is stored in caption_ and also passed to Widget::setText, but text()
 * answers from caption_ alone. create() hands placeNativeControl two steps, one that makes the
 * control object and one that creates its window, and marks the widget created only when that
 * succeeds.
 */
#include "vkcpuiBox.h"

#include "afxwin.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

constexpr DWORD kBoxExStyle = WS_EX_TRANSPARENT;
constexpr DWORD kBoxStyle = WS_CHILD | WS_VISIBLE;

} // namespace

Box::Box(const aip::Rect& frame, const std::string& caption, bool divider, bool horizontal)
    : Widget(kBoxWidget, frame, caption), CustomEventsWidget(kBoxWidget), caption_(caption), divider_(divider),
      horizontal_(horizontal) {}

Box::~Box() = default;

Widget* Box::clone() const {
    // Only the frame, caption, flags and inset carry over; no control is made here, so the copy
    // needs its own create().
    auto* copy = new Box(frameInWindow(nullptr), caption_, divider_, horizontal_);
    copy->setInset(inset());
    copy->setText(caption_);
    return copy;
}

std::string Box::text() {
    return caption_;
}

void Box::setText(const std::string& text) {
    caption_ = text;
    Widget::setText(text);
}

bool Box::isEnabled() const {
    return true;
}

void Box::setEnabled(bool) {}

void Box::applyFont() {}

void Box::create(Window* window) {
    const auto make = [this](__NativeControls& controls, CWnd&) { return controls.newBox(this); };
    const auto place = [this, window](CWnd& box, CWnd& view) {
        const RECT rect = creationRect(window);
        return box.CreateEx(kBoxExStyle, nullptr, nullptr, kBoxStyle, rect, &view, controlID()) != FALSE;
    };
    if (!placeNativeControl<CWnd>(window, make, place))
        return;
    applyFont();
    Widget::create(window);
    setCreated(true);
}

bool Box::isDivider() const {
    return divider_;
}

bool Box::isHorizontal() const {
    return horizontal_;
}

bool Box::isVertical() const {
    return !horizontal_;
}

} // namespace vkc::pui
