// The entry point called directly: records the host would never send, pairs no table knows, and clients that fail.
#include "LifecycleSupport.h"

#include "HostEvents.h"
#include "HostMessageRecords.h"
#include "vkcaip__EventDispatcher.h"
#include "vkccoreAlert.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreMenuItem.h"
#include "vkccore__Callback.h"
#include "vkccore__IntPluginSubclass.h"
#include "vkcpuiBasePlugin.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutils__Callback.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

// Answers each request with not-found and leaves the out pointer alone. If the entry point ever
// took over the suite holding this function, the start-up at the end of the next test could
// acquire nothing and its count of held suites would stay at zero.
HostErr refuseAll(const char*, int32_t, const void**) {
    return kHostSuiteNotFoundErr;
}

TEST_F(Lifecycle, ANullCallerOrSelectorLeavesTheBasicSuiteTheHostGaveLast) {
    // A menu message before start-up makes no plug-in, yet it still hands over the host's basic
    // suite, which gives the global a known value before the bad calls.
    host.send(plugin, "AI Menu", "AI Go");
    ASSERT_EQ(vkc::aip::sSPBasic, host.basicSuite());
    HostBasicSuite other{};
    other.acquireSuite = &refuseAll;
    HostMessageData record{};
    record.self = plugin;
    record.basic = &other;
    // Both calls carry a complete record, so the null caller or selector is the only thing wrong
    // with them. Had either been taken, the check below would find the address of other.
    EXPECT_EQ(PluginMain(nullptr, "Startup", &record), 0);
    EXPECT_EQ(PluginMain("SP Interface", nullptr, &record), 0);
    EXPECT_EQ(vkc::aip::sSPBasic, host.basicSuite());
    // A null record carries no basic suite either, and makes nothing.
    EXPECT_EQ(PluginMain("SP Interface", "Startup", nullptr), 0);
    EXPECT_EQ(vkc::aip::sSPBasic, host.basicSuite());
    EXPECT_EQ(Plugin::instance(), nullptr);
    EXPECT_EQ(client.setups, 0);
    // Later acquisitions go to the host.
    host.send(plugin, "SP Interface", "Startup");
    EXPECT_GT(host.outstandingAcquisitions(plugin), 0);
}

TEST_F(Lifecycle, ANullRecordAfterStartupIsDispatchedWithoutHarm) {
    host.send(plugin, "SP Interface", "Startup");
    Plugin* started = Plugin::instance();
    ASSERT_NE(started, nullptr);
    // Drains the start-up lines, so the empty check at the end sees only what the two odd
    // notifications write.
    logLines();
    EXPECT_EQ(PluginMain("AI Notifier", "AI Notify", nullptr), 0);
    // A notification without a type name is not an application notification.
    HostNotifierMessage unnamed{};
    // The header is filled in and type stays null from the value initialisation, so the missing
    // name is the only fault.
    unnamed.header.basic = host.basicSuite();
    unnamed.header.self = plugin;
    EXPECT_EQ(PluginMain("AI Notifier", "AI Notify", &unnamed), 0);
    EXPECT_EQ(Plugin::instance(), started);
    EXPECT_FALSE(started->isPostStartingUp());
    EXPECT_FALSE(started->isPostStartedUp());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Lifecycle, APairNoTableKnowsReachesItsHostSideHandler) {
    host.send(plugin, "SP Interface", "Startup");
    ASSERT_NE(Plugin::instance(), nullptr);
    struct Seen {
        int runs = 0;
        void run() { ++runs; }
    } seen;
    // The handler goes to the dispatcher of the host-side object behind the facade, which exists
    // only after start-up. It holds the address of seen, so the pair must not be sent once this
    // body has ended.
    Plugin::instance()->object()->eventDispatcher()->registerHandler(
        "X Caller", "Y", new vkc::utils::__Callback<Seen>(&seen, &Seen::run));
    EXPECT_EQ(host.send(plugin, "X Caller", "Y"), 0);
    EXPECT_EQ(seen.runs, 1);
    // Same caller, other selector: both halves of the pair have to match, so the count stays at 1.
    host.send(plugin, "X Caller", "Z");
    EXPECT_EQ(seen.runs, 1);
}

TEST_F(Lifecycle, NoPluginReferenceMakesNoPluginAndAnUnreadNameSetsNone) {
    // self stays null while the basic suite is given, so only the missing plug-in reference can be
    // why nothing is made.
    HostMessageData record{};
    record.basic = host.basicSuite();
    EXPECT_EQ(PluginMain("SP Interface", "Startup", &record), 0);
    EXPECT_EQ(Plugin::instance(), nullptr);
    EXPECT_EQ(client.setups, 0);
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);

    // With entry 22 failing the name stays empty. Entry 23 is the one that stores a name at the
    // host, and the call log, switched on before the start-up, must show it was not called with
    // that empty name.
    host.failEntry("SP Plug-ins Suite", 5, 22, kHostBadParameterErr);
    host.setCallLogEnabled(true);
    host.send(plugin, "SP Interface", "Startup");
    ASSERT_NE(Plugin::instance(), nullptr);
    EXPECT_EQ(client.setups, 1);
    EXPECT_EQ(Plugin::instance()->name(), "");
    auto log = logLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Plugin locked"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "Setting plugin name"), log.end());
    EXPECT_EQ(std::count(host.callLog().begin(), host.callLog().end(), hostsim::HostCall{"SP Plug-ins Suite", 5, 23}),
              0);
    // A name that can't be read does not stop the start-up, unlike a name the host refuses to
    // store.
    EXPECT_TRUE(Plugin::instance()->isStartedUp());
}

TEST_F(Lifecycle, AThrowingMenuCallbackLeavesTheNextChoiceWorking) {
    host.send(plugin, "SP Interface", "Startup");
    ASSERT_NE(Plugin::instance(), nullptr);
    struct Thrower {
        int runs = 0;
        void run() {
            // Counted before the throw, so a failed run is still seen.
            ++runs;
            throw std::runtime_error("menu");
        }
    } thrower;
    vkc::core::MenuItem item(vkc::core::BuiltinMenuGroup(790), "Throws",
                             vkc::core::__Callback<Thrower>(&thrower, &Thrower::run));
    // Choosing needs the host's own handle, which is looked up by owner and text in the host's
    // list.
    HostMenuItemHandle handle = nullptr;
    for (const auto& info : hostsim::menuItems(host))
        if (info.owner == plugin && info.text == u"Throws")
            handle = info.handle;
    ASSERT_NE(handle, nullptr);
    // The exception must not travel into the host: it comes back as an error code. The second
    // choice has to reach the callback again, so runs goes from 0 to 1 to 2.
    EXPECT_EQ(hostsim::chooseMenuItem(host, handle), kHostCallbackFailedErr);
    EXPECT_EQ(hostsim::chooseMenuItem(host, handle), kHostCallbackFailedErr);
    EXPECT_EQ(thrower.runs, 2);
    // Removed while thrower is still alive, since the item's callback points at it.
    item.destroy();
}

TEST_F(Lifecycle, AQuestionWithAlertsOffOrNoPluginAnswersTheFirstButton) {
    // No plug-in exists yet, so there is no one to ask: the answer is 1, the first button, and the
    // alert after it returns quietly.
    EXPECT_EQ(vkc::core::question("Proceed?", "Yes", "No"), 1);
    vkc::core::alert("Nothing to show");
    host.send(plugin, "SP Interface", "Startup");
    vkc::pui::__PluginGlobals* ui = vkc::pui::BasePlugin::instance()->globals();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->alertsEnabled());
    // The accessor returns a reference, so this assignment changes the plug-in's own flag.
    ui->alertsEnabled() = false;
    EXPECT_EQ(vkc::core::question("Proceed?", "Yes", "No"), 1);
    vkc::core::alert("Nothing to show");
    EXPECT_TRUE(win32sim::debugOutput().empty());
    EXPECT_TRUE(host.alerts().empty());
}

// A message alert reaches the host's responder as one alert window: its title, the message with every line break made
// LF, and one button with the OK text of the host's interface language, which answers it.
TEST_F(Lifecycle, AMessageAlertHandsTheResponderItsTitleMessageAndLocalisedButton) {
    struct Case {
        const char* locale;
        const char* ok;
    } cases[] = {
        {"en_US", "OK"},
        {"zh_CN", "\xE7\xA1\xAE\xE5\xAE\x9A"},
    };
    host.send(plugin, "SP Interface", "Startup");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale changes while the same plug-in keeps running, so the button text has to be
        // looked up for each alert and not kept from start-up.
        host.setInterfaceLocale(c.locale);
        host.clearAlerts();
        // CR LF becomes one LF, a lone CR becomes one LF, and a plain LF stays. The tail "\n\r\n"
        // is therefore two breaks and gives two LFs.
        vkc::core::alert("First\r\nsecond\rthird\n\r\n");
        const std::vector<hostsim::HostAlert> expected{{"Adobe Illustrator", "First\nsecond\nthird\n\n", {c.ok}, c.ok}};
        EXPECT_EQ(host.alerts(), expected);
    }
    // A question shows its two buttons, the default first, and answers as the button chosen.
    host.clearAlerts();
    // The scripted answer is matched by button text: "No" is the second button, hence the 2 below.
    host.scriptAlertAnswers({"No"});
    EXPECT_EQ(vkc::core::question("Proceed?", "Yes", "No"), 2);
    const std::vector<hostsim::HostAlert> expected{{"Adobe Illustrator", "Proceed?", {"Yes", "No"}, "No"}};
    EXPECT_EQ(host.alerts(), expected);
}

} // namespace
