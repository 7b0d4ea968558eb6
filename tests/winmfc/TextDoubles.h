// What the text field and text view tests share: typing through the stand-in's keyboard, the selection and client
// inset of an edit window, the colours a control answers its parent, and a window printed into a DC of the test's.
#pragma once

#include "ButtonDoubles.h"

#include "vkcaipColor.h"
#include "vkcpuiWidget.h"

#include "windows.h"

#include <string>
#include <utility>

namespace vkctest {

// Any colour the controls never pick: a text colour left alone keeps it.
inline constexpr COLORREF kSentinelText = RGB(1, 2, 3);

class TextFixture : public ControlFixture {
protected:
    // Characters and keys go to the focus window; everything they post is dispatched before these return.
    static void type(const std::string& utf8) {
        win32sim::typeText(utf8);
        win32sim::pumpMessages();
    }
    static void pressKey(int key) {
        win32sim::pressKey(key);
        win32sim::pumpMessages();
    }
    static void pressWith(unsigned modifiers, int key) {
        win32sim::setModifiers(modifiers);
        pressKey(key);
        win32sim::setModifiers(win32sim::NoModifiers);
    }

    // The edit's selection [start, end).
    static std::pair<int, int> selection(const vkc::pui::Widget* widget) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(hwndOf(widget), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }

    // How far the client area sits inside the window rectangle on each side.
    static RECT clientInset(HWND hwnd) {
        RECT window{};
        RECT client{};
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        return RECT{origin.x - window.left, origin.y - window.top, window.right - (origin.x + client.right),
                    window.bottom - (origin.y + client.bottom)};
    }

    // The height of one line of `text` in Tahoma at `points`, as DrawTextEx measures it on the screen.
    static LONG measuredLineHeight(int points, const std::wstring& text) {
        const HFONT font =
            CreateFontW(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
        const HDC dc = GetDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, font);
        std::wstring copy = text;
        RECT rect{0, 0, 0, 0};
        DrawTextExW(dc, copy.data(), static_cast<int>(copy.size()), &rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE,
                    nullptr);
        SelectObject(dc, previous);
        ReleaseDC(nullptr, dc);
        DeleteObject(font);
        return rect.bottom - rect.top;
    }

    // A text control's background: white in a light interface; in a dark one a grey that follows the red channel e
    // of the window's background: e + (128 - 57 t) / 255 with t = (e - 0.2) / (32 / 255). Disabled controls are
    // 17 % (light) or 25 % (dark) darker.
    COLORREF fieldBackground(int element, bool dark, bool enabled) const {
        double grey = 1.0;
        if (dark) {
            const double e = themeColor(element, 10).r;
            const double t = (e - 0.2) / (32.0 / 255.0);
            grey = e + (128.0 - 57.0 * t) / 255.0;
        }
        if (!enabled)
            grey -= grey * (dark ? 0.25 : 0.17);
        return vkc::aip::Color(grey, grey, grey, 1.0).toCOLORREF();
    }

    // What a control answers its parent's colour request on a DC whose text colour is the sentinel.
    struct Answer {
        HBRUSH brush = nullptr;
        COLORREF background = CLR_INVALID;
        COLORREF text = CLR_INVALID;
    };
    Answer askColours(const vkc::pui::Widget* widget, UINT message) const {
        const HWND control = hwndOf(widget);
        const HDC dc = GetDC(control);
        SetTextColor(dc, kSentinelText);
        SetBkColor(dc, RGB(4, 5, 6));
        Answer answer;
        answer.brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(control), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
        answer.background = GetBkColor(dc);
        answer.text = GetTextColor(dc);
        ReleaseDC(control, dc);
        return answer;
    }

    // A window printed (WM_PRINT, client and non-client) into a memory bitmap of its size, first filled black.
    class Printed {
    public:
        explicit Printed(HWND hwnd) {
            RECT window{};
            GetWindowRect(hwnd, &window);
            const HDC screen = GetDC(nullptr);
            dc_ = CreateCompatibleDC(screen);
            bitmap_ = CreateCompatibleBitmap(screen, window.right - window.left, window.bottom - window.top);
            ReleaseDC(nullptr, screen);
            previous_ = SelectObject(dc_, bitmap_);
            const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
            const RECT all{0, 0, window.right - window.left, window.bottom - window.top};
            FillRect(dc_, &all, black);
            DeleteObject(black);
            SendMessageW(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT | PRF_NONCLIENT);
        }
        Printed(const Printed&) = delete;
        Printed& operator=(const Printed&) = delete;
        ~Printed() {
            SelectObject(dc_, previous_);
            DeleteObject(bitmap_);
            DeleteDC(dc_);
        }
        COLORREF pixel(int x, int y) const { return GetPixel(dc_, x, y); }

    private:
        HDC dc_ = nullptr;
        HBITMAP bitmap_ = nullptr;
        HGDIOBJ previous_ = nullptr;
    };
};

} // namespace vkctest
