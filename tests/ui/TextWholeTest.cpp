// Text in the controls that edit it is drawn whole: the columns of ink of a field's or a view's text are the columns
// the same text leaves drawn alone in the same font, from the first glyph's first column to the last glyph's last;
// no frame or band of the control is painted over them, with or without the focus.
#include "UiFixture.h"

#include "vkccoreTextField.h"
#include "vkccoreTextView.h"
#include "vkcpuiWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace vkctest {
namespace {

// The columns (from 0) holding a pixel far from `background` in the rectangle of the picture.
std::vector<int> inkColumns(const win32sim::Image& image, const RECT& area, COLORREF background) {
    const auto ink = [background](COLORREF c) {
        for (const int shift : {0, 8, 16})
            if (std::abs(int((c >> shift) & 0xFF) - int((background >> shift) & 0xFF)) > 64)
                return true;
        return false;
    };
    std::vector<int> columns;
    for (int x = area.left; x < area.right; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (ink(image.pixel(x, y))) {
                columns.push_back(x - area.left);
                break;
            }
    return columns;
}

// The text drawn alone, black on white at the left of a window of the control's client size, in the font it shows.
std::vector<int> columnsAlone(HWND control, const std::wstring& text, const RECT& client) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &DefWindowProcW;
    cls.lpszClassName = L"TextAlone";
    RegisterClassW(&cls);
    const HWND alone = CreateWindowExW(0, L"TextAlone", L"", WS_POPUP | WS_VISIBLE, 0, 0, client.right, client.bottom,
                                       nullptr, nullptr, nullptr, nullptr);
    // Its own paint first, so that nothing paints over the text later.
    UpdateWindow(alone);
    const HDC dc = GetDC(alone);
    const RECT all{0, 0, client.right, client.bottom};
    win32sim::paintRect(dc, all, RGB(255, 255, 255));
    const HGDIOBJ previous = SelectObject(dc, win32sim::fontSentTo(control));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    ExtTextOutW(dc, 0, 0, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    SelectObject(dc, previous);
    ReleaseDC(alone, dc);
    const win32sim::Image picture = win32sim::render(alone);
    DestroyWindow(alone);
    return inkColumns(picture, all, RGB(255, 255, 255));
}

class TextWhole : public UiFixture {};

TEST_F(TextWhole, EveryEditingControlDrawsItsTextWhole) {
    struct Case {
        const char* kind;
        const char* text;
        bool focused;
    } const cases[] = {
        {"field", "Hhh", false}, {"field", "Hhh", true}, {"field", "Wall 12", false},
        {"view", "Hhh", false},  {"view", "Hhh", true},  {"view", "Wall 12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " \"" << c.text << "\"" << (c.focused ? " focused" : ""));
        vkc::core::TextField field(vkc::core::Point(10, 10), c.text, 120);
        vkc::core::TextView view(vkc::core::Rect(10, 10, 120, 40), c.text, true);
        vkc::core::Widget& handle = std::string(c.kind) == "field" ? static_cast<vkc::core::Widget&>(field) : view;
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        window()->addWidget(widget);
        const HWND control = hwndOf(widget);
        ASSERT_NE(control, nullptr);
        if (c.focused) {
            handle.focus();
            // The caret stands after the text and nothing is selected.
            SendMessageW(control, EM_SETSEL, 3, 3);
        }
        ASSERT_NE(win32sim::fontSentTo(control), nullptr);

        RECT client{};
        GetClientRect(control, &client);
        RECT placed{};
        GetWindowRect(control, &placed);
        POINT origin{0, 0};
        ClientToScreen(control, &origin);
        // The caret a focused field draws is no text: the field is drawn without the focus.
        ::SetFocus(nullptr);
        const win32sim::Image picture = win32sim::render(control);
        const RECT inPicture{origin.x - placed.left, origin.y - placed.top, origin.x - placed.left + client.right,
                             origin.y - placed.top + client.bottom};
        // The field's own background: what most of its client area shows.
        std::map<COLORREF, int> counts;
        for (int y = inPicture.top; y < inPicture.bottom; ++y)
            for (int x = inPicture.left; x < inPicture.right; ++x)
                ++counts[picture.pixel(x, y)];
        COLORREF background = 0;
        int most = 0;
        for (const auto& [colour, n] : counts)
            if (n > most)
                background = colour, most = n;

        const std::string text = c.text;
        const std::vector<int> alone = columnsAlone(control, std::wstring(text.begin(), text.end()), client);
        ASSERT_FALSE(alone.empty());
        EXPECT_EQ(inkColumns(picture, inPicture, background), alone);
        window()->removeWidget(widget);
    }
}

} // namespace
} // namespace vkctest
