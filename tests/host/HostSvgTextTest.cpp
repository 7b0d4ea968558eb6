// SVG text in the host's documents: which `<text>` becomes text-frame art and which stays foreign art, the story and
// rectangle read from it, and how text art is written back (as read while unchanged, regenerated once changed).
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostDocumentModel.h"
#include "HostSvg.h"
#include "HostTestSupport.h"
#include "HostText.h"
#include "HostTextSvg.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Checks which text elements become text frames, which story, rectangle and local attributes they
// get, and how they are written again. A test reads a body, takes its one piece of art with
// only(), may change it through the model or the engine's suites, saves, and often reads the
// result back. Whether the text still equals what was read decides the path in the writer:
// unchanged text gives back its source element, changed text is rebuilt from the source attributes
// and the story. Each test has its own host, whose text engine is audited after the test body.
const std::string kOpen = "<svg xmlns=\"http://www.w3.org/2000/svg\">";

// This root declares the default namespace only, so a body passed here cannot use the inkscape or
// hostsim prefixes.
std::string svg(const std::string& body) {
    return kOpen + body + "</svg>";
}

class HostSvgText : public ::testing::Test {
public: // the cases' changes reach the host and the suites
    // Declared first because the plug-in and the suites below are initialized from it.
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("SvgText");
    const HostAITextFrameSuite* frameArt = acquire<HostAITextFrameSuite>(host, "AI Text Frame Suite", 3);
    const HostATETextFrameSuite* frames = acquire<HostATETextFrameSuite>(host, "ATE TextFrame Suite", 101);
    const HostATETextRangeSuite* ranges = acquire<HostATETextRangeSuite>(host, "ATE TextRange Suite", 1);
    const HostAITransformArtSuite* transform = acquire<HostAITransformArtSuite>(host, "AI Transform Art Suite", 2);

    // A fatal failure here keeps the test body from running, so the tests can use the suites
    // without checking them again.
    void SetUp() override { ASSERT_TRUE(frameArt && frames && ranges && transform); }
    // Runs while the host still exists, since the fixture's members are destroyed only after it.
    // It applies to each test, so a change that upsets the engine's bookkeeping can fail a test
    // whose own checks all pass.
    void TearDown() override {
        const hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
    }

    // Does not stop the test on failure: a function that returns a value cannot use a fatal
    // assertion, so the caller then continues with a null document.
    HostDocumentRef read(const std::string& body) {
        HostDocumentRef doc = hs::readSvg(host, svg(body));
        EXPECT_NE(doc, nullptr) << body;
        return doc;
    }
    // The only art of the document's only layer.
    HostArtHandle only(HostDocumentRef doc) {
        // Gives null when the document has more than one layer or the layer more than one child,
        // so an unexpected extra piece of art shows up as a missing handle instead of being passed
        // over.
        std::vector<HostLayerHandle> layers = hs::layers(host, doc);
        if (layers.size() != 1)
            return nullptr;
        hs::ArtInfo group = hs::artInfo(host, hs::layerGroupArt(host, layers[0]));
        return group.children.size() == 1 ? group.children[0] : nullptr;
    }
    // The layer's body as written: the lines between the layer's own start and end tags.
    static std::string layerBody(const std::string& written) {
        // The label has to be the last thing in the layer's start tag for this to match, so it
        // works only for a layer without state attributes.
        const std::string start = "inkscape:label=\"Layer 1\">\n";
        size_t from = written.find(start);
        // Searches from the end because the end tags of inner groups contain the same characters;
        // the last match is the layer's own.
        size_t to = written.rfind("  </g>");
        // When either marker is missing the whole text is returned, so the comparison fails and
        // prints the complete document.
        if (from == std::string::npos || to == std::string::npos)
            return written;
        return written.substr(from + start.size(), to - from - start.size());
    }
    // The layer's body written for the element kept as foreign art, as the writer always wrote it.
    static std::string asForeign(const std::string& element) {
        // Uses a host of its own so that the fixture's current document stays the one the test has
        // read.
        hs::Host plain;
        HostDocumentRef doc = plain.openDocument();
        hs::addForeignArt(plain, hs::layerGroupArt(plain, hs::currentLayer(plain)), element);
        return layerBody(hs::writeSvg(plain, doc));
    }
    // Upper case over the whole story of the art, through the engine's suites.
    void upperCase(HostArtHandle a) {
        HostTextFrameRef f = nullptr;
        // Stops before a null frame could be used, but only this helper returns: the test that
        // called it goes on.
        ASSERT_EQ(frameArt->getTextFrameOfArt(a, &f), kHostNoErr);
        HostTextRangeRef r = nullptr;
        EXPECT_EQ(frames->getTextRange(f, 1, &r), kHostNoErr);
        EXPECT_EQ(ranges->changeCase(r, 0), kHostNoErr);
        // The range and the frame were handed out by the suites as references, and both are given
        // back here, before TearDown audits the engine.
        ranges->release(r);
        frames->release(f);
    }
};

} // namespace

// White space follows the usual XML text rules: runs collapse to one space, the ends are trimmed,
// and the space before a new line is dropped, so Hello, a space and a positioned tspan give Hello,
// a return and world.
TEST_F(HostSvgText, ASimpleTextBecomesTextArtWithItsStoryRectangleAndLocalAttributes) {
    struct Case {
        const char* element;
        // Each positioned tspan after the first characters starts a paragraph, written as a
        // return. An empty one counts too, which is why the third case has two returns in a row.
        std::u16string story;
        // The top lies 12 above the baseline, a line is 14 high and a character 10 wide, whatever
        // the font size. For x 10 and y 20 with two lines of five characters that gives left 10,
        // top -8, right 60 and bottom -36. An empty story keeps the width of one character, and
        // the emoji counts once although it takes two UTF-16 units.
        HostRealRect rect;
        // The style wins over the attribute, so 7px beats 9. A word or a negative size leaves no
        // local size at all.
        float fontSize;       // every character's local size, 0 for none
        const char16_t* font; // every character's local font, "" for none
    } const cases[] = {
        {R"svg(<text x="10" y="20" font-size="9">Hello <tspan x="10" dy="14">world</tspan></text>)svg",
         u"Hello\rworld",
         {10, -8, 60, -36},
         9.0f,
         u""},
        {"<text>  a \n\t b <tspan>c</tspan><tspan font-weight=\"bold\"> d</tspan>  </text>",
         u"a b c d",
         {0, 12, 70, -2},
         0.0f,
         u""},
        // A positioned tspan before any character places the first line.
        {R"svg(<text x="1" y="12"><tspan y="5">A </tspan><tspan dy="1"/><tspan x="0">B  C</tspan></text>)svg",
         u"A\r\rB C",
         {1, 0, 31, -42},
         0.0f,
         u""},
        {R"svg(<text x="5px" y="20" font-size="big" font-family="Nope, DejaVu Sans"/>)svg",
         u"",
         {5, -8, 15, -22},
         0.0f,
         u""},
        {R"svg(<text style="font-size: 7px; fill: red" font-size="9" font-family="'DejaVu Serif', serif">)svg"
         "a&#x1F600;b</text>",
         u"a\U0001F600b",
         {0, 12, 30, -2},
         7.0f,
         u"DejaVu Serif"},
        {R"svg(<text style="font-family:DejaVu Sans Mono" font-size="-3"><![CDATA[x<y]]></text>)svg",
         u"x<y",
         {0, 12, 30, -2},
         0.0f,
         u"DejaVu Sans Mono"},
        // White space alone between tspans is a space of the text.
        {"<text><tspan>Hello</tspan> <tspan>big</tspan>\n\t<tspan>world</tspan><tspan> </tspan>!</text>",
         u"Hello big world !",
         {0, 12, 170, -2},
         0.0f,
         u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        HostArtHandle a = only(read(c.element));
        hs::ArtInfo info = hs::artInfo(host, a);
        ASSERT_EQ(info.type, kHostTextFrameArt);
        EXPECT_EQ(hs::frameText(host, a), c.story);
        hs::HostTextStoryInfo story = hs::textStoryOf(host, a);
        EXPECT_EQ(story.frames.size(), 1u) << "a story of its own";
        EXPECT_EQ(info.rect.left, c.rect.left);
        EXPECT_EQ(info.rect.top, c.rect.top);
        EXPECT_EQ(info.rect.right, c.rect.right);
        EXPECT_EQ(info.rect.bottom, c.rect.bottom);
        // Walks UTF-16 units and not characters, so both halves of the emoji have to carry the
        // size and the font. For the empty story the loop does not run, and the fonts its element
        // lists go unchecked.
        for (int32_t at = 0; at < int32_t(c.story.size()); ++at) {
            // Attribute 1 is the font size, as the values compared here show.
            std::optional<hs::TextAttrValue> size = hs::localCharAttribute(host, a, at, 1);
            if (c.fontSize > 0)
                EXPECT_EQ(size, hs::TextAttrValue(c.fontSize)) << "at " << at;
            else
                EXPECT_FALSE(size) << "at " << at;
            EXPECT_EQ(hs::localFontName(host, a, at), c.font) << "at " << at;
        }
        EXPECT_TRUE(hs::textUnchangedSinceRead(host, a));
    }
}

// A frame holds one upright text with a single start position and one level of tspans. Paths,
// nested tspans, links, transforms, lists of positions and unusable coordinates do not fit that,
// so the element is kept whole. The two large numbers differ: 1e999 exceeds even a double, while
// 1e39 fits a double but not a float, whose limit is about 3.4e38.
TEST_F(HostSvgText, AnyOtherTextStaysForeignArtAndIsWrittenBackAsBefore) {
    const char* const elements[] = {
        R"svg(<text id="t"><textPath href="#p">on a path</textPath></text>)svg",
        R"svg(<text id="t">a<tspan>b<tspan>c</tspan></tspan></text>)svg",
        R"svg(<text id="t">a<a href="#x">link</a></text>)svg",
        R"svg(<text id="t" transform="translate(1 2)">moved</text>)svg",
        R"svg(<text id="t">a<tspan transform="scale(2)">b</tspan></text>)svg",
        R"svg(<text id="t" x="1 2 3">xs</text>)svg",
        R"svg(<text id="t" y="far">y</text>)svg",
        R"svg(<text id="t" x="1e999">beyond any number</text>)svg",
        R"svg(<text id="t" y="1e39">beyond the host's geometry</text>)svg",
    };
    for (const char* element : elements) {
        SCOPED_TRACE(element);
        HostArtHandle a = only(read(element));
        hs::ArtInfo info = hs::artInfo(host, a);
        EXPECT_EQ(info.type, kHostForeignArt);
        EXPECT_EQ(info.xml, element);
        // The expected text comes from adding the same markup as foreign art directly, so the
        // reader is held to what the writer does with such art and not to a copy of its format.
        EXPECT_EQ(layerBody(hs::writeSvg(host, host.currentDocument())), asForeign(element));
    }
    // Under a transformed group the element stays as it came: the group keeps its transform.
    HostDocumentRef doc = read(R"svg(<g transform="rotate(30)"><text id="t">turned</text></g>)svg");
    // The group has neither an id nor a label, so it is art in a generated layer and not a layer
    // itself. That makes it the art only() returns, with the text one level further down.
    hs::ArtInfo group = hs::artInfo(host, only(doc));
    ASSERT_EQ(group.children.size(), 1u);
    hs::ArtInfo text = hs::artInfo(host, group.children[0]);
    EXPECT_EQ(text.type, kHostForeignArt);
    EXPECT_EQ(text.xml, R"svg(<text id="t">turned</text>)svg");
    const std::string once = hs::writeSvg(host, doc);
    // Saving, reading and saving again must give the same bytes, so the kept element does not
    // drift from one save to the next.
    EXPECT_EQ(hs::writeSvg(host, hs::readSvg(host, once)), once);
}

// The source's own spellings have to survive: 1e1, 20px and the run of spaces are not normalized,
// although the frame was built from their parsed values.
TEST_F(HostSvgText, UnchangedTextIsWrittenAsTheElementItCameFrom) {
    const std::string elements[] = {
        R"svg(<text id="t" x="1e1" y="20px" font-size="9" style="font-family:x">)svg"
        R"svg(Hello   <tspan x="10" dy="14" fill="red">world</tspan>!</text>)svg",
        // Ending in a tspan: nothing may come between it and the end tag.
        R"svg(<text x="10" y="20" font-size="9">Hello <tspan x="10" dy="14">world</tspan></text>)svg",
        // Its white space between tspans is text, kept as it came.
        "<text x=\"10\" y=\"20\">\n  <tspan>Hello</tspan> <tspan>big</tspan>\n"
        "  <tspan x=\"10\" dy=\"14\">world</tspan>\n</text>",
    };
    for (const std::string& element : elements) {
        SCOPED_TRACE(element);
        HostDocumentRef doc = read(element);
        const std::string written = hs::writeSvg(host, doc);
        // Four spaces before the element and a line break after it are all the writer adds.
        // Nothing inside is indented again, because white space there is part of the text.
        EXPECT_EQ(layerBody(written), "    " + element + "\n");

        HostDocumentRef again = hs::readSvg(host, written);
        ASSERT_NE(again, nullptr);
        // Needed beside the comparison of bytes: foreign art would be written back unchanged as
        // well and would pass that check alone.
        EXPECT_EQ(hs::artInfo(host, only(again)).type, kHostTextFrameArt);
        EXPECT_EQ(hs::writeSvg(host, again), written) << "the same bytes saved twice";
    }
}

// A return in the story becomes a tspan at the line's x, 14 further down. A newline becomes the
// same tspan marked hostsim:break, so the two can be told apart on reading. A final return leaves
// an empty tspan, without which the empty last paragraph would be lost.
TEST_F(HostSvgText, ChangedTextIsRegeneratedFromTheElementsAttributesAndTheStory) {
    const std::string element =
        R"svg(<text id="t" x="10" y="20" font-size="9">Hello <tspan x="10" dy="14">world</tspan></text>)svg";
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything; the fixture is passed
        // in to give them the host and the suites.
        void (*change)(HostSvgText&, HostArtHandle);
        std::string expected; // the element as written
        std::u16string reopened;
    } const cases[] = {
        {"upper case through the suites", [](HostSvgText& t, HostArtHandle a) { t.upperCase(a); },
         "<text id=\"t\" x=\"10\" y=\"20\" font-size=\"9\">HELLO<tspan x=\"10\" dy=\"14\">WORLD</tspan></text>",
         u"HELLO\rWORLD"},
        {"text with markup characters and a line break",
         [](HostSvgText& t, HostArtHandle a) { hs::setFrameText(t.host, a, u"a & b\r<c>\nd\r"); },
         "<text id=\"t\" x=\"10\" y=\"20\" font-size=\"9\">a &amp; b<tspan x=\"10\" dy=\"14\">&lt;c&gt;</tspan>"
         "<tspan x=\"10\" dy=\"14\" hostsim:break=\"line\">d</tspan><tspan x=\"10\" dy=\"14\"/></text>",
         u"a & b\r<c>\nd\r"},
        {"an attribute only",
         [](HostSvgText& t, HostArtHandle a) { hs::setLocalCharAttribute(t.host, a, 0, 1, 1, 3.0f); },
         "<text id=\"t\" x=\"10\" y=\"20\" font-size=\"9\"><tspan style=\"font-size:3\">H</tspan>ello"
         "<tspan x=\"10\" dy=\"14\">world</tspan></text>",
         u"Hello\rworld"},
        {"the art moved",
         [](HostSvgText& t, HostArtHandle a) {
             // The matrix moves by 5 and -10 in the host's upward axis, so x goes from 10 to 15
             // and the SVG y from 20 to 30. The x of the second line has to move along, while its
             // dy of 14 is relative and stays.
             const HostRealMatrix by{1, 0, 0, 1, 5, -10};
             EXPECT_EQ(t.transform->transformArt(a, &by, 1.0f, kHostTransformObjects), kHostNoErr);
         },
         "<text id=\"t\" x=\"15\" y=\"30\" font-size=\"9\">Hello<tspan x=\"15\" dy=\"14\">world</tspan></text>",
         u"Hello\rworld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef doc = read(element);
        HostArtHandle a = only(doc);
        c.change(*this, a);
        // Without this the writer would give back the source element and the change would be lost
        // on saving.
        EXPECT_FALSE(hs::textUnchangedSinceRead(host, a));
        const std::string written = hs::writeSvg(host, doc);
        EXPECT_NE(written.find(c.expected), std::string::npos) << written;
        HostArtHandle back = only(hs::readSvg(host, written));
        EXPECT_EQ(hs::frameText(host, back), c.reopened);
        // Looks at the last unit because the case that sets size 3 does so on the first unit only;
        // the rest must still have the 9 of the text element.
        EXPECT_EQ(hs::localCharAttribute(host, back, int32_t(c.reopened.size()) - 1, 1), hs::TextAttrValue(9.0f))
            << "font-size is kept";
    }
}

// With no source element, position comes from the rectangle: x is the left edge and y is minus the
// top plus 12. Tops of 0, -50 and 40 give 12, 62 and -28.
TEST_F(HostSvgText, TextArtFromNoFileWritesItsRectanglesPlaceAndEachFrameItsLines) {
    HostDocumentRef doc = host.openDocument();
    HostArtHandle layer = hs::layerGroupArt(host, hs::currentLayer(host));
    HostArtHandle first = hs::addTextFrame(host, layer, HostRealRect{0, 0, 100, -14}, u"one\rtwo\rthree");
    // The first frame is 14 high and holds one line, so two and three flow on into this one, which
    // is 50 high.
    ASSERT_NE(hs::threadTextFrame(host, first, HostRealRect{0, -50, 100, -100}), nullptr);
    hs::addTextFrame(host, layer, HostRealRect{-2.5f, 40, 10, 0}, u"");
    // Text that was never read has no source element to give back, so it counts as changed from
    // the start.
    EXPECT_FALSE(hs::textUnchangedSinceRead(host, first));
    hs::SvgReport report;
    const std::string written = hs::writeSvg(host, doc, &report);
    // Art added later lies lower and is written earlier, so the empty frame comes first and the
    // start of the thread last.
    EXPECT_EQ(layerBody(written), "    <text x=\"-2.5\" y=\"-28\" />\n"
                                  "    <text x=\"0\" y=\"62\">two<tspan x=\"0\" dy=\"14\">three</tspan></text>\n"
                                  "    <text x=\"0\" y=\"12\">one</text>\n")
        << "each frame of the thread writes the lines it shows";
    EXPECT_EQ(report.warnings,
              std::vector<std::string>{"<text>: its story runs through 2 frames; each frame is written "
                                       "as a text of its own, showing its lines, and the thread is "
                                       "not kept"});
}

// By default a reader turns tabs into spaces, merges runs of spaces and trims the ends, so a story
// with any of these needs xml:space to come back as it was.
TEST_F(HostSvgText, AChangedStoryComesBackCharacterForCharacterWhateverWhiteSpaceItHolds) {
    struct Case {
        std::u16string story;
        bool preserve; // whether the element says xml:space="preserve"
    } const cases[] = {
        {u"Second\tTAB", true},      {u"two  spaces", true},        {u" leading", true},
        {u"first\rtrailing ", true}, {u"plain words\rnext", false},
    };
    for (const Case& c : cases) {
        // Narrowing each unit to a byte is good enough for a trace, as these stories hold ASCII
        // only.
        SCOPED_TRACE(std::string(c.story.begin(), c.story.end()));
        HostDocumentRef doc = read(R"svg(<text id="t" x="10" y="20">Hello</text>)svg");
        HostArtHandle a = only(doc);
        hs::setFrameText(host, a, c.story);
        const std::string written = hs::writeSvg(host, doc);
        // Compares both ways: the attribute has to be there when the story needs it and absent
        // when plain words would survive without it.
        EXPECT_EQ(written.find("xml:space=\"preserve\"") != std::string::npos, c.preserve) << written;
        HostArtHandle back = only(hs::readSvg(host, written));
        EXPECT_EQ(hs::frameText(host, back), c.story) << written;
    }
}

// An unusable size does not make the element foreign art; it stays a text frame without a local
// size. 1e-50 becomes zero in a float and 1e40 exceeds its range, while 12pt has a unit that is
// not converted.
TEST_F(HostSvgText, AFontSizeTheHostCannotHoldIsKeptOnlyAsWrittenWithAWarning) {
    struct Case {
        const char* size;
        float held; // 0: none, with a warning
    } const cases[] = {
        {"9", 9.0f},    {"7px", 7.0f}, {"1e-50", 0.0f}, {"0", 0.0f},    {"-5", 0.0f},
        {"1e40", 0.0f}, {"inf", 0.0f}, {"NaN", 0.0f},   {"12pt", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        hs::SvgReport report;
        HostDocumentRef doc =
            hs::readSvg(host, svg(std::string("<text id=\"t\" font-size=\"") + c.size + "\">Hi</text>"), &report);
        ASSERT_NE(doc, nullptr);
        HostArtHandle a = only(doc);
        ASSERT_EQ(hs::artInfo(host, a).type, kHostTextFrameArt);
        std::optional<hs::TextAttrValue> size = hs::localCharAttribute(host, a, 0, 1);
        if (c.held > 0) {
            EXPECT_EQ(size, hs::TextAttrValue(c.held));
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
        } else {
            EXPECT_FALSE(size);
            EXPECT_EQ(report.warnings,
                      std::vector<std::string>{std::string("<text id=\"t\">: the font size \"") + c.size +
                                               "\" is no size the host holds; it is kept "
                                               "only as written"});
        }
        // The change forces the element to be rebuilt, and the size must still appear in its
        // source spelling, 7px and not 7, even where the host holds no size for it.
        hs::setFrameText(host, a, u"Changed");
        EXPECT_NE(hs::writeSvg(host, doc).find(std::string("font-size=\"") + c.size + "\""), std::string::npos);
    }
}

TEST_F(HostSvgText, WhatAStoryWasWhenReadIsKeptAsRunsAndAChangeAnywhereInARunIsSeen) {
    // Paragraphs of one record each, their units sharing one too: one run of each, whatever their length.
    const std::string line(4000, 'x');
    // Three lines of 4000 characters and two returns make 12002 units. The count of records below
    // stays at 3, so what is remembered grows with the number of differing runs and not with the
    // length.
    HostArtHandle big = only(read("<text font-size=\"9\">" + line + "<tspan x=\"0\" dy=\"14\">" + line +
                                  "</tspan><tspan x=\"0\" dy=\"14\">" + line + "</tspan></text>"));
    EXPECT_TRUE(hs::textUnchangedSinceRead(host, big));
    EXPECT_EQ(hs::textRecordsAsRead(host, big), 3u) << "one run of units, of kerns and of paragraphs";

    // The story is Hello, a return and world, 11 units in all. The end of a range is exclusive: 5
    // to 6 is the return itself, and 10 to 11 is the final d.
    struct Case {
        const char* what;
        bool (*change)(hs::Host&, HostArtHandle);
        bool (*back)(hs::Host&, HostArtHandle); // null: nothing puts it back
    } const cases[] = {
        {"the first unit's size",
         [](hs::Host& h, HostArtHandle a) { return hs::setLocalCharAttribute(h, a, 0, 1, 1, 3.0f); },
         [](hs::Host& h, HostArtHandle a) { return hs::setLocalCharAttribute(h, a, 0, 1, 1, 9.0f); }},
        {"a middle unit's size",
         [](hs::Host& h, HostArtHandle a) { return hs::setLocalCharAttribute(h, a, 5, 6, 1, 3.0f); },
         [](hs::Host& h, HostArtHandle a) { return hs::setLocalCharAttribute(h, a, 5, 6, 1, 9.0f); }},
        {"the last unit's size",
         [](hs::Host& h, HostArtHandle a) { return hs::setLocalCharAttribute(h, a, 10, 11, 1, 3.0f); },
         [](hs::Host& h, HostArtHandle a) { return hs::setLocalCharAttribute(h, a, 10, 11, 1, 9.0f); }},
        {"a kern", [](hs::Host& h, HostArtHandle a) { return hs::setTextKern(h, a, 3, 50); },
         [](hs::Host& h, HostArtHandle a) { return hs::setTextKern(h, a, 3, 0); }},
        {"the second paragraph",
         [](hs::Host& h, HostArtHandle a) { return hs::setLocalParaAttribute(h, a, 1, 0, int32_t(2)); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reads a fresh text for each case, so a change that is not put back, as in the paragraph
        // case, cannot affect the next one.
        HostArtHandle a = only(read(R"svg(<text font-size="9">Hello<tspan x="0" dy="14">world</tspan></text>)svg"));
        ASSERT_TRUE(hs::textUnchangedSinceRead(host, a));
        ASSERT_TRUE(c.change(host, a));
        EXPECT_FALSE(hs::textUnchangedSinceRead(host, a));
        if (c.back) {
            ASSERT_TRUE(c.back(host, a));
            // The text counts as unchanged again once the old value is back, so the test is a
            // comparison with what was read and not a flag set by the first edit.
            EXPECT_TRUE(hs::textUnchangedSinceRead(host, a)) << "as it was read again";
        }
    }
}

// What a save of changed text keeps and what it names as lost, read back through the file.
TEST_F(HostSvgText, AChangedTextKeepsItsLinesTheirPlacesAndTheTspansLooksAndNamesWhatItLoses) {
    // The size case sets unit 8, the r of world, so the tspan is cut into wo, r and ld. Each piece
    // repeats the fill and weight, but only the first has the position, since a second one would
    // start a new line.
    struct Case {
        const char* what;
        const char* element;
        // In the upper case of positioned lines the distances come from the source, 20 and then
        // 35, and not from the usual 14. Those tspans hold positions only, so changing their text
        // loses nothing and gives no warning.
        void (*change)(HostSvgText&, HostArtHandle);
        std::vector<std::string> written; // each in the element as written
        std::u16string reopened;
        std::vector<std::string> warnings;
    } const cases[] = {
        {"one character's size: the tspans keep their look and the size is written",
         R"svg(<text id="t" x="10" y="20" font-size="9">Hello <tspan x="10" dy="14" fill="red" font-weight="bold">)svg"
         R"svg(world</tspan></text>)svg",
         [](HostSvgText& t, HostArtHandle a) { hs::setLocalCharAttribute(t.host, a, 8, 9, 1, 30.0f); },
         {R"svg(<tspan x="10" dy="14" fill="red" font-weight="bold">wo</tspan>)svg",
          R"svg(<tspan fill="red" font-weight="bold" style="font-size:30">r</tspan>)svg",
          R"svg(<tspan fill="red" font-weight="bold">ld</tspan>)svg"},
         u"Hello\rworld",
         {}},
        {"a case change of lines written one positioned tspan each, 20 apart",
         R"svg(<text id="t" x="10" y="20"><tspan x="10" y="20">One</tspan><tspan x="10" y="40">two</tspan>)svg"
         R"svg(<tspan x="12" y="75">three</tspan></text>)svg",
         [](HostSvgText& t, HostArtHandle a) { t.upperCase(a); },
         {R"svg(<text id="t" x="10" y="20">ONE<tspan x="10" y="40">TWO</tspan><tspan x="12" y="75">THREE</tspan>)svg"},
         u"ONE\rTWO\rTHREE",
         {}},
        {"a tspan whose text changed loses its look, with a warning",
         R"svg(<text id="t" x="10" y="20">Hello <tspan fill="green" font-style="italic">big</tspan> world</text>)svg",
         [](HostSvgText& t, HostArtHandle a) { t.upperCase(a); },
         {R"svg(<text id="t" x="10" y="20">HELLO BIG WORLD</text>)svg"},
         u"HELLO BIG WORLD",
         {"<text id=\"t\">: 1 tspan over changed text loses its own attributes (fill, font-style)"}},
        {"attributes SVG cannot say are named",
         R"svg(<text id="t" x="10" y="20">Hello</text>)svg",
         [](HostSvgText& t, HostArtHandle a) {
             EXPECT_TRUE(hs::setLocalCharAttribute(t.host, a, 0, 2, 6, int32_t(50))); // tracking
             hs::setTextKern(t.host, a, 1, 20);
             hs::setLocalParaAttribute(t.host, a, 0, 0, int32_t(2));
         },
         {R"svg(<text id="t" x="10" y="20">Hello</text>)svg"},
         u"Hello",
         {"<text id=\"t\">: SVG cannot say kerning, the paragraph attribute justification, tracking; left out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef doc = read(c.element);
        HostArtHandle a = only(doc);
        c.change(*this, a);
        hs::SvgReport report;
        const std::string written = hs::writeSvg(host, doc, &report);
        // Looks for each piece on its own, so the checks do not depend on the markup between them.
        for (const std::string& piece : c.written)
            EXPECT_NE(written.find(piece), std::string::npos) << piece << "\nin\n" << written;
        // The whole list is compared, so an unexpected warning fails the cases that expect none.
        EXPECT_EQ(report.warnings, c.warnings);
        HostArtHandle back = only(hs::readSvg(host, written));
        EXPECT_EQ(hs::frameText(host, back), c.reopened);
        // What the text says of its characters reads back as it was saved.
        for (int32_t at = 0; at < int32_t(c.reopened.size()); ++at)
            EXPECT_EQ(hs::localCharAttribute(host, back, at, 1), hs::localCharAttribute(host, a, at, 1)) << at;
        // The current document is now the one reopened above, so this saves the second generation
        // and compares it with the first.
        EXPECT_EQ(hs::writeSvg(host, host.currentDocument()), written) << "what was saved saves the same again";
    }
}

// A story reads back character for character: its line breaks and CR LF stay what they were, and characters XML
// cannot carry (U+0000 among them) are left out one by one with a warning naming the text.
TEST_F(HostSvgText, AStoryReadsBackCharacterForCharacterSaveWhatXmlCannotCarry) {
    struct Case {
        // The stories with U+0000 are built with an explicit length, 20 and 8 units, because a
        // literal alone would end at the first zero. The last one is also split after 01, so that
        // the c following it is not taken into the hexadecimal escape.
        std::u16string story;
        // A parser turns a raw return, or a return and newline, into a single newline, so the
        // breaks cannot simply be written as characters. In the last case the zero, U+0001 and
        // U+FFFE are removed, and the warning names the first and counts the other two.
        std::u16string reopened;
        const char* warning; // "" for none
    } const cases[] = {
        {u"line\nbreak\r\nand\rparagraph", u"line\nbreak\r\nand\rparagraph", ""},
        {u"\n\r\n\r", u"\n\r\n\r", ""},
        {u"ends in a break\n", u"ends in a break\n", ""},
        {std::u16string(u"keep\0 this part\rnext", 20), u"keep this part\rnext",
         "U+0000 in <text id=\"t\"> cannot be written in XML and is left out"},
        {std::u16string(u"a\0b\x01"
                        u"c\rd\xFFFE",
                        8),
         u"abc\rd", "U+0000 and 2 more in <text id=\"t\"> cannot be written in XML and are left out"},
    };
    for (const Case& c : cases) {
        // Printed in escaped form so that zero and control characters can be read in the trace;
        // the units are narrowed to bytes for this purpose only.
        SCOPED_TRACE(testing::PrintToString(std::string(c.story.begin(), c.story.end())));
        HostDocumentRef doc = read(R"svg(<text id="t" x="10" y="20">Hello</text>)svg");
        HostArtHandle a = only(doc);
        ASSERT_TRUE(hs::setFrameText(host, a, c.story));
        hs::SvgReport report;
        const std::string written = hs::writeSvg(host, doc, &report);
        // An empty warning text stands for an empty list, so these cases also check that nothing
        // is reported when the whole story can be written.
        EXPECT_EQ(report.warnings, *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        HostArtHandle back = only(hs::readSvg(host, written));
        EXPECT_EQ(hs::frameText(host, back), c.reopened) << written;
    }
}
