// The end-of-run check as a library function, run the way a plug-in's in-process test fixture runs it: a baseline
// before the plug-in is added, the check after its work, each thing left named.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Host.h"
#include "HostAnnotatorSuites.h"
#include "HostEndOfRun.h"
#include "HostMenuSuite.h"
#include "HostNotifierSuite.h"
#include "HostTimerSuite.h"

namespace {

using hostsim::Host;

// Does nothing and reports success, so whatever the check finds comes from the calls a test makes
// itself.
HostErr quietMain(const char*, const char*, void*) {
    return kHostNoErr;
}

// A suite acquired through the basic suite for as long as it lives, as a plug-in holds one around its calls.
template <class Suite> struct Held {
    // The result of the acquire decides what happens later: after a refusal suite stays null,
    // which the destructor takes as nothing to give back.
    Held(Host& h, const char* n, int32_t v) : host(h), name(n), version(v) {
        const void* table = nullptr;
        if (host.basicSuite()->acquireSuite(name, version, &table) == kHostNoErr)
            suite = static_cast<const Suite*>(table);
    }
    // Gives back exactly one acquisition, and only if one was made. Without it each case below
    // that works through Held would also report an unreleased suite.
    ~Held() {
        if (suite)
            host.basicSuite()->releaseSuite(name, version);
    }
    // Used on an unnamed Held, the call runs while the suite is held; the temporary ends with the
    // full statement and releases it there.
    const Suite* operator->() const { return suite; }
    Host& host;
    const char* name;
    int32_t version;
    const Suite* suite = nullptr;
};

// Compares whole lines, so a finding with the right name but other wording does not count as
// found.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(HostEndOfRun, EachThingAnInProcessPluginLeavesIsFoundAndNamed) {
    struct Case {
        const char* kind;
        // Makes the thing; the second function takes it down again.
        std::function<std::function<void()>(Host&, HostPluginRef)> leave;
        const char* finding;
    };
    const Case cases[] = {
        {"a suite acquired",
         [](Host& host, HostPluginRef) {
             // Acquired directly, since a Held would release the suite at the end of its statement
             // and leave nothing to find.
             const void* table = nullptr;
             host.basicSuite()->acquireSuite("AI Timer Suite", 4, &table);
             // Holds the host by reference, so the function may run only while that iteration's
             // host is alive.
             return std::function<void()>([&host] { host.basicSuite()->releaseSuite("AI Timer Suite", 4); });
         },
         "the plug-in left 1 suite acquisition(s) unreleased"},
        {"a timer active",
         [](Host& host, HostPluginRef plugin) {
             HostTimerHandle timer = nullptr;
             // The suite is released again at the end of this statement while the timer stays
             // active, which keeps the two kinds of leftover apart.
             Held<HostAITimerSuite>(host, "AI Timer Suite", 4)->addTimer(plugin, "Blink", 10, &timer);
             // The handle is captured by value because the local variable is gone by the time the
             // take-down runs.
             return std::function<void()>(
                 [&host, timer] { Held<HostAITimerSuite>(host, "AI Timer Suite", 4)->setTimerActive(timer, 0); });
         },
         "the plug-in left its timer \"Blink\" active"},
        {"an annotator active",
         [](Host& host, HostPluginRef plugin) {
             HostAnnotatorHandle annotator = nullptr;
             Held<HostAIAnnotatorSuite>(host, "AI Annotator Suite", 5)->addAnnotator(plugin, "Ruler", &annotator);
             return std::function<void()>([&host, annotator] {
                 Held<HostAIAnnotatorSuite>(host, "AI Annotator Suite", 5)->setAnnotatorActive(annotator, 0);
             });
         },
         "the plug-in left its annotator \"Ruler\" active"},
        {"a notifier active",
         [](Host& host, HostPluginRef plugin) {
             HostNotifierHandle notifier = nullptr;
             Held<HostAINotifierSuite>(host, "AI Notifier Suite", 3)
                 ->addNotifier(plugin, "Watch", "AI Document Closed Notifier", &notifier);
             return std::function<void()>([&host, notifier] {
                 Held<HostAINotifierSuite>(host, "AI Notifier Suite", 3)->setNotifierActive(notifier, 0);
             });
         },
         "the plug-in left its notifier \"Watch\" active"},
        {"a menu item",
         [](Host& host, HostPluginRef plugin) {
             const HostMenuItemData data{"About", nullptr};
             HostMenuItemHandle item = nullptr;
             Held<HostAIMenuSuite>(host, "AI Menu Suite", 10)->addMenuItem(plugin, "Measure", &data, 0, &item);
             // The finding is about an item being in the menus, so the take-down removes the item,
             // where the three cases before switch theirs off.
             return std::function<void()>(
                 [&host, item] { Held<HostAIMenuSuite>(host, "AI Menu Suite", 10)->removeMenuItem(item); });
         },
         "the plug-in left its menu item \"Measure\" in the menus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new host for each case, so nothing one case leaves can appear among the findings of
        // the next.
        Host host;
        // Taken before the plug-in is added, so that what the plug-in brings is not counted as
        // having been there already.
        const hostsim::EndOfRunBaseline baseline = hostsim::takeEndOfRunBaseline(host);
        const HostPluginRef plugin = host.addInProcessPlugin("Fixture", &quietMain);
        const std::function<void()> takeDown = c.leave(host, plugin);
        hostsim::EndOfRunReport report = hostsim::checkEndOfRun(host, {plugin}, baseline);
        EXPECT_TRUE(contains(report.findings, c.finding)) << ::testing::PrintToString(report.findings);
        // The thing left must be the only finding. For the cases that use Held this also shows
        // that its acquisition was given back.
        EXPECT_EQ(report.findings.size(), 1u) << ::testing::PrintToString(report.findings);
        takeDown();
        // Checked against the same baseline: the report describes the host as it stands now, so a
        // finding disappears once its cause is taken down.
        report = hostsim::checkEndOfRun(host, {plugin}, baseline);
        EXPECT_TRUE(report.findings.empty()) << ::testing::PrintToString(report.findings);
    }
}

// A release of a suite the caller never acquired is refused and is itself a finding, naming the plug-in that made
// it: a count that would go below zero means a call was booked to the wrong plug-in, or released twice.
TEST(HostEndOfRun, AReleaseBelowZeroIsAFindingNamingItsPlugin) {
    Host host;
    const hostsim::EndOfRunBaseline baseline = hostsim::takeEndOfRunBaseline(host);
    const HostPluginRef first = host.addInProcessPlugin("First", &quietMain);
    const HostPluginRef second = host.addInProcessPlugin("Second", &quietMain);
    const void* table = nullptr;
    // Acquire and release name no plug-in, so the host books each call to the ambient one. It has
    // to be set before the call it is meant for.
    host.setAmbientPlugin(first);
    ASSERT_EQ(host.basicSuite()->acquireSuite("AI Menu Suite", 10, &table), kHostNoErr);
    host.setAmbientPlugin(second);
    // First holds this suite, but the release is booked to Second, whose own count is zero.
    EXPECT_NE(host.basicSuite()->releaseSuite("AI Menu Suite", 10), kHostNoErr);
    const hostsim::EndOfRunReport report = hostsim::checkEndOfRun(host, {first, second}, baseline);
    // First still has its one acquisition, so the refused release took nothing from it. With two
    // plug-ins checked, each finding carries the plug-in's name, which the single plug-in findings
    // above do without.
    EXPECT_EQ(report.findings,
              (std::vector<std::string>{"the plug-in \"First\" left 1 suite acquisition(s) unreleased",
                                        "the plug-in \"Second\" released \"AI Menu Suite\" 10 more often than it "
                                        "acquired it"}));
}

} // namespace
