// The view under every window's widgets: its background in the host's interface colour, and a press on it closing
// the open borderless panels unless the view is a borderless panel's own.
#include "UiFixture.h"

#include "vkcaipIllustrator.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiCheckbox.h"
#include "vkcpuiLabel.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiWinMfcView.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcNativeControls.h"

#include "afxwin.h"

namespace vkctest {
namespace {

// A borderless panel that only records being hidden: the view test needs the panel list, not a panel window.
class PanelDouble : public vkc::pui::BorderlessPanel {
public:
    void hide() override {
        ++hides;
        visible = false;
    }
    bool visible = true;
    int hides = 0;
};

class ViewTest : public UiFixture {};

TEST_F(ViewTest, PressOnTheBackgroundClosesPanelsUnlessInABorderlessPanel) {
    struct Case {
        const char* name;
        int windowType;
        MouseButton button;
        bool closes;
    };
    const Case cases[] = {
        {"host panel", 1, MouseButton::Left, true},
        {"modal dialog kind", 2, MouseButton::Left, true},
        {"floating dialog kind", 4, MouseButton::Left, true},
        {"borderless panel", -1, MouseButton::Left, false},
        {"right button on a host panel", 1, MouseButton::Right, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(makeWindow(c.windowType), nullptr);
        PanelDouble first;
        PanelDouble second;
        ASSERT_TRUE(clickView(POINT{30, 40}, c.button));
        EXPECT_EQ(first.visible, !c.closes);
        EXPECT_EQ(second.visible, !c.closes);
        EXPECT_EQ(first.hides, c.closes ? 1 : 0);
    }
}

TEST_F(ViewTest, PressOnAViewWithoutWindowOnlyTakesTheDefault) {
    CWnd* bare = nativeControls()->newView();
    ASSERT_NE(bare, nullptr);
    ASSERT_TRUE(bare->CreateEx(WS_EX_COMPOSITED, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                               RECT{0, 0, 50, 50}, CWnd::FromHandle(viewWindow()), 0));
    const HWND hwnd = bare->GetSafeHwnd();
    PanelDouble panel;
    EXPECT_TRUE(win32sim::click(hwnd, POINT{10, 10}));
    win32sim::pumpMessages();
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.hides, 0);
    // The view object goes with its window.
    DestroyWindow(hwnd);
}

TEST_F(ViewTest, PressOnAModalDialogBackgroundClosesPanels) {
    vkc::pui::ModalDialog dialog("Panels", vkc::aip::Size(200, 120));
    ASSERT_NE(dialog.nativeDialog(), nullptr);
    CWnd* dialogView = dialog.window()->nativeView();
    ASSERT_NE(dynamic_cast<vkc::pui::WinMfcView*>(dialogView), nullptr);
    PanelDouble panel;
    bool clicked = false;
    win32sim::onModal([&](HWND) {
        clicked = win32sim::click(dialogView->GetSafeHwnd(), POINT{20, 20});
        return true;
    });
    win32sim::onModal([&](HWND loop) { return win32sim::closeWindow(loop); });
    dialog.show();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(panel.visible);
}

TEST_F(ViewTest, BackgroundFollowsTheInterfaceColour) {
    struct Case {
        const char* name;
        bool dark;
        float grey; // < 0: the preset's own
    };
    const Case cases[] = {
        {"light preset", false, -1.0f},
        {"dark preset", true, -1.0f},
        {"mid grey", false, 0.5f},
        {"near black", true, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.dark ? useDarkTheme() : useLightTheme();
        if (c.grey >= 0.0f)
            setInterfaceColour(c.grey);
        // A change of brightness needs only a repaint.
        InvalidateRect(viewWindow(), nullptr, TRUE);
        const win32sim::Image picture = render();
        const COLORREF expected = viewBackground();
        EXPECT_EQ(picture.pixel(0, 0), expected);
        EXPECT_EQ(picture.pixel(windowWidth - 1, windowHeight - 1), expected);
        EXPECT_EQ(picture.inkCount(RECT{0, 0, windowWidth, windowHeight}, differsFrom(expected, 0)), 0u);
    }
}

// One background per window: a view in a dialog erases with the dialog's colour, as its labels and check boxes
// paint, so no control stands on a box of another grey.
TEST_F(ViewTest, TheViewErasesWithTheColourItsControlsPaint) {
    struct Case {
        const char* name;
        int windowType;
        int element;
    };
    const Case cases[] = {
        {"host panel", 1, 10},      {"modal dialog", 2, 20},      {"control bar", 3, 10},
        {"floating dialog", 4, 20}, {"borderless panel", -1, 10},
    };
    useLightTheme();
    setInterfaceColours(0.3f, 0.6f);
    ASSERT_NE(themeColorRef(10, 10), themeColorRef(20, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(makeWindow(c.windowType), nullptr);
        auto* label = add(std::make_unique<vkc::pui::Label>(vkc::aip::Point(20, 20), 150, "Days"));
        auto* box = add(std::make_unique<vkc::pui::Checkbox>(vkc::aip::Point(20, 50), 150, "Check", 0));
        const COLORREF expected = themeColorRef(c.element, 10);
        EXPECT_EQ(viewBackground(), expected);
        const win32sim::Image picture = render();
        EXPECT_EQ(picture.pixel(300, 200), expected) << "the view's empty part";
        // Beyond their captions the controls show their own background: the same.
        EXPECT_EQ(picture.pixel(20 + 148, 22), expected) << "the label";
        EXPECT_EQ(picture.pixel(20 + 148, 52), expected) << "the check box";
        destroy(label);
        destroy(box);
    }
}

TEST_F(ViewTest, WithoutTheFacadeTheViewErasesNothing) {
    // After shutdown there is no facade to ask for the colour: the erase leaves what is there.
    useLightTheme();
    const COLORREF before = render().pixel(5, 5);
    vkc::aip::Illustrator* facade = hostGlobals()->illustrator;
    hostGlobals()->illustrator = nullptr;
    useDarkTheme();
    InvalidateRect(viewWindow(), nullptr, TRUE);
    const COLORREF after = render().pixel(5, 5);
    hostGlobals()->illustrator = facade;
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace vkctest
