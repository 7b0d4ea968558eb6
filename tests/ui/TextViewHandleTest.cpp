// The public text view: handles made by their own constructor or from existing widgets (the factory, `duplicate`);
// line breaks, selections in bytes over CR LF text, callbacks and empty handles.
#include "UiFixture.h"
#include "win32sim_input.h"

#include "vkccoreLabel.h"
#include "vkccoreTextView.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiLabel.h"
#include "vkcpuiTextView.h"
#include "vkcpuiWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::TextView;

// Runs a given function as a callback. The setters keep a clone, so what the function captures by
// reference must outlive the view as well as this object.
class Step : public vkc::core::Callback {
public:
    explicit Step(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    // The clone gets its own copy of the function and belongs to the caller.
    Callback* clone() const override { return new Step(body_); }

private:
    std::function<void()> body_;
};

// Supplies views that come from existing widgets, where the tests do not use the view's own
// constructor.
class TextViewHandleTest : public UiFixture {
protected:
    // A registered view handle of its own: the duplicate of a bare widget's wrapper.
    std::unique_ptr<TextView> makeView(const std::string& text, bool editable) {
        // The wrapper does not take over the bare widget, so the fixture keeps it. The wrapper
        // goes at the end of this function, and the duplicate returned has its own widget.
        bare_.push_back(std::make_unique<vkc::pui::TextView>(vkc::aip::Rect(10, 10, 150, 60), text, editable));
        std::unique_ptr<TextView> wrapped(vkc::core::__wrapAs<TextView>(bare_.back().get()));
        if (!wrapped)
            return nullptr;
        // The cast gives null if the duplicate is missing or of another class, so callers check
        // the result first.
        return std::unique_ptr<TextView>(dynamic_cast<TextView*>(wrapped->duplicate()));
    }

    // Outlives the views a test holds in local variables, since the fixture is destroyed after the
    // test body ends.
    std::vector<std::unique_ptr<vkc::pui::TextView>> bare_;
};

TEST_F(TextViewHandleTest, AViewMadeByItsConstructorTakesTheUsersTypingOnlyWhenEditable) {
    struct Case {
        bool editable;
        const char* after; // the text once the user has clicked into the view and typed "xy"
    } const cases[] = {{true, "notesxy"}, {false, "notes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editable);
        TextView view(vkc::core::Rect(10, 10, 150, 60), "notes", c.editable);
        ASSERT_FALSE(view.isEmpty());
        EXPECT_EQ(view.type(), 170);
        EXPECT_EQ(view.isEditable(), c.editable);
        EXPECT_TRUE(view.frame() == vkc::core::Rect(10, 10, 150, 60));
        EXPECT_EQ(view.text(), "notes");
        vkc::pui::Widget* widget = vkc::core::widgetImpl(view);
        window()->addWidget(widget);
        ASSERT_TRUE(click(widget));
        // Puts the caret after the five letters of "notes", wherever the click left it, so typed
        // text can land only at the end. The read-only view gets the same keys and must stay
        // unchanged.
        view.setSelection(5, 0);
        win32sim::typeText("xy");
        win32sim::pumpMessages();
        EXPECT_EQ(view.text(), c.after);
        // The view owns its widget and ends with this turn of the loop, so the window has to let
        // go of it first.
        window()->removeWidget(widget);
    }
}

TEST_F(TextViewHandleTest, ViewsComeFromWidgetsAndKeepTheirReadOnlyState) {
    struct Case {
        bool editable;
    } const cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editable);
        std::unique_ptr<TextView> view = makeView("text", c.editable);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->type(), 170);
        EXPECT_EQ(view->isEditable(), c.editable);
        EXPECT_TRUE(view->frame() == vkc::core::Rect(10, 10, 150, 60)) << "no room outside the frame";
        // The duplicate must not reuse the bare widget, which the fixture still owns.
        EXPECT_NE(vkc::core::widgetImpl(*view), bare_.back().get());
    }
}

TEST_F(TextViewHandleTest, LineBreaksReadBackAsCrLfAndSelectionsCountTheirBytes) {
    std::unique_ptr<TextView> view = makeView("", true);
    ASSERT_NE(view, nullptr);
    // A lone CR and a lone LF each become a CR LF pair, so five characters go in and seven come
    // back.
    view->setText("a\rb\nc");
    EXPECT_EQ(view->text(), "a\r\nb\r\nc");

    window()->addWidget(vkc::core::widgetImpl(*view));
    // Stored as é, CR, LF, b: five bytes but four characters, which makes the two ways of counting
    // differ.
    view->setText("\xC3\xA9\nb");
    // "é", CR, LF: four bytes, three characters.
    view->setSelection(0, 4);
    int32_t start = -7;
    int32_t length = -7;
    ASSERT_TRUE(view->platformSelection(start, length));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, 3);
    // Characters 1 to 3 are CR, LF and b. The é before them takes two bytes, so the same range
    // starts at byte 2 and is 3 bytes long.
    view->setPlatformSelection(1, 3);
    ASSERT_TRUE(view->selection(start, length));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 3);
}

TEST_F(TextViewHandleTest, StyleCallbacksAndLabelReachTheWidget) {
    std::unique_ptr<TextView> view = makeView("", true);
    ASSERT_NE(view, nullptr);
    std::vector<std::string> trail;
    // The temporary is gone when this statement ends, so the trail below can be filled only by the
    // copy the view keeps.
    view->setValueChangingCallback(Step([&] { trail.push_back("changing"); }));
    view->setValueChangedCallback(Step([&] { trail.push_back("changed"); }));
    view->valueChanging();
    view->valueChanged();
    EXPECT_EQ(trail, (std::vector<std::string>{"changing", "changed"}));
    view->setAlignment(20);
    view->setBold(true);
    view->setItalic(true);
    EXPECT_EQ(view->alignment(), 20);
    EXPECT_TRUE(view->isBold());
    EXPECT_TRUE(view->isItalic());

    auto* platform = dynamic_cast<vkc::pui::TextView*>(vkc::core::widgetImpl(*view));
    vkc::core::Label caption(vkc::core::Point(0, 0), "Notes", 40);
    view->setLabel(caption);
    auto* platformLabel = dynamic_cast<vkc::pui::Label*>(vkc::core::widgetImpl(caption));
    // Reads the link from the label's side, which must name this view's widget and be null again
    // after clearLabel.
    EXPECT_EQ(platformLabel->textView(), platform);
    std::unique_ptr<vkc::core::Label> linked(view->label());
    ASSERT_NE(linked, nullptr);
    EXPECT_TRUE(*linked == caption);
    view->clearLabel();
    EXPECT_EQ(platformLabel->textView(), nullptr);
    EXPECT_EQ(view->label(), nullptr);
}

TEST_F(TextViewHandleTest, EmptyHandlesAnswerNothing) {
    // Made without a widget, so the setters have nothing to act on and the reads fall back to
    // false, zero, null or empty text.
    TextView view;
    view.setAlignment(30);
    view.setBold(true);
    view.setSelection(0, 1);
    view.setPlatformSelection(0, 1);
    view.setValueChangingCallback(Step([] {}));
    view.setValueChangedCallback(Step([] {}));
    view.valueChanging();
    view.valueChanged();
    view.clearLabel();
    // Must be unchanged after both selection calls fail, which shows that a failed read does not
    // write its outputs.
    int32_t start = -7;
    int32_t length = -7;
    EXPECT_FALSE(view.isEditable());
    EXPECT_EQ(view.alignment(), 0);
    EXPECT_FALSE(view.isBold());
    EXPECT_FALSE(view.isItalic());
    EXPECT_EQ(view.label(), nullptr);
    EXPECT_FALSE(view.selection(start, length));
    EXPECT_FALSE(view.platformSelection(start, length));
    EXPECT_EQ(start, -7);
    EXPECT_EQ(view.lastKeyText(), "");
    EXPECT_EQ(view.valueChangingCallback(), nullptr);
    EXPECT_EQ(view.valueChangedCallback(), nullptr);
    EXPECT_EQ(view.type(), 0);
    EXPECT_EQ(view.duplicate(), nullptr);
}

} // namespace
} // namespace vkctest
