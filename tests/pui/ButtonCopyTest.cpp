// Copies of buttons and check boxes, as duplicates and borderless pop-ups make them: what carries over, what starts
// afresh, and the check box's one callback that serves both kinds of click.
#include "PuiFixture.h"
#include "vkcpuiButton.h"
#include "vkcpuiCheckbox.h"
#include "vkcpuiLabel.h"
#include "vkcpuiRadioButton.h"
#include "vkcpuiSlider.h"
#include "vkcpuiStepper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace {

using vkc::aip::Point;
using vkc::pui::Button;
using vkc::pui::Checkbox;

// A callback that counts its runs in the test's own int and its deletions in a shared counter. It
// holds the run count by reference, so that int must be declared before the widgets that own the
// callback and outlive them.
class Counted : public vkc::core::Callback {
public:
    Counted(int& runs, std::shared_ptr<int> deleted) : runs_(runs), deleted_(std::move(deleted)) {}
    // The body runs before the members are destroyed, so the counter is still there to be raised,
    // even by its last holder.
    ~Counted() override { ++*deleted_; }
    void execute() override { ++runs_; }
    // A clone raises the same two counters as its source, so a test sees one total whichever of
    // the two was fired or deleted.
    Callback* clone() const override { return new Counted(runs_, deleted_); }

private:
    int& runs_;
    std::shared_ptr<int> deleted_;
};

using ButtonCopyTest = puitest::PuiFixture;

// Each source is built at one place and then given another frame. A copy that merely repeated the
// constructor's arguments would come back at (10, 20) and 80 wide instead of (12, 24) and 96 wide.
TEST_F(ButtonCopyTest, ACopyKeepsTheFrameItsSourceWasGiven) {
    using vkc::aip::Rect;
    // The lambdas below capture this record by reference, so it has to stay in scope for as long
    // as the table is used.
    vkc::pui::ImageIDRecord picture;
    picture.ids[0] = 9001;
    struct Case {
        const char* name;
        std::function<vkc::pui::Widget*()> make;
    } const cases[] = {
        {"text button", [] { return new Button(Point(10, 20), 80, "Go", nullptr); }},
        {"image button",
         [&] {
             auto* b = new Button(Point(10, 20), 80, "", nullptr);
             b->setImageIDs(picture);
             return b;
         }},
        {"check box", [] { return new Checkbox(Point(10, 20), 80, "Snap", 1); }},
        {"text radio button", [] { return new vkc::pui::RadioButton(Point(10, 20), 80, "Near", 1, false); }},
        {"image radio button", [&] { return new vkc::pui::RadioButton(Rect(10, 20, 80, 21), picture, 1, false); }},
    };
    // Taller and wider than any kind makes itself, and at another place.
    const Rect sized(12, 24, 96, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<vkc::pui::Widget> source(c.make());
        source->setFrame(sized);
        std::unique_ptr<vkc::pui::Widget> copy(source->clone());
        const Rect got = copy->frame();
        EXPECT_EQ(got.origin.x, sized.origin.x);
        EXPECT_EQ(got.origin.y, sized.origin.y);
        EXPECT_EQ(got.size.width, sized.size.width);
        EXPECT_EQ(got.size.height, sized.size.height);
        const Rect kept = copy->frameInWindow();
        const Rect sourceKept = source->frameInWindow();
        EXPECT_EQ(kept.origin.y, sourceKept.origin.y) << "the control stands where the source's does";
        EXPECT_EQ(kept.size.height, sourceKept.size.height);
    }
}

// The four rows cross the PNG and SVG records. Style and double-click callback are set on the
// source only to show that the copy takes neither, while the click callback arrives as a clone.
TEST_F(ButtonCopyTest, AButtonCopyTakesOneKindOfPictureAndStartsPlain) {
    struct Case {
        const char* name;
        bool png;
        bool svg;
        bool copiedPng; // the copy holds the source's PNG record
        bool copiedSvg;
    } const cases[] = {
        {"no pictures", false, false, false, false},
        {"PNG only", true, false, true, false},
        {"SVG only", false, true, false, true},
        {"both: SVG wins", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        auto deleted = std::make_shared<int>(0);
        Button source(Point(10, 20), 80, "Go", new Counted(runs, deleted));
        source.setStyle(Button::kDefaultStyle);
        vkc::pui::ImageIDRecord png;
        // An id of 0 stands for no picture, yet rolloverBackground is set in every row. The copy
        // is expected to have the flag false wherever its record was not taken, so a record has to
        // be carried or dropped whole: with both present, the PNG id reads 0 and its flag false.
        png.ids[0] = c.png ? 9001 : 0;
        png.rolloverBackground = true;
        source.setImageIDs(png);
        vkc::pui::SVGIDRecord svg;
        svg.ids[1] = c.svg ? 7001 : 0;
        svg.rolloverBackground = true;
        source.setSVGIDs(svg);
        // Without this the null double-click callback expected of the copy would prove nothing.
        source.setDoubleClickCallback(new Counted(runs, deleted));

        std::unique_ptr<vkc::pui::Widget> made(source.clone());
        auto* copy = dynamic_cast<Button*>(made.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->style(), Button::kPlainStyle);
        // The control is 2 wider than the frame: 80 gives 82, with or without a picture.
        EXPECT_EQ(copy->frameInWindow().size.width, 82);
        EXPECT_EQ(copy->imageIDs().ids[0], c.copiedPng ? 9001 : 0);
        EXPECT_EQ(copy->imageIDs().rolloverBackground, c.copiedPng);
        EXPECT_EQ(copy->svgIDs().ids[1], c.copiedSvg ? 7001 : 0);
        EXPECT_EQ(copy->svgIDs().rolloverBackground, c.copiedSvg);
        // The caption is carried over only from a source without pictures: the first row gives
        // "Go", the other three an empty text.
        EXPECT_EQ(copy->text(), c.png || c.svg ? "" : "Go");
        ASSERT_NE(copy->clickCallback(), nullptr);
        EXPECT_NE(copy->clickCallback(), source.clickCallback()) << "a clone, not the same object";
        EXPECT_EQ(copy->doubleClickCallback(), nullptr);
        // Only the copy is fired, so the single run comes from its clone through the shared count.
        copy->fireClick();
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(ButtonCopyTest, ACheckBoxCopyKeepsFrameStateAndASharedCallbackClone) {
    int runs = 0;
    auto deleted = std::make_shared<int>(0);
    {
        // The inner block destroys the copy and then the source before the deletions are read; the
        // state given here as -1 is expected back as kMixed.
        Checkbox source(Point(10, 20), 100, "Snap", -1);
        source.setClickCallback(new Counted(runs, deleted));
        // Setting the click callback alone also sets what a double click runs: both getters return
        // one object, in the source and in the copy.
        EXPECT_EQ(source.doubleClickCallback(), source.clickCallback());
        std::unique_ptr<vkc::pui::Widget> made(source.clone());
        auto* copy = dynamic_cast<Checkbox*>(made.get());
        ASSERT_NE(copy, nullptr);
        const vkc::aip::Rect kept = copy->frameInWindow();
        // The control stands 3 above the frame, 20 - 3 = 17, while frame() still reports 20. A
        // copy made from the control's rectangle would climb by 3 each time.
        EXPECT_EQ(kept.origin.y, 17);
        EXPECT_EQ(kept.size.width, 100);
        EXPECT_EQ(kept.size.height, 20);
        EXPECT_EQ(copy->frame().origin.y, 20);
        EXPECT_EQ(copy->state(), Checkbox::kMixed);
        EXPECT_EQ(copy->text(), "Snap");
        ASSERT_NE(copy->clickCallback(), nullptr);
        EXPECT_NE(copy->clickCallback(), source.clickCallback());
        EXPECT_EQ(copy->doubleClickCallback(), copy->clickCallback());
        copy->fireDoubleClick();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(copy->state(), Checkbox::kMixed) << "firing never changes the state";
    }
    // One deletion for the source's callback and one for the clone. The object serving both clicks
    // must not be deleted once for each.
    EXPECT_EQ(*deleted, 2) << "each check box deleted its callback once";
}

TEST_F(ButtonCopyTest, StyleAndStateAreStoredUncheckedAndRepaintTheControl) {
    makeWindow(1);
    Button button(Point(10, 20), 80, "Go", nullptr);
    Checkbox box(Point(10, 60), 100, "Snap", 0);
    // Both widgets go on the window before the table is built, because the table reads their
    // control handles at that moment.
    window->addWidget(&button);
    window->addWidget(&box);
    struct Case {
        const char* name;
        std::function<void()> change;
        HWND control;
        std::function<int()> stored;
        int expected;
    } const cases[] = {
        {"style", [&] { button.setStyle(40); }, button.nativeControl()->GetSafeHwnd(), [&] { return button.style(); },
         40},
        {"state", [&] { box.setState(5); }, box.nativeControl()->GetSafeHwnd(), [&] { return box.state(); }, 5},
        {"checked", [&] { box.setChecked(true); }, box.nativeControl()->GetSafeHwnd(), [&] { return box.state(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears any pending paint, including what the previous row left on the same control, so
        // an update region found afterwards comes from this change.
        ValidateRect(c.control, nullptr);
        c.change();
        EXPECT_EQ(c.stored(), c.expected);
        RECT dirty{};
        EXPECT_TRUE(GetUpdateRect(c.control, &dirty, FALSE));
    }
    // The widgets are locals and the window belongs to the fixture, so they are taken off before
    // they go out of scope.
    window->removeWidget(&button);
    window->removeWidget(&box);
}

// Every kind copies the same way: from the frame its source stands at (moved and resized after creation), with the
// source's inset, text and state, whichever constructor made the source.
TEST_F(ButtonCopyTest, EveryKindCopiesFrameInsetTextAndStateFromItsSource) {
    using vkc::aip::Rect;
    using vkc::pui::Widget;
    vkc::pui::ImageIDRecord picture;
    picture.ids[0] = 9001;
    struct Case {
        const char* name;
        std::function<Widget*()> make;
        // The kind's own state, as text, so one table covers every kind.
        std::function<std::string(Widget&)> state;
    } const cases[] = {
        {"text button", [] { return new Button(Point(10, 20), 80, "Go", nullptr); },
         [](Widget& w) { return std::to_string(dynamic_cast<Button&>(w).hasImage()); }},
        {"image button",
         [&] {
             auto* b = new Button(Point(10, 20), 80, "", nullptr);
             b->setImageIDs(picture);
             return b;
         },
         [](Widget& w) { return std::to_string(dynamic_cast<Button&>(w).imageIDs().ids[0]); }},
        {"check box", [] { return new Checkbox(Point(10, 20), 80, "Snap", Checkbox::kMixed); },
         [](Widget& w) { return std::to_string(dynamic_cast<Checkbox&>(w).state()); }},
        {"text radio button", [] { return new vkc::pui::RadioButton(Point(10, 20), 80, "Near", 1, false); },
         [](Widget& w) { return std::to_string(dynamic_cast<vkc::pui::RadioButton&>(w).state()); }},
        {"image radio button", [&] { return new vkc::pui::RadioButton(Rect(10, 20, 80, 21), picture, 1, false); },
         [](Widget& w) {
             auto& r = dynamic_cast<vkc::pui::RadioButton&>(w);
             // Joining state and picture id makes a copy that lost either one differ from its
             // source.
             return std::to_string(r.state()) + "/" + std::to_string(r.imageIDs().ids[0]);
         }},
        {"text label", [] { return new vkc::pui::Label(Point(10, 20), 80, "Width"); },
         [](Widget& w) { return std::to_string(dynamic_cast<vkc::pui::Label&>(w).hasImage()); }},
        {"image label", [&] { return new vkc::pui::Label(Rect(10, 20, 80, 21), picture); },
         [](Widget& w) { return std::to_string(dynamic_cast<vkc::pui::Label&>(w).imageIDs().ids[0]); }},
        {"slider", [] { return new vkc::pui::Slider(Rect(10, 20, 80, 21), 0.25); },
         [](Widget& w) { return std::to_string(dynamic_cast<vkc::pui::Slider&>(w).value()); }},
        {"stepper", [] { return new vkc::pui::Stepper(Rect(10, 20, 16, 22)); },
         [](Widget& w) { return std::to_string(dynamic_cast<vkc::pui::Stepper&>(w).customEventsEnabled()); }},
    };
    const Rect sized(12, 24, 96, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Widget> source(c.make());
        source->setFrame(sized);
        std::unique_ptr<Widget> copy(source->clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->type(), source->type());
        // The frame, and the control's rectangle: the frame plus the kind's inset.
        for (const auto& [got, want] :
             {std::pair(copy->frame(), source->frame()), std::pair(copy->frameInWindow(), source->frameInWindow())}) {
            EXPECT_EQ(std::tuple(got.origin.x, got.origin.y, got.size.width, got.size.height),
                      std::tuple(want.origin.x, want.origin.y, want.size.width, want.size.height));
        }
        EXPECT_EQ(copy->text(), source->text());
        EXPECT_EQ(c.state(*copy), c.state(*source));
    }
}

} // namespace
