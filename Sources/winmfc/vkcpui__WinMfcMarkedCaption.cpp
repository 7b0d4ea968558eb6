/*
 * Paints a mark and its caption in one pass, back to front: background, mark picture, text. The
 * state and theme select the picture's resource identifier, and the window's look selects the
 * colours. The same three states are translated for BM_GETCHECK, so what is reported agrees with
 * what is drawn.
 */
#include "vkcpui__WinMfcMarkedCaption.h"

#include "gdiplus.h"
#include "vkcaipIllustrator.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpuiLoadPNGImage.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcFadedImage.h"
#include "vkcpui__WinMfcPaint.h"

#include <string>

namespace vkc::pui {

namespace {

constexpr int32_t kBackgroundVariant = 10;
constexpr int32_t kTextVariant = 20;
constexpr int32_t kDisabledTextVariant = 30;

constexpr int kCaptionIndent = 18;
constexpr uint16_t kDarkOffset = 3;

// One line, vertically centred; an "&" is a character, never a mnemonic marker.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

} // namespace

uint16_t __markId(const __WinMfcMarks& marks, int32_t state, bool dark) {
    // With `first` at 100, state 1 in the dark interface gives 100 + 2 + 3 = 105.
    const uint16_t offset = state == -1 ? 1 : state == 1 ? 2 : 0;
    return static_cast<uint16_t>(marks.first + offset + (dark ? kDarkOffset : 0));
}

LRESULT __checkOf(int32_t state) {
    return state == 1 ? BST_CHECKED : state == -1 ? BST_INDETERMINATE : BST_UNCHECKED;
}

void __drawMarkedCaption(HDC dc, const RECT& item, Widget& owner, bool windowEnabled, int32_t state,
                         const __WinMfcMarks& marks) {
    Window* window = owner.window();
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!window || !app)
        return;
    const __WinMfcLook look = __WinMfcLook::of(*window);
    const aip::Color background = app->themeColor(look.element, kBackgroundVariant);
    // The caption colour follows the window's enabled state, while the mark below follows the
    // owner's; the two are passed separately and can differ.
    const aip::Color caption = app->themeColor(look.element, windowEnabled ? kTextVariant : kDisabledTextVariant);
    const bool dark = app->isDarkTheme();

    __fillRect(dc, item, background);
    {
        CGdiPlusBitmapResource mark;
        if (loadPNGImage(__markId(marks, state, dark), &mark) && mark.m_pBitmap) {
            // Declared after the bitmap, so it is destroyed first, and the block ends all GDI+ use
            // of the device context before GDI draws the text.
            Gdiplus::Graphics graphics(dc);
            const int width = static_cast<int>(mark.m_pBitmap->GetWidth());
            const int height = static_cast<int>(mark.m_pBitmap->GetHeight());
            const int x = item.left + marks.at.x;
            const int y = item.top + marks.at.y;
            if (owner.isEnabled())
                graphics.DrawImage(mark.m_pBitmap, x, y, width, height);
            else
                __drawFadedImage(graphics, mark.m_pBitmap, x, y, width, height, background, dark);
        }
    }

    RECT textRect{item.left + kCaptionIndent, item.top, item.right, item.bottom + 1};
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, caption.toCOLORREF());
    std::wstring text = plat::utf8ToWString(owner.text());
    // Length -1 reads up to the terminating null, so a null inside the text would end the caption
    // there.
    DrawTextExW(dc, text.data(), -1, &textRect, kCaptionFormat, nullptr);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
}

} // namespace vkc::pui
