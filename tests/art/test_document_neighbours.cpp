// The host-side document record and the objects it hands out, read through the simulated host's document model,
// and the public view and file-format values over them.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkcaipArtboard.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipDocumentView.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLayer.h"
#include "vkcaipSuites.h"
#include "vkccoreDocumentView.h"
#include "vkccoreFileFormat.h"
#include "vkccore__IntDocViewData.h"
#include "vkccore__IntFileFormatData.h"
#include "vkccore__PluginGlobals.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using vkc::aip::ArtboardPoint;
using vkc::aip::ArtboardRect;

// Each test starts with one open document and reads it through two sides at once: hostsim answers
// for what the host holds, and the vkc objects must give the same answers.
class DocumentNeighboursTest : public vkctest::PluginFixture {
protected:
    // The flag is set in the constructor because googletest builds the fixture before it calls
    // SetUp, so it is in place when the base set-up runs.
    DocumentNeighboursTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        // A fatal failure here makes googletest skip the test body but still run TearDown, so the
        // tests can use document without checking it.
        ASSERT_NE(document, nullptr);
    }
    // The checks are EXPECT, not ASSERT: an ASSERT would return at once and leave out the base
    // tear-down below.
    void TearDown() override {
        // Every list and properties object the framework asked for went back to the host.
        EXPECT_EQ(hostsim::liveArtboardLists(host), 0u);
        // Both counts are read before the base tear-down, while the host still stands as the test
        // left it.
        EXPECT_EQ(hostsim::liveArtboardProperties(host), 0u);
        PluginFixture::TearDown();
    }
    // Asks the facade again on each call, since the record is replaced when the current document
    // changes. It gives null once no document is open, so callers assert on the result before
    // using it.
    vkc::aip::CurrentDocument* record() { return vkc::aip::Illustrator::instance()->currentDocument(); }

    HostDocumentRef document = nullptr;
};

// Takes the expected values in artboard form: top-left corner with y down, then width and height.
// A host rectangle {left, top, right, bottom} with y up turns into x = left, y = -top, w = right -
// left, h = top - bottom, so {100, 300, 500, -100} is expected as 100, -300, 400, 400. A mismatch
// is reported at a line in here, not at the caller's.
void expectRect(const ArtboardRect& r, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(r.origin.x, x);
    EXPECT_DOUBLE_EQ(r.origin.y, y);
    EXPECT_DOUBLE_EQ(r.size.width, w);
    EXPECT_DOUBLE_EQ(r.size.height, h);
}

TEST_F(DocumentNeighboursTest, CurrentLayerFollowsTheHostAndIsRenewedOnEveryCall) {
    auto* doc = record();
    ASSERT_NE(doc, nullptr);
    // The pointer from currentLayer is not the caller's to delete, and first is not read again
    // after the next call, which may hand out another object.
    vkc::aip::Layer* first = doc->currentLayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->handle(), hostsim::currentLayer(host));
    ASSERT_NE(first->groupArt(), nullptr);
    EXPECT_EQ(first->groupArt()->handle(), hostsim::layerGroupArt(host, hostsim::currentLayer(host)));

    HostLayerHandle second = hostsim::addLayer(host, document);
    ASSERT_TRUE(hostsim::setCurrentLayer(host, document, second));
    vkc::aip::Layer* renewed = doc->currentLayer();
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(renewed->handle(), second);
    // clone gives the caller an object to own, hence the unique_ptr. The copy has to carry the
    // same host handle and compare equal to its source.
    std::unique_ptr<vkc::aip::Layer> copy(renewed->clone());
    EXPECT_TRUE(copy->equals(renewed));
    EXPECT_EQ(copy->handle(), second);

    // With no current layer at the host the answer is a null pointer, not a Layer around a null
    // handle.
    ASSERT_TRUE(hostsim::setCurrentLayer(host, document, nullptr));
    EXPECT_EQ(doc->currentLayer(), nullptr);
}

TEST_F(DocumentNeighboursTest, ViewsCountAndConvertAsTheHostDoes) {
    auto* doc = record();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->viewCount(), 1);
    vkc::aip::DocumentView* view = doc->currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->handle(), hostsim::currentView(host));
    // Host bounds {0, 600, 800, 0}, y up: the artboard rectangle starts at the top-left corner, y down.
    expectRect(view->bounds(), 0, -600, 800, 600);
    EXPECT_DOUBLE_EQ(view->zoom(), 1.0);

    // The view's top-left corner lies at (0, -600), so a point maps to (x - 0) * zoom and (y +
    // 600) * zoom, and sizes are multiplied by the zoom. At zoom 2 the point (10, -500) gives 20
    // and 100 * 2 = 200, and 100 by 50 grows to 200 by 100.
    const ArtboardRect rect(ArtboardPoint(10, -500), vkc::aip::Size(100, 50));
    struct Case {
        float zoom;
        double x, y, w, h;
    };
    // The three zooms are powers of two, so float holds them exactly and comparing them as double
    // brings in no rounding.
    for (const Case& c : {Case{1.0f, 10, 100, 100, 50}, Case{2.0f, 20, 200, 200, 100}, Case{0.5f, 5, 50, 50, 25}}) {
        // The zoom is changed at the host while the same view object stays in use, so a value
        // remembered from the earlier read would fail here.
        ASSERT_TRUE(hostsim::setViewZoom(host, view->handle(), c.zoom));
        EXPECT_DOUBLE_EQ(view->zoom(), c.zoom);
        const vkc::aip::Rect pixels = view->artboardRectToViewRect(rect);
        EXPECT_DOUBLE_EQ(pixels.origin.x, c.x) << "zoom " << c.zoom;
        EXPECT_DOUBLE_EQ(pixels.origin.y, c.y) << "zoom " << c.zoom;
        EXPECT_DOUBLE_EQ(pixels.size.width, c.w) << "zoom " << c.zoom;
        EXPECT_DOUBLE_EQ(pixels.size.height, c.h) << "zoom " << c.zoom;
    }

    HostDocumentViewHandle extra = hostsim::addView(host, document, HostRealRect{100, 300, 500, -100}, 1.0f);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(doc->viewCount(), 2);
    // Unlike currentView, viewAt returns an object the caller owns. Index 1 is the view just
    // added, and index 2, equal to the count, is the first one outside and gives null.
    std::unique_ptr<vkc::aip::DocumentView> second(doc->viewAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->handle(), extra);
    expectRect(second->bounds(), 100, -300, 400, 400);
    EXPECT_EQ(doc->viewAt(2), nullptr);

    // A view closed at the host answers nothing: neutral values, no crash.
    ASSERT_TRUE(hostsim::removeView(host, extra));
    expectRect(second->bounds(), 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(second->zoom(), 0.0);
    // With the last view gone the count drops to 0 and currentView turns null. The pointer in view
    // is not used after this.
    ASSERT_TRUE(hostsim::removeView(host, hostsim::currentView(host)));
    EXPECT_EQ(doc->viewCount(), 0);
    EXPECT_EQ(doc->currentView(), nullptr);
}

TEST_F(DocumentNeighboursTest, ArtboardsAreReadByIndexWithTheHostsValues) {
    auto* doc = record();
    ASSERT_NE(doc, nullptr);
    // A freshly opened document has no artboards here, so the indexes below start at 0.
    EXPECT_EQ(doc->artboardCount(), 0);
    EXPECT_EQ(doc->currentArtboard(), nullptr);

    // The returned indexes are asserted because everything after this addresses the artboards as
    // 0, 1 and 2.
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{10, 20, 110, -30}, u"Stra\u00dfe", HostRealPoint{5, 7}), 0);
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{200, 0, 300, -100}, u"Second"), 1);
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{400, 0, 450, -50}, u"Third"), 2);
    EXPECT_EQ(doc->artboardCount(), 3);

    std::unique_ptr<vkc::aip::Artboard> first(doc->artboardAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->index(), 0);
    // Host {10, 20, 110, -30} becomes x 10, y -20, width 110 - 10 = 100 and height 20 + 30 = 50.
    expectRect(first->bounds(), 10, -20, 100, 50);
    // The ruler origin is the host's point as it stands: the vertical value is not negated.
    const ArtboardPoint origin = first->rulerOrigin();
    EXPECT_DOUBLE_EQ(origin.x, 5);
    EXPECT_DOUBLE_EQ(origin.y, 7);
    // The name leaves the host as UTF-16 and arrives as UTF-8, where U+00DF takes the two bytes C3
    // 9F. The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the final e would become part of the escape.
    EXPECT_EQ(first->name(), "Stra\xc3\x9f"
                             "e");
    // The nearest indexes on either side of the valid range 0 to 2.
    for (int32_t outside : {-1, 3})
        EXPECT_EQ(doc->artboardAt(outside), nullptr) << outside;

    // The first artboard became active; the current artboard follows the host's active index.
    ASSERT_NE(doc->currentArtboard(), nullptr);
    EXPECT_EQ(doc->currentArtboard()->index(), 0);
    // first stands for index 0, so isCurrent holds while the host's active index is 0 and fails
    // once that is 2, without first being fetched again.
    EXPECT_TRUE(first->isCurrent());
    ASSERT_TRUE(hostsim::setActiveArtboard(host, 2));
    ASSERT_NE(doc->currentArtboard(), nullptr);
    EXPECT_EQ(doc->currentArtboard()->index(), 2);
    EXPECT_FALSE(first->isCurrent());
    // An active index of -1 means that no artboard is active, even though three exist, and
    // currentArtboard then gives null.
    ASSERT_TRUE(hostsim::setActiveArtboard(host, -1));
    EXPECT_EQ(doc->currentArtboard(), nullptr);

    // Known by index only: after index 0 goes, the object reads the artboard that took its place.
    ASSERT_TRUE(hostsim::deleteArtboard(host, 0));
    EXPECT_EQ(first->name(), "Second");
    expectRect(first->bounds(), 200, 0, 100, 100);
    // Two artboards are left, at 0 and 1, so index 2 is past the end. The object can still be
    // built for it and answers with a zero rectangle and an empty name.
    std::unique_ptr<vkc::aip::Artboard> gone(new vkc::aip::Artboard(2));
    expectRect(gone->bounds(), 0, 0, 0, 0);
    EXPECT_EQ(gone->name(), "");
    std::unique_ptr<vkc::aip::Artboard> copy(first->clone());
    // The copy stands for index 0 like its source, while gone stands for index 2, so one pair is
    // equal and the other is not.
    EXPECT_TRUE(copy->equals(first.get()));
    EXPECT_FALSE(copy->equals(gone.get()));
}

TEST_F(DocumentNeighboursTest, TheRecordIsReplacedWhenTheCurrentDocumentChanges) {
    auto* doc = record();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->document(), document);
    // Reading the view and the layer first means the record has already handed out its objects
    // when the document changes. The renewed record must then answer for the new document.
    ASSERT_NE(doc->currentView(), nullptr);
    ASSERT_NE(doc->currentLayer(), nullptr);

    HostDocumentRef other = host.openDocument();
    // doc is not touched from here on, because this call may already have replaced the record it
    // points to.
    auto* renewed = record();
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(renewed->document(), other);
    ASSERT_NE(renewed->currentView(), nullptr);
    EXPECT_EQ(renewed->currentView()->handle(), hostsim::currentView(host));

    ASSERT_TRUE(host.closeDocument(other));
    ASSERT_TRUE(host.closeDocument(document));
    // With both documents closed there is nothing to make a record for, so the facade gives null.
    EXPECT_EQ(record(), nullptr);
}

TEST_F(DocumentNeighboursTest, ViewHandlesOfOneHostViewShareOneRecord) {
    auto& registry = coreGlobals()->documentViewRegistry;
    HostDocumentViewHandle handle = hostsim::currentView(host);
    {
        // Each call gets a view object of its own, made with new and not deleted here: the wrapper
        // takes it over. Both objects carry the same host handle, so the two public values must
        // end up on one record.
        vkc::core::DocumentView a = vkc::core::wrapDocumentView(new vkc::aip::DocumentView(handle));
        vkc::core::DocumentView b = vkc::core::wrapDocumentView(new vkc::aip::DocumentView(handle));
        EXPECT_FALSE(a.isEmpty());
        EXPECT_EQ(a.handle(), handle);
        EXPECT_EQ(b.handle(), handle);
        ASSERT_EQ(registry.size(), 1u);
        vkc::core::__IntDocViewData* shared = nullptr;
        // The raw pointer lets the test watch the count directly. It stays valid only while some
        // handle holds the record, so its last use is inside this block.
        ASSERT_TRUE(registry.get(handle, shared));
        EXPECT_EQ(shared->refCount, 2);
        EXPECT_DOUBLE_EQ(a.zoom(), 1.0);
        const vkc::core::ArtboardRect bounds = b.bounds();
        EXPECT_DOUBLE_EQ(bounds.origin.y, -600);
        EXPECT_DOUBLE_EQ(bounds.size.width, 800);
        vkc::core::ArtboardRect rect;
        rect.origin.x = 10;
        rect.origin.y = -500;
        rect.size.width = 100;
        rect.size.height = 50;
        // The view starts at y -600 and the zoom is 1, so y -500 lands at -500 + 600 = 100 and the
        // size is unchanged.
        const vkc::core::Rect pixels = a.artboardRectToViewRect(rect);
        EXPECT_DOUBLE_EQ(pixels.origin.x, 10);
        EXPECT_DOUBLE_EQ(pixels.origin.y, 100);
        EXPECT_DOUBLE_EQ(pixels.size.width, 100);
        EXPECT_DOUBLE_EQ(pixels.size.height, 50);

        // Assigning an empty handle over one, and back, keeps the count honest.
        vkc::core::DocumentView empty;
        {
            // The count goes from 2 to 3 with the copy, back to 2 when the empty value replaces
            // it, to 3 again with b, and to 2 when c leaves its block.
            vkc::core::DocumentView c(a);
            EXPECT_EQ(shared->refCount, 3);
            c = empty;
            EXPECT_EQ(shared->refCount, 2);
            EXPECT_TRUE(c.isEmpty());
            c = b;
            EXPECT_EQ(shared->refCount, 3);
        }
        EXPECT_EQ(shared->refCount, 2);
    }
    // The end of the block released a and b, and the last release took the entry out of the
    // registry.
    EXPECT_TRUE(registry.isEmpty());
}

// A view object that counts its own end.
class CountedView : public vkc::aip::DocumentView {
public:
    // The counter is held by reference, so it has to outlive the view; the test declares it ahead
    // of its handles.
    CountedView(HostDocumentViewHandle view, int& gone) : vkc::aip::DocumentView(view), gone_(gone) {}
    ~CountedView() override { ++gone_; }

private:
    int& gone_;
};

// A view asks nothing of the host when it goes, so handles that outlive the plug-in's registry still share and
// count their record, and the last one frees it with its view.
TEST_F(DocumentNeighboursTest, ViewHandlesShareAndFreeTheirRecordWithoutARegistry) {
    auto& registry = coreGlobals()->documentViewRegistry;
    const HostDocumentViewHandle handle = hostsim::currentView(host);
    int gone = 0;
    // The handles live on the heap so that the test can end each one with reset at a chosen
    // moment, not at the end of a block.
    auto a = std::make_unique<vkc::core::DocumentView>(vkc::core::wrapDocumentView(new CountedView(handle, gone)));
    auto b = std::make_unique<vkc::core::DocumentView>(*a);
    vkc::core::__IntDocViewData* shared = nullptr;
    // The record has to be looked up now, since the next steps take it out of the map and no later
    // lookup could find it.
    ASSERT_TRUE(registry.get(handle, shared));
    // As once the globals record itself is gone: the record is in no map any more.
    registry.remove(handle);
    detachCoreGlobals();
    {
        vkc::core::DocumentView c;
        // Assigning raises the count from 2 to 3, and the two resets bring it down to 1. The view
        // object must survive both, which is why gone is still 0 and the zoom can still be read.
        c = *b;
        EXPECT_EQ(c.handle(), handle) << "assignment shares without a registry";
        EXPECT_EQ(shared->refCount, 3);
        a.reset();
        b.reset();
        EXPECT_EQ(shared->refCount, 1);
        EXPECT_EQ(gone, 0);
        EXPECT_DOUBLE_EQ(c.zoom(), 1.0);
    }
    EXPECT_EQ(gone, 1) << "the last handle deleted the record and its view";
    // c has already gone while the globals were detached, so the last release ran without them.
    // They are put back before the registry is read and the fixture is torn down.
    reattachCoreGlobals();
    EXPECT_TRUE(registry.isEmpty());
}

TEST_F(DocumentNeighboursTest, EmptyViewHandlesGiveNeutralValues) {
    vkc::core::DocumentView empty;
    vkc::core::DocumentView fromNull = vkc::core::wrapDocumentView(new vkc::aip::DocumentView(nullptr));
    vkc::core::DocumentView fromNothing = vkc::core::wrapDocumentView(nullptr);
    // A default value, a view object around a null handle and no view object at all must behave
    // alike, and none of them may leave an entry in the registry.
    for (const vkc::core::DocumentView* view : {&empty, &fromNull, &fromNothing}) {
        EXPECT_TRUE(view->isEmpty());
        EXPECT_EQ(view->handle(), nullptr);
        EXPECT_DOUBLE_EQ(view->zoom(), 0.0);
        const vkc::core::ArtboardRect bounds = view->bounds();
        EXPECT_DOUBLE_EQ(bounds.size.width, 0.0);
        EXPECT_DOUBLE_EQ(bounds.size.height, 0.0);
        const vkc::core::Rect pixels = view->artboardRectToViewRect(vkc::core::ArtboardRect());
        EXPECT_DOUBLE_EQ(pixels.size.width, 0.0);
    }
    EXPECT_TRUE(coreGlobals()->documentViewRegistry.isEmpty());
}

// Makes a handle out of a plain number. These tests compare and return such handles and never look
// behind them, so no real format is needed.
HostFileFormatHandle formatHandle(uintptr_t value) {
    return reinterpret_cast<HostFileFormatHandle>(value);
}

// A value with no handle, filled with the fields no public operation sets.
vkc::core::FileFormat unnamedFormat(const std::string& name, bool withAddData, int32_t option1) {
    vkc::core::FileFormat format;
    // This points at the value's own record, so writing through it changes the format that is
    // returned. The handle is left null.
    vkc::core::__IntFileFormatData* data = vkc::core::__fileFormatData(format);
    data->name = name;
    // Without the flag addData stays a null pointer, which is different from add data with no
    // texts in it.
    if (withAddData)
        data->addData = std::make_unique<vkc::core::FileFormat::AddData>();
    data->option1 = option1;
    return format;
}

TEST_F(DocumentNeighboursTest, FileFormatsAreEmptyOnlyWithoutHandleAndFullDescription) {
    vkc::core::FileFormat fromHandle(formatHandle(0x40));
    EXPECT_NE(vkc::aip::sAIFileFormat, nullptr);
    vkc::core::FileFormat assigned;
    assigned = fromHandle;
    EXPECT_EQ(assigned, fromHandle);
    EXPECT_FALSE(assigned.isEmpty());
    EXPECT_EQ(assigned.handle(), formatHandle(0x40));

    struct Case {
        const char* what;
        vkc::core::FileFormat format;
        bool empty;
    };
    // None of these has a handle. Such a value counts as filled only when the name, the add data
    // and a nonzero first option are all there; the last three rows each take away one of them.
    const Case cases[] = {
        {"nothing", vkc::core::FileFormat(), true},
        {"name, add data, option", unnamedFormat("SVG", true, 1), false},
        {"no name", unnamedFormat("", true, 1), true},
        {"no add data", unnamedFormat("SVG", false, 1), true},
        {"first option 0", unnamedFormat("SVG", true, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format.isEmpty(), c.empty) << c.what;
}

TEST_F(DocumentNeighboursTest, FileFormatsCompareByHandleElseByNameAndCopyDeeply) {
    // Neither value has a name, so the handles alone make them different.
    EXPECT_NE(vkc::core::FileFormat(formatHandle(0x40)), vkc::core::FileFormat(formatHandle(0x80)));
    EXPECT_EQ(vkc::core::FileFormat(), vkc::core::FileFormat());
    // One handle decides: a named value without handle differs from one with a handle.
    EXPECT_NE(unnamedFormat("SVG", true, 1), vkc::core::FileFormat(formatHandle(0x40)));
    // Without handles the name alone decides: these two are equal although the second lacks add
    // data and its option is 0, which makes it empty and the first one not.
    EXPECT_EQ(unnamedFormat("SVG", true, 1), unnamedFormat("SVG", false, 0));
    EXPECT_NE(unnamedFormat("SVG", true, 1), unnamedFormat("PDF", true, 1));

    vkc::core::FileFormat source = unnamedFormat("SVG", true, 3);
    vkc::core::__fileFormatData(source)->addData->texts = {"a", "b"};
    // The target starts with a handle so that the assignment has something to clear; afterwards it
    // must be null like the source's.
    vkc::core::FileFormat copy(formatHandle(0x40));
    copy = source;
    // The pointer is used again after the next assignment too, so assigning must fill the record
    // the value already has and not put a new one in its place.
    auto* copied = vkc::core::__fileFormatData(copy);
    EXPECT_EQ(copy.handle(), nullptr);
    EXPECT_EQ(copied->name, "SVG");
    EXPECT_EQ(copied->option1, 3);
    ASSERT_NE(copied->addData, nullptr);
    EXPECT_NE(copied->addData.get(), vkc::core::__fileFormatData(source)->addData.get());
    // The source now has three texts. The copy still has two, because its add data is a separate
    // object and not a shared one.
    vkc::core::__fileFormatData(source)->addData->texts.push_back("c");
    EXPECT_EQ(copied->addData->texts.size(), 2u);

    // Assigning a value without add data drops the copy's; self-assignment keeps everything.
    copy = vkc::core::FileFormat(formatHandle(0x80));
    EXPECT_EQ(copied->addData, nullptr);
    EXPECT_EQ(copied->name, "");
    // Going through a reference gives a true self-assignment without writing copy = copy, which
    // some compilers warn about. An assignment that cleared its target before reading the source
    // would lose the handle 0x80.
    vkc::core::FileFormat& same = copy;
    copy = same;
    EXPECT_EQ(copy.handle(), formatHandle(0x80));
}

TEST_F(DocumentNeighboursTest, FileFormatHandlesCompareWholeAndCopiesKeepTheirOwnRecords) {
    // A handle must be as wide as uintptr_t, or the casts in formatHandle could not carry the
    // whole value.
    static_assert(sizeof(HostFileFormatHandle) == sizeof(uintptr_t));
    if constexpr (sizeof(uintptr_t) > 4) {
        // Equal in their low 32 bits only.
        const uintptr_t low = 0x40;
        // This makes 0x100000040 against 0x40. A comparison or a store that kept only 32 bits
        // would see 0x40 in both.
        const uintptr_t high = (uintptr_t(1) << 32) | low;
        EXPECT_NE(vkc::core::FileFormat(formatHandle(low)), vkc::core::FileFormat(formatHandle(high)));
        EXPECT_EQ(vkc::core::FileFormat(formatHandle(high)).handle(), formatHandle(high));
    }
    // Two values with handle 0 and no name: equal, and both empty.
    const vkc::core::FileFormat a = unnamedFormat("", true, 1), b;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_TRUE(b.isEmpty());

    // A copy has a record of its own: it outlives its source, and its source outlives it.
    auto source = std::make_unique<vkc::core::FileFormat>(unnamedFormat("SVG", true, 2));
    vkc::core::__fileFormatData(*source)->addData->texts = {"svg"};
    auto copy = std::make_unique<vkc::core::FileFormat>(*source);
    EXPECT_NE(vkc::core::__fileFormatData(*copy), vkc::core::__fileFormatData(*source));
    EXPECT_NE(vkc::core::__fileFormatData(*copy)->addData.get(), vkc::core::__fileFormatData(*source)->addData.get());
    // The source goes first and the copy is read afterwards; the next lines do the same the other
    // way round. With a shared record one of the two reads would touch freed memory.
    source.reset();
    EXPECT_FALSE(copy->isEmpty());
    EXPECT_EQ(vkc::core::__fileFormatData(*copy)->addData->texts, std::vector<std::string>{"svg"});
    source = std::make_unique<vkc::core::FileFormat>(*copy);
    copy.reset();
    // The name is enough for equality here, so the missing add data and the option 0 on the right
    // do not matter.
    EXPECT_EQ(*source, unnamedFormat("SVG", false, 0));
}

TEST_F(DocumentNeighboursTest, LayersAreCountedAndFoundByIndexTopmostFirst) {
    auto* doc = record();
    ASSERT_NE(doc, nullptr);
    hostsim::addLayer(host, document);
    hostsim::addLayer(host, document);
    // The new document brings one layer and two were added, which makes three. The host's own list
    // serves as the expected order, index by index.
    const std::vector<HostLayerHandle> layers = hostsim::layers(host, document);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(doc->layerCount(), 3);
    for (uint32_t i = 0; i < 3; ++i) {
        std::unique_ptr<vkc::aip::Layer> layer(doc->layerAt(i));
        ASSERT_NE(layer, nullptr) << i;
        EXPECT_EQ(layer->handle(), layers[i]) << i;
    }
    // 3 equals the count and is the first index outside. 0xFFFFFFFF is the largest one, and would
    // be -1 if it were taken as signed.
    for (uint32_t outside : {3u, 0xFFFFFFFFu})
        EXPECT_EQ(doc->layerAt(outside), nullptr) << outside;
    // Sublayers are not counted among the document's layers.
    ASSERT_NE(hostsim::addSublayer(host, layers[0]), nullptr);
    EXPECT_EQ(doc->layerCount(), 3);

    // The failures are injected by entry number. With entry 0 failing, both the count and the
    // lookup give up, with 0 and null.
    host.failEntry("AI Layer Suite", 12, 0, hostErrCode("NOPE"));
    EXPECT_EQ(doc->layerCount(), 0);
    EXPECT_EQ(doc->layerAt(0), nullptr);
    // Cleared first, so that the null below comes from entry 1 alone.
    host.clearFailures();
    host.failEntry("AI Layer Suite", 12, 1, hostErrCode("NOPE"));
    EXPECT_EQ(doc->layerAt(0), nullptr);
}

TEST_F(DocumentNeighboursTest, NewLayersGoWhereTheOrderSaysAndLeaveTheCurrentLayer) {
    auto* doc = record();
    ASSERT_NE(doc, nullptr);
    hostsim::addLayer(host, document);
    // Read after the extra layer was added, so this is the state every insertion below has to
    // leave as it is.
    const HostLayerHandle current = hostsim::currentLayer(host);
    const std::vector<HostLayerHandle> before = hostsim::layers(host, document);
    // The lower of the two layers is the anchor for the relative placements, which leaves room to
    // insert above it as well as below.
    std::unique_ptr<vkc::aip::Layer> second(doc->layerAt(1));
    ASSERT_NE(second, nullptr);

    enum Where { Top, Bottom, Above, Below, FirstSublayer, LastSublayer };
    struct Case {
        const char* what;
        int32_t order;
        bool relative;
        Where where;
    };
    const Case cases[] = {
        {"above all", kHostPlaceAboveAll, false, Top},
        {"below all", kHostPlaceBelowAll, false, Bottom},
        {"above the second", kHostPlaceAbove, true, Above},
        {"below the second", kHostPlaceBelow, true, Below},
        {"first inside the second", kHostPlaceInsideOnTop, true, FirstSublayer},
        {"last inside the second", kHostPlaceInsideOnBottom, true, LastSublayer},
    };
    // The cases build on one another, since layers made earlier stay in the document. From [first,
    // second] the top level grows to [top, first, above, second, below, bottom], so the checks
    // look at the ends or beside the anchor and never at a fixed index.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A placement at either end needs no anchor and passes null; the other four pass the
        // second layer.
        std::unique_ptr<vkc::aip::Layer> made(doc->newLayer(c.order, c.relative ? second.get() : nullptr));
        ASSERT_NE(made, nullptr);
        const HostLayerHandle handle = made->handle();
        EXPECT_TRUE(made->isVisible());
        EXPECT_TRUE(made->isEditable());
        const std::vector<HostLayerHandle> layers = hostsim::layers(host, document);
        const std::vector<HostLayerHandle> sublayers = hostsim::layerInfo(host, second->handle()).sublayers;
        const auto at = std::find(layers.begin(), layers.end(), second->handle());
        switch (c.where) {
        case Top:
            EXPECT_EQ(layers.front(), handle);
            break;
        case Bottom:
            EXPECT_EQ(layers.back(), handle);
            break;
        case Above:
            // The anchor must not be the first element, because at[-1] would then read before the
            // start of the vector. The check in the Below case guards the other end in the same
            // way.
            ASSERT_NE(at, layers.begin());
            EXPECT_EQ(at[-1], handle);
            break;
        case Below:
            ASSERT_NE(at + 1, layers.end());
            EXPECT_EQ(at[1], handle);
            break;
        case FirstSublayer:
            ASSERT_FALSE(sublayers.empty());
            EXPECT_EQ(sublayers.front(), handle);
            break;
        case LastSublayer:
            ASSERT_FALSE(sublayers.empty());
            // By now the anchor holds two sublayers, the one from the previous case and this one,
            // so back and front are different layers.
            EXPECT_EQ(sublayers.back(), handle);
            break;
        }
        EXPECT_EQ(hostsim::currentLayer(host), current);
    }
    // Four of the six new layers went to the top level, 2 + 4 = 6, and the other two became
    // sublayers that this list does not show.
    EXPECT_EQ(hostsim::layers(host, document).size(), before.size() + 4);

    host.failEntry("AI Layer Suite", 12, 6, hostErrCode("NOPE"));
    EXPECT_EQ(doc->newLayer(kHostPlaceAboveAll, nullptr), nullptr);
}

TEST_F(DocumentNeighboursTest, ALayerIsLockedByItsOwnFlagOrByItsGroupArt) {
    auto* doc = record();
    ASSERT_NE(doc, nullptr);
    const HostLayerHandle handle = hostsim::layers(host, document).front();
    const HostArtHandle group = hostsim::layerGroupArt(host, handle);
    struct Case {
        const char* what;
        bool editable;
        int32_t groupWord;
        bool visible;
    };
    // The last two rows keep the properties apart: hiding a layer does not lock it, and hiding its
    // group art does not make the layer itself count as hidden.
    const Case cases[] = {
        {"open", true, 0, true},
        {"not editable", false, 0, true},
        {"group art locked", true, kHostArtLocked, true},
        {"hidden", true, 0, false},
        {"group art hidden, layer shown", true, kHostArtHidden, true},
    };
    std::unique_ptr<vkc::aip::Layer> layer(doc->layerAt(0));
    ASSERT_NE(layer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets all three states, so nothing carries over from the one before.
        ASSERT_TRUE(hostsim::setLayerEditable(host, handle, c.editable));
        ASSERT_TRUE(hostsim::setArtWord(host, group, c.groupWord));
        ASSERT_TRUE(hostsim::setLayerVisible(host, handle, c.visible));
        // Either cause is enough. An editable layer whose group art has the locked bit gives false
        // || true, so it is locked, and isEditable must report the opposite.
        const bool locked = !c.editable || (c.groupWord & kHostArtLocked) != 0;
        EXPECT_EQ(layer->isEditable(), !locked);
        EXPECT_EQ(layer->isLocked(), locked);
        EXPECT_EQ(layer->isVisible(), c.visible);
    }

    // A failed read is neither editable nor visible.
    host.failEntry("AI Layer Suite", 12, 16, hostErrCode("NOPE"));
    host.failEntry("AI Layer Suite", 12, 12, hostErrCode("NOPE"));
    EXPECT_FALSE(layer->isEditable());
    EXPECT_TRUE(layer->isLocked());
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(DocumentNeighboursTest, ALayerWalkKeepsItsStartLayer) {
    auto* doc = record();
    ASSERT_NE(doc, nullptr);
    std::unique_ptr<vkc::aip::Layer> only(doc->layerAt(0));
    ASSERT_NE(only, nullptr);
    {
        vkc::aip::LayerIterator walk = only->childIterator();
        // The walk begins at the start layer itself and hands out the very same object, not a copy
        // of it.
        EXPECT_EQ(walk.current(), only.get());
        EXPECT_FALSE(walk.atEnd());
        walk.next();
        EXPECT_TRUE(walk.atEnd());
        // Moving on once the walk is over has to be harmless and leave it at its end.
        walk.next();
        EXPECT_TRUE(walk.atEnd());
    }
    // The iterator is gone by now, but the layer still belongs to the unique_ptr. Had the walk
    // deleted it, this read would touch freed memory and the unique_ptr would delete it a second
    // time.
    EXPECT_EQ(only->handle(), hostsim::layers(host, document).front());
}

} // namespace
