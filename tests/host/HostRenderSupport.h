// Pictures of SVG text as the distribution's renderer draws it (librsvg, under rsvg-convert too), for the tests
// that hold a save to the look of what was opened.
#pragma once

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace hosttest {

// The picture librsvg makes of the text on white, as Cairo's ARGB pixels; empty when it cannot read the text.
inline std::vector<uint32_t> render(const std::string& text, int width, int height) {
    std::vector<uint32_t> pixels;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), gsize(text.size()), nullptr);
    if (!handle)
        return pixels;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    cairo_surface_flush(surface);
    if (drawn) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            pixels.insert(pixels.end(), row, row + width);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return pixels;
}

// Pixels of which some channel differs by more than 40 of 255.
inline size_t changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t changed = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 40) {
                ++changed;
                break;
            }
    return changed + std::max(a.size(), b.size()) - std::min(a.size(), b.size());
}

} // namespace hosttest
