// The borderless panel's pop-up window: made hidden with a view inset by one pixel; its border in the interface's
// colour; a modal run that loops on every showing; and the close that follows a modeless showing's loss of
// activation three ticks later, hiding the parent panel with the same close time, sparing a panel asked to stay open
// once and never touching a panel deleted meanwhile.
#include "UiFixture.h"

#include "vkcplatScheduler.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiWinMfcBorderlessPanel.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "win32sim_gdi.h"
#include "win32sim_window.h"

#include "afxwin.h"

#include <cstdint>
#include <memory>

namespace vkctest {
namespace {

using vkc::pui::BorderlessPanel;
using vkc::pui::WinMfcBorderlessPanel;

// 0.05 s of the main-loop clock.
const uint64_t kCloseTicks = win32sim::ticksForMilliseconds(50);

HWND panelHwnd(const BorderlessPanel& panel) {
    return panel.nativeDialog() ? panel.nativeDialog()->GetSafeHwnd() : nullptr;
}

WinMfcBorderlessPanel* windowOf(const BorderlessPanel& panel) {
    return dynamic_cast<WinMfcBorderlessPanel*>(panel.nativeDialog());
}

// Seconds since 1970 as the system clock reads now, to the 100 ns.
double systemSeconds() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const uint64_t units = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<double>(units - 116444736000000000ULL) / 1e7;
}

class BorderlessPanelTest : public UiFixture {
protected:
    std::unique_ptr<BorderlessPanel> makePanel(bool modal = false, double width = 120, double height = 80) {
        auto panel = std::make_unique<BorderlessPanel>(modal, vkc::aip::Point(0, 0), vkc::aip::Size(width, height));
        EXPECT_NE(windowOf(*panel), nullptr) << "no pop-up window";
        return panel;
    }

    // Shows a modeless panel and makes it the active window.
    static void showActive(BorderlessPanel& panel) {
        panel.show();
        SetActiveWindow(panelHwnd(panel));
        win32sim::pumpMessages();
        ASSERT_TRUE(panel.isVisible());
        ASSERT_EQ(GetActiveWindow(), panelHwnd(panel));
    }

    // The user activates the host's window, which takes the activation from whatever had it.
    void activateHost() {
        SetActiveWindow(hostWindow());
        win32sim::pumpMessages();
    }
};

TEST_F(BorderlessPanelTest, IsMadeHiddenAsAPopUpWithAViewInsetByOnePixel) {
    auto panel = makePanel(false, 206, 106);
    const HWND window = panelHwnd(*panel);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & ~static_cast<DWORD>(WS_VISIBLE),
              static_cast<DWORD>(WS_POPUP));
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, 206);
    EXPECT_EQ(outer.bottom - outer.top, 106);

    ASSERT_NE(panel->window(), nullptr);
    EXPECT_EQ(panel->window()->type(), vkc::pui::kBorderlessPanelWindow);
    CWnd* view = panel->window()->nativeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetParent(view->GetSafeHwnd()), window);
    RECT inView{};
    GetWindowRect(view->GetSafeHwnd(), &inView);
    EXPECT_EQ(inView.left - outer.left, 1);
    EXPECT_EQ(inView.top - outer.top, 1);
    EXPECT_EQ(inView.right - inView.left, 204);
    EXPECT_EQ(inView.bottom - inView.top, 104);

    const auto font = win32sim::fontFacts(win32sim::fontSentTo(window));
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->face, "Tahoma");
    EXPECT_EQ(font->height, -12);
}

TEST_F(BorderlessPanelTest, PaintsItsOuterEdgeInTheThemeBorderColour) {
    struct Case {
        const char* name;
        bool dark;
        COLORREF border;
    };
    const Case cases[] = {
        {"dark interface", true, RGB(0, 0, 0)},
        {"light interface", false, RGB(63, 63, 63)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dark)
            useDarkTheme();
        else
            useLightTheme();
        auto panel = makePanel(false, 60, 40);
        panel->show();
        const win32sim::Image picture = win32sim::render(panelHwnd(*panel));
        ASSERT_EQ(picture.width(), 60);
        ASSERT_EQ(picture.height(), 40);
        for (POINT at : {POINT{0, 0}, POINT{59, 0}, POINT{0, 39}, POINT{59, 39}, POINT{30, 0}, POINT{0, 20}}) {
            SCOPED_TRACE(testing::Message() << "(" << at.x << ", " << at.y << ")");
            EXPECT_EQ(picture.pixel(at.x, at.y), c.border);
        }
        // Inside the border lies the view in the panel background.
        EXPECT_EQ(picture.pixel(1, 1), viewBackground());
        EXPECT_EQ(picture.pixel(58, 38), viewBackground());
    }
}

TEST_F(BorderlessPanelTest, LosingActivationClosesThePanelAndItsParentWithOneCloseTime) {
    auto parent = makePanel();
    auto child = makePanel();
    showActive(*parent);
    // As an opener does: the parent stays open while its nested pop-up takes the activation.
    parent->keepOpenOnce = true;
    showActive(*child);
    child->setParentPanel(parent.get());
    EXPECT_FALSE(parent->keepOpenOnce) << "the parent's deactivation consumes the flag";
    EXPECT_EQ(windowOf(*parent)->pendingCloseId(), 0u);
    ASSERT_TRUE(parent->isVisible());

    const double before = systemSeconds();
    activateHost();
    EXPECT_NE(windowOf(*child)->pendingCloseId(), 0u);
    win32sim::advanceClock(kCloseTicks - 1);
    EXPECT_TRUE(child->isVisible()) << "closed before 0.05 s";
    win32sim::advanceClock(1);
    const double after = systemSeconds();

    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(parent->isVisible());
    EXPECT_EQ(child->parentPanel(), nullptr);
    EXPECT_EQ(child->lastCloseTime(), parent->lastCloseTime());
    // The system time the close reads counts whole milliseconds.
    EXPECT_GE(child->lastCloseTime(), before - 1e-3);
    EXPECT_LE(child->lastCloseTime(), after + 1e-3);
    EXPECT_EQ(windowOf(*child)->pendingCloseId(), 0u);
}

TEST_F(BorderlessPanelTest, KeepOpenOnceSparesOneDeactivationAndActivationNeverCloses) {
    struct Case {
        const char* name;
        bool keepOpen;
        BOOL active;
        bool raiseWhilePending; // the flag goes up after the close was scheduled
        bool scheduled;
        bool open;
    };
    const Case cases[] = {
        {"deactivation", false, FALSE, false, true, false},
        {"deactivation, asked to stay open", true, FALSE, false, false, true},
        {"activation, asked to stay open", true, TRUE, false, false, true},
        {"activation", false, TRUE, false, false, true},
        {"asked to stay open while the close is pending", false, FALSE, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = makePanel();
        panel->show();
        ASSERT_TRUE(panel->isVisible());
        panel->keepOpenOnce = c.keepOpen;
        SendMessageW(panelHwnd(*panel), WM_NCACTIVATE, static_cast<WPARAM>(c.active), 0);
        EXPECT_EQ(windowOf(*panel)->pendingCloseId() != 0, c.scheduled);
        if (c.raiseWhilePending)
            panel->keepOpenOnce = true;
        win32sim::advanceClock(kCloseTicks);
        EXPECT_EQ(panel->isVisible(), c.open);
        EXPECT_FALSE(panel->keepOpenOnce) << "the flag is consumed";
        EXPECT_EQ(panel->lastCloseTime() != 0.0, !c.open);
    }
}

TEST_F(BorderlessPanelTest, APanelDeletedBeforeItsCloseRunsIsNeverTouched) {
    struct Case {
        const char* name;
        bool keepOpen;
        BOOL active;
        bool scheduled;
    };
    const Case cases[] = {
        {"asked to stay open, then activated", true, TRUE, false},
        {"deactivated", false, FALSE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = makePanel();
        panel->show();
        panel->keepOpenOnce = c.keepOpen;
        SendMessageW(panelHwnd(*panel), WM_NCACTIVATE, static_cast<WPARAM>(c.active), 0);
        EXPECT_FALSE(panel->keepOpenOnce);
        EXPECT_TRUE(panel->isVisible());
        const uint32_t close = windowOf(*panel)->pendingCloseId();
        EXPECT_EQ(close != 0, c.scheduled);
        panel.reset();
        // Still pending here means it would run on the deleted window.
        EXPECT_FALSE(vkc::plat::cancelScheduledCallback(close)) << "the close outlived its window";
        win32sim::advanceClock(kCloseTicks * 2);
    }
}

TEST_F(BorderlessPanelTest, ACloseLeavesADeletedParentAlone) {
    auto parent = makePanel();
    auto child = makePanel();
    child->show();
    child->setParentPanel(parent.get());
    SendMessageW(panelHwnd(*child), WM_NCACTIVATE, FALSE, 0);
    parent.reset();
    win32sim::advanceClock(kCloseTicks);
    EXPECT_FALSE(child->isVisible());
    EXPECT_NE(child->lastCloseTime(), 0.0);
}

TEST_F(BorderlessPanelTest, AModalPanelLoopsOnEveryShowingAndNeverSchedulesAClose) {
    auto panel = makePanel(true);
    const HWND window = panelHwnd(*panel);
    ASSERT_NE(window, nullptr);
    // Ending a loop that does not run disarms the next one unless the run rearms it.
    panel->hide();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        int turns = 0;
        HWND loop = nullptr;
        uint32_t scheduled = 1;
        win32sim::onModal([&](HWND current) {
            ++turns;
            loop = current;
            SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
            scheduled = windowOf(*panel)->pendingCloseId();
            panel->hide();
            return true;
        });
        panel->show();
        EXPECT_EQ(turns, 1) << "the run did not loop";
        EXPECT_EQ(loop, window);
        EXPECT_EQ(scheduled, 0u);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(panelHwnd(*panel), window) << "a run made a new window";
    }
}

TEST_F(BorderlessPanelTest, EnterAndEscapeEndAModalRun) {
    struct Case {
        const char* name;
        int key;
        INT_PTR end;
    };
    const Case cases[] = {
        {"Enter", VK_RETURN, IDOK},
        {"Escape", VK_ESCAPE, IDCANCEL},
    };
    auto panel = makePanel(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int presses = 0;
        win32sim::onModal([&](HWND) {
            ++presses;
            win32sim::pressKey(c.key);
            return true;
        });
        EXPECT_EQ(panel->nativeDialog()->DoModal(), c.end);
        EXPECT_EQ(presses, 1);
        EXPECT_FALSE(panel->isVisible());
    }
}

TEST(CurrentTime, ReadsTheSystemClockWithItsFraction) {
    const double before = systemSeconds();
    const double now = vkc::pui::currentTime();
    const double after = systemSeconds();
    // The clock's own millisecond resolution bounds how far apart the readings may be.
    EXPECT_GE(now, before - 1e-3);
    EXPECT_LE(now, after + 1e-3);
}

} // namespace
} // namespace vkctest
