// Tools over a test implementation registered like the framework's own, with their neighbours: hit results and
// modal dialog handles.
#include "EventsTestSupport.h"
#include "PluginFixture.h"

#include "HostEvents.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipBaseTool.h"
#include "vkcaipHitData.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreHitData.h"
#include "vkccoreModalDialog.h"
#include "vkccoreTool.h"
#include "vkccore__IntToolData.h"
#include "vkccore__IntWindowContainer.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using vkc::core::Tool;
using vkctest::CallbackCounters;
using vkctest::callsOf;
using vkctest::CountingCallback;

// Checks the tool handles of the core layer by registering a counting implementation and watching
// what reaches it and when it is deleted. A handle forwards calls to the implementation it shares
// with its copies, which two tables record: the core registry and the host layer's table keyed by
// host handle. Deletions, hit tests and deselects are counted in a record outside the
// implementation, so they can be read after it is gone. The number of live hit results is kept in
// the global below, which has to be back at 0 when a test ends.
int gHitsLive = 0;

struct CountingHit : vkc::aip::HitData {
    explicit CountingHit(int tag) : tag(tag) { ++gHitsLive; }
    // Copies must be counted too, since the destructor counts down for each object; without this
    // the total would go negative after a clone.
    CountingHit(const CountingHit& other) : HitData(other), tag(other.tag) { ++gHitsLive; }
    ~CountingHit() override { --gHitsLive; }
    // Goes through the counting copy constructor and keeps the dynamic type, which the tests rely
    // on when they cast a copy back to read its tag.
    HitData* clone() const override { return new CountingHit(*this); }
    int tag;
};

// Kept apart from the tool and referenced by it, so it must outlive the tool: the destructor still
// writes to it.
struct DoubleCounters {
    int deleted = 0;
    int hitCalls = 0;
    int32_t lastRequest = 0;
    uint32_t lastIndex = 0;
    double lastTolerance = 0.0;
    int deselects = 0;
};

class ToolDouble : public vkc::aip::BaseTool {
public:
    explicit ToolDouble(DoubleCounters& counters, const char* name = "Square") : BaseTool(name, 0), c_(counters) {}
    ~ToolDouble() override { ++c_.deleted; }

    // Gives both icon pairs the same start value, so that after a write through the handle the
    // pair that differs is the one that was used.
    void setIcons(int32_t toolKind, vkc::aip::ToolIconIDs ids) {
        kind = toolKind;
        icons_ = ids;
        svgIcons_ = ids;
    }
    // Appends to the first list only; the second stays empty. addPoints(2) on a new tool gives (0,
    // 0) and (1, 2).
    void addPoints(int n) {
        for (int i = 0; i < n; ++i)
            points1_.pushBack(vkc::aip::ArtboardPoint(i, 2.0 * i));
    }
    vkc::aip::ToolIconIDs icons() const { return icons_; }
    vkc::aip::ToolIconIDs svgIcons() const { return svgIcons_; }

    int32_t toolNumber() const override { return 7; }
    bool flagQuery() const override { return true; }
    void onMouseDown() override {}
    void onMouseDrag() override {}
    void onMouseUp() override {}
    // Returns a new object that the calling side has to delete. The index becomes its tag, so a
    // test can tell which call a result came from.
    vkc::aip::HitData* hitTestPoint1(uint32_t index, int32_t request, double tolerance) override {
        ++c_.hitCalls;
        c_.lastIndex = index;
        c_.lastRequest = request;
        c_.lastTolerance = tolerance;
        return new CountingHit(int(index));
    }
    vkc::aip::HitData* hitTestPoint2(uint32_t, int32_t, double) override { return nullptr; }
    // Records the request but does not raise hitCalls, which counts the indexed test on the first
    // list alone.
    vkc::aip::HitData* hitTestPoint(int32_t request, double) override {
        c_.lastRequest = request;
        return nullptr;
    }
    void onTrackCursor() override {}
    void onIncreaseDiameter() override {}
    void onDecreaseDiameter() override {}
    void onEditOptions() override {}
    void onDeselect() override { ++c_.deselects; }
    bool query1() const override { return true; }
    bool query2() const override { return false; }
    bool query3() const override { return true; }
    bool query4() const override { return false; }
    bool query5() const override { return true; }

private:
    DoubleCounters& c_;
};

// Reads how many handles share a dialog's window container.
struct SharedDialog : vkc::core::ModalDialog {
    int32_t shares() const { return container_ ? container_->refCount : 0; }
};

class ToolsTest : public vkctest::PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        host.setCallLogEnabled(true);
    }
    // double_ points at the newest implementation only, so a test with two tools must save the
    // first pointer itself. Registration takes over ownership, and when the host refuses the tool
    // the object is already deleted on return.
    Tool makeTool(const char* name = "Square") {
        double_ = new ToolDouble(counters, name);
        return vkc::core::__registerTool(double_);
    }

    DoubleCounters counters;
    ToolDouble* double_ = nullptr;
};

TEST_F(ToolsTest, ATestToolIsAddedAtTheHostAndRegisteredTwice) {
    Tool tool = makeTool();
    ASSERT_FALSE(tool.isEmpty());
    ASSERT_NE(tool.hostHandle(), nullptr);
    auto tools = hostsim::tools(host);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].name, "Square");
    EXPECT_EQ(tools[0].owner, pluginRef);
    EXPECT_EQ(vkc::core::handleImpl(tool), double_);
    EXPECT_EQ(coreGlobals()->toolRegistry.size(), 1u);
    vkc::aip::BaseTool* listed = nullptr;
    EXPECT_TRUE(hostGlobals()->toolTable.get(tool.hostHandle(), listed));
    EXPECT_EQ(listed, double_);

    // Wrapping the host handle leads back to the registered implementation instead of making a
    // second one. That is why text, flag and point written through one handle are read through the
    // other below.
    Tool wrapped = vkc::core::wrapTool(tool.hostHandle());
    EXPECT_EQ(wrapped, tool);
    EXPECT_EQ(wrapped.toolNumber(), 7);
    EXPECT_EQ(wrapped.flagQuery(), 1);
    EXPECT_EQ(
        (std::vector<bool>{wrapped.query1(), wrapped.query2(), wrapped.query3(), wrapped.query4(), wrapped.query5()}),
        (std::vector<bool>{true, false, true, false, true}));
    wrapped.setTextValue2("zwei");
    EXPECT_EQ(tool.textValue2(), "zwei");
    wrapped.setFlag(true);
    EXPECT_TRUE(tool.flag());
    tool.setPoint(vkc::core::ArtboardPoint(3, 4));
    EXPECT_EQ(wrapped.point().x, 3);
    EXPECT_EQ(wrapped.point().y, 4);
    double_->addPoints(2);
    auto points = tool.points1();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].y, 2.0);
    tool.handleDeselect();
    EXPECT_EQ(counters.deselects, 1);
}

TEST_F(ToolsTest, ToolsTheHostRefusesOrThatAreNotRegisteredAreEmpty) {
    // Must come before makeTool, as the failing entry is needed while the tool is being added. The
    // refusal leaves no trace: the implementation is deleted and both tables stay empty.
    host.failEntry(kHostToolSuiteName, kHostToolSuiteVersion, 0, kHostBadParameterErr);
    Tool refused = makeTool();
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(counters.deleted, 1);
    EXPECT_TRUE(coreGlobals()->toolRegistry.isEmpty());
    EXPECT_TRUE(hostGlobals()->toolTable.isEmpty());

    // Emptied here so that the empty log checked further down proves that none of the calls on an
    // unregistered handle reached the host.
    host.clearCallLog();
    Tool stranger = vkc::core::wrapTool(reinterpret_cast<HostToolHandle>(0x1234));
    EXPECT_TRUE(stranger.isEmpty());
    EXPECT_EQ(stranger.toolNumber(), -2);
    EXPECT_EQ(stranger.hostHandle(), nullptr);
    EXPECT_FALSE(stranger.isSelected());
    EXPECT_EQ(stranger.hitTestPoint(7, 1.0), nullptr);
    EXPECT_EQ(stranger.iconID1(), 0);
    EXPECT_EQ(stranger.point().x, 0);
    EXPECT_EQ(stranger, Tool());
    EXPECT_TRUE(host.callLog().empty());
    EXPECT_EQ(vkc::core::handleImpl(stranger), nullptr);
}

TEST_F(ToolsTest, HitTestsPassConvertedRequestsAndHandBackACopy) {
    Tool tool = makeTool();
    double_->addPoints(3);
    // Three points allow the indexes 0 to 2. Index 3 is turned away before the implementation is
    // asked, hence the count of 0.
    EXPECT_EQ(tool.hitTestPoint1(3, 7, 2.0), nullptr);
    EXPECT_EQ(counters.hitCalls, 0);

    // The request is converted on the way: 0x10023 loses the flag 0x20 and arrives as 0x10003,
    // while index and tolerance arrive unchanged.
    auto hit = tool.hitTestPoint1(2, 0x10023, 2.0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(counters.lastRequest, 0x10003);
    EXPECT_EQ(counters.lastIndex, 2u);
    EXPECT_EQ(counters.lastTolerance, 2.0);
    auto* copy = dynamic_cast<const CountingHit*>(hit->impl());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tag, 2);
    EXPECT_EQ(gHitsLive, 1); // the tool's own result is gone, the copy stays
    hit.reset();
    EXPECT_EQ(gHitsLive, 0);

    // The implementation returns null here, but it has recorded the request, which is enough to
    // see -2 arrive as 0x1001E.
    tool.hitTestPoint(-2, 1.0);
    EXPECT_EQ(counters.lastRequest, 0x1001E);
    EXPECT_EQ(tool.hitTestPoint2(0, 7, 1.0), nullptr); // an empty second list
}

TEST_F(ToolsTest, IconIdentifiersGoThroughThePairOfTheToolsKind) {
    struct Case {
        int32_t kind;
        vkc::aip::ToolIconIDs before;
        bool second;
        int16_t value;
        vkc::aip::ToolIconIDs written;
    };
    // Kind 20 works on the SVG pair and kind 0 on the plain one. In the first case both pairs
    // start as {3, 4}; setting the second identifier to 5 makes the SVG pair {3, 5} and must leave
    // the plain pair at {3, 4}.
    const Case cases[] = {{20, {3, 4}, true, 5, {3, 5}}, {0, {1, 2}, false, 9, {9, 2}}};
    for (const Case& c : cases) {
        Tool tool = makeTool();
        double_->setIcons(c.kind, c.before);
        EXPECT_EQ(tool.kind(), c.kind);
        if (c.second)
            tool.setIconID2(c.value);
        else
            tool.setIconID1(c.value);
        vkc::aip::ToolIconIDs used = c.kind == 20 ? double_->svgIcons() : double_->icons();
        vkc::aip::ToolIconIDs other = c.kind == 20 ? double_->icons() : double_->svgIcons();
        EXPECT_EQ(used.first, c.written.first) << c.kind;
        EXPECT_EQ(used.second, c.written.second) << c.kind;
        EXPECT_EQ(other.first, c.before.first) << c.kind;
        EXPECT_EQ(other.second, c.before.second) << c.kind;
        EXPECT_EQ(tool.iconID1(), c.written.first);
        EXPECT_EQ(tool.iconID2(), c.written.second);
        tool.destroy();
    }
}

TEST_F(ToolsTest, SelectionAndOptionsGoThroughTheToolSuite) {
    Tool tool = makeTool("A");
    // Saved because the next makeTool overwrites double_.
    ToolDouble* first = double_;
    Tool other = makeTool("B");
    EXPECT_FALSE(tool.isSelected());
    tool.select();
    EXPECT_EQ(callsOf(host, kHostToolSuiteName, 7), 1);
    EXPECT_TRUE(tool.isSelected());
    other.select();
    EXPECT_FALSE(tool.isSelected());
    tool.select();
    // The tool was selected just before, so the false below shows that a failed query is reported
    // as not selected.
    host.failEntry(kHostToolSuiteName, kHostToolSuiteVersion, 6, kHostBadParameterErr);
    EXPECT_FALSE(tool.isSelected());

    tool.setHostOptions(true);
    EXPECT_EQ(hostsim::tools(host)[0].options, 1);
    tool.setHostOptions(false);
    EXPECT_EQ(hostsim::tools(host)[0].options, 0);
    EXPECT_EQ(callsOf(host, kHostToolSuiteName, 4), 2);
    // Selecting, querying and setting options all use this suite, yet it is acquired only once and
    // then kept.
    EXPECT_EQ(host.acquisitionCount(pluginRef, kHostToolSuiteName, kHostToolSuiteVersion), 1);
    EXPECT_EQ(vkc::core::handleImpl(tool), first);
}

TEST_F(ToolsTest, CallbacksAndDialogsAreOwnedByTheToolUntilDestroy) {
    CallbackCounters first, second;
    // Declared outside the block so that their share counts can be read while the tool's
    // references come and go.
    SharedDialog d, e;
    {
        Tool tool = makeTool();
        Tool sharer = tool;
        tool.setSelectCallback(CountingCallback(first));
        // Replacing a callback deletes the earlier one at once; live drops to 0 for the first and
        // is 1 for the second.
        tool.setSelectCallback(CountingCallback(second));
        EXPECT_EQ(first.live, 0);
        EXPECT_EQ(second.live, 1);
        tool.setToolCallback7(CountingCallback(second));
        sharer.toolCallback7()->execute();
        EXPECT_EQ(second.runs, 1);

        tool.setDialog1(d);
        // One share is d's own and one the tool's. Setting another dialog in the same slot gives
        // the tool's share back, so d returns to 1 and e rises to 2.
        EXPECT_EQ(d.shares(), 2);
        EXPECT_EQ(*tool.dialog1(), d);
        tool.setDialog1(e);
        EXPECT_EQ(d.shares(), 1);
        EXPECT_EQ(e.shares(), 2);

        // Makes the tool the current one, so that the destroy below also has to clear the
        // plug-in's pointer to it.
        vkc::aip::BasePlugin::instance()->setCurrentTool(double_);
        // Read before destroy, because an emptied handle no longer gives a host handle.
        HostToolHandle handle = tool.hostHandle();
        // Destroying through one handle empties its copies as well. The callbacks in both slots
        // are deleted and the dialog's share is returned, although the other handle is still in
        // scope.
        sharer.destroy();
        EXPECT_EQ(counters.deleted, 1);
        EXPECT_TRUE(tool.isEmpty());
        EXPECT_TRUE(sharer.isEmpty());
        EXPECT_EQ(second.live, 0);
        EXPECT_EQ(e.shares(), 1);
        EXPECT_EQ(vkc::aip::BasePlugin::instance()->currentTool(), nullptr);
        EXPECT_TRUE(hostGlobals()->toolTable.isEmpty());
        EXPECT_TRUE(coreGlobals()->toolRegistry.isEmpty());
        EXPECT_EQ(hostsim::tools(host).size(), 1u); // the host keeps its tool
        EXPECT_TRUE(vkc::core::wrapTool(handle).isEmpty());
        // A second destroy on an emptied handle does nothing; the count checked after the block
        // stays at 1 even once both handles have gone out of scope.
        sharer.destroy();
    }
    EXPECT_EQ(counters.deleted, 1);

    // The last release deletes the implementation, as destroy does.
    {
        Tool tool = makeTool();
        tool.setSelectCallback(CountingCallback(first));
    }
    EXPECT_EQ(counters.deleted, 2);
    EXPECT_EQ(first.live, 0);
    EXPECT_TRUE(hostGlobals()->toolTable.isEmpty());
}

TEST_F(ToolsTest, ShutdownDestroysEveryRegisteredToolOnce) {
    Tool a = makeTool("A");
    Tool b = makeTool("B");
    Tool sharer = b;
    vkc::aip::BasePlugin::instance()->setCurrentTool(double_);
    // Deletes the implementations while handles still exist. Those handles turn empty instead of
    // pointing at deleted objects, so the later destroy and the repeated shutdown leave the count
    // at 2.
    vkc::core::__destroyRegisteredTools();
    EXPECT_EQ(counters.deleted, 2);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_TRUE(sharer.isEmpty());
    EXPECT_TRUE(hostGlobals()->toolTable.isEmpty());
    EXPECT_TRUE(coreGlobals()->toolRegistry.isEmpty());
    EXPECT_EQ(vkc::aip::BasePlugin::instance()->currentTool(), nullptr);
    b.destroy();
    vkc::core::__destroyRegisteredTools();
    EXPECT_EQ(counters.deleted, 2);
}

TEST_F(ToolsTest, DialogHandlesShareTheirContainer) {
    vkc::core::ModalDialog a, b;
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a, b); // no data in either
    SharedDialog c;
    {
        // Shares are traced from 1 for c itself: the copy makes 2, assigning to a makes 3, and the
        // end of the block takes the copy's share away and leaves 2.
        vkc::core::ModalDialog copy(c);
        EXPECT_EQ(c.shares(), 2);
        a = copy;
        EXPECT_EQ(c.shares(), 3);
        // Assigning a handle to itself must leave the count as it is, neither adding a share nor
        // giving one up.
        a = std::as_const(a);
        EXPECT_EQ(c.shares(), 3);
    }
    EXPECT_EQ(c.shares(), 2);
    EXPECT_TRUE(coreGlobals()->windowRegistry.isEmpty());
}

TEST_F(ToolsTest, HitResultsOwnTheirCopy) {
    CountingHit source(5);
    {
        vkc::core::HitData hit = vkc::core::wrapHitData(source);
        vkc::core::HitData copy = hit;
        // The three are the source, the clone in hit and a second clone in copy. Unlike tools and
        // dialogs, hit results are not shared between handles, so after the block only the source
        // is left.
        EXPECT_EQ(gHitsLive, 3);
        EXPECT_NE(copy.impl(), hit.impl());
        EXPECT_EQ(dynamic_cast<const CountingHit*>(copy.impl())->tag, 5);
    }
    EXPECT_EQ(gHitsLive, 1);
}

} // namespace
