// The BUTTON window class: push buttons and owner-drawn buttons. A press captures the mouse, pushes the button and
// takes the focus; the release tells the parent BN_CLICKED when it happens inside. An owner-drawn button asks its
// parent to paint it with WM_DRAWITEM.
#include "win32_controls.h"
#include "win32_state.h"

#include "win32_gdi.h"

#include <string>

namespace {

// Window data: the font (WM_SETFONT) and the state bits below.
constexpr int fontSlot = 0;
constexpr int stateSlot = 8;
constexpr int buttonExtra = 16;

constexpr LONG_PTR pushedBit = 1;   // drawn pressed
constexpr LONG_PTR trackingBit = 2; // a press waits for its release
constexpr LONG_PTR focusBit = 4;

LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct ButtonClass {
    ButtonClass() { win32impl::registerSystemClass(L"BUTTON", buttonProc, buttonExtra); }
} const buttonClass;

LONG_PTR stateOf(HWND hwnd) {
    return GetWindowLongPtrW(hwnd, stateSlot);
}

// Sets the bits `on` and clears `off`; repaints when what is drawn changed.
void changeState(HWND hwnd, LONG_PTR on, LONG_PTR off) {
    const LONG_PTR old = stateOf(hwnd);
    const LONG_PTR now = (old | on) & ~off;
    if (now == old)
        return;
    SetWindowLongPtrW(hwnd, stateSlot, now);
    if (((now ^ old) & (pushedBit | focusBit)) != 0)
        InvalidateRect(hwnd, nullptr, FALSE);
}

bool insideClient(HWND hwnd, LPARAM lParam) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void press(HWND hwnd) {
    SetCapture(hwnd);
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    changeState(hwnd, pushedBit | trackingBit, 0);
}

// Ends a press; BN_CLICKED goes to the parent when it ended inside. The parent may destroy the button meanwhile, so
// nothing of the button is touched after the notification.
void release(HWND hwnd, bool inside) {
    if ((stateOf(hwnd) & trackingBit) == 0)
        return;
    changeState(hwnd, 0, pushedBit | trackingBit);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    HWND parent = GetParent(hwnd);
    if (inside && parent != nullptr)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

UINT drawState(HWND hwnd) {
    const LONG_PTR state = stateOf(hwnd);
    UINT out = 0;
    if ((state & pushedBit) != 0)
        out |= ODS_SELECTED;
    if ((state & focusBit) != 0)
        out |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        out |= ODS_DISABLED;
    return out;
}

void paintPushButton(HWND hwnd, HDC hdc, const RECT& client, UINT state) {
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(hdc, &client, face);
    DeleteObject(face);
    FrameRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(hwnd, text.data(), length + 1);
    RECT r = client;
    if ((state & ODS_SELECTED) != 0)
        r = RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor =
        SetTextColor(hdc, GetSysColor((state & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(hdc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
    if ((state & ODS_FOCUS) != 0) {
        const RECT focus{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
        DrawFocusRect(hdc, &focus);
    }
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    auto font = reinterpret_cast<HGDIOBJ>(GetWindowLongPtrW(hwnd, fontSlot));
    HGDIOBJ oldFont = font != nullptr ? SelectObject(hdc, font) : nullptr;
    const UINT state = drawState(hwnd);
    HWND parent = GetParent(hwnd);
    if ((GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) {
        if (parent != nullptr) {
            DRAWITEMSTRUCT item{
                ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE, state, hwnd, hdc, client, 0};
            SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        }
    } else {
        paintPushButton(hwnd, hdc, client, state);
    }
    // The parent may have destroyed the button while painting it; the DC is released either way.
    if (oldFont != nullptr && IsWindow(hwnd))
        SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFONT:
        SetWindowLongPtrW(hwnd, fontSlot, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtrW(hwnd, fontSlot);
    case WM_SETTEXT: {
        const LRESULT done = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return done;
    }
    case WM_GETDLGCODE: {
        const LONG kind = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
        if (kind == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        return kind == BS_PUSHBUTTON || kind == BS_OWNERDRAW ? DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON : DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: // a quick second press is a press like the first
        press(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        if ((stateOf(hwnd) & trackingBit) != 0) {
            if (insideClient(hwnd, lParam))
                changeState(hwnd, pushedBit, 0);
            else
                changeState(hwnd, 0, pushedBit);
        }
        return 0;
    case WM_LBUTTONUP:
        release(hwnd, insideClient(hwnd, lParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && (stateOf(hwnd) & trackingBit) == 0)
            press(hwnd);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            release(hwnd, true);
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture in mid-press (another window took it) cancels the press.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            changeState(hwnd, 0, pushedBit | trackingBit);
        return 0;
    case WM_SETFOCUS:
        changeState(hwnd, focusBit, 0);
        return 0;
    case WM_KILLFOCUS:
        changeState(hwnd, 0, focusBit);
        if ((stateOf(hwnd) & trackingBit) != 0) {
            changeState(hwnd, 0, pushedBit | trackingBit);
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case BM_GETSTATE: {
        const LONG_PTR state = stateOf(hwnd);
        return ((state & pushedBit) != 0 ? BST_PUSHED : 0) | ((state & focusBit) != 0 ? BST_FOCUS : 0);
    }
    case BM_SETSTATE:
        if (wParam != 0)
            changeState(hwnd, pushedBit, 0);
        else
            changeState(hwnd, 0, pushedBit);
        return 0;
    case WM_PAINT:
        paint(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace
