// The lookup every widget handle class uses to reach its interface-layer widget: the widget of the class asked for,
// nothing for another class, an empty handle or missing globals.
#include "UiFixture.h"

#include "vkccoreBox.h"
#include "vkccoreButton.h"
#include "vkccoreDivider.h"
#include "vkccoreLabel.h"
#include "vkccoreSlider.h"
#include "vkcpuiBox.h"
#include "vkcpuiButton.h"
#include "vkcpuiLabel.h"
#include "vkcpuiSlider.h"

#include <gtest/gtest.h>

namespace vkctest {
namespace {

using vkc::core::Box;
using vkc::core::Button;
using vkc::core::Divider;
using vkc::core::Label;
using vkc::core::Point;
using vkc::core::Rect;
using vkc::core::Slider;
using vkc::core::Widget;

class HandleLookupTest : public UiFixture {};

TEST_F(HandleLookupTest, EachClassFindsOnlyItsOwnWidget) {
    Button button(Point(10, 20), "Go", 80);
    Label label(Point(10, 50), "Name", 80);
    Slider slider(Rect(10, 80, 100, 20), 0.5);
    Divider divider(Rect(10, 110, 100, 2), true);
    Button empty;
    struct Case {
        const char* name;
        const Widget& handle;
        bool button;
        bool label;
        bool slider;
        bool box;
    } const cases[] = {
        {"button", button, true, false, false, false},
        {"label", label, false, true, false, false},
        {"slider", slider, false, false, true, false},
        // A divider is a box in the interface layer.
        {"divider", divider, false, false, false, true},
        {"empty handle", empty, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::Widget* widget = vkc::core::widgetImpl(c.handle);
        const auto same = [widget](const vkc::pui::Widget* found) { return found != nullptr && found == widget; };
        EXPECT_EQ(same(Button::__platformOf(c.handle)), c.button);
        EXPECT_EQ(same(Label::__platformOf(c.handle)), c.label);
        EXPECT_EQ(same(Slider::__platformOf(c.handle)), c.slider);
        EXPECT_EQ(same(Box::__platformOf(c.handle)), c.box);
        EXPECT_EQ(same(Divider::__platformOf(c.handle)), c.box);
    }
}

TEST_F(HandleLookupTest, NothingIsFoundWithoutTheGlobals) {
    Button button(Point(10, 20), "Go", 80);
    button.setStyle(vkc::core::kPlainButtonStyle);
    ASSERT_NE(Button::__platformOf(button), nullptr);
    detachCoreGlobals();
    EXPECT_EQ(Button::__platformOf(button), nullptr);
    // Operations go through the same lookup: nothing reaches the widget.
    button.setStyle(vkc::core::kDefaultButtonStyle);
    EXPECT_EQ(button.style(), vkc::core::kNoButtonStyle);
    reattachCoreGlobals();
    EXPECT_NE(Button::__platformOf(button), nullptr);
    EXPECT_EQ(button.style(), vkc::core::kPlainButtonStyle);
}

} // namespace
} // namespace vkctest
