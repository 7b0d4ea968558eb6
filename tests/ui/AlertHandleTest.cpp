// The core's alert and question in the plug-in's process: real alert windows, answered by the host's responder.
#include "UiFixture.h"
#include "vkcaipLocalizer.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreAlert.h"
#include "vkccoreBuiltinTexts.h"
#include "vkcpui__PluginGlobals.h"

#include "win32sim.h"
#include "win32sim_resource.h"

#include <gtest/gtest.h>

#include <algorithm>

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
};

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
