// The host-version notice and the switch that keeps the plug-in off on other hosts, read from the host's own
// preferences; the help colour.
#include "AppSession.h"
#include "WindowPictures.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__PluginGlobals.h"

#include "qzGlobals.h"

#include <algorithm>
#include <optional>

namespace {

using apptest::AppSession;

constexpr char kPrefix[] = "QzOrthix-16";
// On a host other than version 16 a missing value brings the warning and becomes 1, a value of 1
// keeps the warning away, and 2 keeps the plug-in off. On version 16 even 2 has no effect.
constexpr char kLaunched[] = "launchedThisVersion";

constexpr char kWelcome[] = "Welcome to Orthix! \n\nPlugin successfully installed. Click the title image in the "
                            "plugin's About Box to visit the web site for support.";

// Only the major version enters the text, so a host of version 24.1 is named as 24.
std::string warning(int major) {
    return "The Orthix plugin was built for Adobe Illustrator version 16; you are running version " +
           std::to_string(major) +
           ". You may remove it from the plugins folder if it fails to function properly. It is recommended that you "
           "download the correct version of this plugin at:\nhttps://quazel.example/downloads";
}

class Notices : public AppSession {
protected:
    // No preferences file is written ahead of start(), so a life on an empty data folder shows the
    // welcome.
    Notices() { firstStart = true; }
    // An absent preference stays apart from a stored 0, which the cases need to tell "nothing
    // written" from a value.
    std::optional<int32_t> launched() const {
        int32_t value = 0;
        if (!host.integerPreference(kPrefix, kLaunched, &value))
            return std::nullopt;
        return value;
    }
    // Handlers of "AI Document Closed Notifier" in the running life: the framework's own, which forgets the closed
    // document's records, and the application's when it works.
    static size_t documentClosedHandlers() {
        const vkc::core::__PluginGlobals* globals = vkc::core::__pluginGlobals();
        const vkc::core::__IntDispatcherData* data = globals ? globals->dispatcherData : nullptr;
        if (!data)
            return 0;
        // 210 is the number in the subscription to the closed notifier. A missing or null list
        // counts as no handlers.
        const auto it = data->notifierCopies.find(210);
        return it == data->notifierCopies.end() || !it->second ? 0 : it->second->size();
    }
};

// Each row is a complete life on the same host. Preferences, version and refusals are set before
// start(), because the plug-in decides during start-up whether it works.
TEST_F(Notices, TheHostsVersionAndTheFlagDecideWhetherThePluginWorks) {
    struct Case {
        int major;
        int minor;
        std::optional<int32_t> flag;
        std::optional<int32_t> after;
        bool enabled;
        bool warned;
        bool runtimeRefused = false; // the host's version cannot be read
    };
    const Case cases[] = {
        {16, 0, std::nullopt, std::nullopt, true, false}, // the version built for: neither read nor written
        {16, 0, 2, 2, true, false},
        {25, 0, std::nullopt, 1, true, true}, // warned once
        {25, 0, 1, 1, true, false},
        {24, 1, std::nullopt, 1, true, true},
        {25, 0, 2, 2, false, false}, // the user keeps it off here
        // An unknown version is no version: nothing shown, nothing stored, the switch not read.
        {25, 0, std::nullopt, std::nullopt, true, false, true},
        {25, 0, 2, 2, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << " flag " << c.flag.value_or(-1)
                                        << (c.runtimeRefused ? " runtime refused" : ""));
        host.clearPreferences();
        if (c.flag)
            host.setIntegerPreference(kPrefix, kLaunched, *c.flag);
        host.setRealPreference("Qz", "HelpColorR", 0.5);
        host.setVersion(c.major, c.minor);
        host.clearFailures();
        if (c.runtimeRefused)
            host.refuseSuite("AI Runtime Suite", 11);
        host.setCallLogEnabled(true);
        // Emptied just before start(), so the check for version 16 below sees no calls of an
        // earlier row or of the set-up.
        host.clearCallLog();
        start();
        EXPECT_EQ(launched(), c.after);
        EXPECT_EQ(gGlobals.enabled, c.enabled);
        EXPECT_EQ(gGlobals.helpColor.r, c.enabled ? 0.5 : 0.0) << "the help colour is read only when enabled";
        EXPECT_EQ(ownItems().empty(), !c.enabled);
        // When the plug-in is kept off, only the framework's own handler is left, which makes one
        // instead of two.
        EXPECT_EQ(documentClosedHandlers(), c.enabled ? 2u : 1u);
        if (c.major == 16) {
            for (const hostsim::HostCall& call : host.callLog())
                EXPECT_FALSE(call.suite == "AI Preference Suite" && (call.entry == 2 || call.entry == 3))
                    << hostsim::describe(call);
        }
        quit();
        // Looked at after quit(), so that a folder made as late as shutdown would be noticed too.
        EXPECT_EQ(std::filesystem::exists(base.path("Quazel")), c.enabled);
        std::vector<std::string> expected;
        // The order matters, as the lists are compared whole: version 25 without a flag gives
        // warning and welcome, version 25 with flag 2 gives neither.
        if (c.warned)
            expected.push_back(warning(c.major));
        if (c.enabled)
            expected.push_back(kWelcome); // a fresh data folder each time
        EXPECT_EQ(takeAlerts(), expected);
        // Without this the next row would find the data of this one and would no longer be a first
        // run.
        std::filesystem::remove_all(base.path("Quazel"));
    }
}

// The first start on another host: the warning, then the welcome, each a window of its own as the user sees it.
TEST_F(Notices, OnAnotherHostTheWarningThenTheWelcomeShowAsAlertWindows) {
    host.setVersion(25, 0);
    {
        // Has to exist before start(), during which both alerts come up.
        const apptest::AlertWindows windows(2);
        start();
        windows.expectShown({warning(25), kWelcome});
    }
    EXPECT_EQ(launched(), 1);
    // The host's own list holds the same two messages; taking them also keeps TearDown from
    // reporting them.
    EXPECT_EQ(takeAlerts(), (std::vector<std::string>{warning(25), kWelcome}));
    quit();
}

TEST_F(Notices, TheHelpColourTakesTheChannelsTheHostHas) {
    struct Case {
        std::vector<std::pair<const char*, double>> channels;
        double r, g, b, a;
    };
    // A channel the host lacks is 0, except the opacity, which is 1. In the last row HelpColorO
    // sets a to 0.75 while r, not given, stays 0.
    const Case cases[] = {
        {{}, 0, 0, 0, 1},
        {{{"HelpColorR", 0.5}}, 0.5, 0, 0, 1},
        {{{"HelpColorG", 0.25}, {"HelpColorB", 1.0}, {"HelpColorO", 0.75}}, 0, 0.25, 1.0, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels.size());
        host.clearPreferences();
        for (const auto& [name, value] : c.channels)
            host.setRealPreference("Qz", name, value);
        start();
        // The welcome of a first run is not the subject here, but left untaken it would fail the
        // test in TearDown.
        takeAlerts();
        EXPECT_DOUBLE_EQ(gGlobals.helpColor.r, c.r);
        EXPECT_DOUBLE_EQ(gGlobals.helpColor.g, c.g);
        EXPECT_DOUBLE_EQ(gGlobals.helpColor.b, c.b);
        EXPECT_DOUBLE_EQ(gGlobals.helpColor.a, c.a);
        // Ends the life within the loop, since the next row's start() demands that none is
        // running.
        quit();
    }
}

// Owned objects are shared between copies, while flags and points are separate in each copy, so
// clearing one record must not change the other's.
TEST(GlobalsRecord, CopiesShareTheOwnedObjectsAndClearingLetsGoOfThemOnce) {
    struct Counted : qzGlobals::Owned {
        explicit Counted(int& gone) : gone_(gone) {}
        ~Counted() override { ++gone_; }
        int& gone_;
    };
    // Declared outside the block, because the counter is still written when the records go and is
    // read after that.
    int gone = 0;
    {
        qzGlobals first;
        first.owned.push_back(std::make_shared<Counted>(gone));
        first.listFlags[1] = true;
        first.morePoints[2] = vkc::core::ArtboardPoint(3, 4);
        qzGlobals second;
        // Assigned to an existing record, so it is the assignment that is tried and not the copy
        // constructor.
        second = first;
        first.clearLists();
        EXPECT_EQ(gone, 0) << "the copy still holds it";
        EXPECT_FALSE(first.listFlags[1]);
        EXPECT_TRUE(second.listFlags[1]);
        second.clearLists();
        // The second record held the last reference, so the object goes at this point and not at
        // the end of the block.
        EXPECT_EQ(gone, 1);
        second.clearPoints();
        EXPECT_EQ(second.morePoints[2], vkc::core::ArtboardPoint());
        // Neither clearing the first record's lists nor clearing the second's points has touched
        // the first's point.
        EXPECT_EQ(first.morePoints[2], vkc::core::ArtboardPoint(3, 4));
    }
    // Still 1 after both records are gone: the object was destroyed a single time.
    EXPECT_EQ(gone, 1);
}

} // namespace
