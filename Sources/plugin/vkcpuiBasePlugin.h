// The interface layer of the one plug-in object: its globals record with the open windows, the brightness
// notifier, hiding borderless panels around tool changes and at pre-shutdown, and the clean-up of windows left open.
#pragma once

#include "vkcaipBasePlugin.h"

#include <memory>

namespace vkc::pui {

struct __PluginGlobals;
class __WinMfcNativeControls;

class BasePlugin : public aip::BasePlugin {
public:
    // The plug-in object seen from the interface layer, or null when none exists.
    static BasePlugin* instance();

    BasePlugin(HostPluginRef pluginRef, const std::string& name);
    ~BasePlugin() override;

    int32_t startup() override;
    int32_t postStartup() override;
    int32_t preShutdown() override;
    int32_t shutdown() override;
    void onToolSelect() override;
    void onToolDeselect() override;

    virtual void onBrightnessChanged();
    // The interface layer's record; hides the host layer's record of the same name, an unrelated type.
    virtual __PluginGlobals* globals() const;

protected:
    static void setInstance(BasePlugin* plugin);

private:
    void hideListedPanels();
    // Takes the Windows controls' makers off the widget layer (when they are the ones installed) and deletes them
    // with the shared tooltip window.
    void removeNativeControls();

    // Installed at start-up: widgets make their controls through it.
    std::unique_ptr<__WinMfcNativeControls> nativeControls_;
};

} // namespace vkc::pui
