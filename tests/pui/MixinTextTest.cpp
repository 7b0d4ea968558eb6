// The text style part (bold and italic faces, alignment re-making the edit controls) and text measuring on the
// hidden window, against the stand-in's own DrawTextW measurement.
#include "UiFixture.h"
#include "WidgetDouble.h"

#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiTextMeasure.h"
#include "vkcpuiWindow.h"
#include "win32sim_gdi.h"
#include "win32sim_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using vkctest::WidgetDouble;

// Every test here needs the hidden window of the fixture, because the functions under test and the
// helper below both measure on it.
class MixinTextTest : public vkctest::UiFixture {
protected:
    // The text's extent in Tahoma at `points`, measured here as the functions under test should.
    static RECT measured(const std::string& text, RECT start, UINT format, int points) {
        // The handle is loaded on each call, so a test that swaps it out would also change what
        // this helper measures on.
        const HWND window = vkc::plat::hiddenWindowHandle.load();
        HDC dc = GetDC(window);
        // A negative height asks for the character height without internal leading. At 96 dots per
        // inch 8 points become -MulDiv(8, 96, 72) = -11 and 9 points become -12, and the tests
        // compare against exactly this rounding.
        HFONT font = CreateFontW(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                 0, 0, 0, L"Tahoma");
        HGDIOBJ previous = SelectObject(dc, font);
        const std::wstring wide = vkc::plat::utf8ToWString(text);
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &start, format | DT_CALCRECT);
        // The font has to leave the device context before it is deleted, as GDI does not allow
        // deleting a selected object.
        SelectObject(dc, previous);
        DeleteObject(font);
        ReleaseDC(window, dc);
        // DT_CALCRECT draws nothing and only adjusts the rectangle. It was passed by value, so the
        // caller's start rectangle is untouched.
        return start;
    }
    // The result is optional, so callers assert that it has a value before they read a fact from
    // it.
    static std::optional<win32sim::FontFacts> fontOf(const vkc::pui::Widget* widget) {
        return win32sim::fontFacts(win32sim::fontSentTo(hwndOf(widget)));
    }
};

TEST_F(MixinTextTest, BoldIsAFaceOfItsOwnAndItalicAFlag) {
    struct Case {
        const char* name;
        bool bold;
        bool italic;
        const char* face;
    } const cases[] = {
        {"plain", false, false, "Tahoma"},
        {"bold", true, false, "Tahoma Bold"},
        {"italic", false, true, "Tahoma"},
        {"bold italic", true, true, "Tahoma Bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* widget = add(std::make_unique<WidgetDouble>(90));
        // Placing the widget may already have invalidated it, so only the growth from here on
        // counts.
        const size_t before = win32sim::invalidations(hwndOf(widget)).count;
        widget->setBold(c.bold);
        widget->setItalic(c.italic);
        EXPECT_EQ(widget->isBold(), c.bold);
        EXPECT_EQ(widget->isItalic(), c.italic);
        const auto facts = fontOf(widget);
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->face, c.face);
        // Boldness travels in the face name alone. A heavier weight on top of "Tahoma Bold" would
        // break this check.
        EXPECT_EQ(facts->weight, FW_NORMAL);
        EXPECT_EQ(facts->italic, c.italic);
        // A panel's widget: 7 or 8 points by the host language, -(points x 96 / 72) pixels.
        EXPECT_EQ(facts->height, -MulDiv(widget->fontSize(), 96, 72));
        EXPECT_GE(win32sim::invalidations(hwndOf(widget)).count, before + 2) << "each change repaints";
        destroy(widget);
    }
}

TEST_F(MixinTextTest, StyleSetBeforePlacementIsKeptAndAppliedWhenTheControlIsMade) {
    auto widget = std::make_unique<WidgetDouble>(90);
    widget->setBold(true);
    widget->setAlignment(3);
    // Ownership moves into the fixture here, and the returned raw pointer is the one to use from
    // now on.
    auto* placed = add(std::move(widget));
    EXPECT_EQ(placed->alignment(), 3);
    const auto facts = fontOf(placed);
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->face, "Tahoma Bold");
}

TEST_F(MixinTextTest, AlignmentMakesTheControlAnewForTextFieldsAndTextViewsOnly) {
    struct Case {
        int type;
        bool remade;
    } const cases[] = {{150, true}, {160, true}, {90, false}, {50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* widget = add(std::make_unique<WidgetDouble>(c.type, vkc::aip::Rect(10, 10, 80, 20), "text"));
        // The first handle is kept so that IsWindow can tell later whether that very control
        // survived the new alignment.
        const HWND first = hwndOf(widget);
        EXPECT_EQ(widget->alignment(), 1);
        widget->setAlignment(2);
        EXPECT_EQ(widget->alignment(), 2);
        EXPECT_EQ(widget->creations, c.remade ? 2 : 1);
        EXPECT_EQ(IsWindow(first) != FALSE, !c.remade) << "the old control is gone when a new one is made";
        ASSERT_TRUE(IsWindow(hwndOf(widget)));
        // A control made anew must hang under the same view, with the same text and owner window
        // as the first one.
        EXPECT_EQ(GetParent(hwndOf(widget)), viewWindow());
        EXPECT_EQ(widget->window(), window());
        EXPECT_EQ(widget->text(), "text");
        // Making the control again must not enter the widget in the window's list a second time.
        EXPECT_EQ(window()->widgets()->size(), 1u);
        destroy(widget);
    }
}

TEST_F(MixinTextTest, AlignmentOfAWidgetOutsideAWindowIsOnlyKept) {
    auto* widget = add(std::make_unique<WidgetDouble>(150));
    // The creation count is 1 from the first placement and must stay there, since without a window
    // there is nowhere to make a control.
    window()->removeWidget(widget);
    widget->setAlignment(3);
    EXPECT_EQ(widget->alignment(), 3);
    EXPECT_EQ(widget->creations, 1);
    EXPECT_EQ(widget->window(), nullptr);
}

TEST_F(MixinTextTest, WidthForHeightSharesTheOneLineWidthAmongTheLinesThatFit) {
    const std::string text = "Column heading text";
    // The start rectangle is only 7 wide on purpose: a single line is not wrapped, so DT_CALCRECT
    // widens it to the full text.
    const RECT line = measured(text, RECT{0, 0, 7, 100}, DT_SINGLELINE | DT_NOPREFIX, 8);
    const int width = line.right - line.left;
    const int lineHeight = line.bottom - line.top;
    ASSERT_GT(width, 20);
    ASSERT_GT(lineHeight, 0);
    // The divisor is one less than the number of whole lines, and at least 1. For a text 120 wide,
    // three lines expect 60 and five lines expect 30, while a height just under two and a half
    // lines still expects 120.
    struct Case {
        const char* name;
        double height;
        int expected;
    } const cases[] = {
        {"one line", 1.0 * lineHeight, width},
        {"just under two and a half lines", 2.5 * lineHeight - 1, width},
        {"three lines", 3.0 * lineHeight, width / 2},
        {"five lines", 5.0 * lineHeight, width / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vkc::pui::textWidthForHeight(text, c.height, 8.0), c.expected);
    }
    // Fractions of a point are cut off.
    EXPECT_EQ(vkc::pui::textWidthForHeight(text, lineHeight, 8.9), width);
}

TEST_F(MixinTextTest, EmptyTextGivesItsWidthWithoutDividingByItsLineHeight) {
    // The height of 40 is the one passed below. The expected value is whatever DrawTextW answers
    // for no characters, so the test does not assume it is zero.
    const RECT line = measured("", RECT{0, 0, 7, 40}, DT_SINGLELINE | DT_NOPREFIX, 8);
    EXPECT_EQ(vkc::pui::textWidthForHeight("", 40, 8.0), line.right - line.left);
}

TEST_F(MixinTextTest, HeightIsTheWrappedTextsHeight) {
    const std::string text = "A sentence long enough to wrap onto several lines in a narrow box";
    // The function under test gets a width of 80.7 and must match this box of 80, so the fraction
    // of a unit may not change the wrapping.
    const RECT wrapped = measured(text, RECT{0, 0, 80, 7}, DT_WORDBREAK | DT_NOPREFIX, 9);
    const RECT oneLine = measured("A", RECT{0, 0, 80, 7}, DT_WORDBREAK | DT_NOPREFIX, 9);
    // Without this guard a text that fits on one line would let the comparison below pass without
    // any wrapping.
    ASSERT_GT(wrapped.bottom - wrapped.top, 2 * (oneLine.bottom - oneLine.top)) << "the text wraps";
    EXPECT_EQ(vkc::pui::textHeight(text, 80.7, 9.0), wrapped.bottom - wrapped.top);
}

TEST_F(MixinTextTest, WithoutTheHiddenWindowBothMeasureZero) {
    // The handle is taken out and kept in one step. The checks below are EXPECTs, so a failure
    // still reaches the store that puts it back for whatever runs next.
    const HWND hidden = vkc::plat::hiddenWindowHandle.exchange(nullptr);
    EXPECT_EQ(vkc::pui::textHeight("Some text", 100, 8), 0.0);
    EXPECT_EQ(vkc::pui::textWidthForHeight("Some text", 100, 8), 0.0);
    vkc::plat::hiddenWindowHandle.store(hidden);
}

} // namespace
