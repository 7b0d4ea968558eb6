// Public buttons and check boxes over their interface-layer widgets and real controls: frames, the style and state
// codes, callbacks and their ownership, picture records, user clicks through the window stand-in, and the factory
// rows that wrap a bare widget.
#include "UiFixture.h"

#include "afxwin.h"

#include "vkccoreButton.h"
#include "vkccoreCheckbox.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiButton.h"
#include "vkcpuiCheckbox.h"
#include "vkcpuiWinMfcImageButton.h"
#include "vkcpuiWinMfcTextButton.h"
#include "vkcpuiWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vkctest {
namespace {

using vkc::core::Button;
using vkc::core::Checkbox;
using vkc::core::Point;

// Checks public Button and Checkbox handles against what lies beneath them: the interface-layer
// widget that widgetImpl returns and, once place() has put that widget in the fixture's window,
// the real control. Tests that need a caption, a control class or a user's click place the handle
// first; the others work on a widget that has joined no window. Writes made straight to the
// interface-layer widget show how the handle reads codes its own setters would not store. Callback
// ownership is followed by a counter that DeletionProbe objects share and that goes up as they are
// deleted.
class ButtonHandleTest : public UiFixture {
protected:
    // The cast gives null for a widget of another class, and the tests use the result unchecked,
    // so pass only a button that was built with a position and text.
    static vkc::pui::Button* platformButton(const Button& button) {
        return dynamic_cast<vkc::pui::Button*>(vkc::core::widgetImpl(button));
    }
    static vkc::pui::Checkbox* platformCheckbox(const Checkbox& box) {
        return dynamic_cast<vkc::pui::Checkbox*>(vkc::core::widgetImpl(box));
    }
    // Places the handle's widget in the fixture's window; the handle keeps owning it.
    HWND place(const vkc::core::Widget& handle) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        window()->addWidget(widget);
        // Looked up only after addWidget, because the control is chosen when the widget joins the
        // window. Callers assert that the result is not null before they click or read a caption.
        return hwndOf(widget);
    }
    static std::wstring captionOf(HWND control) {
        // The buffer starts zeroed, so a failed read gives an empty string. It holds 63 characters
        // and the terminator; GetWindowTextW cuts a longer caption.
        wchar_t text[64] = {};
        GetWindowTextW(control, text, 64);
        return text;
    }
};

// The handle answers with the rectangle the caller gave, while the widget keeps an adjusted one. A
// button asked for at width 80 is kept at 82, and a check box asked for at y 20 is kept at 17;
// frame() has to undo exactly that adjustment.
TEST_F(ButtonHandleTest, FramesHideTheClassInsetAndTheFixedHeight) {
    Button button(Point(10, 20), "Go", 80);
    Checkbox box(Point(10, 20), "Snap", 100, 0);
    struct Case {
        const char* name;
        const vkc::core::Widget& handle;
        vkc::core::Rect shown;
        vkc::aip::Rect kept;
    } const cases[] = {
        {"button", button, vkc::core::Rect(10, 20, 80, 21), vkc::aip::Rect(10, 20, 82, 21)},
        {"check box", box, vkc::core::Rect(10, 20, 100, 20), vkc::aip::Rect(10, 17, 100, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.handle.frame(), c.shown);
        // No window has been joined yet, so the frame is asked for with a null window. Its four
        // numbers are then compared one by one, which lets a failure name the one that is off.
        const vkc::aip::Rect kept = vkc::core::widgetImpl(c.handle)->frameInWindow(nullptr);
        EXPECT_EQ(kept.origin.x, c.kept.origin.x);
        EXPECT_EQ(kept.origin.y, c.kept.origin.y);
        EXPECT_EQ(kept.size.width, c.kept.size.width);
        EXPECT_EQ(kept.size.height, c.kept.size.height);
    }
    EXPECT_EQ(button.type(), vkc::core::kButtonWidgetType);
    EXPECT_EQ(box.type(), vkc::core::kCheckboxWidgetType);
    EXPECT_EQ(button.text(), "Go");
    EXPECT_EQ(button.style(), vkc::core::kPlainButtonStyle);
}

// 10, 20 and 30 are stored as 1, 2 and 3. Another public code is stored as 3 and so reads back as
// 30: 40 goes in, 3 is kept, 30 comes out. The reading side differs, as an unknown stored code
// gives no style instead of falling back to 30.
TEST_F(ButtonHandleTest, StyleCodesMapBothWaysAndUnknownCodesFallBack) {
    Button button(Point(0, 0), "Go", 60);
    struct Case {
        int32_t set;
        int32_t platform;
        int32_t read;
    } const cases[] = {{10, 1, 10}, {20, 2, 20}, {30, 3, 30}, {40, 3, 30}, {0, 3, 30}, {-10, 3, 30}, {2, 3, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // The cast lets the table pass plain integers. The row with 2 matters because 2 is also a
        // stored code: given as a public one it must end as 3, not pass through unchanged.
        button.setStyle(static_cast<vkc::core::ButtonStyle>(c.set));
        EXPECT_EQ(platformButton(button)->style(), c.platform);
        EXPECT_EQ(button.style(), c.read);
    }
    // A platform code outside the table reads as no style.
    platformButton(button)->setStyle(7);
    EXPECT_EQ(button.style(), vkc::core::kNoButtonStyle);

    // A copy starts plain whatever the source's style, and shares nothing with it.
    button.setStyle(vkc::core::kDefaultButtonStyle);
    // The caller owns the duplicate, hence the unique_ptr. The source was given the default style
    // just before, so a copy that took over the style would differ from the plain one expected.
    std::unique_ptr<vkc::core::Widget> copy(button.duplicate());
    auto* typed = dynamic_cast<Button*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->style(), vkc::core::kPlainButtonStyle);
    EXPECT_FALSE(*typed == button);
    EXPECT_EQ(button.style(), vkc::core::kDefaultButtonStyle);
}

// Only -1, 0 and 1 are kept. Other values become 0 by either way in, the constructor or setState:
// 5, 2 and -2 are all stored as 0.
TEST_F(ButtonHandleTest, CheckStatesOutsideTheThreeBecomeUnchecked) {
    struct Case {
        int32_t given;
        int32_t stored;
    } const cases[] = {{-1, -1}, {0, 0}, {1, 1}, {5, 0}, {-2, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        Checkbox made(Point(0, 0), "Made", 80, c.given);
        EXPECT_EQ(platformCheckbox(made)->state(), c.stored);
        // Starts checked, so a value outside the three has to write 0. If setState merely ignored
        // it, the state would still be 1.
        Checkbox set(Point(0, 0), "Set", 80, 1);
        set.setState(c.given);
        EXPECT_EQ(platformCheckbox(set)->state(), c.stored);
        EXPECT_EQ(set.state(), c.stored);
    }
    Checkbox box(Point(0, 0), "Box", 80, 0);
    // Written past the handle, so 9 skips the conversion that setState does and the getter alone
    // has to turn it into 0.
    platformCheckbox(box)->setState(9);
    EXPECT_EQ(box.state(), 0) << "a stored code outside the three reads as unchecked";
    box.setChecked(true);
    EXPECT_EQ(box.state(), 1);
    box.setChecked(false);
    EXPECT_EQ(box.state(), 0);
}

// A click on a mixed (-1) or unchecked box checks it, and a click on a checked one clears it. The
// state must change before the callback runs, since callbacks read it from the box.
TEST_F(ButtonHandleTest, AUserClickTurnsTheStateThenRunsTheCallback) {
    struct Case {
        int32_t before;
        int32_t after;
    } const cases[] = {{-1, 1}, {0, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Checkbox box(Point(10, 20), "Snap", 100, 0);
        // -9 is no check state, so a callback that never ran cannot pass for one that saw the
        // right value.
        int seen = -9;
        int runs = 0;
        auto deleted = std::make_shared<int>(0);
        box.setClickCallback(DeletionProbe([&] { seen = box.state(), ++runs; }, deleted));
        // Set after the callback is in place, so that a callback run by setState would show up in
        // the count.
        box.setState(c.before);
        EXPECT_EQ(runs, 0) << "setting the state runs nothing";
        ASSERT_NE(place(box), nullptr);
        ASSERT_TRUE(click(vkc::core::widgetImpl(box)));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(seen, c.after) << "the callback sees the new state";
        EXPECT_EQ(box.state(), c.after);
    }
}

// One clone serves both the click and the double click, so it has to be deleted once, not once for
// each use. The count goes to 1 with the first argument, to 3 with the second argument and the
// first clone, and to 4 when the box goes.
TEST_F(ButtonHandleTest, ACheckBoxSharesItsClickCallbackWithTheDoubleClick) {
    auto deleted = std::make_shared<int>(0);
    int firstRuns = 0;
    int secondRuns = 0;
    {
        // Declared in an inner block so that the counter can be read after the destructor has run.
        Checkbox box(Point(10, 20), "Snap", 100, 0);
        box.setClickCallback(DeletionProbe([&] { ++firstRuns; }, deleted));
        EXPECT_EQ(*deleted, 1) << "the handle's argument is cloned, the argument itself goes here";
        box.setClickCallback(DeletionProbe([&] { ++secondRuns; }, deleted));
        EXPECT_EQ(*deleted, 3) << "the first clone went, once";
        vkc::pui::Checkbox* platform = platformCheckbox(box);
        EXPECT_EQ(platform->doubleClickCallback(), box.clickCallback());

        ASSERT_NE(place(box), nullptr);
        ASSERT_TRUE(doubleClick(platform, centreOf(platform)));
        EXPECT_EQ(firstRuns, 0);
        // A lower bound, because the user's double click brings an ordinary click with it. The
        // exact check follows with fireDoubleClick, measured from the count reached here.
        EXPECT_GE(secondRuns, 2) << "the click and the double click both ran the callback";
        const int before = secondRuns;
        platform->fireDoubleClick();
        EXPECT_EQ(secondRuns, before + 1);
    }
    EXPECT_EQ(*deleted, 4) << "the shared callback is deleted once with the check box";
}

TEST_F(ButtonHandleTest, ACallbackMayReplaceItselfWhileADoubleClickRunsIt) {
    auto deleted = std::make_shared<int>(0);
    Checkbox box(Point(10, 20), "Snap", 100, 0);
    int runs = 0;
    int replacedRuns = 0;
    box.setClickCallback(DeletionProbe(
        [&] {
            ++runs;
            // This runs inside the callback it replaces. Deleting the old one at once would
            // destroy the lambda while its body is still running, so the deletion has to wait
            // until it returns.
            box.setClickCallback(DeletionProbe([&] { ++replacedRuns; }, deleted));
        },
        deleted));
    vkc::pui::Checkbox* platform = platformCheckbox(box);
    platform->fireDoubleClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(*deleted, 3) << "the argument, the replacement's argument, then the running one once it returned";
    platform->fireDoubleClick();
    // One run through each route gives 2, which shows that the replacement took over both the
    // click and the double click.
    platform->fireClick();
    EXPECT_EQ(replacedRuns, 2);
}

// Unlike a check box, a button keeps a separate clone for each callback, so the two pointers
// differ. One click() and two doubleClick() calls give counts of 1 and 2, with no window involved.
TEST_F(ButtonHandleTest, ButtonCallbacksAreHeldApartAndRunOnRequest) {
    Button button(Point(0, 0), "Go", 60);
    auto deleted = std::make_shared<int>(0);
    int clicks = 0;
    int doubles = 0;
    button.setClickCallback(DeletionProbe([&] { ++clicks; }, deleted));
    button.setDoubleClickCallback(DeletionProbe([&] { ++doubles; }, deleted));
    EXPECT_NE(button.clickCallback(), button.doubleClickCallback());
    button.click();
    button.doubleClick();
    button.doubleClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 2);
    button.setEnabled(false);
    button.click();
    EXPECT_EQ(clicks, 1) << "a disabled button runs nothing";
}

// The flag is stored twice, in the PNG record and in the SVG record. The handle's setter writes
// both, and replacing the pictures must leave both as they were.
TEST_F(ButtonHandleTest, TheRolloverBackgroundLivesInBothPictureRecords) {
    Button button(Point(0, 0), "Go", 60);
    vkc::pui::Button* platform = platformButton(button);
    EXPECT_TRUE(button.hasRolloverBackground()) << "a new button lights up on hover";
    EXPECT_TRUE(platform->imageIDs().rolloverBackground);
    EXPECT_TRUE(platform->svgIDs().rolloverBackground);

    button.setRolloverBackground(true);
    vkc::core::ImageWithRolloverIDs png;
    png.setID(0, 9001);
    png.setID(15, 9004);
    button.setImageIDs(png);
    vkc::core::SVGWithRolloverIDs svg;
    svg.setID(3, 7003);
    button.setSVGIDs(svg);
    EXPECT_TRUE(platform->imageIDs().rolloverBackground) << "setting pictures keeps the flag";
    EXPECT_TRUE(platform->svgIDs().rolloverBackground);
    EXPECT_EQ(button.imageIDs().id(0), 9001);
    EXPECT_EQ(button.imageIDs().id(15), 9004);
    EXPECT_EQ(platform->imageIDs().ids[15], 9004);
    EXPECT_EQ(button.svgIDs().id(3), 7003);

    button.setRolloverBackground(false);
    EXPECT_FALSE(button.hasRolloverBackground());
    EXPECT_FALSE(platform->imageIDs().rolloverBackground);
    EXPECT_FALSE(platform->svgIDs().rolloverBackground);
    EXPECT_EQ(platform->imageIDs().ids[0], 9001) << "the pictures stay";
    EXPECT_EQ(platform->svgIDs().ids[3], 7003);

    // Only the PNG flag on still counts.
    vkc::pui::ImageIDRecord record = platform->imageIDs();
    record.rolloverBackground = true;
    // Written past the handle, so the SVG record still holds the false set above. The getter must
    // therefore answer true when either record has the flag.
    platform->setImageIDs(record);
    EXPECT_TRUE(button.hasRolloverBackground());
}

TEST_F(ButtonHandleTest, TheControlKindIsChosenWhenTheButtonJoinsAWindow) {
    Button plain(Point(10, 20), "Go", 80);
    Button pictured(Point(10, 60), "Hidden", 80);
    vkc::core::ImageWithRolloverIDs ids;
    ids.setID(0, 9001);
    // Given before place(), as the choice between text and image control is made on joining the
    // window.
    pictured.setImageIDs(ids);
    const HWND plainControl = place(plain);
    const HWND picturedControl = place(pictured);
    ASSERT_NE(plainControl, nullptr);
    ASSERT_NE(picturedControl, nullptr);
    EXPECT_EQ(captionOf(plainControl), L"Go");
    EXPECT_EQ(captionOf(picturedControl), L"");
    EXPECT_EQ(pictured.text(), "");
    EXPECT_NE(dynamic_cast<vkc::pui::WinMfcTextButton*>(vkc::core::widgetImpl(plain)->nativeControl()), nullptr);
    EXPECT_NE(dynamic_cast<vkc::pui::WinMfcImageButton*>(vkc::core::widgetImpl(pictured)->nativeControl()), nullptr);

    // Pictures given afterwards leave the text control, which then has no caption to show.
    plain.setImageIDs(ids);
    // The same window handle shows that late pictures do not make a new control.
    EXPECT_EQ(hwndOf(vkc::core::widgetImpl(plain)), plainControl);
    EXPECT_EQ(plain.text(), "");
    plain.setText("Ignored");
    EXPECT_EQ(plain.text(), "");
}

// On an empty handle setters and clicks do nothing, and getters give neutral answers: no style,
// null callbacks, picture 0, state 0.
TEST_F(ButtonHandleTest, EmptyHandlesAndOtherWidgetsAnswerNothing) {
    Button button;
    Checkbox box;
    // A check box's widget seen through a button handle of the factory's kind.
    Checkbox real(Point(0, 0), "Real", 80, 1);
    std::unique_ptr<Button> wrong(vkc::core::__wrapAs<Button>(vkc::core::widgetImpl(real)));
    EXPECT_EQ(wrong, nullptr);

    auto deleted = std::make_shared<int>(0);
    int runs = 0;
    // A named probe that outlives the last check, so its own deletion cannot add to the count; a
    // clone made and dropped on the way would.
    const DeletionProbe probe([&] { ++runs; }, deleted);
    vkc::core::ImageWithRolloverIDs ids;
    ids.setID(0, 9001);
    button.setStyle(vkc::core::kDefaultButtonStyle);
    button.setClickCallback(probe);
    button.setDoubleClickCallback(probe);
    button.click();
    button.doubleClick();
    button.setImageIDs(ids);
    button.setSVGIDs(vkc::core::SVGWithRolloverIDs());
    button.setRolloverBackground(true);
    EXPECT_EQ(button.style(), vkc::core::kNoButtonStyle);
    EXPECT_EQ(button.clickCallback(), nullptr);
    EXPECT_EQ(button.doubleClickCallback(), nullptr);
    EXPECT_EQ(button.imageIDs().id(0), 0);
    EXPECT_EQ(button.svgIDs().id(0), 0);
    EXPECT_FALSE(button.hasRolloverBackground());
    EXPECT_EQ(button.duplicate(), nullptr);

    box.setState(1);
    box.setChecked(true);
    box.setClickCallback(probe);
    box.click();
    EXPECT_EQ(box.state(), 0);
    EXPECT_EQ(box.clickCallback(), nullptr);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(*deleted, 0) << "nothing was cloned";
}

// Wrapping a registered widget gives a second handle on the same container, so a style set through
// one is read through the other. Asking for the wrong class gives null.
TEST_F(ButtonHandleTest, TheFactoryWrapsButtonsAndCheckBoxes) {
    Button button(Point(0, 0), "Go", 60);
    Checkbox box(Point(0, 30), "Snap", 80, -1);
    // Found: the registered container, shared.
    std::unique_ptr<Button> foundButton(vkc::core::__wrapAs<Button>(vkc::core::widgetImpl(button)));
    std::unique_ptr<Checkbox> foundBox(vkc::core::__wrapAs<Checkbox>(vkc::core::widgetImpl(box)));
    ASSERT_NE(foundButton, nullptr);
    ASSERT_NE(foundBox, nullptr);
    EXPECT_TRUE(*foundButton == button);
    EXPECT_EQ(vkc::core::__widgetContainer(*foundButton), vkc::core::__widgetContainer(button));
    EXPECT_EQ(foundBox->state(), -1);
    foundButton->setStyle(vkc::core::kCancelButtonStyle);
    EXPECT_EQ(button.style(), vkc::core::kCancelButtonStyle);

    // Wrong class: nothing, and the widget is left alone.
    EXPECT_EQ(vkc::core::__wrapAs<Checkbox>(vkc::core::widgetImpl(button)), nullptr);
    EXPECT_EQ(vkc::core::__wrapAs<Button>(vkc::core::widgetImpl(box)), nullptr);
    EXPECT_EQ(button.text(), "Go");

    // Not found: a widget nobody registered gets a handle that never deletes it.
    auto bare = std::make_unique<vkc::pui::Button>(vkc::aip::Point(0, 0), 40.0, "Bare", nullptr);
    {
        std::unique_ptr<Button> wrapped(vkc::core::__wrapAs<Button>(bare.get()));
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(wrapped->text(), "Bare");
        // Read back from the widget after the wrapper is gone. The unique_ptr still owns the
        // widget, so a wrapper that deleted it would cause a second deletion.
        wrapped->setStyle(vkc::core::kDefaultButtonStyle);
    }
    EXPECT_EQ(bare->style(), vkc::pui::Button::kDefaultStyle) << "still alive after its wrapper went";
}

} // namespace
} // namespace vkctest
