// A PNG picture hostsim wrote, read back for a test: its size and each pixel as 0xRRGGBB, row by row; 0 by 0 when the
// file cannot be read.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vkctest {

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    // 0xRRGGBB of an opaque picture; 0xFFFFFFFF outside it.
    uint32_t pixel(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0xFFFFFFFFu
                                                           : argb[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFFu;
    }
};

inline PngPicture readPng(const std::string& path) {
    PngPicture p;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        p.width = cairo_image_surface_get_width(s);
        p.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                p.argb.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
    }
    cairo_surface_destroy(s);
    return p;
}

} // namespace vkctest
