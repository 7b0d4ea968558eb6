// The host's document-wide matching, link updates, blending and clip groups as a plug-in calls them, read back
// through the model's inspectors.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostDocumentModel.h"
#include "HostTestSupport.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Default member initialisers run in declaration order, so the order of the fields matters: host
// comes first because the others are built from it, the document is opened before its current
// layer is read, and l0 needs layer0. A derived fixture's members are initialised after all of
// these and can use them.
class HostArtState : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("ArtState");
    const HostAIArtSuite* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    const HostAIMatchingArtSuite* matching = acquire<HostAIMatchingArtSuite>(host, "AI Matching Art Suite", 6);
    const HostAIMdMemorySuite* memory = acquire<HostAIMdMemorySuite>(host, "AI MdMemory Suite", 2);
    const HostAIBlendStyleSuite* blending = acquire<HostAIBlendStyleSuite>(host, "AI Blend Style Suite", 4);
    const HostAIGroupSuite* groups = acquire<HostAIGroupSuite>(host, "AI Group Suite", 4);
    HostDocumentRef doc = host.openDocument();
    HostLayerHandle layer0 = hs::currentLayer(host);
    HostArtHandle l0 = hs::layerGroupArt(host, layer0);

    // The suites are acquired during construction, so the check waits until here; a fatal failure
    // in SetUp keeps the test body from running and dereferencing a null suite.
    void SetUp() override { ASSERT_TRUE(art && matching && memory && blending && groups); }

    // Overwrites the whole attribute word, so the default 0 leaves the art unselected, and returns
    // the same handle so that a member can be created and labelled in one initialiser.
    HostArtHandle named(HostArtHandle a, const std::string& name, int32_t word = 0) {
        hs::setArtAttributes(host, a, {{"id", name}});
        hs::setArtWord(host, a, word);
        return a;
    }
};

// Layer 0 holds, front to back, P1 (selected path), P2 (path), G (selected group of selected P3), C (selected
// compound path of selected P4, P5); layer 1 holds sublayer S (its group art selected) with selected P6.
class HostMatching : public HostArtState {
protected:
    // Declaration order is also stacking order: each add lands behind what its parent already
    // holds, which gives the walk P1 P2 G P3 C P4 P5 P6 that the expected strings rely on. Moving
    // a member changes those strings.
    HostArtHandle p1 = named(hs::addPathData(host, l0, "M0 0 L1 1"), "P1", kHostArtSelected);
    HostArtHandle p2 = named(hs::addPathData(host, l0, "M0 0 L1 1"), "P2");
    HostArtHandle g = named(hs::addGroup(host, l0), "G", kHostArtSelected);
    HostArtHandle p3 = named(hs::addPathData(host, g, "M0 0 L1 1"), "P3", kHostArtSelected);
    HostArtHandle c = named(hs::addCompoundPath(host, l0), "C", kHostArtSelected);
    HostArtHandle p4 = named(hs::addPathData(host, c, "M0 0 L1 1"), "P4", kHostArtSelected);
    HostArtHandle p5 = named(hs::addPathData(host, c, "M0 0 L1 1"), "P5", kHostArtSelected);
    HostLayerHandle layer1 = hs::addLayer(host, doc);
    HostLayerHandle s = hs::addSublayer(host, layer1);
    // The sublayer's own group is named and selected on purpose: if layer groups were ever
    // matched, an S would turn up in the lists below.
    HostArtHandle sGroup = named(hs::layerGroupArt(host, s), "S", kHostArtSelected);
    HostArtHandle p6 = named(hs::addPathData(host, sGroup, "M0 0 L1 1"), "P6", kHostArtSelected);

    // The names of the art the entry answers, the block given back; "error n" when it fails.
    std::string names(const std::vector<HostMatchingSpec>& specs) {
        HostArtHandle* block = nullptr;
        int32_t count = -1;
        // An empty vector passes a count of 0, possibly with a null pointer, and that must
        // succeed; a null pointer with a count of 1 is refused in a later test.
        HostErr e = matching->getMatchingArt(specs.data(), uint16_t(specs.size()), &block, &count);
        // Returns without disposing, since a failed call hands out no block.
        if (e)
            return "error " + std::to_string(e);
        std::string text;
        for (int32_t i = 0; i < count; ++i)
            text += (i ? " " : "") + hosttest::artName(hs::artInfo(host, block[i]));
        // The caller owns the block. Disposal is expected to succeed for an empty answer too, and
        // the liveMatchingBlocks checks count on it.
        EXPECT_EQ(memory->disposeHandle(block), kHostNoErr);
        return text;
    }
};

} // namespace

TEST_F(HostMatching, FindsTheArtOfEveryLayerFromLayerZeroEachOnceInWalkOrder) {
    // A spec is an art type, a mask of attribute bits and the values those bits must have. {path,
    // 0x1, 0x1} takes selected paths and {path, 0x1, 0} takes only P2. Type -1 stands for any
    // type. Several specs are a union: adding {-1, 0x1, 0x1} to the path spec still lists each
    // path once, in walk order rather than spec order. No art carries 0x40, so that row is empty.
    struct Case {
        std::vector<HostMatchingSpec> specs;
        const char* expected;
    } const cases[] = {
        {{{kHostPathArt, 0x1, 0x1}}, "P1 P3 P4 P5 P6"},
        {{{kHostPathArt, 0x1, 0}}, "P2"},
        {{{kHostPathArt, 0x1, 0x1}, {kHostCompoundPathArt, 0x1, 0x1}}, "P1 P3 C P4 P5 P6"},
        {{{kHostPathArt, 0x1, 0x1}, {kHostGroupArt, 0x1, 0x1}}, "P1 G P3 P4 P5 P6"},
        {{{-1, 0x1, 0x1}}, "P1 G P3 C P4 P5 P6"},
        {{{kHostPathArt, 0x1, 0x1}, {-1, 0x1, 0x1}}, "P1 G P3 C P4 P5 P6"},
        {{{kHostPathArt, 0x40, 0x40}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(names(c.specs), c.expected);
    }
    EXPECT_EQ(hs::liveMatchingBlocks(host), 0u);
}

TEST_F(HostMatching, LogsTheSpecsAndFailsWithoutADocumentHandingOutNothing) {
    // Logging starts after the fixture has built its art, so the matching call is the first and
    // only entry.
    host.setCallLogEnabled(true);
    const HostMatchingSpec specs[] = {{kHostPathArt, 0x1, 0x1}, {kHostGroupArt, 0x1, 0x1}};
    HostArtHandle* block = nullptr;
    int32_t count = -1;
    ASSERT_EQ(matching->getMatchingArt(specs, 2, &block, &count), kHostNoErr);
    ASSERT_EQ(host.callLog().size(), 1u);
    // The comparison covers suite, version and entry number; the arguments are left out of it and
    // checked on their own.
    EXPECT_EQ(host.callLog()[0], (hs::HostCall{"AI Matching Art Suite", 6, 1}));
    // The spec count comes first, then type, mask and value for each spec: 2, then 2 0x1 0x1 for
    // the path and 1 0x1 0x1 for the group. The two out pointers are not logged.
    EXPECT_EQ(host.callLog()[0].args, (std::vector<hs::HostArg>{2, 2, 0x1, 0x1, 1, 0x1, 0x1}));
    EXPECT_EQ(memory->disposeHandle(block), kHostNoErr);

    EXPECT_EQ(matching->getMatchingArt(nullptr, 1, &block, &count), kHostBadParameterErr);
    // The last argument picks which call from here on fails. With 2, the first names() succeeds,
    // the second gets the error and the third works again.
    host.failEntry("AI Matching Art Suite", 6, 1, kHostOutOfMemoryErr, 2);
    // A mask of 0 tests no bits, so selected and unselected art both match.
    EXPECT_EQ(names({{-1, 0, 0}}), "P1 P2 G P3 C P4 P5 P6") << "a layer group never matches, a sublayer's neither";
    EXPECT_EQ(names({{-1, 0, 0}}), "error " + std::to_string(kHostOutOfMemoryErr));
    EXPECT_EQ(names({{kHostPathArt, 0x1, 0}}), "P2");
    EXPECT_EQ(hs::liveMatchingBlocks(host), 0u) << "a failed call hands out no block";

    ASSERT_TRUE(host.closeDocument(doc));
    // The host's address serves only as a recognisable non-null value and is never dereferenced;
    // with count at -1 it shows that a failed call writes neither output.
    block = reinterpret_cast<HostArtHandle*>(&host);
    count = -1;
    EXPECT_EQ(matching->getMatchingArt(specs, 2, &block, &count), kHostNoDocumentErr);
    EXPECT_EQ(block, reinterpret_cast<HostArtHandle*>(&host));
    EXPECT_EQ(count, -1);
    EXPECT_EQ(hs::liveMatchingBlocks(host), 0u);
}

TEST_F(HostMatching, AScriptedAnswerIsGivenOnceByEitherEntry) {
    // P1 is selected and the spec asks for unselected paths, so P1 twice can only come from the
    // script, which bypasses both matching and the removal of duplicates.
    hs::scriptMatchingAnswer(host, {p1, p1});
    const HostMatchingSpec spec{kHostPathArt, 0x1, 0};
    HostArtHandle* block = nullptr;
    int32_t count = -1;
    ASSERT_EQ(matching->getMatchingArt(&spec, 1, &block, &count), kHostNoErr);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(block[0], p1);
    EXPECT_EQ(block[1], p1);
    EXPECT_EQ(memory->disposeHandle(block), kHostNoErr);
    EXPECT_EQ(names({spec}), "P2") << "the script is spent";

    // Neither P6 nor P2 lies inside g, so the scripted answer also ignores the art the search
    // starts from.
    hs::scriptMatchingAnswer(host, {p6, p2});
    ASSERT_EQ(matching->getMatchingArtFromArt(g, &spec, 1, &block, &count), kHostNoErr);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(block[0], p6);
    EXPECT_EQ(block[1], p2);
    EXPECT_EQ(memory->disposeHandle(block), kHostNoErr);
    // An empty script is still an answer: without it this spec would list all eight pieces of art.
    hs::scriptMatchingAnswer(host, {});
    EXPECT_EQ(names({{-1, 0, 0}}), "");
}

TEST_F(HostArtState, LinkUpdatesReadTheChangedFlagOnceAndLogTheForce) {
    HostArtHandle placed = hs::addRectArt(host, l0, kHostPlacedArt, {0, 10, 10, 0});
    host.setCallLogEnabled(true);
    // Seeded with 7, which is neither answer, so reading 0 afterwards proves that the call wrote
    // it.
    HostBool changed = 7;
    ASSERT_EQ(art->updateArtLink(placed, 0, &changed), kHostNoErr);
    EXPECT_EQ(changed, 0);
    ASSERT_TRUE(hs::setArtLinkChanged(host, placed, true));
    ASSERT_EQ(art->updateArtLink(placed, 1, &changed), kHostNoErr);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(hs::artInfo(host, placed).linkChanged) << "read and cleared";
    // Forcing the update does not make it report a change; only the flag does, and the previous
    // call cleared it.
    ASSERT_EQ(art->updateArtLink(placed, 1, &changed), kHostNoErr);
    EXPECT_EQ(changed, 0);
    ASSERT_EQ(host.callLog().size(), 3u);
    EXPECT_EQ(host.callLog()[1].args, (std::vector<hs::HostArg>{placed, 1}));

    // The flag is set again so that the two failing calls below have something to lose: neither a
    // null output nor an injected error may consume it.
    hs::setArtLinkChanged(host, placed, true);
    EXPECT_EQ(art->updateArtLink(placed, 0, nullptr), kHostBadParameterErr);
    EXPECT_TRUE(hs::artInfo(host, placed).linkChanged);
    host.failEntry("AI Art Suite", 16, 18, kHostOutOfMemoryErr, 1);
    changed = 7;
    EXPECT_EQ(art->updateArtLink(placed, 0, &changed), kHostOutOfMemoryErr);
    EXPECT_EQ(changed, 7);
    EXPECT_TRUE(hs::artInfo(host, placed).linkChanged) << "a failed call clears nothing";
    ASSERT_EQ(art->disposeArt(placed), kHostNoErr);
    EXPECT_EQ(art->updateArtLink(placed, 0, &changed), kHostDeadHandleErr);
    EXPECT_EQ(changed, 7);
    // Only the call on the disposed art counts as a dead handle call; the null output and the
    // injected error do not.
    EXPECT_EQ(host.deadHandleCalls().size(), 1u);
}

TEST_F(HostArtState, BlendingSettersKeepWhatIsInRangeAndRefuseTheRest) {
    HostArtHandle p = hs::addPathData(host, l0, "M0 0 L1 1");
    EXPECT_EQ(blending->getBlendingMode(p), 0);
    EXPECT_EQ(blending->getOpacity(p), 1.0f);
    EXPECT_EQ(blending->getKnockout(p), 0);
    // Each setter is wrapped in a function so that it runs inside the loop, after the starting
    // values are restored. The rows probe both sides of each limit: modes 0 to 15, opacity 0 to 1,
    // knockout 0 to 2. NaN has its own row because it compares false with everything, so a test
    // for below 0 or above 1 would let it through.
    struct Case {
        const char* what;
        std::function<HostErr()> set;
        bool ok;
    } const cases[] = {
        {"mode 15", [&] { return blending->setBlendingMode(p, 15); }, true},
        {"mode 0", [&] { return blending->setBlendingMode(p, 0); }, true},
        {"mode 16", [&] { return blending->setBlendingMode(p, 16); }, false},
        {"mode -1", [&] { return blending->setBlendingMode(p, -1); }, false},
        {"opacity 0.3", [&] { return blending->setOpacity(p, 0.3f); }, true},
        {"opacity 0", [&] { return blending->setOpacity(p, 0.0f); }, true},
        {"opacity 1", [&] { return blending->setOpacity(p, 1.0f); }, true},
        {"opacity 1.7", [&] { return blending->setOpacity(p, 1.7f); }, false},
        {"opacity -0.2", [&] { return blending->setOpacity(p, -0.2f); }, false},
        {"opacity NaN", [&] { return blending->setOpacity(p, NAN); }, false},
        {"knockout 2", [&] { return blending->setKnockout(p, 2); }, true},
        {"knockout 3", [&] { return blending->setKnockout(p, 3); }, false},
        {"knockout -1", [&] { return blending->setKnockout(p, -1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting values 7, 0.5 and 1 differ from every refused value, so a setter that
        // stored its argument before refusing it would be caught.
        hs::setArtBlendMode(host, p, 7);
        hs::setArtOpacity(host, p, 0.5f);
        hs::setArtKnockout(host, p, 1);
        EXPECT_EQ(c.set(), c.ok ? kHostNoErr : kHostBadParameterErr);
        if (!c.ok) {
            hs::ArtInfo info = hs::artInfo(host, p);
            EXPECT_EQ(info.blendMode, 7);
            EXPECT_EQ(info.opacity, 0.5f);
            EXPECT_EQ(info.knockout, 1);
        }
    }
    // The loop checks only the return code of accepted values; here they are read back through the
    // suite's getters.
    ASSERT_EQ(blending->setBlendingMode(p, 15), kHostNoErr);
    ASSERT_EQ(blending->setOpacity(p, 0.3f), kHostNoErr);
    ASSERT_EQ(blending->setKnockout(p, 0), kHostNoErr);
    EXPECT_EQ(blending->getBlendingMode(p), 15);
    EXPECT_EQ(blending->getOpacity(p), 0.3f);
    EXPECT_EQ(blending->getKnockout(p), 0);
    // The model's helper has no range check, which lets the test plant a mode that the suite's
    // setter refuses.
    hs::setArtBlendMode(host, p, 16);
    EXPECT_EQ(blending->getBlendingMode(p), 16) << "the getter answers what the host holds";
}

TEST_F(HostArtState, InheritedKnockoutIsTheNearestAncestorsThatDoesNotInherit) {
    HostArtHandle outer = hs::addGroup(host, l0);
    HostArtHandle inner = hs::addGroup(host, outer);
    HostArtHandle p = hs::addPathData(host, inner, "M0 0 L1 1");
    // Knockout 2 means inherit. In {1, 2, 2, 1} the path and inner both inherit, so outer's 1 is
    // the answer; in {1, 0, 2, 0} inner's 0 ends the walk before outer is reached; in {0, 2, 1, 1}
    // the path's own 1 is used directly. When all inherit, the answer is 0.
    struct Case {
        int32_t outer, inner, own, expected;
    } const cases[] = {
        {1, 2, 2, 1}, {1, 0, 2, 0}, {0, 2, 1, 1}, {2, 2, 2, 0}, {1, 1, 0, 0},
    };
    // The layer group inherits too, so the {2, 2, 2} row runs through every ancestor without
    // finding a value.
    hs::setArtKnockout(host, l0, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outer) + " " + std::to_string(c.inner) + " " + std::to_string(c.own));
        hs::setArtKnockout(host, outer, c.outer);
        hs::setArtKnockout(host, inner, c.inner);
        hs::setArtKnockout(host, p, c.own);
        EXPECT_EQ(blending->getInheritedKnockout(p), c.expected);
        // The plain getter still gives the stored value, 2 included, without resolving it.
        EXPECT_EQ(blending->getKnockout(p), c.own);
    }
}

TEST_F(HostArtState, BlendingOfDeadArtReadsNeutralValuesAndIsCounted) {
    HostArtHandle p = hs::addPathData(host, l0, "M0 0 L1 1");
    // None of the stored values is neutral, so a later 0 or 1.0 cannot be mistaken for a value
    // read from the art.
    hs::setArtBlendMode(host, p, 3);
    hs::setArtOpacity(host, p, 0.25f);
    hs::setArtKnockout(host, p, 1);
    host.setCallLogEnabled(true);
    EXPECT_EQ(blending->getOpacity(p), 0.25f);
    host.failEntry("AI Blend Style Suite", 4, 2, kHostOutOfMemoryErr, 1);
    EXPECT_EQ(blending->getOpacity(p), 1.0f) << "a failing getter answers the neutral value";
    EXPECT_TRUE(host.deadHandleCalls().empty());

    ASSERT_EQ(art->disposeArt(p), kHostNoErr);
    EXPECT_EQ(blending->getBlendingMode(p), 0);
    EXPECT_EQ(blending->getOpacity(p), 1.0f);
    EXPECT_EQ(blending->getKnockout(p), 0);
    EXPECT_EQ(blending->getInheritedKnockout(p), 0);
    EXPECT_EQ(blending->setBlendingMode(p, 1), kHostDeadHandleErr);
    EXPECT_EQ(blending->setOpacity(p, 0.5f), kHostDeadHandleErr);
    EXPECT_EQ(blending->setKnockout(p, 1), kHostDeadHandleErr);
    ASSERT_EQ(host.deadHandleCalls().size(), 7u);
    // Entry numbers in the order of the calls above: the four getters 0, 2, 6 and 7, then the
    // setters 1, 3 and 8.
    const int entries[] = {0, 2, 6, 7, 1, 3, 8};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(host.deadHandleCalls()[i], (hs::HostCall{"AI Blend Style Suite", 4, entries[i]}));
        EXPECT_EQ(host.deadHandleCalls()[i].args.front(), hs::HostArg(p));
    }
    const std::vector<hs::HostCall>& log = host.callLog();
    // Guards the index below, since size() is unsigned and subtracting from a short log would wrap
    // round.
    ASSERT_GE(log.size(), 9u);
    // The last call was setKnockout, so the one before it is setOpacity, logged with its arguments
    // although it failed.
    EXPECT_EQ(log[log.size() - 2].args, (std::vector<hs::HostArg>{p, 0.5f}));
}

TEST_F(HostArtState, ClippingIsSetOnGroupsOnly) {
    HostArtHandle group = hs::addGroup(host, l0);
    HostArtHandle p = hs::addPathData(host, l0, "M0 0 L1 1");
    ASSERT_EQ(groups->setGroupClipped(group, 1), kHostNoErr);
    EXPECT_TRUE(hs::artInfo(host, group).clipped);
    // Starts at the opposite of the expected answer, so the getter has to write it.
    HostBool clipped = 0;
    ASSERT_EQ(groups->getGroupClipped(group, &clipped), kHostNoErr);
    EXPECT_EQ(clipped, 1);
    ASSERT_EQ(groups->setGroupClipped(group, 0), kHostNoErr);
    EXPECT_FALSE(hs::artInfo(host, group).clipped);
    EXPECT_EQ(groups->setGroupClipped(p, 1), kHostWrongArtTypeErr);
    EXPECT_FALSE(hs::artInfo(host, p).clipped);
    ASSERT_EQ(art->disposeArt(group), kHostNoErr);
    EXPECT_EQ(groups->setGroupClipped(group, 1), kHostDeadHandleErr);
    // The refusal for the wrong art type is not counted here, because the path was still alive.
    EXPECT_EQ(host.deadHandleCalls().size(), 1u);
}
