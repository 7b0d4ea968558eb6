// Text dragged between controls and from other applications: the drop target's acceptance of droppable widgets
// and text, the drag-over and drop callbacks with client points, and the one text drag every dragging control runs.
#include "ButtonDoubles.h"
#include "UiFixture.h"
#include "WidgetDouble.h"

#include "vkcaipArtColor.h"
#include "vkcpuiColorWell.h"
#include "vkcpuiCustomWidget.h"
#include "vkcpuiLabel.h"
#include "vkcpuiWinMfcDragDropTarget.h"
#include "vkcpui__WinMfcDragText.h"
#include "win32sim_ole.h"

#include <afxole.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

// Drags simulated OLE data over widgets and checks what the drop target answers, what the widget
// hears and what is left behind. The tests on a test-made target put a DropWidget into the window
// first and attach the target second; the widget then writes its calls and callbacks into the
// fixture's shared trail, with points cut to whole numbers. Drags come in from a foreign data
// object, from direct calls on the target, or from __dragText running its own modal loop. The
// fixture compares global blocks, data objects and registered targets after each test, so a leak
// fails even where the test body looks at nothing but effects.
std::string pointText(const vkc::aip::Point& p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// A widget whose drag-over and drop calls (made whether or not it takes them) and callbacks land in a trail:
// "over? 5,6" for every call, "over 5,6" for the callback, "drop? ..." and "drop <text> 5,6" alike.
class DropWidget : public WidgetDouble {
public:
    // Widget is a virtual base, so the most derived class has to construct it; the Widget
    // arguments given inside WidgetDouble's own constructor do not count here. The type 20 and the
    // frame are therefore named twice and must agree.
    DropWidget(std::vector<std::string>& trail, const vkc::aip::Rect& frame)
        : Widget(20, frame, ""), WidgetDouble(20, frame), trail_(trail) {
        setDroppable(true);
        // The point is read inside the callback, not passed to it, so the trail also proves that
        // dragOverPoint() is readable while the callback runs.
        setDragOverCallback(new RunCallback([this] { trail_.push_back("over " + pointText(dragOverPoint())); }));
        setDropCallback(
            new RunCallback([this] { trail_.push_back("drop " + droppedText() + " " + pointText(dropPoint())); }));
    }
    // Logs before handing on to the base, so "over?" stands ahead of the "over" that the base call
    // may lead to. A lone "over?" would mean that the target called the widget but no callback
    // ran; an empty trail means that the target never asked.
    void fireDragOver(const vkc::aip::Point& point) override {
        trail_.push_back("over? " + pointText(point));
        WidgetDouble::fireDragOver(point);
    }
    void fireDrop(const std::string& text, const vkc::aip::Point& point) override {
        trail_.push_back("drop? " + pointText(point));
        WidgetDouble::fireDrop(text, point);
    }

private:
    std::vector<std::string>& trail_;
};

class DragDropTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Taken after the base set-up, so blocks that are already alive by then belong to the
        // baseline and are not held against the test.
        blocksBefore = win32sim::liveGlobalBlocks();
        win32sim::clearDrags();
    }
    void TearDown() override {
        // The base teardown has to come before the counts, as widgets with drop targets of their
        // own may still be registered until then. A target held in a test's local pointer is
        // already gone at this point.
        UiFixture::TearDown();
        EXPECT_EQ(win32sim::liveDataObjects(), 0u);
        EXPECT_EQ(win32sim::registeredDropTargets(), 0u);
        EXPECT_EQ(win32sim::liveGlobalBlocks(), blocksBefore);
        win32sim::clearDrags();
    }

    // A droppable widget in the window with its target attached.
    DropWidget* droppable(const vkc::aip::Rect& frame, std::unique_ptr<vkc::pui::WinMfcDragDropTarget>& target) {
        // The widget is added before attach(), which refuses a widget without a native control.
        // The caller owns the target through the out parameter and has to keep it for as long as
        // drags should arrive; the returned widget pointer does not own.
        auto* widget = add(std::make_unique<DropWidget>(trail, frame));
        target = std::make_unique<vkc::pui::WinMfcDragDropTarget>();
        EXPECT_TRUE(target->attach(widget));
        return widget;
    }

    size_t blocksBefore = 0;
    std::vector<std::string> trail;
};

TEST_F(DragDropTest, TextFromAnotherApplicationReachesTheDropCallbackAsUtf8WithTheClientPoint) {
    std::unique_ptr<vkc::pui::WinMfcDragDropTarget> target;
    auto* widget = droppable(vkc::aip::Rect(20, 30, 120, 50), target);
    // The point is in the control's client area: the frame starts at 20,30, yet the widget must
    // report 5,6 and not 25,36.
    const auto r = win32sim::dragInto(hwndOf(widget), {5, 6}, {win32sim::unicodeText("Grüße €")});
    EXPECT_EQ(r.enterEffect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(r.overEffect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_TRUE(r.dropCalled);
    EXPECT_EQ(r.effect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    // The umlaut and the sharp s take two bytes each in UTF-8 and the euro sign three, so 7 UTF-16
    // units arrive as 11 bytes. One enter, one over and one drop give a single "over" pair.
    EXPECT_EQ(trail, (std::vector<std::string>{"over? 5,6", "over 5,6", "drop? 5,6", "drop Grüße € 5,6"}));
    // Read and freed: the text is not readable after the callback, and the block is gone (teardown counts it).
    EXPECT_EQ(widget->droppedText(), "");
}

TEST_F(DragDropTest, OnlyDroppableEnabledWidgetsTakeTextAndNothingElse) {
    struct Case {
        const char* name;
        bool droppable, enabled, files;
        bool otherWindow;  // the call names a window that is not the widget's control
        DROPEFFECT effect; // of enter and over
        BOOL dropResult;   // OnDrop called directly
        std::vector<std::string> trail;
        bool dragDrops; // a drag over the widget's own window ends in a drop
    };
    const Case cases[] = {
        {"text",
         true,
         true,
         false,
         false,
         DROPEFFECT_COPY,
         TRUE,
         {"over? 5,6", "over 5,6", "drop? 5,6", "drop Grüße € 5,6"},
         true},
        {"files only", true, true, true, false, DROPEFFECT_NONE, FALSE, {}, false},
        {"not droppable", false, true, false, false, DROPEFFECT_NONE, FALSE, {}, false},
        {"disabled: no-drop, the widget is not called", true, false, false, false, DROPEFFECT_NONE, FALSE, {}, false},
        {"another window", true, true, false, true, DROPEFFECT_NONE, FALSE, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        trail.clear();
        std::unique_ptr<vkc::pui::WinMfcDragDropTarget> target;
        auto* widget = droppable(vkc::aip::Rect(20, 30, 120, 50), target);
        widget->setDroppable(k.droppable);
        widget->setEnabled(k.enabled);
        auto* other = add(std::make_unique<WidgetDouble>(20, vkc::aip::Rect(200, 30, 250, 50)));
        WidgetDouble* over = widget;
        // The target stays attached to the first widget; just the window named in the direct calls
        // changes. The drag further down goes to the widget's own window again, which is why this
        // row has an empty trail but still ends in a drop.
        if (k.otherWindow)
            over = other;
        CWnd* wnd = CWnd::FromHandle(hwndOf(over));
        const win32sim::ClipData offered =
            k.files ? win32sim::fileList({"C:\\a.txt"}) : win32sim::unicodeText("Grüße €");

        COleDataObject data;
        data.Attach(win32sim::foreignDataObject({offered}));
        // The handlers are called directly, so OnDrop runs even after enter and over have answered
        // DROPEFFECT_NONE. It has to refuse by itself and cannot lean on the drag loop to hold it
        // back.
        EXPECT_EQ(target->OnDragEnter(wnd, &data, MK_LBUTTON, CPoint(5, 6)), k.effect);
        EXPECT_EQ(target->OnDragOver(wnd, &data, MK_LBUTTON, CPoint(5, 6)), k.effect);
        EXPECT_EQ(target->OnDrop(wnd, &data, DROPEFFECT_COPY, CPoint(5, 6)), k.dropResult);
        EXPECT_EQ(trail, k.trail);
        // Through the drag's own calls: no drop without a yes.
        trail.clear();
        const auto r = win32sim::dragInto(hwndOf(widget), {5, 6}, {offered});
        EXPECT_EQ(r.dropCalled, k.dragDrops);
        data.Release();
        // The target goes before its widget, so its registration is revoked while the window still
        // exists. Both go in each pass, so the next case starts with one target and one receiver
        // of its own.
        target.reset();
        destroy(other);
        destroy(widget);
    }
}

// No target is attached by hand here: targetFound shows that each of these controls registers one
// itself. It is expected while disabled too, so the refusal comes from the target's answer and not
// from a missing registration.
TEST_F(DragDropTest, EveryDisabledDropTargetShowsNoDropAndTakesNothing) {
    struct Kind {
        const char* name;
        std::function<vkc::pui::Widget*()> make;
    };
    const Kind kinds[] = {
        {"colour well",
         [this] {
             return add(std::make_unique<vkc::pui::ColorWell>(vkc::aip::Rect(20, 30, 60, 30),
                                                              vkc::aip::ArtColor::fromRGB(0, 0, 1)));
         }},
        {"custom widget",
         [this] { return add(std::make_unique<vkc::pui::CustomWidget>(vkc::aip::Rect(20, 30, 60, 30))); }},
        {"label",
         [this] { return add(std::make_unique<vkc::pui::Label>(vkc::aip::Point(20, 30), 80.0, std::string("Drop"))); }},
    };
    for (const Kind& kind : kinds) {
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (enabled ? ", enabled" : ", disabled"));
            vkc::pui::Widget* widget = kind.make();
            // The factories return the common Widget type, and the drop settings belong to another
            // base class, so this is a cast across the hierarchy that needs the runtime check.
            auto* droppable = dynamic_cast<vkc::pui::DroppableWidget*>(widget);
            ASSERT_NE(droppable, nullptr);
            droppable->setDroppable(true);
            // The callback holds a reference to this counter. The widget is destroyed at the end
            // of the same pass, so the callback does not outlive it.
            int overs = 0;
            droppable->setDragOverCallback(new RunCallback([&overs] { ++overs; }));
            widget->setEnabled(enabled);
            const DROPEFFECT answer = enabled ? DROPEFFECT_COPY : DROPEFFECT_NONE;
            const auto r = win32sim::dragInto(hwndOf(widget), {5, 6}, {win32sim::unicodeText("RGB(255,0,0)")});
            EXPECT_TRUE(r.targetFound);
            EXPECT_EQ(r.enterEffect, answer);
            EXPECT_EQ(r.overEffect, answer);
            EXPECT_EQ(r.dropCalled, enabled);
            EXPECT_EQ(r.effect, answer) << "the source is told what was copied";
            EXPECT_EQ(overs, enabled ? 1 : 0);
            destroy(widget);
        }
    }
}

// The block holds the four units of "abcd" and no closing zero. A reader that looks for a
// terminator would run on past the 8 bytes, so the length has to be bounded by the block's size.
TEST_F(DragDropTest, ABlockWithoutATerminatorIsReadNoFurtherThanItsSize) {
    std::unique_ptr<vkc::pui::WinMfcDragDropTarget> target;
    auto* widget = droppable(vkc::aip::Rect(20, 30, 120, 50), target);
    EXPECT_TRUE(win32sim::dragInto(hwndOf(widget), {1, 2}, {win32sim::unicodeUnits(u"abcd")}).dropCalled);
    EXPECT_EQ(trail.back(), "drop abcd 1,2");
}

TEST_F(DragDropTest, AttachingNeedsANativeControlAndTheDroppableFlagCountsAtEveryDrag) {
    vkc::pui::WinMfcDragDropTarget lone;
    EXPECT_FALSE(lone.attach(nullptr));
    DropWidget unplaced(trail, vkc::aip::Rect(0, 0, 10, 10)); // never added: no control
    EXPECT_FALSE(lone.attach(&unplaced));
    // A failed attach leaves no trace: the widget pointer stays null and no window is registered,
    // so the count of 1 further down belongs to the second target alone.
    EXPECT_EQ(lone.widget(), nullptr);
    EXPECT_EQ(win32sim::registeredDropTargets(), 0u);

    std::unique_ptr<vkc::pui::WinMfcDragDropTarget> target;
    auto* widget = droppable(vkc::aip::Rect(20, 30, 120, 50), target);
    EXPECT_EQ(target->widget(), widget);
    EXPECT_EQ(win32sim::registeredDropTargets(), 1u);
    // The flag is changed after attaching and without attaching again. The answer follows it both
    // ways, NONE and then COPY, so it is read during the drag and not remembered from attach().
    widget->setDroppable(false);
    EXPECT_EQ(win32sim::dragInto(hwndOf(widget), {5, 6}, {win32sim::unicodeText("x")}).overEffect,
              static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    widget->setDroppable(true);
    EXPECT_EQ(win32sim::dragInto(hwndOf(widget), {5, 6}, {win32sim::unicodeText("x")}).overEffect,
              static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    target.reset(); // revokes
    EXPECT_EQ(win32sim::registeredDropTargets(), 0u);
}

TEST_F(DragDropTest, TheTextDragCarriesItsTextToTheWidgetUnderTheReleaseAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::string text;
        bool escape;
        DROPEFFECT effect;
        std::vector<std::string> trail;
    };
    const Case cases[] = {
        {"dropped", "Grüße €", false, DROPEFFECT_COPY, {"over? 7,8", "over 7,8", "drop? 7,8", "drop Grüße € 7,8"}},
        {"empty text", "", false, DROPEFFECT_COPY, {"over? 7,8", "over 7,8", "drop? 7,8", "drop  7,8"}},
        {"cancelled with escape", "Grüße €", true, DROPEFFECT_NONE, {"over? 7,8", "over 7,8"}},
    };
    std::unique_ptr<vkc::pui::WinMfcDragDropTarget> target;
    auto* receiver = droppable(vkc::aip::Rect(20, 30, 120, 50), target);
    // The source is a plain double that takes the press; the test calls __dragText itself, so no
    // control's own drag logic is involved.
    auto* source = add(std::make_unique<WidgetDouble>(20, vkc::aip::Rect(200, 30, 280, 50)));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        trail.clear();
        win32sim::clearDrags();
        ASSERT_TRUE(moveTo(source, {5, 5}));
        win32sim::mouseDown();
        win32sim::pumpMessages();
        const HWND to = hwndOf(receiver);
        // __dragText does not return until the drag is over, so the input has to be queued
        // beforehand. The three steps run in order inside its modal loop: enter, move, then
        // release or escape. Entering at 5,6 leaves nothing in the trail, which starts with the
        // 7,8 of the second step.
        win32sim::onModal([to](HWND) {
            POINT p{5, 6};
            ClientToScreen(to, &p);
            win32sim::mouseMove(p); // enters
            return true;
        });
        win32sim::onModal([to](HWND) {
            POINT p{7, 8};
            ClientToScreen(to, &p);
            win32sim::mouseMove(p); // over
            return true;
        });
        const bool escape = k.escape;
        win32sim::onModal([escape](HWND) {
            if (escape)
                win32sim::pressKey(VK_ESCAPE);
            else
                win32sim::mouseUp();
            return true;
        });
        EXPECT_EQ(vkc::pui::__dragText(k.text), k.effect);
        EXPECT_EQ(trail, k.trail);
        const auto records = win32sim::drags();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].formats, (std::vector<CLIPFORMAT>{CF_UNICODETEXT}));
        // Empty text is still a real drag: it offers CF_UNICODETEXT, is dropped with COPY and
        // shows in the trail as "drop  7,8", with nothing between the two spaces.
        EXPECT_EQ(records[0].text, k.text);
        EXPECT_EQ(records[0].allowedEffects, static_cast<DWORD>(DROPEFFECT_COPY));
        // Checked in each pass as well as in the teardown, so a leak is reported under the case
        // that caused it, the cancelled one included.
        EXPECT_EQ(win32sim::liveDataObjects(), 0u);
        EXPECT_EQ(win32sim::liveGlobalBlocks(), blocksBefore);
        // After escape the button is still down. Letting it go here keeps the next pass from
        // starting with a held button.
        win32sim::mouseUp();
        win32sim::pumpMessages();
    }
}

} // namespace
} // namespace vkctest
