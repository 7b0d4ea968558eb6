// The non-client area as DefWindowProcW draws it (a border, a dialog frame, a caption holding the window text) and
// the screen's own DC.
#include "win32_gdi_surface.h"
#include "win32_state.h"

#include <cairo.h>
#include <sys/mman.h>

using namespace win32impl;

namespace {

// Room between the caption's left end and its text.
constexpr int captionTextInset = 5;

// Under the lock.
FrameLook lookOf(const Window& w) {
    FrameLook look;
    look.style = w.style;
    look.active = w.frameActive;
    look.text = w.text;
    look.window = RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    look.client = w.client;
    return look;
}

bool hasDialogFrame(const FrameLook& look) {
    return (look.style & (WS_DLGFRAME | WS_THICKFRAME)) != 0; // WS_CAPTION holds WS_DLGFRAME
}

// A non-client area of the window's own making (no border, no dialog frame) is the window's to draw.
bool drawsDefaultFrame(const FrameLook& look) {
    return hasDialogFrame(look) || (look.style & WS_BORDER) != 0;
}

void fill(HDC hdc, const RECT& r, COLORREF colour) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void frameLine(HDC hdc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(hdc, &r, brush);
    DeleteObject(brush);
}

// Everything of the window rectangle outside the client area.
void fillOutsideClient(HDC hdc, const FrameLook& look, COLORREF colour) {
    const RECT& w = look.window;
    const RECT& c = look.client;
    fill(hdc, RECT{w.left, w.top, w.right, c.top}, colour);
    fill(hdc, RECT{w.left, c.bottom, w.right, w.bottom}, colour);
    fill(hdc, RECT{w.left, c.top, c.left, c.bottom}, colour);
    fill(hdc, RECT{c.right, c.top, w.right, c.bottom}, colour);
}

void drawCaption(HDC hdc, const FrameLook& look) {
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    const RECT bar{frame, frame, look.window.right - frame, frame + GetSystemMetrics(SM_CYCAPTION)};
    if (bar.right <= bar.left)
        return;
    fill(hdc, bar, GetSysColor(look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    if (look.text.empty())
        return;
    RECT text{bar.left + captionTextInset, bar.top, bar.right - captionTextInset, bar.bottom};
    if (text.right <= text.left)
        return;
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextW(hdc, look.text.c_str(), static_cast<int>(look.text.size()), &text,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool containedIn(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Whether drawing `later` paints over every pixel `earlier` paints. Every default frame lines the window's edge; a
// dialog frame also fills all outside its client area, and a caption bar lies at the same place for one width.
bool coversAll(const FrameLook& later, const FrameLook& earlier) {
    if (!sameRect(later.window, earlier.window))
        return false;
    if (!hasDialogFrame(earlier))
        return true;
    const bool captioned = (earlier.style & WS_CAPTION) == WS_CAPTION;
    return hasDialogFrame(later) && containedIn(later.client, earlier.client) &&
           (!captioned || (later.style & WS_CAPTION) == WS_CAPTION);
}

void drawFrame(HDC hdc, const FrameLook& look) {
    if (hasDialogFrame(look))
        fillOutsideClient(hdc, look, GetSysColor(COLOR_BTNFACE));
    frameLine(hdc, look.window, GetSysColor(COLOR_WINDOWFRAME));
    if ((look.style & WS_CAPTION) == WS_CAPTION)
        drawCaption(hdc, look);
}

} // namespace

void win32impl::defaultNcPaint(HWND hwnd) {
    FrameLook look;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w || !hasNonClientArea(*w))
            return;
        look = lookOf(*w);
        if (!drawsDefaultFrame(look))
            return;
        if (!w->backing) { // drawing now would make the image only for the frame
            // Only what a later frame leaves of an earlier one is kept: a window asked again and again, as a main
            // window is on every activation, owes one frame.
            std::erase_if(w->owedFrames, [&](const FrameLook& earlier) { return coversAll(look, earlier); });
            w->owedFrames.push_back(std::move(look));
            return;
        }
    }
    HDC hdc = GetWindowDC(hwnd);
    if (hdc == nullptr)
        return;
    drawFrame(hdc, look);
    ReleaseDC(hwnd, hdc);
}

void win32impl::drawOwedFrames(HWND hwnd) {
    std::vector<FrameLook> owed;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w || w->owedFrames.empty())
            return;
        owed.swap(w->owedFrames);
    }
    HDC hdc = GetWindowDC(hwnd); // owing nothing now, the DC makes the image and comes back here for nothing
    if (hdc == nullptr)
        return;
    for (const FrameLook& look : owed)
        drawFrame(hdc, look);
    ReleaseDC(hwnd, hdc);
}

LRESULT win32impl::defaultNcActivate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w)
            return TRUE;
        w->frameActive = wParam != FALSE;
    }
    if (lParam != -1) // -1 asks for the state change without the drawing
        repaintFrame(hwnd);
    return TRUE;
}

// Never a table entry: the desktop stands for the screen in geometry calls and screen DCs.
HWND win32impl::desktopWindow() {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10000));
}

// One image of the screen behind every screen DC: drawing on it sticks, and measuring needs no window. Its pixels are
// pages the system gives zeroed as they are first touched, so a process that only measures text on the screen (as
// most do) never clears or faults in the screen's megabytes; they live as long as the process.
HDC win32impl::screenDC() {
    static cairo_surface_t* const screen = [] {
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
        void* pixels = stride > 0 ? mmap(nullptr, size_t(stride) * size_t(height), PROT_READ | PROT_WRITE,
                                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                  : MAP_FAILED;
        if (pixels == MAP_FAILED)
            return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        return cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width,
                                                   height, stride);
    }();
    return createSurfaceDC(desktopWindow(), screen, POINT{0, 0}, nullptr);
}
