#include "vkcpuiRasterizeSVG.h"

#include "HostTypes.h"
#include "vkcaipColor.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSize.h"
#include "vkcaip__PluginAccess.h"
#include "vkcmath.h"
#include "vkcplatDigest.h"
#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcHtmlSvgHelper.h"

#include <afxhtml.h>
#include <afxwin.h>
#include <windows.h>

#include <algorithm>
#include <memory>

namespace vkc::pui {

namespace {

// A channel as a byte of the page and the key: out-of-range channels are held at the ends rather than wrapped.
int channelByte(double channel) {
    return static_cast<int>(std::clamp<int64_t>(math::roundToInt(channel * 255.0), 0, 255));
}

// The resource types an SVG image may be filed under, in the order they are tried.
constexpr uint32_t kSvgTypes[] = {0x00535647u, hostFourCC("SVG "), hostFourCC(" SVG"), hostFourCC("SVG_")};
constexpr UINT kSvgViewControlId = 32000;
// The view is ready once its first (blank) document completes; a view that never completes gives up the wait after
// this many turns with nothing to dispatch.
constexpr int kMaxIdleTurns = 1000;

bool loadSvgText(aip::__PluginAccess& plugin, uint16_t id, std::string& text) {
    for (uint32_t type : kSvgTypes) {
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        if (plugin.resourceDataById(type, id, buffer, size)) {
            std::unique_ptr<uint8_t[]> bytes(buffer);
            text.assign(reinterpret_cast<const char*>(bytes.get()), size);
            return true;
        }
    }
    return false;
}

// The hidden message-only window under a class of its own. The window object is kept even when a step fails, so
// the steps run once per process; the SVG view's absence then tells later renderings to give up.
bool createHiddenWindow(__PluginGlobals& globals, aip::__PluginAccess& plugin) {
    globals.svgWindow = new CWnd();
    const std::wstring name = plat::utf8ToWString(plat::__hiddenWindowName());
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(WNDCLASSEXW);
    cls.lpfnWndProc = plat::hiddenWindowProc;
    cls.hInstance = static_cast<HINSTANCE>(plugin.moduleHandle());
    cls.lpszClassName = name.c_str();
    if (!RegisterClassExW(&cls))
        return false;
    const int width = static_cast<int>(math::roundToInt(globals.svgPageSize.width));
    const int height = static_cast<int>(math::roundToInt(globals.svgPageSize.height));
    return globals.svgWindow->CreateEx(0, name.c_str(), name.c_str(), 0, -width, -height, width, height, HWND_MESSAGE,
                                       nullptr) != FALSE;
}

void createSvgView(__PluginGlobals& globals) {
    auto* view = new __WinMfcHtmlSvgHelper();
    const std::shared_ptr<const bool> alive = view->GetLifeToken();
    const RECT rect{0, 0, static_cast<LONG>(math::roundToInt(globals.svgPageSize.width)),
                    static_cast<LONG>(math::roundToInt(globals.svgPageSize.height))};
    if (!view->Create(nullptr, L"__WinMfcHtmlSvgHelper", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, globals.svgWindow,
                      kSvgViewControlId, nullptr)) {
        // A window refused after it was made has taken its view with it.
        if (*alive)
            delete view;
        return;
    }
    globals.svgView = view;
    if (IWebBrowser2* browser = view->m_pBrowserApp)
        browser->put_Silent(VARIANT_TRUE);
    view->navigate(L"about:blank");
}

// Runs the thread's messages until the view's first document has completed. A quit request taken meanwhile is
// handed back once the wait is over: posted again at once, it would be the next message taken, and the wait would
// spin on it.
bool waitForView(__PluginGlobals& globals) {
    bool quit = false;
    int quitCode = 0;
    int idleTurns = 0;
    while (globals.svgView && !globals.svgView->ready) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(msg.wParam);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            continue;
        }
        if (++idleTurns > kMaxIdleTurns)
            break;
        WaitMessage();
    }
    if (quit)
        PostQuitMessage(quitCode);
    return globals.svgView && globals.svgView->ready;
}

// Puts the page into the view's document; the document's drawing interface comes back referenced.
IViewObject* loadPage(__WinMfcHtmlSvgHelper& view, const std::string& page) {
    IDispatch* dispatch = view.GetHtmlDocument();
    if (!dispatch)
        return nullptr;
    IHTMLDocument2* document = nullptr;
    HRESULT hr = dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
    IViewObject* viewObject = nullptr;
    if (SUCCEEDED(hr) && document) {
        IHTMLElement* body = nullptr;
        hr = document->get_body(&body);
        if (SUCCEEDED(hr) && body) {
            const std::wstring wide = plat::utf8ToWString(page);
            BSTR html = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
            hr = html ? body->put_innerHTML(html) : E_OUTOFMEMORY;
            SysFreeString(html);
            body->Release();
            if (SUCCEEDED(hr))
                dispatch->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&viewObject));
        }
        document->Release();
    }
    dispatch->Release();
    return viewObject;
}

// Draws the document on the background into a DIB 4 pixels larger than the page and keeps its top-left
// width × height pixels; null when any step fails.
Gdiplus::Bitmap* render(IViewObject& viewObject, COLORREF background, int pageWidth, int pageHeight, int width,
                        int height) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    Gdiplus::GpBitmap* clone = nullptr;
    if (memory) {
        const int bitmapWidth = pageWidth + 4, bitmapHeight = pageHeight + 4;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = bitmapWidth;
        info.bmiHeader.biHeight = -bitmapHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (dib) {
            HGDIOBJ previous = SelectObject(memory, dib);
            const RECT bounds{0, 0, bitmapWidth, bitmapHeight};
            HBRUSH brush = CreateSolidBrush(background);
            FillRect(memory, &bounds, brush);
            DeleteObject(brush);
            const RECTL drawBounds{0, 0, bitmapWidth, bitmapHeight};
            viewObject.Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &drawBounds, nullptr, nullptr, 0);
            SelectObject(memory, previous);

            Gdiplus::GpBitmap* full = nullptr;
            if (Gdiplus::GdipCreateBitmapFromHBITMAP(dib, nullptr, &full) == Gdiplus::Ok && full) {
                Gdiplus::PixelFormat format = 0;
                Gdiplus::GdipGetImagePixelFormat(full, &format);
                if (Gdiplus::GdipCloneBitmapAreaI(0, 0, width, height, format, full, &clone) != Gdiplus::Ok)
                    clone = nullptr;
                Gdiplus::GdipDisposeImage(full);
            }
            DeleteObject(dib);
        }
        DeleteDC(memory);
    }
    if (screen)
        ReleaseDC(nullptr, screen);
    return clone;
}

} // namespace

bool rasterizeSVG(uint16_t id, const aip::Size& size, double scale, CGdiPlusBitmapResource*& out,
                  aip::Color* background) {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    __PluginGlobals* globals = __uiGlobals();
    aip::Illustrator* app = aip::Illustrator::instance();
    // Without the host's facade there are no interface colours to draw on.
    if (!plugin || !globals || !app || id == 0)
        return false;
    __PluginGlobals::releaseSvgState = &__releaseSvgState;

    const aip::Color colour = background ? *background : app->themeColor(10, 10);
    const int r = channelByte(colour.r), g = channelByte(colour.g), b = channelByte(colour.b);
    const __SvgCacheKey key{__svgColorKey(colour, app->uiBrightness()),
                            static_cast<int32_t>(math::roundToInt(size.width * scale)),
                            static_cast<int32_t>(math::roundToInt(size.height * scale))};
    std::map<__SvgCacheKey, CGdiPlusBitmapResource*>& renderings = globals->svgCache[id];
    if (auto found = renderings.find(key); found != renderings.end()) {
        out = found->second;
        return true;
    }

    std::string svgText;
    if (!loadSvgText(*plugin, id, svgText))
        return false;

    // The first rendering makes the hidden window and its view; a step that failed is not tried again.
    if (!globals->svgWindow) {
        if (createHiddenWindow(*globals, *plugin))
            createSvgView(*globals);
    }
    if (!globals->svgView)
        return false;
    if (!waitForView(*globals))
        return false;
    // A rendering run by a message dispatched during the wait may have made this one.
    if (auto found = renderings.find(key); found != renderings.end()) {
        out = found->second;
        return true;
    }
    __WinMfcHtmlSvgHelper& view = *globals->svgView;

    const int width = key.width, height = key.height;
    if (width < 1 || height < 1)
        return false;
    const int margin = static_cast<int>(math::roundToInt(16.0 * scale));
    const int pageWidth = width + margin, pageHeight = height + margin;
    globals->svgPageSize = aip::Size(pageWidth, pageHeight);
    view.MoveWindow(0, 0, pageWidth, pageHeight, TRUE);

    IViewObject* viewObject = loadPage(view, __svgPage(r, g, b, pageHeight, width, height, svgText));
    if (!viewObject)
        return false;
    Gdiplus::Bitmap* bitmap = render(*viewObject, colour.toCOLORREF(), pageWidth, pageHeight, width, height);
    viewObject->Release();
    if (!bitmap)
        return false;

    auto* rendering = new CGdiPlusBitmapResource(bitmap);
    renderings[key] = rendering;
    out = rendering;
    return true;
}

std::vector<std::string> __svgPagePieces(int r, int g, int b, int pageHeight, int width, int height,
                                         const std::string& svgText) {
    const std::string red = std::to_string(r), green = std::to_string(g), blue = std::to_string(b);
    // The pseudo-element's border paints the background over the whole page height, behind the image.
    return {
        "<html>",
        "\t<head>",
        "\t\t<style media=\"all\">",
        "\t\t\tbody",
        "\t\t\t{",
        "\t\t\t\tmargin: 0;",
        "\t\t\t\tpadding: 0;",
        "\t\t\t\twidth: 100%;",
        "\t\t\t\theight: 100%;",
        "\t\t\t\tbackground-color: rgb(",
        red,
        ",",
        green,
        ",",
        blue,
        ");",
        "\t\t\t}",
        "\t\t\t.force_bg:before",
        "\t\t\t{",
        "\t\t\t\tcontent: '';",
        "\t\t\t\tdisplay: block;",
        "\t\t\t\tposition: absolute;",
        "\t\t\t\ttop: 0;",
        "\t\t\t\tright: 0;",
        "\t\t\t\tleft: 0;",
        "\t\t\t\tz-index: -1;",
        "\t\t\t\tborder-bottom: ",
        std::to_string(pageHeight),
        "px solid rgb(",
        red,
        ",",
        green,
        ",",
        blue,
        ");",
        "\t\t\t}",
        "\t\t</style>",
        "\t</head>",
        "\t<body>",
        "\t\t<div class=\"force_bg\" style=\"",
        "\t\t\twidth: ",
        std::to_string(width),
        "px;",
        "\t\t\theight: ",
        std::to_string(height),
        "px;",
        "\t\t\toverflow: hidden;\"",
        "\t\t>",
        "\t\t\t",
        svgText,
        "\t\t</div>",
        "\t</body>",
        "</html>",
    };
}

std::string __svgPage(int r, int g, int b, int pageHeight, int width, int height, const std::string& svgText) {
    std::string page;
    for (const std::string& piece : __svgPagePieces(r, g, b, pageHeight, width, height, svgText))
        page += piece;
    return page;
}

uint32_t __svgColorKey(const aip::Color& background, double uiBrightness) {
    const auto brightness = static_cast<uint32_t>(math::roundToInt(uiBrightness * 100.0)) & 0xFFu;
    return uint32_t(channelByte(background.r)) << 24 | uint32_t(channelByte(background.g)) << 16 |
           uint32_t(channelByte(background.b)) << 8 | brightness;
}

void __releaseSvgState(__PluginGlobals& globals) {
    if (__WinMfcHtmlSvgHelper* view = globals.svgView) {
        globals.svgView = nullptr;
        // A view with a window deletes itself when the window goes.
        if (view->GetSafeHwnd())
            view->DestroyWindow();
        else
            delete view;
    }
    if (CWnd* window = globals.svgWindow) {
        globals.svgWindow = nullptr;
        if (HWND hwnd = window->GetSafeHwnd(); IsWindow(hwnd)) {
            WCHAR className[64] = {};
            const int length = GetClassNameW(hwnd, className, 64);
            const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE));
            window->DestroyWindow();
            // The class's procedure lives in the plug-in's code, which may be unloaded after this.
            if (length > 0)
                UnregisterClassW(className, module);
        }
        delete window;
    }
    for (auto& [id, renderings] : globals.svgCache)
        for (auto& [key, rendering] : renderings)
            delete rendering;
    globals.svgCache.clear();
}

} // namespace vkc::pui
