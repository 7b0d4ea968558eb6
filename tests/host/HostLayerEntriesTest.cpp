// The host's layer entries as a plug-in calls them: navigation among layers and sublayers, titles, colours and
// flags, art and selection on layers, deletion and the change of a sublayer to a group. Read back through the model's
// inspectors.
#include <cstring>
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

// Top-level L0, L1 ("Middle", current), L2; L1 holds a path X in front, then S1 (holding S1a) and S2.
class HostLayers : public ::testing::Test {
protected:
    // The fixture builds its tree through these initialisers, which run in the order declared: the
    // document before its layers, and each parent before its sublayers. Reordering the members
    // would change the tree or use a handle not yet set.
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Layers");
    const HostAILayerSuite* layers = acquire<HostAILayerSuite>(host, "AI Layer Suite", 12);
    const HostAIUnicodeStringSuite* strings = acquire<HostAIUnicodeStringSuite>(host, "AI Unicode String Suite", 7);
    HostDocumentRef doc = host.openDocument();
    // An opened document already has a layer, so the first one is only titled while the other two
    // are added.
    HostLayerHandle l0 = titled(hs::currentLayer(host), u"L0");
    HostLayerHandle l1 = titled(hs::addLayer(host, doc), u"Middle");
    HostLayerHandle l2 = titled(hs::addLayer(host, doc), u"L2");
    // Added before the sublayers, which go behind what is already there, so the path stays in
    // front of S1 and S2.
    HostArtHandle x = hs::addPathData(host, hs::layerGroupArt(host, l1), "M0 0 L1 1");
    HostLayerHandle s1 = titled(hs::addSublayer(host, l1), u"S1");
    HostLayerHandle s1a = titled(hs::addSublayer(host, s1), u"S1a");
    HostLayerHandle s2 = titled(hs::addSublayer(host, l1), u"S2");

    void SetUp() override {
        ASSERT_TRUE(layers && strings);
        ASSERT_TRUE(hs::setCurrentLayer(host, doc, l1));
    }

    // Returns the layer it was given so that a member can be created and titled in one
    // initialiser.
    HostLayerHandle titled(HostLayerHandle layer, const std::u16string& title) {
        hs::setLayerTitle(host, layer, title);
        return layer;
    }
    // Gives null a name too, so expected and actual layers compare as readable text. This works
    // because the titles in the fixture all differ.
    std::string name(HostLayerHandle layer) {
        return layer ? hosttest::ascii(hs::layerInfo(host, layer).title) : "null";
    }
    // The word replaces the path's attribute bits; the default 0 leaves it neither selected nor
    // locked.
    HostArtHandle pathIn(HostLayerHandle layer, int32_t word = 0) {
        HostArtHandle p = hs::addPathData(host, hs::layerGroupArt(host, layer), "M0 0 L1 1");
        hs::setArtWord(host, p, word);
        return p;
    }
};

} // namespace

TEST_F(HostLayers, NavigationStepsAmongLayersOfOneLevelAndAnswersNullAtTheEnds) {
    using Entry = HostErr (*const*)(HostLayerHandle, HostLayerHandle*);
    struct Case {
        const char* what;
        // Points at the entry's place in the suite table, so the call below goes through the table
        // as a plug-in's would.
        Entry entry;
        HostLayerHandle from;
        HostLayerHandle expected;
    } const cases[] = {
        {"L1 first child", &layers->getLayerFirstChild, l1, s1},
        {"S1 next", &layers->getNextLayer, s1, s2},
        {"S2 next", &layers->getNextLayer, s2, nullptr},
        {"S2 previous", &layers->getPrevLayer, s2, s1},
        {"S1 previous: the path is no layer", &layers->getPrevLayer, s1, nullptr},
        {"S1 parent", &layers->getLayerParent, s1, l1},
        {"S1a parent", &layers->getLayerParent, s1a, s1},
        {"L0 parent", &layers->getLayerParent, l0, nullptr},
        {"L0 next", &layers->getNextLayer, l0, l1},
        {"L0 previous", &layers->getPrevLayer, l0, nullptr},
        {"L2 previous", &layers->getPrevLayer, l2, l1},
        {"S2 first child", &layers->getLayerFirstChild, s2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as something that is neither null nor a layer, so an expected null has to be
        // written by the entry.
        HostLayerHandle out = reinterpret_cast<HostLayerHandle>(&host);
        ASSERT_EQ((*c.entry)(c.from, &out), kHostNoErr);
        EXPECT_EQ(name(out), name(c.expected));
    }
    std::string preorder = name(l0);
    // The same variable is input and output of each step, and the null written after the last
    // layer ends the loop. Children come before the next sibling: S1 leads to S1a, S1a back up to
    // S2, and S2 up to L2. The final null is appended to the text as well.
    for (HostLayerHandle at = l0; at;) {
        ASSERT_EQ(layers->getNextPreorderLayer(at, &at), kHostNoErr);
        preorder += " " + name(at);
    }
    EXPECT_EQ(preorder, "L0 Middle S1 S1a S2 L2 null");
    // Without a place for the answer the call is refused, even though the layer is live.
    EXPECT_EQ(layers->getNextLayer(l0, nullptr), kHostBadParameterErr);
}

TEST_F(HostLayers, TitlesTravelAsHostStrings) {
    HostUnicodeStringRef title = nullptr;
    // With a null reference passed in, the host makes a new string, which belongs to the caller
    // and is disposed of at the end of the test.
    ASSERT_EQ(layers->getLayerTitle(l1, &title), kHostNoErr);
    ASSERT_TRUE(host.isLiveString(title)) << "a new string for a null one";
    EXPECT_EQ(host.stringText(title), u"Middle");

    // Holds a letter outside ASCII and a character that takes two UTF-16 units, so a title
    // narrowed or cut on the way would not compare equal.
    const std::u16string text = u"Ebene \u00fc \U0001F600";
    HostUnicodeStringRef given = host.newString(text);
    ASSERT_EQ(layers->setLayerTitle(l1, given), kHostNoErr);
    EXPECT_EQ(hs::layerInfo(host, l1).title, text);
    // Passing in a live string reuses it: the reference stays the same while its text changes, so
    // title reads the new text too.
    HostUnicodeStringRef same = title;
    ASSERT_EQ(layers->getLayerTitle(l1, &same), kHostNoErr);
    EXPECT_EQ(same, title) << "a given string is changed in place";
    EXPECT_EQ(host.stringText(title), text);

    // Null and dead strings are told apart: null is a bad parameter, a disposed one a dead handle.
    // Neither changes the title, as the check further down shows.
    EXPECT_EQ(layers->setLayerTitle(l1, nullptr), kHostBadParameterErr);
    ASSERT_EQ(strings->dispose(given), kHostNoErr);
    EXPECT_EQ(layers->setLayerTitle(l1, given), kHostDeadHandleErr);
    EXPECT_EQ(layers->getLayerTitle(l1, &given), kHostDeadHandleErr);
    EXPECT_EQ(hs::layerInfo(host, l1).title, text);
    ASSERT_EQ(strings->dispose(title), kHostNoErr);
    // Only two strings were ever to be disposed of; zero left means the refused calls made none of
    // their own.
    EXPECT_EQ(host.liveStrings(), 0u);
}

TEST_F(HostLayers, ColourAndFlagsAreTheLayersOwnAndLeaveItsGroupArtAlone) {
    host.setCallLogEnabled(true);
    HostRGBColor color{1, 2, 3};
    ASSERT_EQ(layers->getLayerColor(l1, &color), kHostNoErr);
    EXPECT_EQ(std::memcmp(&color, &hs::kDefaultLayerColor, sizeof(color)), 0);
    ASSERT_EQ(layers->setLayerColor(l1, HostRGBColor{0, 65535, 32768}), kHostNoErr);
    // The colour is passed by value and logged as three numbers after the layer. The log must be
    // read before the next suite call adds its own entry.
    EXPECT_EQ(host.callLog().back().args, (std::vector<hs::HostArg>{l1, 0, 65535, 32768}));
    ASSERT_EQ(layers->getLayerColor(l1, &color), kHostNoErr);
    EXPECT_EQ(color.red, 0);
    EXPECT_EQ(color.green, 65535);
    EXPECT_EQ(color.blue, 32768);

    using Get = HostErr (*const*)(HostLayerHandle, HostBool*);
    using Set = HostErr (*const*)(HostLayerHandle, HostBool);
    struct Case {
        const char* what;
        Get get;
        Set set;
        bool initially;
        // A pointer to member lets one loop compare each pair of entries with the matching field
        // of the model.
        bool hs::LayerInfo::*flag;
    } const cases[] = {
        {"visible", &layers->getLayerVisible, &layers->setLayerVisible, true, &hs::LayerInfo::visible},
        {"editable", &layers->getLayerEditable, &layers->setLayerEditable, true, &hs::LayerInfo::editable},
        {"preview", &layers->getLayerPreview, &layers->setLayerPreview, true, &hs::LayerInfo::preview},
        {"printed", &layers->getLayerPrinted, &layers->setLayerPrinted, true, &hs::LayerInfo::printed},
        {"dims placed images", &layers->getLayerDimPlacedImages, &layers->setLayerDimPlacedImages, false,
         &hs::LayerInfo::dimsPlacedImages},
    };
    const HostArtHandle group = hs::layerGroupArt(host, s1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Neither 0 nor 1, so the getter must write a proper truth value for the checks to pass.
        HostBool value = 7;
        ASSERT_EQ((*c.get)(s1, &value), kHostNoErr);
        EXPECT_EQ(value, c.initially ? 1 : 0);
        // The flag stays flipped after its turn, so later cases run on a layer whose earlier flags
        // are already changed.
        ASSERT_EQ((*c.set)(s1, !c.initially), kHostNoErr);
        EXPECT_EQ(hs::layerInfo(host, s1).*c.flag, !c.initially);
        ASSERT_EQ((*c.get)(s1, &value), kHostNoErr);
        EXPECT_EQ(value, c.initially ? 0 : 1);
        EXPECT_EQ(hs::layerInfo(host, s1a).*c.flag, c.initially) << "the sublayer keeps its own";
        EXPECT_EQ(hs::artInfo(host, group).word, 0) << "no lock or hidden bit on the group art";
    }
    // The loop has left S1 not editable, so setting the flag to 1 below is a real change, made
    // while the group art carries the lock bit.
    hs::setArtWord(host, group, kHostArtLocked);
    HostBool editable = 0;
    ASSERT_EQ(layers->setLayerEditable(s1, 1), kHostNoErr);
    ASSERT_EQ(layers->getLayerEditable(s1, &editable), kHostNoErr);
    EXPECT_EQ(editable, 1) << "a locked group art does not make the layer's flag";
    // The two are independent both ways: making the layer editable does not unlock its group art
    // either.
    EXPECT_EQ(hs::artInfo(host, group).word, kHostArtLocked);
}

TEST_F(HostLayers, ArtAndSelectionOnALayerReachIntoItsSublayers) {
    HostLayerHandle onlyEmptySublayer = hs::addLayer(host, doc);
    // The new layer holds a sublayer and nothing else. A sublayer has a group art of its own, and
    // this must not count as art on the layer.
    hs::addSublayer(host, onlyEmptySublayer);
    // Put at the deepest level, this is the only art below S1 and the only selected art below L1,
    // so both can answer yes only by looking into their sublayers.
    pathIn(s1a, kHostArtSelected);
    struct Case {
        HostLayerHandle layer;
        bool art, selected;
    } const cases[] = {
        {l0, false, false},
        {l1, true, true},
        {s1, true, true},
        {s1a, true, true},
        {s2, false, false},
        {l2, false, false},
        {onlyEmptySublayer, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.layer));
        HostBool hasArt = 7, hasSelected = 7;
        ASSERT_EQ(layers->layerHasArt(c.layer, &hasArt), kHostNoErr);
        ASSERT_EQ(layers->layerHasSelectedArt(c.layer, &hasSelected), kHostNoErr);
        EXPECT_EQ(hasArt, c.art ? 1 : 0);
        EXPECT_EQ(hasSelected, c.selected ? 1 : 0);
    }
    // S2 has no art of its own, so the selected bit on its group art is the only thing that could
    // turn the answer to yes.
    hs::setArtWord(host, hs::layerGroupArt(host, s2), kHostArtSelected);
    HostBool hasSelected = 7;
    ASSERT_EQ(layers->layerHasSelectedArt(s2, &hasSelected), kHostNoErr);
    EXPECT_EQ(hasSelected, 0) << "a selected group art of a layer is no selected art";
}

TEST_F(HostLayers, DeselectingClearsTheLayersOwnArtOnly) {
    // Two selection bits and one that has nothing to do with selection: deselecting must clear the
    // first two and keep the lock.
    const int32_t word = kHostArtSelected | kHostArtFullySelected | kHostArtLocked;
    hs::setArtWord(host, x, word);
    // Another path on the same layer, so clearing only the first piece of art would not be enough.
    HostArtHandle group = pathIn(l1, word);
    hs::setArtWord(host, group, word);
    // Lies inside L1 but on its sublayer S1, so it must come through the first call unchanged and
    // lose its selection only when S1 itself is named.
    HostArtHandle inSub = pathIn(s1, word);
    ASSERT_EQ(layers->deselectArtOnLayer(l1), kHostNoErr);
    EXPECT_EQ(hs::artInfo(host, x).word, kHostArtLocked);
    EXPECT_EQ(hs::artInfo(host, group).word, kHostArtLocked);
    EXPECT_EQ(hs::artInfo(host, inSub).word, word) << "a sublayer's art is its own";
    ASSERT_EQ(layers->deselectArtOnLayer(s1), kHostNoErr);
    EXPECT_EQ(hs::artInfo(host, inSub).word, kHostArtLocked);

    // The path sits one level down in an ordinary group, which is searched, unlike a sublayer.
    HostArtHandle nested = hs::addGroup(host, hs::layerGroupArt(host, l0));
    HostArtHandle deep = hs::addPathData(host, nested, "M0 0 L1 1");
    hs::setArtWord(host, deep, word);
    ASSERT_EQ(layers->deselectArtOnLayer(l0), kHostNoErr);
    EXPECT_EQ(hs::artInfo(host, deep).word, kHostArtLocked) << "art inside groups is the layer's too";
}

TEST_F(HostLayers, DeletingTakesSublayersAndArtButNeverTheLastTopLevelLayer) {
    HostArtHandle deep = pathIn(s1a);
    // The current layer lies inside the one about to be deleted. Its own parent S1 goes as well,
    // so the current layer has to become L1, the parent of the deleted layer.
    ASSERT_TRUE(hs::setCurrentLayer(host, doc, s1a));
    const size_t before = hs::liveArtCount(host);
    ASSERT_EQ(layers->deleteLayer(s1), kHostNoErr);
    // The record of a dead layer has no document, which is how these tests tell that a layer is
    // gone.
    EXPECT_EQ(hs::layerInfo(host, s1).document, nullptr);
    EXPECT_EQ(hs::layerInfo(host, s1a).document, nullptr);
    EXPECT_FALSE(hs::isLiveArt(host, deep));
    // Deleting S1 removes its group art, that of S1a and the path in S1a, which makes three.
    EXPECT_EQ(hs::liveArtCount(host), before - 3) << "two group arts and the path";
    EXPECT_EQ(hosttest::layersTree(host, doc), "[L0] [Middle](p [S2]) [L2]");
    EXPECT_EQ(hs::currentLayer(host), l1) << "a current layer deleted gives way to its parent";

    HostLayerHandle l3 = titled(hs::addLayer(host, doc), u"L3");
    // L1 is current and has index 1 of four top-level layers. After its deletion L2 stands at
    // index 1 and becomes current.
    ASSERT_EQ(layers->deleteLayer(l1), kHostNoErr);
    EXPECT_EQ(hosttest::layersTree(host, doc), "[L0] [L2] [L3]");
    EXPECT_EQ(hs::currentLayer(host), l2) << "the layer taking its index";
    ASSERT_TRUE(hs::setCurrentLayer(host, doc, l3));
    // L3 is last, so no layer moves up to its index and the current one becomes L2, the new last.
    ASSERT_EQ(layers->deleteLayer(l3), kHostNoErr);
    EXPECT_EQ(hs::currentLayer(host), l2) << "else the new last";
    ASSERT_EQ(layers->deleteLayer(l2), kHostNoErr);
    EXPECT_EQ(hs::currentLayer(host), l0);
    // A document keeps at least one top-level layer. The refusal is a bad parameter, not a dead
    // handle, because L0 is still alive.
    EXPECT_EQ(layers->deleteLayer(l0), kHostBadParameterErr);
    EXPECT_EQ(hosttest::layersTree(host, doc), "[L0]");
    EXPECT_EQ(layers->deleteLayer(l2), kHostDeadHandleErr);
}

TEST_F(HostLayers, ASublayerWithoutSublayersBecomesAGroupInPlace) {
    HostArtHandle inS2 = pathIn(s2);
    HostArtHandle groupArt = hs::layerGroupArt(host, s2);
    ASSERT_TRUE(hs::setCurrentLayer(host, doc, s2));
    // A value that is no art handle, so the two refusals below can be seen to leave the out alone.
    HostArtHandle group = reinterpret_cast<HostArtHandle>(&host);
    EXPECT_EQ(layers->changeLayerToGroup(l0, &group), kHostBadParameterErr) << "top-level";
    EXPECT_EQ(layers->changeLayerToGroup(s1, &group), kHostBadParameterErr) << "has sublayers";
    EXPECT_EQ(group, reinterpret_cast<HostArtHandle>(&host));
    host.setCallLogEnabled(true);
    // The out is optional here: null is accepted and the change still happens.
    ASSERT_EQ(layers->changeLayerToGroup(s2, nullptr), kHostNoErr);
    EXPECT_EQ(host.callLog().back().args, (std::vector<hs::HostArg>{s2, nullptr}));
    EXPECT_EQ(hs::layerInfo(host, s2).document, nullptr) << "the layer died";
    // The group art outlives its layer under the same handle, no longer tied to a layer and with
    // its children kept.
    EXPECT_EQ(hs::artInfo(host, groupArt).layer, nullptr);
    EXPECT_EQ(hs::artInfo(host, groupArt).children, std::vector<HostArtHandle>{inS2});
    // The group stands where S2 stood, behind S1, with the path still inside.
    EXPECT_EQ(hosttest::layersTree(host, doc), "[L0] [Middle](p [S1]([S1a]) g(p)) [L2]");
    EXPECT_EQ(hs::currentLayer(host), l1) << "a current layer changed gives way to its parent";
    // Read beforehand, because the layer cannot be asked for its group art once it has been
    // changed.
    const HostArtHandle s1aGroup = hs::layerGroupArt(host, s1a);
    ASSERT_EQ(layers->changeLayerToGroup(s1a, &group), kHostNoErr);
    EXPECT_EQ(group, s1aGroup);
    // S1a was empty, so its group appears without contents. S1 has no sublayer left now, only that
    // group.
    EXPECT_EQ(hosttest::layersTree(host, doc), "[L0] [Middle](p [S1](g) g(p)) [L2]");
}

TEST_F(HostLayers, DeadLayersAnswerDeadWriteNothingAndAreCounted) {
    HostLayerHandle gone = hs::addLayer(host, doc);
    ASSERT_EQ(layers->deleteLayer(gone), kHostNoErr);
    // A live piece of art passed as a layer: the host must recognise that the handle is of the
    // wrong kind and answer as for a dead layer.
    HostLayerHandle artAsLayer = reinterpret_cast<HostLayerHandle>(x);
    struct Case {
        const char* what;
        // The out is untyped so that entries with different outs fit one table; each function
        // casts it to the type its entry expects, and the setters ignore it.
        std::function<HostErr(HostLayerHandle, void*)> call;
    } const cases[] = {
        {"next", [&](HostLayerHandle l, void* o) { return layers->getNextLayer(l, static_cast<HostLayerHandle*>(o)); }},
        {"previous",
         [&](HostLayerHandle l, void* o) { return layers->getPrevLayer(l, static_cast<HostLayerHandle*>(o)); }},
        {"child",
         [&](HostLayerHandle l, void* o) { return layers->getLayerFirstChild(l, static_cast<HostLayerHandle*>(o)); }},
        {"parent",
         [&](HostLayerHandle l, void* o) { return layers->getLayerParent(l, static_cast<HostLayerHandle*>(o)); }},
        {"preorder",
         [&](HostLayerHandle l, void* o) { return layers->getNextPreorderLayer(l, static_cast<HostLayerHandle*>(o)); }},
        {"delete", [&](HostLayerHandle l, void*) { return layers->deleteLayer(l); }},
        {"title",
         [&](HostLayerHandle l, void* o) { return layers->getLayerTitle(l, static_cast<HostUnicodeStringRef*>(o)); }},
        {"colour", [&](HostLayerHandle l, void* o) { return layers->getLayerColor(l, static_cast<HostRGBColor*>(o)); }},
        {"set colour",
         [&](HostLayerHandle l, void*) {
             return layers->setLayerColor(l, HostRGBColor{1, 2, 3});
         }},
        {"printed", [&](HostLayerHandle l, void* o) { return layers->getLayerPrinted(l, static_cast<HostBool*>(o)); }},
        {"set visible", [&](HostLayerHandle l, void*) { return layers->setLayerVisible(l, 0); }},
        {"has art", [&](HostLayerHandle l, void* o) { return layers->layerHasArt(l, static_cast<HostBool*>(o)); }},
        {"deselect", [&](HostLayerHandle l, void*) { return layers->deselectArtOnLayer(l); }},
        {"to group",
         [&](HostLayerHandle l, void* o) { return layers->changeLayerToGroup(l, static_cast<HostArtHandle*>(o)); }},
    };
    size_t expected = 0;
    // Each of the 14 entries is called with a deleted layer, an art handle and null, which makes
    // 42 calls in all.
    for (const Case& c : cases)
        for (HostLayerHandle dead : {gone, artAsLayer, HostLayerHandle(nullptr)}) {
            SCOPED_TRACE(c.what);
            unsigned char out[16];
            // A pattern no entry would be expected to leave behind, so any byte written shows. For
            // the title entry these bytes also stand for a string reference the host never gave
            // out.
            std::memset(out, 0xA5, sizeof(out));
            EXPECT_EQ(c.call(dead, out), kHostDeadHandleErr);
            for (unsigned char byte : out)
                ASSERT_EQ(byte, 0xA5) << "nothing written";
            // Exactly one dead handle is recorded for each call, also for the title entry, where
            // both the layer and the string passed in are unknown.
            EXPECT_EQ(host.deadHandleCalls().size(), ++expected);
        }
    // The title calls failed on the layer without leaving a new string behind.
    EXPECT_EQ(host.liveStrings(), 0u);
}
