// Artboards of the simulated host's current document through the public artboard handle: what it reads, what its
// setters write through the artboard's own properties, deletion by index, shared records and the art lying on it.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipArtboard.h"
#include "vkccoreArt.h"
#include "vkccoreArtboard.h"
#include "vkccore__IntArtboardData.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;
using vkc::core::Artboard;
using ArtboardPtr = std::unique_ptr<Artboard>;

// Suite name as the host's call log records it; calls() keeps only entries logged under this name.
constexpr const char* kArtboardSuite = "AI Artboard Suite";
// Entry numbers within that suite, as the call log records them. They must keep matching the
// host's numbering: with a wrong number the checks that a call was not made would pass without
// testing anything.
constexpr int kSetPosition = 4, kSetName = 8, kDisposeProperties = 2, kSetRulerOrigin = 21;

// Compares without tolerance, which works because the rectangles used here hold small whole
// numbers.
bool sameRect(const HostRealRect& a, const HostRealRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Takes the corner and the size in the public coordinates, where y grows downwards, so a corner
// above the ruler's zero has a negative y.
vkc::core::ArtboardRect rectOf(double x, double y, double w, double h) {
    vkc::core::ArtboardRect r;
    r.origin.x = x;
    r.origin.y = y;
    r.size.width = w;
    r.size.height = h;
    return r;
}

// The checks are non-fatal, so one failing rectangle reports each wrong component and not just the
// first.
void expectRect(const vkc::core::ArtboardRect& r, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(r.origin.x, x);
    EXPECT_DOUBLE_EQ(r.origin.y, y);
    EXPECT_DOUBLE_EQ(r.size.width, w);
    EXPECT_DOUBLE_EQ(r.size.height, h);
}

// Artboard 0 {0, 100, 200, 0} "One" with ruler origin (5, 7), artboards 1 and 2 beside it; 0 is active.
class ArtboardHandleTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor because it has to be in place before SetUp() hands over to the base
    // fixture.
    ArtboardHandleTest() { withFacade = true; }
    // The base fixture comes first, and the document has to be open before artboards are added to
    // it. The returned indexes are asserted because the tests address artboards by the fixed
    // numbers 0, 1 and 2; a fatal failure here keeps the test body from running.
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{0, 100, 200, 0}, u"One", HostRealPoint{5, 7}), 0);
        ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{300, 100, 400, 0}, u"Two"), 1);
        ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{500, 100, 600, 0}, u"Three"), 2);
    }
    // Runs after the test body's handles have gone out of scope, so whatever is still counted here
    // was leaked by the test or by the code it ran. The checks come before the base TearDown
    // because they still need the host and the core globals.
    void TearDown() override {
        EXPECT_EQ(hostsim::liveArtboardLists(host), 0u) << "artboard lists left at the host";
        EXPECT_EQ(hostsim::liveArtboardProperties(host), 0u) << "properties objects left at the host";
        EXPECT_TRUE(coreGlobals()->artboardRegistry.isEmpty()) << "artboard records left registered";
        EXPECT_TRUE(coreGlobals()->artRegistry.isEmpty()) << "art records left registered";
        PluginFixture::TearDown();
    }

    // A handle made the way getters make them: from a new host-side artboard.
    ArtboardPtr board(int32_t index) { return vkc::core::wrapArtboard(new vkc::aip::Artboard(index)); }

    // Copies the matching calls in the order they were made. It sees only calls logged since
    // startLog(), so a test must start the log before the action it wants to inspect.
    std::vector<HostCall> calls(int entry) const {
        std::vector<HostCall> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == kArtboardSuite && call.entry == entry)
                found.push_back(call);
        return found;
    }
    // Clearing as well as enabling drops earlier calls, so the counts that follow cover only the
    // code under test.
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }
    // Names in index order, read from the host's model and not through handles, so that a check
    // does not depend on the code being tested.
    std::vector<std::u16string> hostNames() const {
        std::vector<std::u16string> names;
        for (const hostsim::ArtboardInfo& info : hostsim::artboards(host))
            names.push_back(info.name);
        return names;
    }

    HostDocumentRef document = nullptr;
};

TEST_F(ArtboardHandleTest, AnArtboardReadsItsOwnIndexAndAMissingOneReadsNeutrally) {
    ArtboardPtr first = board(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isEmpty());
    // The host's rectangle is left 0, top 100, right 200, bottom 0 with y upwards. The handle
    // gives y = -100 (the negated top), width 200 - 0 and height 100 - 0.
    expectRect(first->bounds(), 0, -100, 200, 100);
    // The ruler origin is the host's point as it stands: its vertical value is not negated.
    EXPECT_DOUBLE_EQ(first->rulerOrigin().x, 5);
    EXPECT_DOUBLE_EQ(first->rulerOrigin().y, 7);
    EXPECT_EQ(first->name(), "One");
    EXPECT_TRUE(first->isCurrent());
    EXPECT_TRUE(first->isValid());
    ArtboardPtr second = board(1);
    EXPECT_FALSE(second->isCurrent());
    EXPECT_TRUE(second->isValid());
    EXPECT_EQ(second->name(), "Two");

    // No artboard at index 7: a freshly initialised properties object is no artboard, and nothing is set on one.
    ArtboardPtr missing = board(7);
    ASSERT_NE(missing, nullptr);
    // Empty and invalid are different states: this handle has an implementation, only no artboard
    // behind it. The handle made without a registry further down is empty.
    EXPECT_FALSE(missing->isEmpty());
    startLog();
    EXPECT_FALSE(missing->isValid());
    EXPECT_FALSE(missing->isCurrent());
    expectRect(missing->bounds(), 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(missing->rulerOrigin().x, 0);
    EXPECT_EQ(missing->name(), "");
    // The setters have to give up silently on a missing artboard: the log must show no write, and
    // the host's names must stay as they were.
    missing->setBounds(rectOf(1, 2, 3, 4));
    missing->setRulerOrigin(vkc::core::ArtboardPoint(1, 2));
    missing->setName("x");
    EXPECT_TRUE(calls(kSetPosition).empty());
    EXPECT_TRUE(calls(kSetName).empty());
    EXPECT_TRUE(calls(kSetRulerOrigin).empty());
    EXPECT_EQ(hostNames(), (std::vector<std::u16string>{u"One", u"Two", u"Three"}));

    // Without a registry the handle is empty and the implementation stays the caller's.
    detachCoreGlobals();
    auto* impl = new vkc::aip::Artboard(0);
    // The constructor takes the address of a pointer and clears that pointer when it takes
    // ownership. The second variable lets the test see whether that happened while impl keeps the
    // address.
    vkc::aip::Artboard* given = impl;
    auto empty = std::make_unique<Artboard>(&given);
    EXPECT_EQ(given, impl);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_FALSE(empty->isValid());
    EXPECT_FALSE(empty->isCurrent());
    // Nothing may be deleted through an empty handle, so dispose() reports false although artboard
    // 0 exists.
    EXPECT_FALSE(empty->dispose());
    expectRect(empty->bounds(), 0, 0, 0, 0);
    EXPECT_EQ(empty->name(), "");
    EXPECT_TRUE(empty->art().empty());
    delete impl;
    // Must happen before the body ends: the handles made earlier still hold registered records to
    // give back, and TearDown() reads the registries through the core globals.
    reattachCoreGlobals();
}

TEST_F(ArtboardHandleTest, SettersWriteOnTheArtboardsOwnPropertiesWhichAreDisposedAfter) {
    ArtboardPtr first = board(0);
    startLog();
    // The same origin that SetUp() gave the artboard. One host call is still expected below, so
    // the setter writes without comparing first.
    first->setRulerOrigin(vkc::core::ArtboardPoint(5, 7));
    // Expected at the host as left 10, top 50 (negated y), right 10 + 20 = 30 and bottom 50 - 30 =
    // 20.
    first->setBounds(rectOf(10, -50, 20, 30));
    // The two escaped bytes are UTF-8 for U+00E4; the host must hold that one character in its
    // UTF-16 name.
    first->setName("Zwei \xc3\xa4");

    const std::vector<HostCall> origins = calls(kSetRulerOrigin), positions = calls(kSetPosition),
                                names = calls(kSetName);
    ASSERT_EQ(origins.size(), 1u);
    ASSERT_EQ(positions.size(), 1u);
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(origins[0].args.size(), 3u);
    EXPECT_EQ(origins[0].args[1], HostArg(5.0));
    EXPECT_EQ(origins[0].args[2], HostArg(7.0)) << "the vertical value is not negated";
    ASSERT_EQ(positions[0].args.size(), 5u);
    // The first argument is the properties object, so the comparison starts at the second one.
    EXPECT_EQ(std::vector<HostArg>(positions[0].args.begin() + 1, positions[0].args.end()),
              (std::vector<HostArg>{10.0, 50.0, 30.0, 20.0}));
    // Each setter's properties object is disposed before the next setter asks for its own.
    const std::vector<HostCall> disposals = calls(kDisposeProperties);
    // Each setter's first argument identifies its properties object, and the same value must turn
    // up as the first argument of a dispose call.
    for (const HostCall* set : {&origins[0], &positions[0], &names[0]}) {
        const HostArg props = set->args.front();
        EXPECT_TRUE(std::any_of(disposals.begin(), disposals.end(), [&](const HostCall& d) {
            return d.args.front() == props;
        })) << hostsim::describe(*set);
    }

    // The artboard itself changed, the others did not, and the handle reads the new values.
    const std::vector<hostsim::ArtboardInfo> boards = hostsim::artboards(host);
    ASSERT_EQ(boards.size(), 3u);
    EXPECT_TRUE(sameRect(boards[0].rect, HostRealRect{10, 50, 30, 20}));
    EXPECT_EQ(boards[0].name, u"Zwei \u00e4");
    EXPECT_EQ(boards[0].rulerOrigin.v, 7);
    EXPECT_TRUE(sameRect(boards[1].rect, HostRealRect{300, 100, 400, 0}));
    EXPECT_EQ(boards[1].name, u"Two");
    expectRect(first->bounds(), 10, -50, 20, 30);
    EXPECT_EQ(first->name(), "Zwei \xc3\xa4");
    // A negative and a fractional value, both exact in binary, so the round trip can be compared
    // closely.
    first->setRulerOrigin(vkc::core::ArtboardPoint(-3, 4.5));
    EXPECT_DOUBLE_EQ(first->rulerOrigin().x, -3);
    EXPECT_DOUBLE_EQ(first->rulerOrigin().y, 4.5);
}

TEST_F(ArtboardHandleTest, DisposeDeletesOnceAndTheIndexPassesToTheNextArtboard) {
    // The raw pointer is kept because the test clones the implementation later. After the handle
    // has taken it, it may be used only while the handle lives and must not be deleted here.
    auto* impl = new vkc::aip::Artboard(1);
    vkc::aip::Artboard* given = impl;
    auto second = std::make_unique<Artboard>(&given);
    ASSERT_EQ(given, nullptr) << "taken by the handle";

    EXPECT_TRUE(second->dispose());
    EXPECT_EQ(hostNames(), (std::vector<std::u16string>{u"One", u"Three"}));
    // Index 1 now belongs to "Three". A second deletion that went by the index alone would remove
    // that artboard, which is why the names are checked again.
    EXPECT_FALSE(second->dispose()) << "the deleted artboard is not deleted twice";
    EXPECT_EQ(hostNames(), (std::vector<std::u16string>{u"One", u"Three"}));
    EXPECT_FALSE(second->isCurrent());
    EXPECT_FALSE(second->isValid());
    expectRect(second->bounds(), 0, 0, 0, 0);
    EXPECT_FALSE(*second == *second) << "a deleted artboard equals nothing, itself included";
    EXPECT_TRUE(*second != *second);

    // Its implementation's clone is valid again, for the artboard that now has index 1; so is a new handle.
    std::unique_ptr<vkc::aip::Artboard> clone(impl->clone());
    // The clone carries over the index but not the deleted state, so it reads whatever artboard
    // has that index now.
    EXPECT_EQ(clone->index(), 1);
    EXPECT_EQ(clone->name(), "Three");
    ArtboardPtr again = board(1);
    EXPECT_TRUE(again->isValid());
    EXPECT_EQ(again->name(), "Three");
    // Same index, yet unequal: the handle of the deleted artboard does not come back to life when
    // another artboard moves into its place.
    EXPECT_FALSE(*second == *again);

    // The host keeps a document's only artboard.
    ASSERT_TRUE(hostsim::deleteArtboard(host, 1));
    ArtboardPtr only = board(0);
    // When the host refuses the deletion, dispose() reports false and the handle must stay usable;
    // marking it deleted anyway would cut it off from an artboard that still exists.
    EXPECT_FALSE(only->dispose());
    EXPECT_TRUE(only->isValid());
    EXPECT_EQ(hostNames(), (std::vector<std::u16string>{u"One"}));
}

TEST_F(ArtboardHandleTest, HandlesOfOneIndexShareOneRecord) {
    auto& registry = coreGlobals()->artboardRegistry;
    // Three handles over two indexes: two records, with the record of index 0 counted twice.
    ArtboardPtr a = board(0), b = board(0), other = board(2);
    EXPECT_EQ(registry.size(), 2u);
    vkc::core::__IntArtboardData* shared = nullptr;
    ASSERT_TRUE(registry.get(0, shared));
    EXPECT_EQ(shared->refCount, 2);
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *other);
    b.reset();
    EXPECT_EQ(shared->refCount, 1);
    // This drops the last reference to record 0. From here on the test asks the registry and no
    // longer reads through the shared pointer.
    a.reset();
    EXPECT_FALSE(registry.contains(0));
}

TEST_F(ArtboardHandleTest, TheArtOnAnArtboardComesInLayerAndChildOrderWithGroupsOpened) {
    // Layer 0: a group (P1 inside, P2 outside), then a compound path K across the right edge. Layer 1: P3 inside.
    const HostLayerHandle top = hostsim::layers(host, document).front();
    const HostArtHandle group = hostsim::addGroup(host, hostsim::layerGroupArt(host, top));
    // Path data uses the public coordinates with y downwards, so artboard 0 covers x from 0 to 200
    // and y from -100 to 0.
    const HostArtHandle p1 = hostsim::addPathData(host, group, "M10 -90 L20 -90 L20 -80 Z");
    ASSERT_NE(hostsim::addPathData(host, group, "M500 500 L510 500 L510 510 Z"), nullptr);
    const HostArtHandle k = hostsim::addPathData(host, hostsim::layerGroupArt(host, top),
                                                 "M190 -50 L210 -50 L210 -40 Z M300 -50 L310 -50 L310 -40 Z");
    ASSERT_EQ(hostsim::artInfo(host, k).children.size(), 2u) << "a compound path";
    const HostLayerHandle below = hostsim::addLayer(host, document);
    const HostArtHandle p3 = hostsim::addPathData(host, hostsim::layerGroupArt(host, below), "M50 -50 L60 -50 Z");
    // Covers the point (0, 0), a corner of artboard 0. It also lies where a missing artboard's
    // all-zero bounds would be, so it would be found for index 7 if those bounds were searched.
    const HostArtHandle atOrigin = hostsim::addPathData(host, hostsim::layerGroupArt(host, below), "M-5 -5 L5 5 Z");

    ArtboardPtr first = board(0);
    std::vector<HostArtHandle> found;
    for (const std::unique_ptr<vkc::core::Art>& art : first->art()) {
        ASSERT_NE(art, nullptr);
        found.push_back(art->handle());
    }
    // The group is replaced by its members, with P2 left out. K is listed once as a whole,
    // although its second part lies entirely outside artboard 0.
    EXPECT_EQ(found, (std::vector<HostArtHandle>{p1, k, p3, atOrigin}));
    EXPECT_TRUE(board(2)->art().empty()) << "nothing lies on artboard 2";
    EXPECT_TRUE(board(7)->art().empty()) << "no artboard, not the art at the origin";

    ASSERT_TRUE(host.closeDocument(document));
    EXPECT_TRUE(first->art().empty()) << "no document";
}

} // namespace

namespace {

TEST_F(ArtboardHandleTest, AnIndexNamesAnArtboardOfOneDocumentOnly) {
    ArtboardPtr first = board(0);
    ASSERT_EQ(first->name(), "One");
    const HostDocumentRef other = host.openDocument();
    // Artboards are added to the current document, so the switch has to come before the next line;
    // that is also why the new artboard gets index 0 again.
    ASSERT_TRUE(host.setCurrentDocument(other));
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{0, 50, 50, 0}, u"Elsewhere"), 0);

    startLog();
    EXPECT_EQ(first->name(), "") << "another document's artboard 0 is not this one";
    EXPECT_FALSE(first->isValid());
    EXPECT_FALSE(first->isCurrent());
    EXPECT_TRUE(calls(19).empty()) << "no artboard of the other document was read";
    ArtboardPtr second = board(0);
    EXPECT_EQ(second->name(), "Elsewhere") << "a new handle for the index found the other document's record";
    EXPECT_TRUE(*first != *second);
    EXPECT_TRUE(*second != *first);
    EXPECT_TRUE(*second == *board(0)) << "two handles of one artboard";

    // Switching back shows that the earlier neutral answers were not a lasting state, and that the
    // other document's handle now reads neutrally in its turn.
    ASSERT_TRUE(host.setCurrentDocument(document));
    EXPECT_EQ(first->name(), "One") << "its own document current again, the handle reads its artboard";
    EXPECT_EQ(second->name(), "");
}

} // namespace
