#include "vkcpuiPanel.h"

#include "vkccoreCallback.h"
#include "vkcpuiWindow.h"

namespace vkc::pui {

Panel::Panel(const std::string&, const aip::Size& size, bool resizableWidth, bool resizableHeight,
             const core::ImageIDs*)
    : resizableWidth_(resizableWidth), resizableHeight_(resizableHeight), requestedSize_(size) {}

Panel::~Panel() = default;

void Panel::show() {}
void Panel::hide() {}
bool Panel::isShown() const { return false; }
void Panel::setShown(bool shown) { shown ? show() : hide(); }
void Panel::toggle() { isShown() ? hide() : show(); }
utils::List<Widget*>* Panel::widgets() const { return window_ ? window_->widgets() : nullptr; }
bool Panel::isFlyoutItemChecked(const std::string&) { return false; }
bool Panel::isFlyoutItemCheckedAt(int32_t) { return false; }
bool Panel::setFlyoutItemChecked(const std::string&, bool) { return false; }
bool Panel::setFlyoutItemCheckedAt(int32_t, bool) { return false; }
CWnd* Panel::view() const { return window_ ? window_->nativeView() : nullptr; }
aip::Rect Panel::frame() const { return aip::Rect(0, 0, requestedSize_.width, requestedSize_.height); }
void Panel::addWidget(Widget*) {}
void Panel::removeWidget(Widget*) {}
void Panel::redrawWidgets() {}
void Panel::refreshWidgets() {}
aip::Size Panel::minimumSize() const { const aip::Rect f = frame(); return aip::Size(f.size.width, f.size.height); }
aip::Size Panel::maximumSize() const { const aip::Rect f = frame(); return aip::Size(f.size.width, f.size.height); }
void Panel::setMinimumSize(const aip::Size&) {}
void Panel::setMaximumSize(const aip::Size&) {}
void Panel::setSize(const aip::Size& size) { requestedSize_ = size; }
void Panel::setHeight(double) {}
void Panel::setFrame(const aip::Rect&) {}
void Panel::setShownCallback(core::Callback*) {}
void Panel::setHiddenCallback(core::Callback*) {}
void Panel::setResizedCallback(core::Callback*) {}
void Panel::setFlyoutItemCallback(core::Callback*) {}
void Panel::setFlyoutOpenCallback(core::Callback*) {}
void Panel::setFlyoutMenu(PopupMenu*) {}
void Panel::updateFlyoutMenu() {}
void Panel::flyoutItemChosen(int32_t) {}
void Panel::flyoutOpening() {}
void Panel::sizeChanged() {}
void Panel::visibilityChanged(bool) {}

} // namespace vkc::pui
