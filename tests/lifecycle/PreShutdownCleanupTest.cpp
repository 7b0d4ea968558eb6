// What the interface layer clears at pre-shutdown beyond its log lines: every key-press callback goes, and a panel
// that takes its twin down while hiding leaves the twin unasked.
#include "LifecycleSupport.h"

#include "HostEvents.h"
#include "vkcpuiBasePlugin.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiWindows.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsCallback.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;
using Trail = std::vector<std::string>;

// Copies made by clone() point at the same trail, so a copy that is deleted adds its own "deleted"
// entry. A stray copy would therefore show up in the counts the test checks.
class KeyMark : public vkc::utils::Callback {
public:
    KeyMark(Trail& trail, std::string name) : trail_(&trail), name_(std::move(name)) {}
    ~KeyMark() override { trail_->push_back(name_ + " deleted"); }
    void execute() override { trail_->push_back(name_ + " run"); }
    Callback* clone() const override { return new KeyMark(*this); }

private:
    Trail* trail_;
    std::string name_;
};

// Deletes its twin the first time it is asked to hide.
class HidingPanel : public vkc::pui::BorderlessPanel {
public:
    HidingPanel(Trail& trail, std::string name) : trail_(trail), name_(std::move(name)) {}
    ~HidingPanel() override { trail_.push_back(name_ + " deleted"); }
    // The entry for hiding is written before the delete, and the twin's destructor runs inside
    // this call, so "second deleted" follows "first hidden" directly. Clearing the pointer makes a
    // second hide() delete null, which does nothing, where a stale pointer would be a double
    // delete.
    void hide() override {
        trail_.push_back(name_ + " hidden");
        delete twin;
        twin = nullptr;
    }

    HidingPanel* twin = nullptr;

private:
    Trail& trail_;
    std::string name_;
};

class PreShutdownCleanup : public Lifecycle {
protected:
    void SetUp() override {
        Lifecycle::SetUp();
        host.send(plugin, "SP Interface", "Startup");
        ASSERT_NE(Plugin::instance(), nullptr);
    }
    size_t count(const std::string& text) const { return size_t(std::count(trail.begin(), trail.end(), text)); }

    // Marks and panels write here from their destructors. As a fixture member it outlives
    // TearDown(), so deletions that happen there still find it.
    Trail trail;
};

TEST_F(PreShutdownCleanup, EveryKeyCallbackIsDeletedOnceAndNoneStays) {
    for (uint32_t key : {13u, 27u})
        vkc::pui::registerKeyCallback(key, new KeyMark(trail, "key " + std::to_string(key)));
    ASSERT_TRUE(vkc::pui::hasKeyCallback(13));
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    EXPECT_EQ(count("key 13 deleted"), 1u);
    EXPECT_EQ(count("key 27 deleted"), 1u);
    EXPECT_FALSE(vkc::pui::hasKeyCallback(13));
    EXPECT_FALSE(vkc::pui::hasKeyCallback(27));
    host.send(plugin, "SP Interface", "Shutdown");
    // The two entries are the deletions counted above. A callback that ran, or was deleted again
    // at Shutdown, would make the size 3 or more.
    EXPECT_EQ(trail.size(), 2u) << "nothing is deleted twice";
}

TEST_F(PreShutdownCleanup, APanelDeletingItsTwinWhileHidingLeavesTheTwinUnasked) {
    auto* first = new HidingPanel(trail, "first");
    first->twin = new HidingPanel(trail, "second");
    new HidingPanel(trail, "third"); // the list holds it
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    // The second panel has no "hidden" entry because it is gone before its turn comes, and the
    // walk must still go on to the third. Both deletions of the surviving panels come after the
    // last hide.
    EXPECT_EQ(trail, (Trail{"first hidden", "second deleted", "third hidden", "first deleted", "third deleted"}));
    EXPECT_EQ(vkc::pui::BasePlugin::instance()->globals()->borderlessPanels.size(), 0u);
}

} // namespace
