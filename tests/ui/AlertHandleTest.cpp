// The core's alert and question in the plug-in's process: real alert windows, answered by the host's responder.
#include "OnClick.h"
#include "UiFixture.h"
#include "vkcaipLocalizer.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreAlert.h"
#include "vkccoreBuiltinTexts.h"
#include "vkccoreButton.h"
#include "vkccoreCheckbox.h"
#include "vkccoreModalDialog.h"
#include "vkccorePanel.h"
#include "vkccoreTextField.h"
#include "vkcpui__PluginGlobals.h"

#include "win32sim.h"
#include "win32sim_dialogs.h"
#include "win32sim_input.h"
#include "win32sim_resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class AlertHandleTest : public vkctest::UiFixture {
protected:
    AlertHandleTest() { windowType = 0; }

    void SetUp() override {
        // The host's main window is there before any plug-in window, as on the host.
        host.mainWindow();
        UiFixture::SetUp();
        // The standard buttons' texts, as the plug-in's start-up registers them.
        if (hostGlobals() && !hostGlobals()->localizer) {
            hostGlobals()->localizer = new vkc::aip::Localizer();
            vkc::core::loadBuiltinTexts(hostGlobals()->localizer);
        }
        host.clearAlerts();
    }

    void TearDown() override {
        if (hostGlobals()) {
            delete hostGlobals()->localizer;
            hostGlobals()->localizer = nullptr;
        }
        host.clearAlerts();
        UiFixture::TearDown();
    }

    // The top-level window holding a widget's control: its dialog, or the host's frame of its panel.
    static HWND topLevelOf(const vkc::core::Widget& widget) {
        HWND top = vkctest::UiFixture::hwndOf(vkc::core::widgetImpl(widget));
        while (top != nullptr && (GetWindowLongW(top, GWL_STYLE) & WS_CHILD) != 0)
            top = GetParent(top);
        return top;
    }
};

// A plug-in's modal dialog answered in-process, by a script of its title or by its title answered as an alert's beside
// the host's: an alert its OK button's callback shows is answered and recorded like any other, and so is the dialog
// answered as an alert.
TEST_F(AlertHandleTest, AnAlertADialogsOKShowsIsRecordedHoweverTheTestAnswersTheDialog) {
    struct Case {
        const char* name;
        bool asAlert;
        std::vector<std::string> alertTitles; // host.alerts(), in order
        size_t showings;                      // win32sim::dialogShowings()
    } const cases[] = {
        {"scripted", false, {"Adobe Illustrator"}, 1},
        {"answered as an alert", true, {"Offset", "Adobe Illustrator"}, 0},
    };
    struct Restore {
        ~Restore() {
            win32sim::clearDialogScripts();
            win32sim::clearDialogShowings();
            win32sim::answerAlertsTitled("");
            win32sim::answerAlertsTitled("Adobe Illustrator");
        }
    } const restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearAlerts();
        win32sim::clearDialogShowings();
        if (c.asAlert)
            win32sim::answerAlertsTitled("Offset");
        else
            win32sim::scriptDialog("Offset", {"click:OK"});
        vkc::core::ModalDialog dialog("Offset", vkc::core::Size(300, 200));
        vkc::core::Button ok(vkc::core::Point(20, 20), "OK", 60);
        ok.setStyle(vkc::core::kDefaultButtonStyle);
        int oks = 0;
        ok.setClickCallback(vkctest::OnClick([&] {
            ++oks;
            vkc::core::alert("Offset done.");
            dialog.dismiss();
        }));
        ASSERT_TRUE(dialog.addWidget(ok));
        dialog.show();
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_EQ(oks, 1);
        std::vector<std::string> titles;
        for (const hostsim::HostAlert& alert : host.alerts())
            titles.push_back(alert.title);
        EXPECT_EQ(titles, c.alertTitles);
        ASSERT_FALSE(host.alerts().empty());
        EXPECT_EQ(host.alerts().back().message, "Offset done.");
        EXPECT_EQ(win32sim::dialogShowings().size(), c.showings);
        EXPECT_TRUE(win32sim::modalFaults().empty());
        win32sim::clearModalFaults();
    }
}

TEST_F(AlertHandleTest, AQuestionAnswersAsItWasClosed) {
    struct Case {
        const char* script;
        int32_t answer;
    } const cases[] = {
        {"No", 2}, {"Yes", 3}, {win32sim::kAlertEnter, 3}, {win32sim::kAlertEscape, 2}, {win32sim::kAlertCloseBox, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        host.clearAlerts();
        host.scriptAlertAnswers({c.script});
        EXPECT_EQ(vkc::core::question("Save the changes?", "Yes", "No"), c.answer);
        const std::vector<hostsim::HostAlert> alerts = host.alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].message, "Save the changes?");
        EXPECT_EQ(alerts[0].labels, (std::vector<std::string>{"Yes", "No"}));
    }
}

TEST_F(AlertHandleTest, AnAlertShowsItsMessageWithTheOKButtonAndReturnsWhenAnswered) {
    vkc::core::alert("Done.\r\nAll paths squared.");
    const std::vector<hostsim::HostAlert> expected{{"Adobe Illustrator", "Done.\nAll paths squared.", {"OK"}, "OK"}};
    EXPECT_EQ(host.alerts(), expected);
    EXPECT_EQ(uiGlobals()->modalDialogs.size(), 0u);

    // Switched off: nothing shows and a question answers as one that could not be shown.
    uiGlobals()->alertsEnabled() = false;
    host.clearAlerts();
    vkc::core::alert("Hidden");
    EXPECT_EQ(vkc::core::question("Hidden?", "Yes", "No"), 1);
    EXPECT_TRUE(host.alerts().empty());
    uiGlobals()->alertsEnabled() = true;
}

// An alert raised while the user types in a field, in a dialog (Enter runs its default button, which checks the text
// and alerts) or in a panel: once it is answered the focus is back in that field with its caret where it was, so
// the next keys land there, and the window is the active one again.
TEST_F(AlertHandleTest, TheFocusComesBackToTheFieldTheUserWasTypingInWhenTheAlertEnds) {
    using vkc::core::Point;
    using vkc::core::Size;
    struct After {
        bool active = false;
        bool fieldFocused = false;
    };
    struct Case {
        const char* name;
        std::function<std::string(After&)> run; // the field's text at the end
        std::string text;
    };
    const Case cases[] = {
        {"a modal dialog",
         [](After& after) {
             vkc::core::ModalDialog dialog("Interval", Size(240, 120));
             vkc::core::TextField days(Point(20, 20), "60", 60);
             vkc::core::Button check(Point(140, 80), "Check", 80);
             check.setStyle(vkc::core::kDefaultButtonStyle);
             check.setClickCallback(vkctest::OnClick([] { vkc::core::alert("Too many days."); }));
             EXPECT_TRUE(dialog.addWidget(days));
             EXPECT_TRUE(dialog.addWidget(check));
             win32sim::onModal([](HWND) { return win32sim::pressKey(VK_END), true; });
             win32sim::onModal([](HWND) { return win32sim::typeText("1"), true; });
             win32sim::onModal([](HWND) { return win32sim::pressKey(VK_RETURN), true; });
             win32sim::onModal([](HWND) { return win32sim::typeText("4"), true; });
             win32sim::onModal([&](HWND loop) {
                 after.active = GetActiveWindow() == loop;
                 after.fieldFocused = days.hasFocus();
                 return win32sim::pressKey(VK_ESCAPE), true;
             });
             dialog.show();
             EXPECT_EQ(win32sim::modalStepsLeft(), 0u);
             win32sim::clearModalSteps();
             return days.text();
         },
         "6014"},
        {"a panel",
         [](After& after) {
             vkc::core::Panel panel("Notes", Size(240, 120), false, false, vkc::core::ImageIDs());
             vkc::core::TextField note(Point(20, 20), "ab", 160);
             EXPECT_TRUE(panel.addWidget(note));
             panel.show();
             note.focus();
             win32sim::pressKey(VK_END);
             win32sim::typeText("c");
             win32sim::pumpMessages();
             vkc::core::alert("Note saved.");
             win32sim::typeText("d");
             win32sim::pumpMessages();
             const HWND top = topLevelOf(note);
             after.active = top != nullptr && GetActiveWindow() == top;
             after.fieldFocused = note.hasFocus();
             return note.text();
         },
         "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearAlerts();
        After after;
        EXPECT_EQ(c.run(after), c.text);
        EXPECT_TRUE(after.fieldFocused);
        EXPECT_TRUE(after.active);
        EXPECT_EQ(host.alerts().size(), 1u);
    }
}

// unfocus takes the focus from its own widget only. With the focus, the field hands it to the host's main window;
// in a dialog, where the main window is disabled, to the dialog itself, which keeps it through an alert. Without
// it, nothing moves: the focus stays where the user put it, through the alert too.
TEST_F(AlertHandleTest, UnfocusTakesTheFocusFromItsOwnWidgetOnly) {
    using vkc::core::Point;
    using vkc::core::Size;
    enum class Where { mainWindow, window, other };
    struct Case {
        const char* name;
        bool inDialog;
        bool fieldFocused; // else the check box has the focus
        Where expected;
    } const cases[] = {
        {"a panel's field with the focus", false, true, Where::mainWindow},
        {"a panel's field without it", false, false, Where::other},
        {"a dialog's field with the focus", true, true, Where::window},
        {"a dialog's field without it", true, false, Where::other},
    };
    const HWND mainWindow = host.mainWindow();
    ASSERT_NE(mainWindow, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::core::TextField field(Point(20, 20), "60", 60);
        vkc::core::Checkbox box(Point(20, 50), "Every day", 100, 1);
        HWND afterUnfocus = nullptr;
        HWND afterAlert = nullptr;
        HWND other = nullptr;
        const auto act = [&] {
            other = vkctest::UiFixture::hwndOf(vkc::core::widgetImpl(box));
            c.fieldFocused ? field.focus() : box.focus();
            field.unfocus();
            afterUnfocus = GetFocus();
            vkc::core::alert("Checks are off.");
            afterAlert = GetFocus();
        };
        HWND window = nullptr;
        if (c.inDialog) {
            vkc::core::ModalDialog dialog("Interval", Size(240, 120));
            EXPECT_TRUE(dialog.addWidget(field));
            EXPECT_TRUE(dialog.addWidget(box));
            win32sim::onModal([&](HWND loop) {
                window = loop;
                act();
                return win32sim::pressKey(VK_ESCAPE), true;
            });
            dialog.show();
            win32sim::clearModalSteps();
        } else {
            vkc::core::Panel panel("Notes", Size(240, 120), false, false, vkc::core::ImageIDs());
            EXPECT_TRUE(panel.addWidget(field));
            EXPECT_TRUE(panel.addWidget(box));
            panel.show();
            window = topLevelOf(field);
            act();
            win32sim::pumpMessages();
        }
        const HWND expected = c.expected == Where::mainWindow ? mainWindow
                              : c.expected == Where::window   ? window
                                                              : other;
        EXPECT_EQ(afterUnfocus, expected);
        if (c.inDialog) {
            EXPECT_EQ(afterAlert, expected) << "kept through the alert";
        }
    }
}

// Resources without the dialog template alerts are made from: another template only.
constexpr uint8_t kNoTemplate[] = {0};
const HostResourceEntry kOtherEntries[] = {{5, 21, nullptr, 1033, kNoTemplate, sizeof(kNoTemplate)}};
const HostResourceTable kWithoutTemplate = {1, kOtherEntries};

class MissingTemplateTest : public AlertHandleTest {
protected:
    MissingTemplateTest() { resources = &kWithoutTemplate; }
};

// Nothing can show; the call says so where it answers, the debugger output names what is missing, and the
// platform's record of missing templates (which hostsim reports) holds it.
TEST_F(MissingTemplateTest, AnAlertThatCannotBeMadeIsReported) {
    win32sim::clearDebugOutput();
    win32sim::clearMissingDialogTemplates();
    EXPECT_EQ(vkc::core::question("Save the changes?", "Yes", "No"), 1);
    vkc::core::alert("Done.");
    EXPECT_TRUE(host.alerts().empty());
    const std::vector<std::string> lines = win32sim::debugOutput();
    const std::string line = "vkc: no dialog template 20 in the plug-in's resources: the dialog cannot be shown; the "
                             "framework's template comes with vkc_resource_table(... WINDOW_RESOURCES)\n";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 2) << ::testing::PrintToString(lines);
    EXPECT_EQ(win32sim::missingDialogTemplates(), (std::vector<std::string>{"#20", "#20"}));
    win32sim::clearMissingDialogTemplates();
}

} // namespace
