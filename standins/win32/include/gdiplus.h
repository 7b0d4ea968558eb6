// GDI+ over Cairo: bitmaps (PNG streams, GDI bitmaps, blank ARGB), graphics on a DC or an image, paths, solid
// brushes and pens, with the flat functions over the same objects (a GpBitmap is a Gdiplus::Bitmap, and so on).
// Colours are straight ARGB; images keep Cairo's premultiplied pixels and convert at the boundary.
#pragma once

#include "windows.h"

#include <vector>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace Gdiplus {

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    UnsupportedGdiplusVersion = 17,
};

using ARGB = DWORD;
using PixelFormat = INT;
using REAL = float;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };

enum PathPointType : BYTE {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypeCloseSubpath = 0x80,
};

class Color {
public:
    Color() = default;
    Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
    Color(ARGB argb) : argb_(argb) {}
    ARGB GetValue() const { return argb_; }
    BYTE GetA() const { return static_cast<BYTE>(argb_ >> 24); }
    BYTE GetR() const { return static_cast<BYTE>(argb_ >> 16); }
    BYTE GetG() const { return static_cast<BYTE>(argb_ >> 8); }
    BYTE GetB() const { return static_cast<BYTE>(argb_); }
    COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }
    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
        return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
    }

private:
    ARGB argb_ = 0xFF000000;
};

struct Point {
    INT X = 0;
    INT Y = 0;
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
};

struct PointF {
    REAL X = 0;
    REAL Y = 0;
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
};

struct Rect {
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
    Rect() = default;
    Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
};

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

// Ok for a version-1 request; the token is only handed back to GdiplusShutdown.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

// Every object keeps the status of its last failing call (GetLastStatus answers it and resets it to Ok).
class GdiplusBase {
public:
    Status GetLastStatus() {
        const Status s = lastStatus_;
        lastStatus_ = Ok;
        return s;
    }

protected:
    Status record(Status s) const {
        if (s != Ok)
            lastStatus_ = s;
        return s;
    }
    mutable Status lastStatus_ = Ok;
};

class Image : public GdiplusBase {
public:
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    UINT GetWidth() const;
    UINT GetHeight() const;
    PixelFormat GetPixelFormat() const { return format_; }
    // Null when the image failed to load.
    cairo_surface_t* surface() const { return surface_; }

protected:
    Image() = default;
    cairo_surface_t* surface_ = nullptr;
    PixelFormat format_ = PixelFormat32bppARGB;
};

class Bitmap : public Image {
public:
    // PNG bytes from the stream's current position; anything else leaves UnknownImageFormat as the status.
    Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    // A GDI bitmap's pixels, opaque; in 24- or 32-bit RGB.
    Bitmap(HBITMAP bitmap, HPALETTE palette);
    // Transparent black of that size; PixelFormat32bppARGB, 32bppPARGB or 32bppRGB (opaque black).
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);
    // The area's pixels in a new bitmap of the given format; null when the area is not inside.
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format);
    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);

private:
    Bitmap() = default;
};

class Brush : public GdiplusBase {
public:
    virtual ~Brush() = default;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;
    Color color() const { return color_; }

protected:
    explicit Brush(const Color& color) : color_(color) {}
    Color color_;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : Brush(color) {}
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);
};

class Pen : public GdiplusBase {
public:
    Pen(const Color& color, REAL width = 1.0f) : color_(color), width_(width) {}
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    Color color() const { return color_; }
    REAL GetWidth() const { return width_; }

private:
    Color color_;
    REAL width_;
};

class GraphicsPath : public GdiplusBase {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate) : fillMode_(fillMode) {}
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;
    // A figure's first segment starts it; later ones join it with a line when they start elsewhere.
    Status AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    Status AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4);
    Status AddLine(INT x1, INT y1, INT x2, INT y2);
    Status AddLine(const Point& p1, const Point& p2);
    Status CloseFigure();
    Status StartFigure();
    FillMode GetFillMode() const { return fillMode_; }
    Status SetFillMode(FillMode mode);
    INT GetPointCount() const { return static_cast<INT>(points_.size()); }
    Status GetPathPoints(Point* points, INT count) const;
    Status GetPathTypes(BYTE* types, INT count) const;
    // Appends the path's figures to a Cairo context.
    void trace(cairo_t* cr) const;

private:
    Status begin(INT x, INT y);
    FillMode fillMode_;
    std::vector<PointF> points_;
    std::vector<BYTE> types_;
    bool open_ = false; // a figure is under way
};

// On a DC: its surface (a memory DC: its bitmap) at the DC's origin, within its clip, taken at each call. On an
// image: its pixels. Unantialiased unless the smoothing mode is AntiAlias or HighQuality.
class Graphics : public GdiplusBase {
public:
    explicit Graphics(HDC hdc);
    explicit Graphics(Image* image);
    static Graphics* FromHDC(HDC hdc);
    static Graphics* FromImage(Image* image);
    ~Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return smoothing_; }
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return compositing_; }

    Status Clear(const Color& color);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode = FillModeAlternate);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    // At 1:1 the pixels land exactly; other sizes are scaled. Source-over unless the mode is SourceCopy.
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    Status DrawImage(Image* image, INT x, INT y);

private:
    template <class Draw> Status paint(Draw draw);

    HDC hdc_ = nullptr;
    Image* image_ = nullptr;
    SmoothingMode smoothing_ = SmoothingModeDefault;
    CompositingMode compositing_ = CompositingModeSourceOver;
};

// The flat interface, over the same objects.
using GpStatus = Status;
using GpImage = Image;
using GpBitmap = Bitmap;
using GpGraphics = Graphics;
using GpPath = GraphicsPath;
using GpBrush = Brush;
using GpSolidFill = SolidBrush;
using GpPen = Pen;
using GpFillMode = FillMode;
using GpUnit = Unit;
using GpPoint = Point;

GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbitmap, HPALETTE palette, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap);
GpStatus GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap* source,
                              GpBitmap** clone);
GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
GpStatus GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode);
GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color);
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode mode);
GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);

GpStatus GdipCreatePath(GpFillMode mode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
GpStatus GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2);
GpStatus GdipClosePathFigure(GpPath* path);
GpStatus GdipGetPointCount(GpPath* path, INT* count);
GpStatus GdipGetPathPointsI(GpPath* path, GpPoint* points, INT count);
GpStatus GdipGetPathTypes(GpPath* path, BYTE* types, INT count);

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipDeleteBrush(GpBrush* brush);
GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipDeletePen(GpPen* pen);

} // namespace Gdiplus
