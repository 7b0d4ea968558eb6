// Cost of placing platform widgets in a window and taking them out again, against creating and destroying the same
// number of bare child windows in the same view: the ratio says what the widget layer adds per native window, and
// its change from 100 to 1,000 shows whether that grows faster than the windows themselves.
#include "RatioReporter.h"
#include "UiBenchScene.h"
#include "vkcpuiButton.h"
#include "win32sim.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr wchar_t kBareClass[] = L"VkcUiWidgetBenchChild";

// Eight columns of 100 x 21 cells, wrapping down the view; the rows past its bottom are placed all the same.
RECT cell(int i) {
    const int x = i % 8 * 100;
    const int y = i / 8 % 28 * 21;
    return RECT{x, y, x + 96, y + 21};
}

std::string caption(int i) {
    return "Button " + std::to_string(i + 1);
}

void attachRemove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    uibench::Scene scene(L"VkcUiWidgetBench", kViewWidth, kViewHeight);
    vkc::pui::Window* window = scene.window();
    // Made once, untimed: each keeps its control identifier across the placements.
    std::vector<std::unique_ptr<vkc::pui::Button>> widgets;
    for (int i = 0; i < n; ++i) {
        const RECT r = cell(i);
        widgets.push_back(
            std::make_unique<vkc::pui::Button>(vkc::aip::Point(r.left, r.top), r.right - r.left, caption(i), nullptr));
    }
    // Every placement must make a native child of the view and every removal take it away, or the times mean
    // nothing.
    for (auto& widget : widgets)
        window->addWidget(widget.get());
    for (auto& widget : widgets) {
        CWnd* control = widget->nativeControl();
        if (control == nullptr || ::GetParent(control->GetSafeHwnd()) != scene.viewWindow()) {
            state.SkipWithError("a placed widget has no native control in the view");
            return;
        }
    }
    for (auto& widget : widgets)
        window->removeWidget(widget.get());
    for (auto& widget : widgets) {
        CWnd* control = widget->nativeControl();
        if (control != nullptr && ::IsWindow(control->GetSafeHwnd())) {
            state.SkipWithError("a removed widget kept its native window");
            return;
        }
    }
    win32sim::pumpMessages();

    for (auto _ : state) {
        for (auto& widget : widgets)
            window->addWidget(widget.get());
        for (auto& widget : widgets)
            window->removeWidget(widget.get());
        win32sim::pumpMessages();
    }
    state.SetComplexityN(n);
    state.counters["per_widget"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bareWindows(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    uibench::Scene scene(L"VkcUiWidgetBench", kViewWidth, kViewHeight);
    WNDCLASSW cls{};
    cls.lpfnWndProc = &DefWindowProcW;
    cls.lpszClassName = kBareClass;
    RegisterClassW(&cls);
    std::vector<std::wstring> captions;
    for (int i = 0; i < n; ++i) {
        const std::string text = caption(i);
        captions.emplace_back(text.begin(), text.end());
    }
    std::vector<HWND> windows(static_cast<size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const RECT r = cell(i);
            windows[i] =
                CreateWindowExW(0, kBareClass, captions[i].c_str(), WS_CHILD | WS_VISIBLE, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, scene.viewWindow(),
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(2 * (i + 1))), nullptr, nullptr);
        }
        for (HWND hwnd : windows)
            DestroyWindow(hwnd);
        win32sim::pumpMessages();
    }
    if (windows.empty() || windows.front() == nullptr)
        state.SkipWithError("no bare window was made");
    UnregisterClassW(kBareClass, nullptr);
    state.SetComplexityN(n);
    state.counters["per_window"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr int kSizes[] = {100, 1000};

BENCHMARK(attachRemove)->Name("widgets/attach_remove")->Arg(kSizes[0])->Arg(kSizes[1])->Unit(benchmark::kMicrosecond);
BENCHMARK(bareWindows)->Name("bare/create_destroy")->Arg(kSizes[0])->Arg(kSizes[1])->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        // Per size: widgets over bare windows. Then how each side grew from the smaller size to the larger one per
        // window (1.0 is linear); the widgets' growth above the bare windows' is the widget layer's own.
        for (int n : kSizes) {
            const std::string size = "/" + std::to_string(n);
            const double r = reporter.ratio("widgets/attach_remove" + size, "bare/create_destroy" + size);
            if (r > 0)
                std::printf("attach_remove/create_destroy N=%d: %.2f\n", n, r);
        }
        const double scale = double(kSizes[1]) / kSizes[0];
        const std::string small = "/" + std::to_string(kSizes[0]);
        const std::string large = "/" + std::to_string(kSizes[1]);
        for (const char* name : {"widgets/attach_remove", "bare/create_destroy"}) {
            const double r = reporter.ratio(name + large, name + small);
            if (r > 0)
                std::printf("%s per window N=%d/N=%d: %.2f\n", name, kSizes[1], kSizes[0], r / scale);
        }
    });
}
