// Painting: update areas, WM_PAINT, window DCs over each window's image, and pictures of windows for tests.
#include "win32_gdi_surface.h"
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
constexpr uintptr_t lastColourIndex = 30;

// An inverted rectangle counts as empty too, which lets intersect use it to detect rectangles that
// do not overlap.
bool isEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Without overlap the raw result is inverted: (0, 0, 10, 10) and (20, 0, 30, 10) give (20, 0, 10,
// 10). It is turned into the zero rectangle so that no caller computes with such edges.
RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return isEmpty(r) ? RECT{} : r;
}

// Empty operands are skipped, because a zero rectangle would otherwise stretch the result to the
// origin. The result is the bounding box: (0, 0, 10, 10) with (90, 90, 100, 100) gives (0, 0, 100,
// 100), including the part between them.
RECT unite(const RECT& a, const RECT& b) {
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT offset(RECT r, LONG dx, LONG dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool isChild(const Window& w) {
    return w.parent != nullptr && w.parent != HWND_MESSAGE;
}

int widthOf(const Window& w) {
    return w.rect.right - w.rect.left;
}

int heightOf(const Window& w) {
    return w.rect.bottom - w.rect.top;
}

RECT clientSize(const Window& w) {
    return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

// Visible on screen: WS_VISIBLE on it and every parent.
bool shown(const Window& w) {
    for (const Window* p = &w;;) {
        if ((p->style & WS_VISIBLE) == 0)
            return false;
        if (!isChild(*p))
            return true;
        auto parent = findWindow(p->parent);
        if (!parent)
            return false;
        // `p` outlives the local `parent`, so this relies on the window table still holding the
        // window, and therefore on the caller holding the state lock.
        p = parent.get();
    }
}

// 0 for a top-level window and one more per parent; windowWaitingForPaint uses it to put parents
// before children.
size_t depthOf(const Window& w) {
    size_t d = 0;
    for (auto p = isChild(w) ? findWindow(w.parent) : nullptr; p; p = isChild(*p) ? findWindow(p->parent) : nullptr)
        ++d;
    return d;
}

bool within(HWND inner, HWND outer) {
    for (auto w = findWindow(inner); w; w = isChild(*w) ? findWindow(w->parent) : nullptr)
        if (w->handle == outer)
            return true;
    return false;
}

// A surface over the window's image that keeps the pixels alive for as long as it lives; an empty surface for a
// window with no pixels, so that its DCs are valid but draw nothing. Null when Cairo refuses.
cairo_surface_t* surfaceOver(std::shared_ptr<std::vector<uint32_t>> pixels, int width, int height) {
    // Cairo is about to write into the vector directly, so the vector must hold width * height
    // pixels, and Cairo's row length must be exactly width * 4 bytes because the vector has no
    // padding between rows.
    if (!pixels || width <= 0 || height <= 0 || pixels->size() < static_cast<size_t>(width) * height ||
        cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != width * 4)
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels->data()),
                                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    static const cairo_user_data_key_t keepKey{};
    // The surface carries its own shared pointer on the heap, which Cairo deletes through
    // `release` when the surface goes. resizeBacking may thus drop the window's image while a DC
    // still draws on it. The key must be static, because Cairo identifies the data by the key's
    // address.
    auto* keep = new std::shared_ptr<std::vector<uint32_t>>(std::move(pixels));
    auto release = [](void* p) { delete static_cast<std::shared_ptr<std::vector<uint32_t>>*>(p); };
    // When attaching fails Cairo has not taken the pointer over, so it is freed here.
    if (cairo_surface_set_user_data(surface, &keepKey, keep, release) != CAIRO_STATUS_SUCCESS) {
        delete keep;
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// Where a window DC draws: the window's image, the DC's (0, 0) in it and the part drawing may reach, both in image
// pixels. `clip` is in the DC's coordinates: the client area or the whole window when null.
struct DcTarget {
    std::shared_ptr<std::vector<uint32_t>> pixels;
    int width = 0;
    int height = 0;
    POINT origin{};
    RECT clip{};
};

// Under the window lock.
DcTarget targetOf(Window& w, bool wholeWindow, const RECT* clip) {
    DcTarget t;
    // Creates the image if the window has none yet. The copy of the shared pointer keeps it alive
    // after the lock is released, which is when the DC is made.
    t.pixels = backingOf(w);
    t.width = widthOf(w);
    t.height = heightOf(w);
    t.origin = wholeWindow ? POINT{0, 0} : POINT{w.client.left, w.client.top};
    const RECT area = clip != nullptr ? *clip : wholeWindow ? RECT{0, 0, t.width, t.height} : clientSize(w);
    // The clip is shifted from DC to image coordinates and then cut to the image. With the client
    // area at (3, 23), an update area of (0, 0, 50, 20) becomes (3, 23, 53, 43).
    t.clip = intersect(offset(area, t.origin.x, t.origin.y), RECT{0, 0, t.width, t.height});
    return t;
}

// Not under any lock: GDI's DC over the target.
HDC dcOver(HWND hwnd, const DcTarget& t) {
    cairo_surface_t* surface = surfaceOver(t.pixels, t.width, t.height);
    if (surface == nullptr)
        return nullptr;
    HDC hdc = createSurfaceDC(hwnd, surface, t.origin, &t.clip);
    cairo_surface_destroy(surface); // the DC holds its own reference
    return hdc;
}

// Gathers what the DC needs under the lock and builds the DC after releasing it, as dcOver
// requires. The caller must not hold the lock either.
HDC openDc(HWND hwnd, bool wholeWindow, const RECT* clip = nullptr) {
    drawOwedFrames(hwnd);
    DcTarget target;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        target = targetOf(*w, wholeWindow, clip);
    }
    return dcOver(hwnd, target);
}

// Screen DCs belong to the desktop window, which GetDC(NULL) stands for.
HWND dcOwner(HWND hwnd) {
    return hwnd == nullptr ? desktopWindow() : hwnd;
}

// Sends WM_ERASEBKGND when an erase waits; answers whether the window erased.
bool eraseIfPending(HWND hwnd, HDC hdc) {
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w || !w->erasePending)
            return true;
        // Cleared before the message, so that an erase requested by the handler itself is kept for
        // the next round.
        w->erasePending = false;
    }
    return callWindowProc(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) != 0;
}

} // namespace

namespace win32impl {

// The old image is dropped, not scaled; backingOf makes one of the new size when it is next
// needed. DCs opened earlier go on drawing on the old image. A WS_EX_TRANSPARENT window starts out
// fully transparent, so whatever lies beneath shows through in a picture.
void resizeBacking(Window& w) {
    w.backing.reset();
    w.backingFill = (w.exStyle & WS_EX_TRANSPARENT) != 0 ? 0u : opaqueWhite;
    w.framePending = true; // a fresh image has no frame yet
    w.owedFrames.clear();
}

const std::shared_ptr<std::vector<uint32_t>>& backingOf(Window& w) {
    if (!w.backing) {
        // Widened to size_t before multiplying so the product is not limited to int, with negative
        // sizes counted as 0.
        const size_t n = static_cast<size_t>(std::max(widthOf(w), 0)) * static_cast<size_t>(std::max(heightOf(w), 0));
        w.backing = std::make_shared<std::vector<uint32_t>>(n, w.backingFill);
    }
    return w.backing;
}

bool hasNonClientArea(const Window& w) {
    return w.client.left > 0 || w.client.top > 0 || w.client.right < widthOf(w) || w.client.bottom < heightOf(w);
}

// While the window is hidden or its redraw is off this is false but framePending stays set, so the
// frame is drawn once the obstacle is gone.
bool frameWaiting(const Window& w) {
    return w.framePending && w.redraw && !w.destroying && hasNonClientArea(w) && shown(w);
}

bool sendPendingFrame(HWND hwnd) {
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w || !frameWaiting(*w))
            return false;
        // The flag goes down before WM_NCPAINT is sent, so a frame asked for during the handling
        // is not lost. The 1 in wParam stands for the whole frame, not a region handle.
        w->framePending = false;
    }
    callWindowProc(hwnd, WM_NCPAINT, 1, 0);
    return true;
}

void repaintFrame(HWND hwnd) {
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w)
            return;
        w->framePending = true;
    }
    sendPendingFrame(hwnd);
}

// The caller holds the state lock. With redraw off the request is dropped, not saved up, so
// switching redraw on again does not bring it back.
void unionUpdate(Window& w, const RECT* clientRect, bool erase) {
    if (!w.redraw)
        return;
    const RECT area = clientRect != nullptr ? intersect(*clientRect, clientSize(w)) : clientSize(w);
    if (isEmpty(area))
        return;
    w.update = unite(w.update, area);
    // An erase once requested stays until it is carried out, even if later requests come without
    // one, and it then covers the whole united area.
    w.erasePending = w.erasePending || erase;
    // Wakes threads waiting on the state, since there may now be a WM_PAINT to deliver.
    state().changed.notify_all();
}

// Picks the window nearest the root, so a parent paints before its children; at equal depth the
// first in the table wins. A window that just waits for its frame qualifies too, with an empty
// update area.
HWND windowWaitingForPaint(const ThreadQueue& queue, HWND filter) {
    const Window* best = nullptr;
    size_t bestDepth = 0;
    for (auto& [h, w] : state().windows) {
        if (w->owner.get() != &queue || w->destroying || !w->redraw || !shown(*w) ||
            (isEmpty(w->update) && !frameWaiting(*w)))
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

// Opening the paint erases and clears the update area, and the DC is thrown away unused. Without
// this, a window that does not handle WM_PAINT would be found waiting again and again.
void defaultPaint(HWND hwnd) {
    PAINTSTRUCT ps{};
    if (HDC hdc = beginWindowPaint(hwnd, ps))
        deleteSurfaceDC(hdc, hwnd);
}

LRESULT defaultEraseBackground(HWND hwnd, HDC hdc) {
    HBRUSH background = nullptr;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w)
            return 0;
        background = w->cls->background;
    }
    if (background == nullptr || hdc == nullptr)
        return 0; // nothing erased: fErase tells the window to draw its background itself
    // A class may name a system colour as its index + 1 instead of a brush; no handle is that small.
    const auto value = reinterpret_cast<uintptr_t>(background);
    // A class background of 6 means system colour 5, for which a brush is made and deleted again
    // below. A real brush belongs to the class and must not be deleted.
    HBRUSH made = value <= lastColourIndex + 1 ? CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1)) : nullptr;
    RECT area{};
    // Filling the clip box confines the erase to what the DC may reach, which for a paint DC is
    // the update area.
    const bool filled = GetClipBox(hdc, &area) != ERROR && FillRect(hdc, &area, made ? made : background) != 0;
    if (made != nullptr)
        DeleteObject(made);
    return filled ? 1 : 0;
}

void setRedraw(HWND hwnd, bool on) {
    std::lock_guard<std::mutex> guard(state().lock);
    if (auto w = findWindow(hwnd))
        w->redraw = on;
}

HDC beginWindowPaint(HWND hwnd, PAINTSTRUCT& paint) {
    sendPendingFrame(hwnd); // the frame comes before the client area, as after a showing
    drawOwedFrames(hwnd);
    DcTarget target;
    RECT area{};
    bool erase = false;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // The update area may have been recorded when the window was larger, so it is cut to the
        // present client size.
        area = intersect(w->update, clientSize(*w));
        erase = w->erasePending;
        // Both are cleared before the drawing starts; an invalidation made while painting then
        // begins a new area and leads to another WM_PAINT.
        w->update = RECT{};
        w->erasePending = false;
        target = targetOf(*w, false, &area);
    }
    HDC hdc = dcOver(hwnd, target);
    if (hdc == nullptr)
        return nullptr;
    // fErase ends up TRUE only if an erase was due and the window answered 0 to WM_ERASEBKGND,
    // which leaves the background to the painting code.
    paint = PAINTSTRUCT{};
    paint.hdc = hdc;
    paint.rcPaint = area;
    // The erase draws through the paint DC, so within the update area only.
    paint.fErase = erase && callWindowProc(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0 ? TRUE : FALSE;
    return hdc;
}

} // namespace win32impl

extern "C" BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The counters record the calls themselves, so they rise even if unionUpdate then ignores the
    // request because redraw is off or the area is empty.
    ++w->invalidations;
    if (erase != FALSE)
        ++w->erasingInvalidations;
    unionUpdate(*w, rect, erase != FALSE);
    return TRUE;
}

extern "C" BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    // A null region means the whole client area and is the one case accepted.
    if (region != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return InvalidateRect(hwnd, nullptr, erase);
}

extern "C" BOOL ValidateRect(HWND hwnd, const RECT* rect) {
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
        // The update area is a single rectangle, so a part can be taken off only if the rest is
        // still a rectangle. From (0, 0, 100, 100), validating (0, 0, 100, 30) leaves (0, 30, 100,
        // 100). Validating (20, 20, 50, 50) changes nothing: painting too much is harmless,
        // painting too little is not.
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
    // With nothing left to paint, a waiting erase has nothing to apply to.
    if (isEmpty(u))
        w->erasePending = false;
    return TRUE;
}

// Reports the update area without clearing it; a null `rect` just asks whether there is one. The
// answer is the area as it was before the optional erase.
extern "C" BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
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
        HDC hdc = openDc(hwnd, false, &u); // the erase reaches the update area only
        if (hdc != nullptr) {
            eraseIfPending(hwnd, hdc);
            ReleaseDC(hwnd, hdc);
        }
    }
    if (rect != nullptr)
        *rect = u;
    return isEmpty(u) ? FALSE : TRUE;
}

extern "C" BOOL UpdateWindow(HWND hwnd) {
    sendPendingFrame(hwnd);
    bool waiting = false;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // Looked up after the frame was sent, because that handler may have painted, hidden or
        // destroyed the window. WM_PAINT then goes straight to the procedure, and for this window
        // alone, not its children.
        waiting = w->redraw && !isEmpty(w->update) && shown(*w);
    }
    if (waiting)
        callWindowProc(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

extern "C" BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (rect != nullptr || region != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The window first, then its descendants parent before child: the order the paints go in.
    std::vector<HWND> targets{hwnd};
    {
        std::lock_guard<std::mutex> guard(state().lock);
        if (!findWindow(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // The list grows while it is walked: each window found adds its own children at the end,
        // level by level. The loop uses an index because push_back may move the elements.
        for (size_t i = 0; (flags & RDW_ALLCHILDREN) != 0 && i < targets.size(); ++i)
            for (const auto& [id, w] : state().windows)
                if (w->parent == targets[i] && isChild(*w) && !w->destroying)
                    targets.push_back(w->handle);
    }
    for (HWND target : targets) {
        if ((flags & RDW_INVALIDATE) != 0)
            InvalidateRect(target, nullptr, (flags & RDW_ERASE) != 0 ? TRUE : FALSE);
        // RDW_FRAME has an effect only together with RDW_INVALIDATE.
        if ((flags & (RDW_INVALIDATE | RDW_FRAME)) == (RDW_INVALIDATE | RDW_FRAME)) {
            std::lock_guard<std::mutex> guard(state().lock);
            if (auto w = findWindow(target))
                w->framePending = true;
        }
    }
    // A second pass, so the whole tree is marked before the first handler runs. It holds no lock,
    // and a target destroyed by an earlier handler merely makes its own UpdateWindow fail.
    if ((flags & RDW_UPDATENOW) != 0)
        for (HWND target : targets)
            UpdateWindow(target);
    return TRUE;
}

extern "C" HDC GetDC(HWND hwnd) {
    return dcOwner(hwnd) == desktopWindow() ? screenDC() : openDc(hwnd, false);
}

extern "C" HDC GetWindowDC(HWND hwnd) {
    return dcOwner(hwnd) == desktopWindow() ? screenDC() : openDc(hwnd, true);
}

extern "C" int ReleaseDC(HWND hwnd, HDC hdc) {
    // Null is mapped to the desktop as in GetDC, so a screen DC obtained with a null window can be
    // released with one.
    return deleteSurfaceDC(hdc, dcOwner(hwnd)) ? 1 : 0;
}

// ---- Pictures

namespace {

uint32_t blendOver(uint32_t dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 255)
        return src;
    if (a == 0)
        return dst;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF;
        const uint32_t d = (dst >> shift) & 0xFF;
        // The colours are already multiplied by their alpha, as Cairo's ARGB32 has them, so the
        // source is added as it is. With alpha 128, source 64 and destination 200 this gives 64 +
        // (200 * 127 + 127) / 255 = 64 + 100 = 164. The alpha byte goes through the same formula.
        const uint32_t v = s + (d * (255 - a) + 127) / 255;
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

// Draws the window at (ox, oy) of the picture, cut to `clip`, then its visible children bottom to top.
void compose(Window& w, win32sim::Image& image, LONG ox, LONG oy, RECT clip) {
    const int width = widthOf(w);
    // An empty area also ends the descent, since children are cut to their parent. The window's
    // own visibility is not tested here, only its children's, so the root of a picture is drawn
    // even when hidden.
    const RECT area = intersect(clip, RECT{ox, oy, ox + width, oy + heightOf(w)});
    if (isEmpty(area))
        return;
    const auto& src = *backingOf(w);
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
    // Lowest first, the reverse of a hit test, so that higher siblings are blended over lower
    // ones.
    std::sort(kids.begin(), kids.end(), [](const auto& a, const auto& b) { return a->z < b->z; });
    const LONG cx = ox + w.client.left;
    const LONG cy = oy + w.client.top;
    // Children are cut to the client area and so cannot draw over their parent's frame.
    const RECT clientArea = intersect(area, offset(clientSize(w), cx, cy));
    for (auto& k : kids)
        compose(*k, image, cx + k->rect.left, cy + k->rect.top, clientArea);
}

// The windows in the tree under `root` (itself included) whose images owe frames.
std::vector<HWND> owingFramesUnder(HWND root) {
    std::lock_guard<std::mutex> guard(state().lock);
    std::vector<HWND> out;
    for (auto& [h, w] : state().windows)
        if (!w->owedFrames.empty() && within(w->handle, root))
            out.push_back(w->handle);
    return out;
}

// The first window in the tree under `root` (itself included) of the calling thread that waits for WM_PAINT.
HWND nextPaintUnder(HWND root) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto me = currentQueue();
    return me ? windowWaitingForPaint(*me, root) : nullptr;
}

} // namespace

COLORREF win32sim::Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    const uint32_t v = pixels_[static_cast<size_t>(y) * width_ + x];
    const uint32_t a = v >> 24;
    // Undoes the multiplication by alpha, rounding to nearest: alpha 128 with a stored 64 gives
    // (64 * 255 + 64) / 128 = 128. The bytes are then reordered, since a COLORREF has red lowest
    // while the image has blue there.
    auto straight = [&](int shift) -> uint32_t {
        const uint32_t c = (v >> shift) & 0xFF;
        return a == 0 ? 0 : std::min<uint32_t>((c * 255 + a / 2) / a, 255);
    };
    return straight(16) | (straight(8) << 8) | (straight(0) << 16);
}

// Returns the stored value, still multiplied by alpha. Outside the image it gives 0, which cannot
// be told from a transparent pixel.
uint32_t win32sim::Image::argb(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

size_t win32sim::Image::inkCount(const RECT& rect, const std::function<bool(COLORREF)>& ink) const {
    // Cutting to the image first keeps CLR_INVALID from reaching the predicate.
    const RECT r = intersect(rect, RECT{0, 0, width_, height_});
    size_t n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            if (ink(pixel(x, y)))
                ++n;
    return n;
}

win32sim::Image win32sim::render(HWND hwnd) {
    // A procedure that never validates would be offered WM_PAINT for ever; the pass stops after a bound.
    for (int turns = 0; turns < 10000; ++turns) {
        // Only windows of the calling thread are offered, so a picture taken from another thread
        // shows what has been painted so far.
        HWND next = nextPaintUnder(hwnd);
        if (next == nullptr)
            break;
        // One message per turn: a window that waits for both frame and content gets the frame now
        // and is found again for WM_PAINT on a later turn.
        if (!sendPendingFrame(next))
            callWindowProc(next, WM_PAINT, 0, 0);
    }
    for (HWND owing : owingFramesUnder(hwnd))
        drawOwedFrames(owing);
    // Taken only now, since the handlers above need the lock themselves. It then stays held, so
    // the tree cannot change while it is being composed. If the window is gone by this point, the
    // picture is empty.
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    if (!w)
        return Image{};
    Image image(widthOf(*w), heightOf(*w));
    compose(*w, image, 0, 0, RECT{0, 0, image.width(), image.height()});
    return image;
}

bool win32sim::writePng(const Image& image, const std::string& path) {
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards.
    // Rows are copied one by one because its stride may be longer than the image's own rows.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride,
                    image.pixels().data() + static_cast<size_t>(y) * image.width(),
                    static_cast<size_t>(image.width()) * 4);
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool win32sim::paintRect(HDC hdc, const RECT& rect, COLORREF colour) {
    // Refuses a DC that has no window behind it, before a brush is made.
    if (surfaceWindow(hdc) == nullptr)
        return false;
    HBRUSH brush = CreateSolidBrush(colour);
    const bool done = brush != nullptr && FillRect(hdc, &rect, brush) != 0;
    DeleteObject(brush);
    return done;
}
