// The custom widget as an application uses it: what its drawing operations put on the screen (read back from the
// control's picture, or by comparing two drawings), its mouse callbacks under real input, drops, its pop-up, the
// mouse-state copy its twins rely on, and the public handle over it.
#include "UiFixture.h"

#include "../winmfc/PictureResources.h"
#include "vkcaipFont.h"
#include "vkccoreCustomWidget.h"
#include "vkccoreFont.h"
#include "vkccoreImageIDs.h"
#include "vkccorePanel.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiCustomWidget.h"
#include "vkcpuiPanel.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__PluginGlobals.h"
#include "win32sim_gdi.h"
#include "win32sim_ole.h"

#include "afxwin.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vkctest {
namespace {

using vkc::aip::Point;
using vkc::aip::Rect;
using vkc::aip::Size;
using vkc::pui::BorderlessPanel;
using vkc::pui::CustomWidget;

// Both the colour drawing() sets before a test's own operations and the value that pixels read
// back are compared with. A pixel equal to it was therefore inked by the tested operation and not
// by the background.
constexpr COLORREF kRed = RGB(255, 0, 0);
// The picture resource that pictureResources() really supplies. kMissingId has no entry in that
// table, which makes it the id for the "lacks the picture" case.
constexpr uint16_t kPictureId = 301;
constexpr uint16_t kMissingId = 302;

// A callback running a function; its clones run the same one.
class Does : public vkc::core::Callback {
public:
    // Tests create these with new and hand them to a widget without deleting them. A body that
    // captures test locals by reference needs those locals alive whenever the callback can run.
    explicit Does(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    // Copies the std::function, so what was captured by reference still points at the same
    // variables. Source and clone then report into the same counter or list, which the copy tests
    // rely on.
    Callback* clone() const override { return new Does(body_); }

private:
    std::function<void()> body_;
};

// A 4 x 3 picture: opaque blue, its top-left pixel green and its bottom-right one yellow.
const std::vector<uint8_t>& pictureBytes() {
    // Static, because the resource table keeps a raw pointer into this buffer. Pixels are
    // 0xAARRGGBB; the two marked corners let a test tell position, orientation and scale from
    // single pixels.
    static const std::vector<uint8_t> bytes = pngBytes(4, 3, [](int x, int y) -> uint32_t {
        if (x == 0 && y == 0)
            return 0xFF00FF00;
        if (x == 3 && y == 2)
            return 0xFFFFFF00;
        return 0xFF0000FF;
    });
    return bytes;
}

// Replaces the fixture's table, so the dialog template is listed again next to the picture. The
// entries and the table are static because they are handed on by pointer, and the count of 2 has
// to follow the entries when one is added.
const HostResourceTable* pictureResources() {
    static const HostResourceEntry entries[] = {
        {kDialogType, 20, nullptr, 1033, kTemplate20, sizeof(kTemplate20)},
        {kPngType, kPictureId, nullptr, 1033, pictureBytes().data(), static_cast<uint32_t>(pictureBytes().size())},
    };
    static const HostResourceTable table{2, entries};
    return &table;
}

// The rectangle starts zeroed, so a window that is gone gives an empty rectangle at the origin
// instead of stray values.
RECT screenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Gives null both for a missing panel and for one without a native dialog, so callers can compare
// or test the handle directly.
HWND dialogOf(const BorderlessPanel* panel) {
    return panel && panel->nativeDialog() ? panel->nativeDialog()->GetSafeHwnd() : nullptr;
}

class CustomWidgetTest : public UiFixture {
protected:
    // The constructor runs before SetUp(), so the table is in place by the time UiFixture::SetUp()
    // starts.
    CustomWidgetTest() { resources = pictureResources(); }

    // Renders once before taking the counts, so objects that a first rendering leaves alive belong
    // to the baseline and don't show up in TearDown() as leaks.
    void SetUp() override {
        UiFixture::SetUp();
        render();
        gdiAtStart_ = win32sim::liveGdiObjects();
        contextsAtStart_ = win32sim::liveDeviceContexts();
    }
    // Releases the content panels before counting, since whatever they hold would otherwise add to
    // the totals, and while the base fixture is still up. Fonts aren't compared here; the test
    // that draws outside the paint counts them itself.
    void TearDown() override {
        panels_.clear();
        // Whatever a scenario drew or opened, its drawing objects and device contexts are gone by its end.
        const win32sim::LiveGdiObjects gdi = win32sim::liveGdiObjects();
        EXPECT_EQ(gdi.brushes, gdiAtStart_.brushes);
        EXPECT_EQ(gdi.pens, gdiAtStart_.pens);
        EXPECT_EQ(gdi.bitmaps, gdiAtStart_.bitmaps);
        EXPECT_EQ(win32sim::liveDeviceContexts(), contextsAtStart_);
        UiFixture::TearDown();
    }

    // A 60 x 40 widget at (20, 30) of the current window.
    CustomWidget* addWidget() { return add(std::make_unique<CustomWidget>(Rect(20, 30, 60, 40))); }

    // The picture of a fresh widget whose draw callback sets red and runs `draw`; the widget goes afterwards.
    win32sim::Image drawing(const std::function<void(CustomWidget&)>& draw) {
        // The callback has to be installed before add(), because the first paint already happens
        // there. The widget is built by hand here for that reason, and addWidget() wouldn't do.
        auto made = std::make_unique<CustomWidget>(Rect(20, 30, 60, 40));
        CustomWidget* widget = made.get();
        // Captures `draw` by value, so the callback has its own copy, and sets red on each run, so
        // an operation starts from the same colour however often the widget paints.
        widget->setDrawCallback(new Does([widget, draw] {
            widget->setColor(vkc::aip::Color(1, 0, 0, 1));
            draw(*widget);
        }));
        add(std::move(made));
        // The picture is taken while the control still exists. It is an independent image, so
        // callers can compare several drawings whose widgets are long destroyed.
        const win32sim::Image picture = render(widget);
        destroy(widget);
        return picture;
    }

    // A host panel of that size that is never shown: the content of pop-ups.
    vkc::pui::Panel* makeContent(const Size& size = Size(120, 80)) {
        const vkc::core::ImageIDs icons;
        // The fixture owns the panel until TearDown(), and the caller gets a borrowed pointer.
        // Because the vector holds unique_ptrs, adding more panels doesn't move those already
        // handed out.
        panels_.push_back(std::make_unique<vkc::pui::Panel>("Content", size, false, false, &icons));
        return panels_.back().get();
    }

    vkc::pui::__PluginGlobals& ui() {
        vkc::pui::__PluginGlobals* globals = vkc::pui::__uiGlobals();
        EXPECT_NE(globals, nullptr);
        return *globals;
    }

    // What the plug-in's pre-shutdown does to the pop-ups: hides them, then deletes every listed one.
    void preShutdown() {
        // Hiding comes first, while each panel still exists. In the loop a panel leaves the list
        // before it is deleted, so the list holds no pointer to a deleted panel at any step.
        vkc::pui::hideBorderlessPanels();
        while (!ui().borderlessPanels.isEmpty()) {
            BorderlessPanel* panel = ui().borderlessPanels.front();
            ui().borderlessPanels.popFront();
            delete panel;
        }
    }

private:
    // Keeps the pop-up contents alive for the whole scenario, since setPopupPanel() is given plain
    // pointers.
    std::vector<std::unique_ptr<vkc::pui::Panel>> panels_;
    // Counts taken at the end of SetUp(); TearDown() expects to find the same numbers again.
    win32sim::LiveGdiObjects gdiAtStart_;
    size_t contextsAtStart_ = 0;
};

// ---- drawing

TEST_F(CustomWidgetTest, DrawingOperationsColourTheExpectedPixels) {
    // Points are in the control's own coordinates, within its 60 x 40 picture. Those in `red` must
    // match kRed exactly, while those in `notRed` may have whatever other colour the background or
    // smoothing gives.
    struct Case {
        const char* name;
        std::function<void(CustomWidget&)> draw;
        std::vector<POINT> red;
        std::vector<POINT> notRed;
    };
    // Rect takes x, y, width and height, so Rect(2, 2, 10, 5) covers columns 2 to 11 and rows 2 to
    // 6: (11, 6) is its last pixel, while (12, 2) and (2, 7) are just outside. For the line, GDI's
    // LineTo leaves out the end pixel, so red at (10, 0) shows that the widget adds it.
    const std::vector<Case> cases = {
        {"line: both ends drawn",
         [](CustomWidget& w) { w.drawLine(Point(0, 0), Point(10, 0)); },
         {{0, 0}, {1, 0}, {5, 0}, {9, 0}, {10, 0}},
         {{11, 0}, {0, 1}}},
        {"frame: a border inside the rectangle",
         [](CustomWidget& w) { w.drawRect(Rect(2, 2, 10, 5), false); },
         {{2, 2}, {11, 2}, {2, 6}, {11, 6}},
         {{3, 3}, {12, 2}, {2, 7}, {1, 2}}},
        {"filled rectangle",
         [](CustomWidget& w) { w.drawRect(Rect(2, 2, 10, 5), true); },
         {{2, 2}, {3, 3}, {11, 6}},
         {{12, 2}, {2, 7}}},
        {"ellipse outline", [](CustomWidget& w) { w.drawEllipse(Rect(0, 0, 20, 10), false); }, {}, {{10, 5}}},
        {"filled ellipse", [](CustomWidget& w) { w.drawEllipse(Rect(0, 0, 20, 10), true); }, {{10, 5}}, {{0, 0}}},
        {"filled polygon",
         [](CustomWidget& w) {
             // A square with corners at 0 and 20. The outside samples lie at 22, which leaves the
             // pixels right at the edge undecided.
             const Point points[] = {Point(0, 0), Point(20, 0), Point(20, 20), Point(0, 20)};
             w.drawPolygon(points, 4, true);
         },
         {{10, 10}, {1, 1}},
         {{22, 10}, {10, 22}}},
    };
    // Each case gets a fresh widget through drawing(), so ink from one can't satisfy the next. The
    // trace puts the case name in front of a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const win32sim::Image picture = drawing(c.draw);
        for (const POINT& p : c.red)
            EXPECT_EQ(picture.pixel(p.x, p.y), kRed) << "(" << p.x << ", " << p.y << ")";
        for (const POINT& p : c.notRed)
            EXPECT_NE(picture.pixel(p.x, p.y), kRed) << "(" << p.x << ", " << p.y << ")";
    }
}

TEST_F(CustomWidgetTest, AnEllipseOutlineIsInkedOnlyAroundItsEdge) {
    // The ellipse has its centre at (10, 5) and half-axes of 10 and 5. The corner (5, 3) of the
    // inner rectangle gives 0.25 + 0.16 = 0.41, well below 1, so that rectangle is clear of the
    // outline and any red there would mean a fill.
    const win32sim::Image picture = drawing([](CustomWidget& w) { w.drawEllipse(Rect(0, 0, 20, 10), false); });
    const auto red = [](COLORREF c) { return c == kRed; };
    EXPECT_GT(picture.inkCount(RECT{0, 0, 20, 10}, red), 0u);
    EXPECT_EQ(picture.inkCount(RECT{5, 3, 15, 7}, red), 0u) << "not filled inside";
    EXPECT_EQ(picture.inkCount(RECT{21, 0, 60, 40}, red), 0u);
}

// Compares whole pictures instead of chosen pixels. That suits operations whose exact shape is
// hard to state, such as rounded corners and text, but which must equal, or differ from, another
// drawing.
TEST_F(CustomWidgetTest, DrawingsThatMustMatchOrDifferDoSo) {
    const Point open[] = {Point(2, 2), Point(30, 4), Point(25, 30), Point(4, 20)};
    // Returns a draw function for one radius. The radius is captured by value because the returned
    // lambda outlives this call.
    const auto roundedBy = [](double radius) {
        return [radius](CustomWidget& w) { w.drawRoundedRect(Rect(0, 0, 20, 10), radius, true); };
    };
    // The baseline for operations that must leave no mark: drawing() still sets red for it, so the
    // two pictures differ only by the operation itself.
    const auto nothing = [](CustomWidget&) {};
    struct Case {
        const char* name;
        std::function<void(CustomWidget&)> first;
        std::function<void(CustomWidget&)> second;
        bool same;
    };
    // Cases come in pairs where a match alone would prove little. In a 20 x 10 rectangle a radius
    // of 8 is cut to 5, so 8 and 5 match, and 4 must differ to show that the radius counts at all.
    // Likewise size 12.9 equals 12, while 20 has to look different.
    const std::vector<Case> cases = {
        {"radius held to half the height", roundedBy(8), roundedBy(5), true},
        {"a smaller radius shows", roundedBy(8), roundedBy(4), false},
        {"an open polygon is its segments", [&](CustomWidget& w) { w.drawPolygon(open, 4, false); },
         [&](CustomWidget& w) {
             // Four points make three segments: 0-1, 1-2 and 2-3.
             for (int i = 0; i < 3; ++i)
                 w.drawLine(open[i], open[i + 1]);
         },
         true},
        {"an open polygon is left open", [&](CustomWidget& w) { w.drawPolygon(open, 4, false); },
         [&](CustomWidget& w) {
             // The modulo adds the closing segment from point 3 back to point 0. An unfilled
             // polygon must lack it, so the pictures have to differ.
             for (int i = 0; i < 4; ++i)
                 w.drawLine(open[i], open[(i + 1) % 4]);
         },
         false},
        {"a polygon of one point", [&](CustomWidget& w) { w.drawPolygon(open, 1, false); }, nothing, true},
        {"a filled polygon of no points", [&](CustomWidget& w) { w.drawPolygon(open, 0, true); }, nothing, true},
        {"picture 0", [](CustomWidget& w) { w.drawImage(Point(3, 4), 0, 1.0); }, nothing, true},
        {"a picture the plug-in lacks", [](CustomWidget& w) { w.drawImage(Point(3, 4), kMissingId, 1.0); }, nothing,
         true},
        {"no text", [](CustomWidget& w) { w.drawText(Point(2, 2), "", nullptr, 12); }, nothing, true},
        {"text size truncated", [](CustomWidget& w) { w.drawText(Point(2, 2), "Hg", nullptr, 12.9); },
         [](CustomWidget& w) { w.drawText(Point(2, 2), "Hg", nullptr, 12); }, true},
        {"text size matters", [](CustomWidget& w) { w.drawText(Point(2, 2), "Hg", nullptr, 12); },
         [](CustomWidget& w) { w.drawText(Point(2, 2), "Hg", nullptr, 20); }, false},
    };
    // Both drawings of a pair come from separate widgets of the same size and place, so the
    // operations are the only thing that can set them apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const win32sim::Image first = drawing(c.first);
        const win32sim::Image second = drawing(c.second);
        // Guards the comparison below: two empty pictures would also be equal. 60 is the width of
        // the widget that drawing() makes.
        ASSERT_EQ(first.width(), 60);
        EXPECT_EQ(first.pixels() == second.pixels(), c.same);
    }
}

TEST_F(CustomWidgetTest, APictureIsDrawnAtItsOwnSizeFromThePoint) {
    const win32sim::Image plain = drawing([](CustomWidget&) {});
    // The picture is 4 x 3, so from (3, 4) it fills columns 3 to 6 and rows 4 to 6, and its yellow
    // corner lands at (3 + 3, 4 + 2) = (6, 6). The last argument of 7.5 must not change that.
    const win32sim::Image picture = drawing([](CustomWidget& w) { w.drawImage(Point(3, 4), kPictureId, 7.5); });
    EXPECT_EQ(picture.pixel(3, 4), RGB(0, 255, 0));
    EXPECT_EQ(picture.pixel(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(picture.pixel(6, 6), RGB(255, 255, 0)) << "the last pixel, unscaled";
    // One pixel beyond each side: left, above, right and below. They are compared with an empty
    // drawing, so the test doesn't need to know the background colour.
    for (const POINT& p : {POINT{2, 4}, POINT{3, 3}, POINT{7, 4}, POINT{3, 7}})
        EXPECT_EQ(picture.pixel(p.x, p.y), plain.pixel(p.x, p.y)) << "(" << p.x << ", " << p.y << ")";
}

TEST_F(CustomWidgetTest, TextIsDrawnInTheFamilyTheHostNamesForTheFont) {
    const HostFontKey key = host.addFont("DejaVu Serif Bold", "DejaVu Serif", "Bold");
    // The reference obtained here is given back with releaseFontRef() at the end, after the last
    // drawing that uses the font.
    vkc::aip::Font* font = vkc::aip::Font::fromKey(key);
    ASSERT_NE(font, nullptr);
    // Logging starts after the font has been looked up, so the host calls made by that lookup
    // aren't counted among those of the drawing.
    host.setCallLogEnabled(true);
    host.clearCallLog();
    const win32sim::Image plain = drawing([](CustomWidget&) {});
    const win32sim::Image text = drawing([font](CustomWidget& w) { w.drawText(Point(2, 2), "Hi", font, 12); });
    // Takes the background from the empty drawing and counts every differing pixel as ink, which
    // also catches smoothed glyph edges that aren't pure red.
    const auto ink = differsFrom(plain.pixel(0, 0));
    EXPECT_GT(text.inkCount(RECT{2, 2, 60, 40}, ink), 0u);
    EXPECT_EQ(text.inkCount(RECT{0, 0, 60, 2}, ink), 0u) << "nothing above the point";
    EXPECT_EQ(text.inkCount(RECT{0, 0, 2, 40}, ink), 0u) << "nothing left of the point";

    // Picks one entry of the font suite out of the log. Exactly one such call is expected over
    // both drawings, and it must carry the key of the font that was passed in.
    std::vector<hostsim::HostCall> asked;
    for (const hostsim::HostCall& call : host.callLog())
        if (call.suite == "AI Font Suite" && call.entry == 48)
            asked.push_back(call);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].args.size(), 2u);
    EXPECT_EQ(asked[0].args[0], hostsim::HostArg(key));
    EXPECT_EQ(asked[0].args[1], hostsim::HostArg(4095));

    // The face is the family: a serif font draws differently from the default face.
    const win32sim::Image fallback = drawing([](CustomWidget& w) { w.drawText(Point(2, 2), "Hi", nullptr, 12); });
    EXPECT_NE(text.pixels(), fallback.pixels());
    vkc::aip::releaseFontRef(font);
}

// Drawing operations have an effect only during a real paint. The first half calls them directly
// and through onDraw() and expects an unchanged picture; the second runs the same operations in a
// paint and counts the drawing objects.
TEST_F(CustomWidgetTest, OutsideThePaintDrawingChangesNothingAndLeaksNothing) {
    const vkc::aip::Point triangle[] = {Point(0, 0), Point(20, 0), Point(10, 20)};
    // One function for both halves, so what has no effect outside a paint is exactly what gets
    // drawn and counted inside one. A new drawing operation belongs in this list.
    const auto everything = [&](CustomWidget& w) {
        w.setColor(vkc::aip::Color(1, 0, 0, 1));
        w.drawLine(Point(0, 0), Point(30, 30));
        w.drawRect(Rect(2, 2, 20, 10), true);
        w.drawRect(Rect(2, 2, 20, 10), false);
        w.drawRoundedRect(Rect(0, 0, 30, 20), 6, true);
        w.drawEllipse(Rect(0, 0, 20, 10), true);
        w.drawEllipse(Rect(0, 0, 20, 10), false);
        w.drawPolygon(triangle, 3, true);
        w.drawPolygon(triangle, 3, false);
        w.drawImage(Point(3, 4), kPictureId, 0);
        w.drawText(Point(2, 2), "Hi", nullptr, 12);
    };
    const win32sim::Image plain = drawing([](CustomWidget&) {});

    CustomWidget* widget = addWidget();
    render(widget);
    everything(*widget);
    // Installed after the widget's first paint and without invalidating it. A repaint before the
    // picture is read would run this callback with effect and turn the picture red, so don't
    // invalidate the widget here.
    widget->setDrawCallback(new Does([&] { everything(*widget); }));
    EXPECT_TRUE(widget->onDraw()) << "the hook runs the callback";
    // Covers both attempts at once: the direct call and the one made through onDraw().
    EXPECT_EQ(render(widget).pixels(), plain.pixels()) << "neither outside a callback nor from the hook";
    destroy(widget);

    // Every drawing object goes before the operation returns.
    render();
    // Counts are taken after a fresh render and compared after drawing() has destroyed its widget,
    // so just the operations in between can change them. Fonts are included because TearDown()
    // doesn't check them.
    const win32sim::LiveGdiObjects before = win32sim::liveGdiObjects();
    const size_t fonts = win32sim::liveFonts();
    const size_t contexts = win32sim::liveDeviceContexts();
    const win32sim::Image drawn = drawing(everything);
    // Shows that the operations really drew this time; otherwise the unchanged counts below would
    // prove nothing.
    EXPECT_NE(drawn.pixels(), plain.pixels());
    const win32sim::LiveGdiObjects after = win32sim::liveGdiObjects();
    EXPECT_EQ(after.brushes, before.brushes);
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.bitmaps, before.bitmaps);
    EXPECT_EQ(win32sim::liveFonts(), fonts);
    EXPECT_EQ(win32sim::liveDeviceContexts(), contexts);
}

// ---- callbacks

// What a mouse callback saw while it ran.
struct Seen {
    // The -1 defaults can't be mistaken for a reading: the context depth is 0 outside a callback
    // and 1 inside, so -1 means that the callback didn't run.
    int runs = 0;
    int depth = -1;
    bool recorded = false;
    int32_t state = -1;
    Point down;
    Point current;
};

// The six mouse callbacks of `widget`, each noting in `seen` (by kind) what it saw.
void watchMouse(CustomWidget* widget, std::map<std::string, Seen>& seen, hostsim::Host& host) {
    // Ties a callback's setter to the plug-in global that should name the widget while that
    // callback runs. `record` points to a member function that returns a reference to that global.
    struct Kind {
        const char* name;
        void (CustomWidget::*set)(vkc::core::Callback*);
        vkc::pui::Widget*& (vkc::pui::__PluginGlobals::*record)();
    };
    const Kind kinds[] = {
        {"enter", &CustomWidget::setMouseEnterCallback, &vkc::pui::__PluginGlobals::mouseEnterWidget},
        {"move", &CustomWidget::setMouseMoveCallback, &vkc::pui::__PluginGlobals::mouseMoveWidget},
        {"leave", &CustomWidget::setMouseLeaveCallback, &vkc::pui::__PluginGlobals::mouseLeaveWidget},
        {"down", &CustomWidget::setMouseDownCallback, &vkc::pui::__PluginGlobals::mouseDownWidget},
        {"drag", &CustomWidget::setMouseDragCallback, &vkc::pui::__PluginGlobals::mouseDragWidget},
        {"up", &CustomWidget::setMouseUpCallback, &vkc::pui::__PluginGlobals::mouseUpWidget},
    };
    // Installs one callback per kind, so a mix-up between two kinds shows as a wrong count or a
    // wrong recorded widget under the kind's own name.
    for (const Kind& kind : kinds) {
        // Creates the entry and keeps its address. Elements of a std::map stay where they are when
        // others are inserted, so the pointer survives the later rounds of this loop.
        Seen* mine = &seen[kind.name];
        (widget->*kind.set)(new Does([widget, mine, record = kind.record, &host] {
            ++mine->runs;
            mine->depth = host.contextDepth();
            // The global is read while the callback is running, because the claim is about what it
            // holds during the call.
            mine->recorded = (vkc::pui::__uiGlobals()->*record)() == widget;
            mine->state = widget->clickOrDragState();
            // eventInfo() fills three outputs. The frame isn't noted, so a local takes it.
            vkc::aip::Rect frame;
            widget->eventInfo(mine->down, mine->current, frame);
        }));
    }
}

TEST_F(CustomWidgetTest, RealInputRunsEachMouseCallbackOnceInTheHostContext) {
    // The input below is arranged so that each kind occurs once: entering at (5, 5), moving to (6,
    // 5), pressing there, dragging to (12, 9), releasing, and a click elsewhere in the view for
    // the leave.
    CustomWidget* widget = addWidget();
    std::map<std::string, Seen> seen;
    watchMouse(widget, seen, host);

    ASSERT_TRUE(moveTo(widget, POINT{5, 5}));
    ASSERT_TRUE(moveTo(widget, POINT{6, 5}));
    // The simulated button acts at the last position moved to. Pumping afterwards lets the widget
    // handle the press before the next move, which would otherwise not count as a drag.
    win32sim::mouseDown();
    win32sim::pumpMessages();
    ASSERT_TRUE(moveTo(widget, POINT{12, 9}));
    win32sim::mouseUp();
    win32sim::pumpMessages();
    ASSERT_TRUE(clickView(POINT{300, 200}));

    for (const char* kind : {"enter", "move", "down", "drag", "up", "leave"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(seen[kind].runs, 1);
        EXPECT_EQ(seen[kind].depth, 1);
        EXPECT_TRUE(seen[kind].recorded);
    }
    // The press happened at the second position, so 6 is expected here and not the 5 of the
    // entering move.
    EXPECT_EQ(seen["down"].down.x, 6);
    EXPECT_EQ(seen["drag"].current.x, 12);
    EXPECT_EQ(seen["drag"].current.y, 9);
    // The up callback still sees the state of the press it ends, which is how it can tell a drag
    // from a click.
    EXPECT_EQ(seen["up"].state, vkc::pui::CustomEventsWidget::kDrag);
    // Each entry into the host context was matched by an exit, so the depth is back to its resting
    // value.
    EXPECT_EQ(host.contextDepth(), 0);
}

TEST_F(CustomWidgetTest, AClickAndADragAreToldApartInTheUpCallback) {
    struct Case {
        const char* name;
        bool moves;
        int32_t state;
        int drags;
    };
    const Case cases[] = {
        {"press and release at one point", false, vkc::pui::CustomEventsWidget::kClick, 0},
        {"press, move, release", true, vkc::pui::CustomEventsWidget::kDrag, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own widget and record, so the state of one press can't carry over into
        // the next.
        CustomWidget* widget = addWidget();
        std::map<std::string, Seen> seen;
        watchMouse(widget, seen, host);
        ASSERT_TRUE(moveTo(widget, POINT{10, 10}));
        win32sim::mouseDown();
        win32sim::pumpMessages();
        if (c.moves) {
            // A single move from (10, 10) to (20, 15) with the button held: enough to turn the
            // press into a drag and to run the drag callback once.
            ASSERT_TRUE(moveTo(widget, POINT{20, 15}));
        }
        win32sim::mouseUp();
        win32sim::pumpMessages();
        EXPECT_EQ(seen["up"].runs, 1);
        EXPECT_EQ(seen["up"].state, c.state);
        EXPECT_EQ(seen["drag"].runs, c.drags);
        destroy(widget);
    }
}

TEST_F(CustomWidgetTest, CallbacksRunOnADisabledWidgetAndNeverReenterThemselves) {
    // Calls the widget's methods directly, because Windows sends no mouse input to a disabled
    // window.
    CustomWidget* widget = addWidget();
    widget->setEnabled(false);
    std::map<std::string, Seen> seen;
    watchMouse(widget, seen, host);
    int enters = 0;
    bool again = true;
    // Takes the place of the enter callback installed by watchMouse(), which is why "enter" is
    // missing from the loop below. `again` starts out true, so only the nested call can make it
    // false.
    widget->setMouseEnterCallback(new Does([&] {
        ++enters;
        again = widget->fireMouseEnter();
    }));

    EXPECT_TRUE(widget->fireMouseEnter());
    // The same method serves two callbacks: a move between press and release runs the drag
    // callback, and one after the release runs the move callback. With this order each of them
    // runs once.
    widget->mouseDown(Point(3, 4), 0);
    widget->mouseMove(Point(8, 4), 0);
    widget->mouseUp(0);
    widget->mouseMove(Point(9, 4), 0);
    EXPECT_TRUE(widget->fireMouseLeave());

    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(again) << "an enter fired from its own callback runs nothing";
    for (const char* kind : {"leave", "down", "drag", "up", "move"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(seen[kind].runs, 1);
        EXPECT_EQ(seen[kind].depth, 1);
        EXPECT_TRUE(seen[kind].recorded);
    }
}

// A callback that invalidates its own widget and forces the update could recurse without end. The
// count shows that each outer paint runs it exactly once.
TEST_F(CustomWidgetTest, ADrawCallbackThatInvalidatesRunsOncePerPaint) {
    int runs = 0;
    int depth = -1;
    bool recorded = false;
    // Built by hand so that the callback is there for the paint inside add().
    auto made = std::make_unique<CustomWidget>(Rect(20, 30, 60, 40));
    CustomWidget* widget = made.get();
    widget->setDrawCallback(new Does([&] {
        ++runs;
        depth = host.contextDepth();
        recorded = vkc::pui::__uiGlobals()->drawingWidget() == widget;
        widget->invalidate();
        // UpdateWindow() delivers a pending paint at once instead of leaving it to the message
        // loop, so a nested paint would happen right here, inside the callback.
        UpdateWindow(hwndOf(widget));
    }));
    add(std::move(made));
    EXPECT_EQ(runs, 1) << "the first paint";
    // Starts at 2 because add() accounted for the first run. After each forced paint the total
    // must equal the number of paints so far.
    for (int paint = 2; paint <= 3; ++paint) {
        SCOPED_TRACE(paint);
        widget->invalidate();
        UpdateWindow(hwndOf(widget));
        EXPECT_EQ(runs, paint);
    }
    EXPECT_EQ(depth, 1);
    EXPECT_TRUE(recorded);
}

TEST_F(CustomWidgetTest, TheBackgroundIsTheInterfaceColourOfItsWindowOrLeftAlone) {
    // `element` is the theme colour expected as the background. The "off" case has none to match
    // and leaves it at 0, which its branch doesn't read.
    struct Case {
        const char* name;
        int windowType;
        bool drawsBackground;
        int element;
    };
    const Case cases[] = {
        {"host panel", vkc::pui::kHostPanelWindow, true, 10},
        {"modal dialog", vkc::pui::kModalDialogWindow, true, 20},
        {"off", vkc::pui::kHostPanelWindow, false, 0},
    };
    // Panels and dialogs in different greys, so each fill tells whose colour it is.
    host.setThemeColor(true, 10, HostThemeColor{0.2f, 0.4f, 0.6f, 1.0f});
    host.setThemeColor(true, 20, HostThemeColor{0.7f, 0.3f, 0.1f, 1.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new window becomes the current one, so the widget added below lands in a window of
        // the type under test.
        ASSERT_NE(makeWindow(c.windowType), nullptr);
        auto made = std::make_unique<CustomWidget>(Rect(20, 30, 60, 40));
        made->setDrawsBackground(c.drawsBackground);
        CustomWidget* widget = add(std::move(made));
        // Samples (30, 20), the middle of the 60 x 40 control, well away from its edges.
        const COLORREF corner = render(widget).pixel(30, 20);
        if (c.drawsBackground) {
            EXPECT_EQ(corner, themeColorRef(c.element, 10));
        } else {
            // With the background switched off, the pixel must match neither theme colour,
            // whichever window type it might have been taken from.
            EXPECT_NE(corner, themeColorRef(10, 10));
            EXPECT_NE(corner, themeColorRef(20, 10));
        }
    }
}

TEST_F(CustomWidgetTest, DroppedTextReachesTheDropCallbackOnly) {
    CustomWidget* widget = addWidget();
    widget->setDroppable(true);
    std::vector<std::string> dropped;
    // The text has to be copied inside the callback: once the drop is over, droppedText() is empty
    // again, as the last check shows.
    widget->setDropCallback(new Does([&] { dropped.push_back(widget->droppedText()); }));
    // The text has letters outside ASCII and is offered as Unicode text, so it must come back in
    // the encoding of the source literal without loss.
    const win32sim::DragIntoResult result =
        win32sim::dragInto(hwndOf(widget), POINT{5, 6}, {win32sim::unicodeText("Grüße")});
    EXPECT_TRUE(result.dropCalled);
    EXPECT_EQ(dropped, (std::vector<std::string>{"Grüße"}));
    EXPECT_EQ(widget->droppedText(), "");
}

// ---- copies

TEST_F(CustomWidgetTest, ACopyHasItsOwnCallbacksAndTheFlagsOfANewWidget) {
    // The four flags below are set to the opposite of what a new widget has, so a copy that took
    // them over would fail. Text and frame, in contrast, must be carried over.
    auto source = std::make_unique<CustomWidget>(Rect(5, 6, 70, 30));
    source->setText("surface");
    source->setDrawsBackground(false);
    source->setTakesFocusOnClick(false);
    source->setDraggable(true);
    source->setDroppable(true);
    std::vector<std::string> ran;
    // Lambdas, not member pointers: the slots live in different bases of the widget.
    using Setter = std::function<void(CustomWidget&, vkc::core::Callback*)>;
    using Getter = std::function<vkc::core::Callback*(const CustomWidget&)>;
    // A new callback slot belongs in this list; both loops below then cover it. Each entry holds
    // the setter and the getter of the same slot, so a callback that ends up in the wrong slot of
    // the copy reports the wrong name.
    const std::vector<std::tuple<std::string, Setter, Getter>> slots = {
        {"enter", [](CustomWidget& w, vkc::core::Callback* c) { w.setMouseEnterCallback(c); },
         [](const CustomWidget& w) { return w.mouseEnterCallback(); }},
        {"move", [](CustomWidget& w, vkc::core::Callback* c) { w.setMouseMoveCallback(c); },
         [](const CustomWidget& w) { return w.mouseMoveCallback(); }},
        {"leave", [](CustomWidget& w, vkc::core::Callback* c) { w.setMouseLeaveCallback(c); },
         [](const CustomWidget& w) { return w.mouseLeaveCallback(); }},
        {"down", [](CustomWidget& w, vkc::core::Callback* c) { w.setMouseDownCallback(c); },
         [](const CustomWidget& w) { return w.mouseDownCallback(); }},
        {"drag", [](CustomWidget& w, vkc::core::Callback* c) { w.setMouseDragCallback(c); },
         [](const CustomWidget& w) { return w.mouseDragCallback(); }},
        {"up", [](CustomWidget& w, vkc::core::Callback* c) { w.setMouseUpCallback(c); },
         [](const CustomWidget& w) { return w.mouseUpCallback(); }},
        {"draw", [](CustomWidget& w, vkc::core::Callback* c) { w.setDrawCallback(c); },
         [](const CustomWidget& w) { return w.drawCallback(); }},
        {"drop", [](CustomWidget& w, vkc::core::Callback* c) { w.setDropCallback(c); },
         [](const CustomWidget& w) { return w.dropCallback(); }},
    };
    // `name = name` makes a separate copy for each callback. Structured bindings can't be captured
    // directly before C++20, and a reference would point into the list.
    for (const auto& [name, set, get] : slots)
        set(*source, new Does([&ran, name = name] { ran.push_back(name); }));

    // clone() returns a new widget that the caller owns, and the cast checks that it is a custom
    // widget and not just some base.
    std::unique_ptr<CustomWidget> copy(dynamic_cast<CustomWidget*>(source->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->controlID(), source->controlID());
    EXPECT_EQ(copy->type(), vkc::pui::kCustomWidget);
    EXPECT_EQ(copy->text(), "surface");
    EXPECT_EQ(copy->frame().origin.x, 5);
    EXPECT_EQ(copy->frame().size.width, 70);
    EXPECT_TRUE(copy->drawsBackground());
    EXPECT_TRUE(copy->takesFocusOnClick());
    EXPECT_FALSE(copy->isDraggable());
    EXPECT_FALSE(copy->isDroppable());
    EXPECT_TRUE(copy->customEventsEnabled());
    for (const auto& [name, set, get] : slots) {
        SCOPED_TRACE(name);
        vkc::core::Callback* mine = get(*copy);
        ASSERT_NE(mine, nullptr);
        EXPECT_NE(mine, get(*source));
        // Emptied before each call, so the list must hold exactly the one name of the slot just
        // run.
        ran.clear();
        mine->execute();
        EXPECT_EQ(ran, std::vector<std::string>{name}) << "the clone runs the same target";
    }
}

// Copying the state must not look like input: the target ends up hovering and in mid-drag, yet
// none of its own callbacks has run.
TEST_F(CustomWidgetTest, ACopyOfTheMouseStateMatchesItsSourceWithoutRunningHooks) {
    CustomWidget* source = addWidget();
    CustomWidget* other = addWidget();
    int hooks = 0;
    for (auto set : {&CustomWidget::setMouseDownCallback, &CustomWidget::setMouseMoveCallback,
                     &CustomWidget::setMouseDragCallback, &CustomWidget::setMouseUpCallback})
        (other->*set)(new Does([&] { ++hooks; }));
    // Brings the source into a drag. The press at (4, 5) fixes the down point, and the move to (9,
    // 7) replaces the current point and the modifiers, so 4 is expected below and not the 1 of the
    // press.
    source->setHovering(true);
    source->mouseDown(Point(4, 5), 1);
    source->mouseMove(Point(9, 7), 4);
    // Set to the opposite of the source, so the true found below must have come from the copy.
    other->setCustomEventsEnabled(false);

    other->copyMouseStateFrom(*source);
    EXPECT_EQ(hooks, 0);
    EXPECT_TRUE(other->customEventsEnabled());
    EXPECT_TRUE(other->isTracking());
    EXPECT_TRUE(other->isHovering());
    EXPECT_EQ(other->clickOrDragState(), vkc::pui::CustomEventsWidget::kDrag);
    EXPECT_EQ(other->modifiers(), 4);
    EXPECT_EQ(other->downPoint().x, 4);
    EXPECT_EQ(other->downPoint().y, 5);
    EXPECT_EQ(other->currentPoint().x, 9);
    EXPECT_EQ(other->currentPoint().y, 7);

    // And back to rest: a finished press copies as not tracking.
    source->mouseUp(0);
    source->setHovering(false);
    other->copyMouseStateFrom(*source);
    EXPECT_FALSE(other->isTracking());
    EXPECT_FALSE(other->isHovering());
    EXPECT_EQ(other->modifiers(), 0);
}

// ---- pop-up

TEST_F(CustomWidgetTest, ThePopUpOpensAtThePointFromTheControlsCorner) {
    CustomWidget* widget = addWidget();
    widget->setPopupPanel(makeContent(Size(120, 80)));
    // Move the host window so that the control's top-left lands at (300, 400) on the screen.
    const RECT control = screenRect(hwndOf(widget));
    const RECT outer = screenRect(hostWindow());
    SetWindowPos(hostWindow(), nullptr, outer.left + 300 - control.left, outer.top + 400 - control.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    // Checked before the pop-up opens, because the expected positions below are worked out from
    // exactly this corner.
    ASSERT_EQ(screenRect(hwndOf(widget)).left, 300);
    ASSERT_EQ(screenRect(hwndOf(widget)).top, 400);

    widget->showPopup(Point(10, 20));
    BorderlessPanel* popup = widget->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->isModal());
    EXPECT_EQ(popup->content(), widget->popupPanel());
    // Horizontally the pop-up starts at 300 + 10 = 310. Vertically it is expected 8 pixels below
    // the point, at 400 + 20 + 8 = 428. Its outer size exceeds the 120 x 80 content by 6 in each
    // direction.
    const RECT placed = screenRect(dialogOf(popup));
    EXPECT_EQ(placed.left, 310);
    EXPECT_EQ(placed.top, 428);
    EXPECT_EQ(placed.right - placed.left, 126);
    EXPECT_EQ(placed.bottom - placed.top, 86);
}

TEST_F(CustomWidgetTest, InAModalDialogThePopUpRunsModally) {
    makeWindow(vkc::pui::kModalDialogWindow);
    CustomWidget* widget = addWidget();
    widget->setPopupPanel(makeContent());
    // Marks the plug-in as being in a modal state before the pop-up opens. It is reset right after
    // showPopup(), ahead of the checks, so an assertion that ends the test can't leave it set.
    ui().modal = true;
    SetActiveWindow(hostWindow());
    win32sim::pumpMessages();
    bool shownInLoop = false;
    // showPopup() doesn't return until the modal loop ends, so this hook is the place to look at
    // the open pop-up. It notes what it saw and then presses Escape, without which the loop would
    // go on.
    win32sim::onModal([&](HWND loop) {
        shownInLoop = dialogOf(widget->popup()) == loop && widget->popup()->isVisible();
        win32sim::pressKey(VK_ESCAPE);
        return true;
    });
    widget->showPopup(Point(0, 0));
    ui().modal = false;
    EXPECT_TRUE(shownInLoop);
    // Ending the loop closes the pop-up but doesn't discard it, so the widget still has it to ask.
    ASSERT_NE(widget->popup(), nullptr);
    EXPECT_TRUE(widget->popup()->isModal());
}

TEST_F(CustomWidgetTest, WithoutANativeControlShowPopupDoesNothing) {
    // Not added to a window, so it has no native control and thus no corner from which to place a
    // pop-up. The size of the global list shows that no panel was created and left behind either.
    CustomWidget detached(Rect(0, 0, 40, 20));
    detached.setPopupPanel(makeContent());
    const size_t panels = ui().borderlessPanels.size();
    detached.showPopup(Point(10, 20));
    EXPECT_EQ(detached.popup(), nullptr);
    EXPECT_EQ(ui().borderlessPanels.size(), panels);
}

TEST_F(CustomWidgetTest, ReplacingThePanelDiscardsThePopUpAndTheSamePanelKeepsIt) {
    CustomWidget* widget = addWidget();
    vkc::pui::Panel* first = makeContent();
    vkc::pui::Panel* second = makeContent(Size(60, 30));
    widget->setPopupPanel(first);
    widget->showPopup(Point(0, 0));
    BorderlessPanel* popup = widget->popup();
    ASSERT_NE(popup, nullptr);
    // The serial is kept because a pointer alone can't identify a pop-up: after a delete, a new
    // one may get the same address. Pointer and serial together tell whether this very pop-up is
    // alive.
    const uint64_t serial = popup->serial();

    widget->setPopupPanel(first);
    EXPECT_EQ(widget->popup(), popup) << "the same panel keeps the pop-up";
    EXPECT_TRUE(vkc::pui::isLiveBorderlessPanel(popup, serial));

    widget->setPopupPanel(second);
    EXPECT_EQ(widget->popup(), nullptr);
    EXPECT_FALSE(vkc::pui::isLiveBorderlessPanel(popup, serial)) << "discarded";
    EXPECT_EQ(widget->popupPanel(), second);

    // The replaced panel doesn't open by itself; the next showPopup() builds a new pop-up around
    // it, recognised by its different serial.
    widget->showPopup(Point(0, 0));
    ASSERT_NE(widget->popup(), nullptr);
    EXPECT_NE(widget->popup()->serial(), serial) << "a new one";
    EXPECT_EQ(widget->popup()->content(), second);

    // A null panel unlinks the content and discards the pop-up in one step, so the global list
    // ends up empty.
    widget->setPopupPanel(nullptr);
    EXPECT_EQ(widget->popup(), nullptr);
    EXPECT_EQ(widget->popupPanel(), nullptr);
    EXPECT_TRUE(ui().borderlessPanels.isEmpty());
}

// After preShutdown() the widget still has a record of a pop-up that no longer exists. Each case
// then takes a path that would normally discard it, and none of them may delete it a second time.
TEST_F(CustomWidgetTest, APopUpDeletedByPreShutdownIsOnlyForgotten) {
    struct Case {
        const char* name;
        std::function<void(CustomWidget*)> after;
    };
    const Case cases[] = {
        {"another panel", [this](CustomWidget* w) { w->setPopupPanel(makeContent()); }},
        {"no panel", [](CustomWidget* w) { w->setPopupPanel(nullptr); }},
        {"the widget destroyed", [this](CustomWidget* w) { destroy(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomWidget* widget = addWidget();
        widget->setPopupPanel(makeContent());
        widget->showPopup(Point(0, 0));
        ASSERT_NE(widget->popup(), nullptr);
        preShutdown();
        c.after(widget);
        EXPECT_TRUE(ui().borderlessPanels.isEmpty());
    }
}

TEST_F(CustomWidgetTest, DestroyingTheWidgetHidesAndDeletesItsPopUp) {
    CustomWidget* widget = addWidget();
    widget->setPopupPanel(makeContent());
    widget->showPopup(Point(0, 0));
    BorderlessPanel* popup = widget->popup();
    ASSERT_NE(popup, nullptr);
    // The window handle is read first, because the panel object is gone after destroy() and can't
    // be asked any more.
    const HWND shown = dialogOf(popup);
    ASSERT_TRUE(IsWindowVisible(shown));
    destroy(widget);
    EXPECT_TRUE(ui().borderlessPanels.isEmpty());
    // Holds whether the window no longer exists or is merely hidden; what matters is that nothing
    // stays visible.
    EXPECT_FALSE(IsWindow(shown) && IsWindowVisible(shown));
}

// ---- the public handle

using Handle = vkc::core::CustomWidget;

TEST_F(CustomWidgetTest, AnEmptyHandleAnswersNeutralValuesAndDoesNothing) {
    // A default handle has no widget behind it. The setters run first and the getters afterwards,
    // so a value kept in the handle itself would show up as an answer that isn't neutral.
    Handle empty;
    const DeletionProbe probe([] {}, std::make_shared<int>(0));
    const vkc::core::ImageIDs icons;
    vkc::core::Panel panel("Content", vkc::core::Size(100, 50), false, false, icons);
    empty.invalidate();
    empty.setMouseEnterCallback(probe);
    empty.setMouseMoveCallback(probe);
    empty.setMouseLeaveCallback(probe);
    empty.setMouseDownCallback(probe);
    empty.setMouseDragCallback(probe);
    empty.setMouseUpCallback(probe);
    empty.setDragOverCallback(probe);
    empty.setDropCallback(probe);
    empty.setDrawCallback(probe);
    empty.setTakesFocusOnClick(true);
    empty.setDraggable(true);
    empty.setDragData("data");
    empty.setDroppable(true);
    empty.setDrawsBackground(true);
    empty.setPopupPanel(panel);
    empty.clearPopupPanel();
    empty.showPopup(vkc::core::Point(1, 2));
    empty.setColor(vkc::core::Color());
    empty.drawLine(vkc::core::Point(0, 0), vkc::core::Point(1, 1));
    empty.drawRect(vkc::core::Rect(0, 0, 5, 5), true);
    empty.drawRoundedRect(vkc::core::Rect(0, 0, 5, 5), 2, true);
    empty.drawEllipse(vkc::core::Rect(0, 0, 5, 5), true);
    empty.drawPolygon({vkc::core::Point(0, 0), vkc::core::Point(3, 3)}, true);
    empty.drawImage(vkc::core::Point(0, 0), kPictureId, 0);
    empty.drawText(vkc::core::Point(0, 0), "x", vkc::core::wrapFont(nullptr), 12);

    // Given recognisable values on purpose: when mouseEventInfo() returns false it must leave both
    // outputs as they were.
    vkc::core::Point down(7, 8);
    vkc::core::Point current(9, 10);
    EXPECT_FALSE(empty.mouseEventInfo(down, current));
    EXPECT_EQ(down.x, 7);
    EXPECT_EQ(current.y, 10);
    EXPECT_EQ(empty.modifiers(), 0);
    EXPECT_FALSE(empty.isHovering());
    for (vkc::core::Callback* held : {empty.mouseEnterCallback(), empty.mouseMoveCallback(), empty.mouseLeaveCallback(),
                                      empty.mouseDownCallback(), empty.mouseDragCallback(), empty.mouseUpCallback(),
                                      empty.dragOverCallback(), empty.dropCallback(), empty.drawCallback()})
        EXPECT_EQ(held, nullptr);
    EXPECT_FALSE(empty.takesFocusOnClick());
    EXPECT_FALSE(empty.isDraggable());
    EXPECT_EQ(empty.dragData(), "");
    EXPECT_FALSE(empty.isDroppable());
    EXPECT_EQ(empty.dragOverPoint().x, 0);
    EXPECT_EQ(empty.droppedText(), "");
    EXPECT_EQ(empty.dropPoint().y, 0);
    EXPECT_EQ(empty.popupPanel(), nullptr);
    EXPECT_EQ(empty.drawingContext(), nullptr);
    EXPECT_FALSE(empty.drawsBackground());
    // With no widget to copy there is no new handle either, so the result is null.
    EXPECT_EQ(empty.duplicate(), nullptr);
}

TEST_F(CustomWidgetTest, HandlesShareTheirWidgetAndDuplicatesCopyIt) {
    // A handle's clone() and duplicate() differ: the clone refers to the same widget, while the
    // duplicate gets a widget of its own with a new control id.
    Handle first(vkc::core::Rect(0, 0, 50, 20));
    first.setTakesFocusOnClick(false);
    first.setDrawsBackground(false);
    // Counts destroyed copies of the probe. All copies share the counter, so it can be read after
    // the copy itself is gone.
    auto deleted = std::make_shared<int>(0);
    int downs = 0;
    const DeletionProbe down([&] { ++downs; }, deleted);

    std::unique_ptr<vkc::core::Widget> clone(first.clone());
    auto* shared = dynamic_cast<Handle*>(clone.get());
    ASSERT_NE(shared, nullptr);
    shared->setMouseDownCallback(down);
    ASSERT_NE(first.mouseDownCallback(), nullptr) << "set through the clone, seen through the first";
    EXPECT_EQ(first.mouseDownCallback(), shared->mouseDownCallback());
    EXPECT_NE(first.mouseDownCallback(), &down) << "the widget holds its own copy";

    std::unique_ptr<vkc::core::Widget> duplicate(first.duplicate());
    auto* copy = dynamic_cast<Handle*>(duplicate.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(*copy == first);
    EXPECT_NE(vkc::core::widgetImpl(*copy)->controlID(), vkc::core::widgetImpl(first)->controlID());
    ASSERT_NE(copy->mouseDownCallback(), nullptr);
    EXPECT_NE(copy->mouseDownCallback(), first.mouseDownCallback());
    EXPECT_TRUE(copy->takesFocusOnClick());
    EXPECT_TRUE(copy->drawsBackground());
    // The body captures `downs` by reference and is carried along by each copy, so running the
    // duplicate's callback raises the test's own counter.
    copy->mouseDownCallback()->execute();
    EXPECT_EQ(downs, 1) << "the copy's clone reaches the same target";
    // Destroying the last handle of the duplicate takes its widget and that widget's callback with
    // it. The original in `down` and the copy held by `first` stay, hence a count of exactly 1.
    duplicate.reset();
    EXPECT_EQ(*deleted, 1) << "only the duplicate's own copy went with it";

    // A new handle made from the bare widget pointer equals the first one, so equality goes by the
    // widget and not by the handle object.
    std::unique_ptr<Handle> wrapped(vkc::core::__wrapAs<Handle>(vkc::core::widgetImpl(first)));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_TRUE(*wrapped == first);
    EXPECT_EQ(wrapped->type(), vkc::core::kCustomWidgetType);
}

TEST_F(CustomWidgetTest, TheHandlesPopUpPanelIsAHostPanelOrNothing) {
    Handle widget(vkc::core::Rect(10, 10, 50, 20));
    // The window is given the widget behind the handle, so removeWidget() has to undo this before
    // the handle goes out of scope.
    window()->addWidget(vkc::core::widgetImpl(widget));
    EXPECT_EQ(widget.popupPanel(), nullptr);

    const vkc::core::ImageIDs icons;
    vkc::core::Panel panel("Content", vkc::core::Size(100, 50), false, false, icons);
    widget.setPopupPanel(panel);
    // popupPanel() returns a new handle that the caller owns, so panels are compared through their
    // implementation and not by handle address.
    std::unique_ptr<vkc::core::Panel> linked(widget.popupPanel());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(vkc::core::panelImpl(*linked), vkc::core::panelImpl(panel));

    // An empty panel handle isn't a way to remove the link. That takes clearPopupPanel(), as
    // further down.
    widget.setPopupPanel(vkc::core::Panel());
    linked.reset(widget.popupPanel());
    ASSERT_NE(linked, nullptr) << "a handle without a host panel changes nothing";
    EXPECT_EQ(vkc::core::panelImpl(*linked), vkc::core::panelImpl(panel));

    // Opens the pop-up first, so that clearPopupPanel() has something to discard. The pop-up
    // itself is read from the platform widget.
    widget.showPopup(vkc::core::Point(0, 0));
    auto* platform = dynamic_cast<CustomWidget*>(vkc::core::widgetImpl(widget));
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->popup(), nullptr);
    widget.clearPopupPanel();
    EXPECT_EQ(widget.popupPanel(), nullptr);
    EXPECT_EQ(platform->popup(), nullptr);
    EXPECT_TRUE(ui().borderlessPanels.isEmpty()) << "the pop-up was discarded";
    window()->removeWidget(vkc::core::widgetImpl(widget));
}

TEST_F(CustomWidgetTest, TheHandleDrawsAndReportsAsItsWidget) {
    const HostFontKey key = host.addFont("DejaVu Serif Bold", "DejaVu Serif", "Bold");
    vkc::aip::Font* font = vkc::aip::Font::fromKey(key);
    ASSERT_NE(font, nullptr);
    const Point points[] = {Point(2, 30), Point(20, 24), Point(30, 36)};
    // The reference picture, drawn straight through the platform widget. drawing() has already set
    // red for it, whereas the handle's version below must do so itself. Both lists have to stay in
    // step, or the pictures will differ.
    const auto platformDrawing = [&](CustomWidget& w) {
        w.drawLine(Point(0, 0), Point(10, 3));
        w.drawRect(Rect(2, 2, 10, 5), false);
        w.drawRoundedRect(Rect(14, 2, 20, 10), 4, true);
        w.drawEllipse(Rect(36, 2, 20, 10), true);
        w.drawPolygon(points, 3, false);
        w.drawImage(Point(40, 20), kPictureId, 0);
        w.setColor(vkc::aip::Color(0, 0, 1, 1));
        w.drawText(Point(2, 14), "Hi", font, 12);
    };
    const win32sim::Image expected = drawing(platformDrawing);

    // Same position and size as the widget in drawing(), as the two pictures are compared pixel by
    // pixel.
    Handle handle(vkc::core::Rect(20, 30, 60, 40));
    std::vector<vkc::core::Point> publicPoints;
    for (const Point& p : points)
        publicPoints.emplace_back(p.x, p.y);
    bool hadContext = false;
    int handleDraws = 0;
    const DeletionProbe draw(
        [&] {
            ++handleDraws;
            hadContext = handle.drawingContext() != nullptr;
            handle.setColor(vkc::core::Color::red());
            handle.drawLine(vkc::core::Point(0, 0), vkc::core::Point(10, 3));
            handle.drawRect(vkc::core::Rect(2, 2, 10, 5), false);
            handle.drawRoundedRect(vkc::core::Rect(14, 2, 20, 10), 4, true);
            handle.drawEllipse(vkc::core::Rect(36, 2, 20, 10), true);
            handle.drawPolygon(publicPoints, false);
            // No counterpart in the reference: an empty polygon must leave no mark.
            handle.drawPolygon({}, true);
            handle.drawImage(vkc::core::Point(40, 20), kPictureId, 0);
            // 0x10000 + 301 is 65837, which doesn't fit in 16 bits. Cut down to 16 bits it would
            // be 301 again and draw the picture at (0, 0), so the comparison fails unless such ids
            // are turned away.
            handle.drawImage(vkc::core::Point(0, 0), 0x10000 + kPictureId, 0);
            handle.setColor(vkc::core::Color(vkc::aip::Color(0, 0, 1, 1)));
            handle.drawText(vkc::core::Point(2, 14), "Hi", vkc::core::wrapFont(font), 12);
        },
        std::make_shared<int>(0));
    // Set before the widget joins the window, so that its first paint already runs the callback.
    handle.setDrawCallback(draw);
    window()->addWidget(vkc::core::widgetImpl(handle));
    win32sim::pumpMessages();
    const win32sim::Image picture = render(vkc::core::widgetImpl(handle));
    EXPECT_GE(handleDraws, 1);
    EXPECT_TRUE(hadContext);
    // The drawing context exists only during the paint: it was there inside the callback and is
    // null again now.
    EXPECT_EQ(handle.drawingContext(), nullptr);
    EXPECT_EQ(picture.pixels(), expected.pixels());

    // The mouse state of the event, read through the handle inside its callback.
    vkc::core::Point down;
    vkc::core::Point current;
    // Starts at -1, so a drag callback that didn't run can't pass for one that saw no modifiers.
    int32_t modifiers = -1;
    const DeletionProbe drag(
        [&] {
            handle.mouseEventInfo(down, current);
            modifiers = handle.modifiers();
        },
        std::make_shared<int>(0));
    handle.setMouseDragCallback(drag);
    auto* platform = vkc::core::widgetImpl(handle);
    ASSERT_TRUE(moveTo(platform, POINT{4, 5}));
    win32sim::mouseDown();
    win32sim::pumpMessages();
    // Shift goes down after the press and up before the release, so just the move to (14, 9)
    // happens with it held. The drag callback must therefore report the modifiers of its own
    // event, not those of the press.
    win32sim::keyDown(VK_SHIFT);
    ASSERT_TRUE(moveTo(platform, POINT{14, 9}));
    win32sim::keyUp(VK_SHIFT);
    win32sim::mouseUp();
    win32sim::pumpMessages();
    EXPECT_EQ(down.x, 4);
    EXPECT_EQ(down.y, 5);
    EXPECT_EQ(current.x, 14);
    EXPECT_EQ(current.y, 9);
    EXPECT_EQ(modifiers, vkc::core::kShiftModifier);

    // The widget leaves the window while the handle, the font and the variables its callbacks
    // refer to still exist; the font reference is given back after that.
    window()->removeWidget(platform);
    vkc::aip::releaseFontRef(font);
}

} // namespace
} // namespace vkctest
