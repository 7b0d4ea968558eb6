// Cost of a borderless pop-up's twins on the simulated host: a host panel (never shown) holding N widgets of mixed
// kinds is the content of a pop-up. `setContent` makes, wires, places and resyncs a twin of each; `resync` brings
// the N twins back into step, as after every forwarded event.
#include "RatioReporter.h"
#include "UiBenchScene.h"
#include "vkccoreImageIDs.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiButton.h"
#include "vkcpuiCheckbox.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiLabel.h"
#include "vkcpuiListView.h"
#include "vkcpuiPanel.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiSlider.h"
#include "vkcpuiTextField.h"
#include "vkcpuiWindow.h"
#include "win32sim.h"
#include "win32sim_resource.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vkc::pui;
using vkc::aip::Point;
using vkc::aip::Rect;
using vkc::aip::Size;

// Both the registered arguments and the names looked up in `main` come from this list, so a size
// added here is measured and gets its ratio line too.
const int64_t kSizes[] = {10, 40, 160};
constexpr int kColumns = 4;
constexpr double kCellWidth = 130;
constexpr double kCellHeight = 40;

// The first string of an entry is the bare index and the second the same index after "Row ", so
// `rows(5)` runs from "0" and "Row 0" to "4" and "Row 4".
EntryVector rows(int count) {
    EntryVector made;
    for (int i = 0; i < count; ++i)
        made.pushBack(new EntryData<void*>(std::to_string(i), "Row " + std::to_string(i), true, nullptr));
    return made;
}

// Widget i of the mix, in its cell of a grid four wide.
std::unique_ptr<Widget> mixed(int64_t i) {
    // The remainder gives the column and the integer division, done before the cast, the row:
    // widget 9 is in column 1 of row 2, at x = 5 + 130 = 135 and y = 5 + 80 = 85.
    const double x = 5 + static_cast<double>(i % kColumns) * kCellWidth;
    const double y = 5 + static_cast<double>(i / kColumns) * kCellHeight;
    const std::string name = "W" + std::to_string(i);
    // Kinds repeat every seven widgets, so even the smallest scene of 10 has each kind once, and
    // the checkbox, button and text field twice.
    switch (i % 7) {
    case 0:
        return std::make_unique<Checkbox>(Point(x, y), 110, name, 0);
    case 1:
        return std::make_unique<Button>(Point(x, y), 110, name, nullptr);
    case 2:
        return std::make_unique<TextField>(Point(x, y), 110, name);
    case 3:
        return std::make_unique<Label>(Point(x, y), 110, name);
    case 4:
        return std::make_unique<Slider>(Rect(x, y, 110, 20), 0.5);
    case 5:
        return std::make_unique<ListView>(Rect(x, y, 110, 36), rows(5), "1");
    default:
        return std::make_unique<PopupMenu>(Point(x, y), 110, rows(5), "2");
    }
}

// A content panel of N mixed widgets and a pop-up over it.
class TwinScene {
public:
    explicit TwinScene(int64_t n) : ui_(L"VkcTwinBench", 400, 300) {
        // The pop-up's dialog is made from template 20, which MFC looks up among the program's resources.
        win32sim::setModuleResources(nullptr, &resources_);
        const vkc::core::ImageIDs icons;
        // The row count is rounded up so that a part-filled last row still fits: 10 widgets take
        // (10 + 3) / 4 = 3 rows, which makes the panel 530 by 130.
        const Size size(kColumns * kCellWidth + 10,
                        static_cast<double>((n + kColumns - 1) / kColumns) * kCellHeight + 10);
        content_ = std::make_unique<Panel>("Content", size, false, false, &icons);
        for (int64_t i = 0; i < n; ++i) {
            // The scene keeps ownership and the panel gets a plain pointer, which is why the
            // destructor removes each widget from the panel before freeing it.
            widgets_.push_back(mixed(i));
            content_->addWidget(widgets_.back().get());
        }
        popup_ = std::make_unique<BorderlessPanel>(false, Point(0, 0), Size(size.width + 6, size.height + 6));
    }
    // The order matters: the pop-up goes first, while the content and the widgets its twins stand
    // for still exist. The resource table is withdrawn last, before the members it points to are
    // destroyed.
    ~TwinScene() {
        popup_.reset();
        for (auto& widget : widgets_)
            content_->removeWidget(widget.get());
        widgets_.clear();
        content_.reset();
        win32sim::pumpMessages();
        win32sim::setModuleResources(nullptr, nullptr);
    }
    // `resources_` points at this object's own `template20_`, and the simulator is given the
    // address of `resources_`, so a copy would refer back into the first scene.
    TwinScene(const TwinScene&) = delete;
    TwinScene& operator=(const TwinScene&) = delete;

    Panel* content() const { return content_.get(); }
    BorderlessPanel& popup() const { return *popup_; }
    // Every source has its twin, placed in the pop-up's window.
    bool twinned(int64_t n) const {
        // A pop-up without a window yields a null list, which counts as not twinned rather than
        // being followed.
        vkc::utils::List<Widget*>* placed = popup_->window() ? popup_->window()->widgets() : nullptr;
        return content_->widgets() && static_cast<int64_t>(content_->widgets()->size()) == n &&
               static_cast<int64_t>(popup_->twinPairs().size()) == n && placed &&
               static_cast<int64_t>(placed->size()) == n;
    }

private:
    HostResourceEntry template20_{5, 20, nullptr, 1033, uibench::kTemplate20, sizeof(uibench::kTemplate20)};
    HostResourceTable resources_{1, &template20_};
    uibench::Scene ui_;
    std::unique_ptr<Panel> content_;
    std::vector<std::unique_ptr<Widget>> widgets_;
    std::unique_ptr<BorderlessPanel> popup_;
};

// The first `setContent` is untimed and lets the twins be checked. Each timed call therefore sets
// the same content again on a pop-up that already holds it, not on an empty one.
void setContent(benchmark::State& state) {
    const int64_t n = state.range(0);
    TwinScene scene(n);
    scene.popup().setContent(scene.content());
    if (!scene.twinned(n)) {
        state.SkipWithError("the pop-up does not hold one twin per content widget");
    } else {
        for (auto _ : state) {
            scene.popup().setContent(scene.content());
            benchmark::DoNotOptimize(scene.popup().twinPairs().size());
        }
    }
    state.SetComplexityN(n);
}

// The content is set once, outside the timing, because `resync` needs twins to work on; the loop
// then measures `resync` alone.
void resync(benchmark::State& state) {
    const int64_t n = state.range(0);
    TwinScene scene(n);
    scene.popup().setContent(scene.content());
    if (!scene.twinned(n)) {
        state.SkipWithError("the pop-up does not hold one twin per content widget");
    } else {
        for (auto _ : state) {
            scene.popup().resync(true);
            benchmark::DoNotOptimize(scene.popup().twinPairs().size());
        }
    }
    state.SetComplexityN(n);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const int64_t n : kSizes)
        b->Arg(n);
}

// The library appends the argument to the name, giving "BM_SetContent/10" and so on. `main` looks
// results up by that exact text, so a renamed benchmark, or an option that adds to the name, must
// be matched there.
BENCHMARK(setContent)->Name("BM_SetContent")->Apply(sizes)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(resync)->Name("BM_Resync")->Apply(sizes)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        for (const int64_t n : kSizes) {
            const std::string size = std::to_string(n);
            const std::string label = "resync/setContent N=" + size;
            reporter.printRatio(label.c_str(), "BM_Resync/" + size, "BM_SetContent/" + size);
        }
    });
}
