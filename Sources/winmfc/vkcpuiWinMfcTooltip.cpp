#include "vkcpuiWinMfcTooltip.h"

#include "vkcaipColor.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWidget.h"
#include "vkcpui__WinMfcPaint.h"

#include <string>

namespace vkc::pui {

namespace {

constexpr UINT kDialogTemplate = 20;

constexpr COLORREF kBackground = RGB(241, 242, 248);
// 8 points at 96 dots per inch.
constexpr int kFontPoints = 8;
constexpr int kHorizontalInset = 6;
constexpr int kVerticalInset = 4;

// An "&" is a character, never a mnemonic marker; lines break between words.
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK;
constexpr UINT kDrawFormat = DT_NOPREFIX | DT_WORDBREAK;

void drawText(HDC dc, const RECT& box, const std::string& utf8, COLORREF ink) {
    HFONT font = CreateFontW(-MulDiv(kFontPoints, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                             0, 0, 0, L"Tahoma");
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ previousFont = font ? SelectObject(dc, font) : nullptr;
    const COLORREF previousInk = SetTextColor(dc, ink);

    RECT text{box.left + kHorizontalInset, box.top + kVerticalInset, box.right - kHorizontalInset,
              box.bottom - kVerticalInset};
    std::wstring wide = plat::utf8ToWString(utf8);
    // Fit the rectangle to the wrapped text first, then draw in it from the inset's top-left corner.
    DrawTextExW(dc, wide.data(), -1, &text, kMeasureFormat, nullptr);
    DrawTextExW(dc, wide.data(), -1, &text, kDrawFormat, nullptr);

    SetTextColor(dc, previousInk);
    if (previousFont)
        SelectObject(dc, previousFont);
    SetBkMode(dc, previousMode);
    if (font)
        DeleteObject(font);
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcTooltip, CDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

WinMfcTooltip::WinMfcTooltip(CWnd* parent) : CDialog(kDialogTemplate, parent) {}

WinMfcTooltip::~WinMfcTooltip() = default;

BOOL WinMfcTooltip::OnEraseBkgnd(CDC* dc) {
    if (!dc)
        return TRUE;
    const HDC hdc = dc->GetSafeHdc();
    // The box is laid out on the whole client area; the update region only limits what reaches the screen.
    RECT box{};
    GetClientRect(&box);
    const COLORREF ink = aip::Color::darkGray().toCOLORREF();
    __fillRect(hdc, box, kBackground);
    __frameRect(hdc, box, ink);
    if (widget_)
        drawText(hdc, box, widget_->tooltip(), ink);
    return TRUE;
}

} // namespace vkc::pui
