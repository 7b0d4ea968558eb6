// A tool made through the public API, played through the host's tool messages: what the toolbox shows of it, its own
// callbacks for each message, the host's selection, and what the host's undo takes back of a gesture.
#include "LifecycleSupport.h"

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "vkccoreCallback.h"
#include "vkccoreTool.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;
using vkc::core::Tool;
using vkc::core::ToolSettings;
using Trail = std::vector<std::string>;

// A clone copies the function with its captures. What was captured by reference stays shared with
// the test, so it must still be alive whenever the callback runs.
class Does : public vkc::core::Callback {
public:
    explicit Does(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    Callback* clone() const override { return new Does(*this); }

private:
    std::function<void()> body_;
};

// Searches the host's tool list for the handle. A handle that is not listed gives a
// default-constructed info, so callers see the miss as failed comparisons.
hostsim::ToolInfo hostTool(const hostsim::Host& host, HostToolHandle handle) {
    for (const hostsim::ToolInfo& info : hostsim::tools(host))
        if (info.handle == handle)
            return info;
    return {};
}

class PublicTool : public lifecycletest::StartedLifecycle {
protected:
    // Resetting an empty slot does nothing, so tests that fill one slot or none can share this.
    void TearDown() override {
        // Handles go while the plug-in runs, as a client's would.
        first.reset();
        second.reset();
        Lifecycle::TearDown();
    }

    // Filling a slot again destroys the handle it held, so a reference returned earlier for that
    // slot must not be used afterwards. The check is EXPECT because ASSERT needs a function that
    // returns void.
    Tool& make(std::optional<Tool>& slot, const std::string& name, const ToolSettings& settings = {}) {
        slot.emplace(name, settings);
        EXPECT_FALSE(slot->isEmpty()) << name;
        return *slot;
    }
    // Sends the message to the given tool's own host handle, with the cursor at (h, v), and passes
    // the host's error back.
    HostErr play(const Tool& tool, const char* selector, float h = 0, float v = 0) {
        hostsim::ToolPlay message;
        message.cursor = HostRealPoint{h, v};
        return hostsim::playTool(host, tool.hostHandle(), selector, message);
    }

    std::optional<Tool> first, second;
    Trail trail;
};

TEST_F(PublicTool, ItReachesTheToolboxWithItsTextsIconsOptionsAndKind) {
    struct Case {
        ToolSettings settings;
    };
    const Case cases[] = {
        {{"Pen", "Draws lines", 101, 102, 3, 0}},
        {{"Brush", "Paints", 201, 202, 0, 20}},
        {{"", "", 0, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.title + "/" + std::to_string(c.settings.kind));
        // The offset of c in the array names the tool, "Tool 0" to "Tool 2". This needs the loop
        // to take c by reference, as a copy would not lie in the array.
        Tool& tool = make(first, "Tool " + std::to_string(&c - cases), c.settings);
        hostsim::ToolInfo info = hostTool(host, tool.hostHandle());
        EXPECT_EQ(info.name, "Tool " + std::to_string(&c - cases));
        EXPECT_EQ(info.title, c.settings.title);
        EXPECT_EQ(info.tip, c.settings.tip);
        EXPECT_EQ(info.icon1, c.settings.iconID1);
        EXPECT_EQ(info.icon2, c.settings.iconID2);
        EXPECT_EQ(info.options, c.settings.options);
        EXPECT_EQ(info.kind, c.settings.kind);
        EXPECT_EQ(tool.kind(), c.settings.kind);
        EXPECT_EQ(tool.iconID1(), c.settings.iconID1);
        // Later changes reach the host too.
        tool.setTextValue1(c.settings.title + " 2");
        tool.setTextValue2(c.settings.tip + " 2");
        // The second icon moves while the first is left alone, so the checks below can tell the
        // two apart: row one goes from 101 and 102 to 101 and 107.
        tool.setIconID2(int16_t(c.settings.iconID2 + 5));
        tool.setHostOptions(true);
        info = hostTool(host, tool.hostHandle());
        EXPECT_EQ(info.title, c.settings.title + " 2");
        EXPECT_EQ(info.tip, c.settings.tip + " 2");
        EXPECT_EQ(info.icon1, c.settings.iconID1);
        EXPECT_EQ(info.icon2, c.settings.iconID2 + 5);
        // The new value replaces the old options and is not merged into them: the first row goes
        // from 3 to 1, the other two from 0 to 1.
        EXPECT_EQ(info.options, 1);
        first->destroy();
    }
}

TEST_F(PublicTool, EachCallbackServesItsMessageForTheSelectedToolOnly) {
    using Setter = void (Tool::*)(const vkc::core::Callback&);
    using PluginSetter = void (Plugin::*)(const vkc::core::Callback&);
    // Ties a host message to the tool's setter for it and to the plug-in's setters for the
    // callbacks around it.
    struct Case {
        const char* selector;
        Setter tool;
        PluginSetter before, after;
    };
    // The tool's callbacks are numbered in the order of these messages.
    const Case cases[] = {
        {"AI Edit Options", &Tool::setToolCallback1, &Plugin::setBeforeEditOptionsCallback,
         &Plugin::setAfterEditOptionsCallback},
        {"AI Track Cursor", &Tool::setToolCallback2, &Plugin::setBeforeTrackCursorCallback,
         &Plugin::setAfterTrackCursorCallback},
        {"AI Mouse Down", &Tool::setToolCallback3, &Plugin::setBeforeMouseDownCallback,
         &Plugin::setAfterMouseDownCallback},
        {"AI Mouse Drag", &Tool::setToolCallback4, &Plugin::setBeforeMouseDragCallback,
         &Plugin::setAfterMouseDragCallback},
        {"AI Mouse Up", &Tool::setToolCallback5, &Plugin::setBeforeMouseUpCallback, &Plugin::setAfterMouseUpCallback},
        {"AI Decrease Diameter", &Tool::setToolCallback6, &Plugin::setBeforeDecreaseDiameterCallback,
         &Plugin::setAfterDecreaseDiameterCallback},
        {"AI Increase Diameter", &Tool::setToolCallback7, &Plugin::setBeforeIncreaseDiameterCallback,
         &Plugin::setAfterIncreaseDiameterCallback},
    };
    Tool& a = make(first, "A");
    Tool& b = make(second, "B");
    // Both tools get a callback for the same message under different texts, so one that runs for
    // the wrong tool is visible in the trail.
    for (const Case& c : cases) {
        ((a).*(c.tool))(Does([this, &c] { trail.push_back(std::string("A ") + c.selector); }));
        ((b).*(c.tool))(Does([this, &c] { trail.push_back(std::string("B ") + c.selector); }));
        (facade->*c.before)(Does([this] { trail.push_back("before"); }));
        (facade->*c.after)(Does([this] { trail.push_back("after"); }));
    }
    ASSERT_EQ(play(a, "AI Select"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        // Each message at a new point, so that a drag has left the square around the mouse down before it.
        const float at = float(40 * (&c - cases + 1));
        // Cleared so that the comparison covers this message alone. The mouse down is the third
        // row and lands at 120, the drag is the fourth and lands at 160.
        trail.clear();
        play(a, c.selector, at, at);
        EXPECT_EQ(trail, (Trail{"before", std::string("A ") + c.selector, "after"}));
    }
    // Deselected, no tool's own callback runs; the plug-in-wide ones still do.
    play(a, "AI Deselect");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        trail.clear();
        // The points go on from 500, so here the mouse down is at 580 and the drag at 620, again
        // far apart.
        const float at = float(500 + 40 * (&c - cases));
        play(a, c.selector, at, at);
        EXPECT_EQ(trail, (Trail{"before", "after"}));
    }
}

TEST_F(PublicTool, TheHostsSelectionFollowsItsSelectAndDeselect) {
    Tool& a = make(first, "A");
    Tool& b = make(second, "B");
    struct Case {
        Tool* tool;
        const char* selector;
        bool aSelected, bSelected;
    };
    // The rows run in order on the same two tools, each starting from the selection the last one
    // left. In the fourth, a deselect sent to A while B is selected must leave B selected. In the
    // fifth, selecting A drops B although B got no deselect.
    const Case cases[] = {
        {&a, "AI Select", true, false},   {&a, "AI Deselect", false, false}, {&b, "AI Select", false, true},
        {&a, "AI Deselect", false, true}, {&a, "AI Select", true, false},    {&a, "AI Reselect", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selector) + (c.tool == &a ? " A" : " B"));
        ASSERT_EQ(play(*c.tool, c.selector), 0);
        EXPECT_EQ(a.isSelected(), c.aSelected);
        EXPECT_EQ(b.isSelected(), c.bSelected);
    }
}

TEST_F(PublicTool, UndoAtMouseUpTakesBackOnlyWhatADragStepDid) {
    // Every message the tool edits on adds a path at the tool's point, named for the message.
    Tool& tool = make(first, "Marker");
    // Entries stay after an undo has removed their art, so the size tells how many callbacks ran
    // and the live handles tell what was kept.
    std::map<HostArtHandle, std::string> made;
    auto marks = [&](const char* name) {
        // The name is captured by value because it is a parameter of marks and is gone once marks
        // returns. The rest is captured by reference and belongs to the test, which outlasts the
        // gestures.
        return Does([&, name] {
            const HostArtHandle layer = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
            // The tool's point at the time of the message. All three points of the segment are set
            // to it, which is enough for a path that can be found again by its handle.
            const HostRealPoint p{float(tool.point().x), float(tool.point().y)};
            made[hostsim::addPath(host, layer, {HostPathSegment{p, p, p, false}}, false)] = name;
        });
    };
    tool.setToolCallback3(marks("down"));
    tool.setToolCallback4(marks("drag"));
    tool.setToolCallback5(marks("up"));
    struct Case {
        const char* gesture;
        std::vector<float> drags;
        Trail kept;
    };
    // With three drag steps five paths are made and one is left. The undo at mouse up comes before
    // the tool's own callback, so the path named "up" is added afterwards and survives. A click
    // has no drag step, so nothing is undone and both its paths stay.
    const Case cases[] = {
        {"a click", {}, {"down", "up"}},
        // The host's undo takes the whole gesture back, so each drag step rebuilds from where the gesture began.
        {"one drag step", {60}, {"up"}},
        {"three drag steps", {60, 70, 80}, {"up"}},
    };
    // Selected once for all rows, so each later gesture also depends on the mouse up before it
    // having ended its gesture.
    ASSERT_EQ(play(tool, "AI Select"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        made.clear();
        play(tool, "AI Mouse Down", 10, 10);
        // The steps start 50 away from the mouse down at 10, well outside the square in which a
        // drag runs nothing. A step inside it would add no path, and the size check below would
        // fail.
        for (float x : c.drags)
            play(tool, "AI Mouse Drag", x, 10);
        play(tool, "AI Mouse Up", 90, 10);
        Trail kept;
        for (const auto& [art, name] : made)
            if (hostsim::isLiveArt(host, art))
                kept.push_back(name);
        // The map is ordered by handle, which says nothing about when a path was made. Sorting by
        // name gives a fixed order to compare with, "down" before "up".
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.kept);
        // One path for each drag step plus those of the mouse down and the mouse up, so three
        // steps give 5. This shows that the missing paths were made and then undone.
        EXPECT_EQ(made.size(), c.drags.size() + 2);
    }
}

} // namespace
