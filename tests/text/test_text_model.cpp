// The text object model over the simulated engine: one wrapper per host object shared by every handle, the suites
// the first text object acquires, null handles, refused suites, lists that fail part-way, and handles that outlive
// the plug-in.
#include "TextModelFixture.h"

#include "HostEvents.h"
#include "vkcATE.h"
#include "vkcaipHeldHandle.h"
#include "vkcaipSuites.h"
#include "vkcaipTextCharFeatures.h"
#include "vkcaipTextPara.h"
#include "vkcaipTextStory.h"
#include "vkcaipTextSuites.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__TextLists.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreCallback.h"
#include "vkccoreMenuItem.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextStory.h"
#include "win32sim.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace hs = hostsim;
using hs::TextEngineAudit;

// Follows wrappers of host text objects from creation to their last release and compares three
// records of them: the wrapper's refCount, the registry tables in the plug-in's globals, and the
// host's own audit of references. A public handle adds to the refCount, and the wrapper holds one
// host reference however many handles share it. Suites are acquired with the first text object, so
// a test that refuses one does so before asking for a range. Tests that leave a host reference
// behind on purpose check exactly what is left, then clear expectCleanAudit.
class TextModel : public vkctest::TextModelFixture {
protected:
    // The engine's suites as the host lists them, and the frame bridge first.
    static std::vector<std::pair<std::string, int32_t>> engineSuites() {
        // The frame bridge is entered by hand because its name lacks the "ATE " prefix that the
        // macro looks for. "AIATE Paint Suite" fails the prefix test too and stays out, which lets
        // the first test treat it as an extra.
        std::vector<std::pair<std::string, int32_t>> engine{{"AI Text Frame Suite", 3}};
#define TEXT_MODEL_ENGINE_SUITE(ident, name, version)                                                                  \
    if (std::string(name).rfind("ATE ", 0) == 0)                                                                       \
        engine.emplace_back(name, version);
        HOST_SUITE_LIST(TEXT_MODEL_ENGINE_SUITE)
#undef TEXT_MODEL_ENGINE_SUITE
        return engine;
    }
};

TEST_F(TextModel, TheFirstObjectAcquiresTheEngineSuitesOnceAndAKindItsOwnExtraSuite) {
    ATE::_Story* none = nullptr;
    EXPECT_EQ(vkc::aip::TextStory::getOrCreate(&none), nullptr);
    EXPECT_EQ(host.acquisitionCount(pluginRef, "ATE TextRange Suite", 1), 0) << "a null reference acquires nothing";

    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    const auto engine = engineSuites();
    // Pins the size, the bridge and 87 engine suites, so that a filter that matches too little
    // cannot let the loop below pass on a short list.
    ASSERT_EQ(engine.size(), 88u);
    int at101 = 0;
    for (const auto& [name, version] : engine) {
        SCOPED_TRACE(name);
        EXPECT_EQ(host.acquisitionCount(pluginRef, name, version), 1);
        at101 += version == 101;
    }
    EXPECT_EQ(at101, 8);
    EXPECT_EQ(host.acquisitionCount(pluginRef, "AIATE Paint Suite", 2), 0);

    // Counted while r0 lives. The second range has to leave the number alone, and the features may
    // raise it by one.
    const int before = host.outstandingAcquisitions(pluginRef);
    auto again = frameRange(A1);
    EXPECT_EQ(host.outstandingAcquisitions(pluginRef), before) << "a second object acquires nothing";
    std::unique_ptr<vkc::core::TextCharFeatures> features(r0->uniqueCharFeatures());
    ASSERT_TRUE(features);
    EXPECT_EQ(host.acquisitionCount(pluginRef, "AIATE Paint Suite", 2), 1);
    EXPECT_EQ(host.outstandingAcquisitions(pluginRef), before + 1) << "only the features' own extra suite";
}

TEST_F(TextModel, HandlesOfOneHostObjectShareOneWrapperAndTheHostCountsItOnce) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    std::unique_ptr<vkc::core::TextStory> s1(r0->story());
    ASSERT_TRUE(s1);
    // Taken with one story handle alive. The second handle must leave the audit's text the same,
    // although the wrapper's own count goes to 2.
    const TextEngineAudit withOne = hs::textEngineAudit(host);
    std::unique_ptr<vkc::core::TextStory> again(r0->story());
    ASSERT_TRUE(again);
    EXPECT_TRUE(*s1 == *again && !(*s1 != *again));
    EXPECT_EQ(s1->wrapper(), again->wrapper());
    EXPECT_EQ(s1->wrapper()->refCount, 2);
    EXPECT_EQ(hs::describe(hs::textEngineAudit(host)), hs::describe(withOne)) << "no second host reference";
    s1.reset();
    again.reset();
    EXPECT_TRUE(textGlobals()->textStoryTable.isEmpty());
}

TEST_F(TextModel, NullHandlesAssignmentAndCopies) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    // wrapper() lends the pointer without adding a reference: the count is still 1, and the test
    // does not release it.
    vkc::aip::TextRange* shared = r0->wrapper();
    ASSERT_EQ(shared->refCount, 1);

    vkc::core::TextRange null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(std::unique_ptr<ATE::ITextRange>(null.ateObject()), nullptr);
    EXPECT_TRUE(null == vkc::core::TextRange());
    EXPECT_TRUE(null != *r0);
    EXPECT_FALSE(*r0 == null);

    // Self-assignment with a single reference is the hard case. Releasing the old wrapper before
    // taking the new one would end the very object being assigned.
    vkc::core::TextRange& self = *r0;
    *r0 = self;
    EXPECT_EQ(r0->wrapper(), shared);
    EXPECT_EQ(shared->refCount, 1) << "assigning a handle to itself changes nothing";

    vkc::core::TextRange copy(*r0);
    EXPECT_TRUE(copy == *r0);
    EXPECT_EQ(shared->refCount, 2);
    // Through the common virtual assignment, as a client holding base-typed references would.
    vkc::core::__TextHandle<vkc::core::TextRange, vkc::aip::TextRange, ATE::ITextRange>& base = copy;
    base = null;
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(shared->refCount, 1) << "a null handle assigned releases the old wrapper";

    std::unique_ptr<ATE::ITextRange> object(r0->ateObject());
    ASSERT_TRUE(object);
    // The object holds a host reference of its own, so ref stays good after the last handle has
    // ended the wrapper.
    ATE::_TextRange* ref = vkc::aip::heldHandle(object.get());
    r0.reset();
    EXPECT_TRUE(textGlobals()->textRangeTable.isEmpty()) << "the last handle ends the wrapper";
    // The table is empty at this point, so the lookup finds nothing and a second wrapper is built
    // for the same host object.
    vkc::aip::TextRange* fresh = vkc::aip::TextRange::getOrCreate(&ref);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->refCount, 1) << "the same reference again gets a new wrapper";
    fresh->release();
}

TEST_F(TextModel, WithoutAPluginObjectNothingIsWrapped) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    std::unique_ptr<ATE::ITextRange> object(r0->ateObject());
    ATE::_TextRange* ref = vkc::aip::heldHandle(object.get());
    r0.reset();
    // From here ref is just a pointer value that the test holds no reference for. getOrCreate has
    // to stop at the missing plug-in object and return null.
    object.reset();
    ASSERT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
    ASSERT_EQ(vkc::aip::__PluginAccess::instance(), nullptr);
    EXPECT_EQ(vkc::aip::TextRange::getOrCreate(&ref), nullptr);
    // A companion made now walks nothing: there is no basic suite to ask.
    host.setCallLogEnabled(true);
    host.clearCallLog();
    {
        vkc::aip::TextArt companion(nullptr, false);
        EXPECT_EQ(companion.textRange(), nullptr);
    }
    EXPECT_TRUE(host.callLog().empty());
}

TEST_F(TextModel, ARangeKeptPastShutdownIsReleasedWithoutCallsAndTheAuditNamesIt) {
    auto kept = frameRange(A1);
    ASSERT_TRUE(kept);
    ASSERT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
    EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 0);
    startLog();
    // The suites went back at shutdown, so the wrapper has no way to tell the engine. It ends
    // silently, and its one reference shows up in the audit as held.
    kept.reset();
    EXPECT_TRUE(host.callLog().empty());
    const TextEngineAudit audit = hs::textEngineAudit(host);
    ASSERT_EQ(audit.held.size(), 1u) << hs::describe(audit);
    EXPECT_EQ(audit.held[0].count, 1);
    EXPECT_TRUE(audit.overReleases.empty());
    EXPECT_TRUE(audit.deadCalls.empty());
    expectCleanAudit = false;
}

TEST_F(TextModel, RefusedSuitesGiveEmptyResultsNotCrashes) {
    // Refused before the first range is made, since the suites are acquired at that moment and
    // held from then on.
    host.refuseSuite("ATE Paragraph Suite", 1);
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    const std::vector<vkc::core::TextPara*> paragraphs = r0->paragraphs();
    EXPECT_TRUE(paragraphs.empty()) << "every paragraph reads as null";
    // Drops the range's own reference, so that the audit shows the two paragraphs and nothing
    // else.
    r0.reset();
    // The two paragraphs handed out cannot be given back without their suite; nothing else is left.
    const TextEngineAudit audit = hs::textEngineAudit(host);
    ASSERT_EQ(audit.held.size(), 2u) << hs::describe(audit);
    for (const auto& held : audit.held)
        EXPECT_EQ(held.count, 1) << held.kind;
    EXPECT_TRUE(audit.overReleases.empty() && audit.deadCalls.empty()) << hs::describe(audit);
    expectCleanAudit = false;
}

TEST_F(TextModel, ARefusedRangeSuiteGivesNoRange) {
    host.refuseSuite("ATE TextRange Suite", 1);
    EXPECT_EQ(frameRange(A1), nullptr);
    // The frame's range was handed out and cannot be given back without its suite: exactly that one is left.
    const TextEngineAudit audit = hs::textEngineAudit(host);
    ASSERT_EQ(audit.held.size(), 1u) << hs::describe(audit);
    expectCleanAudit = false;
}

TEST_F(TextModel, AListFailingPartWayReleasesWhatItGathered) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    // The final 2 lets the first call through and fails the second. One paragraph is already
    // gathered when the exception comes, and its wrapper must be released on the way out.
    host.failEntry("ATE ParagraphsIterator Suite", 1, 10, kHostBadParameterErr, 2);
    try {
        r0->paragraphs();
        ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& e) {
        EXPECT_EQ(e.errorCode, kHostBadParameterErr);
    }
    EXPECT_TRUE(textGlobals()->textParaTable.isEmpty()) << "the first paragraph's wrapper went";
    r0.reset();
    const TextEngineAudit audit = hs::textEngineAudit(host);
    EXPECT_TRUE(audit.clean()) << hs::describe(audit);
}

TEST_F(TextModel, AFailingCallLeavesTheHandleUsableAndEndsAHostMessageTold) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    // Entry 7 is the one size() reaches. The engine's code has to arrive unchanged in the
    // exception's errorCode.
    host.failEntry("ATE TextRange Suite", 1, 7, 0x1234);
    try {
        r0->size();
        ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& e) {
        EXPECT_EQ(e.errorCode, 0x1234);
    }
    host.clearFailures();
    // 11 characters, one CR and 11 more: the failed call left the handle and its range as they
    // were.
    EXPECT_EQ(r0->size(), 23);

    // Inside a menu callback the exception ends the message: the host hears of the failure, the debugger output names
    // the engine's error, and the text stays.
    struct Edit : vkc::core::Callback {
        // Borrowed from r0, which has to outlive the menu item. The counter below is a pointer as
        // well, so that every clone adds to the test's own variable.
        vkc::core::TextRange* range;
        int* runs;
        Edit(vkc::core::TextRange* r, int* n) : range(r), runs(n) {}
        void execute() override {
            ++*runs;
            // Fails on entry 40, set up below, and throws, so size() on the next line is not
            // reached.
            range->insertAfter("!");
            range->size();
        }
        Callback* clone() const override { return new Edit(*this); }
    };
    int runs = 0;
    // The Edit passed here is a temporary that is gone after this statement; what runs later is a
    // copy made through clone().
    vkc::core::MenuItem item(vkc::core::BuiltinMenuGroup(10), "Edit text", Edit(r0.get(), &runs));
    host.failEntry("ATE TextRange Suite", 1, 40, 0x1234);
    const std::vector<hs::MenuItemInfo> items = hs::menuItems(host);
    ASSERT_FALSE(items.empty());
    // Emptied just before the choice, so that the single line expected below can come from this
    // callback alone.
    win32sim::clearDebugOutput();
    EXPECT_EQ(hs::chooseMenuItem(host, items.back().handle), kHostCallbackFailedErr);
    EXPECT_EQ(runs, 1);
    const std::vector<std::string> output = win32sim::debugOutput();
    ASSERT_EQ(output.size(), 1u);
    // Finding the text at position 0 makes this a prefix test: suite, selector and exception type
    // are fixed, the message after them is not.
    EXPECT_EQ(output[0].rfind("Plug-in callback failed on \"AI Menu\"/\"AI Go\": ATE::Exception: ", 0), 0u)
        << output[0];
    host.clearFailures();
    EXPECT_EQ(r0->contents("\n"), "Hello world\nSecond line") << "the engine is unchanged";
    EXPECT_EQ(r0->size(), 23);
}

TEST_F(TextModel, ContentsKeepsToItsBufferWhateverTheCountsSay) {
    struct Case {
        const char* name;
        int32_t size;
        int32_t written;
        std::string expected;
    };
    const Case cases[] = {
        {"as asked", 4, 4, "abcd"},
        {"fewer", 4, 2, "ab"},
        {"more than the size: clamped", 4, 9, "abcd"},
        {"a negative count: nothing", 4, -3, ""},
        {"a negative size reads as empty", -5, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, as the room asked for is at least 0. A callback that was not called
        // would therefore show in the last check.
        int32_t room = -1;
        const std::string text = vkc::aip::__textContents(
            c.size,
            [&](char16_t* buffer, int32_t largest) {
                room = largest;
                const std::u16string source = u"abcdefghij";
                // Fills the whole buffer whatever count is reported. With 4 asked and 2 reported
                // it holds "abcd", and the result must still be "ab"; with 9 reported the text
                // must stop at the 4 that were filled.
                for (int32_t i = 0; i < largest; ++i)
                    buffer[i] = source[size_t(i)];
                return c.written;
            },
            "\n");
        EXPECT_EQ(text, c.expected);
        // The buffer offered follows the size, not the later count: 4 gives 4, and -5 gives 0.
        EXPECT_EQ(room, std::max(c.size, 0));
    }
}

} // namespace
