// GDI+ over Cairo. Images hold premultiplied ARGB32 surfaces; colours cross in straight ARGB and are converted here.
// Graphics on a DC borrow the GDI stand-in's surface for each call.
#include "gdiplus.h"
#include "win32_gdi_surface.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Gdiplus {

namespace {

// Cairo takes straight, unpremultiplied colour components from 0 to 1 and premultiplies them
// itself, so the colour goes in without passing through premultiply.
void setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

// Packs a straight colour into the premultiplied pixel layout of an ARGB32 surface. Adding 127
// before dividing by 255 rounds to the nearest value: red 200 at alpha 128 gives (25600 + 127) /
// 255 = 100, and at alpha 255 every channel keeps its value.
uint32_t premultiply(const Color& c) {
    const uint32_t a = c.GetA();
    auto channel = [a](uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (channel(c.GetR()) << 16) | (channel(c.GetG()) << 8) | channel(c.GetB());
}

// The reverse of premultiply, rounded by adding half of alpha. Eight bits lose precision at low
// alpha, so a round trip need not be exact: red 100 at alpha 128 gives (25500 + 64) / 128 = 199,
// where 200 went in.
ARGB straighten(uint32_t p) {
    const uint32_t a = p >> 24;
    // A fully transparent pixel has no colour left to recover, and the division below needs a
    // nonzero alpha.
    if (a == 0)
        return 0;
    // The cap keeps a channel larger than its alpha, which is not valid premultiplied data, from
    // spilling into the neighbouring channel's bits.
    auto channel = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
}

// A new ARGB32 surface that the caller owns, with every pixel zero and so transparent; null when
// cairo cannot make it.
cairo_surface_t* blank(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface and not a null pointer. That surface is
    // released here, so callers need only test for null.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// A copy of an area of `from` as ARGB32; `opaque` sets every alpha to 255 (formats without alpha).
cairo_surface_t* copyArea(cairo_surface_t* from, int x, int y, int width, int height, bool opaque) {
    // The area must lie inside the source, since the loops below do not check it. Clone tests its
    // rectangle first, and the constructors ask for the whole image.
    cairo_surface_t* to = blank(width, height);
    if (to == nullptr)
        return nullptr;
    // Cairo may still hold pending drawing for the surface; flushing brings it into the pixel
    // memory read below.
    cairo_surface_flush(from);
    const unsigned char* src = cairo_image_surface_get_data(from);
    const int srcStride = cairo_image_surface_get_stride(from);
    // The top byte of an RGB24 pixel is undefined in cairo, so it has to be forced to 255 even
    // when the caller asks to keep alpha.
    const bool srcOpaque = cairo_image_surface_get_format(from) == CAIRO_FORMAT_RGB24;
    unsigned char* dst = cairo_image_surface_get_data(to);
    const int dstStride = cairo_image_surface_get_stride(to);
    for (int j = 0; j < height; ++j) {
        // The stride counts bytes, so the row offset is added before the cast; x counts pixels and
        // is added after it. Colour bits are copied still premultiplied, so a half-transparent red
        // 0x80800000 made opaque becomes 0xFF800000, as if blended over black.
        const auto* in = reinterpret_cast<const uint32_t*>(src + (y + j) * srcStride) + x;
        auto* out = reinterpret_cast<uint32_t*>(dst + j * dstStride);
        for (int i = 0; i < width; ++i)
            out[i] = (opaque || srcOpaque) ? (in[i] | 0xFF000000u) : in[i];
    }
    // The pixels were written behind cairo's back; it must be told before it draws with or on this
    // surface.
    cairo_surface_mark_dirty(to);
    return to;
}

// Both alpha formats are stored alike, as premultiplied ARGB32. The format decides whether alpha
// is kept or held at 255 when pixels are made, cloned or set.
bool hasAlpha(PixelFormat format) {
    return format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB;
}

bool knownFormat(PixelFormat format) {
    return hasAlpha(format) || format == PixelFormat32bppRGB || format == PixelFormat24bppRGB;
}

// The read position of readPng in a byte buffer that it borrows. The position never passes the end
// of the buffer, which keeps the subtraction in readPng from wrapping.
struct PngReader {
    const std::vector<unsigned char>* bytes;
    size_t at = 0;
};

// Cairo's read callback must deliver exactly the length asked for or fail, so a request running
// past the end copies nothing and is reported as an error. This is how a truncated PNG is noticed.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->bytes->size() - r->at < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Only interface version 1 is accepted. The token comes from a counter and refers to no state: the
// first call gives 0x6D0001, the next 0x6D0002. On failure the token is not written.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    (void)output;
    if (token == nullptr || input == nullptr)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    static ULONG_PTR next = 0x6D0000;
    *token = ++next;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
    (void)token; // nothing is held between calls
}

// ---- images ----

Image::~Image() {
    // The image owns its surface; the pointer is null when construction failed.
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
}

// An image whose construction failed reports 0 by 0, which makes the bounds tests of the pixel
// methods fail as well.
UINT Image::GetWidth() const {
    return surface_ == nullptr ? 0 : static_cast<UINT>(cairo_image_surface_get_width(surface_));
}

UINT Image::GetHeight() const {
    return surface_ == nullptr ? 0 : static_cast<UINT>(cairo_image_surface_get_height(surface_));
}

// Reads the whole stream into memory, checks that it is a PNG and decodes it into an ARGB32
// surface. A constructor cannot return a status, so failures are recorded in the object, which is
// then left without a surface.
Bitmap::Bitmap(IStream* stream, BOOL useEmbeddedColorManagement) {
    (void)useEmbeddedColorManagement;
    if (stream == nullptr) {
        record(InvalidParameter);
        return;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[16384];
    for (;;) {
        ULONG read = 0;
        const HRESULT hr = stream->Read(chunk, sizeof chunk, &read);
        // The bytes are appended before the end test, so the last, partly filled chunk is kept. A
        // stream of 40000 bytes arrives as 16384, 16384 and 7232, and the short third read ends
        // the loop.
        bytes.insert(bytes.end(), chunk, chunk + read);
        if (FAILED(hr) || read < sizeof chunk)
            break;
    }
    // Checking the signature first separates data that is not a PNG, reported as
    // UnknownImageFormat, from a PNG that cairo cannot decode, reported as InvalidParameter.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof signature || std::memcmp(bytes.data(), signature, sizeof signature) != 0) {
        record(UnknownImageFormat);
        return;
    }
    PngReader reader{&bytes};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        record(InvalidParameter);
        return;
    }
    // Cairo may decode a PNG without alpha to RGB24. Copying brings the result to ARGB32, which
    // the pixel methods rely on, and the decoded surface can then be released.
    surface_ = copyArea(png, 0, 0, cairo_image_surface_get_width(png), cairo_image_surface_get_height(png), false);
    cairo_surface_destroy(png);
    format_ = PixelFormat32bppARGB;
    if (surface_ == nullptr)
        record(OutOfMemory);
}

// Takes a snapshot of a GDI bitmap: later drawing on either one does not show in the other. The
// surface from bitmapSurface is borrowed and must not be destroyed here.
Bitmap::Bitmap(HBITMAP bitmap, HPALETTE palette) {
    (void)palette;
    BITMAP info{};
    cairo_surface_t* from = win32impl::bitmapSurface(bitmap);
    if (from == nullptr || GetObjectW(bitmap, sizeof info, &info) != static_cast<int>(sizeof info)) {
        record(InvalidParameter);
        return;
    }
    // This has to come before the copy, or what the caller wrote into a 24-bit section's separate
    // bits would be missing from it.
    win32impl::syncBitmapIn(bitmap);
    // The copy is made opaque because the formats set below have no alpha.
    surface_ = copyArea(from, 0, 0, info.bmWidth, info.bmHeight, true);
    format_ = info.bmBitsPixel == 24 ? PixelFormat24bppRGB : PixelFormat32bppRGB;
    if (surface_ == nullptr)
        record(OutOfMemory);
}

// Makes an empty bitmap: transparent for formats with alpha, opaque black for those without.
Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
    if (width <= 0 || height <= 0 || !knownFormat(format)) {
        record(InvalidParameter);
        return;
    }
    surface_ = blank(width, height);
    format_ = format;
    if (surface_ == nullptr) {
        record(OutOfMemory);
        return;
    }
    // The new surface is all zeros, which means transparent. A format without alpha must hold 255
    // in every alpha byte, so it is painted with opaque black.
    if (!hasAlpha(format)) {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
}

// The object is returned even when decoding failed; the caller owns it and has to ask
// GetLastStatus whether it is usable.
Bitmap* Bitmap::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
    return new Bitmap(stream, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
    return new Bitmap(bitmap, palette);
}

// Copies a rectangle that must lie wholly inside the bitmap; it is refused and not cut to fit.
// Errors are recorded on this source bitmap, because a failed clone is not returned to carry them.
Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) {
    const INT w = static_cast<INT>(GetWidth());
    const INT h = static_cast<INT>(GetHeight());
    if (surface_ == nullptr || !knownFormat(format) || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > w ||
        y + height > h) {
        record(InvalidParameter);
        return nullptr;
    }
    auto* clone = new Bitmap();
    // A target format without alpha gets every alpha byte set to 255, whatever the source held.
    clone->surface_ = copyArea(surface_, x, y, width, height, !hasAlpha(format));
    clone->format_ = format;
    if (clone->surface_ == nullptr) {
        delete clone;
        record(OutOfMemory);
        return nullptr;
    }
    return clone;
}

// Returns a straight colour, so a translucent pixel may differ slightly from what SetPixel was
// given; see straighten. Coordinates run from 0 to width - 1 and height - 1.
Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
    if (surface_ == nullptr || color == nullptr || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight()))
        return record(InvalidParameter);
    cairo_surface_flush(surface_);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                        y * cairo_image_surface_get_stride(surface_));
    *color = Color(straighten(row[x]));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight()))
        return record(InvalidParameter);
    cairo_surface_flush(surface_);
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_) +
                                            y * cairo_image_surface_get_stride(surface_));
    // For formats without alpha the given alpha is replaced by 255, which keeps the surface opaque
    // as the constructor and Clone leave it.
    row[x] = hasAlpha(format_) ? premultiply(color) : premultiply(Color(255, color.GetR(), color.GetG(), color.GetB()));
    cairo_surface_mark_dirty(surface_);
    return Ok;
}

Status SolidBrush::GetColor(Color* color) const {
    if (color == nullptr)
        return record(InvalidParameter);
    *color = color_;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
    color_ = color;
    return Ok;
}

// ---- paths ----

Status GraphicsPath::begin(INT x, INT y) {
    const PointF p(static_cast<REAL>(x), static_cast<REAL>(y));
    if (!open_) {
        points_.push_back(p);
        types_.push_back(PathPointTypeStart);
        open_ = true;
    } else if (points_.back().X != p.X || points_.back().Y != p.Y) {
        points_.push_back(p);
        types_.push_back(PathPointTypeLine);
    }
    return Ok;
}

Status GraphicsPath::AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
    begin(x1, y1);
    // The start point is already stored by begin, so a curve adds two control points and an end
    // point, all tagged Bezier. trace relies on them coming in threes.
    for (const auto& [x, y] : {std::pair{x2, y2}, std::pair{x3, y3}, std::pair{x4, y4}}) {
        points_.emplace_back(static_cast<REAL>(x), static_cast<REAL>(y));
        types_.push_back(PathPointTypeBezier);
    }
    return Ok;
}

Status GraphicsPath::AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
    return AddBezier(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2) {
    begin(x1, y1);
    points_.emplace_back(static_cast<REAL>(x2), static_cast<REAL>(y2));
    types_.push_back(PathPointTypeLine);
    return Ok;
}

Status GraphicsPath::AddLine(const Point& p1, const Point& p2) {
    return AddLine(p1.X, p1.Y, p2.X, p2.Y);
}

// Closing is a flag on the type of the figure's last point and adds no point. Without an open
// figure nothing is flagged, so a second call in a row changes nothing. The next segment starts a
// new figure.
Status GraphicsPath::CloseFigure() {
    if (open_ && !types_.empty())
        types_.back() |= PathPointTypeCloseSubpath;
    open_ = false;
    return Ok;
}

// Ends the current figure without the close flag, so it stays open when stroked and the next
// segment is not joined to it.
Status GraphicsPath::StartFigure() {
    open_ = false;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode mode) {
    if (mode != FillModeAlternate && mode != FillModeWinding)
        return record(InvalidParameter);
    fillMode_ = mode;
    return Ok;
}

// The caller's array must hold at least GetPointCount entries. A null array gives
// InvalidParameter, one that is too short InsufficientBuffer, and neither is written to. Stored
// REAL coordinates are rounded to the nearest integer.
Status GraphicsPath::GetPathPoints(Point* points, INT count) const {
    if (points == nullptr || count < GetPointCount())
        return record(points == nullptr ? InvalidParameter : InsufficientBuffer);
    for (size_t i = 0; i < points_.size(); ++i)
        points[i] = Point(static_cast<INT>(std::lround(points_[i].X)), static_cast<INT>(std::lround(points_[i].Y)));
    return Ok;
}

// Types are copied with their flags: two joined lines followed by CloseFigure give 0x00, 0x01,
// 0x81, where 0x80 marks the closed end.
Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const {
    if (types == nullptr || count < GetPointCount())
        return record(types == nullptr ? InvalidParameter : InsufficientBuffer);
    std::copy(types_.begin(), types_.end(), types);
    return Ok;
}

// Replays the stored points as cairo path calls, without painting and without any pixel offset;
// FillPath and DrawPath set up the context around it.
void GraphicsPath::trace(cairo_t* cr) const {
    for (size_t i = 0; i < points_.size(); ++i) {
        // The low three bits hold the kind of point; the mask removes flags such as the close
        // flag, so 0x81 is handled as a line.
        const BYTE type = types_[i] & 0x07;
        size_t last = i;
        if (type == PathPointTypeStart) {
            cairo_move_to(cr, points_[i].X, points_[i].Y);
        } else if (type == PathPointTypeBezier && i + 2 < points_.size()) {
            cairo_curve_to(cr, points_[i].X, points_[i].Y, points_[i + 1].X, points_[i + 1].Y, points_[i + 2].X,
                           points_[i + 2].Y);
            // A curve uses three points at once. Its close flag sits on the third, so that is the
            // one tested below, and the loop goes on after it.
            last = i + 2;
        } else {
            cairo_line_to(cr, points_[i].X, points_[i].Y);
        }
        if (types_[last] & PathPointTypeCloseSubpath)
            cairo_close_path(cr);
        i = last;
    }
}

// ---- graphics ----

Graphics::Graphics(HDC hdc) : hdc_(hdc) {
    if (win32impl::surfaceOf(hdc, nullptr, nullptr) == nullptr)
        record(InvalidParameter);
}

// The image is borrowed, not owned, and must outlive the Graphics.
Graphics::Graphics(Image* image) : image_(image) {
    if (image == nullptr || image->surface() == nullptr)
        record(InvalidParameter);
}

Graphics* Graphics::FromHDC(HDC hdc) {
    return new Graphics(hdc);
}

Graphics* Graphics::FromImage(Image* image) {
    return new Graphics(image);
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias)
        return record(InvalidParameter);
    smoothing_ = mode;
    return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode mode) {
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
        return record(InvalidParameter);
    compositing_ = mode;
    return Ok;
}

// The common frame of all drawing: finds the target surface, brings in outside changes, sets clip,
// origin and modes, runs the callback with logical coordinates, then writes the result back and
// records its status. The surface is borrowed for this one call.
template <class Draw> Status Graphics::paint(Draw draw) {
    cairo_surface_t* surface = nullptr;
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};
    HBITMAP bitmap = nullptr;
    if (image_ != nullptr) {
        surface = image_->surface();
        if (surface != nullptr)
            clip = RECT{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    } else {
        surface = win32impl::surfaceOf(hdc_, &origin, &clip, &bitmap);
    }
    if (surface == nullptr)
        return record(InvalidParameter);
    // A memory DC's bitmap may have been changed through its section bits, so they are brought in
    // before drawing. Other surfaces are marked dirty so that cairo notices pixels written outside
    // it.
    if (bitmap != nullptr)
        win32impl::syncBitmapIn(bitmap);
    else
        cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    // The clip is in surface pixels, so it must be set before the translation. With origin (10,
    // 20), logical (5, 5) lands on surface pixel (15, 25) while the clip stays where it is.
    cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(cr);
    cairo_translate(cr, origin.x, origin.y);
    // Only these two modes smooth edges; every other accepted mode draws with hard edges.
    const bool smooth = smoothing_ == SmoothingModeAntiAlias || smoothing_ == SmoothingModeHighQuality;
    cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // SourceCopy replaces the target pixels, alpha included, where SourceOver blends with them.
    cairo_set_operator(cr, compositing_ == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    const Status status = draw(cr);
    // Drawing must be finished and flushed into pixel memory before syncBitmapOut copies it to the
    // section's bits.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (bitmap != nullptr)
        win32impl::syncBitmapOut(bitmap);
    return record(status);
}

namespace {

// Outlines lie on pixel centres, so a one-pixel pen covers whole pixels; open lines cover both end points.
void stroke(cairo_t* cr, const Pen* pen) {
    setColor(cr, pen->color());
    // Square caps reach half a pen width past each end. A one-pixel line from 0.5 to 4.5 therefore
    // covers 0 to 5, which is pixels 0 through 4.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // Pens thinner than one pixel, width 0 included, are drawn one pixel wide.
    cairo_set_line_width(cr, std::max(1.0f, pen->GetWidth()));
    cairo_stroke(cr);
}

// Builds the path from a unit circle moved and scaled to the bounding box: x = 10 and w = 20 give
// centre 20 and radius 10.
void ellipsePath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before the caller strokes, or the pen would be stretched with the
    // ellipse. Cairo's restore leaves the current path in place.
    cairo_restore(cr);
}

} // namespace

Status Graphics::Clear(const Color& color) {
    return paint([&](cairo_t* cr) {
        // Overrides the compositing mode, since blending a transparent colour over the target
        // would leave it unchanged. The paint still stops at the clip set in paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        setColor(cr, color);
        cairo_paint(cr);
        return Ok;
    });
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
    if (brush == nullptr || width < 0 || height < 0)
        return record(InvalidParameter);
    return paint([&](cairo_t* cr) {
        // Fills use whole coordinates, which are pixel edges: x = 2 with width 3 covers pixels 2,
        // 3 and 4.
        cairo_rectangle(cr, x, y, width, height);
        setColor(cr, brush->color());
        cairo_fill(cr);
        return Ok;
    });
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
    if (pen == nullptr || width < 0 || height < 0)
        return record(InvalidParameter);
    return paint([&](cairo_t* cr) {
        // The half-pixel shift puts the outline on pixel centres. With x = 2 and width 3 the
        // vertical sides fall on pixels 2 and 5, so the outline spans one pixel more than a fill
        // of the same size.
        cairo_rectangle(cr, x + 0.5, y + 0.5, width, height);
        stroke(cr, pen);
        return Ok;
    });
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
    if (brush == nullptr || width < 0 || height < 0)
        return record(InvalidParameter);
    return paint([&](cairo_t* cr) {
        ellipsePath(cr, x, y, width, height);
        setColor(cr, brush->color());
        cairo_fill(cr);
        return Ok;
    });
}

Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
    if (pen == nullptr || width < 0 || height < 0)
        return record(InvalidParameter);
    return paint([&](cairo_t* cr) {
        ellipsePath(cr, x + 0.5, y + 0.5, width, height);
        stroke(cr, pen);
        return Ok;
    });
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
    if (pen == nullptr)
        return record(InvalidParameter);
    return paint([&](cairo_t* cr) {
        cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
        cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
        stroke(cr, pen);
        return Ok;
    });
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode) {
    if (brush == nullptr || points == nullptr || count < 3)
        return record(InvalidParameter);
    return paint([&](cairo_t* cr) {
        cairo_move_to(cr, points[0].X, points[0].Y);
        for (INT i = 1; i < count; ++i)
            cairo_line_to(cr, points[i].X, points[i].Y);
        cairo_close_path(cr);
        // The fill rule matters only where the outline crosses or overlaps itself: even-odd leaves
        // doubly enclosed areas empty, winding can fill them.
        cairo_set_fill_rule(cr, fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, brush->color());
        cairo_fill(cr);
        return Ok;
    });
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count) {
    // Two points are enough for an outline, unlike a fill; the closing segment then runs back
    // along the same line.
    if (pen == nullptr || points == nullptr || count < 2)
        return record(InvalidParameter);
    return paint([&](cairo_t* cr) {
        cairo_move_to(cr, points[0].X + 0.5, points[0].Y + 0.5);
        for (INT i = 1; i < count; ++i)
            cairo_line_to(cr, points[i].X + 0.5, points[i].Y + 0.5);
        cairo_close_path(cr);
        stroke(cr, pen);
        return Ok;
    });
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (brush == nullptr || path == nullptr)
        return record(InvalidParameter);
    return paint([&](cairo_t* cr) {
        // Figures left open are filled as though closed, because cairo closes subpaths implicitly
        // when filling.
        path->trace(cr);
        cairo_set_fill_rule(cr, path->GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                                       : CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, brush->color());
        cairo_fill(cr);
        return Ok;
    });
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (pen == nullptr || path == nullptr)
        return record(InvalidParameter);
    return paint([&](cairo_t* cr) {
        // trace emits the stored coordinates unshifted, so the move to pixel centres is made on
        // the context, before the path is built.
        cairo_translate(cr, 0.5, 0.5);
        path->trace(cr);
        stroke(cr, pen);
        return Ok;
    });
}

// Stretches the whole image into the target rectangle. A zero width or height is valid and draws
// nothing.
Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
    if (image == nullptr || image->surface() == nullptr || width < 0 || height < 0)
        return record(InvalidParameter);
    if (width == 0 || height == 0)
        return Ok;
    const INT w = static_cast<INT>(image->GetWidth());
    const INT h = static_cast<INT>(image->GetHeight());
    return paint([&](cairo_t* cr) {
        // cairo_paint covers everything inside the clip. Without this one, SourceCopy would also
        // replace the target around the image with transparent pixels.
        cairo_rectangle(cr, x, y, width, height);
        cairo_clip(cr);
        // Translating before scaling keeps x and y in target pixels. A 16-pixel image drawn 32
        // wide gets a scale of 2 and still starts at x.
        cairo_translate(cr, x, y);
        cairo_scale(cr, double(width) / w, double(height) / h);
        cairo_set_source_surface(cr, image->surface(), 0, 0);
        // At 1:1 every source pixel lands on one target pixel.
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 width == w && height == h ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        return Ok;
    });
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
    if (image == nullptr)
        return record(InvalidParameter);
    // An image without a surface measures 0 by 0 here, and the overload rejects it before its test
    // for an empty size.
    return DrawImage(image, x, y, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()));
}

// ---- flat functions ----

namespace {

// Turns a constructor's recorded status into a flat result. It takes ownership of the object: a
// failed one is deleted and the caller gets null, so a handle passed out here was constructed with
// status Ok. The status has to be read before the delete.
template <class T> Status created(T* object, T** out) {
    const Status s = object->GetLastStatus();
    if (s != Ok) {
        delete object;
        *out = nullptr;
        return s;
    }
    *out = object;
    return Ok;
}

} // namespace

// A null stream is not tested here; the constructor records InvalidParameter for it and created
// passes that on.
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
    if (bitmap == nullptr)
        return InvalidParameter;
    return created(new Bitmap(stream), bitmap);
}

GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbitmap, HPALETTE palette, GpBitmap** bitmap) {
    if (bitmap == nullptr)
        return InvalidParameter;
    return created(new Bitmap(hbitmap, palette), bitmap);
}

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap) {
    if (bitmap == nullptr || scan0 != nullptr || stride != 0) // caller-owned pixels are not served
        return InvalidParameter;
    // Size and format are checked by the constructor, whose status created returns.
    return created(new Bitmap(width, height, format), bitmap);
}

// Clone records its failures on the source, so the status is read from there when no clone comes
// back.
GpStatus GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap* source,
                              GpBitmap** clone) {
    if (source == nullptr || clone == nullptr)
        return InvalidParameter;
    *clone = source->Clone(x, y, width, height, format);
    return *clone == nullptr ? source->GetLastStatus() : Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
    if (image == nullptr)
        return InvalidParameter;
    delete image;
    return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
    if (image == nullptr || width == nullptr)
        return InvalidParameter;
    *width = image->GetWidth();
    return Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
    if (image == nullptr || height == nullptr)
        return InvalidParameter;
    *height = image->GetHeight();
    return Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
    if (image == nullptr || format == nullptr)
        return InvalidParameter;
    *format = image->GetPixelFormat();
    return Ok;
}

// The output colour is written only on success, as a straight ARGB value.
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
    if (bitmap == nullptr || color == nullptr)
        return InvalidParameter;
    Color c;
    const Status s = bitmap->GetPixel(x, y, &c);
    if (s == Ok)
        *color = c.GetValue();
    return s;
}

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
    if (graphics == nullptr)
        return InvalidParameter;
    return created(new Graphics(hdc), graphics);
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
    if (graphics == nullptr)
        return InvalidParameter;
    return created(new Graphics(image), graphics);
}

// Frees only the Graphics; the image or DC it draws on stays with its owner.
GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
    if (graphics == nullptr)
        return InvalidParameter;
    delete graphics;
    return Ok;
}

// Here and in the drawing wrappers below, only the graphics handle is tested; the method called
// checks the remaining arguments and records its own errors.
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
    return graphics == nullptr ? InvalidParameter : graphics->SetSmoothingMode(mode);
}

GpStatus GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode) {
    return graphics == nullptr ? InvalidParameter : graphics->SetCompositingMode(mode);
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
    return graphics == nullptr ? InvalidParameter : graphics->Clear(Color(color));
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
    return graphics == nullptr ? InvalidParameter : graphics->FillRectangle(brush, x, y, width, height);
}

GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
    return graphics == nullptr ? InvalidParameter : graphics->DrawRectangle(pen, x, y, width, height);
}

GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
    return graphics == nullptr ? InvalidParameter : graphics->FillEllipse(brush, x, y, width, height);
}

GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
    return graphics == nullptr ? InvalidParameter : graphics->DrawEllipse(pen, x, y, width, height);
}

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2) {
    return graphics == nullptr ? InvalidParameter : graphics->DrawLine(pen, x1, y1, x2, y2);
}

GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode mode) {
    return graphics == nullptr ? InvalidParameter : graphics->FillPolygon(brush, points, count, mode);
}

GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
    return graphics == nullptr ? InvalidParameter : graphics->DrawPolygon(pen, points, count);
}

GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
    return graphics == nullptr ? InvalidParameter : graphics->FillPath(brush, path);
}

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
    return graphics == nullptr ? InvalidParameter : graphics->DrawPath(pen, path);
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
    return graphics == nullptr ? InvalidParameter : graphics->DrawImage(image, x, y, width, height);
}

// The mode is checked before construction because the new path does not pass through created,
// which would otherwise look at its status.
GpStatus GdipCreatePath(GpFillMode mode, GpPath** path) {
    if (path == nullptr || (mode != FillModeAlternate && mode != FillModeWinding))
        return InvalidParameter;
    *path = new GraphicsPath(mode);
    return Ok;
}

GpStatus GdipDeletePath(GpPath* path) {
    if (path == nullptr)
        return InvalidParameter;
    delete path;
    return Ok;
}

GpStatus GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
    return path == nullptr ? InvalidParameter : path->AddBezier(x1, y1, x2, y2, x3, y3, x4, y4);
}

GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2) {
    return path == nullptr ? InvalidParameter : path->AddLine(x1, y1, x2, y2);
}

GpStatus GdipClosePathFigure(GpPath* path) {
    return path == nullptr ? InvalidParameter : path->CloseFigure();
}

GpStatus GdipGetPointCount(GpPath* path, INT* count) {
    if (path == nullptr || count == nullptr)
        return InvalidParameter;
    *count = path->GetPointCount();
    return Ok;
}

// Callers size the array with GdipGetPointCount first; a shorter count returns InsufficientBuffer.
GpStatus GdipGetPathPointsI(GpPath* path, GpPoint* points, INT count) {
    return path == nullptr ? InvalidParameter : path->GetPathPoints(points, count);
}

GpStatus GdipGetPathTypes(GpPath* path, BYTE* types, INT count) {
    return path == nullptr ? InvalidParameter : path->GetPathTypes(types, count);
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
    if (brush == nullptr)
        return InvalidParameter;
    *brush = new SolidBrush(Color(color));
    return Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
    if (brush == nullptr)
        return InvalidParameter;
    delete brush;
    return Ok;
}

// The width is passed on without conversion, so units above UnitPixel are refused. Writing the
// test as !(width >= 0) also rejects NaN, which width < 0 would let through. Width 0 is accepted
// and drawn one pixel wide by stroke.
GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen) {
    if (pen == nullptr || unit > UnitPixel || !(width >= 0))
        return InvalidParameter;
    *pen = new Pen(Color(color), width);
    return Ok;
}

GpStatus GdipDeletePen(GpPen* pen) {
    if (pen == nullptr)
        return InvalidParameter;
    delete pen;
    return Ok;
}

} // namespace Gdiplus
