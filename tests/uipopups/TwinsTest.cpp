// A borderless pop-up shows twins of a host panel's widgets: user actions on a twin reach the source widget's
// callbacks, and the twins then follow their sources.
#include "UiFixture.h"

#include "vkcpuiBorderlessPanel.h"
#include "vkcpui__PluginGlobals.h"

namespace vkctest {
namespace {

using vkc::pui::BorderlessPanel;

class TwinsTest : public UiFixture {
protected:
    vkc::pui::__PluginGlobals& ui() {
        vkc::pui::__PluginGlobals* globals = vkc::pui::__uiGlobals();
        EXPECT_NE(globals, nullptr);
        return *globals;
    }
};

TEST_F(TwinsTest, DisposingAnIdlePanelDeletesItAtOnce) {
    auto* panel = new BorderlessPanel(false, vkc::aip::Point(0, 0), vkc::aip::Size(50, 40));
    const uint64_t serial = panel->serial();
    ASSERT_TRUE(vkc::pui::isLiveBorderlessPanel(panel, serial));
    panel->dispose();
    EXPECT_FALSE(ui().borderlessPanels.contains(panel));
}

} // namespace
} // namespace vkctest
