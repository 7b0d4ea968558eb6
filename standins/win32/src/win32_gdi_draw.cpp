// GDI objects, device contexts and drawing. Shapes are rasterised pixel by pixel (or by Cairo without antialiasing)
// so that results match GDI's exact pixels; text is laid out by Pango over fontconfig, also without antialiasing.
#include "win32_error.h"
#include "win32_gdi_state.h"
#include "win32_gdi_surface.h"
#include "win32_text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <utility>

using namespace win32impl;

namespace win32impl {

// The object owns its surface reference, so dropping it from the object table releases the pixels.
// A brush or pen made below sets no surface, hence the test.
GdiObject::~GdiObject() {
    if (surface != nullptr)
        cairo_surface_destroy(surface);
}

namespace {

// A null brush is a real object that can be selected but paints nothing. Its colour still reads as
// 0, which is black, so drawing code has to test the null flag before it uses the colour.
std::unique_ptr<GdiObject> makeBrush(COLORREF color, bool null = false) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Brush;
    o->color = color;
    o->null = null;
    return o;
}

// The width is raised to at least 1, so a pen of width 0 draws one-pixel lines. PS_NULL sets the
// null flag, which is what the drawing functions test instead of the style.
std::unique_ptr<GdiObject> makePen(int style, int width, COLORREF color) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Pen;
    o->penStyle = style;
    o->penWidth = std::max(1, width);
    o->color = color;
    o->null = style == PS_NULL;
    return o;
}

} // namespace

// Builds the objects that addDC selects into a new device context, so all of them exist before the
// first DC is made. The stock flag keeps them out of the counts in liveGdiObjects.
GdiState::GdiState() {
    systemFont = addStock();
    guiFont = addStock();
    auto stock = [this](int id, std::unique_ptr<GdiObject> o) {
        o->stock = true;
        stockObjects[id] = addObject(std::move(o));
    };
    stock(WHITE_BRUSH, makeBrush(RGB(255, 255, 255)));
    stock(LTGRAY_BRUSH, makeBrush(RGB(192, 192, 192)));
    stock(GRAY_BRUSH, makeBrush(RGB(128, 128, 128)));
    stock(DKGRAY_BRUSH, makeBrush(RGB(64, 64, 64)));
    stock(BLACK_BRUSH, makeBrush(RGB(0, 0, 0)));
    stock(NULL_BRUSH, makeBrush(0, true));
    stock(WHITE_PEN, makePen(PS_SOLID, 1, RGB(255, 255, 255)));
    stock(BLACK_PEN, makePen(PS_SOLID, 1, RGB(0, 0, 0)));
    stock(NULL_PEN, makePen(PS_NULL, 1, 0));
    auto bitmap = std::make_unique<GdiObject>();
    bitmap->kind = ObjectKind::Bitmap;
    bitmap->stock = true;
    // A memory DC has this single pixel as its drawing area until a larger bitmap is selected.
    // RGB24 in Cairo also takes four bytes a pixel, so Canvas can address it like the ARGB32
    // surfaces.
    bitmap->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    defaultBitmap = addObject(std::move(bitmap));
}

// Gives the new DC its default font, brush and pen, and for a memory DC the default bitmap, and
// raises the selection count of what it selects; removeDC takes those counts back. A surface
// already in dc hands its reference over to the table entry. The caller holds the state's lock.
HDC GdiState::addDC(DeviceContext dc) {
    dc.selected = systemFont;
    ++font(systemFont)->selections;
    dc.brush = stockObjects[WHITE_BRUSH];
    dc.pen = stockObjects[BLACK_PEN];
    ++object(dc.brush)->selections;
    ++object(dc.pen)->selections;
    if (dc.memory) {
        dc.bitmap = defaultBitmap;
        ++object(dc.bitmap)->selections;
    }
    HDC h = static_cast<HDC>(newHandle());
    dcs.emplace(reinterpret_cast<uintptr_t>(h), dc);
    return h;
}

// Undoes addDC: the counts of whatever is selected now go down, which may be other objects than
// the defaults, and the DC's surface reference is released. The erase comes last because dc refers
// into the table entry. An unknown handle is ignored.
void GdiState::removeDC(HDC h) {
    auto it = dcs.find(reinterpret_cast<uintptr_t>(h));
    if (it == dcs.end())
        return;
    DeviceContext& dc = it->second;
    if (Font* f = font(dc.selected))
        --f->selections;
    for (HGDIOBJ o : {dc.brush, dc.pen, dc.bitmap})
        if (GdiObject* object = this->object(o))
            --object->selections;
    if (dc.surface != nullptr)
        cairo_surface_destroy(dc.surface);
    dcs.erase(it);
}

} // namespace win32impl

namespace {

// COLORREF keeps red in the low byte, while a surface pixel keeps blue there and alpha on top.
// RGB(0, 120, 215) is 0x00D77800 as a COLORREF and becomes the pixel 0xFF0078D7, fully opaque.
uint32_t pixelOf(COLORREF c) {
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}

// The reverse of pixelOf. Alpha is dropped, so a transparent black pixel and an opaque one give
// the same colour.
COLORREF colorOf(uint32_t p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
        r = RECT{0, 0, 0, 0};
    return r;
}

// Copies a 24-bit section's packed bytes into the 32-bit surface that is drawn on. The program
// writes the packed bytes through its own pointer without any call here, so they have to be read
// again before the surface is used. Bytes lie in the order blue, green, red, and the pixels become
// opaque.
void unpack24(GdiObject& o) {
    cairo_surface_flush(o.surface);
    const int w = cairo_image_surface_get_width(o.surface);
    const int h = cairo_image_surface_get_height(o.surface);
    const int stride = cairo_image_surface_get_stride(o.surface);
    // Packed rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a row of 16,
    // while 4 pixels take exactly 12. The same formula sizes the buffer in CreateDIBSection and is
    // used in pack24; all three must agree.
    const int packedStride = (w * 3 + 3) / 4 * 4;
    unsigned char* data = cairo_image_surface_get_data(o.surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        const uint8_t* src = o.packedBits.data() + y * packedStride;
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | (uint32_t(src[x * 3 + 2]) << 16) | (uint32_t(src[x * 3 + 1]) << 8) | src[x * 3];
    }
    cairo_surface_mark_dirty(o.surface);
}

// Copies the surface back into the packed bytes, so the program sees what was drawn through its
// pointer. Alpha has no place there and is lost; the padding at the end of a row is left as it
// was.
void pack24(GdiObject& o) {
    cairo_surface_flush(o.surface);
    const int w = cairo_image_surface_get_width(o.surface);
    const int h = cairo_image_surface_get_height(o.surface);
    const int stride = cairo_image_surface_get_stride(o.surface);
    const int packedStride = (w * 3 + 3) / 4 * 4;
    const unsigned char* data = cairo_image_surface_get_data(o.surface);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        uint8_t* dst = o.packedBits.data() + y * packedStride;
        for (int x = 0; x < w; ++x) {
            dst[x * 3] = row[x] & 0xFF;
            dst[x * 3 + 1] = (row[x] >> 8) & 0xFF;
            dst[x * 3 + 2] = (row[x] >> 16) & 0xFF;
        }
    }
}

// What one drawing call works on: the surface's pixels in device space, the DC's origin and its clip. Opening it
// brings a 24-bit section's bits in; closing it writes them back.
class Canvas {
public:
    // Any early return leaves data_ null, which is what ok() reports. A memory DC draws on its
    // selected bitmap, another DC on its own surface. The caller must hold the state's lock for as
    // long as the canvas lives.
    Canvas(GdiState& s, HDC hdc) {
        dc_ = s.dc(hdc);
        if (dc_ == nullptr)
            return;
        if (dc_->memory) {
            bitmap_ = s.object(dc_->bitmap);
            surface_ = bitmap_ != nullptr ? bitmap_->surface : nullptr;
        } else {
            surface_ = dc_->surface;
        }
        if (surface_ == nullptr || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
            return;
        if (bitmap_ != nullptr && bitmap_->bitsPerPixel == 24 && bitmap_->dib)
            unpack24(*bitmap_);
        else
            cairo_surface_mark_dirty(surface_); // the caller may have written a 32-bit section's bits
        cairo_surface_flush(surface_);
        width_ = cairo_image_surface_get_width(surface_);
        height_ = cairo_image_surface_get_height(surface_);
        // The clip starts as the whole surface and can only shrink from here, through the DC's
        // clip and narrow(). A position inside it is therefore a valid pixel, whatever clip the DC
        // holds.
        clip_ = RECT{0, 0, width_, height_};
        if (dc_->hasClip)
            clip_ = intersect(clip_, dc_->clip);
        data_ = cairo_image_surface_get_data(surface_);
        stride_ = cairo_image_surface_get_stride(surface_);
    }

    // Callers declare the canvas after their lock guard, so it is destroyed first and this
    // write-back still runs under the lock. The surface is marked dirty because the pixels were
    // changed behind Cairo's back.
    ~Canvas() {
        if (data_ == nullptr)
            return;
        cairo_surface_mark_dirty(surface_);
        if (bitmap_ != nullptr && bitmap_->bitsPerPixel == 24 && bitmap_->dib)
            pack24(*bitmap_);
    }

    // A copy would write the bits back a second time when it closed.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Has to be checked before the other members are used, since they follow dc_ and data_ without
    // a test.
    bool ok() const { return data_ != nullptr; }
    DeviceContext& dc() { return *dc_; }
    POINT origin() const { return dc_->origin; }

    // Limits further drawing to a logical rectangle as well.
    void narrow(const RECT& logical) { clip_ = intersect(clip_, toDevice(logical)); }

    // Device coordinates are logical ones plus the DC's origin: with the origin at (20, 5), the
    // logical point (10, 10) is the surface pixel (30, 15).
    RECT toDevice(const RECT& r) const {
        return RECT{r.left + dc_->origin.x, r.top + dc_->origin.y, r.right + dc_->origin.x, r.bottom + dc_->origin.y};
    }

    // Takes device coordinates and checks no bounds. The caller tests inside() first or works on a
    // rectangle already cut to the clip.
    uint32_t* at(int dx, int dy) { return reinterpret_cast<uint32_t*>(data_ + dy * stride_) + dx; }

    bool inside(int dx, int dy) const {
        return dx >= clip_.left && dx < clip_.right && dy >= clip_.top && dy < clip_.bottom;
    }

    void plot(int x, int y, uint32_t p) {
        const int dx = x + dc_->origin.x;
        const int dy = y + dc_->origin.y;
        if (inside(dx, dy))
            *at(dx, dy) = p;
    }

    // The mask leaves alpha alone and flips the colour, and a second call restores it: 0xFF0078D7
    // becomes 0xFFFF8728 and then 0xFF0078D7 again.
    void invert(int x, int y) {
        const int dx = x + dc_->origin.x;
        const int dy = y + dc_->origin.y;
        if (inside(dx, dy))
            *at(dx, dy) ^= 0x00FFFFFFu;
    }

    // Overwrites pixels, alpha included, without blending. A rectangle outside the clip or with
    // its edges reversed intersects to zeros and fills nothing, so callers need not check for
    // that.
    void fill(const RECT& logical, uint32_t p) {
        const RECT r = intersect(toDevice(logical), clip_);
        for (int y = r.top; y < r.bottom; ++y)
            std::fill(at(r.left, y), at(r.right, y), p);
    }

    // Cairo on the same pixels, unantialiased, in logical coordinates and clipped.
    cairo_t* cairo() {
        // Pixels may have been written directly since Cairo last looked at the surface, so it is
        // told to drop what it remembers of them.
        cairo_surface_mark_dirty(surface_);
        cairo_t* cr = cairo_create(surface_);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The clip is in device coordinates, so it is set before the translation. After it, the
        // origin would be added to the clip a second time.
        cairo_rectangle(cr, clip_.left, clip_.top, clip_.right - clip_.left, clip_.bottom - clip_.top);
        cairo_clip(cr);
        cairo_translate(cr, dc_->origin.x, dc_->origin.y);
        return cr;
    }

    // Must follow the use of cairo(). The flush makes Cairo's drawing visible in the pixel memory
    // before plot, fill or the closing write-back touch it.
    void done(cairo_t* cr) {
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }

    cairo_surface_t* surface() const { return surface_; }
    RECT clip() const { return clip_; }

private:
    DeviceContext* dc_ = nullptr;
    GdiObject* bitmap_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    RECT clip_{0, 0, 0, 0};
};

void setSource(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Gives null for an unknown handle and for an object of another kind, so that a pen handle passed
// as a brush is refused and not drawn with.
const GdiObject* brushOf(GdiState& s, HGDIOBJ h) {
    const GdiObject* o = s.object(h);
    return o != nullptr && o->kind == ObjectKind::Brush ? o : nullptr;
}

// The pen's pixels along a line from (x0, y0) to (x1, y1), the end excluded.
void penLine(Canvas& c, const GdiObject* pen, int x0, int y0, int x1, int y1) {
    if (pen == nullptr || pen->null)
        return;
    // Bresenham's line: err tracks the distance from the ideal line and decides whether x, y or
    // both move. From (0, 0) to (3, 1), err starts at 2 and the dots fall on (0, 0), (1, 0) and
    // (2, 1); the loop then stands at the end and stops without a dot.
    const uint32_t p = pixelOf(pen->color);
    const int w = pen->penWidth;
    // The pen is a square of w by w pixels around the point: width 3 covers x-1 to x+1, width 2
    // covers x-1 and x. Neighbouring squares overlap, which is harmless because plot overwrites.
    auto dot = [&](int x, int y) {
        for (int j = 0; j < w; ++j)
            for (int i = 0; i < w; ++i)
                c.plot(x - w / 2 + i, y - w / 2 + j, p);
    };
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0;
    int y = y0;
    // A line whose ends coincide draws nothing at all, since the end point is left out.
    while (x != x1 || y != y1) {
        dot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

const GdiObject* penOf(GdiState& s, DeviceContext& dc) {
    const GdiObject* o = s.object(dc.pen);
    return o != nullptr && o->kind == ObjectKind::Pen ? o : nullptr;
}

// ---- text ----

std::string utf8(const std::u16string& text) {
    if (text.empty())
        return {};
    const std::wstring wide(text.begin(), text.end());
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// A negative count means that the text ends at its terminator. Otherwise exactly count units are
// read, zeros among them included, so the caller's buffer must hold that many.
std::u16string units(LPCWSTR text, int count) {
    if (text == nullptr)
        return {};
    const size_t n = count < 0 ? std::wcslen(text) : static_cast<size_t>(count);
    std::u16string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back(static_cast<char16_t>(text[i]));
    return out;
}

// One Pango context is made on first use and then shared by all measuring and drawing, so widths
// found while laying out text match what is drawn later. The caller holds the state's lock.
PangoContext* pangoContext(GdiState& s) {
    if (s.pango == nullptr) {
        // Pango hands fontconfig's start-up to a thread of its own; done here first, on the thread that draws, that
        // thread finds the work done instead of racing the first caption through fontconfig.
        fontconfigReady();
        s.fontMap = pango_cairo_font_map_new();
        s.pango = pango_font_map_create_context(s.fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        // Rounds advances to whole pixels, in keeping with GDI's whole-pixel text positions.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(s.pango, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(s.pango, 96);
        // Strong, not Pango's weak default, which lets the first strong character decide.
        pango_context_set_base_dir(s.pango, PANGO_DIRECTION_LTR);
    }
    return s.pango;
}

// A font's Pango description: the face resolved by fontconfig, a negative height as the em in pixels, a positive
// one as the cell (ascent plus descent).
struct TextFont {
    PangoFontDescription* description = nullptr;
    int ascent = 0;
    int descent = 0;
    int averageWidth = 0;
    int em = 0;
    LOGFONTW lf{};
    std::string family;

    // An unknown font handle falls back to the system font, so text can still be measured and
    // drawn. Making a TextFont needs the lock, since it reads and may extend the shared metrics
    // cache.
    TextFont(GdiState& s, HGDIOBJ font) {
        const Font* f = s.font(font);
        if (f == nullptr)
            f = s.font(s.systemFont);
        lf = f->description;
        std::u16string face;
        // A face name that fills the array has no terminator, so the array's size ends the loop as
        // well.
        for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; ++i)
            face.push_back(static_cast<char16_t>(lf.lfFaceName[i]));
        family = face.empty() ? "Sans" : utf8(face);
        description = pango_font_description_new();
        pango_font_description_set_family(description, family.c_str());
        // Both weight scales put normal at 400 and bold at 700, so the number passes straight
        // through. weight() has already turned 0, which means no preference, into normal.
        pango_font_description_set_weight(description, static_cast<PangoWeight>(weight()));
        pango_font_description_set_style(description, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        // Height -13 gives an em of 13 pixels and height 0 gives 11. A positive height serves as a
        // first guess and is corrected below.
        em = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight == 0 ? 11 : lf.lfHeight;
        measure(s);
        // Shrinks or grows the em until the cell has about the height asked for. Height 16 is
        // first measured as an em of 16; if ascent plus descent come to 19, the em becomes 16 * 16
        // / 19 = 13.47, rounded to 13. The second measure is needed because the ascent and descent
        // belong to the old size.
        if (lf.lfHeight > 0 && ascent + descent > 0) {
            em = std::max(1, static_cast<int>(std::lround(double(lf.lfHeight) * em / (ascent + descent))));
            measure(s);
        }
    }

    ~TextFont() { pango_font_description_free(description); }
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    int weight() const { return lf.lfWeight == 0 ? FW_NORMAL : static_cast<int>(lf.lfWeight); }

    void measure(GdiState& s) {
        // The size is set even when the metrics are cached, because the description itself goes on
        // to Layout. An absolute size is in pixels and does not depend on the context's
        // resolution.
        pango_font_description_set_absolute_size(description, em * PANGO_SCALE);
        // Fonts that agree in these four values share one entry; fonts that differ just in
        // underline or character set do too. textMeasures counts the misses, that is, the real
        // measurements made.
        const auto key = std::make_tuple(family, weight(), lf.lfItalic != 0, em);
        auto known = s.textMetrics.find(key);
        if (known == s.textMetrics.end()) {
            PangoFontMetrics* m = pango_context_get_metrics(pangoContext(s), description, nullptr);
            GdiState::TextMetrics measured;
            // Ascent and descent are rounded up so that a line's cell does not cut a fraction of a
            // pixel off its glyphs. The average width is rounded to the nearest pixel.
            measured.ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(m));
            measured.descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(m));
            measured.averageWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m));
            pango_font_metrics_unref(m);
            ++s.calls.textMeasures;
            known = s.textMetrics.emplace(key, measured).first;
        }
        ascent = known->second.ascent;
        descent = known->second.descent;
        averageWidth = known->second.averageWidth;
    }

    int lineHeight() const { return ascent + descent; }
};

struct Layout {
    PangoLayout* layout;

    Layout(GdiState& s, const TextFont& font, const std::string& text) : layout(pango_layout_new(pangoContext(s))) {
        // A line takes the DC's left-to-right base direction whatever script it starts with; the bidirectional
        // algorithm orders the runs inside it.
        pango_layout_set_auto_dir(layout, FALSE);
        pango_layout_set_font_description(layout, font.description);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    }
    ~Layout() { g_object_unref(layout); }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    int width() const {
        PangoRectangle logical;
        // Takes the logical extents and not the inked ones, so spaces and the blank margins of
        // glyphs count towards the width.
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        return logical.width;
    }
};

// Builds and lays out a new Pango layout for any text that is not empty, so callers that measure
// in a loop pay for it at each step.
int textWidth(GdiState& s, const TextFont& font, const std::u16string& text) {
    return text.empty() ? 0 : Layout(s, font, utf8(text)).width();
}

// One line at (x, y), its cell's top-left; OPAQUE fills the cell first.
void drawLine(GdiState& s, Canvas& c, const TextFont& font, const std::u16string& text, int x, int y, bool opaqueCell) {
    Layout layout(s, font, utf8(text));
    const int width = layout.width();
    if (opaqueCell)
        c.fill(RECT{x, y, x + width, y + font.lineHeight()}, pixelOf(c.dc().bkColor));
    if (text.empty())
        return;
    cairo_t* cr = c.cairo();
    // cairo_set_antialias in Canvas::cairo affects shapes but not text; text follows the font
    // options.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    setSource(cr, c.dc().textColor);
    // Pango places the layout by its top, and its ascent can differ from the font's when another
    // face supplies some glyphs. Shifting by the difference keeps baselines level: with y 10, font
    // ascent 12 and layout baseline 14, the layout starts at 8 and its baseline falls on 22, which
    // is 10 + 12.
    const int baseline = PANGO_PIXELS(pango_layout_get_baseline(layout.layout));
    cairo_move_to(cr, x, y + font.ascent - baseline);
    pango_cairo_show_layout(cr, layout.layout);
    c.done(cr);
}

// "&&" is one "&"; a lone "&" is dropped (it marks the next character for an underline GDI would draw).
std::u16string stripPrefixes(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "Save && E&xit" comes out as "Save & Exit". Of three in a row the first two make one "&"
        // and the third is dropped, as is one at the end of the text.
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out.push_back(u'&');
                ++i;
            }
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

std::vector<std::u16string> splitLines(const std::u16string& text) {
    // Starting with one line means that empty text still gives one empty line, and text that ends
    // in a break gives an empty last one: "a\r\nb\n" becomes "a", "b" and "". A carriage return
    // and line feed together count as one break, either one alone also as one.
    std::vector<std::u16string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        lines.back().push_back(text[i]);
    }
    return lines;
}

// Greedy breaking at spaces: a line takes words while it fits the width; a word wider than the width stands alone.
// The longest start of `word` (whole characters, at least the first) that fits `width`.
size_t fittingUnits(GdiState& s, const TextFont& font, const std::u16string& word, int width) {
    size_t fit = 0;
    for (size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && word[end] >= 0xDC00 && word[end] <= 0xDFFF)
            continue; // never between the halves of a pair
        // The first character is accepted without measuring, even if it is too wide. For a word
        // that is not empty the result is thus at least 1, which wrap needs to make progress.
        if (fit > 0 && textWidth(s, font, word.substr(0, end)) > width)
            break;
        fit = end;
    }
    return fit;
}

// Lines break between words; with `breakWords` (as a multi-line edit control shows text) a word wider than a line
// also breaks, after its last character that fits.
std::vector<std::u16string> wrap(GdiState& s, const TextFont& font, const std::u16string& paragraph, int width,
                                 bool breakWords) {
    // Spaces separate words and are not kept: a run of them acts as one, and leading ones vanish.
    // "aa  bb " gives "aa", "bb" and an empty word, which is removed below. An empty paragraph
    // keeps its one empty word and so comes out as one empty line.
    std::vector<std::u16string> words(1);
    for (char16_t c : paragraph) {
        if (c == u' ') {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back().push_back(c);
        }
    }
    if (words.back().empty() && words.size() > 1)
        words.pop_back();
    std::vector<std::u16string> lines;
    std::u16string line;
    for (std::u16string word : words) {
        const std::u16string candidate = line.empty() ? word : line + u" " + word;
        // The whole candidate line is measured again instead of adding up word widths, since
        // shaping and rounding can make the sum differ. The first word of a line is taken without
        // measuring.
        if (line.empty() || textWidth(s, font, candidate) <= width) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = word;
        }
        // A word of 10 characters where 4 fit gives lines of 4 and 4 and leaves 2 in line, to
        // which the next word may still be added. A line of one unit is left alone however wide it
        // is.
        while (breakWords && line.size() > 1 && textWidth(s, font, line) > width) {
            const size_t fit = fittingUnits(s, font, line, width);
            lines.push_back(line.substr(0, fit));
            line.erase(0, fit);
        }
    }
    lines.push_back(line);
    return lines;
}

// The longest start of `line` that fits `width` with "..." after it, and the dots.
std::u16string endedWithEllipsis(GdiState& s, const TextFont& font, const std::u16string& line, int width) {
    std::u16string head = line;
    // If not even the first character fits beside the dots, the dots alone are returned, although
    // they may be wider than the width.
    while (!head.empty() && textWidth(s, font, head + u"...") > width)
        head.pop_back();
    return head + u"...";
}

// Leaves a line that fits as it is. endedWithEllipsis adds the dots in any case, and is used when
// the text goes on after this line.
std::u16string withEllipsis(GdiState& s, const TextFont& font, const std::u16string& line, int width) {
    if (textWidth(s, font, line) <= width)
        return line;
    return endedWithEllipsis(s, font, line, width);
}

} // namespace

// The top byte of a COLORREF is not part of the colour and is cleared here, as in CreatePen and
// the colour setters, so that colours read back or compared hold just the three components.
extern "C" HBRUSH CreateSolidBrush(COLORREF color) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    return static_cast<HBRUSH>(s.addObject(makeBrush(color & 0x00FFFFFF)));
}

extern "C" HPEN CreatePen(int style, int width, COLORREF color) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    return static_cast<HPEN>(s.addObject(makePen(style, width, color & 0x00FFFFFF)));
}

// A fixed palette that does not follow the desktop's theme, so drawings come out the same
// everywhere. An index without an entry gives 0, which cannot be told from black.
extern "C" COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_CAPTIONTEXT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
        return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION:
        return RGB(0, 120, 215);
    case COLOR_INACTIVECAPTION:
        return RGB(218, 218, 218);
    case COLOR_INACTIVECAPTIONTEXT:
        return RGB(96, 96, 96);
    case COLOR_WINDOWFRAME:
        return RGB(100, 100, 100);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    default:
        return 0;
    }
}

namespace {

// The common path of the functions that read or change a DC's attributes without touching pixels:
// take the lock, find the DC, run f on it. The mutex is not recursive, so f must not call a
// function that locks the state again. An unknown handle sets the last error and gives the
// caller's failure value.
template <class T, class F> T withDC(HDC hdc, T failure, F f) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    DeviceContext* dc = s.dc(hdc);
    if (dc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failure;
    }
    return f(*dc);
}

} // namespace

// Returns the mode that was set before, so the caller can put it back. 0 stands for failure, both
// for an unknown mode and for an unknown DC.
extern "C" int SetBkMode(HDC hdc, int mode) {
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return withDC(hdc, 0, [&](DeviceContext& dc) { return std::exchange(dc.bkMode, mode); });
}

extern "C" int GetBkMode(HDC hdc) {
    return withDC(hdc, 0, [&](DeviceContext& dc) { return dc.bkMode; });
}

// Stored colours have a clear top byte, so CLR_INVALID, with all bits set, cannot be mistaken for
// an earlier colour.
extern "C" COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return withDC(hdc, COLORREF(CLR_INVALID),
                  [&](DeviceContext& dc) { return std::exchange(dc.bkColor, color & 0x00FFFFFF); });
}

extern "C" COLORREF GetBkColor(HDC hdc) {
    return withDC(hdc, COLORREF(CLR_INVALID), [&](DeviceContext& dc) { return dc.bkColor; });
}

extern "C" COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return withDC(hdc, COLORREF(CLR_INVALID),
                  [&](DeviceContext& dc) { return std::exchange(dc.textColor, color & 0x00FFFFFF); });
}

extern "C" COLORREF GetTextColor(HDC hdc) {
    return withDC(hdc, COLORREF(CLR_INVALID), [&](DeviceContext& dc) { return dc.textColor; });
}

// A null hdc is accepted; another one just has to exist, and nothing is copied from it. The new DC
// starts with the defaults from addDC.
extern "C" HDC CreateCompatibleDC(HDC hdc) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    if (hdc != nullptr && s.dc(hdc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DeviceContext dc;
    dc.memory = true;
    return s.addDC(dc);
}

// Refuses a DC that was made over a surface; deleteSurfaceDC is the way to end that one, and it
// refuses memory DCs in turn.
extern "C" BOOL DeleteDC(HDC hdc) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    DeviceContext* dc = s.dc(hdc);
    if (dc == nullptr || !dc->memory)
        return FALSE;
    s.removeDC(hdc);
    return TRUE;
}

extern "C" HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    // 32767 is the largest side that Cairo allows for an image surface.
    if (s.dc(hdc) == nullptr || width <= 0 || height <= 0 || width > 32767 || height > 32767) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Bitmap;
    o->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure the unique_ptr's destructor releases the surface, so nothing is left behind.
    if (cairo_surface_status(o->surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return static_cast<HBITMAP>(s.addObject(std::move(o)));
}

// Makes a bitmap whose bits the program can write directly. For 32 bits the pointer leads to the
// surface's own pixels, for 24 bits to a packed copy that Canvas and the sync functions move in
// and out.
extern "C" HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                    DWORD offset) {
    (void)hdc;
    (void)offset;
    // Cleared before any check, so that a failing call does not leave an old pointer with the
    // caller.
    if (bits != nullptr)
        *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int width = h.biWidth;
    // A negative biHeight means rows from the top down, the order in which a Cairo surface stores
    // them: -20 gives 20 rows. A positive value, rows from the bottom up, turns negative here and
    // is refused below.
    const int height = -h.biHeight;
    const bool depth = h.biBitCount == 24 || h.biBitCount == 32;
    // A biSize larger than the basic header is accepted, because the longer header versions begin
    // with the same fields.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || !depth || width <= 0 || height <= 0 ||
        width > 32767 || height > 32767) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Bitmap;
    o->dib = true;
    o->bitsPerPixel = h.biBitCount;
    // Both start black and fully transparent, as a fresh section's zeroed bits read.
    o->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(o->surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // The row size is widened before the multiplication, because the largest bitmap would overflow
    // an int: 32767 pixels make a row of 98304 bytes, and 32767 rows of that are 3221127168 bytes.
    if (h.biBitCount == 24)
        o->packedBits.assign(static_cast<size_t>((width * 3 + 3) / 4 * 4) * height, 0);
    // The program keeps this pointer for the bitmap's lifetime, so packedBits must not be resized
    // and the surface not replaced afterwards. Moving the unique_ptr into the table leaves both
    // where they are.
    void* data = h.biBitCount == 24 ? static_cast<void*>(o->packedBits.data())
                                    : static_cast<void*>(cairo_image_surface_get_data(o->surface));
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    if (bits != nullptr)
        *bits = data;
    return static_cast<HBITMAP>(s.addObject(std::move(o)));
}

extern "C" int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    {
        // The lock is held in this inner block alone. GetClipBox takes the same mutex again, and
        // calling it with the lock held would deadlock.
        GdiState& s = gdi();
        std::lock_guard<std::mutex> guard(s.lock);
        DeviceContext* dc = s.dc(hdc);
        if (dc == nullptr)
            return ERROR;
        // The clip is kept in device coordinates, so a later change of the DC's origin does not
        // move it. The first clip is stored as given and may reach past the surface; Canvas cuts
        // it when drawing.
        const RECT device{left + dc->origin.x, top + dc->origin.y, right + dc->origin.x, bottom + dc->origin.y};
        dc->clip = dc->hasClip ? intersect(dc->clip, device) : device;
        dc->hasClip = true;
    }
    RECT box{};
    return GetClipBox(hdc, &box);
}

extern "C" int GetClipBox(HDC hdc, LPRECT rect) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    // Opened for the clip it works out, the DC's clip cut to the surface; nothing is drawn.
    Canvas c(s, hdc);
    if (rect == nullptr || s.dc(hdc) == nullptr)
        return ERROR;
    if (!c.ok()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const RECT clip = c.clip();
    if (clip.right <= clip.left || clip.bottom <= clip.top) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    // Back to logical coordinates: a clip from 30 to 50 with the origin at 20 is reported as 10 to
    // 30.
    const POINT o = c.origin();
    *rect = RECT{clip.left - o.x, clip.top - o.y, clip.right - o.x, clip.bottom - o.y};
    return SIMPLEREGION;
}

extern "C" int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const GdiObject* b = brushOf(s, brush);
    Canvas c(s, hdc);
    if (rect == nullptr || b == nullptr || !c.ok())
        return FALSE;
    // A null brush counts as success and leaves the pixels alone; a handle that is not a brush is
    // a failure.
    if (!b->null)
        c.fill(*rect, pixelOf(b->color));
    return TRUE;
}

extern "C" int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const GdiObject* b = brushOf(s, brush);
    Canvas c(s, hdc);
    if (rect == nullptr || b == nullptr || !c.ok())
        return FALSE;
    if (b->null || rect->right <= rect->left || rect->bottom <= rect->top)
        return TRUE;
    const uint32_t p = pixelOf(b->color);
    const RECT& r = *rect;
    // Four strips one pixel thick, top, bottom, left and right, all inside the rectangle. They
    // overlap at the corners, which does not show because fill overwrites with the same colour.
    c.fill(RECT{r.left, r.top, r.right, r.top + 1}, p);
    c.fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, p);
    c.fill(RECT{r.left, r.top, r.left + 1, r.bottom}, p);
    c.fill(RECT{r.right - 1, r.top, r.right, r.bottom}, p);
    return TRUE;
}

// Fills without a source, from the DC's brush or with plain black or white. With x 10 and width -4
// the columns 6 to 9 are filled. Without a usable brush PATCOPY succeeds and paints nothing.
extern "C" BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok())
        return FALSE;
    // Negative extents count from the other edge.
    RECT r{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
    switch (rop) {
    case PATCOPY: {
        const GdiObject* b = brushOf(s, c.dc().brush);
        if (b != nullptr && !b->null)
            c.fill(r, pixelOf(b->color));
        return TRUE;
    }
    case BLACKNESS:
        c.fill(r, pixelOf(RGB(0, 0, 0)));
        return TRUE;
    case WHITENESS:
        c.fill(r, pixelOf(RGB(255, 255, 255)));
        return TRUE;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

// The position is kept in logical coordinates, as the caller gives it, and is where LineTo and
// PolyDraw start.
extern "C" BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    return withDC(hdc, FALSE, [&](DeviceContext& dc) {
        if (previous != nullptr)
            *previous = dc.position;
        dc.position = POINT{x, y};
        return TRUE;
    });
}

extern "C" BOOL LineTo(HDC hdc, int x, int y) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok())
        return FALSE;
    // The end pixel is not drawn, but the position moves there, so the next LineTo starts with
    // that pixel. The position moves even if the pen draws nothing.
    penLine(c, penOf(s, c.dc()), c.dc().position.x, c.dc().position.y, x, y);
    c.dc().position = POINT{x, y};
    return TRUE;
}

extern "C" BOOL PolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok() || points == nullptr || types == nullptr || count < 0)
        return FALSE;
    // Checked first so that a malformed list draws nothing.
    for (int i = 0; i < count; ++i) {
        // The close flag may be combined with a line or curve type, so it is masked off before
        // types are compared. A curve takes three entries in a row, two control points and the
        // end, and the loop skips the two it has already checked.
        const BYTE t = types[i] & ~PT_CLOSEFIGURE;
        if (t == PT_BEZIERTO) {
            if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return FALSE;
            i += 2;
        } else if (t != PT_MOVETO && t != PT_LINETO) {
            return FALSE;
        }
    }
    const GdiObject* pen = penOf(s, c.dc());
    // A reference into the DC, so the position it leaves behind is where the next LineTo begins. A
    // list that does not open with a move continues from the current position, which then also is
    // the point a figure closes to.
    POINT& at = c.dc().position;
    POINT start = at;
    for (int i = 0; i < count; ++i) {
        const BYTE t = types[i] & ~PT_CLOSEFIGURE;
        if (t == PT_MOVETO) {
            at = start = points[i];
            continue;
        }
        if (t == PT_LINETO) {
            penLine(c, pen, at.x, at.y, points[i].x, points[i].y);
            at = points[i];
        } else {
            const POINT p0 = at;
            const POINT p1 = points[i];
            const POINT p2 = points[i + 1];
            const POINT p3 = points[i + 2];
            // The curve is drawn as 16 straight pieces between points rounded to whole pixels. For
            // (0, 0), (0, 16), (16, 16), (16, 0) the step k = 8 has u = 0.5 and gives x = 6 + 2 =
            // 8 and y = 6 + 6 = 12. The last step has u = 1 and lands exactly on p3.
            constexpr int kSteps = 16;
            POINT last = p0;
            for (int k = 1; k <= kSteps; ++k) {
                const double u = double(k) / kSteps;
                const double v = 1 - u;
                const double bx = v * v * v * p0.x + 3 * v * v * u * p1.x + 3 * v * u * u * p2.x + u * u * u * p3.x;
                const double by = v * v * v * p0.y + 3 * v * v * u * p1.y + 3 * v * u * u * p2.y + u * u * u * p3.y;
                const POINT next{static_cast<LONG>(std::lround(bx)), static_cast<LONG>(std::lround(by))};
                penLine(c, pen, last.x, last.y, next.x, next.y);
                last = next;
            }
            at = p3;
            i += 2;
        }
        // After a curve i already stands on its end point, so the flag counts there and is ignored
        // on the two control points. Closing draws back to the figure's start and leaves the
        // position there.
        if (types[i] & PT_CLOSEFIGURE) {
            penLine(c, pen, at.x, at.y, start.x, start.y);
            at = start;
        }
    }
    return TRUE;
}

extern "C" BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok())
        return FALSE;
    // The corners may come in any order; right and bottom are exclusive once sorted.
    const RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    const GdiObject* pen = penOf(s, c.dc());
    const GdiObject* brush = brushOf(s, c.dc().brush);
    const bool outline = pen != nullptr && !pen->null;
    // Without a pen the filled area loses its right and bottom pixel, as GDI's does.
    if (brush != nullptr && !brush->null) {
        // For a 10 by 10 rectangle with a pen, the fill covers pixels 1 to 8 and the outline takes
        // 0 and 9. At 2 by 2 the inner rectangle is empty and just the outline is drawn.
        const RECT inner = outline ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                                   : RECT{r.left, r.top, r.right - 1, r.bottom - 1};
        c.fill(inner, pixelOf(brush->color));
    }
    if (outline) {
        const uint32_t p = pixelOf(pen->color);
        c.fill(RECT{r.left, r.top, r.right, r.top + 1}, p);
        c.fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, p);
        c.fill(RECT{r.left, r.top, r.left + 1, r.bottom}, p);
        c.fill(RECT{r.right - 1, r.top, r.right, r.bottom}, p);
    }
    return TRUE;
}

extern "C" BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok())
        return FALSE;
    const double l = std::min(left, right), t = std::min(top, bottom);
    const double w = std::abs(right - left), h = std::abs(bottom - top);
    // A box less than two pixels wide or high draws nothing, yet counts as success.
    if (w < 2 || h < 2)
        return TRUE;
    const GdiObject* pen = penOf(s, c.dc());
    const GdiObject* brush = brushOf(s, c.dc().brush);
    cairo_t* cr = c.cairo();
    // Scales a unit circle to the box. The path keeps its shape when the scale is undone by
    // cairo_restore, which has to come before the stroke; otherwise the line width would be
    // stretched with the circle.
    auto ellipse = [&](double inset) {
        cairo_save(cr);
        cairo_translate(cr, l + w / 2, t + h / 2);
        cairo_scale(cr, (w - 2 * inset) / 2, (h - 2 * inset) / 2);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    if (brush != nullptr && !brush->null) {
        ellipse(0);
        setSource(cr, brush->color);
        cairo_fill(cr);
    }
    if (pen != nullptr && !pen->null) {
        // A stroke lies half on each side of its path, so the path moves inwards by half the pen
        // width to stay within the box. A one-pixel pen in a 20 by 10 box uses radii 9.5 and 4.5,
        // and its outer edge reaches 10 and 5.
        ellipse(pen->penWidth / 2.0);
        setSource(cr, pen->color);
        cairo_set_line_width(cr, pen->penWidth);
        cairo_stroke(cr);
    }
    c.done(cr);
    return TRUE;
}

extern "C" BOOL Polygon(HDC hdc, const POINT* points, int count) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok() || points == nullptr || count < 2)
        return FALSE;
    const GdiObject* brush = brushOf(s, c.dc().brush);
    if (brush != nullptr && !brush->null) {
        cairo_t* cr = c.cairo();
        // Areas that the outline surrounds twice stay empty, such as the middle of a five-pointed
        // star drawn in one stroke.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, points[0].x, points[0].y);
        for (int i = 1; i < count; ++i)
            cairo_line_to(cr, points[i].x, points[i].y);
        cairo_close_path(cr);
        setSource(cr, brush->color);
        cairo_fill(cr);
        // Closed before the outline is drawn, because penLine writes pixels directly and needs
        // Cairo's fill to have reached them. The outline comes second so that it lies on top.
        c.done(cr);
    }
    const GdiObject* pen = penOf(s, c.dc());
    for (int i = 0; i < count; ++i) {
        const POINT& a = points[i];
        // The modulo joins the last point back to the first: with 4 points, i = 3 leads to
        // points[0]. An edge leaves out its end, which the following edge draws as its start.
        const POINT& b = points[(i + 1) % count];
        penLine(c, pen, a.x, a.y, b.x, b.y);
    }
    return TRUE;
}

extern "C" COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok())
        return CLR_INVALID;
    const int dx = x + c.origin().x;
    const int dy = y + c.origin().y;
    // Outside the clip nothing is written, and CLR_INVALID tells the caller so.
    if (!c.inside(dx, dy))
        return CLR_INVALID;
    *c.at(dx, dy) = pixelOf(color);
    return color & 0x00FFFFFF;
}

extern "C" COLORREF GetPixel(HDC hdc, int x, int y) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok())
        return CLR_INVALID;
    const int dx = x + c.origin().x;
    const int dy = y + c.origin().y;
    // Honours the clip as well as the surface's edges: a pixel that exists but is clipped away
    // reads as CLR_INVALID.
    return c.inside(dx, dy) ? colorOf(*c.at(dx, dy)) : CLR_INVALID;
}

extern "C" BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    // Must come before the lock is taken, since PatBlt takes it itself. Codes that PatBlt does not
    // know fail there.
    if (rop != SRCCOPY)
        return PatBlt(hdc, x, y, width, height, rop);
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    // The source is copied out completely before the destination is written, so source and
    // destination may be the same DC with overlapping areas.
    std::vector<uint32_t> pixels;
    std::vector<bool> present;
    {
        Canvas from(s, source);
        if (!from.ok() || width < 0 || height < 0)
            return FALSE;
        pixels.resize(static_cast<size_t>(width) * height);
        // Marks the pixels that the source really has. Where the source area runs past its clip,
        // the destination keeps what it shows: from a source 10 wide, sourceX 8 and width 4 copy
        // columns 8 and 9 and leave the last two destination columns alone.
        present.resize(pixels.size());
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) {
                const int dx = sourceX + i + from.origin().x;
                const int dy = sourceY + j + from.origin().y;
                const size_t k = static_cast<size_t>(j) * width + i;
                if (from.inside(dx, dy)) {
                    // Takes the whole 32-bit value, so alpha travels with the colour between
                    // 32-bit bitmaps.
                    pixels[k] = *from.at(dx, dy);
                    present[k] = true;
                }
            }
    }
    Canvas to(s, hdc);
    if (!to.ok())
        return FALSE;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const size_t k = static_cast<size_t>(j) * width + i;
            if (present[k])
                to.plot(x + i, y + j, pixels[k]);
        }
    return TRUE;
}

extern "C" BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok() || rect == nullptr)
        return FALSE;
    const RECT& r = *rect;
    if (r.right <= r.left || r.bottom <= r.top)
        return TRUE;
    // Every other pixel of the one-pixel frame, counted from the top-left corner; drawing it twice restores it.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const bool edge = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
            // The pattern counts from the rectangle's own corner, so the same rectangle hits the
            // same pixels again. In one of 5 by 3 these are offsets 0, 2 and 4 of the top and
            // bottom rows; the middle row's edges have odd sums and stay.
            if (edge && ((x - r.left) + (y - r.top)) % 2 == 0)
                c.invert(x, y);
        }
    return TRUE;
}

// Works in stages: strip prefixes, split into lines, cut to the height, shorten to the width, and
// then either report the size or draw. Both outcomes use the same lines, so a rectangle from
// DT_CALCRECT matches what is drawn, except where the height cut applies. It returns the height
// used, or 0 on failure.
extern "C" int DrawTextExW(HDC hdc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
    (void)params;
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    DeviceContext* dc = s.dc(hdc);
    if (dc == nullptr || rect == nullptr || text == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string all = units(text, count);
    // Done before any measuring, so that dropped "&" characters take no width in wrapping or
    // alignment.
    if (!(format & DT_NOPREFIX))
        all = stripPrefixes(all);
    const TextFont font(s, dc->selected);
    const int width = rect->right - rect->left;
    std::vector<std::u16string> lines;
    if (format & DT_SINGLELINE) {
        // Line breaks turn into spaces one by one, so a carriage return and line feed pair gives
        // two spaces.
        std::replace(all.begin(), all.end(), u'\r', u' ');
        std::replace(all.begin(), all.end(), u'\n', u' ');
        lines.push_back(all);
    } else {
        for (const auto& paragraph : splitLines(all)) {
            if (format & DT_WORDBREAK)
                for (auto& line : wrap(s, font, paragraph, width, (format & DT_EDITCONTROL) != 0))
                    lines.push_back(std::move(line));
            else
                lines.push_back(paragraph);
        }
    }
    const int lineHeight = font.lineHeight();
    // As an edit control, a line after the first that the rectangle shows only in part is not drawn; with
    // DT_END_ELLIPSIS the last line drawn then says that the text goes on.
    bool cut = false;
    if ((format & DT_EDITCONTROL) && !(format & (DT_SINGLELINE | DT_CALCRECT)) && lineHeight > 0) {
        // Whole lines that the rectangle holds: a height of 40 with lines of 15 gives 2. A height
        // of 10 would give 0 and is raised to 1, so the first line is kept even if it shows only
        // in part.
        const size_t whole = static_cast<size_t>(std::max(1, static_cast<int>(rect->bottom - rect->top) / lineHeight));
        if (lines.size() > whole) {
            lines.resize(whole);
            cut = true;
        }
    }
    if (format & DT_END_ELLIPSIS)
        for (auto& line : lines)
            line = withEllipsis(s, font, line, width);
    // The last line kept may fit the width and so have no dots yet, but text was cut after it.
    if (cut && (format & DT_END_ELLIPSIS) && !lines.empty())
        lines.back() = endedWithEllipsis(s, font, lines.back(), width);
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    // Moves just the right and bottom edges of the rectangle and returns before a canvas is
    // opened, so no pixel changes. The width is that of the widest line after wrapping and
    // shortening.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, textWidth(s, font, line));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }
    int y = rect->top;
    // Vertical alignment applies to single-line text alone. With top 10, bottom 40 and a line of
    // 16, centring starts at 10 + (30 - 16) / 2 = 17 and bottom alignment at 24.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    Canvas c(s, hdc);
    if (!c.ok())
        return 0;
    // Text is cut at the rectangle unless the caller passes DT_NOCLIP; the DC's own clip applies
    // in both cases.
    if (!(format & DT_NOCLIP))
        c.narrow(*rect);
    for (const auto& line : lines) {
        int x = rect->left;
        if (format & (DT_CENTER | DT_RIGHT)) {
            const int w = textWidth(s, font, line);
            // With left 10, width 100 and a line of 40, centring puts x at 40. A line wider than
            // the rectangle starts left of it and sticks out on both sides. Centring wins if both
            // flags are set.
            x = (format & DT_CENTER) ? rect->left + (width - w) / 2 : rect->right - w;
        }
        drawLine(s, c, font, line, x, y, dc->bkMode == OPAQUE);
        y += lineHeight;
    }
    // Counts from the rectangle's top and so includes the vertical alignment: a line of 16 that
    // starts 7 below the top returns 23.
    return y - rect->top;
}

extern "C" int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    // The cast is sound because DrawTextExW copies the characters and does not write to text. The
    // lock is taken there.
    return DrawTextExW(hdc, const_cast<LPWSTR>(text), count, rect, format, nullptr);
}

extern "C" BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                            const int* dx) {
    // Advances come from the font alone: per-character spacing is not drawn, so it is refused rather than ignored.
    if (dx != nullptr)
        return FALSE;
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    Canvas c(s, hdc);
    if (!c.ok())
        return FALSE;
    // The background goes in before the text that lies over it. The rectangle is optional, and
    // without one both options have nothing to act on here.
    if (rect != nullptr && (options & ETO_OPAQUE))
        c.fill(*rect, pixelOf(c.dc().bkColor));
    if (rect != nullptr && (options & ETO_CLIPPED))
        c.narrow(*rect);
    const TextFont font(s, c.dc().selected);
    // With ETO_OPAQUE the cell behind the text is not filled separately, whatever the background
    // mode. Null text is drawn as empty.
    drawLine(s, c, font, units(text, static_cast<int>(text == nullptr ? 0 : count)), x, y,
             c.dc().bkMode == OPAQUE && !(options & ETO_OPAQUE));
    return TRUE;
}

extern "C" BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    DeviceContext* dc = s.dc(hdc);
    // A negative count is refused here, since units would take it as a request to read up to the
    // terminator. Null text is accepted with a count of 0 and measures 0 wide, with the font's
    // full line height.
    if (dc == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const TextFont font(s, dc->selected);
    size->cx = textWidth(s, font, units(text, count));
    size->cy = font.lineHeight();
    return TRUE;
}

extern "C" BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    DeviceContext* dc = s.dc(hdc);
    if (dc == nullptr || metrics == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const TextFont font(s, dc->selected);
    const int average = font.averageWidth;
    *metrics = TEXTMETRICW{};
    metrics->tmAscent = font.ascent;
    metrics->tmDescent = font.descent;
    metrics->tmHeight = font.lineHeight();
    // The part of the cell that exceeds the em: a cell of 16 pixels with an em of 13 leaves 3.
    metrics->tmInternalLeading = std::max(0, font.lineHeight() - font.em);
    metrics->tmAveCharWidth = average;
    // Estimated from the width of "W" and held to at least the average width; the font's glyphs
    // are not searched for the widest.
    metrics->tmMaxCharWidth = std::max(average, textWidth(s, font, u"W"));
    metrics->tmWeight = font.lf.lfWeight == 0 ? FW_NORMAL : font.lf.lfWeight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFD;
    metrics->tmDefaultChar = L'?';
    metrics->tmBreakChar = L' ';
    metrics->tmItalic = font.lf.lfItalic;
    metrics->tmUnderlined = font.lf.lfUnderline;
    metrics->tmStruckOut = font.lf.lfStrikeOut;
    metrics->tmPitchAndFamily = 0x07; // variable pitch, vector, TrueType
    metrics->tmCharSet = font.lf.lfCharSet;
    return TRUE;
}

namespace win32impl {

// Makes a DC that draws straight onto a given surface. It must be an image surface, because Canvas
// works on its pixel memory. The clip is taken in device coordinates, unlike the rectangles of the
// drawing calls.
HDC createSurfaceDC(HWND hwnd, cairo_surface_t* surface, POINT origin, const RECT* clip) {
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    DeviceContext dc;
    dc.hwnd = hwnd;
    // The DC holds its own reference, which removeDC releases, so the caller remains responsible
    // for the one it came with.
    dc.surface = cairo_surface_reference(surface);
    dc.origin = origin;
    if (clip != nullptr) {
        dc.clip = *clip;
        dc.hasClip = true;
    }
    return s.addDC(dc);
}

bool deleteSurfaceDC(HDC hdc) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const DeviceContext* dc = s.dc(hdc);
    if (dc == nullptr || dc->memory)
        return false;
    s.removeDC(hdc);
    return true;
}

// Deletes the DC if it belongs to the given window. A null owner matches nothing, so a DC made
// without a window cannot be ended this way, even by passing null.
bool deleteSurfaceDC(HDC hdc, HWND owner) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const DeviceContext* dc = s.dc(hdc);
    if (dc == nullptr || dc->memory || owner == nullptr || dc->hwnd != owner)
        return false;
    s.removeDC(hdc);
    return true;
}

// Null can mean an unknown handle, a memory DC or a surface DC made without a window; the caller
// cannot tell these apart.
HWND surfaceWindow(HDC hdc) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const DeviceContext* dc = s.dc(hdc);
    return dc == nullptr || dc->memory ? nullptr : dc->hwnd;
}

// Lends out the surface a DC draws on, without adding a reference, so it must not be used after
// the DC or bitmap is gone. No bits are moved: for a 24-bit section the caller brackets its own
// drawing with syncBitmapIn and syncBitmapOut on the bitmap handed back. The output pointers are
// optional, and origin and clip stay untouched on failure.
cairo_surface_t* surfaceOf(HDC hdc, POINT* origin, RECT* clip, HBITMAP* bitmap) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    DeviceContext* dc = s.dc(hdc);
    if (dc == nullptr)
        return nullptr;
    cairo_surface_t* surface = dc->surface;
    if (bitmap != nullptr)
        *bitmap = nullptr;
    if (dc->memory) {
        GdiObject* selected = s.object(dc->bitmap);
        surface = selected != nullptr ? selected->surface : nullptr;
        if (bitmap != nullptr)
            *bitmap = static_cast<HBITMAP>(dc->bitmap);
    }
    if (surface == nullptr)
        return nullptr;
    if (origin != nullptr)
        *origin = dc->origin;
    if (clip != nullptr) {
        // In device coordinates and within the surface, the same area that a Canvas on this DC
        // starts with.
        RECT bounds{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
        *clip = dc->hasClip ? intersect(bounds, dc->clip) : bounds;
    }
    return surface;
}

// Together with setDcClip this saves and restores a clip. The rectangle is in device coordinates
// and has meaning just when has comes back true.
bool dcClip(HDC hdc, RECT& clip, bool& has) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const DeviceContext* dc = s.dc(hdc);
    if (dc == nullptr)
        return false;
    clip = dc->clip;
    has = dc->hasClip;
    return true;
}

// Replaces the clip outright, so it can also widen or remove it, which IntersectClipRect cannot.
// The rectangle is not checked here; Canvas cuts it to the surface.
void setDcClip(HDC hdc, const RECT& clip, bool has) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    if (DeviceContext* dc = s.dc(hdc)) {
        dc->clip = clip;
        dc->hasClip = has;
    }
}

// The surface stays the bitmap's property; a caller that keeps it longer has to take its own
// reference.
cairo_surface_t* bitmapSurface(HBITMAP bitmap) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    GdiObject* o = s.object(bitmap);
    return o != nullptr && o->kind == ObjectKind::Bitmap ? o->surface : nullptr;
}

// To be called before Cairo reads or draws on a bitmap's surface directly, as the program may have
// written its bits since. A 32-bit section shares its memory with the surface, so telling Cairo
// that it changed is enough.
void syncBitmapIn(HBITMAP bitmap) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    GdiObject* o = s.object(bitmap);
    if (o == nullptr || o->kind != ObjectKind::Bitmap)
        return;
    if (o->dib && o->bitsPerPixel == 24)
        unpack24(*o);
    else
        cairo_surface_mark_dirty(o->surface);
}

// The counterpart for after the drawing. Without it, the program would still find the old bytes of
// a 24-bit section, and the next canvas would unpack those over what was drawn.
void syncBitmapOut(HBITMAP bitmap) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    GdiObject* o = s.object(bitmap);
    if (o == nullptr || o->kind != ObjectKind::Bitmap)
        return;
    if (o->dib && o->bitsPerPixel == 24)
        pack24(*o);
    else
        cairo_surface_flush(o->surface);
}

} // namespace win32impl

namespace win32sim {

// Counts the objects in the table that the program made and has not deleted, by kind. A count that
// keeps growing between two calls points to objects that are not being released.
LiveGdiObjects liveGdiObjects() {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    LiveGdiObjects live;
    for (const auto& [handle, o] : s.objects) {
        if (o->stock)
            continue;
        switch (o->kind) {
        case ObjectKind::Brush:
            ++live.brushes;
            break;
        case ObjectKind::Pen:
            ++live.pens;
            break;
        case ObjectKind::Bitmap:
            ++live.bitmaps;
            break;
        }
    }
    return live;
}

// Names the family that is really loaded for a font, which differs from the requested face when
// that one is not installed.
std::string drawingFamily(HFONT font) {
    GdiState& s = gdi();
    std::lock_guard<std::mutex> guard(s.lock);
    // Checked here because TextFont would quietly use the system font for an unknown handle and
    // its family would be reported.
    if (s.font(font) == nullptr)
        return {};
    const TextFont f(s, font);
    PangoFont* loaded =
        pango_font_map_load_font(pango_context_get_font_map(pangoContext(s)), pangoContext(s), f.description);
    if (loaded == nullptr)
        return {};
    PangoFontDescription* d = pango_font_describe(loaded);
    // Copied into a string before the description, which owns the name, is freed.
    std::string family = pango_font_description_get_family(d) != nullptr ? pango_font_description_get_family(d) : "";
    pango_font_description_free(d);
    g_object_unref(loaded);
    return family;
}

} // namespace win32sim
