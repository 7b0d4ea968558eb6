// Tool messages from the host through the whole plug-in: cursor snapping, undo during drags, the core's callbacks
// around the lower layers, the tool's own select and deselect callbacks, and the drag tolerance by zoom.
#include "LifecycleSupport.h"
#include "RecordingTool.h"

#include "HostDocumentModel.h"
#include "vkccoreCallback.h"
#include "vkccoreTool.h"
#include "vkccoreToolMessage.h"
#include "vkccore__IntToolData.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;
using Trail = std::vector<std::string>;

class Mark : public vkc::core::Callback {
public:
    Mark(Trail& trail, std::string text) : trail_(&trail), text_(std::move(text)) {}
    void execute() override { trail_->push_back(text_); }
    Callback* clone() const override { return new Mark(*this); }

private:
    Trail* trail_;
    std::string text_;
};

class ToolMessages : public lifecycletest::StartedLifecycle {
protected:
    void SetUp() override {
        // A document with one view at zoom 1.
        lifecycletest::StartedLifecycle::SetUp();
        if (HasFatalFailure())
            return;
        held.emplace(vkc::core::__registerTool(new lifecycletest::RecordingTool(trail, points)));
        tool = &*held;
        ASSERT_FALSE(tool->isEmpty());
    }
    void TearDown() override {
        if (tool)
            tool->destroy();
        // The held handle goes while the plug-in still runs, as a client's would.
        held.reset();
        Lifecycle::TearDown();
    }

    HostErr play(const char* selector, float h = 0, float v = 0) {
        hostsim::ToolPlay message;
        message.cursor = HostRealPoint{h, v};
        return hostsim::playTool(host, tool->hostHandle(), selector, message);
    }
    void select() {
        ASSERT_EQ(play("AI Select"), 0);
        trail.clear();
    }

    std::optional<vkc::core::Tool> held;
    vkc::core::Tool* tool = nullptr;
    Trail trail;
    std::vector<vkc::aip::ArtboardPoint> points;
};

TEST_F(ToolMessages, TheSnapControlTextFollowsTheFlagsAndTheViewTest) {
    select();
    struct Case {
        bool af, l, pm, g, view;
        const char* text;
    };
    for (Case c : {Case{true, true, true, true, true, "AFGLPM v i o"},
                   {true, true, true, true, false, "G"},
                   {false, true, false, true, true, "GL v i o"},
                   {true, true, true, false, false, ""},
                   {false, false, false, false, true, " v i o"}}) {
        facade->setCursorSnapAF(c.af);
        facade->setCursorSnapL(c.l);
        facade->setCursorSnapPM(c.pm);
        facade->setCursorSnapG(c.g);
        host.setSnapViewTest(c.view);
        const size_t before = host.snapControls().size();
        play("AI Track Cursor", 1, 2);
        ASSERT_EQ(host.snapControls().size(), before + 1) << c.text;
        EXPECT_EQ(host.snapControls().back(), c.text);
    }
}

TEST_F(ToolMessages, TheToolGetsTheSnappedPointInArtboardCoordinates) {
    select();
    host.setSnapResult(HostRealPoint{3, 4});
    play("AI Track Cursor", 0, 0);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.back(), vkc::aip::ArtboardPoint(3, -4));
    // A refused snap leaves the cursor's own point.
    host.clearSnapResult();
    host.failEntry("AI Cursor Snap Suite", 4, 4, kHostBadParameterErr);
    play("AI Track Cursor", 5, 6);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points.back(), vkc::aip::ArtboardPoint(5, -6));
    host.clearFailures();
    // Without a view nothing is snapped: the tool's point is the cursor's own, never the last message's.
    ASSERT_TRUE(hostsim::removeView(host, hostsim::currentView(host)));
    play("AI Track Cursor", 7, 8);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.back(), vkc::aip::ArtboardPoint(7, -8));
    EXPECT_EQ(trail.back(), "lower track cursor");
}

TEST_F(ToolMessages, UndoRunsBeforeEveryDragButTheFirstAndBeforeMouseUp) {
    select();
    std::vector<int> undos;
    play("AI Mouse Down", 10, 10);
    undos.push_back(host.undoCount());
    for (float x : {20.0f, 30.0f, 40.0f}) {
        play("AI Mouse Drag", x, 10);
        undos.push_back(host.undoCount());
    }
    play("AI Mouse Up", 40, 10);
    undos.push_back(host.undoCount());
    EXPECT_EQ(undos, (std::vector<int>{0, 0, 1, 2, 3}));
    // Mouse up started a new count: the next first drag undoes nothing.
    play("AI Mouse Down", 10, 10);
    play("AI Mouse Drag", 20, 10);
    EXPECT_EQ(host.undoCount(), 3);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "lower mouse drag"), 4);
}

// A callback that throws while armed, as a client's might halfway through a gesture.
class Throw : public vkc::core::Callback {
public:
    explicit Throw(const bool& armed) : armed_(&armed) {}
    void execute() override {
        if (*armed_)
            throw std::runtime_error("client callback");
    }
    Callback* clone() const override { return new Throw(*this); }

private:
    const bool* armed_;
};

TEST_F(ToolMessages, AGestureCutShortLeavesTheNextGestureNothingToUndo) {
    select();
    bool armed = false;
    facade->setBeforeMouseUpCallback(Throw(armed));
    struct Case {
        const char* name;
        std::vector<const char*> cut; // what ends the first gesture instead of a plain mouse up
        bool throwing;                // the mouse up's callback throws
    };
    const Case cases[] = {
        {"deselected mid-drag", {"AI Deselect", "AI Select"}, false},
        {"selected again mid-drag", {"AI Select"}, false},
        {"a mouse up whose callback throws", {"AI Mouse Up"}, true},
        {"a new mouse down without a mouse up", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play("AI Mouse Down", 10, 10);
        play("AI Mouse Drag", 20, 10);
        play("AI Mouse Drag", 30, 10);
        armed = c.throwing;
        for (const char* selector : c.cut)
            play(selector, 30, 10);
        armed = false;
        const int before = host.undoCount();
        // The next gesture's first drag keeps what its mouse down did; its mouse up takes back that drag's preview.
        play("AI Mouse Down", 10, 10);
        play("AI Mouse Drag", 50, 10);
        EXPECT_EQ(host.undoCount(), before);
        play("AI Mouse Up", 50, 10);
        EXPECT_EQ(host.undoCount(), before + 1);
    }
}

// A mouse up after the tool was changed mid-drag, with no mouse down of its own, takes nothing back: the gesture it
// would end was over when the tool changed, and the preview its drags made stays.
TEST_F(ToolMessages, AMouseUpAfterTheToolChangedMidDragUndoesNothing) {
    select();
    struct Case {
        const char* name;
        std::vector<const char*> change;
    } const cases[] = {
        {"selected again", {"AI Select"}},
        {"deselected and selected again", {"AI Deselect", "AI Select"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play("AI Mouse Down", 10, 10);
        play("AI Mouse Drag", 20, 10);
        play("AI Mouse Drag", 30, 10);
        for (const char* selector : c.change)
            play(selector, 30, 10);
        const int before = host.undoCount();
        play("AI Mouse Up", 30, 10);
        EXPECT_EQ(host.undoCount(), before);
    }
}

// Reads the tool message under way, as a tool's callback does for the keys held.
class ReadMessage : public vkc::core::Callback {
public:
    explicit ReadMessage(std::vector<std::pair<uint32_t, double>>& seen) : seen_(&seen) {}
    void execute() override {
        const vkc::core::ToolMessage* message = vkc::core::currentToolMessage();
        seen_->emplace_back(message ? message->modifiers() : 99u, message ? message->cursor().x : -1.0);
    }
    Callback* clone() const override { return new ReadMessage(*this); }

private:
    std::vector<std::pair<uint32_t, double>>* seen_;
};

TEST_F(ToolMessages, AToolsCallbackReadsTheMessageUnderWayAndNothingOutsideOne) {
    select();
    std::vector<std::pair<uint32_t, double>> seen;
    tool->setToolCallback3(ReadMessage(seen));
    struct Case {
        uint16_t keys; // the host's event record
        uint32_t modifiers;
    };
    for (Case c : {Case{0, 0}, {0x200, 1}, {0x800, 2}, {0x100, 4}, {0xA00, 3}}) {
        hostsim::ToolPlay message;
        message.cursor = HostRealPoint{float(10 + c.keys), 0};
        message.event.modifiers = c.keys;
        seen.clear();
        hostsim::playTool(host, tool->hostHandle(), "AI Mouse Down", message);
        EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, double>>{{c.modifiers, double(10 + c.keys)}})) << c.keys;
    }
    EXPECT_EQ(vkc::core::currentToolMessage(), nullptr) << "no message under way";
}

TEST_F(ToolMessages, TheCoresCallbacksRunBeforeAndAfterTheLowerLayer) {
    select();
    using Setter = void (Plugin::*)(const vkc::core::Callback&);
    struct Case {
        const char* selector;
        Setter before, after;
        const char* lower;
    };
    const Case cases[] = {
        {"AI Mouse Down", &Plugin::setBeforeMouseDownCallback, &Plugin::setAfterMouseDownCallback, "lower mouse down"},
        {"AI Mouse Drag", &Plugin::setBeforeMouseDragCallback, &Plugin::setAfterMouseDragCallback, "lower mouse drag"},
        {"AI Mouse Up", &Plugin::setBeforeMouseUpCallback, &Plugin::setAfterMouseUpCallback, "lower mouse up"},
        {"AI Track Cursor", &Plugin::setBeforeTrackCursorCallback, &Plugin::setAfterTrackCursorCallback,
         "lower track cursor"},
        {"AI Increase Diameter", &Plugin::setBeforeIncreaseDiameterCallback, &Plugin::setAfterIncreaseDiameterCallback,
         "lower increase diameter"},
        {"AI Decrease Diameter", &Plugin::setBeforeDecreaseDiameterCallback, &Plugin::setAfterDecreaseDiameterCallback,
         "lower decrease diameter"},
        {"AI Edit Options", &Plugin::setBeforeEditOptionsCallback, &Plugin::setAfterEditOptionsCallback,
         "lower edit options"},
    };
    for (const Case& c : cases) {
        (facade->*c.before)(Mark(trail, "before"));
        (facade->*c.after)(Mark(trail, "after"));
        trail.clear();
        // Each message at a new point: the drag then lies far outside the square around the mouse-down before it.
        const float at = float(50 * (&c - cases + 1));
        play(c.selector, at, at);
        EXPECT_EQ(trail, (Trail{"before", c.lower, "after"})) << c.selector;
    }
}

TEST_F(ToolMessages, SelectAndDeselectRunTheToolsOwnCallbacks) {
    tool->setSelectCallback(Mark(trail, "tool select"));
    tool->setDeselectCallback(Mark(trail, "tool deselect"));
    play("AI Select");
    EXPECT_EQ(trail, Trail{"tool select"});
    ASSERT_NE(facade->currentTool(), nullptr);
    EXPECT_EQ(facade->currentTool()->hostHandle(), tool->hostHandle());
    trail.clear();
    play("AI Deselect");
    EXPECT_EQ(trail, (Trail{"lower deselect", "tool deselect"}));
    ASSERT_NE(facade->currentTool(), nullptr);
    EXPECT_TRUE(facade->currentTool()->isEmpty());
}

TEST_F(ToolMessages, DragsInsideTheSquareOfTwoOverTheZoomRunNothing) {
    select();
    facade->setBeforeMouseDragCallback(Mark(trail, "before"));
    facade->setAfterMouseDragCallback(Mark(trail, "after"));
    struct Case {
        float zoom, x, y;
        bool runs;
    };
    // A zoom the host gives as 0 counts as 1. A drag of exactly the tolerance has left the square, as the points'
    // own equality within that tolerance says.
    for (Case c : {Case{4, 10.4f, 9.6f, false},
                   {4, 10.6f, 10, true},
                   {4, 10.5f, 10, true},
                   {4, 10, 9.5f, true},
                   {0, 11, 10, false},
                   {0, 12.5f, 10, true}}) {
        ASSERT_TRUE(hostsim::setViewZoom(host, hostsim::currentView(host), c.zoom));
        play("AI Mouse Down", 10, 10);
        trail.clear();
        play("AI Mouse Drag", c.x, c.y);
        EXPECT_EQ(trail, (c.runs ? Trail{"before", "lower mouse drag", "after"} : Trail{}))
            << c.zoom << " " << c.x << " " << c.y;
    }
}

} // namespace
