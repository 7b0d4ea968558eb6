// A combo box inside a logging parent: the parent records each notification with the combo's window text and
// selection at that moment, answers WM_MEASUREITEM with heights a test chooses and records every WM_DRAWITEM.
#pragma once

#include "InputFixture.h"
#include "win32sim_input.h"

#include <string>
#include <vector>

// Creates a parent window whose message hook turns what the combo sends into records that tests
// compare. SetUp resets the records and installs the hook before the parent exists; makeCombo then
// adds a combo and drops the noise of its creation. The input helpers move the mouse or press a
// key and pump, so their effects are recorded when they return.
class ComboFixture : public InputFixture {
protected:
    static constexpr int comboId = 77;

    struct Note {
        int code;
        std::wstring text; // the combo's window text when the parent heard it
        int selected;
        bool operator==(const Note&) const = default;
    };

    // The records are static so that the hook, which captures nothing, can reach them. They
    // outlive a test, which is why SetUp clears them.
    static inline std::vector<Note> notes;
    // Copies of the structures; the device context in one is valid only while its message is
    // handled.
    static inline std::vector<DRAWITEMSTRUCT> draws;
    static inline std::vector<MEASUREITEMSTRUCT> measures;
    static inline int fieldHeight = 0; // WM_MEASUREITEM answers (0: leave the proposal)
    static inline int rowHeight = 0;
    static inline std::function<void(int)> onNote; // runs after a notification is recorded

    void SetUp() override {
        InputFixture::SetUp();
        notes.clear();
        draws.clear();
        measures.clear();
        fieldHeight = rowHeight = 0;
        onNote = nullptr;
        onMessage = [](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
            // Commands from menus and accelerators have no window in lParam and are passed over.
            if (msg == WM_COMMAND && lParam != 0 && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == comboId) {
                auto combo = reinterpret_cast<HWND>(lParam);
                wchar_t buffer[128] = {};
                GetWindowTextW(combo, buffer, 128);
                notes.push_back({HIWORD(wParam), buffer, static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0))});
                // Runs last, after the combo has been read, so a test may destroy the combo here.
                if (onNote)
                    onNote(HIWORD(wParam));
            } else if (msg == WM_MEASUREITEM) {
                auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                // Copied before the answer is written, so the record keeps the proposed height.
                measures.push_back(*m);
                const int answer = static_cast<int>(m->itemID) == -1 ? fieldHeight : rowHeight;
                if (answer > 0)
                    m->itemHeight = static_cast<UINT>(answer);
            } else if (msg == WM_DRAWITEM) {
                draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            }
        };
        parent = window(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400}, L"Parent");
    }

    void TearDown() override {
        // The callback may refer to locals of a test that has ended, so it goes before anything
        // else is torn down.
        onNote = nullptr;
        win32sim::resetInput();
        InputFixture::TearDown();
    }

    // Notifications and draws from creation are forgotten, but measures are kept, because
    // owner-drawn combos ask for them only while they are created.
    HWND makeCombo(DWORD style, std::initializer_list<const wchar_t*> rows = {}, RECT r = RECT{20, 30, 220, 52}) {
        HWND h = CreateWindowExW(0, L"COMBOBOX", L"ignored", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(comboId)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        for (const wchar_t* row : rows)
            SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        win32sim::pumpMessages();
        notes.clear();
        draws.clear();
        return h;
    }

    static std::wstring windowText(HWND hwnd) {
        wchar_t buffer[256] = {};
        GetWindowTextW(hwnd, buffer, 256);
        return buffer;
    }

    static std::wstring rowText(HWND combo, int row) {
        const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
        if (length < 0)
            return L"<err>";
        // One unit more than the length, for the terminator that CB_GETLBTEXT writes; the resize
        // below removes it.
        std::wstring out(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(out.data()));
        out.resize(static_cast<size_t>(length));
        return out;
    }

    // The list is a top-level popup, so it is not among the combo's children. This walks the
    // windows of its class until one is owned by the combo, and returns null if there is none.
    static HWND listOf(HWND combo) {
        HWND list = FindWindowW(L"ComboLBox", nullptr);
        while (list != nullptr && reinterpret_cast<HWND>(GetWindowLongPtrW(list, GWLP_HWNDPARENT)) != combo)
            list = FindWindowExW(nullptr, list, L"ComboLBox", nullptr);
        return list;
    }

    static std::vector<int> codes() {
        std::vector<int> out;
        for (const Note& n : notes)
            out.push_back(n.code);
        return out;
    }

    // A screen point at a client point of `hwnd`.
    static POINT screen(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        return client;
    }

    static void pressAt(HWND hwnd, POINT client) {
        // The pointer moves first, since the button event goes to the window under it.
        win32sim::mouseMove(screen(hwnd, client));
        win32sim::mouseDown();
        win32sim::pumpMessages();
    }

    static void releaseAt(HWND hwnd, POINT client) {
        win32sim::mouseMove(screen(hwnd, client));
        win32sim::mouseUp();
        win32sim::pumpMessages();
    }

    static void key(int vk) {
        win32sim::pressKey(vk);
        win32sim::pumpMessages();
    }

    HWND parent = nullptr;
};
