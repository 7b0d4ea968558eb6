// How text and image buttons paint: the frame by style, the colours by window kind and state, the caption, the
// picture centred on the face, rollover pictures and faces, and the faded picture of a disabled button.
#include "ButtonDoubles.h"
#include "PictureResources.h"

#include "vkcpuiButton.h"
#include "vkcpuiTheme.h"

#include <cstdlib>
#include <memory>

namespace vkctest {
namespace {

constexpr uint16_t kPicture = 300;  // 16 x 16: red corner, black left half, transparent right half
constexpr uint16_t kRollover = 301; // 16 x 16 blue
constexpr uint16_t kMissing = 302;  // no such resource

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Where the picture's pixels land on a 21 x 21 button: (2, 2) is its corner.
constexpr POINT kOpaqueBlack{2 + 3, 2 + 9};
constexpr POINT kTransparent{2 + 12, 2 + 9};
// A pixel of the highlight ring that the picture leaves uncovered, and one of the border ring.
constexpr POINT kHighlight{18, 10};
constexpr POINT kBorder{1, 10};

vkc::pui::ThemeColorSet colourSet(int panelFlag, int kind) {
    vkc::pui::ThemeColorSet set;
    vkc::pui::themeColorSet(panelFlag, kind, set);
    return set;
}

COLORREF ref(const vkc::aip::Color& c) {
    return c.toCOLORREF();
}

bool near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class ButtonTest : public ControlFixture {
protected:
    ButtonTest() {
        picture_ = pngBytes(16, 16, [](int x, int y) -> uint32_t {
            if (x == 0 && y == 0)
                return 0xFFFF0000;
            return x < 8 ? 0xFF000000 : 0x00000000;
        });
        rollover_ = pngBytes(16, 16, [](int, int) -> uint32_t { return 0xFF0000FF; });
        entries_[0] = {kDialogType, 20, nullptr, 1033, kTemplate20, sizeof(kTemplate20)};
        entries_[1] = {kPngType, kPicture, nullptr, 1033, picture_.data(), static_cast<uint32_t>(picture_.size())};
        entries_[2] = {kPngType, kRollover, nullptr, 1033, rollover_.data(), static_cast<uint32_t>(rollover_.size())};
        table_ = {3, entries_};
        resources = &table_;
    }

    vkc::pui::Button* addTextButton(const std::string& title, int style = vkc::pui::Button::kPlainStyle) {
        auto* button = add(std::make_unique<vkc::pui::Button>(vkc::aip::Point(20, 30), 98, title, nullptr));
        button->setStyle(style);
        return button;
    }

    // A 21 x 21 image button with the same pictures for both interfaces: picture, rollover picture, and whether
    // hovering lights the face.
    vkc::pui::Button* addImageButton(uint16_t picture, uint16_t rollover, bool rolloverFace) {
        auto button = std::make_unique<vkc::pui::Button>(vkc::aip::Point(20, 30), 19, "", nullptr);
        vkc::pui::ImageIDRecord png;
        png.ids[0] = png.ids[5] = picture;
        png.ids[10] = png.ids[15] = rollover;
        png.rolloverBackground = rolloverFace;
        button->setImageIDs(png);
        vkc::pui::SVGIDRecord svg;
        svg.rolloverBackground = false;
        button->setSVGIDs(svg);
        return add(std::move(button));
    }

    // The darkest pixel inside the button, by its red channel: the caption's ink on a lighter face.
    COLORREF darkest(const vkc::pui::Widget* button) const {
        const win32sim::Image image = render(button);
        COLORREF best = RGB(255, 255, 255);
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                if (GetRValue(image.pixel(x, y)) < GetRValue(best))
                    best = image.pixel(x, y);
        return best;
    }

private:
    std::vector<uint8_t> picture_;
    std::vector<uint8_t> rollover_;
    HostResourceEntry entries_[3]{};
    HostResourceTable table_{};
};

// The outer ring, in the window's text colour, marks the button Enter presses: the push button holding the focus,
// else the default-styled one; any other button has a margin of the background there.
TEST_F(ButtonTest, TheOuterFrameIsOnTheButtonEnterPresses) {
    using vkc::pui::Button;
    enum Focus { nobody, this_, other };
    struct Case {
        const char* name;
        int style;
        int besideStyle; // another button's, 0 for none
        Focus focus;
        bool framed;
    };
    const Case cases[] = {
        {"default button, no focus", Button::kDefaultStyle, 0, nobody, true},
        {"plain button", Button::kPlainStyle, 0, nobody, false},
        {"cancel button looks plain", Button::kCancelStyle, 0, nobody, false},
        {"plain button with the focus beside a default one", Button::kPlainStyle, Button::kDefaultStyle, this_, true},
        {"default button while a plain one has the focus", Button::kDefaultStyle, Button::kPlainStyle, other, false},
        {"default button with the focus", Button::kDefaultStyle, Button::kPlainStyle, this_, true},
    };
    const vkc::pui::ThemeColorSet set = colourSet(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = addTextButton("Go", c.style);
        Button* beside = nullptr;
        if (c.besideStyle != 0) {
            beside = add(std::make_unique<Button>(vkc::aip::Point(20, 60), 98, "Other", nullptr));
            beside->setStyle(c.besideStyle);
        }
        if (c.focus != nobody)
            (c.focus == this_ ? button : beside)->focus();
        const win32sim::Image image = render(button);
        ASSERT_EQ(image.width(), 100);
        ASSERT_EQ(image.height(), 21);
        const COLORREF outer = c.framed ? themeColorRef(10, 20) : ref(set.background);
        EXPECT_EQ(image.pixel(0, 0), outer);
        EXPECT_EQ(image.pixel(99, 20), outer);
        EXPECT_EQ(image.pixel(1, 1), ref(set.border));
        EXPECT_EQ(image.pixel(2, 2), ref(set.highlight));
        EXPECT_EQ(image.pixel(5, 10), ref(set.face));
        // The caption, black in a light interface, sits on the face.
        EXPECT_GT(image.inkCount(RECT{3, 3, 97, 18}, differsFrom(ref(set.face), 40)), 20u);
        EXPECT_EQ(darkest(button), themeColorRef(10, 20));
        if (beside)
            destroy(beside);
        destroy(button);
    }
}

TEST_F(ButtonTest, ColoursComeFromTheWindowKindAndTheButtonState) {
    struct Case {
        const char* name;
        int windowType;
        bool enabled;
        bool hovered;
        int element;
        int panelFlag;
        int kind;
        int captionVariant;
    };
    const Case cases[] = {
        {"host panel", 1, true, false, 10, 1, 2, 20},
        {"modal dialog", 2, true, false, 20, 0, 2, 20},
        {"floating dialog", 4, true, false, 20, 0, 2, 20},
        {"borderless panel", -1, true, false, 10, 1, 2, 20},
        {"pointer over it", 1, true, true, 10, 1, 3, 20},
        {"disabled", 1, false, false, 10, 1, 1, 30},
        {"disabled in a dialog", 2, false, false, 20, 0, 1, 30},
    };
    // A mid grey, where every kind's colours differ (the light preset clips several to white).
    setInterfaceColour(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(makeWindow(c.windowType), nullptr);
        auto* button = addTextButton("Squaring");
        button->setEnabled(c.enabled);
        if (c.hovered) {
            ASSERT_TRUE(moveTo(button, POINT{40, 10}));
        }
        const vkc::pui::ThemeColorSet set = colourSet(c.panelFlag, c.kind);
        const win32sim::Image image = render(button);
        EXPECT_EQ(image.pixel(0, 0), themeColorRef(c.element, 10));
        EXPECT_EQ(image.pixel(1, 1), ref(set.border));
        EXPECT_EQ(image.pixel(2, 2), ref(set.highlight));
        EXPECT_EQ(image.pixel(3, 3), ref(set.face));
        // The caption's fully covered pixels are its colour exactly.
        EXPECT_EQ(darkest(button), themeColorRef(c.element, c.captionVariant));
        if (!c.enabled) {
            EXPECT_EQ(themeColorRef(c.element, c.captionVariant), RGB(148, 148, 148));
        }
        parkPointer();
    }
}

TEST_F(ButtonTest, AnAmpersandInTheCaptionIsDrawn) {
    auto* button = addTextButton("&");
    const vkc::pui::ThemeColorSet set = colourSet(1, 2);
    EXPECT_GT(inkCount(button, RECT{3, 3, 97, 18}, differsFrom(ref(set.face), 40)), 5u);
}

TEST_F(ButtonTest, APictureSitsCentredOnTheFace) {
    auto* button = addImageButton(kPicture, 0, true);
    const vkc::pui::ThemeColorSet set = colourSet(1, 2);
    const win32sim::Image image = render(button);
    ASSERT_EQ(image.width(), 21);
    ASSERT_EQ(image.height(), 21);
    EXPECT_EQ(image.pixel(2, 2), kRed);
    EXPECT_EQ(image.pixel(kOpaqueBlack.x, kOpaqueBlack.y), kBlack);
    EXPECT_EQ(image.pixel(kTransparent.x, kTransparent.y), ref(set.face));
    EXPECT_EQ(image.pixel(kHighlight.x, kHighlight.y), ref(set.highlight));
    EXPECT_EQ(image.pixel(kBorder.x, kBorder.y), ref(set.border));
    EXPECT_EQ(image.pixel(0, 0), ref(set.background));
}

TEST_F(ButtonTest, HoveringShowsTheRolloverPictureAndLightsTheFaceOnlyWhenAsked) {
    struct Case {
        const char* name;
        uint16_t rollover;
        bool rolloverFace;
        bool hovered;
        COLORREF corner;
        int kind;
    };
    const Case cases[] = {
        {"resting", kRollover, true, false, kRed, 2},
        {"rollover picture on a normal face", kRollover, false, true, kBlue, 2},
        {"rollover picture and face", kRollover, true, true, kBlue, 3},
        {"no rollover picture, lit face", 0, true, true, kRed, 3},
    };
    // A mid grey, where the normal and the hover highlights differ (the light preset clips both to white).
    setInterfaceColour(0.5f);
    ASSERT_NE(ref(colourSet(1, 2).highlight), ref(colourSet(1, 3).highlight));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = addImageButton(kPicture, c.rollover, c.rolloverFace);
        if (c.hovered) {
            ASSERT_TRUE(moveTo(button, POINT{10, 10}));
        }
        const win32sim::Image image = render(button);
        EXPECT_EQ(image.pixel(2, 2), c.corner);
        EXPECT_EQ(image.pixel(kHighlight.x, kHighlight.y), ref(colourSet(1, c.kind).highlight));
        destroy(button);
        parkPointer();
    }
}

TEST_F(ButtonTest, ADisabledPictureIsAFadedCopyOnTheBackground) {
    struct Case {
        const char* name;
        bool dark;
        int fadedBlack; // an opaque black pixel after fading
        int fadedRedGreen;
    };
    const Case cases[] = {
        {"light interface: 40 % toward white", false, 102, 102},
        {"dark interface: 40 % toward black", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.dark ? useDarkTheme() : useLightTheme();
        auto* button = addImageButton(kPicture, 0, true);
        button->setEnabled(false);
        const COLORREF background = themeColorRef(10, 10);
        const win32sim::Image image = render(button);
        // A thin border of the disabled-border shade around the background; no colour set.
        EXPECT_EQ(image.pixel(0, 0), themeColorRef(10, 80));
        EXPECT_EQ(image.pixel(20, 20), themeColorRef(10, 80));
        EXPECT_EQ(image.pixel(1, 1), background);
        EXPECT_EQ(image.pixel(kHighlight.x, kHighlight.y), background);
        // Transparent parts show exactly the background.
        EXPECT_EQ(image.pixel(kTransparent.x, kTransparent.y), background);
        const int black = c.fadedBlack;
        EXPECT_TRUE(near(image.pixel(kOpaqueBlack.x, kOpaqueBlack.y), RGB(black, black, black), 1))
            << std::hex << image.pixel(kOpaqueBlack.x, kOpaqueBlack.y);
        const COLORREF red = image.pixel(2, 2);
        EXPECT_TRUE(near(red, RGB(c.dark ? 153 : 255, c.fadedRedGreen, c.fadedRedGreen), 1)) << std::hex << red;
        destroy(button);
    }
}

TEST_F(ButtonTest, AMissingPictureLeavesTheFaceEmpty) {
    auto* button = addImageButton(kMissing, 0, true);
    const vkc::pui::ThemeColorSet set = colourSet(1, 2);
    const win32sim::Image image = render(button);
    EXPECT_EQ(image.pixel(1, 1), ref(set.border));
    EXPECT_EQ(image.inkCount(RECT{3, 3, 18, 18}, differsFrom(ref(set.face), 0)), 0u);
}

} // namespace
} // namespace vkctest
