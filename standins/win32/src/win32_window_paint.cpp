// Painting: update areas, WM_PAINT, window DCs over each window's image, and pictures of windows for tests.
#include "win32_state.h"
#include "win32_window_surface.h"
#include "win32sim.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <map>

using namespace win32impl;

namespace {

constexpr uint32_t opaqueWhite = 0xFFFFFFFF;

bool isEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

RECT intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return isEmpty(r) ? RECT{} : r;
}

RECT unite(const RECT& a, const RECT& b)
{
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT offset(RECT r, LONG dx, LONG dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool isChild(const Window& w)
{
    return w.parent != nullptr && w.parent != HWND_MESSAGE;
}

int widthOf(const Window& w)
{
    return w.rect.right - w.rect.left;
}

int heightOf(const Window& w)
{
    return w.rect.bottom - w.rect.top;
}

RECT clientSize(const Window& w)
{
    return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

// Visible on screen: WS_VISIBLE on it and every parent.
bool shown(const Window& w)
{
    for (const Window* p = &w;;) {
        if ((p->style & WS_VISIBLE) == 0)
            return false;
        if (!isChild(*p))
            return true;
        auto parent = findWindow(p->parent);
        if (!parent)
            return false;
        p = parent.get();
    }
}

size_t depthOf(const Window& w)
{
    size_t d = 0;
    for (auto p = isChild(w) ? findWindow(w.parent) : nullptr; p; p = isChild(*p) ? findWindow(p->parent) : nullptr)
        ++d;
    return d;
}

bool within(HWND inner, HWND outer)
{
    for (auto w = findWindow(inner); w; w = isChild(*w) ? findWindow(w->parent) : nullptr)
        if (w->handle == outer)
            return true;
    return false;
}

// DCs tied to windows, by handle. Its own lock, never held while calling out.
struct WindowDc {
    HWND hwnd = nullptr;
    bool wholeWindow = false; // GetWindowDC: origin at the window's corner
    RECT clip{};              // DC coordinates
};

struct DcTable {
    std::mutex lock;
    std::map<HDC, WindowDc> dcs;
};

DcTable& dcTable()
{
    static DcTable* t = new DcTable; // never destroyed, like the window state
    return *t;
}

void remember(HDC hdc, const WindowDc& dc)
{
    std::lock_guard<std::mutex> guard(dcTable().lock);
    dcTable().dcs[hdc] = dc;
}

HDC openDc(HWND hwnd, bool wholeWindow)
{
    RECT clip{};
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        clip = wholeWindow ? RECT{0, 0, widthOf(*w), heightOf(*w)} : clientSize(*w);
    }
    HDC hdc = newDeviceContext(hwnd);
    if (hdc != nullptr)
        remember(hdc, WindowDc{hwnd, wholeWindow, clip});
    return hdc;
}

// Sends WM_ERASEBKGND when an erase waits; answers whether the window erased.
bool eraseIfPending(HWND hwnd, HDC hdc)
{
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w || !w->erasePending)
            return true;
        w->erasePending = false;
    }
    return callWindowProc(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) != 0;
}

} // namespace

namespace win32impl {

void resizeBacking(Window& w)
{
    const size_t n = static_cast<size_t>(std::max(widthOf(w), 0)) * static_cast<size_t>(std::max(heightOf(w), 0));
    w.backing = std::make_shared<std::vector<uint32_t>>(n, (w.exStyle & WS_EX_TRANSPARENT) != 0 ? 0u : opaqueWhite);
}

void unionUpdate(Window& w, const RECT* clientRect, bool erase)
{
    if (!w.redraw)
        return;
    const RECT area = clientRect != nullptr ? intersect(*clientRect, clientSize(w)) : clientSize(w);
    if (isEmpty(area))
        return;
    w.update = unite(w.update, area);
    w.erasePending = w.erasePending || erase;
    state().changed.notify_all();
}

HWND windowWaitingForPaint(const ThreadQueue& queue, HWND filter)
{
    const Window* best = nullptr;
    size_t bestDepth = 0;
    for (auto& [h, w] : state().windows) {
        if (w->owner.get() != &queue || w->destroying || !w->redraw || isEmpty(w->update) || !shown(*w))
            continue;
        if (filter != nullptr && !within(w->handle, filter))
            continue;
        const size_t d = depthOf(*w);
        if (best == nullptr || d < bestDepth) {
            best = w.get();
            bestDepth = d;
        }
    }
    return best != nullptr ? best->handle : nullptr;
}

void defaultPaint(HWND hwnd)
{
    PAINTSTRUCT ps{};
    HDC hdc = newDeviceContext(hwnd);
    if (hdc == nullptr) {
        ValidateRect(hwnd, nullptr);
        return;
    }
    remember(hdc, WindowDc{hwnd, false, RECT{}});
    beginWindowPaint(hwnd, hdc, ps);
    endWindowDc(hdc);
    deleteDeviceContext(hwnd, hdc);
}

LRESULT defaultEraseBackground(HWND, HDC)
{
    return 0; // brushes are GDI's: the class background is left for the window to draw, fErase tells it
}

void setRedraw(HWND hwnd, bool on)
{
    std::lock_guard<std::mutex> guard(state().lock);
    if (auto w = findWindow(hwnd))
        w->redraw = on;
}

void beginWindowPaint(HWND hwnd, HDC hdc, PAINTSTRUCT& paint)
{
    remember(hdc, WindowDc{hwnd, false, RECT{}});
    paint.fErase = eraseIfPending(hwnd, hdc) ? FALSE : TRUE;
    RECT area{};
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (w) {
            area = intersect(w->update, clientSize(*w));
            w->update = RECT{};
            w->erasePending = false;
        }
    }
    paint.rcPaint = area;
    remember(hdc, WindowDc{hwnd, false, area});
}

void endWindowDc(HDC hdc)
{
    std::lock_guard<std::mutex> guard(dcTable().lock);
    dcTable().dcs.erase(hdc);
}

bool windowDcSurface(HDC hdc, WindowSurface& out)
{
    WindowDc dc;
    {
        std::lock_guard<std::mutex> guard(dcTable().lock);
        auto it = dcTable().dcs.find(hdc);
        if (it == dcTable().dcs.end())
            return false;
        dc = it->second;
    }
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(dc.hwnd);
    if (!w || !w->backing)
        return false;
    out.pixels = w->backing;
    out.width = widthOf(*w);
    out.height = heightOf(*w);
    out.origin = dc.wholeWindow ? POINT{0, 0} : POINT{w->client.left, w->client.top};
    out.clip = intersect(offset(dc.clip, out.origin.x, out.origin.y), RECT{0, 0, out.width, out.height});
    return true;
}

} // namespace win32impl

extern "C" BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    unionUpdate(*w, rect, erase != FALSE);
    return TRUE;
}

extern "C" BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (region != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return InvalidateRect(hwnd, nullptr, erase);
}

extern "C" BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    RECT& u = w->update;
    if (rect == nullptr || isEmpty(u)) {
        u = RECT{};
    } else {
        const RECT& v = *rect;
        const bool coversX = v.left <= u.left && v.right >= u.right;
        const bool coversY = v.top <= u.top && v.bottom >= u.bottom;
        if (coversX && coversY)
            u = RECT{};
        else if (coversX && v.top <= u.top && v.bottom > u.top)
            u.top = v.bottom;
        else if (coversX && v.bottom >= u.bottom && v.top < u.bottom)
            u.bottom = v.top;
        else if (coversY && v.left <= u.left && v.right > u.left)
            u.left = v.right;
        else if (coversY && v.right >= u.right && v.left < u.right)
            u.right = v.left;
        if (isEmpty(u))
            u = RECT{};
    }
    if (isEmpty(u))
        w->erasePending = false;
    return TRUE;
}

extern "C" BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    RECT u{};
    bool eraseNow = false;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        u = w->update;
        eraseNow = erase != FALSE && w->erasePending && !isEmpty(u);
    }
    if (eraseNow) {
        HDC hdc = GetDC(hwnd);
        if (hdc != nullptr) {
            eraseIfPending(hwnd, hdc);
            ReleaseDC(hwnd, hdc);
        }
    }
    if (rect != nullptr)
        *rect = u;
    return isEmpty(u) ? FALSE : TRUE;
}

extern "C" BOOL UpdateWindow(HWND hwnd)
{
    bool waiting = false;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        waiting = w->redraw && !isEmpty(w->update) && shown(*w);
    }
    if (waiting)
        callWindowProc(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

extern "C" HDC GetDC(HWND hwnd)
{
    return openDc(hwnd, false);
}

extern "C" HDC GetWindowDC(HWND hwnd)
{
    return openDc(hwnd, true);
}

extern "C" int ReleaseDC(HWND hwnd, HDC hdc)
{
    {
        std::lock_guard<std::mutex> guard(dcTable().lock);
        auto it = dcTable().dcs.find(hdc);
        if (it == dcTable().dcs.end() || it->second.hwnd != hwnd)
            return 0;
    }
    if (!deleteDeviceContext(hwnd, hdc))
        return 0;
    endWindowDc(hdc);
    return 1;
}

extern "C" int GetClipBox(HDC hdc, LPRECT rect)
{
    WindowSurface surface;
    if (rect == nullptr || !windowDcSurface(hdc, surface))
        return ERROR;
    const RECT clip = offset(surface.clip, -surface.origin.x, -surface.origin.y);
    *rect = isEmpty(clip) ? RECT{} : clip;
    return isEmpty(clip) ? NULLREGION : SIMPLEREGION;
}

// ---- Pictures

namespace {

uint32_t blendOver(uint32_t dst, uint32_t src)
{
    const uint32_t a = src >> 24;
    if (a == 255)
        return src;
    if (a == 0)
        return dst;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF;
        const uint32_t d = (dst >> shift) & 0xFF;
        const uint32_t v = s + (d * (255 - a) + 127) / 255;
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

// Draws the window at (ox, oy) of the picture, cut to `clip`, then its visible children bottom to top.
void compose(const Window& w, win32sim::Image& image, LONG ox, LONG oy, RECT clip)
{
    const int width = widthOf(w);
    const RECT area = intersect(clip, RECT{ox, oy, ox + width, oy + heightOf(w)});
    if (isEmpty(area) || !w.backing)
        return;
    const auto& src = *w.backing;
    auto& dst = image.pixels();
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            uint32_t& d = dst[static_cast<size_t>(y) * image.width() + x];
            d = blendOver(d, src[static_cast<size_t>(y - oy) * width + (x - ox)]);
        }
    std::vector<std::shared_ptr<Window>> kids;
    for (auto& [h, k] : state().windows)
        if (k->parent == w.handle && !k->destroying && (k->style & WS_VISIBLE) != 0)
            kids.push_back(k);
    std::sort(kids.begin(), kids.end(), [](const auto& a, const auto& b) { return a->z < b->z; });
    const LONG cx = ox + w.client.left;
    const LONG cy = oy + w.client.top;
    const RECT clientArea = intersect(area, offset(clientSize(w), cx, cy));
    for (auto& k : kids)
        compose(*k, image, cx + k->rect.left, cy + k->rect.top, clientArea);
}

// The first window in the tree under `root` (itself included) of the calling thread that waits for WM_PAINT.
HWND nextPaintUnder(HWND root)
{
    std::lock_guard<std::mutex> guard(state().lock);
    auto me = currentQueue();
    return me ? windowWaitingForPaint(*me, root) : nullptr;
}

} // namespace

COLORREF win32sim::Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    const uint32_t v = pixels_[static_cast<size_t>(y) * width_ + x];
    const uint32_t a = v >> 24;
    auto straight = [&](int shift) -> uint32_t {
        const uint32_t c = (v >> shift) & 0xFF;
        return a == 0 ? 0 : std::min<uint32_t>((c * 255 + a / 2) / a, 255);
    };
    return straight(16) | (straight(8) << 8) | (straight(0) << 16);
}

uint32_t win32sim::Image::argb(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

size_t win32sim::Image::inkCount(const RECT& rect, const std::function<bool(COLORREF)>& ink) const
{
    const RECT r = intersect(rect, RECT{0, 0, width_, height_});
    size_t n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            if (ink(pixel(x, y)))
                ++n;
    return n;
}

win32sim::Image win32sim::render(HWND hwnd)
{
    // A procedure that never validates would be offered WM_PAINT for ever; the pass stops after a bound.
    for (int turns = 0; turns < 10000; ++turns) {
        HWND next = nextPaintUnder(hwnd);
        if (next == nullptr)
            break;
        callWindowProc(next, WM_PAINT, 0, 0);
    }
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    if (!w)
        return Image{};
    Image image(widthOf(*w), heightOf(*w));
    compose(*w, image, 0, 0, RECT{0, 0, image.width(), image.height()});
    return image;
}

bool win32sim::writePng(const Image& image, const std::string& path)
{
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, image.pixels().data() + static_cast<size_t>(y) * image.width(),
                    static_cast<size_t>(image.width()) * 4);
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool win32sim::paintRect(HDC hdc, const RECT& rect, COLORREF colour)
{
    WindowSurface s;
    if (!windowDcSurface(hdc, s))
        return false;
    const RECT area = intersect(offset(rect, s.origin.x, s.origin.y), s.clip);
    const uint32_t value = 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    std::lock_guard<std::mutex> guard(state().lock);
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            (*s.pixels)[static_cast<size_t>(y) * s.width + x] = value;
    return true;
}
