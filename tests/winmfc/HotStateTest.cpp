// The hot state of every control that lights under the pointer shows in both interfaces: where the host's light
// greys clip the hover shades to the plain ones, the face still changes.
#include "ButtonDoubles.h"

#include "vkcpuiButton.h"
#include "vkcpuiStepper.h"
#include "vkcpuiTheme.h"

#include <functional>
#include <memory>
#include <string>

namespace vkctest {
namespace {

class HotStateTest : public ControlFixture {};

TEST_F(HotStateTest, EveryControlThatLightsUnderThePointerChangesItsFaceInBothInterfaces) {
    struct Kind {
        const char* name;
        std::function<vkc::pui::Widget*()> make;
        POINT face; // a point of the face away from caption, arrow and picture
    };
    const Kind kinds[] = {
        {"text button",
         [this] { return add(std::make_unique<vkc::pui::Button>(vkc::aip::Point(20, 30), 98, "Go", nullptr)); },
         {4, 4}},
        {"image button with a lit face",
         [this] {
             auto button = std::make_unique<vkc::pui::Button>(vkc::aip::Point(20, 30), 19, "", nullptr);
             vkc::pui::ImageIDRecord png;
             png.ids[0] = png.ids[5] = 4001; // no such picture: the face alone shows
             png.rolloverBackground = true;
             button->setImageIDs(png);
             return add(std::move(button));
         },
         {4, 4}},
        {"stepper",
         [this] { return add(std::make_unique<vkc::pui::Stepper>(vkc::aip::Rect(20, 30, 16, 24))); },
         {3, 4}},
    };
    for (const bool dark : {false, true}) {
        if (dark)
            useDarkTheme();
        else
            useLightTheme();
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + (dark ? ", dark" : ", light"));
            vkc::pui::Widget* widget = kind.make();
            const COLORREF rest = render(widget).pixel(kind.face.x, kind.face.y);
            ASSERT_TRUE(moveTo(widget, POINT{2, 2}));
            const COLORREF hot = render(widget).pixel(kind.face.x, kind.face.y);
            EXPECT_NE(hot, rest);
            vkc::pui::ThemeColorSet expected;
            vkc::pui::hotThemeColorSet(1, expected);
            EXPECT_EQ(hot, expected.face.toCOLORREF());
            parkPointer();
            EXPECT_EQ(render(widget).pixel(kind.face.x, kind.face.y), rest) << "leaving shows it at rest again";
            destroy(widget);
        }
    }
}

} // namespace
} // namespace vkctest
