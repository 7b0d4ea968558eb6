/*
 * Places the text of a multi-line edit window by its owner's frame and scale, and filters typed
 * characters, recording those it lets through on the owner before they are inserted.
 */
#include "vkcpuiWinMfcTextView.h"

#include "vkcmath.h"
#include "vkcplatSystemInfo.h"
#include "vkcpuiTextView.h"
#include "vkcpui__WinMfcPaint.h"

#include <string>

namespace vkc::pui {

namespace {

constexpr wchar_t kEnter = L'\r';
constexpr wchar_t kTab = L'\t';
// Ctrl+A as WM_CHAR sends it.
constexpr wchar_t kSelectAll = 0x01;

int roundedUp(double value) {
    return static_cast<int>(math::roundAwayFromZeroToInt(value));
}

} // namespace

WinMfcTextView::WinMfcTextView(TextView* owner) : __WinMfcTextEdit(owner), owner_(owner) {}

WinMfcTextView::~WinMfcTextView() = default;

void WinMfcTextView::paintBorder(HDC dc, const RECT& rect) {
    if (!owner_)
        return;
    paintFrame(dc, rect);
}

void WinMfcTextView::placeClientArea(RECT& rect) {
    const double scale = owner_->scaleFactor(owner_->window());
    const double height = owner_->frame().size.height;
    rect.left += __px(3.0 * scale);
    rect.top += roundedUp(3.0 * scale);
    rect.right -= __px(3.0 * scale);
    // Counts from the top already moved down and ignores the proposed bottom: at scale 1 a height
    // of 100 gives top + 94, leaving 3 pixels below.
    rect.bottom = rect.top + __px(height * scale) - __px(6.0 * scale);
}

LRESULT WinMfcTextView::onChar(WPARAM wParam, LPARAM lParam) {
    const auto ch = static_cast<wchar_t>(wParam);
    if (ch == kTab)
        return 0;
    if (ch == kSelectAll && (plat::modifierKeys() & plat::kModifierControl) != 0) {
        SendMessage(EM_SETSEL, 0, -1);
        SendMessage(EM_SCROLLCARET, 0, 0);
        return 0;
    }
    // Enter is recorded as a line feed and, unlike in the one-line field, still goes on to
    // insertTyped.
    if (owner_)
        owner_->setLastKeyText(ch == kEnter ? std::string("\n") : typedKeyText());
    return insertTyped(lParam);
}

} // namespace vkc::pui
