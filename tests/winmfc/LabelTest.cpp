// How labels paint: the caption's colour (enabled, disabled, linked, custom, by window kind and theme), one centred
// line or a wrapped text from the top, the label's own background shapes, the link's underline at the measured
// text, the rollover looks, and image labels with their rollover and disabled pictures.
#include "MarkResources.h"

#include "vkcaipColor.h"
#include "vkcpuiLabel.h"
#include "vkcpuiPanel.h"

#include <algorithm>
#include <memory>

namespace vkctest {
namespace {

constexpr uint16_t kPicture = 300;  // 4 x 4 black
constexpr uint16_t kRollover = 301; // 4 x 4 blue

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

const vkc::aip::Color kLightFill(1.0, 0.0, 0.0, 1.0); // red
const vkc::aip::Color kDarkFill(0.0, 0.0, 1.0, 1.0);  // blue

// The box around every pixel that differs from the background; right and bottom exclusive; empty when none does.
RECT inkBox(const win32sim::Image& image, COLORREF background) {
    // The box starts inside out, with left and top at the far edges and right and bottom at 0, so
    // the first differing pixel sets all four sides. If none differs, left stays greater than
    // right, which is how a caller recognises an empty box.
    RECT box{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!near(image.pixel(x, y), background, 8)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // One past the pixel keeps right exclusive: a lone pixel at (3, 5) gives the box
                // {3, 5, 4, 6}.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

// Only exact matches count. Glyph edges blended with the background are left out, so the caption
// tests ask for a handful of pixels and not for a precise number.
size_t pixelsOf(const win32sim::Image& image, COLORREF colour) {
    return image.inkCount(RECT{0, 0, image.width(), image.height()}, [colour](COLORREF p) { return p == colour; });
}

// Each channel c becomes min(1, c + c f), as the rollover look lightens the background.
COLORREF lightened(const vkc::aip::Color& c, double f) {
    // A channel of 0.5 with f = 0.2 becomes 0.6, while 0.9 stops at 1.0 instead of reaching 1.08.
    // With f = 0 the colour stays as it is, which the rollover case without the flag relies on.
    const auto up = [f](double v) { return std::min(1.0, v + v * f); };
    return vkc::aip::Color(up(c.r), up(c.g), up(c.b), 1.0).toCOLORREF();
}

class LabelTest : public ResourceFixture {
protected:
    // Both pictures are opaque and of a single colour, so one pixel is enough to tell which of
    // them a label has drawn.
    LabelTest()
        : ResourceFixture(false, {{kPicture, pngBytes(4, 4, [](int, int) -> uint32_t { return 0xFF000000; })},
                                  {kRollover, pngBytes(4, 4, [](int, int) -> uint32_t { return 0xFF0000FF; })}}) {}

    // A text label at (20, 30), `width` x `height`, with the rollover-background flag as asked.
    vkc::pui::Label* addLabel(const std::string& text, double width = 100, double height = 20, bool rollover = false) {
        auto label = std::make_unique<vkc::pui::Label>(vkc::aip::Point(20, 30), width, text);
        label->setHeight(height);
        if (rollover) {
            // The flag travels in the image record even for a text label; no picture identifier is
            // set here.
            vkc::pui::ImageIDRecord ids;
            ids.rolloverBackground = true;
            label->setImageIDs(ids);
        }
        return add(std::move(label));
    }

    // A 30 x 30 image label; the rollover picture at `rolloverIndex` of the identifiers (0: none).
    vkc::pui::Label* addImageLabel(size_t rolloverIndex, bool rolloverBackground) {
        vkc::pui::ImageIDRecord ids;
        // Each picture is entered twice, five slots apart, so that light and dark cases can share
        // this helper. A rolloverIndex of 10 fills slots 10 and 15.
        ids.ids[0] = ids.ids[5] = kPicture;
        if (rolloverIndex)
            ids.ids[rolloverIndex] = ids.ids[rolloverIndex + 5] = kRollover;
        ids.rolloverBackground = rolloverBackground;
        return add(std::make_unique<vkc::pui::Label>(vkc::aip::Rect(20, 30, 30, 30), ids));
    }

    // A link colour of the host's own that no other caption colour matches (the presets make it the caption's).
    void setLinkColour() {
        const HostThemeColor colour{1.0f, 0.0f, 0.4f, 0.8f};
        // Both values of the flag get the colour, so it holds whichever theme a case has chosen.
        host.setThemeColor(true, 2, colour);
        host.setThemeColor(false, 2, colour);
    }

    // The caption's rectangle as one line measured from the control's corner in the control's own font.
    RECT measuredText(const vkc::pui::Widget* label, const std::wstring& text) const {
        const HWND hwnd = hwndOf(label);
        const HDC dc = GetDC(hwnd);
        // A DC fresh from GetDC has the system font selected. Without the control's own font the
        // measured width and height would not match what the label paints.
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        RECT rect{0, 0, 0, 0};
        GetClientRect(hwnd, &rect);
        // DT_CALCRECT sizes the rectangle and draws nothing, so right and bottom become the text's
        // width and height. The const_cast is sound because DrawTextExW changes the string only
        // under DT_MODIFYSTRING, which is not passed.
        DrawTextExW(dc, const_cast<wchar_t*>(text.c_str()), -1, &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX,
                    nullptr);
        // The control still uses the font, so it is taken out of the DC before the DC goes back.
        SelectObject(dc, previous);
        ReleaseDC(hwnd, dc);
        return rect;
    }
};

TEST_F(LabelTest, TheCaptionColourFollowsStateLinkCustomColoursAndWindowKind) {
    struct Case {
        const char* name;
        int windowType;
        bool dark;
        bool enabled;
        bool linked;
        bool custom;
        // The first argument of themeColorRef: 10 for window type 1, 20 for the dialog types 2 and
        // 4. Of the variants, 10 is the background, 20 the caption, 30 the disabled caption and 70
        // the link.
        int element;
        int variant; // 0: the custom colour of the theme
    };
    // Together the cases fix an order of precedence: custom colours beat the link colour, and the
    // link colour beats the disabled one, so a linked label keeps variant 70 even when disabled.
    const Case cases[] = {
        {"enabled", 1, false, true, false, false, 10, 20},
        {"disabled", 1, false, false, false, false, 10, 30},
        {"linked", 1, false, true, false, false, 10, 20},
        {"linked panel", 1, false, true, true, false, 10, 70},
        {"linked, disabled", 1, true, false, true, false, 10, 70},
        {"in a dialog", 2, false, true, false, false, 20, 20},
        {"linked in a floating dialog", 4, true, true, true, false, 20, 70},
        {"custom colours win over the link, light", 1, false, true, true, true, 10, 0},
        {"custom colours, dark", 1, true, true, false, true, 10, 0},
    };
    // Labels get only the address of this panel. It is declared outside the loop so that it
    // outlives each label that points to it.
    vkc::pui::Panel panel("Linked", vkc::aip::Size(100, 40), false, false, nullptr); // no host panel needed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dark)
            useDarkTheme();
        else
            useLightTheme();
        // This has to follow the theme preset, which would otherwise set the link colour back to
        // the caption's and leave the linked cases unable to tell the two apart.
        setLinkColour();
        ASSERT_NE(makeWindow(c.windowType), nullptr);
        vkc::pui::Label* label = addLabel("Squaring");
        label->setEnabled(c.enabled);
        if (c.linked)
            label->setPopupPanel(&panel);
        if (c.custom)
            label->setTextColors(vkc::aip::Color(kRed), vkc::aip::Color(kGreen));
        // A variant of 0 means the caption should show the custom pair given above, whose first
        // colour is for the light theme and second for the dark: red in the light case, green in
        // the dark one.
        const COLORREF expected = c.variant ? themeColorRef(c.element, c.variant) : c.dark ? kGreen : kRed;
        const win32sim::Image image = render(label);
        EXPECT_GT(pixelsOf(image, expected), 5u);
        // The label is 100 wide, so this is its top right corner, clear of the caption. It must
        // show the background of the same element that supplied the caption's colour.
        EXPECT_EQ(image.pixel(99, 0), themeColorRef(c.element, 10));
        destroy(label);
    }
}

TEST_F(LabelTest, ACaptionThatFitsIsOneCentredLineAndALongerOneWrapsFromTheTop) {
    struct Case {
        const char* name;
        std::string text;
        // 1 is left, 2 centred and 3 right, as the checks at the end of the loop read them.
        int alignment;
        bool wrapped;
    };
    // Wrapping has two causes here: a text wider than the 80 pixel label, and a line break in a
    // text that would otherwise fit. In both, the lines start at the top instead of being centred
    // vertically.
    const Case cases[] = {
        {"left", "Go", 1, false},
        {"centred", "Go", 2, false},
        {"right", "Go", 3, false},
        {"too long, left", "Squaring every path of the selection", 1, true},
        {"too long, right", "Squaring every path of the selection", 3, true},
        {"short lines", "Go\nOn", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::Label* label = addLabel(c.text, 80, 60);
        label->setAlignment(c.alignment);
        const win32sim::Image image = render(label);
        const RECT ink = inkBox(image, themeColorRef(10, 10));
        // An unpainted caption leaves the box inside out, and the position checks below would then
        // compare meaningless edges.
        ASSERT_LT(ink.left, ink.right);
        // One line of "Go" in the label's font is the yardstick for every case: wrapped ink must
        // be clearly taller than it, single-line ink no taller.
        const int lineHeight = measuredText(label, L"Go").bottom;
        if (c.wrapped) {
            EXPECT_LT(ink.top, 4);
            EXPECT_GT(ink.bottom - ink.top, lineHeight + 4); // more than one line
        } else {
            // Vertically centred within a pixel or two of rounding and glyph margins.
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30.0, 3.0);
            EXPECT_LT(ink.bottom - ink.top, lineHeight + 1);
        }
        if (c.alignment == 1) {
            EXPECT_LT(ink.left, 3);
        } else if (c.alignment == 3) {
            // With an exclusive right edge, more than 76 means that the last inked column is 76 or
            // later, within four pixels of the edge of an 80 pixel label.
            EXPECT_GT(ink.right, 76);
        } else {
            // 40 is the middle of the 80 pixel width; the tolerance absorbs rounding and the empty
            // margins of the glyphs.
            EXPECT_NEAR((ink.left + ink.right) / 2.0, 40.0, 3.0);
        }
        destroy(label);
    }
}

TEST_F(LabelTest, BackgroundShapesFillInTheLabelsColourOfTheTheme) {
    struct Case {
        const char* name;
        int style;
        bool dark;
        POINT corner;      // a pixel the shape leaves as background
        POINT inside;      // a pixel well inside the shape
        bool cornerIsFill; // the rectangle fills the corner too
    };
    // The corner pixel separates a plain rectangle from the rounded shapes, while the inside pixel
    // shows that the rounding does not eat too far into the fill.
    const Case cases[] = {
        {"rectangle", 10, false, {0, 0}, {2, 2}, true},
        {"rounded, radius 5", 20, false, {0, 0}, {2, 2}, false},
        {"rounded, dark colour", 20, true, {0, 0}, {2, 2}, false},
        {"pill, radius 10", 30, false, {1, 1}, {10, 3}, false},
        {"no shape for an unknown style", 15, false, {0, 0}, {2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dark)
            useDarkTheme();
        else
            useLightTheme();
        // No caption, so every pixel is background or shape.
        vkc::pui::Label* label = addLabel("", 60, 21);
        // The first colour serves the light theme and the second the dark one, so red or blue in
        // the picture also tells which of them was picked.
        label->setBackgroundColors(kLightFill, kDarkFill);
        label->setBackground(c.style);
        const COLORREF fill = c.dark ? kBlue : kRed;
        const COLORREF background = themeColorRef(10, 10);
        // Style 15 lies between the known values 10, 20 and 30, and must paint nothing instead of
        // being taken for a neighbour.
        const COLORREF shape = c.style == 15 ? background : fill;
        const win32sim::Image image = render(label);
        // Row 20 is read below, so the picture must really have 21 rows.
        ASSERT_EQ(image.height(), 21);
        EXPECT_EQ(image.pixel(c.corner.x, c.corner.y), c.cornerIsFill ? fill : background);
        EXPECT_EQ(image.pixel(c.inside.x, c.inside.y), shape);
        EXPECT_EQ(image.pixel(30, 10), shape);
        if (c.style == 20 || c.style == 30) {
            // The shape spans rows 0 to 19: its last row is left out.
            EXPECT_EQ(image.pixel(30, 0), fill);
            EXPECT_EQ(image.pixel(30, 19), fill);
            EXPECT_EQ(image.pixel(30, 20), background);
        }
        destroy(label);
    }
}

TEST_F(LabelTest, ThePillsCornerIsRoundedMoreThanTheRoundedRectangles) {
    // Radius 10 (half of 20) leaves (2, 2) outside the shape; radius 5 (a quarter) covers it.
    for (int style : {20, 30}) {
        // Measured at pixel corners, the radius 5 arc is centred at (5, 5). The outermost corner
        // of pixel (2, 2) is about 4.2 away, so the pixel is wholly covered and must be pure red.
        SCOPED_TRACE(style);
        vkc::pui::Label* label = addLabel("", 60, 21);
        label->setBackgroundColors(kLightFill, kDarkFill);
        label->setBackground(style);
        const COLORREF at = pixel(label, 2, 2);
        if (style == 20) {
            EXPECT_EQ(at, kRed);
        } else {
            // The pill's arc is centred at (10, 10). The inner corner of pixel (2, 2) is about 9.9
            // away and its outer corner about 11.3, so the pixel may be a blend; the check only
            // rules out pure red.
            EXPECT_NE(at, kRed);
            // All of pixel (1, 1) is at least 11.3 from the arc's centre, beyond the radius of 10,
            // so here the exact background can be demanded.
            EXPECT_EQ(pixel(label, 1, 1), themeColorRef(10, 10));
        }
        destroy(label);
    }
}

TEST_F(LabelTest, ALinkedLabelIsUnderlinedAtTheMeasuredTextUntilUnlinked) {
    setLinkColour();
    vkc::pui::Panel panel("Linked", vkc::aip::Size(100, 40), false, false, nullptr); // no host panel needed
    vkc::pui::Label* label = addLabel("Options", 100, 30);
    label->setPopupPanel(&panel);
    // Measuring starts at the label's top left corner, so measured.bottom is the row directly
    // under the text's line and measured.right the column directly after it.
    const RECT measured = measuredText(label, L"Options");
    ASSERT_GT(measured.right, 10);
    // The check after the underline's end reads column measured.right + 1, which at 98 is column
    // 99, the last one of the 100 pixel label.
    ASSERT_LT(measured.right, 99);
    const COLORREF link = themeColorRef(10, 70);
    // If link and caption had the same colour, the counts after unlinking could not show which of
    // them was painted.
    ASSERT_NE(link, themeColorRef(10, 20));
    win32sim::Image image = render(label);
    // The end is inclusive, because the underline also covers column measured.right. The assertion
    // inside stops at the first wrong column instead of reporting each one.
    for (int x = 0; x <= measured.right; ++x) {
        SCOPED_TRACE(x);
        ASSERT_EQ(image.pixel(x, measured.bottom), link);
    }
    EXPECT_EQ(image.pixel(measured.right + 1, measured.bottom), themeColorRef(10, 10));

    label->setPopupPanel(nullptr);
    image = render(label);
    // Both traces of the link must go at once, the caption's colour and the underline, so no pixel
    // of that colour may remain anywhere in the label.
    EXPECT_EQ(pixelsOf(image, link), 0u);
    EXPECT_GT(pixelsOf(image, themeColorRef(10, 20)), 5u);
    EXPECT_EQ(image.pixel(measured.right, measured.bottom), themeColorRef(10, 10));
}

TEST_F(LabelTest, TheRolloverLookFramesAndLightensOnlyWithItsFlag) {
    struct Case {
        const char* name;
        int windowType;
        bool dark;
        bool flag;
        int style;
        bool border;
        double lighten;
    };
    // The lightening factor depends on the theme, 0.2 in the light one and 0.3 in the dark one. A
    // rectangle shape takes the place of the border, so its case checks only the label's own fill.
    const Case cases[] = {
        {"flag, no shape: border and lighter background", 1, false, true, 0, true, 0.2},
        {"in a dialog the border keeps the panel colour", 2, false, true, 0, true, 0.2},
        {"dark interface lightens more", 1, true, true, 0, true, 0.3},
        {"without the flag nothing changes", 1, false, false, 0, false, 0.0},
        {"a rectangle has no border", 1, false, true, 10, false, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dark) {
            useDarkTheme();
        } else {
            useLightTheme();
            // A middle grey leaves room to lighten: 0.5 becomes 0.6, whereas a channel already at
            // 1.0 would stay there and the rollover look could not be seen.
            setInterfaceColour(0.5f);
        }
        ASSERT_NE(makeWindow(c.windowType), nullptr);
        const int element = c.windowType == 2 ? 20 : 10;
        vkc::pui::Label* label = addLabel("", 60, 20, c.flag);
        label->setBackgroundColors(kLightFill, kDarkFill);
        label->setBackground(c.style);
        // The pointer must be over the label before the redraw below, which is when a text label
        // takes up the rollover look.
        ASSERT_TRUE(moveTo(label, POINT{30, 10}));
        // A text label repaints when its owner asks, not on moves.
        label->redraw();
        const win32sim::Image image = render(label);
        // The background comes from the element of the window kind, and a factor of 0.0 leaves it
        // unchanged for the case without the flag.
        const COLORREF background = lightened(themeColor(element, 10), c.lighten);
        if (c.style == 10) {
            EXPECT_EQ(image.pixel(0, 0), c.dark ? kBlue : kRed);
        } else {
            // The border is read from element 10 even in the dialog case, where the background
            // comes from element 20.
            EXPECT_EQ(image.pixel(0, 0), c.border ? themeColorRef(10, 80) : background);
            EXPECT_EQ(image.pixel(59, 19), c.border ? themeColorRef(10, 80) : background);
            // (1, 1) already shows background, so the border is one pixel thick.
            EXPECT_EQ(image.pixel(1, 1), background);
            EXPECT_EQ(image.pixel(30, 10), background);
        }
        // Moving the pointer away first keeps the next case's label from starting out hovered.
        parkPointer();
        destroy(label);
    }
}

TEST_F(LabelTest, AnImageLabelCentresItsPictureAndShowsItsRolloverLook) {
    struct Case {
        const char* name;
        size_t rolloverIndex;
        bool rolloverBackground;
        COLORREF hoveredPicture;
    };
    // With the only rollover identifier in slot 12, the hovered label keeps its normal black
    // picture; the later slot is not used in place of the empty slot 10.
    const Case cases[] = {
        {"rollover picture", 10, false, kBlue},
        {"only a later rollover identifier", 12, false, kBlack},
        {"rollover background frames and lightens", 0, true, kBlack},
    };
    setInterfaceColour(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::Label* label = addImageLabel(c.rolloverIndex, c.rolloverBackground);
        const COLORREF background = themeColorRef(10, 10);
        win32sim::Image image = render(label);
        // A 4 pixel picture centred in 30 starts at (30 - 4) / 2 = 13 and ends at 16, so 13 and 16
        // are its outer pixels and 12 is background again.
        EXPECT_EQ(image.pixel(13, 13), kBlack);
        EXPECT_EQ(image.pixel(16, 16), kBlack);
        EXPECT_EQ(image.pixel(12, 12), background);
        EXPECT_EQ(image.pixel(0, 0), background);
        // Image labels repaint on moves.
        ASSERT_TRUE(moveTo(label, POINT{3, 3}));
        image = render(label);
        EXPECT_EQ(image.pixel(14, 14), c.hoveredPicture);
        EXPECT_EQ(image.pixel(0, 0), c.rolloverBackground ? themeColorRef(10, 80) : background);
        // (5, 5) lies between the border and the picture, where nothing but the background is
        // painted.
        EXPECT_EQ(image.pixel(5, 5), c.rolloverBackground ? lightened(themeColor(10, 10), 0.2) : background);
        parkPointer();
        // No redraw is asked for here: leaving the label must by itself bring back the normal
        // picture.
        EXPECT_EQ(pixel(label, 14, 14), kBlack);
        destroy(label);
    }
}

TEST_F(LabelTest, ADisabledImageLabelFadesItsNormalPictureEvenWhileHovered) {
    struct Case {
        const char* name;
        bool dark;
        COLORREF faded;
    };
    // Black faded toward white gives 0.4 x 255 = 102 in each channel; faded toward black it stays
    // 0.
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
        vkc::pui::Label* label = addImageLabel(10, false);
        ASSERT_TRUE(moveTo(label, POINT{3, 3}));
        // This proves that the rollover picture is showing before the label is disabled. The
        // pointer then stays where it is, so the faded black below must have replaced a hovered
        // look.
        ASSERT_EQ(pixel(label, 14, 14), kBlue);
        label->setEnabled(false);
        const win32sim::Image image = render(label);
        EXPECT_TRUE(near(image.pixel(14, 14), c.faded, 1)) << std::hex << image.pixel(14, 14);
        EXPECT_EQ(image.pixel(5, 5), themeColorRef(10, 10));
        parkPointer();
        destroy(label);
    }
}

TEST_F(LabelTest, AnImageLabelWithoutItsPictureDrawsItsBackgroundOnly) {
    vkc::pui::ImageIDRecord ids;
    // The fixture supplies resources 300 and 301 only, so 999 finds no picture.
    ids.ids[0] = ids.ids[5] = 999;
    auto* label = add(std::make_unique<vkc::pui::Label>(vkc::aip::Rect(20, 30, 30, 30), ids));
    const win32sim::Image image = render(label);
    // With a tolerance of 0, a single pixel off the background colour would fail the test.
    EXPECT_EQ(image.inkCount(RECT{0, 0, 30, 30}, differsFrom(themeColorRef(10, 10), 0)), 0u);
}

} // namespace
} // namespace vkctest
