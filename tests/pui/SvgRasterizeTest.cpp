/*
 * Draws small SVG resources through the simulated HTML engine and checks the resulting pixels, the
 * number of renderings made and what is left in the plugin's globals. The first rendering creates
 * a hidden window and a view in it, then pumps messages until the view completes; later ones share
 * both. Finished bitmaps are cached by identifier, pixel size, background and interface
 * brightness, so a repeated request returns the same pointer. The failure tests follow that path
 * step by step: no resource, no window, no view, no completion and no host facade.
 */
#include "ImageFixture.h"
#include "vkcaipColor.h"
#include "vkcaipSize.h"
#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpuiImageWidget.h"
#include "vkcpuiLoadPNGImage.h"
#include "vkcpuiRasterizeSVG.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcHtmlSvgHelper.h"
#include "win32sim_html.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace imagetest;
using vkc::aip::Color;
using vkc::aip::Size;
using vkc::pui::rasterizeSVG;

// 20 × 16, its left half blue: the right half shows the background it was drawn on.
const std::string kHalfBlue = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"16\" "
                              "viewBox=\"0 0 20 16\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"16\" "
                              "fill=\"#0000ff\"/></svg>";

constexpr uint16_t kSvg = 201;

// Resources are registered in the constructor, before SetUp starts the plugin. The SVG picture is
// stored under several identifiers and resource types, and the PNGs have other sizes and colours,
// so a test can tell from the bitmap which source was used.
class SvgRasterize : public ImageFixture {
protected:
    SvgRasterize() {
        addResource(kSvgTypeSp, kSvg, kHalfBlue);
        addResource(kPngType, 101, solidPng(16, 16, 255, 200, 0, 0));
        addResource(kPngType, 110, solidPng(5, 5, 255, 0, 0, 200));
        addResource(kSvgType3, 211, kHalfBlue);
        addResource(kSvgTypeSp, 212, kHalfBlue);
        addResource(kSvgTypeLd, 213, kHalfBlue);
        addResource(kSvgTypeUs, 214, kHalfBlue);
    }

    void SetUp() override {
        ImageFixture::SetUp();
        // The engine's count is not reset between tests, so a starting value is kept and
        // subtracted.
        rendersAtStart_ = win32sim::htmlRenderCount();
    }

    void TearDown() override {
        // The switch belongs to the simulator, not to this object, so a test that turned
        // completions off would otherwise stall the ones after it.
        win32sim::setHtmlCompletions(true);
        ImageFixture::TearDown();
    }

    // Gives 0, fully transparent black, when there is no bitmap or the point lies outside it. The
    // expected colours are all opaque, so such a case fails the comparison instead of crashing.
    static Gdiplus::ARGB pixel(const CGdiPlusBitmapResource* bitmap, int x, int y) {
        Gdiplus::Color c;
        if (!bitmap || !bitmap->m_pBitmap || bitmap->m_pBitmap->GetPixel(x, y, &c) != Gdiplus::Ok)
            return 0;
        return c.GetValue();
    }
    // Adding 0.5 before the cast rounds to the nearest byte, so 0.5 * 255 = 127.5 becomes 128,
    // matching the rounding of the background in the drawn page.
    static Gdiplus::ARGB opaque(const Color& c) {
        return Gdiplus::Color::MakeARGB(255, static_cast<BYTE>(c.r * 255 + 0.5), static_cast<BYTE>(c.g * 255 + 0.5),
                                        static_cast<BYTE>(c.b * 255 + 0.5));
    }
    // Renderings the HTML engine made since the test began.
    size_t renders() const { return win32sim::htmlRenderCount() - rendersAtStart_; }
    size_t cachedRenderings(uint16_t id) {
        // Looked up with find, because indexing the map would insert an empty entry and change the
        // cache being checked.
        auto found = uiGlobals()->svgCache.find(id);
        return found == uiGlobals()->svgCache.end() ? 0 : found->second.size();
    }

private:
    size_t rendersAtStart_ = 0;
};

// Both a PNG and an SVG identifier are set for the same image; the blue half and the size prove
// that the SVG was taken.
TEST_F(SvgRasterize, SvgWinsOverPngAndIsDrawnAtTheScaleAsked) {
    vkc::pui::ImageIDRecord png;
    png.ids[0] = 101;
    vkc::pui::ImageWidget image(nullptr, png);
    vkc::pui::SVGIDRecord svg;
    svg.ids[0] = kSvg;
    image.setSVGIDs(svg);
    image.setImageSize(Size(20, 16));

    Color background(0.2, 0.6, 0.4, 1.0);
    CGdiPlusBitmapResource* bitmap = nullptr;
    double scale = 0;
    ASSERT_TRUE(image.lightBitmap(1.5, bitmap, scale, &background));
    EXPECT_EQ(scale, 1.5);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bitmap->m_pBitmap, nullptr);
    // The image size times the scale gives the bitmap: 20 * 1.5 = 30 by 16 * 1.5 = 24. The page is
    // 24 pixels larger each way, 54 by 48, and the surplus must not reach the bitmap.
    EXPECT_EQ(bitmap->m_pBitmap->GetWidth(), 30u);
    EXPECT_EQ(bitmap->m_pBitmap->GetHeight(), 24u);
    EXPECT_EQ(uiGlobals()->svgPageSize.width, 54);
    EXPECT_EQ(uiGlobals()->svgPageSize.height, 48);
    // Blue covers columns 0 to 14 at this scale, so column 3 lies in the drawing and column 26 in
    // the background.
    EXPECT_EQ(pixel(bitmap, 3, 12), Gdiplus::Color::MakeARGB(255, 0, 0, 255));
    EXPECT_EQ(pixel(bitmap, 26, 12), opaque(background));
    EXPECT_EQ(renders(), 1u);
}

// A normal SVG must not stand in for a rollover picture, as the rollover effect would then be
// lost. With only slot 0 filled, the 5-pixel PNG is returned at its own scale of 1, although 2 was
// asked; with slot 2 filled, the SVG is drawn 20 * 2 = 40 pixels wide.
TEST_F(SvgRasterize, RolloverImagesComeFromSvgOnlyWithRolloverIdentifiers) {
    struct Case {
        const char* name;
        size_t svgIndex;
        uint32_t width;
        double scale;
    };
    const Case cases[] = {
        {"normal SVG only: the PNG rollover", 0, 5, 1.0},
        {"rollover SVG", 2, 40, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::ImageIDRecord png;
        png.ids[10] = 110;
        vkc::pui::ImageWidget image(nullptr, png);
        vkc::pui::SVGIDRecord svg;
        svg.ids[c.svgIndex] = kSvg;
        image.setSVGIDs(svg);
        image.setImageSize(Size(20, 16));
        CGdiPlusBitmapResource* bitmap = nullptr;
        double scale = 0;
        ASSERT_TRUE(image.lightRolloverBitmap(2.0, bitmap, scale, nullptr));
        ASSERT_NE(bitmap, nullptr);
        ASSERT_NE(bitmap->m_pBitmap, nullptr);
        EXPECT_EQ(bitmap->m_pBitmap->GetWidth(), c.width);
        EXPECT_EQ(scale, c.scale);
    }
}

TEST_F(SvgRasterize, EachBackgroundGetsItsOwnRenderingOnce) {
    struct Case {
        const char* name;
        Color first, second;
    };
    const Case cases[] = {
        {"red differs", Color(0.2, 0.5, 0.5, 1), Color(0.6, 0.5, 0.5, 1)},
        {"green differs", Color(0.5, 0.1, 0.5, 1), Color(0.5, 0.9, 0.5, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache and the count carry over from one case to the next, so the count is compared
        // with its value at the start of the case.
        const size_t before = renders();
        Color first = c.first, second = c.second;
        CGdiPlusBitmapResource* a = nullptr;
        CGdiPlusBitmapResource* b = nullptr;
        ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, a, &first));
        ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, b, &second));
        EXPECT_EQ(renders(), before + 2);
        EXPECT_NE(a, b);
        // Both bitmaps are read after the second rendering, so adding an entry must leave pointers
        // handed out earlier valid.
        EXPECT_EQ(pixel(a, 17, 8), opaque(first));
        EXPECT_EQ(pixel(b, 17, 8), opaque(second));

        CGdiPlusBitmapResource* again = nullptr;
        ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, again, &first));
        EXPECT_EQ(again, a);
        EXPECT_EQ(renders(), before + 2);
    }
}

// The key holds the final pixels, not the size and scale that led to them: 20 x 16 at scale 2 and
// 40 x 32 at scale 1 both come to 40 x 32 and share one bitmap, so three calls make two
// renderings.
TEST_F(SvgRasterize, PixelSizeIsPartOfTheKey) {
    Color background(0.3, 0.3, 0.3, 1);
    CGdiPlusBitmapResource* small = nullptr;
    CGdiPlusBitmapResource* large = nullptr;
    CGdiPlusBitmapResource* samepixels = nullptr;
    ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, small, &background));
    ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 2.0, large, &background));
    ASSERT_TRUE(rasterizeSVG(kSvg, Size(40, 32), 1.0, samepixels, &background));
    EXPECT_EQ(small->m_pBitmap->GetWidth(), 20u);
    EXPECT_EQ(large->m_pBitmap->GetWidth(), 40u);
    EXPECT_EQ(samepixels, large);
    EXPECT_EQ(renders(), 2u);
}

// Setting identifiers equal to the present ones must not discard the cached bitmap, or a widget
// that sets them repeatedly would draw again each time. Slot 1 serves the dark picture.
TEST_F(SvgRasterize, SameIdentifiersAgainKeepTheRendering) {
    vkc::pui::ImageWidget image;
    vkc::pui::SVGIDRecord svg;
    svg.ids[1] = kSvg;
    image.setSVGIDs(svg);
    image.setImageSize(Size(20, 16));
    CGdiPlusBitmapResource* first = nullptr;
    CGdiPlusBitmapResource* second = nullptr;
    double scale = 0;
    ASSERT_TRUE(image.darkBitmap(1.0, first, scale, nullptr));
    image.setSVGIDs(svg);
    ASSERT_TRUE(image.darkBitmap(1.0, second, scale, nullptr));
    EXPECT_EQ(second, first);
    EXPECT_EQ(renders(), 1u);
}

// A null background stands for the host's panel colour, and that panel's brightness enters the key
// even when a background is given. The four calls therefore make four renderings, although the
// last two are given the same grey.
TEST_F(SvgRasterize, PanelColourAndBrightnessChooseTheRendering) {
    CGdiPlusBitmapResource* light = nullptr;
    ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, light, nullptr));
    const HostThemeColor panel = host.themeColor(true, 0);
    EXPECT_EQ(pixel(light, 17, 8), opaque(Color(panel.red, panel.green, panel.blue, 1)));

    host.setThemeColor(true, 0, HostThemeColor{1.0f, 0.2f, 0.2f, 0.2f});
    CGdiPlusBitmapResource* dark = nullptr;
    ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, dark, nullptr));
    EXPECT_NE(dark, light);
    EXPECT_EQ(pixel(dark, 17, 8), opaque(Color(0.2, 0.2, 0.2, 1)));

    // The same background under another interface brightness is another rendering too.
    Color grey(0.5, 0.5, 0.5, 1);
    CGdiPlusBitmapResource* a = nullptr;
    CGdiPlusBitmapResource* b = nullptr;
    ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, a, &grey));
    host.setThemeColor(true, 0, HostThemeColor{1.0f, 0.7f, 0.7f, 0.7f});
    ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, b, &grey));
    EXPECT_NE(a, b);
    EXPECT_EQ(renders(), 4u);
}

// The four identifiers are each registered under a different resource type, so a lookup that
// skipped one type would fail for exactly that identifier.
TEST_F(SvgRasterize, EveryResourceTypeIsTried) {
    Color background(0.5, 0.5, 0.5, 1);
    for (uint16_t id : {211, 212, 213, 214}) {
        SCOPED_TRACE(id);
        CGdiPlusBitmapResource* bitmap = nullptr;
        ASSERT_TRUE(rasterizeSVG(id, Size(20, 16), 1.0, bitmap, &background));
        EXPECT_EQ(pixel(bitmap, 3, 8), Gdiplus::Color::MakeARGB(255, 0, 0, 255));
    }
}

// Resource identifiers are unsigned 16-bit words: those a signed word cannot hold load as well as any other.
class HighIdentifiers : public SvgRasterize {
protected:
    HighIdentifiers() {
        for (int32_t id : kHigh) {
            addResource(kPngType, id, solidPng(5, 5, 255, 0, 0, 200));
            addResource(kSvgTypeSp, id, kHalfBlue);
        }
    }
    // 32768 is the first value past the signed 16-bit range and would turn into -32768 there;
    // 65535, the largest identifier, would turn into -1.
    static constexpr uint16_t kHigh[] = {32768, 40000, 65535};
};

// The blue values tell the sources apart: 200 comes from the PNG and 255 from the SVG registered
// under the same identifier.
TEST_F(HighIdentifiers, PngAndSvgPicturesLoad) {
    Color background(0.5, 0.5, 0.5, 1);
    for (uint16_t id : kHigh) {
        SCOPED_TRACE(id);
        CGdiPlusBitmapResource png;
        ASSERT_TRUE(vkc::pui::loadPNGImage(id, &png));
        ASSERT_NE(png.m_pBitmap, nullptr);
        EXPECT_EQ(pixel(&png, 2, 2), Gdiplus::Color::MakeARGB(255, 0, 0, 200));
        CGdiPlusBitmapResource* svg = nullptr;
        ASSERT_TRUE(rasterizeSVG(id, Size(20, 16), 1.0, svg, &background));
        EXPECT_EQ(pixel(svg, 3, 8), Gdiplus::Color::MakeARGB(255, 0, 0, 255));
    }
}

// The out pointer starts at a sentinel rather than null, so that a failing call which cleared it
// would be noticed too.
TEST_F(SvgRasterize, FailuresLeaveTheOutAloneAndCacheNothing) {
    Color background(0.5, 0.5, 0.5, 1);
    CGdiPlusBitmapResource sentinel;
    struct Case {
        const char* name;
        uint16_t id;
        Size size;
    };
    const Case cases[] = {
        {"no identifier", 0, Size(20, 16)},
        {"no resource", 999, Size(20, 16)},
        {"no pixels", kSvg, Size(0, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGdiPlusBitmapResource* out = &sentinel;
        EXPECT_FALSE(rasterizeSVG(c.id, c.size, 1.0, out, &background));
        EXPECT_EQ(out, &sentinel);
        EXPECT_EQ(cachedRenderings(c.id), 0u);
    }
}

TEST_F(SvgRasterize, FirstWaitGivesUpWhenTheViewNeverCompletes) {
    win32sim::setHtmlCompletions(false);
    // Posted before the call so that the wait loop finds it in the queue and has a reason to stop,
    // as no completion will come.
    PostQuitMessage(7);
    Color background(0.5, 0.5, 0.5, 1);
    CGdiPlusBitmapResource* out = nullptr;
    EXPECT_FALSE(rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &background));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(cachedRenderings(kSvg), 0u);
    // The window and view were made before the wait and are kept after it; only the bitmap is
    // given up.
    EXPECT_NE(uiGlobals()->svgWindow, nullptr);
    EXPECT_NE(uiGlobals()->svgView, nullptr);
    // The quit request taken during the wait is handed back.
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);

    // Later renderings wait again rather than drawing into a page that never loaded.
    EXPECT_FALSE(rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &background));
    EXPECT_EQ(renders(), 0u);
}

TEST_F(SvgRasterize, ReleaseTakesTheWindowsTheClassAndTheRenderingsDown) {
    Color background(0.5, 0.5, 0.5, 1);
    CGdiPlusBitmapResource* out = nullptr;
    ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &background));
    // Handles, class name and module are read first, because the objects that lead to them are
    // gone after the release.
    HWND hidden = uiGlobals()->svgWindow->GetSafeHwnd();
    HWND view = uiGlobals()->svgView->GetSafeHwnd();
    WCHAR className[64] = {};
    ASSERT_GT(GetClassNameW(hidden, className, 64), 0);
    const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hidden, GWLP_HINSTANCE));

    vkc::pui::__releaseSvgState(*uiGlobals());
    EXPECT_FALSE(IsWindow(hidden));
    EXPECT_FALSE(IsWindow(view));
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    // Windows refuses to unregister a class while a window of it exists, so this also shows that
    // the hidden window was destroyed before its class was given up.
    EXPECT_FALSE(GetClassInfoExW(module, className, &info));
    EXPECT_EQ(uiGlobals()->svgWindow, nullptr);
    EXPECT_EQ(uiGlobals()->svgView, nullptr);
    EXPECT_TRUE(uiGlobals()->svgCache.empty());

    // A later rendering starts afresh.
    ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &background));
    // The arguments are the same as before, so a second rendering proves that the cache was
    // emptied as well.
    EXPECT_EQ(renders(), 2u);
}

// A window whose message renders while the first rendering waits for the view.
struct NestedRendering {
    static inline Color background;
    static inline CGdiPlusBitmapResource* out = nullptr;
    static inline bool result = false;
    static inline int runs = 0;

    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) {
            ++runs;
            result = rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &background);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
};

// The outer call makes the view and pumps messages; the queued message then starts a nested call
// that uses the same view and finishes first. With the same background the outer call must find
// that new bitmap in the cache after its wait instead of drawing it again, giving one rendering.
// With another background both draw, giving two.
TEST_F(SvgRasterize, RenderingReenteredDuringTheFirstWaitSharesTheView) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = &NestedRendering::proc;
    cls.lpszClassName = L"SvgNestedRendering";
    RegisterClassExW(&cls);
    // A message-only window is enough: it takes posted messages and never appears on the screen.
    HWND window =
        CreateWindowExW(0, L"SvgNestedRendering", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    struct Case {
        const char* name;
        Color outer, nested;
        size_t renders;
    };
    const Case cases[] = {
        {"same background", Color(0.1, 0.2, 0.3, 1), Color(0.1, 0.2, 0.3, 1), 1},
        {"other background", Color(0.1, 0.2, 0.3, 1), Color(0.9, 0.8, 0.7, 1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would find the view ready, and no wait would take place to
        // run the queued message.
        vkc::pui::__releaseSvgState(*uiGlobals());
        const size_t before = renders();
        NestedRendering::background = c.nested;
        NestedRendering::out = nullptr;
        NestedRendering::runs = 0;
        // Queued ahead of the view's completion, so it runs inside the first wait.
        ASSERT_TRUE(PostMessageW(window, WM_APP, 0, 0));
        Color outer = c.outer;
        CGdiPlusBitmapResource* out = nullptr;
        ASSERT_TRUE(rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &outer));
        EXPECT_EQ(NestedRendering::runs, 1);
        EXPECT_TRUE(NestedRendering::result);
        EXPECT_EQ(renders() - before, c.renders);
        EXPECT_EQ(cachedRenderings(kSvg), c.renders);
        // Both calls must hold the same pointer exactly when one rendering served them.
        EXPECT_EQ(out == NestedRendering::out, c.renders == 1);
        EXPECT_EQ(pixel(out, 17, 8), opaque(c.outer));
        EXPECT_EQ(pixel(NestedRendering::out, 17, 8), opaque(c.nested));
    }
    // The window goes before its class, which cannot be unregistered while a window still uses it.
    DestroyWindow(window);
    UnregisterClassW(L"SvgNestedRendering", nullptr);
}

// Refuses the creation of the windows a test names, through the platform's creation hook, and counts the attempts.
struct RefusedWindows {
    static inline bool hiddenWindow = false;
    static inline bool view = false;
    static inline int attempts = 0;

    // A nonzero result from this hook for HCBT_CREATEWND makes the creation fail. Other windows
    // and codes pass on down the hook chain, so the rest of the plugin keeps working.
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            // The hidden window is recognised by its message-only parent and the view by its
            // window name, as neither has a handle the test could know yet.
            const bool isHidden = cs->hwndParent == HWND_MESSAGE;
            const bool isView = cs->lpszName && std::wstring(cs->lpszName) == L"__WinMfcHtmlSvgHelper";
            if (isHidden || isView)
                ++attempts;
            if ((isHidden && hiddenWindow) || (isView && view))
                return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

TEST_F(SvgRasterize, FailedFirstStepsAreNotRetried) {
    struct Case {
        const char* name;
        bool refuseHidden, refuseView;
        int attempts;
        bool windowMade;
    };
    // The steps run in order, so refusing the hidden window ends at one attempt with the view
    // never tried, while refusing the view counts both windows, making two. Further calls must add
    // nothing to either number.
    const Case cases[] = {
        {"hidden window refused", true, false, 1, false},
        {"view refused", false, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefusedWindows::hiddenWindow = c.refuseHidden;
        RefusedWindows::view = c.refuseView;
        RefusedWindows::attempts = 0;
        HHOOK hook = SetWindowsHookExW(WH_CBT, &RefusedWindows::hook, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        Color background(0.5, 0.5, 0.5, 1);
        CGdiPlusBitmapResource* out = nullptr;
        EXPECT_FALSE(rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &background));
        EXPECT_FALSE(rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &background));
        UnhookWindowsHookEx(hook);
        // The hook is gone now and creation would succeed, so a failure here shows that the
        // earlier one was remembered, not met again.
        EXPECT_FALSE(rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &background));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(RefusedWindows::attempts, c.attempts);
        // The window object exists even when its creation was refused, so a non-null pointer does
        // not mean there is a window; the handle has to be checked, as the next line does.
        ASSERT_NE(uiGlobals()->svgWindow, nullptr);
        EXPECT_EQ(IsWindow(uiGlobals()->svgWindow->GetSafeHwnd()) != FALSE, c.windowMade);
        EXPECT_EQ(uiGlobals()->svgView, nullptr);
        EXPECT_EQ(cachedRenderings(kSvg), 0u);
        EXPECT_EQ(renders(), 0u);
        // Start the next case from a record with no SVG state.
        vkc::pui::__releaseSvgState(*uiGlobals());
    }
}

// The SVG resource is registered as usual, so the absent facade is the only thing that can stop
// the drawing. The flag is set in the constructor, before SetUp reads it.
class SvgRasterizeNoFacade : public ImageFixture {
protected:
    SvgRasterizeNoFacade() {
        withFacade = false;
        addResource(kSvgTypeSp, kSvg, kHalfBlue);
    }
};

TEST_F(SvgRasterizeNoFacade, NothingIsDrawnWithoutTheHostFacade) {
    Color background(0.5, 0.5, 0.5, 1);
    CGdiPlusBitmapResource* out = nullptr;
    EXPECT_FALSE(rasterizeSVG(kSvg, Size(20, 16), 1.0, out, &background));
    EXPECT_EQ(out, nullptr);
    // The call gives up before its first step, leaving no hidden window behind to be released.
    EXPECT_EQ(uiGlobals()->svgWindow, nullptr);
}

} // namespace
