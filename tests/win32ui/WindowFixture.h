// Windows of one recording class for the window stand-in's tests: every message is logged, WM_PAINT fills
// the painted rectangle with the window's colour, and WM_NCPAINT fills the non-client area for windows given
// a colour for it.
#pragma once

#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const LoggedMessage&) const = default;
};

class WindowFixture : public ::testing::Test {
protected:
    static inline std::vector<LoggedMessage> log;
    static inline std::map<HWND, COLORREF> fills;   // windows that paint themselves in WM_PAINT
    static inline std::map<HWND, RECT> lastPaint;   // rcPaint of each window's last WM_PAINT
    static inline std::map<HWND, RECT> clipBoxes;   // GetClipBox inside that WM_PAINT
    static inline std::map<HWND, RECT> ncInsets;    // WM_NCCALCSIZE answered with these insets
    static inline std::map<HWND, COLORREF> ncFills; // windows that draw their own non-client area

    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        log.push_back({hwnd, msg, wParam, lParam});
        if (msg == WM_NCCALCSIZE) {
            auto it = ncInsets.find(hwnd);
            if (it != ncInsets.end()) {
                RECT& r = *reinterpret_cast<RECT*>(lParam);
                r = RECT{r.left + it->second.left, r.top + it->second.top, r.right - it->second.right,
                         r.bottom - it->second.bottom};
                return 0;
            }
        }
        if (msg == WM_NCPAINT) {
            auto it = ncFills.find(hwnd);
            if (it != ncFills.end()) {
                // The bands around the client area, in window coordinates.
                RECT window{};
                GetWindowRect(hwnd, &window);
                RECT client{};
                GetClientRect(hwnd, &client);
                POINT at{0, 0};
                ClientToScreen(hwnd, &at);
                const LONG w = window.right - window.left;
                const LONG h = window.bottom - window.top;
                const LONG l = at.x - window.left;
                const LONG t = at.y - window.top;
                const LONG r = l + client.right;
                const LONG b = t + client.bottom;
                HDC hdc = GetWindowDC(hwnd);
                for (const RECT& band : {RECT{0, 0, w, t}, RECT{0, b, w, h}, RECT{0, t, l, b}, RECT{r, t, w, b}})
                    win32sim::paintRect(hdc, band, it->second);
                ReleaseDC(hwnd, hdc);
                return 0;
            }
        }
        if (msg == WM_PAINT) {
            auto it = fills.find(hwnd);
            if (it != fills.end()) {
                PAINTSTRUCT ps{};
                HDC hdc = BeginPaint(hwnd, &ps);
                lastPaint[hwnd] = ps.rcPaint;
                RECT clip{};
                GetClipBox(hdc, &clip);
                clipBoxes[hwnd] = clip;
                RECT all{};
                GetClientRect(hwnd, &all);
                win32sim::paintRect(hdc, all, it->second);
                EndPaint(hwnd, &ps);
                return 0;
            }
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    void SetUp() override {
        WNDCLASSW cls{};
        cls.lpfnWndProc = proc;
        cls.lpszClassName = L"UiTestWindow";
        ASSERT_NE(RegisterClassW(&cls), 0);
        clearAll();
        win32sim::resetInput();
        win32sim::mouseMove(POINT{-5000, -5000}); // over no window
    }

    void TearDown() override {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (IsWindow(*it))
                DestroyWindow(*it);
        UnregisterClassW(L"UiTestWindow", nullptr);
        win32sim::pumpMessages();
        clearAll();
        // A nested loop nobody ended is this test's fault; a test expecting one clears the list itself.
        for (const auto& fault : win32sim::modalFaults())
            ADD_FAILURE() << fault.message << ": " << fault.title;
        win32sim::clearModalFaults();
        win32sim::clearModalSteps();
        win32sim::resetInput();
    }

    static void clearAll() {
        log.clear();
        fills.clear();
        lastPaint.clear();
        clipBoxes.clear();
        ncInsets.clear();
        ncFills.clear();
    }

    HWND make(HWND parent, DWORD style, RECT r, DWORD exStyle = 0) {
        HWND h = CreateWindowExW(exStyle, L"UiTestWindow", L"", style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent, nullptr, nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        made.push_back(h);
        return h;
    }

    // The logged messages of these kinds, in order.
    static std::vector<LoggedMessage> only(std::initializer_list<UINT> kinds) {
        std::vector<LoggedMessage> out;
        for (auto& m : log)
            for (UINT k : kinds)
                if (m.message == k)
                    out.push_back(m);
        return out;
    }

    std::vector<HWND> made;
};

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

inline std::ostream& operator<<(std::ostream& os, const LoggedMessage& m) {
    return os << "{" << m.hwnd << " msg 0x" << std::hex << m.message << std::dec << " w " << m.wParam << " l "
              << m.lParam << "}";
}
