#include "vkcpuiWindow.h"

#include "afxwin.h"
#include "vkcpuiWidget.h"

#include <vector>

namespace vkc::pui {

Window::Window(CWnd* view) : widgets_(std::make_unique<utils::List<Widget*>>()), view_(view) {}

Window::~Window() {
    // Widgets may outlive their window: they keep their settings and forget it.
    const std::vector<Widget*> before = listed();
    widgets_->clear();
    for (Widget* widget : before) {
        widget->detach(this);
        widget->__clearWindow();
    }
    if (const HWND view = __liveWindow(view_))
        DestroyWindow(view);
}

CWnd* Window::nativeView() const {
    return view_;
}

aip::Rect Window::frame() const {
    const HWND view = __liveWindow(view_);
    if (!view)
        return aip::Rect(0, 0, 0, 0);
    RECT rect{};
    GetWindowRect(view, &rect);
    return aip::Rect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void Window::addWidget(Widget* widget) {
    if (!widget)
        return;
    // One window lists a widget: one that still lists it elsewhere would reach it after it is gone.
    if (Window* previous = widget->window(); previous && previous != this)
        previous->removeWidget(widget);
    widget->attachTo(this);
    if (!widgets_->contains(widget))
        widgets_->pushBack(widget);
    // Boxes stay where their creation put them, under the controls they frame.
    const HWND control = __liveWindow(widget->nativeControl());
    if (control && widget->type() != kBoxWidget)
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void Window::removeWidget(Widget* widget) {
    if (!widget)
        return;
    widget->detach(this);
    widgets_->remove(widget);
    if (const HWND control = __liveWindow(widget->nativeControl()))
        DestroyWindow(control);
    widget->__clearWindow();
}

utils::List<Widget*>* Window::widgets() const {
    return widgets_.get();
}

int32_t Window::type() const {
    return type_;
}

void Window::refreshAll() {
    for (Widget* widget : listed())
        widget->refresh();
}

bool Window::isShown() const {
    const HWND view = __liveWindow(view_);
    if (!view)
        return false;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    return GetWindowPlacement(view, &placement) && placement.showCmd != SW_HIDE;
}

void Window::redrawAll() {
    for (Widget* widget : listed())
        widget->redraw();
}

std::vector<Widget*> Window::listed() const {
    // A copy: a widget's refresh may add or remove widgets.
    return std::vector<Widget*>(widgets_->begin(), widgets_->end());
}

} // namespace vkc::pui
