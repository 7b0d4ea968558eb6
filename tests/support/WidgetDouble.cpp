/*
 * Builds the test widget's native control and routes its mouse messages back to the widget.
 * Creation adopts the control, makes its window on the view, then runs the common widget part.
 */
#include "WidgetDouble.h"

#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcRoutedControl.h"

#include "afxwin.h"

namespace vkctest {

namespace {

// Every routed message repaints, so tests can count what the input invalidated.
constexpr unsigned kRepaints = vkc::pui::__WinMfcRouting::kLeftPress | vkc::pui::__WinMfcRouting::kRightPress |
                               vkc::pui::__WinMfcRouting::kLeftRelease | vkc::pui::__WinMfcRouting::kRightRelease |
                               vkc::pui::__WinMfcRouting::kDoubleClick | vkc::pui::__WinMfcRouting::kMove |
                               vkc::pui::__WinMfcRouting::kLeave;

class DoubleControl : public vkc::pui::__WinMfcRoutedControl<CWnd> {
public:
    explicit DoubleControl(WidgetDouble* owner) : __WinMfcRoutedControl<CWnd>(owner, kRepaints) {}
};

} // namespace

// Widget is a virtual base, so this most derived class must initialise it itself.
WidgetDouble::WidgetDouble(int32_t type, const vkc::aip::Rect& frame, const std::string& text)
    : Widget(type, frame, text), CustomEventsWidget(type) {}

WidgetDouble::~WidgetDouble() = default;

vkc::pui::Widget* WidgetDouble::clone() const {
    // The copy counts its creations from 0 and has no control until its own create runs.
    auto* copy = new WidgetDouble(type(), frameInWindow(nullptr), const_cast<WidgetDouble*>(this)->text());
    copy->setTooltip(tooltip());
    return copy;
}

void WidgetDouble::create(vkc::pui::Window* window) {
    CWnd* view = window ? window->nativeView() : nullptr;
    if (view) {
        auto* control = new DoubleControl(this);
        // Adopted before CreateEx, so messages sent during creation already find the widget
        // holding its control.
        adoptNativeControl(control);
        control->CreateEx(0, nullptr, vkc::plat::utf8ToWString(text()).c_str(), kControlStyle, creationRect(window),
                          view, controlID());
        ++creations;
        applyFont();
    }
    // Runs without a view too: the widget is then marked created, with no control and creations
    // unchanged.
    Widget::create(window);
    setCreated(true);
}

} // namespace vkctest
