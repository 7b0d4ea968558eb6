/*
 * Checks how suites are acquired from the host, counted, and given back. The fixture puts a
 * recording table in front of the host's basic suite, so a test can compare the framework's own
 * counts with the requests that really reached the host. Suite objects of one name and version
 * share a count: the first acquisition asks the host and fills a global variable, and the last
 * release clears it. releaseAllSuites() gives back what is still held and deletes the listed
 * objects, which is why several tests create objects they never delete. The last tests check the
 * suite table itself without the plug-in fixture.
 */
#include "PluginFixture.h"

#include "HostBasicSuite.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipSuite.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkcaip__PluginGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using vkc::aip::Suite;
using vkc::aip::suiteSlot;

constexpr const char* kMenu = "AI Menu Suite";
constexpr const char* kBlocks = "SP Blocks Suite";
constexpr const char* kStrings = "AI Unicode String Suite";

// Stands between the framework and the host's basic suite to record what is asked of the host, in order.
struct RecordingBasicSuite {
    // Static because the basic suite holds plain function pointers, which carry no object to keep
    // this state in.
    static inline const HostBasicSuite* host = nullptr;
    static inline std::vector<std::string> calls;
    static HostErr acquire(const char* name, int32_t version, const void** suite) {
        // Logged before the call is passed on, so a request that the host refuses is recorded too.
        calls.push_back(std::string("acquire ") + name + " " + std::to_string(version));
        return host->acquireSuite(name, version, suite);
    }
    static HostErr release(const char* name, int32_t version) {
        calls.push_back(std::string("release ") + name + " " + std::to_string(version));
        return host->releaseSuite(name, version);
    }
};

class SuiteTest : public vkctest::PluginFixture {
protected:
    // The base class goes first, because the recording table must replace the basic suite once the
    // plug-in is set up. The list is cleared as well, so it holds only what the test itself
    // causes.
    void SetUp() override {
        PluginFixture::SetUp();
        RecordingBasicSuite::host = host.basicSuite();
        RecordingBasicSuite::calls.clear();
        recording_.acquireSuite = &RecordingBasicSuite::acquire;
        recording_.releaseSuite = &RecordingBasicSuite::release;
        vkc::aip::sSPBasic = &recording_;
    }
    // The host's own count for this plug-in, which stays at 1 however many Suite objects share the
    // suite.
    int hostCount(const char* name, int32_t version) { return host.acquisitionCount(pluginRef, name, version); }
    bool registered(const char* name, int32_t version) {
        return hostGlobals()->suiteRegistry.contains({name, version});
    }
    const std::vector<std::string>& hostCalls() { return RecordingBasicSuite::calls; }

private:
    HostBasicSuite recording_{};
};

TEST_F(SuiteTest, ASecondHolderCountsUpWithoutAskingTheHostAgain) {
    auto first = std::make_unique<Suite>(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    ASSERT_TRUE(first->acquire());
    EXPECT_EQ(vkc::aip::sAIMenu, host.suiteTable(kMenu, 10));
    EXPECT_EQ(first->get(), host.suiteTable(kMenu, 10));

    // A new object of the same name and version joins the existing registration, so it reads a
    // count of 1 before it has acquired anything itself.
    auto second = std::make_unique<Suite>(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    EXPECT_EQ(second->refCount(), 1) << "registering again keeps the count";
    ASSERT_TRUE(second->acquire());
    EXPECT_EQ(first->refCount(), 2);
    EXPECT_EQ(hostCount(kMenu, 10), 1);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"acquire AI Menu Suite 10"});
    // Only the object that made the first acquisition is listed; the second holder just raises the
    // count.
    EXPECT_EQ(hostGlobals()->suiteList.size(), 1u);

    // Only the last release reaches the host and clears the variable.
    EXPECT_TRUE(second->release());
    EXPECT_NE(vkc::aip::sAIMenu, nullptr);
    EXPECT_EQ(hostCount(kMenu, 10), 1);
    EXPECT_TRUE(first->release());
    EXPECT_EQ(vkc::aip::sAIMenu, nullptr);
    EXPECT_EQ(hostCount(kMenu, 10), 0);
    EXPECT_EQ(first->refCount(), 0);
    EXPECT_TRUE(hostGlobals()->suiteList.isEmpty());
    EXPECT_FALSE(first->release()) << "nothing left to release";
}

TEST_F(SuiteTest, ARefusedSuiteLeavesNoCountNoListEntryAndNoTable) {
    host.refuseSuite(kMenu, 10);
    Suite suite(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    EXPECT_FALSE(suite.acquire());
    EXPECT_EQ(suite.refCount(), 0);
    EXPECT_EQ(vkc::aip::sAIMenu, nullptr);
    EXPECT_TRUE(hostGlobals()->suiteList.isEmpty());
    EXPECT_EQ(hostCount(kMenu, 10), 0);

    // Through the call-site helper the registration goes too.
    host.refuseSuite(kBlocks, 2);
    // The helper creates its own object, so on refusal it has to undo the registration as well as
    // return null.
    EXPECT_EQ(vkc::aip::acquireSuite(vkc::aip::sSPBlocks), nullptr);
    EXPECT_FALSE(registered(kBlocks, 2));

    // Once the host grants it, the same object acquires normally.
    host.clearFailures();
    // A refusal is not remembered: the next acquire() asks the host again.
    EXPECT_TRUE(suite.acquire());
    EXPECT_EQ(suite.refCount(), 1);
    EXPECT_TRUE(suite.release());
}

TEST_F(SuiteTest, TheSweepReleasesEverythingInFirstAcquisitionOrder) {
    vkc::aip::releaseAllSuites(); // an empty sweep does nothing
    EXPECT_TRUE(hostCalls().empty());

    ASSERT_NE(vkc::aip::acquireSuite(vkc::aip::sAIUnicodeString), nullptr);
    ASSERT_NE(vkc::aip::acquireSuite(vkc::aip::sSPBlocks), nullptr);
    ASSERT_NE(vkc::aip::acquireSuite(vkc::aip::sAIMenu), nullptr);
    // Held twice: one listed object, count 2; the sweep must still give it back to the host.
    auto* again = new Suite(kBlocks, 2, suiteSlot(vkc::aip::sSPBlocks));
    ASSERT_TRUE(again->acquire());
    EXPECT_EQ(vkc::aip::acquireSuite(vkc::aip::sAIMenu), vkc::aip::sAIMenu) << "held: no new object";
    EXPECT_EQ(hostGlobals()->suiteList.size(), 3u);
    RecordingBasicSuite::calls.clear();

    vkc::aip::releaseAllSuites();
    // One release for each suite, in the order of first acquisition. The blocks suite had a count
    // of 2, but the host had granted it once and gets it back once.
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"release AI Unicode String Suite 7", "release SP Blocks Suite 2",
                                                     "release AI Menu Suite 10"}));
    EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 0);
    EXPECT_EQ(vkc::aip::sSPBlocks, nullptr);
    EXPECT_EQ(vkc::aip::sAIMenu, nullptr);
    EXPECT_TRUE(hostGlobals()->suiteList.isEmpty());
    EXPECT_TRUE(hostGlobals()->suiteRegistry.isEmpty());
    delete again; // unlisted and unregistered now: nothing more reaches the host
    EXPECT_EQ(hostCalls().size(), 3u);
}

TEST_F(SuiteTest, DestroyingOneOfTwoHoldersGivesTheSuiteBackToTheHost) {
    // Created with new and never deleted here, because the sweep deletes listed objects.
    auto* listed = new Suite(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    ASSERT_TRUE(listed->acquire());
    auto other = std::make_unique<Suite>(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    ASSERT_TRUE(other->acquire());
    // Destroying a holder is stronger than releasing it: the host gets the suite back and the
    // variable is cleared although the listed object still counted on it.
    other.reset();
    EXPECT_EQ(hostCount(kMenu, 10), 0);
    EXPECT_EQ(vkc::aip::sAIMenu, nullptr);
    EXPECT_FALSE(registered(kMenu, 10));
    vkc::aip::releaseAllSuites(); // still deletes the listed object, without a second release
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"acquire AI Menu Suite 10", "release AI Menu Suite 10"}));
}

TEST_F(SuiteTest, AHolderThatReleasesLastLeavesTheListedObjectToTheSweepOnce) {
    auto* listed = new Suite(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    ASSERT_TRUE(listed->acquire());
    Suite other(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    ASSERT_TRUE(other.acquire());
    // The listed object releases first and the count goes from 2 to 1, so it stays in the list.
    // The unlisted holder then makes the last release, which empties the variable but leaves the
    // list entry in place.
    EXPECT_TRUE(listed->release());
    EXPECT_TRUE(other.release());
    EXPECT_EQ(hostCount(kMenu, 10), 0);
    EXPECT_EQ(vkc::aip::sAIMenu, nullptr);

    // Acquired again through the object that is still listed: listed once, released once.
    ASSERT_TRUE(listed->acquire());
    // The entry left over from before is used again. A second entry for the same object would make
    // the sweep delete it twice.
    EXPECT_EQ(hostGlobals()->suiteList.size(), 1u);
    RecordingBasicSuite::calls.clear();
    vkc::aip::releaseAllSuites();
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"release AI Menu Suite 10"});
}

TEST_F(SuiteTest, ARecordOverTheBasicSuiteIsNeitherRegisteredNorCounted) {
    // A local variable serves as the slot, so the test can see that acquire and release leave it
    // alone. Both report success without asking the host or counting, since the basic suite is
    // what all other requests go through.
    const HostBasicSuite* basicVariable = vkc::aip::sSPBasic;
    Suite basic(kHostBasicSuiteName, 1, suiteSlot(basicVariable));
    EXPECT_TRUE(basic.acquire());
    EXPECT_TRUE(basic.release());
    EXPECT_EQ(basic.refCount(), 0);
    EXPECT_TRUE(hostGlobals()->suiteRegistry.isEmpty());
    EXPECT_EQ(basicVariable, vkc::aip::sSPBasic);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(SuiteTest, EqualityIsNameAndVersion) {
    Suite a(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    // A null slot is enough here, because equality looks only at name and version; the trailing
    // space in d makes a different name.
    Suite b(kMenu, 10, nullptr);
    Suite c(kMenu, 9, suiteSlot(vkc::aip::sAIMenu));
    Suite d("AI Menu Suite ", 10, suiteSlot(vkc::aip::sAIMenu));
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(&c));
    EXPECT_FALSE(a.isEqual(&d));
    EXPECT_FALSE(a.isEqual(nullptr));
    EXPECT_EQ(a.name(), kMenu);
    EXPECT_EQ(a.version(), 10);
}

TEST_F(SuiteTest, NothingIsAcquiredWithoutTheBasicSuiteOrThePluginObject) {
    vkc::aip::sSPBasic = nullptr;
    Suite early(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    EXPECT_FALSE(early.acquire());
    EXPECT_EQ(vkc::aip::sAIMenu, nullptr);

    // Called by hand to remove the plug-in object in mid-test. The test framework calls it again
    // after the body, so it has to stand being run twice.
    TearDown();
    Suite orphan(kMenu, 10, suiteSlot(vkc::aip::sAIMenu));
    // The basic suite is available again, so the absent plug-in object is the only reason left for
    // the next refusal.
    vkc::aip::sSPBasic = host.basicSuite();
    EXPECT_FALSE(orphan.acquire());
    EXPECT_EQ(orphan.refCount(), 0);
    EXPECT_EQ(hostCount(kMenu, 10), 0);
    vkc::aip::releaseAllSuites(); // without the plug-in object: nothing to do, nothing to crash on
    vkc::aip::sSPBasic = nullptr;
}

TEST_F(SuiteTest, TheDocumentSuiteVersionFollowsTheHostVersion) {
    // Only 24.2 gives 19. Its neighbours 24.1 and 25.0 both give 13, so the rule is an exact match
    // and not "24.2 or later".
    const std::vector<std::tuple<int, int, int32_t>> cases = {
        {16, 0, 13}, {23, 5, 13}, {24, 0, 13}, {24, 1, 13}, {24, 2, 19}, {25, 0, 13},
    };
    for (const auto& [major, minor, expected] : cases) {
        SCOPED_TRACE(std::to_string(major) + "." + std::to_string(minor));
        EXPECT_EQ(vkc::aip::documentSuiteVersionFor(major, minor), expected);
        host.setVersion(major, minor);
        EXPECT_EQ(vkc::aip::documentSuiteVersion(), expected);
        ASSERT_NE(vkc::aip::acquireDocumentSuite(), nullptr);
        EXPECT_EQ(hostCount("AI Document Suite", expected), 1);
        // The other of the two versions must not have been acquired as well, since both would fill
        // the same variable.
        EXPECT_EQ(hostCount("AI Document Suite", expected == 19 ? 13 : 19), 0);
        // Releasing inside the loop empties the shared variable, so the next row makes a new
        // request instead of finding the suite still held.
        vkc::aip::releaseAllSuites();
        EXPECT_EQ(vkc::aip::sAIDocument, nullptr);
    }
}

TEST(SuiteTable, ListsEverySuiteOnceWithTheDocumentSuiteInBothVersions) {
    const auto table = vkc::aip::suiteTable();
    EXPECT_EQ(table.size(), 159u);

    std::set<std::pair<std::string, int32_t>> pairs;
    std::set<const void**> variables;
    for (const auto& e : table) {
        EXPECT_TRUE(pairs.insert({e.name, e.version}).second) << e.name << " " << e.version;
        variables.insert(e.variable);
    }
    // One less than the 159 entries, because the two versions of the document suite share one
    // variable.
    EXPECT_EQ(variables.size(), 158u);

    auto find = [&](const std::string& name, int32_t version) -> const vkc::aip::SuiteTableEntry* {
        for (const auto& e : table)
            if (e.name == name && e.version == version)
                return &e;
        return nullptr;
    };
    const std::vector<std::tuple<const char*, int32_t, const void**>> spots = {
        {"SP Access Suite", 3, suiteSlot(vkc::aip::sSPAccess)},
        {"AI Isolation Mode", 3, suiteSlot(vkc::aip::sAIIsolationMode)},
        {"AI Art Suite", 16, suiteSlot(vkc::aip::sAIArt)},
        {"AIATE Paint Suite", 2, suiteSlot(vkc::aip::sAIATEPaint)},
        {"AI Unicode String Suite", 7, suiteSlot(vkc::aip::sAIUnicodeString)},
        {"AI Document Suite", 13, suiteSlot(vkc::aip::sAIDocument)},
        {"AI Document Suite", 19, suiteSlot(vkc::aip::sAIDocument)},
        {"ATE TextFrame Suite", 101, suiteSlot(vkc::aip::sATETextFrame)},
        {"ATE ArrayKashidaWidth Suite", 1, suiteSlot(vkc::aip::sATEArrayKashidaWidth)},
    };
    for (const auto& [name, version, variable] : spots) {
        SCOPED_TRACE(name);
        const auto* entry = find(name, version);
        // Stops the test when the entry is missing, before the next line would dereference null.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->variable, variable);
    }
}

TEST(SuiteTable, TheHostOffersEverySuiteInTheTable) {
    hostsim::Host host;
    for (const auto& e : vkc::aip::suiteTable())
        EXPECT_TRUE(host.offers(e.name, e.version)) << e.name << " " << e.version;
}

} // namespace
