/*
 * Exercises the simulated GDI's font and paint calls: enumerating families, creating and deleting
 * fonts, reading a font's name table, reading a font's description back, forced failures and the
 * call counters. The fixture registers a class, makes a window, and opens a paint on it; the
 * enumeration and name-table helpers work through that one device context. Tests add synthetic
 * families, then create, select and delete fonts made from them. Teardown expects no live font and
 * no live device context, so each test must delete its fonts and end its extra paints.
 */
#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Stops at the first zero unit or after LF_FACESIZE units, so a face array without a terminator is
// still read within its bounds.
std::u16string faceOf(const LOGFONTW& lf) {
    std::u16string face;
    for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; ++i)
        face.push_back(static_cast<char16_t>(lf.lfFaceName[i]));
    return face;
}

// Copies at most LF_FACESIZE - 1 units into a zeroed structure, so the last unit stays the
// terminator: a 40-unit name keeps its first 31. All other fields stay zero, which makes the
// charset ANSI_CHARSET and the weight 0 unless the caller changes them.
LOGFONTW describe(const std::u16string& face) {
    LOGFONTW lf{};
    for (size_t i = 0; i < face.size() && i < LF_FACESIZE - 1; ++i)
        lf.lfFaceName[i] = static_cast<WCHAR>(face[i]);
    return lf;
}

struct Reported {
    std::u16string face;
    BYTE charset;
    LOGFONTW lf;
    DWORD type;
};

// The machine's fonts are hidden throughout; a message-only window stands for the scheduler's hidden window.
class GdiFontTest : public ::testing::Test {
protected:
    // The order matters: the class must exist before the window, and the window before BeginPaint.
    // The class registration itself is not asserted; a failure there shows up as a null window.
    void SetUp() override {
        win32sim::hideMachineFonts(true);
        WNDCLASSW cls{};
        cls.lpfnWndProc = plainProc;
        cls.lpszClassName = L"GdiFontTestClass";
        RegisterClassW(&cls);
        window = CreateWindowExW(0, L"GdiFontTestClass", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        hdc = BeginPaint(window, &paint);
        ASSERT_NE(hdc, nullptr);
    }
    // Undoes SetUp in reverse. The paint ends while its window still exists, and the window goes
    // before its class, because a class with a live window can't be unregistered. The two counts
    // come last, so a font or context left behind by the test body fails that test instead of
    // disturbing a later one.
    void TearDown() override {
        EndPaint(window, &paint);
        DestroyWindow(window);
        UnregisterClassW(L"GdiFontTestClass", nullptr);
        win32sim::resetFonts();
        EXPECT_EQ(win32sim::liveFonts(), 0u);
        EXPECT_EQ(win32sim::liveDeviceContexts(), 0u);
    }

    // Runs one enumeration on the fixture's context and returns the reports in the order they
    // came. An empty face asks for every family, and DEFAULT_CHARSET for every character set. The
    // default stopAfter of -1 can't equal a count, so the walk runs to its end.
    std::vector<Reported> enumerate(const std::u16string& face = u"", BYTE charset = DEFAULT_CHARSET,
                                    int stopAfter = -1) {
        LOGFONTW lf = describe(face);
        lf.lfCharSet = charset;
        // The callback has to be a plain function pointer, so its lambda can't capture; this local
        // carries the results and the limit through the LPARAM instead.
        struct Ctx {
            std::vector<Reported> seen;
            int stopAfter;
        } ctx{{}, stopAfter};
        // The call answers with the callback's last return value: 1 after a full walk, 0 after a
        // stopped one. Tests read it from lastAnswer.
        lastAnswer = EnumFontFamiliesExW(
            hdc, &lf,
            [](const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM p) -> int {
                auto* c = reinterpret_cast<Ctx*>(p);
                EXPECT_EQ(tm->tmHeight, 0);
                c->seen.push_back({faceOf(*lf), lf->lfCharSet, *lf, type});
                // The report is stored before the limit is checked, so the one that stops the walk
                // is kept: with stopAfter 2 the first call returns 1, the second 0, and two
                // reports come back.
                return static_cast<int>(c->seen.size()) == c->stopAfter ? 0 : 1;
            },
            reinterpret_cast<LPARAM>(&ctx), 0);
        return ctx.seen;
    }

    // Selects the font, reads, and puts the earlier font back before returning, so the caller can
    // delete the font straight away. Without a buffer the call is a size query and answers the
    // table's length; with one, the caller must make sure it holds at least size bytes.
    DWORD nameTableOf(HFONT font, std::vector<uint8_t>* bytes = nullptr, DWORD offset = 0, DWORD size = 0) {
        HGDIOBJ old = SelectObject(hdc, font);
        DWORD answer = GetFontData(hdc, 0x656D616E, offset, bytes ? bytes->data() : nullptr, size);
        SelectObject(hdc, old);
        return answer;
    }

    HWND window = nullptr;
    PAINTSTRUCT paint{};
    HDC hdc = nullptr;
    // Starts at -1, a value the enumeration callback never returns, so a test can't mistake "not
    // run yet" for an answer.
    int lastAnswer = -1;
};

// Three families give four reports, because Alpha has two character sets and each set is reported
// separately.
TEST_F(GdiFontTest, ReportsEachFamilyOncePerCharacterSet) {
    win32sim::addSyntheticFamily({u"Alpha", {ANSI_CHARSET, RUSSIAN_CHARSET}, std::nullopt});
    win32sim::addSyntheticFamily({u"beta", {SYMBOL_CHARSET}, std::nullopt});
    const std::u16string longName(40, u'L');
    win32sim::addSyntheticFamily({longName, {ANSI_CHARSET}, std::nullopt});

    auto all = enumerate();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(lastAnswer, 1);
    // Families come in the order they were added, and the sets in the order listed within a
    // family. The 40-unit name is reported by its first 31 units.
    const std::pair<std::u16string, BYTE> expected[] = {
        {u"Alpha", 0}, {u"Alpha", 204}, {u"beta", 2}, {longName.substr(0, 31), 0}};
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].face, expected[i].first);
        EXPECT_EQ(all[i].charset, expected[i].second);
        EXPECT_EQ(all[i].lf.lfWeight, 400);
        EXPECT_EQ(all[i].lf.lfOutPrecision, 3);
        EXPECT_EQ(all[i].lf.lfPitchAndFamily, 2);
        EXPECT_EQ(all[i].lf.lfHeight, 0);
        EXPECT_EQ(all[i].type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    }

    // Stopping at the second report must both cut the list to two and make the enumeration answer
    // 0.
    EXPECT_EQ(enumerate(u"", DEFAULT_CHARSET, 2).size(), 2u);
    EXPECT_EQ(lastAnswer, 0);
    // A face matches in any case and still gives one report for each of its sets, hence two for
    // Alpha. Asking for the Russian set without a face leaves only Alpha's second report.
    EXPECT_EQ(enumerate(u"ALPHA").size(), 2u);
    EXPECT_EQ(enumerate(u"", RUSSIAN_CHARSET).size(), 1u);

    // Removal ignores case as well, and a second removal finds nothing. Taking away beta's single
    // report leaves three of the four.
    EXPECT_TRUE(win32sim::removeSyntheticFamily(u"BETA"));
    EXPECT_FALSE(win32sim::removeSyntheticFamily(u"beta"));
    EXPECT_EQ(enumerate().size(), 3u);
    // Guards the structure's layout: a 64-bit LONG would make this 48 instead of 28.
    EXPECT_EQ(sizeof(LOGFONTW) - LF_FACESIZE * sizeof(WCHAR), 28u); // five 32-bit LONGs and eight bytes
}

// Covers size queries, partial reads, reads past the end, and the rules for selecting and deleting
// the font being read.
TEST_F(GdiFontTest, ReadsTheNameTableOfTheSelectedFont) {
    const std::vector<uint8_t> table{0, 0, 0, 1, 0, 18, 9, 8, 7, 6};
    win32sim::addSyntheticFamily({u"Named", {ANSI_CHARSET}, table});
    win32sim::addSyntheticFamily({u"Nameless", {ANSI_CHARSET}, std::nullopt});
    // The last flag makes the size query answer 0 even though the family has a table, as the Quiet
    // case below expects.
    win32sim::addSyntheticFamily({u"Quiet", {ANSI_CHARSET}, table, false, true});
    const std::u16string longName = u"A Family Name Longer Than Thirty-One Units";
    // Parentheses, not braces: three bytes of value 7, so the size query for this family answers
    // 3.
    win32sim::addSyntheticFamily({longName, {ANSI_CHARSET}, std::vector<uint8_t>(3, 7)});

    LOGFONTW lf = describe(u"NAMED");
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(win32sim::liveFonts(), 1u);
    EXPECT_EQ(nameTableOf(font), table.size());

    // Filled with 0xEE so that a write beyond the ten table bytes would be noticed.
    std::vector<uint8_t> bytes(64, 0xEE);
    EXPECT_EQ(nameTableOf(font, &bytes, 0, 64), table.size());
    EXPECT_TRUE(std::equal(table.begin(), table.end(), bytes.begin()));
    EXPECT_EQ(bytes[table.size()], 0xEE); // nothing written past the table
    // Offset 6 of the table holds 9 and 8, and the two bytes land at the start of the buffer.
    EXPECT_EQ(nameTableOf(font, &bytes, 6, 2), 2u);
    EXPECT_EQ(bytes[0], 9);
    // Asking for more than remains is cut short: from offset 8 only two of the ten bytes are left.
    // Offset 11 lies beyond the end and is an error, not an empty read.
    EXPECT_EQ(nameTableOf(font, &bytes, 8, 64), 2u);
    EXPECT_EQ(nameTableOf(font, &bytes, 11, 64), GDI_ERROR);

    // Keeps the font that was selected before, since a font can be deleted only after something
    // else has been selected in its place.
    HGDIOBJ stock = SelectObject(hdc, font);
    EXPECT_EQ(GetFontData(hdc, 0x46534F2F /* 'OS/2' */, 0, nullptr, 0), GDI_ERROR);
    EXPECT_FALSE(DeleteObject(font)); // still selected
    EXPECT_EQ(SelectObject(hdc, stock), font);
    EXPECT_EQ(GetFontData(hdc, 0x656D616E, 0, nullptr, 0), GDI_ERROR); // the stock font has no tables
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font));

    struct Case {
        std::u16string face;
        DWORD sizeQuery;
    };
    // The last two faces both reach the long-named family: describe cuts the lower-case one to 31
    // units, and the match ignores case. An unknown name still yields a font, but one without a
    // table to read.
    const Case cases[] = {{u"Nameless", GDI_ERROR},
                          {u"Quiet", 0},
                          {u"Nobody Has This", GDI_ERROR},
                          {longName.substr(0, 31), 3}, // the face as reported, cut to 31 units
                          {u"a family name longer than thirty-one units", 3}};
    for (const Case& c : cases) {
        // The faces are plain ASCII, so narrowing each unit to a char loses nothing.
        SCOPED_TRACE(std::string(c.face.begin(), c.face.end()));
        LOGFONTW d = describe(c.face);
        HFONT f = CreateFontIndirectW(&d); // the mapper never refuses a name
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(nameTableOf(f), c.sizeQuery);
        EXPECT_TRUE(DeleteObject(f));
    }
}

// Needs DejaVu Sans and DejaVu Serif installed on the machine. The name table serves as a face's
// fingerprint: equal tables mean that the same face was matched.
TEST_F(GdiFontTest, AMachineFontMadeAgainGetsTheFaceOfItsFirstMaking) {
    // Reverses what SetUp did; the next test's SetUp hides the machine's fonts again.
    win32sim::hideMachineFonts(false);
    struct Case {
        std::u16string face;
        LONG weight;
        BYTE italic;
    };
    const Case cases[] = {{u"DejaVu Sans", FW_NORMAL, 0},
                          {u"DejaVu Sans", FW_BOLD, 0},
                          {u"DejaVu Sans", 0, 1}, // weight 0 is the normal weight
                          {u"DejaVu Serif", FW_NORMAL, 0},
                          {u"dejavu sans", 0, 0}};
    // One table per case, in case order; the comparisons after the loop index it by position in
    // the list above.
    std::vector<std::vector<uint8_t>> tables;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face.begin(), c.face.end()) + " " + std::to_string(c.weight) +
                     (c.italic ? " italic" : ""));
        std::vector<std::vector<uint8_t>> made;
        for (LONG height : {-11, -24, -11}) { // the size has no part in which face is matched
            LOGFONTW lf = describe(c.face);
            lf.lfHeight = height;
            lf.lfWeight = c.weight;
            lf.lfItalic = c.italic;
            HFONT font = CreateFontIndirectW(&lf);
            ASSERT_NE(font, nullptr);
            const DWORD size = nameTableOf(font);
            // Asserted, not just expected, because the size goes on to set the length of a vector.
            ASSERT_NE(size, GDI_ERROR) << "a machine face with its tables";
            std::vector<uint8_t> bytes(size);
            EXPECT_EQ(nameTableOf(font, &bytes, 0, size), size);
            made.push_back(bytes);
            EXPECT_TRUE(DeleteObject(font));
        }
        EXPECT_EQ(made[1], made[0]);
        EXPECT_EQ(made[2], made[0]);
        tables.push_back(made[0]);
    }
    EXPECT_NE(tables[1], tables[0]) << "the weight chooses the face";
    EXPECT_NE(tables[2], tables[0]) << "so does the slant";
    EXPECT_NE(tables[2], tables[1]);
    EXPECT_NE(tables[3], tables[0]) << "and the family";
    EXPECT_EQ(tables[4], tables[0]) << "named in any case, and weight 0 as normal";
}

// Three ways to be refused: a family whose fourth field is true, a null description, and a pending
// forced failure. The forced failure is used up by one call, so the same description succeeds
// right after.
TEST_F(GdiFontTest, CreationFailsOnlyWhenToldTo) {
    win32sim::addSyntheticFamily({u"Broken", {ANSI_CHARSET}, std::nullopt, true});
    win32sim::addSyntheticFamily({u"Fine", {ANSI_CHARSET}, std::nullopt});
    LOGFONTW broken = describe(u"Broken");
    LOGFONTW fine = describe(u"Fine");
    EXPECT_EQ(CreateFontIndirectW(&broken), nullptr);
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
    win32sim::failNextCreateFont();
    EXPECT_EQ(CreateFontIndirectW(&fine), nullptr);
    HFONT font = CreateFontIndirectW(&fine);
    EXPECT_NE(font, nullptr);
    EXPECT_TRUE(DeleteObject(font));
}

// Every CreateFontW argument must end up in the matching field of the description that GetObjectW
// returns.
TEST_F(GdiFontTest, CreateFontWBuildsTheDescriptionThatGetObjectWGivesBack) {
    win32sim::addSyntheticFamily({u"Fine", {ANSI_CHARSET}, std::nullopt});
    const std::wstring longFace(40, L'x');
    struct Case {
        const char* what;
        LOGFONTW expected;
        const wchar_t* face;
    };
    // Takes its values in CreateFontW's argument order, so a case reads like the call it checks.
    auto expected = [](LONG height, LONG width, LONG escapement, LONG orientation, LONG weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE out, BYTE clip, BYTE quality, BYTE pitch,
                       const std::u16string& face) {
        LOGFONTW lf = describe(face);
        lf.lfHeight = height;
        lf.lfWidth = width;
        lf.lfEscapement = escapement;
        lf.lfOrientation = orientation;
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        lf.lfUnderline = underline;
        lf.lfStrikeOut = strikeOut;
        lf.lfCharSet = charSet;
        lf.lfOutPrecision = out;
        lf.lfClipPrecision = clip;
        lf.lfQuality = quality;
        lf.lfPitchAndFamily = pitch;
        return lf;
    };
    // The first case gives escapement 900 and orientation 450, so a swap of those two would show.
    // longFace must outlive this table, which holds only a pointer into it.
    const Case cases[] = {
        {"every field its own value", expected(-12, 3, 900, 450, 700, 1, 1, 1, 204, 4, 2, 5, 0x31, u"Fine"), L"Fine"},
        {"defaults", expected(0, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Fine"), L"Fine"},
        {"face cut to 31 units", expected(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::u16string(31, u'x')),
         longFace.c_str()},
        {"no face", expected(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u""), nullptr},
    };
    // Clears the counters so that the totals after the loop cover exactly one CreateFontW per
    // case.
    win32sim::resetGdiCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LOGFONTW& e = c.expected;
        HFONT font = CreateFontW(e.lfHeight, e.lfWidth, e.lfEscapement, e.lfOrientation, e.lfWeight, e.lfItalic,
                                 e.lfUnderline, e.lfStrikeOut, e.lfCharSet, e.lfOutPrecision, e.lfClipPrecision,
                                 e.lfQuality, e.lfPitchAndFamily, c.face);
        ASSERT_NE(font, nullptr);
        // A null buffer asks only for the size needed.
        EXPECT_EQ(GetObjectW(font, 0, nullptr), int(sizeof(LOGFONTW)));
        LOGFONTW back{};
        ASSERT_EQ(GetObjectW(font, sizeof back, &back), int(sizeof(LOGFONTW)));
        // Compares the whole structure, including the face units after the terminator, so those
        // must come back as zeros just as describe leaves them.
        EXPECT_EQ(std::memcmp(&back, &e, sizeof back), 0);
        EXPECT_EQ(faceOf(back), faceOf(e));
        EXPECT_TRUE(DeleteObject(font));
        // A deleted font has no description left to give.
        EXPECT_EQ(GetObjectW(font, sizeof back, &back), 0);
    }
    EXPECT_EQ(win32sim::gdiCalls().createFont, std::size(cases));
    // CreateFontW must not be counted as a CreateFontIndirectW as well.
    EXPECT_EQ(win32sim::gdiCalls().createFontIndirect, 0u);

    // A description made indirectly comes back too, and a short buffer takes only its first bytes.
    LOGFONTW fine = describe(u"Fine");
    fine.lfHeight = -20;
    fine.lfWidth = 7;
    HFONT font = CreateFontIndirectW(&fine);
    LOGFONTW partial{};
    // A marker in the second field: a read of sizeof(LONG) bytes fills only lfHeight and must
    // leave the 99 alone.
    partial.lfWidth = 99;
    EXPECT_EQ(GetObjectW(font, sizeof(LONG), &partial), int(sizeof(LONG)));
    EXPECT_EQ(partial.lfHeight, -20);
    EXPECT_EQ(partial.lfWidth, 99);
    EXPECT_EQ(GetObjectW(font, -1, &partial), 0);
    EXPECT_EQ(GetObjectW(nullptr, sizeof partial, &partial), 0);
    EXPECT_TRUE(DeleteObject(font));
}

// The forced failures form one shared allowance: of two, CreateFontW uses the first and
// CreateFontIndirectW the second, so the third creation succeeds.
TEST_F(GdiFontTest, RefusedCreationsAreCountedAcrossBothCalls) {
    win32sim::addSyntheticFamily({u"Fine", {ANSI_CHARSET}, std::nullopt});
    LOGFONTW fine = describe(u"Fine");
    const size_t before = win32sim::liveFonts();
    win32sim::failNextCreateFont(2);
    EXPECT_EQ(CreateFontW(10, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Fine"), nullptr);
    EXPECT_EQ(CreateFontIndirectW(&fine), nullptr);
    HFONT third = CreateFontW(10, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Fine");
    EXPECT_NE(third, nullptr);
    // Only the third creation adds a live font; the refused ones leave the count as it was.
    EXPECT_EQ(win32sim::liveFonts(), before + 1);
    EXPECT_TRUE(DeleteObject(third));
    // A count of 0 leaves no failure pending, so the next creation works.
    win32sim::failNextCreateFont(0);
    HFONT fourth = CreateFontIndirectW(&fine);
    EXPECT_NE(fourth, nullptr);
    EXPECT_TRUE(DeleteObject(fourth));
}

// Each counter reaches 2 from one successful and one refused call. The reset at the start keeps
// the fixture's own BeginPaint out of the total.
TEST_F(GdiFontTest, PaintCallsAreCountedWithTheirWindowsRefusedOnesIncluded) {
    win32sim::resetGdiCalls();
    PAINTSTRUCT second{};
    ASSERT_NE(BeginPaint(window, &second), nullptr);
    EXPECT_TRUE(EndPaint(window, &second));
    win32sim::failNextBeginPaint();
    EXPECT_EQ(BeginPaint(window, &second), nullptr);
    HWND dead = reinterpret_cast<HWND>(0x7777);
    EXPECT_FALSE(EndPaint(dead, &second));
    // A copy, so the values checked below don't depend on the later reset.
    const win32sim::GdiCalls calls = win32sim::gdiCalls();
    EXPECT_EQ(calls.beginPaint, 2u);
    EXPECT_EQ(calls.endPaint, 2u);
    EXPECT_EQ(calls.lastBeginPaintWindow, window);
    EXPECT_EQ(calls.lastEndPaintWindow, dead);
    win32sim::resetGdiCalls();
    EXPECT_EQ(win32sim::gdiCalls().beginPaint, 0u);
    EXPECT_EQ(win32sim::gdiCalls().lastBeginPaintWindow, nullptr);
}

TEST_F(GdiFontTest, PaintingGivesAContextForAnyLiveWindow) {
    PAINTSTRUCT second{};
    EXPECT_NE(BeginPaint(window, &second), nullptr);
    // The fixture's own context plus this one. Ending the second paint twice fails the second time
    // because its context is already gone.
    EXPECT_EQ(win32sim::liveDeviceContexts(), 2u);
    EXPECT_TRUE(EndPaint(window, &second));
    EXPECT_FALSE(EndPaint(window, &second));

    win32sim::failNextBeginPaint();
    EXPECT_EQ(BeginPaint(window, &second), nullptr);
    EXPECT_EQ(BeginPaint(reinterpret_cast<HWND>(0x7777), &second), nullptr);
    // Neither refused paint may leave a context behind, so only the fixture's remains.
    EXPECT_EQ(win32sim::liveDeviceContexts(), 1u);

    LOGFONTW lf{};
    // The callback would return 1, so an answer of 0 can only come from the call rejecting the
    // context.
    EXPECT_EQ(EnumFontFamiliesExW(
                  reinterpret_cast<HDC>(0x7777), &lf,
                  [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM) { return 1; }, 0, 0),
              0);
}

} // namespace
