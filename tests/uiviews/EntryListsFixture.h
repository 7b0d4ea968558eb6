// Public combo boxes and list views on a host panel (or another window kind): handles the fixture keeps, their
// widgets placed in the window, and a callback that records each run with the widget the interface layer names as
// firing and the host's context depth at that moment. Teardown takes the widgets off the window, lets the handles go
// while the globals exist, and checks that no widget or entry was left registered.
#pragma once

#include "UiFixture.h"

#include "vkccoreCallback.h"
#include "vkccoreListEntry.h"
#include "vkccoreWidget.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiWindow.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {

// What a recording callback saw at each run.
struct RunLog {
    int runs = 0;
    vkc::pui::Widget* firing = nullptr;
    int contextDepth = -1;
};

// Runs `record`; its clones share it, so a copy handed to a widget still reports here.
class RecordingCallback : public vkc::core::Callback {
public:
    explicit RecordingCallback(std::function<void()> record) : record_(std::move(record)) {}
    void execute() override { record_(); }
    Callback* clone() const override { return new RecordingCallback(*this); }

private:
    std::function<void()> record_;
};

inline std::vector<vkc::core::ListEntry> threeEntries() {
    return {vkc::core::ListEntry("a", "Alpha", reinterpret_cast<void*>(1), true),
            vkc::core::ListEntry("b", "Beta", reinterpret_cast<void*>(2), true),
            vkc::core::ListEntry("c", "Gamma", reinterpret_cast<void*>(3), true)};
}

class EntryListsFixture : public UiFixture {
protected:
    void TearDown() override {
        dropAll();
        if (auto* globals = coreGlobals()) {
            EXPECT_EQ(globals->widgetRegistry.size(), 0u) << "a widget was left registered";
            EXPECT_EQ(globals->listEntryRegistry.size(), 0u) << "an entry was left alive";
        }
        UiFixture::TearDown();
    }

    // Keeps the handle until teardown and answers it.
    template <class H> H& keep(std::unique_ptr<H> handle) {
        H& kept = *handle;
        handles_.push_back(std::move(handle));
        return kept;
    }
    // Places the handle's widget in the current window, which makes its native control.
    void place(const vkc::core::Widget& handle) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        ASSERT_NE(widget, nullptr);
        window()->addWidget(widget);
        placed_.push_back(widget);
    }
    // Takes the handle's widget off its window, as closing a panel's content does.
    void unplace(const vkc::core::Widget& handle) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        window()->removeWidget(widget);
        std::erase(placed_, widget);
    }
    // Runs `release` at the next dropAll, before the handles go: rows a test gave a platform widget itself are the
    // test's to free, since the public handle frees only what its own entries own.
    void atDrop(std::function<void()> release) { releases_.push_back(std::move(release)); }
    // Takes every widget off and lets every handle go.
    void dropAll() {
        for (const std::function<void()>& release : releases_)
            release();
        releases_.clear();
        for (vkc::pui::Widget* widget : placed_)
            window()->removeWidget(widget);
        placed_.clear();
        handles_.clear();
    }
    static HWND control(const vkc::core::Widget& handle) { return hwndOf(vkc::core::widgetImpl(handle)); }

    // A log that lives as long as the fixture: a focused control still commits when teardown takes it off its
    // window, after the test's own locals are gone.
    RunLog& newLog() { return logs_.emplace_back(); }

    // A callback that logs into `log`.
    RecordingCallback recorder(RunLog& log) {
        return RecordingCallback([this, &log] {
            ++log.runs;
            log.firing = vkc::pui::valueChangedWidget();
            log.contextDepth = host.contextDepth();
        });
    }

private:
    std::vector<std::function<void()>> releases_;
    std::deque<RunLog> logs_;
    std::vector<vkc::pui::Widget*> placed_;
    std::vector<std::unique_ptr<vkc::core::Widget>> handles_;
};

} // namespace vkctest
