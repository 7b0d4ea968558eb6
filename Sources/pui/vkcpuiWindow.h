// The body every interface window shares: the native view on which its widgets' controls are made, and the list
// of those widgets in the order they were added.
#pragma once

#include "vkcaipRect.h"
#include "vkcutilsList.h"

#include <cstdint>
#include <memory>
#include <vector>

class CWnd;

namespace vkc::pui {

class Widget;

// Window kinds; the controls draw 2 and 4 as dialogs.
enum WindowType : int32_t {
    kBorderlessPanelWindow = -1,
    kHostPanelWindow = 1,
    kModalDialogWindow = 2,
    kControlBarWindow = 3,
    kFloatingDialogWindow = 4,
};

class Window {
public:
    // `view` is the native view the widgets' controls are made on (null: none can be made).
    explicit Window(CWnd* view);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Detaches the widgets still listed (they outlive the window), then destroys the view's window; the view
    // object itself goes with its window.
    virtual ~Window();

    virtual CWnd* nativeView() const;
    // The view's rectangle on the screen; all zero without a view.
    virtual aip::Rect frame() const;
    // Makes the widget's native control on the view and lists the widget once; null does nothing.
    virtual void addWidget(Widget* widget);
    // Detaches the widget, unlists it, destroys its native window and clears its window.
    virtual void removeWidget(Widget* widget);
    virtual utils::List<Widget*>* widgets() const;
    virtual int32_t type() const;
    // `refresh` of every listed widget, in order.
    virtual void refreshAll();
    // Whether the view's placement shows it; false without a view.
    virtual bool isShown() const;
    // `redraw` of every listed widget, in order.
    virtual void redrawAll();

    void setType(int32_t type) { type_ = type; }

private:
    std::vector<Widget*> listed() const;

    std::unique_ptr<utils::List<Widget*>> widgets_;
    CWnd* view_ = nullptr;
    int32_t type_ = 0;
};

} // namespace vkc::pui
