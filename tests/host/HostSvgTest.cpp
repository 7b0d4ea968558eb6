// Documents read from SVG and written back: layers and their order, shapes, state, kept attributes and elements,
// transforms, artboards, what the writer leaves out, and reading and saving errors. Trees are read back through the
// model's inspectors (HostArtTestSupport.h).
#include <dirent.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostSvg.h"
#include "HostTestSupport.h"

using hosttest::acquire;
using hosttest::artTree;
using hosttest::layersTree;
namespace hs = hostsim;

namespace {

// Feeds SVG text to the host's reader and compares the art tree, kept attributes, warnings, errors
// and written bytes with exact expected values. The fixture gives each test a host of its own;
// read() wraps a body in the root element below and leaves the document it opened as the current
// one, on which calls that take only the host, such as currentLayer and artboards, then act.
// Writer tests build a document through the model's helpers or read one first, then save it to
// memory or to a file. Tables of cases share one host within a test, so a refused document is also
// checked to leave no document open.
const std::string kOpen = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
                          "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" "
                          "xmlns:hostsim=\"urn:hostsim\">";

// Plain concatenation: the body has to be well-formed markup already, and it can use the inkscape,
// sodipodi and hostsim prefixes without declaring them because the root above does. An offset in a
// reader's error counts from the start of that root, not from the body.
std::string svg(const std::string& body) {
    return kOpen + body + "</svg>";
}

// The host is declared first because the plug-in and both suites are obtained from it by the
// member initializers that follow, and members are initialized in the order they are declared.
class HostSvg : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Svg");
    const HostAIArtSuite* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    const HostAILayerSuite* layerSuite = acquire<HostAILayerSuite>(host, "AI Layer Suite", 12);

    // Reports a failed read without stopping the test, since a fatal assertion cannot be used in a
    // function that returns a value. After a failure the caller goes on with a null document.
    // Reader warnings go to the report only when one is passed.
    HostDocumentRef read(const std::string& body, hs::SvgReport* report = nullptr) {
        HostDocumentRef doc = hs::readSvg(host, svg(body), report);
        EXPECT_NE(doc, nullptr) << body;
        return doc;
    }
    HostArtHandle find(HostDocumentRef doc, const std::string& id) { return hosttest::findArt(host, doc, id); }
};

// Names that begin with a dot are passed over, which covers the entries for the folder itself and
// its parent. The order is whatever readdir gives, so compare the result with a fixed list only
// when at most one file is expected. A folder that cannot be opened gives an empty list.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

} // namespace

// SVG paints later siblings over earlier ones, while the suites list the topmost first, so the
// order is reversed on reading: C, last in the text, is layer 0 and A is layer 2. The same holds
// for art inside a layer.
TEST_F(HostSvg, LaterLayersAndChildrenComeFirstAsTheSuitesSeeThem) {
    ASSERT_TRUE(art && layerSuite);
    // The returned document is not needed: the layer suite's calls take no document and work on
    // the current one, which is the one just read.
    read(R"svg(<g id="A"/><g id="B"/><g id="C"/>)svg");
    int32_t count = 0;
    ASSERT_EQ(layerSuite->countLayers(&count), kHostNoErr);
    EXPECT_EQ(count, 3);
    HostLayerHandle first = nullptr, last = nullptr;
    ASSERT_EQ(layerSuite->getNthLayer(0, &first), kHostNoErr);
    ASSERT_EQ(layerSuite->getNthLayer(2, &last), kHostNoErr);
    EXPECT_EQ(hs::layerInfo(host, first).title, u"C");
    EXPECT_EQ(hs::layerInfo(host, last).title, u"A");

    // With b painted last, b is the first child, a is its next sibling, and a has no sibling after
    // it.
    HostDocumentRef doc = read(R"svg(<g id="L"><path id="a"/><path id="b"/></g>)svg");
    HostArtHandle group = hs::layerGroupArt(host, hs::layers(host, doc)[0]);
    HostArtHandle a = find(doc, "a"), b = find(doc, "b");
    struct Case {
        const char* what;
        // Points at the function pointer inside the suite's table, so each case names a suite
        // entry and the loop can call the different entries through one signature.
        HostErr (*const* entry)(HostArtHandle, HostArtHandle*);
        HostArtHandle of, expected;
    } const cases[] = {
        {"first child of L", &art->getArtFirstChild, group, b}, {"sibling of b", &art->getArtSibling, b, a},
        {"prior of a", &art->getArtPriorSibling, a, b},         {"parent of a", &art->getArtParent, a, group},
        {"sibling of a", &art->getArtSibling, a, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as an address that is neither null nor art, so the case that expects null passes
        // only if the call really writes null instead of leaving the variable alone.
        HostArtHandle out = reinterpret_cast<HostArtHandle>(&host);
        EXPECT_EQ((*c.entry)(c.of, &out), kHostNoErr);
        EXPECT_EQ(out, c.expected);
    }
}

// Neighbouring shapes directly under the root are gathered into one layer of their own, and a
// layer element between them ends the run. In the first case p1, then L, then p2 with r give three
// layers. A generated title counts named layers too, from the bottom, so the last run is Layer 3
// and not Layer 2.
TEST_F(HostSvg, ReadsLayersRunsGroupsAndKeepsWhatDrawsNothingAside) {
    struct Case {
        // A root group becomes a layer when it has a label, an id or the layer mode, and the label
        // wins over the id for the title. A bare group stays art inside a generated layer. Deeper
        // down, the layer mode makes a sublayer only directly inside a layer: X inside the group G
        // is a plain group.
        const char* body;
        // Topmost first, with layers in brackets, other art bare and children in parentheses. Art
        // without an id shows a letter for its kind. The path with two move-to commands appears as
        // c(p p), a compound of two paths, and an empty body still yields one empty layer.
        const char* tree;
    } const cases[] = {
        {R"svg(<path id="p1"/><g id="L"/><path id="p2"/><rect id="r" width="1" height="1"/>)svg",
         "[Layer 3](r p2) [L] [Layer 1](p1)"},
        {R"svg(<g inkscape:label="Named" id="x"/><g inkscape:groupmode="layer"/>)svg", "[Layer 2] [Named]"},
        {R"svg(<g><path id="a"/></g><g id="L"><g id="G"><g inkscape:groupmode="layer" id="X"/></g></g>)svg",
         "[L](G(X)) [Layer 1](g(a))"},
        {R"svg(<g id="L"><g inkscape:groupmode="layer" inkscape:label="S"><path id="a"/></g>)svg"
         R"svg(<g id="grp"><path id="b"/></g></g>)svg",
         "[L](grp(b) [S](a))"},
        {R"svg(<g id="L"><path id="c" d="M0 0 L1 1 M2 2 L3 3"/><text id="t">x</text><use id="u"/></g>)svg",
         "[L](u t c(p p))"},
        {R"svg(<defs/><metadata/><title>T</title><desc/><style/><sodipodi:namedview/>)svg"
         R"svg(<path id="a"/><desc/><path id="b"/>)svg",
         "[Layer 1](b a)"},
        {R"svg(<path d="L1 1"/><rect width="0" height="1"/>)svg", "[Layer 1](f f)"}, // kept as foreign art
        {"", "[Layer 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        HostDocumentRef doc = read(c.body);
        EXPECT_EQ(layersTree(host, doc), c.tree);
        // After a read the current layer is the topmost one, whatever number or title it has.
        EXPECT_EQ(hs::currentLayer(host), hs::layers(host, doc)[0]);
    }
}

// What draws nothing is written ahead of the layers even though it stood between a and b, and it
// does not split them: both paths come back in one generated layer. Namespace declarations the
// root lacks are added after its own attributes, and the one it has is not repeated.
TEST_F(HostSvg, RootAttributesAndChildrenThatDrawNothingAreWrittenBackFirstAsTheyCame) {
    // A whole document instead of a body for read(), because the root's own attributes are part of
    // what is tested.
    const std::string text =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="5" data-a="1">)svg"
        R"svg(<path id="a"/><defs><g id="d"><path d="M0 0"/></g></defs><title>T &amp; U</title>)svg"
        R"svg(<x:y xmlns:x="urn:x" x:z="1"/><path id="b"/></svg>)svg";
    HostDocumentRef doc = hs::readSvg(host, text);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(layersTree(host, doc), "[Layer 1](b a)") << "what draws nothing is no art";
    // The comparison covers every byte, so indentation, the space before a self-closing end and
    // the ampersand escaped again all count as output format. No height or viewBox is added to a
    // root that came with only a width.
    EXPECT_EQ(hs::writeSvg(host, doc), "<?xml version=\"1.0\"?>\n"
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" data-a=\"1\" "
                                       "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
                                       "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" "
                                       "xmlns:hostsim=\"urn:hostsim\">\n"
                                       "  <defs>\n"
                                       "    <g id=\"d\">\n"
                                       "      <path d=\"M0 0\" />\n"
                                       "    </g>\n"
                                       "  </defs>\n"
                                       "  <title>T &amp; U</title>\n"
                                       "  <x:y xmlns:x=\"urn:x\" x:z=\"1\" />\n"
                                       "  <g inkscape:groupmode=\"layer\" inkscape:label=\"Layer 1\">\n"
                                       "    <path id=\"a\" />\n"
                                       "    <path id=\"b\" />\n"
                                       "  </g>\n"
                                       "</svg>\n");
}

// SVG's y grows downward and the host's v upward, so v is minus y: the rectangle at (1, 2) starts
// at (1, -2). Circles and ellipses start at their rightmost point, so centre 5 and radius 2 give h
// 7. A rounded rectangle has two anchors for each corner and starts at x plus the radius, here 0 +
// 1.
TEST_F(HostSvg, ShapesBecomePathsInUserSpaceFlipped) {
    struct Case {
        // The number forms matter as well as the shapes: 2px is read as 2, 1e1 as 10, and in the
        // polygon's list the minus sign alone separates 2 from -0.5.
        const char* element;
        size_t anchors;
        bool closed;
        float h, v; // the first anchor
    } const cases[] = {
        {R"svg(<rect x="1" y="2" width="3" height="4"/>)svg", 4, true, 1, -2},
        {R"svg(<rect x="0" y="0" width="10" height="4" rx="1"/>)svg", 8, true, 1, 0},
        {R"svg(<circle cx="5" cy="5" r="2"/>)svg", 4, true, 7, -5},
        {R"svg(<ellipse cx="5" cy="5" rx="2" ry="1"/>)svg", 4, true, 7, -5},
        {R"svg(<line x1="1" y1="1" x2="2px" y2="3"/>)svg", 2, false, 1, -1},
        {R"svg(<polyline points="0,0 1,1 2,0"/>)svg", 3, false, 0, 0},
        {R"svg(<polygon points="0 0 1 1 2-0.5"/>)svg", 3, true, 0, 0},
        {R"svg(<path d="M1e1 5 l1 1"/>)svg", 2, false, 10, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        HostDocumentRef doc = read(c.element);
        hs::ArtInfo group = hs::artInfo(host, hs::layerGroupArt(host, hs::layers(host, doc)[0]));
        // Fatal, because the next line takes the first child; the check on the segment count
        // guards the reads of the first anchor in the same way.
        ASSERT_EQ(group.children.size(), 1u);
        hs::ArtInfo path = hs::artInfo(host, group.children[0]);
        EXPECT_EQ(path.type, kHostPathArt);
        ASSERT_EQ(path.segments.size(), c.anchors);
        EXPECT_EQ(path.closed, c.closed);
        // Exact comparison is fine here: the expected values are small whole numbers that a float
        // holds exactly, and a minus zero left by the flip would still equal zero.
        EXPECT_EQ(path.segments[0].p.h, c.h);
        EXPECT_EQ(path.segments[0].p.v, c.v);
        EXPECT_TRUE(path.attributes.empty()) << "geometry attributes are not kept";
    }
    // A negative radius, a height that is no number, a lone coordinate and a line-to with one
    // number: four elements, four warnings. The document is still opened, since read() expects
    // one, so a bad shape does not fail the whole read.
    hs::SvgReport report;
    read(R"svg(<circle r="-1"/><rect width="1" height="z"/><polyline points="1"/><path d="M0 0 L1"/>)svg", &report);
    EXPECT_EQ(report.warnings.size(), 4u);
}

// Display, the insensitive flag, hostsim:word and hostsim:clip are taken out of the kept
// attributes because they now live in the art's state. A style is kept whole, even when the
// display it holds has been used, so the two must not be expected to shrink together.
TEST_F(HostSvg, StateAttributesBecomeBitsAndTheRestIsKeptInOrder) {
    HostDocumentRef doc = read(R"svg(
        <g id="L" style="display:none;opacity:0.5" sodipodi:insensitive="true" hostsim:word="0x4">
          <path id="p" fill="red" display="none" style="stroke:blue; display : none" data-x="1" d="M0 0"/>
          <path id="q" style="display:none" display="inline" sodipodi:insensitive="true" hostsim:word="0x1008"/>
          <g id="c" hostsim:clip="true" transform="translate(1)" clip-path="url(#k)"/>
          <path id="v" display="none" style="display:inline"/>
        </g>)svg");
    HostLayerHandle layer = hs::layers(host, doc)[0];
    // The style's display hides the layer and the insensitive flag locks it, while hostsim:word on
    // the same element goes to the word of the layer's group art.
    hs::LayerInfo l = hs::layerInfo(host, layer);
    EXPECT_FALSE(l.visible);
    EXPECT_FALSE(l.editable);
    hs::ArtInfo group = hs::artInfo(host, l.groupArt);
    EXPECT_EQ(group.word, kHostArtHidden) << "the group art's own word, apart from the layer's flags";
    EXPECT_EQ(group.attributes, (hs::ArtAttributes{{"id", "L"}, {"style", "display:none;opacity:0.5"}}));

    struct Case {
        const char* id;
        // The bits from display and the insensitive flag are combined with those from
        // hostsim:word, as q shows. When the display attribute and the style disagree, the style
        // wins: q is hidden by its style despite inline in the attribute, and v is shown by its
        // style despite none.
        int32_t word;
        // Compared in order, so the kept attributes have to follow the source even where a state
        // attribute or the path data was taken out between them.
        hs::ArtAttributes kept;
        bool clipped;
    } const cases[] = {
        {"p",
         kHostArtHidden,
         {{"id", "p"}, {"fill", "red"}, {"style", "stroke:blue; display : none"}, {"data-x", "1"}},
         false},
        {"q", kHostArtHidden | kHostArtLocked | 0x1008, {{"id", "q"}, {"style", "display:none"}}, false},
        {"c", 0, {{"id", "c"}, {"transform", "translate(1)"}, {"clip-path", "url(#k)"}}, true},
        {"v", 0, {{"id", "v"}, {"style", "display:inline"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hs::ArtInfo info = hs::artInfo(host, find(doc, c.id));
        EXPECT_EQ(info.word, c.word);
        EXPECT_EQ(info.attributes, c.kept);
        EXPECT_EQ(info.clipped, c.clipped);
    }
}

// Points pass through the transforms from the innermost outward and are flipped last. Each element
// also keeps its transform as an attribute, although the path's points already hold the combined
// result, so a change to one side must keep the other in step.
TEST_F(HostSvg, PointsGoThroughEveryTransformAndEachElementKeepsItsOwn) {
    HostDocumentRef doc = read(R"svg(
        <g id="L" transform="translate(100 0)">
          <g id="R" transform="rotate(90 10 10)">
            <path id="p" transform="scale(2)" d="M10 0"/>
            <text id="t" transform="scale(3)">x</text>
          </g>
          <image id="i" width="1" height="1"/>
        </g>)svg");
    // (10, 0) scaled to (20, 0), turned a quarter about (10, 10) to (20, 20), moved to (120, 20): host (120, -20).
    hs::ArtInfo p = hs::artInfo(host, find(doc, "p"));
    ASSERT_EQ(p.segments.size(), 1u);
    // A tolerance is needed because a quarter turn worked out through sine and cosine need not
    // land on whole numbers.
    EXPECT_NEAR(p.segments[0].p.h, 120.0f, 1e-4);
    EXPECT_NEAR(p.segments[0].p.v, -20.0f, 1e-4);
    EXPECT_EQ(p.attributes, (hs::ArtAttributes{{"id", "p"}, {"transform", "scale(2)"}}));
    hs::ArtInfo t = hs::artInfo(host, find(doc, "t"));
    EXPECT_EQ(t.type, kHostForeignArt);
    // Foreign art holds the element's own markup only. The rotation and translation of the groups
    // around it are not folded in, and the root's namespace declarations are not copied onto it.
    EXPECT_EQ(t.xml, R"svg(<text id="t" transform="scale(3)">x</text>)svg");
    EXPECT_EQ(hs::artInfo(host, find(doc, "i")).xml, R"svg(<image id="i" width="1" height="1"/>)svg");
    EXPECT_EQ(hs::artInfo(host, find(doc, "R")).attributes,
              (hs::ArtAttributes{{"id", "R"}, {"transform", "rotate(90 10 10)"}}));
    // The layer element is itself the layer's group art: R sits directly under it with no extra
    // group between, which is why the next check finds L's id and transform on R's parent.
    EXPECT_EQ(hs::layerInfo(host, hs::layers(host, doc)[0]).groupArt, hs::artInfo(host, find(doc, "R")).parent);
    EXPECT_EQ(hs::artInfo(host, hs::artInfo(host, find(doc, "R")).parent).attributes,
              (hs::ArtAttributes{{"id", "L"}, {"transform", "translate(100 0)"}}));
}

// For the viewBox 10 20 300 400 the edges are left 10, top -20, right 10 + 300 = 310 and bottom
// -(20 + 400) = -420, and the width and height are ignored. An unreadable viewBox falls back to
// the size. One length in an unsupported unit drops both: 30mm beside a plain 40 gives the 612 by
// 792 page.
TEST_F(HostSvg, ArtboardZeroIsTheViewBoxElseTheSizeElseALetterPage) {
    struct Case {
        // A complete document, root included. None of these roots declares the SVG namespace, and
        // they are read all the same.
        const char* root;
        HostRealRect expected;
    } const cases[] = {
        {R"svg(<svg viewBox="10 20 300 400" width="1" height="2"/>)svg", {10, -20, 310, -420}},
        {R"svg(<svg viewBox="bad" width="30px" height="40"/>)svg", {0, 0, 30, -40}},
        {R"svg(<svg width="30mm" height="40"/>)svg", {0, 0, 612, -792}},
        {R"svg(<svg/>)svg", {0, 0, 612, -792}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        ASSERT_NE(hs::readSvg(host, c.root), nullptr);
        std::vector<hs::ArtboardInfo> boards = hs::artboards(host);
        // Fatal because the first board is read next. The cases do not close their documents, so
        // this also shows that the boards asked for belong to the document just read.
        ASSERT_EQ(boards.size(), 1u);
        EXPECT_EQ(boards[0].rect.left, c.expected.left);
        EXPECT_EQ(boards[0].rect.top, c.expected.top);
        EXPECT_EQ(boards[0].rect.right, c.expected.right);
        EXPECT_EQ(boards[0].rect.bottom, c.expected.bottom);
        EXPECT_EQ(hs::activeArtboard(host), 0);
    }
}

// Builds one layer holding art of many kinds and saves it. What the reader can make again is
// written, and the other kinds are dropped with a warning each, so reading the result never meets
// an element the writer invented for them.
TEST_F(HostSvg, WritesLayersAndStateAndLeavesOutWhatItCannotReadBack) {
    // A new document already has a layer, which currentLayer returns and which is written below
    // with the title Layer 1.
    HostDocumentRef doc = host.openDocument();
    // The bottom edge lies at -50 because v grows upward; it comes out as a height of 50 and the
    // viewBox 0 0 100 50.
    hs::addArtboard(host, HostRealRect{0, 0, 100, -50});
    HostLayerHandle top = hs::currentLayer(host);
    HostArtHandle group = hs::layerGroupArt(host, top);
    hs::setLayerVisible(host, top, false);
    hs::setLayerEditable(host, top, false);
    HostArtHandle path = hs::addPathData(host, group, "M0 0 C0 10 10 10 10 0 Z");
    // The hidden and locked bits are written as display and the insensitive flag, the two
    // selection bits are not written at all, and what remains, 0x1000, goes into hostsim:word.
    hs::setArtWord(host, path, kHostArtSelected | kHostArtFullySelected | kHostArtHidden | kHostArtLocked | 0x1000);
    hs::setArtAttributes(host, path, {{"id", "p"}, {"fill", "none"}});
    HostArtHandle clip = hs::addGroup(host, group, true);
    // A path without segments is written without path data, as the empty path inside the clip
    // group below.
    hs::addPath(host, clip, {}, false);
    hs::addRectArt(host, group, kHostPlacedArt, HostRealRect{0, 1, 1, 0});
    hs::addMesh(host, group);
    hs::addPluginGroup(host, group);
    hs::addSymbolInstance(host, group, hs::addSymbol(host, doc), HostRealMatrix{1, 0, 0, 1, 0, 0});
    hs::addForeignArt(host, group, "<text>x</text>");
    // Each piece added goes below the earlier ones, and the file is written from the bottom up.
    // The sublayer, added last, is therefore written first and the path, added first, comes last.
    // The warnings follow the same order, from the symbol instance back to the placed art.
    hs::setLayerTitle(host, hs::addSublayer(host, top), u"Sub");

    hs::SvgReport report;
    EXPECT_EQ(hs::writeSvg(host, doc, &report),
              "<?xml version=\"1.0\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 50\" "
              "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
              "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" "
              "xmlns:hostsim=\"urn:hostsim\">\n"
              "  <g inkscape:groupmode=\"layer\" inkscape:label=\"Layer 1\" display=\"none\" "
              "sodipodi:insensitive=\"true\">\n"
              "    <g inkscape:groupmode=\"layer\" inkscape:label=\"Sub\" />\n"
              "    <text>x</text>\n"
              "    <g hostsim:clip=\"true\">\n"
              "      <path />\n"
              "    </g>\n"
              "    <path id=\"p\" fill=\"none\" display=\"none\" sodipodi:insensitive=\"true\" hostsim:word=\"0x1000\" "
              "d=\"M0 0 C0 10 10 10 10 0 Z\" />\n"
              "  </g>\n"
              "</svg>\n");
    EXPECT_EQ(report.warnings, (std::vector<std::string>{
                                   "a symbol instance is left out: the SVG reader cannot make it",
                                   "a plug-in group is left out: the SVG reader cannot make it",
                                   "a mesh is left out: the SVG reader cannot make it",
                                   "placed art is left out: the SVG reader cannot make it",
                               }));
    // On a layer element display speaks for the layer, so the group art's own hidden bit needs
    // hostsim:word to survive. The selected bit is dropped again, leaving 0x4.
    hs::setArtWord(host, group, kHostArtHidden | kHostArtSelected);
    EXPECT_NE(hs::writeSvg(host, doc).find("inkscape:label=\"Layer 1\" display=\"none\" sodipodi:insensitive=\"true\" "
                                           "hostsim:word=\"0x4\""),
              std::string::npos)
        << "a layer's group art says its own hidden bit in the host's namespace";
}

// The offset in the mismatched tags case is where the closing name begins: five characters for the
// start tag and two for the opening of the end tag make 7. A wrong root element is reported by
// name and without an offset.
TEST_F(HostSvg, ReadingFailsOnWhatIsNoSvgDocumentWithoutOpeningOne) {
    struct Case {
        std::string text;
        std::string error;
    } const cases[] = {
        {"<svg", "Error parsing start element tag at offset 3"},
        {"<html/>", "the root element is <html>, not <svg>"},
        {"", "No document element found at offset 0"},
        {"<svg></svgx>", "Start-end tags mismatch at offset 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        hs::SvgReport report;
        EXPECT_EQ(hs::readSvg(host, c.text, &report), nullptr);
        EXPECT_EQ(report.error, c.error);
        // No case opens a document in this host, so the count has to stay zero through the whole
        // loop.
        EXPECT_EQ(host.documentCount(), 0);
    }
    hs::SvgReport report;
    // A file that cannot be opened is reported in the system's own words, with no prefix of the
    // reader's.
    EXPECT_EQ(hs::readSvgFile(host, "/nonexistent/x.svg", &report), nullptr);
    EXPECT_EQ(report.error, "No such file or directory");
}

// The text in UTF-16, little-endian, with a byte order mark; `utf8` holds ASCII only.
std::string utf16(const std::string& utf8) {
    // The mark FF FE announces the low byte first, so the loop appends each character and then a
    // zero byte: A becomes 41 00.
    std::string out = "\xFF\xFE";
    for (char c : utf8) {
        out += c;
        out += '\0';
    }
    return out;
}

// Covers bad bytes and syntax, undeclared and external entities, encodings that contradict the
// bytes, and names that break the namespace rules. Errors found at a place carry an offset; the
// others are whole sentences of their own.
TEST_F(HostSvg, WhatIsNotWellFormedXmlIsRefusedInOneLine) {
    const std::string ns = R"(<svg xmlns="http://www.w3.org/2000/svg">)";
    // Names an external subset that the host does not read. XML does not oblige a parser that
    // skips such a subset to reject an unknown entity, so the cases using this string check that
    // the reader refuses it itself.
    const std::string dtd = R"(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "svg11.dtd">)";
    // The literal with FF before acity is split in two because a hexadecimal escape takes every
    // hex digit that follows, and a and c are hex digits.
    struct Case {
        const char* what;
        // In the case with two UTF-16 marks the helper widens the three UTF-8 mark bytes to six,
        // at positions 2 to 7 after its own mark; replace(2, 6) then swaps those six for a second
        // FF FE.
        std::string text;
        // The first occurrence in the text is used, so the marker has to be unique up to that
        // point. For two document types it includes the root that follows, since the first
        // declaration is not followed by the root.
        std::string at;     // where the parser stops, as the text that begins there; empty: the error says all
        std::string reason; // after the offset, or the whole error
    } const cases[] = {
        {"a byte that is not UTF-8 in an attribute's name",
         ns + "<path op\xFF"
              "acity=\"1\" d=\"M0 0 L1 1\"/></svg>",
         "\xFF"
         "acity",
         "invalid token"},
        {"a byte that is not UTF-8 in an element's name", ns + "<fo\xFFo/></svg>", "\xFFo/>", "invalid token"},
        {"a character names may not hold", ns + "<path op\u00D7acity=\"1\" d=\"M0 0 L1 1\"/></svg>", "\u00D7acity",
         "invalid token"},
        {"a document type whose name is no name", "<!DOCTYPE 1svg>" + ns + "</svg>", "1svg", "syntax error"},
        {"two document types", "<!DOCTYPE svg><!DOCTYPE svg>" + ns + "</svg>", "<!DOCTYPE svg>" + ns, "syntax error"},
        {"a raw & in an attribute", ns + "<path id=\"a&b\" d=\"M0 0 L1 1\"/></svg>", "\" d=", "invalid token"},
        {"a raw < in an attribute", ns + "<path id=\"a<b\" d=\"M0 0 L1 1\"/></svg>", "<b\"", "invalid token"},
        {"a raw control character in an attribute", ns + "<path d=\"M0 0\x01L1 1\"/></svg>", "\x01L1", "invalid token"},
        {"a control character by reference", ns + "<desc>a&#1;b</desc></svg>", "&#1;",
         "reference to invalid character number"},
        {"an entity declared nowhere", ns + "<desc>&nope;</desc></svg>", "",
         "the entity &nope; is not declared; the file is refused"},
        {"an entity declared nowhere, in an attribute", ns + "<path id=\"&nope;\" d=\"M0 0 L1 1\"/></svg>", "",
         "the entity &nope; is not declared; the file is refused"},
        {"an entity declared nowhere the host reads", dtd + ns + "<desc>&nbsp;</desc></svg>", "",
         "the entity &nbsp; is not declared; the file is refused"},
        {"an entity declared nowhere the host reads, in an attribute",
         dtd + ns + "<path id=\"&nbsp;\" d=\"M0 0 L1 1\"/></svg>", "",
         "the entity &nbsp; is not declared; the file is refused"},
        {"an XML declaration inside the root", ns + "<?xml version=\"1.0\"?></svg>", "<?xml",
         "XML or text declaration not at start of entity"},
        {"a second byte order mark", "\xEF\xBB\xBF\xEF\xBB\xBF" + ns + "</svg>", "",
         "the file starts with two byte order marks"},
        {"a second byte order mark in UTF-16", utf16("\xEF\xBB\xBF" + ns + "</svg>").replace(2, 6, "\xFF\xFE"), "",
         "the file starts with two byte order marks"},
        {"UTF-16 declared, bytes written", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + ns + "</svg>", "",
         "the file declares the encoding \"UTF-16\" but is not written in it"},
        {"UTF-16 written, another encoding declared",
         utf16("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + ns + "</svg>"), "",
         "the file is written in UTF-16 but declares the encoding \"UTF-8\""},
        {"a < through an entity in an attribute",
         "<!DOCTYPE svg [<!ENTITY lt2 \"&#60;\">]>" + ns + "<path id=\"&lt2;\" d=\"M0 0 L1 1\"/></svg>", "<path id",
         "invalid token"},
        {"an external parameter entity", "<!DOCTYPE svg [<!ENTITY % ext SYSTEM \"ext.dtd\"> %ext;]>" + ns + "</svg>",
         "", "the external entity %ext; is not read; the file is refused"},
        // SVG is XML with namespaces: a name has at most one colon, with something on each side.
        {"an attribute's name with two colons", ns + "<path a:b:c=\"1\" d=\"M0 0 L1 1\"/></svg>", "<path a:b",
         "the name \"a:b:c\" is no prefix and local name"},
        {"a namespace declared under a name with two colons",
         R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:a:b="urn:x"></svg>)", "<svg",
         "the name \"xmlns:a:b\" is no prefix and local name"},
        {"an element's name starting with a colon", ns + "<:p/></svg>", "<:p",
         "the name \":p\" is no prefix and local name"},
        {"a parameter entity declared nowhere", "<!DOCTYPE svg [%p;]>" + ns + "</svg>", "",
         "the entity %p; is not declared; the file is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hs::SvgReport report;
        EXPECT_EQ(hs::readSvg(host, c.text, &report), nullptr);
        // The offset is computed from the marker instead of being written by hand. For the
        // document type named 1svg the marker starts after ten characters, giving offset 10. An
        // empty marker needs its own branch because searching for an empty string finds position
        // 0.
        const std::string expected =
            c.at.empty() ? c.reason
                         : "not well-formed XML at offset " + std::to_string(c.text.find(c.at)) + ": " + c.reason;
        EXPECT_EQ(report.error, expected);
        EXPECT_EQ(host.documentCount(), 0);
    }
}

// An XML parser refuses an element carrying an attribute twice, and so does the reader, naming the first one said
// again, however many names the element has.
TEST_F(HostSvg, AnElementCarryingAnAttributeTwiceIsRefused) {
    struct Case {
        const char* what;
        int names;
        int again; // the name said a second time, after all of them
    };
    const Case cases[] = {{"few names", 3, 1}, {"more names than are compared one by one", 40, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string element = "<path id=\"p\" d=\"M0 0 L1 1\"";
        for (int i = 0; i < c.names; ++i)
            element += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
        // Two names are repeated, a1 then a2 in the small case and a27 then a39 in the large one.
        // The error has to name the first repeat in the text, so a reader that reports the last
        // one, or any one, fails.
        element += " a" + std::to_string(c.again) + "=\"again\" a" + std::to_string(c.names - 1) + "=\"later\"/>";
        const std::string text = svg(element);
        hs::SvgReport report;
        EXPECT_EQ(hs::readSvg(host, text, &report), nullptr);
        const std::string prefix =
            "<path id=\"p\"> has the attribute a" + std::to_string(c.again) + " twice, at offset ";
        // Only the wording up to the offset is compared; the number itself is not checked.
        EXPECT_EQ(report.error.substr(0, prefix.size()), prefix);
        EXPECT_EQ(host.documentCount(), 0);
    }
}

// Checks a first save, a save over an existing file and two failing saves. After each the folder
// may list only out.svg, and the file is compared with a save into memory.
TEST_F(HostSvg, SavingWritesBesideTheFileAndRenamesLeavingNothingOnFailure) {
    const vkctest::TempFolder dirFolder;
    std::string dir = dirFolder.dir().string();
    // An empty folder name would turn the paths below into files at the root of the file system,
    // so the test stops here.
    ASSERT_FALSE(dir.empty());
    HostDocumentRef doc = read(R"svg(<g id="L"><path id="a" d="M0 0 L1 1"/></g>)svg");
    std::string file = dir + "/out.svg";
    ASSERT_TRUE(hs::writeSvgFile(host, doc, file));
    EXPECT_EQ(hosttest::fileText(file), hs::writeSvg(host, doc));
    // Changes the document so that the second save differs from the first; otherwise a save that
    // left the old file in place would pass too.
    hs::addPathData(host, hs::layerGroupArt(host, hs::currentLayer(host)), "M5 5");
    ASSERT_TRUE(hs::writeSvgFile(host, doc, file)) << "over an existing file";
    EXPECT_EQ(hosttest::fileText(file), hs::writeSvg(host, doc));
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"out.svg"});

    hs::SvgReport report;
    // The folder to save into does not exist. The error is the writer's prefix followed by the
    // system's words, and the good file beside it stays as it was.
    EXPECT_FALSE(hs::writeSvgFile(host, doc, dir + "/missing/out.svg", &report));
    EXPECT_EQ(report.error, "cannot write: No such file or directory");
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"out.svg"});
    // The address of the host is no document, and the save has to report that instead of using the
    // pointer. The same report is reused, so its error must be replaced and not appended to.
    EXPECT_FALSE(hs::writeSvgFile(host, reinterpret_cast<HostDocumentRef>(&host), file, &report));
    EXPECT_EQ(report.error, "no document to save");
    // The file goes first because rmdir removes only an empty folder.
    std::remove(file.c_str());
    rmdir(dir.c_str());
}

// A file much larger than what the writer hands on at once: every value comes out whole and escaped wherever the
// runs are cut, and the file is the text a save into memory gives.
TEST_F(HostSvg, ALargeDocumentIsWrittenInRunsAsOneText) {
    const vkctest::TempFolder dirFolder;
    std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    HostDocumentRef doc = host.openDocument();
    const HostArtHandle layer = hs::layerGroupArt(host, hs::currentLayer(host));
    constexpr int kPaths = 4000;
    for (int i = 0; i < kPaths; ++i) {
        HostArtHandle path = hs::addPathData(host, layer, "M0 0 L10 0");
        // The value holds the characters that need escaping, and a two-byte letter that a cut
        // between runs could split. Tab and newline must be written as character references,
        // because an XML parser turns raw ones in an attribute into spaces.
        hs::setArtAttributes(host, path, {{"id", "p" + std::to_string(i)}, {"data-v", "a&b<c>\"d\t\u00e9\n"}});
    }
    const std::string file = dir + "/large.svg";
    ASSERT_TRUE(hs::writeSvgFile(host, doc, file));
    const std::string text = hosttest::fileText(file);
    // 4 << 16 is 262144 bytes. At roughly 80 bytes for each of the 4000 paths the file comes to
    // about 320000, so the size really exceeds the limit; fewer paths could drop below it.
    EXPECT_GT(text.size(), size_t(4) << 16);
    EXPECT_EQ(text, hs::writeSvg(host, doc));
    const std::string escaped = "data-v=\"a&amp;b&lt;c&gt;&quot;d&#9;\u00e9&#10;\"";
    size_t found = 0;
    for (size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, at + 1))
        ++found;
    // A value damaged where two runs meet would not match the escaped form and would lower the
    // count below 4000.
    EXPECT_EQ(found, size_t(kPaths));
    EXPECT_NE(text.find("<path id=\"p" + std::to_string(kPaths - 1) + "\""), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
    std::remove(file.c_str());
    rmdir(dir.c_str());
}

// A repeated name keeps its first place and takes its last value: fill red, id p, fill blue is
// written as fill blue, id p. An attribute the writer derives from the art's state replaces a kept
// one of the same name, so a hidden path writes display none where inline was kept.
TEST_F(HostSvg, KeptAttributesAreWrittenOnceEachInThePlaceOfTheirFirstWithTheLastValue) {
    struct Case {
        const char* what;
        hs::ArtAttributes attributes;
        int32_t word;
        const char* opening; // the path's start tag up to its data
    };
    // More names than are compared one by one, one of them again at the end.
    hs::ArtAttributes many;
    std::string manyOpening = "<path";
    for (int i = 0; i < 20; ++i) {
        many.emplace_back("a" + std::to_string(i), std::to_string(i));
        // The expected tag already shows x at a3's first place, while the list gets that value
        // only from the entry added after the loop.
        manyOpening += " a" + std::to_string(i) + "=\"" + (i == 3 ? "x" : std::to_string(i)) + "\"";
    }
    many.emplace_back("a3", "x");
    manyOpening += " d=";
    // The table borrows the characters of manyOpening through c_str, so the string must not be
    // changed after this point.
    const Case cases[] = {
        {"distinct names", {{"id", "p"}, {"fill", "none"}}, 0, R"(<path id="p" fill="none" d=)"},
        {"many names, one twice", many, 0, manyOpening.c_str()},
        {"a name twice", {{"fill", "red"}, {"id", "p"}, {"fill", "blue"}}, 0, R"(<path fill="blue" id="p" d=)"},
        {"two names twice", {{"a", "1"}, {"b", "2"}, {"a", "3"}, {"b", "4"}}, 0, R"(<path a="3" b="4" d=)"},
        {"the state's own name",
         {{"display", "inline"}, {"id", "q"}},
         kHostArtHidden,
         R"(<path display="none" id="q" d=)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef doc = host.openDocument();
        HostArtHandle path = hs::addPathData(host, hs::layerGroupArt(host, hs::currentLayer(host)), "M0 0 L10 0");
        hs::setArtAttributes(host, path, c.attributes);
        hs::setArtWord(host, path, c.word);
        const std::string text = hs::writeSvg(host, doc);
        const size_t at = text.find("<path ");
        ASSERT_NE(at, std::string::npos) << text;
        // The path data follows the other attributes, so comparing up to d= covers the whole list,
        // and a repeated name left at the end would show.
        EXPECT_EQ(text.substr(at, std::string(c.opening).size()), c.opening) << text;
        host.closeDocument(doc);
    }
}
