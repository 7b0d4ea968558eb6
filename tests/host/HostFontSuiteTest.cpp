// The host's font suite as a plug-in reaches it: fonts grouped into typefaces by family, their styles, names,
// information records, the default font and the text engine's references. Unknown keys give errors and leave the
// outs alone.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HostTestSupport.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

class HostFontSuite : public ::testing::Test {
protected:
    // Starts from an empty list so that Foo Regular is the first font. The order of adding
    // matters: it gives Foo Regular style 0 and Foo Bold Italic style 1, and makes Foo Regular the
    // default.
    void SetUp() override {
        host.clearFonts();
        fooRegular = host.addFont("Foo Regular", "Foo", "Regular");
        fooBoldItalic = host.addFont("Foo Bold Italic", "Foo", "Bold Italic");
        bar = host.addFont("Bar", "Bar", "Regular");
    }

    // Entries 47 to 49 as the framework reads them: a zeroed buffer one unit longer than the room given.
    std::u16string unicodeName(HostErr (*entry)(HostFontKey, char16_t*, int32_t), HostFontKey key, int32_t room,
                               HostErr& err) {
        // The entries write no terminator, so the spare zero unit ends the string built on return.
        // With room 5, "Foo B" fills five units and the sixth stays zero; with room 0 the single
        // zero unit gives an empty string.
        std::vector<char16_t> buffer(size_t(room) + 1, u'\0');
        err = entry(key, buffer.data(), room);
        return buffer.data();
    }

    // Members are initialised in this order, so the host exists before the plug-in is added and
    // the suite acquired from it.
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Fonts", [](const char*, const char*, void*) { return kHostNoErr; });
    const HostAIFontSuite* fonts = acquire<HostAIFontSuite>(host, "AI Font Suite", 5);
    HostFontKey fooRegular = nullptr;
    HostFontKey fooBoldItalic = nullptr;
    HostFontKey bar = nullptr;
};

TEST_F(HostFontSuite, FontsOfOneFamilyShareATypefaceAndAreItsStylesInTheOrderAdded) {
    ASSERT_NE(fonts, nullptr);
    struct Case {
        const char* name;
        HostFontKey font;
        HostFontKey sibling; // the typeface's other font, or null
        // The index of the font within its typeface, counted from 0.
        int16_t style;
        int32_t styles;
    };
    const Case cases[] = {
        {"Foo Regular", fooRegular, fooBoldItalic, 0, 2},
        {"Foo Bold Italic", fooBoldItalic, fooRegular, 1, 2},
        {"Bar", bar, nullptr, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostTypefaceKey typeface = nullptr;
        // Starts at a value no case expects, so a style that was not written is noticed.
        int16_t style = -1;
        ASSERT_EQ(fonts->fontTypefaceAndStyle(c.font, &typeface, &style), kHostNoErr);
        EXPECT_NE(typeface, nullptr);
        EXPECT_EQ(typeface, host.fontTypeface(c.font));
        EXPECT_EQ(style, c.style);
        if (c.sibling) {
            EXPECT_EQ(host.fontTypeface(c.sibling), typeface);
        }
        int32_t count = -1;
        ASSERT_EQ(fonts->typefaceStyleCount(typeface, &count), kHostNoErr);
        EXPECT_EQ(count, c.styles);
        HostFontKey back = nullptr;
        // The way back: typeface and style index together must lead to the font they were asked
        // from.
        ASSERT_EQ(fonts->typefaceStyle(typeface, c.style, &back), kHostNoErr);
        EXPECT_EQ(back, c.font);
        // The style count is the first index past the end. Foo has two styles, so 0 and 1 are
        // answered while 2 and -1 are refused, and the out keeps what it held.
        HostFontKey untouched = bar;
        EXPECT_EQ(fonts->typefaceStyle(typeface, c.styles, &untouched), kHostOutOfRangeErr);
        EXPECT_EQ(fonts->typefaceStyle(typeface, -1, &untouched), kHostOutOfRangeErr);
        EXPECT_EQ(untouched, bar);
    }
    EXPECT_NE(host.fontTypeface(fooRegular), host.fontTypeface(bar));
    // A font given without family is a family of its own, named by its full name.
    HostFontKey lone = host.addFont("Lone Face");
    // Room 15 in a zeroed buffer of 16 leaves at least one zero byte, which the string comparison
    // needs because the entry writes no terminator.
    char name[16] = {};
    ASSERT_EQ(fonts->typefaceName(host.fontTypeface(lone), name, 15), kHostNoErr);
    EXPECT_STREQ(name, "Lone Face");
}

TEST_F(HostFontSuite, NamesAreWrittenCutToTheRoomWithoutATerminator) {
    HostFontKey aerger = host.addFont("Ärger Fett", "Ärger", "Fett");
    struct Case {
        const char* what;
        HostErr (*entry)(HostFontKey, char16_t*, int32_t);
        HostFontKey font;
        // Counted in UTF-16 units, not counting the spare unit that unicodeName adds.
        int32_t room;
        std::u16string expected;
    };
    // The three name entries share one signature, so each row can carry the function straight from
    // the suite. A name longer than the room is cut and still succeeds: "Foo Bold Italic" in 5
    // units is "Foo B".
    const Case cases[] = {
        {"full name", fonts->getFullFontName, fooBoldItalic, 4095, u"Foo Bold Italic"},
        {"family", fonts->getFamilyName, fooBoldItalic, 4095, u"Foo"},
        {"style", fonts->getStyleName, fooBoldItalic, 4095, u"Bold Italic"},
        {"full name cut", fonts->getFullFontName, fooBoldItalic, 5, u"Foo B"},
        {"style cut", fonts->getStyleName, fooBoldItalic, 4, u"Bold"},
        {"family, non-ASCII", fonts->getFamilyName, aerger, 4095, u"Ärger"},
        {"style of another", fonts->getStyleName, bar, 4095, u"Regular"},
        {"no room", fonts->getFamilyName, bar, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostErr err = -1;
        EXPECT_EQ(unicodeName(c.entry, c.font, c.room, err), c.expected);
        EXPECT_EQ(err, kHostNoErr);
    }

    // The typeface's name in UTF-8, at most `room` bytes, nothing written beyond.
    char buffer[8];
    // The filler makes each byte the entry did not write visible.
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(fonts->typefaceName(host.fontTypeface(aerger), buffer, 4), kHostNoErr);
    // The room counts bytes here: the first letter takes two in UTF-8, then "r" and "g" fill the
    // four, and the fifth byte is still filler.
    EXPECT_EQ(std::string(buffer, 5), std::string("\xC3\x84rg#"));
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(fonts->typefaceName(host.fontTypeface(fooRegular), buffer, 7), kHostNoErr);
    // Three bytes are written though there was room for seven; filler in the fourth shows that
    // neither a terminator nor padding follows the name.
    EXPECT_EQ(std::string(buffer, 4), "Foo#");
}

TEST_F(HostFontSuite, TheDefaultFontIsTheFirstUnlessSetAndNoneWithoutFonts) {
    HostFontKey key = nullptr;
    ASSERT_EQ(fonts->systemFont(HOST_DEFAULT_FONT_SELECTOR, &key), kHostNoErr);
    EXPECT_EQ(key, fooRegular);
    ASSERT_TRUE(host.setDefaultFont(bar));
    ASSERT_EQ(fonts->systemFont(HOST_DEFAULT_FONT_SELECTOR, &key), kHostNoErr);
    EXPECT_EQ(key, bar);

    // None of these selects the default font; each is refused and leaves the out as it was.
    for (int32_t selector : {-1, 0, 1, 2}) {
        SCOPED_TRACE(selector);
        HostFontKey untouched = fooBoldItalic;
        EXPECT_NE(fonts->systemFont(selector, &untouched), kHostNoErr);
        EXPECT_EQ(untouched, fooBoldItalic);
    }
    // The address of a local variable was never given out as a font key, so it cannot become the
    // default.
    EXPECT_FALSE(host.setDefaultFont(reinterpret_cast<HostFontKey>(&key)));
    // Null is accepted and withdraws the choice, after which the first font is the default again.
    ASSERT_TRUE(host.setDefaultFont(nullptr));
    ASSERT_EQ(fonts->systemFont(HOST_DEFAULT_FONT_SELECTOR, &key), kHostNoErr);
    EXPECT_EQ(key, fooRegular);

    host.clearFonts();
    // The font behind this key is gone by now; the key only serves as a value to recognise in the
    // untouched out.
    key = bar;
    EXPECT_NE(fonts->systemFont(HOST_DEFAULT_FONT_SELECTOR, &key), kHostNoErr);
    EXPECT_EQ(key, bar);
}

TEST_F(HostFontSuite, TextFontReferencesAndInformationRecordsBelongToOneFontEach) {
    HostTextFontRef fooRef = nullptr;
    HostTextFontRef barRef = nullptr;
    ASSERT_EQ(fonts->fontTextFont(fooBoldItalic, &fooRef), kHostNoErr);
    ASSERT_EQ(fonts->fontTextFont(bar, &barRef), kHostNoErr);
    EXPECT_NE(fooRef, nullptr);
    EXPECT_NE(fooRef, barRef);
    EXPECT_EQ(fooRef, host.fontTextFont(fooBoldItalic));
    HostFontKey key = nullptr;
    ASSERT_EQ(fonts->textFontFont(fooRef, &key), kHostNoErr);
    EXPECT_EQ(key, fooBoldItalic);

    HostFontInfo set{};
    // Each word gets a value of its own, 100 to 113, so words swapped or dropped on the way would
    // show.
    for (int i = 0; i < 14; ++i)
        set.word[i] = 100 + i;
    ASSERT_TRUE(host.setFontInfo(fooBoldItalic, set));
    HostFontInfo read{};
    ASSERT_EQ(fonts->fontInfo(fooBoldItalic, &read), kHostNoErr);
    EXPECT_EQ(std::memcmp(&read, &set, sizeof read), 0);
    ASSERT_EQ(fonts->fontInfo(fooRegular, &read), kHostNoErr);
    const HostFontInfo zero{};
    // A font whose record was never set reads as all zeros. The record read before is still in the
    // variable, so the zeros must really be written.
    EXPECT_EQ(std::memcmp(&read, &zero, sizeof read), 0);
}

TEST_F(HostFontSuite, UnknownKeysTypefacesAndReferencesAreErrorsThatWriteNothing) {
    // Its address is not null but was never handed out by the host, which makes it an unknown key
    // of each of the three kinds below.
    int marker = 0;
    HostFontKey deadFont = reinterpret_cast<HostFontKey>(&marker);
    HostTypefaceKey deadTypeface = reinterpret_cast<HostTypefaceKey>(&marker);
    HostTextFontRef deadRef = reinterpret_cast<HostTextFontRef>(&marker);
    // Typeface and reference are fetched while the font still exists; after clearFonts they stand
    // for removed ones.
    HostTypefaceKey fooFace = host.fontTypeface(fooRegular);
    // A removed font's key, typeface and reference die with it.
    HostTextFontRef fooRef = host.fontTextFont(fooRegular);
    host.clearFonts();
    // The same names are added again, so an old key that found its way to the new font would
    // answer without error and fail the test.
    host.addFont("Foo Regular", "Foo", "Regular");

    struct Case {
        const char* what;
        std::function<HostErr()> call;
    };
    int32_t count = 77;
    int16_t style = 77;
    // Since clearFonts this key is dead. It serves both as the marker in the out and as the
    // removed font passed in two of the cases.
    HostFontKey key = bar;
    HostTypefaceKey typeface = fooFace;
    HostTextFontRef ref = deadRef;
    HostFontInfo info{};
    info.word[3] = 77;
    char bytes[4] = {'#', '#', '#', '#'};
    char16_t units[4] = {u'#', u'#', u'#', u'#'};
    const Case cases[] = {
        {"4 unknown", [&] { return fonts->typefaceStyleCount(deadTypeface, &count); }},
        {"4 removed", [&] { return fonts->typefaceStyleCount(fooFace, &count); }},
        {"4 null", [&] { return fonts->typefaceStyleCount(nullptr, &count); }},
        {"5 unknown", [&] { return fonts->typefaceStyle(deadTypeface, 0, &key); }},
        {"6 unknown", [&] { return fonts->fontTypefaceAndStyle(deadFont, &typeface, &style); }},
        {"6 removed", [&] { return fonts->fontTypefaceAndStyle(bar, &typeface, &style); }},
        {"13 unknown", [&] { return fonts->fontInfo(deadFont, &info); }},
        {"23 unknown", [&] { return fonts->typefaceName(deadTypeface, bytes, 4); }},
        {"26 unknown", [&] { return fonts->fontTextFont(deadFont, &ref); }},
        {"27 unknown", [&] { return fonts->textFontFont(deadRef, &key); }},
        {"27 removed", [&] { return fonts->textFontFont(fooRef, &key); }},
        {"27 null", [&] { return fonts->textFontFont(nullptr, &key); }},
        {"47 unknown", [&] { return fonts->getFullFontName(deadFont, units, 4); }},
        {"48 unknown", [&] { return fonts->getFamilyName(bar, units, 4); }},
        {"49 unknown", [&] { return fonts->getStyleName(nullptr, units, 4); }},
    };
    // The outs are shared by the cases and not reset between them, so a write by any one call
    // shows in the checks after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asks only that there is an error, not which one.
        EXPECT_NE(c.call(), kHostNoErr);
    }
    EXPECT_EQ(count, 77);
    EXPECT_EQ(style, 77);
    EXPECT_EQ(key, bar);
    EXPECT_EQ(typeface, fooFace);
    EXPECT_EQ(ref, deadRef);
    EXPECT_EQ(info.word[3], 77);
    // The length is given because the array holds no terminator.
    EXPECT_EQ(std::string(bytes, 4), "####");
    EXPECT_EQ(std::u16string(units, 4), u"####");
}

} // namespace
