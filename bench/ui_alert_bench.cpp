// Cost of an alert on the simulated host: a question alert built, laid out, painted (its picture taken when it
// shows, as hostsim's screenshots take it) and dismissed by the host's responder, against a bare Cairo fill of its
// client area; and the wrapped height of a 2,000-character message at the alert's 408 pixels against one bare Pango
// measurement of the same text.
#include "RatioReporter.h"
#include "UiBenchScene.h"
#include "vkcplatScheduler.h"
#include "vkcpuiTextMeasure.h"
#include "vkcpuiWindows.h"
#include "win32sim.h"
#include "win32sim_resource.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

namespace {

constexpr int kAlertWidth = 496;
// One message line, the margins and the button strip.
constexpr int kAlertHeight = 14 + 45 + 60;
constexpr int kMessageWidth = 408;

std::string longMessage() {
    std::string text;
    while (text.size() < 2000)
        text += "The quick brown fox jumps over the lazy dog. ";
    text.resize(2000);
    return text;
}

void questionAlert(benchmark::State& state) {
    uibench::Scene scene(L"VkcUiAlertBench", 200, 100);
    vkc::plat::createHiddenWindow();
    // The plug-in lives in this program: the alert's dialog finds its template among the program's resources.
    const HostResourceEntry entries[] = {{5, 20, nullptr, 1033, uibench::kTemplate20, sizeof(uibench::kTemplate20)}};
    const HostResourceTable table{1, entries};
    win32sim::setModuleResources(nullptr, &table);
    benchmark::IterationCount pictures = 0;
    win32sim::setShowHook([&pictures](HWND hwnd) {
        benchmark::DoNotOptimize(win32sim::render(hwnd).argb(0, 0));
        ++pictures;
    });
    for (auto _ : state)
        benchmark::DoNotOptimize(vkc::pui::questionAlert("Save the changes before closing?", "Yes", "No"));
    win32sim::setShowHook(nullptr);
    win32sim::setModuleResources(nullptr, nullptr);
    // An alert that never showed measured nothing.
    if (pictures < state.iterations())
        state.SkipWithError("an alert was not shown");
}

void bareFill(benchmark::State& state) {
    uibench::bareFill(state, kAlertWidth, kAlertHeight);
}

void textHeight(benchmark::State& state) {
    uibench::Scene scene(L"VkcUiAlertBenchText", 200, 100);
    vkc::plat::createHiddenWindow();
    const std::string message = longMessage();
    if (vkc::pui::textHeight(message, kMessageWidth, 12) <= 0) {
        state.SkipWithError("no text measured");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(vkc::pui::textHeight(message, kMessageWidth, 12));
}

void barePango(benchmark::State& state) {
    const std::string message = longMessage();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Tahoma");
    pango_font_description_set_absolute_size(font, 16 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, kMessageWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    for (auto _ : state) {
        // A new text each time, so that the layout measures it again.
        pango_layout_set_text(layout, message.c_str(), static_cast<int>(message.size()));
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        benchmark::DoNotOptimize(height);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

BENCHMARK(bareFill)->Name("alert/cairo_fill");
BENCHMARK(questionAlert)->Name("alert/question")->Unit(benchmark::kMicrosecond);
BENCHMARK(barePango)->Name("text/bare_pango")->Unit(benchmark::kMicrosecond);
BENCHMARK(textHeight)->Name("text/text_height")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        reporter.printRatio("alert question/cairo_fill", "alert/question", "alert/cairo_fill");
        reporter.printRatio("text text_height/bare_pango", "text/text_height", "text/bare_pango");
    });
}
