// Where a message meets the layers: a tool selection hides the borderless panels before the host layer takes the
// tool as current, and a message arriving once the core has taken its dispatcher down goes nowhere.
#include "LifecycleSupport.h"
#include "RecordingTool.h"

#include "HostMessageRecords.h"
#include "vkcaipBasePlugin.h"
#include "vkccoreTool.h"
#include "vkccore__IntToolData.h"
#include "vkcpuiBorderlessPanel.h"

#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

// Notes, when hidden, which tool the host layer holds as current at that moment.
class WitnessPanel : public vkc::pui::BorderlessPanel {
public:
    explicit WitnessPanel(std::vector<const void*>& seen) : seen_(seen) {}
    void hide() override { seen_.push_back(vkc::aip::BasePlugin::instance()->currentTool()); }

private:
    std::vector<const void*>& seen_;
};

TEST_F(Lifecycle, ToolSelectionHidesThePanelsBeforeTheHostLayerTakesTheTool) {
    host.send(plugin, "SP Interface", "Startup");
    ASSERT_NE(Plugin::instance(), nullptr);
    std::vector<std::string> trail;
    std::vector<vkc::aip::ArtboardPoint> points;
    auto* impl = new lifecycletest::RecordingTool(trail, points);
    vkc::core::Tool tool = vkc::core::__registerTool(impl);
    std::vector<const void*> seen;
    {
        WitnessPanel first(seen), second(seen);
        HostToolMessage record{};
        record.tool = tool.hostHandle();
        host.send(plugin, "AI Tool", "AI Select", &record);
        EXPECT_EQ(seen, (std::vector<const void*>{nullptr, nullptr}));
        EXPECT_EQ(vkc::aip::BasePlugin::instance()->currentTool(), impl);
    }
    tool.destroy();
}

TEST_F(Lifecycle, AMessageAfterTheCoreTookItsDispatcherDownGoesNowhere) {
    host.send(plugin, "SP Interface", "Startup");
    Plugin* facade = Plugin::instance();
    ASSERT_NE(facade, nullptr);
    ASSERT_EQ(facade->shutdown(), 0);
    ASSERT_EQ(facade->dispatcher(), nullptr);
    logLines();
    host.setCallLogEnabled(true);
    struct Message {
        const char* caller;
        const char* selector;
    };
    for (Message m : {Message{"AI Menu", "AI Go"}, {"AI Tool", "AI Select"}, {"X Caller", "Y"}}) {
        EXPECT_EQ(host.send(plugin, m.caller, m.selector), 0) << m.caller;
        EXPECT_EQ(Plugin::instance(), facade) << m.caller;
    }
    notify("AI Art Selection Changed Notifier");
    EXPECT_EQ(Plugin::instance(), facade);
    EXPECT_TRUE(host.callLog().empty());
    EXPECT_TRUE(logLines().empty());
    Plugin::setInstance(nullptr);
    delete facade;
}

} // namespace
