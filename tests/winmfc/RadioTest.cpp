// How image radio buttons paint: a face that stays pressed while selected, hover colours otherwise, the picture
// centred (its rollover picture only when the theme's first rollover identifier is set), the rings over it, and a
// faded picture inside a thin border while disabled. A left release selects the button and repaints it.
#include "MarkResources.h"

#include "vkcpuiRadioButton.h"
#include "vkcpuiTheme.h"

#include <memory>

namespace vkctest {
namespace {

constexpr uint16_t kPicture = 300;  // 4 x 4 black
constexpr uint16_t kRollover = 301; // 4 x 4 blue

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 30 x 30 button: the 4 x 4 picture lands at (13, 13); (5, 5) is face the picture leaves uncovered.
constexpr POINT kPictureAt{14, 14};
constexpr POINT kFaceAt{5, 5};

vkc::pui::ThemeColorSet colourSet(int panelFlag, int kind) {
    vkc::pui::ThemeColorSet set;
    vkc::pui::themeColorSet(panelFlag, kind, set);
    return set;
}

class RadioTest : public ResourceFixture {
protected:
    RadioTest()
        : ResourceFixture(false, {{kPicture, pngBytes(4, 4, [](int, int) -> uint32_t { return 0xFF000000; })},
                                  {kRollover, pngBytes(4, 4, [](int, int) -> uint32_t { return 0xFF0000FF; })}}) {}

    // `rolloverIndex` is where the rollover picture goes in the light identifiers (0: none).
    vkc::pui::RadioButton* addImageRadio(int state, size_t rolloverIndex = 10) {
        vkc::pui::ImageIDRecord ids;
        ids.ids[0] = ids.ids[5] = kPicture;
        if (rolloverIndex)
            ids.ids[rolloverIndex] = kRollover;
        return add(std::make_unique<vkc::pui::RadioButton>(vkc::aip::Rect(20, 30, 30, 30), ids, state, false));
    }
};

TEST_F(RadioTest, TheFaceShowsSelectionBeforeHover) {
    struct Case {
        const char* name;
        int windowType;
        int state;
        bool hovered;
        bool enabled;
        int panelFlag;
        int kind;
    };
    const Case cases[] = {
        {"plain", 1, 0, false, true, 1, 2},
        {"hovered", 1, 0, true, true, 1, 3},
        {"selected", 1, 1, false, true, 1, 4},
        {"selected and hovered keeps the pressed face", 1, 1, true, true, 1, 4},
        {"selected in a dialog", 2, 1, true, true, 0, 4},
        {"mixed counts as not selected", 1, -1, false, true, 1, 2},
    };
    // A mid grey, where every kind's colours differ.
    setInterfaceColour(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(makeWindow(c.windowType), nullptr);
        vkc::pui::RadioButton* radio = addImageRadio(c.state);
        if (c.hovered) {
            ASSERT_TRUE(moveTo(radio, kFaceAt));
        }
        const vkc::pui::ThemeColorSet set = colourSet(c.panelFlag, c.kind);
        const win32sim::Image image = render(radio);
        EXPECT_EQ(image.pixel(0, 0), set.background.toCOLORREF());
        EXPECT_EQ(image.pixel(1, 15), set.border.toCOLORREF());
        EXPECT_EQ(image.pixel(2, 15), set.highlight.toCOLORREF());
        EXPECT_EQ(image.pixel(kFaceAt.x, kFaceAt.y), set.face.toCOLORREF());
        EXPECT_EQ(image.pixel(kPictureAt.x, kPictureAt.y), c.hovered ? kBlue : kBlack);
        parkPointer();
        destroy(radio);
    }
}

TEST_F(RadioTest, OnlyTheFirstRolloverIdentifierSelectsTheRolloverPicture) {
    struct Case {
        const char* name;
        size_t rolloverIndex;
        COLORREF hovered;
    };
    const Case cases[] = {
        {"first light rollover", 10, kBlue},
        {"a later rollover identifier alone", 11, kBlack},
        {"no rollover", 0, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::RadioButton* radio = addImageRadio(0, c.rolloverIndex);
        ASSERT_TRUE(moveTo(radio, kFaceAt));
        EXPECT_EQ(pixel(radio, kPictureAt.x, kPictureAt.y), c.hovered);
        parkPointer();
        EXPECT_EQ(pixel(radio, kPictureAt.x, kPictureAt.y), kBlack);
        destroy(radio);
    }
}

TEST_F(RadioTest, ADisabledImageRadioShowsAFadedPictureInsideAThinBorder) {
    struct Case {
        const char* name;
        bool dark;
        COLORREF faded;
    };
    const Case cases[] = {
        {"light: toward white", false, RGB(102, 102, 102)},
        {"dark: toward black", true, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dark)
            useDarkTheme();
        else
            useLightTheme();
        vkc::pui::RadioButton* radio = addImageRadio(1);
        radio->setEnabled(false);
        const win32sim::Image image = render(radio);
        EXPECT_EQ(image.pixel(0, 0), themeColorRef(10, 80));
        EXPECT_EQ(image.pixel(29, 15), themeColorRef(10, 80));
        EXPECT_EQ(image.pixel(1, 1), themeColorRef(10, 10));
        EXPECT_EQ(image.pixel(kFaceAt.x, kFaceAt.y), themeColorRef(10, 10));
        EXPECT_TRUE(near(image.pixel(kPictureAt.x, kPictureAt.y), c.faded, 1));
        destroy(radio);
    }
}

TEST_F(RadioTest, ALeftReleaseSelectsAndRepaintsTheButton) {
    setInterfaceColour(0.5f);
    vkc::pui::RadioButton* radio = addImageRadio(0);
    int clicks = 0;
    radio->setClickCallback(new RunCallback([&clicks, radio] { clicks += radio->state() == 1 ? 1 : 100; }));
    // The pointer stays over the button: only the selection can give it the pressed face.
    ASSERT_TRUE(click(radio, kFaceAt));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pixel(radio, kFaceAt.x, kFaceAt.y), colourSet(1, 4).face.toCOLORREF());
}

TEST_F(RadioTest, AButtonWithoutAnyPictureDrawsItsFaceAlone) {
    vkc::pui::ImageIDRecord ids;
    ids.ids[0] = 999; // no such resource: the button is an image button that finds nothing to draw
    auto* radio = add(std::make_unique<vkc::pui::RadioButton>(vkc::aip::Rect(20, 30, 30, 30), ids, 0, false));
    const vkc::pui::ThemeColorSet set = colourSet(1, 2);
    const win32sim::Image image = render(radio);
    EXPECT_EQ(image.pixel(kPictureAt.x, kPictureAt.y), set.face.toCOLORREF());
    EXPECT_EQ(image.pixel(1, 15), set.border.toCOLORREF());
}

} // namespace
} // namespace vkctest
