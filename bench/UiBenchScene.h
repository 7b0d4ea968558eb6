// The interface layer on the simulated host, inside a benchmark's own process: the plug-in object with its globals
// and the host-application facade (light theme), the Windows controls' makers installed, and a visible host window
// whose view carries a host-panel window (type 1). The resource table holds dialog template 20 (the shared tooltip
// window is made from it) and whatever the benchmark adds.
#pragma once

#include "BareFill.h"
#include "Host.h"
#include "HostResources.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuite.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcNativeControls.h"
#include "win32sim.h"

#include "afxwin.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace uibench {

// Dialog template 20: no items, 100 x 100 units, 9-point "Tahoma".
inline constexpr uint8_t kTemplate20[] = {
    0x40, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x64, 0x00,
    0x00, 0x00, 0x00, 0x00, 'D',  0,    'i',  0,    'a',  0,    'l',  0,    'o',  0,    'g',  0,    0,    0,
    0x09, 0x00, 'T',  0,    'a',  0,    'h',  0,    'o',  0,    'm',  0,    'a',  0,    0,    0,
};

class Scene {
public:
    Scene(const wchar_t* hostClass, int width, int height, const std::vector<HostResourceEntry>& extra = {}) {
        entries_.push_back({5, 20, nullptr, 1033, kTemplate20, sizeof(kTemplate20)});
        entries_.insert(entries_.end(), extra.begin(), extra.end());
        table_ = {static_cast<uint32_t>(entries_.size()), entries_.data()};
        pluginRef_ = host_.addInProcessPlugin("Orthix", nullptr, &table_);
        vkc::aip::sSPBasic = host_.basicSuite();
        plugin_ = std::make_unique<vkc::aip::BasePlugin>(pluginRef_, "Orthix");
        vkc::core::__PluginGlobals::create(vkc::pui::__PluginGlobals::create(plugin_->globals()));
        plugin_->globals()->illustrator = new vkc::aip::Illustrator();
        host_.applyLightTheme();
        vkc::pui::__setNativeControls(&controls_);

        WNDCLASSW cls{};
        cls.lpfnWndProc = &DefWindowProcW;
        cls.lpszClassName = hostClass;
        RegisterClassW(&cls);
        hostWindow_ = CreateWindowExW(0, hostClass, L"bench", WS_POPUP | WS_VISIBLE, 100, 100, width, height, nullptr,
                                      nullptr, nullptr, nullptr);
        view_ = controls_.newView();
        view_->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, width, height},
                        CWnd::FromHandle(hostWindow_), 0);
        window_ = std::make_unique<vkc::pui::Window>(view_);
        window_->setType(1);
        controls_.setViewWindow(view_, window_.get());
        win32sim::pumpMessages();
    }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The owner removes its widgets from the window first.
    ~Scene() {
        window_.reset();
        DestroyWindow(hostWindow_);
        vkc::pui::__setNativeControls(nullptr);
        win32sim::pumpMessages();
        delete plugin_->globals()->illustrator;
        plugin_->globals()->illustrator = nullptr;
        vkc::aip::releaseAllSuites();
        vkc::core::__PluginGlobals::release(plugin_->globals()->uiGlobals->coreGlobals);
        vkc::pui::__PluginGlobals::destroy(plugin_->globals());
        plugin_.reset();
        vkc::aip::sSPBasic = nullptr;
    }

    vkc::pui::Window* window() const { return window_.get(); }
    HWND hostWindow() const { return hostWindow_; }
    HWND viewWindow() const { return view_->GetSafeHwnd(); }

private:
    std::vector<HostResourceEntry> entries_;
    HostResourceTable table_{};
    hostsim::Host host_;
    HostPluginRef pluginRef_ = nullptr;
    std::unique_ptr<vkc::aip::BasePlugin> plugin_;
    vkc::pui::__WinMfcNativeControls controls_;
    HWND hostWindow_ = nullptr;
    CWnd* view_ = nullptr; // goes with its window, which the typed window destroys
    std::unique_ptr<vkc::pui::Window> window_;
};

} // namespace uibench
