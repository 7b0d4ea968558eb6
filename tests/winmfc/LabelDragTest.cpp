// Labels as the source and the target of a text drag: a draggable text label drags its drag data (or its caption)
// with the first move while a button is held, an image label on the press; the drag takes the release, which the
// label hands its owner afterwards; text dragged in from another application reaches a droppable label's
// callbacks in UTF-8 with client points, and everything else is refused. Each label's drop target goes with its
// window, and no drag leaves a data object behind.
#include "MarkResources.h"

#include "vkcpuiLabel.h"
#include "vkcpuiWinMfcDragDropTarget.h"
#include "vkcpui__WinMfcLabelControl.h"
#include "win32sim_ole.h"

#include "afxole.h"

#include <memory>

namespace vkctest {
namespace {

constexpr uint16_t kPicture = 300; // 4 x 4 black

// A label that logs what its target hands it, before its own callbacks run (or decide not to).
class RecordingLabel : public vkc::pui::Label {
public:
    // The widget part is virtual: made here, as the label's own constructors make it.
    RecordingLabel(const vkc::aip::Point& position, double width, const std::string& text)
        : Widget(kLabelType, vkc::aip::Rect(position.x + 1, position.y, width, kTextHeight), text),
          Label(position, width, text) {}
    RecordingLabel(const vkc::aip::Rect& frame, const vkc::pui::ImageIDRecord& ids)
        : Widget(kLabelType, frame, std::string()), Label(frame, ids) {}
    static constexpr int32_t kLabelType = 90;

    void fireDragOver(const vkc::aip::Point& point) override {
        log.push_back("over " + pointText(point));
        Label::fireDragOver(point);
    }
    void fireDrop(const std::string& text, const vkc::aip::Point& point) override {
        log.push_back("drop " + text + " " + pointText(point));
        Label::fireDrop(text, point);
    }
    static std::string pointText(const vkc::aip::Point& p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    std::vector<std::string> log;
};

class LabelDragTest : public ResourceFixture {
protected:
    LabelDragTest()
        : ResourceFixture(false, {{kPicture, pngBytes(4, 4, [](int, int) -> uint32_t { return 0xFF000000; })}}) {}

    void SetUp() override {
        ResourceFixture::SetUp();
        win32sim::clearDrags();
    }
    void TearDown() override {
        ResourceFixture::TearDown();
        // The labels are gone: so are their targets, and no drag left its data behind.
        EXPECT_EQ(win32sim::registeredDropTargets(), 0u);
        EXPECT_EQ(win32sim::liveDataObjects(), 0u);
        win32sim::clearDrags();
    }

    RecordingLabel* addTextLabel(const std::string& text) {
        return add(std::make_unique<RecordingLabel>(vkc::aip::Point(20, 30), 100, text));
    }
    RecordingLabel* addImageLabel() {
        vkc::pui::ImageIDRecord ids;
        ids.ids[0] = ids.ids[5] = kPicture;
        return add(std::make_unique<RecordingLabel>(vkc::aip::Rect(20, 30, 30, 30), ids));
    }

    // Counts the label's clicks and records what its drag-over and drop callbacks could read.
    void watch(RecordingLabel* label) {
        label->setClickCallback(new RunCallback([this] { ++clicks; }));
        label->setDragOverCallback(new RunCallback(
            [this, label] { seen.push_back("over callback " + RecordingLabel::pointText(label->dragOverPoint())); }));
        label->setDropCallback(new RunCallback([this, label] {
            seen.push_back("drop callback " + label->droppedText() + " " +
                           RecordingLabel::pointText(label->dropPoint()));
        }));
    }

    // Releases the button inside the drag loop that the next input starts.
    static void releaseInsideTheDrag() {
        win32sim::onModal([](HWND) {
            win32sim::mouseUp();
            return true;
        });
    }

    static void press() {
        win32sim::mouseDown();
        win32sim::pumpMessages();
    }

    static vkc::pui::WinMfcDragDropTarget* targetOf(vkc::pui::Widget* label) {
        auto* control = dynamic_cast<vkc::pui::__WinMfcLabelControl*>(label->nativeControl());
        return control ? control->dropTarget() : nullptr;
    }

    int clicks = 0;
    std::vector<std::string> seen;
};

TEST_F(LabelDragTest, ADraggableTextLabelDragsWithTheFirstMoveWhileTheButtonIsHeld) {
    struct Case {
        const char* name;
        std::string dragData;
        std::string dragged;
    };
    const Case cases[] = {
        {"no drag data: the caption", "", "Grüße €"},
        {"its drag data", "payload", "payload"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::clearDrags();
        clicks = 0;
        RecordingLabel* label = addTextLabel("Grüße €");
        watch(label);
        label->setDraggable(true);
        label->setDragData(c.dragData);
        ASSERT_TRUE(moveTo(label, POINT{10, 5}));
        press();
        EXPECT_TRUE(win32sim::drags().empty());
        releaseInsideTheDrag();
        ASSERT_TRUE(moveTo(label, POINT{11, 5}));
        const std::vector<win32sim::DragRecord> drags = win32sim::drags();
        ASSERT_EQ(drags.size(), 1u);
        EXPECT_EQ(drags[0].formats, std::vector<CLIPFORMAT>{CF_UNICODETEXT});
        EXPECT_EQ(drags[0].text, c.dragged);
        EXPECT_EQ(drags[0].allowedEffects, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
        EXPECT_EQ(win32sim::modalStepsLeft(), 0u);
        // The drag took the release: the owner got it afterwards, as a drag, and no click ran.
        EXPECT_FALSE(label->isTracking());
        EXPECT_EQ(label->clickOrDragState(), vkc::pui::CustomEventsWidget::kDrag);
        EXPECT_EQ(clicks, 0);
        // With the button up, moves drag nothing.
        ASSERT_TRUE(moveTo(label, POINT{20, 6}));
        ASSERT_TRUE(moveTo(label, POINT{22, 7}));
        EXPECT_EQ(win32sim::drags().size(), 1u);
        destroy(label);
    }
}

TEST_F(LabelDragTest, ALabelThatIsNotDraggableClicksInstead) {
    RecordingLabel* label = addTextLabel("Go");
    watch(label);
    ASSERT_TRUE(moveTo(label, POINT{10, 5}));
    press();
    ASSERT_TRUE(moveTo(label, POINT{14, 5}));
    win32sim::mouseUp();
    win32sim::pumpMessages();
    EXPECT_TRUE(win32sim::drags().empty());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(label->isTracking());
}

TEST_F(LabelDragTest, ADraggableImageLabelDragsOnThePress) {
    RecordingLabel* label = addImageLabel();
    watch(label);
    label->setDraggable(true);
    label->setDragData("image data");
    ASSERT_TRUE(moveTo(label, POINT{10, 10}));
    releaseInsideTheDrag();
    press();
    const std::vector<win32sim::DragRecord> drags = win32sim::drags();
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].text, "image data");
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(moveTo(label, POINT{12, 12}));
    EXPECT_EQ(win32sim::drags().size(), 1u);
}

TEST_F(LabelDragTest, TextDraggedInReachesADroppableLabelInUtf8WithClientPoints) {
    RecordingLabel* label = addTextLabel("Drop here");
    watch(label);
    label->setDroppable(true);
    const win32sim::DragIntoResult result =
        win32sim::dragInto(hwndOf(label), POINT{5, 6}, {win32sim::unicodeText("Grüße €")});
    ASSERT_TRUE(result.targetFound);
    EXPECT_EQ(result.enterEffect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(result.overEffect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_TRUE(result.dropCalled);
    EXPECT_EQ(result.effect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(label->log, (std::vector<std::string>{"over 5,6", "drop Grüße € 5,6"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"over callback 5,6", "drop callback Grüße € 5,6"}));
}

TEST_F(LabelDragTest, ATextBlockWithoutTerminatorIsReadNoFurtherThanItsEnd) {
    RecordingLabel* label = addTextLabel("Drop here");
    watch(label);
    label->setDroppable(true);
    const win32sim::DragIntoResult result =
        win32sim::dragInto(hwndOf(label), POINT{5, 6}, {win32sim::unicodeUnits(u"abcd")});
    EXPECT_TRUE(result.dropCalled);
    EXPECT_EQ(seen.back(), "drop callback abcd 5,6");
}

TEST_F(LabelDragTest, WhatALabelCannotTakeIsRefused) {
    struct Case {
        const char* name;
        bool droppable;
        bool enabled;
        bool text; // else a file list only
        DROPEFFECT over;
        std::vector<std::string> log;
        std::vector<std::string> callbacks;
    };
    const Case cases[] = {
        {"a file list only", true, true, false, DROPEFFECT_NONE, {}, {}},
        {"not droppable", false, true, true, DROPEFFECT_NONE, {}, {}},
        {"disabled: no-drop, the widget is not asked", true, false, true, DROPEFFECT_NONE, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        RecordingLabel* label = addTextLabel("Drop here");
        watch(label);
        label->setDroppable(c.droppable);
        label->setEnabled(c.enabled);
        const win32sim::ClipData data = c.text ? win32sim::unicodeText("Hi") : win32sim::fileList({"/home/user/a.svg"});
        const win32sim::DragIntoResult result = win32sim::dragInto(hwndOf(label), POINT{5, 6}, {data});
        ASSERT_TRUE(result.targetFound);
        EXPECT_EQ(result.enterEffect, c.over);
        EXPECT_EQ(result.overEffect, c.over);
        EXPECT_EQ(result.dropCalled, c.over != DROPEFFECT_NONE);
        EXPECT_EQ(label->log, c.log);
        EXPECT_EQ(seen, c.callbacks);

        // Dropped anyway, the target answers FALSE and the widget hears nothing.
        if (!c.text) {
            COleDataObject object;
            object.Attach(win32sim::foreignDataObject({data}));
            ASSERT_NE(targetOf(label), nullptr);
            EXPECT_FALSE(targetOf(label)->OnDrop(label->nativeControl(), &object, DROPEFFECT_COPY, CPoint(5, 6)));
            EXPECT_TRUE(label->log.empty());
        }
        destroy(label);
    }
}

TEST_F(LabelDragTest, EachLabelRegistersItsWindowAndRevokesItWhenTheWindowGoes) {
    RecordingLabel* text = addTextLabel("One");
    RecordingLabel* image = addImageLabel();
    EXPECT_EQ(win32sim::registeredDropTargets(), 2u);
    ASSERT_NE(targetOf(text), nullptr);
    EXPECT_EQ(targetOf(text)->m_hWnd, hwndOf(text));
    EXPECT_EQ(targetOf(image)->m_hWnd, hwndOf(image));
    destroy(text);
    EXPECT_EQ(win32sim::registeredDropTargets(), 1u);
    destroy(image);
    EXPECT_EQ(win32sim::registeredDropTargets(), 0u);
}

} // namespace
} // namespace vkctest
