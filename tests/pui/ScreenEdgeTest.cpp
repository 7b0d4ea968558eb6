// The tooltip's right-edge rule reads the screen's width as the system reports it, not a fixed 1920.
#include "PuiFixture.h"
#include "vkcplatScheduler.h"
#include "vkcpuiButton.h"
#include "vkcpuiTooltips.h"
#include "win32sim_window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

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
        win32sim::advanceClock(win32sim::ticksForMilliseconds(2000));
        win32sim::resetScreenSize();
        button.reset();
        PuiFixture::TearDown();
    }

    // Where the tooltip shows after the pointer rested at (x, 300) for a second; empty when it did not show.
    RECT shownFrom(LONG x) {
        ShowWindow(tooltip, SW_HIDE);
        win32sim::mouseMove(POINT{x, 300});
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

} // namespace
