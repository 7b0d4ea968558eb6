// Fonts and typefaces over the simulated host's font suite: the one shared wrapper per font key, the public font
// and typeface handles, the information record in the framework's codes, and Windows fonts made for drawing.
#include "Host.h"
#include "PluginFixture.h"
#include "vkcaipFont.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreFont.h"
#include "vkccoreTypeface.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatScheduler.h"
#include "win32sim_gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;
using vkc::aip::Font;

void expectAllZero(const vkc::core::Font::Info& info) {
    EXPECT_EQ(info.firstCode, 0);
    EXPECT_EQ(info.secondCode, 0);
    EXPECT_EQ(info.scriptCode, 0);
    EXPECT_EQ(info.fourthCode, 0);
    // The flags are compared as one list, so a failure prints all eight of them together.
    EXPECT_EQ((std::vector<bool>{info.flag1, info.flag2, info.flag3, info.flag4, info.flag5, info.flag6, info.flag7,
                                 info.flag8}),
              std::vector<bool>(8, false));
    EXPECT_EQ(info.trailing, 0);
}

// Host: "Foo Regular" {Foo, Regular}, "Foo Bold Italic" {Foo, Bold Italic}, "Bar" {Bar, Regular}, default "Bar".
class FontTest : public vkctest::PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        // Starting from an empty list leaves just the three fonts below. The order in which they
        // are added matters to the tests: within the typeface Foo, Regular is style 0 and Bold
        // Italic is style 1.
        host.clearFonts();
        fooRegular = host.addFont("Foo Regular", "Foo", "Regular");
        fooBoldItalic = host.addFont("Foo Bold Italic", "Foo", "Bold Italic");
        bar = host.addFont("Bar", "Bar", "Regular");
        ASSERT_TRUE(host.setDefaultFont(bar));
    }

    // A public handle of the font of `key`; the wrapper made for it goes with the handle.
    vkc::core::Font publicFont(HostFontKey key) {
        // Font::fromKey returns a counted reference and wrapFont takes one of its own. Releasing
        // the local one leaves the returned handle as the owner, so reference counts in the tests
        // equal the number of public handles alive.
        Font* shared = Font::fromKey(key);
        vkc::core::Font font = vkc::core::wrapFont(shared);
        vkc::aip::releaseFontRef(shared);
        return font;
    }
    bool inTable(HostFontKey key) {
        Font* found = nullptr;
        // The lookup adds no reference, so it can be used between checks of the reference count.
        return hostGlobals()->fontTable.get(key, found);
    }
    size_t callsOf(int entry) {
        size_t n = 0;
        for (const HostCall& call : host.callLog())
            n += call.suite == "AI Font Suite" && call.entry == entry;
        return n;
    }

    HostFontKey fooRegular = nullptr;
    HostFontKey fooBoldItalic = nullptr;
    HostFontKey bar = nullptr;
};

// The table keeps one wrapper per host key, and each Font::fromKey for that key adds a reference
// to it. The wrapper's place in the table lasts exactly as long as the references do.
TEST_F(FontTest, OneCountedWrapperPerKeyLeavesTheTableWithItsLastReference) {
    Font* first = Font::fromKey(fooBoldItalic);
    Font* second = Font::fromKey(fooBoldItalic);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(first->key(), fooBoldItalic);
    EXPECT_EQ(vkc::aip::heldHandle(first), fooBoldItalic);
    EXPECT_TRUE(inTable(fooBoldItalic));

    // releaseFontRef also sets the caller's pointer to null, which is why releasing the same
    // variable again further down is harmless. The wrapper stays in the table because `first`
    // still counts.
    vkc::aip::releaseFontRef(second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(first->refCount, 1);
    EXPECT_TRUE(inTable(fooBoldItalic));
    vkc::aip::releaseFontRef(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_FALSE(inTable(fooBoldItalic));
    vkc::aip::releaseFontRef(first); // nothing held: nothing happens

    EXPECT_EQ(Font::fromKey(nullptr), nullptr);
    EXPECT_EQ(vkc::aip::heldHandle(nullptr), nullptr);
}

TEST_F(FontTest, TheDefaultFontAndFontsOfTextEngineReferencesAreSharedWrappers) {
    host.setCallLogEnabled(true);
    Font* fallback = Font::defaultFont();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->key(), bar);
    // This has to be an ASSERT: the search below is dereferenced straight away and needs a logged
    // call to find.
    ASSERT_EQ(callsOf(17), 1u);
    const HostCall& asked =
        *std::find_if(host.callLog().begin(), host.callLog().end(), [](const HostCall& c) { return c.entry == 17; });
    EXPECT_EQ(asked.args, std::vector<HostArg>{HostArg(-2)});
    vkc::aip::releaseFontRef(fallback);

    Font* held = Font::fromKey(fooBoldItalic);
    const HostTextFontRef reference = held->textFontRef();
    EXPECT_EQ(reference, host.fontTextFont(fooBoldItalic));
    // The text engine's reference leads back to the same font key, so the existing wrapper is
    // returned with its count raised from 1 to 2 instead of a second wrapper being made.
    Font* viaReference = Font::fromTextFont(reference);
    EXPECT_EQ(viaReference, held);
    EXPECT_EQ(held->refCount, 2);
    vkc::aip::releaseFontRef(viaReference);

    host.clearCallLog();
    // A null reference is answered without asking the host, so entry 27 is not called.
    EXPECT_EQ(Font::fromTextFont(nullptr), nullptr);
    EXPECT_EQ(callsOf(27), 0u);
    // The address of a local variable serves as a reference the host never gave out. It is not
    // null, so the host is asked once, and its refusal becomes a null font.
    int unknown = 0;
    EXPECT_EQ(Font::fromTextFont(reinterpret_cast<HostTextFontRef>(&unknown)), nullptr);
    EXPECT_EQ(callsOf(27), 1u);
    vkc::aip::releaseFontRef(held);

    // With no fonts left the host has no default to offer, and the answer is null instead of a
    // wrapper around nothing.
    host.clearFonts();
    EXPECT_EQ(Font::defaultFont(), nullptr);
}

TEST_F(FontTest, APublicFontReadsItsNamesTypefaceAndStyle) {
    struct Case {
        HostFontKey key;
        const char* name;
        const char* family;
        const char* style;
        // The position of the style within its own typeface, not within the host's font list: Bar
        // is the third font added, yet its only style is 0.
        int32_t index;
    };
    const Case cases[] = {
        {fooRegular, "Foo Regular", "Foo", "Regular", 0},
        {fooBoldItalic, "Foo Bold Italic", "Foo", "Bold Italic", 1},
        {bar, "Bar", "Bar", "Regular", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::core::Font font = publicFont(c.key);
        EXPECT_EQ(font.fontKey(), c.key);
        EXPECT_EQ(font.name(), c.name);
        EXPECT_EQ(font.familyName(), c.family);
        EXPECT_EQ(font.styleName(), c.style);
        vkc::core::Typeface typeface;
        // Starting from -1 makes sure that an expected index of 0 was really written by the call.
        int32_t style = -1;
        ASSERT_TRUE(font.typefaceAndStyle(typeface, style));
        EXPECT_EQ(typeface.key(), host.fontTypeface(c.key));
        EXPECT_EQ(style, c.index);
        EXPECT_EQ(typeface.name(), c.family);
    }

    // A font the host no longer has reads nothing and leaves the outs alone.
    vkc::core::Font gone = publicFont(fooRegular);
    // The handle is taken while the font still exists and the list is cleared afterwards, so the
    // handle keeps a key that the host can no longer resolve.
    host.clearFonts();
    // The address of a local gives a key that is neither null nor one of the host's. If the
    // failing call wrote to its output, the comparison further down would show it.
    int marker = 0;
    const HostTypefaceKey kept = reinterpret_cast<HostTypefaceKey>(&marker);
    vkc::core::Typeface typeface(kept);
    int32_t style = 7;
    EXPECT_FALSE(gone.typefaceAndStyle(typeface, style));
    EXPECT_EQ(style, 7);
    EXPECT_EQ(typeface.key(), kept);
    EXPECT_EQ(gone.name(), "");
    EXPECT_EQ(gone.familyName(), "");
    EXPECT_EQ(gone.styleName(), "");
}

TEST_F(FontTest, ATypefaceGivesItsStylesAsFontsThatShareTheWrapperOfTheirKey) {
    vkc::core::Typeface foo(host.fontTypeface(fooRegular));
    EXPECT_FALSE(foo.isEmpty());
    EXPECT_EQ(foo.styleCount(), 2);
    EXPECT_EQ(foo.name(), "Foo");
    // Foo has two styles, so valid indexes are 0 and 1. The first index past the end and a
    // negative one both give null.
    EXPECT_EQ(foo.fontForStyle(2), nullptr);
    EXPECT_EQ(foo.fontForStyle(-1), nullptr);

    std::unique_ptr<vkc::core::Font> fromStyle = foo.fontForStyle(1);
    ASSERT_NE(fromStyle, nullptr);
    // This handle is made from the font key and the other one from the typeface's style. Both
    // reach the same wrapper, so they compare equal and its count is 2.
    auto direct = std::make_unique<vkc::core::Font>(publicFont(fooBoldItalic));
    EXPECT_EQ(*fromStyle, *direct);
    EXPECT_EQ(vkc::core::directImpl(*fromStyle)->refCount, 2);
    // Dropping one handle leaves the wrapper in the table for the other. Only when the second goes
    // as well does the key leave the table.
    fromStyle.reset();
    EXPECT_TRUE(inTable(fooBoldItalic));
    direct.reset();
    EXPECT_FALSE(inTable(fooBoldItalic));

    // Copies and assignments hold records of their own with the same key.
    vkc::core::Typeface copy(foo);
    vkc::core::Typeface assigned;
    EXPECT_NE(assigned, foo);
    assigned = foo;
    EXPECT_EQ(copy, foo);
    EXPECT_EQ(assigned, foo);
    EXPECT_EQ(copy.name(), "Foo");
    // Giving the assigned typeface another key must not reach the one it was copied from, which is
    // why the key of `foo` is checked right after.
    assigned = vkc::core::Typeface(host.fontTypeface(bar));
    EXPECT_EQ(foo.key(), host.fontTypeface(fooRegular));
    EXPECT_EQ(assigned.name(), "Bar");
    // Assigning an object to itself must keep its record. An assignment that freed the old record
    // before copying would lose the key, and the style count of 1 would not be read.
    assigned = std::as_const(assigned);
    EXPECT_EQ(assigned.styleCount(), 1);
}

TEST_F(FontTest, EmptyHandlesGiveDefaultsWithoutAskingTheHost) {
    host.setCallLogEnabled(true);
    host.clearCallLog();
    vkc::core::Typeface typeface;
    EXPECT_TRUE(typeface.isEmpty());
    EXPECT_EQ(typeface.key(), nullptr);
    // An empty typeface reports -1 styles, not 0, so callers must not use the count as a size
    // without checking it.
    EXPECT_EQ(typeface.styleCount(), -1);
    EXPECT_EQ(typeface.fontForStyle(0), nullptr);
    EXPECT_EQ(typeface.name(), "");
    EXPECT_EQ(typeface, vkc::core::Typeface(nullptr));

    // Wrapping null is allowed and gives an empty font. Its getters return empty text, null or
    // zeros, and two such fonts compare equal.
    vkc::core::Font empty = vkc::core::wrapFont(nullptr);
    EXPECT_EQ(vkc::core::directImpl(empty), nullptr);
    EXPECT_EQ(empty.fontKey(), nullptr);
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(empty.familyName(), "");
    EXPECT_EQ(empty.styleName(), "");
    expectAllZero(empty.info());
    // The 5 must survive the failed call: an empty font leaves the style output alone, just as a
    // font the host has lost does.
    int32_t style = 5;
    EXPECT_FALSE(empty.typefaceAndStyle(typeface, style));
    EXPECT_EQ(style, 5);
    EXPECT_EQ(empty.platformFont(12.0), nullptr);
    EXPECT_EQ(empty, vkc::core::wrapFont(nullptr));
    // Only the font suite is checked, so calls the host logs for other suites do not fail the
    // test.
    for (const HostCall& call : host.callLog())
        EXPECT_NE(call.suite, "AI Font Suite") << "entry " << call.entry;
}

TEST_F(FontTest, CopiesAndAssignmentsShareTheWrapperAndCompareByIt) {
    vkc::core::Font foo = publicFont(fooRegular);
    vkc::core::Font copy(foo);
    vkc::core::Font other = publicFont(bar);
    Font* shared = vkc::core::directImpl(foo);
    // One reference each for `foo` and `copy`. The one publicFont took to build the handle has
    // already been released.
    EXPECT_EQ(shared->refCount, 2);
    EXPECT_EQ(copy, foo);
    EXPECT_FALSE(copy != foo);
    EXPECT_NE(other, foo);
    EXPECT_NE(vkc::core::wrapFont(nullptr), foo);

    // The assignment takes a reference on the new wrapper and gives up the old one. The count goes
    // from 2 to 3, and the Bar wrapper, which had no other owner, leaves the table.
    other = foo;
    EXPECT_EQ(other, foo);
    EXPECT_EQ(shared->refCount, 3);
    EXPECT_FALSE(inTable(bar));
    // Self-assignment must leave the count at 3. Releasing before retaining would be fatal for a
    // wrapper with a single owner, and counting twice would keep it in the table for good.
    other = std::as_const(other);
    EXPECT_EQ(shared->refCount, 3);
    // Assigning an empty font gives up the reference, so the count falls back to the two handles
    // `foo` and `copy`.
    other = vkc::core::wrapFont(nullptr);
    EXPECT_EQ(other.fontKey(), nullptr);
    EXPECT_EQ(shared->refCount, 2);
}

// The information record's words in the framework's codes.
TEST_F(FontTest, InformationWordsBecomeTheFrameworksCodesAndFlags) {
    using Info = vkc::core::Font::Info;
    // Builds a record that is zero apart from the listed words, stores it with the host and reads
    // it back through a new public handle. Each call replaces the whole record, so words from an
    // earlier case do not carry over.
    auto readInfo = [&](std::initializer_list<std::pair<int, int32_t>> words) {
        HostFontInfo record{};
        for (const auto& [index, value] : words)
            record.word[index] = value;
        EXPECT_TRUE(host.setFontInfo(fooRegular, record));
        return publicFont(fooRegular).info();
    };

    const Info full = readInfo(
        {{1, 1}, {2, 2}, {3, 25}, {4, 1}, {5, 0}, {6, 9}, {7, 5}, {8, 0}, {9, 3}, {10, 0}, {11, 1}, {12, 0}, {13, -1}});
    // The codes do not equal the host's words: word 1 holds 1 and reads as 20, word 2 holds 2 and
    // reads as 30, word 3 holds 25 and reads as 50, and word 9 holds 3 and reads as 40.
    EXPECT_EQ(full.firstCode, 20);
    EXPECT_EQ(full.secondCode, 30);
    EXPECT_EQ(full.scriptCode, 50);
    EXPECT_EQ((std::vector<bool>{full.flag1, full.flag2, full.flag3, full.flag4}),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(full.fourthCode, 40);
    // A flag is true for any word that is not zero, not just for 1: word 13 holds -1 and sets
    // flag8.
    EXPECT_EQ((std::vector<bool>{full.flag5, full.flag6, full.flag7, full.flag8}),
              (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(full.trailing, 0);

    struct Case {
        int word;
        int32_t value;
        // A pointer to the member that the word feeds, so one loop can check different fields of
        // the record.
        int32_t Info::*field;
        int32_t expected;
    };
    // The script codes follow a lookup and not a formula: 3 gives 60, while 29 gives 110 and 32
    // gives 140. Words outside the known values, such as 99 or -1, give 0. A word of 0 is itself a
    // known value and gives 10 or 20, depending on the field.
    const Case cases[] = {
        {1, 0, &Info::firstCode, 10},    {1, 2, &Info::firstCode, 0},     {2, 0, &Info::secondCode, 10},
        {2, 1, &Info::secondCode, 20},   {2, 3, &Info::secondCode, 0},    {3, -2, &Info::scriptCode, 10},
        {3, 0, &Info::scriptCode, 20},   {3, 1, &Info::scriptCode, 30},   {3, 2, &Info::scriptCode, 40},
        {3, 3, &Info::scriptCode, 60},   {3, 4, &Info::scriptCode, 70},   {3, 5, &Info::scriptCode, 80},
        {3, 6, &Info::scriptCode, 90},   {3, 7, &Info::scriptCode, 100},  {3, 29, &Info::scriptCode, 110},
        {3, 81, &Info::scriptCode, 120}, {3, 85, &Info::scriptCode, 130}, {3, 32, &Info::scriptCode, 140},
        {3, 99, &Info::scriptCode, 0},   {3, -1, &Info::scriptCode, 0},   {9, 0, &Info::fourthCode, 10},
        {9, 4, &Info::fourthCode, 0},    {9, -1, &Info::fourthCode, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("word " + std::to_string(c.word) + " = " + std::to_string(c.value));
        EXPECT_EQ(readInfo({{c.word, c.value}}).*c.field, c.expected);
    }

    // A record the host cannot give reads all zero.
    readInfo({{1, 1}, {3, 0}, {10, 1}});
    // The failure shows as all zeros, which no successful read of a zeroed record gives: its first
    // code would be 10 and its script code 20. A failed read can therefore be told apart from a
    // record full of zeros.
    host.failEntry("AI Font Suite", 5, 13, kHostBadParameterErr);
    expectAllZero(publicFont(fooRegular).info());
}

// Windows fonts for drawing: the system's description when the font list knows the name, else one made from the
// family and the words of the name; painting on the hidden window around the creation.
class PlatformFontTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        // Hiding the machine's fonts and adding a family of its own keeps the results independent
        // of what is installed where the test runs.
        win32sim::hideMachineFonts(true);
        win32sim::addSyntheticFamily({u"Foo", {ANSI_CHARSET, RUSSIAN_CHARSET}, std::nullopt});
        LOGFONTW system{};
        // Height 99 and width 33 are values no case expects, so a font that kept the description's
        // own size instead of the requested one would be noticed.
        system.lfHeight = 99;
        system.lfWidth = 33;
        system.lfWeight = FW_NORMAL;
        system.lfCharSet = RUSSIAN_CHARSET;
        // The size of the literal includes its terminator, so the face name is properly ended.
        std::memcpy(system.lfFaceName, L"Foo", sizeof(L"Foo"));
        coreGlobals()->platformFonts.clear();
        // Only this name is listed. Foo Regular therefore takes the path through the stored
        // description, and the other Foo fonts are built from their family and name.
        coreGlobals()->platformFonts["Foo Regular"] = system;
        // Made once for the process, as the plug-in's start-up makes it.
        vkc::plat::createHiddenWindow();
        ASSERT_NE(vkc::plat::hiddenWindowHandle.load(), nullptr);
        // The baseline is taken after the window exists, so any later difference comes from the
        // fonts the test itself makes.
        fontsBefore = win32sim::liveFonts();
        win32sim::resetGdiCalls();
    }
    void TearDown() override {
        // Takes back creation failures that a test asked for and did not use up, so that they do
        // not hit the next test.
        win32sim::failNextCreateFont(0);
        win32sim::resetFonts();
        FontTest::TearDown();
    }

    // The font's description, or nothing for no font; the font is deleted.
    std::optional<LOGFONTW> described(HFONT font) {
        if (!font)
            return std::nullopt;
        LOGFONTW lf{};
        // GetObjectW returns the number of bytes it stored, so anything but the full size means
        // that the description was not filled in.
        EXPECT_EQ(GetObjectW(font, sizeof lf, &lf), int(sizeof lf));
        // Deleting the font here brings the count of live fonts back to the baseline, which the
        // next round of a loop relies on.
        EXPECT_TRUE(DeleteObject(font));
        return lf;
    }

    size_t fontsBefore = 0;
};

std::wstring faceOf(const LOGFONTW& lf) {
    // The name is read up to its terminator, so characters left over in the fixed array do not
    // take part in the comparison.
    return std::wstring(lf.lfFaceName);
}

TEST_F(PlatformFontTest, AKnownNameTakesTheSystemDescriptionAndOthersAreMadeFromTheirNames) {
    // The words are matched within the name and without regard to case: SemiBOLD contains bold, so
    // the font gets the full bold weight and not a semi-bold one.
    HostFontKey shouting = host.addFont("Foo SemiBOLD ITALIC", "Foo", "SemiBOLD ITALIC");
    HostFontKey plainBold = host.addFont("Foo Bold", "Foo", "Bold");
    struct Case {
        const char* what;
        HostFontKey key;
        double size;
        // How many font creations in a row the simulated system refuses, starting with the first
        // one of the case.
        size_t refused;
        bool made;
        LONG height;
        LONG weight;
        BYTE italic;
        BYTE charset;
        bool indirect; // made from the system's description
    };
    // The height is the size cut towards zero and negated: 12.9 gives -12, 20.5 gives -20 and -3.7
    // gives 3. To Windows a negative height means the height of the characters and a positive one
    // that of the whole cell. A font built from its name gets a second, plain attempt after a
    // refusal; one made from the system's description gets none.
    const Case cases[] = {
        {"system description", fooRegular, 12.9, 0, true, -12, FW_NORMAL, 0, RUSSIAN_CHARSET, true},
        {"bold italic by name", fooBoldItalic, 12.9, 0, true, -12, FW_BOLD, 1, DEFAULT_CHARSET, false},
        {"words in any case", shouting, 8.0, 0, true, -8, FW_BOLD, 1, DEFAULT_CHARSET, false},
        {"bold alone", plainBold, 20.5, 0, true, -20, FW_BOLD, 0, DEFAULT_CHARSET, false},
        {"a negative size", fooBoldItalic, -3.7, 0, true, 3, FW_BOLD, 1, DEFAULT_CHARSET, false},
        {"one creation refused: plain", fooBoldItalic, 12.9, 1, true, -12, FW_NORMAL, 0, DEFAULT_CHARSET, false},
        {"two refused: none", fooBoldItalic, 12.9, 2, false, 0, 0, 0, 0, false},
        {"system description refused: none", fooRegular, 12.9, 1, false, 0, 0, 0, 0, true},
    };
    const HWND hidden = vkc::plat::hiddenWindowHandle.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win32sim::resetGdiCalls();
        win32sim::failNextCreateFont(c.refused);
        // The public font is a temporary and is gone after this statement. The returned Windows
        // font outlives it and belongs to the caller, who has to delete it.
        HFONT made = publicFont(c.key).platformFont(c.size);
        const win32sim::GdiCalls calls = win32sim::gdiCalls();
        EXPECT_EQ(calls.beginPaint, 1u);
        EXPECT_EQ(calls.endPaint, 1u);
        EXPECT_EQ(calls.lastBeginPaintWindow, hidden);
        EXPECT_EQ(calls.lastEndPaintWindow, hidden);
        EXPECT_EQ(calls.createFontIndirect, c.indirect ? 1u : 0u);
        // Without a refusal there is one attempt, and with one or two refusals there are two:
        // min(0 + 1, 2) = 1, min(1 + 1, 2) = 2, min(2 + 1, 2) = 2. A third attempt is never made.
        EXPECT_EQ(calls.createFont, c.indirect ? 0u : std::min<size_t>(c.refused + 1, 2));
        // The device context from the paint has to be given back on every path, including those
        // where no font was made.
        EXPECT_EQ(win32sim::liveDeviceContexts(), 0u);
        EXPECT_EQ(win32sim::liveFonts(), fontsBefore + (made ? 1 : 0));
        const std::optional<LOGFONTW> lf = described(made);
        ASSERT_EQ(lf.has_value(), c.made);
        if (!lf)
            continue;
        EXPECT_EQ(lf->lfHeight, c.height);
        // The width is 0 even where the description said 33, so Windows picks the width that suits
        // the new height.
        EXPECT_EQ(lf->lfWidth, 0);
        EXPECT_EQ(lf->lfWeight, c.weight);
        EXPECT_EQ(lf->lfItalic, c.italic);
        EXPECT_EQ(lf->lfCharSet, c.charset);
        EXPECT_EQ(faceOf(*lf), L"Foo");
        // These fields are set by the code that builds a font from its name. A font made from the
        // system's description skips the checks.
        if (!c.indirect) {
            EXPECT_EQ(lf->lfEscapement, 0);
            EXPECT_EQ(lf->lfOrientation, 0);
            EXPECT_EQ(lf->lfUnderline, 0);
            EXPECT_EQ(lf->lfStrikeOut, 0);
            EXPECT_EQ(lf->lfOutPrecision, OUT_DEFAULT_PRECIS);
            EXPECT_EQ(lf->lfPitchAndFamily, DEFAULT_PITCH | FF_DONTCARE);
        }
    }
    // The system table is read, not changed.
    EXPECT_EQ(coreGlobals()->platformFonts["Foo Regular"].lfHeight, 99);
}

TEST_F(PlatformFontTest, ARefusedPaintStillMakesTheFontAndEndsNothing) {
    // EndPaint may only follow a BeginPaint that succeeded, so a refused paint must leave it
    // uncalled. Making the font does not depend on the paint, and size 10 still gives height -10.
    win32sim::failNextBeginPaint();
    HFONT made = publicFont(fooBoldItalic).platformFont(10.0);
    const win32sim::GdiCalls calls = win32sim::gdiCalls();
    EXPECT_EQ(calls.beginPaint, 1u);
    EXPECT_EQ(calls.endPaint, 0u);
    const std::optional<LOGFONTW> lf = described(made);
    ASSERT_TRUE(lf.has_value());
    EXPECT_EQ(lf->lfHeight, -10);
}

TEST_F(PlatformFontTest, NoFontAndNoGdiCallWithoutAUsableSizeWindowOrRecord) {
    vkc::core::Font foo = publicFont(fooBoldItalic);
    struct Case {
        const char* what;
        // A function instead of a size, so that a case can also take something away for the length
        // of the call and put it back.
        std::function<HFONT()> make;
    };
    // Converting a double that does not fit to an integer is undefined, so NaN, infinity and sizes
    // that are too large must be turned down before the conversion. The size -2^31 would itself
    // fit, but its negated height of 2^31 is one more than a LONG can hold.
    const Case cases[] = {
        {"NaN", [&] { return foo.platformFont(std::nan("")); }},
        {"1e12", [&] { return foo.platformFont(1e12); }},
        {"-1e12", [&] { return foo.platformFont(-1e12); }},
        {"infinity", [&] { return foo.platformFont(std::numeric_limits<double>::infinity()); }},
        {"2^31", [&] { return foo.platformFont(2147483648.0); }},
        {"-2^31, whose height would not fit", [&] { return foo.platformFont(-2147483648.0); }},
        {"no hidden window",
         [&] {
             // The handle is taken out only for the one call and stored again before returning.
             // The window is made once for the process, so leaving it out would break the tests
             // that follow.
             const HWND hidden = vkc::plat::hiddenWindowHandle.exchange(nullptr);
             HFONT made = foo.platformFont(12.0);
             vkc::plat::hiddenWindowHandle.store(hidden);
             return made;
         }},
        {"no core globals record",
         [&] {
             // The font was wrapped before the record is detached, so only platformFont runs
             // without it. The record must be back before the next case and before the handle is
             // destroyed.
             detachCoreGlobals();
             HFONT made = foo.platformFont(12.0);
             reattachCoreGlobals();
             return made;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win32sim::resetGdiCalls();
        EXPECT_EQ(c.make(), nullptr);
        const win32sim::GdiCalls calls = win32sim::gdiCalls();
        // The four counters are added up so that a single check covers them: the refusal has to
        // come before any painting or font creation starts.
        EXPECT_EQ(calls.beginPaint + calls.endPaint + calls.createFont + calls.createFontIndirect, 0u);
    }
    // The largest sizes that fit still make a font.
    EXPECT_EQ(described(foo.platformFont(2147483647.9))->lfHeight, -2147483647);
    // Cutting off the fraction leaves -2147483647, whose negation still fits a LONG. The limit is
    // therefore on the whole part of the size and not on the size as given.
    EXPECT_EQ(described(foo.platformFont(-2147483647.9))->lfHeight, 2147483647);
}

} // namespace
