// Windows for the input and nested-loop tests: every message is logged (as WindowFixture does), a test may hook
// into the procedure, and one class asks for double clicks.
#pragma once

#include "WindowFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class InputFixture : public WindowFixture {
protected:
    // Runs inside the window procedure after the message is logged, before the default processing.
    static inline std::function<void(HWND, UINT, WPARAM, LPARAM)> onMessage;
    // Windows that answer WM_NCHITTEST with HTTRANSPARENT, as a group box does.
    static inline std::vector<HWND> seeThrough;

    static LRESULT CALLBACK hookedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        log.push_back({hwnd, msg, wParam, lParam});
        if (onMessage)
            onMessage(hwnd, msg, wParam, lParam);
        if (msg == WM_NCHITTEST && std::find(seeThrough.begin(), seeThrough.end(), hwnd) != seeThrough.end())
            return HTTRANSPARENT;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    void SetUp() override {
        WindowFixture::SetUp();
        for (auto [name, style] : {std::pair{L"InputDblClk", CS_DBLCLKS}, std::pair{L"InputPlain", 0}}) {
            WNDCLASSW cls{};
            cls.style = static_cast<UINT>(style);
            cls.lpfnWndProc = hookedProc;
            cls.lpszClassName = name;
            ASSERT_NE(RegisterClassW(&cls), 0);
        }
    }

    void TearDown() override {
        onMessage = nullptr;
        seeThrough.clear();
        WindowFixture::TearDown();
        UnregisterClassW(L"InputDblClk", nullptr);
        UnregisterClassW(L"InputPlain", nullptr);
    }

    // A window of the double-click class unless `plain`; `text` is its title or caption.
    HWND window(HWND parent, DWORD style, RECT r, const wchar_t* text = L"", bool plain = false) {
        HWND h = CreateWindowExW(0, plain ? L"InputPlain" : L"InputDblClk", text, style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent, nullptr, nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        made.push_back(h);
        return h;
    }

    // The logged mouse and key messages (leave, chars included), in order.
    static std::vector<LoggedMessage> input() {
        std::vector<LoggedMessage> out;
        for (auto& m : log)
            if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) || m.message == WM_MOUSELEAVE ||
                (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST))
                out.push_back(m);
        return out;
    }

    static std::vector<UINT> kinds(const std::vector<LoggedMessage>& messages) {
        std::vector<UINT> out;
        for (auto& m : messages)
            out.push_back(m.message);
        return out;
    }
};
