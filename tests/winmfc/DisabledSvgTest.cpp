// Disabled image controls with an SVG picture: the picture is rendered on the colour the fading turns into the
// background, so its empty parts vanish into the control's background as a PNG's transparent parts do, in a light
// and in a dark interface.
#include "ButtonDoubles.h"
#include "PictureResources.h"

#include "vkcaipSize.h"
#include "vkcpuiButton.h"
#include "vkcpuiRadioButton.h"

#include <functional>
#include <memory>
#include <string>

namespace vkctest {
namespace {

constexpr uint32_t kSvgType = 0x53564720; // "SVG "
constexpr uint16_t kHalfBlue = 400;

// 20 x 16, its left half blue, its right half empty.
const std::string kHalfBlueSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"16\" "
                                 "viewBox=\"0 0 20 16\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"16\" "
                                 "fill=\"#0000ff\"/></svg>";

// On a 30 x 26 control the 20 x 16 picture lands at (5, 5): its blue half covers x 5 to 14, its empty half x 15 to
// 24, rows 5 to 20.
constexpr RECT kEmptyHalf{15, 5, 25, 21};
constexpr POINT kBlueAt{9, 13};

class DisabledSvgTest : public ControlFixture {
protected:
    DisabledSvgTest() {
        entries_[0] = {kDialogType, 20, nullptr, 1033, kTemplate20, sizeof(kTemplate20)};
        const auto* svg = reinterpret_cast<const uint8_t*>(kHalfBlueSvg.data());
        entries_[1] = {kSvgType, kHalfBlue, nullptr, 1033, svg, static_cast<uint32_t>(kHalfBlueSvg.size())};
        table_ = {2, entries_};
        resources = &table_;
    }

    static vkc::pui::SVGIDRecord halfBlue() {
        vkc::pui::SVGIDRecord ids;
        ids.ids[0] = ids.ids[1] = kHalfBlue;
        return ids;
    }

private:
    HostResourceEntry entries_[2]{};
    HostResourceTable table_{};
};

TEST_F(DisabledSvgTest, TheEmptyPartOfAFadedSvgPictureIsTheBackground) {
    struct Kind {
        const char* name;
        std::function<vkc::pui::Widget*()> make;
    };
    const Kind kinds[] = {
        {"image button",
         [this] {
             auto button = std::make_unique<vkc::pui::Button>(vkc::aip::Point(20, 30), 28, "", nullptr);
             button->setHeight(26);
             button->setSVGIDs(halfBlue());
             button->setImageSize(vkc::aip::Size(20, 16));
             return add(std::move(button));
         }},
        {"image radio button",
         [this] {
             auto radio = std::make_unique<vkc::pui::RadioButton>(vkc::aip::Rect(20, 30, 30, 26),
                                                                  vkc::pui::ImageIDRecord{}, 1, false);
             radio->setSVGIDs(halfBlue());
             radio->setImageSize(vkc::aip::Size(20, 16));
             return add(std::move(radio));
         }},
    };
    struct Theme {
        const char* name;
        bool dark;
        COLORREF fadedBlue; // blue 40 % toward white or black
    } const themes[] = {
        {"light", false, RGB(102, 102, 255)},
        {"dark", true, RGB(0, 0, 153)},
    };
    for (const Kind& kind : kinds) {
        for (const Theme& theme : themes) {
            SCOPED_TRACE(std::string(kind.name) + ", " + theme.name);
            theme.dark ? useDarkTheme() : useLightTheme();
            vkc::pui::Widget* widget = kind.make();
            widget->setEnabled(false);
            const COLORREF background = themeColorRef(10, 10);
            const win32sim::Image image = render(widget);
            ASSERT_EQ(image.width(), 30);
            ASSERT_EQ(image.height(), 26);
            const size_t boxed =
                image.inkCount(kEmptyHalf, [background](COLORREF pixel) { return pixel != background; });
            EXPECT_EQ(boxed, 0u) << "the empty half shows " << std::hex << image.pixel(20, 13) << ", not "
                                 << background;
            const COLORREF blue = image.pixel(kBlueAt.x, kBlueAt.y);
            EXPECT_TRUE(std::abs(GetRValue(blue) - GetRValue(theme.fadedBlue)) <= 1 &&
                        std::abs(GetGValue(blue) - GetGValue(theme.fadedBlue)) <= 1 &&
                        std::abs(GetBValue(blue) - GetBValue(theme.fadedBlue)) <= 1)
                << std::hex << blue;
            destroy(widget);
        }
    }
}

} // namespace
} // namespace vkctest
