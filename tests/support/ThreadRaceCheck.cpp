// A deliberate data race in our own code: the thread-sanitizer run expects this program's report, so the text
// stack's suppressions cannot quietly swallow a race of ours. "plain" races two threads on one counter; "cairo" makes
// one side of the race a callback that Cairo calls (a PNG stream's writer), as the stand-in's painting and PNG
// reading are called back, so that a rule naming a Cairo frame anywhere on the stack would hide it.
#include <cairo.h>

#include <cstring>
#include <thread>

namespace {
int shared = 0;

__attribute__((noinline)) void bump() {
    ++shared;
}

cairo_status_t bumpOnWrite(void*, const unsigned char*, unsigned int) {
    bump();
    return CAIRO_STATUS_SUCCESS;
}

// Cairo writes the surface's PNG through bumpOnWrite: bump runs with Cairo's frames under it.
void bumpThroughCairo() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_surface_write_to_png_stream(surface, &bumpOnWrite, nullptr);
    cairo_surface_destroy(surface);
}
} // namespace

int main(int argc, char** argv) {
    const bool throughCairo = argc > 1 && std::strcmp(argv[1], "cairo") == 0;
    std::thread other(throughCairo ? &bumpThroughCairo : &bump);
    bump();
    other.join();
    return shared >= 2 ? 0 : 1;
}
