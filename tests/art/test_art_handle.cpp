// The public art handle over the simulated host's art trees: shared records with their facades, the neutral answers
// of empty handles, attributes one bit at a time, disposal of children, the walk over siblings, the artboards an art
// meets, children and document art found by what they match, and the layer and artboard handles it hands out.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
// test_path_segments.cpp holds the replacements.
#define VKC_TEST_ALLOCATOR_COUNTERS_ONLY
#include "ReplacedAllocator.h"
#include "vkcaipArt.h"
#include "vkcaipSuite.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreArt.h"
#include "vkccoreArtIterator.h"
#include "vkccoreArtboard.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreCustomArt.h"
#include "vkccoreLayer.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccorePathArt.h"
#include "vkccoreTextArt.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;
using vkc::core::Art;
using vkc::core::ArtAttribute;
using vkc::core::MatchArtSpec;
using ArtPtr = std::unique_ptr<Art>;

constexpr const char* kArtSuite = "AI Art Suite";
// The error the simulated host is told to return when a test makes one of its entries fail.
constexpr HostErr kRefused = hostErrCode("NOPE");

// Ground for the art handle tests: a document whose first layer's group art serves as the
// container for new art, helpers that read the call log and the host's art, and a teardown that
// looks for leaks and for calls on dead handles.
class ArtHandleTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor because googletest runs SetUp after it, so the base's SetUp already
    // sees the flag.
    ArtHandleTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        topGroup = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
        ASSERT_NE(topGroup, nullptr);
    }
    // Each test in this file that uses the fixture is also checked here: a matching block not
    // given back, a record still registered, or a disposed art passed to the host fails the test
    // even when its own expectations held.
    void TearDown() override {
        EXPECT_EQ(hostsim::liveMatchingBlocks(host), 0u) << "matching blocks left at the host";
        EXPECT_TRUE(coreGlobals()->artRegistry.isEmpty()) << "art records left registered";
        EXPECT_TRUE(coreGlobals()->layerRegistry.isEmpty()) << "layer records left registered";
        EXPECT_TRUE(coreGlobals()->artboardRegistry.isEmpty()) << "artboard records left registered";
        for (const HostCall& call : host.deadHandleCalls())
            ADD_FAILURE() << "given a dead handle: " << hostsim::describe(call);
        PluginFixture::TearDown();
    }

    // A handle made the way getters make them: from a new host-side art.
    ArtPtr wrap(HostArtHandle art) { return vkc::core::wrapArt(new vkc::aip::Art(art)); }

    // Matches suite and entry and leaves the version out. The calls are returned as copies, so
    // their arguments can still be read after the log has been cleared.
    std::vector<HostCall> calls(const std::string& suite, int32_t entry) const {
        std::vector<HostCall> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == suite && call.entry == entry)
                found.push_back(call);
        return found;
    }
    // Clears as well as enables, so calls made while the test prepared its art are not counted.
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }
    // The default is a closed triangle with three segments, enough where a test needs some path
    // and its shape does not matter.
    HostArtHandle path(HostArtHandle container, const std::string& data = "M0 0 L10 0 L10 10 Z") {
        return hostsim::addPathData(host, container, data);
    }
    // Read from the host's own model at each call, not through the handle under test, so a handle
    // that kept a stale word would be caught.
    int32_t word(HostArtHandle art) const { return hostsim::artInfo(host, art).word; }
    size_t registered() const { return coreGlobals()->artRegistry.size(); }

    HostDocumentRef document = nullptr;
    HostArtHandle topGroup = nullptr;
};

// ---- records

TEST_F(ArtHandleTest, AnEmptyHandleAnswersNeutrallyAndHasItsOwnFacades) {
    startLog();
    // An art without a host object. Its answers are fixed neutral values, such as an opacity of
    // 1.0, empty bounds and false for a disposal, and no record enters the registry.
    Art art;
    EXPECT_TRUE(art.isEmpty());
    EXPECT_EQ(art.handle(), nullptr);
    EXPECT_EQ(art.artType(), vkc::core::kArtTypeNone);
    EXPECT_EQ(art.opacity(), 1.0);
    EXPECT_EQ(art.bounds(), vkc::core::ArtboardRect());
    EXPECT_EQ(art.parent(), nullptr);
    EXPECT_TRUE(art.artboards().empty());
    EXPECT_EQ(art.bestArtboard(), nullptr);
    EXPECT_FALSE(art.disposeChildren());
    EXPECT_TRUE(art.matchingChildren({MatchArtSpec(-1, 0, 10)}).empty());
    EXPECT_TRUE(art.iterator().atEnd());
    ASSERT_NE(art.customArt(), nullptr);
    ASSERT_NE(art.textArt(), nullptr);
    EXPECT_FALSE(art.textArt()->owned());
    EXPECT_EQ(registered(), 0u);
    // Just the basic suite may appear in the log, because the facades acquire the suites they need
    // through it. A call to an art suite would mean that an empty handle had asked the host about
    // a null art.
    for (const HostCall& call : host.callLog())
        EXPECT_EQ(call.suite, "SP Basic Suite") << "only the facades' suites are acquired: " << hostsim::describe(call);

    Art other;
    EXPECT_TRUE(art == other);
    EXPECT_FALSE(art != other);
    // Two empty handles compare equal but do not share facades, unlike two handles of one host
    // art.
    EXPECT_NE(art.customArt(), other.customArt());
}

TEST_F(ArtHandleTest, GettersOfOneHostArtShareOneRecordUntilTheLastHandleGoes) {
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    const HostArtHandle p = path(g);
    ArtPtr group = wrap(g);
    // Two separate getter calls, each making a new host-side object for the same path. The second
    // has to find the record the first one opened, which the equal facade and record pointers
    // show.
    ArtPtr first = group->firstChild();
    ArtPtr again = group->firstChild();
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->handle(), p);
    EXPECT_TRUE(*first == *again);
    EXPECT_EQ(first->customArt(), again->customArt()) << "one record, one set of facades";
    EXPECT_EQ(first->customArt()->record(), again->customArt()->record());
    // One record for the group and one for the path, although three handles exist.
    EXPECT_EQ(registered(), 2u);

    ArtPtr parent = first->parent();
    EXPECT_TRUE(*parent == *group);
    EXPECT_FALSE(*parent == *first);
    EXPECT_TRUE(*parent != *first);

    // Copying adds a holder to the record. The two original handles can then go and the record
    // stays until the copy lets go of it as well.
    Art copy(*first);
    first.reset();
    again.reset();
    EXPECT_EQ(registered(), 2u) << "a copy still holds the path's record";
    // Assigning the group over the last handle of the path releases the path's record, so the
    // count falls from 2 to 1.
    copy = *group;
    EXPECT_EQ(registered(), 1u);
    EXPECT_TRUE(copy == *group);
}

// A handle over a host art makes each facade when it is first asked for, and only then: a command that asks each of
// many paths for its path facade makes one object per path. Every handle of the record lends the same one, and the
// suites the facades need are held from the handle's making on, asked or not.
TEST_F(ArtHandleTest, EachFacadeIsMadeOnItsFirstUseAndLentByEveryHandleOfTheRecord) {
    // The counters come from a replaced allocator. Where it is not replaced, the count would stay
    // 0 and the expectation of one allocation would fail for no reason in the handle.
    if (!VKC_TEST_REPLACES_ALLOCATOR)
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    struct Case {
        const char* what;
        // The getters return pointers to different classes. Reducing them to const void* lets one
        // table hold them and is enough for comparing identity.
        const void* (*facade)(const Art&);
        const char* suite;
        int32_t version;
    };
    const Case cases[] = {
        {"custom", [](const Art& a) -> const void* { return a.customArt(); }, "AI Plugin Group Suite", 5},
        {"mask", [](const Art& a) -> const void* { return a.maskArt(); }, "AI Mask Suite", 4},
        {"mesh", [](const Art& a) -> const void* { return a.meshArt(); }, "AI Mesh Suite", 5},
        {"path", [](const Art& a) -> const void* { return a.pathArt(); }, "AI Paint Style Suite", 8},
        {"placed", [](const Art& a) -> const void* { return a.placedArt(); }, "AI Placed Suite", 7},
        {"raster", [](const Art& a) -> const void* { return a.rasterArt(); }, "AI Raster Suite", 9},
        {"text", [](const Art& a) -> const void* { return a.textArt(); }, "AI Text Frame Suite", 3},
    };
    const HostArtHandle p = path(topGroup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArtPtr art = wrap(p);
        // A second handle of the same record. Asking it for the facade must give the object made
        // through the first handle, without another allocation.
        ArtPtr twin = wrap(p);
        EXPECT_GT(host.acquisitionCount(pluginRef, c.suite, c.version), 0) << "held before the facade is made";
        // The counter is reset directly before the call and read directly after it, so what
        // googletest or the making of the handles allocates does not count.
        vkctest::tAllocations = 0;
        vkctest::tCountAllocations = true;
        const void* first = c.facade(*art);
        const int firstAllocations = vkctest::tAllocations;
        vkctest::tAllocations = 0;
        const void* again = c.facade(*twin);
        const int againAllocations = vkctest::tAllocations;
        // Switched off before the expectations, because a failing one allocates for its message.
        vkctest::tCountAllocations = false;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(again, first);
        EXPECT_EQ(firstAllocations, 1) << "made on the first call, alone";
        EXPECT_EQ(againAllocations, 0);
    }
}

TEST_F(ArtHandleTest, WithoutARegistryTheHandleIsEmptyAndTheArtStaysTheCallers) {
    const HostArtHandle p = path(topGroup);
    detachCoreGlobals();
    // Two pointers to one object: given is passed by address and would be set to null if the
    // handle took the object, while impl keeps it reachable for the comparison and the delete
    // below.
    auto* impl = new vkc::aip::Art(p);
    vkc::aip::Art* given = impl;
    // Held by pointer so that the test decides when the handle goes: it has to outlive the
    // detached phase and be destroyed once the registry is attached again.
    auto art = std::make_unique<Art>(&given);
    EXPECT_EQ(given, impl) << "left with the caller";
    EXPECT_TRUE(art->isEmpty());
    // This differs from a plain empty handle, which has facades of its own. A caller that works
    // without a registry has to expect null from these getters.
    EXPECT_EQ(art->customArt(), nullptr) << "a record made without a registry has no facades";
    EXPECT_EQ(art->textArt(), nullptr);
    delete impl;
    // A release without a registry keeps the record; with one back, the last handle frees it.
    reattachCoreGlobals();
    art.reset();
}

TEST_F(ArtHandleTest, MakingAHandleHoldsTheSuitesOfItsOwnHostCalls) {
    ArtPtr art = wrap(path(topGroup));
    for (const char* suite :
         {"AI Blend Style Suite", "AI Group Suite", "AI Plugin Group Suite", "AI Symbol Suite", "AI Text Frame Suite",
          "AI Mask Suite", "AI Mesh Suite", "AI Placed Suite", "AI Raster Suite"}) {
        SCOPED_TRACE(suite);
        // Looks into the list of suites the plug-in holds at this moment, right after the handle
        // was made and before a facade or a host call was asked for.
        const auto& held = hostGlobals()->suiteList;
        EXPECT_TRUE(
            std::any_of(held.begin(), held.end(), [&](const vkc::aip::Suite* s) { return s->name() == suite; }));
    }
}

// ---- attributes

TEST_F(ArtHandleTest, SetAttributesWritesNineBitsInOrderAndKeepsTheHostsOwn) {
    const HostArtHandle p = path(topGroup);
    ArtPtr art = wrap(p);
    startLog();
    // 0x7FF has eleven bits set. 0x100 and 0x200 have no host bit that may be written, which
    // leaves the nine masks expected below.
    art->setAttributes(ArtAttribute(0x7FF));
    std::vector<int64_t> masks;
    for (const HostCall& call : calls(kArtSuite, 8)) {
        ASSERT_EQ(call.args.size(), 3u);
        EXPECT_EQ(call.args[0], HostArg(p));
        // The second argument is the mask of host bits the call may change. Each call carries a
        // single bit, so the other bits of the art's word stay as they are.
        masks.push_back(std::stoll(call.args[1].text()));
    }
    // The order is part of the expectation, and it is not by value: 0x8 is sent before 0x2 and
    // 0x4.
    EXPECT_EQ(masks, (std::vector<int64_t>{0x1, 0x8, 0x2, 0x4, 0x10, 0x20, 0x1000, 0x10000, 0x40000}));
    EXPECT_EQ(word(p) & (0x200 | 0x400 | 0x800), 0) << "0x100, 0x200 and 0x800 map to host bits never written";

    // Bits missing from the argument are cleared and not skipped: after the full set, writing 0
    // brings the whole word back to 0.
    art->setAttributes(ArtAttribute(0));
    EXPECT_EQ(word(p), 0);
}

TEST_F(ArtHandleTest, AttributesAskEachOfTheTwelveBitsAlone) {
    const HostArtHandle p = path(topGroup);
    ASSERT_TRUE(hostsim::setArtWord(host, p, kHostArtSelected | kHostArtLocked));
    ArtPtr art = wrap(p);
    startLog();
    EXPECT_EQ(art->attributes(), ArtAttribute(vkc::core::kArtSelected | vkc::core::kArtLocked));
    // The attributes are gathered by one host query per bit, twelve in all, so reading them for
    // many arts costs twelve calls for each.
    EXPECT_EQ(calls(kArtSuite, 7).size(), 12u);

    ASSERT_TRUE(hostsim::setArtWord(host, p, kHostArtLocked));
    // The art is just locked at this point, and asking for fully selected or locked still answers
    // true. A caller who needs both has to ask twice.
    EXPECT_TRUE(art->hasAttributes(ArtAttribute(vkc::core::kArtFullySelected | vkc::core::kArtLocked)))
        << "any one bit suffices";
    EXPECT_FALSE(art->hasAttributes(vkc::core::kArtSelected));
}

// ---- disposing children

TEST_F(ArtHandleTest, DisposeChildrenTriesEveryChildAndSaysWhetherAllWent) {
    {
        SCOPED_TRACE("a path has no children");
        ArtPtr p = wrap(path(topGroup));
        startLog();
        // False for a path means that it cannot have children, and it is given without a disposal
        // call. An empty group answers true, since nothing is left in it.
        EXPECT_FALSE(p->disposeChildren());
        EXPECT_TRUE(calls(kArtSuite, 1).empty());
    }
    {
        SCOPED_TRACE("an empty group");
        EXPECT_TRUE(wrap(hostsim::addGroup(host, topGroup))->disposeChildren());
    }
    {
        SCOPED_TRACE("three children");
        const HostArtHandle g = hostsim::addGroup(host, topGroup);
        path(g), path(g), path(g);
        ArtPtr group = wrap(g);
        EXPECT_TRUE(group->disposeChildren());
        EXPECT_EQ(group->childCount(), 0);
    }
    {
        SCOPED_TRACE("the host keeps the second");
        const HostArtHandle g = hostsim::addGroup(host, topGroup);
        const HostArtHandle a = path(g), b = path(g), c = path(g);
        ArtPtr group = wrap(g);
        // The second disposal is refused. The loop must carry on after it: the first and third
        // children are gone, the second is alive, and the result is false because one was left.
        host.failEntry(kArtSuite, 16, 1, kRefused, 2);
        EXPECT_FALSE(group->disposeChildren());
        EXPECT_FALSE(hostsim::isLiveArt(host, a));
        EXPECT_TRUE(hostsim::isLiveArt(host, b));
        EXPECT_FALSE(hostsim::isLiveArt(host, c));
    }
}

TEST_F(ArtHandleTest, ADisposedArtAnswersAsEmptyThroughEveryHandleOfItsRecord) {
    const HostArtHandle p = path(topGroup);
    ArtPtr art = wrap(p);
    // Made before the disposal and sharing the record. It learns that the art is gone through that
    // record, so it answers neutrally and does not pass the dead handle to the host, which the
    // teardown would report.
    Art other(*art);
    EXPECT_TRUE(art->dispose());
    EXPECT_FALSE(other.isValid());
    EXPECT_EQ(other.artType(), vkc::core::kArtTypeNone);
    EXPECT_EQ(other.visibleBounds(), vkc::core::ArtboardRect());
    EXPECT_FALSE(other.dispose());
    // It lies on no artboard, not even on one whose corner is where its zero bounds are.
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{0, 0, 100, -100}), 0);
    EXPECT_TRUE(other.artboards().empty());
    EXPECT_EQ(other.bestArtboard(), nullptr);
}

// ---- walking

TEST_F(ArtHandleTest, TheIteratorWalksFromAnArtOverTheArtBehindIt) {
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    const HostArtHandle a = path(g), b = path(g), c = path(g);
    ArtPtr second = wrap(b);
    std::vector<HostArtHandle> seen;
    // The walk goes from the start toward the siblings behind it. Starting at b it gives b and c
    // and does not step back to a, which lies in front.
    for (vkc::core::ArtIterator it = second->iterator(); !it.atEnd(); it.next()) {
        ArtPtr art = it.art();
        ASSERT_NE(art, nullptr);
        seen.push_back(art->handle());
    }
    EXPECT_EQ(seen, (std::vector<HostArtHandle>{b, c}));
    (void)a;

    vkc::core::ArtIterator it = second->iterator();
    // The handle the iterator came from is dropped before the iterator is used. The iterator
    // therefore has to hold the start art itself and not refer to the handle.
    second.reset();
    ArtPtr current = it.art();
    ASSERT_NE(current, nullptr) << "the walk keeps its start alive";
    EXPECT_EQ(current->handle(), b);
}

// ---- artboards

struct ArtboardCase {
    // One path tested against three artboards: the indexes of those its bounds meet and the one
    // that bestArtboard() should choose.
    const char* name;
    const char* square;
    std::vector<int32_t> met;
    int32_t best; // -1: none
};

TEST_F(ArtHandleTest, ArtboardsAreTheOnesTheVisibleBoundsMeetAndTheBestOverlapsMost) {
    // A0 (0, 0, 100, 100), A1 (100, 0, 100, 100), A2 (300, 0, 100, 100) in artboard coordinates.
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{0, 0, 100, -100}), 0);
    // The host's vertical axis points up, so a bottom edge of -100 is a height of 100 in artboard
    // coordinates. A gap is left between 200 and 300 so that a path can touch A1 without reaching
    // A2.
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{100, 0, 200, -100}), 1);
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{300, 0, 400, -100}), 2);
    // The first square spans 90 to 110 and covers 10 by 20 = 200 on both A0 and A1; a tie goes to
    // the later one. The second covers 400 on A0 and merely touches A1 at 100, so it meets both
    // and A0 wins. The third touches A1 with area 0, which is still enough to be chosen.
    const ArtboardCase cases[] = {
        {"across A0 and A1, equal areas: the later", "M90 10 L110 10 L110 30 L90 30 Z", {0, 1}, 1},
        {"touching A1", "M80 10 L100 10 L100 30 L80 30 Z", {0, 1}, 0},
        {"touching A1 only, area 0 qualifies", "M200 10 L220 10 L220 30 L200 30 Z", {1}, 1},
        {"on none", "M500 0 L510 0 L510 10 L500 10 Z", {}, -1},
    };
    for (const ArtboardCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArtPtr art = wrap(path(topGroup, c.square));
        std::vector<int32_t> met;
        for (const auto& artboard : art->artboards()) {
            ASSERT_NE(artboard, nullptr);
            // Turns the left edge back into an index: 0 gives 0 and 100 gives 1. A2 starts at 300
            // and would give 3, so meeting it by mistake would show as well.
            met.push_back(int32_t(artboard->bounds().left() / 100));
        }
        EXPECT_EQ(met, c.met);
        std::unique_ptr<vkc::core::Artboard> best = art->bestArtboard();
        if (c.best < 0) {
            EXPECT_EQ(best, nullptr);
            continue;
        }
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->bounds().left(), c.best * 100.0);
        // The artboards that were compared and lost must have released their records by now; the
        // handles of the list walked above went at the end of its loop.
        EXPECT_EQ(coreGlobals()->artboardRegistry.size(), 1u) << "only the best one's record is left";
    }
}

TEST_F(ArtHandleTest, TwoArtsOnOneArtboardShareItsRecord) {
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{0, 0, 100, -100}), 0);
    // Two different paths asked separately. The artboard handles they return are equal and stand
    // on one record, as the key is the artboard and not the art it was found through.
    ArtPtr a = wrap(path(topGroup)), b = wrap(path(topGroup));
    std::unique_ptr<vkc::core::Artboard> first = a->bestArtboard(), second = b->bestArtboard();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(*first == *second);
    EXPECT_EQ(coreGlobals()->artboardRegistry.size(), 1u);
}

// ---- layers

TEST_F(ArtHandleTest, AnArtsLayerAndAParentsGroupArtShareTheRecordsOfTheirHostObjects) {
    const HostLayerHandle top = hostsim::layers(host, document).front();
    const HostLayerHandle sub = hostsim::addSublayer(host, top);
    // A path in the sublayer and one in the layer above it, to show that an art reports the layer
    // it lies in directly and not the outermost one.
    const HostArtHandle inSub = path(hostsim::layerGroupArt(host, sub));
    const HostArtHandle p1 = path(topGroup);

    vkc::core::CurrentDocument facade;
    std::unique_ptr<vkc::core::Layer> l0 = facade.layerAt(0);
    ASSERT_NE(l0, nullptr);
    // The art handle is a temporary and is gone when the statement ends, so the layer it returned
    // has to stand on its own.
    std::unique_ptr<vkc::core::Layer> ofArt = wrap(inSub)->layer();
    ASSERT_NE(ofArt, nullptr);
    EXPECT_EQ(ofArt->handle(), sub);
    EXPECT_FALSE(*ofArt == *l0);

    std::unique_ptr<vkc::core::Layer> ofTop = wrap(p1)->layer();
    EXPECT_TRUE(*ofTop == *l0);
    // Three layer handles but two host layers: the one found by index and the one found through
    // the path share a record, and the sublayer has its own.
    EXPECT_EQ(coreGlobals()->layerRegistry.size(), 2u);

    // One group art reached by two roads, as the parent of a path and as the group art of a layer.
    // Both have to end at the same record, which the equal facade pointers confirm.
    ArtPtr parent = wrap(p1)->parent();
    ArtPtr group = l0->groupArt();
    ASSERT_TRUE(parent && group);
    EXPECT_TRUE(*parent == *group);
    EXPECT_EQ(parent->customArt(), group->customArt());
}

TEST_F(ArtHandleTest, TheFacadeFindsLayersByIndexAndNothingOutsideThem) {
    hostsim::addLayer(host, document);
    vkc::core::CurrentDocument facade;
    EXPECT_EQ(facade.layerCount(), 2);
    std::unique_ptr<vkc::core::Layer> one = facade.layerAt(1), again = facade.layerAt(1);
    ASSERT_TRUE(one && again);
    EXPECT_TRUE(*one == *again);
    EXPECT_EQ(coreGlobals()->layerRegistry.size(), 1u);
    startLog();
    // With two layers the valid indexes are 0 and 1. The index is checked against the count first,
    // so neither 2 nor -1 reaches the host's query for the nth layer.
    EXPECT_EQ(facade.layerAt(2), nullptr);
    EXPECT_EQ(facade.layerAt(-1), nullptr);
    EXPECT_TRUE(calls("AI Layer Suite", 1).empty()) << "no nth-layer query past the count";
}

TEST_F(ArtHandleTest, WithoutADocumentTheFacadeHasNothing) {
    // With no document left, the count is 0, a lookup gives null, nothing is selected and a search
    // gives an empty list; no case throws.
    host.closeDocument(document);
    vkc::core::CurrentDocument facade;
    EXPECT_EQ(facade.layerCount(), 0);
    EXPECT_EQ(facade.layerAt(0), nullptr);
    EXPECT_FALSE(facade.hasSelectedArt());
    EXPECT_TRUE(facade.matchingArt({MatchArtSpec(2, 1, 10)}).empty());
}

// ---- matching

struct RecordsCase {
    const char* name;
    std::vector<MatchArtSpec> specs;
    std::vector<HostMatchingSpec> records;
};

// Compares field by field. Giving std::equal both ends makes lists of different lengths unequal
// instead of reading past the shorter one.
bool sameRecords(const std::vector<HostMatchingSpec>& a, const std::vector<HostMatchingSpec>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const HostMatchingSpec& x, const HostMatchingSpec& y) {
        return x.type == y.type && x.mask == y.mask && x.value == y.value;
    });
}

// Each wanted match becomes one record for each host type in its bits: 0x6 gives the types 2 and
// 3. State 10 sets the value equal to the mask and state 20 sets it to 0, so the attribute has to
// be clear. The attribute 0x1000 becomes the host's 0x40, and the bit 0x800, which stands for no
// type, is dropped beside a valid one.
TEST(MatchingRecords, OneRecordPerHostTypeOfEachWantedMatchInListOrder) {
    const RecordsCase cases[] = {
        {"selected paths", {MatchArtSpec(0x2, 0x1, 10)}, {{2, 0x1, 0x1}}},
        {"unselected paths", {MatchArtSpec(0x2, 0x1, 20)}, {{2, 0x1, 0}}},
        {"paths and compound paths", {MatchArtSpec(0x6, 0x1, 10)}, {{2, 0x1, 0x1}, {3, 0x1, 0x1}}},
        {"two in list order", {MatchArtSpec(0x2, 0x1, 10), MatchArtSpec(0x1, 0x1, 10)}, {{2, 0x1, 0x1}, {1, 0x1, 0x1}}},
        {"any art", {MatchArtSpec(-1, 0x1, 10)}, {{-1, 0x1, 0x1}}},
        {"a matching-only attribute", {MatchArtSpec(0x2, 0x1000, 10)}, {{2, 0x40, 0x40}}},
        {"every text frame, whatever its attributes", {MatchArtSpec(vkc::core::kMatchTextFrame, 0, 10)}, {{12, 0, 0}}},
        {"types without one beside them", {MatchArtSpec(0x2 | 0x800, 0x1, 10)}, {{2, 0x1, 0x1}}},
    };
    for (const RecordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameRecords(vkc::core::__matchingRecords(c.specs), c.records));
    }
}

// A MatchArtSpec that could match nothing would make every search of it answer "none", which reads as a document
// without such art: it is refused where it is made, and where a search meets one changed since.
TEST(MatchingRecords, AMatchThatCouldFindNothingIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        int32_t artTypes;
        int32_t state;
        // The whole message is compared, so rewording it in the class means changing this table as
        // well.
        const char* reason;
    };
    const Case cases[] = {
        {"no state", vkc::core::kMatchTextFrame, 0,
         "MatchArtSpec: the state 0 is neither kMatchAttributesSet (10) nor kMatchAttributesClear (20): it would match "
         "nothing"},
        {"another state", 0x2, 30,
         "MatchArtSpec: the state 30 is neither kMatchAttributesSet (10) nor kMatchAttributesClear (20): it would "
         "match "
         "nothing"},
        {"no type", 0, 10, "MatchArtSpec: the art types 0x0 name no art type: it would match nothing"},
        {"only a bit no type has", 0x800, 20,
         "MatchArtSpec: the art types 0x800 name no art type: it would match nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            MatchArtSpec spec(c.artTypes, 0x1, c.state);
            // Reached when the constructor did not throw. Without this line a constructor that
            // accepted the values would pass unnoticed.
            ADD_FAILURE() << "made";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.reason);
        }
        // The members can be written after construction, so a match that was valid when made can
        // turn into one that finds nothing. The search has to check again.
        MatchArtSpec changed(0x2, 0x1, 10);
        changed.artTypes = c.artTypes;
        changed.state = c.state;
        // A valid match stands first in the list: one unusable entry refuses the whole list, and
        // the good one is not searched on its own.
        EXPECT_THROW(vkc::core::__matchingRecords({MatchArtSpec(0x1, 0x1, 10), changed}), std::invalid_argument);
    }
}

TEST(MatchingRecords, MoreThanASixteenBitCountCanCarryGiveNone) {
    // 32767 is the largest value of a signed 16-bit count. What counts is the number of records
    // and not of matches: 16384 matches with two types each make 32768, one too many. The result
    // is then empty and not cut short, so a search would not miss part of what was asked for
    // unnoticed.
    EXPECT_EQ(vkc::core::__matchingRecords(std::vector<MatchArtSpec>(32767, MatchArtSpec(2, 1, 10))).size(), 32767u);
    EXPECT_TRUE(vkc::core::__matchingRecords(std::vector<MatchArtSpec>(32768, MatchArtSpec(2, 1, 10))).empty());
    EXPECT_TRUE(vkc::core::__matchingRecords(std::vector<MatchArtSpec>(16384, MatchArtSpec(0x6, 1, 10))).empty());
}

TEST(MatchingRecords, AddFlagsOrsIntoTheWordAndGivesItBack) {
    vkc::core::MatchArtType types = vkc::core::kMatchPath;
    // Returns a reference to its first argument, so calls can be chained. The argument itself is
    // changed.
    vkc::core::MatchArtType& same = vkc::core::addFlags(types, vkc::core::kMatchGroup);
    EXPECT_EQ(&same, &types);
    EXPECT_EQ(types, vkc::core::kMatchPath | vkc::core::kMatchGroup);
}

TEST_F(ArtHandleTest, MatchingChildrenAsksTheHostOnceAndWrapsWhatItFinds) {
    // p1 is selected too but lies outside the group. A search that covered the whole document
    // instead of the group's children would return it as well.
    const HostArtHandle p1 = path(topGroup);
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    const HostArtHandle p3 = path(g);
    ASSERT_TRUE(hostsim::setArtWord(host, p1, kHostArtSelected));
    ASSERT_TRUE(hostsim::setArtWord(host, g, kHostArtSelected));
    ASSERT_TRUE(hostsim::setArtWord(host, p3, kHostArtSelected));
    ArtPtr group = wrap(g);
    const std::vector<MatchArtSpec> selectedPaths{MatchArtSpec(vkc::core::kMatchPath, vkc::core::kArtSelected, 10)};

    startLog();
    std::vector<ArtPtr> found = group->matchingChildren(selectedPaths);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->handle(), p3);
    ASSERT_EQ(calls("AI Matching Art Suite", 6).size(), 1u);
    // The first argument is the container whose children are searched, so it must be the host art
    // of the handle that was asked.
    EXPECT_EQ(calls("AI Matching Art Suite", 6)[0].args.front(), HostArg(g));
    // The host hands its result over in a block of its memory, which has to be given back once per
    // search. The teardown counts the blocks that were not.
    EXPECT_EQ(calls("AI MdMemory Suite", 1).size(), 1u);

    ArtPtr again = wrap(p3);
    EXPECT_TRUE(*again == *found[0]);
    EXPECT_EQ(again->customArt(), found[0]->customArt()) << "found art joins the record of its host art";

    EXPECT_TRUE(wrap(p1)->matchingChildren(selectedPaths).empty());
    startLog();
    EXPECT_TRUE(group->matchingChildren({}).empty());
    // Valid when made and spoilt afterwards. The exception has to come before the host is asked,
    // as the check for no search after it shows.
    MatchArtSpec unmatchable(2, 1, 10);
    unmatchable.state = 0;
    EXPECT_THROW(group->matchingChildren({unmatchable}), std::invalid_argument);
    EXPECT_TRUE(calls("AI Matching Art Suite", 6).empty());
}

TEST_F(ArtHandleTest, AnEmptyListFindsNothingWithoutAskingForTheDocument) {
    vkc::core::CurrentDocument facade;
    startLog();
    EXPECT_TRUE(facade.matchingArt({}).empty());
    // googletest evaluates the streamed text just when the expectation fails, so front() is not
    // called on an empty log.
    EXPECT_TRUE(host.callLog().empty()) << hostsim::describe(host.callLog().front());
}

// ---- blending, clipping, links

TEST_F(ArtHandleTest, OpacityIsHeldWithinItsRangeAndNaNChangesNothing) {
    const HostArtHandle p = path(topGroup);
    ArtPtr art = wrap(p);
    struct Case {
        double given;
        bool sent;
        double host;
    };
    // Values beyond the range are moved to its nearest end and sent. NaN compares false with both
    // ends, so a clamp alone would let it through; it has to be caught separately and then makes
    // no host call.
    const Case cases[] = {{1.7, true, 1.0}, {-0.2, true, 0.0}, {0.3, true, double(0.3f)}, {std::nan(""), false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        startLog();
        art->setOpacity(c.given);
        const std::vector<HostCall> sets = calls("AI Blend Style Suite", 3);
        ASSERT_EQ(sets.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sets[0].args.back(), HostArg(float(c.host)));
        }
    }
    art->setOpacity(0.3);
    // The host keeps a float, and 0.3 is not exact in one. Read back as a double it is
    // 0.30000001192092896, so an exact comparison with 0.3 would fail.
    EXPECT_EQ(art->opacity(), 0.30000001192092896);
}

TEST_F(ArtHandleTest, BlendModesAndKnockoutsWithoutAHostValueChangeNothing) {
    ArtPtr art = wrap(path(topGroup));
    startLog();
    // The public numbers are not the host's. 15 names no public blend mode although the host uses
    // 15 for the mode that is 160 here; passing numbers through unchanged would set that mode by
    // mistake.
    art->setBlendMode(vkc::core::BlendMode(15));
    art->setKnockout(vkc::core::KnockoutState(30));
    EXPECT_TRUE(calls("AI Blend Style Suite", 1).empty());
    EXPECT_TRUE(calls("AI Blend Style Suite", 8).empty());

    art->setBlendMode(vkc::core::BlendMode(160));
    ASSERT_EQ(calls("AI Blend Style Suite", 1).size(), 1u);
    EXPECT_EQ(calls("AI Blend Style Suite", 1)[0].args.back(), HostArg(15));
    EXPECT_EQ(art->blendMode(), vkc::core::BlendMode(160));
    art->setBlendMode(vkc::core::BlendMode(40));
    EXPECT_EQ(art->blendMode(), vkc::core::BlendMode(40));

    art->setKnockout(vkc::core::KnockoutState(100));
    ASSERT_EQ(calls("AI Blend Style Suite", 8).size(), 1u);
    // The public state 100 is sent as 2 and comes back as 100, so the mapping has to work in both
    // directions.
    EXPECT_EQ(calls("AI Blend Style Suite", 8)[0].args.back(), HostArg(2));
    EXPECT_EQ(art->knockout(), vkc::core::KnockoutState(100));
}

TEST_F(ArtHandleTest, OnlyGroupsBecomeClipGroups) {
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    ArtPtr group = wrap(g), p = wrap(path(topGroup));
    startLog();
    // The type is checked before the host is asked, so for a path nothing is sent and nothing is
    // reported to the caller.
    p->setClipGroup(true);
    EXPECT_TRUE(calls("AI Group Suite", 1).empty());
    group->setClipGroup(true);
    ASSERT_EQ(calls("AI Group Suite", 1).size(), 1u);
    EXPECT_EQ(calls("AI Group Suite", 1)[0].args, (std::vector<HostArg>{HostArg(g), HostArg(1)}));
    EXPECT_TRUE(group->isClipGroup());
}

TEST_F(ArtHandleTest, UpdateLinkSaysWhetherTheLinkChanged) {
    const HostArtHandle p = path(topGroup);
    ArtPtr art = wrap(p);
    ASSERT_TRUE(hostsim::setArtLinkChanged(host, p, true));
    // True on the first call because the link was marked as changed. The host clears the mark
    // while updating, so the second call answers false.
    EXPECT_TRUE(art->updateLink(false));
    EXPECT_FALSE(art->updateLink(false)) << "the host cleared it";
}

TEST_F(ArtHandleTest, ADisposedArtsOwnHostCallsAreNotMade) {
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    ArtPtr group = wrap(g);
    ASSERT_TRUE(group->dispose());
    // Started after the disposal, so the log covers the later calls alone. It has to stay empty:
    // the handle knows that its art is gone without asking the host about a dead handle.
    startLog();
    group->setOpacity(0.5);
    group->setBlendMode(vkc::core::BlendMode(40));
    group->setKnockout(vkc::core::KnockoutState(100));
    group->setClipGroup(true);
    // The getters answer as they do for an art with nothing set: full opacity, and 0 for the blend
    // mode and the knockout.
    EXPECT_EQ(group->opacity(), 1.0);
    EXPECT_EQ(group->blendMode(), vkc::core::BlendMode(0));
    EXPECT_EQ(group->knockout(), vkc::core::KnockoutState(0));
    EXPECT_FALSE(group->updateLink(true));
    EXPECT_TRUE(host.callLog().empty()) << hostsim::describe(host.callLog().front());
}

// ---- the document's matching art

// Layer 0 holds, front to back, P1 (selected path), P2 (path), G (selected group of selected path P3) and C
// (selected compound path of selected P4, P5); layer 1 holds sublayer S with selected path P6.
class MatchingArtTest : public ArtHandleTest {
protected:
    // The base opens the document and finds the first layer's group, which the art below is added
    // to. The order in which the art is added is the order in which the searches are expected to
    // find it.
    void SetUp() override {
        ArtHandleTest::SetUp();
        p1 = selected(path(topGroup));
        p2 = path(topGroup);
        g = selected(hostsim::addGroup(host, topGroup));
        p3 = selected(path(g));
        // Two outlines in one string make a compound path, and each becomes a child path of its
        // own. They are selected separately, since selecting the compound path does not mark its
        // parts in the word.
        c = selected(path(topGroup, "M0 0 L10 0 L10 10 Z M20 0 L30 0 L30 10 Z"));
        const std::vector<HostArtHandle> parts = hostsim::artInfo(host, c).children;
        ASSERT_EQ(parts.size(), 2u);
        p4 = selected(parts[0]);
        p5 = selected(parts[1]);
        const HostLayerHandle l1 = hostsim::addLayer(host, document);
        const HostLayerHandle s = hostsim::addSublayer(host, l1);
        p6 = selected(path(hostsim::layerGroupArt(host, s)));
    }
    HostArtHandle selected(HostArtHandle art) {
        // Reads the word and adds the bit, because writing the bit alone would clear whatever else
        // the art has set.
        EXPECT_TRUE(hostsim::setArtWord(host, art, word(art) | kHostArtSelected));
        return art;
    }
    // An empty pointer in the result turns into a null handle, so it shows as a mismatch in the
    // comparison and does not crash the test.
    static std::vector<HostArtHandle> handlesOf(const std::vector<ArtPtr>& arts) {
        std::vector<HostArtHandle> handles;
        for (const ArtPtr& art : arts)
            handles.push_back(art ? art->handle() : nullptr);
        return handles;
    }

    // A member, so it is constructed before SetUp has opened a document. It therefore has to look
    // up the current document when it is asked and not when it is made.
    vkc::core::CurrentDocument facade;
    HostArtHandle p1 = nullptr, p2 = nullptr, g = nullptr, p3 = nullptr, c = nullptr, p4 = nullptr, p5 = nullptr,
                  p6 = nullptr;
};

TEST_F(MatchingArtTest, OneHostSearchForAllWantedMatchesGivesTheArtInTheHostsOrder) {
    struct Row {
        const char* name;
        std::vector<MatchArtSpec> specs;
        std::vector<HostMatchingSpec> records;
        // In the host's order, which walks the document and not the list of matches: for paths,
        // then groups, the group still comes between p1 and the path inside it.
        std::vector<HostArtHandle> found;
    };
    const Row rows[] = {
        {"selected paths", {MatchArtSpec(2, 0x1, 10)}, {{2, 0x1, 0x1}}, {p1, p3, p4, p5, p6}},
        {"unselected paths", {MatchArtSpec(2, 0x1, 20)}, {{2, 0x1, 0}}, {p2}},
        {"paths and compound paths",
         {MatchArtSpec(0x6, 0x1, 10)},
         {{2, 0x1, 0x1}, {3, 0x1, 0x1}},
         {p1, p3, c, p4, p5, p6}},
        {"paths, then groups",
         {MatchArtSpec(2, 0x1, 10), MatchArtSpec(0x1, 0x1, 10)},
         {{2, 0x1, 0x1}, {1, 0x1, 0x1}},
         {p1, g, p3, p4, p5, p6}},
        {"any art", {MatchArtSpec(-1, 0x1, 10)}, {{-1, 0x1, 0x1}}, {p1, g, p3, c, p4, p5, p6}},
        {"a matching-only bit", {MatchArtSpec(2, 0x1000, 10)}, {{2, 0x40, 0x40}}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startLog();
        std::vector<ArtPtr> found = facade.matchingArt(row.specs);
        EXPECT_EQ(handlesOf(found), row.found);
        const std::vector<HostCall> searches = calls("AI Matching Art Suite", 1);
        ASSERT_EQ(searches.size(), 1u);
        // The host gets the number of records and then three values for each of them, so a search
        // with two records has 1 + 2 * 3 = 7 arguments.
        std::vector<HostArg> expected{HostArg(row.records.size())};
        for (const HostMatchingSpec& r : row.records)
            expected.insert(expected.end(), {HostArg(r.type), HostArg(r.mask), HostArg(r.value)});
        EXPECT_EQ(searches[0].args, expected);
        // The block is freed once for each search, and this includes the last row, where nothing
        // matches.
        EXPECT_EQ(calls("AI MdMemory Suite", 1).size(), 1u);
    }
}

TEST_F(MatchingArtTest, WantedMatchesThatExpandToNothingAskTheHostNothing) {
    MatchArtSpec unmatchable(2, 0x1, 10);
    unmatchable.artTypes = 0;
    startLog();
    // 32768 records are more than the count can carry, so the list expands to none and the search
    // is dropped. A match without a type throws instead; in both cases the host is not asked.
    EXPECT_TRUE(facade.matchingArt(std::vector<MatchArtSpec>(32768, MatchArtSpec(2, 0x1, 10))).empty());
    EXPECT_THROW(facade.matchingArt({unmatchable}), std::invalid_argument);
    EXPECT_TRUE(calls("AI Matching Art Suite", 1).empty());
}

TEST_F(MatchingArtTest, AFailedSearchFindsNothingAndFreesNothing) {
    // The search entry itself fails, so there is no block to give back. Freeing one anyway would
    // pass the host a pointer it did not hand out.
    host.failEntry("AI Matching Art Suite", 6, 1, kRefused);
    startLog();
    EXPECT_TRUE(facade.matchingArt({MatchArtSpec(2, 0x1, 10)}).empty());
    EXPECT_EQ(calls("AI Matching Art Suite", 1).size(), 1u);
    EXPECT_TRUE(calls("AI MdMemory Suite", 1).empty());
}

TEST_F(MatchingArtTest, TheSameArtFoundTwiceGivesTwoHandlesOnOneRecord) {
    // Makes the simulated host answer with the same art twice, whatever is asked. The list is not
    // reduced to distinct art: it keeps both places, and both handles stand on one record.
    hostsim::scriptMatchingAnswer(host, {p1, p1});
    std::vector<ArtPtr> found = facade.matchingArt({MatchArtSpec(2, 0x1, 10)});
    ASSERT_EQ(handlesOf(found), (std::vector<HostArtHandle>{p1, p1}));
    EXPECT_TRUE(*found[0] == *found[1]);
    EXPECT_EQ(found[0]->customArt(), found[1]->customArt());
    EXPECT_EQ(registered(), 1u);
}

TEST_F(MatchingArtTest, WithoutADocumentNothingIsSearched) {
    // Closing the document also takes its art away, so the handles kept by the fixture must not be
    // used after this.
    ASSERT_TRUE(host.closeDocument(document));
    startLog();
    EXPECT_TRUE(facade.matchingArt({MatchArtSpec(2, 0x1, 10)}).empty());
    EXPECT_TRUE(calls("AI Matching Art Suite", 1).empty());
    EXPECT_TRUE(calls("AI MdMemory Suite", 1).empty());
}

// The handle's path facade and its transforms reach the host art it stands for: a quarter turn about the origin
// read back through the facade, and the facade of an empty handle answering for no path.
TEST_F(ArtHandleTest, ThePathFacadeAndTheTransformsWorkOnTheHandlesArt) {
    // Three corners and a closing line, which adds no segment of its own, so the count is 3.
    ArtPtr square = wrap(path(topGroup, "M0 0 L10 0 L10 10 Z"));
    ASSERT_NE(square->pathArt(), nullptr);
    EXPECT_EQ(square->pathArt()->segmentCount(), 3);
    square->rotate(vkc::core::Angle(90, vkc::core::Angle::Degrees), vkc::core::ArtboardPoint(0, 0), false);
    const auto points = square->pathArt()->segments(0, 3);
    ASSERT_EQ(points.size(), 3u);
    // (10, 0) turns a quarter about the origin: it lands on the other axis, its length kept.
    EXPECT_NEAR(std::fabs(points[1].anchor.x) + std::fabs(points[1].anchor.y), 10.0, 1e-4);
    // The sum of the lengths is 10 and the product is 0, so one coordinate is 10 in size and the
    // other is 0. This holds for either direction of turning, which the test leaves open.
    EXPECT_NEAR(std::fabs(points[1].anchor.x * points[1].anchor.y), 0.0, 1e-4);
    EXPECT_NEAR(points[0].anchor.x, 0.0, 1e-6);

    Art empty;
    ASSERT_NE(empty.pathArt(), nullptr);
    EXPECT_EQ(empty.pathArt()->segmentCount(), 0);
    // Has nothing to turn and must simply return.
    empty.rotate(vkc::core::Angle(90, vkc::core::Angle::Degrees), vkc::core::ArtboardPoint(0, 0), false);
}

// What the squaring command does, end to end over the handles: find the selected paths, pivot on the centre of
// their visible bounds, turn each into the axes, put every point's handles on its anchor one point at a time, turn
// it back. The host sees one search, two transforms and one read and write per point of each path, nothing else.
TEST_F(ArtHandleTest, TheSquaringRoadCollapsesTheHandlesOfTheSelectedPathsOnly) {
    const int32_t kSelected = 0x1;
    // The last curve ends where the path starts, so the closed path has four segments and not
    // five. The other two selected paths have three each, which gives the ten reads and writes
    // counted further down.
    HostArtHandle curved = path(topGroup, "M0 0 C5 -3 12 2 20 0 C24 8 18 14 20 20 C12 22 6 18 0 20 C-3 12 3 6 0 0 Z");
    HostArtHandle open = path(topGroup, "M40 0 C45 5 50 5 55 0 L60 10");
    HostArtHandle other = path(topGroup, "M70 0 C72 3 75 3 80 0 L80 10");
    HostArtHandle group = hostsim::addGroup(host, topGroup);
    HostArtHandle inner = path(group, "M0 40 C3 45 7 45 10 40 L10 50");
    for (HostArtHandle art : {curved, open, group, inner})
        ASSERT_TRUE(hostsim::setArtWord(host, art, kSelected));
    // Taken before the run, to compare the unselected path with afterwards.
    const hostsim::ArtInfo untouched = hostsim::artInfo(host, other);
    std::vector<std::vector<HostPathSegment>> before;
    for (HostArtHandle art : {curved, open, inner})
        before.push_back(hostsim::artInfo(host, art).segments);

    startLog();
    {
        vkc::core::CurrentDocument facade;
        // The group is selected as well, but the search asks for paths alone, so the result is the
        // two paths on the layer and the one inside the group.
        std::vector<ArtPtr> paths = facade.matchingArt({MatchArtSpec(2, 1, 10)});
        ASSERT_EQ(paths.size(), 3u);
        vkc::core::ArtboardRect joint = paths[0]->visibleBounds();
        for (size_t i = 1; i < paths.size(); ++i)
            joint = joint.unionWith(paths[i]->visibleBounds());
        // One pivot for the three paths, taken from their joint bounds before any of them is
        // turned. Taken anew for each path, it would shift as soon as the first had changed.
        const vkc::core::ArtboardPoint pivot = joint.center();
        for (const ArtPtr& art : paths) {
            vkc::core::PathArt* segments = art->pathArt();
            const int n = segments->segmentCount();
            // A path with fewer than two points has no line between points to work on and is left
            // out. The three paths here are all longer.
            if (n < 2)
                continue;
            art->rotate(vkc::core::Angle(-30, vkc::core::Angle::Degrees), pivot, false);
            for (int i = 0; i < n; ++i) {
                std::vector<vkc::core::ArtboardSegPoint> point = segments->segments(int16_t(i), 1);
                ASSERT_EQ(point.size(), 1u);
                // Done while the path is turned. Once the handles lie on their anchor they turn
                // with it, so the way back cannot pull them apart.
                point[0].in = point[0].anchor;
                point[0].out = point[0].anchor;
                segments->setSegments(int16_t(i), point);
            }
            art->rotate(vkc::core::Angle(30, vkc::core::Angle::Degrees), pivot, false);
        }
    }
    EXPECT_EQ(calls("AI Matching Art Suite", 1).size(), 1u);
    EXPECT_EQ(calls("AI MdMemory Suite", 1).size(), 1u);
    // Two turns for each of the three paths. Together with the counts around it, this fails when a
    // getter starts to make extra searches, reads or writes for each point.
    EXPECT_EQ(calls("AI Transform Art Suite", 0).size(), 6u);
    EXPECT_EQ(calls("AI Path Suite", 2).size(), 4u + 3u + 3u);
    EXPECT_EQ(calls("AI Path Suite", 3).size(), 4u + 3u + 3u);

    const HostArtHandle squared[] = {curved, open, inner};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::vector<HostPathSegment> after = hostsim::artInfo(host, squared[k]).segments;
        ASSERT_EQ(after.size(), before[k].size());
        for (size_t i = 0; i < after.size(); ++i) {
            // The anchors went through a turn of -30 and one of +30 degrees in limited precision,
            // so they come back close to where they were but not exactly.
            EXPECT_NEAR(after[i].p.h, before[k][i].p.h, 1e-4);
            EXPECT_NEAR(after[i].p.v, before[k][i].p.v, 1e-4);
            // Exact, unlike the anchors: handle and anchor were the same numbers before the last
            // turn and went through the same arithmetic.
            EXPECT_EQ(after[i].in.h, after[i].p.h);
            EXPECT_EQ(after[i].in.v, after[i].p.v);
            EXPECT_EQ(after[i].out.h, after[i].p.h);
            EXPECT_EQ(after[i].out.v, after[i].p.v);
        }
    }
    const hostsim::ArtInfo still = hostsim::artInfo(host, other);
    ASSERT_EQ(still.segments.size(), untouched.segments.size());
    // Compared byte for byte with no tolerance, so even a pair of turns that cancel out would be
    // noticed if it left a rounding trace in the unselected path.
    EXPECT_EQ(
        std::memcmp(still.segments.data(), untouched.segments.data(), still.segments.size() * sizeof(HostPathSegment)),
        0);
}

} // namespace
