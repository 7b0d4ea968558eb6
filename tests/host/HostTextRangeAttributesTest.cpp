// Attributes of a story's text through its ranges: local features and the runs they make, unique features,
// inspectors' distinct values, named styles and the lists of them.
#include <optional>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostFontSuite.h"
#include "HostTestSupport.h"
#include "HostText.h"
#include "HostTextStyles.h"
#include "HostTextSuites.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Each test gets a host of its own with one document and one text frame, whose 23 characters make
// two paragraphs. Attributes reach the text through a feature set applied to a range, or as a
// named style, and are read back by three routes: the runs iterator, a range's unique features and
// an inspector's arrays. The helpers wrap those routes and release each object they are handed,
// because TearDown audits the text engine for references left behind. Tests that call the suites
// directly have to keep the same balance.
class HostTextRangeAttributes : public ::testing::Test {
protected:
    // Stays the first member: members are built in declaration order and the initialisers below
    // all use it. It is destroyed last for the same reason.
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Text");
    const HostAITextFrameSuite* frameArt = acquire<HostAITextFrameSuite>(host, "AI Text Frame Suite", 3);
    const HostATETextFrameSuite* frames = acquire<HostATETextFrameSuite>(host, "ATE TextFrame Suite", 101);
    const HostATETextRangeSuite* ranges = acquire<HostATETextRangeSuite>(host, "ATE TextRange Suite", 1);
    const HostATETextRunsIteratorSuite* runs =
        acquire<HostATETextRunsIteratorSuite>(host, "ATE TextRunsIterator Suite", 1);
    const HostATECharFeaturesSuite* chars = acquire<HostATECharFeaturesSuite>(host, "ATE CharFeatures Suite", 101);
    const HostATEParaFeaturesSuite* paras = acquire<HostATEParaFeaturesSuite>(host, "ATE ParaFeatures Suite", 101);
    const HostATECharInspectorSuite* charInspector =
        acquire<HostATECharInspectorSuite>(host, "ATE CharInspector Suite", 101);
    const HostATEParaInspectorSuite* paraInspector =
        acquire<HostATEParaInspectorSuite>(host, "ATE ParaInspector Suite", 101);
    const HostATEArrayRealSuite* reals = acquire<HostATEArrayRealSuite>(host, "ATE ArrayReal Suite", 1);
    const HostATEArrayParagraphJustificationSuite* justifications =
        acquire<HostATEArrayParagraphJustificationSuite>(host, "ATE ArrayParagraphJustification Suite", 1);
    const HostATECharStylesSuite* charStyles = acquire<HostATECharStylesSuite>(host, "ATE CharStyles Suite", 1);
    const HostATEArrayFontRefSuite* fontRefs = acquire<HostATEArrayFontRefSuite>(host, "ATE ArrayFontRef Suite", 1);
    const HostATEFontSuite* engineFonts = acquire<HostATEFontSuite>(host, "ATE Font Suite", 1);
    const HostAIFontSuite* fonts = acquire<HostAIFontSuite>(host, "AI Font Suite", 5);
    const HostATEArrayFontCapsOptionSuite* caps =
        acquire<HostATEArrayFontCapsOptionSuite>(host, "ATE ArrayFontCapsOption Suite", 1);
    const HostATEArrayApplicationPaintRefSuite* paintRefs =
        acquire<HostATEArrayApplicationPaintRefSuite>(host, "ATE ArrayApplicationPaintRef Suite", 1);
    const HostATEApplicationPaintSuite* paint =
        acquire<HostATEApplicationPaintSuite>(host, "ATE ApplicationPaint Suite", 1);
    const HostAIATEPaintSuite* paints = acquire<HostAIATEPaintSuite>(host, "AIATE Paint Suite", 2);
    const HostATETabStopSuite* stop = acquire<HostATETabStopSuite>(host, "ATE TabStop Suite", 1);
    const HostATETabStopsSuite* stops = acquire<HostATETabStopsSuite>(host, "ATE TabStops Suite", 1);
    HostDocumentRef doc = host.openDocument();
    HostArtHandle l0 = hs::layerGroupArt(host, hs::currentLayer(host));
    // (0, 0) to (200, 100): the host's y runs up.
    HostArtHandle a1 = hs::addTextFrame(host, l0, HostRealRect{0, 0, 200, -100}, u"Hello world\rSecond line");

    // A fatal failure here makes the test framework skip the test body, so a suite that could not
    // be acquired is reported once instead of being called through a null pointer.
    void SetUp() override {
        ASSERT_TRUE(frameArt && frames && ranges && runs && chars && paras && charInspector && paraInspector && reals &&
                    justifications && charStyles && stop && stops && fontRefs && engineFonts && fonts && caps &&
                    paintRefs && paint && paints && a1);
    }
    // Also runs when a body stopped early at a failed ASSERT. The releases after that ASSERT are
    // then skipped, so an audit failure next to another failure may only be its consequence.
    void TearDown() override {
        hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
    }

    // Characters from start up to but not including end. The caller owns the returned range and
    // has to release it.
    ATE::_TextRange* range(int32_t start, int32_t end) {
        return hosttest::textRangeOfArt(frameArt, frames, ranges, a1, start, end);
    }
    // Sets a local font size over [start, end) through a features set, as a plug-in does.
    void setFontSize(int32_t start, int32_t end, float size) {
        ATE::_CharFeatures* f = nullptr;
        // An ASSERT in a helper returns from the helper only: the test is marked failed, but its
        // body carries on with the size not applied.
        ASSERT_EQ(chars->create(&f), kHostNoErr);
        ASSERT_EQ(chars->setFontSize(f, size), kHostNoErr);
        ATE::_TextRange* r = range(start, end);
        ASSERT_EQ(ranges->replaceOrAddLocalCharFeatures(r, f), kHostNoErr);
        // The text keeps what was applied, so neither the range nor the set has to outlive the
        // call.
        ranges->release(r);
        chars->release(f);
    }
    // Gives the (start, end) of each run in the order the iterator yields them, so a test can
    // compare the whole division of a range at once.
    std::vector<std::pair<int32_t, int32_t>> runsOf(int32_t start, int32_t end) {
        ATE::_TextRange* r = range(start, end);
        ATE::_TextRunsIterator* it = nullptr;
        EXPECT_EQ(ranges->getTextRunsIterator(r, &it), kHostNoErr);
        std::vector<std::pair<int32_t, int32_t>> spans;
        HostBool more = 0;
        // An error from hasMore ends the loop as well as a plain "no more", so a failing iterator
        // gives a short list instead of an endless loop.
        while (runs->hasMore(it, &more) == kHostNoErr && more) {
            ATE::_TextRange* run = nullptr;
            EXPECT_EQ(runs->getItem(it, &run), kHostNoErr);
            // No offset in the story is -1, so a getter that writes nothing shows up in the
            // compared spans.
            int32_t a = -1, b = -1;
            ranges->getStart(run, &a);
            ranges->getEnd(run, &b);
            spans.emplace_back(a, b);
            ranges->release(run);
            EXPECT_EQ(runs->next(it), kHostNoErr);
        }
        runs->release(it);
        ranges->release(r);
        return spans;
    }
    // Takes over the caller's reference: the array is released here and must not be used
    // afterwards.
    std::vector<float> realsOf(ATE::_ArrayReal* array) {
        int32_t size = -1;
        EXPECT_EQ(reals->getSize(array, &size), kHostNoErr);
        // A failed getSize leaves size at -1, which cast straight to size_t would ask for a huge
        // vector; clamping gives an empty one. The -1 fill marks elements that getItem did not
        // write.
        std::vector<float> values(size_t(std::max(size, 0)), -1.0f);
        for (int32_t i = 0; i < size; ++i)
            EXPECT_EQ(reals->getItem(array, i, &values[size_t(i)]), kHostNoErr);
        reals->release(array);
        return values;
    }
    std::vector<float> inspectedFontSizes(int32_t start, int32_t end) {
        ATE::_TextRange* r = range(start, end);
        ATE::_CharInspector* inspector = nullptr;
        EXPECT_EQ(ranges->getCharInspector(r, &inspector), kHostNoErr);
        // The inspector goes on working without the caller's reference to the range, and the array
        // likewise outlives the inspector released below. Each step therefore drops the object
        // before it.
        ranges->release(r);
        ATE::_ArrayReal* array = nullptr;
        EXPECT_EQ(charInspector->getFontSize(inspector, &array), kHostNoErr);
        charInspector->release(inspector);
        return realsOf(array);
    }
    // (assigned, value) of the unique font size over [start, end), effective or local.
    std::pair<int, float> uniqueFontSize(int32_t start, int32_t end, bool local) {
        ATE::_TextRange* r = range(start, end);
        ATE::_CharFeatures* f = nullptr;
        EXPECT_EQ(local ? ranges->getUniqueLocalCharFeatures(r, &f) : ranges->getUniqueCharFeatures(r, &f), kHostNoErr);
        ranges->release(r);
        // 7 is neither of the flag's two values, so a getter that leaves the flag unwritten cannot
        // pass for "assigned" or "not assigned".
        HostBool assigned = 7;
        float size = -1;
        EXPECT_EQ(chars->getFontSize(f, &assigned, &size), kHostNoErr);
        chars->release(f);
        // When the size is not assigned, the value is expected to be overwritten with 0: the test
        // of effective values compares the whole pair with {0, 0}, not just the flag.
        return {int(assigned), size};
    }
    int hasLocalChars(int32_t start, int32_t end) {
        ATE::_TextRange* r = range(start, end);
        // Starts at 7 so that a flag left unwritten matches neither the 0 nor the 1 the tests
        // expect.
        HostBool has = 7;
        EXPECT_EQ(ranges->hasLocalCharFeatures(r, &has), kHostNoErr);
        ranges->release(r);
        return has;
    }
};

TEST_F(HostTextRangeAttributes, ALocalFontSizeMakesRunsAndShowsInUniqueFeaturesAndTheInspector) {
    setFontSize(0, 5, 18);
    // The second run goes straight across the paragraph break at 11: only a change of character
    // attributes splits runs here, not the end of a paragraph.
    EXPECT_EQ(runsOf(0, 23), (std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {5, 23}}));
    EXPECT_EQ(hasLocalChars(0, 5), 1);
    EXPECT_EQ(hasLocalChars(6, 11), 0);
    EXPECT_EQ(uniqueFontSize(0, 23, false).first, 0) << "mixed over the story";
    EXPECT_EQ(uniqueFontSize(0, 5, false), std::pair(1, 18.0f));
    EXPECT_EQ(uniqueFontSize(6, 11, false), std::pair(1, 12.0f)) << "the document default";
    EXPECT_EQ(uniqueFontSize(6, 11, true).first, 0) << "not local there";
    EXPECT_EQ(inspectedFontSizes(0, 23), (std::vector<float>{18, 12}));
}

// The three calls leave the story as 9 over 0 to 2, 12 over 2 to 6, 14 over 6 to 11, 12 on the
// break, 9 over 12 to 18 and 12 to the end. Sizes come back both next to and away from their first
// place, so a list that merely joined equal neighbours would fail.
TEST_F(HostTextRangeAttributes, InspectorsListDistinctValuesInOrderOfFirstOccurrence) {
    setFontSize(0, 2, 9);
    setFontSize(6, 11, 14);
    setFontSize(12, 18, 9);
    struct Case {
        int32_t start, end;
        std::vector<float> sizes;
    };
    // From 6 the order changes: 14 from "world", then 12 from the break at 11, then 9 from
    // "Second". Over the whole story 9 leads, because characters 0 and 1 have it.
    const Case cases[] = {
        {0, 23, {9, 12, 14}},
        {6, 23, {14, 12, 9}},
        {7, 7, {14}},   // an empty range: the value at its position
        {23, 23, {12}}, // at the end: the last character's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        EXPECT_EQ(inspectedFontSizes(c.start, c.end), c.sizes);
    }
}

TEST_F(HostTextRangeAttributes, AnInspectorLooksAtTheTextWhenAskedNotWhenMade) {
    ATE::_TextRange* r = range(0, 5);
    ATE::_CharInspector* inspector = nullptr;
    ASSERT_EQ(ranges->getCharInspector(r, &inspector), kHostNoErr);
    ranges->release(r);
    // Made after the inspector, when the text still had the default 12. An inspector that had
    // copied its values at creation would answer 12 below instead of 30.
    setFontSize(0, 5, 30);
    ATE::_ArrayReal* array = nullptr;
    ASSERT_EQ(charInspector->getFontSize(inspector, &array), kHostNoErr);
    EXPECT_EQ(realsOf(array), (std::vector<float>{30}));
    charInspector->release(inspector);
}

TEST_F(HostTextRangeAttributes, ApplyingFeaturesReplacesOrOverwritesTheLocalOnes) {
    setFontSize(0, 5, 18);
    ATE::_CharFeatures* f = nullptr;
    ASSERT_EQ(chars->create(&f), kHostNoErr);
    // Tracking is the only attribute in the set, so the font size of 18 already on the text shows
    // which way of applying was used: it survives the first call and is gone after the second.
    ASSERT_EQ(chars->setTracking(f, 50), kHostNoErr);
    ATE::_TextRange* r = range(0, 5);

    ASSERT_EQ(ranges->replaceOrAddLocalCharFeatures(r, f), kHostNoErr);
    EXPECT_EQ(uniqueFontSize(0, 5, true), std::pair(1, 18.0f)) << "overwriting keeps what the set leaves out";
    ASSERT_EQ(ranges->setLocalCharFeatures(r, f), kHostNoErr);
    EXPECT_EQ(uniqueFontSize(0, 5, true).first, 0) << "replacing keeps exactly the set's attributes";
    // The tracking of 50 is still local although the font size is gone.
    EXPECT_EQ(hasLocalChars(0, 5), 1);
    ASSERT_EQ(ranges->clearLocalCharFeatures(r), kHostNoErr);
    EXPECT_EQ(hasLocalChars(0, 5), 0);
    // With the local attributes cleared, "Hello" matches the text after it again and the two runs
    // become one.
    EXPECT_EQ(runsOf(0, 23).size(), 1u);
    ranges->release(r);
    chars->release(f);
}

TEST_F(HostTextRangeAttributes, ParagraphAttributesGoToEveryParagraphARangeMeets) {
    ATE::_ParaFeatures* f = nullptr;
    ASSERT_EQ(paras->create(&f), kHostNoErr);
    ASSERT_EQ(paras->setJustification(f, 2), kHostNoErr);
    // Covers only the "d", the break and the "S", so finding the value at either end of the story
    // shows that it spread to whole paragraphs.
    ATE::_TextRange* r = range(10, 13); // the end of the first paragraph and the start of the second
    ASSERT_EQ(ranges->setLocalParaFeatures(r, f), kHostNoErr);
    ranges->release(r);
    paras->release(f);

    struct Case {
        int32_t start, end;
        std::vector<int32_t> justifications;
    };
    // The inspector lists distinct values, so a single 2 over the whole story means both
    // paragraphs have it. The empty ranges at 0 and 23 lie outside the edited characters and read
    // the first and the last paragraph.
    const Case cases[] = {{0, 23, {2}}, {0, 0, {2}}, {23, 23, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        ATE::_TextRange* over = range(c.start, c.end);
        ATE::_ParaInspector* inspector = nullptr;
        ASSERT_EQ(ranges->getParaInspector(over, &inspector), kHostNoErr);
        ranges->release(over);
        ATE::_ArrayParagraphJustification* array = nullptr;
        ASSERT_EQ(paraInspector->getJustification(inspector, &array), kHostNoErr);
        paraInspector->release(inspector);
        int32_t size = -1;
        ASSERT_EQ(justifications->getSize(array, &size), kHostNoErr);
        // As in realsOf, a size left at -1 must not become a huge count.
        std::vector<int32_t> values(size_t(std::max(size, 0)));
        for (int32_t i = 0; i < size; ++i)
            EXPECT_EQ(justifications->getItem(array, i, &values[size_t(i)]), kHostNoErr);
        justifications->release(array);
        EXPECT_EQ(values, c.justifications);
    }
}

// The paragraphs an edit makes take the attributes of the paragraph it was made in, wherever in the story it falls:
// the engine finds that paragraph from the nearer end of the story, so edits in both halves are played.
TEST_F(HostTextRangeAttributes, NewParagraphsTakeTheAttributesOfTheParagraphEditedInEitherHalf) {
    const std::u16string text = u"A\rmiddle paragraph text\rZ"; // paragraphs at 0, 2 and 24 of 25
    struct Case {
        const char* what;
        int32_t start, end;  // the range edited
        std::u16string with; // inserted before the range after it is removed
        std::u16string after;
        std::vector<int32_t> justifications; // of each paragraph after the edit
    } const cases[] = {
        {"a break in the first half", 5, 5, u"\r", u"A\rmid\rdle paragraph text\rZ", {1, 2, 2, 3}},
        {"a break in the second half", 20, 20, u"\r", u"A\rmiddle paragraph t\rext\rZ", {1, 2, 2, 3}},
        {"two breaks in the second half", 20, 20, u"x\ry\r", u"A\rmiddle paragraph tx\ry\rext\rZ", {1, 2, 2, 2, 3}},
        {"a break replacing text in the second half", 19, 21, u"\r", u"A\rmiddle paragraph \rxt\rZ", {1, 2, 2, 3}},
        {"a break taken away in the first half", 1, 2, u"", u"Amiddle paragraph text\rZ", {1, 3}},
        {"a break taken away in the second half", 23, 24, u"", u"A\rmiddle paragraph textZ", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new frame for every case, so no edit carries over into the next and the fixture's own
        // frame stays as it was.
        const HostArtHandle art = hs::addTextFrame(host, l0, HostRealRect{0, -300, 400, -500}, text);
        ASSERT_NE(art, nullptr);
        // The three paragraphs get 1, 2 and 3. With all of them different, the values after the
        // edit tell which paragraph a new one copied.
        for (int32_t p = 0; p < 3; ++p)
            ASSERT_TRUE(hs::setLocalParaAttribute(host, art, p, 0, hs::TextAttrValue(p + 1)));
        ATE::_TextRange* r = hosttest::textRangeOfArt(frameArt, frames, ranges, art, c.start, c.end);
        // For a replacement the range is removed first and then serves as the insertion point:
        // taking out 19 to 21 ("te") and inserting the break gives "middle paragraph ", the break,
        // then "xt".
        if (c.start < c.end) {
            ASSERT_EQ(ranges->remove(r), kHostNoErr);
        }
        if (!c.with.empty()) {
            ASSERT_EQ(ranges->insertBefore(r, c.with.data(), int32_t(c.with.size())), kHostNoErr);
        }
        ranges->release(r);
        // Fatal, since the paragraph numbers read below only mean something when the text has
        // divided as expected.
        ASSERT_EQ(hs::frameText(host, art), c.after);
        std::vector<int32_t> justifications;
        for (int32_t p = 0; p < int32_t(c.justifications.size()); ++p) {
            // A paragraph without a local value is recorded as -1, which none of the expected
            // lists contain.
            const std::optional<hs::TextAttrValue> value = hs::localParaAttribute(host, art, p, 0);
            justifications.push_back(value ? std::get<int32_t>(*value) : -1);
        }
        EXPECT_EQ(justifications, c.justifications);
    }
}

// The engine font of the host font with that full name; null when the host has none.
ATE::_Font* engineFontNamed(const HostAIFontSuite* fonts, const std::u16string& name) {
    int32_t count = 0;
    EXPECT_EQ(fonts->count(&count), kHostNoErr);
    for (int32_t i = 0; i < count; ++i) {
        HostFontKey key = nullptr;
        std::u16string buffer(64, u'\0');
        // A non-zero result from either call skips the font. The order matters: the name is asked
        // for only once indexedFont has supplied the key.
        if (fonts->indexedFont(i, &key) || fonts->getFullFontName(key, buffer.data(), int32_t(buffer.size())))
            continue;
        // The buffer has a fixed 64 units, so the name is cut at the first zero before comparing;
        // otherwise the padding would make every comparison fail.
        if (buffer.substr(0, buffer.find(u'\0')) != name)
            continue;
        ATE::_Font* font = nullptr;
        EXPECT_EQ(fonts->fontTextFont(key, &font), kHostNoErr);
        return font;
    }
    return nullptr;
}

TEST_F(HostTextRangeAttributes, FontsAreTheHostFontsEngineFontsCountedForEachCaller) {
    ATE::_Font* sans = engineFontNamed(fonts, u"DejaVu Sans");
    ATE::_Font* bold = engineFontNamed(fonts, u"DejaVu Sans Bold");
    // Both fonts have to be found and to differ, or the comparisons below could not tell the
    // default from the local font.
    ASSERT_TRUE(sans && bold && sans != bold);

    ATE::_CharFeatures* f = nullptr;
    ASSERT_EQ(chars->create(&f), kHostNoErr);
    // A null font is refused with an error, and the same set still accepts a real font on the next
    // line.
    EXPECT_EQ(chars->setFont(f, nullptr), kHostBadParameterErr);
    ASSERT_EQ(chars->setFont(f, bold), kHostNoErr);
    ATE::_TextRange* r = range(0, 5);
    ASSERT_EQ(ranges->replaceOrAddLocalCharFeatures(r, f), kHostNoErr);
    ranges->release(r);
    chars->release(f);

    // "world" lies outside the bold characters, so its unique font is the default one.
    r = range(6, 11);
    ASSERT_EQ(ranges->getUniqueCharFeatures(r, &f), kHostNoErr);
    HostBool assigned = 0;
    ATE::_Font* font = nullptr;
    ASSERT_EQ(chars->getFont(f, &assigned, &font), kHostNoErr);
    EXPECT_EQ(std::pair(assigned, font), std::pair(HostBool(1), sans)) << "the document default";
    EXPECT_FALSE(hs::textEngineAudit(host).held.empty()) << "the getter counted the font for its caller";
    // Has to come after the audit above, which looks for this very reference while it is still
    // held.
    engineFonts->release(font);
    chars->release(f);

    ATE::_CharInspector* inspector = nullptr;
    // Moves the existing range over the whole story instead of making another, so there is still
    // just one range to release.
    ASSERT_EQ(ranges->setRange(r, 0, 23), kHostNoErr);
    ASSERT_EQ(ranges->getCharInspector(r, &inspector), kHostNoErr);
    ranges->release(r);
    ATE::_ArrayFontRef* array = nullptr;
    ASSERT_EQ(charInspector->getFont(inspector, &array), kHostNoErr);
    charInspector->release(inspector);
    int32_t size = -1;
    ASSERT_EQ(fontRefs->getSize(array, &size), kHostNoErr);
    std::vector<ATE::_Font*> listed;
    for (int32_t i = 0; i < size; ++i) {
        ASSERT_EQ(fontRefs->getItem(array, i, &font), kHostNoErr);
        listed.push_back(font);
        // Each item comes with a reference of its own. The pointers left in the list are only
        // compared by address afterwards.
        engineFonts->release(font);
    }
    fontRefs->release(array);
    // Bold comes first because it starts at 0; the default font follows from character 5.
    EXPECT_EQ(listed, (std::vector<ATE::_Font*>{bold, sans}));
}

TEST_F(HostTextRangeAttributes, TabStopsReachTheTextAsTheFeaturesHoldThemWhenApplied) {
    ATE::_ParaFeatures* f = nullptr;
    ASSERT_EQ(paras->create(&f), kHostNoErr);
    ATE::_TabStops* set = nullptr;
    ASSERT_EQ(stops->create(&set), kHostNoErr);
    // The set is still empty at this point. A copy taken here would leave the text without tab
    // stops, and the comparison at the end would fail.
    ASSERT_EQ(paras->setTabStops(f, set), kHostNoErr);
    // Changed after it was given: the features share the set, so the change goes with them.
    for (float position : {72.0f, 36.0f}) {
        ATE::_TabStop* s = nullptr;
        ASSERT_EQ(stop->create(&s), kHostNoErr);
        ASSERT_EQ(stop->setPosition(s, position), kHostNoErr);
        ASSERT_EQ(stops->replaceOrAdd(set, s), kHostNoErr);
        // The set holds on to the stop it was given, so the local reference can go; the positions
        // are read back after this release.
        stop->release(s);
    }
    // The features still hold the set, so it reaches the text below although this reference is
    // gone.
    stops->release(set);
    ATE::_TextRange* r = range(0, 23);
    ASSERT_EQ(ranges->setLocalParaFeatures(r, f), kHostNoErr);
    paras->release(f);

    ATE::_ParaFeatures* unique = nullptr;
    ASSERT_EQ(ranges->getUniqueLocalParaFeatures(r, &unique), kHostNoErr);
    ranges->release(r);
    HostBool assigned = 0;
    ATE::_TabStops* got = nullptr;
    ASSERT_EQ(paras->getTabStops(unique, &assigned, &got), kHostNoErr);
    ASSERT_EQ(assigned, 1);
    int32_t size = -1;
    ASSERT_EQ(stops->getSize(got, &size), kHostNoErr);
    std::vector<float> positions;
    for (int32_t i = 0; i < size; ++i) {
        ATE::_TabStop* s = nullptr;
        ASSERT_EQ(stops->getItem(got, i, &s), kHostNoErr);
        float position = -1;
        EXPECT_EQ(stop->getPosition(s, &position), kHostNoErr);
        positions.push_back(position);
        stop->release(s);
    }
    // The stops were added as 72 and then 36 but come back by rising position.
    EXPECT_EQ(positions, (std::vector<float>{36, 72}));
    stops->release(got);
    paras->release(unique);
}

TEST_F(HostTextRangeAttributes, NamedStylesAreSetByNameAndListedByUse) {
    ATE::_TextRange* r = range(0, 5);
    HostBool found = 7;
    // An unknown name is not an error: the call succeeds, reports the miss through found and
    // leaves the range without a named style. A caller that checks only the error code would not
    // notice.
    ASSERT_EQ(ranges->setNamedCharStyle(r, u"No such style", &found), kHostNoErr);
    EXPECT_EQ(found, 0);
    ATE::_CharStyles* list = nullptr;
    ASSERT_EQ(ranges->getNamedCharStyles(r, &list), kHostNoErr);
    int32_t size = -1;
    ASSERT_EQ(charStyles->getSize(list, &size), kHostNoErr);
    EXPECT_EQ(size, 0) << "the range uses no named style";
    // Refills the same list object with the document's styles, whatever the range uses. The other
    // two entries called below refill it with the styles in use and with those of a given range.
    ASSERT_EQ(charStyles->invokeEntry5(list), kHostNoErr);
    ASSERT_EQ(charStyles->getSize(list, &size), kHostNoErr);
    EXPECT_GE(size, 1) << "every document has \"Normal\"";

    ASSERT_EQ(ranges->setNamedCharStyle(r, u"Normal", &found), kHostNoErr);
    EXPECT_EQ(found, 1);
    ASSERT_EQ(charStyles->invokeEntry6(list), kHostNoErr);
    ASSERT_EQ(charStyles->getSize(list, &size), kHostNoErr);
    EXPECT_EQ(size, 1) << "now in use";
    // The style's name alone divides the text: 0 to 5 has it and the rest has none, though no
    // local attribute was set.
    EXPECT_EQ(runsOf(0, 23), (std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {5, 23}}));

    ATE::_TextRange* other = range(6, 11);
    ASSERT_EQ(charStyles->invokeEntry7(list, other), kHostNoErr);
    ASSERT_EQ(charStyles->getSize(list, &size), kHostNoErr);
    EXPECT_EQ(size, 0) << "none in that range";
    EXPECT_EQ(charStyles->moveStyleTo(list, nullptr, 0), kHostBadParameterErr);
    ranges->release(other);
    charStyles->release(list);
    ASSERT_EQ(ranges->clearNamedCharStyle(r), kHostNoErr);
    // Clearing the name takes away the only difference between the two spans, so they join again.
    EXPECT_EQ(runsOf(0, 23).size(), 1u);
    ranges->release(r);
}

TEST_F(HostTextRangeAttributes, AnEffectiveValueIsTheLocalOneElseTheNamedStylesElseTheDefault) {
    constexpr int kFontSize = 1;
    // The three layers get different sizes, 10 as the default, 30 from the style and 18 locally,
    // so each value read back names the layer it came from.
    ASSERT_TRUE(hs::setCharDefault(host, doc, kFontSize, 10.0f));
    ASSERT_TRUE(hs::defineCharStyle(host, doc, u"Big", {{kFontSize, 30.0f}}));
    ATE::_TextRange* r = range(0, 11);
    HostBool found = 0;
    ASSERT_EQ(ranges->setNamedCharStyle(r, u"Big", &found), kHostNoErr);
    ASSERT_EQ(found, 1);
    ranges->release(r);
    // Comes after the style and covers only part of it: "Hello" now has both, while characters 5
    // to 11 have the style alone.
    setFontSize(0, 5, 18);

    struct Case {
        int32_t start, end;
        std::pair<int, float> unique, uniqueLocal;
    };
    // Over 0 to 11 nothing is unique: the effective sizes are 18 and 30, and locally 18 meets
    // characters with no size of their own. For 6 to 11 the 30 counts as effective but not as
    // local.
    const Case cases[] = {
        {0, 5, {1, 18}, {1, 18}},
        {6, 11, {1, 30}, {0, 0}},
        {12, 23, {1, 10}, {0, 0}},
        {0, 11, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        EXPECT_EQ(uniqueFontSize(c.start, c.end, false), c.unique);
        EXPECT_EQ(uniqueFontSize(c.start, c.end, true), c.uniqueLocal);
    }
    // The 10 begins at the break, character 11, since the styled range ends just before it.
    EXPECT_EQ(inspectedFontSizes(0, 23), (std::vector<float>{18, 30, 10}));
}

TEST_F(HostTextRangeAttributes, StyleListsNameEveryStyleThoseInUseOrInARangeAndMoveOneToAPosition) {
    // The styles carry no attributes: these lists go by name and use, so an empty style is enough.
    ASSERT_TRUE(hs::defineCharStyle(host, doc, u"A", {}));
    ASSERT_TRUE(hs::defineCharStyle(host, doc, u"B", {}));
    ATE::_TextRange* r = range(12, 18);
    HostBool found = 0;
    ASSERT_EQ(ranges->setNamedCharStyle(r, u"B", &found), kHostNoErr);
    ATE::_CharStyles* list = nullptr;
    ASSERT_EQ(ranges->getNamedCharStyles(r, &list), kHostNoErr);
    EXPECT_EQ(hs::styleListNames(host, list), (std::vector<std::u16string>{u"B"}));
    ASSERT_EQ(charStyles->invokeEntry5(list), kHostNoErr);
    // "Normal" leads and the defined styles follow in the order they were made. "A" is listed
    // although no text uses it.
    EXPECT_EQ(hs::styleListNames(host, list), (std::vector<std::u16string>{u"Normal", u"A", u"B"}));

    ATE::_CharStyle* b = hs::namedCharStyle(host, doc, u"B");
    ASSERT_EQ(charStyles->moveStyleTo(list, b, 0), kHostNoErr);
    EXPECT_EQ(hs::styleListNames(host, list), (std::vector<std::u16string>{u"B", u"Normal", u"A"}));
    // With three styles the positions run from 0 to 2, so 3 is refused even though it equals the
    // size of the list.
    EXPECT_EQ(charStyles->moveStyleTo(list, b, 3), kHostOutOfRangeErr);

    // Refilling drops the former contents together with the order the move gave them; only "B",
    // used by "Second", is left.
    ASSERT_EQ(charStyles->invokeEntry6(list), kHostNoErr);
    EXPECT_EQ(hs::styleListNames(host, list), (std::vector<std::u16string>{u"B"}));
    EXPECT_EQ(charStyles->moveStyleTo(list, hs::namedCharStyle(host, doc, u"A"), 0), kHostBadParameterErr)
        << "a style the list does not hold";
    ATE::_TextRange* other = range(0, 5);
    ASSERT_EQ(charStyles->invokeEntry7(list, other), kHostNoErr);
    // The text at 0 to 5 was given no named style, and "Normal" is not listed in its place.
    EXPECT_TRUE(hs::styleListNames(host, list).empty());
    ranges->release(other);
    charStyles->release(list);
    ranges->release(r);
}

TEST_F(HostTextRangeAttributes, APlantedArrayComesBackOnceAsPlanted) {
    ATE::_TextRange* r = range(0, 23);
    ATE::_CharInspector* inspector = nullptr;
    ASSERT_EQ(ranges->getCharInspector(r, &inspector), kHostNoErr);
    ranges->release(r);
    auto capsRead = [&](HostErr expected = kHostNoErr) {
        // The address 0x1 is a marker that is compared but never dereferenced. It tells a getter
        // that wrote null, which gives (false, empty), from one that wrote nothing, which gives
        // (true, empty) and matches none of the expectations.
        ATE::_ArrayFontCapsOption* array = reinterpret_cast<ATE::_ArrayFontCapsOption*>(0x1);
        EXPECT_EQ(charInspector->getFontCapsOption(inspector, &array), expected);
        std::vector<int32_t> values;
        if (!array || array == reinterpret_cast<ATE::_ArrayFontCapsOption*>(0x1))
            return std::pair(array != nullptr, values);
        int32_t size = -1;
        EXPECT_EQ(caps->getSize(array, &size), kHostNoErr);
        values.resize(size_t(std::max(size, 0)), -1);
        for (int32_t i = 0; i < size; ++i)
            EXPECT_EQ(caps->getItem(array, i, &values[size_t(i)]), kHostNoErr);
        caps->release(array);
        return std::pair(true, values);
    };
    // The two equal 3s both have to come back: a planted array is handed over as it stands,
    // without the reduction to distinct values that reading the text brings.
    hs::plantInspectorArray(host, {std::nullopt, int32_t(3), int32_t(3), int32_t(99)});
    EXPECT_EQ(capsRead(), std::pair(true, std::vector<int32_t>{0, 3, 3, 99})) << "a null element reads as zero";
    EXPECT_EQ(capsRead(), std::pair(true, std::vector<int32_t>{0})) << "then the text again";
    // The getter still reports success here but hands out a null array, so a caller has to check
    // the pointer as well as the error.
    hs::plantNullInspectorArray(host);
    EXPECT_EQ(capsRead(), std::pair(false, std::vector<int32_t>{}));

    // Paints: a planted paint stands for its colour; one marked unconvertible converts to nothing.
    HostColor green{};
    green.kind = kHostThreeColor;
    green.rgb = HostThreeColor{0, 1, 0};
    ATE::_ApplicationPaint* good = nullptr;
    ATE::_ApplicationPaint* bad = nullptr;
    ASSERT_EQ(paints->getApplicationPaint(&green, &good), kHostNoErr);
    // Made from the same green as the first paint, so the mark set below is the only reason for
    // the two to convert differently.
    ASSERT_EQ(paints->getApplicationPaint(&green, &bad), kHostNoErr);
    ASSERT_TRUE(hs::markPaintUnconvertible(host, bad));
    hs::plantInspectorArray(host, {static_cast<const void*>(good), std::nullopt, static_cast<const void*>(bad)});
    ATE::_ArrayApplicationPaintRef* array = nullptr;
    ASSERT_EQ(charInspector->getFillColor(inspector, &array), kHostNoErr);
    charInspector->release(inspector);
    // The planted array keeps the paints alive: the first one still converts to green below, after
    // this reference has been given up.
    paint->release(good);
    paint->release(bad);
    int32_t size = -1;
    ASSERT_EQ(paintRefs->getSize(array, &size), kHostNoErr);
    ASSERT_EQ(size, 3);
    std::vector<HostErr> conversions;
    for (int32_t i = 0; i < size; ++i) {
        ATE::_ApplicationPaint* item = nullptr;
        ASSERT_EQ(paintRefs->getItem(array, i, &item), kHostNoErr);
        HostColor color{};
        // A null element is recorded as -1 without asking for a conversion, which keeps it apart
        // from the error code that the marked paint returns.
        conversions.push_back(item ? paints->getAIColor(item, &color) : HostErr(-1));
        if (item && !conversions.back()) {
            EXPECT_EQ(color.rgb.green, 1);
        }
        paint->release(item);
    }
    paintRefs->release(array);
    EXPECT_EQ(conversions, (std::vector<HostErr>{kHostNoErr, -1, kHostBadParameterErr}));
}

} // namespace
