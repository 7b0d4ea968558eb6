// GDI drawing through a window's paint DC lands in the window's image, at the client origin, within the update
// area, pixel for pixel as the same drawing on a memory DC.
#include "GdiFixture.h"
#include "WindowFixture.h"
#include "win32sim_gdi.h"

#include <cwchar>

using namespace gditest;

namespace {

constexpr wchar_t kText[] = L"Hello, paint";
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A text window: WM_PAINT fills the client area with `background` and writes kText in red at (10, 10) in a
// 13-pixel Tahoma, measuring the text and reading the clip box while the paint DC is live.
struct TextPainter {
    static inline COLORREF background = kBlue;
    static inline SIZE extent{};
    static inline RECT clip{};
    static inline int paints = 0;

    // What the handler does, on any DC.
    static void draw(HDC hdc, const RECT& client) {
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(hdc, &client, brush);
        DeleteObject(brush);
        HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        HGDIOBJ old = SelectObject(hdc, font);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, kRed);
        const int n = static_cast<int>(std::wcslen(kText));
        GetTextExtentPoint32W(hdc, kText, n, &extent);
        RECT box{10, 10, client.right, client.bottom};
        DrawTextW(hdc, kText, n, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(hdc, old);
        DeleteObject(font);
    }

    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg != WM_PAINT)
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        ++paints;
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hwnd, &ps);
        if (hdc != nullptr) {
            GetClipBox(hdc, &clip);
            RECT client{};
            GetClientRect(hwnd, &client);
            draw(hdc, client);
            EndPaint(hwnd, &ps);
        }
        return 0;
    }
};

class WindowGdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW cls{};
        cls.lpfnWndProc = TextPainter::proc;
        cls.lpszClassName = L"UiTextPainter";
        ASSERT_NE(RegisterClassW(&cls), 0);
        TextPainter::background = kBlue;
        TextPainter::paints = 0;
    }

    void TearDown() override {
        if (window != nullptr && IsWindow(window))
            DestroyWindow(window);
        UnregisterClassW(L"UiTextPainter", nullptr);
        win32sim::pumpMessages();
    }

    HWND window = nullptr;
};

TEST_F(WindowGdiTest, FillRectAndTextDrawnInPaintShowInThePicture) {
    window = CreateWindowExW(0, L"UiTextPainter", L"", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 206, 106, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(window, &origin));
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(window, &frame));
    origin.x -= frame.left;
    origin.y -= frame.top;
    ASSERT_GT(origin.y, 0); // the caption pushes the client area down

    const size_t dcs = win32sim::liveDeviceContexts();
    const win32sim::Image image = win32sim::render(window);
    ASSERT_EQ(TextPainter::paints, 1);
    EXPECT_EQ(win32sim::liveDeviceContexts(), dcs); // EndPaint released the paint DC
    EXPECT_EQ(TextPainter::clip, client);
    ASSERT_GT(TextPainter::extent.cx, 0);

    // The same drawing on a memory DC of the client's size is what the client area must show.
    Canvas reference(client.right, client.bottom);
    ASSERT_TRUE(reference.ok());
    TextPainter::draw(reference.dc, client);
    const RECT inkOnCanvas = reference.bounds(is(kRed));
    ASSERT_GT(inkOnCanvas.right, inkOnCanvas.left);
    EXPECT_GE(inkOnCanvas.left, 10);
    EXPECT_GE(inkOnCanvas.top, 10);
    EXPECT_LE(inkOnCanvas.right, 10 + TextPainter::extent.cx);
    EXPECT_LE(inkOnCanvas.bottom, 10 + TextPainter::extent.cy);
    EXPECT_GT(inkOnCanvas.right - inkOnCanvas.left, TextPainter::extent.cx / 2); // the whole text, not a glyph

    int differing = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            differing += image.pixel(origin.x + x, origin.y + y) != reference.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    const RECT clientInImage{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    const auto red = [](COLORREF c) { return c == kRed; };
    EXPECT_EQ(image.inkCount(clientInImage, red), static_cast<size_t>(reference.count(is(kRed))));
    EXPECT_EQ(image.inkCount({0, 0, image.width(), image.height()}, red), image.inkCount(clientInImage, red));
    EXPECT_EQ(image.pixel(origin.x + client.right - 1, origin.y + client.bottom - 1), kBlue);
    EXPECT_NE(image.pixel(origin.x, origin.y - 1), kBlue); // the caption is not the client's to paint

    // A second paint of a small area away from the text: only that area takes the new background.
    TextPainter::background = kGreen;
    const RECT small{150, 50, 170, 70};
    ASSERT_TRUE(InvalidateRect(window, &small, FALSE));
    const win32sim::Image again = win32sim::render(window);
    EXPECT_EQ(TextPainter::paints, 2);
    EXPECT_EQ(TextPainter::clip, small);
    EXPECT_EQ(again.inkCount({0, 0, again.width(), again.height()}, [](COLORREF c) { return c == kGreen; }),
              static_cast<size_t>((small.right - small.left) * (small.bottom - small.top)));
    EXPECT_EQ(again.pixel(origin.x + small.left, origin.y + small.top), kGreen);
    EXPECT_EQ(again.pixel(origin.x + small.left - 1, origin.y + small.top), kBlue);
    EXPECT_EQ(again.inkCount(clientInImage, red), image.inkCount(clientInImage, red)); // the text stays
}

} // namespace
