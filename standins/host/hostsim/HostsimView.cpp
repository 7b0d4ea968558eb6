#include "HostsimView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "HostArtModel.h"
#include "HostText.h"

namespace hostsim::cli {

namespace {

// Views are at most this many pixels a side: a picture of a larger one is cut at its right and bottom.
constexpr int kLargestSide = 8192;
// The artwork under the marks: thin and grey, so that what the annotators drew stands out.
constexpr double kArtGrey = 0.6;
constexpr double kArtWidth = 1.0;
// Text as the stand-in text engine lays it out: 12-unit glyphs on lines 14 apart.
constexpr double kTextSize = 12.0;
constexpr double kLineStep = 14.0;

struct ViewGeometry {
    HostRealRect bounds{};
    double zoom = 1.0;
    // Artwork point (y up) to view pixel (y down), as the view suite converts them.
    double x(const HostRealPoint& p) const { return (double(p.h) - bounds.left) * zoom; }
    double y(const HostRealPoint& p) const { return (double(bounds.top) - p.v) * zoom; }
};

// A text frame's lines as the text engine lays them out: from the rectangle's top-left corner, a baseline 12 below it
// and 14 between lines, in the drawer's default font at 12.
void showText(cairo_t* cr, const Host& host, HostArtHandle art, const ArtInfo& info, const ViewGeometry& view) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kTextSize * view.zoom);
    int line = 0;
    for (const std::string& text : frameLines(host, art)) {
        const HostRealPoint baseline{info.rect.left, float(double(info.rect.top) - kTextSize - kLineStep * line++)};
        cairo_move_to(cr, view.x(baseline), view.y(baseline));
        cairo_show_text(cr, text.c_str());
    }
}

// Each path and text frame under `art` that is not hidden, front to back order reversed so the frontmost is drawn
// last.
void strokeArt(cairo_t* cr, const Host& host, HostArtHandle art, const ViewGeometry& view, int depth) {
    const ArtInfo info = artInfo(host, art);
    if (depth > 64 || info.type == 0 || (info.word & kHostArtHidden))
        return;
    if (info.type == kHostTextFrameArt)
        return showText(cr, host, art, info, view);
    for (auto child = info.children.rbegin(); child != info.children.rend(); ++child)
        strokeArt(cr, host, *child, view, depth + 1);
    const std::vector<HostPathSegment>& s = info.segments;
    if (s.empty())
        return;
    cairo_new_path(cr);
    cairo_move_to(cr, view.x(s[0].p), view.y(s[0].p));
    const size_t pieces = info.closed ? s.size() : s.size() - 1;
    for (size_t i = 0; i < pieces; ++i) {
        const HostPathSegment& from = s[i];
        const HostPathSegment& to = s[(i + 1) % s.size()];
        cairo_curve_to(cr, view.x(from.out), view.y(from.out), view.x(to.in), view.y(to.in), view.x(to.p),
                       view.y(to.p));
    }
    if (info.closed)
        cairo_close_path(cr);
    cairo_stroke(cr);
}

// One mark as its drawer's state stood when it was drawn; its points are view pixels already.
void paintMark(cairo_t* cr, const AnnotationMark& mark) {
    const auto channel = [](uint16_t value) { return double(value) / 65535.0; };
    cairo_set_source_rgba(cr, channel(mark.color.red), channel(mark.color.green), channel(mark.color.blue),
                          std::clamp(double(mark.opacity), 0.0, 1.0));
    cairo_set_line_width(cr, std::max(double(mark.lineWidth), 0.0));
    const std::vector<HostIntPoint>& p = mark.points;
    cairo_new_path(cr);
    switch (mark.shape) {
    case DrawerCall::Line:
        if (p.size() < 2)
            return;
        cairo_move_to(cr, p[0].h, p[0].v);
        cairo_line_to(cr, p[1].h, p[1].v);
        cairo_stroke(cr);
        return;
    case DrawerCall::Rect:
    case DrawerCall::Ellipse: {
        if (p.size() < 2)
            return;
        const double left = std::min(p[0].h, p[1].h), top = std::min(p[0].v, p[1].v);
        const double width = std::abs(p[1].h - p[0].h), height = std::abs(p[1].v - p[0].v);
        if (mark.shape == DrawerCall::Rect) {
            cairo_rectangle(cr, left, top, width, height);
        } else if (width > 0 && height > 0) {
            cairo_save(cr);
            cairo_translate(cr, left + width / 2, top + height / 2);
            cairo_scale(cr, width / 2, height / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        }
        break;
    }
    case DrawerCall::Polygon:
        if (p.empty())
            return;
        cairo_move_to(cr, p[0].h, p[0].v);
        for (size_t i = 1; i < p.size(); ++i)
            cairo_line_to(cr, p[i].h, p[i].v);
        cairo_close_path(cr);
        break;
    case DrawerCall::Text:
        if (p.empty())
            return;
        cairo_select_font_face(cr, mark.fontName.empty() ? "DejaVu Sans" : mark.fontName.c_str(),
                               CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, std::max(double(mark.fontSize), 1.0));
        cairo_move_to(cr, p[0].h, p[0].v);
        cairo_show_text(cr, mark.text.c_str());
        return;
    default:
        return;
    }
    if (mark.filled)
        cairo_fill(cr);
    else
        cairo_stroke(cr);
}

} // namespace

win32sim::Image viewPicture(const Host& host, HostDocumentRef document, HostDocumentViewHandle view,
                            const std::vector<AnnotationMark>& marks) {
    ViewGeometry geometry{viewBounds(host, view), double(viewZoom(host, view))};
    const double width = (double(geometry.bounds.right) - geometry.bounds.left) * geometry.zoom;
    const double height = (double(geometry.bounds.top) - geometry.bounds.bottom) * geometry.zoom;
    if (!(width >= 1 && height >= 1))
        return {};
    win32sim::Image picture(int(std::min(std::lround(width), long(kLargestSide))),
                            int(std::min(std::lround(height), long(kLargestSide))));
    // The picture's pixels are premultiplied ARGB, as cairo's own image format holds them.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(picture.pixels().data()), CAIRO_FORMAT_ARGB32, picture.width(),
        picture.height(), picture.width() * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, kArtGrey, kArtGrey, kArtGrey);
    cairo_set_line_width(cr, kArtWidth);
    for (HostLayerHandle layer : layers(host, document))
        if (layerInfo(host, layer).visible)
            strokeArt(cr, host, layerGroupArt(host, layer), geometry, 0);
    for (const AnnotationMark& mark : marks)
        if (mark.view == view)
            paintMark(cr, mark);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return picture;
}

} // namespace hostsim::cli
