// Widgets, windows and buttons making their native controls through the controls' makers.
#include "PuiFixture.h"
#include "vkcpuiButton.h"
#include "vkcpuiTextField.h"
#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using puitest::PuiFixture;
using vkc::aip::Point;
using vkc::aip::Rect;
using vkc::pui::Button;

// Key of the window property that leads from a control's window back to its widget.
constexpr wchar_t kWidgetProperty[] = L"VKC_PUI_WIDGET_ID";

// Takes an origin and a width but no height; the button settles its own height, which the tests
// below expect to be 21.
std::unique_ptr<Button> makeButton(const std::string& title = "Go") {
    return std::make_unique<Button>(Point(10, 20), 80, title, nullptr);
}

// Screen coordinates turned into the parent's client coordinates; the 2 makes MapWindowPoints
// convert both corners of the rectangle.
RECT rectInParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

// Reads at most 63 characters, which is enough for the short titles used here; a window without
// text gives an empty string.
std::wstring windowText(HWND window) {
    wchar_t buffer[64] = {};
    GetWindowTextW(window, buffer, 64);
    return buffer;
}

using WidgetTest = PuiFixture;

TEST_F(WidgetTest, IdentifiersAreTheLowestFreeEvenNumbers) {
    auto first = makeButton();
    auto second = makeButton();
    EXPECT_EQ(first->controlID(), 2);
    EXPECT_EQ(second->controlID(), 4);
    EXPECT_EQ(first->controlID(), 2) << "kept once handed out";
    first.reset();
    // 2 is free again while 4 is still held, so the newcomer fills the gap instead of going on to
    // 6.
    auto third = makeButton();
    EXPECT_EQ(third->controlID(), 2);
}

TEST_F(WidgetTest, ButtonFrameCarriesTheInsetTheHandleNeverSees) {
    auto button = makeButton();
    const Rect frame = button->frame();
    EXPECT_EQ(frame.origin.x, 10);
    EXPECT_EQ(frame.origin.y, 20);
    EXPECT_EQ(frame.size.width, 80);
    EXPECT_EQ(frame.size.height, 21);
    // The inset adds two pixels to the width of 80. The frame that callers set and read stays free
    // of it, while the control is made with the larger size.
    EXPECT_EQ(button->frameInWindow().size.width, 82);
    EXPECT_EQ(button->style(), Button::kPlainStyle);
}

TEST_F(WidgetTest, AddingMakesTheControlOnTheViewWithTheKeptSettings) {
    makeWindow(1);
    auto button = makeButton("Go");
    // The tooltip and style are set before there is a control, so the checks below show that they
    // survive its making.
    button->setTooltip("Runs it");
    button->setStyle(Button::kDefaultStyle);
    window->addWidget(button.get());

    ASSERT_EQ(controls.buttons.size(), 1u);
    EXPECT_FALSE(controls.buttons[0].image);
    EXPECT_EQ(controls.buttons[0].owner, button.get());
    // GetSafeHwnd gives a null handle for an object without a window, so a control that was not
    // made fails the next assertion instead of crashing.
    const HWND control = controls.buttons[0].control->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(control));
    EXPECT_EQ(button->nativeControl(), controls.buttons[0].control);
    EXPECT_EQ(GetParent(control), viewWindow());
    // A tab stop (WS_TABSTOP), so the keyboard reaches it.
    EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & 0xFFFF000F, 0x5001000Bu);
    EXPECT_EQ(GetWindowLongW(control, GWL_ID), button->controlID());
    const RECT rect = rectInParent(control);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    // The left edge of 10 plus the inset width of 82. The bottom is 20 + 21 = 41, as the inset
    // leaves the height unchanged.
    EXPECT_EQ(rect.right, 92);
    EXPECT_EQ(rect.bottom, 41);
    EXPECT_EQ(windowText(control), L"Go");
    EXPECT_EQ(GetPropW(control, kWidgetProperty),
              reinterpret_cast<HANDLE>(static_cast<vkc::pui::Widget*>(button.get())));
    EXPECT_NE(SendMessageW(control, WM_GETFONT, 0, 0), 0) << "a text button gets the interface font";
    EXPECT_TRUE(button->isCreated());
    EXPECT_EQ(button->window(), window.get());
    EXPECT_EQ(button->style(), Button::kDefaultStyle);
    EXPECT_EQ(button->tooltip(), "Runs it");
    EXPECT_EQ(window->widgets()->size(), 1u);

    // The one tooltip window: made with the first control, hidden, a bare pop-up without a title.
    const HWND tooltip = controls.tooltipWindow();
    ASSERT_TRUE(IsWindow(tooltip));
    EXPECT_EQ(controls.tooltipsMade, 1);
    EXPECT_FALSE(IsWindowVisible(tooltip));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(tooltip, GWL_STYLE)), static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(windowText(tooltip), L"");
    // The pop-up belongs to the host's main window and not to the window the button sits in.
    EXPECT_EQ(controls.tooltipParent, host.mainWindow());

    auto second = makeButton("Two");
    window->addWidget(second.get());
    // The second control finds the tooltip window already there and makes no other.
    EXPECT_EQ(controls.tooltipsMade, 1);
}

TEST_F(WidgetTest, SettersReachTheControlOnceItExists) {
    makeWindow(1);
    auto button = makeButton();
    window->addWidget(button.get());
    // The handle is taken once and used throughout, so the setters have to change this very
    // window; a control made anew would leave these checks looking at a dead one.
    const HWND control = button->nativeControl()->GetSafeHwnd();

    button->setEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(control));
    EXPECT_FALSE(button->isEnabled());
    button->setVisible(false);
    EXPECT_FALSE(IsWindowVisible(control));
    button->setText("Stop");
    EXPECT_EQ(windowText(control), L"Stop");
    EXPECT_FALSE(uiGlobals()->selectingByProgram()) << "raised only while the text is set";
    button->setFrame(Rect(30, 40, 50, 21));
    const RECT rect = rectInParent(control);
    EXPECT_EQ(rect.left, 30);
    // The new width of 50 plus the two pixels of the inset, while the frame read back below is
    // again 50.
    EXPECT_EQ(rect.right, 30 + 52);
    EXPECT_EQ(button->frame().size.width, 50);
}

TEST_F(WidgetTest, RemovalDestroysTheWindowKeepsTheSettingsAndReAddingReplaysThem) {
    makeWindow(1);
    auto button = makeButton("Go");
    window->addWidget(button.get());
    // Kept aside because the widget gives up its control on removal, and the old handle is needed
    // to see that the window is really destroyed.
    const HWND first = button->nativeControl()->GetSafeHwnd();

    window->removeWidget(button.get());
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(button->window(), nullptr);
    EXPECT_FALSE(button->isCreated());
    EXPECT_TRUE(window->widgets()->isEmpty());
    // Both changes happen without a control, so they can reach the second one only through the
    // replay of the kept settings.
    button->setText("Again");
    button->setEnabled(false);
    EXPECT_EQ(button->text(), "Again");
    EXPECT_FALSE(button->isEnabled());

    window->addWidget(button.get());
    const HWND second = button->nativeControl()->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(second));
    EXPECT_EQ(windowText(second), L"Again");
    EXPECT_FALSE(IsWindowEnabled(second));
    // The maker was called once for each placement; the record of the first button stays in the
    // list after its window is gone.
    EXPECT_EQ(controls.buttons.size(), 2u);
}

TEST_F(WidgetTest, WidgetsAndWindowsMayGoInEitherOrder) {
    makeWindow(1);
    auto kept = makeButton("Kept");
    auto gone = makeButton("Gone");
    window->addWidget(kept.get());
    window->addWidget(gone.get());
    gone.reset(); // leaves the window's list with its control
    EXPECT_EQ(window->widgets()->size(), 1u);

    window.reset(); // the widget outlives its window
    // The window clears the widget's pointer to it as it goes, otherwise the widget would keep a
    // dangling one. Text and frame are then answered from what the widget keeps.
    EXPECT_EQ(kept->window(), nullptr);
    EXPECT_EQ(kept->text(), "Kept");
    EXPECT_EQ(kept->frame().size.width, 80);
}

TEST_F(WidgetTest, WithoutTheControlsMakersNothingIsMade) {
    makeWindow(1);
    // Taken away before the button is added, so the placement finds nobody to make the control. It
    // must fail quietly and leave the widget answering from its kept settings.
    vkc::pui::__setNativeControls(nullptr);
    auto button = makeButton();
    window->addWidget(button.get());
    EXPECT_EQ(button->nativeControl(), nullptr);
    EXPECT_FALSE(button->isCreated());
    EXPECT_EQ(button->text(), "Go");
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(WidgetTest, AButtonWithPicturesIsAnImageButtonWithoutText) {
    makeWindow(1);
    auto button = makeButton("Hidden");
    vkc::pui::ImageIDRecord ids;
    ids.ids[0] = 9001;
    // The pictures have to be set before the button is added, because the kind of control is
    // chosen when it is made.
    button->setImageIDs(ids);
    window->addWidget(button.get());
    ASSERT_EQ(controls.buttons.size(), 1u);
    EXPECT_TRUE(controls.buttons[0].image);
    EXPECT_EQ(windowText(button->nativeControl()->GetSafeHwnd()), L"");
    // Once placed, the button answers with the control's empty caption and not with the title
    // "Hidden" it was given.
    EXPECT_EQ(button->text(), "");
}

TEST_F(WidgetTest, FontSizeFollowsTheWindowKindAndTheOverride) {
    struct Case {
        // Without the override, kinds 2 and 4 get 9 points and kind 1 gets 7. The override with
        // the large flag raises these to 10 and 8, and kind -1 is sized like kind 1. With the flag
        // off, kind 2 stays at 9.
        int windowType;
        bool override;
        bool large;
        int points;
    } const cases[] = {
        {1, false, false, 7}, {2, false, false, 9}, {4, false, false, 9}, {1, true, true, 8},
        {2, true, true, 10},  {2, true, false, 9},  {-1, true, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.windowType << " override " << c.override);
        uiGlobals()->fontSizeOverride = c.override;
        uiGlobals()->fontSizeLarge = c.large;
        // A window over no view is enough here, since the size in points depends on the window's
        // kind and the two flags.
        vkc::pui::Window typed(nullptr);
        typed.setType(c.windowType);
        auto button = makeButton();
        typed.addWidget(button.get());
        EXPECT_EQ(button->fontSize(), c.points);
        typed.removeWidget(button.get());
    }
}

TEST_F(WidgetTest, TextFieldSelectionNeedsAControl) {
    // Never added to a window, so there is no edit control behind it; selecting text and asking
    // for the focus must both cope with that.
    vkc::pui::TextField field(Rect(0, 0, 100, 20), "abc");
    EXPECT_EQ(field.type(), 150);
    field.setSelection(0, 3); // nothing to select in
    EXPECT_FALSE(field.hasFocus());
}

} // namespace
