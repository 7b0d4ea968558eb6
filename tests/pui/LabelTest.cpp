// The platform label: its frames, what a picture label ignores, the rollover flag a caption label takes, its copies,
// the one-link rule between labels, fields, views and panels, and a click that selects a linked field's or view's
// whole text after the click callback.
#include "UiFixture.h"

#include "vkccoreImageIDs.h"
#include "vkcpuiLabel.h"
#include "vkcpuiPanel.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpuiWindow.h"

#include <memory>
#include <string>

namespace vkctest {
namespace {

using vkc::aip::Point;
using vkc::aip::Rect;
using vkc::aip::Size;
using vkc::pui::ImageIDRecord;
using vkc::pui::Label;
using vkc::pui::SVGIDRecord;

// std::to_string gives six decimals for a floating-point value, so an expected frame can be
// written as one literal such as "(10.000000, 20.000000, ...)", and a mismatch prints all four
// numbers at once.
std::string text(const Rect& rect) {
    return "(" + std::to_string(rect.origin.x) + ", " + std::to_string(rect.origin.y) + ", " +
           std::to_string(rect.size.width) + ", " + std::to_string(rect.size.height) + ")";
}

// Fills two slots only: pictures(150) has 150 at index 0 and 151 at index 5, and the other slots
// keep what the record starts with. The sum is an int, hence the cast back to 16 bits.
ImageIDRecord pictures(uint16_t first, bool rollover = false) {
    ImageIDRecord record;
    record.ids[0] = first;
    record.ids[5] = static_cast<uint16_t>(first + 1);
    record.rolloverBackground = rollover;
    return record;
}

class LabelTest : public UiFixture {};

TEST_F(LabelTest, ACaptionSitsOneRightOfItsPointAndAPictureFillsItsFrame) {
    struct Case {
        const char* name;
        std::unique_ptr<Label> label;
        // What frameInWindow() must return, and the size the native control must get. A caption
        // made at x 10 with width 100 is kept at x 11 and has height 14, which its constructor was
        // not given; frame() still answers x 10.
        Rect kept;
        const char* reported; // null: not checked
    };
    Case cases[] = {
        {"caption", std::make_unique<Label>(Point(10, 20), 100, "Name"), Rect(11, 20, 100, 14),
         "(10.000000, 20.000000, 100.000000, 14.000000)"},
        {"picture", std::make_unique<Label>(Rect(0, 0, 300, 104), pictures(150)), Rect(0, 0, 300, 104), nullptr},
    };
    // Not const, because the loop moves the label out of its case.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(c.label->frameInWindow()), text(c.kept));
        if (c.reported) {
            EXPECT_EQ(text(c.label->frame()), c.reported);
        }
        // The frames are checked before this line, since c.label must not be used once it is moved
        // from; from here on the label is reached through placed.
        Label* placed = add(std::move(c.label));
        RECT control{};
        GetWindowRect(hwndOf(placed), &control);
        // GetWindowRect answers in screen coordinates, so only the differences of its edges can be
        // compared with the kept frame.
        EXPECT_EQ(control.right - control.left, static_cast<LONG>(c.kept.size.width));
        EXPECT_EQ(control.bottom - control.top, static_cast<LONG>(c.kept.size.height));
    }
}

TEST_F(LabelTest, APictureLabelIgnoresTextAndTextStyle) {
    Label picture(Rect(0, 0, 40, 40), pictures(150));
    picture.setText("x");
    picture.setBold(true);
    picture.setItalic(true);
    picture.setAlignment(2);
    // Each value passed to a setter above differs from the one expected here, so a setter that
    // took effect would show.
    EXPECT_EQ(picture.text(), "");
    EXPECT_EQ(picture.alignment(), 0);
    EXPECT_FALSE(picture.isBold());
    EXPECT_FALSE(picture.isItalic());

    // Setters that the picture label ignored do work on a caption, so it is the label's kind that
    // makes the difference.
    Label caption(Point(0, 0), 40, "a");
    caption.setText("x");
    caption.setBold(true);
    caption.setAlignment(3);
    EXPECT_EQ(caption.text(), "x");
    EXPECT_TRUE(caption.isBold());
    EXPECT_EQ(caption.alignment(), 3);
}

// A label keeps its kind: new pictures reach only a label of that kind; any other takes just the rollover flag.
TEST_F(LabelTest, PicturesReachOnlyALabelOfTheirKind) {
    // The ids are non-zero, so that taking the whole record and taking just its flag are different
    // outcomes.
    SVGIDRecord svg;
    svg.ids = {7, 8, 0, 0};
    svg.rolloverBackground = true;
    struct Case {
        const char* name;
        std::unique_ptr<Label> label;
        bool takesPng;
    };
    Case cases[] = {
        {"caption", std::make_unique<Label>(Point(0, 0), 40, "a"), false},
        {"PNG picture", std::make_unique<Label>(Rect(0, 0, 40, 40), pictures(150)), true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the label's record is about to change: afterwards the caption must still
        // have these ids, while the PNG label must have 300 and 301.
        const ImageIDRecord pngBefore = c.label->imageIDs();
        c.label->setImageIDs(pictures(300, true));
        EXPECT_EQ(c.label->imageIDs().ids, c.takesPng ? pictures(300).ids : pngBefore.ids);
        EXPECT_TRUE(c.label->imageIDs().rolloverBackground);
        // A caption takes the flag into both of its records, so its SVG record reads true as well.
        // The PNG label puts the flag into its PNG record along with the ids, and its SVG record
        // stays false.
        EXPECT_EQ(c.label->svgIDs().rolloverBackground, !c.takesPng) << "new pictures leave the other record";
        EXPECT_EQ(c.label->hasPNGImages(), c.takesPng);

        c.label->setSVGIDs(svg);
        EXPECT_FALSE(c.label->hasSVGImages()) << "neither label has SVG pictures to replace";
        SVGIDRecord off;
        // Clearing goes the same way as setting: neither label is of the SVG kind, so both take
        // only the flag, now off, into both records. For the PNG label this undoes the flag that
        // came with pictures(300, true).
        c.label->setSVGIDs(off);
        EXPECT_FALSE(c.label->svgIDs().rolloverBackground);
        EXPECT_FALSE(c.label->imageIDs().rolloverBackground);
    }
}

TEST_F(LabelTest, ACopyHasTheLooksAndCallbacksButNoLinksDragOrDrop) {
    // The counter and the panel are declared before the label, so they are destroyed after it and
    // are never left behind by the callback and the link that point to them.
    RunCounter clicks;
    const vkc::core::ImageIDs icons;
    vkc::pui::Panel content("Content", Size(50, 50), false, false, &icons);
    Label label(Point(10, 20), 100, "Name");
    label.setBackground(Label::kRoundedBackground);
    label.setTextColors(vkc::aip::Color(1, 0, 0, 1), vkc::aip::Color(0, 1, 0, 1));
    label.setClickCallback(new CountingCallback(&clicks, &RunCounter::run));
    label.setDraggable(true);
    label.setDroppable(true);
    label.setPopupPanel(&content);

    // clone() hands over a new widget through a base pointer. The cast shows that it is a Label,
    // and the unique_ptr takes ownership.
    std::unique_ptr<Label> copy(dynamic_cast<Label*>(label.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(text(copy->frame()), text(label.frame()));
    EXPECT_EQ(copy->text(), "Name");
    EXPECT_EQ(copy->background(), Label::kRoundedBackground);
    vkc::aip::Color light, dark;
    EXPECT_TRUE(copy->textColors(light, dark));
    // Red is 1 only in the first colour given to setTextColors(), so this also shows that the copy
    // did not swap light and dark.
    EXPECT_EQ(light.r, 1.0);
    EXPECT_EQ(copy->popupPanel(), nullptr);
    EXPECT_EQ(copy->popup(), nullptr);
    EXPECT_FALSE(copy->isDraggable());
    EXPECT_FALSE(copy->isDroppable());
    ASSERT_NE(copy->clickCallback(), nullptr);
    // The copy must have a callback object of its own, so that either label can go without taking
    // the other's callback along. Both objects still point to the same counter, and as the
    // original is not clicked, the one run counted below comes from the copy.
    EXPECT_NE(copy->clickCallback(), label.clickCallback());
    copy->fireClick();
    EXPECT_EQ(clicks.runs, 1);
}

TEST_F(LabelTest, TextColoursUnsetLeaveTheOutputsUntouched) {
    Label label(Point(0, 0), 40, "a");
    // The channels start with different values, so a call that wrote some other colour to either
    // output would change the 0.2 or the 0.6 read back below.
    vkc::aip::Color light(0.1, 0.2, 0.3, 1), dark(0.4, 0.5, 0.6, 1);
    EXPECT_FALSE(label.textColors(light, dark));
    EXPECT_EQ(light.g, 0.2);
    EXPECT_EQ(dark.b, 0.6);
}

// A label links one of a field, a view and a panel; a field or view links one label.
TEST_F(LabelTest, EachLinkReplacesTheOthersOnBothSides) {
    const vkc::core::ImageIDs icons;
    vkc::pui::Panel content("Content", Size(50, 50), false, false, &icons);
    // These widgets are not placed in a window, as the links need no native control. The labels
    // are declared last and so are destroyed first, while the field, view and panel they can link
    // to still exist.
    vkc::pui::TextField field(Point(0, 0), 80, "A");
    vkc::pui::TextView view(Rect(0, 30, 80, 40), "B", true);
    Label first(Point(0, 80), 50, "1");
    Label second(Point(0, 100), 50, "2");

    first.setTextField(&field);
    first.setTextView(&view);
    EXPECT_EQ(field.label(), nullptr) << "a view link drops the field";
    EXPECT_EQ(first.textField(), nullptr);
    EXPECT_EQ(first.textView(), &view);
    EXPECT_EQ(view.label(), &first);

    // The first label now holds the view. Taking the field makes it drop the view, and the second
    // label then takes the field from it, so the first ends with no link at all.
    first.setTextField(&field);
    second.setTextField(&field);
    EXPECT_EQ(first.textField(), nullptr) << "the field's first label lets go";
    EXPECT_EQ(second.textField(), &field);
    EXPECT_EQ(field.label(), &second);
    EXPECT_EQ(view.label(), nullptr) << "linking the field dropped the view";

    // The second label holds the field here, so a panel link has to clear both sides: the label's
    // pointer to the field and the field's pointer to the label.
    second.setPopupPanel(&content);
    EXPECT_EQ(field.label(), nullptr);
    EXPECT_EQ(second.textField(), nullptr);
    EXPECT_EQ(second.popupPanel(), &content);

    second.setTextView(&view);
    EXPECT_EQ(second.popupPanel(), nullptr) << "a view link drops the panel";
    EXPECT_EQ(view.label(), &second);
    // A null link only breaks the existing one, again on both sides.
    second.setTextView(nullptr);
    EXPECT_EQ(view.label(), nullptr);
    EXPECT_EQ(second.textView(), nullptr);
}

// The click callback runs first, before the focus moves; then the whole text is selected in the control's
// characters, however many bytes its UTF-8 form takes.
TEST_F(LabelTest, AClickSelectsTheLinkedFieldsOrViewsWholeText) {
    struct Case {
        const char* name;
        bool view;
        std::string text;
        // The expected selection length. The bytes C3 A9 are one character, so the six bytes of
        // that text give 5; the line break in the view counts as two, so 3 + 2 + 3 gives 8.
        int32_t length;
    };
    const Case cases[] = {
        {"field", false, "hello", 5},
        {"field with a two-byte character", false, "h\xC3\xA9llo", 5},
        {"view", true, "one\r\ntwo", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::Widget* target = nullptr;
        if (c.view)
            target = add(std::make_unique<vkc::pui::TextView>(Rect(10, 60, 120, 60), c.text, true));
        else
            target = add(std::make_unique<vkc::pui::TextField>(Point(10, 60), 120, c.text));
        Label* label = add(std::make_unique<Label>(Point(10, 20), 100, "Name"));
        if (c.view)
            label->setTextView(dynamic_cast<vkc::pui::TextView*>(target));
        else
            label->setTextField(dynamic_cast<vkc::pui::TextField*>(target));

        // Starts as true, so a callback that never runs fails the check after the click.
        bool focusedDuringCallback = true;
        // The callback calls a method on an object, so the probe carries pointers to the widget it
        // reads and the flag it writes. The label that points to the probe is destroyed at the end
        // of the pass, while the probe still exists.
        struct Probe {
            vkc::pui::Widget* target;
            bool* focused;
            void run() { *focused = target->hasFocus(); }
        } probe{target, &focusedDuringCallback};
        label->setClickCallback(new vkc::core::__Callback<Probe>(&probe, &Probe::run));

        ASSERT_TRUE(click(label));
        EXPECT_FALSE(focusedDuringCallback) << "the callback runs before the focus moves";
        EXPECT_TRUE(target->hasFocus());
        // No real selection starts at -1, so outputs left unwritten would fail the checks.
        int32_t start = -1, length = -1;
        const bool selected = c.view ? dynamic_cast<vkc::pui::TextView*>(target)->selection(start, length)
                                     : dynamic_cast<vkc::pui::TextField*>(target)->selection(start, length);
        ASSERT_TRUE(selected);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(length, c.length);

        // A disabled label runs no callback and moves nothing.
        target->unfocus();
        label->setEnabled(false);
        // The focus was taken away just before, so a click that still moved it would be seen.
        label->fireClick();
        EXPECT_FALSE(target->hasFocus());
        // The label goes before the field or view it links to. Both have to leave the window,
        // because the next case places its own at the same points.
        destroy(label);
        destroy(target);
    }
}

} // namespace
} // namespace vkctest
