/*
 * Ties a one-line edit window to its TextField owner, from placing the text to reporting keys.
 * Create makes the window and then its drop target, which goes on WM_DESTROY or, failing that, in
 * the destructor. WindowProc offers key-downs to the dialog keys before the base class sees them;
 * onChar filters characters, records the key on the owner and only then inserts it. Both must
 * agree on Tab, Enter and Escape.
 */
#include "vkcpuiWinMfcTextField.h"

#include "vkcaipIllustrator.h"
#include "vkcplatStringUtils.h"
#include "vkcplatSystemInfo.h"
#include "vkcpuiTextField.h"
#include "vkcpuiWinMfcDragDropTarget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcDialogKeys.h"
#include "vkcpui__WinMfcPaint.h"

#include <string>

namespace vkc::pui {

namespace {

constexpr wchar_t kFontFace[] = L"Tahoma";
// One line, "&" a plain character.
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE;

constexpr wchar_t kEnter = L'\r';
constexpr wchar_t kEscape = 0x1B;
constexpr wchar_t kTab = L'\t';

// Modifier bits: 1 Shift, 2 Alt, 4 Ctrl, as the platform reports the keys held.
int32_t heldModifiers() {
    return static_cast<int32_t>(plat::modifierKeys());
}

// A field without a window counts as outside a dialog, so Enter commits its value.
bool inModalDialog(const TextField& field) {
    const Window* window = field.window();
    return window && window->type() == kModalDialogWindow;
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcTextField, __WinMfcTextEdit)
ON_WM_DESTROY()
END_MESSAGE_MAP()

WinMfcTextField::WinMfcTextField(TextField* owner) : __WinMfcTextEdit(owner), owner_(owner) {}

WinMfcTextField::~WinMfcTextField() {
    dropTargetGone();
}

BOOL WinMfcTextField::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const BOOL created = CEdit::Create(style, rect, parent, id);
    if (created && owner_) {
        // A second Create would otherwise leak the first target.
        dropTargetGone();
        dropTarget_ = new WinMfcDragDropTarget();
        dropTarget_->attach(owner_, this);
    }
    return created;
}

void WinMfcTextField::OnDestroy() {
    // The target is registered on this window: it goes with it.
    dropTargetGone();
    CEdit::OnDestroy();
}

void WinMfcTextField::dropTargetGone() {
    if (!dropTarget_)
        return;
    // Deleting the target revokes it.
    delete dropTarget_;
    // Cleared so that the destructor, running after OnDestroy, does not delete it twice.
    dropTarget_ = nullptr;
}

void WinMfcTextField::paintBorder(HDC dc, const RECT& rect) {
    if (!owner_)
        return;
    paintFrame(dc, rect);
}

LRESULT WinMfcTextField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!interfaceRuns())
        return CEdit::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return __kDialogKeysCode;
    case WM_KEYDOWN:
        // A handled key stops here, but TranslateMessage has already posted its WM_CHAR, so onChar
        // must still drop Tab, and Enter and Escape in a dialog.
        if (owner_ && __dialogKeyDown(*owner_, m_hWnd, wParam))
            return 0;
        break;
    default:
        break;
    }
    return __WinMfcTextEdit::WindowProc(message, wParam, lParam);
}

void WinMfcTextField::placeClientArea(RECT& rect) {
    const double scale = owner_->scaleFactor(owner_->window());
    // Measured on a DC of our own: a paint DC would validate the window and lose a pending repaint.
    const HFONT font =
        CreateFontW(-MulDiv(owner_->fontSize(), 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kFontFace);
    // Stays 0 when no DC can be had; the two insets then use up the whole height.
    int textHeight = 0;
    if (const HDC dc = ::GetDC(m_hWnd)) {
        const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
        std::wstring text = plat::utf8ToWString(owner_->text());
        RECT measured{0, 0, 0, 0};
        DrawTextExW(dc, text.data(), static_cast<int>(text.size()), &measured, kMeasureFormat, nullptr);
        textHeight = measured.bottom - measured.top;
        if (previous)
            SelectObject(dc, previous);
        ::ReleaseDC(m_hWnd, dc);
    }
    if (font)
        DeleteObject(font);
    // The spare height is split above and below: 24 pixels with 14 of text gives 5 each. Text
    // taller than the rectangle gives a negative inset, which enlarges it.
    const int inset = (rect.bottom - rect.top - textHeight) / 2;
    const double left = __largeInterfaceText() ? 4.0 : 3.0;
    rect.left += __px(left * scale);
    rect.top += inset;
    rect.right -= __px(3.0 * scale);
    rect.bottom -= inset;
}

LRESULT WinMfcTextField::onChar(WPARAM wParam, LPARAM lParam) {
    const auto ch = static_cast<wchar_t>(wParam);
    if (ch == kTab)
        return 0;
    if (!owner_)
        return insertTyped(lParam);
    const int32_t modifiers = heldModifiers();
    // Updates the modifiers but keeps the earlier key text; Enter and Escape in a dialog change
    // nothing more.
    owner_->setLastKey(owner_->lastKeyText(), modifiers);
    const bool dialog = inModalDialog(*owner_);
    if (dialog && (ch == kEscape || ch == kEnter))
        return 0;
    if (ch == kEnter) {
        // Here Enter only commits; it is not inserted.
        owner_->setLastKey("\n", modifiers);
        owner_->fireValueChanged();
        return 0;
    }
    owner_->setLastKey(typedKeyText(), modifiers);
    return insertTyped(lParam);
}

} // namespace vkc::pui
