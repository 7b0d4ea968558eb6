// Boxes: a titled box draws an etched frame 6 pixels below its top with its title set into it over the frame, in
// the box colours (the disabled text colour while its window is disabled); a divider draws one line, or two when
// it is two pixels thick; everything else shows what lies behind. Lines are laid out on the whole box, whatever
// part is repainted. Presses and moves go through a box to what it frames; a press on its area outside a
// borderless panel closes the open borderless panels.
#include "ButtonDoubles.h"

#include "vkcaipIllustrator.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiBox.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWinMfcBox.h"

#include <memory>

namespace vkctest {
namespace {

constexpr int kLeft = 20;
constexpr int kTop = 30;
constexpr int kWidth = 200;
constexpr int kHeight = 80;

class BoxTest : public ControlFixture {
protected:
    vkc::pui::Box* addBox(const vkc::aip::Rect& frame, const std::string& caption, bool divider, bool horizontal) {
        return add(std::make_unique<vkc::pui::Box>(frame, caption, divider, horizontal));
    }
    vkc::pui::Box* addTitled(const std::string& caption) {
        return addBox(vkc::aip::Rect(kLeft, kTop, kWidth, kHeight), caption, false, false);
    }
    static vkc::pui::ThemeColorSet coloursOf(int panelFlag) {
        vkc::pui::ThemeColorSet set;
        vkc::pui::boxThemeColors(panelFlag, 0, set);
        return set;
    }
    // The host window's picture, read in the box's coordinates.
    struct BoxPicture {
        win32sim::Image image;
        COLORREF at(int x, int y) const { return image.pixel(kLeft + x, kTop + y); }
    };
    BoxPicture picture() const { return BoxPicture{render()}; }

    // The title's width in the box's font, as the box measures it.
    static int titleWidth(const vkc::pui::Box& box, const std::wstring& title) {
        const HDC dc = GetDC(nullptr);
        const HFONT font = CreateFontW(-MulDiv(box.fontSize(), 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                       DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        const HGDIOBJ previous = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &size);
        SelectObject(dc, previous);
        DeleteObject(font);
        ReleaseDC(nullptr, dc);
        return size.cx;
    }
    // The darkest pixel of the title's area, by its red channel: the title's ink.
    static COLORREF darkestTitlePixel(const BoxPicture& p) {
        COLORREF best = RGB(255, 255, 255);
        for (int y = 0; y < 12; ++y)
            for (int x = 5; x < 60; ++x)
                if (GetRValue(p.at(x, y)) < GetRValue(best))
                    best = p.at(x, y);
        return best;
    }
};

TEST_F(BoxTest, ATitledBoxDrawsItsEtchedFrameBelowItsTitle) {
    struct Case {
        const char* name;
        int windowType;
        int panelFlag;
    };
    const Case cases[] = {{"host panel", 1, 1}, {"modal dialog", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWindow(c.windowType);
        vkc::pui::Box* box = addTitled("Options");
        const vkc::pui::ThemeColorSet set = coloursOf(c.panelFlag);
        const BoxPicture p = picture();
        const COLORREF outer = set.face.toCOLORREF();
        const COLORREF inner = set.highlight.toCOLORREF();
        const int right = kWidth - 1;
        const int bottom = kHeight - 1;
        // Right of the title: the outline at y 6, the inner line above it.
        EXPECT_EQ(p.at(150, 6), outer);
        EXPECT_EQ(p.at(150, 5), inner);
        EXPECT_EQ(p.at(150, 7), viewBackground());
        EXPECT_EQ(p.at(150, 4), viewBackground());
        EXPECT_EQ(p.at(0, 40), outer);
        EXPECT_EQ(p.at(1, 40), inner);
        EXPECT_EQ(p.at(right, 40), outer);
        EXPECT_EQ(p.at(right - 1, 40), inner);
        EXPECT_EQ(p.at(100, bottom), outer);
        EXPECT_EQ(p.at(100, bottom - 1), inner);
        EXPECT_EQ(p.at(100, 40), viewBackground()) << "the inside is not filled";
        // The title's box starts 5 in, 4 wider than the text, which is centred in it: the text runs from x 7. All along
        // it the frame lines are hidden behind the title's background, showing only that and the title's ink.
        EXPECT_EQ(p.at(2, 6), outer);
        const int textEnd = 7 + titleWidth(*box, L"Options");
        size_t hiddenOuter = 0;
        size_t hiddenInner = 0;
        for (int x = 7; x < textEnd; ++x) {
            SCOPED_TRACE(x);
            EXPECT_NE(p.at(x, 6), outer);
            EXPECT_NE(p.at(x, 5), inner);
            hiddenOuter += p.at(x, 6) == set.background.toCOLORREF();
            hiddenInner += p.at(x, 5) == set.background.toCOLORREF();
        }
        EXPECT_GT(hiddenOuter, 0u);
        EXPECT_GT(hiddenInner, 0u);
        EXPECT_EQ(p.at(textEnd + 2, 6), outer) << "the frame goes on after the title";
        EXPECT_EQ(darkestTitlePixel(p), set.border.toCOLORREF());
    }
}

TEST_F(BoxTest, ADisabledBoxWritesItsTitleInTheDisabledTextColour) {
    vkc::pui::Box* box = addTitled("Options");
    EnableWindow(hwndOf(box), FALSE);
    InvalidateRect(hwndOf(box), nullptr, TRUE);
    const COLORREF disabled = themeColorRef(10, 30);
    ASSERT_NE(disabled, coloursOf(1).border.toCOLORREF());
    EXPECT_EQ(darkestTitlePixel(picture()), disabled);
}

TEST_F(BoxTest, ADividerDrawsOneLineOrTwoWhenTwoPixelsThick) {
    struct Case {
        const char* name;
        bool horizontal;
        int thickness;
    };
    const Case cases[] = {
        {"horizontal 1", true, 1}, {"horizontal 2", true, 2}, {"vertical 1", false, 1}, {"vertical 2", false, 2}};
    const vkc::pui::ThemeColorSet set = coloursOf(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vkc::aip::Rect frame =
            c.horizontal ? vkc::aip::Rect(kLeft, kTop, 100, c.thickness) : vkc::aip::Rect(kLeft, kTop, c.thickness, 60);
        vkc::pui::Box* divider = addBox(frame, "", true, c.horizontal);
        const BoxPicture p = picture();
        // Along the line: its start, its middle and its end.
        for (int along : {0, 30, c.horizontal ? 99 : 59}) {
            SCOPED_TRACE(along);
            const auto at = [&](int across) { return c.horizontal ? p.at(along, across) : p.at(across, along); };
            EXPECT_EQ(at(0), set.highlight.toCOLORREF());
            EXPECT_EQ(at(1), c.thickness == 2 ? set.face.toCOLORREF() : viewBackground());
            EXPECT_EQ(at(-1), viewBackground());
        }
        EXPECT_EQ(c.horizontal ? p.at(100, 0) : p.at(0, 60), viewBackground());
        destroy(divider);
    }
}

TEST_F(BoxTest, APartialRepaintDrawsNoFrameAroundTheRepaintedPart) {
    vkc::pui::Box* box = addTitled("Options");
    const win32sim::Image whole = render();
    const RECT part{60, 20, 140, 60};
    InvalidateRect(hwndOf(box), &part, TRUE);
    const win32sim::Image repainted = render();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(repainted.pixel(kLeft + x, kTop + y), whole.pixel(kLeft + x, kTop + y))
                << "pixel " << x << "," << y;
}

TEST_F(BoxTest, KeepsItsCaptionAndStaysEnabled) {
    vkc::pui::Box* box = addTitled("Options");
    SetWindowTextW(hwndOf(box), L"Changed behind its back");
    EXPECT_EQ(box->text(), "Options");
    box->setText("Colours");
    EXPECT_EQ(box->text(), "Colours");
    box->setEnabled(false);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(IsWindowEnabled(hwndOf(box)));
    EXPECT_EQ(GetWindowLongW(hwndOf(box), GWL_EXSTYLE) & WS_EX_TRANSPARENT, WS_EX_TRANSPARENT);
    const std::unique_ptr<vkc::pui::Widget> copy(box->clone());
    auto* copied = dynamic_cast<vkc::pui::Box*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "Colours");
    EXPECT_FALSE(copied->isDivider());
}

TEST_F(BoxTest, PressesAndMovesGoThroughABoxToWhatItFrames) {
    struct Case {
        const char* name;
        vkc::aip::Rect frame;
        bool divider;
        bool horizontal;
        POINT onButton; // in the button's client coordinates
    };
    const Case cases[] = {
        {"titled box around the button", vkc::aip::Rect(kLeft, kTop, kWidth, kHeight), false, false, {10, 5}},
        {"titled box, on its frame line", vkc::aip::Rect(kLeft + 2, kTop + 4, kWidth, kHeight), false, false, {2, 0}},
        {"horizontal divider across the button", vkc::aip::Rect(kLeft, kTop + 15, kWidth, 2), true, true, {10, 5}},
        {"vertical divider across the button", vkc::aip::Rect(kLeft + 30, kTop, 2, kHeight), true, false, {10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        // The button first, the box over it last: the order a plug-in adds them in must not matter.
        auto* button = add(std::make_unique<vkc::pui::Button>(vkc::aip::Point(kLeft + 20, kTop + 10), 80, "Go",
                                                              new RunCallback([&clicks] { ++clicks; })));
        vkc::pui::Box* box = addBox(c.frame, "Options", c.divider, c.horizontal);
        POINT screen = c.onButton;
        ClientToScreen(hwndOf(button), &screen);
        EXPECT_EQ(WindowFromPoint(screen), hwndOf(button)) << "the box is looked through";
        ASSERT_NE(hwndOf(box), nullptr);
        ASSERT_TRUE(click(button, c.onButton)) << "the press reaches the button under the box";
        win32sim::pumpMessages();
        EXPECT_EQ(clicks, 1);
        destroy(box);
        destroy(button);
        win32sim::advanceClock(60);
    }
}

TEST_F(BoxTest, APressOnABoxsAreaOutsideABorderlessPanelClosesTheOpenPanels) {
    struct Case {
        int windowType;
        bool staysOpen;
    };
    const Case cases[] = {{1, false}, {2, false}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowType);
        makeWindow(c.windowType);
        vkc::pui::Box* box = addTitled("Options");
        vkc::pui::BorderlessPanel panel(false, vkc::aip::Point(300, 300), vkc::aip::Size(100, 60));
        panel.show();
        win32sim::pumpMessages();
        ASSERT_TRUE(panel.isVisible());
        EXPECT_FALSE(click(box, POINT{100, 40})) << "the box itself takes no press";
        // It goes to the view beneath, which closes the panels as a press on the box did.
        ASSERT_TRUE(clickView(POINT{kLeft + 100, kTop + 40}));
        win32sim::pumpMessages();
        EXPECT_EQ(panel.isVisible(), c.staysOpen);
    }
}

TEST_F(BoxTest, WithoutAnOwnerNothingIsDrawn) {
    const win32sim::Image before = render();
    auto control = std::make_unique<vkc::pui::WinMfcBox>(nullptr);
    ASSERT_TRUE(control->CreateEx(WS_EX_TRANSPARENT, nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                  RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight}, CWnd::FromHandle(viewWindow()),
                                  90));
    InvalidateRect(control->GetSafeHwnd(), nullptr, TRUE);
    const win32sim::Image after = render();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(after.pixel(kLeft + x, kTop + y), before.pixel(kLeft + x, kTop + y)) << x << "," << y;
    EXPECT_FALSE(win32sim::click(control->GetSafeHwnd(), POINT{5, 5})) << "without an owner it is looked through too";
    win32sim::pumpMessages();
    control->DestroyWindow();
}

} // namespace
} // namespace vkctest
