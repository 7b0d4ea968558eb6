// Which plug-in each window belongs to, so that the suite calls a plug-in's window code makes while hostsim plays
// input into it are booked to that plug-in and no other: a panel is its maker's, and any other window is the plug-in's
// the host was serving when the window was made (the one being sent a message, or the one whose input was playing).
#pragma once

#include <map>

#include "Host.h"
#include "windows.h"

namespace hostsim::cli {

class WindowOwners {
public:
    // Watches window creation from now until destroyed.
    explicit WindowOwners(Host& host);
    ~WindowOwners();
    WindowOwners(const WindowOwners&) = delete;
    WindowOwners& operator=(const WindowOwners&) = delete;

    // The plug-in the window (or the top-level window it is in) belongs to; null when the host made it.
    HostPluginRef owner(HWND hwnd) const;

private:
    static LRESULT CALLBACK created(int code, WPARAM wParam, LPARAM lParam);

    Host& host_;
    HHOOK hook_ = nullptr;
    std::map<HWND, HostPluginRef> made_; // top-level windows made while a plug-in was being served
};

} // namespace hostsim::cli
