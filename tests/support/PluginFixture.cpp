#include "PluginFixture.h"

#include "vkcaipBasePlugin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuite.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkctest {

PluginFixture::PluginFixture() = default;
PluginFixture::~PluginFixture() = default;

void PluginFixture::SetUp() {
    pluginRef = host.addInProcessPlugin("Orthix", entry, resources);
    ASSERT_NE(pluginRef, nullptr);
    // What the entry point does with every message: keep the basic suite the host sent.
    vkc::aip::sSPBasic = host.basicSuite();
    plugin = std::make_unique<vkc::aip::BasePlugin>(pluginRef, "Orthix");
    ASSERT_EQ(vkc::aip::BasePlugin::instance(), plugin.get());
    ASSERT_NE(vkc::core::__PluginGlobals::create(vkc::pui::__PluginGlobals::create(plugin->globals())), nullptr);
    // As the plug-in object's construction will: after the basic suites, before the localizer.
    if (withFacade)
        plugin->globals()->illustrator = new vkc::aip::Illustrator();
}

void PluginFixture::TearDown() {
    if (plugin) {
        // As the host layer's shutdown will: the facade goes before the suites are released.
        if (auto* globals = plugin->globals()) {
            delete globals->illustrator;
            globals->illustrator = nullptr;
        }
        vkc::aip::releaseAllSuites();
        auto* core = coreGlobals();
        vkc::core::__PluginGlobals::release(core);
        vkc::pui::__PluginGlobals::destroy(plugin->globals());
        plugin.reset();
    }
    vkc::aip::sSPBasic = nullptr;

    EXPECT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
    for (const auto& entry : vkc::aip::suiteTable()) {
        if (*entry.variable) {
            ADD_FAILURE() << "suite variable still set: " << entry.name << " " << entry.version;
            *entry.variable = nullptr; // keep the next test clean
        }
    }
    if (pluginRef) {
        EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 0) << [this] {
            std::string all;
            for (const auto& s : host.outstandingSuites(pluginRef))
                all += s + "; ";
            return all;
        }();
    }
    EXPECT_EQ(host.liveBlocks(), 0u) << "host blocks left";
    EXPECT_EQ(host.liveStrings(), 0u) << "host strings left";
    EXPECT_EQ(host.livePaths(), 0u) << "host paths left";
    EXPECT_EQ(host.openFilters(), 0u) << "resource filters left open";
    EXPECT_EQ(host.contextDepth(), 0) << "application contexts left pushed";
}

vkc::aip::__PluginGlobals* PluginFixture::hostGlobals() const {
    return plugin ? plugin->globals() : nullptr;
}

vkc::pui::__PluginGlobals* PluginFixture::uiGlobals() const {
    auto* host = hostGlobals();
    return host ? host->uiGlobals : nullptr;
}

vkc::core::__PluginGlobals* PluginFixture::coreGlobals() const {
    auto* ui = uiGlobals();
    return ui ? ui->coreGlobals : nullptr;
}

} // namespace vkctest
