// The borderless panel as its openers and the plug-in use it: place and size kept and applied, the content kept and
// the window emptied, the pop-up font by the override and the language, hiding every panel without touching close
// times, and the brightness repaint of pop-ups, control bars and floating dialogs.
#include "UiFixture.h"
#include "WidgetDouble.h"

#include "vkccoreImageIDs.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiControlBar.h"
#include "vkcpuiFloatingDialog.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiPanel.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcNativeControls.h"
#include "win32sim_gdi.h"
#include "win32sim_window.h"

#include "afxwin.h"

#include <memory>
#include <string>

namespace vkctest {
namespace {

using vkc::aip::Point;
using vkc::aip::Size;
using vkc::pui::BorderlessPanel;

HWND dialogOf(const BorderlessPanel& panel) {
    return panel.nativeDialog() ? panel.nativeDialog()->GetSafeHwnd() : nullptr;
}

// As "(x, y)" and "w x h", so a failure shows both numbers.
std::string text(const Point& point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

std::string text(const Size& size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

RECT screenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A widget that counts the refreshes the brightness handlers ask of it.
class RefreshCounter : public WidgetDouble {
public:
    RefreshCounter()
        : vkc::pui::Widget(vkc::pui::kLabelWidget, vkc::aip::Rect(10, 10, 80, 20), ""),
          WidgetDouble(vkc::pui::kLabelWidget) {}
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

// A window kind the record lists, with a window of its own over a view of the current host window.
template <class Kind> class ListedWindow : public Kind {
public:
    explicit ListedWindow(CWnd* view) : window_(std::make_unique<vkc::pui::Window>(view)) {}
    vkc::pui::Window* window() const override { return window_.get(); }

private:
    std::unique_ptr<vkc::pui::Window> window_;
};

class BorderlessPanelUseTest : public UiFixture {
protected:
    std::unique_ptr<BorderlessPanel> makePanel(bool modal = false, const Size& size = Size(120, 80)) {
        auto panel = std::make_unique<BorderlessPanel>(modal, Point(0, 0), size);
        EXPECT_NE(dialogOf(*panel), nullptr) << "no pop-up window";
        return panel;
    }
    vkc::pui::__PluginGlobals& ui() {
        vkc::pui::__PluginGlobals* globals = vkc::pui::__uiGlobals();
        EXPECT_NE(globals, nullptr);
        return *globals;
    }
};

TEST_F(BorderlessPanelUseTest, SetSizeKeepsTheTopLeftAndFitsTheViewInsideTheBorder) {
    auto panel = makePanel();
    panel->setPosition(Point(300.4, 200.6));
    EXPECT_EQ(text(panel->position()), text(Point(300, 201)));
    panel->setSize(Size(150, 80));

    const RECT outer = screenRect(dialogOf(*panel));
    EXPECT_EQ(outer.left, 300);
    EXPECT_EQ(outer.top, 201);
    EXPECT_EQ(outer.right - outer.left, 150);
    EXPECT_EQ(outer.bottom - outer.top, 80);
    const RECT view = screenRect(panel->window()->nativeView()->GetSafeHwnd());
    EXPECT_EQ(view.left - outer.left, 1);
    EXPECT_EQ(view.top - outer.top, 1);
    EXPECT_EQ(view.right - view.left, 148);
    EXPECT_EQ(view.bottom - view.top, 78);
    EXPECT_EQ(text(panel->storedSize()), text(Size(150, 80)));
}

TEST_F(BorderlessPanelUseTest, WithoutAWindowThePanelOnlyKeepsItsValues) {
    vkc::pui::__setNativeControls(nullptr);
    BorderlessPanel panel(false, Point(5, 6), Size(70, 40));
    vkc::pui::__setNativeControls(nativeControls());
    ASSERT_EQ(panel.nativeDialog(), nullptr);
    EXPECT_TRUE(ui().borderlessPanels.contains(&panel));
    EXPECT_EQ(text(panel.position()), text(Point(5, 6))) << "the kept position";
    panel.setPosition(Point(40, 50));
    panel.setSize(Size(90, 60));
    EXPECT_EQ(text(panel.position()), text(Point(40, 50)));
    EXPECT_EQ(text(panel.storedSize()), text(Size(90, 60)));
    panel.show();
    EXPECT_FALSE(panel.isVisible());
    vkc::pui::Panel content("Content", Size(20, 20), false, false, nullptr);
    panel.setContent(&content);
    EXPECT_EQ(panel.content(), nullptr) << "nothing to show it in";
}

TEST_F(BorderlessPanelUseTest, SetContentKeepsTheContentAndEmptiesTheWindow) {
    auto panel = makePanel();
    // A widget someone placed on the pop-up's window: the panel's own view shows only its content's copies.
    auto stray = std::make_unique<WidgetDouble>(vkc::pui::kLabelWidget);
    panel->window()->addWidget(stray.get());
    ASSERT_EQ(panel->window()->widgets()->size(), 1u);

    const vkc::core::ImageIDs icons;
    vkc::pui::Panel content("Content", Size(200, 100), false, false, &icons);
    panel->setContent(&content);
    EXPECT_EQ(panel->content(), &content);
    EXPECT_EQ(panel->window()->widgets()->size(), 0u);
    EXPECT_EQ(stray->window(), nullptr);
    panel->setContent(nullptr);
    EXPECT_EQ(panel->content(), nullptr);
}

TEST_F(BorderlessPanelUseTest, TheFontFollowsTheOverrideElseTheLanguage) {
    struct Case {
        const char* name;
        bool override;
        bool large;
        int language;
        int height;
    };
    const Case cases[] = {
        {"override, small", true, false, 9, -12}, {"override, large", true, true, 0, -13},
        {"language 9", false, false, 9, -13},     {"language 8", false, false, 8, -13},
        {"language 11", false, false, 11, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().fontSizeOverride = c.override;
        ui().fontSizeLarge = c.large;
        host.setLanguageCode("zz_ZZ", c.language);
        host.setInterfaceLocale("zz_ZZ");
        auto panel = makePanel();
        const auto font = win32sim::fontFacts(win32sim::fontSentTo(dialogOf(*panel)));
        ASSERT_TRUE(font.has_value());
        EXPECT_EQ(font->face, "Tahoma");
        EXPECT_EQ(font->height, c.height);
    }
}

TEST_F(BorderlessPanelUseTest, HidingEveryPanelEndsAModalLoopAndHidesTheOthersKeepingCloseTimes) {
    auto modal = makePanel(true);
    auto modeless = makePanel(false);
    modal->setLastCloseTime(11.5);
    modeless->setLastCloseTime(22.5);
    modeless->show();
    ASSERT_TRUE(modeless->isVisible());

    bool modalShown = false;
    win32sim::onModal([&](HWND) {
        modalShown = modal->isVisible();
        vkc::pui::hideBorderlessPanels();
        return true;
    });
    modal->show(); // returns only once its loop ended
    EXPECT_TRUE(modalShown);
    EXPECT_FALSE(modal->isVisible());
    EXPECT_FALSE(modeless->isVisible());
    EXPECT_EQ(modal->lastCloseTime(), 11.5);
    EXPECT_EQ(modeless->lastCloseTime(), 22.5);
}

// A modal pop-up made inside a dialog's loop and kept (as the pop-up of a label in that dialog is) outlives the dialog:
// its windows stay, it runs again over the window active then and it is deleted cleanly.
TEST_F(BorderlessPanelUseTest, AModalPopUpMadeInsideADialogsLoopOutlivesTheDialog) {
    auto outer = std::make_unique<vkc::pui::ModalDialog>("Outer", Size(240, 120));
    const HWND outerWindow = outer->nativeDialog() ? outer->nativeDialog()->GetSafeHwnd() : nullptr;
    ASSERT_NE(outerWindow, nullptr);
    std::unique_ptr<BorderlessPanel> kept;
    HWND ownerInsideTheLoop = nullptr;
    win32sim::onModal([&](HWND loop) {
        kept = makePanel(true);
        // While the pop-up runs inside the dialog's loop it belongs to that dialog.
        win32sim::onModal([&](HWND inner) {
            ownerInsideTheLoop = reinterpret_cast<HWND>(GetWindowLongPtrW(inner, GWLP_HWNDPARENT));
            EXPECT_EQ(inner, dialogOf(*kept));
            return win32sim::pressKey(VK_ESCAPE), true;
        });
        kept->show();
        PostMessageW(loop, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    outer->show();
    EXPECT_EQ(ownerInsideTheLoop, outerWindow);
    outer.reset();
    ASSERT_FALSE(IsWindow(outerWindow));
    ASSERT_NE(kept, nullptr);
    const HWND keptWindow = dialogOf(*kept);
    EXPECT_TRUE(IsWindow(keptWindow)) << "the pop-up's window went with the dialog";
    const auto ownerOf = [](HWND window) { return reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_HWNDPARENT)); };
    EXPECT_EQ(ownerOf(keptWindow), ownerOf(dialogOf(*makePanel(true)))) << "not the owner of a pop-up made outside";

    bool ranAgain = false;
    win32sim::onModal([&](HWND loop) {
        ranAgain = loop == keptWindow && kept->isVisible();
        return win32sim::pressKey(VK_ESCAPE), true;
    });
    kept->show();
    EXPECT_TRUE(ranAgain);
    kept.reset();
    EXPECT_FALSE(IsWindow(keptWindow));
    EXPECT_EQ(win32sim::modalStepsLeft(), 0u);
    EXPECT_TRUE(win32sim::modalFaults().empty());
}

// Each handler invalidates the view of the windows it repaints without erasing and refreshes every widget once;
// a listed window without a platform window is passed over.
TEST_F(BorderlessPanelUseTest, BrightnessHandlersRepaintTheirWindowsOfTheirKindOnly) {
    auto panel = makePanel();
    auto onPanel = std::make_unique<RefreshCounter>();
    panel->window()->addWidget(onPanel.get());
    auto empty = std::make_unique<BorderlessPanel>(); // listed, no window
    const HWND panelView = panel->window()->nativeView()->GetSafeHwnd();

    auto* bar = new ListedWindow<vkc::pui::ControlBar>(nullptr);
    auto onBar = std::make_unique<RefreshCounter>();
    bar->window()->widgets()->pushBack(onBar.get());
    ui().controlBars.pushBack(bar);

    // The floating dialog's window is drawn on a view of its own, made as the panels' are.
    CWnd* floatingView = nativeControls()->newView();
    ASSERT_NE(floatingView, nullptr);
    ASSERT_TRUE(floatingView->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 40},
                                       CWnd::FromHandle(hostWindow()), 0));
    auto* floating = new ListedWindow<vkc::pui::FloatingDialog>(floatingView);
    auto onFloating = std::make_unique<RefreshCounter>();
    floating->window()->addWidget(onFloating.get());
    const HWND floatingHwnd = floatingView->GetSafeHwnd();
    ui().floatingDialogs.pushBack(floating);
    win32sim::pumpMessages();

    struct Case {
        const char* name;
        void (*handler)();
        int panel, bar, floating;
        bool panelInvalidated, floatingInvalidated;
    };
    const Case cases[] = {
        {"pop-ups", &vkc::pui::repaintBorderlessPanels, 1, 0, 0, true, false},
        {"control bars", &vkc::pui::refreshControlBars, 0, 1, 0, false, false},
        {"floating dialogs", &vkc::pui::repaintFloatingDialogs, 0, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onPanel->refreshes = onBar->refreshes = onFloating->refreshes = 0;
        const auto panelBefore = win32sim::invalidations(panelView);
        const auto floatingBefore = win32sim::invalidations(floatingHwnd);
        c.handler();
        EXPECT_EQ(onPanel->refreshes, c.panel);
        EXPECT_EQ(onBar->refreshes, c.bar);
        EXPECT_EQ(onFloating->refreshes, c.floating);
        const auto panelAfter = win32sim::invalidations(panelView);
        const auto floatingAfter = win32sim::invalidations(floatingHwnd);
        EXPECT_EQ(panelAfter.count > panelBefore.count, c.panelInvalidated);
        EXPECT_EQ(floatingAfter.count > floatingBefore.count, c.floatingInvalidated);
        // Only the view's erase paints its background: a repaint that left it would leave the old colours there.
        EXPECT_EQ(panelAfter.erasing > panelBefore.erasing, c.panelInvalidated) << "a repaint erases the view";
        EXPECT_EQ(floatingAfter.erasing > floatingBefore.erasing, c.floatingInvalidated) << "a repaint erases the view";
    }

    ui().controlBars.remove(bar);
    ui().floatingDialogs.remove(floating);
    bar->window()->widgets()->clear();
    delete bar;
    delete floating;
    panel->window()->removeWidget(onPanel.get());
}

} // namespace
} // namespace vkctest
