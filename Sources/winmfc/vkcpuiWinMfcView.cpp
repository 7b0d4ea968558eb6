#include "vkcpuiWinMfcView.h"

#include "vkcaipColor.h"
#include "vkcaipIllustrator.h"
#include "vkcpuiTooltips.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__WinMfcPaint.h"

namespace vkc::pui {

namespace {

// The panel background of the current interface brightness, for a view not yet given its window.
constexpr int32_t kPanelElement = 10;
constexpr int32_t kBackgroundVariant = 10;
// Borderless panels: a press inside one must not close it.
constexpr int32_t kBorderlessPanelType = -1;

} // namespace

BEGIN_MESSAGE_MAP(WinMfcView, CWnd)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL WinMfcView::OnEraseBkgnd(CDC* dc) {
    // After shutdown there is no facade to ask for the colour: leave the background as it is.
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!app || !dc)
        return FALSE;
    // One background per window: in a dialog the dialog's colour, which its controls paint too.
    const int32_t element = window_ ? __WinMfcLook::of(*window_).element : kPanelElement;
    const aip::Color colour = app->themeColor(element, kBackgroundVariant);
    CBrush brush;
    if (!brush.CreateSolidBrush(colour.toCOLORREF()))
        return FALSE;
    CBrush* previous = dc->SelectObject(&brush);
    CRect clip;
    dc->GetClipBox(&clip);
    dc->PatBlt(clip.left, clip.top, clip.Width(), clip.Height(), PATCOPY);
    dc->SelectObject(previous);
    brush.DeleteObject();
    return TRUE;
}

void WinMfcView::OnLButtonDown(UINT, CPoint) {
    Default();
    if (window_ && window_->type() != kBorderlessPanelType)
        hideBorderlessPanels();
}

Widget* WinMfcView::disabledWidgetAt(CPoint point) const {
    utils::List<Widget*>* widgets = window_ ? window_->widgets() : nullptr;
    const HWND child = widgets ? ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE) : nullptr;
    if (!child || child == m_hWnd || ::IsWindowEnabled(child))
        return nullptr;
    // Only a widget of this window: a window left behind by a widget that is gone names nobody.
    for (Widget* widget : *widgets)
        if (widget && __liveWindow(widget->nativeControl()) == child)
            return widget;
    return nullptr;
}

void WinMfcView::OnMouseMove(UINT, CPoint point) {
    Default();
    Widget* widget = disabledWidgetAt(point);
    const HWND control = widget ? __liveWindow(widget->nativeControl()) : nullptr;
    if (control != underPointer_)
        leaveDisabled();
    if (!widget)
        return;
    if (!underPointer_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
    }
    underPointer_ = control;
    // As over an enabled control: every move starts the rest over.
    tooltipOnMouseMove(widget);
}

void WinMfcView::OnMouseLeave() {
    leaveDisabled();
    Default();
}

void WinMfcView::leaveDisabled() {
    if (!underPointer_)
        return;
    const HWND control = underPointer_;
    underPointer_ = nullptr;
    if (utils::List<Widget*>* widgets = window_ ? window_->widgets() : nullptr)
        for (Widget* widget : *widgets)
            if (widget && __liveWindow(widget->nativeControl()) == control) {
                tooltipOnMouseLeave(widget);
                return;
            }
}

void WinMfcView::PostNcDestroy() {
    delete this;
}

} // namespace vkc::pui
