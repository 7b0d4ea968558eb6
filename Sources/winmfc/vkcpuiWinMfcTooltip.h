// The one tooltip window the widgets share.
#pragma once

namespace vkc::pui {

class WinMfcTooltip {
public:
    WinMfcTooltip() = default;
    WinMfcTooltip(const WinMfcTooltip&) = delete;
    WinMfcTooltip& operator=(const WinMfcTooltip&) = delete;
    virtual ~WinMfcTooltip();

    // The shared window; null until a widget makes it and after the interface layer's shutdown.
    static WinMfcTooltip* shared;
};

} // namespace vkc::pui
