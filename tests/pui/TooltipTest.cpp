// Tooltips: queued by pointer moves, shown after the pointer rested 1.0 s, sized to the text and kept on screen.
#include "PuiFixture.h"
#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiButton.h"
#include "vkcpuiTooltips.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vkc::pui::Button;

// Fixture with one button carrying the tooltip text "Hi" in a window. The tests move a simulated
// cursor and advance a simulated clock, so the one-second rest passes without any real waiting.
// The tooltip window exists only once the button has been added, which is why its handle is
// fetched last in the set-up.
class TooltipTest : public puitest::PuiFixture {
protected:
    void SetUp() override {
        PuiFixture::SetUp();
        vkc::plat::createHiddenWindow();
        makeWindow(1);
        button = std::make_unique<Button>(vkc::aip::Point(10, 20), 80, "Go", nullptr);
        button->setTooltip("Hi");
        window->addWidget(button.get());
        tooltip = controls.tooltipWindow();
        ASSERT_TRUE(IsWindow(tooltip));
    }
    void TearDown() override {
        // Every queued display runs (or finds itself cancelled) before the widget and window go.
        wait(2000);
        button.reset();
        PuiFixture::TearDown();
    }

    static void wait(uint64_t ms) { win32sim::advanceClock(win32sim::ticksForMilliseconds(ms)); }
    // The move notification carries just the widget, so the simulated cursor has to be at its new
    // place before the call.
    void moveTo(LONG x, LONG y) {
        win32sim::mouseMove(POINT{x, y});
        vkc::pui::tooltipOnMouseMove(button.get());
    }
    // The text's size as the tooltip's font wraps it at 300 pixels.
    SIZE measured(const std::string& text) const {
        HDC dc = GetDC(tooltip);
        // Eight points at 96 dots per inch: 8 * 96 / 72 is 10.67, which MulDiv rounds to 11. The
        // minus sign asks for character height instead of cell height.
        HFONT font = CreateFontW(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                                 0, L"Tahoma");
        HGDIOBJ previous = SelectObject(dc, font);
        RECT rect{0, 0, 300, 10};
        // DT_CALCRECT draws nothing and rewrites the rectangle: the width shrinks to short text
        // and the height grows to the wrapped lines, so the starting height of 10 has no effect.
        DrawTextW(dc, vkc::plat::utf8ToWString(text).c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        // The old font goes back first, because a font must not be deleted while it is selected
        // into a device context.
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

    std::unique_ptr<Button> button;
    HWND tooltip = nullptr;
};

TEST_F(TooltipTest, ShownAfterOneSecondBelowTheCursorSizedToItsText) {
    moveTo(500, 300);
    // The clock counts sixtieths of a second: one tick before the second is up, and then the second.
    win32sim::advanceClock(59);
    EXPECT_FALSE(IsWindowVisible(tooltip));
    win32sim::advanceClock(1);
    ASSERT_TRUE(IsWindowVisible(tooltip));
    EXPECT_EQ(controls.tooltipWidget(), button.get());
    const SIZE text = measured("Hi");
    const RECT rect = shownAt();
    EXPECT_EQ(rect.left, 500);
    // Twenty pixels below the cursor's 300, with the left edge at the cursor itself.
    EXPECT_EQ(rect.top, 320);
    EXPECT_EQ(rect.right - rect.left, text.cx + 12);
    EXPECT_EQ(rect.bottom - rect.top, text.cy + 8);
    EXPECT_NE(GetActiveWindow(), tooltip) << "shown without activation";
}

TEST_F(TooltipTest, AnotherMoveOrALeaveCancelsTheWaitingOne) {
    moveTo(500, 300);
    wait(500);
    // Restarts the wait: the first request would be due at 1000 ms, this one at 1500 ms, so the
    // check at 1000 ms tells them apart.
    moveTo(510, 300);
    wait(500);
    EXPECT_FALSE(IsWindowVisible(tooltip)) << "the first request was cancelled";
    wait(500);
    ASSERT_TRUE(IsWindowVisible(tooltip));
    EXPECT_EQ(shownAt().left, 510);

    vkc::pui::tooltipOnMouseLeave(button.get());
    EXPECT_FALSE(IsWindowVisible(tooltip));
    moveTo(520, 300);
    // This time the pointer leaves while the display is still queued, where the leave above hid a
    // tooltip already showing.
    vkc::pui::tooltipOnMouseLeave(button.get());
    wait(1000);
    EXPECT_FALSE(IsWindowVisible(tooltip));
    // The next move arms it again.
    moveTo(530, 300);
    wait(1000);
    EXPECT_TRUE(IsWindowVisible(tooltip));
}

TEST_F(TooltipTest, KeptInsideTheScreensRightEdgeAndWrappedAtThreeHundredPixels) {
    const std::string longText =
        "A tooltip long enough to need several lines when it is wrapped at three hundred pixels of the small font";
    button->setTooltip(longText);
    moveTo(1900, 300);
    wait(1000);
    ASSERT_TRUE(IsWindowVisible(tooltip));
    const SIZE text = measured(longText);
    const RECT rect = shownAt();
    EXPECT_LE(rect.right - rect.left, 312);
    EXPECT_EQ(rect.right - rect.left, text.cx + 12);
    EXPECT_GT(text.cy, measured("A").cy) << "the text wraps";
    // Starting at x 1900 the text would run past the edge, so the window is shifted left until six
    // pixels stay free.
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN) - 6);
    EXPECT_EQ(rect.top, 320);
}

TEST_F(TooltipTest, NothingForAWidgetWithoutTooltipTextOrOneDestroyedMeanwhile) {
    button->setTooltip("");
    moveTo(500, 300);
    wait(1000);
    EXPECT_FALSE(IsWindowVisible(tooltip));

    button->setTooltip("Hi");
    moveTo(500, 300);
    // The widget goes while its display is queued; when the clock passes the due time, the request
    // must not reach the destroyed button.
    button.reset();
    wait(1000);
    EXPECT_FALSE(IsWindowVisible(tooltip));
    EXPECT_EQ(controls.tooltipWidget(), nullptr);
    vkc::pui::tooltipOnMouseMove(nullptr);
    vkc::pui::tooltipOnMouseLeave(nullptr);
}

TEST_F(TooltipTest, ADestroyedWidgetIsTakenOffTheTooltipWindow) {
    moveTo(500, 300);
    wait(1000);
    ASSERT_EQ(controls.tooltipWidget(), button.get());
    // Here the tooltip is already showing, so its window must drop the pointer or it would be left
    // dangling.
    button.reset();
    EXPECT_EQ(controls.tooltipWidget(), nullptr);
}

} // namespace
