#include "vkcpuiWinMfcTextButton.h"

#include "vkcaipIllustrator.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiButton.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcPaint.h"

#include <string>

namespace vkc::pui {

namespace {

// Every routed message repaints: hover, press and release change the face at once.
constexpr unsigned kRepaints = __WinMfcRoutedButton::kLeftPress | __WinMfcRoutedButton::kRightPress |
                               __WinMfcRoutedButton::kLeftRelease | __WinMfcRoutedButton::kRightRelease |
                               __WinMfcRoutedButton::kDoubleClick | __WinMfcRoutedButton::kMove |
                               __WinMfcRoutedButton::kLeave;

constexpr int32_t kBackgroundVariant = 10;
constexpr int32_t kTextVariant = 20;
constexpr int32_t kDisabledTextVariant = 30;

// Colour-set kinds.
constexpr int32_t kDisabledKind = 1;
constexpr int32_t kNormalKind = 2;
constexpr int32_t kHoverKind = 3;

// One line, centred both ways, ending in dots where the button is too narrow; an "&" is a character, never a
// mnemonic marker.
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

} // namespace

BEGIN_MESSAGE_MAP(WinMfcTextButton, __WinMfcRoutedButton)
END_MESSAGE_MAP()

WinMfcTextButton::WinMfcTextButton(Button* owner) : __WinMfcRoutedButton(owner, kRepaints), owner_(owner) {}

WinMfcTextButton::~WinMfcTextButton() = default;

void WinMfcTextButton::DrawItem(LPDRAWITEMSTRUCT item) {
    Window* window = owner_ ? owner_->window() : nullptr;
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!item || !window || !app)
        return;
    const HDC dc = item->hDC;
    const RECT rect = item->rcItem;
    const __WinMfcLook look = __WinMfcLook::of(*window);
    const aip::Color background = app->themeColor(look.element, kBackgroundVariant);
    const aip::Color caption =
        app->themeColor(look.element, __enabledItself(m_hWnd) ? kTextVariant : kDisabledTextVariant);
    const int32_t kind = !owner_->isEnabled() ? kDisabledKind : owner_->isHovering() ? kHoverKind : kNormalKind;

    __fillRect(dc, rect, background);
    ThemeColorSet colours;
    if (kind == kHoverKind)
        hotThemeColorSet(look.panelFlag, colours);
    else
        themeColorSet(look.panelFlag, kind, colours);
    __drawButtonFrame(dc, rect, colours, *owner_);

    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, caption.toCOLORREF());
    std::wstring text = plat::utf8ToWString(owner_->text());
    // The caption is centred on the whole item, not on the face inside the frame.
    RECT textRect = rect;
    DrawTextExW(dc, text.data(), -1, &textRect, kCaptionFormat, nullptr);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    // The keyboard's place: a dotted frame inside the button's own, which keeps its default rule.
    if ((item->itemState & ODS_FOCUS) != 0) {
        constexpr int kFocusInset = 3;
        const RECT focus{rect.left + kFocusInset, rect.top + kFocusInset, rect.right - kFocusInset,
                         rect.bottom - kFocusInset};
        DrawFocusRect(dc, &focus);
    }
}

} // namespace vkc::pui
