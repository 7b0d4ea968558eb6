#include "vkcpuiWinMfcCustomWidget.h"

#include "vkcaipColor.h"
#include "vkcaipIllustrator.h"
#include "vkcmath.h"
#include "vkcpuiCustomWidget.h"
#include "vkcpuiTooltips.h"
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

// A move closer than this to the last point, with the same keys, is the pointer resting.
constexpr double kSamePointTolerance = 0.01;

using LifeToken = std::shared_ptr<const bool>;

bool alive(const LifeToken& token) {
    return token && *token;
}

int32_t modifiers(UINT flags) {
    return __WinMfcRouting::modifierBits(flags);
}

bool inDialog(const Window* window) {
    return window && (window->type() == kModalDialogWindow || window->type() == kFloatingDialogWindow);
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcCustomWidget, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

WinMfcCustomWidget::WinMfcCustomWidget(CustomWidget* owner) : owner_(owner) {}

WinMfcCustomWidget::~WinMfcCustomWidget() = default;

BOOL WinMfcCustomWidget::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                                  CWnd* parent, UINT id, LPVOID param) {
    const BOOL created = CWnd::CreateEx(exStyle, className, windowName, style, rect, parent, id, param);
    if (created) {
        dropTarget_ = std::make_unique<WinMfcDragDropTarget>();
        // Made inside the maker, before the owner holds the control: register this window.
        dropTarget_->attach(owner_, this);
    }
    return created;
}

void WinMfcCustomWidget::OnDestroy() {
    dropTarget_.reset();
    CWnd::OnDestroy();
}

LRESULT WinMfcCustomWidget::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // While the client draws, a paint would run its callback again and an erase would wipe its drawing.
    if (owner_ && owner_->isPainting()) {
        if (message == WM_PAINT)
            return 0;
        if (message == WM_ERASEBKGND)
            return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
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

void WinMfcCustomWidget::OnLButtonDown(UINT flags, CPoint point) {
    if (!owner_) {
        Default();
        return;
    }
    const LifeToken token = GetLifeToken();
    if (owner_->takesFocusOnClick()) {
        owner_->focus();
        if (!alive(token))
            return;
    }
    owner_->mouseDown(aip::Point(point.x, point.y), modifiers(flags));
    if (!alive(token))
        return;
    Default();
    if (!alive(token))
        return;
    // A click inside a pop-up closes it once reported; elsewhere open pop-ups are left alone.
    if (const Window* window = owner_->window(); window && window->type() == kBorderlessPanelWindow)
        hideBorderlessPanels();
}

void WinMfcCustomWidget::OnRButtonDown(UINT flags, CPoint point) {
    if (owner_) {
        const LifeToken token = GetLifeToken();
        owner_->mouseDown(aip::Point(point.x, point.y), modifiers(flags));
        if (!alive(token))
            return;
    }
    Default();
}

void WinMfcCustomWidget::OnLButtonUp(UINT flags, CPoint) {
    release(flags);
}

void WinMfcCustomWidget::OnRButtonUp(UINT flags, CPoint) {
    release(flags);
}

void WinMfcCustomWidget::release(UINT flags) {
    if (owner_) {
        const LifeToken token = GetLifeToken();
        owner_->mouseUp(modifiers(flags));
        if (!alive(token))
            return;
    }
    Default();
}

void WinMfcCustomWidget::OnMouseLeave() {
    if (owner_) {
        const LifeToken token = GetLifeToken();
        owner_->setHovering(false);
        owner_->fireMouseLeave();
        if (!alive(token))
            return;
        tooltipOnMouseLeave(owner_);
        if (!alive(token))
            return;
    }
    Default();
}

void WinMfcCustomWidget::OnMouseMove(UINT flags, CPoint point) {
    Window* window = owner_ ? owner_->window() : nullptr;
    if (!window) {
        Default();
        return;
    }
    const double scale = owner_->scaleFactor(window);
    const int32_t bits = modifiers(flags);
    const aip::Point scaled(point.x / scale, point.y / scale);
    const aip::Point& last = owner_->currentPoint();
    if (math::approxEqual(scaled.x, last.x, kSamePointTolerance) &&
        math::approxEqual(scaled.y, last.y, kSamePointTolerance) && bits == owner_->modifiers()) {
        Default();
        return;
    }
    const LifeToken token = GetLifeToken();
    tooltipOnMouseMove(owner_);
    if (!alive(token))
        return;
    if (owner_->isHovering()) {
        owner_->mouseMove(aip::Point(point.x, point.y), bits);
        if (!alive(token))
            return;
    } else {
        // The pointer has just come in: remember where, greet it, and ask for the one leave notice that ends it.
        owner_->setCurrentPoint(scaled);
        owner_->setModifiers(bits);
        owner_->fireMouseEnter();
        if (!alive(token))
            return;
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(TRACKMOUSEEVENT);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = HOVER_DEFAULT;
        TrackMouseEvent(&track);
    }
    owner_->setHovering(true);
    Default();
    if (!alive(token))
        return;
    dragIfPressed();
}

void WinMfcCustomWidget::dragIfPressed() {
    if (!owner_ || !owner_->isTracking() || !owner_->isDraggable())
        return;
    std::string text = owner_->dragData();
    if (text.empty())
        text = owner_->text();
    const LifeToken token = GetLifeToken();
    __dragText(text);
    if (!alive(token))
        return;
    // The drag loop took the release: report it, or the owner would stay pressed.
    owner_->mouseUp(__WinMfcRouting::currentModifierBits());
}

} // namespace vkc::pui
