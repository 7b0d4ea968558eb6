// pngdiff A.png B.png [TOLERANCE]: how many pixels of two pictures of one size differ by more than TOLERANCE (0-255,
// default 40) in any channel. Prints "CHANGED TOTAL" and exits 0; pictures of different sizes print "size WxH WxH"
// and exit 1; a file that is no PNG exits 2. Channels are compared as rendered (alpha premultiplied), so a change of
// colour under transparency counts in proportion to what shows.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

Surface load(const char* path) {
    Surface s(cairo_image_surface_create_from_png(path));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "pngdiff: %s: %s\n", path, cairo_status_to_string(cairo_surface_status(s.get())));
        return nullptr;
    }
    // Whatever the PNG's format, compare four channels of eight bits.
    if (cairo_image_surface_get_format(s.get()) != CAIRO_FORMAT_ARGB32) {
        Surface argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s.get()),
                                                cairo_image_surface_get_height(s.get())));
        cairo_t* cr = cairo_create(argb.get());
        cairo_set_source_surface(cr, s.get(), 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        s = std::move(argb);
    }
    cairo_surface_flush(s.get());
    return s;
}

bool parseTolerance(const char* text, int* tolerance) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 255)
        return false;
    *tolerance = int(v);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int tolerance = 40;
    if ((argc != 3 && argc != 4) || (argc == 4 && !parseTolerance(argv[3], &tolerance))) {
        std::fprintf(stderr, "usage: pngdiff A.png B.png [TOLERANCE]\n");
        return 2;
    }
    Surface a = load(argv[1]), b = load(argv[2]);
    if (!a || !b)
        return 2;
    const int w = cairo_image_surface_get_width(a.get()), h = cairo_image_surface_get_height(a.get());
    const int wb = cairo_image_surface_get_width(b.get()), hb = cairo_image_surface_get_height(b.get());
    if (w != wb || h != hb) {
        std::printf("size %dx%d %dx%d\n", w, h, wb, hb);
        return 1;
    }
    const int strideA = cairo_image_surface_get_stride(a.get()), strideB = cairo_image_surface_get_stride(b.get());
    const unsigned char* da = cairo_image_surface_get_data(a.get());
    const unsigned char* db = cairo_image_surface_get_data(b.get());
    long long changed = 0;
    for (int y = 0; y < h; ++y) {
        const unsigned char* ra = da + size_t(y) * size_t(strideA);
        const unsigned char* rb = db + size_t(y) * size_t(strideB);
        for (int x = 0; x < w * 4; x += 4) {
            bool differs = false;
            for (int c = 0; c < 4; ++c)
                differs = differs || std::abs(int(ra[x + c]) - int(rb[x + c])) > tolerance;
            changed += differs ? 1 : 0;
        }
    }
    std::printf("%lld %lld\n", changed, (long long)w * h);
    return 0;
}
