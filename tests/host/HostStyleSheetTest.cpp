// CSS as the host reads it: display declarations in style attributes, the paint and visibility a file's style sheets
// give art, and the display state written back so that a renderer shows what the host holds.
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostSvg.h"
#include "HostTestSupport.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

std::string svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>";
}

class HostStyleSheet : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Css");
    const HostAIArtSuite* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    // What the fill hit test reads.
    const HostAIPathStyleSuite* pathStyles = acquire<HostAIPathStyleSuite>(host, "AI Path Style Suite", 12);

    HostDocumentRef read(const std::string& text) {
        hs::SvgReport report;
        HostDocumentRef doc = hs::readSvg(host, text, &report);
        EXPECT_NE(doc, nullptr) << text << "\n" << report.error;
        return doc;
    }
    bool hidden(HostDocumentRef doc, const char* id) {
        return hs::artInfo(host, hosttest::findArt(host, doc, id)).word & kHostArtHidden;
    }
    // What a save reads back as, and whether a save of that save gives the same bytes.
    std::string saveTwice(HostDocumentRef doc) {
        const std::string once = hs::writeSvg(host, doc);
        HostDocumentRef again = read(once);
        EXPECT_EQ(hs::writeSvg(host, again), once) << "a save of the save differs";
        host.closeDocument(again);
        return once;
    }
};

} // namespace

TEST_F(HostStyleSheet, DisplayInAStyleIsReadAsARendererReadsItAndTheStyleStaysAsWritten) {
    struct Case {
        const char* style;
        bool hidden;
    } const cases[] = {
        {"display:none", true},
        {"display:none !important", true},
        {"display:None", true},
        {"DISPLAY : NONE ! IMPORTANT", true},
        {"font-family:'x;display:none;'", false},
        {"fill:url('#a;display:none')", false},
        {"/*hide*/display:none", true},
        {"/* ; */display:none;fill:red", true},
        {"displ\\61y:none", true},
        {"display:none\\;x", false},
        {"display:none none", false},
        {"display:inline;display:none", true},
        {"display:none !important;display:inline", true},
        {"display:none;display:bogus", true},
        {"display:block flow", false},
        {"display:inherit", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const std::string written = std::string("style=\"") + c.style + "\"";
        HostDocumentRef doc = read(svg("<g id=\"L\"><path id=\"p\" " + written + " d=\"M0 0 L1 1\"/></g>"));
        EXPECT_EQ(hidden(doc, "p"), c.hidden);
        const std::string saved = saveTwice(doc);
        EXPECT_NE(saved.find(written), std::string::npos) << saved;
        EXPECT_EQ(saved.find("display=\""), std::string::npos) << saved;
        host.closeDocument(doc);
    }
}

TEST_F(HostStyleSheet, StyleSheetsGivePaintByTypeClassAndIdWithSpecificityAndImportance) {
    struct Case {
        const char* what;
        const char* sheet;
        const char* element; // attributes of the path "p", inside the layer group "L"
        bool fill, stroke;
    } const cases[] = {
        {"nothing", "", "", true, false},
        {"a class", ".hollow { fill: none }", "class=\"hollow\"", false, false},
        {"a rule outweighs the attribute", ".solid { fill: #0a0 }", "class=\"solid\" fill=\"none\"", true, false},
        {"the style outweighs a rule", ".c { fill: none }", "class=\"c\" style=\"fill:red\"", true, false},
        {"an important rule outweighs the style", ".c { fill: none !important }", "class=\"c\" style=\"fill:red\"",
         false, false},
        {"an important style outweighs an important rule", ".c { fill: none !important }",
         "class=\"c\" style=\"fill:red !important\"", true, false},
        {"an id outweighs a later class", "#p { fill: none } .c { fill: red }", "class=\"c\"", false, false},
        {"a type and class outweigh a later class", "path.c { fill: none } .c { fill: red }", "class=\"c\"", false,
         false},
        {"the later of equals", ".c { fill: none } .c { fill: red }", "class=\"c\"", true, false},
        {"every class of a compound", ".a.b { fill: none }", "class=\"b  a\"", false, false},
        {"a class missing", ".a.b { fill: none }", "class=\"a\"", true, false},
        {"another type", "rect { fill: none }", "", true, false},
        {"the type", "path { stroke: red }", "", true, true},
        {"any element", "* { stroke: red }", "", true, true},
        {"one of a list", "circle, .c { fill: none }", "class=\"c\"", false, false},
        {"inherited from the layer", "#L { fill: none; stroke: blue }", "", false, true},
        {"keywords without case", ".c { FILL: NONE }", "class=\"c\"", false, false},
        {"a rule in a media block is not applied", "@media print { path { fill: none } }", "", true, false},
        {"a combinator is beyond simple selectors", "g > path { fill: none }", "", true, false},
        {"a comment holding a brace", "/* } */ .c { fill: none }", "class=\"c\"", false, false},
        {"a string holding a brace", ".c { font-family: '}' ; fill: none }", "class=\"c\"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef doc = read(svg(std::string("<style>") + c.sheet + "</style><g id=\"L\"><path id=\"p\" " +
                                       c.element + " d=\"M0 0 L1 1\"/></g>"));
        HostArtHandle p = hosttest::findArt(host, doc, "p");
        EXPECT_EQ(bool(art->artHasFill(p)), c.fill);
        EXPECT_EQ(bool(art->artHasStroke(p)), c.stroke);
        HostPathStyle style{9, 9, -1};
        ASSERT_EQ(pathStyles->getPathStyle(p, &style), kHostNoErr);
        EXPECT_EQ(bool(style.fillPaint), c.fill);
        EXPECT_EQ(bool(style.strokePaint), c.stroke);
        host.closeDocument(doc);
    }
    // The stroke width too, which the bounds of what is seen and the transform's line scale read.
    HostDocumentRef doc = read(svg("<style>.w { stroke: red; stroke-width: 4 }</style><g id=\"L\"><path id=\"p\" "
                                   "class=\"w\" stroke-width=\"1\" d=\"M0 0 L1 1\"/></g>"));
    HostPathStyle style{9, 9, -1};
    ASSERT_EQ(pathStyles->getPathStyle(hosttest::findArt(host, doc, "p"), &style), kHostNoErr);
    EXPECT_EQ(style.strokeWidth, 4.0f);
}

TEST_F(HostStyleSheet, StyleElementsAreReadWhereverTheyStand) {
    struct Case {
        const char* what;
        const char* body;
    } const cases[] = {
        {"at the root", "<style>.c{fill:none}</style><g id=\"L\"><path id=\"p\" class=\"c\" d=\"M0 0\"/></g>"},
        {"in a layer", "<g id=\"L\"><style>.c{fill:none}</style><path id=\"p\" class=\"c\" d=\"M0 0\"/></g>"},
        {"after the art", "<g id=\"L\"><path id=\"p\" class=\"c\" d=\"M0 0\"/></g><defs><style>.c{fill:none}</style>"
                          "</defs>"},
        {"as character data", "<style><![CDATA[.c{fill:none}]]></style><g id=\"L\"><path id=\"p\" class=\"c\" "
                              "d=\"M0 0\"/></g>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef doc = read(svg(c.body));
        EXPECT_FALSE(art->artHasFill(hosttest::findArt(host, doc, "p")));
        host.closeDocument(doc);
    }
}

TEST_F(HostStyleSheet, ArtTakesTheVisibilityTheSheetGivesAndComesBackUnchanged) {
    struct Case {
        const char* what;
        const char* sheet;
        const char* element;
        bool hidden;
    } const cases[] = {
        {"a rule hides", ".gone { display: none }", "class=\"gone\"", true},
        {"the style shows", ".gone { display: none }", "class=\"gone\" style=\"display:inline\"", false},
        {"an important rule hides over the style", ".gone { display: none !important }",
         "class=\"gone\" style=\"display:inline\"", true},
        {"a rule shows over the attribute", "path { display: inline }", "display=\"none\"", false},
        {"a rule that is no display", ".gone { display: nowhere }", "class=\"gone\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = svg(std::string("<style>") + c.sheet + "</style><g id=\"L\"><path id=\"p\" " +
                                     c.element + " d=\"M0 0 L1 1\"/></g>");
        HostDocumentRef doc = read(file);
        EXPECT_EQ(hidden(doc, "p"), c.hidden);
        const std::string saved = saveTwice(doc);
        HostDocumentRef back = read(saved);
        EXPECT_EQ(hidden(back, "p"), c.hidden) << saved;
        host.closeDocument(back);
        host.closeDocument(doc);
    }
}

// Whatever said the element's display, the state the host holds at the save is what a renderer reads from it.
TEST_F(HostStyleSheet, TheStateSavedIsTheStateReadBack) {
    struct Case {
        const char* sheet;
        const char* element;
    } const cases[] = {
        {"", ""},
        {"", "style=\"fill:red;display:none\""},
        {"", "style=\"display:inline !important\""},
        {"", "display=\"none\" style=\"display:inline\""},
        {".c { display: none }", "class=\"c\""},
        {".c { display: inline }", "class=\"c\""},
        {".c { display: none !important }", "class=\"c\" style=\"display:inline\""},
        {".c { display: inline !important }", "class=\"c\""},
        {"#L { display: none }", ""},
    };
    for (const Case& c : cases)
        for (bool hide : {false, true}) {
            SCOPED_TRACE(std::string(c.sheet) + " | " + c.element + (hide ? " | hidden" : " | shown"));
            HostDocumentRef doc = read(svg(std::string("<style>") + c.sheet + "</style><g id=\"L\"><path id=\"p\" " +
                                           c.element + " d=\"M0 0 L1 1\"/></g>"));
            HostArtHandle p = hosttest::findArt(host, doc, "p");
            const int32_t word = hs::artInfo(host, p).word;
            hs::setArtWord(host, p, hide ? word | kHostArtHidden : word & ~kHostArtHidden);
            HostLayerHandle layer = hs::layers(host, doc)[0];
            hs::setLayerVisible(host, layer, !hide);
            const std::string saved = saveTwice(doc);
            HostDocumentRef back = read(saved);
            EXPECT_EQ(hidden(back, "p"), hide) << saved;
            EXPECT_EQ(hs::layerInfo(host, hs::layers(host, back)[0]).visible, !hide) << saved;
            host.closeDocument(back);
            host.closeDocument(doc);
        }
}

// A rectangle turned off its axes is written as a path: the rules that selected it, or that select it and its
// neighbours now, must not change how any of them looks.
TEST_F(HostStyleSheet, AShapeWrittenAsAPathAndItsNeighboursKeepTheLookTheSheetGaveThem) {
    struct Case {
        const char* sheet;
        bool inLayer;     // the <style> inside the layer, else before it
        const char* rect; // the rectangle's further attributes
        const char* r;    // its start tag as saved
        const char* n;    // its neighbour's
        std::vector<std::string> warnings;
    } const cases[] = {
        {"rect { fill: url(#g) } path { fill: #f00 }",
         false,
         "",
         R"t(<path id="r" style="fill:url(#g)" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"rect { fill: blue }", true, "", R"t(<path id="r" style="fill:blue" d=)t", R"t(<path id="n" d=)t", {}},
        {"path:first-of-type { fill: green }",
         false,
         "",
         R"t(<path id="r" style="fill:unset" d=)t",
         R"t(<path id="n" style="fill:green" d=)t",
         {}},
        {"rect[width=\"100\"] { fill: blue }",
         false,
         "",
         R"t(<path id="r" style="fill:blue" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"g > rect:first-child { fill: blue }",
         false,
         "",
         R"t(<path id="r" style="fill:blue" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"rect + path { stroke: red }",
         false,
         "",
         R"t(<path id="r" d=)t",
         R"t(<path id="n" style="stroke:red" d=)t",
         {}},
        {":not(rect) { stroke: blue }",
         false,
         "",
         R"t(<path id="r" style="stroke:unset" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"path { fill: #f00 !important } rect { fill: blue }",
         false,
         "",
         R"t(<path id="r" style="fill:blue !important" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"rect { fill: blue }",
         false,
         R"t( style="fill:red")t",
         R"t(<path id="r" style="fill:red" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"rect { fill: blue }",
         false,
         R"t( class="c" fill="red")t",
         R"t(<path id="r" class="c" fill="red" style="fill:blue" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"rect:hover { fill: blue }",
         false,
         "",
         R"t(<path id="r" d=)t",
         R"t(<path id="n" d=)t",
         {"<rect id=\"r\"> is written as a path: the style rule \"rect:hover { fill: blue }\" may select it "
          "otherwise, and is not kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + (c.inLayer ? " in the layer" : ""));
        const std::string style = std::string("<style>") + c.sheet + "</style>";
        HostDocumentRef doc =
            read(svg((c.inLayer ? "" : style) + "<g id=\"L\">" + (c.inLayer ? style : "") + "<rect id=\"r\"" + c.rect +
                     " width=\"100\" height=\"10\"/><path id=\"n\" d=\"M0 20 L5 25\"/></g>"));
        HostArtHandle r = hosttest::findArt(host, doc, "r");
        const std::vector<HostPathSegment> turned{{{1, -2}, {1, -2}, {1, -2}, 1},
                                                  {{4, -3}, {4, -3}, {4, -3}, 1},
                                                  {{3, -6}, {3, -6}, {3, -6}, 1},
                                                  {{0, -5}, {0, -5}, {0, -5}, 1}};
        ASSERT_TRUE(hs::setPathSegments(host, r, turned, true));
        hs::SvgReport report;
        const std::string saved = hs::writeSvg(host, doc, &report);
        auto startOf = [&](const char* id) {
            const size_t at = saved.find(std::string("<path id=\"") + id + "\"");
            return at == std::string::npos ? std::string() : saved.substr(at, saved.find(" d=", at) + 3 - at);
        };
        EXPECT_EQ(startOf("r"), c.r) << saved;
        EXPECT_EQ(startOf("n"), c.n) << saved;
        EXPECT_EQ(report.warnings, c.warnings);
        HostDocumentRef again = read(saved);
        EXPECT_EQ(hs::writeSvg(host, again), saved) << "a save of the save differs";
        host.closeDocument(again);
        host.closeDocument(doc);
    }
}
