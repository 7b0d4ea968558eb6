// The shared tooltip window: shown a second after the pointer comes to rest on a widget with tooltip text, below
// the cursor, sized to the wrapped text; a pale box, a dark frame and the text inside a 6 by 4 pixel inset.
#include "ButtonDoubles.h"

#include "vkcaipArtColor.h"
#include "vkcpuiButton.h"
#include "vkcpuiCheckbox.h"
#include "vkcpuiColorWell.h"
#include "vkcpuiStepper.h"
#include "vkcpuiTextField.h"
#include "vkcpui__WinMfcNativeControls.h"

#include <functional>
#include <memory>

namespace vkctest {
namespace {

constexpr COLORREF kFrame = RGB(63, 63, 63);
constexpr COLORREF kBox = RGB(241, 242, 248);
// The rest before a tooltip shows: one second of sixtieths.
constexpr uint64_t kRestTicks = 60;

// The text's size as the tooltip measures it: 8-point Tahoma wrapped at 300 pixels, "&" as a character.
SIZE measured(const std::wstring& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HGDIOBJ previous = SelectObject(dc, font);
    RECT r{0, 0, 300, 0};
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

class TooltipTest : public ControlFixture {
protected:
    vkc::pui::Button* addButton(const std::string& tooltip, double y = 30) {
        auto* button = add(std::make_unique<vkc::pui::Button>(vkc::aip::Point(20, y), 98, "Go", nullptr));
        button->setTooltip(tooltip);
        return button;
    }
    HWND tooltipWindow() const {
        CDialog* tooltip = nativeControls()->sharedTooltip();
        return tooltip ? tooltip->GetSafeHwnd() : nullptr;
    }
    // Moves the pointer onto an empty spot of the view, far from the widgets.
    bool clickFreeSpotMove() {
        POINT screen{350, 250};
        ClientToScreen(viewWindow(), &screen);
        win32sim::mouseMove(screen);
        win32sim::pumpMessages();
        return WindowFromPoint(screen) == viewWindow();
    }
    // Rests the pointer on the widget for the tooltip's delay.
    void rest(const vkc::pui::Widget* widget, POINT at = POINT{10, 10}) {
        ASSERT_TRUE(moveTo(widget, at));
        win32sim::advanceClock(kRestTicks);
    }
};

TEST_F(TooltipTest, ADisabledWidgetsTooltipShowsWhenThePointerRestsOnIt) {
    struct Kind {
        const char* name;
        std::function<vkc::pui::Widget*()> make;
    };
    const Kind kinds[] = {
        {"button", [this] { return addButton("Needs a selection"); }},
        {"text field", [this] { return add(std::make_unique<vkc::pui::TextField>(vkc::aip::Point(20, 30), 98, "")); }},
        {"check box",
         [this] { return add(std::make_unique<vkc::pui::Checkbox>(vkc::aip::Point(20, 30), 98, "Keep", 0)); }},
        {"stepper", [this] { return add(std::make_unique<vkc::pui::Stepper>(vkc::aip::Rect(20, 30, 16, 24))); }},
        {"colour well",
         [this] {
             return add(std::make_unique<vkc::pui::ColorWell>(vkc::aip::Rect(20, 30, 40, 20),
                                                              vkc::aip::ArtColor::fromRGB(1, 0, 0)));
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        vkc::pui::Widget* widget = kind.make();
        widget->setTooltip("Needs a selection");
        widget->setEnabled(false);
        ASSERT_FALSE(IsWindowEnabled(hwndOf(widget)));
        rest(widget, POINT{5, 5});
        const HWND tooltip = tooltipWindow();
        ASSERT_NE(tooltip, nullptr);
        EXPECT_TRUE(IsWindowVisible(tooltip));
        EXPECT_EQ(nativeControls()->tooltipWidget(), widget);
        POINT cursor{};
        GetCursorPos(&cursor);
        RECT placed{};
        GetWindowRect(tooltip, &placed);
        EXPECT_EQ(placed.top, cursor.y + 20) << "below the cursor, as any tooltip";

        // Onto an empty spot of the view: it goes, and no other widget's shows.
        ASSERT_TRUE(clickFreeSpotMove());
        EXPECT_FALSE(IsWindowVisible(tooltip));
        win32sim::advanceClock(kRestTicks);
        EXPECT_FALSE(IsWindowVisible(tooltip));

        // Back on it, then out of the view altogether: it goes too.
        rest(widget, POINT{5, 5});
        EXPECT_TRUE(IsWindowVisible(tooltip));
        parkPointer();
        EXPECT_FALSE(IsWindowVisible(tooltip));
        destroy(widget);
    }
}

TEST_F(TooltipTest, ShowsBelowTheCursorSizedToItsTextInAFramedBox) {
    struct Case {
        const char* name;
        const char* text;
        const wchar_t* wide;
    };
    const Case cases[] = {
        {"one word", "Squares", L"Squares"},
        {"an ampersand alone is drawn", "&", L"&"},
        {"ampersands", "Go && stop & wait", L"Go && stop & wait"},
        {"long text wraps",
         "Turns every selected path into a rectangle of the same bounds, keeping its fill, stroke "
         "and place in the stacking order",
         L"Turns every selected path into a rectangle of the same bounds, keeping its fill, stroke and place in the "
         L"stacking order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = addButton(c.text);
        rest(button);
        const HWND tooltip = tooltipWindow();
        ASSERT_NE(tooltip, nullptr);
        ASSERT_TRUE(IsWindowVisible(tooltip));

        const POINT cursor = win32sim::cursorPos();
        const SIZE text = measured(c.wide);
        RECT frame{};
        GetWindowRect(tooltip, &frame);
        EXPECT_EQ(frame.left, cursor.x);
        EXPECT_EQ(frame.top, cursor.y + 20);
        EXPECT_EQ(frame.right - frame.left, text.cx + 12);
        EXPECT_EQ(frame.bottom - frame.top, text.cy + 8);

        const win32sim::Image image = win32sim::render(tooltip);
        const int w = image.width();
        const int h = image.height();
        EXPECT_EQ(image.pixel(0, 0), kFrame);
        EXPECT_EQ(image.pixel(w - 1, h - 1), kFrame);
        EXPECT_EQ(image.pixel(3, 3), kBox);
        const auto ink = differsFrom(kBox, 0);
        const size_t inside = image.inkCount(RECT{6, 4, w - 6, h - 4}, ink);
        EXPECT_GT(inside, 0u);
        // All ink within the frame lies inside the inset.
        EXPECT_EQ(image.inkCount(RECT{1, 1, w - 1, h - 1}, ink), inside);

        // Leaving hides the tooltip, so the next widget's rest shows it again.
        parkPointer();
        destroy(button);
    }
}

TEST_F(TooltipTest, OneWindowShowsEachWidgetsTooltipInTurnAndForgetsADestroyedWidget) {
    auto* first = addButton("First");
    auto* second = addButton("Second and longer", 60);
    rest(first);
    const HWND tooltip = tooltipWindow();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(nativeControls()->tooltipWidget(), first);
    RECT firstFrame{};
    GetWindowRect(tooltip, &firstFrame);

    // Over to the second button: the first one's leave hides the window, whichever comes first of it and the
    // second button's first move; the next move queues the second tooltip.
    ASSERT_TRUE(moveTo(second, POINT{10, 10}));
    EXPECT_FALSE(IsWindowVisible(tooltip));
    rest(second, POINT{12, 10});
    EXPECT_EQ(tooltipWindow(), tooltip);
    EXPECT_TRUE(IsWindowVisible(tooltip));
    EXPECT_EQ(nativeControls()->tooltipWidget(), second);
    RECT secondFrame{};
    GetWindowRect(tooltip, &secondFrame);
    EXPECT_GT(secondFrame.right - secondFrame.left, firstFrame.right - firstFrame.left);
    EXPECT_EQ(win32sim::render(tooltip).pixel(0, 0), kFrame);

    // Its widget gone, the window is hidden and forgets it (TooltipGoneTest looks at the screen).
    destroy(second);
    EXPECT_EQ(nativeControls()->tooltipWidget(), nullptr);
    EXPECT_FALSE(IsWindowVisible(tooltip));
}

TEST_F(TooltipTest, AWidgetWithoutTooltipTextShowsNone) {
    auto* button = addButton("");
    rest(button);
    const HWND tooltip = tooltipWindow();
    EXPECT_TRUE(tooltip == nullptr || !IsWindowVisible(tooltip));
}

} // namespace
} // namespace vkctest
