// A document view of the simulated host through the public view handle: its centre, zoom and screen mode, the
// conversions between artboard points and the view's pixels both ways, and what empty and closed views answer.
#include "Host.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipDocumentView.h"
#include "vkccoreDocumentView.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;
using vkc::core::DocumentView;

// The log helpers match on this name as well as on the entry number, because an entry number is
// only meaningful within one suite.
constexpr const char* kViewSuite = "AI Document View Suite";

void expectRect(const vkc::core::ArtboardRect& r, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(r.origin.x, x);
    EXPECT_DOUBLE_EQ(r.origin.y, y);
    EXPECT_DOUBLE_EQ(r.size.width, w);
    EXPECT_DOUBLE_EQ(r.size.height, h);
}

// The document's one view {left 0, top 600, right 800, bottom 0} at zoom 1, behind a public handle.
class DocumentViewHandleTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor so that it already holds when PluginFixture::SetUp runs.
    DocumentViewHandleTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        viewHandle = hostsim::currentView(host);
        ASSERT_NE(viewHandle, nullptr);
        view = vkc::core::wrapDocumentView(new vkc::aip::DocumentView(viewHandle));
        ASSERT_FALSE(view.isEmpty());
    }
    void TearDown() override {
        // Assigning an empty view drops the fixture's reference before the registry is checked.
        // Members are destroyed only after TearDown, so without this line the view would still be
        // registered here.
        view = DocumentView();
        EXPECT_TRUE(coreGlobals()->documentViewRegistry.isEmpty()) << "view records left registered";
        PluginFixture::TearDown();
    }

    // The arguments of the last logged call of the entry, the view first.
    std::vector<HostArg> lastArgs(int entry) const {
        // Searching from the end makes the latest call win when an entry was called several times.
        // If nothing matches, the test fails and an empty list comes back, so the caller's
        // comparison fails too.
        for (auto it = host.callLog().rbegin(); it != host.callLog().rend(); ++it)
            if (it->suite == kViewSuite && it->entry == entry)
                return it->args;
        ADD_FAILURE() << "entry " << entry << " was not called";
        return {};
    }
    size_t callCount(int entry) const {
        size_t count = 0;
        // The whole condition is added as 0 or 1. Calls are counted from the last startLog, so a
        // test must start the log before the calls it wants to count.
        for (const HostCall& call : host.callLog())
            count += call.suite == kViewSuite && call.entry == entry;
        return count;
    }
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }

    HostDocumentRef document = nullptr;
    HostDocumentViewHandle viewHandle = nullptr;
    DocumentView view;
};

// The host's vertical axis points up and the public one points down. The middle of top 600 and
// bottom 0 is 300 for the host and reads as -300 here.
TEST_F(DocumentViewHandleTest, TheCentreMovesTheVisibleAreaAndKeepsItsSize) {
    EXPECT_DOUBLE_EQ(view.center().x, 400);
    EXPECT_DOUBLE_EQ(view.center().y, -300);
    startLog();
    view.setCenter(vkc::core::ArtboardPoint(100, -50));
    EXPECT_EQ(lastArgs(2), (std::vector<HostArg>{viewHandle, 100.0, 50.0})) << "the vertical value is negated";
    // Around the host centre (100, 50), half the width gives left 100 - 400 = -300 and half the
    // height gives top 50 + 300 = 350, which is negated to -350. The size stays 800 by 600.
    expectRect(view.bounds(), -300, -350, 800, 600);
    EXPECT_DOUBLE_EQ(view.center().x, 100);
    EXPECT_DOUBLE_EQ(view.center().y, -50);
}

TEST_F(DocumentViewHandleTest, TheZoomChangesAloneAndARefusedOneLeavesIt) {
    startLog();
    for (double refused : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        view.setZoom(refused);
        EXPECT_DOUBLE_EQ(view.zoom(), 1.0) << refused;
    }
    // The setter does no filtering of its own: zero, the negative value and NaN all reach the
    // host, and the zoom stays at 1 because the host turns them down.
    EXPECT_EQ(callCount(4), 3u) << "each asked of the host, which refused";
    view.setZoom(2);
    EXPECT_EQ(lastArgs(4), (std::vector<HostArg>{viewHandle, 2.0}));
    EXPECT_DOUBLE_EQ(view.zoom(), 2.0);
    EXPECT_FLOAT_EQ(hostsim::viewZoom(host, viewHandle), 2.0f);
    // The visible rectangle is the same as at zoom 1, so setting the zoom does not move or resize
    // the bounds this host reports.
    expectRect(view.bounds(), 0, -600, 800, 600);
}

TEST_F(DocumentViewHandleTest, PointsConvertThroughTheHostBothWays) {
    startLog();
    // The artboard point goes to the host as (10, -20). At zoom 1 the pixel is the distance from
    // the view's top left corner: 10 - 0 = 10 across and 600 - (-20) = 620 down.
    const vkc::core::Point pixel = view.artboardPointToViewPoint(vkc::core::ArtboardPoint(10, 20));
    EXPECT_EQ(lastArgs(5), (std::vector<HostArg>{viewHandle, 10.0, -20.0}));
    EXPECT_DOUBLE_EQ(pixel.x, 10);
    EXPECT_DOUBLE_EQ(pixel.y, 620);

    // The host takes whole pixels, so (10.5, -2.5) is sent as (11, -3). Going back, the host's
    // vertical value is 600 - (-3) = 603, which reads as -603 in artboard terms.
    const vkc::core::ArtboardPoint point = view.viewPointToArtboardPoint(vkc::core::Point(10.5, -2.5));
    EXPECT_EQ(lastArgs(6), (std::vector<HostArg>{viewHandle, 11, -3})) << "halves rounded away from zero";
    EXPECT_DOUBLE_EQ(point.x, 11);
    EXPECT_DOUBLE_EQ(point.y, -603);

    // A rectangle to the view and back keeps its corners up to the rounding to whole pixels, at any zoom.
    vkc::core::ArtboardRect rect;
    rect.origin.x = 12.3;
    rect.origin.y = -480.6;
    rect.size.width = 101.7;
    rect.size.height = 55.2;
    for (double zoom : {1.0, 3.0, 0.25}) {
        SCOPED_TRACE(zoom);
        view.setZoom(zoom);
        const vkc::core::ArtboardRect back = view.viewRectToArtboardRect(view.artboardRectToViewRect(rect));
        // One pixel covers 1 / zoom artboard units, so the tolerance is 1 at zoom 1, a third at
        // zoom 3 and 4 at zoom 0.25. The far edges are compared instead of the sizes, because a
        // size carries the rounding of two corners.
        const double pixelSize = 1.0 / zoom;
        EXPECT_NEAR(back.origin.x, rect.origin.x, pixelSize);
        EXPECT_NEAR(back.origin.y, rect.origin.y, pixelSize);
        EXPECT_NEAR(back.origin.x + back.size.width, rect.origin.x + rect.size.width, pixelSize);
        EXPECT_NEAR(back.origin.y + back.size.height, rect.origin.y + rect.size.height, pixelSize);
    }
}

TEST_F(DocumentViewHandleTest, ScreenModesMapToTheHostsAndUnknownOnesReadAsNone) {
    using vkc::core::ScreenMode;
    struct Case {
        int32_t code;
        int32_t host;
        ScreenMode read;
    };
    // Codes 10, 30 and 40 map to host modes 0, 2 and 3, and 20 maps to mode 1. Codes without a
    // mapping, here 0 and 50, also end up as mode 1.
    const Case cases[] = {
        {20, 1, vkc::core::kScreenModeHost1}, {0, 1, vkc::core::kScreenModeHost1},
        {50, 1, vkc::core::kScreenModeHost1}, {10, 0, vkc::core::kScreenModeHost0},
        {30, 2, vkc::core::kScreenModeHost2}, {40, 3, vkc::core::kScreenModeHost3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The starting mode always differs from the expected one, so a setter that did nothing
        // would fail. Code 50 expects mode 1 and starts from 2; code 40 expects mode 3 and starts
        // from 1.
        ASSERT_TRUE(hostsim::setViewScreenMode(host, viewHandle, c.host == 1 ? 2 : 1)) << "a mode to change from";
        view.setScreenMode(static_cast<ScreenMode>(c.code));
        EXPECT_EQ(hostsim::viewScreenMode(host, viewHandle), c.host);
        EXPECT_EQ(view.screenMode(), c.read);
    }
    // Mode 7 is set directly at the host, since the public setter turns codes it does not know
    // into mode 1.
    ASSERT_TRUE(hostsim::setViewScreenMode(host, viewHandle, 7));
    EXPECT_EQ(view.screenMode(), vkc::core::kScreenModeNone);
}

TEST_F(DocumentViewHandleTest, EmptyAndClosedViewsAnswerNeutrally) {
    // With host mode 0 in place before the view is removed, a later answer of none can be told
    // apart from a real reading of that mode.
    ASSERT_TRUE(hostsim::setViewScreenMode(host, viewHandle, 0));
    ASSERT_EQ(view.screenMode(), vkc::core::kScreenModeHost0);
    // The copy refers to the same host view as the fixture's own handle, so removing that view
    // leaves both of them closed.
    DocumentView closed = view;
    ASSERT_TRUE(hostsim::removeView(host, viewHandle));
    DocumentView empty;

    struct Case {
        const char* what;
        const DocumentView* view;
    };
    for (const Case& c : {Case{"empty", &empty}, Case{"closed", &closed}}) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.view->zoom(), 0.0);
        EXPECT_EQ(c.view->screenMode(), vkc::core::kScreenModeNone) << "not host mode 0";
        expectRect(c.view->bounds(), 0, 0, 0, 0);
        EXPECT_DOUBLE_EQ(c.view->center().x, 0);
        EXPECT_DOUBLE_EQ(c.view->center().y, 0);
        // The inputs here are not zero, so the zeros expected back cannot be the inputs passed
        // through unchanged.
        const vkc::core::Point pixel = c.view->artboardPointToViewPoint(vkc::core::ArtboardPoint(10, 20));
        EXPECT_DOUBLE_EQ(pixel.x, 0);
        EXPECT_DOUBLE_EQ(pixel.y, 0);
        const vkc::core::ArtboardPoint point = c.view->viewPointToArtboardPoint(vkc::core::Point(10, 20));
        EXPECT_DOUBLE_EQ(point.x, 0);
        EXPECT_DOUBLE_EQ(point.y, 0);
        const vkc::core::ArtboardRect back = c.view->viewRectToArtboardRect(vkc::core::Rect(1, 2, 3, 4));
        expectRect(back, 0, 0, 0, 0);
    }
    EXPECT_EQ(empty.handle(), nullptr);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(closed.handle(), viewHandle) << "the framework does not notice the view closed";

    // Setters on either change nothing and do not crash.
    for (DocumentView* v : {&empty, &closed}) {
        v->setCenter(vkc::core::ArtboardPoint(1, 2));
        v->setZoom(3);
        v->setScreenMode(vkc::core::kScreenModeHost3);
        EXPECT_DOUBLE_EQ(v->zoom(), 0.0);
    }
    // The closed view still holds its old handle, so calls with a dead handle are expected in this
    // test. They are dropped here, before TearDown.
    host.clearDeadHandleCalls();
}

} // namespace
