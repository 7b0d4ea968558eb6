// The tooltip stays on the screen the system reports (not a fixed 1920 x 1080) on every side.
#include "PuiFixture.h"
#include "vkcplatScheduler.h"
#include "vkcpuiButton.h"
#include "vkcpuiTooltips.h"
#include "win32sim_window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tooltip window is made once here, while the tests change the screen size afterwards, so the
// expected positions hold only if the edges are looked up at the moment of showing.
class ScreenEdgeTest : public puitest::PuiFixture {
protected:
    void SetUp() override {
        PuiFixture::SetUp();
        vkc::plat::createHiddenWindow();
        makeWindow(1);
        button = std::make_unique<vkc::pui::Button>(vkc::aip::Point(10, 20), 80, "Go", nullptr);
        button->setTooltip("A tooltip of a few words");
        window->addWidget(button.get());
        tooltip = controls.tooltipWindow();
        ASSERT_TRUE(IsWindow(tooltip));
    }
    void TearDown() override {
        // Two simulated seconds pass while the button and its window still exist, so timed work
        // left by the last hover can run before the button it was given goes.
        win32sim::advanceClock(win32sim::ticksForMilliseconds(2000));
        win32sim::resetScreenSize();
        button.reset();
        PuiFixture::TearDown();
    }

    // Where the tooltip shows after the pointer rested at (x, y) for a second; empty when it did not show.
    RECT shownFrom(LONG x, LONG y = 300) {
        // Hidden first, so a tooltip left over from an earlier call cannot be taken for the result
        // of this one.
        ShowWindow(tooltip, SW_HIDE);
        win32sim::mouseMove(POINT{x, y});
        vkc::pui::tooltipOnMouseMove(button.get());
        win32sim::advanceClock(win32sim::ticksForMilliseconds(1000));
        RECT rect{};
        if (IsWindowVisible(tooltip))
            GetWindowRect(tooltip, &rect);
        return rect;
    }

    std::unique_ptr<vkc::pui::Button> button;
    HWND tooltip = nullptr;
};

TEST_F(ScreenEdgeTest, TheTooltipKeepsSixPixelsFromTheRightEdgeOfTheScreenAsSet) {
    const RECT atDefault = shownFrom(1200);
    ASSERT_GT(atDefault.right, atDefault.left);
    EXPECT_EQ(atDefault.left, 1200) << "room enough on a 1920-pixel screen";
    const LONG width = atDefault.right - atDefault.left;

    struct Case {
        int screenWidth;
        LONG x;
        LONG left;
    };
    // The tooltip moves left just far enough and keeps its width. With a measured width of 200, a
    // cursor at 1200 on a 1280-pixel screen would end at 1400, so left becomes 1280 - 200 - 6 =
    // 1074.
    const Case cases[] = {
        {1280, 1200, 1280 - width - 6}, // would cross the edge: moved in
        {1280, 100, 100},               // fits: kept
        {1024, 1000, 1024 - width - 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " at " + std::to_string(c.x));
        ASSERT_TRUE(win32sim::setScreenSize(c.screenWidth, 768));
        const RECT rect = shownFrom(c.x);
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.right - rect.left, width);
        EXPECT_EQ(rect.top, 320);
    }
}

TEST_F(ScreenEdgeTest, TheTooltipStaysOnTheScreenOnEverySide) {
    const RECT atDefault = shownFrom(100, 300);
    ASSERT_GT(atDefault.bottom, atDefault.top);
    const LONG width = atDefault.right - atDefault.left;
    const LONG height = atDefault.bottom - atDefault.top;
    EXPECT_EQ(atDefault.top, 320) << "20 pixels below the cursor where there is room";
    ASSERT_TRUE(win32sim::setScreenSize(800, 600));

    struct Case {
        const char* name;
        POINT cursor;
        LONG left;
        LONG top;
    };
    // With a measured height of 40, a cursor at 540 puts the lower edge at 540 + 20 + 40 = 600,
    // which counts as reaching the screen's edge, so the tooltip goes above, at 500. At 539 it
    // ends at 599 and stays below, at 559. Above the cursor there is no gap.
    const Case cases[] = {
        {"room below", {100, 300}, 100, 320},
        {"at the bottom: above the cursor", {100, 595}, 100, 595 - height},
        {"reaching the bottom edge: above", {100, 600 - 20 - height}, 100, 600 - 20 - height - height},
        {"a pixel short of the bottom edge: below", {100, 600 - 21 - height}, 100, 600 - 1 - height},
        {"bottom right corner", {790, 590}, 800 - width - 6, 590 - height},
        {"top left corner", {0, 0}, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT rect = shownFrom(c.cursor.x, c.cursor.y);
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.top, c.top);
        EXPECT_EQ(rect.right - rect.left, width);
        EXPECT_EQ(rect.bottom - rect.top, height);
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        EXPECT_LE(rect.right, 800);
        EXPECT_LE(rect.bottom, 600);
    }

    // A screen smaller than the tooltip: its start shows.
    ASSERT_TRUE(win32sim::setScreenSize(width / 2, height / 2 + 1));
    // Moving in from the right and going above the cursor would both give negative positions here,
    // so zero has to win over the other rules: for a width of 200, 100 - 200 - 6 is -106.
    const RECT cramped = shownFrom(width / 4, height / 4);
    EXPECT_EQ(cramped.left, 0);
    EXPECT_EQ(cramped.top, 0);
}

} // namespace
