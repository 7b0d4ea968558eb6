// Growth of the public list and tree views with the number of rows, on the simulated host, for scripts/bench-scale:
// `BM_ListPushes/N` makes an empty placed list view, pushes N entries one by one and updates it once; `BM_TreeNodes/N`
// sets a placed tree view's entries to N nodes (roots of five children each) and updates it once. Each is timed once
// per size (the list starts empty every time) and checks that the control then holds every row.
#include "UiBenchScene.h"
#include "commctrl.h"
#include "vkccoreEntryValue.h"
#include "vkccoreHierarchicalView.h"
#include "vkccoreListEntry.h"
#include "vkccoreListView.h"
#include "vkccoreRect.h"
#include "vkccoreTreeEntry.h"
#include "vkcpuiWidget.h"
#include "win32sim.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kViewWidth = 400;
constexpr int kViewHeight = 300;
// Each root of the tree holds this many children, as a panel listing items under their groups does.
constexpr int64_t kChildrenPerRoot = 5;

HWND controlOf(vkc::core::Widget& view) {
    vkc::pui::Widget* widget = vkc::core::widgetImpl(view);
    return widget && widget->nativeControl() ? widget->nativeControl()->GetSafeHwnd() : nullptr;
}

void listPushes(benchmark::State& state) {
    const int64_t n = state.range(0);
    uibench::Scene ui(L"VkcScaleViewsBench", kViewWidth, kViewHeight);
    std::vector<vkc::core::ListEntry> entries;
    for (int64_t i = 0; i < n; ++i)
        entries.emplace_back(std::to_string(i), "Row " + std::to_string(i), nullptr, true);
    for (auto _ : state) {
        vkc::core::ListView view(vkc::core::Rect(10, 10, 300, 260), {}, "");
        ui.window()->addWidget(vkc::core::widgetImpl(view));
        for (const vkc::core::ListEntry& entry : entries)
            view.pushEntry(entry);
        view.update();
        const HWND list = controlOf(view);
        const bool full = list && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == n;
        ui.window()->removeWidget(vkc::core::widgetImpl(view));
        if (!full) {
            state.SkipWithError("the list view does not hold every pushed entry");
            break;
        }
    }
    win32sim::pumpMessages();
}

void treeNodes(benchmark::State& state) {
    const int64_t n = state.range(0);
    uibench::Scene ui(L"VkcScaleViewsBench", kViewWidth, kViewHeight);
    std::vector<vkc::core::TreeEntry> roots;
    for (int64_t made = 0; made < n;) {
        const std::string root = "Group " + std::to_string(made);
        vkc::core::TreeEntry entry(root, vkc::core::EntryValue(root), nullptr, true, true);
        ++made;
        for (int64_t c = 0; c < kChildrenPerRoot && made < n; ++c, ++made) {
            const std::string child = "Item " + std::to_string(made);
            entry.pushChild(vkc::core::TreeEntry(child, vkc::core::EntryValue(child), nullptr, true, false));
        }
        roots.push_back(entry);
    }
    for (auto _ : state) {
        vkc::core::HierarchicalView view(vkc::core::Rect(10, 10, 300, 260));
        ui.window()->addWidget(vkc::core::widgetImpl(view));
        view.setEntries(roots);
        view.update();
        const HWND tree = controlOf(view);
        const bool full = tree && SendMessageW(tree, TVM_GETCOUNT, 0, 0) == n;
        ui.window()->removeWidget(vkc::core::widgetImpl(view));
        if (!full) {
            state.SkipWithError("the tree view does not hold every node");
            break;
        }
    }
    win32sim::pumpMessages();
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(listPushes)->Name("BM_ListPushes")->Apply(sizes);
BENCHMARK(treeNodes)->Name("BM_TreeNodes")->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
