// The public label over its interface-layer label: the alignment and background codes, text colours, picture
// labels, the links read back as handles sharing the linked widget or panel, clicks, and the empty handle.
#include "UiFixture.h"

#include "vkccoreImageIDs.h"
#include "vkccoreLabel.h"
#include "vkccorePanel.h"
#include "vkccoreTextField.h"
#include "vkccoreTextView.h"
#include "vkccore__Callback.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiLabel.h"
#include "vkcpuiPanel.h"
#include "vkcpuiTextField.h"
#include "vkcpuiWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace vkctest {
namespace {

using vkc::core::Color;
using vkc::core::ImageWithRolloverIDs;
using vkc::core::Label;
using vkc::core::Point;
using vkc::core::Rect;
using vkc::core::Size;

// Values set through the public Label are read back both from the handle and from the
// interface-layer label beneath it, which platformLabel reaches by a checked cast. Some tests also
// set a code directly on that lower label to see how the handle reads one it does not know. Text
// fields, labels and panels read back from a link come as new handles that the caller owns, so the
// tests hold them in a unique_ptr and compare what they share. The click test alone places its
// widgets on the window, and it must take them off again before its handles go.
class LabelHandleTest : public UiFixture {
protected:
    // Null when the widget beneath the handle is not a label.
    static vkc::pui::Label* platformLabel(const Label& label) {
        return dynamic_cast<vkc::pui::Label*>(vkc::core::widgetImpl(label));
    }
};

TEST_F(LabelHandleTest, AlignmentCodesMapBothWaysAndUnknownOnesAlignLeft) {
    struct Case {
        int32_t set;
        int32_t platform;
        int32_t read;
    };
    // 20 is stored as 2 and reads back as 20. 40 is not in the table, so it is stored as 1, the
    // code for left, and reads back as 10 rather than 40.
    const Case cases[] = {{10, 1, 10}, {20, 2, 20}, {30, 3, 30}, {40, 1, 10}, {0, 1, 10}, {-20, 1, 10}};
    Label label(Point(0, 0), "Name", 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        label.setAlignment(static_cast<vkc::core::TextAlignment>(c.set));
        EXPECT_EQ(platformLabel(label)->alignment(), c.platform);
        EXPECT_EQ(label.alignment(), c.read);
    }
    // A platform code outside the table reads as none.
    platformLabel(label)->setAlignment(7);
    EXPECT_EQ(label.alignment(), 0);
}

TEST_F(LabelHandleTest, BackgroundCodesOutsideTheTableAreNone) {
    struct Case {
        int32_t set;
        int32_t read;
    };
    // Backgrounds are stored under their public numbers, so one expected value serves both sides;
    // 25 lies between two valid codes and still becomes 0.
    const Case cases[] = {{10, 10}, {20, 20}, {30, 30}, {25, 0}, {-10, 0}, {0, 0}};
    Label label(Point(0, 0), "Name", 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        label.setBackground(static_cast<vkc::core::LabelBackground>(c.set));
        EXPECT_EQ(platformLabel(label)->background(), c.read);
        EXPECT_EQ(label.background(), c.read);
    }
    // Put in below the handle, past the check made on setting, so the handle has to check again on
    // reading.
    platformLabel(label)->setBackground(15);
    EXPECT_EQ(label.background(), 0);
}

TEST_F(LabelHandleTest, ColoursComeBackAsSetAndUnsetTextColoursLeaveTheOutputs) {
    Label label(Point(0, 0), "Name", 80);
    Color light;
    // Marker values: a call that reports no colours must leave them as they are.
    light.r = 0.25;
    Color dark;
    dark.b = 0.75;
    EXPECT_FALSE(label.textColors(light, dark));
    EXPECT_EQ(light.r, 0.25);
    EXPECT_EQ(dark.b, 0.75);

    Color red = Color::red();
    Color black = Color::black();
    label.setTextColors(red, black);
    // The same two colours in reverse order, so that an answer taken from the text colours by
    // mistake would be noticed.
    label.setBackgroundColors(black, red);
    Color gotLight, gotDark;
    ASSERT_TRUE(label.textColors(gotLight, gotDark));
    EXPECT_EQ(gotLight, red);
    EXPECT_EQ(gotDark, black);
    // The outputs still hold red and black from the call above, so both must be overwritten to
    // pass.
    label.backgroundColors(gotLight, gotDark);
    EXPECT_EQ(gotLight, black);
    EXPECT_EQ(gotDark, red);
}

// Picture and caption labels are two kinds that each ignore the other's setters: a picture keeps
// no text, alignment or bold, and a caption keeps no pictures.
TEST_F(LabelHandleTest, APictureLabelFillsItsFrameWithoutRolloverAndIgnoresText) {
    ImageWithRolloverIDs ids(150, 151, 152, 153);
    Label picture(Rect(0, 0, 300, 104), ids);
    ASSERT_NE(platformLabel(picture), nullptr);
    EXPECT_EQ(platformLabel(picture)->frameInWindow().size.width, 300);
    EXPECT_EQ(platformLabel(picture)->frameInWindow().size.height, 104);
    EXPECT_FALSE(picture.hasRolloverBackground());
    // Of the four numbers given, state 10 picks the second, 151, and state 15 the fourth, 153.
    EXPECT_EQ(picture.imageIDs().id(10), 151);
    EXPECT_EQ(picture.imageIDs().id(15), 153);
    picture.setText("x");
    picture.setBold(true);
    EXPECT_EQ(picture.text(), "");
    EXPECT_EQ(picture.alignment(), 0);
    EXPECT_FALSE(picture.isBold());

    picture.setRolloverBackground(true);
    EXPECT_TRUE(picture.hasRolloverBackground());
    // New pictures keep the flag.
    picture.setImageIDs(ImageWithRolloverIDs(160, 161, 162, 163));
    EXPECT_EQ(picture.imageIDs().id(0), 160);
    EXPECT_TRUE(picture.hasRolloverBackground());

    Label caption(Point(0, 0), "Name", 80);
    caption.setImageIDs(ids);
    EXPECT_EQ(caption.imageIDs().id(0), 0) << "a caption label takes no pictures";
    EXPECT_EQ(caption.text(), "Name");
}

TEST_F(LabelHandleTest, LinksReadBackAsHandlesOfTheLinkedThing) {
    vkc::core::TextField a(Point(0, 40), "A", 80);
    // Left empty, with no widget beneath it, for the check near the end that such a handle links
    // nothing.
    vkc::core::TextView b;
    Label first(Point(0, 0), "1", 80);
    Label second(Point(0, 20), "2", 80);

    first.setTextField(a);
    std::unique_ptr<vkc::core::TextField> linked(first.textField());
    ASSERT_NE(linked, nullptr);
    EXPECT_TRUE(*linked == a) << "the handle shares the linked field";

    // A field has one label at a time, so linking it to the second label also takes it from the
    // first, and the field's own way back now leads to the second.
    second.setTextField(a);
    EXPECT_EQ(std::unique_ptr<vkc::core::TextField>(first.textField()), nullptr);
    std::unique_ptr<Label> back(a.label());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(*back == second);

    const vkc::core::ImageIDs icons;
    vkc::core::Panel panel("Content", Size(200, 100), false, false, icons);
    second.setPopupPanel(panel);
    EXPECT_EQ(std::unique_ptr<Label>(a.label()), nullptr) << "a panel link drops the field";
    std::unique_ptr<vkc::core::Panel> popup(second.popupPanel());
    ASSERT_NE(popup, nullptr);
    // Two handles, one panel: the comparison is between the interface-layer panels beneath them.
    EXPECT_EQ(vkc::core::panelImpl(*popup), vkc::core::panelImpl(panel));

    // A handle without a platform widget or panel links nothing.
    second.setTextView(b);
    // The temporary empty panel lives until the call returns. Neither this nor the empty text view
    // may drop the panel linked before.
    second.setPopupPanel(*std::make_unique<vkc::core::Panel>());
    EXPECT_NE(std::unique_ptr<vkc::core::Panel>(second.popupPanel()), nullptr);
    second.clearPopupPanel();
    EXPECT_EQ(std::unique_ptr<vkc::core::Panel>(second.popupPanel()), nullptr);
}

TEST_F(LabelHandleTest, ABareLabelWrapsAsALabelHandle) {
    // The test owns this widget, not a handle, so releasing the wrapping handle must leave it
    // usable.
    auto bare = std::make_unique<vkc::pui::Label>(vkc::aip::Point(0, 0), 50, "Bare");
    std::unique_ptr<Label> handle(vkc::core::__wrapAs<Label>(bare.get()));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->text(), "Bare");
    EXPECT_EQ(handle->type(), vkc::core::kLabelWidgetType);
    handle.reset();
    EXPECT_EQ(bare->text(), "Bare") << "the wrapping handle never owned it";
}

TEST_F(LabelHandleTest, ClickRunsTheCallbackThenSelectsTheLinkedField) {
    vkc::core::TextField field(Point(10, 60), "hello", 100);
    Label label(Point(10, 20), "Name", 100);
    // The selection is read from the field's native control, so the field has to be on a window
    // first.
    window()->addWidget(vkc::core::widgetImpl(field));
    window()->addWidget(vkc::core::widgetImpl(label));
    label.setTextField(field);
    RunCounter clicks;
    label.setClickCallback(CountingCallback(&clicks, &RunCounter::run));
    label.click();
    EXPECT_EQ(clicks.runs, 1);
    // Starts at -1, which no selection gives, so outputs left untouched would fail. "hello" has
    // five characters, hence start 0 and length 5 for the whole text.
    int32_t start = -1, length = -1;
    ASSERT_TRUE(field.platformSelection(start, length));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, 5);
    // The handles are locals that end with the test, while the window would still list their
    // widgets, so these come off first.
    window()->removeWidget(vkc::core::widgetImpl(label));
    window()->removeWidget(vkc::core::widgetImpl(field));
}

TEST_F(LabelHandleTest, AnEmptyHandleAnswersEmptyValues) {
    Label empty;
    Color light;
    light.g = 0.5;
    Color dark;
    empty.setText("x");
    empty.setBackground(vkc::core::kRectLabelBackground);
    EXPECT_EQ(empty.text(), "");
    EXPECT_EQ(empty.alignment(), 0);
    EXPECT_EQ(empty.background(), 0);
    EXPECT_FALSE(empty.textColors(light, dark));
    // Gives no result to test, so the marker in `light` shows that the outputs were left alone.
    empty.backgroundColors(light, dark);
    EXPECT_EQ(light.g, 0.5);
    EXPECT_EQ(empty.textField(), nullptr);
    EXPECT_EQ(empty.textView(), nullptr);
    EXPECT_EQ(empty.popupPanel(), nullptr);
    EXPECT_EQ(empty.clickCallback(), nullptr);
    EXPECT_EQ(empty.dropPoint(), Point(0, 0));
    // Nothing to compare: the call has to return without a widget, a callback or a link to act on.
    empty.click();
}

} // namespace
} // namespace vkctest
