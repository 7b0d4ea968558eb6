// Pop-up menus and combo boxes in a window: entry lists made from (text, enabled) pairs, counters of the value
// callbacks, the open drop-down list found and painted, and a canvas for painting single rows.
#pragma once

#include "ButtonDoubles.h"

#include "vkcpuiEntriesWidget.h"
#include "vkcpuiEntryData.h"
#include "vkcpui__WinMfcComboSelEndOK.h"

#include "windows.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

namespace vkctest {

// One entry: its text and whether it can be chosen. Identifiers are "e0", "e1", ... by position.
using Row = std::pair<const char*, bool>;

// New records for a widget, which owns them once it holds them.
inline vkc::pui::EntryVector entryList(std::initializer_list<Row> rows) {
    vkc::pui::EntryVector entries;
    int n = 0;
    for (const Row& row : rows)
        entries.pushBack(new vkc::pui::EntryData<void*>("e" + std::to_string(n++), row.first, row.second, nullptr));
    return entries;
}

inline bool near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The darkest pixel of `rect` by the sum of its channels.
inline COLORREF darkestIn(const win32sim::Image& image, const RECT& rect) {
    COLORREF best = RGB(255, 255, 255);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF p = image.pixel(x, y);
            if (p != CLR_INVALID &&
                GetRValue(p) + GetGValue(p) + GetBValue(p) < GetRValue(best) + GetGValue(best) + GetBValue(best))
                best = p;
        }
    return best;
}

// A memory DC over a white 32-bit DIB, for painting one row through DrawItem.
class RowCanvas {
public:
    RowCanvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<uint32_t*>(bits);
        previous_ = SelectObject(dc, bitmap_);
        for (int i = 0; bits_ && i < width * height; ++i)
            bits_[i] = 0xFFFFFFFFu;
    }
    ~RowCanvas() {
        SelectObject(dc, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc);
    }
    RowCanvas(const RowCanvas&) = delete;
    RowCanvas& operator=(const RowCanvas&) = delete;

    bool ok() const { return dc && bitmap_ && bits_; }
    COLORREF pixel(int x, int y) const {
        const uint32_t p = bits_[y * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The darkest and the lightest pixel by channel sum.
    COLORREF darkest() const { return extreme(true); }
    COLORREF lightest() const { return extreme(false); }

    // An item of the given row, action and state over the whole canvas.
    DRAWITEMSTRUCT item(HWND control, int row, UINT action, UINT state) const {
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_COMBOBOX;
        d.itemID = static_cast<UINT>(row);
        d.itemAction = action;
        d.itemState = state;
        d.hwndItem = control;
        d.hDC = dc;
        d.rcItem = RECT{0, 0, width_, height_};
        return d;
    }

    HDC dc = nullptr;

private:
    COLORREF extreme(bool dark) const {
        COLORREF best = pixel(0, 0);
        auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (dark ? sum(pixel(x, y)) < sum(best) : sum(pixel(x, y)) > sum(best))
                    best = pixel(x, y);
        return best;
    }

    int width_;
    int height_;
    HBITMAP bitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

class ListControlFixture : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // The interface layer's start-up registers it before any control exists.
        vkc::pui::__registerComboSelEndOKMessage();
    }

    // A callback counting its runs.
    static vkc::core::Callback* counter(int& runs) {
        return new RunCallback([&runs] { ++runs; });
    }

    // The open drop-down list (a visible "ComboLBox" window); null when none is open.
    static HWND openList() {
        for (HWND list = FindWindowExW(nullptr, nullptr, L"ComboLBox", nullptr); list;
             list = FindWindowExW(nullptr, list, L"ComboLBox", nullptr))
            if (IsWindowVisible(list))
                return list;
        return nullptr;
    }

    // Lets posted messages run, as the message loop would between two inputs.
    static void settle() { win32sim::pumpMessages(); }

    // The rectangle of row `row` in the list's rendered picture (border included) of rows `height` high.
    static RECT rowInPicture(HWND list, int row, int height) {
        RECT window{};
        GetWindowRect(list, &window);
        POINT origin{0, 0};
        ClientToScreen(list, &origin);
        RECT client{};
        GetClientRect(list, &client);
        const int left = origin.x - window.left;
        const int top = origin.y - window.top + row * height;
        return RECT{left, top, left + client.right, top + height};
    }

    // The centre of row `row` in the list's client area.
    static POINT rowCentre(HWND list, int row, int height) {
        RECT client{};
        GetClientRect(list, &client);
        return POINT{client.right / 2, row * height + height / 2};
    }
};

} // namespace vkctest
