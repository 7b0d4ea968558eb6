// A deliberate data race in our own code: the thread-sanitizer run expects this program's report, so the text
// stack's suppressions cannot quietly swallow a race of ours. One side of the race runs on a route a library calls us
// back on, so that a rule naming a library's frame anywhere on the stack (not only on top) would hide it: "plain"
// races two threads on one counter; "cairo" makes one side a callback Cairo calls (a PNG stream's writer), as the
// stand-in's painting and PNG reading are called back; "glib" runs it on a thread GLib starts; "pango" in the filter
// Pango calls for each attribute of a list.
#include <cairo.h>
#include <glib.h>
#include <pango/pango.h>

#include <string>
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

gboolean bumpOnAttribute(PangoAttribute*, gpointer) {
    bump();
    return FALSE;
}

// Pango filters the list through bumpOnAttribute: bump runs with Pango's frames under it.
void bumpThroughPango() {
    PangoAttrList* list = pango_attr_list_new();
    pango_attr_list_insert(list, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    if (PangoAttrList* none = pango_attr_list_filter(list, &bumpOnAttribute, nullptr))
        pango_attr_list_unref(none);
    pango_attr_list_unref(list);
}

gpointer bumpOnGlibThread(gpointer) {
    bump();
    return nullptr;
}
} // namespace

int main(int argc, char** argv) {
    const std::string route = argc > 1 ? argv[1] : "plain";
    if (route == "glib") {
        // The thread GLib starts runs bump under GLib's own thread function.
        GThread* other = g_thread_new("race", &bumpOnGlibThread, nullptr);
        bump();
        g_thread_join(other);
    } else {
        std::thread other(route == "cairo" ? &bumpThroughCairo : route == "pango" ? &bumpThroughPango : &bump);
        bump();
        other.join();
    }
    return shared >= 2 ? 0 : 1;
}
