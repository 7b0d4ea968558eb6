// The public modal dialog over the real dialog window: what a new handle answers, widgets joining and leaving it,
// how the user's keys, the close box and a button's `dismiss` end it, nested dialogs, and destroying or releasing a
// dialog from inside its own callback. Every run is answered by the stand-in's scripted responder.
#include "OnClick.h"
#include "UiFixture.h"

#include "afxwin.h"
#include "vkccoreButton.h"
#include "vkccoreCheckbox.h"
#include "vkccoreModalDialog.h"
#include "vkccoreTextField.h"
#include "vkccore__IntWindowContainer.h"
#include "vkcpuiButton.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::Button;
using vkc::core::ModalDialog;
using vkc::core::Point;
using vkc::core::Size;

class ModalDialogHandleTest : public UiFixture {
protected:
    ModalDialogHandleTest() { windowType = 0; }

    // Hides UiFixture::hwndOf, which the tests call by its qualified name for a widget's control.
    // Answers null for a dialog without a native window.
    static HWND hwndOf(const ModalDialog& dialog) {
        auto* native = static_cast<CWnd*>(dialog.platformWindow());
        return native ? native->GetSafeHwnd() : nullptr;
    }
    // Goes through the container without a null check, so it is only for a dialog that has not
    // been destroyed.
    static vkc::pui::ModalDialog* platformOf(const ModalDialog& dialog) {
        return static_cast<vkc::pui::ModalDialog*>(vkc::core::__windowContainer(dialog)->data->platformWindow);
    }
    // For a top-level window this slot holds the owner, not a parent; the owner is what a modal
    // dialog is checked against here.
    static HWND ownerOf(HWND window) { return reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_HWNDPARENT)); }
};

TEST_F(ModalDialogHandleTest, ANewDialogHasItsTitleAndSizeAndNoStandardButtons) {
    ModalDialog dialog("T", Size(300, 264));
    EXPECT_FALSE(dialog.isEmpty());
    EXPECT_EQ(dialog.type(), vkc::core::kModalDialogWindowType);
    EXPECT_EQ(dialog.title(), "T");
    EXPECT_EQ(dialog.size(), Size(300, 264));
    const HWND native = hwndOf(dialog);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(ownerOf(native), host.mainWindow());
    RECT client{};
    GetClientRect(native, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 264) << "no button strip";
    EXPECT_EQ(platformOf(dialog)->defaultButton(), nullptr);
    EXPECT_EQ(platformOf(dialog)->cancelButton(), nullptr);
    EXPECT_FALSE(dialog.isVisible());

    dialog.dismiss(); // not showing: nothing
    EXPECT_TRUE(IsWindow(native));
    EXPECT_EQ(dialog.result(), 0);

    dialog.setTitle("Renamed");
    dialog.setSize(Size(320, 200));
    const ModalDialog copy(dialog);
    EXPECT_EQ(copy.title(), "Renamed");
    EXPECT_EQ(copy.size(), Size(320, 200));
    EXPECT_TRUE(copy == dialog);
}

TEST_F(ModalDialogHandleTest, WidgetsJoinOnceAndOnlyWhenTheyHoldAWidget) {
    ModalDialog dialog("Widgets", Size(300, 200));
    Button go(Point(20, 20), "Go", 60);
    EXPECT_TRUE(dialog.addWidget(go));
    const HWND control = UiFixture::hwndOf(vkc::core::widgetImpl(go));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), platformOf(dialog)->window()->nativeView()->GetSafeHwnd());
    ASSERT_EQ(platformOf(dialog)->widgets()->size(), 1u);

    EXPECT_FALSE(dialog.addWidget(go)) << "held already";
    EXPECT_FALSE(dialog.addWidget(Button())) << "empty";
    EXPECT_EQ(platformOf(dialog)->widgets()->size(), 1u) << "the dialog is unchanged";
    EXPECT_EQ(dialog.widgets().size(), 1u);

    EXPECT_TRUE(dialog.removeWidget(go));
    EXPECT_FALSE(IsWindow(control));
    EXPECT_TRUE(platformOf(dialog)->widgets()->isEmpty());
    // Leaving destroys the native control but not the button's handle, which can still be asked
    // and answers no window; a second removal is refused.
    EXPECT_EQ(go.window(), nullptr);
    EXPECT_FALSE(dialog.removeWidget(go));
}

// Every way the user ends a dialog: the typed "5" is kept exactly when the OK button's callback ran, whether the
// button was clicked or Enter pressed it, and `result` tells the same button the same way.
TEST_F(ModalDialogHandleTest, EachEndingPressesItsStyledButtonAsAClickDoesAndTellsWhichOne) {
    using Step = std::function<bool(HWND)>;
    // The comma drops what typeText answers and reports the step as true. Key steps need no window
    // and ignore the loop's handle, while the closing and clicking steps aim at it.
    const Step typeFive = [](HWND) { return win32sim::typeText("5"), true; };
    const Step enter = [](HWND) { return win32sim::pressKey(VK_RETURN), true; };
    const Step escape = [](HWND) { return win32sim::pressKey(VK_ESCAPE), true; };
    const Step closeBox = [](HWND loop) { return win32sim::closeWindow(loop); };
    const Step clickOK = [](HWND loop) { return win32sim::clickButton(loop, "OK"); };
    const Step clickCancel = [](HWND loop) { return win32sim::clickButton(loop, "Cancel"); };
    // The keyboard focus on the Cancel button, as the user's Tab or a press there gives it.
    HWND cancelControl = nullptr;
    // Captured by reference because each case makes a new Cancel button: the step reads the handle
    // when it runs, after the case has filled it in.
    const Step focusCancel = [&cancelControl](HWND) { return SetFocus(cancelControl), true; };
    struct Case {
        const char* name;
        vkc::core::ButtonStyle okStyle;
        vkc::core::ButtonStyle cancelStyle;
        bool okEnabled;
        bool cancelEnabled;
        std::vector<Step> steps;
        int okRuns;
        int cancelRuns;
        // 1 after the default button and 2 after the cancel button. A plain button leaves 0 though
        // its callback ran, and Escape with no cancel button gives 2 with no callback run.
        int32_t result;
        // Starts as "60" and is overwritten only by OK's callback. Typing gives "5" and not "605"
        // or "560", so the typed character replaces the field's whole text.
        std::string kept;
    };
    using vkc::core::kCancelButtonStyle;
    using vkc::core::kDefaultButtonStyle;
    using vkc::core::kPlainButtonStyle;
    // Where a key must end nothing, a further step ends the dialog. For Enter on a disabled OK
    // button the steps are type, Enter, Escape: had Enter ended the dialog, Escape would be left
    // in the queue and the count of remaining steps would be 1 instead of 0.
    const Case cases[] = {
        {"click default", kDefaultButtonStyle, kCancelButtonStyle, true, true, {typeFive, clickOK}, 1, 0, 1, "5"},
        {"Enter", kDefaultButtonStyle, kCancelButtonStyle, true, true, {typeFive, enter}, 1, 0, 1, "5"},
        {"click cancel", kDefaultButtonStyle, kCancelButtonStyle, true, true, {typeFive, clickCancel}, 0, 1, 2, "60"},
        {"Escape", kDefaultButtonStyle, kCancelButtonStyle, true, true, {typeFive, escape}, 0, 1, 2, "60"},
        {"close box", kDefaultButtonStyle, kCancelButtonStyle, true, true, {typeFive, closeBox}, 0, 1, 2, "60"},
        {"Enter without a default button ends nothing",
         kPlainButtonStyle,
         kCancelButtonStyle,
         true,
         true,
         {typeFive, enter, clickOK},
         1,
         0,
         0,
         "5"},
        {"Enter on a disabled default button ends nothing",
         kDefaultButtonStyle,
         kCancelButtonStyle,
         false,
         true,
         {typeFive, enter, escape},
         0,
         1,
         2,
         "60"},
        {"Escape without a cancel button cancels and runs nothing",
         kDefaultButtonStyle,
         kPlainButtonStyle,
         true,
         true,
         {typeFive, escape},
         0,
         0,
         2,
         "60"},
        {"Enter on the focused cancel button presses it, as on Windows",
         kDefaultButtonStyle,
         kCancelButtonStyle,
         true,
         true,
         {typeFive, focusCancel, enter},
         0,
         1,
         2,
         "60"},
        {"Escape on a disabled cancel button ends nothing",
         kDefaultButtonStyle,
         kCancelButtonStyle,
         true,
         false,
         {typeFive, escape, enter},
         1,
         0,
         1,
         "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDialog dialog("Ending", Size(240, 120));
        vkc::core::TextField days(Point(20, 20), "60", 60);
        Button ok(Point(140, 80), "OK", 80);
        Button cancel(Point(40, 80), "Cancel", 80);
        ok.setStyle(c.okStyle);
        cancel.setStyle(c.cancelStyle);
        ok.setEnabled(c.okEnabled);
        cancel.setEnabled(c.cancelEnabled);
        std::string kept = "60";
        int okRuns = 0;
        int cancelRuns = 0;
        ok.setClickCallback(OnClick([&] {
            ++okRuns;
            // The text is read while the dialog is still showing, so the typed character must have
            // reached the handle by the time the callback runs, for Enter as for a click.
            kept = days.text();
            dialog.dismiss();
        }));
        cancel.setClickCallback(OnClick([&] {
            ++cancelRuns;
            dialog.dismiss();
        }));
        ASSERT_TRUE(dialog.addWidget(days));
        ASSERT_TRUE(dialog.addWidget(cancel));
        ASSERT_TRUE(dialog.addWidget(ok));
        cancelControl = UiFixture::hwndOf(vkc::core::widgetImpl(cancel));
        // All steps are queued ahead, because show does not return until the dialog has ended.
        for (const Step& step : c.steps)
            win32sim::onModal(step);
        dialog.show();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(win32sim::modalStepsLeft(), 0u) << "the dialog ended before its last step";
        // Steps left by a failing case would otherwise be played to the next case's dialog.
        win32sim::clearModalSteps();
        EXPECT_TRUE(win32sim::modalFaults().empty()) << "the dialog never ended";
        EXPECT_EQ(okRuns, c.okRuns);
        EXPECT_EQ(cancelRuns, c.cancelRuns);
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(ModalDialogHandleTest, DismissFromOutsideAButtonsClickEndsWithResultZero) {
    ModalDialog dialog("Ending", Size(240, 120));
    Button ok(Point(140, 80), "OK", 80);
    ok.setStyle(vkc::core::kDefaultButtonStyle);
    ASSERT_TRUE(dialog.addWidget(ok));
    // OK has the default style, yet the result is 0: dismiss gives a button's number only when
    // called during that button's click, as the OK callback in the table of endings does.
    win32sim::onModal([&](HWND) { return dialog.dismiss(), true; });
    dialog.show();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(ModalDialogHandleTest, ADialogShownFromAnotherBelongsToItAndDisablesItMeanwhile) {
    ModalDialog outer("Outer", Size(240, 120));
    Button open(Point(20, 20), "Open", 80);
    const HWND outerWindow = hwndOf(outer);
    // Each of these three starts with a value the checks below reject, so a callback or step that
    // never ran cannot pass.
    HWND innerOwner = nullptr;
    bool outerEnabledInside = true;
    bool outerEnabledAfter = false;
    open.setClickCallback(OnClick([&] {
        ModalDialog inner("Inner", Size(200, 100));
        // Queued inside the callback, so the nested loop takes it. `loop` is then the inner
        // dialog's window, whose owner must be the outer dialog and not the host's main window.
        win32sim::onModal([&](HWND loop) {
            innerOwner = ownerOf(loop);
            outerEnabledInside = IsWindowEnabled(outerWindow) != FALSE;
            win32sim::pressKey(VK_ESCAPE);
            return true;
        });
        inner.show();
        outerEnabledAfter = IsWindowEnabled(outerWindow) != FALSE;
        // Queued after the inner loop is over, so that loop cannot take the step meant for the
        // outer dialog. The outer one has no cancel button, so Escape alone gives its result of 2.
        win32sim::onModal([&](HWND) { return win32sim::pressKey(VK_ESCAPE), true; });
    }));
    ASSERT_TRUE(outer.addWidget(open));
    win32sim::onModal([](HWND loop) { return win32sim::clickButton(loop, "Open"); });
    outer.show();
    EXPECT_EQ(innerOwner, outerWindow);
    EXPECT_FALSE(outerEnabledInside);
    EXPECT_TRUE(outerEnabledAfter);
    EXPECT_EQ(outer.result(), 2);
    EXPECT_TRUE(IsWindowEnabled(host.mainWindow()));
}

// A dialog made inside another's loop and kept (as a member of the other's owner would be) outlives the other one:
// its windows stay, it shows again and its last handle lets go of them cleanly.
TEST_F(ModalDialogHandleTest, ADialogMadeInsideAnothersLoopOutlivesIt) {
    struct Case {
        const char* name;
        bool innerEndsOuter; // the kept dialog's own button destroys the outer one while the kept one runs
    } const cases[] = {{"outer destroyed after its loop", false}, {"inner callback destroys the outer", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto outer = std::make_unique<ModalDialog>("Outer", Size(240, 120));
        std::unique_ptr<ModalDialog> kept;
        Button open(Point(20, 20), "Open", 80);
        Button endOuter(Point(20, 20), "End outer", 80);
        endOuter.setClickCallback(OnClick([&] { outer->destroy(); }));
        open.setClickCallback(OnClick([&] {
            kept = std::make_unique<ModalDialog>("Kept", Size(200, 100));
            // ASSERT_TRUE returns from this callback only, not from the test, which checks `kept`
            // again once the outer loop is over.
            ASSERT_TRUE(kept->addWidget(endOuter));
            if (c.innerEndsOuter) {
                // Both steps go to the kept dialog's loop: the click destroys the outer dialog,
                // then Escape ends the kept one. No step is queued for the outer loop, which has
                // to end because its dialog is gone.
                win32sim::onModal([](HWND loop) { return win32sim::clickButton(loop, "End outer"); });
                win32sim::onModal([](HWND) { return win32sim::pressKey(VK_ESCAPE), true; });
                kept->show();
            }
        }));
        ASSERT_TRUE(outer->addWidget(open));
        const HWND outerWindow = hwndOf(*outer);
        win32sim::onModal([](HWND loop) { return win32sim::clickButton(loop, "Open"); });
        // Here the kept dialog is made but not yet shown, so the outer loop needs its own Escape.
        if (!c.innerEndsOuter)
            win32sim::onModal([](HWND) { return win32sim::pressKey(VK_ESCAPE), true; });
        outer->show();
        // When the inner callback has already destroyed the outer dialog, this is a second destroy
        // and must do nothing.
        outer->destroy();
        outer.reset();
        EXPECT_FALSE(IsWindow(outerWindow));
        ASSERT_TRUE(kept);
        const HWND keptWindow = hwndOf(*kept);
        EXPECT_TRUE(IsWindow(keptWindow)) << "its window did not go with the other dialog";
        // Windows destroys owned windows together with their owner, so a dialog made while the
        // outer one was showing must not still be owned by it when it goes.
        EXPECT_EQ(ownerOf(keptWindow), host.mainWindow());
        HWND ownerInside = nullptr;
        win32sim::onModal([&](HWND loop) {
            ownerInside = ownerOf(loop);
            return win32sim::pressKey(VK_ESCAPE), true;
        });
        kept->show();
        EXPECT_EQ(ownerInside, host.mainWindow());
        EXPECT_EQ(kept->result(), 2) << "it ran";
        EXPECT_NE(endOuter.window(), nullptr);
        kept.reset();
        EXPECT_FALSE(IsWindow(keptWindow));
        EXPECT_EQ(win32sim::modalStepsLeft(), 0u);
        EXPECT_TRUE(win32sim::modalFaults().empty());
    }
}

TEST_F(ModalDialogHandleTest, AfterDestroyEveryCopyAnswersNothing) {
    ModalDialog dialog("Gone", Size(300, 200));
    Button kept(Point(10, 10), "Kept", 60);
    ASSERT_TRUE(dialog.addWidget(kept));
    // Made before destroy, so both handles stand for the same dialog; destroying through one must
    // empty the other.
    ModalDialog copy(dialog);
    const HWND native = hwndOf(dialog);
    dialog.destroy();
    EXPECT_FALSE(IsWindow(native));
    EXPECT_EQ(kept.window(), nullptr);
    // Never placed in a dialog, so refusing it is due to the destroyed dialog and not to a widget
    // held elsewhere.
    Button late(Point(10, 40), "Late", 60);
    for (ModalDialog* handle : {&dialog, &copy}) {
        // No step is queued, so nothing would answer a loop; show has to return at once.
        handle->show();
        handle->dismiss();
        handle->update();
        handle->setTitle("Again");
        handle->setSize(Size(10, 10));
        EXPECT_TRUE(handle->isEmpty());
        EXPECT_FALSE(handle->isVisible());
        EXPECT_FALSE(handle->addWidget(late));
        EXPECT_FALSE(handle->removeWidget(kept));
        EXPECT_EQ(handle->platformWindow(), nullptr);
        EXPECT_EQ(handle->result(), 0);
        EXPECT_EQ(handle->title(), "");
        EXPECT_EQ(handle->size(), Size());
    }
    EXPECT_EQ(win32sim::modalStepsLeft(), 0u) << "nothing was shown";
}

TEST_F(ModalDialogHandleTest, ACallbackMayDestroyOrReleaseItsShowingDialog) {
    struct Case {
        const char* name;
        bool release; // let the last handle go instead of calling destroy
    } const cases[] = {{"destroy", false}, {"last handle released", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = std::make_unique<ModalDialog>("Doomed", Size(240, 120));
        // Needed for calling show: in the release case the callback deletes the handle object
        // while its own show is still running, so once show has returned this pointer must not be
        // used in that case.
        ModalDialog* raw = dialog.get();
        Button end(Point(140, 80), "End", 80);
        bool emptyAfter = false;
        end.setClickCallback(OnClick([&] {
            if (c.release) {
                dialog.reset();
                return;
            }
            raw->destroy();
            // Asked inside the callback, while show is still running: the handle must answer as
            // empty from the destroy call on, though the window itself need be gone only after
            // show returns.
            emptyAfter = raw->isEmpty() && raw->title().empty() && !raw->isVisible();
        }));
        ASSERT_TRUE(dialog->addWidget(end));
        const HWND native = hwndOf(*dialog);
        // The click is the only step, with no Escape to follow: the loop must end by the dialog's
        // destruction alone.
        win32sim::onModal([](HWND loop) { return win32sim::clickButton(loop, "End"); });
        raw->show();
        EXPECT_FALSE(IsWindow(native)) << "deleted once show returned";
        EXPECT_TRUE(win32sim::modalFaults().empty()) << "the loop ended at once";
        EXPECT_EQ(win32sim::modalStepsLeft(), 0u);
        if (!c.release) {
            EXPECT_TRUE(emptyAfter) << "the handles answer nothing from the call on";
        }
    }
}

TEST_F(ModalDialogHandleTest, UpdateRedrawsTheWidgetsOfTheDialog) {
    ModalDialog dialog("Update", Size(240, 120));
    vkc::core::Checkbox box(Point(10, 10), "Snap", 100, 1);
    ASSERT_TRUE(dialog.addWidget(box));
    const HWND control = UiFixture::hwndOf(vkc::core::widgetImpl(box));
    // Clears what is waiting to be painted since the control was made, so that a dirty rectangle
    // found below comes from update.
    ValidateRect(control, nullptr);
    dialog.update();
    RECT dirty{};
    EXPECT_TRUE(GetUpdateRect(control, &dirty, FALSE));
}

} // namespace
} // namespace vkctest
