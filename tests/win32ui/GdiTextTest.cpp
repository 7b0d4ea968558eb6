/*
 * Checks text measuring and drawing on small canvases: which family a face name resolves to, what
 * metrics and extents result, and where DrawTextW and ExtTextOutW leave ink. Expected positions
 * are mostly derived at run time from GetTextMetricsW and GetTextExtentPoint32W, so the tests hold
 * relations between calls rather than fixed glyph sizes. Tests on the fixture share its selected
 * font and its measuring helpers, then read pixels back through the canvas; tests that need other
 * fonts select them into canvases of their own. A font is deselected before it is deleted, and
 * tables that draw on one canvas repaint it white between cases.
 */
#include "GdiFixture.h"
#include "win32sim_gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

using namespace gditest;

namespace {

// A negative height asks for that many pixels of em, a positive one for the height of the whole
// cell. The caller owns the font and has to delete it.
HFONT makeFont(int height, const wchar_t* face = L"Tahoma") {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

// A white 200 x 60 canvas with a 13-pixel Tahoma selected, black text, transparent background.
class Text : public ::testing::Test {
protected:
    // The ASSERT checks end SetUp early and keep the test body from running, so no test measures
    // with a missing font. The previously selected font is kept because TearDown has to put it
    // back.
    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        font = makeFont(-13);
        ASSERT_NE(font, nullptr);
        oldFont = SelectObject(canvas.dc, font);
        SetBkMode(canvas.dc, TRANSPARENT);
    }

    // The old font goes back first, since a font should not be deleted while a DC still has it
    // selected. The canvas is a member and outlives this call, so its DC is still valid here.
    void TearDown() override {
        SelectObject(canvas.dc, oldFont);
        EXPECT_TRUE(DeleteObject(font));
    }

    // The raw extent of one run: no line breaks, prefixes or wrapping are interpreted. That makes
    // it an independent yardstick for what DrawTextW reports.
    SIZE extent(const wchar_t* text) {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(canvas.dc, text, static_cast<int>(std::wcslen(text)), &size));
        return size;
    }

    // Lays the text out without drawing it. The rectangle starts at (10, 5) with no height, so the
    // result's bottom comes from the layout alone, and callers take 10 off the right edge to get a
    // width. The width argument matters only for formats that wrap or shorten; a plain single line
    // may come back wider than it.
    RECT measure(const wchar_t* text, UINT format, LONG width = 200) {
        RECT r{10, 5, 10 + width, 5};
        DrawTextW(canvas.dc, text, -1, &r, format | DT_CALCRECT);
        return r;
    }

    Canvas canvas{200, 60};
    HFONT font = nullptr;
    HGDIOBJ oldFont = nullptr;
};

// Asks the simulator for the family it would draw with, so the answer depends on the fonts
// installed where the test runs.
TEST(GdiText, FacesResolveThroughFontconfig) {
    // Tahoma is Wine's (fonts-wine), which keeps Tahoma's metrics, and "Tahoma Bold" its bold face; every other face
    // resolves as fontconfig alone answers it on a machine with the DejaVu fonts.
    struct Case {
        const wchar_t* face;
        const char* family;
    } const cases[] = {
        {L"Tahoma", "Tahoma"},
        {L"TAHOMA", "Tahoma"},
        {L"Tahoma Bold", "Tahoma"},
        {L"Arial", "DejaVu Sans"},
        {L"MS Shell Dlg", "DejaVu Sans"},
        {L"Segoe UI", "DejaVu Sans"},
        {L"Verdana", "DejaVu Sans"},
        {L"Courier New", "DejaVu Sans Mono"},
        {L"Courier", "DejaVu Sans Mono"},
        {L"Times New Roman", "DejaVu Serif"},
        {L"MS Sans Serif", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        HFONT font = makeFont(-11, c.face);
        EXPECT_EQ(win32sim::drawingFamily(font), c.family);
        DeleteObject(font);
        // The handle is dead by now, and a dead handle has to yield an empty family, not the one
        // it had while it lived.
        EXPECT_EQ(win32sim::drawingFamily(font), "");
    }
}

// Compares widths instead of names: the face name "Tahoma Bold" at normal weight must measure the
// same as Tahoma at FW_BOLD, and wider than plain Tahoma. The first check alone would also pass if
// both had fallen back to the plain face.
TEST(GdiText, TahomaBoldIsTheBoldFaceOfTahoma) {
    Canvas canvas(10, 10);
    const auto width = [&canvas](const wchar_t* face, int weight) {
        HFONT font = CreateFontW(-11, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(canvas.dc, font);
        SIZE size{};
        // 23 is the full length of the string, spaces included.
        GetTextExtentPoint32W(canvas.dc, L"Check for updates every", 23, &size);
        SelectObject(canvas.dc, old);
        DeleteObject(font);
        return size.cx;
    };
    const LONG plain = width(L"Tahoma", FW_NORMAL);
    EXPECT_EQ(width(L"Tahoma Bold", FW_NORMAL), width(L"Tahoma", FW_BOLD));
    EXPECT_GT(width(L"Tahoma Bold", FW_NORMAL), plain);
}

// A font's measure is taken once per face, em, weight and slant and kept; every later font of the same four reads
// the same metrics, and one differing in any of them is measured for itself.
TEST(GdiText, TextMetricsAreMeasuredOncePerFaceSizeWeightAndSlant) {
    Canvas canvas(10, 10);
    // Makes, measures and deletes a font on each call. The handle is gone when the next call
    // comes, so a repeated request can skip measuring only if the kept measure belongs to the
    // font's description and not to its handle.
    const auto metricsOf = [&canvas](const wchar_t* face, int em, int weight, BYTE italic) {
        HFONT font = CreateFontW(-em, 0, 0, 0, weight, italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(canvas.dc, font);
        TEXTMETRICW tm{};
        EXPECT_TRUE(GetTextMetricsW(canvas.dc, &tm));
        SelectObject(canvas.dc, old);
        DeleteObject(font);
        return tm;
    };
    // Sizes no other test uses, so that each is measured here first.
    struct Case {
        const char* name;
        const wchar_t* face;
        int em;
        int weight;
        BYTE italic;
    } const cases[] = {
        {"plain", L"Tahoma", 37, FW_NORMAL, FALSE},
        {"bold", L"Tahoma", 37, FW_BOLD, FALSE},
        {"italic", L"Tahoma", 37, FW_NORMAL, TRUE},
        {"larger", L"Tahoma", 41, FW_NORMAL, FALSE},
        {"another face", L"Courier New", 37, FW_NORMAL, FALSE},
    };
    std::vector<TEXTMETRICW> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter runs on across tests, so only the difference from this reading means
        // anything.
        const size_t before = win32sim::gdiCalls().textMeasures;
        first.push_back(metricsOf(c.face, c.em, c.weight, c.italic));
        EXPECT_EQ(win32sim::gdiCalls().textMeasures, before + 1) << "measured for itself";
    }
    // The results sit in the order of the cases: 0 is plain, 1 bold, 3 the 41-pixel em and 4 the
    // other face. These checks show that the kept measures really differ, and that one case was
    // not given another's numbers.
    EXPECT_GT(first[1].tmAveCharWidth, first[0].tmAveCharWidth) << "bold is wider";
    EXPECT_GT(first[3].tmHeight, first[0].tmHeight);
    EXPECT_NE(first[4].tmAveCharWidth, first[0].tmAveCharWidth);
    // Read once before the second round. All five repeats together must leave the count where it
    // is.
    const size_t measured = win32sim::gdiCalls().textMeasures;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const TEXTMETRICW again = metricsOf(c.face, c.em, c.weight, c.italic);
        EXPECT_EQ(again.tmAscent, first[i].tmAscent);
        EXPECT_EQ(again.tmDescent, first[i].tmDescent);
        EXPECT_EQ(again.tmAveCharWidth, first[i].tmAveCharWidth);
        EXPECT_EQ(again.tmMaxCharWidth, first[i].tmMaxCharWidth);
    }
    EXPECT_EQ(win32sim::gdiCalls().textMeasures, measured) << "a font of a kind measured before is measured again";
}

TEST(GdiText, NegativeHeightIsTheEmInPixels) {
    Canvas canvas(10, 10);
    int previousHeight = 0;
    int previousWidth = 0;
    // The sizes have to rise, because each pass compares its height and width with those of the
    // pass before.
    for (int em : {8, 11, 16, 32}) {
        SCOPED_TRACE(em);
        HFONT f = makeFont(-em);
        HGDIOBJ old = SelectObject(canvas.dc, f);
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_GE(tm.tmHeight, em);
        // Integer arithmetic: an em of 11 allows a cell of up to 33 / 2 + 1 = 17 pixels, and an em
        // of 8 up to 13.
        EXPECT_LE(tm.tmHeight, em * 3 / 2 + 1); // the cell is the em plus a little leading
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, L"Hello", 5, &size));
        EXPECT_EQ(size.cy, tm.tmHeight);
        EXPECT_GT(size.cx, previousWidth);
        EXPECT_GT(tm.tmHeight, previousHeight);
        previousHeight = tm.tmHeight;
        previousWidth = size.cx;
        SelectObject(canvas.dc, old);
        DeleteObject(f);
    }
}

// With DT_CALCRECT the left and top edges are an anchor, and only the other two edges move. The
// returned height must agree with the rectangle, so callers can use either.
TEST_F(Text, CalcRectChangesOnlyRightAndBottom) {
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
    struct Case {
        const wchar_t* text;
        UINT format;
        const wchar_t* widest; // the line that sets the width
        int lines;
    };
    // A CR LF pair counts as one break, so the third text has three lines and not five. Under
    // DT_SINGLELINE a line feed starts no new line and takes the width of a space, which is why
    // the last case is compared with "one two".
    const Case cases[] = {
        {L"Hello world", DT_SINGLELINE, L"Hello world", 1},
        {L"one\ntwo lines", 0, L"two lines", 2},
        {L"a\r\nbb\r\nccc", 0, L"ccc", 3},
        {L"one\ntwo", DT_SINGLELINE, L"one two", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.format) << " " << std::wstring(c.text).size());
        // Only 10 by 2 pixels, too small for the texts, so a call that left the rectangle alone
        // would fail the size checks.
        RECT r{10, 5, 20, 7};
        const int height = DrawTextW(canvas.dc, c.text, -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 5);
        EXPECT_EQ(r.right - r.left, extent(c.widest).cx);
        EXPECT_EQ(r.bottom - r.top, c.lines * tm.tmHeight);
        EXPECT_EQ(height, c.lines * tm.tmHeight);
    }
    EXPECT_EQ(canvas.count(isNot(kWhite)), 0); // measuring draws nothing
}

// Compares the width of a text holding ampersands with that of the text it should show. A doubled
// ampersand shows one, a single one vanishes even at the end of the text, and DT_NOPREFIX keeps
// them all.
TEST_F(Text, Prefixes) {
    struct Case {
        const wchar_t* text;
        UINT format;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"Save && Quit", 0, L"Save & Quit"},
        {L"&Open", 0, L"Open"},
        {L"Open&", 0, L"Open"},
        {L"Save && Quit", DT_NOPREFIX, L"Save && Quit"},
        {L"&Open", DT_NOPREFIX, L"&Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.format));
        const RECT r = measure(c.text, c.format | DT_SINGLELINE);
        // The shown text is measured with DT_NOPREFIX, otherwise its own ampersand would be taken
        // for a prefix and the two sides could agree by mistake.
        EXPECT_EQ(r.right - r.left, measure(c.shown, DT_SINGLELINE | DT_NOPREFIX).right - 10);
    }
}

// Tests the exact widths at which the line count changes, one pixel to either side, so an
// off-by-one in the wrapping comparison shows up.
TEST_F(Text, WordBreakKeepsLinesWithinTheWidth) {
    const wchar_t* text = L"alpha beta gamma delta";
    const LONG full = measure(text, DT_SINGLELINE).right - 10;
    // Two lines of two words each need the wider pair's width.
    const LONG twoWords =
        std::max(measure(L"alpha beta", DT_SINGLELINE).right, measure(L"gamma delta", DT_SINGLELINE).right) - 10;
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    struct Case {
        LONG width;
        int lines;
    };
    // At the full width all four words fit; one pixel less pushes "delta" down. At the wider
    // pair's width two lines still do; one pixel less splits that pair and makes three, whichever
    // of the two pairs is the wider.
    const Case cases[] = {{full, 1}, {full - 1, 2}, {twoWords, 2}, {twoWords - 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const RECT r = measure(text, DT_WORDBREAK, c.width);
        EXPECT_EQ(r.bottom - r.top, c.lines * tm.tmHeight);
        EXPECT_LE(r.right - r.left, c.width);
    }
}

// As a multi-line edit control shows text: a word wider than the line breaks after its last character that fits,
// where plain word breaking leaves it whole on its line.
TEST_F(Text, AsAnEditControlAWordWiderThanTheLineBreaks) {
    const wchar_t* word = L"Supercalifragilisticexpialidocious";
    const LONG full = measure(word, DT_SINGLELINE).right - 10;
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    struct Case {
        UINT format;
        LONG width;
        int fewest; // lines
        int most;
    };
    // The first case has no DT_EDITCONTROL: the word stays whole and sticks out past the width, so
    // one line is right there and the width check below is skipped for it.
    const Case cases[] = {
        {DT_WORDBREAK, full / 3, 1, 1},
        {DT_WORDBREAK | DT_EDITCONTROL, full, 1, 1},
        {DT_WORDBREAK | DT_EDITCONTROL, full - 1, 2, 2},
        // Whole characters to a line: a third of the width, and a little more, takes three lines or four.
        {DT_WORDBREAK | DT_EDITCONTROL, full / 3 + 1, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.width);
        const RECT r = measure(word, c.format, c.width);
        EXPECT_GE(r.bottom - r.top, c.fewest * tm.tmHeight);
        EXPECT_LE(r.bottom - r.top, c.most * tm.tmHeight);
        if (c.format & DT_EDITCONTROL) {
            EXPECT_LE(r.right - r.left, c.width);
        }
    }
}

// As an edit control, a line the rectangle would show only in part is left out; with DT_END_ELLIPSIS the last line
// shown ends in dots, which say that the text goes on.
TEST_F(Text, AsAnEditControlOnlyWholeLinesShowAndTheLastSaysTheTextGoesOn) {
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    // Four lines against rectangles of two to two and a half, so there is text left over in all
    // the cases.
    const wchar_t* text = L"one\ntwo\nthree\nfour";
    struct Case {
        UINT format;
        LONG height;
        LONG inkBelow; // no ink at or below this row
        bool dots;
    };
    // With a line height of 16, say, the first rectangle is 40 high: two whole lines end at 32 and
    // the third would show only 8 of its rows. An inkBelow of 60, the canvas height, stands for no
    // limit and selects the opposite check below.
    const Case cases[] = {
        {DT_WORDBREAK | DT_EDITCONTROL, 2 * tm.tmHeight + tm.tmHeight / 2, 2 * tm.tmHeight, false},
        {DT_WORDBREAK, 2 * tm.tmHeight + tm.tmHeight / 2, 60, false},
        {DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS, 2 * tm.tmHeight, 2 * tm.tmHeight, true},
    };
    const LONG two = measure(L"two", DT_SINGLELINE).right - 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.height);
        // The cases share one canvas, so ink left by the previous case would be counted in this
        // one.
        RECT all{0, 0, 200, 60};
        FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT r{0, 0, 200, c.height};
        DrawTextW(canvas.dc, text, -1, &r, c.format);
        const RECT ink = canvas.bounds(isNot(kWhite));
        if (c.inkBelow < 60) {
            EXPECT_LE(ink.bottom, c.inkBelow);
        } else {
            EXPECT_GT(ink.bottom, 2 * tm.tmHeight) << "the partial line is drawn";
        }
        // The second line's ink reaches past "two" only when the dots follow it.
        const RECT past{two + 1, tm.tmHeight, 200, 2 * tm.tmHeight};
        EXPECT_EQ(canvas.count(isNot(kWhite), past) > 0, c.dots);
    }
}

// Finds the text's cell by its background colour, because glyph ink alone does not reach the
// cell's edges and could not show its exact position.
TEST_F(Text, AlignmentPlacesTheInk) {
    SIZE size = extent(L"Mid");
    const RECT box{20, 10, 180, 50};
    struct Case {
        UINT format;
        LONG left; // where the text's cell starts
        LONG top;
    };
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    const Case cases[] = {
        {DT_SINGLELINE, box.left, box.top},
        {DT_SINGLELINE | DT_CENTER, box.left + (160 - size.cx) / 2, box.top},
        {DT_SINGLELINE | DT_RIGHT, box.right - size.cx, box.top},
        {DT_SINGLELINE | DT_VCENTER, box.left, box.top + (40 - tm.tmHeight) / 2},
    };
    SetBkMode(canvas.dc, OPAQUE);
    SetBkColor(canvas.dc, kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        RECT all{0, 0, 200, 60};
        FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // DrawTextW takes a writable rectangle, so it gets a copy and the box stays as the
        // expectations were computed from it.
        RECT r = box;
        ASSERT_GT(DrawTextW(canvas.dc, L"Mid", -1, &r, c.format), 0);
        // OPAQUE fills exactly the line's cell; the glyphs lie inside it.
        const RECT cell = canvas.bounds(isNot(kWhite));
        EXPECT_EQ(cell.left, c.left);
        EXPECT_EQ(cell.top, c.top);
        EXPECT_EQ(cell.right - cell.left, size.cx);
        EXPECT_EQ(cell.bottom - cell.top, tm.tmHeight);
        EXPECT_GT(canvas.count(is(kBlack)), 0);
        // Only the three pure colours may occur: a blended pixel at a glyph's edge would mean the
        // text was smoothed.
        EXPECT_EQ(canvas.count([](COLORREF p) { return p != kWhite && p != kBlue && p != kBlack; }), 0);
    }
}

// The same text is drawn twice into a rectangle of 15 by 10 pixels, first clipped and then with
// DT_NOCLIP. The second drawing shows that the text really is too wide, so the first one's bounds
// are the work of the clipping.
TEST_F(Text, DrawingIsClippedToTheRectangle) {
    const RECT narrow{30, 10, 45, 20}; // narrower and lower than the text
    RECT r = narrow;
    SetTextColor(canvas.dc, kRed);
    DrawTextW(canvas.dc, L"Wide words here", -1, &r, DT_SINGLELINE);
    const RECT ink = canvas.bounds(isNot(kWhite));
    EXPECT_GT(canvas.count(is(kRed)), 0);
    EXPECT_GE(ink.left, narrow.left);
    EXPECT_GE(ink.top, narrow.top);
    EXPECT_LE(ink.right, narrow.right);
    EXPECT_LE(ink.bottom, narrow.bottom);

    RECT all{0, 0, 200, 60};
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    r = narrow;
    DrawTextW(canvas.dc, L"Wide words here", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(canvas.bounds(isNot(kWhite)).right, narrow.right);
}

TEST_F(Text, EndEllipsisFitsTheWidth) {
    const wchar_t* text = L"A rather long caption";
    const LONG full = measure(text, DT_SINGLELINE).right - 10;
    // Half the full width forces shortening. The result must fit it and still be wider than the
    // dots alone, which means some of the caption is kept.
    const LONG width = full / 2;
    const RECT shortened = measure(text, DT_SINGLELINE | DT_END_ELLIPSIS, width);
    EXPECT_LE(shortened.right - shortened.left, width);
    EXPECT_GT(shortened.right - shortened.left, measure(L"...", DT_SINGLELINE).right - 10);
    EXPECT_EQ(measure(text, DT_SINGLELINE | DT_END_ELLIPSIS, full).right - 10, full); // fits: unchanged
}

// ETO_OPAQUE fills the rectangle even though the fixture sets the background mode to TRANSPARENT.
// The bounds of everything painted equal the rectangle, so the text adds no ink outside it.
TEST_F(Text, ExtTextOutFillsItsRectangle) {
    SetBkColor(canvas.dc, kBlue);
    const RECT r{5, 5, 60, 30};
    ASSERT_TRUE(ExtTextOutW(canvas.dc, 8, 8, ETO_OPAQUE, &r, L"Hi", 2, nullptr));
    const RECT filled = canvas.bounds(isNot(kWhite));
    EXPECT_EQ(filled.left, r.left);
    EXPECT_EQ(filled.top, r.top);
    EXPECT_EQ(filled.right, r.right);
    EXPECT_EQ(filled.bottom, r.bottom);
    EXPECT_GT(canvas.count(is(kBlack), r), 0);
    EXPECT_EQ(canvas.count(is(kBlack), RECT{5, 5, 8, 30}), 0); // the text starts at x 8
}

// A spacing array asks for a fixed advance per character, here 20 pixels. The call has to fail
// before it draws, so a caller never gets text at the wrong positions along with a failure.
TEST_F(Text, ExtTextOutRefusesSpacingItCannotDraw) {
    const int spacing[2] = {20, 20};
    EXPECT_FALSE(ExtTextOutW(canvas.dc, 8, 8, 0, nullptr, L"Hi", 2, spacing));
    EXPECT_EQ(canvas.count(is(kBlack), RECT{0, 0, 100, 40}), 0);
}

// The background colour is set but must not appear, since the fixture's TRANSPARENT mode is still
// in force.
TEST_F(Text, TransparentModeLeavesTheBackground) {
    SetBkColor(canvas.dc, kBlue);
    RECT r{0, 0, 200, 60};
    DrawTextW(canvas.dc, L"Quiet", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(canvas.count(is(kBlue)), 0);
    EXPECT_GT(canvas.count(is(kBlack)), 0);
}

// A line takes the DC's left-to-right base direction whatever script it starts with; the bidirectional algorithm
// orders the runs inside it. So the end of the line, drawn alone where the line ends, looks the same as in the line,
// through both ways of drawing a line.
TEST(GdiTextDirection, ALineStartingInHebrewKeepsItsRunsLeftToRight) {
    // Letters are stored in reading order, first letter first; putting them right to left on the
    // canvas is the drawing's job.
    const std::wstring hebrew = L"\u05E9\u05DC\u05D5\u05DD";
    struct Case {
        const char* name;
        std::wstring line;
        std::wstring tail; // the line's last run and what follows it
    } const cases[] = {
        {"Hebrew then Latin", hebrew + L" abc (2 words)", L"abc (2 words)"},
        {"Latin then Hebrew", L"abc " + hebrew, hebrew},
        {"Hebrew, a number, Latin", hebrew + L" 42 abc", L"abc"},
    };
    for (const bool drawText : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (drawText ? " by DrawTextW" : " by ExtTextOutW"));
            // One canvas gets the whole line, the other only its tail, at the place where the tail
            // should fall.
            Canvas whole{240, 30}, tail{240, 30};
            HFONT font = makeFont(-13);
            const int lineLength = static_cast<int>(c.line.size());
            const int tailLength = static_cast<int>(c.tail.size());
            int x = 0;
            for (Canvas* canvas : {&whole, &tail}) {
                SelectObject(canvas->dc, font);
                SetBkMode(canvas->dc, TRANSPARENT);
            }
            SIZE lineSize{}, tailSize{};
            ASSERT_TRUE(GetTextExtentPoint32W(whole.dc, c.line.c_str(), lineLength, &lineSize));
            ASSERT_TRUE(GetTextExtentPoint32W(tail.dc, c.tail.c_str(), tailLength, &tailSize));
            x = lineSize.cx - tailSize.cx;
            if (drawText) {
                RECT r{0, 4, 240, 30};
                DrawTextW(whole.dc, c.line.c_str(), lineLength, &r, DT_SINGLELINE | DT_NOPREFIX);
                RECT t{x, 4, 240, 30};
                DrawTextW(tail.dc, c.tail.c_str(), tailLength, &t, DT_SINGLELINE | DT_NOPREFIX);
            } else {
                ExtTextOutW(whole.dc, 0, 4, 0, nullptr, c.line.c_str(), static_cast<UINT>(lineLength), nullptr);
                ExtTextOutW(tail.dc, x, 4, 0, nullptr, c.tail.c_str(), static_cast<UINT>(tailLength), nullptr);
            }
            // Only the columns from x to the line's end are compared, as the rest of the line is
            // missing from the tail canvas. The ink count guards against two blank strips passing
            // as equal.
            int inked = 0, differing = 0;
            for (int y = 0; y < 30; ++y)
                for (int px = x; px < lineSize.cx; ++px) {
                    inked += tail.pixel(px, y) != RGB(255, 255, 255) ? 1 : 0;
                    differing += whole.pixel(px, y) != tail.pixel(px, y) ? 1 : 0;
                }
            EXPECT_GT(inked, 20) << "the tail is drawn";
            EXPECT_EQ(differing, 0) << "the line's end is its last run";
            // Both DCs still hold the font, so a stock font replaces it before the deletion.
            for (Canvas* canvas : {&whole, &tail})
                SelectObject(canvas->dc, GetStockObject(SYSTEM_FONT));
            DeleteObject(font);
        }
    }
}

} // namespace
