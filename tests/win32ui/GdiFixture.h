// A memory DC over a white 32-bit top-down DIB section, read back through the section's own bits.
#pragma once

#include "windows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace gditest {

// Owns the DC and the bitmap, and the destructor frees both, so copying is disabled. Drawing goes
// through dc, while pixel reads the section's memory directly instead of asking GetPixel.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height asks for top-down rows, which lets pixel find row y at y * width_.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<uint32_t*>(bits);
        previous = SelectObject(dc, bitmap);
        for (int i = 0; i < width * height; ++i)
            bits_[i] = 0xFFFFFFFFu;
    }

    ~Canvas() {
        // A bitmap cannot be deleted while it is selected, so the previous one goes back into the
        // DC first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return dc != nullptr && bitmap != nullptr && bits_ != nullptr && previous != nullptr; }

    // The section stores 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so the channels are taken apart
    // and repacked: 0x00FF0000 becomes RGB(255, 0, 0). The top byte is ignored. The coordinates
    // must lie inside the canvas.
    COLORREF pixel(int x, int y) const {
        const uint32_t p = bits_[y * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    // The right and bottom edges of area are excluded, and area must lie within the canvas.
    int count(const std::function<bool(COLORREF)>& predicate, RECT area) const {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += predicate(pixel(x, y)) ? 1 : 0;
        return n;
    }

    int count(const std::function<bool(COLORREF)>& predicate) const {
        return count(predicate, RECT{0, 0, width_, height_});
    }

    // The smallest rectangle holding every pixel the predicate picks; empty when none.
    RECT bounds(const std::function<bool(COLORREF)>& predicate) const {
        // Starts inside out so that the first match sets all four sides. Since right is stored as
        // x + 1, it stays 0 only when nothing matched; a single match at (9, 3) gives {9, 3, 10,
        // 4}.
        RECT r{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (predicate(pixel(x, y))) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r.right == 0 ? RECT{0, 0, 0, 0} : r;
    }

    int width() const { return width_; }
    int height() const { return height_; }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;

private:
    int width_;
    int height_;
    uint32_t* bits_ = nullptr;
};

inline std::function<bool(COLORREF)> is(COLORREF c) {
    return [c](COLORREF p) { return p == c; };
}

inline std::function<bool(COLORREF)> isNot(COLORREF c) {
    return [c](COLORREF p) { return p != c; };
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

} // namespace gditest
