// Cost of refilling a tree view from public entries on the simulated host: N nodes on three levels, a tenth of them
// flagged expanded, handed to a placed view with `setEntries` (linking the entries' nodes and refilling the native
// tree), against the same items put straight into a bare tree control with TVM_INSERTITEMW and TVM_EXPAND.
#include "RatioReporter.h"
#include "UiBenchScene.h"
#include "commctrl.h"
#include "vkccoreEntryValue.h"
#include "vkccoreHierarchicalView.h"
#include "vkccoreRect.h"
#include "vkccoreTreeEntry.h"
#include "vkcpuiWidget.h"
#include "win32sim.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kViewWidth = 400;
constexpr int kViewHeight = 300;
// The tree view's own style: child, visible, border, buttons, lines, lines at root, no dragging, selection shown.
constexpr DWORD kTreeStyle = 0x50800037;
const int64_t kSizes[] = {100, 1000, 10000};

// One node of the shape both sides build: its text, whether it is flagged expanded, its children.
struct Node {
    std::string text;
    bool expanded = false;
    std::vector<Node> children;
};

// N nodes on three levels: r roots of r children each (r the cube root of N, rounded down), the rest spread evenly
// as grandchildren; every tenth node in the order made is flagged expanded.
std::vector<Node> shape(int64_t n) {
    const auto r = static_cast<int64_t>(std::cbrt(static_cast<double>(n)));
    int64_t made = 0;
    const auto node = [&made] {
        Node out;
        out.text = "Node " + std::to_string(made);
        out.expanded = made % 10 == 0;
        ++made;
        return out;
    };
    std::vector<Node> roots;
    for (int64_t i = 0; i < r; ++i)
        roots.push_back(node());
    for (Node& root : roots)
        for (int64_t j = 0; j < r; ++j)
            root.children.push_back(node());
    const int64_t middles = r * r;
    const int64_t rest = n - made;
    for (int64_t k = 0; k < rest; ++k) {
        Node& parent = roots[static_cast<size_t>((k % middles) / r)].children[static_cast<size_t>(k % r)];
        parent.children.push_back(node());
    }
    return roots;
}

vkc::core::TreeEntry entryOf(const Node& node) {
    vkc::core::TreeEntry entry(node.text, vkc::core::EntryValue(node.text), nullptr, true, node.expanded);
    for (const Node& child : node.children)
        entry.pushChild(entryOf(child));
    return entry;
}

LRESULT itemCount(HWND tree) {
    return SendMessageW(tree, TVM_GETCOUNT, 0, 0);
}

// Expanded items the control reports, counted by walking it.
int64_t expandedItems(HWND tree, HTREEITEM first) {
    int64_t count = 0;
    for (HTREEITEM item = first; item; item = reinterpret_cast<HTREEITEM>(SendMessageW(
                                           tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        TVITEMW read{};
        read.mask = TVIF_HANDLE | TVIF_STATE;
        read.hItem = item;
        read.stateMask = TVIS_EXPANDED;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
        if (read.state & TVIS_EXPANDED)
            ++count;
        count += expandedItems(tree, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD,
                                                                              reinterpret_cast<LPARAM>(item))));
    }
    return count;
}

int64_t rootsExpanded(HWND tree) {
    return expandedItems(tree, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
}

// Nodes flagged expanded that have children: the only ones a tree control can show expanded.
int64_t expandable(const std::vector<Node>& nodes) {
    int64_t count = 0;
    for (const Node& node : nodes)
        count += (node.expanded && !node.children.empty() ? 1 : 0) + expandable(node.children);
    return count;
}

void treeRefill(benchmark::State& state) {
    const int64_t n = state.range(0);
    const std::vector<Node> nodes = shape(n);
    uibench::Scene ui(L"VkcTreeViewBench", kViewWidth, kViewHeight);
    {
        std::vector<vkc::core::TreeEntry> entries;
        for (const Node& node : nodes)
            entries.push_back(entryOf(node));
        vkc::core::HierarchicalView view(vkc::core::Rect(10, 10, 300, 260));
        vkc::pui::Widget* widget = vkc::core::widgetImpl(view);
        ui.window()->addWidget(widget);
        const HWND tree = widget && widget->nativeControl() ? widget->nativeControl()->GetSafeHwnd() : nullptr;
        view.setEntries(entries);
        const char* fault = nullptr;
        if (!tree)
            fault = "the tree view made no control";
        else if (itemCount(tree) != n)
            fault = "the refill did not put every node into the control";
        else if (rootsExpanded(tree) != expandable(nodes))
            fault = "the refill did not expand exactly the flagged nodes";
        if (fault) {
            state.SkipWithError(fault);
        } else {
            for (auto _ : state) {
                view.setEntries(entries);
                benchmark::DoNotOptimize(itemCount(tree));
            }
        }
        ui.window()->removeWidget(widget);
    }
    win32sim::pumpMessages();
    state.SetComplexityN(n);
    state.counters["per_node"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void insertAll(HWND tree, HTREEITEM parent, const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
        std::wstring text(node.text.begin(), node.text.end());
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = text.data();
        insert.item.lParam = reinterpret_cast<LPARAM>(&node);
        const auto item =
            reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        insertAll(tree, item, node.children);
        if (node.expanded)
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }
}

void bareTreeInsert(benchmark::State& state) {
    const int64_t n = state.range(0);
    const std::vector<Node> nodes = shape(n);
    uibench::Scene ui(L"VkcTreeViewBench", kViewWidth, kViewHeight);
    const HWND tree =
        CreateWindowExW(0, WC_TREEVIEWW, L"", kTreeStyle, 10, 10, 300, 260, ui.viewWindow(), nullptr, nullptr, nullptr);
    const auto refill = [tree, &nodes] {
        SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        insertAll(tree, TVI_ROOT, nodes);
    };
    refill();
    if (!tree || itemCount(tree) != n || rootsExpanded(tree) != expandable(nodes)) {
        state.SkipWithError("the bare tree control does not hold the nodes as asked");
    } else {
        for (auto _ : state) {
            refill();
            benchmark::DoNotOptimize(itemCount(tree));
        }
    }
    DestroyWindow(tree);
    win32sim::pumpMessages();
    state.SetComplexityN(n);
    state.counters["per_node"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const int64_t n : kSizes)
        b->Arg(n);
}

BENCHMARK(treeRefill)->Name("BM_TreeRefill")->Apply(sizes)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(bareTreeInsert)->Name("BM_BareTreeInsert")->Apply(sizes)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        for (const int64_t n : kSizes) {
            const std::string size = std::to_string(n);
            reporter.printRatio(("refill/bare N=" + size).c_str(), "BM_TreeRefill/" + size,
                                "BM_BareTreeInsert/" + size);
        }
    });
}
