// Text fields and text views on real edit controls: frames and styles, what typing, Enter and the focus leaving
// report, the last key, the selection, line breaks, copies and the link to a label.
#include "UiFixture.h"

#include "vkccoreCallback.h"
#include "vkcpuiLabel.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpuiWindow.h"
#include "win32sim.h"
#include "win32sim_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vkc::aip::Point;
using vkc::aip::Rect;
using vkc::pui::Label;
using vkc::pui::TextField;
using vkc::pui::TextView;

// Adapts a lambda to the callback interface. A clone copies the function with its captures, so it
// writes to the same trail and asks the same field as the original; whatever is captured must
// outlive every clone.
class Step : public vkc::core::Callback {
public:
    explicit Step(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    Callback* clone() const override { return new Step(body_); }

private:
    std::function<void()> body_;
};

std::wstring windowText(HWND hwnd) {
    // One character more than the length leaves room for the terminator, which the returned count
    // leaves out: "hello" takes a buffer of 6 and is cut back to 5.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void expectRect(const Rect& rect, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(rect.origin.x, x);
    EXPECT_DOUBLE_EQ(rect.origin.y, y);
    EXPECT_DOUBLE_EQ(rect.size.width, w);
    EXPECT_DOUBLE_EQ(rect.size.height, h);
}

class TextFieldTest : public vkctest::UiFixture {
protected:
    // A field whose callbacks write what they saw to the trail.
    TextField* addField(const std::string& text, double y = 20) {
        auto* field = add(std::make_unique<TextField>(Point(10, y), 100, text));
        watch(field);
        return field;
    }
    // Each entry holds the event, the last key and, for "changed", the text. Without a key the
    // entry keeps both spaces, as in "changed  source".
    void watch(TextField* field) {
        field->setValueChangingCallback(
            new Step([this, field] { trail.push_back("changing " + field->lastKeyText()); }));
        field->setValueChangedCallback(
            new Step([this, field] { trail.push_back("changed " + field->lastKeyText() + " " + field->text()); }));
    }
    // The simulated input only reaches the control when the messages are pumped, so both happen
    // before the caller checks anything.
    static void type(const std::string& text) {
        win32sim::typeText(text);
        win32sim::pumpMessages();
    }
    static void press(int key) {
        win32sim::pressKey(key);
        win32sim::pumpMessages();
    }

    std::vector<std::string> trail;
};

TEST_F(TextFieldTest, AFieldIsTwoWiderThanItsFrameAndGrowsOnceInDialogs) {
    // The frame stays 100 by 18 as laid out, while the rectangle in the window is two larger each
    // way. It can be asked for without a window.
    TextField unplaced(Point(10, 20), 100, "x");
    expectRect(unplaced.frameInWindow(nullptr), 10, 20, 102, 20);
    expectRect(unplaced.frame(), 10, 20, 100, 18);

    // Window types 2 and 4 add three to the height, from 20 to 23; types 1 and -1 add nothing.
    struct Case {
        int windowType;
        double height;
    } const cases[] = {{1, 20}, {2, 23}, {4, 23}, {-1, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowType);
        makeWindow(c.windowType);
        TextField* field = add(std::make_unique<TextField>(Point(10, 20), 100, "x"));
        EXPECT_DOUBLE_EQ(field->frameInWindow().size.height, c.height);
        // A new alignment makes the control anew, twice.
        field->setAlignment(2);
        // If the growth were applied each time a control is made, the height would go from 23 to
        // 26 and then 29. The second change of alignment brings such a build-up to light.
        field->setAlignment(3);
        ASSERT_NE(hwndOf(field), nullptr);
        EXPECT_DOUBLE_EQ(field->frameInWindow().size.height, c.height);
        RECT rect{};
        GetWindowRect(hwndOf(field), &rect);
        EXPECT_EQ(rect.bottom - rect.top, static_cast<LONG>(c.height));
    }
}

TEST_F(TextFieldTest, ControlsAreMadeInTheStyleOfTheirAlignmentAndState) {
    // Within each kind the styles differ in few bits: alignments 1, 2 and 3 add 0, 1 and 2, and a
    // view that is not editable adds 0x800. The last row combines both: 0x50211004 + 0x800 + 2 =
    // 0x50211806.
    struct Case {
        const char* name;
        bool view;
        bool editable;
        int32_t alignment;
        DWORD style;
    } const cases[] = {
        {"field left", false, true, 1, 0x50010080},           {"field centred", false, true, 2, 0x50010081},
        {"field right", false, true, 3, 0x50010082},          {"view", true, true, 1, 0x50211004},
        {"read-only view", true, false, 1, 0x50211804},       {"centred view", true, true, 2, 0x50211005},
        {"right read-only view", true, false, 3, 0x50211806},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<vkc::pui::Widget> widget;
        if (c.view) {
            auto view = std::make_unique<TextView>(Rect(10, 10, 100, 60), "text", c.editable);
            // The alignment is set before the widget is placed, so this checks the style of the
            // first control made, not of a later replacement.
            view->setAlignment(c.alignment);
            widget = std::move(view);
        } else {
            auto field = std::make_unique<TextField>(Point(10, 10), 100, "text");
            field->setAlignment(c.alignment);
            widget = std::move(field);
        }
        vkc::pui::Widget* placed = add(std::move(widget));
        ASSERT_NE(hwndOf(placed), nullptr);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwndOf(placed), GWL_STYLE)), c.style);
        // All cases use the same spot in the window, so each widget is removed before the next one
        // is placed.
        destroy(placed);
    }
}

TEST_F(TextFieldTest, TheTextAControlIsMadeWithRunsNoCallback) {
    TextField* field = addField("hello");
    auto view = std::make_unique<TextView>(Rect(10, 60, 100, 60), "one\ntwo", true);
    // Set before the view is placed, so an event raised while its control is made and filled would
    // show in the trail. The field is watched only once it is placed, and setText below covers it.
    view->setValueChangingCallback(new Step([this] { trail.push_back("view changing"); }));
    TextView* placed = add(std::move(view));
    EXPECT_EQ(windowText(hwndOf(field)), L"hello");
    EXPECT_EQ(windowText(hwndOf(placed)), L"one\r\ntwo");
    field->setText("other");
    // The streamed message is evaluated only when the check fails, and then the trail has a first
    // entry.
    EXPECT_TRUE(trail.empty()) << trail.front();
}

// Each value event reports the key that caused it and forgets it afterwards.
TEST_F(TextFieldTest, TypingEnterAndLeavingReportTheLastKeyOnce) {
    TextField* field = addField("");
    TextField* other = addField("", 60);
    ASSERT_TRUE(click(field));
    win32sim::setModifiers(win32sim::Shift);
    type("a");
    win32sim::setModifiers(win32sim::NoModifiers);
    EXPECT_EQ(trail, (std::vector<std::string>{"changing a"}));
    EXPECT_EQ(field->lastKeyText(), "");
    EXPECT_EQ(field->lastKeyModifiers(), 0);

    // Enter reports "changed" with a line feed as its key and the text "a"; the control's text
    // gains no character.
    press(VK_RETURN);
    EXPECT_EQ(field->text(), "a") << "Enter reached the text";
    // The text is now "ab". Left puts the caret between the letters and reports nothing, Delete
    // removes "b" with an empty key, and Backspace removes "a" with key "\b".
    type("b");
    // Delete types no character; Backspace types character 8.
    press(VK_LEFT);
    press(VK_DELETE);
    press(VK_BACK);
    // Clicking the other field takes the focus away, which reports "changed" once more. Both the
    // key and the text are empty by now, hence the entry of two spaces after the word.
    ASSERT_TRUE(click(other));
    EXPECT_EQ(trail, (std::vector<std::string>{"changing a", "changed \n a", "changing b", "changing ", "changing \b",
                                               "changed  "}));
    EXPECT_EQ(field->text(), "");
}

// While one value callback runs, the other does not start, whatever the first one does to the field.
TEST_F(TextFieldTest, NeitherValueCallbackStartsWhileTheOtherRuns) {
    TextField* field = addField("x");
    // Replaces the callback set by addField. It tries three ways to start the other one: setting
    // the text, a character sent straight to the control, and a direct call. SendMessageW returns
    // only after the character is handled, so all three happen while this callback still runs.
    field->setValueChangedCallback(new Step([this, field] {
        trail.push_back("changed");
        field->setText("set");
        SendMessageW(hwndOf(field), WM_CHAR, L'y', 0);
        field->fireValueChanging();
    }));
    field->setValueChangingCallback(new Step([this, field] {
        trail.push_back("changing");
        field->fireValueChanged();
    }));
    field->fireValueChanged();
    EXPECT_EQ(trail, (std::vector<std::string>{"changed"}));
    trail.clear();
    // This also shows that the block ends with the callback: the "changing" held back a moment ago
    // now runs, and in turn holds back "changed".
    field->fireValueChanging();
    EXPECT_EQ(trail, (std::vector<std::string>{"changing"}));
}

TEST_F(TextFieldTest, SelectionNeedsTheFocusAndSettingItFocuses) {
    TextField* field = addField("abcdefgh");
    // The value -7 cannot come from a real selection, so finding it afterwards proves that a
    // refused query leaves both outputs alone.
    int32_t start = -7;
    int32_t length = -7;
    EXPECT_FALSE(field->selection(start, length));
    EXPECT_EQ(start, -7);
    EXPECT_EQ(length, -7);

    field->setSelection(2, 3);
    EXPECT_EQ(GetFocus(), hwndOf(field));
    ASSERT_TRUE(field->selection(start, length));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 3);

    // A field without a control accepts setSelection and stays without a selection to report.
    TextField unplaced(Point(0, 0), 50, "abc");
    unplaced.setSelection(0, 3);
    EXPECT_FALSE(unplaced.selection(start, length));
}

TEST_F(TextFieldTest, TextViewsKeepEveryLineBreakAsCrLf) {
    // A CR directly followed by LF counts as one break, any other CR or LF as one each. So
    // "\n\r\r\n" holds three breaks, LF, CR and CR LF, and text that is already in the kept form
    // does not change.
    struct Case {
        const char* given;
        const char* kept;
    } const cases[] = {
        {"a\rb\nc", "a\r\nb\r\nc"},
        {"a\r\nb", "a\r\nb"},
        {"\n\r\r\n", "\r\n\r\n\r\n"},
        {"", ""},
    };
    TextView* view = add(std::make_unique<TextView>(Rect(10, 10, 100, 60), "", true));
    // The same text goes through a view with a control, one without, and the constructor, since
    // each could store it differently.
    TextView unplaced(Rect(0, 0, 10, 10), "", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        view->setText(c.given);
        unplaced.setText(c.given);
        EXPECT_EQ(view->text(), c.kept);
        EXPECT_EQ(unplaced.text(), c.kept);
        EXPECT_EQ(TextView(Rect(0, 0, 10, 10), c.given, true).text(), c.kept);
    }
    // What the control holds reads back with CR LF whatever it was given.
    SetWindowTextW(hwndOf(view), L"x\ny");
    EXPECT_EQ(view->text(), "x\r\ny");
}

TEST_F(TextFieldTest, CopiesKeepFrameTextAndCallbacksButNoLabelOrStyle) {
    TextField* field = addField("source");
    field->setDropCallback(new Step([this] { trail.push_back("drop"); }));
    // Bold and alignment 3 differ from the defaults, so a copy that took them over would fail the
    // checks for plain and alignment 1.
    field->setBold(true);
    field->setAlignment(3);
    Label label(Point(0, 0), 50, "Name");
    field->setLabel(&label);

    // The caller owns the clone. Its pointer is to Widget, a virtual base, from which only
    // dynamic_cast can get back to TextField.
    std::unique_ptr<vkc::pui::Widget> copied(field->clone());
    auto* copy = dynamic_cast<TextField*>(copied.get());
    ASSERT_NE(copy, nullptr);
    expectRect(copy->frame(), 10, 20, 100, 18);
    EXPECT_EQ(copy->text(), "source");
    EXPECT_EQ(copy->label(), nullptr);
    EXPECT_FALSE(copy->isBold());
    EXPECT_EQ(copy->alignment(), 1);
    ASSERT_NE(copy->valueChangedCallback(), nullptr);
    // A different pointer means the copy has a callback object of its own, so the two fields do
    // not share one to delete.
    EXPECT_NE(copy->valueChangedCallback(), field->valueChangedCallback());
    // The cloned callbacks still capture the original field, so "source" in the trail is read from
    // that one; the copy's own text was checked above.
    copy->fireValueChanging();
    copy->fireValueChanged();
    copy->fireDrop("t", Point(1, 1));
    EXPECT_EQ(trail, (std::vector<std::string>{"changing ", "changed  source", "drop"}));
    EXPECT_NE(copy->controlID(), field->controlID());

    // This view has no control, so the copy must take its text from what the view itself stores,
    // with the line break already turned into CR LF.
    TextView view(Rect(5, 6, 70, 40), "a\nb", false);
    view.setValueChangedCallback(new Step([this] { trail.push_back("view changed"); }));
    Label viewLabel(Point(0, 0), 50, "Notes");
    view.setLabel(&viewLabel);
    std::unique_ptr<vkc::pui::Widget> viewCopy(view.clone());
    auto* copiedView = dynamic_cast<TextView*>(viewCopy.get());
    ASSERT_NE(copiedView, nullptr);
    expectRect(copiedView->frame(), 5, 6, 70, 40);
    EXPECT_FALSE(copiedView->isEditable());
    EXPECT_EQ(copiedView->text(), "a\r\nb");
    EXPECT_EQ(copiedView->label(), nullptr);
    trail.clear();
    copiedView->fireValueChanged();
    EXPECT_EQ(trail, (std::vector<std::string>{"view changed"}));
}

// A field or view has one label; either side going away leaves the other unlinked.
TEST_F(TextFieldTest, AFieldOrViewLinksOneLabelAndUnlinksWhenEitherGoes) {
    // The labels are declared first and so outlive the field and view. The link is held on both
    // sides, and each change below checks that no side keeps a stale pointer.
    Label first(Point(0, 0), 50, "First");
    Label second(Point(0, 20), 50, "Second");
    auto field = std::make_unique<TextField>(Point(60, 0), 80, "");
    field->setLabel(&first);
    EXPECT_EQ(field->label(), &first);
    EXPECT_EQ(first.textField(), field.get());
    // Linking a second label has to release the first, or the first would go on naming a field
    // that no longer names it.
    field->setLabel(&second);
    EXPECT_EQ(field->label(), &second);
    EXPECT_EQ(first.textField(), nullptr);
    EXPECT_EQ(second.textField(), field.get());
    field->setLabel(nullptr);
    EXPECT_EQ(field->label(), nullptr);
    EXPECT_EQ(second.textField(), nullptr);

    field->setLabel(&first);
    field.reset();
    EXPECT_EQ(first.textField(), nullptr);

    auto view = std::make_unique<TextView>(Rect(60, 30, 80, 40), "", true);
    {
        // Here the label goes first: its destructor has to clear the view's pointer when the block
        // ends.
        Label passing(Point(0, 40), 50, "Passing");
        view->setLabel(&passing);
        EXPECT_EQ(passing.textView(), view.get());
    }
    EXPECT_EQ(view->label(), nullptr);
    view->setLabel(&second);
    view.reset();
    EXPECT_EQ(second.textView(), nullptr);
}

} // namespace
