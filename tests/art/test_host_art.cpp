// The host-side art object over the simulated host's art trees: construction, steps through the tree, attributes,
// disposal, placement of copies, measures, bounds, isolation and matching art.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkcaipArtStyle.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLayer.h"
#include "vkcaipPattern.h"
#include "vkcaipSuite.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkcaip__PluginGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;
using vkc::aip::Art;
using vkc::aip::ArtboardRect;
using ArtPtr = std::unique_ptr<Art>;

// Calls are logged and made to fail by suite name and entry number. For this suite the tests below
// tie 1 to disposal, 2 to reordering, 3 to duplication, 8 to setting attributes, 17 to bounds and
// 19 to the validity question.
constexpr const char* kArtSuite = "AI Art Suite";
// An error for failEntry to hand back in place of a real answer. The tests check how the art
// object falls back after a failure, not this particular value.
constexpr HostErr kRefused = hostErrCode("NOPE");

// Dereferences the vector without a null check, so a caller has to assert first that the search
// gave one. Ownership stays with the caller.
std::vector<HostArtHandle> handlesOf(const vkc::utils::Vector<Art*>* found) {
    std::vector<HostArtHandle> handles;
    for (Art* art : *found)
        handles.push_back(art->handle());
    return handles;
}

// The search result is a heap vector of raw pointers, so each art object has to go before the
// vector does. Null is accepted because a refused search yields null. Only the wrapper objects are
// deleted here; the art stays in the simulated document.
void deleteAll(vkc::utils::Vector<Art*>* found) {
    if (!found)
        return;
    for (Art* art : *found)
        delete art;
    delete found;
}

// Takes artboard values, where y grows downwards, while the host's rectangles grow upwards. The
// host rectangle {10, -20, 30, -60} is therefore expected as x 10, y 20, width 20, height 40. The
// checks are non-fatal, so one run reports every wrong component.
void expectRect(const ArtboardRect& r, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(r.origin.x, x);
    EXPECT_DOUBLE_EQ(r.origin.y, y);
    EXPECT_DOUBLE_EQ(r.size.width, w);
    EXPECT_DOUBLE_EQ(r.size.height, h);
}

// Gives each test an open document and the group art of its front layer, which serves as the root
// for the art a test adds. Expected values are mostly read back through hostsim, so a test
// compares the art object with the host's state and not with itself.
class HostArtTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor because gtest calls SetUp only afterwards, so the flag is in place
    // when the base fixture's SetUp runs.
    HostArtTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        topGroup = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
        ASSERT_NE(topGroup, nullptr);
    }
    // The count is taken before the base teardown, while the host is still as the test left it.
    // Every test on this fixture thus also checks that matching blocks were given back.
    void TearDown() override {
        EXPECT_EQ(hostsim::liveMatchingBlocks(host), 0u) << "matching blocks left at the host";
        PluginFixture::TearDown();
    }

    // The logged calls of one entry of a suite, in order.
    std::vector<HostCall> calls(const std::string& suite, int32_t entry) const {
        // The entries are copied out, so a result stays usable after the next startLog has emptied
        // the log.
        std::vector<HostCall> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == suite && call.entry == entry)
                found.push_back(call);
        return found;
    }
    // Called right before the step under test, so the calls made while building the tree do not
    // count. Calling it again in the same test simply starts a new count.
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }

    // One closed subpath gives plain path art. Data with two subpaths gives a compound path
    // instead, which the selection test relies on.
    HostArtHandle path(HostArtHandle container) { return hostsim::addPathData(host, container, "M0 0 L10 0 L10 10 Z"); }
    // Placed art, host rectangle {left, top, right, bottom}.
    HostArtHandle placed(HostArtHandle container, float left, float top, float right, float bottom) {
        // Host y grows upwards, so top is the larger number: {0, 0, 20, -10} is 20 wide and 10
        // high.
        return hostsim::addRectArt(host, container, kHostPlacedArt, HostRealRect{left, top, right, bottom});
    }
    // A group in the layer holding three paths, front to back.
    std::array<HostArtHandle, 4> groupOfThree() {
        // New art goes behind its earlier siblings, so creation order is also front-to-back order.
        // The result is the group followed by its children, ready for a structured binding.
        const HostArtHandle g = hostsim::addGroup(host, topGroup);
        const HostArtHandle a = path(g);
        const HostArtHandle b = path(g);
        return {g, a, b, path(g)};
    }
    vkc::aip::CurrentDocument* record() { return vkc::aip::Illustrator::instance()->currentDocument(); }
    // Reads the flags from the simulation and not through the art object, so it shows what really
    // reached the host.
    int32_t word(HostArtHandle art) const { return hostsim::artInfo(host, art).word; }
    std::vector<HostArtHandle> children(HostArtHandle art) const { return hostsim::artInfo(host, art).children; }

    HostDocumentRef document = nullptr;
    HostArtHandle topGroup = nullptr;
};

// ---- construction

class ArtConstructionTest : public vkctest::PluginFixture {};

// Name and version are joined into one string so that a mismatch in either shows up in the failure
// message. The order is that of the plug-in's list.
std::vector<std::string> heldSuites(const vkc::aip::__PluginGlobals& globals) {
    std::vector<std::string> names;
    for (const vkc::aip::Suite* suite : globals.suiteList)
        names.push_back(suite->name() + " " + std::to_string(suite->version()));
    return names;
}

// A null handle is enough here, because the constructor acquires the suites whatever art it is
// given.
TEST_F(ArtConstructionTest, AcquiresTheArtModelsSuitesInOrderOnce) {
    const std::vector<std::string> before = heldSuites(*hostGlobals());
    Art first(nullptr);
    std::vector<std::string> added = heldSuites(*hostGlobals());
    // Cuts off what the fixture had already acquired, leaving only what the first art object
    // added. This relies on new suites being appended: with two held before, the first two names
    // go and the rest must equal the expected list in order.
    added.erase(added.begin(), added.begin() + std::ptrdiff_t(before.size()));
    const std::vector<std::string> expected = {
        "AI Art Suite 16",         "AI Art Style Suite 6",    "AI Expand Suite 3",        "AI Group Suite 4",
        "AI Isolation Mode 3",     "AI Matching Art Suite 6", "AI MdMemory Suite 2",      "AI Pattern Suite 9",
        "AI Plugin Group Suite 5", "AI Symbol Suite 6",       "AI Transform Art Suite 2",
    };
    EXPECT_EQ(added, expected);

    // The suites are shared by all art objects, so neither a second object nor a clone may raise
    // the number of outstanding acquisitions.
    const int held = host.outstandingAcquisitions(pluginRef);
    Art second(nullptr);
    std::unique_ptr<Art> copy(first.clone());
    EXPECT_EQ(host.outstandingAcquisitions(pluginRef), held);
    EXPECT_EQ(heldSuites(*hostGlobals()).size(), before.size() + expected.size());
}

TEST_F(HostArtTest, ARefusedSuiteLeavesTheObjectValidAndItsOperationsNeutral) {
    // Has to come before the first art object is constructed, since construction is when the suite
    // is asked for.
    host.refuseSuite("AI Expand Suite", 3);
    const HostArtHandle handle = path(topGroup);
    Art art(handle);
    EXPECT_EQ(vkc::aip::sAIExpand, nullptr);
    // Valid: the art suite still answers for it.
    EXPECT_EQ(art.artType(), kHostPathArt);
    // With no suite pointer the operation reports failure, and the art in the document must
    // survive the attempt.
    EXPECT_FALSE(art.expand(0, 0));
    EXPECT_TRUE(hostsim::isLiveArt(host, handle));
}

// ---- the tree

TEST_F(HostArtTest, StepsThroughTheTreeAndCountsChildren) {
    const auto [g, a, b, c] = groupOfThree();
    Art group(g);
    Art first(a);
    EXPECT_EQ(group.childCount(), 3);
    EXPECT_EQ(first.childCount(), 0);

    struct Case {
        const char* what;
        ArtPtr got;
        HostArtHandle expected;
    };
    // Each step returns a new object owned by the caller, or null where there is no neighbour,
    // hence the ArtPtr in every row. The result does not depend on the object stepped from, so a
    // temporary will do as the starting point.
    Case cases[] = {
        {"first child", ArtPtr(group.firstChild()), a},
        {"last child", ArtPtr(group.lastChild()), c},
        {"next sibling", ArtPtr(first.nextSibling()), b},
        {"prior sibling of the first", ArtPtr(first.priorSibling()), nullptr},
        {"next sibling of the last", ArtPtr(Art(c).nextSibling()), nullptr},
        {"parent", ArtPtr(first.parent()), g},
        {"first child of a path", ArtPtr(first.firstChild()), nullptr},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Only rows that expect art assert on the pointer. For the others a null result and a null
        // expectation meet in the comparison below.
        if (row.expected) {
            ASSERT_NE(row.got, nullptr);
        }
        EXPECT_EQ(row.got ? row.got->handle() : nullptr, row.expected);
    }
}

TEST_F(HostArtTest, IteratorsWalkSiblingsBothWaysAndStopAtTheEnds) {
    const auto [g, a, b, c] = groupOfThree();

    Art first(a);
    std::vector<HostArtHandle> walked;
    // current() is not deleted here: what it returns belongs to the iterator or, at the start of
    // the walk, to the caller.
    vkc::aip::ArtIterator forward = first.iterator();
    for (; !forward.atEnd(); forward.next())
        walked.push_back(forward.current()->handle());
    EXPECT_EQ(walked, (std::vector<HostArtHandle>{a, b, c}));
    forward.next(); // past the end it stays there
    EXPECT_TRUE(forward.atEnd());

    Art last(c);
    walked.clear();
    // This walk ends on a null current() and not on atEnd(), which checks that running off the
    // front ends an iterator just as running off the back does.
    for (vkc::aip::ArtIterator back(&last); back.current(); back.previous())
        walked.push_back(back.current()->handle());
    EXPECT_EQ(walked, (std::vector<HostArtHandle>{c, b, a}));

    // The start stays the caller's whatever the walk did.
    EXPECT_EQ(first.handle(), a);
    EXPECT_EQ(last.handle(), c);

    // The layer's group has no other child apart from the group made above, whose art was walked
    // separately; the new path comes last, so a single step forward already ends the walk.
    Art lone(path(topGroup));
    vkc::aip::ArtIterator single(&lone);
    EXPECT_FALSE(single.atEnd());
    single.next();
    EXPECT_TRUE(single.atEnd());
    EXPECT_EQ(single.current(), nullptr);
}

TEST_F(HostArtTest, AncestorTestsLookAtEveryArtAboveAndNotAtTheArtItself) {
    const HostArtHandle g1 = hostsim::addGroup(host, topGroup);
    const HostArtHandle g2 = hostsim::addGroup(host, g1);
    const HostArtHandle p = path(g2);
    struct Case {
        const char* what;
        HostArtHandle flagged;
        int32_t bit;
        // A pointer to member lets one loop run the three different queries.
        bool (Art::*test)() const;
        bool forPath, forOuterGroup;
    };
    const Case cases[] = {
        {"outer group locked", g1, kHostArtLocked, &Art::ancestorLocked, true, false},
        {"inner group hidden", g2, kHostArtHidden, &Art::ancestorHidden, true, false},
        {"inner group selected", g2, kHostArtSelected, &Art::ancestorSelected, true, false},
        {"only the path selected", p, kHostArtSelected, &Art::ancestorSelected, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewrites the flags of all three on every pass, so nothing carries over from the row
        // before. In the first row only g1 is locked: the path sees it two levels up, while g1
        // itself answers false because its own flag does not count.
        for (HostArtHandle art : {g1, g2, p})
            ASSERT_TRUE(hostsim::setArtWord(host, art, art == c.flagged ? c.bit : 0));
        // The parentheses are required, since a call binds more tightly than the member pointer
        // operator.
        EXPECT_EQ((Art(p).*c.test)(), c.forPath);
        EXPECT_EQ((Art(g1).*c.test)(), c.forOuterGroup);
    }
}

TEST_F(HostArtTest, AncestorTestsAskTheLayersAboveTooWhoseGroupArtShowsNoneOfTheirFlags) {
    const HostLayerHandle outer = hostsim::layers(host, document).front();
    const HostLayerHandle inner = hostsim::addSublayer(host, outer);
    ASSERT_NE(inner, nullptr);
    // The path sits in a group inside the sublayer, so the query has to climb past ordinary art,
    // then the sublayer, then the outer layer. Flags are set on either layer below to show that
    // both are reached.
    const HostArtHandle p = path(hostsim::addGroup(host, hostsim::layerGroupArt(host, inner)));
    struct Case {
        const char* what;
        HostLayerHandle layer;
        bool visible, editable;
        bool hidden, locked;
    };
    // Visibility and editability are kept apart: a layer that is not visible makes the art count
    // as hidden but not locked, and one that is not editable makes it locked but not hidden.
    const Case cases[] = {
        {"all open", outer, true, true, false, false},
        {"layer hidden", outer, false, true, true, false},
        {"sublayer hidden", inner, false, true, true, false},
        {"layer not editable", outer, true, false, false, true},
        {"sublayer not editable", inner, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(hostsim::setLayerVisible(host, c.layer, c.visible));
        ASSERT_TRUE(hostsim::setLayerEditable(host, c.layer, c.editable));
        EXPECT_EQ(Art(p).ancestorHidden(), c.hidden);
        EXPECT_EQ(Art(p).ancestorLocked(), c.locked);
        // Both flags go back to open so that the next row starts from a clean layer.
        ASSERT_TRUE(hostsim::setLayerVisible(host, c.layer, true));
        ASSERT_TRUE(hostsim::setLayerEditable(host, c.layer, true));
    }
    // Hiding through the layer object sets only the layer's flag.
    vkc::aip::Layer(outer).hide();
    EXPECT_TRUE(Art(p).ancestorHidden());
}

// The second path lies under both layers, so a lookup that climbed all the way up would wrongly
// give the outer one. The returned layer objects belong to the caller.
TEST_F(HostArtTest, LayerIsTheInnermostOne) {
    const HostLayerHandle outer = hostsim::layers(host, document).front();
    const HostLayerHandle inner = hostsim::addSublayer(host, outer);
    ASSERT_NE(inner, nullptr);
    const HostArtHandle inOuter = path(topGroup);
    const HostArtHandle inInner = path(hostsim::addGroup(host, hostsim::layerGroupArt(host, inner)));
    std::unique_ptr<vkc::aip::Layer> first(Art(inOuter).layer());
    std::unique_ptr<vkc::aip::Layer> second(Art(inInner).layer());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->handle(), outer);
    EXPECT_EQ(second->handle(), inner);
    EXPECT_TRUE(Art(topGroup).isLayerGroup());
    EXPECT_FALSE(Art(inOuter).isLayerGroup());
}

// ---- attributes

TEST_F(HostArtTest, ClearingSelectionReachesEveryDescendantDepthFirst) {
    const HostArtHandle g1 = hostsim::addGroup(host, topGroup);
    const HostArtHandle p1 = path(g1);
    const HostArtHandle g2 = hostsim::addGroup(host, g1);
    const HostArtHandle p2 = path(g2);
    const HostArtHandle p3 = path(g2);
    // Lists the tree parent first and then each child's subtree in turn. The order matters,
    // because the logged calls are compared with this list index by index.
    const std::vector<HostArtHandle> all = {g1, p1, g2, p2, p3};
    for (HostArtHandle art : all)
        ASSERT_TRUE(hostsim::setArtWord(host, art, 0x9 | kHostArtLocked));

    Art group(g1);
    EXPECT_TRUE(group.isSelected());
    EXPECT_TRUE(group.isFullySelected());
    startLog();
    // The value 0x9 is the selected and the fully selected bit together. Clearing only one of them
    // on the group leaves the other set there, but each descendant loses both.
    group.setAttribute(kHostArtSelected, false);
    const std::vector<HostCall> sets = calls(kArtSuite, 8);
    ASSERT_EQ(sets.size(), 5u);
    // The arguments are the art, the mask of bits to change and their new values. Bits outside the
    // mask, such as the lock, are left as they were.
    EXPECT_EQ(sets[0].args, (std::vector<HostArg>{g1, int(kHostArtSelected), 0}));
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_EQ(sets[i].args, (std::vector<HostArg>{all[i], 0x9, 0})) << describe(sets[i]);
    // The group lost only the bit asked for, its descendants both selection bits; the lock stayed everywhere.
    EXPECT_EQ(word(g1), kHostArtFullySelected | kHostArtLocked);
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_EQ(word(all[i]), kHostArtLocked);
    // Each query reads its own bit, so the group can be fully selected without being selected
    // after this call.
    EXPECT_FALSE(group.isSelected());
    EXPECT_TRUE(group.isFullySelected());

    // Selecting again goes all the way down as well.
    group.select();
    for (HostArtHandle art : all)
        EXPECT_EQ(word(art), 0x9 | kHostArtLocked);

    // When the host refuses the group's own change, its children are left alone.
    host.failEntry(kArtSuite, 16, 8, kRefused);
    startLog();
    group.deselect();
    // A refused call is logged as well, so a count of one means the walk stopped at the group and
    // no descendant was tried.
    EXPECT_EQ(calls(kArtSuite, 8).size(), 1u);
    EXPECT_EQ(word(p3), 0x9 | kHostArtLocked);
}

TEST_F(HostArtTest, OtherBitsStayOnTheArtAndCompoundPathsPassSelectionToTheirPaths) {
    const HostArtHandle g1 = hostsim::addGroup(host, topGroup);
    const HostArtHandle p1 = path(g1);
    startLog();
    Art group(g1);
    // Locking does not travel down as selection does: one host call, and the child's own word
    // stays 0. Art below a locked group learns of it through the ancestor queries.
    group.setAttribute(kHostArtLocked, true);
    EXPECT_EQ(calls(kArtSuite, 8).size(), 1u);
    EXPECT_TRUE(group.isLocked());
    EXPECT_FALSE(group.isEditable());
    EXPECT_FALSE(Art(p1).isLocked());
    // Editable is the lock bit seen the other way round, so making the group editable clears the
    // lock.
    group.setEditable(true);
    EXPECT_FALSE(group.isLocked());
    group.setHidden(true);
    EXPECT_TRUE(group.isHidden());
    EXPECT_EQ(word(p1), 0);

    // Two subpaths make the host build a compound path with a path of its own for each.
    const HostArtHandle compound = hostsim::addPathData(host, topGroup, "M0 0 L10 0 L10 10 Z M20 0 L30 0 L30 10 Z");
    ASSERT_EQ(hostsim::artInfo(host, compound).type, kHostCompoundPathArt);
    // The same rule as for groups: the container gets just the bit asked for, while its paths get
    // both selection bits.
    Art(compound).setAttribute(kHostArtFullySelected, true);
    EXPECT_EQ(word(compound), kHostArtFullySelected);
    for (HostArtHandle sub : children(compound))
        EXPECT_EQ(word(sub), 0x9);
}

TEST_F(HostArtTest, DisposeInvalidatesForGoodOnlyWhenTheHostTookTheArt) {
    const HostArtHandle kept = path(topGroup);
    Art refused(kept);
    // The host turns the disposal down, so the object must keep its handle and stay usable. The
    // log is restarted after the attempt to show that isValid() then puts the question to the host
    // once.
    host.failEntry(kArtSuite, 16, 1, kRefused);
    EXPECT_FALSE(refused.dispose());
    host.clearFailures();
    startLog();
    EXPECT_TRUE(refused.isValid());
    EXPECT_EQ(calls(kArtSuite, 19).size(), 1u);

    Art art(path(topGroup));
    // Cloned before the disposal, so two objects hold the same handle and only one of them is told
    // that the art is gone.
    std::unique_ptr<Art> copy(art.clone());
    startLog();
    EXPECT_TRUE(art.dispose());
    EXPECT_EQ(calls(kArtSuite, 1).size(), 1u);
    EXPECT_FALSE(art.isValid());
    // Once disposed, an object answers from its own state: it equals nothing, refuses a second
    // disposal and has no type. The counts below confirm that neither a validity question nor a
    // second disposal call went out.
    EXPECT_FALSE(art.equals(copy.get()));
    EXPECT_FALSE(art.dispose());
    EXPECT_EQ(art.artType(), 0);
    EXPECT_TRUE(calls(kArtSuite, 19).empty());
    EXPECT_EQ(calls(kArtSuite, 1).size(), 1u);
    // The copy still thinks it valid until it asks.
    EXPECT_TRUE(copy->equals(&art));
    // The first question goes to the host, which no longer knows the art. The answer is
    // remembered, so the second costs no call and the count ends at one.
    EXPECT_FALSE(copy->isValid());
    EXPECT_FALSE(copy->isValid());
    EXPECT_EQ(calls(kArtSuite, 19).size(), 1u);
}

// ---- placement

TEST_F(HostArtTest, CopiesGoInsideOpenContainersAndBesideEverythingElse) {
    // Two children let the rows tell the front of the group from its back. The layer's order
    // becomes g, p, locked, source, so p has a neighbour behind it and the locked group one in
    // front.
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    path(g);
    path(g);
    const HostArtHandle p = path(topGroup);
    const HostArtHandle locked = hostsim::addGroup(host, topGroup);
    path(locked);
    ASSERT_TRUE(hostsim::setArtWord(host, locked, kHostArtLocked));
    Art source(path(topGroup));

    enum Where { FirstInside, LastInside, InFront, Behind, FrontOfLayer };
    struct Case {
        const char* what;
        int16_t order;
        HostArtHandle relative;
        int16_t hostOrder;
        Where where;
    };
    // An inside order is passed on only for an open group. For a locked group, or for art that
    // cannot hold children, on top becomes above and at the bottom becomes below, so the copy
    // lands beside the relative art.
    const Case cases[] = {
        {"inside a group on top", kHostPlaceInsideOnTop, g, kHostPlaceInsideOnTop, FirstInside},
        {"inside a group at the bottom", kHostPlaceInsideOnBottom, g, kHostPlaceInsideOnBottom, LastInside},
        {"inside a locked group", kHostPlaceInsideOnTop, locked, kHostPlaceAbove, InFront},
        {"inside a path", kHostPlaceInsideOnBottom, p, kHostPlaceBelow, Behind},
        {"front of the layer, beside a path", kHostPlaceAboveAll, p, kHostPlaceAboveAll, FrontOfLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Art relative(c.relative);
        startLog();
        // Deleting the returned object leaves the copy in the document, so copies pile up from row
        // to row. That is why the positions are read again on every pass.
        ArtPtr copy(source.duplicate(c.order, &relative));
        ASSERT_NE(copy, nullptr);
        const std::vector<HostCall> duplicates = calls(kArtSuite, 3);
        // A single call shows that the place is settled before the copy is made, not corrected by
        // a move afterwards.
        ASSERT_EQ(duplicates.size(), 1u);
        EXPECT_EQ(duplicates[0].args, (std::vector<HostArg>{source.handle(), c.hostOrder, c.relative}));

        const std::vector<HostArtHandle> inside = children(c.relative);
        const std::vector<HostArtHandle> layer = children(topGroup);
        // Children run front to back, so at[-1] is the neighbour in front and at[1] the one
        // behind. In the third row the layer g, p, locked, source becomes g, p, copy, locked,
        // source, with the copy just before the locked group.
        const auto at = std::find(layer.begin(), layer.end(), c.relative);
        switch (c.where) {
        case FirstInside:
            EXPECT_EQ(inside.front(), copy->handle());
            break;
        case LastInside:
            EXPECT_EQ(inside.back(), copy->handle());
            break;
        case InFront:
            ASSERT_NE(at, layer.begin());
            EXPECT_EQ(at[-1], copy->handle());
            break;
        case Behind:
            ASSERT_NE(at + 1, layer.end());
            EXPECT_EQ(at[1], copy->handle());
            break;
        case FrontOfLayer:
            EXPECT_EQ(layer.front(), copy->handle());
            break;
        }
    }
}

TEST_F(HostArtTest, WithoutRelativeArtCopiesGoIntoTheFirstOpenLayerFromTheirEnd) {
    // Three layers, index 0 topmost: T locked, M hidden, B open.
    hostsim::addLayer(host, document);
    hostsim::addLayer(host, document);
    const std::vector<HostLayerHandle> layers = hostsim::layers(host, document);
    ASSERT_EQ(layers.size(), 3u);
    const HostLayerHandle t = layers[0], m = layers[1], b = layers[2];
    ASSERT_TRUE(hostsim::setLayerEditable(host, t, false));
    ASSERT_TRUE(hostsim::setLayerVisible(host, m, false));
    const HostArtHandle bGroup = hostsim::layerGroupArt(host, b);
    Art source(path(bGroup));

    struct Case {
        const char* what;
        int16_t order;
        int16_t hostOrder;
        bool first; // the copy is the layer's first child, else its last
    };
    // B is the only open layer, so a search from either end arrives there. What differs is the
    // side: the above orders put the copy at the front of the layer's group, the below orders at
    // its back.
    const Case cases[] = {
        {"above", kHostPlaceAbove, kHostPlaceInsideOnTop, true},
        {"inside on top", kHostPlaceInsideOnTop, kHostPlaceInsideOnTop, true},
        {"below", kHostPlaceBelow, kHostPlaceInsideOnBottom, false},
        {"inside at the bottom", kHostPlaceInsideOnBottom, kHostPlaceInsideOnBottom, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLog();
        ArtPtr copy(source.duplicate(c.order, nullptr));
        ASSERT_NE(copy, nullptr);
        const std::vector<HostCall> duplicates = calls(kArtSuite, 3);
        ASSERT_EQ(duplicates.size(), 1u);
        // The host is given the layer's group art as the relative art, although the caller passed
        // none.
        EXPECT_EQ(duplicates[0].args, (std::vector<HostArg>{source.handle(), c.hostOrder, bGroup}));
        const std::vector<HostArtHandle> inB = children(bGroup);
        EXPECT_EQ(c.first ? inB.front() : inB.back(), copy->handle());
    }

    // A locked group art locks its layer as much as the layer's own flag does.
    ASSERT_TRUE(hostsim::setArtWord(host, bGroup, kHostArtLocked));
    startLog();
    // No layer is open now, so a new one is made in front of the others to take the copy. The
    // source may lie in the locked layer itself, since copying does not change it.
    ArtPtr intoNew(source.duplicate(kHostPlaceAbove, nullptr));
    ASSERT_NE(intoNew, nullptr);
    const std::vector<HostCall> inserts = calls("AI Layer Suite", 6);
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].args, (std::vector<HostArg>{nullptr, int(kHostPlaceAboveAll)}));
    const std::vector<HostLayerHandle> now = hostsim::layers(host, document);
    ASSERT_EQ(now.size(), 4u);
    // The new layer comes first in the list and holds nothing but the copy.
    EXPECT_EQ(children(hostsim::layerGroupArt(host, now[0])), (std::vector<HostArtHandle>{intoNew->handle()}));

    // Every layer closed again, and no new one to be had: the host's own placement stands.
    ASSERT_TRUE(hostsim::setLayerEditable(host, now[0], false));
    host.failEntry("AI Layer Suite", 12, 6, kRefused);
    startLog();
    ArtPtr anywhere(source.duplicate(kHostPlaceAbove, nullptr));
    const std::vector<HostCall> duplicates = calls(kArtSuite, 3);
    ASSERT_EQ(duplicates.size(), 1u);
    // The order changes along with the missing relative art: above was asked for, but the host is
    // told above all with null. The unchanged layer count shows that the refused insertion left
    // nothing behind.
    EXPECT_EQ(duplicates[0].args, (std::vector<HostArg>{source.handle(), int(kHostPlaceAboveAll), nullptr}));
    EXPECT_EQ(hostsim::layers(host, document).size(), 4u);
}

TEST_F(HostArtTest, ADisposedRelativeArtCountsAsNoneAndNeverReachesTheHost) {
    Art gone(hostsim::addGroup(host, topGroup));
    ASSERT_TRUE(gone.dispose());
    const HostArtHandle moved = path(topGroup);
    // A second path behind the moved one makes the reorder visible. The layer runs moved, second;
    // the duplicate makes it copy, moved, second; the reorder makes it copy, second, moved.
    path(topGroup);
    Art art(moved);
    struct Case {
        const char* what;
        int32_t entry;
        int16_t order, hostOrder;
        // Both actions hand back the placed art, a new one for the duplicate and the same one for
        // the reorder, so the checks below can serve both.
        std::function<HostArtHandle()> act; // the art that was placed
        bool first;                         // in the layer, else last
    };
    const Case cases[] = {
        {"duplicate", 3, kHostPlaceInsideOnTop, kHostPlaceInsideOnTop,
         [&] {
             ArtPtr copy(art.duplicate(kHostPlaceInsideOnTop, &gone));
             return copy ? copy->handle() : nullptr;
         },
         true},
        {"reorder", 2, kHostPlaceInsideOnBottom, kHostPlaceInsideOnBottom,
         [&] {
             art.reorder(kHostPlaceInsideOnBottom, &gone);
             return moved;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLog();
        const HostArtHandle placed = c.act();
        // gtest evaluates the streamed message only when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(host.deadHandleCalls().empty()) << hostsim::describe(host.deadHandleCalls().front());
        const std::vector<HostCall> made = calls(kArtSuite, c.entry);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].args.at(2), HostArg(topGroup)) << "placed as without relative art";
        EXPECT_EQ(made[0].args.at(1), HostArg(c.hostOrder));
        const std::vector<HostArtHandle> layer = children(topGroup);
        ASSERT_FALSE(layer.empty());
        EXPECT_EQ(c.first ? layer.front() : layer.back(), placed);
    }
}

TEST_F(HostArtTest, ReorderPlacesByTheSameRule) {
    const HostArtHandle locked = hostsim::addGroup(host, topGroup);
    path(locked);
    ASSERT_TRUE(hostsim::setArtWord(host, locked, kHostArtLocked));
    const HostArtHandle moved = path(topGroup);
    Art art(moved);
    Art relative(locked);
    startLog();
    // The locked group cannot take the art, so inside at the bottom turns into below, exactly as
    // for a copy.
    art.reorder(kHostPlaceInsideOnBottom, &relative);
    const std::vector<HostCall> reorders = calls(kArtSuite, 2);
    ASSERT_EQ(reorders.size(), 1u);
    EXPECT_EQ(reorders[0].args, (std::vector<HostArg>{moved, int(kHostPlaceBelow), locked}));
    const std::vector<HostArtHandle> layer = children(topGroup);
    EXPECT_EQ(layer, (std::vector<HostArtHandle>{locked, moved}));
    // The group still has its one path, so the moved art did not end up inside it.
    EXPECT_EQ(children(locked).size(), 1u);
}

// ---- measures and bounds

TEST_F(HostArtTest, AreaAndLengthAddUpOverContainers) {
    const HostArtHandle image = placed(topGroup, 0, 0, 20, -10);
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    placed(g, 0, 0, 20, -10);
    placed(g, 30, 0, 35, -5);
    const HostArtHandle pluginGroup = hostsim::addPluginGroup(host, topGroup);
    // The art goes into the plug-in group's result, the part that is measured for such a group.
    placed(hostsim::artInfo(host, pluginGroup).result, 0, 0, 4, -3);
    const HostArtHandle empty = hostsim::addGroup(host, topGroup);
    struct Case {
        const char* what;
        HostArtHandle art;
        double area, length;
    };
    // Area is width times height and length is the perimeter, summed over the children: 20 x 10
    // gives 200 and 60, 5 x 5 gives 25 and 20, so the group has 225 and 80. Empty groups and
    // foreign art count as zero.
    const Case cases[] = {
        {"placed 20 x 10", image, 200, 60},
        {"group of 20 x 10 and 5 x 5", g, 225, 80},
        {"plug-in group showing 4 x 3", pluginGroup, 12, 14},
        {"empty group", empty, 0, 0},
        {"foreign art", hostsim::addForeignArt(host, topGroup, "<text>x</text>"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Art art(c.art);
        EXPECT_DOUBLE_EQ(art.area(), c.area);
        EXPECT_DOUBLE_EQ(art.signedArea(), c.area);
        EXPECT_DOUBLE_EQ(art.length(), c.length);
    }
}

TEST_F(HostArtTest, FillAndStrokeFollowThePathsPaint) {
    const HostArtHandle p = path(topGroup);
    ASSERT_TRUE(hostsim::setArtAttributes(host, p, {{"fill", "none"}, {"stroke", "#000"}}));
    Art art(p);
    EXPECT_FALSE(art.hasFill());
    EXPECT_TRUE(art.hasStroke());
    // A path with no paint attributes of its own counts as filled and not stroked, the reverse of
    // the one above.
    Art plain(path(topGroup));
    EXPECT_TRUE(plain.hasFill());
    EXPECT_FALSE(plain.hasStroke());
}

TEST_F(HostArtTest, BoundsComeFromTheHostInArtboardCoordinates) {
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    placed(g, 10, -20, 30, -60);
    // Lies apart from the visible art, so the two kinds of bounds must differ. Together they span
    // {10, 0, 110, -60}, giving 10, 0, 100, 60; without the hidden one {10, -20, 30, -60} is left,
    // giving 10, 20, 20, 40.
    const HostArtHandle hidden = placed(g, 100, 0, 110, -10);
    ASSERT_TRUE(hostsim::setArtWord(host, hidden, kHostArtHidden));
    Art art(g);
    expectRect(art.bounds(), 10, 0, 100, 60);
    expectRect(art.visibleBounds(), 10, 20, 20, 40);
    // The single measures follow the visible bounds: top is 20 and width 20, where the full bounds
    // would give 0 and 100.
    EXPECT_DOUBLE_EQ(art.left(), 10);
    EXPECT_DOUBLE_EQ(art.top(), 20);
    EXPECT_DOUBLE_EQ(art.width(), 20);
    EXPECT_DOUBLE_EQ(art.height(), 40);

    // Under a matrix: the bounds the art would have, the art itself unmoved. Translation (5, 7) in the host's
    // y-up coordinates is (5, -7) on the artboard.
    const vkc::aip::TransformMatrix shift(1, 0, 0, 1, 5, 7);
    // In host terms {10, -20, 30, -60} moves to {15, -13, 35, -53}; flipping y then gives 15, 13,
    // 20, 40.
    expectRect(art.transformedBounds(&shift, kHostBoundsOmitHidden), 15, 13, 20, 40);
    const vkc::aip::TransformMatrix twice(2, 0, 0, 2, 0, 0);
    // Scaling about the origin doubles the position as well as the size, so 10, 20, 20, 40 becomes
    // 20, 40, 40, 80.
    expectRect(art.transformedBounds(&twice, kHostBoundsOmitHidden), 20, 40, 40, 80);
    expectRect(art.visibleBounds(), 10, 20, 20, 40);

    // Both queries go through this entry, and a refusal gives an all-zero rectangle, not an error.
    // A caller cannot tell it from art without geometry by the result alone.
    host.failEntry(kArtSuite, 16, 17, kRefused);
    expectRect(art.transformedBounds(&shift, 0), 0, 0, 0, 0);
    expectRect(art.bounds(), 0, 0, 0, 0);
    // Lifted so that the zero rectangle below comes from the empty group and not from the refusal.
    host.clearFailures();
    // Nothing with geometry: the host cannot give bounds.
    expectRect(Art(hostsim::addGroup(host, topGroup)).bounds(), 0, 0, 0, 0);
}

// ---- what else the art answers

TEST_F(HostArtTest, KindSpecificQueriesAskTheHostOnlyForTheirKind) {
    // The last argument makes this a clip group, unlike the plain one beside it.
    const HostArtHandle clipped = hostsim::addGroup(host, topGroup, true);
    const HostArtHandle plain = hostsim::addGroup(host, topGroup);
    const HostPatternHandle symbol = hostsim::addSymbol(host, document);
    const HostArtHandle instance = hostsim::addSymbolInstance(host, topGroup, symbol, HostRealMatrix{1, 0, 0, 1, 0, 0});
    const HostArtHandle p = path(topGroup);

    EXPECT_TRUE(Art(clipped).isClipGroup());
    EXPECT_FALSE(Art(plain).isClipGroup());
    std::unique_ptr<vkc::aip::Symbol> got(Art(instance).symbol());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->handle(), symbol);

    startLog();
    // The art's type is checked first, so a path is answered with false or null and neither the
    // group suite nor the symbol suite is troubled.
    EXPECT_FALSE(Art(p).isClipGroup());
    EXPECT_EQ(Art(p).symbol(), nullptr);
    EXPECT_TRUE(calls("AI Group Suite", 0).empty());
    EXPECT_TRUE(calls("AI Symbol Suite", 23).empty());

    const HostPatternHandle other = hostsim::addSymbol(host, document);
    vkc::aip::Symbol replacement(other);
    EXPECT_TRUE(Art(instance).setSymbol(&replacement));
    EXPECT_EQ(hostsim::artInfo(host, instance).symbol, other);
    // Only a symbol instance can take a symbol, and a null symbol is turned down even there.
    EXPECT_FALSE(Art(p).setSymbol(&replacement));
    EXPECT_FALSE(Art(instance).setSymbol(nullptr));
}

TEST_F(HostArtTest, StylesCenterPointAndTheHostsOwnEntries) {
    const HostArtHandle p = path(topGroup);
    Art art(p);
    std::unique_ptr<vkc::aip::ArtStyle> style(art.artStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->handle(), hostsim::artInfo(host, p).style);
    const HostArtStyleHandle added = hostsim::addArtStyle(host, document);
    vkc::aip::ArtStyle replacement(added);
    art.setArtStyle(&replacement);
    EXPECT_EQ(hostsim::artInfo(host, p).style, added);
    // Null does not clear the style: the call does nothing and the style set before stays.
    art.setArtStyle(nullptr);
    EXPECT_EQ(hostsim::artInfo(host, p).style, added);

    EXPECT_FALSE(art.isStyledArt());
    ASSERT_TRUE(hostsim::setArtStyled(host, p, true));
    EXPECT_TRUE(art.isStyledArt());

    EXPECT_FALSE(art.centerPointVisible());
    art.setCenterPointVisible(true);
    EXPECT_TRUE(hostsim::artInfo(host, p).centerPointVisible);
    EXPECT_TRUE(art.centerPointVisible());

    startLog();
    // Each of these methods passes straight through to one host entry, so all there is to check is
    // that each entry was called once.
    art.updateBounds();
    art.applyArtEntry29();
    EXPECT_EQ(calls(kArtSuite, 14).size(), 1u);
    EXPECT_EQ(calls(kArtSuite, 29).size(), 1u);
}

TEST_F(HostArtTest, InvalidArtAnswersNeutrallyWithoutAskingTheHost) {
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    const HostArtHandle p = path(g);
    Art art(p);
    ASSERT_TRUE(art.dispose());
    Art other(path(topGroup));
    // Started after the disposal and after the second art was made, since both of those do call
    // the host.
    startLog();
    EXPECT_FALSE(art.isSelected());
    EXPECT_EQ(art.parent(), nullptr);
    EXPECT_EQ(art.childCount(), 0);
    EXPECT_EQ(art.duplicate(kHostPlaceAbove, nullptr), nullptr);
    EXPECT_EQ(art.layer(), nullptr);
    EXPECT_EQ(art.artStyle(), nullptr);
    EXPECT_EQ(art.dictionary(), nullptr);
    EXPECT_FALSE(art.canIsolate());
    EXPECT_FALSE(art.isolate(true));
    EXPECT_FALSE(art.expand(0, 0));
    EXPECT_DOUBLE_EQ(art.area(), 0.0);
    expectRect(art.visibleBounds(), 0, 0, 0, 0);
    // These two return nothing, so the empty log below is the only sign that they did nothing.
    art.setAttribute(kHostArtSelected, true);
    art.reorder(kHostPlaceAbove, &other);
    const HostMatchingSpec any{-1, 0, 0};
    EXPECT_EQ(art.matchingArt(&any, 1), nullptr);
    // The whole log has to be empty, not just the entries of the art suite, so a call to any suite
    // by any method above would fail here.
    EXPECT_TRUE(host.callLog().empty()) << describe(host.callLog().front());

    // What it makes on demand it still makes, and the walk still starts at it.
    EXPECT_NE(art.path(), nullptr);
    // Made at the first request and kept, so both calls return the same object.
    EXPECT_EQ(art.path(), art.path());
    ASSERT_NE(art.textArt(), nullptr);
    // The text object points back at this very art object and does not own it, so it must not
    // outlive it.
    EXPECT_EQ(art.textArt()->art(), &art);
    EXPECT_FALSE(art.textArt()->owned());
    // The walk starts at the caller's own object, not at a copy, and does so even when that object
    // is no longer valid.
    EXPECT_EQ(art.iterator().current(), &art);
}

TEST_F(HostArtTest, ExpandAsksTheHostOnce) {
    const HostArtHandle p = path(topGroup);
    Art art(p);
    startLog();
    EXPECT_TRUE(art.expand(0x7, 2));
    const std::vector<HostCall> expands = calls("AI Expand Suite", 0);
    ASSERT_EQ(expands.size(), 1u);
    // Flags and steps reach the host just as they were given.
    EXPECT_EQ(expands[0].args, (std::vector<HostArg>{p, 0x7, 2}));
    // The host put a group in the art's place.
    ASSERT_EQ(children(topGroup).size(), 1u);
    EXPECT_EQ(hostsim::artInfo(host, children(topGroup).front()).type, kHostGroupArt);

    Art refused(path(topGroup));
    host.failEntry("AI Expand Suite", 3, 0, kRefused);
    // The host's refusal comes back as false, as a missing suite does.
    EXPECT_FALSE(refused.expand(0x7, 2));
}

// ---- isolation

TEST_F(HostArtTest, IsolationFallsBackToTheNearestGroupBelowTheLayer) {
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    const HostArtHandle inner = path(g);
    const HostArtHandle loose = path(topGroup);
    // A group can be isolated itself and a path through the group that holds it. The loose path
    // has only the layer's own group above it, which does not count, so it is refused.
    EXPECT_TRUE(Art(g).canIsolate());
    EXPECT_TRUE(Art(inner).canIsolate());
    EXPECT_FALSE(Art(loose).canIsolate());
    EXPECT_FALSE(Art(loose).isolate(true));

    // The last argument limits the failure to one call: without any clearing, the next attempt
    // succeeds. The false result below also shows that a refused isolation is not tried again.
    host.failEntry("AI Isolation Mode", 3, 0, kRefused, 1);
    EXPECT_FALSE(Art(inner).isolate(true));
    EXPECT_EQ(hostsim::isolatedArt(host, document), nullptr);

    EXPECT_TRUE(Art(inner).isolate(true));
    // The path was asked for, but the host holds its group as the isolated art.
    EXPECT_EQ(hostsim::isolatedArt(host, document), g);
    EXPECT_TRUE(Art(inner).isInsideIsolation());
    EXPECT_FALSE(Art(loose).isInsideIsolation());
    // The document record gives a new object owned by the caller, or null when nothing is
    // isolated, as at the end of this test.
    std::unique_ptr<Art> isolated(record()->isolatedArt());
    ASSERT_NE(isolated, nullptr);
    EXPECT_EQ(isolated->handle(), g);

    EXPECT_TRUE(Art(inner).isolate(false));
    EXPECT_EQ(hostsim::isolatedArt(host, document), nullptr);
    EXPECT_EQ(std::unique_ptr<Art>(record()->isolatedArt()), nullptr);
}

TEST_F(HostArtTest, ArtUnderTheIsolatedGroupIsInsideItWhateverTheHostSaysOfTheArt) {
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    // Placed two levels below the isolated group, so comparing just the direct parent would not be
    // enough.
    const HostArtHandle deep = path(hostsim::addGroup(host, g));
    ASSERT_TRUE(Art(g).isolate(true));
    // The host's own answer for the art and its groups is withheld: the document's isolated art decides.
    host.failEntry("AI Isolation Mode", 3, 4, kRefused);
    EXPECT_TRUE(Art(deep).isInsideIsolation());
    // Art outside the group is still answered with false, so a withheld answer is not itself taken
    // as being inside.
    EXPECT_FALSE(Art(path(topGroup)).isInsideIsolation());
}

// ---- matching

TEST_F(HostArtTest, MatchingArtFindsDescendantsInTheHostsOrderAndGivesTheBlockBack) {
    const HostArtHandle g = hostsim::addGroup(host, topGroup);
    const HostArtHandle p1 = path(g);
    path(g);
    const HostArtHandle g2 = hostsim::addGroup(host, g);
    const HostArtHandle p3 = path(g2);
    for (HostArtHandle art : {p1, g2, p3})
        ASSERT_TRUE(hostsim::setArtWord(host, art, kHostArtSelected));
    // The first field picks the type of art, and the flag appears in both of the others, so only
    // art with that flag set is found.
    const HostMatchingSpec selectedPaths{kHostPathArt, kHostArtSelected, kHostArtSelected};
    const HostMatchingSpec selectedGroups{kHostGroupArt, kHostArtSelected, kHostArtSelected};
    const HostMatchingSpec hiddenPaths{kHostPathArt, kHostArtHidden, kHostArtHidden};
    struct Case {
        const char* what;
        std::vector<HostMatchingSpec> specs;
        std::vector<HostArtHandle> found;
    };
    // Several specs give one list in tree order, not one list after another: p1, g2, p3 and not
    // p1, p3, g2. The second path is never selected and must not turn up.
    const Case cases[] = {
        {"selected paths", {selectedPaths}, {p1, p3}},
        {"selected paths and groups", {selectedPaths, selectedGroups}, {p1, g2, p3}},
        {"nothing hidden", {hiddenPaths}, {}},
    };
    Art group(g);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vkc::utils::Vector<Art*>* found = group.matchingArt(c.specs.data(), uint16_t(c.specs.size()));
        // Finding nothing still gives a vector, only an empty one. Null is kept for a search the
        // host refused, as checked after the loop.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(handlesOf(found), c.found);
        deleteAll(found);
        // Checked after each search and not just in TearDown, so that a block left behind is
        // reported with the row that caused it, the empty result included.
        EXPECT_EQ(hostsim::liveMatchingBlocks(host), 0u);
    }
    host.failEntry("AI Matching Art Suite", 6, 6, kRefused);
    EXPECT_EQ(group.matchingArt(&selectedPaths, 1), nullptr);
}

} // namespace
