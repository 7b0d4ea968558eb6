/*
 * Brings a plug-in up against the simulated host before a test and takes it down afterwards,
 * checking for leftovers on the way. SetUp registers the plug-in and then takes one of two routes:
 * it sends the start-up message through the entry point and stops there, or it builds the plug-in
 * object and its linked globals records by hand and adds the optional parts. TearDown checks
 * references while the plug-in is still up, dismantles in reverse order, and only then reads the
 * host's remaining counts.
 */
#include "PluginFixture.h"

#include "HostContainers.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipNotifier.h"
#include "vkcaipSuite.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreBuiltinTexts.h"
#include "vkccoreDispatcher.h"
#include "vkccorePlugin.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsCallback.h"
#include "win32sim_resource.h"

namespace vkctest {

namespace {

// Clones share the counter by reference, so a run of any copy shows in the same int, which must
// outlive them all.
class CountingCallback : public vkc::utils::Callback {
public:
    explicit CountingCallback(int& runs) : runs_(runs) {}
    void execute() override { ++runs_; }
    vkc::utils::Callback* clone() const override { return new CountingCallback(runs_); }

private:
    int& runs_;
};

} // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members delete.
PluginFixture::PluginFixture() = default;
PluginFixture::~PluginFixture() = default;

void PluginFixture::SetUp() {
    pluginRef = host.addInProcessPlugin("Orthix", entry, resources);
    // The plug-in lives in the test program, which exports no table: its Windows resources are the test's too.
    if (resources)
        win32sim::setModuleResources(nullptr, resources);
    // A failed ASSERT leaves SetUp at once, yet GoogleTest still runs TearDown, which therefore
    // tests pluginRef and plugin before using them.
    ASSERT_NE(pluginRef, nullptr);
    if (!pluginPath.empty())
        host.setPluginPath(pluginRef, pluginPath);
    // On this route plugin stays empty, so the facade, dispatcher and notifier options below have
    // no effect and TearDown skips its wrapper table checks.
    if (startThroughEntry) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(host.send(pluginRef, "SP Interface", "Startup"), 0);
        ASSERT_NE(vkc::aip::BasePlugin::instance(), nullptr);
        return;
    }
    // What the entry point does with every message: keep the basic suite the host sent.
    vkc::aip::sSPBasic = host.basicSuite();
    plugin = std::make_unique<vkc::aip::BasePlugin>(pluginRef, "Orthix");
    ASSERT_EQ(vkc::aip::BasePlugin::instance(), plugin.get());
    // The inner call makes the interface record from the host record, and the core record is then
    // made from that one; coreGlobals() follows the same links.
    ASSERT_NE(vkc::core::__PluginGlobals::create(vkc::pui::__PluginGlobals::create(plugin->globals())), nullptr);
    // As the plug-in object's construction will: after the basic suites, before the localizer.
    if (withFacade)
        plugin->globals()->illustrator = new vkc::aip::Illustrator();
    if (withCoreDispatcher)
        core = std::make_unique<vkc::core::Dispatcher>();
    if (withInternalNotifiers) {
        // The names and types the host and interface layers' start-up subscribes, in its order.
        const std::string base = plugin->notifierBaseName();
        vkc::aip::__EventDispatcher* events = plugin->eventDispatcher();
        using vkc::aip::Notifier;
        events->addNotifier(
            new Notifier(vkc::core::kAppStartedNotifierName + base, "AI Application Started Notifier", nullptr));
        events->addNotifier(
            new Notifier(vkc::core::kAppShutdownNotifierName + base, "AI Application Shutdown Notifier", nullptr));
        events->addNotifier(
            new Notifier(vkc::core::kDocChangedNotifierName + base, "AI Document Changed Notifier", nullptr));
        events->addNotifier(
            new Notifier(vkc::core::kCurrentLayerNotifierName + base, "AI Current Layer Notifier", nullptr));
        events->addNotifier(new Notifier(vkc::core::kUIThemeChangedNotifierName + base,
                                         "AI UI Brightness Changed Notifier", new CountingCallback(brightnessRuns)));
    }
}

void PluginFixture::TearDown() {
    // This must come first: with the link still cut, coreGlobals() below would give null and the
    // detached record would never be released.
    reattachCoreGlobals();
    if (auto* globals = hostGlobals()) {
        EXPECT_EQ(globals->arrayTable.size(), 0u) << "array wrappers left registered";
        EXPECT_EQ(globals->dictionaryTable.size(), 0u) << "dictionary wrappers left registered";
        EXPECT_EQ(globals->entryTable.size(), 0u) << "entry wrappers left registered";
        EXPECT_EQ(globals->uidTable.size(), 0u) << "UID wrappers left registered";
    }
    if (expectReferencesBalanced) {
        EXPECT_TRUE(hostsim::referencesBalanced(host)) << hostsim::describeLedger(host);
    }
    // The core dispatcher goes before the host-side one, as the core layer's shutdown deletes it first.
    core.reset();
    // The instance check skips the message when start-up failed or the test has already shut the
    // plug-in down.
    if (startThroughEntry && vkc::core::Plugin::instance()) {
        EXPECT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
    }
    if (plugin) {
        // As the host layer's shutdown will: the facade goes before the suites are released.
        if (auto* globals = plugin->globals()) {
            delete globals->illustrator;
            globals->illustrator = nullptr;
        }
        vkc::aip::releaseAllSuites();
        // The core record is reached through the interface record, so it is fetched and released
        // before that one is destroyed; the plug-in object, which hands out the host record, goes
        // last.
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
        // The lambda runs only when the count is not zero, and lists the suites still held, each
        // followed by a semicolon.
        EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 0) << [this] {
            std::string all;
            for (const auto& s : host.outstandingSuites(pluginRef))
                all += s + "; ";
            return all;
        }();
    }
    for (const std::string& fault : host.faults())
        ADD_FAILURE() << "host fault: " << fault;
    EXPECT_EQ(host.liveBlocks(), 0u) << "host blocks left";
    EXPECT_EQ(host.liveStrings(), 0u) << "host strings left";
    EXPECT_EQ(host.livePaths(), 0u) << "host paths left";
    EXPECT_EQ(host.openFilters(), 0u) << "resource filters left open";
    EXPECT_EQ(host.contextDepth(), 0) << "application contexts left pushed";
    if (resources)
        win32sim::setModuleResources(nullptr, nullptr);
}

// Null on the entry route and once TearDown has reset plugin; the two accessors below pass that
// null on.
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

// Looks the record up through the framework, not through plugin, so it does not depend on which
// route SetUp took. A second detach must fail here, as it would overwrite the saved pointer with
// null.
void PluginFixture::detachCoreGlobals() {
    auto* ui = vkc::pui::__uiGlobals();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(detachedCore_, nullptr) << "the core globals record is detached already";
    detachedCore_ = ui->coreGlobals;
    ui->coreGlobals = nullptr;
}

// Does nothing when no record is detached, so TearDown can call it unconditionally.
void PluginFixture::reattachCoreGlobals() {
    if (!detachedCore_)
        return;
    auto* ui = vkc::pui::__uiGlobals();
    ASSERT_NE(ui, nullptr);
    ui->coreGlobals = detachedCore_;
    detachedCore_ = nullptr;
}

} // namespace vkctest
