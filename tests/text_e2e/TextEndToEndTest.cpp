// One scenario over a document with text: both routes to a range, then every public text class on it, each result
// checked against the engine's own model; the document saved, reopened and compared; the plug-in shut down with
// nothing left behind.
#include "TextEndToEndFixture.h"

#include "HostTextStyles.h"
#include "HostTextTabStops.h"
#include "TempFolder.h"
#include "vkcaipHitData.h"
#include "vkcaipTextCharStyle.h"
#include "vkccoreHitData.h"
#include "vkccoreTextArt.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextCharInspector.h"
#include "vkccoreTextCharStyle.h"
#include "vkccoreTextCharStyleSet.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextParaFeatures.h"
#include "vkccoreTextParaInspector.h"
#include "vkccoreTextRangeSet.h"
#include "vkccoreTextStory.h"
#include "vkccoreTextStorySet.h"
#include "vkccoreTextTabStop.h"
#include "vkccoreTextTabStopSet.h"
#include "vkccoreTextWord.h"
#include "vkccore__IntArtData.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

namespace vkctest {
namespace {

namespace hs = hostsim;
using vkc::core::TextRange;

// 23 code units: "Hello world" takes 0 to 10, the CR is 11 and "Second line" takes 12 to 22. The
// fixed spans in the steps, such as 0 to 5 and 12 to 18, are counted from this layout, so a change
// here moves them all.
const std::u16string kS1 = u"Hello world\rSecond line";
const std::u16string kS2 = u"Other";

std::string fileText(const std::string& path) {
    // Binary mode keeps line ends untranslated, because saveAndReopen compares two saved files
    // byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string utf8(const std::u16string& text) {
    std::string out;
    // A code unit of 0x80 or above becomes one '?', so the result keeps one char per unit. A CR
    // passes through unchanged, which saveAndReopen relies on when it compares with
    // contents("\r").
    for (char16_t unit : text)
        out += unit < 0x80 ? char(unit) : '?';
    return out;
}

// UTF-8 of ASCII text with each CR written as `lineEnd`.
std::string withLineEnds(const std::u16string& text, const std::string& lineEnd) {
    std::string out;
    // A CR may grow or shrink to the length of lineEnd, while other units stay one char each, so
    // the result can differ in length from the text.
    for (char16_t unit : text)
        out += unit == u'\r' ? lineEnd : std::string(1, unit < 0x80 ? char(unit) : '?');
    return out;
}

// The engine's text cut after each CR, as the engine makes paragraphs.
std::vector<std::u16string> engineParagraphs(const std::u16string& text) {
    // Starting with one empty paragraph means back() is valid from the first character on, and an
    // empty text gives one empty paragraph rather than none.
    std::vector<std::u16string> paragraphs{u""};
    for (char16_t unit : text) {
        // The CR is added before the cut, so it belongs to the paragraph it ends: kS1 gives "Hello
        // world\r" with 12 units and "Second line" with 11.
        paragraphs.back() += unit;
        if (unit == u'\r')
            paragraphs.emplace_back();
    }
    // A CR at the very end has just opened a paragraph that got no text; it is dropped, so "a\r"
    // is one paragraph. The size check keeps the single empty paragraph of an empty text.
    if (paragraphs.size() > 1 && paragraphs.back().empty())
        paragraphs.pop_back();
    return paragraphs;
}

// The engine's text as words: runs of letters and digits.
std::vector<std::u16string> engineWords(const std::u16string& text) {
    std::vector<std::u16string> words;
    // Tells whether the previous unit was part of a word, so a new word opens only on the step
    // from a separator to a letter or digit. Spaces, commas and the CR all separate, and several
    // in a row add no empty words: kS1 gives Hello, world, Second, line.
    bool inWord = false;
    for (char16_t unit : text) {
        const bool letter =
            (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9');
        if (letter && !inWord)
            words.emplace_back();
        if (letter)
            words.back() += unit;
        inWord = letter;
    }
    return words;
}

// The text of a value-object range, as the engine hands it out.
std::u16string rangeText(const ATE::ITextRange& range) {
    // The buffer is sized from the range first and then cut to the count getContents returns, so a
    // shorter answer leaves no trailing zero units in the comparison.
    std::u16string text(size_t(range.getSize()), u'\0');
    text.resize(size_t(range.getContents(text.data(), int32_t(text.size()))));
    return text;
}

// Holds what the steps share: the open document, the art handles of its two texts, and the public
// handles r, w and s1 that earlier steps fill and later ones use. SetUp fills in the document and
// the art; the steps themselves fill in the rest.
class TextEndToEnd : public TextEndToEndFixture {
protected:
    void SetUp() override {
        TextEndToEndFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be checked here before the host is used.
        if (HasFatalFailure())
            return;
        document = openStories();
        ASSERT_NE(document, nullptr);
        // Frames are told apart by their text and not by their place, so each must still read
        // exactly as in the file. Anything that matches neither text lands in strayArt, which has
        // to stay null.
        for (HostArtHandle art : textFrames(document)) {
            const std::u16string text = hs::frameText(host, art);
            (text == kS1 ? s1Art : text == kS2 ? s2Art : strayArt) = art;
        }
        ASSERT_TRUE(s1Art && s2Art) << "two stories of text art";
        EXPECT_EQ(strayArt, nullptr) << "no other text art";
    }

    // The document as the host's reader makes it: S1 from (10, 8) to (120, 36), S2 from (10, 88) to (60, 102),
    // artboard units, and the named character styles "Normal" and "Emphasis".
    HostDocumentRef openStories() {
        hs::SvgReport report;
        HostDocumentRef opened = hs::readSvgFile(host, TEXT_E2E_SVG, &report);
        EXPECT_EQ(report.error, "");
        EXPECT_TRUE(report.warnings.empty()) << ::testing::PrintToString(report.warnings);
        // A document that did not open and a style that could not be defined both give null, which
        // SetUp turns into a fatal failure. Warnings from the reader fail the test but let it go
        // on. "Emphasis" gets its own size of 30, unlike the 9 of the text.
        if (!opened || !hs::defineCharStyle(host, opened, u"Emphasis", {{kFontSizeAttribute, 30.0f}}))
            return nullptr;
        return opened;
    }

public:
    // The scenario's steps, in order.

    // Route A: art to its companion's range; route B: a hit on the cell of 'w' (the seventh character of the first
    // line, 10 units a character, 14 a line) to the range of that one character.
    void routes() {
        // r stays alive until shutDown, and the later steps read the whole story through it, so it
        // has to follow every edit made through other ranges.
        r = frameRange(s1Art);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->contents("\n"), "Hello world\nSecond line");
        EXPECT_EQ(r->size(), int32_t(kS1.size()));
        EXPECT_EQ(engineSpan(*r), std::make_pair(0, int32_t(kS1.size())));

        // The art's rectangle has y growing upwards, so its top is -8 and its bottom -36. The
        // width is 11 characters of 10 units, from 10 to 120, and the height two lines of 14.
        const hs::ArtInfo info = hs::artInfo(host, s1Art);
        EXPECT_EQ(std::make_tuple(info.rect.left, info.rect.top, info.rect.right, info.rect.bottom),
                  std::make_tuple(10.0f, -8.0f, 120.0f, -36.0f))
            << "left x, top y - 12, 10 units a character of the longest line, 14 a line";
        // The point is the middle of the cell, with y turned to grow downwards: x is 10 + 6 * 10 +
        // 5 = 75, inside 70 to 80, and y is 8 + 7 = 15, inside the first line's 8 to 22.
        const vkc::aip::ArtboardPoint cellOfW{info.rect.left + 6 * hs::kGlyphAdvance + 5, -info.rect.top + 7};
        // The hit data is built from a raw pointer to this art; declared first, the art is
        // destroyed after it.
        auto art = std::make_unique<vkc::aip::Art>(s1Art);
        const vkc::aip::HitData impl(art.get(), cellOfW, 16, 0.0, false);
        const vkc::core::HitData hit = vkc::core::wrapHitData(impl);
        ASSERT_TRUE(hit.isHit());
        // The caller owns the returned range. It is kept in w for the whole scenario, as the edits
        // check that it stays on the same character.
        w.reset(hit.textRange());
        ASSERT_TRUE(w);
        EXPECT_EQ(w->contents("\n"), "w");
        EXPECT_EQ(w->start(), 6);
        EXPECT_EQ(w->end(), 7);
        EXPECT_EQ(engineSpan(*w), std::make_pair(6, 7));

        // Both routes reach the same story, which is the engine's story of S1 and not S2's.
        std::unique_ptr<vkc::core::TextStory> viaA(r->story());
        std::unique_ptr<vkc::core::TextStory> viaB(w->story());
        ASSERT_TRUE(viaA && viaB);
        EXPECT_TRUE(*viaA == *viaB);
        auto other = frameRange(s2Art);
        ASSERT_TRUE(other);
        std::unique_ptr<vkc::core::TextStory> s2Story(other->story());
        ASSERT_TRUE(s2Story);
        EXPECT_FALSE(*viaA == *s2Story);
        // Two public stories being equal does not show which story they are, so the engine's
        // handle is taken out of the value object and compared with the story the host has for S1.
        // The value object is the caller's to delete.
        std::unique_ptr<ATE::IStory> value(viaA->ateObject());
        ASSERT_TRUE(value);
        EXPECT_EQ(vkc::aip::heldHandle(value.get()), hs::textStoryOf(host, s1Art).story);
    }

    // Paragraphs, words and runs of the whole story, against the engine's text cut its own way.
    void walk() {
        // The expected pieces are cut from the engine's own text by the helpers above, so the
        // public classes are not checked against their own output.
        const std::u16string text = hs::frameText(host, s1Art);
        std::vector<vkc::core::TextPara*> paragraphs = r->paragraphs();
        const std::vector<std::u16string> expectedParagraphs = engineParagraphs(text);
        ASSERT_EQ(paragraphs.size(), expectedParagraphs.size());
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            SCOPED_TRACE("paragraph " + std::to_string(i));
            // The length counts the closing CR, so the first paragraph is 12 long, and its
            // contents end in the "|" that stands for that CR. The last paragraph has no CR and
            // gets no "|".
            EXPECT_EQ(paragraphs[i]->length(), int32_t(expectedParagraphs[i].size()));
            EXPECT_EQ(paragraphs[i]->contents("|"), withLineEnds(expectedParagraphs[i], "|"));
        }
        // The vector holds raw pointers that belong to the caller. They are deleted here, since a
        // handle left over would keep its wrapper registered.
        deleteAll(paragraphs);

        std::vector<vkc::core::TextWord*> words = r->words();
        const std::vector<std::u16string> expectedWords = engineWords(text);
        ASSERT_EQ(words.size(), expectedWords.size());
        for (size_t i = 0; i < words.size(); ++i) {
            SCOPED_TRACE(utf8(expectedWords[i]));
            // A word hands out an iterator standing on itself, not a range, so its text is read
            // from the iterator's current item. hasMore is asserted first because item() needs a
            // current word.
            std::unique_ptr<ATE::IWordsIterator> iterator(words[i]->ateObject());
            ASSERT_TRUE(iterator && iterator->hasMore());
            EXPECT_EQ(rangeText(iterator->item()), expectedWords[i]);
        }
        deleteAll(words);

        // One size everywhere: a single run over the whole text.
        std::vector<TextRange*> runs = r->runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(engineSpan(*runs[0]), std::make_pair(0, int32_t(text.size())));
        EXPECT_EQ(engineFontSize(s1Art, 0), 9.0f);
        EXPECT_EQ(engineFontSize(s1Art, int32_t(text.size()) - 1), 9.0f);
        deleteAll(runs);

        // The line end may be longer than the CR it replaces: this string has 24 characters while
        // the range still has 23.
        EXPECT_EQ(r->contents("\r\n"), "Hello world\r\nSecond line");
    }

    // Edits through public ranges: each changes the engine's text, and the live range of 'w' moves with it.
    void edit() {
        struct Case {
            const char* name;
            std::function<void()> act;
            std::u16string text;
            std::pair<int32_t, int32_t> wSpan;
        };
        // The clone is narrowed to "Hello" on its own; r keeps the whole story, which the size
        // check after each case depends on.
        std::unique_ptr<TextRange> hello(r->clone());
        ASSERT_TRUE(hello);
        hello->setRange(0, 5);
        // The cases run in order and each starts from the text the one before left, so none can be
        // moved or taken out alone. The start of 'w' goes 6, 7 after the comma, 10 after the three
        // characters of "Oh ", 7 once they are removed and 6 once the comma is gone.
        const Case cases[] = {
            {"'w' upper-cased", [&] { w->changeCase(TextRange::kUpperCase); }, u"Hello World\rSecond line", {6, 7}},
            {"a comma after Hello", [&] { hello->insertAfter(","); }, u"Hello, World\rSecond line", {7, 8}},
            {"a word before Hello", [&] { hello->insertBefore("Oh "); }, u"Oh Hello, World\rSecond line", {10, 11}},
            {"Oh removed again",
             [&] {
                 std::unique_ptr<TextRange> oh(r->clone());
                 oh->setRange(0, 3);
                 oh->remove();
             },
             u"Hello, World\rSecond line",
             {7, 8}},
            {"the comma removed",
             [&] {
                 std::unique_ptr<TextRange> comma(r->clone());
                 comma->setRange(5, 6);
                 comma->remove();
             },
             u"Hello World\rSecond line",
             {6, 7}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.act();
            EXPECT_EQ(hs::frameText(host, s1Art), c.text);
            // The span is read from the engine and not from the wrapper, so it shows the engine's
            // own range moved along with the text in front of it.
            EXPECT_EQ(engineSpan(*w), c.wSpan);
            EXPECT_EQ(r->size(), int32_t(c.text.size())) << "the whole-story range grows and shrinks with its text";
        }
        // The text has its 23 units again, now with a capital W, so the fixed positions in the
        // later steps still hold.
        EXPECT_EQ(w->contents("\n"), "W");
        EXPECT_EQ(engineFontSize(s1Art, 0), 9.0f) << "inserted text takes its neighbour's size";
    }

    // The story of S1: its place among the document's stories, its size, a range made from it and its one frame.
    void story() {
        // Taken after the edits, so the sizes and text compared below are those of the changed
        // story.
        const hs::HostTextStoryInfo engine = hs::textStoryOf(host, s1Art);
        s1.reset(r->story());
        ASSERT_TRUE(s1);
        EXPECT_EQ(s1->index(), engine.index);
        EXPECT_EQ(s1->size(), int32_t(engine.text.size()));
        std::unique_ptr<TextRange> whole(s1->textRange());
        ASSERT_TRUE(whole);
        EXPECT_EQ(engineSpan(*whole), engineSpan(*r));
        // Offsets count the CR: 11 characters and the CR put the 'S' at 12, and the end, 18, is
        // exclusive.
        std::unique_ptr<TextRange> second(s1->textRange(12, 18));
        ASSERT_TRUE(second);
        EXPECT_EQ(second->contents("\n"), "Second");
        EXPECT_EQ(engineSpan(*second), std::make_pair(12, 18));
        std::vector<vkc::core::TextArt*> frames = s1->textFrames();
        ASSERT_EQ(frames.size(), engine.frames.size());
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_TRUE(frames[0]->held());
        // The frame has to lead back to the very art the story was reached from, so the handle is
        // compared and not just the text.
        EXPECT_EQ(frames[0]->held()->key, s1Art);
        deleteAll(frames);
        std::vector<vkc::core::TextPara*> paragraphs = s1->paragraphs();
        EXPECT_EQ(paragraphs.size(), engineParagraphs(engine.text).size());
        deleteAll(paragraphs);
    }

    // The selection as a set of ranges: two ranges selected through the public ranges, read back through the story,
    // upper-cased as one set.
    void rangeSets() {
        std::unique_ptr<TextRange> hello(s1->textRange(0, 5));
        std::unique_ptr<TextRange> second(s1->textRange(12, 18));
        ASSERT_TRUE(hello && second);
        hello->select();
        // The argument true adds to the selection; both spans are expected in the engine
        // afterwards, the first one still selected.
        second->select(true);
        const std::vector<hs::TextSpanInfo> selected = hs::textSelection(host, host.currentDocument());
        const std::vector<hs::TextSpanInfo> expected{{storyRef(), 0, 5}, {storyRef(), 12, 18}};
        EXPECT_EQ(selected, expected);

        std::unique_ptr<vkc::core::TextRangeSet> set(s1->selections());
        ASSERT_TRUE(set);
        ASSERT_EQ(set->size(), 2);
        // The texts of the ranges are joined with nothing between them. The "\n" stands in for a
        // CR inside a range, and neither span contains one.
        EXPECT_EQ(set->contents("\n"), "HelloSecond");
        std::unique_ptr<TextRange> first(set->item(0));
        ASSERT_TRUE(first);
        EXPECT_EQ(engineSpan(*first), std::make_pair(0, 5));
        // An index past the last item gives null. The result goes into a unique_ptr so that a
        // range returned by mistake would still be deleted.
        EXPECT_EQ(std::unique_ptr<TextRange>(set->item(2)), nullptr);

        // One call changes both ranges and leaves the text between them alone. The later steps, up
        // to the saved file, expect exactly this mix of upper and lower case.
        set->changeCase(TextRange::kUpperCase);
        EXPECT_EQ(hs::frameText(host, s1Art), u"HELLO World\rSECOND line");
        EXPECT_EQ(r->contents("\n"), "HELLO World\nSECOND line");

        set->deselect();
        EXPECT_TRUE(hs::textSelection(host, host.currentDocument()).empty());
    }

    // The document's stories as a set: both stories in order, and the text focus moved to S2 and taken away.
    void storySet() {
        std::unique_ptr<vkc::core::TextStorySet> stories(s1->storySet());
        ASSERT_TRUE(stories);
        EXPECT_EQ(stories->size(), 2);
        // Fatal, because the comparisons below take item 0 to be S1 and item 1 to be S2.
        ASSERT_EQ(s1->index(), 0) << "S1 read first";
        std::unique_ptr<vkc::core::TextStory> first(stories->item(0));
        std::unique_ptr<vkc::core::TextStory> second(stories->item(1));
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(*first == *s1);
        auto other = frameRange(s2Art);
        ASSERT_TRUE(other);
        std::unique_ptr<vkc::core::TextStory> s2(other->story());
        ASSERT_TRUE(s2);
        EXPECT_TRUE(*second == *s2);
        EXPECT_EQ(std::unique_ptr<vkc::core::TextStory>(stories->item(2)), nullptr);

        // The focus is checked on both sides: in the engine's document, to see that the call took
        // effect, and through the set, to see that it is read back. After loseFocus the engine has
        // no focused story and focusedStory gives null.
        stories->setFocus(*s2);
        EXPECT_EQ(hs::textFocus(host, host.currentDocument()), hs::textStoryOf(host, s2Art).story);
        EXPECT_TRUE(stories->hasFocus());
        std::unique_ptr<vkc::core::TextStory> focused(stories->focusedStory());
        ASSERT_TRUE(focused);
        EXPECT_TRUE(*focused == *s2);
        stories->loseFocus();
        EXPECT_EQ(hs::textFocus(host, host.currentDocument()), nullptr);
        EXPECT_FALSE(stories->hasFocus());
        EXPECT_EQ(std::unique_ptr<vkc::core::TextStory>(stories->focusedStory()), nullptr);
    }

    // Manual kerning of one character and the automatic kind over a range, written through the story and read back
    // from it and from the engine.
    void kerning() {
        s1->setKernAtChar(1, 50);
        EXPECT_EQ(hs::textKern(host, s1Art, 1), 50);
        // Both outputs start at 99, a number not expected back, so a call that returned true
        // without writing value would be noticed.
        int32_t code = 99;
        int32_t value = 99;
        EXPECT_TRUE(s1->kernAtChar(1, code, value));
        EXPECT_EQ(value, 50);
        // Characters are numbered from 0, so size(), here 23, is the first position with no
        // character. The call answers false and value still holds the 50 from the read before.
        EXPECT_FALSE(s1->kernAtChar(s1->size(), code, value)) << "past the end";
        EXPECT_EQ(value, 50) << "outputs kept";

        std::unique_ptr<TextRange> line(s1->textRange(12, 18));
        ASSERT_TRUE(line);
        // The 30 is the public number of the kind and the engine stores its own, 2, so the two
        // numberings are checked apart. Read back, the kind arrives in code, and value becomes 0
        // in place of the 50 left from above. Character 0 lies outside the range and has no local
        // kind.
        s1->setKern(*line, 30);
        EXPECT_EQ(hs::localCharAttribute(host, s1Art, 12, kAutoKernAttribute), hs::TextAttrValue(int32_t(2)));
        EXPECT_EQ(hs::localCharAttribute(host, s1Art, 0, kAutoKernAttribute), std::nullopt);
        EXPECT_TRUE(s1->kern(*line, code, value));
        EXPECT_EQ(code, 30);
        EXPECT_EQ(value, 0);
    }

    // Character features of "Hello" changed on a copy and applied back: each attribute family lands in the engine
    // as its own number and reads back through a fresh set; the rest of the story keeps its size, and the runs split.
    void charFeatures() {
        using namespace vkc::core;
        std::unique_ptr<TextRange> hello(s1->textRange(0, 5));
        ASSERT_TRUE(hello);
        // A separate set of features: changes to it reach the text when setLocalCharFeatures
        // applies it.
        std::unique_ptr<TextCharFeatures> features(hello->uniqueLocalCharFeatures());
        ASSERT_TRUE(features);
        double size = 0;
        EXPECT_TRUE(features->fontSize(size));
        EXPECT_EQ(size, 9.0) << "the size read from the file";

        // One row drives three checks: set changes the features, engine is the value expected
        // under the attribute's number in the host's model, and readsBack reads the same thing
        // through the public getter.
        struct Case {
            const char* name;
            int attribute;
            std::function<void(TextCharFeatures&)> set;
            hs::TextAttrValue engine;
            std::function<bool(const TextCharFeatures&)> readsBack;
        };
        // The public value and the engine's may differ in unit or type: a rotation given as pi / 2
        // radians is held as 90.0 degrees in a float, and the no-break flag as the integer 1. The
        // variant compares type as well as number, hence the explicit int32_t and float values.
        // The rotation is read back with a tolerance because of the conversion.
        const Case cases[] = {
            {"font size", kFontSizeAttribute, [](TextCharFeatures& f) { f.setFontSize(18.0); }, 18.0f,
             [](const TextCharFeatures& f) {
                 double v = 0;
                 return f.fontSize(v) && v == 18.0;
             }},
            {"tracking", 6, [](TextCharFeatures& f) { f.setTracking(50); }, int32_t(50),
             [](const TextCharFeatures& f) {
                 int32_t v = 0;
                 return f.tracking(v) && v == 50;
             }},
            {"rotation", 8, [](TextCharFeatures& f) { f.setCharacterRotation(Angle(M_PI / 2, Angle::Radians)); }, 90.0f,
             [](const TextCharFeatures& f) {
                 Angle v;
                 return f.characterRotation(v) && std::abs(v.degrees() - 90.0) < 1e-4;
             }},
            {"caps", 10, [](TextCharFeatures& f) { f.setFontCapsOption(kFontCapsAllCaps); }, int32_t(2),
             [](const TextCharFeatures& f) {
                 FontCapsOption v{};
                 return f.fontCapsOption(v) && v == kFontCapsAllCaps;
             }},
            {"no break", 29, [](TextCharFeatures& f) { f.setNoBreak(true); }, int32_t(1),
             [](const TextCharFeatures& f) {
                 bool v = false;
                 return f.noBreak(v) && v;
             }},
            {"language", 47, [](TextCharFeatures& f) { f.setLanguage(kLanguageGerman); }, int32_t(42),
             [](const TextCharFeatures& f) {
                 TextLanguage v{};
                 return f.language(v) && v == kLanguageGerman;
             }},
        };
        // All changes go into one object and are applied once, so an attribute that overwrote
        // another would show up in the loop below.
        for (const Case& c : cases)
            c.set(*features);
        hello->setLocalCharFeatures(*features);

        // A fresh set is fetched, so the values read back come from the text and not from the
        // object they were written to.
        std::unique_ptr<TextCharFeatures> after(hello->uniqueLocalCharFeatures());
        ASSERT_TRUE(after);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // 0 and 4 are the first and last characters of the range, and 5, the space, is the
            // first one outside it; an end off by one either way would fail here.
            EXPECT_EQ(hs::localCharAttribute(host, s1Art, 0, c.attribute), c.engine);
            EXPECT_EQ(hs::localCharAttribute(host, s1Art, 4, c.attribute), c.engine);
            EXPECT_NE(hs::localCharAttribute(host, s1Art, 5, c.attribute), c.engine) << "past the range: untouched";
            EXPECT_TRUE(c.readsBack(*after));
        }
        EXPECT_EQ(hs::frameText(host, s1Art), u"HELLO World\rSECOND line") << "text unchanged";
        EXPECT_EQ(engineFontSize(s1Art, 5), 9.0f);
        EXPECT_TRUE(hello->hasLocalCharFeatures());

        // Just the first run is pinned down. The rest of the text also carries the kerning set on
        // 12 to 18 by the earlier step, so the number of runs is left open.
        std::vector<TextRange*> runs = r->runs();
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(engineSpan(*runs[0]), std::make_pair(0, 5)) << "the changed characters are a run of their own";
        deleteAll(runs);
    }

    // The second paragraph centred through its features; the paragraph inspector over the story lists both.
    void paraFeatures() {
        using namespace vkc::core;
        std::vector<TextPara*> paragraphs = s1->paragraphs();
        ASSERT_EQ(paragraphs.size(), 2u);
        // The range is a handle of its own and outlives the paragraph it came from. The paragraphs
        // are deleted before the range is asserted, so a fatal failure there leaves none behind.
        std::unique_ptr<TextRange> second(paragraphs[1]->textRange());
        deleteAll(paragraphs);
        ASSERT_TRUE(second);
        std::unique_ptr<TextParaFeatures> features(second->uniqueParaFeatures());
        ASSERT_TRUE(features);
        features->setJustification(kJustifyCenter);
        features->setSpaceBefore(6.0);
        second->setLocalParaFeatures(*features);
        EXPECT_EQ(hs::localParaAttribute(host, s1Art, 1, kJustificationAttribute), hs::TextAttrValue(int32_t(2)));
        EXPECT_EQ(hs::localParaAttribute(host, s1Art, 1, kSpaceBeforeAttribute), hs::TextAttrValue(6.0f));
        // No value means nothing was set locally on the first paragraph. The inspector below still
        // lists left and 0.0 for it, so it reports the value in force, not just local ones.
        EXPECT_EQ(hs::localParaAttribute(host, s1Art, 0, kJustificationAttribute), std::nullopt);

        std::unique_ptr<TextParaInspector> inspector(r->paraInspector());
        ASSERT_TRUE(inspector);
        EXPECT_EQ(inspector->justification(), (std::vector<ParagraphJustification>{kJustifyLeft, kJustifyCenter}));
        EXPECT_EQ(inspector->spaceBefore(), (std::vector<double>{0.0, 6.0}));
    }

    // The character inspector over the whole story: each list holds the engine's distinct values in text order.
    void inspectors() {
        using namespace vkc::core;
        std::unique_ptr<TextCharInspector> inspector(r->charInspector());
        ASSERT_TRUE(inspector);
        // Builds the expected list from the engine one character at a time, adding a size when it
        // first appears: 18 at 0 to 4, then 9 at 5 to 22, giving 18 and 9 in text order.
        std::vector<double> sizes;
        for (int32_t at = 0; at < r->size(); ++at) {
            const double size = engineFontSize(s1Art, at);
            if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
                sizes.push_back(size);
        }
        EXPECT_EQ(sizes, (std::vector<double>{18.0, 9.0}));
        EXPECT_EQ(inspector->fontSize(), sizes);
        EXPECT_EQ(inspector->fontCapsOption(), (std::vector<FontCapsOption>{kFontCapsAllCaps, kFontCapsNormal}));
        EXPECT_EQ(inspector->noBreak(), (std::vector<bool>{true, false}));

        // The 'W' at 6 lies outside "HELLO", so its inspector must list the single size 9 and
        // nothing from the changed range.
        std::unique_ptr<TextCharInspector> ofW(w->charInspector());
        ASSERT_TRUE(ofW);
        EXPECT_EQ(ofW->fontSize(), std::vector<double>{9.0});
    }

    // Tab stops the engine holds for the second paragraph, read through its features, changed, and applied back.
    void tabStops() {
        using namespace vkc::core;
        // The stops are put straight into the engine, so reading them is checked before anything
        // is written through the public classes. The fields are type, position, leader and decimal
        // character: 3 reads back as kTabDecimal, and 2 is what kTabRight is stored as further
        // down.
        ASSERT_TRUE(hs::setLocalParaTabStops(host, s1Art, 1,
                                             std::vector<hs::TabStopInfo>{{0, 36, u"", 0}, {3, 72, u"", u'.'}}));
        std::vector<TextPara*> paragraphs = s1->paragraphs();
        ASSERT_EQ(paragraphs.size(), 2u);
        std::unique_ptr<TextRange> second(paragraphs[1]->textRange());
        deleteAll(paragraphs);
        ASSERT_TRUE(second);
        std::unique_ptr<TextParaFeatures> features(second->uniqueLocalParaFeatures());
        ASSERT_TRUE(features);
        TextTabStopSet stops;
        ASSERT_TRUE(features->tabStops(stops));
        ASSERT_EQ(stops.count(), 2);
        std::unique_ptr<TextTabStop> decimal(stops.tabStopAt(1));
        ASSERT_TRUE(decimal);
        EXPECT_EQ(decimal->type(), kTabDecimal);
        EXPECT_EQ(decimal->position(), 72.0);
        EXPECT_EQ(decimal->decimalCharacter(), ".");
        EXPECT_EQ(std::unique_ptr<TextTabStop>(stops.tabStopAt(2)), nullptr);

        std::unique_ptr<TextTabStop> first(stops.tabStopAt(0));
        ASSERT_TRUE(first);
        first->setType(kTabRight);
        first->setLeader("..");
        // The stop still stands at 36, so it replaces the one there and the count stays 2. Index 1
        // is then the decimal stop at 72, and removing it leaves the one right-aligned stop. In
        // the other order the result is the same, but an added third stop would show as a second
        // entry here.
        stops.replaceOrAdd(*first);
        stops.removeAt(1);
        // Two steps are needed: the changed stops go back into the features, and the features are
        // then applied to the paragraph.
        features->setTabStops(stops);
        second->setLocalParaFeatures(*features);
        const std::vector<hs::TabStopInfo> expected{{2, 36, u"..", 0}};
        EXPECT_EQ(hs::localParaTabStops(host, s1Art, 1), expected);

        std::unique_ptr<TextParaFeatures> again(second->uniqueLocalParaFeatures());
        ASSERT_TRUE(again);
        TextTabStopSet readBack;
        ASSERT_TRUE(again->tabStops(readBack));
        ASSERT_EQ(readBack.count(), 1);
        std::unique_ptr<TextTabStop> only(readBack.tabStopAt(0));
        ASSERT_TRUE(only);
        EXPECT_EQ(only->type(), kTabRight);
        EXPECT_TRUE(only->hasLeader());
        EXPECT_EQ(only->leader(), "..");
    }

    // The document's named character styles as a set: filled from a range, refilled with all, reordered, and a
    // style applied through a range.
    void styleSets() {
        using namespace vkc::core;
        std::unique_ptr<TextRange> line(s1->textRange(12, 18));
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->setNamedCharStyle("Emphasis"));
        EXPECT_EQ(hs::namedCharStyleAt(host, s1Art, 12), u"Emphasis");
        // Position 11 is the CR just in front of the range; an empty name means no named style
        // there.
        EXPECT_EQ(hs::namedCharStyleAt(host, s1Art, 11), u"") << "no style before the range";

        // Made over the story's range: the styles its text uses.
        std::unique_ptr<TextCharStyleSet> styles(r->namedCharStyles());
        ASSERT_TRUE(styles);
        std::unique_ptr<ATE::ICharStyles> list(styles->ateObject());
        ASSERT_TRUE(list);
        // The handle of the engine's list behind the set. It is read again after each call below,
        // so the checks show this same list being changed in place and not replaced by a new one.
        const void* listRef = vkc::aip::heldHandle(list.get());
        EXPECT_EQ(hs::styleListNames(host, listRef), std::vector<std::u16string>{u"Emphasis"});
        EXPECT_EQ(styles->size(), 1);

        // Takes the list from the one style used in the text to both styles of the document;
        // "Normal" appears although no text was given it by name.
        styles->invokeEntry5();
        const std::vector<std::u16string> all = hs::charStyleNames(host, document);
        EXPECT_EQ(all, (std::vector<std::u16string>{u"Normal", u"Emphasis"}));
        EXPECT_EQ(hs::styleListNames(host, listRef), all) << "refilled with every style of the document";
        EXPECT_EQ(styles->size(), 2);

        ATE::_CharStyle* emphasisRef = hs::namedCharStyle(host, document, u"Emphasis");
        ASSERT_NE(emphasisRef, nullptr);
        vkc::aip::TextCharStyle* emphasisImpl = vkc::aip::TextCharStyle::getOrCreate(&emphasisRef);
        ASSERT_NE(emphasisImpl, nullptr);
        const TextCharStyle emphasis(*emphasisImpl);
        // The reference from getOrCreate is given back as soon as the public handle exists, since
        // the handle is what is used from here on. Without the release the wrapper would stay
        // registered and fail the check in shutDown.
        emphasisImpl->release();
        // The style is moved, not added a second time: Normal, Emphasis becomes Emphasis, Normal
        // with the count still 2. The order belongs to this list alone.
        styles->placeStyleAt(emphasis, 0);
        EXPECT_EQ(hs::styleListNames(host, listRef), (std::vector<std::u16string>{u"Emphasis", u"Normal"}));
        EXPECT_EQ(hs::charStyleNames(host, document), all) << "the document's own order stays";

        std::unique_ptr<TextRange> hello(s1->textRange(0, 5));
        ASSERT_TRUE(hello);
        // Fills the list anew from the given range. "HELLO" has no named style, so the two entries
        // from before must be gone.
        styles->invokeEntry7(*hello);
        EXPECT_TRUE(hs::styleListNames(host, listRef).empty()) << "no style over \"HELLO\"";
        EXPECT_EQ(styles->size(), 0);

        // Even over the empty set the iterator has an engine object behind it.
        TextCharStyleIterator iterator = styles->iterator();
        EXPECT_NE(iterator.ateObject(), nullptr);
    }

    // Saved: the changed story is written afresh from its text and the size set on "HELLO", the untouched one as it
    // was read. Reopened: the same text art with the same stories, rectangles and sizes (tab stops are not written),
    // and saved again unchanged, the same bytes.
    void saveAndReopen() {
        TempFolder folder;
        const std::string saved = folder.path("saved.svg");
        hs::SvgReport report;
        ASSERT_TRUE(hs::writeSvgFile(host, document, saved, &report)) << report.error;
        const std::string bytes = fileText(saved);
        // The baseline y of 20 is the frame's top of 8 plus 12, and the second line moves down by
        // dy 14. The size 18 appears on "HELLO" alone, and none of the kerning, caps or tracking
        // set earlier is part of the expected element.
        EXPECT_NE(bytes.find("<text x=\"10\" y=\"20\" font-size=\"9\"><tspan style=\"font-size:18\">HELLO</tspan> "
                             "World<tspan x=\"10\" dy=\"14\">SECOND line</tspan></text>"),
                  std::string::npos)
            << bytes;
        EXPECT_NE(bytes.find("<text x=\"10\" y=\"100\">Other</text>"), std::string::npos) << bytes;

        // Both rectangles are taken now, after all edits, as the reopened art is compared with the
        // current state and not with the file first read.
        const hs::ArtInfo s1Before = hs::artInfo(host, s1Art);
        const hs::ArtInfo s2Before = hs::artInfo(host, s2Art);
        HostDocumentRef reopened = hs::readSvgFile(host, saved, &report);
        ASSERT_NE(reopened, nullptr) << report.error;
        EXPECT_NE(reopened, document);
        // Reading order puts S1 first and S2 second, which the cases below and the size checks on
        // frames[0] depend on.
        std::vector<HostArtHandle> frames = textFrames(reopened);
        ASSERT_EQ(frames.size(), 2u);
        struct Case {
            HostArtHandle art;
            std::u16string text;
            HostRealRect rect;
        };
        const Case cases[] = {
            {frames[0], u"HELLO World\rSECOND line", s1Before.rect},
            {frames[1], kS2, s2Before.rect},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(utf8(c.text));
            EXPECT_EQ(hs::frameText(host, c.art), c.text);
            const HostRealRect rect = hs::artInfo(host, c.art).rect;
            EXPECT_EQ(std::make_tuple(rect.left, rect.top, rect.right, rect.bottom),
                      std::make_tuple(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
            auto range = frameRange(c.art);
            ASSERT_TRUE(range);
            // With "\r" as the line end the text comes back as the engine holds it, so it can be
            // compared with the expected text directly.
            EXPECT_EQ(range->contents("\r"), utf8(c.text)) << "the reopened text reached through route A";
        }
        // The two ends of each size: 0 and 4 bound "HELLO" at 18, and 5 and 22, the last of 23
        // characters, bound the rest at 9.
        for (const auto& [at, size] :
             {std::pair{0, 18.0f}, std::pair{4, 18.0f}, std::pair{5, 9.0f}, std::pair{22, 9.0f}})
            EXPECT_EQ(engineFontSize(frames[0], at), size) << "at " << at << ": the sizes saved come back";
        EXPECT_EQ(hs::localParaTabStops(host, frames[0], 1), std::nullopt) << "tab stops are not written";

        const std::string again = folder.path("again.svg");
        ASSERT_TRUE(hs::writeSvgFile(host, reopened, again, &report)) << report.error;
        // Equal bytes show that reading and writing lose nothing more on a second round.
        EXPECT_EQ(fileText(again), bytes);
        EXPECT_TRUE(host.closeDocument(reopened));
        // The first document is made current again, because the host's current document is what
        // calls such as textSelection and textFocus are asked about.
        EXPECT_TRUE(host.setCurrentDocument(document));
    }

    // Every handle given back: nothing registered; shut down: the engine holds nothing, no suite is held.
    void shutDown() {
        // The three handles each keep a wrapper registered, so they must go before the registries
        // are read.
        s1.reset();
        r.reset();
        w.reset();
        // Read before the shutdown, because the globals are gone after it. TearDown skips its own
        // registry check when there are none, so in this scenario this is the check that counts.
        const vkc::aip::__PluginGlobals* g = textGlobals();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(occupiedTextRegistries(*g), std::vector<std::string>{});
        // The message is sent from the test itself, so the state right after the shutdown can be
        // examined before TearDown runs.
        EXPECT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
        EXPECT_EQ(textGlobals(), nullptr);
        const hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
        EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 0)
            << ::testing::PrintToString(host.outstandingSuites(pluginRef));
    }

protected:
    HostDocumentRef document = nullptr;
    HostArtHandle s1Art = nullptr;
    HostArtHandle s2Art = nullptr;
    HostArtHandle strayArt = nullptr;
    // These members are destroyed after TearDown has run, so whatever a test keeps here must be
    // reset before its end, or TearDown counts it as still held.
    std::unique_ptr<TextRange> r; // route A, over the whole of S1
    std::unique_ptr<TextRange> w; // route B, over 'w'
    std::unique_ptr<vkc::core::TextStory> s1;

    // Asked from the engine at each call and not cached, so it gives the story the art belongs to
    // at that moment.
    ATE::_Story* storyRef() const { return hs::textStoryOf(host, s1Art).story; }
};

TEST_F(TextEndToEnd, TextReadWalkedChangedSavedReopenedAndShutDownClean) {
    // The order is part of the test: routes fills r and w, story fills s1, edit and rangeSets
    // leave the text that the later steps spell out, and shutDown ends the plug-in, so nothing can
    // follow it. The steps are public because the derived test class could not form these pointers
    // to protected members.
    const std::pair<const char*, void (TextEndToEnd::*)()> steps[] = {
        {"routes A and B", &TextEndToEnd::routes},
        {"story walked", &TextEndToEnd::walk},
        {"edits", &TextEndToEnd::edit},
        {"story", &TextEndToEnd::story},
        {"range sets", &TextEndToEnd::rangeSets},
        {"story set and focus", &TextEndToEnd::storySet},
        {"kerning", &TextEndToEnd::kerning},
        {"character features", &TextEndToEnd::charFeatures},
        {"paragraph features", &TextEndToEnd::paraFeatures},
        {"inspectors", &TextEndToEnd::inspectors},
        {"tab stops", &TextEndToEnd::tabStops},
        {"style sets", &TextEndToEnd::styleSets},
        {"saved and reopened", &TextEndToEnd::saveAndReopen},
        {"shut down", &TextEndToEnd::shutDown},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        (this->*step)();
        // A fatal assertion leaves just the step it is in, so the loop has to stop itself; the
        // next step might use a handle that was never filled.
        if (HasFatalFailure())
            return;
    }
}

// What a plug-in's text command does in one step (case changed, characters removed, a size set, the other frame
// deleted) the user's Undo takes back whole: both stories' characters and attributes, the deleted frame and its story.
TEST_F(TextEndToEnd, ATextCommandIsUndoneWhole) {
    using vkc::core::TextCharFeatures;
    using vkc::core::TextRange;
    const auto* arts = static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16));
    // Everything up to endUserAction is meant to become one undo step, including the deletion made
    // through the art suite.
    host.beginUserAction();
    {
        r = frameRange(s1Art);
        ASSERT_TRUE(r);
        r->changeCase(TextRange::kUpperCase);
        std::unique_ptr<TextRange> hello(r->clone());
        // Six characters, "HELLO" and the space after it, so "HELLO WORLD" becomes "WORLD" and r
        // covers the 17 characters left when the size is applied.
        hello->setRange(0, 6);
        hello->remove();
        std::unique_ptr<TextCharFeatures> features(r->uniqueLocalCharFeatures());
        ASSERT_TRUE(features);
        features->setFontSize(18.0);
        r->setLocalCharFeatures(*features);
        // r is a member and would outlive this block, unlike hello and features, so it is released
        // by hand before the other frame is deleted and the action closed.
        r.reset();
    }
    ASSERT_EQ(arts->disposeArt(s2Art), kHostNoErr);
    host.endUserAction();
    // The changed state is asserted first and fatally: if the command had done nothing, the checks
    // after the undo would pass without proving anything.
    ASSERT_EQ(hs::frameText(host, s1Art), u"WORLD\rSECOND LINE");
    ASSERT_EQ(engineFontSize(s1Art, 0), 18.0f);
    ASSERT_EQ(textFrames(document).size(), 1u);

    ASSERT_TRUE(host.undoLastStep());
    EXPECT_EQ(hs::frameText(host, s1Art), kS1);
    EXPECT_EQ(engineFontSize(s1Art, 0), 9.0f);
    // The last position is counted from the original text of 23 characters, so the characters that
    // came back must have their old size too.
    EXPECT_EQ(engineFontSize(s1Art, int32_t(kS1.size()) - 1), 9.0f);
    EXPECT_EQ(textFrames(document).size(), 2u);
    // The handle from before the deletion is used again, so the undo has to bring back the same
    // art and not a copy under a new handle.
    EXPECT_EQ(hs::frameText(host, s2Art), kS2);
    EXPECT_EQ(hs::textStoryOf(host, s2Art).frames.size(), 1u);
    // A second undo finds nothing to take back, so the four changes were recorded together and
    // opening the document left no step of its own.
    EXPECT_FALSE(host.undoLastStep()) << "one step, not one per change";
}

} // namespace
} // namespace vkctest
