// The floor under any picture the interface benchmarks time: one fill into a bare Cairo image.
#pragma once

#include <benchmark/benchmark.h>
#include <cairo.h>

namespace uibench {

// What painting a width x height area costs at the least: one fill of the panel grey into a bare Cairo image.
inline void bareFill(benchmark::State& state, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0.914, 0.914, 0.914);
        cairo_paint(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace uibench
