// Drawings through the host without loss: every element keeps its own user space while the host holds artboard
// points, what the host cannot model stays where it was as it came (with a warning saying why), and what the writer
// writes reads back, with another XML parser too, as the same document: a second save gives the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"
#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostContainers.h"
#include "HostRenderSupport.h"
#include "HostSvg.h"
#include "HostTestSupport.h"
#include "HostText.h"

using hosttest::changedPixels;
using hosttest::layersTree;
using hosttest::render;
namespace hs = hostsim;

namespace {

// The order of definition matters: kUserSpaces below is built by svg() while the program starts,
// and svg() reads this string, so it has to be initialised first. The nesting test also uses its
// length to work out byte offsets.
const std::string kOpen = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"400\" height=\"100\">";

std::string svg(const std::string& body) {
    return kOpen + body + "</svg>";
}

// The issue's drawing: a stroke, a gradient in user space, a clip path and a `<use>`, each under a transform.
const std::string kUserSpaces = svg(
    R"svg(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="80" y2="0">)svg"
    R"svg(<stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>)svg"
    R"svg(<clipPath id="c"><rect x="0" y="0" width="40" height="80"/></clipPath></defs>)svg"
    R"svg(<g transform="scale(4)"><path id="thick" d="M 2.5 5 H 22.5" stroke="black" stroke-width="2"/></g>)svg"
    R"svg(<g transform="translate(110 10)"><rect id="grad" width="80" height="80" fill="url(#g)"/></g>)svg"
    R"svg(<g transform="translate(210 10)" clip-path="url(#c)"><rect id="clipped" width="80" height="80" )svg"
    R"svg(fill="green"/></g><g transform="translate(310 10)"><path id="src" d="M0 0 H30 V30 H0 Z" fill="orange"/>)svg"
    R"svg(<use xlink:href="#src" x="40" y="40"/></g>)svg");

// The element of the written text with this id, as written, from its "<" to its first ">".
std::string startTag(const std::string& text, const std::string& id) {
    // The leading space keeps an attribute such as data-id from matching. The first element with
    // the id is taken, and the result is empty when there is none, so a comparison with the
    // expected tag fails by itself.
    const size_t at = text.find(" id=\"" + id + "\"");
    if (at == std::string::npos)
        return {};
    // XML forbids a raw < in an attribute value, so the last one before the id opens this element.
    // A raw > is allowed there and would cut the tag short, so the tests keep it out of the
    // attributes they compare.
    const size_t open = text.rfind('<', at);
    return text.substr(open, text.find('>', at) - open + 1);
}

// The first of the pieces that does not follow the ones before it in the text; empty when all come in order.
template <size_t N> std::string firstOutOfOrder(const std::string& text, const char* const (&pieces)[N]) {
    // Each search starts one character after the start of the last match. Pieces may overlap, but
    // a piece listed twice must occur twice. The piece that fails is returned so that the test's
    // message shows it.
    size_t from = 0;
    for (const char* piece : pieces) {
        const size_t at = text.find(piece, from);
        if (at == std::string::npos)
            return piece;
        from = at + 1;
    }
    return {};
}

// Each test gets a fresh fixture and so a fresh host, but the cases looped over inside one test
// share it, and their documents add up there.
class HostSvgLossless : public ::testing::Test {
protected:
    // Has to stand before the plug-in, whose initializer calls it: members are initialised in the
    // order of their declaration.
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Lossless");

    // Uses EXPECT because ASSERT does not compile in a function that returns a value. A failed
    // read is recorded and null returned, so a caller that goes on to use the document must check
    // it.
    HostDocumentRef read(const std::string& text, hs::SvgReport* report = nullptr) {
        HostDocumentRef doc = hs::readSvg(host, text, report);
        EXPECT_NE(doc, nullptr) << (report ? report->error : std::string()) << "\n" << text;
        return doc;
    }
    // What a save writes of the text, checked to be well-formed and to come back the same from a second save.
    std::string save(const std::string& text, hs::SvgReport* report = nullptr) {
        // The same report goes to the reading and then to the writing, so one report serves a test
        // for the warnings of both.
        HostDocumentRef doc = read(text, report);
        if (!doc)
            return {};
        const std::string once = hs::writeSvg(host, doc, report);
        // Checked on the saved text and not on the input: the first save may normalise spacing,
        // but after that nothing may change any more.
        expectSecondSaveSame(once);
        return once;
    }
    // Returns nothing so that it can use ASSERT, which leaves this function and not the test that
    // called it.
    void expectSecondSaveSame(const std::string& once) {
        // pugixml parses the text independently of the host's own reader, so a mistake that the
        // host's reader and writer share is still noticed.
        pugi::xml_document parsed;
        EXPECT_TRUE(parsed.load_string(once.c_str())) << "not XML:\n" << once;
        // Opens the saved text as a document of its own; the caller's document and its art handles
        // are not used again here.
        HostDocumentRef again = hs::readSvg(host, once);
        ASSERT_NE(again, nullptr) << once;
        EXPECT_EQ(hs::writeSvg(host, again), once) << "the second save differs";
    }
    HostArtHandle find(HostDocumentRef doc, const std::string& id) { return hosttest::findArt(host, doc, id); }
};

// All three points of the segment coincide, so the sides next to it are straight. The host's v
// axis points up: a point at y 4 on an artboard without transforms is given as v -4.
HostPathSegment corner(float h, float v) {
    return HostPathSegment{{h, v}, {h, v}, {h, v}, 1};
}

} // namespace

// The host holds artboard points with every transform applied, while the file keeps each element's
// own numbers, and both must show the same picture.
TEST_F(HostSvgLossless, TransformedDrawingRendersTheSameWhileTheHostHoldsArtboardPoints) {
    HostDocumentRef doc = read(kUserSpaces);
    hs::ArtInfo thick = hs::artInfo(host, find(doc, "thick"));
    ASSERT_EQ(thick.segments.size(), 2u);
    // x 2.5 and y 5 under scale(4) are 10 and 20 on the artboard, and the v axis turns 20 into
    // -20. The other end, 22.5, becomes 90.
    EXPECT_EQ(thick.segments[0].p.h, 10.0f);
    EXPECT_EQ(thick.segments[0].p.v, -20.0f);
    EXPECT_EQ(thick.segments[1].p.h, 90.0f);
    hs::ArtInfo grad = hs::artInfo(host, find(doc, "grad"));
    ASSERT_EQ(grad.segments.size(), 4u);
    // The rectangle has no x or y, so its first corner is the group's translation (110, 10).
    EXPECT_EQ(grad.segments[0].p.h, 110.0f);
    EXPECT_EQ(grad.segments[0].p.v, -10.0f);

    const std::string saved = save(kUserSpaces);
    const std::vector<uint32_t> before = render(kUserSpaces, 400, 100);
    // Checks that something was rendered at all: two empty results would compare as equal.
    ASSERT_EQ(before.size(), 400u * 100u);
    // Tolerates changes in one pixel of 200, which is 200 of the 40,000.
    EXPECT_LE(changedPixels(before, render(saved, 400, 100)), before.size() / 200) << saved;
}

// The written numbers are found by undoing the transforms from the outside in. The host's (100,
// -4) is (100, 4) in SVG; less the translation it is (0, 4), halved (0, 2), and turned back by 90
// degrees (2, 0), so the path starts with M2 0.
TEST_F(HostSvgLossless, UnchangedPathsAreWrittenAsTheyCameAndChangedOnesInTheirOwnUserSpace) {
    // Anchors after the change, in the host (y up).
    using Anchors = std::vector<HostPathSegment>;
    // The expected tag is compared whole, so the order of attributes and spellings such as 3.000
    // are part of the check. The rectangle with one corner pulled in is no longer one, so it must
    // become a path, with the fill kept in its place.
    struct Case {
        const char* what;
        const char* element; // inside <g transform="translate(100 0) scale(2)">
        Anchors changed;     // empty: left as read
        const char* written; // the element's start tag as saved
    } const cases[] = {
        {"a path as it came",
         R"svg(<path id="p" transform="rotate(90)" d="M 1,0 L 3,0"/>)svg",
         {},
         R"svg(<path id="p" transform="rotate(90)" d="M 1,0 L 3,0" />)svg"},
        {"a changed path: back through scale, translate and its own quarter turn",
         R"svg(<path id="p" transform="rotate(90)" d="M 1,0 L 3,0"/>)svg",
         {corner(100, -4), corner(100, -6)},
         R"svg(<path id="p" transform="rotate(90)" d="M2 0 L3 0" />)svg"},
        {"a rectangle as it came",
         R"svg(<rect id="p" x="1" y="2" width="3.000" height="4" rx="0"/>)svg",
         {},
         R"svg(<rect id="p" x="1" y="2" width="3.000" height="4" rx="0" />)svg"},
        // No geometry attribute at all: nothing to write in their place, the element itself still as it came.
        {"a line without geometry as it came", R"svg(<line id="p"/>)svg", {}, R"svg(<line id="p" />)svg"},
        {"a line with only an attribute of no shape as it came",
         R"svg(<line id="p" x3="50%"/>)svg",
         {},
         R"svg(<line id="p" x3="50%" />)svg"},
        {"a path without data as it came",
         R"svg(<path id="p" fill="red"/>)svg",
         {},
         R"svg(<path id="p" fill="red" />)svg"},
        {"a changed rectangle becomes a path",
         R"svg(<rect id="p" fill="red" x="1" y="2" width="3" height="4"/>)svg",
         {corner(102, -4), corner(110, -4), corner(108, -12), corner(102, -12)},
         R"svg(<path id="p" fill="red" d="M1 2 L5 2 L4 6 L1 6 Z" />)svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef doc =
            read(svg(std::string(R"svg(<g transform="translate(100 0) scale(2)">)svg") + c.element + "</g>"));
        HostArtHandle p = find(doc, "p");
        ASSERT_NE(p, nullptr);
        // Cases without anchors skip this, because setting the points, even to the same values,
        // could count as a change and hide whether an untouched element keeps its text.
        if (!c.changed.empty()) {
            // The closed flag is read back from the art, so that the case changes the points and
            // nothing else.
            ASSERT_TRUE(hs::setPathSegments(host, p, c.changed, hs::artInfo(host, p).closed));
        }
        const std::string written = hs::writeSvg(host, doc);
        EXPECT_EQ(startTag(written, "p"), c.written) << written;
        // The group keeps its transform as well: the change belongs in the path's own numbers and
        // must not be spread over its parents.
        EXPECT_NE(written.find(R"svg(<g transform="translate(100 0) scale(2)">)svg"), std::string::npos) << written;
        expectSecondSaveSame(written);
    }
}

// Each element stands between two plain paths. The neighbours must be read as usual, and the
// element between them must keep its place in the stacking order as foreign art.
TEST_F(HostSvgLossless, WhatTheHostCannotModelStaysInPlaceAsItCameAndTheWarningSaysWhy) {
    // One M and kHostMaxPathSegments lines make 32768 points, one more than a host path can hold.
    std::string longest = "M0 0";
    for (size_t i = 0; i < hs::kHostMaxPathSegments; ++i)
        longest += " L1 " + std::to_string(i % 7);
    // The numbers lie just past different limits: 1e39 fits a double but not a float32, which ends
    // near 3.4e38, and 1e400 does not fit a double either. The matrix has the determinant 1*4 -
    // 2*2 = 0, so nothing can lead back from the artboard to its user space.
    struct Case {
        std::string element; // between <path id="a"/> and <path id="b"/>, with id "x"
        std::string warning; // what the one warning says after "<tag id="x">: "
    } const cases[] = {
        {R"svg(<rect id="x" width="30mm" height="1"/>)svg",
         "the length width \"30mm\" is in mm, a unit the host does not read"},
        {R"svg(<circle id="x" r="2.5in"/>)svg", "the length r \"2.5in\" is in in, a unit the host does not read"},
        {R"svg(<line id="x" x2="50%"/>)svg", "the length x2 \"50%\" is in %, a unit the host does not read"},
        {R"svg(<rect id="x" width="2pt" height="1cm"/>)svg",
         "the length width \"2pt\" is in pt, a unit the host does not read"},
        {R"svg(<rect id="x" width="0" height="1"/>)svg", "a rectangle without area"},
        {R"svg(<ellipse id="x" rx="3" ry="0"/>)svg", "a ellipse without area"},
        {"<path id=\"x\" d=\"" + longest + "\"/>", "a subpath of 32768 points, more than the 32767 of a host path"},
        {R"svg(<path id="x" d="M 0 0 L 1e39 5 L 10 10"/>)svg",
         "a point beyond the range of the host's float32 coordinates"},
        {R"svg(<rect id="x" width="1e39" height="1"/>)svg",
         "a point beyond the range of the host's float32 coordinates"},
        {R"svg(<path id="x" d="M NaN 0"/>)svg", "the path data has a command without its arguments at offset 2"},
        {R"svg(<path id="x" d="M 1e400 0"/>)svg",
         "the path data has the number 1e400, beyond the range of a double, at offset 2"},
        {R"svg(<path id="x" d="M 0 0 L 1"/>)svg", "the path data has an incomplete argument list at offset 9"},
        {R"svg(<g id="x" transform="scale(0)"/>)svg", "the transform \"scale(0)\" cannot be inverted"},
        {R"svg(<path id="x" transform="matrix(1 2 2 4 0 0)" d="M0 0 L1 1"/>)svg",
         "the transform \"matrix(1 2 2 4 0 0)\" cannot be inverted"},
        {R"svg(<path id="x" transform="rotate(x)" d="M0 0 L1 1"/>)svg", "the transform \"rotate(x)\" cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        const std::string text = svg(R"svg(<g id="L"><path id="a" d="M0 0 L1 1"/>)svg" + c.element +
                                     R"svg(<path id="b" d="M0 0 L1 1"/></g>)svg");
        hs::SvgReport report;
        HostDocumentRef doc = read(text, &report);
        ASSERT_NE(doc, nullptr);
        // The tree lists the frontmost art first, so the file's order a, x, b reads b x a.
        EXPECT_EQ(layersTree(host, doc), "[L](b x a)");
        EXPECT_EQ(hs::artInfo(host, find(doc, "x")).type, kHostForeignArt);
        // One warning for each element, even when two of its lengths cannot be read: the rectangle
        // with both pt and cm names just the first.
        ASSERT_EQ(report.warnings.size(), 1u);
        // Takes the tag up to its first space, such as "<rect", and the warning adds the id and
        // closes it.
        const std::string tag = c.element.substr(0, c.element.find(' '));
        EXPECT_EQ(report.warnings[0], tag + " id=\"x\">: " + c.warning + "; the element is kept as it came");
        std::string written = hs::writeSvg(host, doc);
        std::string asItCame = c.element; // on a line of its own
        // The writer puts a space before the end of an empty element, so the expected text needs
        // one as well. Everything else must match letter for letter.
        asItCame.insert(asItCame.find("/>"), " ");
        EXPECT_NE(written.find(asItCame), std::string::npos) << written;
        // A coordinate that overflowed to infinity would be printed as inf, which is no SVG
        // number. None of the inputs contains these letters.
        EXPECT_EQ(written.find("inf"), std::string::npos) << written;
        expectSecondSaveSame(written);
    }
}

// SVG draws no text standing directly in <svg> or a group, and the host holds none there: it is left out with a
// warning, and the file's indentation is still layout, so that the saved file saves again to the same bytes.
TEST_F(HostSvgLossless, StrayTextInTheRootOrAGroupIsLeftOutWithAWarningAndTheSecondSaveIsTheSame) {
    // The second body has stray text in three places, a letter, a CDATA section and a word after a
    // group, and still expects a single warning: it is given per element and not per piece.
    struct Case {
        std::string body;    // inside the root
        std::string warning; // the one warning
    } const cases[] = {
        {"a\n  <defs>\n    <linearGradient id=\"g\">\n      <stop offset=\"0\" />\n    </linearGradient>\n  </defs>"
         "\n  <path id=\"p\" d=\"M0 0 L9 9\" fill=\"url(#g)\" />\n",
         "<svg>: text standing directly in it is not drawn and is left out"},
        {"<defs>\n  <style>\n  .c { fill: red }\n  </style>\n</defs>\n<g id=\"L\">x<![CDATA[y]]>\n  <g>\n"
         "    <path id=\"p\" class=\"c\" d=\"M0 0 L9 9\" />\n  </g>stray</g>\n",
         "<g id=\"L\">: text standing directly in it is not drawn and is left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        hs::SvgReport report;
        // save() also compares a second save. Stray text that was kept as if it were layout would
        // shift the indentation there.
        const std::string written = save(svg(c.body), &report);
        ASSERT_EQ(report.warnings.size(), 1u) << written;
        EXPECT_EQ(report.warnings[0], c.warning);
        EXPECT_EQ(written.find("stray"), std::string::npos) << written;
        const size_t path = written.find("<path id=\"p\"");
        ASSERT_NE(path, std::string::npos) << written;
        // Looks at the line break before the path and the two characters after it: the path must
        // stand on a line of its own, indented by at least two spaces.
        EXPECT_EQ(written.substr(written.rfind('\n', path), 3), "\n  ") << "indented as layout:\n" << written;
        // No pixel may differ, which shows that the text left out was not drawn in the original
        // either.
        EXPECT_EQ(changedPixels(render(svg(c.body), 40, 10), render(written, 40, 10)), 0u) << written;
    }
}

// Starts with a polygon that has a meaningless d, then goes on to art that a plug-in could make
// but a file could not hold as it is: repeated names, a name that is not XML, and numbers that are
// too large.
TEST_F(HostSvgLossless, EveryAttributeIsWrittenOnceAndEveryNumberReadsBack) {
    const std::string star = R"svg(<polygon id="star" d="M 0 0 L 1 1" points="10,10 90,12 88,90" fill="red"/>)svg";
    HostDocumentRef doc = read(svg(star));
    HostArtHandle polygon = find(doc, "star");
    // The three points come from the points attribute. Had the stray d been read as geometry,
    // there would be two.
    ASSERT_EQ(hs::artInfo(host, polygon).segments.size(), 3u) << "the stray d draws nothing";
    EXPECT_NE(hs::writeSvg(host, doc).find("<polygon id=\"star\" d=\"M 0 0 L 1 1\" fill=\"red\" "
                                           "points=\"10,10 90,12 88,90\" />"),
              std::string::npos);
    // Moves just the last anchor, from 88 to 90. The sides stay straight, so points can still
    // express the shape.
    ASSERT_TRUE(hs::setPathSegments(host, polygon, {corner(10, -10), corner(90, -10), corner(90, -90)}, true));
    const std::string changed = hs::writeSvg(host, doc);
    // Still a polygon of straight sides, so it stays one; its stray d, which draws nothing there, stays as it came.
    EXPECT_EQ(startTag(changed, "star"),
              R"svg(<polygon id="star" d="M 0 0 L 1 1" fill="red" points="10,10 90,10 90,90" />)svg");
    expectSecondSaveSame(changed);

    // Art made in the host: attributes said twice or with a name that is no XML name, points beyond float32 in its
    // own user space.
    HostDocumentRef fresh = read(svg(R"svg(<g id="L" transform="scale(1e-30)"/>)svg"));
    HostArtHandle layer = hs::layerGroupArt(host, hs::layers(host, fresh)[0]);
    HostArtHandle twice = hs::addPath(host, layer, {corner(0, 0), corner(1, 1)}, false);
    // Of the two ids the later one is written. The d given here is dropped, because the path's
    // data comes from its segments.
    hs::setArtAttributes(host, twice, {{"id", "twice"}, {"d", "M9 9"}, {"id", "again"}, {"a b", "1"}});
    hs::addPath(host, layer, {corner(0, 0), corner(1e10f, 0)}, false);
    // Foreign art is kept as text, and of its repeated attributes the first stays, unlike those
    // set on the path above.
    hs::addForeignArt(host, layer, R"svg(<use id="u" href="#a" href="#b"/>)svg");
    hs::SvgReport report;
    const std::string written = hs::writeSvg(host, fresh, &report);
    EXPECT_NE(written.find(R"svg(<path id="again" d="M0 0 L1e+30 -1e+30" />)svg"), std::string::npos) << written;
    EXPECT_NE(written.find(R"svg(<use id="u" href="#a" />)svg"), std::string::npos) << written;
    EXPECT_EQ(written.find("inf"), std::string::npos) << written;
    // The list is compared in full and in order. The repeated id and the d of the path must not
    // add warnings of their own.
    EXPECT_EQ(report.warnings,
              (std::vector<std::string>{"a path is left out: its points cannot be written as float32 numbers in "
                                        "its own user space",
                                        "a second attribute href of <use id=\"u\"> is left out",
                                        "an attribute named \"a b\" of <path id=\"again\"> has no XML name and is "
                                        "left out"}));
    expectSecondSaveSame(written);
}

// Notes are placed at each kind of spot a writer treats separately: outside the root on both
// sides, before definitions, layers and paths, inside a path, at the end of a group and at the end
// of the root.
TEST_F(HostSvgLossless, CommentsInstructionsAndTheDocumentTypeAreWrittenWhereTheyWere) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                             "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
                             "<!-- before the root -->\n<?editor version=\"2\"?>\n" +
                             kOpen +
                             "<!-- before defs --><defs/><!-- before a layer --><g id=\"L\"><!-- before a path -->"
                             "<path id=\"p\" d=\"M0 0 L1 1\"><!-- in a path --></path><g><!--at a group's end--></g>"
                             "<?inside a layer?></g><!-- before loose art --><path id=\"q\"/><!-- at the end -->"
                             "</svg>\n<!-- after the root -->\n";
    const std::string written = save(text);
    // Tags are listed between the notes, so that a note moved to the other side of its element
    // breaks the order.
    const char* const inOrder[] = {
        "<!DOCTYPE svg PUBLIC",      "<!-- before the root -->",
        "<?editor version=\"2\"?>",  "<svg ",
        "<!-- before defs -->",      "<defs />",
        "<!-- before a layer -->",   "<g id=\"L\"",
        "<!-- before a path -->",    "<path id=\"p\"",
        "<!-- in a path -->",        "</path>",
        "<!--at a group's end-->",   "<?inside a layer?>",
        "<!-- before loose art -->", "<path id=\"q\"",
        "<!-- at the end -->",       "</svg>",
        "<!-- after the root -->",
    };
    EXPECT_EQ(firstOutOfOrder(written, inOrder), "") << written;
    // The path q stands loose in the root and gets a layer of its own, named Layer 2, which is
    // listed first because it lies in front. No comment or instruction appears as art in the tree.
    EXPECT_EQ(layersTree(host, hs::readSvg(host, written)), "[Layer 2](q) [L](g p)") << "notes are no art";
}

// In path data a last point on the start may be just the closing side, so a real anchor there
// would be lost on reading. The writer therefore adds one more point at the start: two anchors at
// (-3, 4) are written as three points, and the reader folds the last into the close, which leaves
// two.
TEST_F(HostSvgLossless, AClosedPathEndingOnItsFirstAnchorKeepsEveryAnchor) {
    // The plain triangle needs no extra point, as its last anchor is not on its first, and neither
    // does the single anchor. The data column has the y values with their sign turned.
    struct Case {
        const char* what;
        std::vector<HostPathSegment> segments;
        const char* data;
    } const cases[] = {
        {"two anchors on one point", {corner(-3, 4), corner(-3, 4)}, "M-3 -4 L-3 -4 L-3 -4 Z"},
        {"a triangle drawn back to its start",
         {corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 0)},
         "M0 0 L10 0 L10 -10 L0 0 L0 0 Z"},
        {"a triangle", {corner(0, 0), corner(10, 0), corner(10, 10)}, "M0 0 L10 0 L10 -10 Z"},
        {"one anchor", {corner(5, 5)}, "M5 -5 Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef doc = host.openDocument();
        // The path is made in the host and not read from a file, so the writer has no original
        // data to repeat and must produce its own.
        HostArtHandle path = hs::addPath(host, hs::layerGroupArt(host, hs::currentLayer(host)), c.segments, true);
        // The id is what finds the path again after the file is read back.
        hs::setArtAttributes(host, path, {{"id", "p"}});
        const std::string written = hs::writeSvg(host, doc);
        EXPECT_NE(written.find(std::string("d=\"") + c.data + "\""), std::string::npos) << written;
        HostDocumentRef again = hs::readSvg(host, written);
        ASSERT_NE(again, nullptr);
        hs::ArtInfo back = hs::artInfo(host, find(again, "p"));
        // The number of anchors comes first: it is what the extra closing point protects, and the
        // loop below would run past the end if some were missing.
        ASSERT_EQ(back.segments.size(), c.segments.size());
        for (size_t i = 0; i < c.segments.size(); ++i) {
            EXPECT_EQ(back.segments[i].p.h, c.segments[i].p.h) << i;
            EXPECT_EQ(back.segments[i].p.v, c.segments[i].p.v) << i;
        }
        EXPECT_EQ(hs::writeSvg(host, again), written);
    }
}

// Tests the limit from both sides, at 512 levels and at 513, then far beyond it and through the
// program's command line.
TEST_F(HostSvgLossless, NestingPastTheLimitIsRefusedInOneLineAndIndentationStopsGrowing) {
    // The root is level 1, so the text has one group fewer than its depth.
    auto nested = [](size_t depth) {
        std::string text = kOpen;
        for (size_t i = 1; i < depth; ++i)
            text += "<g>";
        for (size_t i = 1; i < depth; ++i)
            text += "</g>";
        return text + "</svg>";
    };
    hs::SvgReport report;
    EXPECT_NE(hs::readSvg(host, nested(hs::kSvgMaxNesting), &report), nullptr) << report.error;
    // Opens a second, shallower document. It becomes the current one, and that is what the next
    // line writes.
    ASSERT_NE(hs::readSvg(host, nested(100), &report), nullptr) << report.error;
    const std::string deep = hs::writeSvg(host, host.currentDocument());
    size_t widest = 0;
    // Goes from line to line and keeps the longest run of leading spaces. On a last line without a
    // line break find gives npos, and npos + 1 would be 0 and start over, so the loop breaks
    // before that step.
    for (size_t line = 0; line < deep.size(); line = deep.find('\n', line) + 1) {
        widest = std::max(widest, deep.find_first_not_of(' ', line) - line);
        if (deep.find('\n', line) == std::string::npos)
            break;
    }
    // Two spaces for each level up to the cap. Equality shows that 100 levels do reach the cap and
    // do not pass it.
    EXPECT_EQ(widest, 2 * hs::kSvgIndentCap);
    expectSecondSaveSame(deep);

    // A root group read as a layer may stand a level deeper, as the layer group a save writes around loose art does;
    // a root group without an id is loose art, which a save puts inside a layer group of its own.
    std::string layered = nested(hs::kSvgMaxNesting + 1);
    // Puts the id right behind the letters "<g" of the first group, two bytes after the root's
    // tag. With it the group is read as a layer, and the text one level too deep is accepted.
    layered.insert(kOpen.size() + 2, " id=\"L\"");
    EXPECT_NE(hs::readSvg(host, layered, &report), nullptr) << report.error;
    // Without an id the same depth of 513 is refused. The depth of 100000 must end in the same
    // plain error and not in a crash.
    for (size_t depth : {hs::kSvgMaxNesting + 1, size_t(100000)}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(hs::readSvg(host, nested(depth), &report), nullptr);
        // Compares the beginning alone, since the rest of the message is the offset.
        EXPECT_EQ(report.error.rfind("elements nest deeper than 512 levels at offset ", 0), 0u) << report.error;
    }

    // Owns the folder for the rest of the test, so it has to outlive the run of the program below.
    const vkctest::TempFolder dirFolder;

    const std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    const std::string file = dir + "/deep.svg";
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string text = nested(20000);
        std::fwrite(text.data(), 1, text.size(), f);
        // Closing the file writes out what is still buffered; the program started next reads it
        // from disk.
        std::fclose(f);
    }
    vkctest::Outcome run = vkctest::runHostsim("--open " + vkctest::quoted(file));
    EXPECT_EQ(run.status, 1) << run.output;
    // The groups of levels 2 to 512 are 511 tags of three bytes after the root's tag, and one more
    // byte steps over the "<" of the next.
    const size_t tooDeep = kOpen.size() + 3 * (hs::kSvgMaxNesting - 1) + 1; // the name of the <g> at level 513
    // The whole output is compared, so the program must print this one line and nothing else.
    EXPECT_EQ(run.output, "hostsim: " + file + ": elements nest deeper than 512 levels at offset " +
                              std::to_string(tooDeep) + "\n");
    std::remove(file.c_str());
    rmdir(dir.c_str());
}

// XML 1.0 allows no control character below U+0020 but tab, line feed and carriage return, not
// even by reference, so an element holding one could not be kept as it came. DEL and U+0085 are
// allowed, and a bad byte can be replaced, so those files open.
TEST_F(HostSvgLossless, WhatIsKeptAsItCameIsWrittenAsItCameOrTheFileIsRefused) {
    // Rows that leave out the layer get "L" from the default value, and the last row sets an id of
    // its own.
    struct Case {
        const char* what;
        std::string element; // in a layer
        bool refused;
        std::string layer = "L"; // the layer's id, which names it at the host too
    } const cases[] = {
        {"a control character in path data", "<path id=\"a\" d=\"M0 0\x01L1 1\" fill=\"red\"/>", true},
        {"a control character by reference in path data", "<path id=\"a\" d=\"M0 0&#1;L1 1\" fill=\"red\"/>", true},
        {"a control character in points", "<polygon id=\"a\" points=\"0,0\x02 1,1 2,0\" fill=\"red\"/>", true},
        {"a control character in a length", "<rect id=\"a\" width=\"1\x03\" height=\"1\" fill=\"red\"/>", true},
        {"DEL and a C1 control in path data", "<path id=\"a\" d=\"M0 0\x7F\u0085L1 1\" fill=\"red\"/>", false},
        {"a byte that is not UTF-8 in path data", "<path id=\"a\" d=\"M0 0\xFFL1 1\" fill=\"red\"/>", false},
        {"a line break and a tab by reference in path data", "<path id=\"a\" d=\"M0 0&#13;&#9;L1 1\" fill=\"red\"/>",
         false},
        // The host's name of the layer comes from its id: a bad byte followed by a plain one is two characters there.
        {"a layer whose id holds a lead byte before a plain one", "<path id=\"a\" d=\"M0 0 L1 1\"/>", false, "\xC0L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hs::SvgReport report;
        HostDocumentRef doc = hs::readSvg(host, svg("<g id=\"" + c.layer + "\">" + c.element + "</g>"), &report);
        // A refused file must give no document and an accepted one must give one. Either way the
        // reader's error goes into the message.
        EXPECT_EQ(doc == nullptr, c.refused) << report.error;
        if (!doc)
            continue;
        const std::string once = hs::writeSvg(host, doc);
        HostDocumentRef again = hs::readSvg(host, once, &report);
        ASSERT_NE(again, nullptr) << report.error;
        // For the accepted files the first save may repair something, but a second one must find
        // nothing left to repair.
        EXPECT_EQ(hs::writeSvg(host, again), once) << "the second save differs";
    }
}

// A save can add levels to what it read: a layer around loose groups, metadata inside a path, a
// paragraph inside a text. Art that already stands at the reader's limit then ends up beyond it,
// and the next open must still accept the file.
TEST_F(HostSvgLossless, WhatASaveAddsBelowTheDeepestArtTheNextOpenTakes) {
    struct Case {
        const char* what;
        const char* deepest; // at the reader's deepest level, under loose groups the save puts in a layer
        // A plain function pointer, which lambdas without captures convert to. Null means that the
        // document is saved unchanged.
        void (*change)(hs::Host&, HostArtHandle);
    } const cases[] = {
        {"the layer group around loose art", R"svg(<path id="a" d="M0 0 L1 1"/>)svg", nullptr},
        {"a dictionary written as metadata with its entries", R"svg(<path id="a" d="M0 0 L1 1"/>)svg",
         [](hs::Host& h, HostArtHandle a) {
             ASSERT_TRUE(hs::putRawEntry(h, hs::artDictionary(h, a), "k", hs::integerValue(7)));
         }},
        {"a changed text written with a paragraph of its own", R"svg(<text id="a">one</text>)svg",
         [](hs::Host& h, HostArtHandle a) { hs::setFrameText(h, a, u"one\rtwo"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kOpen;
        // Groups fill levels 2 to 511 below the root, so the element itself stands at 512. None of
        // them has an id, so they count as loose art and the save puts a layer around them.
        for (size_t level = 2; level < hs::kSvgMaxNesting; ++level)
            text += "<g>";
        text += c.deepest;
        for (size_t level = 2; level < hs::kSvgMaxNesting; ++level)
            text += "</g>";
        HostDocumentRef doc = read(text + "</svg>");
        ASSERT_NE(doc, nullptr);
        // The change is made on the art found by its id, since the handle exists only after the
        // file is read.
        if (c.change)
            c.change(host, find(doc, "a"));
        hs::SvgReport report;
        const std::string once = hs::writeSvg(host, doc, &report);
        // The writer reports errors of its own through the report, so a save that gave up is told
        // apart from one the reader refuses.
        ASSERT_TRUE(report.error.empty()) << report.error;
        HostDocumentRef again = hs::readSvg(host, once, &report);
        EXPECT_NE(again, nullptr) << report.error;
        // The failed expectation above is already recorded; this skips a save without a document
        // and lets the next case run.
        if (again) {
            EXPECT_EQ(hs::writeSvg(host, again), once) << "the second save differs";
        }
    }
}

TEST_F(HostSvgLossless, TextIsWrittenSoThatAnXmlParserTakesItAndLineBreaksComeBackOnce) {
    hs::SvgReport report;
    // A raw line break in an attribute value is turned into a space by an XML parser, so the one
    // given as &#10; must be written as a reference again. The emoji needs none and is written as
    // the character itself.
    const std::string written = save(svg(R"svg(<desc id="d" data-x="ab&#10;c">xy&#x1F600;</desc>)svg"
                                         R"svg(<g id="L"><text id="t" x="1" y="2">ab</text></g>)svg"),
                                     &report);
    EXPECT_NE(written.find(R"svg(<desc id="d" data-x="ab&#10;c">xy😀</desc>)svg"), std::string::npos) << written;
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();

    // A story the plug-in wrote: control characters are refused, named with the text; CR LF is one break, marked so.
    HostDocumentRef doc = hs::readSvg(host, written);
    ASSERT_NE(doc, nullptr);
    HostArtHandle text = find(doc, "t");
    ASSERT_NE(text, nullptr);
    // The story has two breaks, a CR LF pair and a single CR, with a control character before the
    // second. Each break must start one new tspan, so the pair must not count as two.
    ASSERT_TRUE(hs::setFrameText(host, text, u"one\r\ntwo\x03\rthree"));
    // A separate report, so that the expected list holds what this save says and nothing from the
    // reading.
    hs::SvgReport storyReport;
    const std::string story = hs::writeSvg(host, doc, &storyReport);
    EXPECT_NE(
        story.find(
            R"svg(<text id="t" x="1" y="2">one<tspan x="1" dy="14" hostsim:break="crlf">two</tspan><tspan x="1" dy="14">three</tspan></text>)svg"),
        std::string::npos)
        << story;
    // The character is left out and the rest of the text stays: "two" is written without it in the
    // saved story.
    EXPECT_EQ(storyReport.warnings, (std::vector<std::string>{"U+0003 in <text id=\"t\"> cannot be written in "
                                                              "XML and is left out"}));
    expectSecondSaveSame(story);
}

TEST_F(HostSvgLossless, DefinitionsKeepTheirPlaceAmongTheLayers) {
    // Two gradients share an id: a renderer takes the first in the file, so the definitions must not move ahead of
    // the layer holding the other one.
    const std::string body =
        R"svg(<g id="L1"><linearGradient id="p"><stop stop-color="blue"/></linearGradient>)svg"
        R"svg(<rect id="r" width="40" height="10" fill="url(#p)"/></g>)svg"
        R"svg(<defs id="d1"><linearGradient id="p"><stop stop-color="red"/></linearGradient></defs>)svg"
        R"svg(<g id="L2"><path id="a" d="M0 0 L9 9"/></g><path id="loose1"/><style id="s1"/><path id="loose2"/>)svg"
        R"svg(<metadata id="m1"/>)svg";
    // The first gradient "p", in L1, is blue and the second, in the definitions, is red. Moving
    // the definitions ahead of the layers would turn the rectangle red.
    const std::string written = save(svg(body));
    // The style stands between two loose paths that end up in one layer, so it cannot keep its
    // exact place. It is expected before that new layer, Layer 3, while the definitions and the
    // metadata stay where they were.
    const char* const inOrder[] = {
        "id=\"L1\"",     "id=\"d1\"",     "id=\"L2\"", "id=\"s1\"", "inkscape:label=\"Layer 3\"",
        "id=\"loose1\"", "id=\"loose2\"", "id=\"m1\""};
    EXPECT_EQ(firstOutOfOrder(written, inOrder), "") << written;
    // Rendering confirms what the order implies: the rectangle still takes the first gradient.
    EXPECT_EQ(changedPixels(render(svg(body), 40, 10), render(written, 40, 10)), 0u) << written;
}

// Writing elements without their prefix keeps their meaning only if the default namespace can be
// SVG throughout. Where a file uses that default for something else, or rebinds the prefix further
// down, the names would change their meaning, and the file is refused.
TEST_F(HostSvgLossless, SvgNamedWithAPrefixIsReadAsTheDefaultNamespaceAndRefusedWhereThatWouldChangeIt) {
    const std::string ns = R"(xmlns:svg="http://www.w3.org/2000/svg")";
    const std::string prefixed =
        "<svg:svg " + ns +
        R"svg( width="40" height="10"><svg:defs><svg:linearGradient id="g">)svg"
        R"svg(<svg:stop stop-color="red"/></svg:linearGradient></svg:defs><title>T</title>)svg"
        R"svg(<svg:metadata><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"/></svg:metadata>)svg"
        R"svg(<svg:g id="L"><svg:rect id="r" width="20" height="10" fill="url(#g)"/></svg:g></svg:svg>)svg";
    hs::SvgReport report;
    const std::string written = save(prefixed, &report);
    // One warning on the root speaks for all the prefixed elements, however many there are.
    ASSERT_EQ(report.warnings.size(), 1u) << written;
    EXPECT_EQ(report.warnings[0], "<svg:svg>: SVG elements named with the prefix svg: are written without it");
    EXPECT_EQ(written.find("<svg:"), std::string::npos) << written;
    EXPECT_NE(written.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << written;
    // The prefixed group and rectangle are read as a real layer and path, not as foreign art.
    EXPECT_EQ(layersTree(host, hs::readSvg(host, written)), "[L](r)");
    const std::vector<uint32_t> before = render(prefixed, 40, 10);
    // Makes sure that the renderer takes the prefixed original at all, so that the comparison
    // below says something.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(changedPixels(before, render(written, 40, 10)), 0u) << written;

    // Each row breaks one condition: the prefix must name SVG, the root must not bind another
    // default, no element may redeclare either, and an element such as a path must have the prefix
    // when there is no default namespace.
    struct Refused {
        std::string text;
        std::string error; // the start of the one line
    } const refused[] = {
        {R"(<svg:svg xmlns:svg="urn:other"/>)", "the root element is <svg:svg> and its prefix svg: does not name SVG"},
        {"<svg:svg " + ns + R"( xmlns="urn:other"/>)", "the root element <svg:svg> declares another default namespace"},
        {"<svg:svg " + ns + R"(><svg:g><svg:path xmlns="urn:x"/></svg:g></svg:svg>)",
         "<svg:path> redeclares a namespace"},
        {"<svg:svg " + ns + R"(><svg:g xmlns:svg="urn:x"/></svg:svg>)", "<svg:g> redeclares a namespace"},
        {"<svg:svg " + ns + R"(><svg:g><path d="M0 0 L1 1"/></svg:g></svg:svg>)", "<path> has no prefix"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.text);
        hs::SvgReport why;
        EXPECT_EQ(hs::readSvg(host, c.text, &why), nullptr);
        // Checks how the message starts, since it may go on after these words. The next line makes
        // sure that it stays on one line.
        EXPECT_EQ(why.error.rfind(c.error, 0), 0u) << why.error;
        EXPECT_EQ(why.error.find('\n'), std::string::npos);
    }
    // With SVG also the default namespace, elements without the prefix are SVG already.
    const std::string both = "<svg:svg " + ns + R"( xmlns="http://www.w3.org/2000/svg"><g id="L"><svg:path )" +
                             R"(id="p" d="M0 0 L1 1"/></g></svg:svg>)";
    // Here elements with and without the prefix are equally SVG, so the mixed file opens and saves
    // twice to the same bytes.
    save(both);
    EXPECT_EQ(layersTree(host, hs::readSvg(host, both)), "[L](p)");
}

// A prefix is just a local name for a namespace, so the host must look at what it is bound to.
// When hostsim: belongs to someone else, the save binds the host's namespace to hostsim1:, and to
// hostsim2: when the file uses that one as well.
TEST_F(HostSvgLossless, TheHostsNamesAreReadAndWrittenByNamespaceAndOtherNamespacesAreForeignArt) {
    const std::string svgNs = R"(xmlns="http://www.w3.org/2000/svg" width="10" height="10")";
    struct Case {
        const char* name;
        std::string text;
        std::string tree;                 // the layers as read
        // Zero where the attribute merely looks like the host's own and belongs to another
        // namespace. 0x10 where the host's namespace has the prefix h, so the value is really
        // read.
        int32_t word;                     // of the art "p"
        std::vector<std::string> written; // each in the saved file
    } const cases[] = {
        {"hostsim: bound to another namespace",
         "<svg " + svgNs +
             R"( xmlns:hostsim="http://example.com/h"><g id="L"><path id="p" hostsim:word="0x2" )"
             R"(d="M0 0 L5 5"/></g></svg>)",
         "[L](p)",
         0,
         {R"(hostsim:word="0x2")", R"(xmlns:hostsim="http://example.com/h")", R"(xmlns:hostsim1="urn:hostsim")"}},
        {"inkscape: bound to another namespace",
         "<svg " + svgNs +
             R"( xmlns:inkscape="http://example.com/i"><g id="L" inkscape:label="Not a title">)"
             R"(<path id="p" d="M0 0 L5 5"/></g></svg>)",
         "[L](p)",
         0,
         {R"(inkscape:label="Not a title")", R"(inkscape1:groupmode="layer")", R"(inkscape1:label="L")",
          R"(xmlns:inkscape1="http://www.inkscape.org/namespaces/inkscape")"}},
        // A prefix the file uses without binding it is no free prefix: taken, it would move the name it is kept in.
        {"hostsim1: used unbound while hostsim: is taken",
         "<svg " + svgNs +
             R"( xmlns:hostsim="http://example.com/h"><g id="L"><path id="p" hostsim1:word="0x4" )"
             R"(d="M0 0 L5 5"/></g></svg>)",
         "[L](p)",
         0,
         {R"(<path id="p" hostsim1:word="0x4" d="M0 0 L5 5" />)", R"(xmlns:hostsim2="urn:hostsim")"}},
        {"inkscape1: used unbound while inkscape: is taken",
         "<svg " + svgNs +
             R"( xmlns:inkscape="http://example.com/i"><g id="L" inkscape1:label="Other">)"
             R"(<path id="p" d="M0 0 L5 5"/></g></svg>)",
         "[L](p)",
         0,
         {R"(inkscape1:label="Other")", R"(inkscape2:label="L")",
          R"(xmlns:inkscape2="http://www.inkscape.org/namespaces/inkscape")"}},
        {"the host's namespace under another prefix",
         "<svg " + svgNs +
             R"( xmlns:h="urn:hostsim"><g id="L"><path id="p" h:word="0x10" )"
             R"(d="M0 0 L5 5"/></g></svg>)",
         "[L](p)",
         0x10,
         {R"(hostsim:word="0x10")"}},
        {"a group of another namespace",
         "<svg " + svgNs +
             R"(><g id="L"><g xmlns="http://example.com/other" id="o"><path id="q" )"
             R"(d="M0 0 L5 5"/></g><path id="p" d="M0 0 L5 5"/></g></svg>)",
         "[L](p o)",
         0,
         {R"(<g xmlns="http://example.com/other" id="o">)", R"(<path id="q" d="M0 0 L5 5" />)"}},
        {"a layer of another namespace",
         "<svg " + svgNs +
             R"(><g xmlns="http://example.com/other" id="o"><path id="q" d="M0 0 L5 5"/></g>)"
             R"(<g id="L"><path id="p" d="M0 0 L5 5"/></g></svg>)",
         "[L](p)",
         0,
         {R"(<g xmlns="http://example.com/other" id="o">)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hs::SvgReport report;
        HostDocumentRef doc = read(c.text, &report);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(layersTree(host, doc), c.tree);
        // Checked before its word is read. In the cases with a foreign group the path inside it is
        // named q, so p is always one the host models.
        ASSERT_NE(find(doc, "p"), nullptr);
        EXPECT_EQ(hs::artInfo(host, find(doc, "p")).word, c.word);
        // Reads the text again as a document of its own and checks its second save too.
        const std::string written = save(c.text);
        for (const std::string& part : c.written)
            EXPECT_NE(written.find(part), std::string::npos) << part << " in\n" << written;
        HostDocumentRef again = hs::readSvg(host, written);
        // The saved file has to give the same layers, so a foreign attribute or group must not
        // turn into the host's own on the way.
        EXPECT_EQ(layersTree(host, again), c.tree) << written;
        // If p is missing the tree comparison above has already failed, so the word is simply not
        // compared.
        if (HostArtHandle p = find(again, "p")) {
            EXPECT_EQ(hs::artInfo(host, p).word, c.word) << written;
        }
    }
    hs::SvgReport why;
    // A root that is in another default namespace is refused and not read as an empty drawing.
    EXPECT_EQ(hs::readSvg(host, R"(<svg xmlns="http://example.com/other"><path d="M0 0 L1 1"/></svg>)", &why), nullptr);
    EXPECT_EQ(why.error, "the root element <svg> is in the namespace \"http://example.com/other\", not SVG's");
}

// The namespaces the writer needs are added behind the root's own attributes. A missing size or a
// missing SVG namespace must not be filled in, because that would change how other programs read
// the file.
TEST_F(HostSvgLossless, TheRootKeepsItsSizeAsTheFileHadItWhateverItDeclares) {
    // The order counts here, as the whole tag of the root is compared as one string.
    const std::string declarations = R"( xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape")"
                                     R"( xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd")"
                                     R"( xmlns:hostsim="urn:hostsim")";
    struct Case {
        const char* name;
        std::string root; // its attributes
    } const cases[] = {
        {"no namespace, no size", ""},
        {"no namespace, a size", R"( width="30" height="20")"},
        {"SVG, no size", R"( xmlns="http://www.w3.org/2000/svg")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = save("<svg" + c.root + R"(><path id="p" d="M0 0 L5 5"/></svg>)");
        const size_t root = written.find("<svg");
        ASSERT_NE(root, std::string::npos) << written;
        // Cuts out the first tag from its "<" to its ">" and compares it whole, so an added width,
        // height or xmlns would show.
        EXPECT_EQ(written.substr(root, written.find('>', root) - root + 1), "<svg" + c.root + declarations + ">");
    }
}

// A shape that its element can still express keeps the element and gets new numbers. Otherwise it
// becomes a path, and rules written for the old element name no longer select it, so their effect
// is moved into a style attribute.
TEST_F(HostSvgLossless, AChangedShapeStaysItsElementWhereItCanElseThePathKeepsTheLookTheStyleRulesGaveIt) {
    // A path also falls under path[d], which the original shape did not, hence the opacity:1 that
    // cancels 0.5. The circle takes stroke:blue along from its rule in the list, and the rectangle
    // takes fill:red.
    const std::string sheet = "<style>rect { fill: red }\n/* c */ polygon,\n circle { stroke: blue } "
                              "@media print { g > rect.a:hover{ stroke: red } } path[d] { opacity: 0.5 }</style>";
    // The first rectangle goes from (2, 3) to (6, 8), so its width is 4 and its height 5, and the
    // rx stays. The rectangle turned off its axes has a rule with a child selector and :hover,
    // whose effect cannot be put into a style, so it is named in a warning.
    struct Case {
        const char* what;
        const char* element;
        std::vector<HostPathSegment> changed; // in the host (y up)
        const char* written;                  // the element's start tag as saved
        std::vector<std::string> warnings;
    } const cases[] = {
        {"a rectangle on the axes",
         R"svg(<rect id="p" x="1" y="2" width="3" height="4" rx="0"/>)svg",
         {corner(2, -3), corner(6, -3), corner(6, -8), corner(2, -8)},
         R"svg(<rect id="p" x="2" y="3" width="4" height="5" rx="0" />)svg",
         {}},
        {"a polygon",
         R"svg(<polygon id="p" points="0,0 4,0 4,4"/>)svg",
         {corner(0, 0), corner(5, 0), corner(5, -5)},
         R"svg(<polygon id="p" points="0,0 5,0 5,5" />)svg",
         {}},
        {"a polyline",
         R"svg(<polyline id="p" points="0,0 4,0 4,4" fill="none"/>)svg",
         {corner(1, 0), corner(5, 0), corner(5, -5)},
         R"svg(<polyline id="p" fill="none" points="1,0 5,0 5,5" />)svg",
         {}},
        {"a line",
         R"svg(<line id="p" x1="0" y1="0" x2="4" y2="1"/>)svg",
         {corner(0, 0), corner(4, 0)},
         R"svg(<line id="p" x1="0" y1="0" x2="4" y2="0" />)svg",
         {}},
        {"a circle squared",
         R"svg(<circle id="p" cx="2" cy="2" r="2"/>)svg",
         {corner(0, 0), corner(4, 0), corner(4, -4), corner(0, -4)},
         R"svg(<path id="p" style="stroke:blue;opacity:1" d="M0 0 L4 0 L4 4 L0 4 Z" />)svg",
         {}},
        {"a rectangle turned off its axes",
         R"svg(<rect id="p" x="1" y="2" width="3" height="4"/>)svg",
         {corner(1, -2), corner(4, -3), corner(3, -6), corner(0, -5)},
         R"svg(<path id="p" style="fill:red;opacity:1" d="M1 2 L4 3 L3 6 L0 5 Z" />)svg",
         {"<rect id=\"p\"> is written as a path: the style rule \"g > rect.a:hover { stroke: red }\" may select it "
          "otherwise, and is not kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef doc = read(svg(sheet + c.element));
        HostArtHandle p = find(doc, "p");
        ASSERT_NE(p, nullptr);
        // The closed flag stays that of the original shape: open for the line and the polyline,
        // closed for the others.
        ASSERT_TRUE(hs::setPathSegments(host, p, c.changed, hs::artInfo(host, p).closed));
        hs::SvgReport report;
        const std::string written = hs::writeSvg(host, doc, &report);
        // The whole start tag is compared, so an element that kept its name must not get a style
        // attribute either.
        EXPECT_EQ(startTag(written, "p"), c.written) << written;
        EXPECT_EQ(report.warnings, c.warnings);
        expectSecondSaveSame(written);
    }
}

// A copy starts out with its source's attributes, the id included. Two elements with one id would
// make a reference such as the use element ambiguous, so the copy is written with a number added,
// and the next free one if the file already has that.
TEST_F(HostSvgLossless, ACopyOfArtIsWrittenWithAnIdOfItsOwnDerivedFromItsSources) {
    // The copy is made through the art suite, the way a plug-in makes one.
    const HostAIArtSuite* art = hosttest::acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    ASSERT_NE(art, nullptr);
    // In front and behind differ in which of the two comes first in the file. The source must keep
    // its id in both, so the writer cannot simply give it to the first one it meets.
    struct Case {
        const char* what;
        std::string body;
        int16_t placement; // of the copy, against its source
        std::string copyId;
    } const cases[] = {
        {"in front of its source", R"(<g id="L"><path id="p" d="M0 0 L5 5"/></g><use xlink:href="#p"/>)",
         kHostPlaceAbove, "p-2"},
        {"behind its source", R"(<g id="L"><path id="p" d="M0 0 L5 5"/></g><use xlink:href="#p"/>)", kHostPlaceBelow,
         "p-2"},
        {"where the file gives the next id already",
         R"(<g id="L"><path id="p" d="M0 0 L5 5"/></g><defs><g id="p-2"/></defs>)", kHostPlaceAbove, "p-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef doc = read(svg(c.body));
        HostArtHandle p = find(doc, "p");
        ASSERT_NE(p, nullptr);
        HostArtHandle copy = nullptr;
        // The source is also the reference art for the placement, so the copy lands right next to
        // it.
        ASSERT_EQ(art->duplicateArt(p, c.placement, p, &copy), kHostNoErr);
        // The copy moved, so that the file shows which is which.
        ASSERT_TRUE(hs::setPathSegments(host, copy, {corner(1, -1), corner(7, -7)}, false));
        const std::string written = hs::writeSvg(host, doc);
        // The source is written as it came, with its original data, although a copy of it was
        // changed.
        EXPECT_EQ(startTag(written, "p"), R"(<path id="p" d="M0 0 L5 5" />)") << written;
        EXPECT_EQ(startTag(written, c.copyId), "<path id=\"" + c.copyId + "\" d=\"M1 1 L7 7\" />") << written;
        size_t ps = 0;
        // Counts the exact attribute. The closing quote keeps p-2 out, and stepping on by one
        // after each match keeps the search from finding the same place again.
        for (size_t at = 0; (at = written.find(" id=\"p\"", at)) != std::string::npos; ++at)
            ++ps;
        EXPECT_EQ(ps, 1u) << written;
        expectSecondSaveSame(written);
    }
    // Ids the file repeats itself are its own: they are written as they came.
    const std::string repeated = svg(R"(<path id="q" d="M0 0 L5 5"/><path id="q" d="M1 1 L5 5"/>)");
    // Repeated ids in the file are left alone: nothing says which one is meant, and renaming one
    // would alter a file that nobody changed.
    const std::string written = save(repeated);
    EXPECT_NE(written.find(R"(<path id="q" d="M1 1 L5 5" />)"), std::string::npos) << written;
    EXPECT_EQ(written.find("q-2"), std::string::npos) << written;
}

// Bytes that are not UTF-8 cannot stand in the saved XML, so each is replaced by U+FFFD, written
// as EF BF BD. A warning shows the original byte as the text \xE9, so that the message itself
// remains readable.
TEST_F(HostSvgLossless, AByteThatIsNotUtf8BecomesAReplacementCharacterAndWarningsQuoteItEscaped) {
    // The title's bytes FF FE make two replacement characters but one warning with a count. Its
    // "b" is in a literal of its own because a hex escape takes in every hex digit that follows,
    // and b is one.
    struct Case {
        const char* what;
        std::string body;
        std::string written; // in the saved file
        std::vector<std::string> warnings;
    } const cases[] = {
        {"in an id",
         "<path id=\"p\xE9\" d=\"M0 0 L1 1\"/><path id=\"p\" d=\"M0 0 L1 1\"/>",
         "<path id=\"p\xEF\xBF\xBD\" d=\"M0 0 L1 1\" />",
         {"the byte 0xE9, not UTF-8, in the attribute id of <path id=\"p\\xE9\"> is written as U+FFFD"}},
        {"two in a title",
         "<title>a\xFF\xFE"
         "b</title>",
         "<title>a\xEF\xBF\xBD\xEF\xBF\xBD"
         "b</title>",
         {"the byte 0xFF, not UTF-8, and 1 more in the text of <title> are each written as U+FFFD"}},
        {"in the id of an element the host cannot read",
         "<rect id=\"r\xE9\" width=\"0\" height=\"1\"/>",
         "<rect id=\"r\xEF\xBF\xBD\" width=\"0\" height=\"1\" />",
         {"<rect id=\"r\\xE9\">: a rectangle without area; the element is kept as it came",
          "the byte 0xE9, not UTF-8, in the attribute id of <rect id=\"r\\xE9\"> is written as U+FFFD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hs::SvgReport report;
        // The report is passed on to the save below, so the list holds the reading's warnings
        // first and the writing's after them, as the rectangle without area expects.
        HostDocumentRef doc = read(svg(c.body), &report);
        ASSERT_NE(doc, nullptr);
        const std::string written = hs::writeSvg(host, doc, &report);
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
        EXPECT_EQ(report.warnings, c.warnings);
        // The replacement is itself valid UTF-8, so the second save has nothing to replace and
        // gives the same bytes.
        expectSecondSaveSame(written);
    }
}
