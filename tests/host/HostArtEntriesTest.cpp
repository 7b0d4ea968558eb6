// The host's art entries as a plug-in calls them: handles, navigation, attribute words, placement by paint order,
// duplication, disposal, bounds, paint, expansion, matching, isolation and the suites that answer for one kind of art.
// Trees are read back through the model's inspectors (HostArtTestSupport.h), not through the entries under test.
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostDocumentModel.h"
#include "HostTestSupport.h"

using hosttest::acquire;
using hosttest::artTree;
using hosttest::documentTree;
namespace hs = hostsim;

namespace {

// Calls the host's art, layer, style, symbol, group, expand, matching and isolation suites and
// checks their effects on a document's art tree. The fixture acquires the suites, opens a document
// and names its first layer's group L0; the derived scene adds a second layer and six named pieces
// of art. Tests act through suite entries, then compare a printed tree or the model's own records.
// Names are what make those printed trees readable, so helpers set one on the art they create.
class HostArt : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and the ones below use host, doc and
    // layer0, so a line moved up would read a member that is not set yet.
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Art");
    const HostAIArtSuite* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    const HostAILayerSuite* layerSuite = acquire<HostAILayerSuite>(host, "AI Layer Suite", 12);
    const HostAIArtStyleSuite* styles = acquire<HostAIArtStyleSuite>(host, "AI Art Style Suite", 6);
    const HostAISymbolSuite* symbolSuite = acquire<HostAISymbolSuite>(host, "AI Symbol Suite", 6);
    const HostAIGroupSuite* groups = acquire<HostAIGroupSuite>(host, "AI Group Suite", 4);
    const HostAIPluginGroupSuite* pluginGroups = acquire<HostAIPluginGroupSuite>(host, "AI Plugin Group Suite", 5);
    const HostAIExpandSuite* expansion = acquire<HostAIExpandSuite>(host, "AI Expand Suite", 3);
    const HostAIIsolationModeSuite* isolation = acquire<HostAIIsolationModeSuite>(host, "AI Isolation Mode", 3);
    const HostAIMatchingArtSuite* matching = acquire<HostAIMatchingArtSuite>(host, "AI Matching Art Suite", 6);
    const HostAIMdMemorySuite* memory = acquire<HostAIMdMemorySuite>(host, "AI MdMemory Suite", 2);
    HostDocumentRef doc = host.openDocument();
    HostLayerHandle layer0 = hs::currentLayer(host);
    HostArtHandle l0 = named(hs::layerGroupArt(host, layer0), "L0");

    // The suites are fetched in member initialisers, where ASSERT cannot be used, so they are
    // checked here. A fatal failure in SetUp keeps the test body from running on null pointers.
    void SetUp() override {
        ASSERT_TRUE(art && layerSuite && styles && symbolSuite && groups && pluginGroups && expansion && isolation &&
                    matching && memory);
    }

    // The name is stored as the art's id attribute, which the printed tree shows; unnamed art
    // prints as a short kind, such as g or p.
    HostArtHandle named(HostArtHandle a, const std::string& name) {
        hs::setArtAttributes(host, a, {{"id", name}});
        return a;
    }
    HostArtHandle group(HostArtHandle container, const std::string& name) {
        return named(hs::addGroup(host, container), name);
    }
    HostArtHandle path(HostArtHandle container, const std::string& name, const std::string& data = "M0 0 L10 0") {
        return named(hs::addPathData(host, container, data), name);
    }
    std::string tree() { return documentTree(host, doc); }
};

// L0 ⊃ (X, G ⊃ (A, B), P); L1 ⊃ (Q). Layer 0 is current.
class HostArtScene : public HostArt {
protected:
    // The helpers add new art behind its siblings, so the order of these declarations is the paint
    // order that start spells out. Reordering them changes the scene.
    HostLayerHandle layer1 = hs::addLayer(host, doc);
    HostArtHandle l1 = named(hs::layerGroupArt(host, layer1), "L1");
    HostArtHandle x = path(l0, "X");
    HostArtHandle g = group(l0, "G");
    HostArtHandle a = path(g, "A");
    HostArtHandle b = path(g, "B");
    HostArtHandle p = path(l0, "P");
    HostArtHandle q = path(l1, "Q");
    const std::string start = "L0(X G(A B) P) L1(Q)";

    // The empty name finds nothing and yields null, which is how the tables below express having
    // no relative art.
    HostArtHandle byName(const std::string& name) {
        // Only the first element spells out std::pair; it fixes the type the remaining braces
        // convert to.
        for (auto [n, h] :
             {std::pair{"X", x}, {"G", g}, {"A", a}, {"B", b}, {"P", p}, {"Q", q}, {"L0", l0}, {"L1", l1}})
            if (name == n)
                return h;
        return nullptr;
    }
};

// Edges come in the order left, top, right, bottom, and the host's y grows upwards, so top is
// normally the larger number.
HostRealRect rect(float left, float top, float right, float bottom) {
    return HostRealRect{left, top, right, bottom};
}

} // namespace

TEST_F(HostArt, HandlesAreNeverGivenTwiceAndDeadOnesAnswerDeadWithoutWritingOuts) {
    const size_t before = hs::liveArtCount(host);
    std::set<HostArtHandle> seen;
    // Each path is disposed at once, so its storage may be reused by the next one; a handle that
    // was just an address could then repeat, and insert would report it.
    for (int i = 0; i < 10000; ++i) {
        HostArtHandle made = hs::addPath(host, l0, {}, false);
        ASSERT_TRUE(seen.insert(made).second) << "handle given twice at " << i;
        ASSERT_EQ(art->disposeArt(made), kHostNoErr);
    }
    EXPECT_EQ(hs::liveArtCount(host), before);

    HostArtHandle disposed = *seen.begin();
    // A live layer's handle is no art handle, so it must be answered as dead rather than be read
    // as art.
    HostArtHandle layerAsArt = reinterpret_cast<HostArtHandle>(layer0);
    // The address of a local variable serves as a marker that no entry would plausibly write.
    HostArtHandle sentinel = reinterpret_cast<HostArtHandle>(&seen);
    struct Case {
        const char* entry;
        // One signature fits all entries under test: each lambda casts the output pointer to the
        // type its entry writes, and those without an output ignore it.
        std::function<HostErr(HostArtHandle, HostArtHandle*)> call;
    } const cases[] = {
        {"dispose", [&](HostArtHandle h, HostArtHandle*) { return art->disposeArt(h); }},
        {"parent", [&](HostArtHandle h, HostArtHandle* out) { return art->getArtParent(h, out); }},
        {"first child", [&](HostArtHandle h, HostArtHandle* out) { return art->getArtFirstChild(h, out); }},
        {"sibling", [&](HostArtHandle h, HostArtHandle* out) { return art->getArtSibling(h, out); }},
        {"duplicate", [&](HostArtHandle h, HostArtHandle* out) { return art->duplicateArt(h, 5, nullptr, out); }},
        {"reorder", [&](HostArtHandle h, HostArtHandle*) { return art->reorderArt(h, 5, nullptr); }},
        {"result", [&](HostArtHandle h, HostArtHandle* out) { return pluginGroups->getPluginArtResultArt(h, out); }},
        {"expand", [&](HostArtHandle h, HostArtHandle*) { return expansion->expand(h, 0, 0); }},
        {"type",
         [&](HostArtHandle h, HostArtHandle* out) { return art->getArtType(h, reinterpret_cast<int16_t*>(out)); }},
        {"word", [&](HostArtHandle h,
                     HostArtHandle* out) { return art->getArtUserAttr(h, -1, reinterpret_cast<int32_t*>(out)); }},
        {"bounds",
         [&](HostArtHandle h, HostArtHandle* out) {
             return art->getArtTransformBounds(h, nullptr, 0, reinterpret_cast<HostRealRect*>(out));
         }},
        {"matching",
         [&](HostArtHandle h, HostArtHandle* out) {
             int32_t count = 0;
             return matching->getMatchingArtFromArt(h, nullptr, 0, reinterpret_cast<HostArtHandle**>(out), &count);
         }},
    };
    for (const Case& c : cases) {
        for (HostArtHandle dead : {disposed, layerAsArt, HostArtHandle(nullptr)}) {
            SCOPED_TRACE(std::string(c.entry) + (dead == layerAsArt ? " of a layer"
                                                 : dead             ? " of dead art"
                                                                    : " of null"));
            // The storage is a whole rectangle because the bounds entry writes one, and a wrong
            // write must stay inside it. The marker fills the front bytes, which is where the
            // outputs start.
            HostRealRect out{};
            std::memcpy(&out, &sentinel, sizeof(sentinel));
            HostArtHandle* outArt = reinterpret_cast<HostArtHandle*>(&out);
            EXPECT_EQ(c.call(dead, outArt), kHostDeadHandleErr);
            EXPECT_EQ(*outArt, sentinel) << "no out written";
        }
    }
    EXPECT_FALSE(art->validArt(disposed, 1));
    EXPECT_FALSE(art->validArt(layerAsArt, 1));
    EXPECT_TRUE(art->validArt(l0, 1));
    HostArtHandle group = nullptr;
    // The reverse mix-up, an art handle passed as a layer, is dead too and leaves the output null.
    EXPECT_EQ(art->getLayerGroupArt(reinterpret_cast<HostLayerHandle>(l0), &group), kHostDeadHandleErr);
    EXPECT_EQ(group, nullptr);
}

TEST_F(HostArt, ArtOfAClosedDocumentIsDead) {
    HostArtHandle a = path(l0, "A");
    ASSERT_TRUE(art->validArt(a, 1));
    // Closing the document kills the handles of ordinary art and of the layer's group alike,
    // though neither was disposed on its own.
    ASSERT_TRUE(host.closeDocument(doc));
    EXPECT_FALSE(art->validArt(a, 1));
    EXPECT_FALSE(art->validArt(l0, 1));
    int16_t type = 0;
    EXPECT_EQ(art->getArtType(a, &type), kHostDeadHandleErr);
}

TEST_F(HostArtScene, NavigatesChildrenFrontToBackWithNullAtTheEnds) {
    HostArtHandle path0 = hs::addPathData(host, l1, "M0 0 L1 1");
    struct Case {
        const char* what;
        // The column points at the suite's function pointer, so navigation entries of one
        // signature share a table and are called by dereferencing twice.
        HostErr (*const* entry)(HostArtHandle, HostArtHandle*);
        HostArtHandle of;
        HostArtHandle expected;
    } const cases[] = {
        {"first child of G", &art->getArtFirstChild, g, a},
        {"last child of G", &art->getArtLastChild, g, b},
        {"last child of L0", &art->getArtLastChild, l0, p},
        {"sibling of A", &art->getArtSibling, a, b},
        {"sibling of B", &art->getArtSibling, b, nullptr},
        {"prior of B", &art->getArtPriorSibling, b, a},
        {"prior of X", &art->getArtPriorSibling, x, nullptr},
        {"parent of A", &art->getArtParent, a, g},
        {"parent of G", &art->getArtParent, g, l0},
        {"parent of a layer's group", &art->getArtParent, l0, nullptr},
        {"sibling of a layer's group", &art->getArtSibling, l0, nullptr},
        {"first child of a path", &art->getArtFirstChild, path0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The output starts as a non-null address, so a null at the end of a list proves that the
        // entry wrote it.
        HostArtHandle out = reinterpret_cast<HostArtHandle>(&host);
        EXPECT_EQ((*c.entry)(c.of, &out), kHostNoErr);
        EXPECT_EQ(out, c.expected);
    }
    HostLayerHandle layer = nullptr;
    ASSERT_EQ(art->getLayerOfArt(a, &layer), kHostNoErr);
    EXPECT_EQ(layer, layer0) << "any art answers its layer";
    // The sublayer lies in layer1, and its art must answer the sublayer, not the layer around it.
    HostLayerHandle sub = hs::addSublayer(host, layer1);
    HostArtHandle inSub = path(hs::layerGroupArt(host, sub), "S");
    ASSERT_EQ(art->getLayerOfArt(inSub, &layer), kHostNoErr);
    EXPECT_EQ(layer, sub) << "the innermost layer";
    HostArtHandle definition = hs::symbolDefinition(host, hs::addSymbol(host, doc));
    // The variable is reset because the call before left sub in it; otherwise the check after the
    // failure could not tell an untouched output.
    layer = nullptr;
    EXPECT_NE(art->getLayerOfArt(definition, &layer), kHostNoErr) << "a symbol's definition lies in no layer";
    EXPECT_EQ(layer, nullptr);
}

TEST_F(HostArtScene, AttributeWordSetsOnlyTheMaskedBitsOfThatArt) {
    struct Case {
        int32_t word, mask, value, expected;
    } const cases[] = {
        {0x0, 0x1, 0x1, 0x1},  {0x9, 0x9, 0x0, 0x0},         {0x1006, 0x2, 0x0, 0x1004},
        {0x4, 0x1, 0xFF, 0x5}, {0x40000, 0x4, 0x4, 0x40004}, {-1, 0x1000, 0, ~0x1000},
    };
    // The new word is the old one without the masked bits, joined with the value's masked bits.
    // For word 0x4, mask 0x1 and value 0xFF, only bit 0x1 gets through and the result is 0x5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        hs::setArtWord(host, g, c.word);
        hs::setArtWord(host, a, 0x9);
        ASSERT_EQ(art->setArtUserAttr(g, c.mask, c.value), kHostNoErr);
        EXPECT_EQ(hs::artInfo(host, g).word, c.expected);
        EXPECT_EQ(hs::artInfo(host, a).word, 0x9) << "children keep their word";
        int32_t read = 0;
        // Reading is masked as well: a word of 0x1004 read through 0x1005 gives 0x1004, while
        // 0x40004 gives just 0x4.
        ASSERT_EQ(art->getArtUserAttr(g, 0x1005, &read), kHostNoErr);
        EXPECT_EQ(read, c.expected & 0x1005);
    }
}

TEST_F(HostArtScene, ReorderPlacesByPaintOrderAndRelative) {
    struct Case {
        // The rows show the orders: 1 in front of the relative art, 2 behind it, 3 first and 4
        // last inside it, 5 at the front and 6 at the back of a layer. With 5 and 6 a relative
        // picks its layer, so X with 5 and Q lands at the front of L1. Refused are a path as
        // container, a missing relative for 1 and 3, art relative to itself or its own descendant,
        // a place beside a layer's group, moving such a group, and orders 0 and 7.
        const char* moving;
        int16_t order;
        const char* relative; // "" for none
        HostErr error;
        const char* expected; // unchanged on error
    } const cases[] = {
        {"X", 1, "A", kHostNoErr, "L0(G(X A B) P) L1(Q)"}, {"X", 2, "A", kHostNoErr, "L0(G(A X B) P) L1(Q)"},
        {"X", 2, "B", kHostNoErr, "L0(G(A B X) P) L1(Q)"}, {"P", 2, "X", kHostNoErr, "L0(X P G(A B)) L1(Q)"},
        {"X", 3, "G", kHostNoErr, "L0(G(X A B) P) L1(Q)"}, {"X", 4, "G", kHostNoErr, "L0(G(A B X) P) L1(Q)"},
        {"A", 4, "G", kHostNoErr, "L0(X G(B A) P) L1(Q)"}, {"X", 5, "Q", kHostNoErr, "L0(G(A B) P) L1(X Q)"},
        {"X", 6, "", kHostNoErr, "L0(G(A B) P X) L1(Q)"},  {"P", 5, "", kHostNoErr, "L0(P X G(A B)) L1(Q)"},
        {"Q", 6, "A", kHostNoErr, "L0(X G(A B) P Q) L1"},  {"X", 3, "P", kHostWrongArtTypeErr, nullptr},
        {"X", 1, "", kHostBadParameterErr, nullptr},       {"X", 3, "", kHostBadParameterErr, nullptr},
        {"X", 1, "X", kHostBadParameterErr, nullptr},      {"G", 1, "A", kHostBadParameterErr, nullptr},
        {"G", 3, "G", kHostBadParameterErr, nullptr},      {"X", 1, "L0", kHostBadParameterErr, nullptr},
        {"X", 0, "A", kHostBadParameterErr, nullptr},      {"X", 7, "A", kHostBadParameterErr, nullptr},
        {"L0", 5, "", kHostBadParameterErr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moving) + " " + std::to_string(c.order) + " " + c.relative);
        EXPECT_EQ(art->reorderArt(byName(c.moving), c.order, byName(c.relative)), c.error);
        // A row without an expected tree must leave the scene exactly as it started.
        EXPECT_EQ(tree(), c.expected ? c.expected : start);
        // Back to the start: X in front of L0, A and B in G, P behind, Q in L1.
        art->reorderArt(x, 5, l0);
        // The steps build on each other: g goes behind x, which must already be at the front, and
        // a and b are put first and last in g, which also undoes a swap such as G(B A).
        art->reorderArt(g, 2, x);
        art->reorderArt(p, 6, l0);
        art->reorderArt(a, 3, g);
        art->reorderArt(b, 4, g);
        art->reorderArt(q, 5, l1);
        // A failed restore stops the test, because later rows would start from the wrong tree.
        ASSERT_EQ(tree(), start);
    }
}

TEST_F(HostArtScene, BareFrontAndBackOrdersUseTheCurrentLayerElseLayerZero) {
    ASSERT_TRUE(hs::setCurrentLayer(host, doc, layer1));
    ASSERT_EQ(art->reorderArt(x, 5, nullptr), kHostNoErr);
    EXPECT_EQ(tree(), "L0(G(A B) P) L1(X Q)");
    // With no current layer the order falls back to the first layer, so X returns from L1 to the
    // back of L0.
    ASSERT_TRUE(hs::setCurrentLayer(host, doc, nullptr));
    ASSERT_EQ(art->reorderArt(x, 6, nullptr), kHostNoErr);
    EXPECT_EQ(tree(), "L0(G(A B) P X) L1(Q)");
}

TEST_F(HostArtScene, CompoundPathsTakeOnlyPaths) {
    // Two subpaths in one path data make a compound path with two unnamed children, which print as
    // p.
    HostArtHandle compound = named(hs::addPathData(host, l1, "M0 0 L1 1 M5 5 L6 6"), "C");
    ASSERT_EQ(hs::artInfo(host, compound).type, kHostCompoundPathArt);
    EXPECT_EQ(art->reorderArt(g, 3, compound), kHostWrongArtTypeErr);
    EXPECT_EQ(art->reorderArt(x, 4, compound), kHostNoErr);
    EXPECT_EQ(artTree(host, l1), "L1(Q C(p p X))");
    HostArtHandle copy = nullptr;
    // The relative x now lies in the compound path, so its parent decides what may be placed
    // beside it, and a group is refused there.
    EXPECT_EQ(art->duplicateArt(g, 2, x, &copy), kHostWrongArtTypeErr) << "beside a path inside the compound path";
    EXPECT_EQ(copy, nullptr);
}

TEST_F(HostArtScene, DuplicateCopiesDeeplyUnderNewHandles) {
    // A plug-in group keeps a result group outside the printed tree, so the copy of R is checked
    // through artInfo rather than tree.
    HostArtHandle plug = named(hs::addPluginGroup(host, g), "PG");
    HostArtHandle inResult = path(hs::artInfo(host, plug).result, "R");
    hs::setArtWord(host, a, 0x1002);
    HostArtHandle copy = nullptr;
    ASSERT_EQ(art->duplicateArt(g, 2, g, &copy), kHostNoErr);
    // The copy keeps its source's names, so G appears twice; only the handles tell the two apart.
    EXPECT_EQ(tree(), "L0(X G(A B PG) G(A B PG) P) L1(Q)");
    hs::ArtInfo original = hs::artInfo(host, g), dup = hs::artInfo(host, copy);
    ASSERT_EQ(dup.children.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(dup.children[i], original.children[i]);
        EXPECT_EQ(hs::artInfo(host, dup.children[i]).parent, copy);
    }
    // The attribute word and the path's two segments must travel with the copy, not just the
    // tree's shape.
    EXPECT_EQ(hs::artInfo(host, dup.children[0]).word, 0x1002);
    EXPECT_EQ(hs::artInfo(host, dup.children[0]).segments.size(), 2u);
    HostArtHandle copiedResult = hs::artInfo(host, dup.children[2]).result;
    ASSERT_NE(copiedResult, nullptr);
    EXPECT_NE(copiedResult, hs::artInfo(host, plug).result);
    EXPECT_EQ(artTree(host, copiedResult), "g(R)");
    EXPECT_NE(hs::artInfo(host, copiedResult).children[0], inResult);

    // Disposing the copy shows that nothing is shared: the original, with the art in its plug-in
    // result, must outlive it.
    ASSERT_EQ(art->disposeArt(copy), kHostNoErr);
    EXPECT_EQ(tree(), "L0(X G(A B PG) P) L1(Q)") << "the original stays whole";
    EXPECT_TRUE(art->validArt(inResult, 1));
    EXPECT_FALSE(art->validArt(copiedResult, 1)) << "the copy's result went with it";

    // The output pointer is required, since the new handle could not be returned without it.
    EXPECT_EQ(art->duplicateArt(g, 5, nullptr, nullptr), kHostBadParameterErr);
    EXPECT_EQ(art->duplicateArt(l0, 5, nullptr, &copy), kHostBadParameterErr) << "a layer's group art";
}

TEST_F(HostArtScene, DisposeTakesTheSubtreeButNeverALayerGroupOrArtOutsideTheTree) {
    ASSERT_EQ(art->disposeArt(g), kHostNoErr);
    EXPECT_EQ(tree(), "L0(X P) L1(Q)");
    EXPECT_FALSE(art->validArt(a, 1));
    EXPECT_FALSE(art->validArt(b, 1));
    EXPECT_EQ(art->disposeArt(l1), kHostBadParameterErr);
    // A plug-in group's result and a symbol's definition belong to their owners and not to a
    // layer, so disposeArt refuses them and they stay valid.
    HostArtHandle plug = hs::addPluginGroup(host, l1);
    EXPECT_EQ(art->disposeArt(hs::artInfo(host, plug).result), kHostBadParameterErr);
    HostArtHandle definition = hs::symbolDefinition(host, hs::addSymbol(host, doc));
    EXPECT_EQ(art->disposeArt(definition), kHostBadParameterErr);
    EXPECT_TRUE(art->validArt(definition, 1));
}

TEST_F(HostArt, BoundsAreTightOverCurvesAndFollowTheMatrix) {
    HostArtHandle curve = hs::addPathData(host, l0, "M0 0 C0 10 10 10 10 0"); // bulges to y 7.5 at t = 0.5
    // Path data has y growing downwards while these rectangles use the host's upward y, so the
    // curve's bulge to 7.5 is expected as a bottom of -7.5.
    HostArtHandle placed = hs::addRectArt(host, l0, kHostPlacedArt, rect(0, 10, 20, 0));
    HostArtHandle g = hs::addGroup(host, l0);
    hs::addRectArt(host, g, kHostRasterArt, rect(0, 10, 20, 0));
    // In host coordinates this line runs from (100, -100) to (110, -110), far from the raster art,
    // so including or omitting it changes the group's bounds plainly.
    HostArtHandle hidden = hs::addPathData(host, g, "M100 100 L110 110");
    hs::setArtWord(host, hidden, kHostArtHidden);
    HostPatternHandle symbol = hs::addSymbol(host, doc);
    hs::addPathData(host, hs::symbolDefinition(host, symbol), "M0 0 L10 -10"); // host (0, 0) to (10, 10)
    // The matrix doubles x and adds 100, so the definition's 0 to 10 becomes 100 to 120 while y
    // stays 0 to 10.
    HostArtHandle instance = hs::addSymbolInstance(host, l0, symbol, HostRealMatrix{2, 0, 0, 1, 100, 0});
    HostArtHandle plug = hs::addPluginGroup(host, l0);
    hs::addRectArt(host, hs::artInfo(host, plug).result, kHostTextFrameArt, rect(-5, 5, 5, -5));
    // The arcs' end points all lie at y 0, so bounds taken from them alone would have no height.
    HostArtHandle closedCircle = hs::addPathData(host, l0, "M10 0 A10 10 0 0 1 -10 0 A10 10 0 0 1 10 0 Z");

    const HostRealMatrix shift{1, 0, 0, 1, 5, 5};
    const HostRealMatrix quarter{0, 1, -1, 0, 0, 0}; // (x, y) -> (-y, x)
    struct Case {
        const char* what;
        HostArtHandle of;
        const HostRealMatrix* matrix;
        int32_t flags;
        HostErr error;
        // In the rows, flag 0x2 leaves hidden art out: the group shrinks to its raster art, and
        // the hidden path asked about directly has no geometry. Turning the placed art maps x 0 to
        // 20 onto y 0 to 20 and y 0 to 10 onto x -10 to 0.
        HostRealRect expected;
    } const cases[] = {
        {"curve extremum", curve, nullptr, 0, kHostNoErr, rect(0, 0, 10, -7.5f)},
        {"curve shifted", curve, &shift, 0, kHostNoErr, rect(5, 5, 15, -2.5f)},
        {"placed", placed, nullptr, 0x40, kHostNoErr, rect(0, 10, 20, 0)},
        {"placed turned", placed, &quarter, 0, kHostNoErr, rect(-10, 20, 0, 0)},
        {"group with hidden", g, nullptr, 0, kHostNoErr, rect(0, 10, 110, -110)},
        {"group omitting hidden", g, nullptr, 0x42, kHostNoErr, rect(0, 10, 20, 0)},
        {"hidden omitted", hidden, nullptr, 0x2, kHostNoGeometryErr, {}},
        {"instance through its matrix", instance, nullptr, 0, kHostNoErr, rect(100, 10, 120, 0)},
        {"instance under a matrix too", instance, &shift, 0, kHostNoErr, rect(105, 15, 125, 5)},
        {"plug-in group's result", plug, nullptr, 0, kHostNoErr, rect(-5, 5, 5, -5)},
        {"circle", closedCircle, nullptr, 0, kHostNoErr, rect(-10, 10, 10, -10)},
        {"empty group", hs::addGroup(host, l0), nullptr, 0, kHostNoGeometryErr, {}},
        {"foreign", hs::addForeignArt(host, l0, "<text>x</text>"), nullptr, 0, kHostNoGeometryErr, {}},
        {"empty path", hs::addPath(host, l0, {}, false), nullptr, 0, kHostNoGeometryErr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On an error the output must keep these -1 values.
        HostRealRect out = rect(-1, -1, -1, -1);
        EXPECT_EQ(art->getArtTransformBounds(c.of, c.matrix, c.flags, &out), c.error);
        const HostRealRect& want = c.error ? rect(-1, -1, -1, -1) : c.expected;
        // The tolerance leaves room for float rounding and for extremes found by calculation.
        EXPECT_NEAR(out.left, want.left, 1e-4);
        EXPECT_NEAR(out.top, want.top, 1e-4);
        EXPECT_NEAR(out.right, want.right, 1e-4);
        EXPECT_NEAR(out.bottom, want.bottom, 1e-4);
    }
}

TEST_F(HostArt, FillAndStrokeFollowTheEffectivePaint) {
    struct Case {
        const char* what;
        // An art's own style outweighs its own attribute, whatever their order, and both outweigh
        // what the parent says; inherit hands the question to the parent. With nothing said the
        // fill is black and there is no stroke. The spaces in the style row must not become part
        // of the value none.
        hs::ArtAttributes parent;
        hs::ArtAttributes own;
        bool fill, stroke;
    } const cases[] = {
        {"nothing said: black fill, no stroke", {}, {}, true, false},
        {"attributes", {}, {{"fill", "none"}, {"stroke", "#000"}}, false, true},
        {"style", {}, {{"style", "fill: none ;stroke:red"}}, false, true},
        {"style outweighs a later attribute", {}, {{"style", "fill:none"}, {"fill", "red"}}, false, false},
        {"inherited", {{"fill", "none"}, {"style", "stroke:blue"}}, {}, false, true},
        {"own outweighs inherited", {{"fill", "none"}}, {{"fill", "red"}}, true, false},
        {"inherit passes up", {{"fill", "none"}}, {{"fill", "inherit"}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostArtHandle parent = hs::addGroup(host, l0);
        hs::setArtAttributes(host, parent, c.parent);
        HostArtHandle p = hs::addPathData(host, parent, "M0 0 L1 1");
        hs::setArtAttributes(host, p, c.own);
        // The entries return the host's integer boolean, and bool() folds a non-zero answer to
        // true before comparing.
        EXPECT_EQ(bool(art->artHasFill(p)), c.fill);
        EXPECT_EQ(bool(art->artHasStroke(p)), c.stroke);
    }
    // The paint is set on the compound path itself, which answers for it directly, while its child
    // paths get it by inheritance.
    HostArtHandle compound = hs::addPathData(host, l0, "M0 0 L1 1 M2 2 L3 3");
    hs::setArtAttributes(host, compound, {{"fill", "none"}, {"stroke", "red"}});
    EXPECT_FALSE(art->artHasFill(compound));
    EXPECT_TRUE(art->artHasStroke(compound));
    EXPECT_TRUE(art->artHasStroke(hs::artInfo(host, compound).children[0])) << "its paths inherit";
    HostArtHandle red = hs::addGroup(host, l0);
    hs::setArtAttributes(host, red, {{"fill", "red"}});
    EXPECT_FALSE(art->artHasFill(red)) << "only paths are filled";
}

TEST_F(HostArtScene, ExpandPutsAGroupHoldingACopyInTheArtsPlace) {
    // The art is replaced by an unnamed group, printed as g, around a copy of it. The name G
    // survives in the copy, but the handles g and a are dead afterwards, so callers have to look
    // the art up again.
    ASSERT_EQ(expansion->expand(g, 0x3FF, 4), kHostNoErr);
    EXPECT_EQ(tree(), "L0(X g(G(A B)) P) L1(Q)");
    EXPECT_FALSE(art->validArt(g, 1));
    EXPECT_FALSE(art->validArt(a, 1));
    EXPECT_EQ(expansion->expand(l0, 0, 0), kHostBadParameterErr);
    HostArtHandle compound = hs::addPathData(host, l1, "M0 0 L1 1 M2 2 L3 3");
    // Expanding this path would put a group inside a compound path, which takes only paths, so it
    // is refused and the compound stays whole.
    EXPECT_EQ(expansion->expand(hs::artInfo(host, compound).children[0], 0, 0), kHostWrongArtTypeErr);
    EXPECT_EQ(artTree(host, compound), "cp(p p)");
    EXPECT_EQ(expansion->expand(g, 0, 0), kHostDeadHandleErr);
}

TEST_F(HostArt, MatchingFindsDescendantsDepthFirstEachOnceAndHandsOutABlock) {
    HostArtHandle g = group(l0, "G");
    HostArtHandle p1 = path(g, "P1");
    path(g, "P2");
    HostArtHandle g2 = group(g, "G2");
    HostArtHandle p3 = path(g2, "P3");
    // P2 stays unselected, which lets the specs below separate selected from unselected art.
    for (HostArtHandle selected : {p1, g2, p3})
        hs::setArtWord(host, selected, kHostArtSelected);
    // The sublayer's own group S is not listed in the results, but the search goes through it and
    // finds P4.
    HostLayerHandle sub = hs::addSublayer(host, layer0);
    named(hs::layerGroupArt(host, sub), "S");
    path(hs::layerGroupArt(host, sub), "P4");

    // Runs one search and joins the found names in order. A successful call hands over a block
    // that the caller must return to the memory suite, so it is disposed before the names are
    // returned; an error comes back as text instead.
    auto names = [&](HostArtHandle from, std::vector<HostMatchingSpec> specs) {
        HostArtHandle* block = nullptr;
        int32_t count = -1;
        HostErr e = matching->getMatchingArtFromArt(from, specs.data(), uint16_t(specs.size()), &block, &count);
        if (e)
            return "error " + std::to_string(e);
        std::string text;
        for (int32_t i = 0; i < count; ++i)
            text += (i ? " " : "") + hosttest::artName(hs::artInfo(host, block[i]));
        EXPECT_EQ(memory->disposeHandle(block), kHostNoErr);
        return text;
    };
    struct Case {
        HostArtHandle from;
        // A spec holds an art type, a mask and the bits wanted under that mask, with -1 for any
        // type. Art matching several specs is listed once: in the third row P2 fits both the
        // unselected paths and the catch-all. The starting art is not among the results.
        std::vector<HostMatchingSpec> specs;
        const char* expected;
    } const cases[] = {
        {g, {{kHostPathArt, 1, 1}}, "P1 P3"},
        {g, {{kHostPathArt, 1, 1}, {kHostGroupArt, 1, 1}}, "P1 G2 P3"},
        {g, {{kHostPathArt, 1, 0}, {-1, 0, 0}}, "P1 P2 G2 P3"},
        {g, {{kHostPathArt, 1, 1}, {-1, 1, 1}}, "P1 G2 P3"},
        {g, {{kHostGroupArt, 2, 2}}, ""},
        {g, {}, ""},
        {l0, {{-1, 0, 0}}, "G P1 P2 G2 P3 P4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(names(c.from, c.specs), c.expected);
    }
    // Each search above has given its block back, so none may be left alive.
    EXPECT_EQ(hs::liveMatchingBlocks(host), 0u);

    HostArtHandle* block = nullptr;
    int32_t count = -1;
    // None of this art is locked, so the spec finds nothing, yet there is still an empty block to
    // dispose.
    HostMatchingSpec none{kHostPathArt, kHostArtLocked, kHostArtLocked};
    ASSERT_EQ(matching->getMatchingArtFromArt(g, &none, 1, &block, &count), kHostNoErr);
    EXPECT_NE(block, nullptr) << "a block even for none";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(hs::liveMatchingBlocks(host), 1u);
    EXPECT_EQ(memory->disposeHandle(block), kHostNoErr);
    EXPECT_EQ(memory->disposeHandle(block), kHostDeadHandleErr) << "freed";
    // The address of a local variable was never allocated by the suite, and disposeHandle must
    // answer that instead of freeing it.
    EXPECT_EQ(memory->disposeHandle(&count), kHostDeadHandleErr) << "never handed out";
    EXPECT_EQ(matching->getMatchingArtFromArt(g, nullptr, 1, &block, &count), kHostBadParameterErr);
}

TEST_F(HostArtScene, IsolationTakesGroupsThatAreNoLayersAndKnowsWhatIsInside) {
    HostArtHandle inner = group(g, "I");
    HostArtHandle deep = path(inner, "D");
    struct Case {
        HostArtHandle of;
        bool can;
    } const cases[] = {{g, true}, {inner, true}, {a, false}, {l0, false}};
    // A layer's group is a group by type but cannot be isolated, so the type alone does not
    // decide.
    for (const Case& c : cases) {
        SCOPED_TRACE(artTree(host, c.of));
        EXPECT_EQ(bool(isolation->canIsolateArt(c.of)), c.can);
    }
    EXPECT_FALSE(isolation->isInIsolationMode());
    // The output starts at x, so the null proves that the entry wrote it when nothing is isolated.
    HostArtHandle isolated = x;
    ASSERT_EQ(isolation->getIsolatedArtAndParents(&isolated, nullptr), kHostNoErr);
    EXPECT_EQ(isolated, nullptr);

    EXPECT_EQ(isolation->setArtIsolated(a, true), kHostWrongArtTypeErr);
    ASSERT_EQ(isolation->setArtIsolated(g, true), kHostNoErr);
    EXPECT_TRUE(isolation->isInIsolationMode());
    ASSERT_EQ(isolation->getIsolatedArtAndParents(&isolated, nullptr), kHostNoErr);
    EXPECT_EQ(isolated, g);
    EXPECT_EQ(isolation->getIsolatedArtAndParents(&isolated, &isolated), kHostBadParameterErr);
    // Inside means below the isolated group at any depth: A is a child and D a grandchild, while G
    // itself does not count.
    for (auto [what, inside] : {std::pair{a, true}, {deep, true}, {g, false}, {x, false}})
        EXPECT_EQ(bool(isolation->isArtInsideIsolation(what)), inside) << artTree(host, what);

    EXPECT_EQ(isolation->setArtIsolated(inner, false), kHostBadParameterErr) << "not the isolated art";
    ASSERT_EQ(isolation->setArtIsolated(g, false), kHostNoErr);
    EXPECT_FALSE(isolation->isInIsolationMode());
    // The isolated group is nested in g, so this covers isolation ended by disposing an ancestor
    // and not the group itself.
    ASSERT_EQ(isolation->setArtIsolated(inner, true), kHostNoErr);
    ASSERT_EQ(art->disposeArt(g), kHostNoErr);
    EXPECT_FALSE(isolation->isInIsolationMode()) << "disposing the isolated art ends the isolation";
}

TEST_F(HostArt, SuitesOfOneKindOfArtRefuseTheOthers) {
    HostArtHandle path0 = path(l0, "P");
    HostArtHandle clip = hs::addGroup(host, l0, true);
    HostPatternHandle symbol = hs::addSymbol(host, doc);
    HostArtHandle instance = hs::addSymbolInstance(host, l0, symbol, HostRealMatrix{1, 0, 0, 1, 0, 0});
    HostArtHandle plug = hs::addPluginGroup(host, l0);

    // The value 7 is neither answer of a flag, so it shows whether the entry wrote the output.
    HostBool clipped = 7;
    EXPECT_EQ(groups->getGroupClipped(path0, &clipped), kHostWrongArtTypeErr);
    EXPECT_EQ(clipped, 7);
    ASSERT_EQ(groups->getGroupClipped(clip, &clipped), kHostNoErr);
    EXPECT_EQ(clipped, 1);
    // A layer's group art passes as an ordinary group here and answers unclipped.
    ASSERT_EQ(groups->getGroupClipped(l0, &clipped), kHostNoErr);
    EXPECT_EQ(clipped, 0);

    HostPatternHandle read = nullptr;
    EXPECT_EQ(symbolSuite->getSymbolOfInstance(path0, &read), kHostWrongArtTypeErr);
    ASSERT_EQ(symbolSuite->getSymbolOfInstance(instance, &read), kHostNoErr);
    EXPECT_EQ(read, symbol);
    HostPatternHandle other = hs::addSymbol(host, doc);
    ASSERT_EQ(symbolSuite->setSymbolOfInstance(instance, other), kHostNoErr);
    EXPECT_EQ(hs::artInfo(host, instance).symbol, other);
    // An art handle in the symbol's place is a dead symbol, while a live path in the instance's
    // place is the wrong kind of art; the two errors tell which argument was at fault.
    EXPECT_EQ(symbolSuite->setSymbolOfInstance(instance, reinterpret_cast<HostPatternHandle>(path0)),
              kHostDeadHandleErr);
    EXPECT_EQ(symbolSuite->setSymbolOfInstance(path0, other), kHostWrongArtTypeErr);

    HostArtHandle result = nullptr;
    EXPECT_EQ(pluginGroups->getPluginArtResultArt(path0, &result), kHostWrongArtTypeErr);
    ASSERT_EQ(pluginGroups->getPluginArtResultArt(plug, &result), kHostNoErr);
    EXPECT_EQ(result, hs::artInfo(host, plug).result);
    // The parent starts at path0, so null must have been written by the entry.
    HostArtHandle parent = path0;
    ASSERT_EQ(art->getArtParent(result, &parent), kHostNoErr);
    EXPECT_EQ(parent, nullptr) << "a result lies outside the tree";
}

TEST_F(HostArt, StylesBelongToTheirDocument) {
    HostArtHandle p = path(l0, "P");
    HostArtStyleHandle style = nullptr;
    // Art that was never given a style answers its document's default one.
    ASSERT_EQ(styles->getArtStyle(p, &style), kHostNoErr);
    EXPECT_EQ(style, hs::defaultArtStyle(host, doc));
    HostArtStyleHandle mine = hs::addArtStyle(host, doc);
    ASSERT_EQ(styles->setArtStyle(p, mine), kHostNoErr);
    ASSERT_EQ(styles->getArtStyle(p, &style), kHostNoErr);
    EXPECT_EQ(style, mine);

    // A second document is opened to obtain a live style that belongs elsewhere. It is a bad
    // parameter, whereas a handle that is no style is dead, and after both failures the art keeps
    // its style.
    HostDocumentRef other = host.openDocument();
    EXPECT_EQ(styles->setArtStyle(p, hs::defaultArtStyle(host, other)), kHostBadParameterErr);
    EXPECT_EQ(styles->setArtStyle(p, reinterpret_cast<HostArtStyleHandle>(p)), kHostDeadHandleErr);
    EXPECT_EQ(hs::artInfo(host, p).style, mine);
}

TEST_F(HostArt, FlagsAndBookkeepingEntriesAreLoggedWithTheirArguments) {
    HostArtHandle p = path(l0, "P");
    // Logging starts after the path is made, and the log holds suite calls: setArtStyled below
    // goes straight to the model and has no row in the expected lists.
    host.setCallLogEnabled(true);
    HostBool visible = 7;
    ASSERT_EQ(art->getArtCenterPointVisible(p, &visible), kHostNoErr);
    EXPECT_EQ(visible, 0);
    ASSERT_EQ(art->setArtCenterPointVisible(p, true), kHostNoErr);
    ASSERT_EQ(art->getArtCenterPointVisible(p, &visible), kHostNoErr);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(art->updateArtBounds(p), kHostNoErr);
    EXPECT_EQ(art->artEntry29(p), kHostNoErr);
    EXPECT_FALSE(art->isArtStyledArt(p));
    hs::setArtStyled(host, p, true);
    EXPECT_TRUE(art->isArtStyledArt(p));
    HostBool layerGroup = 7;
    ASSERT_EQ(art->isArtLayerGroup(l0, &layerGroup), kHostNoErr);
    EXPECT_EQ(layerGroup, 1);
    ASSERT_EQ(art->isArtLayerGroup(p, &layerGroup), kHostNoErr);
    EXPECT_EQ(layerGroup, 0);
    const HostRealMatrix m{1, 0, 0, 1, 2, 3};
    HostRealRect r{};
    art->getArtTransformBounds(p, &m, 0x42, &r);
    art->getArtTransformBounds(p, nullptr, 0, &r);

    // Arguments are logged without the output pointers. A matrix is logged by its value and a
    // missing one as null, which the last two rows compare.
    const std::vector<std::vector<hs::HostArg>> expected = {
        {p}, {p, 1}, {p}, {p}, {p}, {p}, {p}, {l0}, {p}, {p, m, 0x42}, {p, nullptr, 0},
    };
    const std::vector<int> entries = {15, 16, 15, 14, 29, 38, 38, 35, 35, 17, 17};
    // This must be an ASSERT, since the loop indexes the log by the expected count.
    ASSERT_EQ(host.callLog().size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(hs::describe(host.callLog()[i]));
        // The call built here carries no arguments, so those are compared separately on the next
        // line.
        EXPECT_EQ(host.callLog()[i], (hs::HostCall{"AI Art Suite", 16, entries[i]}));
        EXPECT_EQ(host.callLog()[i].args, expected[i]);
    }
}

TEST_F(HostArt, AFailureCanBeInjectedIntoOneCallOnly) {
    HostArtHandle p = path(l0, "P");
    // Entry 8 is setArtUserAttr, and the final 2 picks the second call from here on. The calls
    // setting 1, 4 and 8 succeed and the one setting 2 fails, which leaves 1 + 4 + 8 = 0xD.
    host.failEntry("AI Art Suite", 16, 8, kHostOutOfMemoryErr, 2);
    EXPECT_EQ(art->setArtUserAttr(p, 1, 1), kHostNoErr);
    EXPECT_EQ(art->setArtUserAttr(p, 2, 2), kHostOutOfMemoryErr);
    EXPECT_EQ(hs::artInfo(host, p).word, 1) << "the failed call did nothing";
    EXPECT_EQ(art->setArtUserAttr(p, 4, 4), kHostNoErr);
    EXPECT_EQ(art->setArtUserAttr(p, 8, 8), kHostNoErr);
    EXPECT_EQ(hs::artInfo(host, p).word, 0xD);
    // Left without a count, the failure stays in force, so two calls in a row must fail.
    host.failEntry("AI Art Suite", 16, 8, kHostOutOfMemoryErr);
    EXPECT_EQ(art->setArtUserAttr(p, 1, 0), kHostOutOfMemoryErr);
    EXPECT_EQ(art->setArtUserAttr(p, 1, 0), kHostOutOfMemoryErr) << "every call, without a count";
}

TEST_F(HostArt, NewLayersGoWhereTheOrderSaysAndTheCurrentLayerStays) {
    // Titles of a layer and its sublayers in brackets.
    std::function<std::u16string(HostLayerHandle)> describe = [&](HostLayerHandle layer) {
        // The function calls itself for sublayers, which is why it is held in a std::function: a
        // lambda stored with auto could not name itself.
        hs::LayerInfo info = hs::layerInfo(host, layer);
        std::u16string text = info.title;
        if (!info.sublayers.empty()) {
            text += u"[";
            for (size_t i = 0; i < info.sublayers.size(); ++i)
                text += (i ? u" " : u"") + describe(info.sublayers[i]);
            text += u"]";
        }
        return text;
    };
    struct Case {
        // The orders mean the same as for art: 1 in front, 2 behind, 3 and 4 first and last
        // inside, 5 and 6 at the ends. The ends are those of the document, so 6 relative to S
        // gives a top-level layer, while 1 relative to S gives a sublayer of B. The new layer is
        // titled Layer 4 because T, B and S come before it.
        int16_t order;
        const char* relative; // T, B, S, "" for none, "art" for an art handle
        HostErr error;
        const char16_t* expected;
    } const cases[] = {
        {5, "", kHostNoErr, u"Layer 4 T B[S]"},    {6, "", kHostNoErr, u"T B[S] Layer 4"},
        {6, "S", kHostNoErr, u"T B[S] Layer 4"},   {1, "B", kHostNoErr, u"T Layer 4 B[S]"},
        {2, "T", kHostNoErr, u"T Layer 4 B[S]"},   {2, "B", kHostNoErr, u"T B[S] Layer 4"},
        {3, "B", kHostNoErr, u"T B[Layer 4 S]"},   {4, "B", kHostNoErr, u"T B[S Layer 4]"},
        {1, "S", kHostNoErr, u"T B[Layer 4 S]"},   {2, "S", kHostNoErr, u"T B[S Layer 4]"},
        {1, "", kHostBadParameterErr, u"T B[S]"},  {3, "", kHostBadParameterErr, u"T B[S]"},
        {7, "T", kHostBadParameterErr, u"T B[S]"}, {1, "art", kHostDeadHandleErr, u"T B[S]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.order) + " " + c.relative);
        // Each row gets its own document, which becomes the current one, so insertions do not pile
        // up and the new layer's title stays the same.
        HostDocumentRef fresh = host.openDocument();
        HostLayerHandle top = hs::currentLayer(host);
        hs::setLayerTitle(host, top, u"T");
        HostLayerHandle bottom = hs::addLayer(host, fresh);
        hs::setLayerTitle(host, bottom, u"B");
        HostLayerHandle sub = hs::addSublayer(host, bottom);
        hs::setLayerTitle(host, sub, u"S");
        // The copy into a std::string makes the comparisons below compare text and not addresses.
        const std::string r = c.relative;
        HostLayerHandle relative = r == "T"     ? top
                                   : r == "B"   ? bottom
                                   : r == "S"   ? sub
                                   : r == "art" ? reinterpret_cast<HostLayerHandle>(l0)
                                                : nullptr;
        HostLayerHandle made = nullptr;
        EXPECT_EQ(layerSuite->insertLayer(relative, c.order, &made), c.error);
        std::u16string layout;
        for (HostLayerHandle layer : hs::layers(host, fresh))
            layout += (layout.empty() ? u"" : u" ") + describe(layer);
        EXPECT_EQ(layout, c.expected);
        // Insertion must not move the current layer, even when the new layer goes to the front.
        EXPECT_EQ(hs::currentLayer(host), top);
        if (!c.error) {
            HostBool visible = 0, editable = 0, layerGroup = 0;
            EXPECT_EQ(layerSuite->getLayerVisible(made, &visible), kHostNoErr);
            EXPECT_EQ(layerSuite->getLayerEditable(made, &editable), kHostNoErr);
            EXPECT_EQ(art->isArtLayerGroup(hs::layerInfo(host, made).groupArt, &layerGroup), kHostNoErr);
            // A sum of 3 means that each of the three 0 or 1 flags is set.
            EXPECT_EQ(visible + editable + layerGroup, 3);
        }
        host.closeDocument(fresh);
    }
}

TEST_F(HostArt, LayerFlagsAnswerForLiveLayersOnly) {
    // Hiding the layer must leave it editable: the two flags are stored apart.
    hs::setLayerVisible(host, layer0, false);
    HostBool visible = 7, editable = 7;
    ASSERT_EQ(layerSuite->getLayerVisible(layer0, &visible), kHostNoErr);
    ASSERT_EQ(layerSuite->getLayerEditable(layer0, &editable), kHostNoErr);
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(editable, 1);
    hs::setLayerEditable(host, layer0, false);
    ASSERT_EQ(layerSuite->getLayerEditable(layer0, &editable), kHostNoErr);
    EXPECT_EQ(editable, 0);
    // The variable is reset to 7 because it already held 0, so an output left alone by the dead
    // handle can be recognised.
    visible = 7;
    EXPECT_EQ(layerSuite->getLayerVisible(reinterpret_cast<HostLayerHandle>(l0), &visible), kHostDeadHandleErr);
    EXPECT_EQ(visible, 7);
    // With the document closed, inserting fails for want of a document, while asking the old layer
    // fails because its handle is dead.
    host.closeDocument(doc);
    HostLayerHandle made = nullptr;
    EXPECT_EQ(layerSuite->insertLayer(nullptr, 5, &made), kHostNoDocumentErr);
    EXPECT_EQ(layerSuite->getLayerVisible(layer0, &visible), kHostDeadHandleErr);
}
