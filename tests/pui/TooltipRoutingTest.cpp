// Tooltips driven by a control's real pointer moves and leaves: shown once the pointer rested 1.0 s on the clock,
// below the cursor, sized by the stand-in's own measurement of the text, kept off the screen's right edge.
#include "UiFixture.h"
#include "WidgetDouble.h"

#include "vkcplatStringUtils.h"
#include "vkcpui__WinMfcNativeControls.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using vkctest::WidgetDouble;

class TooltipRoutingTest : public vkctest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        widget = add(std::make_unique<WidgetDouble>(20, vkc::aip::Rect(10, 10, 200, 40)));
        widget->setTooltip("Hi");
        CDialog* shared = nativeControls()->sharedTooltip();
        ASSERT_NE(shared, nullptr);
        tooltip = shared->GetSafeHwnd();
        ASSERT_TRUE(IsWindow(tooltip));
    }
    void TearDown() override {
        // Queued displays run (or find themselves cancelled) while the widget still lives.
        wait(2000);
        UiFixture::TearDown();
    }

    static void wait(uint64_t ms) { win32sim::advanceClock(win32sim::ticksForMilliseconds(ms)); }
    // Moves the pointer onto the widget's control and answers the cursor's screen point.
    POINT pointAt(POINT client) {
        EXPECT_TRUE(moveTo(widget, client));
        return win32sim::cursorPos();
    }
    // The text's size as the tooltip's font wraps it at 300 pixels on the tooltip window.
    SIZE measured(const std::string& text) const {
        HDC dc = GetDC(tooltip);
        HFONT font = CreateFontW(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                                 0, L"Tahoma");
        HGDIOBJ previous = SelectObject(dc, font);
        RECT rect{0, 0, 300, 10};
        DrawTextW(dc, vkc::plat::utf8ToWString(text).c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, previous);
        DeleteObject(font);
        ReleaseDC(tooltip, dc);
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }
    RECT shownAt() const {
        RECT rect{};
        GetWindowRect(tooltip, &rect);
        return rect;
    }

    WidgetDouble* widget = nullptr;
    HWND tooltip = nullptr;
};

TEST_F(TooltipRoutingTest, APointerRestingOneSecondShowsTheTipBelowTheCursor) {
    const POINT cursor = pointAt(POINT{30, 20});
    // The clock counts sixtieths of a second: one tick before the second is up, then the second.
    win32sim::advanceClock(win32sim::ticksForMilliseconds(1000) - 1);
    EXPECT_FALSE(IsWindowVisible(tooltip));
    win32sim::advanceClock(1);
    ASSERT_TRUE(IsWindowVisible(tooltip));
    const SIZE text = measured("Hi");
    const RECT rect = shownAt();
    EXPECT_EQ(rect.left, cursor.x);
    EXPECT_EQ(rect.top, cursor.y + 20);
    EXPECT_EQ(rect.right - rect.left, text.cx + 12);
    EXPECT_EQ(rect.bottom - rect.top, text.cy + 8);
    EXPECT_EQ(nativeControls()->tooltipWidget(), widget);

    // Leaving the control hides it.
    POINT outside{5, 250};
    ClientToScreen(viewWindow(), &outside);
    win32sim::mouseMove(outside);
    win32sim::pumpMessages();
    EXPECT_FALSE(IsWindowVisible(tooltip));
}

TEST_F(TooltipRoutingTest, AMoveBeforeTheSecondIsUpStartsTheWaitAgain) {
    pointAt(POINT{30, 20});
    wait(500);
    const POINT second = pointAt(POINT{60, 20});
    wait(500);
    EXPECT_FALSE(IsWindowVisible(tooltip)) << "the first wait was cancelled";
    wait(500);
    ASSERT_TRUE(IsWindowVisible(tooltip));
    EXPECT_EQ(shownAt().left, second.x);
}

TEST_F(TooltipRoutingTest, ALongTipWrapsAndNearTheRightEdgeEndsSixPixelsBeforeIt) {
    const std::string longText =
        "A tooltip long enough to need several lines when it is wrapped at three hundred pixels of the small font";
    widget->setTooltip(longText);
    // The host window near the right edge of the 1920-pixel screen.
    SetWindowPos(hostWindow(), nullptr, 1700, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const POINT cursor = pointAt(POINT{190, 20});
    ASSERT_EQ(cursor.x, 1900);
    EXPECT_TRUE(widget->isHovering());
    wait(1000);
    ASSERT_TRUE(IsWindowVisible(tooltip));
    const SIZE text = measured(longText);
    const RECT rect = shownAt();
    EXPECT_GT(text.cy, measured("A").cy) << "the text wraps";
    EXPECT_EQ(rect.right - rect.left, text.cx + 12);
    EXPECT_LE(rect.right - rect.left, 312);
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN) - 6);
    EXPECT_EQ(rect.top, cursor.y + 20);
}

} // namespace
