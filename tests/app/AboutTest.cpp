// The About box as a user meets it through "Orthix..." in the shared About group: its widgets and picture, the
// tooltips, what each button and the title image open and whether the box stays, the acknowledgements alert, the
// update check it hands over to, and its end at pre-shutdown. Users are the stand-in's scripted responder and
// input steps of the box's own loop.
#include "AppSession.h"
#include "WindowPictures.h"

#include "afxwin.h"
#include "loopback_server.h"
#include "panelPlugin.h"
#include "qzAbout.h"
#include "qzPrefs.h"
#include "vkcaipColor.h"
#include "vkccoreButton.h"
#include "vkccoreLabel.h"
#include "vkcpuiWidget.h"
#include "vkcpui__NativeControls.h"
#include "win32sim.h"
#include "win32sim_input.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using apptest::AppSession;
using apptest::childCaptioned;
using apptest::ClientPicture;
using apptest::clientPicture;
using apptest::resourcePixel;
using apptest::sameColour;

// Drives the About dialog through the simulated host's menu and reads back what a user would have
// met. Scripts, snap handlers and modal steps are queued first, because chooseAbout returns only
// once the dialog has closed; the checks then use what those callbacks captured, the recorded
// showings, and the host's alerts and URL log. One fixture holds the clean-up and the helpers, and
// derived ones repeat a test per theme or add a loopback server for version requests. The last two
// tests broadcast the pre-shutdown notice and expect no dialog after it.
constexpr char kTitle[] = "About Orthix";
constexpr char kUpdateTitle[] = "Update Orthix";
constexpr char kMenuItem[] = "About About Quazel Plugins Orthix...";
constexpr char kNotice[] = "Copyright Quazel. All rights reserved.";

class AboutBox : public AppSession {
protected:
    void SetUp() override {
        AppSession::SetUp();
        win32sim::clearDialogScripts();
        win32sim::clearDialogShowings();
        win32sim::clearModalSteps();
        win32sim::clearModalFaults();
    }
    // The snap handler goes first, because the tests' handlers refer to locals that no longer
    // exist by now. Leftover steps and faults are read before they are cleared, and the session
    // itself is torn down last.
    void TearDown() override {
        win32sim::setSnapHandler(nullptr);
        EXPECT_EQ(win32sim::modalStepsLeft(), 0u) << "an input step the box never took";
        for (const win32sim::ModalFault& fault : win32sim::modalFaults())
            ADD_FAILURE() << fault.message << " in " << fault.title;
        win32sim::clearModalSteps();
        win32sim::clearDialogScripts();
        AppSession::TearDown();
    }

    // The user chooses "Orthix..." in the About group; it returns once the box has ended.
    void chooseAbout() {
        const hostsim::MenuItemInfo* about = item(kMenuItem);
        // A missing item ends this helper only, not the calling test, which goes on without a box
        // having been shown.
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(hostsim::chooseMenuItem(host, about->handle), 0);
    }

    // Null when the plug-in's object is gone or the dialog has no native window, as before its
    // first showing and after pre-shutdown. It does not ask for visibility, so a hidden box still
    // gives its handle.
    static HWND aboutWindow() {
        const auto* native = gAbout ? static_cast<CWnd*>(gAbout->dialog.platformWindow()) : nullptr;
        return native ? native->GetSafeHwnd() : nullptr;
    }

    // A top-level window with that title, shown or not.
    static HWND topLevelTitled(const std::string& title) {
        // Widens character by character, which is correct for ASCII titles like the ones used here
        // but not for UTF-8 text.
        return FindWindowW(nullptr, std::wstring(title.begin(), title.end()).c_str());
    }

    // After pre-shutdown: the menu item shows nothing and a check starting builds no update dialog (its reply is
    // never handed over once the application is shutting down).
    void expectNoDialogAfterPreShutdown() {
        // Showings from earlier in the test stay on record, so the check is that the count does
        // not grow, not that it is zero.
        const size_t showings = win32sim::dialogShowings().size();
        // Anything that did show would be ended at once rather than wait for a script.
        win32sim::answerUnscriptedDialogs(true);
        chooseAbout();
        gPrefs->checkForUpdate(true);
        win32sim::answerUnscriptedDialogs(false);
        EXPECT_EQ(win32sim::dialogShowings().size(), showings);
        // A window built but never shown would not raise the count, so both titles are also looked
        // up among the top-level windows, and both dialog objects must be empty.
        for (const char* title : {kTitle, kUpdateTitle}) {
            SCOPED_TRACE(title);
            EXPECT_EQ(topLevelTitled(title), nullptr);
        }
        EXPECT_TRUE(gAbout->dialog.isEmpty());
        EXPECT_TRUE(gPrefs->updateDialog.isEmpty());
    }

    // Matches the exact title and keeps the record's order, which the comparison of front() with
    // back() across several lives relies on. The result holds copies.
    std::vector<win32sim::DialogShowing> showingsTitled(const std::string& title) const {
        std::vector<win32sim::DialogShowing> found;
        for (const win32sim::DialogShowing& s : win32sim::dialogShowings())
            if (s.title == title)
                found.push_back(s);
        return found;
    }

    // The background the dialog's view paints, as the painters read the host's theme: the dialogs' colour.
    COLORREF themeBackground() const { return vkc::aip::Color(host.themeColor(false, 0)).toCOLORREF(); }
};

// The update check asks a server on the loopback address, which names a newer version; never the maker's.
class AboutBoxWithServer : public AboutBox {
protected:
    // Route and address are both in place before a test calls start(), so the plug-in finds them
    // whenever it first looks.
    void SetUp() override {
        AboutBox::SetUp();
        server.route("/check/currentversion.php", vkctest::Reply::complete("16.1"));
        updateServer.set(server.url(""));
    }

    // Declared before the guard and so destroyed after it: the variable's guard ends while the
    // server it names still exists.
    vkctest::LoopbackServer server;
    testenv::EnvGuard updateServer{"ORTHIX_UPDATE_SERVER"};
};

// One life per theme: the box is built and first painted in that theme.
class AboutBoxInTheme : public AboutBox, public testing::WithParamInterface<bool> {};

TEST_P(AboutBoxInTheme, ShowsItsNineWidgetsInOrderWithTheTitleImageAndBothLinesInItsPicture) {
    struct Expected {
        vkc::core::WidgetType type;
        const char* text;
        double x, y, width;
        int32_t style; // buttons only
        const char* tooltip;
    };
    // Rows follow the order in which the widgets were added, since the loop pairs them by index.
    // The first button starts at x 310 with no width, outside the 300 wide client area, so the
    // user cannot see it.
    const Expected expected[] = {
        {vkc::core::kButtonWidgetType, "", 310, 0, 0, 10, ""},
        {vkc::core::kLabelWidgetType, "", 0, 0, 300, 0, ""},
        {vkc::core::kLabelWidgetType, "Version 16.0.9.2", 20, 116, 270, 0, ""},
        {vkc::core::kLabelWidgetType, kNotice, 20, 130, 270, 0, ""},
        {vkc::core::kButtonWidgetType, "Check for updates", 20, 196, 155, 30, ""},
        {vkc::core::kButtonWidgetType, "Documentation", 20, 224, 155, 30, "Open online documentation in your browser"},
        {vkc::core::kButtonWidgetType, "Support", 185, 224, 95, 30, "Open online support in your browser"},
        {vkc::core::kButtonWidgetType, "Acknowledgements", 20, 252, 155, 30, ""},
        {vkc::core::kButtonWidgetType, "OK", 185, 252, 95, 20, ""},
    };
    GetParam() ? host.applyDarkTheme() : host.applyLightTheme();
    start();
    // Read from the picture resource at the very point sampled in the snapshot below. The two
    // points agree because the image's control starts at the client origin.
    const std::optional<COLORREF> titlePixel = resourcePixel(16500, 150, 50);
    ASSERT_TRUE(titlePixel);

    std::optional<ClientPicture> picture;
    // The pixels must be taken during the showing, as the box is closed by the time chooseAbout
    // returns.
    win32sim::setSnapHandler([&](HWND window) { picture = clientPicture(window); });
    // The script holds no closing action. Once it runs out the box is ended with Escape, which the
    // recorded actions below confirm.
    win32sim::scriptDialog(kTitle, {"snap"});
    chooseAbout();

    // The widgets as the box holds them, in the order they were added. The title image's control fills its frame
    // exactly, so its place is the control's.
    const std::vector<vkc::core::Widget*> widgets = gAbout->dialog.widgets();
    // Has to stop the test on a mismatch, because the loop uses the widget's index to read the
    // expected rows.
    ASSERT_EQ(widgets.size(), std::size(expected));
    for (size_t i = 0; i < widgets.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "widget " << i << " \"" << expected[i].text << "\"");
        const vkc::core::Widget& w = *widgets[i];
        EXPECT_EQ(w.type(), expected[i].type);
        EXPECT_EQ(w.text(), expected[i].text);
        // Row 1 is the title image. Its place is checked through the recorded control further
        // down, so the numbers in its row are not compared.
        if (i != 1) {
            EXPECT_EQ(w.frame().left(), expected[i].x);
            EXPECT_EQ(w.frame().top(), expected[i].y);
            EXPECT_EQ(w.frame().right() - w.frame().left(), expected[i].width);
        }
        EXPECT_EQ(w.tooltip(), expected[i].tooltip);
        EXPECT_TRUE(w.isEnabled());
        if (const auto* button = dynamic_cast<const vkc::core::Button*>(&w)) {
            EXPECT_EQ(button->style(), expected[i].style);
        }
        if (const auto* label = dynamic_cast<const vkc::core::Label*>(&w)) {
            EXPECT_FALSE(label->isBold());
        }
    }
    const auto* image = dynamic_cast<const vkc::core::Label*>(widgets[1]);
    ASSERT_NE(image, nullptr);
    for (size_t state : {0, 5, 10, 15})
        EXPECT_EQ(image->imageIDs().id(state), 16500) << "picture state " << state;

    const std::vector<win32sim::DialogShowing> shown = showingsTitled(kTitle);
    ASSERT_EQ(shown.size(), 1u);
    const win32sim::DialogShowing& s = shown[0];
    EXPECT_EQ(s.clientSize.cx, 300);
    EXPECT_EQ(s.clientSize.cy, 288);
    // Only the two lines of text are listed here; the title image is a label widget as well, but
    // one without text.
    EXPECT_EQ(s.labels, (std::vector<std::string>{"Version 16.0.9.2", kNotice}));
    EXPECT_EQ(s.actions, (std::vector<std::string>{"snap", "key Escape"})) << "Escape ends it";
    EXPECT_TRUE(s.ended);
    // The image has no caption to search for, so its control is found by its exact frame. It ends
    // at y 104, 12 pixels above the version line at 116.
    const auto imageControl = std::find_if(s.controls.begin(), s.controls.end(), [](const auto& c) {
        return c.frame.left == 0 && c.frame.top == 0 && c.frame.right == 300 && c.frame.bottom == 104;
    });
    EXPECT_NE(imageControl, s.controls.end()) << "a control filling (0, 0, 300, 104)";

    // The user's view: the title image's own pixel, the theme's background where nothing is, both lines inked.
    ASSERT_TRUE(picture);
    // The image's pixel may differ slightly from the resource, while the background points below
    // must match exactly.
    EXPECT_TRUE(sameColour(picture->at(150, 50), *titlePixel, 2))
        << std::hex << picture->at(150, 50) << " vs " << *titlePixel;
    const COLORREF background = themeBackground();
    // The points lie between the notice and the first visible button, to the left of the widgets
    // that start at x 20, and to the right of the version line, which ends at 20 + 270 = 290.
    for (const POINT empty : {POINT{150, 170}, POINT{5, 280}, POINT{295, 116}})
        EXPECT_EQ(picture->at(empty.x, empty.y), background) << empty.x << ", " << empty.y;
    // Each line is measured in its own strip 14 pixels high, 116 to 130 and 130 to 144, so ink
    // from one cannot make up for the other being absent.
    EXPECT_GT(picture->ink(RECT{20, 116, 290, 130}, background), 20u) << "the version";
    EXPECT_GT(picture->ink(RECT{20, 130, 290, 144}, background), 20u) << "the notice";
    // Rows 150 to 190 fall between the end of the notice's strip at 144 and the first visible
    // button at 196.
    EXPECT_EQ(picture->ink(RECT{0, 150, 300, 190}, background), 0u) << "the empty band above the buttons";
}

INSTANTIATE_TEST_SUITE_P(Themes, AboutBoxInTheme, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

TEST_F(AboutBox, TheOnlineButtonsShowTheirTooltipsAfterTheHostsClockRestsOneSecond) {
    start();
    struct Case {
        const char* caption;
        const char* tooltip;
    };
    const Case cases[] = {
        {"Documentation", "Open online documentation in your browser"},
        {"Support", "Open online support in your browser"},
    };
    // The starting values are the failing ones, so a step that never ran or did not find its
    // button cannot pass.
    struct Seen {
        bool shownEarly = true;
        bool shown = false;
        std::string text;
        bool forTheButton = false;
    };
    std::vector<Seen> seen(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The step runs later, inside chooseAbout, when the loop is over. The index is therefore
        // captured by value, while the arrays it reads and fills outlive the call.
        win32sim::onModal([&, i](HWND box) {
            const HWND button = childCaptioned(box, cases[i].caption);
            if (!button)
                return true;
            RECT r{};
            GetWindowRect(button, &r);
            win32sim::mouseMove(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            // Delivers the move before the clock is advanced, so the rest is counted from a
            // pointer already on the button.
            win32sim::pumpMessages();
            vkc::pui::__NativeControls* controls = vkc::pui::__nativeControls();
            const HWND tip = controls && controls->sharedTooltip() ? controls->sharedTooltip()->GetSafeHwnd() : nullptr;
            // The clock moves by 59 and then by 1, so the tooltip is looked for just before and
            // exactly at 60, the one second of the test's name.
            host.advance(59);
            seen[i].shownEarly = tip && IsWindowVisible(tip);
            host.advance(1);
            seen[i].shown = tip && IsWindowVisible(tip);
            if (vkc::pui::Widget* widget = controls ? controls->tooltipWidget() : nullptr) {
                seen[i].text = widget->tooltip();
                seen[i].forTheButton = widget->text() == cases[i].caption;
            }
            // The pointer leaves the button for an empty part of the box.
            POINT empty{150, 170};
            // The picture test finds bare background at this client point. Leaving the button here
            // lets the second one begin with a rest of its own.
            ClientToScreen(box, &empty);
            win32sim::mouseMove(empty);
            return true;
        });
    }
    // Queued after the tooltip steps, as steps are taken in order; it closes the box so that
    // chooseAbout can return.
    win32sim::onModal([](HWND) { return win32sim::pressKey(VK_ESCAPE), true; });
    chooseAbout();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].caption);
        EXPECT_FALSE(seen[i].shownEarly) << "not before the second is up";
        EXPECT_TRUE(seen[i].shown);
        EXPECT_EQ(seen[i].text, cases[i].tooltip);
        EXPECT_TRUE(seen[i].forTheButton);
    }
}

// Each case runs in a fresh showing with two steps: the action itself, then a probe that is
// reached only if the box is still running.
TEST_F(AboutBox, EachWayOutOpensItsPageOrNoneAndOnlyTheTitleImageKeepsTheBox) {
    struct Case {
        const char* name;
        std::function<bool(HWND)> act;
        std::vector<std::string> urls;
        bool stays;
    };
    const auto clickCaption = [](const char* caption) {
        return [caption](HWND box) { return win32sim::clickButton(box, caption); };
    };
    const Case cases[] = {
        {"title image",
         [](HWND box) {
             POINT inImage{150, 50};
             ClientToScreen(box, &inImage);
             win32sim::mouseMove(inImage);
             win32sim::mouseDown();
             win32sim::mouseUp();
             return true;
         },
         {"https://quazel.example/"},
         true},
        {"Documentation", clickCaption("Documentation"), {"https://quazel.example/orthix/docs"}, false},
        {"Support", clickCaption("Support"), {"https://quazel.example/support"}, false},
        {"OK", clickCaption("OK"), {}, false},
        {"the hidden button",
         [](HWND) {
             // Clicked through the widget object, because a button outside the client area cannot
             // be hit with the mouse. Index 0 relies on its being the first widget added.
             static_cast<vkc::core::Button*>(gAbout->dialog.widgets().at(0))->click();
             return true;
         },
         {},
         false},
        {"Enter", [](HWND) { return win32sim::pressKey(VK_RETURN), true; }, {}, false},
        {"Escape", [](HWND) { return win32sim::pressKey(VK_ESCAPE), true; }, {}, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host's log keeps growing over the cases, so only entries past this mark belong to
        // the current one. With an empty log at the start, the mark for Support is 2, after the
        // title image and Documentation.
        const size_t urlsBefore = host.urlLog().size();
        bool stayed = false;
        win32sim::onModal(c.act);
        // If the action ended the box, this step never runs and stayed keeps its false. Otherwise
        // it notes that the box is visible and then closes it.
        win32sim::onModal([&](HWND box) {
            stayed = IsWindowVisible(box);
            return win32sim::pressKey(VK_ESCAPE), true;
        });
        chooseAbout();
        EXPECT_EQ(stayed, c.stays);
        if (!c.stays) {
            EXPECT_EQ(win32sim::modalStepsLeft(), 1u) << "the box ended before its next turn";
            // The unused probe must go, or the next case would take it as its first step.
            win32sim::clearModalSteps();
        }
        EXPECT_FALSE(gAbout->dialog.isVisible());
        const std::vector<std::string> urls(host.urlLog().begin() + long(urlsBefore), host.urlLog().end());
        EXPECT_EQ(urls, c.urls);
    }
}

// A host that cannot open an address: each link tells the user so, naming the address to open by hand.
TEST_F(AboutBox, ALinkTheHostCannotOpenIsToldWithItsAddress) {
    struct Case {
        const char* name;
        std::function<bool(HWND)> act;
        const char* address;
    };
    const Case cases[] = {
        {"title image",
         [](HWND) {
             // Calls the link's method directly, so this row covers the message alone; the click
             // on the image is covered by the test above.
             gAbout->openWebSite();
             return true;
         },
         "https://quazel.example/"},
        {"Documentation", [](HWND box) { return win32sim::clickButton(box, "Documentation"); },
         "https://quazel.example/orthix/docs"},
        {"Support", [](HWND box) { return win32sim::clickButton(box, "Support"); }, "https://quazel.example/support"},
    };
    start();
    // Drops anything raised during start-up, so each comparison below sees only the alert of its
    // own case.
    takeAlerts();
    host.setUrlOpens(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::onModal(c.act);
        // Closes the box if the link left it open. Where the box ended by itself the step stays
        // queued, hence the clearing after chooseAbout.
        win32sim::onModal([](HWND) { return win32sim::pressKey(VK_ESCAPE), true; });
        chooseAbout();
        win32sim::clearModalSteps();
        EXPECT_EQ(takeAlerts(), std::vector<std::string>{std::string("Orthix could not open ") + c.address +
                                                         " in your browser: the host did not open it. Please open it "
                                                         "yourself."});
    }
    host.setUrlOpens(true);
}

TEST_F(AboutBox, AcknowledgementsShowOneLineAndReturnToTheBoxWithoutTheButtonFocused) {
    start();
    bool shownAfter = false;
    bool buttonFocused = true;
    win32sim::setSnapHandler([&](HWND box) {
        shownAfter = IsWindowVisible(box);
        const HWND button = childCaptioned(box, "Acknowledgements");
        // A button that cannot be found counts as focused, so its absence fails the test instead
        // of passing it.
        buttonFocused = !button || GetFocus() == button;
    });
    // The snap follows the click, so it sees the box after the alert has been dealt with.
    win32sim::scriptDialog(kTitle, {"click:Acknowledgements", "snap", "click:OK"});
    chooseAbout();
    const std::vector<std::string> alerts = takeAlerts();
    EXPECT_EQ(alerts, std::vector<std::string>{
                          "Orthix was built with the Velkor plug-in framework; (https://velkor.example/)"});
    for (const std::string& line : alerts)
        EXPECT_EQ(line.find(".;"), std::string::npos) << "a sentence's full stop runs into the separator: " << line;
    EXPECT_TRUE(shownAfter) << "the box outlives the alert";
    EXPECT_FALSE(buttonFocused);
    const std::vector<win32sim::DialogShowing> shown = showingsTitled(kTitle);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].actions, (std::vector<std::string>{"click \"Acknowledgements\"", "snap", "click \"OK\""}));
    EXPECT_TRUE(shown[0].ended);
    // The address in the alert is only text: showing it must not open a page.
    EXPECT_TRUE(host.urlLog().empty());
}

// A plug-in starts and stops many times in one host process: the host keeps the shared group, whose header item went
// with the first life, and every later life still has its item and its box.
TEST_F(AboutBox, EveryLifeInOneHostProcessHasItsItemAndItsBox) {
    constexpr int kLives = 3;
    for (int life = 1; life <= kLives; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        start();
        ASSERT_NE(item(kMenuItem), nullptr) << "no About item";
        win32sim::scriptDialog(kTitle, {"click:Acknowledgements", "click:OK"});
        chooseAbout();
        EXPECT_EQ(takeAlerts().size(), 1u) << "the acknowledgements";
        const std::vector<win32sim::DialogShowing> shown = showingsTitled(kTitle);
        // The record is not cleared between lives, so it holds 1, 2 and then 3 showings. From the
        // second life on, back() is compared with the first life's box at front().
        ASSERT_EQ(shown.size(), size_t(life));
        const std::vector<std::string>& labels = shown.back().labels;
        EXPECT_NE(std::find(labels.begin(), labels.end(), kNotice), labels.end());
        EXPECT_EQ(labels, shown.front().labels) << "the same box as the first life's";
        EXPECT_EQ(shown.back().controls.size(), shown.front().controls.size());
        EXPECT_TRUE(shown.back().ended);
        quit();
    }
}

// The box is gone before the check's request starts, so the reply is never handled inside the box's loop and the
// update dialog it brings shows alone.
TEST_F(AboutBoxWithServer, CheckForUpdatesEndsTheBoxThenAsksTheServerOnceAndShowsTheNewerVersion) {
    start();
    bool requestWhileShown = true;
    win32sim::onModal([&](HWND box) {
        if (!win32sim::clickButton(box, "Check for updates"))
            return false;
        // The click handled here, inside the box's own loop, as its idle turn would handle it.
        win32sim::pumpMessages();
        // A request that is not null means a check is under way. It must still be null here, where
        // the box's loop has not returned.
        requestWhileShown = gPrefs->request != nullptr;
        return true;
    });
    // Stays empty if the update dialog never comes up, and an empty optional does not equal false,
    // so the check below would fail.
    std::optional<bool> aboutShownUnderUpdate;
    size_t loopsAtUpdate = 0;
    win32sim::setSnapHandler([&](HWND) {
        aboutShownUnderUpdate = IsWindowVisible(aboutWindow()) != FALSE;
        // Were the box's loop still running underneath, the depth would be 2 and not 1.
        loopsAtUpdate = win32sim::modalDepth();
    });
    // Scripted ahead, because the dialog comes up while pumpUntil is handling messages, with no
    // chance to script it then.
    win32sim::scriptDialog("Update Orthix", {"snap"});
    chooseAbout();
    EXPECT_FALSE(requestWhileShown);
    EXPECT_FALSE(gAbout->dialog.isVisible());
    ASSERT_NE(gPrefs->request, nullptr) << "started once the box was gone";
    ASSERT_TRUE(win32sim::pumpUntil([] { return !gPrefs->request; }, 5s));
    const std::vector<vkctest::RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].line, "GET /check/currentversion.php?p=ORTX HTTP/1.1");

    const std::vector<win32sim::DialogShowing> update = showingsTitled("Update Orthix");
    ASSERT_EQ(update.size(), 1u);
    ASSERT_FALSE(update[0].labels.empty());
    EXPECT_EQ(update[0].labels[0], "Orthix update available: 16.1");
    EXPECT_EQ(aboutShownUnderUpdate, false);
    EXPECT_EQ(loopsAtUpdate, 1u) << "the update dialog's loop alone";
    quit();
    // Counted after quit, so a connection the plug-in had kept open past its end would show.
    EXPECT_EQ(server.openConnections(), 0);
}

// Both dialogs are made on first need: a session that never opens them pays nothing for them at start-up.
TEST_F(AboutBoxWithServer, NeitherDialogHasAWindowUntilItsFirstShowingWhichTheNextShowingReuses) {
    start();
    for (const char* title : {kTitle, kUpdateTitle}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(topLevelTitled(title), nullptr);
    }
    EXPECT_TRUE(gAbout->dialog.isEmpty());
    EXPECT_TRUE(gPrefs->updateDialog.isEmpty());
    EXPECT_TRUE(gPrefs->updateDialog.widgets().empty());

    std::vector<HWND> aboutShown;
    // Collects one handle per snap; equal handles in both showings mean the window was reused and
    // not rebuilt.
    win32sim::setSnapHandler([&](HWND window) { aboutShown.push_back(window); });
    for (int i = 0; i < 2; ++i) {
        win32sim::scriptDialog(kTitle, {"snap", "click:OK"});
        chooseAbout();
    }
    ASSERT_EQ(aboutShown.size(), 2u);
    EXPECT_EQ(aboutShown[0], aboutShown[1]) << "one box for both showings";
    EXPECT_EQ(topLevelTitled(kTitle), aboutShown[0]);
    EXPECT_EQ(gAbout->dialog.widgets().size(), 9u);
    EXPECT_EQ(topLevelTitled(kUpdateTitle), nullptr) << "the About box brings no update dialog";

    std::vector<HWND> updateShown;
    win32sim::setSnapHandler([&](HWND window) { updateShown.push_back(window); });
    for (int i = 0; i < 2; ++i) {
        win32sim::scriptDialog(kUpdateTitle, {"snap"});
        gPrefs->checkForUpdate(true);
        // Waits for the check to finish, so the second round does not begin while the first
        // request is still pending.
        ASSERT_TRUE(win32sim::pumpUntil([] { return !gPrefs->request; }, 5s));
    }
    ASSERT_EQ(updateShown.size(), 2u);
    EXPECT_EQ(updateShown[0], updateShown[1]) << "one dialog for both checks";
    EXPECT_EQ(topLevelTitled(kUpdateTitle), updateShown[0]);
    EXPECT_EQ(gPrefs->updateDialog.widgets().size(), 6u);
    quit();
}

TEST_F(AboutBoxWithServer, PreShutdownDestroysBothDialogsAndSavesOnceAndNoShowingBuildsThemAgain) {
    start();
    win32sim::scriptDialog(kTitle, {"click:Check for updates"});
    win32sim::scriptDialog(kUpdateTitle, {"click:Not Now"});
    chooseAbout();
    ASSERT_TRUE(win32sim::pumpUntil([] { return !gPrefs->request; }, 5s));
    ASSERT_EQ(showingsTitled(kUpdateTitle).size(), 1u);
    // Read after both dialogs have been used, so saves made up to here are not counted and the
    // broadcast alone has to add exactly one.
    const int saves = prefsMembers()["SaveCount"].get<int>();
    // Both handles are fetched before the broadcast, since the dialogs give up their native
    // windows during it and could not be asked afterwards.
    const HWND about = aboutWindow();
    const auto* updateNative = static_cast<CWnd*>(gPrefs->updateDialog.platformWindow());
    const HWND update = updateNative ? updateNative->GetSafeHwnd() : nullptr;
    // Without these two checks, the later ones for destroyed windows would also pass for windows
    // that had never existed.
    ASSERT_TRUE(IsWindow(about));
    ASSERT_TRUE(IsWindow(update));
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    EXPECT_FALSE(IsWindow(about));
    EXPECT_FALSE(IsWindow(update));
    // The notice takes away the dialogs but not the objects that own them, which are still read
    // below.
    ASSERT_NE(gAbout, nullptr);
    ASSERT_NE(gPrefs, nullptr);
    EXPECT_TRUE(gAbout->dialog.isEmpty());
    EXPECT_EQ(gAbout->dialog.platformWindow(), nullptr);
    EXPECT_TRUE(gPrefs->updateDialog.isEmpty());
    EXPECT_EQ(prefsMembers()["SaveCount"].get<int>(), saves + 1);

    // Asked for again before the plug-in's own shutdown, neither comes back.
    expectNoDialogAfterPreShutdown();
    EXPECT_EQ(host.send(plugin, "SP Interface", "Shutdown"), 0);
}

// Here no dialog was ever built, so the refusal cannot depend on one having been destroyed; the
// notice alone must be enough.
TEST_F(AboutBoxWithServer, DialogsNeverShownBeforePreShutdownAreNotBuiltAfterIt) {
    start();
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    expectNoDialogAfterPreShutdown();
    EXPECT_EQ(host.send(plugin, "SP Interface", "Shutdown"), 0);
}

} // namespace
