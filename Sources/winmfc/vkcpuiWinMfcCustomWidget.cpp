#include "vkcpuiWinMfcCustomWidget.h"

#include "vkcaipColor.h"
#include "vkcaipIllustrator.h"
#include "vkcpuiCustomWidget.h"
#include "vkcpuiWinMfcDragDropTarget.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcDragText.h"
#include "vkcpui__WinMfcPaint.h"
#include "vkcpui__WinMfcRoutedControl.h"
#include "win32_input.h"

namespace vkc::pui {

namespace {

bool inDialog(const Window* window) {
    return window && (window->type() == kModalDialogWindow || window->type() == kFloatingDialogWindow);
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcCustomWidget, __WinMfcRoutedControl<CWnd>)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

// A custom widget has no click of its own: its owner draws and answers the presses and releases itself.
WinMfcCustomWidget::WinMfcCustomWidget(CustomWidget* owner)
    : __WinMfcRoutedControl<CWnd>(owner, owner, 0), owner_(owner) {}

WinMfcCustomWidget::~WinMfcCustomWidget() = default;

BOOL WinMfcCustomWidget::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                                  CWnd* parent, UINT id, LPVOID param) {
    const BOOL created =
        __WinMfcRoutedControl<CWnd>::CreateEx(exStyle, className, windowName, style, rect, parent, id, param);
    if (created) {
        dropTarget_ = std::make_unique<WinMfcDragDropTarget>();
        // Made inside the maker, before the owner holds the control: register this window.
        dropTarget_->attach(owner_, this);
    }
    return created;
}

void WinMfcCustomWidget::OnDestroy() {
    dropTarget_.reset();
    __WinMfcRoutedControl<CWnd>::OnDestroy();
}

LRESULT WinMfcCustomWidget::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // While the client draws, a paint would run its callback again and an erase would wipe its drawing.
    if (owner_ && owner_->isPainting()) {
        if (message == WM_PAINT)
            return 0;
        if (message == WM_ERASEBKGND)
            return 1;
    }
    return __WinMfcRoutedControl<CWnd>::WindowProc(message, wParam, lParam);
}

BOOL WinMfcCustomWidget::OnEraseBkgnd(CDC* dc) {
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!owner_ || !owner_->drawsBackground() || !app || !dc)
        return TRUE;
    const aip::Color colour = app->themeColor(inDialog(owner_->window()) ? 20 : 10, 10);
    RECT clip{};
    GetClipBox(dc->GetSafeHdc(), &clip);
    const COLORREF previous = SetBkColor(dc->GetSafeHdc(), colour.toCOLORREF());
    __fillRect(dc->GetSafeHdc(), clip, colour);
    SetBkColor(dc->GetSafeHdc(), previous);
    return TRUE;
}

void WinMfcCustomWidget::OnPaint() {
    Default();
    if (!owner_ || !owner_->drawCallback() || !__uiGlobals())
        return;
    // Kept apart from the object: the callback may delete the owner, and the owner this window.
    const HWND window = m_hWnd;
    const HDC hdc = ::GetWindowDC(window);
    if (!hdc)
        return;
    const bool ownerLives = owner_->paintWith(CDC::FromHandle(hdc));
    ::ReleaseDC(window, hdc);
    // What the callback invalidated was drawn by it already; left invalid it would paint again for ever.
    if (ownerLives && IsWindow(window))
        ::ValidateRect(window, nullptr);
}

void WinMfcCustomWidget::beforePress(Routed which) {
    if (which == kLeftPress && owner_->takesFocusOnClick())
        owner_->focus();
}

void WinMfcCustomWidget::pointerEntered() {
    owner_->fireMouseEnter();
}

void WinMfcCustomWidget::pointerLeft() {
    owner_->fireMouseLeave();
}

void WinMfcCustomWidget::afterDefaultProcessing(Routed which) {
    if (!owner_)
        return;
    if (which == kLeftPress) {
        // A click inside a pop-up closes it once reported; elsewhere open pop-ups are left alone.
        if (const Window* window = owner_->window(); window && window->type() == kBorderlessPanelWindow)
            hideBorderlessPanels();
    } else if (which == kMove) {
        dragIfPressed();
    }
}

void WinMfcCustomWidget::dragIfPressed() {
    if (!owner_ || !owner_->isTracking() || !owner_->isDraggable())
        return;
    std::string text = owner_->dragData();
    if (text.empty())
        text = owner_->text();
    const __LifeToken token = GetLifeToken();
    __dragText(text);
    if (!__alive(token))
        return;
    // The drag loop took the release: report it, or the owner would stay pressed.
    owner_->mouseUp(currentModifierBits());
}

} // namespace vkc::pui
