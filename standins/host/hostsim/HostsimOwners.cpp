#include "HostsimOwners.h"

#include "HostPanels.h"

namespace hostsim::cli {

namespace {

WindowOwners* gOwners = nullptr; // the one watching; creation hooks take no context

// The top-level window a window is in.
HWND topLevel(HWND hwnd) {
    while (hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

} // namespace

WindowOwners::WindowOwners(Host& host) : host_(host) {
    gOwners = this;
    hook_ = SetWindowsHookExW(WH_CBT, &WindowOwners::created, nullptr, GetCurrentThreadId());
}

WindowOwners::~WindowOwners() {
    if (hook_)
        UnhookWindowsHookEx(hook_);
    gOwners = nullptr;
}

LRESULT CALLBACK WindowOwners::created(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && gOwners) {
        const HWND hwnd = reinterpret_cast<HWND>(wParam);
        auto* info = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        // A handle value may come again after its window died: the newest window under it is the one meant.
        const bool child = info && info->lpcs && (info->lpcs->style & WS_CHILD);
        if (!child) {
            if (HostPluginRef serving = gOwners->host_.callingPlugin())
                gOwners->made_[hwnd] = serving;
            else
                gOwners->made_.erase(hwnd);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HostPluginRef WindowOwners::owner(HWND hwnd) const {
    const HWND top = topLevel(hwnd);
    if (!top)
        return nullptr;
    for (HostPanelRef panel : panels(host_))
        if (const auto record = panelRecord(host_, panel); record && HWND(record->frame) == top)
            return record->plugin;
    const auto it = made_.find(top);
    return it == made_.end() ? nullptr : it->second;
}

} // namespace hostsim::cli
