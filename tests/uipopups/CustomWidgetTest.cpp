// The custom widget as an application uses it: what its drawing operations put on the screen (read back from the
// control's picture, or by comparing two drawings), its mouse callbacks under real input, drops, its pop-up, the
// mouse-state copy its twins rely on, and the public handle over it.
#include "UiFixture.h"

#include "../winmfc/PictureResources.h"
#include "vkcaipFont.h"
#include "vkccoreCustomWidget.h"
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
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::aip::Point;
using vkc::aip::Rect;
using vkc::aip::Size;
using vkc::pui::BorderlessPanel;
using vkc::pui::CustomWidget;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr uint16_t kPictureId = 301;
constexpr uint16_t kMissingId = 302;

// A callback running a function; its clones run the same one.
class Does : public vkc::core::Callback {
public:
    explicit Does(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    Callback* clone() const override { return new Does(body_); }

private:
    std::function<void()> body_;
};

// A 4 x 3 picture: opaque blue, its top-left pixel green and its bottom-right one yellow.
const std::vector<uint8_t>& pictureBytes() {
    static const std::vector<uint8_t> bytes = pngBytes(4, 3, [](int x, int y) -> uint32_t {
        if (x == 0 && y == 0)
            return 0xFF00FF00;
        if (x == 3 && y == 2)
            return 0xFFFFFF00;
        return 0xFF0000FF;
    });
    return bytes;
}

const HostResourceTable* pictureResources() {
    static const HostResourceEntry entries[] = {
        {kDialogType, 20, nullptr, 1033, kTemplate20, sizeof(kTemplate20)},
        {kPngType, kPictureId, nullptr, 1033, pictureBytes().data(), static_cast<uint32_t>(pictureBytes().size())},
    };
    static const HostResourceTable table{2, entries};
    return &table;
}

RECT screenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

HWND dialogOf(const BorderlessPanel* panel) {
    return panel && panel->nativeDialog() ? panel->nativeDialog()->GetSafeHwnd() : nullptr;
}

class CustomWidgetTest : public UiFixture {
protected:
    CustomWidgetTest() { resources = pictureResources(); }

    void TearDown() override {
        panels_.clear();
        UiFixture::TearDown();
    }

    // A 60 x 40 widget at (20, 30) of the current window.
    CustomWidget* addWidget() { return add(std::make_unique<CustomWidget>(Rect(20, 30, 60, 40))); }

    // The picture of a fresh widget whose draw callback sets red and runs `draw`; the widget goes afterwards.
    win32sim::Image drawing(const std::function<void(CustomWidget&)>& draw) {
        auto made = std::make_unique<CustomWidget>(Rect(20, 30, 60, 40));
        CustomWidget* widget = made.get();
        widget->setDrawCallback(new Does([widget, draw] {
            widget->setColor(vkc::aip::Color(1, 0, 0, 1));
            draw(*widget);
        }));
        add(std::move(made));
        const win32sim::Image picture = render(widget);
        destroy(widget);
        return picture;
    }

    // A host panel of that size that is never shown: the content of pop-ups.
    vkc::pui::Panel* makeContent(const Size& size = Size(120, 80)) {
        const vkc::core::ImageIDs icons;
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
        vkc::pui::hideBorderlessPanels();
        while (!ui().borderlessPanels.isEmpty()) {
            BorderlessPanel* panel = ui().borderlessPanels.front();
            ui().borderlessPanels.popFront();
            delete panel;
        }
    }

private:
    std::vector<std::unique_ptr<vkc::pui::Panel>> panels_;
};

// ---- drawing

TEST_F(CustomWidgetTest, DrawingOperationsColourTheExpectedPixels) {
    struct Case {
        const char* name;
        std::function<void(CustomWidget&)> draw;
        std::vector<POINT> red;
        std::vector<POINT> notRed;
    };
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
             const Point points[] = {Point(0, 0), Point(20, 0), Point(20, 20), Point(0, 20)};
             w.drawPolygon(points, 4, true);
         },
         {{10, 10}, {1, 1}},
         {{22, 10}, {10, 22}}},
    };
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
    const win32sim::Image picture = drawing([](CustomWidget& w) { w.drawEllipse(Rect(0, 0, 20, 10), false); });
    const auto red = [](COLORREF c) { return c == kRed; };
    EXPECT_GT(picture.inkCount(RECT{0, 0, 20, 10}, red), 0u);
    EXPECT_EQ(picture.inkCount(RECT{5, 3, 15, 7}, red), 0u) << "not filled inside";
    EXPECT_EQ(picture.inkCount(RECT{21, 0, 60, 40}, red), 0u);
}

TEST_F(CustomWidgetTest, DrawingsThatMustMatchOrDifferDoSo) {
    const Point open[] = {Point(2, 2), Point(30, 4), Point(25, 30), Point(4, 20)};
    const auto roundedBy = [](double radius) {
        return [radius](CustomWidget& w) { w.drawRoundedRect(Rect(0, 0, 20, 10), radius, true); };
    };
    const auto nothing = [](CustomWidget&) {};
    struct Case {
        const char* name;
        std::function<void(CustomWidget&)> first;
        std::function<void(CustomWidget&)> second;
        bool same;
    };
    const std::vector<Case> cases = {
        {"radius held to half the height", roundedBy(8), roundedBy(5), true},
        {"a smaller radius shows", roundedBy(8), roundedBy(4), false},
        {"an open polygon is its segments",
         [&](CustomWidget& w) { w.drawPolygon(open, 4, false); },
         [&](CustomWidget& w) {
             for (int i = 0; i < 3; ++i)
                 w.drawLine(open[i], open[i + 1]);
         },
         true},
        {"an open polygon is left open",
         [&](CustomWidget& w) { w.drawPolygon(open, 4, false); },
         [&](CustomWidget& w) {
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
        {"text size truncated",
         [](CustomWidget& w) { w.drawText(Point(2, 2), "Hg", nullptr, 12.9); },
         [](CustomWidget& w) { w.drawText(Point(2, 2), "Hg", nullptr, 12); },
         true},
        {"text size matters",
         [](CustomWidget& w) { w.drawText(Point(2, 2), "Hg", nullptr, 12); },
         [](CustomWidget& w) { w.drawText(Point(2, 2), "Hg", nullptr, 20); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const win32sim::Image first = drawing(c.first);
        const win32sim::Image second = drawing(c.second);
        ASSERT_EQ(first.width(), 60);
        EXPECT_EQ(first.pixels() == second.pixels(), c.same);
    }
}

TEST_F(CustomWidgetTest, APictureIsDrawnAtItsOwnSizeFromThePoint) {
    const win32sim::Image plain = drawing([](CustomWidget&) {});
    const win32sim::Image picture = drawing([](CustomWidget& w) { w.drawImage(Point(3, 4), kPictureId, 7.5); });
    EXPECT_EQ(picture.pixel(3, 4), RGB(0, 255, 0));
    EXPECT_EQ(picture.pixel(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(picture.pixel(6, 6), RGB(255, 255, 0)) << "the last pixel, unscaled";
    for (const POINT& p : {POINT{2, 4}, POINT{3, 3}, POINT{7, 4}, POINT{3, 7}})
        EXPECT_EQ(picture.pixel(p.x, p.y), plain.pixel(p.x, p.y)) << "(" << p.x << ", " << p.y << ")";
}

TEST_F(CustomWidgetTest, TextIsDrawnInTheFamilyTheHostNamesForTheFont) {
    const HostFontKey key = host.addFont("DejaVu Serif Bold", "DejaVu Serif", "Bold");
    vkc::aip::Font* font = vkc::aip::Font::fromKey(key);
    ASSERT_NE(font, nullptr);
    host.setCallLogEnabled(true);
    host.clearCallLog();
    const win32sim::Image plain = drawing([](CustomWidget&) {});
    const win32sim::Image text = drawing([font](CustomWidget& w) { w.drawText(Point(2, 2), "Hi", font, 12); });
    const auto ink = differsFrom(plain.pixel(0, 0));
    EXPECT_GT(text.inkCount(RECT{2, 2, 60, 40}, ink), 0u);
    EXPECT_EQ(text.inkCount(RECT{0, 0, 60, 2}, ink), 0u) << "nothing above the point";
    EXPECT_EQ(text.inkCount(RECT{0, 0, 2, 40}, ink), 0u) << "nothing left of the point";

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

TEST_F(CustomWidgetTest, OutsideThePaintDrawingChangesNothingAndLeaksNothing) {
    const vkc::aip::Point triangle[] = {Point(0, 0), Point(20, 0), Point(10, 20)};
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
    widget->setDrawCallback(new Does([&] { everything(*widget); }));
    EXPECT_TRUE(widget->onDraw()) << "the hook runs the callback";
    EXPECT_EQ(render(widget).pixels(), plain.pixels()) << "neither outside a callback nor from the hook";
    destroy(widget);

    // Every drawing object goes before the operation returns.
    render();
    const win32sim::LiveGdiObjects before = win32sim::liveGdiObjects();
    const size_t fonts = win32sim::liveFonts();
    const size_t contexts = win32sim::liveDeviceContexts();
    const win32sim::Image drawn = drawing(everything);
    EXPECT_NE(drawn.pixels(), plain.pixels());
    const win32sim::LiveGdiObjects after = win32sim::liveGdiObjects();
    EXPECT_EQ(after.brushes, before.brushes);
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.bitmaps, before.bitmaps);
    EXPECT_EQ(win32sim::liveFonts(), fonts);
    EXPECT_EQ(win32sim::liveDeviceContexts(), contexts);
}

} // namespace
} // namespace vkctest
