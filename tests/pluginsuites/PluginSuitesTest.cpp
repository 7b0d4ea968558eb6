/*
 * Checks the simulated host's plug-in suites by calling them through their function tables, as a
 * plug-in would. Each test acquires a table by name and version, calls its entries, and then reads
 * the host's own record to see that the call had its effect. Several tests also inject an error
 * with failEntry and check what the caller gets back. The fixture builds a new host and one
 * in-process plug-in for each test, so counts and stored values start fresh.
 */
#include <gtest/gtest.h>

#include "Host.h"

#include <string>
#include <vector>

namespace {

using hostsim::Host;

class PluginSuites : public ::testing::Test {
protected:
    // The cast is unchecked, so S must be the table type that belongs to this name and version. A
    // failed acquire is only recorded by EXPECT_EQ and does not stop the test.
    template <class S> const S* acquire(const char* name, int32_t version) {
        const void* table = nullptr;
        EXPECT_EQ(host.basicSuite()->acquireSuite(name, version, &table), kHostNoErr) << name;
        return static_cast<const S*>(table);
    }

    // Must stay declared before plugin: members are initialised in declaration order, and plugin's
    // initialiser calls the host.
    Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Suites");
};

TEST_F(PluginSuites, OptionWordStartsAtZeroAndKeepsWhatIsSet) {
    auto* suite = acquire<HostAIPluginSuite>("AI Plugin Suite", 4);
    // Starts at -1 so that the 0 expected below can only have been written by the call.
    int32_t options = -1;
    ASSERT_EQ(suite->getPluginOptions(plugin, &options), kHostNoErr);
    EXPECT_EQ(options, 0);
    ASSERT_EQ(suite->setPluginOptions(plugin, 6), kHostNoErr);
    ASSERT_EQ(suite->getPluginOptions(plugin, &options), kHostNoErr);
    EXPECT_EQ(options, 6);
    EXPECT_EQ(host.pluginOptions(plugin), 6);
    EXPECT_EQ(suite->getPluginOptions(nullptr, &options), kHostDeadHandleErr);

    // Entry 1 of this table is the setter. The forced error must come back to the caller and leave
    // the stored 6 alone, although 1 was passed.
    host.failEntry("AI Plugin Suite", 4, 1, kHostBadParameterErr);
    EXPECT_EQ(suite->setPluginOptions(plugin, 1), kHostBadParameterErr);
    EXPECT_EQ(host.pluginOptions(plugin), 6);
}

TEST_F(PluginSuites, UndoCountsCallsAndAcceptsOnlyTheThreeKinds) {
    auto* suite = acquire<HostAIUndoSuite>("AI Undo Suite", 6);
    EXPECT_EQ(suite->undoChanges(), kHostNoErr);
    EXPECT_EQ(suite->undoChanges(), kHostNoErr);
    EXPECT_EQ(host.undoCount(), 2);
    struct Case {
        int32_t kind;
        bool accepted;
    };
    // 3 and -1 lie just outside the accepted range on either side. The list checked afterwards
    // shows that refused kinds are not recorded.
    for (Case c : {Case{0, true}, {1, true}, {2, true}, {3, false}, {-1, false}})
        EXPECT_EQ(suite->setUndoKind(c.kind) == kHostNoErr, c.accepted) << c.kind;
    EXPECT_EQ(host.undoKinds(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(PluginSuites, CursorSnapAnswersTheViewTestAndRecordsEachControlText) {
    auto* suite = acquire<HostAICursorSnapSuite>("AI Cursor Snap Suite", 4);
    EXPECT_EQ(suite->viewSnaps(nullptr), 1);
    host.setSnapViewTest(false);
    EXPECT_EQ(suite->viewSnaps(nullptr), 0);

    HostRealPoint given{3, 4}, out{0, 0};
    // With no snap result set, the given point comes back unchanged; once setSnapResult has been
    // called, its point is returned instead. The control text is recorded both times, even when it
    // is empty.
    ASSERT_EQ(suite->trackPoint(nullptr, &given, nullptr, "AFG", &out), kHostNoErr);
    EXPECT_EQ(out.h, 3);
    EXPECT_EQ(out.v, 4);
    host.setSnapResult(HostRealPoint{7, 8});
    ASSERT_EQ(suite->trackPoint(nullptr, &given, nullptr, "", &out), kHostNoErr);
    EXPECT_EQ(out.h, 7);
    EXPECT_EQ(out.v, 8);
    EXPECT_EQ(host.snapControls(), (std::vector<std::string>{"AFG", ""}));

    host.failEntry("AI Cursor Snap Suite", 4, 0, kHostBadParameterErr);
    // viewSnaps returns an answer and not an error code, so an injected failure shows as 0.
    // Turning the view test back on first means that the 0 can only come from the failure.
    host.setSnapViewTest(true);
    EXPECT_EQ(suite->viewSnaps(nullptr), 0);
}

TEST_F(PluginSuites, PluginGroupRecordsEveryArgumentAndGivesDistinctGroups) {
    auto* suite = acquire<HostAIPluginGroupSuite>("AI Plugin Group Suite", 5);
    HostPluginGroupData data{1, 0, "Described"};
    HostPluginGroupHandle first = nullptr, second = nullptr;
    ASSERT_EQ(suite->addPluginGroup(plugin, "Group", &data, 0x1000, &first), kHostNoErr);
    // Uses the same data as the first group, so the handles must differ for each call and not for
    // each description.
    ASSERT_EQ(suite->addPluginGroup(plugin, "Other", &data, 0, &second), kHostNoErr);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second);
    ASSERT_EQ(host.pluginGroups().size(), 2u);
    const auto& g = host.pluginGroups()[0];
    EXPECT_EQ(g.plugin, plugin);
    EXPECT_EQ(g.name, "Group");
    EXPECT_EQ(g.major, 1);
    EXPECT_EQ(g.minor, 0);
    EXPECT_EQ(g.description, "Described");
    EXPECT_EQ(g.options, 0x1000);
    EXPECT_EQ(suite->addPluginGroup(plugin, nullptr, &data, 0, &first), kHostBadParameterErr);
}

TEST_F(PluginSuites, BooleanPreferenceIsStoredUnderANullPrefixAsTheEmptySection) {
    auto* suite = acquire<HostAIPreferenceSuite>("AI Preference Suite", 5);
    // Starts as true, the opposite of what is stored, so the later false proves that the lookup
    // wrote it.
    bool value = true;
    EXPECT_FALSE(host.booleanPreference("", "AiFastExit", &value));
    ASSERT_EQ(suite->putBooleanPreference(nullptr, "AiFastExit", 0), kHostNoErr);
    ASSERT_TRUE(host.booleanPreference("", "AiFastExit", &value));
    EXPECT_FALSE(value);
    EXPECT_EQ(suite->putBooleanPreference("p", nullptr, 1), kHostBadParameterErr);
}

TEST_F(PluginSuites, AccessReferencesCountTheLockAndAreGivenBackOnce) {
    auto* suite = acquire<HostSPAccessSuite>("SP Access Suite", 3);
    HostAccessRef first = nullptr, second = nullptr;
    ASSERT_EQ(suite->acquirePluginAccess(plugin, &first), kHostNoErr);
    ASSERT_EQ(suite->acquirePluginAccess(plugin, &second), kHostNoErr);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(host.lockCount(plugin), 2);
    // With the lock count at 2 the host must refuse to unload, and the plug-in stays usable for
    // the rows below.
    EXPECT_FALSE(host.unload(plugin)) << "a locked plug-in stays";

    struct Release {
        HostAccessRef access;
        HostErr result;
        int locks;
    };
    // The rows depend on their order, as each one starts from the count the previous one left. A
    // null and a made-up reference leave it at 2, first takes it to 1, first again is dead and
    // changes nothing, and second takes it to 0.
    for (Release r : {Release{nullptr, kHostDeadHandleErr, 2},
                      {reinterpret_cast<HostAccessRef>(uintptr_t(8)), kHostDeadHandleErr, 2},
                      {first, kHostNoErr, 1},
                      {first, kHostDeadHandleErr, 1},
                      {second, kHostNoErr, 0}}) {
        EXPECT_EQ(suite->releasePluginAccess(r.access), r.result);
        EXPECT_EQ(host.lockCount(plugin), r.locks);
    }

    host.failEntry("SP Access Suite", 3, 0, kHostBadParameterErr);
    HostAccessRef refused = nullptr;
    EXPECT_EQ(suite->acquirePluginAccess(plugin, &refused), kHostBadParameterErr);
    // A refused acquire must not take a lock; a count left at 1 would block the unload below.
    EXPECT_EQ(host.lockCount(plugin), 0);
    host.clearFailures();
    // The injected failure is cleared and the suite given back before the last unload, which has
    // to succeed now that no lock is held.
    host.basicSuite()->releaseSuite("SP Access Suite", 3);
    EXPECT_TRUE(host.unload(plugin));
}

} // namespace
