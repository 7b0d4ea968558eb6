// The host's document model as a plug-in reaches it through the suites: views and their pixel conversion, layers
// and their group art, artboards through lists and properties objects, annotators with their invalidations and
// drawers, and the annotation and tool messages the host plays. Dead handles give errors and leave outs alone.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostTestSupport.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// The in-process plug-in's entry point runs whatever the test sets.
std::function<HostErr(const char*, const char*, void*)>& entryBody() {
    // Made on first use and then shared by all tests in the process. What one test leaves in it
    // would still be there for the next.
    static std::function<HostErr(const char*, const char*, void*)> body;
    return body;
}
// A plain function, because a lambda with captures cannot become the function pointer the host is
// given. It forwards to the body of the moment and answers kHostNoErr when none is set, since
// calling an empty std::function throws.
HostErr entry(const char* caller, const char* selector, void* record) {
    return entryBody() ? entryBody()(caller, selector, record) : kHostNoErr;
}

// Compares exactly, without tolerance, so the expected rectangles must be the very floats the host
// computes. A NaN edge makes the result false.
bool sameRect(const HostRealRect& a, const HostRealRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Puts one host and one in-process plug-in through the document-model suites. Tests change the
// host either through a suite or through a hostsim helper and look at the result through the
// other, and those about messages set entryBody before they play one. The read helpers below
// release or dispose of what they obtain, so a test can still check that no artboard lists or
// properties objects are left alive.
class HostDocumentModel : public ::testing::Test {
protected:
    void SetUp() override { entryBody() = nullptr; }
    // Test bodies capture their locals by reference, and those are gone when the test returns.
    // TearDown runs before the members are destroyed, so a message sent while the host shuts down
    // finds an empty body and not dangling references.
    void TearDown() override { entryBody() = nullptr; }

    // Members are built in the order they stand in, and the plug-in and the suites below are
    // obtained from host, so it has to stay first.
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Annotating", &entry);
    const HostAIDocumentViewSuite* views = acquire<HostAIDocumentViewSuite>(host, "AI Document View Suite", 11);
    const HostAILayerSuite* layers = acquire<HostAILayerSuite>(host, "AI Layer Suite", 12);
    const HostAIArtSuite* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    const HostAIArtboardSuite* artboards = acquire<HostAIArtboardSuite>(host, "AI Artboard Suite", 2);
    const HostAIAnnotatorSuite* annotators = acquire<HostAIAnnotatorSuite>(host, "AI Annotator Suite", 5);
    const HostAIAnnotatorDrawerSuite* drawer =
        acquire<HostAIAnnotatorDrawerSuite>(host, "AI Annotator Drawer Suite", 4);
    const HostAIUnicodeStringSuite* strings = acquire<HostAIUnicodeStringSuite>(host, "AI Unicode String Suite", 7);

    // A failure is noted but does not stop the test; the caller then gets null.
    HostDocumentViewHandle nthView(int32_t index) {
        HostDocumentViewHandle view = nullptr;
        EXPECT_EQ(views->getNthDocumentView(index, &view), kHostNoErr);
        return view;
    }
    int32_t viewCount() {
        // Starts at -1, which is no possible count, so an out left unwritten is not taken for the
        // 0 that a host without documents reports.
        int32_t count = -1;
        EXPECT_EQ(views->countDocumentViews(&count), kHostNoErr);
        return count;
    }

    // What the artboard suite says of the current document, read as the framework reads it: a list per question.
    struct Board {
        HostRealRect rect{};
        HostRealPoint origin{};
        std::u16string name;
    };
    // Goes through the full sequence for a fresh list: count, then per index a new properties
    // object, filled from the list, read and disposed of. Nothing is kept between calls, so each
    // call shows the artboards as they are now.
    std::vector<Board> readBoards() {
        HostArtboardListRef list = nullptr;
        EXPECT_EQ(artboards->getArtboardList(&list), kHostNoErr);
        int32_t count = 0;
        EXPECT_EQ(artboards->getArtboardCount(list, &count), kHostNoErr);
        std::vector<Board> out;
        for (int32_t i = 0; i < count; ++i) {
            HostArtboardPropertiesRef props = nullptr;
            EXPECT_EQ(artboards->initArtboardProperties(&props), kHostNoErr);
            EXPECT_EQ(artboards->getArtboardProperties(list, i, props), kHostNoErr);
            Board b;
            EXPECT_EQ(artboards->getArtboardPosition(props, &b.rect), kHostNoErr);
            EXPECT_EQ(artboards->getArtboardRulerOrigin(props, &b.origin), kHostNoErr);
            // Starting from null, the call supplies the string and the test has to dispose of it.
            // When given a live string it writes into that one, as a later test shows.
            HostUnicodeStringRef name = nullptr;
            EXPECT_EQ(artboards->getArtboardName(props, &name), kHostNoErr);
            // The text is copied out before the string is disposed of on the next line.
            b.name = host.stringText(name);
            strings->dispose(name);
            EXPECT_EQ(artboards->disposeArtboardProperties(props), kHostNoErr);
            out.push_back(b);
        }
        EXPECT_EQ(artboards->releaseArtboardList(list), kHostNoErr);
        return out;
    }
    std::vector<std::u16string> boardNames() {
        std::vector<std::u16string> names;
        for (const Board& b : readBoards())
            names.push_back(b.name);
        return names;
    }
    int32_t activeIndex() {
        HostArtboardListRef list = nullptr;
        EXPECT_EQ(artboards->getArtboardList(&list), kHostNoErr);
        // The preset is neither a valid index nor the -1 this helper returns for no active
        // artboard, so a write on failure shows up.
        int32_t index = -7;
        HostErr e = artboards->getActiveArtboardIndex(list, &index);
        // Released before the result is examined, so both ways out of the function leave no list
        // behind.
        artboards->releaseArtboardList(list);
        if (e == kHostNoErr)
            return index;
        EXPECT_EQ(e, kHostNoActiveArtboardErr);
        EXPECT_EQ(index, -7) << "untouched on failure";
        return -1;
    }
};

} // namespace

TEST_F(HostDocumentModel, AnOpenedDocumentHasOneCurrentViewAndLayerAndNoArtboards) {
    ASSERT_TRUE(views && layers && art && artboards && annotators && drawer && strings);
    EXPECT_EQ(viewCount(), 0) << "no document yet";
    // The address of host serves as a non-null value that is no view. It is compared, not
    // followed, and shows that the failing call leaves its out alone.
    HostDocumentViewHandle view = reinterpret_cast<HostDocumentViewHandle>(&host);
    EXPECT_EQ(views->getNthDocumentView(0, &view), kHostNoDocumentErr);
    EXPECT_EQ(view, reinterpret_cast<HostDocumentViewHandle>(&host));

    HostDocumentRef doc = host.openDocument();
    ASSERT_EQ(viewCount(), 1);
    view = nthView(0);
    EXPECT_EQ(view, hs::currentView(host));
    HostRealRect bounds{};
    ASSERT_EQ(views->getDocumentViewBounds(view, &bounds), kHostNoErr);
    // The fields are left, top, right, bottom, and top is greater than bottom because artwork
    // coordinates grow upwards. A new view thus shows an area 800 wide and 600 high.
    EXPECT_TRUE(sameRect(bounds, HostRealRect{0, 600, 800, 0}));
    float zoom = 0;
    ASSERT_EQ(views->getDocumentViewZoom(view, &zoom), kHostNoErr);
    EXPECT_EQ(zoom, 1.0f);

    HostLayerHandle layer = nullptr;
    ASSERT_EQ(layers->getCurrentLayer(&layer), kHostNoErr);
    EXPECT_EQ(hs::layers(host, doc), std::vector<HostLayerHandle>{layer});
    EXPECT_TRUE(readBoards().empty());
    EXPECT_EQ(activeIndex(), -1);
}

// The expected pixels follow from h = (artwork.h - left) * zoom and v = (top - artwork.v) * zoom,
// each rounded. The vertical axis is flipped: with top 600, the artwork height 20 becomes pixel
// row 580.
TEST_F(HostDocumentModel, ArtworkPointsBecomeViewPixelsRoundedHalfAwayFromZero) {
    HostDocumentRef doc = host.openDocument();
    HostDocumentViewHandle view = hs::views(host, doc).front();
    struct Case {
        HostRealRect bounds;
        float zoom;
        HostRealPoint artwork;
        HostIntPoint pixel;
    };
    // The negative halves separate the rounding rules: -10.5 gives -11 here, where adding a half
    // and taking the floor would give -10. In the sixth row (100.25 - 100) * 2 is 0.5 and becomes
    // 1, so rounding comes after zooming; in the last, (0 + 400) * 1.5 is 600 and (300 - 0) * 1.5
    // is 450.
    const Case cases[] = {
        {{0, 600, 800, 0}, 1.0f, {0, 600}, {0, 0}},
        {{0, 600, 800, 0}, 1.0f, {10, 20}, {10, 580}},
        {{0, 600, 800, 0}, 1.0f, {10.5f, 599.5f}, {11, 1}},    // halves go up away from zero
        {{0, 600, 800, 0}, 1.0f, {-10.5f, 600.5f}, {-11, -1}}, // and down away from zero
        {{0, 600, 800, 0}, 1.0f, {10.49f, 599.51f}, {10, 0}},
        {{100, 50, 300, -100}, 2.0f, {100.25f, 49.75f}, {1, 1}}, // 0.5 after zooming
        {{100, 50, 300, -100}, 0.5f, {120, -100}, {10, 75}},
        {{-400, 300, 400, -300}, 1.5f, {0, 0}, {600, 450}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(hs::setViewBounds(host, view, c.bounds));
        ASSERT_EQ(views->setDocumentViewZoom(view, c.zoom), kHostNoErr);
        HostIntPoint pixel{-1, -1};
        ASSERT_EQ(views->artworkPointToViewPoint(view, &c.artwork, &pixel), kHostNoErr);
        EXPECT_EQ(pixel.h, c.pixel.h) << c.artwork.h << "," << c.artwork.v << " zoom " << c.zoom;
        EXPECT_EQ(pixel.v, c.pixel.v) << c.artwork.h << "," << c.artwork.v << " zoom " << c.zoom;
        // Back again: the pixel's own artwork point.
        HostRealPoint back{};
        // This starts from the whole pixel, so the original point does not come back. In the sixth
        // row, pixel 1,1 at zoom 2 gives 100 + 0.5 and 50 - 0.5, that is 100.5, 49.5 and not
        // 100.25, 49.75.
        ASSERT_EQ(views->viewPointToArtworkPoint(view, &c.pixel, &back), kHostNoErr);
        EXPECT_FLOAT_EQ(back.h, c.bounds.left + c.pixel.h / c.zoom);
        EXPECT_FLOAT_EQ(back.v, c.bounds.top - c.pixel.v / c.zoom);
    }

    // Scrolling moves the visible area, and with it what a point converts to.
    ASSERT_TRUE(hs::setViewBounds(host, view, {0, 600, 800, 0}));
    ASSERT_EQ(views->setDocumentViewZoom(view, 1.0f), kHostNoErr);
    // Both edges of a direction shift by the same amount: 600 and 0 become 590 and -10. The centre
    // checked below is their mean, (590 - 10) / 2 = 290.
    ASSERT_TRUE(hs::scrollView(host, 0.2f, -10));
    HostRealRect bounds{};
    ASSERT_EQ(views->getDocumentViewBounds(view, &bounds), kHostNoErr);
    EXPECT_TRUE(sameRect(bounds, HostRealRect{0.2f, 590, 800.2f, -10}));
    HostRealPoint centre{};
    ASSERT_EQ(views->getDocumentViewCenter(view, &centre), kHostNoErr);
    EXPECT_FLOAT_EQ(centre.h, 400.2f);
    EXPECT_FLOAT_EQ(centre.v, 290);
    EXPECT_EQ(views->setDocumentViewZoom(view, 0.0f), kHostBadParameterErr);
    EXPECT_EQ(hs::viewZoom(host, view), 1.0f);
}

TEST_F(HostDocumentModel, ViewCentreZoomAndScreenModeEachChangeOnlyThemselves) {
    HostDocumentRef doc = host.openDocument();
    HostDocumentViewHandle view = hs::views(host, doc).front();
    // Switched on before the centre is set, because the arguments are read from the log's last
    // call.
    host.setCallLogEnabled(true);

    // The centre moves the visible area, its size kept.
    const HostRealPoint centre{100, 50};
    ASSERT_EQ(views->setDocumentViewCenter(view, &centre), kHostNoErr);
    // The size stays 800 by 600, so the edges lie 400 and 300 from the centre: 100 - 400 = -300,
    // 50 + 300 = 350, 100 + 400 = 500 and 50 - 300 = -250.
    EXPECT_TRUE(sameRect(hs::viewBounds(host, view), HostRealRect{-300, 350, 500, -250}));
    ASSERT_FALSE(host.callLog().empty());
    // The log holds the point as its two coordinates, in doubles, and not as the pointer that was
    // passed.
    EXPECT_EQ(host.callLog().back().args, (std::vector<hs::HostArg>{view, 100.0, 50.0}));
    HostRealPoint read{};
    ASSERT_EQ(views->getDocumentViewCenter(view, &read), kHostNoErr);
    EXPECT_EQ(read.h, 100);
    EXPECT_EQ(read.v, 50);
    EXPECT_EQ(views->setDocumentViewCenter(view, nullptr), kHostBadParameterErr);

    // The zoom alone changes; zero, negative and NaN are refused.
    ASSERT_EQ(views->setDocumentViewZoom(view, 2.5f), kHostNoErr);
    EXPECT_EQ(hs::viewZoom(host, view), 2.5f);
    EXPECT_TRUE(sameRect(hs::viewBounds(host, view), HostRealRect{-300, 350, 500, -250}));
    // NaN needs its own case, since any ordered comparison with it is false and a plain test for
    // zoom <= 0 would let it through.
    for (float refused : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(views->setDocumentViewZoom(view, refused), kHostBadParameterErr) << refused;
        EXPECT_EQ(hs::viewZoom(host, view), 2.5f) << refused;
    }

    // Modes 0 to 3 through the suite; the test's setter stores any mode, which reads back as it is.
    struct Case {
        int32_t mode;
        HostErr result;
        int32_t stored;
    };
    // The rows depend on their order. The refused -1 and 4 follow the stored 0, so 0 is what must
    // still read back after them; the 2 at the end shows that setting works again.
    const Case cases[] = {{3, kHostNoErr, 3},
                          {0, kHostNoErr, 0},
                          {-1, kHostBadParameterErr, 0},
                          {4, kHostBadParameterErr, 0},
                          {2, kHostNoErr, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(views->setScreenMode(view, c.mode), c.result);
        int32_t mode = -5;
        ASSERT_EQ(views->getScreenMode(view, &mode), kHostNoErr);
        EXPECT_EQ(mode, c.stored);
    }
    ASSERT_TRUE(hs::setViewScreenMode(host, view, 7));
    int32_t mode = -5;
    ASSERT_EQ(views->getScreenMode(view, &mode), kHostNoErr);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(hs::viewScreenMode(host, view), 7);

    // For a removed view the helpers answer with false and -1, while the suite gives the dead
    // handle error.
    ASSERT_TRUE(hs::removeView(host, view));
    EXPECT_FALSE(hs::setViewScreenMode(host, view, 1));
    EXPECT_EQ(hs::viewScreenMode(host, view), -1);
    EXPECT_EQ(views->setScreenMode(view, 1), kHostDeadHandleErr);
}

TEST_F(HostDocumentModel, ViewsBelongToTheirDocumentAndDieWithIt) {
    HostDocumentRef a = host.openDocument();
    HostDocumentViewHandle first = hs::currentView(host);
    HostDocumentViewHandle second = hs::addView(host, a, {10, 20, 30, 0}, 4.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(viewCount(), 2);
    EXPECT_EQ(nthView(1), second);
    // The current view takes index 0 and the other one moves behind it. An index found earlier is
    // therefore stale once another view is made current, while handles stay good.
    ASSERT_TRUE(hs::makeViewCurrent(host, second));
    EXPECT_EQ(nthView(0), second);
    EXPECT_EQ(nthView(1), first);
    HostDocumentViewHandle untouched = reinterpret_cast<HostDocumentViewHandle>(&host);
    // With two views the indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(views->getNthDocumentView(2, &untouched), kHostOutOfRangeErr);
    EXPECT_EQ(views->getNthDocumentView(-1, &untouched), kHostOutOfRangeErr);

    // Another document has its own views; the first document's still answer.
    HostDocumentRef b = host.openDocument();
    // The count covers the current document alone, and opening a document makes it current.
    EXPECT_EQ(viewCount(), 1);
    EXPECT_NE(nthView(0), first);
    float zoom = 0;
    EXPECT_EQ(views->getDocumentViewZoom(second, &zoom), kHostNoErr);
    EXPECT_EQ(zoom, 4.0f);

    ASSERT_TRUE(hs::removeView(host, first));
    // Closing b and returning to a leaves the one view that was not removed. Closing a then takes
    // that view with it.
    ASSERT_TRUE(host.closeDocument(b));
    ASSERT_TRUE(host.setCurrentDocument(a));
    EXPECT_EQ(viewCount(), 1);
    ASSERT_TRUE(host.closeDocument(a));
    EXPECT_EQ(viewCount(), 0);

    // Every entry on a dead view fails and writes nothing.
    for (HostDocumentViewHandle dead : {first, second, static_cast<HostDocumentViewHandle>(nullptr)}) {
        // The presets are all different from 0 and from one another, so a cleared or mixed-up out
        // is noticed.
        HostRealRect bounds{1, 2, 3, 4};
        HostRealPoint point{5, 6};
        HostIntPoint pixel{7, 8};
        float z = 9;
        int32_t mode = 10;
        const HostRealPoint artwork{0, 0};
        const HostIntPoint at{0, 0};
        EXPECT_EQ(views->getDocumentViewBounds(dead, &bounds), kHostDeadHandleErr);
        EXPECT_EQ(views->getDocumentViewCenter(dead, &point), kHostDeadHandleErr);
        EXPECT_EQ(views->setDocumentViewCenter(dead, &artwork), kHostDeadHandleErr);
        EXPECT_EQ(views->getDocumentViewZoom(dead, &z), kHostDeadHandleErr);
        EXPECT_EQ(views->setDocumentViewZoom(dead, 2.0f), kHostDeadHandleErr);
        EXPECT_EQ(views->artworkPointToViewPoint(dead, &artwork, &pixel), kHostDeadHandleErr);
        EXPECT_EQ(views->viewPointToArtworkPoint(dead, &at, &point), kHostDeadHandleErr);
        EXPECT_EQ(views->getScreenMode(dead, &mode), kHostDeadHandleErr);
        EXPECT_TRUE(sameRect(bounds, HostRealRect{1, 2, 3, 4}));
        EXPECT_EQ(point.h, 5);
        EXPECT_EQ(pixel.h, 7);
        EXPECT_EQ(z, 9);
        EXPECT_EQ(mode, 10);
    }
}

TEST_F(HostDocumentModel, LayersLeadToTheirGroupArtAndBack) {
    HostDocumentRef doc = host.openDocument();
    HostLayerHandle second = hs::addLayer(host, doc);
    int32_t count = 0;
    ASSERT_EQ(layers->countLayers(&count), kHostNoErr);
    ASSERT_EQ(count, 2);
    // For each index the way down by getLayerGroupArt must agree with the helper, and the way back
    // by getLayerOfArt must end at the layer it started from.
    for (int32_t i = 0; i < count; ++i) {
        HostLayerHandle layer = nullptr, back = nullptr;
        ASSERT_EQ(layers->getNthLayer(i, &layer), kHostNoErr);
        HostArtHandle group = nullptr;
        ASSERT_EQ(art->getLayerGroupArt(layer, &group), kHostNoErr);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group, hs::layerGroupArt(host, layer));
        ASSERT_EQ(art->getLayerOfArt(group, &back), kHostNoErr);
        EXPECT_EQ(back, layer);
    }

    // This variable holds second from the next successful call on and serves as the out of the
    // failing one after it, where it must keep that value.
    HostLayerHandle current = nullptr;
    ASSERT_TRUE(hs::setCurrentLayer(host, doc, second));
    ASSERT_EQ(layers->getCurrentLayer(&current), kHostNoErr);
    EXPECT_EQ(current, second);

    // No current layer: an error, the out untouched.
    ASSERT_TRUE(hs::setCurrentLayer(host, doc, nullptr));
    EXPECT_EQ(hs::currentLayer(host), nullptr);
    EXPECT_EQ(layers->getCurrentLayer(&current), kHostNoCurrentLayerErr);
    EXPECT_EQ(current, second);
    // A layer of another document cannot become current here.
    HostDocumentRef other = host.openDocument();
    EXPECT_FALSE(hs::setCurrentLayer(host, doc, hs::layers(host, other).front()));

    // Closing the document kills its layers and their group art.
    HostArtHandle group = hs::layerGroupArt(host, second);
    ASSERT_TRUE(host.closeDocument(doc));
    HostArtHandle art2 = nullptr;
    HostLayerHandle layer2 = nullptr;
    EXPECT_EQ(art->getLayerGroupArt(second, &art2), kHostDeadHandleErr);
    EXPECT_EQ(art->getLayerOfArt(group, &layer2), kHostDeadHandleErr);
    EXPECT_EQ(art2, nullptr);
    EXPECT_EQ(layer2, nullptr);
    ASSERT_TRUE(host.closeDocument(other));
    // With no document left, counting layers succeeds with 0 but asking for the current one fails,
    // and with another error than a document without a current layer gave above.
    EXPECT_EQ(layers->countLayers(&count), kHostNoErr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(layers->getCurrentLayer(&current), kHostNoDocumentErr);
}

TEST_F(HostDocumentModel, ArtboardsRenumberAfterADeletionAndTheActiveIndexFollows) {
    host.openDocument();
    // The helper returns the index of the new artboard, which is appended at the end.
    EXPECT_EQ(hs::addArtboard(host, {0, 100, 100, 0}, u"A", {1, 2}), 0);
    EXPECT_EQ(hs::addArtboard(host, {200, 100, 300, 0}, u"B"), 1);
    EXPECT_EQ(hs::addArtboard(host, {400, 100, 500, 0}, u"C"), 2);
    EXPECT_EQ(hs::addArtboard(host, {600, 100, 700, 0}, u"D"), 3);
    EXPECT_EQ(activeIndex(), 0) << "the first artboard becomes active";

    std::vector<Board> boards = readBoards();
    ASSERT_EQ(boards.size(), 4u);
    EXPECT_TRUE(sameRect(boards[0].rect, HostRealRect{0, 100, 100, 0}));
    EXPECT_EQ(boards[0].origin.h, 1);
    EXPECT_EQ(boards[0].origin.v, 2);

    ASSERT_TRUE(hs::setActiveArtboard(host, 2));
    // B goes from index 1, so C moves from 2 to 1 and the active index has to move with it. Left
    // at 2 it would now mean D.
    ASSERT_TRUE(hs::deleteArtboard(host, 1));
    EXPECT_EQ(boardNames(), (std::vector<std::u16string>{u"A", u"C", u"D"}));
    EXPECT_TRUE(sameRect(readBoards()[1].rect, HostRealRect{400, 100, 500, 0}));
    EXPECT_EQ(activeIndex(), 1) << "C stays active under its new index";

    // Through the suite, with a list: the same renumbering.
    HostArtboardListRef list = nullptr;
    ASSERT_EQ(artboards->getArtboardList(&list), kHostNoErr);
    // The list was taken while A, C and D were there. After this deletion index 2 is refused
    // through the same list, so the list follows the document and is no snapshot.
    ASSERT_EQ(artboards->deleteArtboard(list, 1), kHostNoErr);
    EXPECT_EQ(artboards->deleteArtboard(list, 2), kHostOutOfRangeErr);
    ASSERT_EQ(artboards->releaseArtboardList(list), kHostNoErr);
    EXPECT_EQ(boardNames(), (std::vector<std::u16string>{u"A", u"D"}));
    EXPECT_EQ(activeIndex(), 1) << "the deleted active artboard gives way to the one taking its index";
    // Here the active artboard is also the last one, so nothing moves into index 1 and the active
    // index falls back to 0.
    ASSERT_TRUE(hs::deleteArtboard(host, 1));
    EXPECT_EQ(activeIndex(), 0);
    // The suite keeps a document's only artboard; the test's own call removes it.
    ASSERT_EQ(artboards->getArtboardList(&list), kHostNoErr);
    EXPECT_EQ(artboards->deleteArtboard(list, 0), kHostLastArtboardErr);
    // With a single artboard left, an index past the end is still answered as out of range and not
    // as the last artboard.
    EXPECT_EQ(artboards->deleteArtboard(list, 1), kHostOutOfRangeErr);
    ASSERT_EQ(artboards->releaseArtboardList(list), kHostNoErr);
    EXPECT_EQ(boardNames(), (std::vector<std::u16string>{u"A"}));
    ASSERT_TRUE(hs::deleteArtboard(host, 0));
    EXPECT_EQ(activeIndex(), -1) << "none left, none active";
    EXPECT_FALSE(hs::deleteArtboard(host, 0));

    // The lists and properties objects made by readBoards and activeIndex count here as well, so
    // this also checks that those helpers clean up.
    EXPECT_EQ(hs::liveArtboardLists(host), 0u);
    EXPECT_EQ(hs::liveArtboardProperties(host), 0u);
}

TEST_F(HostDocumentModel, TestChangesShowAtOnceThroughPropertiesObjectsFilledFromAList) {
    host.openDocument();
    hs::addArtboard(host, {0, 100, 100, 0}, u"One");
    hs::addArtboard(host, {200, 100, 300, 0}, u"Two", {3, 4});
    HostArtboardListRef list = nullptr;
    ASSERT_EQ(artboards->getArtboardList(&list), kHostNoErr);
    HostArtboardPropertiesRef live = nullptr;
    ASSERT_EQ(artboards->initArtboardProperties(&live), kHostNoErr);
    // From here on live is tied to the artboard and not to its values at this moment. The changes
    // below are made after this call, without filling it again.
    ASSERT_EQ(artboards->getArtboardProperties(list, 0, live), kHostNoErr);

    // The host moves, renames and re-origins the artboard: the properties filled before see it.
    ASSERT_TRUE(hs::moveArtboard(host, 0, 0.5f, -2));
    ASSERT_TRUE(hs::renameArtboard(host, 0, u"Eins"));
    ASSERT_TRUE(hs::setArtboardRulerOrigin(host, 0, {7, 8}));
    HostRealRect rect{};
    ASSERT_EQ(artboards->getArtboardPosition(live, &rect), kHostNoErr);
    EXPECT_TRUE(sameRect(rect, HostRealRect{0.5f, 98, 100.5f, -2}));
    HostRealPoint origin{};
    ASSERT_EQ(artboards->getArtboardRulerOrigin(live, &origin), kHostNoErr);
    EXPECT_EQ(origin.h, 7);
    EXPECT_EQ(origin.v, 8);

    // Setting on them, or on a clone of them, changes the artboard; the other artboard stays.
    const HostRealRect moved{1, 2, 3, 4};
    // One string does several jobs: it is the new name, then the buffer the name is read into,
    // then the name for a copy. It is disposed of once, at the end.
    HostUnicodeStringRef name = host.newString(u"Zwei");
    ASSERT_EQ(artboards->setArtboardPosition(live, &moved), kHostNoErr);
    ASSERT_EQ(artboards->setArtboardName(live, name), kHostNoErr);
    HostArtboardPropertiesRef clone = nullptr;
    ASSERT_EQ(artboards->cloneArtboardProperties(&clone, live), kHostNoErr);
    const HostRealPoint newOrigin{9, -9};
    // Set on the clone alone and then found in the artboard through readBoards: a clone of a tied
    // object is tied to the same artboard.
    ASSERT_EQ(artboards->setArtboardRulerOrigin(clone, &newOrigin), kHostNoErr);
    std::vector<Board> boards = readBoards();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_TRUE(sameRect(boards[0].rect, moved));
    EXPECT_EQ(boards[0].name, u"Zwei");
    EXPECT_EQ(boards[0].origin.v, -9);
    EXPECT_EQ(boards[1].name, u"Two");
    EXPECT_TRUE(sameRect(boards[1].rect, HostRealRect{200, 100, 300, 0}));
    ASSERT_EQ(artboards->getArtboardName(live, &name), kHostNoErr) << "written into the given string";
    EXPECT_EQ(host.stringText(name), u"Zwei");

    // A properties object made new is a copy, and so is its clone; an index outside the list leaves it a copy.
    HostArtboardPropertiesRef fresh = nullptr;
    ASSERT_EQ(artboards->initArtboardProperties(&fresh), kHostNoErr);
    const HostRealRect elsewhere{50, 60, 70, 40};
    ASSERT_EQ(artboards->setArtboardPosition(fresh, &elsewhere), kHostNoErr);
    // Two artboards make 2 the first index out of range. The failed fill must not tie fresh to
    // anything, which the unchanged artboards confirm further down.
    EXPECT_EQ(artboards->getArtboardProperties(list, 2, fresh), kHostOutOfRangeErr);
    HostArtboardPropertiesRef freshClone = nullptr;
    ASSERT_EQ(artboards->cloneArtboardProperties(&freshClone, fresh), kHostNoErr);
    // name still holds Zwei, which artboard 0 already has, so the check that catches a leak into
    // the artboards is mainly the one on the rectangle below.
    ASSERT_EQ(artboards->setArtboardName(freshClone, name), kHostNoErr);
    ASSERT_EQ(artboards->getArtboardPosition(freshClone, &rect), kHostNoErr);
    EXPECT_TRUE(sameRect(rect, elsewhere));
    EXPECT_EQ(boardNames(), (std::vector<std::u16string>{u"Zwei", u"Two"}));
    EXPECT_TRUE(sameRect(readBoards()[0].rect, moved));

    // Filling a copy from the list makes it a view of that artboard.
    ASSERT_EQ(artboards->getArtboardProperties(list, 1, fresh), kHostNoErr);
    ASSERT_EQ(artboards->getArtboardPosition(fresh, &rect), kHostNoErr);
    EXPECT_TRUE(sameRect(rect, HostRealRect{200, 100, 300, 0}));

    // The viewed artboard deleted: its views answer only disposal, outs untouched; the view of the artboard that
    // moved down to index 0 follows it.
    ASSERT_TRUE(hs::deleteArtboard(host, 0));
    for (HostArtboardPropertiesRef dead : {live, clone}) {
        rect = HostRealRect{5, 5, 5, 5};
        EXPECT_EQ(artboards->getArtboardPosition(dead, &rect), kHostDeadHandleErr);
        EXPECT_TRUE(sameRect(rect, HostRealRect{5, 5, 5, 5}));
        EXPECT_EQ(artboards->setArtboardPosition(dead, &moved), kHostDeadHandleErr);
        HostArtboardPropertiesRef copy = nullptr;
        EXPECT_EQ(artboards->cloneArtboardProperties(&copy, dead), kHostDeadHandleErr);
        EXPECT_EQ(copy, nullptr);
        // Disposal still works on an object whose artboard is gone, and it is needed: the object
        // counts as alive until then. The second disposal of live after the loop is the one that
        // fails.
        EXPECT_EQ(artboards->disposeArtboardProperties(dead), kHostNoErr);
    }
    ASSERT_EQ(artboards->setArtboardPosition(fresh, &elsewhere), kHostNoErr);
    EXPECT_TRUE(sameRect(readBoards()[0].rect, elsewhere));

    // Disposed, released or never given: errors, outs untouched.
    EXPECT_EQ(artboards->disposeArtboardProperties(live), kHostDeadHandleErr);
    EXPECT_EQ(artboards->getArtboardProperties(list, 0, live), kHostDeadHandleErr);
    ASSERT_EQ(artboards->releaseArtboardList(list), kHostNoErr);
    int32_t count = 42;
    // Releasing ends the list: asking for the count, filling from it and releasing it again all
    // give the dead handle error, and the 42 has to survive.
    EXPECT_EQ(artboards->getArtboardCount(list, &count), kHostDeadHandleErr);
    EXPECT_EQ(artboards->getArtboardProperties(list, 0, fresh), kHostDeadHandleErr);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(artboards->releaseArtboardList(list), kHostDeadHandleErr);
    artboards->disposeArtboardProperties(fresh);
    artboards->disposeArtboardProperties(freshClone);
    strings->dispose(name);
    EXPECT_EQ(hs::liveArtboardProperties(host), 0u);
}

TEST_F(HostDocumentModel, ArtboardsArePerDocumentAndListsOfAClosedDocumentOnlyRelease) {
    HostArtboardListRef list = nullptr;
    // Without a document there is nothing to list. The helpers report the same state in their own
    // way, with -1 for an index and false.
    EXPECT_EQ(artboards->getArtboardList(&list), kHostNoDocumentErr);
    EXPECT_EQ(hs::addArtboard(host, {0, 1, 1, 0}), -1);
    EXPECT_FALSE(hs::setActiveArtboard(host, -1));

    HostDocumentRef a = host.openDocument();
    hs::addArtboard(host, {0, 1, 1, 0}, u"a0");
    hs::addArtboard(host, {0, 1, 1, 0}, u"a1");
    // The value -1 is accepted once a document is open and means that no artboard is active,
    // whereas 2 is refused with two artboards present.
    ASSERT_TRUE(hs::setActiveArtboard(host, -1));
    EXPECT_EQ(activeIndex(), -1);
    EXPECT_FALSE(hs::setActiveArtboard(host, 2));
    // This list belongs to document a and stays unreleased while b is opened, a made current again
    // and finally closed.
    ASSERT_EQ(artboards->getArtboardList(&list), kHostNoErr);

    host.openDocument();
    EXPECT_TRUE(readBoards().empty());
    hs::addArtboard(host, {0, 1, 1, 0}, u"b0");
    ASSERT_TRUE(host.setCurrentDocument(a));
    EXPECT_EQ(boardNames(), (std::vector<std::u16string>{u"a0", u"a1"}));

    int32_t count = 0;
    ASSERT_EQ(artboards->getArtboardCount(list, &count), kHostNoErr);
    EXPECT_EQ(count, 2);
    // Closing the document makes the list useless but does not free it: the count fails, yet the
    // list is still reported as alive until its owner releases it, and that release succeeds.
    ASSERT_TRUE(host.closeDocument(a));
    count = 42;
    EXPECT_EQ(artboards->getArtboardCount(list, &count), kHostDeadHandleErr);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(hs::liveArtboardLists(host), 1u) << "still to be released";
    EXPECT_EQ(artboards->releaseArtboardList(list), kHostNoErr);
    EXPECT_EQ(hs::liveArtboardLists(host), 0u);
    // The remaining document is current again after the closing, with its own artboard untouched.
    EXPECT_EQ(boardNames(), (std::vector<std::u16string>{u"b0"}));
}

TEST_F(HostDocumentModel, AnnotatorsAreAddedActiveAndKeepTheirNameAndOptions) {
    HostAnnotatorHandle annotator = nullptr;
    ASSERT_EQ(annotators->addAnnotator(plugin, "marks", &annotator), kHostNoErr);
    ASSERT_NE(annotator, nullptr);
    const char* name = nullptr;
    ASSERT_EQ(annotators->getAnnotatorName(annotator, &name), kHostNoErr);
    EXPECT_STREQ(name, "marks");
    // The preset is the opposite of the expected 1, and the options start from -1 where 0 is
    // expected, so neither check can pass without a write.
    HostBool active = 0;
    ASSERT_EQ(annotators->isAnnotatorActive(annotator, &active), kHostNoErr);
    EXPECT_EQ(active, 1);
    int32_t options = -1;
    ASSERT_EQ(annotators->getAnnotatorOptions(annotator, &options), kHostNoErr);
    EXPECT_EQ(options, 0);

    ASSERT_EQ(annotators->setAnnotatorActive(annotator, 0), kHostNoErr);
    ASSERT_EQ(annotators->setAnnotatorOptions(annotator, 7), kHostNoErr);
    ASSERT_EQ(annotators->isAnnotatorActive(annotator, &active), kHostNoErr);
    ASSERT_EQ(annotators->getAnnotatorOptions(annotator, &options), kHostNoErr);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(options, 7);
    // Reads the state through the helper as well, so the suite's getters are not the only witness
    // of what its setters stored.
    auto all = hs::annotators(host);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].handle, annotator);
    EXPECT_EQ(all[0].owner, plugin);
    EXPECT_FALSE(all[0].active);

    // Unknown annotators and plug-ins: errors, outs untouched.
    HostAnnotatorHandle unknown = reinterpret_cast<HostAnnotatorHandle>(&host);
    HostAnnotatorHandle out = unknown;
    EXPECT_EQ(annotators->addAnnotator(reinterpret_cast<HostPluginRef>(&host), "x", &out), kHostDeadHandleErr);
    EXPECT_EQ(annotators->addAnnotator(plugin, nullptr, &out), kHostBadParameterErr);
    EXPECT_EQ(out, unknown);
    // The outs get new marker values, since the successful calls above have already written to
    // them.
    name = "kept";
    active = 5;
    options = 5;
    EXPECT_EQ(annotators->getAnnotatorName(unknown, &name), kHostDeadHandleErr);
    EXPECT_EQ(annotators->isAnnotatorActive(unknown, &active), kHostDeadHandleErr);
    EXPECT_EQ(annotators->getAnnotatorOptions(nullptr, &options), kHostDeadHandleErr);
    EXPECT_EQ(annotators->setAnnotatorActive(unknown, 1), kHostDeadHandleErr);
    EXPECT_EQ(annotators->setAnnotatorOptions(unknown, 1), kHostDeadHandleErr);
    EXPECT_STREQ(name, "kept");
    EXPECT_EQ(active, 5);
    EXPECT_EQ(options, 5);
}

TEST_F(HostDocumentModel, InvalidationsOfLiveViewsAreLogged) {
    HostDocumentRef doc = host.openDocument();
    HostDocumentViewHandle first = hs::currentView(host);
    HostDocumentViewHandle second = hs::addView(host, doc);
    // One rectangle starts at a negative left edge and must be logged as it is, without being
    // clipped to the view.
    const HostIntRect a{0, 0, 800, 600}, b{-1, 2, 3, 4};
    EXPECT_EQ(annotators->invalAnnotationRect(first, &a), kHostNoErr);
    EXPECT_EQ(annotators->invalAnnotationRect(second, &b), kHostNoErr);
    EXPECT_EQ(annotators->invalAnnotationRect(second, nullptr), kHostBadParameterErr);
    hs::removeView(host, second);
    EXPECT_EQ(annotators->invalAnnotationRect(second, &a), kHostDeadHandleErr);
    EXPECT_EQ(annotators->invalAnnotationRect(nullptr, &a), kHostDeadHandleErr);
    // The two accepted calls appear in the order they were made. The refused ones are missing, and
    // the entry for second stays although that view has been removed since.
    EXPECT_EQ(hs::invalidations(host), (std::vector<hs::Invalidation>{{first, a}, {second, b}}));
    hs::clearInvalidations(host);
    EXPECT_TRUE(hs::invalidations(host).empty());
}

TEST_F(HostDocumentModel, AnAnnotationDrawReachesTheOwnerWithALiveDrawerThatDiesAfterwards) {
    host.openDocument();
    HostFontKey tahoma = host.addFont("Tahoma");
    HostAnnotatorHandle annotator = nullptr;
    ASSERT_EQ(annotators->addAnnotator(plugin, "marks", &annotator), kHostNoErr);

    HostAnnotatorMessage seen{};
    std::vector<HostRealRect> seenRects;
    HostAnnotatorDrawerHandle during = nullptr;
    entryBody() = [&](const char* caller, const char* selector, void* record) -> HostErr {
        EXPECT_STREQ(caller, "AI Annotation");
        EXPECT_STREQ(selector, "AI Draw");
        // The message is copied so that it can be examined after the draw. It holds just a pointer
        // to its rectangles, so those are copied separately while the call is still running.
        seen = *static_cast<HostAnnotatorMessage*>(record);
        if (seen.rects)
            seenRects.assign(seen.rects, seen.rects + seen.count);
        // Asked during the call, because the host has a current drawer only then; after the draw
        // the same question gives null.
        during = hs::currentDrawer(host);
        const HostRGBColor black{0, 0, 0};
        EXPECT_EQ(drawer->setFont(seen.drawer, tahoma), kHostNoErr);
        EXPECT_EQ(drawer->setFontSize(seen.drawer, 12.0f), kHostNoErr);
        EXPECT_EQ(drawer->setColor(seen.drawer, &black), kHostNoErr);
        EXPECT_EQ(drawer->setOpacity(seen.drawer, 1.0f), kHostNoErr);
        EXPECT_EQ(drawer->setLineWidth(seen.drawer, 1.5f), kHostNoErr);
        // Refused and not logged: a key the host never gave, a null colour.
        EXPECT_EQ(drawer->setFont(seen.drawer, reinterpret_cast<HostFontKey>(&seen)), kHostDeadHandleErr);
        EXPECT_EQ(drawer->setColor(seen.drawer, nullptr), kHostBadParameterErr);
        return 0;
    };
    const std::vector<HostRealRect> rects{{10, 20, 30, 50}, {0, 0, 1, 1}};
    // The null view stands for the current one, as the check on seen.view below confirms.
    ASSERT_EQ(hs::playAnnotationDraw(host, annotator, nullptr, rects), kHostNoErr);
    EXPECT_EQ(seen.header.checkWord, kHostCheckWord);
    EXPECT_EQ(seen.annotator, annotator);
    EXPECT_EQ(seen.view, hs::currentView(host));
    EXPECT_NE(seen.port, nullptr);
    EXPECT_EQ(seen.count, 2);
    ASSERT_EQ(seenRects.size(), 2u);
    EXPECT_TRUE(sameRect(seenRects[0], rects[0]));
    ASSERT_NE(seen.drawer, nullptr);
    EXPECT_EQ(during, seen.drawer);

    using Call = hs::DrawerCall;
    std::vector<std::string> described;
    for (const Call& call : hs::drawerLog(host))
        described.push_back(hs::describe(call));
    // Five entries for seven calls: the two refused ones leave no trace. The numbers are written
    // without trailing zeros, so 12.0f reads as 12.
    EXPECT_EQ(described,
              (std::vector<std::string>{"font Tahoma", "size 12", "colour 0 0 0", "opacity 1", "width 1.5"}));
    EXPECT_EQ(hs::drawerLog(host)[0].font, tahoma);

    // After the draw the drawer is dead and nothing more is logged.
    EXPECT_EQ(hs::currentDrawer(host), nullptr);
    const HostRGBColor red{65535, 0, 0};
    // The drawer handle kept from the message is used on purpose after its draw has ended. The log
    // must stay at the five entries from before.
    EXPECT_EQ(drawer->setColor(seen.drawer, &red), kHostDeadHandleErr);
    EXPECT_EQ(drawer->setLineWidth(seen.drawer, 1.0f), kHostDeadHandleErr);
    EXPECT_EQ(drawer->setFontSize(nullptr, 1.0f), kHostDeadHandleErr);
    EXPECT_EQ(hs::drawerLog(host).size(), 5u);
    hs::clearDrawerLog(host);
    EXPECT_TRUE(hs::drawerLog(host).empty());
}

TEST_F(HostDocumentModel, DrawingEntriesAreLoggedAndEachMarkCarriesTheStateOfItsOwnDraw) {
    host.openDocument();
    const HostDocumentViewHandle first = hs::currentView(host);
    const HostDocumentViewHandle second = hs::addView(host, host.currentDocument());
    HostFontKey tahoma = host.addFont("Tahoma");
    HostAnnotatorHandle annotator = nullptr;
    ASSERT_EQ(annotators->addAnnotator(plugin, "marks", &annotator), kHostNoErr);
    // Counts the calls of the body below, which does one set of drawings in the first draw and
    // another in the second.
    int draws = 0;
    std::vector<HostErr> refusals;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    entryBody() = [&](const char*, const char*, void* record) -> HostErr {
        HostAnnotatorDrawerHandle d = static_cast<HostAnnotatorMessage*>(record)->drawer;
        const HostIntPoint a{1, 2}, b{30, 40};
        const HostIntRect box{5, 6, 50, 60};
        // Three corners are the fewest that are drawn here: the second draw passes all three,
        // while the first passes a count of 2 and is refused.
        const HostIntPoint corners[] = {{0, 0}, {10, 0}, {5, 8}};
        if (++draws == 1) {
            const HostRGBColor red{65535, 0, 0};
            EXPECT_EQ(drawer->setColor(d, &red), kHostNoErr);
            EXPECT_EQ(drawer->setLineWidth(d, 3.0f), kHostNoErr);
            EXPECT_EQ(drawer->setOpacity(d, 0.5f), kHostNoErr);
            EXPECT_EQ(drawer->drawLine(d, &a, &b), kHostNoErr);
            EXPECT_EQ(drawer->drawRect(d, &box, 1), kHostNoErr);
            // The font is set only after the line and the rectangle were drawn. Their marks must
            // therefore not show it, although they belong to the same draw as the text.
            EXPECT_EQ(drawer->setFont(d, tahoma), kHostNoErr);
            EXPECT_EQ(drawer->setFontSize(d, 9.0f), kHostNoErr);
            EXPECT_EQ(drawer->drawText(d, "12.5 pt", &a), kHostNoErr);
            // Refused and not logged.
            refusals = {drawer->drawLine(d, nullptr, &b), drawer->drawRect(d, nullptr, 0),
                        drawer->drawEllipse(d, nullptr, 1), drawer->drawPolygon(d, corners, 2, 0),
                        drawer->drawPolygon(d, nullptr, 3, 0), drawer->drawText(d, "bad \xff", &a),
                        drawer->drawText(d, nullptr, &a), drawer->drawText(d, "x", nullptr),
                        // Values nothing can be drawn with.
                        drawer->setLineWidth(d, nan), drawer->setLineWidth(d, -1.0f), drawer->setLineWidth(d, inf),
                        drawer->setFontSize(d, 0.0f), drawer->setFontSize(d, nan), drawer->setFontSize(d, -inf),
                        drawer->setOpacity(d, 1.5f), drawer->setOpacity(d, -0.1f), drawer->setOpacity(d, nan)};
        } else {
            EXPECT_EQ(drawer->drawEllipse(d, &box, 0), kHostNoErr);
            EXPECT_EQ(drawer->drawPolygon(d, corners, 3, 1), kHostNoErr);
        }
        return 0;
    };
    ASSERT_EQ(hs::playAnnotationDraw(host, annotator, first), kHostNoErr);
    ASSERT_EQ(hs::playAnnotationDraw(host, annotator, second), kHostNoErr);
    std::vector<HostErr> refused(17, kHostBadParameterErr);
    // The refusals stand in the order of the calls, and counting from 0 the fifth is the text with
    // the byte 0xff, which cannot occur in UTF-8. The other 16 are bad parameters.
    refused[5] = kHostBadEncodingErr;
    EXPECT_EQ(refusals, refused);
    std::vector<std::string> described;
    for (const hs::DrawerCall& call : hs::drawerLog(host))
        described.push_back(hs::describe(call));
    // Eight entries come from the first draw and two from the second. Setters are logged as well
    // as drawings, in the order of the calls.
    EXPECT_EQ(described, (std::vector<std::string>{"colour 65535 0 0", "width 3", "opacity 0.5", "line 1 2 30 40",
                                                   "rect 5 6 50 60 filled", "font Tahoma", "size 9", "text 1 2 12.5 pt",
                                                   "ellipse 5 6 50 60", "polygon 0 0 10 0 5 8 filled"}));

    struct Expected {
        hs::DrawerCall::Kind shape;
        HostDocumentViewHandle view;
        uint16_t red;
        float opacity, width;
        const char* font;
        float size;
    };
    // The second draw starts from the defaults: nothing the first one set carries over.
    const Expected expected[] = {{hs::DrawerCall::Line, first, 65535, 0.5f, 3.0f, "", 12.0f},
                                 {hs::DrawerCall::Rect, first, 65535, 0.5f, 3.0f, "", 12.0f},
                                 {hs::DrawerCall::Text, first, 65535, 0.5f, 3.0f, "Tahoma", 9.0f},
                                 {hs::DrawerCall::Ellipse, second, 0, 1.0f, 1.0f, "", 12.0f},
                                 {hs::DrawerCall::Polygon, second, 0, 1.0f, 1.0f, "", 12.0f}};
    const std::vector<hs::AnnotationMark> marks = hs::annotationMarks(host);
    // Ten log entries but five marks: setting a colour or a width makes none, a drawn shape or
    // text makes one.
    ASSERT_EQ(marks.size(), std::size(expected));
    for (size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "mark " << i);
        EXPECT_EQ(marks[i].shape, expected[i].shape);
        EXPECT_EQ(marks[i].view, expected[i].view);
        EXPECT_EQ(marks[i].color.red, expected[i].red);
        EXPECT_EQ(marks[i].opacity, expected[i].opacity);
        EXPECT_EQ(marks[i].lineWidth, expected[i].width);
        EXPECT_EQ(marks[i].fontName, expected[i].font);
        EXPECT_EQ(marks[i].fontSize, expected[i].size);
    }
    EXPECT_EQ(marks[2].text, "12.5 pt");
    EXPECT_TRUE(marks[1].filled);
    EXPECT_FALSE(marks[3].filled);
}

TEST_F(HostDocumentModel, AnnotationRecordsAreBuiltAsAsked) {
    host.openDocument();
    HostAnnotatorHandle annotator = nullptr;
    ASSERT_EQ(annotators->addAnnotator(plugin, "marks", &annotator), kHostNoErr);
    std::vector<HostAnnotatorMessage> seen;
    std::vector<std::string> selectors;
    entryBody() = [&](const char*, const char* selector, void* record) -> HostErr {
        seen.push_back(*static_cast<HostAnnotatorMessage*>(record));
        selectors.push_back(selector);
        // An answer other than kHostNoErr, to show that the host passes on what the plug-in
        // returns.
        return 5;
    };

    // Invalidation: no port, no drawer, the current view.
    EXPECT_EQ(hs::playAnnotationInvalidate(host, annotator), 5) << "the plug-in's answer comes back";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(selectors[0], "AI Invalidate");
    EXPECT_EQ(seen[0].port, nullptr);
    EXPECT_EQ(seen[0].drawer, nullptr);
    EXPECT_EQ(seen[0].view, hs::currentView(host));
    EXPECT_EQ(seen[0].rects, nullptr);
    EXPECT_EQ(seen[0].count, 0);

    // A count with null rectangles, flags, no view, and another plug-in as receiver.
    hs::AnnotationPlay play;
    play.annotator = reinterpret_cast<HostAnnotatorHandle>(&play); // unknown: needs a plug-in
    play.withView = false;
    // A count of 2 together with null rectangles contradicts itself on purpose. The host must send
    // the record as asked and not correct the count to 0.
    play.count = 2;
    play.nullRects = true;
    play.flag1 = 1;
    play.flag2 = 3;
    // The receiver is normally found through the annotator. This one is unknown and no plug-in is
    // named yet, so there is nobody to send to.
    EXPECT_EQ(hs::playAnnotation(host, "AI Draw", play), kHostDeadHandleErr);
    EXPECT_EQ(seen.size(), 1u) << "nothing sent for an unknown annotator";
    play.plugin = plugin;
    EXPECT_EQ(hs::playAnnotation(host, "AI Draw", play), 5);
    ASSERT_EQ(seen.size(), 2u);
    // Once a plug-in is named, the unknown handle is passed along unchanged.
    EXPECT_EQ(seen[1].annotator, play.annotator);
    EXPECT_EQ(seen[1].view, nullptr);
    EXPECT_EQ(seen[1].rects, nullptr);
    EXPECT_EQ(seen[1].count, 2);
    EXPECT_EQ(seen[1].flag1, 1);
    EXPECT_EQ(seen[1].flag2, 3);
    // A draw gets a drawer even without a view, and it is gone again once the call returns.
    EXPECT_NE(seen[1].drawer, nullptr);
    EXPECT_EQ(hs::currentDrawer(host), nullptr);
}

TEST_F(HostDocumentModel, ADrawInsideADrawHasItsOwnDrawerAndTheOuterOneLivesOn) {
    host.openDocument();
    HostAnnotatorHandle annotator = nullptr;
    ASSERT_EQ(annotators->addAnnotator(plugin, "marks", &annotator), kHostNoErr);
    std::vector<HostAnnotatorDrawerHandle> drawers;
    // The outer call stores its drawer and plays a second draw before it uses the drawer itself.
    // The inner call stores the second drawer, sets its line width and returns; then the outer one
    // continues with its own.
    entryBody() = [&](const char*, const char*, void* record) -> HostErr {
        HostAnnotatorDrawerHandle mine = static_cast<HostAnnotatorMessage*>(record)->drawer;
        drawers.push_back(mine);
        // Only the first call finds a single drawer in the list, so the nesting stops after one
        // level.
        if (drawers.size() == 1) {
            EXPECT_EQ(hs::playAnnotationDraw(host, annotator), kHostNoErr);
        }
        // Both calls get here with two drawers in the list, so both set the width 2. The log
        // entries are told apart by their drawer and not by their value.
        EXPECT_EQ(drawer->setLineWidth(mine, float(drawers.size())), kHostNoErr);
        return 0;
    };
    ASSERT_EQ(hs::playAnnotationDraw(host, annotator), kHostNoErr);
    ASSERT_EQ(drawers.size(), 2u);
    EXPECT_NE(drawers[0], drawers[1]);
    ASSERT_EQ(hs::drawerLog(host).size(), 2u);
    // The inner draw's entry comes first. The outer one being logged at all shows that the end of
    // the inner draw did not kill the outer drawer.
    EXPECT_EQ(hs::drawerLog(host)[0].drawer, drawers[1]);
    EXPECT_EQ(hs::drawerLog(host)[1].drawer, drawers[0]);
}

TEST_F(HostDocumentModel, ToolMessagesGoToTheToolsOwnerAndTheEventComesBack) {
    const auto* toolSuite = acquire<HostAIToolSuite>(host, kHostToolSuiteName, kHostToolSuiteVersion);
    ASSERT_NE(toolSuite, nullptr);
    HostToolHandle tool = nullptr;
    ASSERT_EQ(toolSuite->addTool(plugin, "Square", 0, &tool), kHostNoErr);

    HostToolMessage seen{};
    bool hadEvent = false;
    entryBody() = [&](const char* caller, const char* selector, void* record) -> HostErr {
        EXPECT_STREQ(caller, "AI Tool");
        EXPECT_STREQ(selector, "AI Mouse Down");
        auto* message = static_cast<HostToolMessage*>(record);
        seen = *message;
        // Whether there was an event is noted during the call, so the event pointer in the copied
        // message need not be followed afterwards.
        hadEvent = message->event != nullptr;
        if (message->event)
            message->event->modifiers = 0x0A00;
        return 0;
    };
    hs::ToolPlay play;
    play.cursor = {10, 20};
    play.pressure = 255;
    play.tilt = 90;
    play.event.when = 1234;
    play.event.modifiers = 0x0100;
    ASSERT_EQ(hs::playTool(host, tool, "AI Mouse Down", play), kHostNoErr);
    EXPECT_EQ(seen.tool, tool);
    EXPECT_EQ(seen.cursor.h, 10);
    EXPECT_EQ(seen.cursor.v, 20);
    EXPECT_EQ(seen.pressure, 255);
    EXPECT_EQ(seen.tilt, 90);
    EXPECT_TRUE(hadEvent);
    EXPECT_EQ(play.event.when, 1234u);
    // The plug-in changed 0x0100 to 0x0A00 through the pointer in the message, and the change
    // comes back in play.event. The time stamp, which it did not touch, is still the one set
    // above.
    EXPECT_EQ(play.event.modifiers, 0x0A00) << "what the plug-in left in the host's event";

    play.withEvent = false;
    ASSERT_EQ(hs::playTool(host, tool, "AI Mouse Down", play), kHostNoErr);
    EXPECT_FALSE(hadEvent);

    // An unknown or null tool reaches only a plug-in named for it.
    hadEvent = true;
    EXPECT_EQ(hs::playTool(host, nullptr, "AI Mouse Down", play), kHostDeadHandleErr);
    EXPECT_TRUE(hadEvent) << "nothing was sent";
    // With the plug-in named, the message goes out although there is no tool, and the record
    // carries the null tool as given.
    play.plugin = plugin;
    ASSERT_EQ(hs::playTool(host, nullptr, "AI Mouse Down", play), kHostNoErr);
    EXPECT_EQ(seen.tool, nullptr);
}

TEST_F(HostDocumentModel, ThePluginsFileIsWhatTheHostWasTold) {
    const auto* plugins = acquire<HostSPPluginsSuite>(host, "SP Plug-ins Suite", 5);
    ASSERT_NE(plugins, nullptr);
    host.setPluginPath(plugin, "/opt/Vector Host/Plug-ins/Orthix.aip");
    HostPlatformFileSpec file{};
    ASSERT_EQ(plugins->getPluginFileSpecification(plugin, &file), kHostNoErr);
    EXPECT_STREQ(file.path, "/opt/Vector Host/Plug-ins/Orthix.aip");
    // Marks the buffer, so that a failed call which wrote the path again would put the slash back
    // and be noticed.
    file.path[0] = 'x';
    EXPECT_EQ(plugins->getPluginFileSpecification(reinterpret_cast<HostPluginRef>(&file), &file), kHostDeadHandleErr);
    EXPECT_EQ(file.path[0], 'x');
}
