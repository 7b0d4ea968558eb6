// Modal dialogs: the native dialog with its view and kind-2 window, the button strip, and how the default and
// cancel actions end a running dialog.
#include "PuiFixture.h"
#include "vkcpuiButton.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsCallback.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using vkc::pui::ModalDialog;

// Wraps any function as a callback. Clones copy the function object, but lambdas that capture by
// reference or through this still write to the same counters, so a run is counted whichever copy
// executes.
class Counted : public vkc::utils::Callback {
public:
    explicit Counted(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    // The caller owns the new object. The copied function shares no state with this one except
    // what its captures point to.
    Callback* clone() const override { return new Counted(body_); }

private:
    std::function<void()> body_;
};

class ModalDialogTest : public puitest::PuiFixture {
protected:
    // A dialog with a default and a cancel button; each callback counts its runs.
    std::unique_ptr<ModalDialog> makeDialog(bool defaultCloses = true, bool cancelCloses = true) {
        ModalDialog::ButtonOptions ok;
        ok.show = true;
        ok.closes = defaultCloses;
        ok.label = "OK";
        // The lambda reaches the counter through this, so a dialog made here must not be clicked
        // after the fixture is gone.
        ok.callback = new Counted([this] { ++defaultRuns; });
        ModalDialog::ButtonOptions cancel;
        cancel.show = true;
        cancel.closes = cancelCloses;
        cancel.label = "Cancel";
        cancel.callback = new Counted([this] { ++cancelRuns; });
        return std::make_unique<ModalDialog>("Settings", vkc::aip::Size(300, 200), ok, cancel);
    }
    static RECT rectInParent(HWND control) {
        RECT rect{};
        GetWindowRect(control, &rect);
        // A null source window means screen coordinates. The count of 2 maps both corners of the
        // rectangle, which is laid out in memory as two points.
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<LPPOINT>(&rect), 2);
        return rect;
    }

    int defaultRuns = 0;
    int cancelRuns = 0;
};

TEST_F(ModalDialogTest, BuildsTheDialogItsViewAndTheButtonStrip) {
    auto dialog = makeDialog();
    ASSERT_EQ(controls.dialogs.size(), 1u);
    EXPECT_EQ(controls.dialogs[0]->owner, dialog.get());
    // The plain handle is kept, since the last check asks about the window after the dialog object
    // has been deleted.
    const HWND native = dialog->nativeDialog()->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(native));
    EXPECT_FALSE(IsWindowVisible(native));
    EXPECT_NE(GetWindowLongW(native, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_EQ(controls.dialogs[0]->parent, host.mainWindow());
    RECT client{};
    GetClientRect(native, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 260) << "the strip adds 60";
    RECT outer{};
    GetWindowRect(native, &outer);
    // Left plus right is twice the centre, so it equals the screen width for a centred window. On
    // a screen 1920 wide, edges at 807 and 1113 add up to 1920. The tolerance of 1 covers an odd
    // remainder when halving.
    EXPECT_LE(std::abs((outer.left + outer.right) - GetSystemMetrics(SM_CXSCREEN)), 1) << "centred";

    vkc::pui::Window* window = dialog->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->type(), 2);
    const HWND view = window->nativeView()->GetSafeHwnd();
    EXPECT_EQ(GetParent(view), native);
    // The property on the view holds the address of the dialog, not that of its window object.
    EXPECT_EQ(GetPropW(view, L"VKC_PUI_WINDOW_ID"), reinterpret_cast<HANDLE>(dialog.get()));
    ASSERT_EQ(controls.viewWindows.size(), 1u);
    EXPECT_EQ(controls.viewWindows[0].second, window);

    // Buttons are placed against the full client height of 260, so their top is 40 plus one dialog
    // frame above the bottom edge. Horizontally the first stands 100 in from the right (300 - 100
    // = 200) and the next 90 further left, which leaves a gap of 8 between controls 82 wide.
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    struct Expected {
        vkc::pui::Button* button;
        int left;
        int style;
    } const expected[] = {{dialog->defaultButton(), 200, 2}, {dialog->cancelButton(), 110, 1}};
    for (const Expected& e : expected) {
        ASSERT_NE(e.button, nullptr);
        EXPECT_EQ(e.button->style(), e.style);
        const RECT rect = rectInParent(e.button->nativeControl()->GetSafeHwnd());
        EXPECT_EQ(rect.left, e.left);
        EXPECT_EQ(rect.top, 260 - 40 - frame);
        EXPECT_EQ(rect.right - rect.left, 82);
    }
    ASSERT_EQ(dialog->widgets()->size(), 2u);
    // The default button comes first in the widget list, so it is added before the cancel button.
    EXPECT_EQ(dialog->widgets()->front(), dialog->defaultButton());
    EXPECT_TRUE(uiGlobals()->modalDialogs.contains(dialog.get()));
    // Deleting the dialog must take it off the global list and destroy its native window as well.
    dialog.reset();
    EXPECT_TRUE(uiGlobals()->modalDialogs.isEmpty());
    EXPECT_FALSE(IsWindow(native));
}

TEST_F(ModalDialogTest, DefaultAndCancelSetTheResultRunTheirCallbackAndCloseWhenTheyMay) {
    struct Case {
        const char* name;
        bool useDefault;
        bool closes;
        int result;
    } const cases[] = {
        {"default closes", true, true, 1},
        {"cancel closes", false, true, 2},
        {"default stays open", true, false, 1},
        {"cancel stays open", false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so counts left from the previous case would spoil the
        // checks below.
        defaultRuns = cancelRuns = 0;
        auto dialog = c.useDefault ? makeDialog(c.closes, true) : makeDialog(true, c.closes);
        ModalDialog* raw = dialog.get();
        bool openAfter = false; // the loop goes on after the click
        bool modalInside = false;
        // No case expects -1, so the value would show that the step inside the loop never ran.
        int32_t resultAfterClick = -1;
        // Steps are queued before show, because show does not return until the loop has ended.
        // They run in the order queued, from inside the loop, which is why the click and the look
        // at the global modal flag belong here.
        win32sim::onModal([&](HWND) {
            modalInside = uiGlobals()->modal;
            c.useDefault ? raw->defaultClicked() : raw->cancelClicked();
            resultAfterClick = raw->result();
            // Asked straight after the click, while still inside the loop, so it tells whether the
            // click itself ended the run.
            openAfter = raw->nativeDialog()->ContinueModal() != FALSE;
            return true;
        });
        // A dialog left open is ended from outside, which no button did: its result is 0.
        if (!c.closes)
            win32sim::onModal([&](HWND) { return raw->dismiss(); });
        // Blocks until a queued step has ended the loop. In the cases that stay open the click
        // leaves it running and the second step dismisses it, which turns the result from 1 or 2
        // back into 0.
        dialog->show();
        EXPECT_EQ(resultAfterClick, c.result);
        EXPECT_EQ(dialog->result(), c.closes ? c.result : 0);
        EXPECT_EQ(defaultRuns, c.useDefault ? 1 : 0);
        EXPECT_EQ(cancelRuns, c.useDefault ? 0 : 1);
        EXPECT_EQ(openAfter, !c.closes);
        EXPECT_TRUE(modalInside);
        EXPECT_FALSE(uiGlobals()->modal) << "restored after the run";
        EXPECT_EQ(controls.dialogs.back()->runs, 1);
        // No step left over means that each queued step was used, so a loop that ended one step
        // too early would be noticed here.
        EXPECT_EQ(win32sim::modalStepsLeft(), 0u);
        EXPECT_TRUE(win32sim::modalFaults().empty());
    }
}

TEST_F(ModalDialogTest, OutsideARunNothingEndsAndTheResultIsStillSet) {
    auto dialog = makeDialog();
    // Without a running loop a click still stores its result and runs its callback; there is just
    // nothing to end.
    dialog->defaultClicked();
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(defaultRuns, 1);
    // The false answer means that no run was there to dismiss. The same call ends the loop in the
    // test above.
    EXPECT_FALSE(dialog->dismiss());
    dialog->cancelClicked();
    EXPECT_EQ(dialog->result(), 2);
}

TEST_F(ModalDialogTest, WithoutTheControlsMakersOnlyTheStoredStateExists) {
    // The table of makers has to be gone before the dialog is built, since the constructor is
    // where the native parts are made.
    vkc::pui::__setNativeControls(nullptr);
    ModalDialog dialog("Plain", vkc::aip::Size(200, 100));
    EXPECT_EQ(dialog.nativeDialog(), nullptr);
    EXPECT_EQ(dialog.window(), nullptr);
    EXPECT_EQ(dialog.defaultButton(), nullptr);
    // With no native dialog there is no loop to enter, so show returns at once and the result
    // stays 0.
    dialog.show();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.storedTitle(), "Plain");
    EXPECT_EQ(dialog.storedSize().height, 100);
}

} // namespace

namespace {

TEST_F(ModalDialogTest, AButtonCallbackMayDeleteItsDialogOrThrowAndRunAgain) {
    // Deleting: the click must touch nothing of the dialog or of the running callback afterwards (ASan sees it).
    std::unique_ptr<ModalDialog> doomed;
    // The value of closes is left at its default, as this click happens outside a run and cannot
    // end one.
    ModalDialog::ButtonOptions ok;
    ok.show = true;
    ok.label = "OK";
    // The lambda captures the owner by reference and empties it, so the dialog is deleted while
    // its own defaultClicked is still on the stack.
    ok.callback = new Counted([&] { doomed.reset(); });
    doomed = std::make_unique<ModalDialog>("Doomed", vkc::aip::Size(200, 100), ok, ModalDialog::ButtonOptions{});
    doomed->defaultClicked();
    EXPECT_EQ(doomed, nullptr);

    // Throwing: the failure ends there, told, the click's own work goes on and the callback is kept for the next.
    int runs = 0;
    // A second dialog, with only a cancel button, covers the throwing case independently of the
    // deleted one.
    ModalDialog::ButtonOptions thrower;
    thrower.show = true;
    thrower.label = "Cancel";
    // The counter goes up before the throw, so the first click throws and the second finds 2 and
    // passes.
    thrower.callback = new Counted([&] {
        if (++runs == 1)
            throw std::runtime_error("first click");
    });
    ModalDialog dialog("Thrower", vkc::aip::Size(200, 100), ModalDialog::ButtonOptions{}, thrower);
    // Earlier output is dropped, because the check below compares the whole list and expects
    // exactly one line.
    win32sim::clearDebugOutput();
    EXPECT_NO_THROW(dialog.cancelClicked());
    EXPECT_EQ(
        win32sim::debugOutput(),
        std::vector<std::string>{"Plug-in callback failed in a window's callback: std::runtime_error: first click\n"});
    // Reaching 2 runs here proves that the callback was neither dropped nor left marked as running
    // after the exception.
    dialog.cancelClicked();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(dialog.result(), 2);
}

} // namespace

namespace {

// RECT has no comparison operator of its own, so the edges are compared one by one.
bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A button that counts the refreshes its window asks for.
class RefreshCounter : public vkc::pui::Button {
public:
    // It has no callback, as only refreshes matter here and nothing clicks it.
    RefreshCounter() : Button(vkc::aip::Point(10, 10), 60, "Counted", nullptr) {}
    void refresh() override {
        // Counts first and then hands on to the base class, so the button still behaves like an
        // ordinary one when refreshed.
        ++refreshes;
        Button::refresh();
    }
    int refreshes = 0;
};

// The first shown button takes the place at the right edge, whichever it is. Cancel therefore
// stands at 200 when alone and moves to 110 only when the default button is there too.
TEST_F(ModalDialogTest, TheStripPlacesEachShownButtonFromTheRightEdge) {
    struct Case {
        const char* name;
        bool showDefault;
        bool showCancel;
        int defaultLeft; // -1: no such button
        int cancelLeft;
    } const cases[] = {
        {"default only", true, false, 200, -1},
        {"cancel only", false, true, -1, 200},
        {"both", true, true, 200, 110},
    };
    // The client area is 260 high, the requested 200 plus 60 for the strip. The top does not
    // depend on which buttons are shown.
    const int top = 260 - 40 - GetSystemMetrics(SM_CXDLGFRAME);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDialog::ButtonOptions ok;
        ok.show = c.showDefault;
        ModalDialog::ButtonOptions cancel;
        cancel.show = c.showCancel;
        // The dialog lives for one pass of the loop only, so each case gets a freshly built strip.
        ModalDialog dialog("Strip", vkc::aip::Size(300, 200), ok, cancel);
        for (auto [button, left] :
             {std::pair{dialog.defaultButton(), c.defaultLeft}, std::pair{dialog.cancelButton(), c.cancelLeft}}) {
            if (left < 0) {
                // A button that is not shown is not made at all, so callers of the two accessors
                // have to expect null.
                EXPECT_EQ(button, nullptr);
                continue;
            }
            ASSERT_NE(button, nullptr);
            const RECT rect = rectInParent(button->nativeControl()->GetSafeHwnd());
            EXPECT_EQ(rect.left, left);
            EXPECT_EQ(rect.top, top);
        }
    }
}

// Two heights are in play: size and setSize speak of the area above the strip, while the client
// area and the stored size include the 60 of the strip.
TEST_F(ModalDialogTest, SizeLeavesOutTheStripAndSetSizeMovesTheDialogsParts) {
    auto dialog = makeDialog();
    const HWND native = dialog->nativeDialog()->GetSafeHwnd();
    const HWND view = dialog->window()->nativeView()->GetSafeHwnd();
    const HWND cancel = dialog->cancelButton()->nativeControl()->GetSafeHwnd();
    RECT outerBefore{};
    GetWindowRect(native, &outerBefore);
    // Positions are taken relative to the parent, so they show movement inside the dialog and not
    // movement of the dialog on the screen.
    const RECT cancelBefore = rectInParent(cancel);

    EXPECT_EQ(dialog->size().width, 300);
    EXPECT_EQ(dialog->size().height, 200) << "client height less the strip";
    // A round trip through both methods. If one counted the strip and the other did not, the
    // dialog would grow or shrink by 60 on each call.
    dialog->setSize(dialog->size());
    RECT outer{};
    GetWindowRect(native, &outer);
    EXPECT_TRUE(sameRect(outer, outerBefore)) << "setting the size it has changes nothing";
    const RECT cancelSame = rectInParent(cancel);
    EXPECT_TRUE(sameRect(cancelSame, cancelBefore));

    // From 300 x 200 to 400 x 250: the client area becomes 250 + 60 = 310 high, the view fills all
    // of it, and the buttons move by the differences, 100 to the right and 50 down.
    dialog->setSize(vkc::aip::Size(400, 250));
    RECT client{};
    GetClientRect(native, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 310);
    GetWindowRect(native, &outer);
    EXPECT_EQ(outer.left, outerBefore.left) << "the top-left corner stays";
    EXPECT_EQ(outer.top, outerBefore.top);
    const RECT viewRect = rectInParent(view);
    EXPECT_EQ(viewRect.right - viewRect.left, 400);
    EXPECT_EQ(viewRect.bottom - viewRect.top, 310);
    const RECT cancelAfter = rectInParent(cancel);
    EXPECT_EQ(cancelAfter.left, cancelBefore.left + 100) << "the buttons keep their distance to the corner";
    EXPECT_EQ(cancelAfter.top, cancelBefore.top + 50);
    EXPECT_EQ(dialog->size().height, 250);
    // The stored size keeps the strip, so it reads 310 where size answers 250.
    EXPECT_EQ(dialog->storedSize().height, 310);
}

TEST_F(ModalDialogTest, TitleAndSizeLiveInTheNativeDialogOrElseInTheStoredFields) {
    ModalDialog live("First", vkc::aip::Size(200, 100));
    // The title ends in the two UTF-8 bytes of one letter. The window must show it as the single
    // character U+00E4, and reading it back must give the same two bytes.
    live.setTitle("Zweiter Titel \xC3\xA4");
    wchar_t text[64] = {};
    GetWindowTextW(live.nativeDialog()->GetSafeHwnd(), text, 64);
    EXPECT_STREQ(text, L"Zweiter Titel \u00E4");
    EXPECT_EQ(live.title(), "Zweiter Titel \xC3\xA4");
    EXPECT_EQ(live.size().height, 100) << "no strip without standard buttons";

    // Taking the table away affects dialogs built from now on; the one above already has its
    // native dialog.
    vkc::pui::__setNativeControls(nullptr);
    ModalDialog stored("Stored", vkc::aip::Size(200, 100));
    stored.setTitle("Renamed");
    // Without standard buttons or a native dialog nothing is added, so the height comes back as
    // the 90 that was set.
    stored.setSize(vkc::aip::Size(320, 90));
    EXPECT_EQ(stored.title(), "Renamed");
    EXPECT_EQ(stored.size().width, 320);
    EXPECT_EQ(stored.size().height, 90);
}

TEST_F(ModalDialogTest, RefreshRepaintsTheViewAndRefreshesEveryWidgetOfEveryDialog) {
    auto first = makeDialog();
    ModalDialog second("Second", vkc::aip::Size(200, 100));
    // This button lives on the stack and is destroyed before the dialog declared above it, so it
    // has to be removed from that dialog before the test ends.
    RefreshCounter counted;
    second.addWidget(&counted);
    // The two dialogs above keep their views. The third is built without any, so the refresh also
    // has to get past a dialog that has no window.
    vkc::pui::__setNativeControls(nullptr);
    ModalDialog windowless("Windowless", vkc::aip::Size(200, 100));
    const HWND views[] = {first->window()->nativeView()->GetSafeHwnd(), second.window()->nativeView()->GetSafeHwnd()};
    // Clears any paint still pending from creation, so an update region found later can only come
    // from the refresh.
    for (HWND view : views)
        ValidateRect(view, nullptr);

    vkc::pui::refreshModalDialogs();
    EXPECT_EQ(counted.refreshes, 1);
    for (HWND view : views) {
        RECT dirty{};
        EXPECT_TRUE(GetUpdateRect(view, &dirty, FALSE));
    }
    // Removal must also stop later refreshes from reaching the button, so the count stays at 1 in
    // the second round.
    second.removeWidget(&counted);
    vkc::pui::refreshModalDialogs();
    EXPECT_EQ(counted.refreshes, 1) << "a removed widget is no longer the dialog's";
}

TEST_F(ModalDialogTest, DestroyingAShowingDialogEndsItAndDeletesItWhenShowReturns) {
    // Ownership is released because destroy does the deleting. A unique_ptr kept here would delete
    // the dialog a second time.
    auto* dialog = makeDialog().release();
    const HWND native = dialog->nativeDialog()->GetSafeHwnd();
    bool listedInside = false;
    win32sim::onModal([&](HWND) {
        // Called from inside the loop, this may only end the run and mark the dialog for deletion,
        // since show is still using the object further up the stack.
        ModalDialog::destroy(dialog);
        // Still there until its loop is over: the loop's own frames use it.
        listedInside = uiGlobals()->modalDialogs.contains(dialog);
        return true;
    });
    dialog->show();
    EXPECT_TRUE(listedInside);
    // From here on the pointer is only compared as an address. The object is gone and must not be
    // dereferenced.
    EXPECT_FALSE(uiGlobals()->modalDialogs.contains(dialog)) << "deleted once show returned";
    EXPECT_FALSE(IsWindow(native));
    EXPECT_FALSE(uiGlobals()->modal);
    EXPECT_TRUE(win32sim::modalFaults().empty()) << "the loop ended at once";

    // With no loop running there is nothing to wait for, so the deletion happens within the call.
    auto* idle = makeDialog().release();
    ModalDialog::destroy(idle);
    EXPECT_TRUE(uiGlobals()->modalDialogs.isEmpty()) << "a dialog not showing goes at once";
    // Null is accepted and does nothing, so callers need no check of their own.
    ModalDialog::destroy(nullptr);
}

} // namespace
