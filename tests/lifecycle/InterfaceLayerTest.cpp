// The interface layer inside the whole plug-in: brightness changes, borderless panels around tool selection and
// pre-shutdown, and modal dialogs left open at destruction.
#include "LifecycleSupport.h"
#include "RecordingTool.h"

#include "HostEvents.h"
#include "HostMessageRecords.h"
#include "vkccoreCallback.h"
#include "vkccoreTool.h"
#include "vkccore__Callback.h"
#include "vkccore__IntToolData.h"
#include "vkcpuiBasePlugin.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcComboSelEndOK.h"
#include "vkcpui__WinMfcNativeControls.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

// Appends its text to a trail when run.
class Mark : public vkc::core::Callback {
public:
    // The trail is kept by pointer, so the mark and its clones all append to the same vector,
    // which must outlive them.
    Mark(std::vector<std::string>& trail, std::string text) : trail_(&trail), text_(std::move(text)) {}
    void execute() override { trail_->push_back(text_); }
    // The tests pass temporaries to the setters, so what runs later is a clone. The copy keeps the
    // same trail and text.
    Callback* clone() const override { return new Mark(*this); }

private:
    std::vector<std::string>* trail_;
    std::string text_;
};

// A borderless panel that reports being hidden and deleted; one may own a twin it deletes with itself.
class RecordingPanel : public vkc::pui::BorderlessPanel {
public:
    RecordingPanel(std::vector<std::string>& trail, std::string name) : trail_(trail), name_(std::move(name)) {}
    // The panel's own line is written before its twin goes, so an owner appears in the trail ahead
    // of its twin. With no twin the delete does nothing.
    ~RecordingPanel() override {
        trail_.push_back(name_ + " deleted");
        delete twin;
    }
    // Only records the call and does not go on to the base class, so hiding leaves no other effect
    // for a test to allow for.
    void hide() override { trail_.push_back(name_ + " hidden"); }

    // Deleted by this panel, so it must come from new. The plug-in's panel list holds it too,
    // which is how the tests check that a sweep of that list doesn't delete it a second time.
    RecordingPanel* twin = nullptr;

private:
    std::vector<std::string>& trail_;
    std::string name_;
};

// Starts the plug-in and drains its log, so each test reads only the lines its own events cause.
// The trail is a member and not a local because TearDown may still shut the plug-in down, and
// panels or callbacks may write to it then.
class InterfaceLayer : public Lifecycle {
protected:
    void SetUp() override {
        Lifecycle::SetUp();
        host.send(plugin, "SP Interface", "Startup");
        ASSERT_NE(Plugin::instance(), nullptr);
        ui = vkc::pui::BasePlugin::instance()->globals();
        ASSERT_NE(ui, nullptr);
        logLines();
    }

    // Matches whole entries only: "first" would not count "first hidden".
    size_t count(const std::string& text) const { return size_t(std::count(trail.begin(), trail.end(), text)); }

    vkc::pui::__PluginGlobals* ui = nullptr;
    std::vector<std::string> trail;
};

TEST_F(InterfaceLayer, ABrightnessChangeLogsItsFiveStepsThenRunsTheCallback) {
    // Writes into the stream that also takes the plug-in's "StartupLog" lines, so one sequence
    // shows the callback coming after the five steps.
    struct LogMark {
        std::ostringstream* log;
        void run() { *log << "client: brightness\n"; }
    } mark{&client.log};
    Plugin::instance()->setBrightnessCallback(vkc::core::__Callback<LogMark>(&mark, &LogMark::run));
    EXPECT_EQ(hostsim::broadcast(host, "AI UI Brightness Changed Notifier"), 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "Adjusting brightness of all control bars",
                              "Adjusting brightness of all modal dialogs",
                              "Adjusting brightness of all floating dialogs",
                              "Adjusting brightness of all panels",
                              "Adjusting brightness of all borderless panels",
                              "client: brightness",
                          }));
}

TEST_F(InterfaceLayer, SelectingAToolHidesEveryBorderlessPanelBeforeTheHostLayerSeesIt) {
    std::vector<vkc::aip::ArtboardPoint> points;
    vkc::core::Tool tool = vkc::core::__registerTool(new lifecycletest::RecordingTool(trail, points));
    ASSERT_FALSE(tool.isEmpty());
    tool.setSelectCallback(Mark(trail, "tool select"));
    Plugin::instance()->setBeforeSelectCallback(Mark(trail, "before select"));
    Plugin::instance()->setAfterSelectCallback(Mark(trail, "after select"));
    // Constructing a panel is enough to put it in the plug-in's list, and the trail shows they are
    // hidden in that order. Being locals, they are gone before TearDown shuts the plug-in down.
    RecordingPanel first(trail, "first"), second(trail, "second"), third(trail, "third");

    HostToolMessage record{};
    record.tool = tool.hostHandle();
    host.send(plugin, "AI Tool", "AI Select", &record);
    // The tool's own select callback runs only once the host layer has made it the current tool.
    EXPECT_EQ(trail, (std::vector<std::string>{"before select", "first hidden", "second hidden", "third hidden",
                                               "tool select", "after select"}));
    trail.clear();
    host.send(plugin, "AI Tool", "AI Deselect", &record);
    // Deselecting hides the panels as well. Here only the number is checked, not the order.
    EXPECT_EQ(count("first hidden") + count("second hidden") + count("third hidden"), 3u);
    tool.destroy();
}

TEST_F(InterfaceLayer, PreShutdownHidesAndDeletesEveryPanelOnceThoughOneDeletesItsTwin) {
    // These come from new because pre-shutdown deletes them; a local would be destroyed twice.
    auto* first = new RecordingPanel(trail, "first");
    auto* second = new RecordingPanel(trail, "second");
    new RecordingPanel(trail, "third"); // the list holds it; pre-shutdown deletes it
    first->twin = second;
    ASSERT_EQ(ui->borderlessPanels.size(), 3u);
    // Deleting first takes second along while the list is being emptied, so a sweep that kept old
    // pointers would touch a dead panel. For second to be counted as hidden, the hiding must reach
    // it before first is deleted.
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    for (const char* name : {"first", "second", "third"}) {
        EXPECT_EQ(count(std::string(name) + " hidden"), 1u) << name;
        EXPECT_EQ(count(std::string(name) + " deleted"), 1u) << name;
    }
    EXPECT_EQ(ui->borderlessPanels.size(), 0u);
}

TEST_F(InterfaceLayer, DestructionDeletesThePanelsStillOpenOnceThoughOneDeletesItsTwin) {
    auto* first = new RecordingPanel(trail, "first");
    first->twin = new RecordingPanel(trail, "second");
    new RecordingPanel(trail, "third"); // the list holds it
    // No pre-shutdown notification comes first, so the panels are still listed when the plug-in
    // object is destroyed. Only deletion is checked here, not hiding.
    host.send(plugin, "SP Interface", "Shutdown");
    for (const char* name : {"first", "second", "third"})
        EXPECT_EQ(count(std::string(name) + " deleted"), 1u) << name;
    EXPECT_EQ(Plugin::instance(), nullptr);
}

TEST_F(InterfaceLayer, AModalDialogLeftOpenIsWarnedAboutOnceAndDestructionCompletes) {
    // The list holds pointers it never follows: any address stands for an open dialog.
    int dialog = 0;
    // Put into the list by hand, so a dialog counts as left open without any window being made.
    ui->modalDialogs.pushBack(reinterpret_cast<vkc::pui::ModalDialog*>(&dialog));
    win32sim::clearDebugOutput();
    host.send(plugin, "SP Interface", "Shutdown");
    const std::string warning = "WARNING: Lifecycle Client - Not all ModalDialog instances have been destructed; this "
                                "can cause crashing on quit under certain circumstances!";
    auto out = win32sim::debugOutput();
    // The warning goes to two places: the debugger output, where it ends in a line break, and the
    // log stream, where logLines has already split that break off. Each must have it exactly once.
    EXPECT_EQ(std::count(out.begin(), out.end(), warning + "\n"), 1);
    auto log = logLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), warning), 1);
    ASSERT_FALSE(log.empty());
    // The last line of a complete destruction, so the warning did not cut it short.
    EXPECT_EQ(log.back(), "Setting base plugin instance to NULL");
    EXPECT_EQ(Plugin::instance(), nullptr);
    EXPECT_EQ(client.destroyed, 1);
}

TEST_F(InterfaceLayer, StartUpRegistersTheSelectionMessageAndInstallsTheControlsUntilShutdown) {
    const UINT number = vkc::pui::__comboSelEndOKMessage();
    // RegisterWindowMessage hands out numbers from 0xC000 to 0xFFFF and gives the same number for
    // the same string. Registering the name again below therefore proves which string was used.
    EXPECT_GE(number, 0xC000u);
    EXPECT_LE(number, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageW(L"VkcPluginComboSelEndOK"), number);
    // The cast gives null both when nothing is installed and when the controls are of another
    // class, so one check covers both.
    ASSERT_NE(dynamic_cast<vkc::pui::__WinMfcNativeControls*>(vkc::pui::__nativeControls()), nullptr);

    host.send(plugin, "SP Interface", "Shutdown");
    EXPECT_EQ(vkc::pui::__nativeControls(), nullptr);
    // The number stays fixed for the process.
    EXPECT_EQ(vkc::pui::__comboSelEndOKMessage(), number);
}

} // namespace
