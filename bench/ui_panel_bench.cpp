// Cost of the mode panel on the simulated host: its picture (a host panel with a pop-up menu and a button, as the
// application lays it out) against a bare Cairo fill of the same area, and a pop-up menu's rebuild of N entries
// against N bare CB_ADDSTRING calls into a combo box of the same style; the change of the rebuild's ratio from 100 to
// 1,000 entries shows whether it grows faster than the items themselves.
#include "RatioReporter.h"
#include "UiBenchScene.h"
#include "panelLayout.h"
#include "vkccoreImageIDs.h"
#include "vkcpuiButton.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiPanel.h"
#include "vkcpuiPopupMenu.h"
#include "win32sim.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace layout = panel::layout;
constexpr int kPanelWidth = static_cast<int>(layout::kWidth);
constexpr int kPanelHeight = static_cast<int>(layout::kHeight);
// The style the pop-up menu gives its control: a visible child drop-down list, owner-drawn with texts, scrolling.
constexpr DWORD kMenuStyle = 0x50200213;

const char* const kModes[] = {"Vertical and horizontal", "Preferences constrain angle", "Object's dominant axis",
                              "Just collapse control handles"};

vkc::pui::EntryVector records(int count, const std::function<std::string(int)>& text) {
    vkc::pui::EntryVector entries;
    for (int i = 0; i < count; ++i)
        entries.pushBack(new vkc::pui::EntryData<void*>("E" + std::to_string(i), text(i), true, nullptr));
    return entries;
}

std::string rowText(int i) {
    return "Entry " + std::to_string(i + 1);
}

// The mode panel as the application lays it out, on a host panel of the simulated host.
class ModePanel {
public:
    ModePanel() : ui_(L"VkcUiPanelBench", kPanelWidth, kPanelHeight) {
        const vkc::core::ImageIDs icons(16700, 0, 16701, 16704, 0, 16705);
        panel_ = std::make_unique<vkc::pui::Panel>("Orthix", vkc::aip::Size(kPanelWidth, kPanelHeight), false, false,
                                                   &icons);
        constexpr layout::Place menu = layout::modeMenu();
        constexpr layout::Place go = layout::go();
        menu_ = std::make_unique<vkc::pui::PopupMenu>(vkc::aip::Point(menu.left, menu.top), menu.width,
                                                      records(4, [](int i) { return kModes[i]; }), "E0");
        go_ = std::make_unique<vkc::pui::Button>(vkc::aip::Point(go.left, go.top), go.width, "Go", nullptr);
        panel_->addWidget(menu_.get());
        panel_->addWidget(go_.get());
        panel_->show();
        win32sim::pumpMessages();
    }
    ~ModePanel() {
        panel_->removeWidget(go_.get());
        panel_->removeWidget(menu_.get());
        go_.reset();
        menu_.reset();
        panel_.reset();
        win32sim::pumpMessages();
    }
    ModePanel(const ModePanel&) = delete;
    ModePanel& operator=(const ModePanel&) = delete;

    HWND view() const { return panel_->view() ? panel_->view()->GetSafeHwnd() : nullptr; }
    bool complete() const { return view() && menu_->nativeControl() && go_->nativeControl(); }

    // Everything painted anew and composed into the view's picture.
    void repaint() {
        InvalidateRect(view(), nullptr, TRUE);
        InvalidateRect(menu_->nativeControl()->GetSafeHwnd(), nullptr, FALSE);
        InvalidateRect(go_->nativeControl()->GetSafeHwnd(), nullptr, FALSE);
        benchmark::DoNotOptimize(win32sim::render(view()).argb(0, 0));
    }

private:
    uibench::Scene ui_;
    std::unique_ptr<vkc::pui::Panel> panel_;
    std::unique_ptr<vkc::pui::PopupMenu> menu_;
    std::unique_ptr<vkc::pui::Button> go_;
};

void panelPaint(benchmark::State& state) {
    ModePanel panel;
    if (!panel.complete()) {
        state.SkipWithError("the panel or one of its controls was not made");
        return;
    }
    for (auto _ : state)
        panel.repaint();
}

void bareFill(benchmark::State& state) {
    uibench::bareFill(state, kPanelWidth, kPanelHeight);
}

void menuRebuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    uibench::Scene scene(L"VkcUiPanelBenchMenu", kPanelWidth, kPanelHeight);
    constexpr layout::Place place = layout::modeMenu();
    vkc::pui::PopupMenu menu(vkc::aip::Point(place.left, place.top), place.width, records(n, rowText), "");
    scene.window()->addWidget(&menu);
    const HWND combo = menu.nativeControl() ? menu.nativeControl()->GetSafeHwnd() : nullptr;
    // A rebuild that does not leave every entry in the control measures nothing.
    menu.updateNativeEntries();
    if (!combo || SendMessageW(combo, CB_GETCOUNT, 0, 0) != n) {
        state.SkipWithError("the rebuild did not fill the control");
    } else {
        for (auto _ : state) {
            menu.updateNativeEntries();
            win32sim::pumpMessages();
        }
    }
    scene.window()->removeWidget(&menu);
    state.SetComplexityN(n);
    state.counters["per_entry"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bareAddString(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    uibench::Scene scene(L"VkcUiPanelBenchMenu", kPanelWidth, kPanelHeight);
    // Where the pop-up menu puts its control: one pixel inside its place, 22 high.
    constexpr layout::Place place = layout::modeMenu();
    const HWND combo =
        CreateWindowExW(0, L"COMBOBOX", L"", kMenuStyle, int(place.left) + 1, int(place.top) + 1, int(place.width), 22,
                        scene.viewWindow(), reinterpret_cast<HMENU>(uintptr_t(2)), nullptr, nullptr);
    std::vector<std::wstring> texts;
    for (int i = 0; i < n; ++i) {
        const std::string text = rowText(i);
        texts.emplace_back(text.begin(), text.end());
    }
    for (auto _ : state) {
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        for (const std::wstring& text : texts)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        win32sim::pumpMessages();
    }
    if (!combo || SendMessageW(combo, CB_GETCOUNT, 0, 0) != n)
        state.SkipWithError("the bare combo box was not filled");
    if (combo)
        DestroyWindow(combo);
    state.SetComplexityN(n);
    state.counters["per_entry"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr int kSizes[] = {100, 1000};

BENCHMARK(bareFill)->Name("panel/cairo_fill");
BENCHMARK(panelPaint)->Name("panel/mode_panel");
BENCHMARK(menuRebuild)->Name("menu/rebuild")->Arg(kSizes[0])->Arg(kSizes[1])->Unit(benchmark::kMicrosecond);
BENCHMARK(bareAddString)->Name("menu/bare_addstring")->Arg(kSizes[0])->Arg(kSizes[1])->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        reporter.printRatio("panel mode_panel/cairo_fill", "panel/mode_panel", "panel/cairo_fill");
        for (int n : kSizes) {
            const std::string size = "/" + std::to_string(n);
            const double r = reporter.ratio("menu/rebuild" + size, "menu/bare_addstring" + size);
            if (r > 0)
                std::printf("menu rebuild/bare_addstring N=%d: %.2f\n", n, r);
        }
        // Per entry, the larger size over the smaller (1.0 is linear): a rebuild growing clearly faster than the
        // bare calls is a fault of the menu.
        const double scale = double(kSizes[1]) / kSizes[0];
        const std::string small = "/" + std::to_string(kSizes[0]);
        const std::string large = "/" + std::to_string(kSizes[1]);
        for (const char* name : {"menu/rebuild", "menu/bare_addstring"}) {
            const double r = reporter.ratio(name + large, name + small);
            if (r > 0)
                std::printf("%s per entry N=%d/N=%d: %.2f\n", name, kSizes[1], kSizes[0], r / scale);
        }
    });
}
