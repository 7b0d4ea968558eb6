// What the mode panel costs a user of the built Orthix.aip on the simulated host (update checks off, the panel shown
// by its menu item):
//   panel/repaint      every window of the panel invalidated, then its picture composed as the host's frame shows it;
//   panel/cairo_fill   one bare Cairo fill of an ARGB image of the panel's size, the floor under any picture of it;
//   go/click           "Go" clicked by messages sent to its button (press, release), squaring in mode 3;
//   go/menu            "AI Go" on the plug-in's run item, the same command from the menu.
// Both squarings work on one document of 10,000 selected paths (--paths=N for another number) of 100 anchors with
// their handles off the anchors, rebuilt untimed before every run, so every run does the same work. Before timing it
// checks that the picture shows the controls on the theme's background and that the click and the menu leave the same
// geometry and records. After the table it prints repaint/cairo_fill and click/menu. No thresholds.
#include "BareFill.h"
#include "OrthixSession.h"
#include "RatioReporter.h"
#include "panelLayout.h"

#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostPanels.h"
#include "HostSessionSteps.h"
#include "win32sim.h"
#include "win32sim_window.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultPaths = 10000;
constexpr int kAnchors = 100;
namespace layout = panel::layout;
constexpr int kPanelWidth = static_cast<int>(layout::kWidth);
constexpr int kPanelHeight = static_cast<int>(layout::kHeight);
constexpr uint32_t kSeed = 31;
constexpr const char* kRunItem = "Objects Paths Popup Orthix";
constexpr const char* kToggleItem = "Tool Palettes Orthix";

// The document's number of paths (--paths=N; the test run checks at a small size).
int gPaths = kDefaultPaths;

// Rough rectangles side by side, 25 anchors a side, each nudged and with its handles pulled off it, so that the
// collapsing mode has every segment to write.
std::vector<std::vector<HostPathSegment>> generatePaths() {
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> nudge(-3.0f, 3.0f), size(60.0f, 200.0f), handle(-6.0f, 6.0f);
    std::vector<std::vector<HostPathSegment>> paths(gPaths);
    for (int p = 0; p < gPaths; ++p) {
        const float left = float(p % 100) * 250.0f, bottom = float(p / 100) * 250.0f;
        const float width = size(random), height = size(random);
        for (int k = 0; k < kAnchors; ++k) {
            const float t = float(k % 25) / 25.0f;
            float x = 0, y = 0;
            switch (k / 25) {
            case 0:
                x = left + t * width, y = bottom;
                break;
            case 1:
                x = left + width, y = bottom + t * height;
                break;
            case 2:
                x = left + (1 - t) * width, y = bottom + height;
                break;
            default:
                x = left, y = bottom + (1 - t) * height;
                break;
            }
            const HostRealPoint anchor{x + nudge(random), y + nudge(random)};
            const float dh = handle(random), dv = handle(random);
            paths[p].push_back({anchor, {anchor.h - dh, anchor.v - dv}, {anchor.h + dh, anchor.v + dv}, 0});
        }
    }
    return paths;
}

struct Search {
    std::wstring text;
    HWND found = nullptr;
};

BOOL CALLBACK findCaption(HWND child, LPARAM param) {
    Search& search = *reinterpret_cast<Search*>(param);
    wchar_t buffer[64] = {};
    const int length = GetWindowTextW(child, buffer, 64);
    if (length > 0 && search.text == std::wstring(buffer, size_t(length))) {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK invalidate(HWND child, LPARAM) {
    InvalidateRect(child, nullptr, TRUE);
    return TRUE;
}

bool differs(COLORREF a, COLORREF b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 48)
            return true;
    return false;
}

class Session {
public:
    bool start(std::string* error) {
        plugin_ =
            orthixbench::loadWithPreferences(host_, "/tmp/orthix_ui_bench.XXXXXX",
                                             "{\"Prefs\":{\"Orthix mode\":3,\"autoVCheck\":false}}", folder_, error);
        if (!plugin_)
            return false;
        // Its controls' messages run the plug-in's own code outside any host message: the suites they acquire are
        // the plug-in's, as the host counts them for an in-process plug-in.
        host_.setAmbientPlugin(plugin_);
        if (host_.send(plugin_, "SP Interface", "Startup") != kHostNoErr) {
            *error = "start-up failed";
            return false;
        }
        hostsim::broadcast(host_, "AI Application Started Notifier");
        hostsim::openDocumentNotified(host_);
        const HostArtHandle group =
            hostsim::layerGroupArt(host_, hostsim::layers(host_, host_.currentDocument()).at(0));
        generated_ = generatePaths();
        for (const auto& segments : generated_) {
            arts_.push_back(hostsim::addPath(host_, group, segments, true));
            hostsim::setArtWord(host_, arts_.back(), kHostArtSelected | kHostArtFullySelected);
        }

        hostsim::updateMenus(host_, plugin_);
        HostMenuItemHandle toggle = nullptr;
        for (const hostsim::MenuItemInfo& item : hostsim::menuItems(host_)) {
            if (item.name == kRunItem)
                runItem_ = item.handle;
            if (item.name == kToggleItem)
                toggle = item.handle;
        }
        if (!runItem_ || !toggle) {
            *error = "the plug-in's menu items are missing";
            return false;
        }
        hostsim::chooseMenuItem(host_, toggle);
        for (HostPanelRef panel : hostsim::panels(host_))
            if (std::optional<hostsim::HostPanelRecord> record = hostsim::panelRecord(host_, panel))
                if (record->plugin == plugin_ && record->shown)
                    frame_ = record->frame;
        if (!frame_) {
            *error = "the mode panel is not shown";
            return false;
        }
        Search search{L"Go"};
        EnumChildWindows(frame_, &findCaption, reinterpret_cast<LPARAM>(&search));
        go_ = search.found;
        if (!go_) {
            *error = "the panel has no \"Go\" button";
            return false;
        }
        win32sim::pumpMessages();
        return true;
    }

    bool finish(std::string* error) {
        hostsim::closeDocumentNotified(host_, host_.currentDocument());
        hostsim::broadcast(host_, "AI Application Shutdown Notifier");
        host_.send(plugin_, "SP Interface", "Shutdown");
        host_.setAmbientPlugin(nullptr);
        return orthixbench::unloadClean(host_, plugin_, folder_, error);
    }

    void rebuild() {
        for (size_t p = 0; p < arts_.size(); ++p)
            hostsim::setPathSegments(host_, arts_[p], generated_[p], true);
        win32sim::clearDebugOutput();
    }

    win32sim::Image repaint() {
        InvalidateRect(frame_, nullptr, TRUE);
        EnumChildWindows(frame_, &invalidate, 0);
        return win32sim::render(frame_);
    }

    // A press and a release sent straight to the button, as its window procedure receives a user's click.
    void clickGo() {
        RECT client{};
        GetClientRect(go_, &client);
        const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
        SendMessageW(go_, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(go_, WM_LBUTTONUP, 0, at);
        win32sim::pumpMessages();
    }
    void runMenu() { hostsim::chooseMenuItem(host_, runItem_); }

    std::vector<std::vector<HostPathSegment>> geometry() const {
        std::vector<std::vector<HostPathSegment>> out;
        for (HostArtHandle art : arts_)
            out.push_back(hostsim::artInfo(host_, art).segments);
        return out;
    }
    std::vector<std::string> records() { return hostsim::artRecords(host_, "BBAccumRotation"); }
    const std::vector<std::vector<HostPathSegment>>& generated() const { return generated_; }
    COLORREF panelBackground() const {
        const HostThemeColor c = host_.themeColor(true, 0);
        auto byte = [](float v) { return COLORREF(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.0)); };
        return byte(c.red) | byte(c.green) << 8 | byte(c.blue) << 16;
    }

private:
    hostsim::Host host_;
    std::filesystem::path folder_;
    HostPluginRef plugin_ = nullptr;
    HostMenuItemHandle runItem_ = nullptr;
    HWND frame_ = nullptr;
    HWND go_ = nullptr;
    std::vector<std::vector<HostPathSegment>> generated_;
    std::vector<HostArtHandle> arts_;
};

Session* gSession = nullptr;

using orthixbench::sameSegments;

// The checks that make the timings mean something; false with the reason printed.
bool check(Session& session) {
    const win32sim::Image picture = session.repaint();
    const COLORREF background = session.panelBackground();
    size_t ink = 0;
    // The button's place, 21 high.
    constexpr layout::Place go = layout::go();
    for (int y = int(go.top); y < int(go.top) + 21; ++y)
        for (int x = int(go.left); x < int(go.right()); ++x)
            ink += differs(picture.pixel(x, y), background);
    if (picture.width() != kPanelWidth || picture.height() != kPanelHeight ||
        picture.pixel(kPanelWidth - 4, 4) != background || ink == 0) {
        std::printf("check failed: the panel's picture is %d x %d, its corner not the theme's background or \"Go\" "
                    "without ink (%zu pixels)\n",
                    picture.width(), picture.height(), ink);
        return false;
    }
    session.rebuild();
    session.clickGo();
    const auto clicked = session.geometry();
    const auto clickedRecords = session.records();
    session.rebuild();
    session.runMenu();
    const auto menu = session.geometry();
    const auto menuRecords = session.records();
    if (sameSegments(clicked, session.generated())) {
        std::printf("check failed: the click on \"Go\" changed nothing\n");
        return false;
    }
    if (!sameSegments(clicked, menu) || clickedRecords != menuRecords || menuRecords.size() != size_t(gPaths)) {
        std::printf("check failed: the click and the menu left different geometry or records\n");
        return false;
    }
    std::printf("check: \"Go\" and the run item left the same geometry and %zu records alike, e.g. %s\n",
                menuRecords.size(), menuRecords.front().c_str());
    return true;
}

void panelRepaint(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(gSession->repaint().argb(0, 0));
}

void cairoFill(benchmark::State& state) {
    uibench::bareFill(state, kPanelWidth, kPanelHeight);
}

void goClick(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        gSession->rebuild();
        state.ResumeTiming();
        gSession->clickGo();
    }
}

void goMenu(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        gSession->rebuild();
        state.ResumeTiming();
        gSession->runMenu();
    }
}

BENCHMARK(panelRepaint)->Name("panel/repaint")->Unit(benchmark::kMicrosecond);
BENCHMARK(cairoFill)->Name("panel/cairo_fill")->Unit(benchmark::kMicrosecond);
BENCHMARK(goClick)->Name("go/click")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(goMenu)->Name("go/menu")->Unit(benchmark::kMillisecond)->Iterations(5);

// Takes --paths=N (1 to 100,000) out of argv; false on a bad value.
bool takePaths(int& argc, char** argv) {
    int kept = 1;
    for (int k = 1; k < argc; ++k) {
        if (std::strncmp(argv[k], "--paths=", 8) == 0)
            gPaths = std::atoi(argv[k] + 8);
        else
            argv[kept++] = argv[k];
    }
    argc = kept;
    return gPaths >= 1 && gPaths <= 100000;
}

} // namespace

int main(int argc, char** argv) {
    if (!takePaths(argc, argv)) {
        std::printf("orthix_ui_bench: --paths takes 1 to 100000\n");
        return 1;
    }
    Session session;
    std::string error;
    if (!session.start(&error)) {
        std::printf("orthix_ui_bench: %s\n", error.c_str());
        return 1;
    }
    gSession = &session;
    if (!check(session)) {
        session.finish(&error);
        return 1;
    }
    const int status = benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        reporter.printRatio("panel repaint/cairo_fill", "panel/repaint", "panel/cairo_fill");
        const double r = reporter.ratio("go/click/iterations:5", "go/menu/iterations:5");
        if (r > 0)
            std::printf("go click/menu: %.3f\n", r);
    });
    gSession = nullptr;
    if (!session.finish(&error)) {
        std::printf("orthix_ui_bench: %s\n", error.c_str());
        return 1;
    }
    return status;
}
