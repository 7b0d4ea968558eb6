// Paint cost of the owner-drawn buttons on the simulated host: forty text buttons on a 400 x 300 view against one
// bare Cairo fill of the same size, and one image button disabled (faded copy) against enabled.
#include "RatioReporter.h"
#include "UiBenchScene.h"
#include "vkcpuiButton.h"
#include "win32sim.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kViewWidth = 400;
constexpr int kViewHeight = 300;
constexpr uint16_t kPicture = 300;

// A 16 x 16 PNG: an opaque disc on transparency, encoded by Cairo.
std::vector<uint8_t> discPng() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.1, 0.3, 0.8, 1.0);
    cairo_arc(cr, 8, 8, 7, 0, 6.283185307179586);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> out;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* bytes, unsigned int length) {
            auto* v = static_cast<std::vector<uint8_t>*>(closure);
            v->insert(v->end(), bytes, bytes + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(surface);
    return out;
}

// The interface scene with the picture among its resources, and the buttons placed in its window.
class Scene {
public:
    Scene()
        : png_(discPng()),
          ui_(L"VkcUiPaintBench", kViewWidth, kViewHeight,
              {{0x504E4749, kPicture, nullptr, 1033, png_.data(), static_cast<uint32_t>(png_.size())}}) {}

    ~Scene() {
        for (auto& widget : widgets_)
            ui_.window()->removeWidget(widget.get());
        widgets_.clear();
    }

    vkc::pui::Button* add(std::unique_ptr<vkc::pui::Button> button) {
        ui_.window()->addWidget(button.get());
        widgets_.push_back(std::move(button));
        win32sim::pumpMessages();
        return widgets_.back().get();
    }

    // Repaints every control from scratch and composes the picture of `target` (null: the host window).
    void repaint(HWND target = nullptr) {
        for (auto& widget : widgets_)
            InvalidateRect(widget->nativeControl()->GetSafeHwnd(), nullptr, FALSE);
        benchmark::DoNotOptimize(win32sim::render(target ? target : ui_.hostWindow()).argb(0, 0));
    }

private:
    std::vector<uint8_t> png_; // before the scene, whose resource table points into it
    uibench::Scene ui_;
    std::vector<std::unique_ptr<vkc::pui::Button>> widgets_;
};

void bareFill(benchmark::State& state) {
    uibench::bareFill(state, kViewWidth, kViewHeight);
}

void fortyTextButtons(benchmark::State& state) {
    Scene scene;
    // Four columns of ten, each 100 x 21, 28 pixels apart.
    for (int i = 0; i < 40; ++i) {
        const vkc::aip::Point at(i % 4 * 100, i / 4 * 28 + 4);
        scene.add(std::make_unique<vkc::pui::Button>(at, 96, "Button " + std::to_string(i + 1), nullptr));
    }
    for (auto _ : state)
        scene.repaint();
}

void imageButton(benchmark::State& state, bool enabled) {
    Scene scene;
    auto button = std::make_unique<vkc::pui::Button>(vkc::aip::Point(20, 20), 19, "", nullptr);
    vkc::pui::ImageIDRecord ids;
    ids.ids[0] = kPicture;
    button->setImageIDs(ids);
    vkc::pui::Button* added = scene.add(std::move(button));
    added->setEnabled(enabled);
    // The button's own picture: the view around it would drown the difference.
    const HWND control = added->nativeControl()->GetSafeHwnd();
    for (auto _ : state)
        scene.repaint(control);
}

BENCHMARK(bareFill)->Name("view/cairo_fill");
BENCHMARK(fortyTextButtons)->Name("view/text_buttons_40");
BENCHMARK_CAPTURE(imageButton, enabled, true)->Name("image_button/enabled");
BENCHMARK_CAPTURE(imageButton, disabled, false)->Name("image_button/disabled");

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        reporter.printRatio("view text_buttons_40/cairo_fill", "view/text_buttons_40", "view/cairo_fill");
        reporter.printRatio("image_button disabled/enabled", "image_button/disabled", "image_button/enabled");
    });
}
