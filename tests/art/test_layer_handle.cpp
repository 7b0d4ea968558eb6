// Layers of the simulated host's documents through the host-side layer object and the public layer handle: the
// current layer, validity, the walk over siblings, and handles of one host layer sharing one record.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLayer.h"
#include "vkccoreArt.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreLayer.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;

// The error handed to failEntry. No test compares against it; they look only at how the layer
// handles answer after the refusal.
constexpr HostErr kRefused = hostErrCode("NOPE");

// Top-level L0, L1 (current), L2; L1 holds S1 (holding S1a) and S2.
class LayerTest : public vkctest::PluginFixture {
protected:
    LayerTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        // The new document already has a layer, which serves as l0; the others are added after it.
        // The navigation tests rely on this order: l0, l1, l2 at the top level, and s1 before s2
        // inside l1.
        l0 = hostsim::layers(host, document).front();
        l1 = hostsim::addLayer(host, document);
        l2 = hostsim::addLayer(host, document);
        s1 = hostsim::addSublayer(host, l1);
        s1a = hostsim::addSublayer(host, s1);
        s2 = hostsim::addSublayer(host, l1);
        // Set explicitly, so that the tests do not depend on which layer is current after the
        // additions.
        ASSERT_TRUE(hostsim::setCurrentLayer(host, document, l1));
    }
    void TearDown() override {
        // Runs after the test body, whose local handles are gone by then, so a record still
        // registered was never released. The check comes before the base TearDown, while the
        // globals can still be asked.
        EXPECT_TRUE(coreGlobals()->layerRegistry.isEmpty()) << "layer records left registered";
        EXPECT_TRUE(coreGlobals()->artRegistry.isEmpty()) << "art records left registered";
        // Fails any test that passed a dead handle to the host, even when its own expectations
        // held.
        for (const HostCall& call : host.deadHandleCalls())
            ADD_FAILURE() << "given a dead handle: " << hostsim::describe(call);
        PluginFixture::TearDown();
    }
    vkc::aip::CurrentDocument* record() { return vkc::aip::Illustrator::instance()->currentDocument(); }

    HostDocumentRef document = nullptr;
    HostLayerHandle l0 = nullptr, l1 = nullptr, l2 = nullptr, s1 = nullptr, s1a = nullptr, s2 = nullptr;
};

TEST_F(LayerTest, TheCurrentLayerKnowsItIsCurrentWithoutReplacingTheDocumentsCache) {
    vkc::aip::Layer* current = record()->currentLayer();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isCurrent());
    // The pointer was taken before isCurrent was called. Had that call replaced the layer cached
    // by the document's record, this read would go through an object that is no longer the cached
    // one.
    EXPECT_EQ(current->handle(), l1) << "the cached layer is still the one asked";

    vkc::aip::Layer first(l0);
    EXPECT_FALSE(first.isCurrent());

    // The same object now gives the other answer, so the result follows the host's state and is
    // not fixed when the layer is built.
    ASSERT_TRUE(hostsim::setCurrentLayer(host, document, l0));
    EXPECT_TRUE(first.isCurrent());
    host.closeDocument(document);
    EXPECT_FALSE(first.isCurrent()) << "no document, no current layer";
}

TEST_F(LayerTest, ALayerWhoseGroupArtWentIsInvalidForGood) {
    vkc::aip::Layer layer(l2);
    EXPECT_TRUE(layer.isValid());
    ASSERT_TRUE(host.closeDocument(document));
    EXPECT_FALSE(layer.isValid());
    // A new document must not revive the old layer. The member is reassigned too, so it no longer
    // names the closed document.
    document = host.openDocument();
    EXPECT_FALSE(layer.isValid());
    EXPECT_EQ(layer.groupArt(), nullptr);
}

TEST_F(LayerTest, HandlesOfOneHostLayerShareOneRecord) {
    vkc::core::CurrentDocument facade;
    // Two separate handles for one layer. They compare equal and the registry counts one record,
    // not two.
    std::unique_ptr<vkc::core::Layer> a = facade.layerAt(1), b = facade.layerAt(1);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(coreGlobals()->layerRegistry.size(), 1u);

    const HostArtHandle inS1a = hostsim::addPathData(host, hostsim::layerGroupArt(host, s1a), "M0 0 L1 0 L1 1 Z");
    std::unique_ptr<vkc::core::Art> art = vkc::core::wrapArt(new vkc::aip::Art(inS1a));
    std::unique_ptr<vkc::core::Layer> ofArt = art->layer();
    // Hands over a new host-side layer for s1a although ofArt already stands for it; the two must
    // still end up on one record.
    std::unique_ptr<vkc::core::Layer> sub = vkc::core::wrapLayer(new vkc::aip::Layer(s1a));
    ASSERT_TRUE(ofArt && sub);
    EXPECT_TRUE(*ofArt == *sub);
    EXPECT_FALSE(*ofArt == *a);
    EXPECT_TRUE(*ofArt != *a);
    // Four handles are alive but only two records: one shared by a and b, the other by ofArt and
    // sub.
    EXPECT_EQ(coreGlobals()->layerRegistry.size(), 2u);
}

TEST_F(LayerTest, ALayerWhoseGroupArtCannotBeFoundGivesAnEmptyHandle) {
    // Must be in place before wrapping, because the group art is needed to register the layer.
    // With the call refused, the wrapper still returns a handle, but an empty one that registers
    // nothing.
    host.failEntry("AI Art Suite", 16, 4, kRefused);
    std::unique_ptr<vkc::core::Layer> layer = vkc::core::wrapLayer(new vkc::aip::Layer(l0));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isEmpty());
    EXPECT_EQ(layer->handle(), nullptr);
    EXPECT_EQ(layer->groupArt(), nullptr);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(coreGlobals()->layerRegistry.size(), 0u);
}

TEST_F(LayerTest, AnEmptyHandleAnswersNeutrally) {
    // A null implementation gives no handle at all, unlike a layer that cannot be registered,
    // which gives an empty handle.
    std::unique_ptr<vkc::core::Layer> layer = vkc::core::wrapLayer(nullptr);
    EXPECT_EQ(layer, nullptr);
    detachCoreGlobals();
    auto* impl = new vkc::aip::Layer(l0);
    vkc::aip::Layer* given = impl;
    // The constructor takes the address of the caller's pointer. Without a registry it leaves that
    // pointer as it was, so ownership stays here and the test deletes the layer itself below.
    auto handle = std::make_unique<vkc::core::Layer>(&given);
    EXPECT_EQ(given, impl) << "left with the caller without a registry";
    EXPECT_TRUE(handle->isEmpty());
    EXPECT_EQ(handle->title(), "");
    EXPECT_FALSE(handle->isCurrent());
    EXPECT_FALSE(handle->changeToGroup());
    EXPECT_EQ(handle->color().r, 0.0);
    delete impl;
    // A release without a registry keeps the record; with one back, the last handle frees it.
    reattachCoreGlobals();
    handle.reset();
}

// ---- the host's layer entries

std::vector<HostCall> callsOf(const hostsim::Host& host, int32_t entry) {
    // Depends on the host's call log, so callers turn logging on and clear it just before the
    // action they count. The matches come back as copies in the order of the calls, and stay
    // usable after the log is cleared again.
    std::vector<HostCall> found;
    for (const HostCall& call : host.callLog())
        if (call.suite == "AI Layer Suite" && call.entry == entry)
            found.push_back(call);
    return found;
}

// Gives a new handle at each call. Used as a temporary, it lives to the end of the full expression
// and then lets go of its record.
std::unique_ptr<vkc::core::Layer> wrap(HostLayerHandle layer) {
    return vkc::core::wrapLayer(new vkc::aip::Layer(layer));
}

TEST_F(LayerTest, NavigationLeadsToTheLayersAroundAndNullPastTheEdges) {
    // Turns a missing layer into a null host handle, so that steps past an edge can be compared in
    // the same way as real ones.
    auto handleOf = [](const std::unique_ptr<vkc::core::Layer>& layer) { return layer ? layer->handle() : nullptr; };
    EXPECT_EQ(handleOf(wrap(l1)->firstChild()), s1);
    EXPECT_EQ(handleOf(wrap(s1)->next()), s2);
    EXPECT_EQ(handleOf(wrap(s2)->next()), nullptr);
    EXPECT_EQ(handleOf(wrap(s2)->previous()), s1);
    EXPECT_EQ(handleOf(wrap(s1)->parent()), l1);
    EXPECT_EQ(handleOf(wrap(l0)->parent()), nullptr);

    std::vector<HostLayerHandle> preorder;
    // A layer comes before its sublayers, and the walk climbs when a branch ends: after s1a it
    // goes up to s1's sibling s2, then up again to l1's sibling l2, and after that gets null. The
    // next layer is found before the assignment drops the current one.
    for (std::unique_ptr<vkc::core::Layer> layer = wrap(l0); layer; layer = layer->nextPreorder())
        preorder.push_back(layer->handle());
    EXPECT_EQ(preorder, (std::vector<HostLayerHandle>{l0, l1, s1, s1a, s2, l2}));

    std::vector<HostLayerHandle> walked;
    vkc::aip::Layer start(l0);
    // Started on l0, the iterator gives l0 itself and then its later siblings. It does not go down
    // into sublayers, so s1, s1a and s2 are missing from the result.
    for (vkc::aip::LayerIterator it = start.childIterator(); !it.atEnd(); it.next())
        walked.push_back(it.current()->handle());
    EXPECT_EQ(walked, (std::vector<HostLayerHandle>{l0, l1, l2}));
}

TEST_F(LayerTest, TitlesAndColoursRoundTripThroughTheHost) {
    std::unique_ptr<vkc::core::Layer> layer = wrap(l1);
    ASSERT_TRUE(hostsim::setLayerTitle(host, l1, u"Middle"));
    EXPECT_EQ(layer->title(), "Middle");
    // Covers a two-byte character and a four-byte one. The second, U+1F600, lies outside the
    // 16-bit range and needs a surrogate pair in the host's UTF-16 title.
    layer->setTitle("Ebene \xC3\xBC \xF0\x9F\x98\x80");
    EXPECT_EQ(hostsim::layerInfo(host, l1).title, u"Ebene \u00FC \U0001F600");
    EXPECT_EQ(layer->title(), "Ebene \xC3\xBC \xF0\x9F\x98\x80");

    // 32768 / 65535 is a whole number of 1/65535 steps, while 0.5 would be 32767.5 of them. That
    // is why the blue value can be compared exactly after the round trip.
    layer->setColor(vkc::aip::Color(0.0, 1.0, 32768 / 65535.0, 1.0));
    const vkc::aip::Color back = layer->color();
    EXPECT_EQ(back.r, 0.0);
    EXPECT_EQ(back.g, 1.0);
    EXPECT_EQ(back.b, 32768 / 65535.0);
}

TEST_F(LayerTest, LockingSetsTheEditableFlagAndTheGroupArtsLockTogether) {
    std::unique_ptr<vkc::core::Layer> layer = wrap(l1);
    const HostArtHandle group = hostsim::layerGroupArt(host, l1);
    host.setCallLogEnabled(true);
    host.clearCallLog();
    layer->setLocked(true);
    const std::vector<HostCall> sets = callsOf(host, 17);
    ASSERT_EQ(sets.size(), 1u);
    // The flag means editable, so locking writes its opposite: setLocked(true) sends 0 as the last
    // argument.
    EXPECT_EQ(sets[0].args.back(), HostArg(0));
    EXPECT_NE(hostsim::artInfo(host, group).word & kHostArtLocked, 0);
    EXPECT_FALSE(layer->isEditable());
    EXPECT_TRUE(layer->isLocked());

    // Unlocking has to undo both halves. If the group art kept its lock, the layer would still not
    // be editable, as the last step of this test shows.
    layer->setLocked(false);
    EXPECT_EQ(hostsim::artInfo(host, group).word & kHostArtLocked, 0);
    EXPECT_TRUE(layer->isEditable());

    // Sets the lock at the host only, leaving the layer's own flag on, to show that isEditable
    // needs both: the flag set and the group art unlocked.
    ASSERT_TRUE(hostsim::setArtWord(host, group, kHostArtLocked));
    EXPECT_FALSE(layer->isEditable()) << "a locked group art alone locks the layer";
}

TEST_F(LayerTest, SelectedArtIsFoundThroughSublayersAndDeselectedAtEveryDepth) {
    const HostArtHandle inS1a = hostsim::addPathData(host, hostsim::layerGroupArt(host, s1a), "M0 0 L1 0 L1 1 Z");
    const HostArtHandle inS2 = hostsim::addPathData(host, hostsim::layerGroupArt(host, s2), "M0 0 L1 0 L1 1 Z");
    const HostArtHandle inL1 = hostsim::addPathData(host, hostsim::layerGroupArt(host, l1), "M0 0 L1 0 L1 1 Z");
    // The selected path lies two levels below l1, inside s1a within s1, so l1 can answer yes only
    // if its sublayers count.
    ASSERT_TRUE(hostsim::setArtWord(host, inS1a, kHostArtSelected));
    EXPECT_FALSE(wrap(l0)->hasSelectedArt());
    EXPECT_TRUE(wrap(l1)->hasSelectedArt());

    vkc::core::CurrentDocument facade;
    host.setCallLogEnabled(true);
    host.clearCallLog();
    EXPECT_TRUE(facade.hasSelectedArt());
    // l0 is asked and says no, l1 says yes, and l2 is not asked: two calls. The sublayers add no
    // calls of their own.
    EXPECT_EQ(callsOf(host, 26).size(), 2u) << "stops at the first layer with selected art";

    // Gives this art both selection flags, so that the check below shows each of them being
    // cleared.
    ASSERT_TRUE(hostsim::setArtWord(host, inS2, kHostArtSelected | kHostArtFullySelected));
    ASSERT_TRUE(hostsim::setArtWord(host, inL1, kHostArtSelected));
    host.clearCallLog();
    wrap(l1)->deselectArt();
    std::vector<HostCall> deselects = callsOf(host, 27);
    std::vector<HostArg> order;
    for (const HostCall& call : deselects)
        order.push_back(call.args.front());
    // Sublayers are deselected before the layer that holds them: s1a, then its parent s1, then s2,
    // and l1 last. The layer handle is the first argument of each call.
    EXPECT_EQ(order, (std::vector<HostArg>{HostArg(s1a), HostArg(s1), HostArg(s2), HostArg(l1)}));
    for (HostArtHandle art : {inS1a, inS2, inL1})
        EXPECT_EQ(hostsim::artInfo(host, art).word & (kHostArtSelected | kHostArtFullySelected), 0);

    host.clearCallLog();
    EXPECT_FALSE(facade.hasSelectedArt());
    // With nothing selected there is no early stop, so each of the three top-level layers is asked
    // once.
    EXPECT_EQ(callsOf(host, 26).size(), 3u);
}

TEST_F(LayerTest, OnlyASublayerWithoutSublayersChangesToAGroup) {
    host.setCallLogEnabled(true);
    host.clearCallLog();
    EXPECT_FALSE(wrap(l0)->changeToGroup()) << "top level";
    EXPECT_FALSE(wrap(s1)->changeToGroup()) << "has a sublayer";
    // Both refusals are decided before the host's conversion entry is called, so a layer that does
    // not qualify is left untouched.
    EXPECT_TRUE(callsOf(host, 37).empty());

    // Fetched before the change, since afterwards s2 is no longer a layer to ask for its group
    // art.
    const HostArtHandle group = hostsim::layerGroupArt(host, s2);
    std::unique_ptr<vkc::core::Layer> a = wrap(s2), b = wrap(s2);
    EXPECT_TRUE(a->changeToGroup());
    const std::vector<HostCall> changes = callsOf(host, 37);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].args.front(), HostArg(s2));
    EXPECT_TRUE(a->isEmpty());
    // Only a was converted, but b shares its record and must become empty too. The record leaves
    // the registry while both handles are still alive.
    EXPECT_TRUE(b->isEmpty());
    EXPECT_EQ(coreGlobals()->layerRegistry.size(), 0u);
    // The former layer's art stays in the document: its group now sits directly in the group art
    // of l1, the parent layer.
    EXPECT_EQ(hostsim::artInfo(host, group).parent, hostsim::layerGroupArt(host, l1));
    EXPECT_EQ(hostsim::artInfo(host, group).layer, nullptr) << "an ordinary group now";
}

TEST_F(LayerTest, DisposeRemovesTheLayerOrLeavesItWhole) {
    std::unique_ptr<vkc::core::Layer> last = wrap(l2);
    EXPECT_TRUE(last->dispose());
    EXPECT_EQ(hostsim::layerInfo(host, l2).document, nullptr);
    EXPECT_FALSE(last->isVisible());

    // Set only after l2 was disposed of, so the refusal affects l0 alone. A failed dispose must
    // leave the handle and its record working.
    host.failEntry("AI Layer Suite", 12, 7, kRefused);
    std::unique_ptr<vkc::core::Layer> first = wrap(l0);
    EXPECT_FALSE(first->dispose());
    EXPECT_TRUE(first->isVisible()) << "still usable";
    EXPECT_NE(first->groupArt(), nullptr);
}

TEST_F(LayerTest, EachFlagIsWrittenAndReadBackOnItsOwn) {
    using Layer = vkc::core::Layer;
    struct Flag {
        const char* name;
        // Each getter is paired with its setter as member pointers, so one loop covers the four
        // flags and a new flag needs only one more row.
        bool (Layer::*get)() const;
        void (Layer::*set)(bool);
    };
    const Flag flags[] = {
        {"preview", &Layer::isPreview, &Layer::setPreview},
        {"printed", &Layer::isPrinted, &Layer::setPrinted},
        {"dims placed images", &Layer::dimsPlacedImages, &Layer::setDimsPlacedImages},
        {"visible", &Layer::isVisible, &Layer::setVisible},
    };
    // l2 is the layer written to, and l0 is only watched: its flags are recorded first and must
    // stay the same after each write to l2.
    std::unique_ptr<Layer> layer = wrap(l2), other = wrap(l0);
    std::vector<bool> before;
    for (const Flag& flag : flags)
        before.push_back(((*other).*flag.get)());
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.name);
        // Both values are written, because a setter that did nothing would still pass for the
        // value the flag already had.
        for (bool value : {false, true}) {
            ((*layer).*flag.set)(value);
            EXPECT_EQ(((*layer).*flag.get)(), value);
        }
        ((*layer).*flag.set)(false);
        // Restarts for each flag under test, because before was filled in the order of the flags
        // array and is read back in that same order.
        size_t i = 0;
        for (const Flag& kept : flags)
            EXPECT_EQ(((*other).*kept.get)(), before[i++]) << "another layer keeps " << kept.name;
        ((*layer).*flag.set)(true);
    }
    EXPECT_TRUE(layer->isEditable()) << "none of them touches editing";
}

} // namespace
