// The public text field over its interface-layer widget and a real edit control: frame and type, alignment codes,
// selections in bytes and in characters, callbacks and their ownership, the factory row, and empty handles.
#include "UiFixture.h"

#include "afxwin.h"

#include "vkccoreLabel.h"
#include "vkccoreTextField.h"
#include "vkccoreTextView.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiLabel.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpuiWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::Point;
using vkc::core::TextField;

// Adds access to the widget beneath a handle, placement in the fixture's window and typing. Fields
// that are not placed are used where no real control is needed.
class TextFieldHandleTest : public UiFixture {
protected:
    // Gives null when the handle's widget is not a text field. The tests use the result unchecked,
    // so they call this on fields built with a position and text.
    static vkc::pui::TextField* platformOf(const TextField& field) {
        return dynamic_cast<vkc::pui::TextField*>(vkc::core::widgetImpl(field));
    }
    // Places the handle's widget in the fixture's window; the handle keeps owning it.
    HWND place(const vkc::core::Widget& handle) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        window()->addWidget(widget);
        return hwndOf(widget);
    }
    // The text goes to the control that has the focus, so a test clicks its field first. Pumping
    // lets the control handle the keys before the test reads the result.
    static void type(const std::string& text) {
        win32sim::typeText(text);
        win32sim::pumpMessages();
    }
};

// The interface-layer frame is 2 larger each way than the public one: 102 by 20 is kept where the
// handle reports 100 by 18.
TEST_F(TextFieldHandleTest, AFieldShowsItsFrameWithoutTheBorderRoom) {
    TextField field(Point(10, 20), "hi", 100);
    EXPECT_TRUE(field.frame() == vkc::core::Rect(10, 20, 100, 18));
    EXPECT_EQ(field.type(), 160);
    EXPECT_EQ(field.text(), "hi");
    const vkc::aip::Rect kept = platformOf(field)->frameInWindow(nullptr);
    EXPECT_DOUBLE_EQ(kept.size.width, 102);
    EXPECT_DOUBLE_EQ(kept.size.height, 20);
}

TEST_F(TextFieldHandleTest, AlignmentCodesMapBothWaysAndUnknownCodesAlignLeft) {
    TextField field(Point(0, 0), "", 80);
    // The public code, the code kept by the interface layer and the public code read back. 30 is
    // stored as 3 and reads as 30, while 40, 2 and -30 fall back to 1 and read as 10. A stored
    // code such as 2 is therefore not accepted as a public one.
    struct Case {
        int32_t given;
        int32_t stored;
        int32_t read;
    } const cases[] = {{20, 2, 20}, {30, 3, 30}, {10, 1, 10}, {40, 1, 10}, {2, 1, 10}, {-30, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        field.setAlignment(c.given);
        EXPECT_EQ(platformOf(field)->alignment(), c.stored);
        EXPECT_EQ(field.alignment(), c.read);
    }
    // Goes past the handle to store a code that setAlignment on the handle cannot produce, which
    // the handle then reads as 0.
    platformOf(field)->setAlignment(7);
    EXPECT_EQ(field.alignment(), 0) << "a code the interface layer does not know";
}

TEST_F(TextFieldHandleTest, ANewAlignmentRemakesAPlacedControlAndKeepsItsText) {
    TextField field(Point(10, 10), "kept", 80);
    const HWND before = place(field);
    ASSERT_NE(before, nullptr);
    // Replaces the constructor's text, so the new control must take over the current text and not
    // the one the field was made with.
    field.setText("typed");
    field.setAlignment(30);
    const HWND after = hwndOf(vkc::core::widgetImpl(field));
    ASSERT_NE(after, nullptr);
    // The old window is destroyed, so a window handle fetched before an alignment change must not
    // be used after it.
    EXPECT_FALSE(IsWindow(before));
    // The low two bits of an edit control's style hold its alignment: 0 is left, 1 is centre and 2
    // is right, so public code 30 means right.
    EXPECT_EQ(GetWindowLongW(after, GWL_STYLE) & 0x3, 0x2);
    EXPECT_EQ(field.text(), "typed");
}

// Each row selects by character in the control, reads the selection in bytes, then goes back the
// other way. In the first row é is character 1 and takes two bytes, so character range 1, 1 reads
// as byte range 1, 2.
TEST_F(TextFieldHandleTest, SelectionsConvertBetweenBytesAndCharacters) {
    TextField field(Point(10, 10), "", 120);
    place(field);
    struct Case {
        const char* name;
        // The unit separator's literal is split in two because a hex escape takes in every hex
        // digit that follows, and b and c are hex digits.
        std::string text;
        int32_t platformStart, platformLength; // selected in the control
        bool selected;
        int32_t byteStart, byteLength; // read back in bytes
    } const cases[] = {
        {"two-byte character", "a\xC3\xA9xyz", 1, 1, true, 1, 2},
        {"whole ASCII text", "hello", 0, 5, true, 0, 5},
        {"unit separator",
         "a\x1F"
         "bc",
         2, 1, true, 2, 1},
        {"caret", "hello", 3, 0, false, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.setText(c.text);
        field.setPlatformSelection(c.platformStart, c.platformLength);
        // A value no selection here can give. In the caret row the call returns false and both
        // variables must still hold it.
        int32_t start = -7;
        int32_t length = -7;
        EXPECT_EQ(field.selection(start, length), c.selected);
        EXPECT_EQ(start, c.byteStart);
        EXPECT_EQ(length, c.byteLength);
        if (!c.selected)
            continue;
        // Removes the selection made above, so that the one read next can come only from the byte
        // call.
        field.setPlatformSelection(0, 0);
        field.setSelection(c.byteStart, c.byteLength);
        ASSERT_TRUE(field.platformSelection(start, length));
        EXPECT_EQ(start, c.platformStart);
        EXPECT_EQ(length, c.platformLength);
    }

    // One end inside the text places a caret there; none leaves the selection alone.
    field.setText("hello");
    // The range runs from 2 to 42 in a text of 5 bytes: the start lies inside and the end does
    // not, so a caret is set at 2. Unlike the byte call, platformSelection returns true for a
    // caret and reports length 0.
    field.setSelection(2, 40);
    int32_t start = -7;
    int32_t length = -7;
    ASSERT_TRUE(field.platformSelection(start, length));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 0);
    field.setPlatformSelection(1, 3);
    // Both ends are past the text here, 9 and 13, and before it in the next call, -9 and -7. The
    // selection of 3 from 1 must survive both.
    field.setSelection(9, 4);
    field.setSelection(-9, 2);
    ASSERT_TRUE(field.platformSelection(start, length));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(length, 3);
}

TEST_F(TextFieldHandleTest, WithoutTheFocusThereIsNoSelection) {
    TextField field(Point(10, 10), "hello", 120);
    TextField other(Point(10, 40), "", 120);
    place(field);
    place(other);
    field.setPlatformSelection(0, 5);
    // The other field takes the focus after the selection was made. Both reads then fail and leave
    // their outputs untouched.
    other.focus();
    int32_t start = -7;
    int32_t length = -7;
    EXPECT_FALSE(field.platformSelection(start, length));
    EXPECT_FALSE(field.selection(start, length));
    EXPECT_EQ(start, -7);
    EXPECT_EQ(length, -7);
}

TEST_F(TextFieldHandleTest, CallbacksAreCopiesTheFieldOwnsAndRunsOnRequest) {
    // Counts the deletions of probes and of their clones, which share it, so it shows who owns
    // which copy.
    auto deleted = std::make_shared<int>(0);
    std::vector<std::string> trail;
    TextField field(Point(10, 10), "", 120);
    {
        // The functions refer to the trail and the field, and the clones outlive this block. That
        // works because both variables are declared outside it.
        const DeletionProbe changing([&] { trail.push_back("changing " + field.lastKeyText()); }, deleted);
        const DeletionProbe changed([&] { trail.push_back("changed " + field.lastKeyText()); }, deleted);
        const DeletionProbe drop([&] { trail.push_back("drop " + field.droppedText()); }, deleted);
        field.setValueChangingCallback(changing);
        field.setValueChangedCallback(changed);
        field.setDropCallback(drop);
        // The field holds a clone, so the pointer it returns differs from the given one, which may
        // go out of scope.
        EXPECT_NE(field.valueChangingCallback(), &changing);
        EXPECT_NE(field.valueChangedCallback(), nullptr);
        EXPECT_NE(field.dropCallback(), nullptr);
    }
    EXPECT_EQ(*deleted, 3) << "only the given ones went";

    // Called directly, the callbacks run without any key, so the key text they record is empty.
    field.valueChanging();
    field.valueChanged();
    platformOf(field)->fireDrop("dropped", vkc::aip::Point(3, 4));
    // The dropped text can be read while the callback runs, as the trail shows, and is empty again
    // once the drop is over.
    EXPECT_EQ(field.droppedText(), "");
    EXPECT_TRUE(field.dropPoint() == Point(0, 0));

    place(field);
    ASSERT_TRUE(click(vkc::core::widgetImpl(field)));
    // The letter runs the changing callback and Enter runs the changed one, which sees the key as
    // a line feed. Enter adds nothing to the text, and the last key is empty again afterwards.
    type("q\r");
    EXPECT_EQ(trail, (std::vector<std::string>{"changing ", "changed ", "drop dropped", "changing q", "changed \n"}));
    EXPECT_EQ(field.lastKeyText(), "");
    EXPECT_EQ(field.text(), "q");

    field.setDroppable(true);
    EXPECT_TRUE(field.isDroppable());
    // Two more deletions bring 3 to 5: the old clone the field gives up and the temporary passed
    // in. The new clone lives on in the field.
    field.setValueChangedCallback(DeletionProbe(nullptr, deleted));
    EXPECT_EQ(*deleted, 5) << "the replaced copy and the temporary";
}

TEST_F(TextFieldHandleTest, BoldItalicAndTheLabelLinkReachTheWidget) {
    TextField field(Point(10, 10), "", 120);
    field.setBold(true);
    field.setItalic(true);
    EXPECT_TRUE(field.isBold());
    EXPECT_TRUE(field.isItalic());
    EXPECT_TRUE(platformOf(field)->isBold());

    vkc::core::Label caption(Point(0, 0), "Name", 40);
    field.setLabel(caption);
    // The label comes back as a new handle that the caller must delete, here through the unique
    // pointer. It shares the caption's container instead of getting a second one for the same
    // widget.
    std::unique_ptr<vkc::core::Label> linked(field.label());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(vkc::core::__widgetContainer(*linked), vkc::core::__widgetContainer(caption)) << "the label's own";
    EXPECT_EQ(linked->text(), "Name");
    vkc::core::Label empty;
    // Setting an empty label handle changes nothing; unlinking takes clearLabel.
    field.setLabel(empty);
    std::unique_ptr<vkc::core::Label> still(field.label());
    ASSERT_NE(still, nullptr) << "an empty label handle unlinked the field";
    EXPECT_TRUE(*still == caption);

    field.clearLabel();
    EXPECT_EQ(field.label(), nullptr);
    // The link is kept on both sides, so clearing it through the field must also clear it on the
    // label's widget.
    EXPECT_EQ(dynamic_cast<vkc::pui::Label*>(vkc::core::widgetImpl(caption))->textField(), nullptr);
}

TEST_F(TextFieldHandleTest, EmptyHandlesAndOtherWidgetsAnswerNothing) {
    // A text view's widget seen through a text field handle of the factory's kind.
    auto bareView = std::make_unique<vkc::pui::TextView>(vkc::aip::Rect(0, 0, 50, 40), "view", true);
    std::unique_ptr<TextField> wrong(vkc::core::__wrapAs<TextField>(bareView.get()));
    EXPECT_EQ(wrong, nullptr);

    auto deleted = std::make_shared<int>(0);
    const DeletionProbe probe(nullptr, deleted);
    // A handle without a widget ignores setters, and its getters return zero, false, null or empty
    // text. Callers need not check for emptiness first.
    TextField field;
    field.setAlignment(30);
    field.setBold(true);
    field.setItalic(true);
    field.setSelection(0, 1);
    field.setPlatformSelection(0, 1);
    field.setValueChangingCallback(probe);
    field.setValueChangedCallback(probe);
    field.setDropCallback(probe);
    field.setDroppable(true);
    field.valueChanging();
    field.valueChanged();
    field.clearLabel();
    int32_t start = -7;
    int32_t length = -7;
    EXPECT_EQ(field.alignment(), 0);
    EXPECT_FALSE(field.isBold());
    EXPECT_FALSE(field.isItalic());
    EXPECT_EQ(field.label(), nullptr);
    EXPECT_FALSE(field.selection(start, length));
    EXPECT_FALSE(field.platformSelection(start, length));
    EXPECT_EQ(start, -7);
    EXPECT_EQ(field.lastKeyText(), "");
    EXPECT_EQ(field.valueChangingCallback(), nullptr);
    EXPECT_EQ(field.valueChangedCallback(), nullptr);
    EXPECT_EQ(field.dropCallback(), nullptr);
    EXPECT_FALSE(field.isDroppable());
    EXPECT_EQ(field.droppedText(), "");
    EXPECT_TRUE(field.dropPoint() == Point(0, 0));
    EXPECT_EQ(field.type(), 0);
    EXPECT_EQ(field.duplicate(), nullptr);
    // The probe counts its clones' deletions too, so a clone made and then dropped by one of the
    // three setters would have raised the count.
    EXPECT_EQ(*deleted, 0) << "nothing was cloned";
}

TEST_F(TextFieldHandleTest, TheFactoryWrapsFieldsAndDuplicatesAreIndependent) {
    TextField field(Point(0, 0), "source", 80);
    // Wrapping a widget that already has a handle finds its container, so both handles are one
    // field and an alignment set through one is read through the other.
    std::unique_ptr<TextField> found(vkc::core::__wrapAs<TextField>(vkc::core::widgetImpl(field)));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(vkc::core::__widgetContainer(*found), vkc::core::__widgetContainer(field));
    found->setAlignment(20);
    EXPECT_EQ(field.alignment(), 20);

    // This widget was made without a handle and belongs to the unique pointer. Its wrapper may
    // change it but must not delete it.
    auto bare = std::make_unique<vkc::pui::TextField>(vkc::aip::Point(0, 0), 40.0, "bare");
    {
        std::unique_ptr<TextField> wrapped(vkc::core::__wrapAs<TextField>(bare.get()));
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(wrapped->text(), "bare");
        wrapped->setBold(true);
    }
    EXPECT_TRUE(bare->isBold()) << "still alive after its wrapper went";

    // Unlike a wrapper, a duplicate has a widget of its own: it takes over the frame, but new text
    // does not reach the source and the two compare as different.
    std::unique_ptr<vkc::core::Widget> copy(field.duplicate());
    auto* copied = dynamic_cast<TextField*>(copy.get());
    ASSERT_NE(copied, nullptr);
    copied->setText("copy");
    EXPECT_EQ(field.text(), "source");
    EXPECT_TRUE(copied->frame() == field.frame());
    EXPECT_FALSE(*copied == field);
}

} // namespace
} // namespace vkctest
