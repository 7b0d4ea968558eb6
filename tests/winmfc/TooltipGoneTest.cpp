// A tooltip on screen goes with its widget: once the widget is destroyed, or taken out of its window, what the user
// sees around the window is the window alone, as before the pointer ever rested there.
#include "ButtonDoubles.h"

#include "vkcpuiButton.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcNativeControls.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace vkctest {
namespace {

// The rest before a tooltip shows, and a little more: 1.1 seconds of sixtieths.
constexpr uint64_t kRestTicks = 66;

class TooltipGoneTest : public ControlFixture {
protected:
    HWND tooltipWindow() const {
        CDialog* tooltip = nativeControls()->sharedTooltip();
        return tooltip ? tooltip->GetSafeHwnd() : nullptr;
    }

    // What the user sees over the screen rectangle of the host window and below it: the host window, and every
    // visible tooltip window laid over it where it stands.
    win32sim::Image screen() const {
        const win32sim::Image window = render();
        RECT host{};
        GetWindowRect(hostWindow(), &host);
        win32sim::Image seen(window.width(), window.height() + 80);
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x)
                seen.pixels()[static_cast<size_t>(y) * seen.width() + x] = window.argb(x, y);
        const HWND tooltip = tooltipWindow();
        if (tooltip && IsWindowVisible(tooltip)) {
            const win32sim::Image tip = win32sim::render(tooltip);
            RECT at{};
            GetWindowRect(tooltip, &at);
            for (int y = 0; y < tip.height(); ++y)
                for (int x = 0; x < tip.width(); ++x) {
                    const int sx = at.left - host.left + x;
                    const int sy = at.top - host.top + y;
                    if (sx >= 0 && sy >= 0 && sx < seen.width() && sy < seen.height())
                        seen.pixels()[static_cast<size_t>(sy) * seen.width() + sx] = tip.argb(x, y);
                }
        }
        return seen;
    }

    // Keeps the picture for a person to look at when VKC_TEST_PICTURES names a folder.
    static void keep(const win32sim::Image& image, const std::string& name) {
        if (const char* folder = std::getenv("VKC_TEST_PICTURES"))
            win32sim::writePng(image, std::string(folder) + "/" + name + ".png");
    }
};

TEST_F(TooltipGoneTest, ATooltipIsHiddenWhenItsWidgetGoes) {
    struct Case {
        const char* name;
        bool destroyed; // else taken out of its window
    };
    const Case cases[] = {{"destroyed", true}, {"removed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = add(std::make_unique<vkc::pui::Button>(vkc::aip::Point(20, 30), 98, "Go", nullptr));
        button->setTooltip("Squares the selected paths");
        ASSERT_TRUE(moveTo(button, POINT{10, 10}));
        win32sim::advanceClock(kRestTicks);
        const HWND tooltip = tooltipWindow();
        ASSERT_NE(tooltip, nullptr);
        ASSERT_TRUE(IsWindowVisible(tooltip));
        keep(screen(), std::string("tooltip-showing-") + c.name);

        if (c.destroyed)
            release(button).reset();
        else
            window()->removeWidget(button);
        win32sim::pumpMessages();
        EXPECT_FALSE(IsWindowVisible(tooltip));
        EXPECT_EQ(nativeControls()->tooltipWidget(), nullptr);
        const win32sim::Image after = screen();
        keep(after, std::string("tooltip-gone-") + c.name);
        // The window alone, nothing laid over it.
        const win32sim::Image window = render();
        size_t differing = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.argb(x, y) != window.argb(x, y))
                    ++differing;
        EXPECT_EQ(differing, 0u) << "pixels of a tooltip left on screen";
        if (!c.destroyed)
            destroy(button);
        parkPointer();
    }
}

} // namespace
} // namespace vkctest
