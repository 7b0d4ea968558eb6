// CSS as the host reads it: display declarations in style attributes, the paint and visibility a file's style sheets
// give art, and the display state written back so that a renderer shows what the host holds.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostRenderSupport.h"
#include "HostStyleSheets.h"
#include "HostSvg.h"
#include "HostTestSupport.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

std::string svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>";
}

// Runs `body` in a child process the kernel stops after `seconds`, so that what would hang or exhaust the stack fails
// the test instead of the run: empty when `body` ended and answered true, else what happened.
std::string endsWithin(unsigned seconds, const std::function<bool()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return "no child process";
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "" : "its checks failed";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return "it did not end within " + std::to_string(seconds) + " s";
    return "it was ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// The rectangle of `svg(...)` bodies below, 100 by 10 at the origin, turned so that it is written as a path.
const std::vector<HostPathSegment> kTurned{{{1, -2}, {1, -2}, {1, -2}, 1},
                                           {{4, -3}, {4, -3}, {4, -3}, 1},
                                           {{3, -6}, {3, -6}, {3, -6}, 1},
                                           {{0, -5}, {0, -5}, {0, -5}, 1}};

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
    // The text with its rectangle "r" turned, as saved (empty when it does not open or the turn is refused); a save
    // of the save must give the same bytes.
    std::string savedTurned(const std::string& text, hs::SvgReport* report) {
        HostDocumentRef doc = hs::readSvg(host, text, report);
        if (!doc || !hs::setPathSegments(host, hosttest::findArt(host, doc, "r"), kTurned, true))
            return {};
        const std::string saved = hs::writeSvg(host, doc, report);
        host.closeDocument(doc);
        return saved;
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
        {"a backslash before a line break drops the rule", "path \\\n, .c { fill: none }", "class=\"c\"", true, false},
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
         R"t(<path id="r" style="fill:inherit" d=)t",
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
         R"t(<path id="r" style="stroke:inherit" d=)t",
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
        // CSS sets the numbers of an+b no bound.
        {"rect:nth-child(1000000n+1) { fill: blue }",
         false,
         "",
         R"t(<path id="r" style="fill:blue" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"path:nth-child(2n-100000000000000000000000000001) { stroke: red }",
         false,
         "",
         R"t(<path id="r" style="stroke:inherit" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"rect:nth-last-of-type(-99999999999999999999999999999999999999999999n+1) { fill: blue }",
         false,
         "",
         R"t(<path id="r" style="fill:blue" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        // Past 36 digits a number holds as 10^36, far past any position: -n+b still reaches the first child.
        {"rect:nth-child(-n+1000000000000000000000000000000000000000000) { fill: blue }",
         false,
         "",
         R"t(<path id="r" style="fill:blue" d=)t",
         R"t(<path id="n" d=)t",
         {}},
        {"rect:nth-child(2x+1) { fill: blue }",
         false,
         "",
         R"t(<path id="r" d=)t",
         R"t(<path id="n" d=)t",
         {"the style rule \"rect:nth-child(2x+1) { fill: blue }\" has a selector that is not valid CSS; renderers "
          "drop it, and so does hostsim"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + (c.inLayer ? " in the layer" : ""));
        const std::string style = std::string("<style>") + c.sheet + "</style>";
        HostDocumentRef doc =
            read(svg((c.inLayer ? "" : style) + "<g id=\"L\">" + (c.inLayer ? style : "") + "<rect id=\"r\"" + c.rect +
                     " width=\"100\" height=\"10\"/><path id=\"n\" d=\"M0 20 L5 25\"/></g>"));
        HostArtHandle r = hosttest::findArt(host, doc, "r");
        ASSERT_TRUE(hs::setPathSegments(host, r, kTurned, true));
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

// The tokenizer reads a backslash as CSS's syntax does: before a line break it is no escape but a character of its
// own, which ends an identifier and is passed over; at the end of the text it stands for U+FFFD. Every case must end.
TEST_F(HostStyleSheet, EscapesBeforeALineBreakOrAtTheEndReadAsCssSays) {
    struct Case {
        const char* text;
        const char* identifier; // read at the start
        size_t end;             // where that reading stops
        std::vector<std::string> identifiers;
    } const cases[] = {
        {"circle \\\n", "circle", 6, {"circle"}},
        {"a\\\nb", "a", 1, {"a", "b"}},
        {"a\\\r\nb", "a", 1, {"a", "b"}},
        {"a\\\fb", "a", 1, {"a", "b"}},
        {"\\\n", "", 0, {}},
        {"a\\", "a\xEF\xBF\xBD", 2, {"a\xEF\xBF\xBD"}},
        {"\\", "\xEF\xBF\xBD", 1, {"\xEF\xBF\xBD"}},
        {"\\41 b", "Ab", 5, {"Ab"}},
        {"\\41\r\nb c", "Ab", 6, {"Ab", "c"}},
        {"\\0", "\xEF\xBF\xBD", 2, {"\xEF\xBF\xBD"}},
        {"x\\;y .c #i :hover", "x;y", 4, {"x;y"}},
        {"'rect' path\\", "", 0, {"path\xEF\xBF\xBD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(endsWithin(10,
                             [&] {
                                 size_t at = 0;
                                 return hs::cssIdentifierAt(c.text, &at) == c.identifier && at == c.end &&
                                        hs::cssIdentifiers(c.text) == c.identifiers;
                             }),
                  "");
    }
}

// The issue's file of 175 bytes hung the save of a turned shape, and the rule (a renderer drops it) changes nothing.
TEST_F(HostStyleSheet, ASelectorEndingInABackslashBeforeALineBreakSavesAndIsDropped) {
    struct Case {
        const char* what;
        std::string text;
    } const cases[] = {
        {"the issue's file", "<svg xmlns=\"http://www.w3.org/2000/svg\"><style>circle \\\n{fill:red}</style><rect "
                             "id=\"r\" width=\"100\" height=\"10\" transform=\"rotate(-30)\"/><circle cx=\"50\" "
                             "cy=\"50\" r=\"10\"/></svg>\n"},
        {"naming the shape's type", svg("<style>path \\\r\n{fill:red}</style><g id=\"L\"><rect id=\"r\" "
                                        "width=\"100\" height=\"10\"/></g>")},
        {"in a list", svg("<style>rect, path \\\n{fill:red}</style><g id=\"L\"><rect id=\"r\" width=\"100\" "
                          "height=\"10\"/></g>")},
        {"before a space, at the end of the selector", svg("<style>path \\ {fill:red}</style><g id=\"L\"><rect "
                                                           "id=\"r\" width=\"100\" height=\"10\"/></g>")},
        {"at the end of the sheet", svg("<style>path \\</style><g id=\"L\"><rect id=\"r\" width=\"100\" "
                                        "height=\"10\"/></g>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.what == std::string("the issue's file")) {
            EXPECT_EQ(c.text.size(), 175u);
        }
        EXPECT_EQ(endsWithin(20,
                             [&] {
                                 hs::SvgReport report;
                                 const std::string saved = savedTurned(c.text, &report);
                                 HostDocumentRef again = hs::readSvg(host, saved);
                                 return !saved.empty() && again && hs::writeSvg(host, again) == saved &&
                                        saved.find("style=\"") == std::string::npos && report.warnings.empty();
                             }),
                  "");
    }
}

// Nesting in a sheet costs no depth of calls and no more than its length: blocks inside at-rules, open or closed, at
// any depth, and CSS nesting's blocks inside rules.
TEST_F(HostStyleSheet, NestedBlocksAreReadInOnePassWhateverTheirDepth) {
    auto repeat = [](const std::string& piece, size_t times) {
        std::string out;
        for (size_t i = 0; i < times; ++i)
            out += piece;
        return out;
    };
    struct Case {
        const char* what;
        std::string sheet;
        bool fill; // whether the path is filled after the sheet
    } const cases[] = {
        {"30,000 at-rules left open", repeat("@a{", 30000) + "path{fill:none}", true},
        {"10,000 media blocks closed", repeat("@media screen{", 10000) + "path{fill:none}" + repeat("}", 10000), true},
        {"a rule after them", repeat("@media screen{", 10000) + repeat("}", 10000) + "path{fill:none}", false},
        {"30,000 nested rules", "path{fill:none;" + repeat("a{", 30000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = svg("<style>" + c.sheet + "</style><g id=\"L\"><path id=\"p\" d=\"M0 0 L1 1\"/></g>");
        EXPECT_EQ(endsWithin(60,
                             [&] {
                                 HostDocumentRef doc = hs::readSvg(host, text);
                                 return doc && bool(art->artHasFill(hosttest::findArt(host, doc, "p"))) == c.fill;
                             }),
                  "");
    }
    // As long as a sheet of the same length without nesting, give or take what a loaded machine adds.
    auto seconds = [&](const std::string& sheet) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            HostDocumentRef doc = read(svg("<style>" + sheet + "</style><g id=\"L\"><path d=\"M0 0\"/></g>"));
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            host.closeDocument(doc);
        }
        return best;
    };
    const double nested = seconds(repeat("@media screen{", 10000) + repeat("}", 10000));
    const double flat = seconds(repeat("@media screen{}", 10000));
    EXPECT_LT(nested, 8 * flat + 0.05) << "nested " << nested << " s, flat " << flat << " s";
}

// Selectors nested or chained past the stated limits are not matched: the rule is named in one warning, the save
// ends and the shape keeps what the rules it does match gave it. Inside the limits they are matched.
TEST_F(HostStyleSheet, SelectorsPastTheLimitsAreNamedAndTheSaveEnds) {
    auto nested = [](size_t levels, const std::string& inner) {
        std::string out;
        for (size_t i = 0; i < levels; ++i)
            out += ":not(";
        out += inner;
        for (size_t i = 0; i < levels; ++i)
            out += ")";
        return out;
    };
    auto chained = [](size_t compounds) {
        std::string out;
        for (size_t i = 1; i < compounds; ++i)
            out += "* ";
        return out + "rect";
    };
    const size_t most = hs::kCssMaxSelectorNesting, longest = hs::kCssMaxCompounds;
    // Both limits at once, the matcher's deepest calls: each :is holds the longest chain, ending in the next.
    std::string both = chained(longest);
    for (size_t level = 0; level < most; ++level)
        both = chained(longest).substr(0, 2 * (longest - 1)) + ":is(" + both + ")";
    struct Case {
        const char* what;
        std::string selector;
        const char* style; // of the rectangle as saved
        bool warned;
    } const cases[] = {
        {"50,000 :not( left open", nested(50000, "rect").substr(0, 50000 * 5), "", false},
        {"50,000 :not( closed", nested(50000, "rect"), "", true},
        {"the deepest nesting taken", nested(most, "rect"), "fill:blue", false},
        {"one past it", nested(most + 1, "rect"), "", true},
        {":is( past it", ":is(" + nested(most, "rect") + ")", "", true},
        {"the longest chain taken", chained(longest), "fill:blue", false},
        {"one past it", chained(longest + 1), "", true},
        {"both limits at once", both, "fill:blue", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rectangle deep enough for every compound of the longest chain to select an ancestor.
        std::string deep = "<rect id=\"r\" width=\"100\" height=\"10\"/>";
        for (size_t level = 0; level < longest; ++level)
            deep = "<g>" + deep + "</g>";
        const std::string text = svg("<style>" + c.selector + "{fill:blue}</style><g id=\"L\">" + deep + "</g>");
        EXPECT_EQ(endsWithin(60,
                             [&] {
                                 hs::SvgReport report;
                                 const std::string saved = savedTurned(text, &report);
                                 const std::string start = saved.substr(saved.find("<path id=\"r\""), 40);
                                 const bool styled = *c.style ? start.find(std::string("style=\"") + c.style + "\"") !=
                                                                    std::string::npos
                                                              : start.find("style=") == std::string::npos;
                                 const std::string limit = "nests selectors deeper than " + std::to_string(most) +
                                                           " levels or chains more than " + std::to_string(longest) +
                                                           " compounds, and is not kept";
                                 const bool warned = report.warnings.size() == 1 &&
                                                     report.warnings[0].find(limit) != std::string::npos &&
                                                     report.warnings[0].size() < 300;
                                 if (!styled || warned != c.warned)
                                     std::fprintf(stderr, "%s\n%s\n", start.c_str(),
                                                  report.warnings.empty() ? "" : report.warnings[0].c_str());
                                 return !saved.empty() && styled && warned == c.warned;
                             }),
                  "");
    }
}

// Matching is remembered per element and compound and positions are counted once per parent, so the steps a save
// takes grow with the drawing, not with its square or beyond: each shape of the issue at two sizes.
TEST_F(HostStyleSheet, MatchingGrowsNoFasterThanTheDrawing) {
    auto repeat = [](const std::string& piece, size_t times) {
        std::string out;
        for (size_t i = 0; i < times; ++i)
            out += piece;
        return out;
    };
    const std::string rect = "<rect id=\"r\" width=\"100\" height=\"10\"/>";
    // Circles 0 to n - 1, the rectangle among them, each circle of class cI.
    auto circles = [&](size_t n) {
        std::string out = "<g id=\"L\">";
        for (size_t i = 0; i < n; ++i)
            out += (i == n / 2 ? rect : "") + "<circle class=\"c" + std::to_string(i) + "\" r=\"1\"/>";
        return out + "</g>";
    };
    auto rules = [](size_t n, const std::function<std::string(size_t)>& rule) {
        std::string out = "circle { fill: red } ";
        for (size_t i = 0; i < n; ++i)
            out += rule(i) + " { stroke: blue } ";
        return out;
    };
    struct Case {
        const char* what;
        std::function<std::string(size_t)> sheet; // for a drawing of size n
        std::function<std::string(size_t)> body;
        size_t n;
        size_t most = 40; // steps per element of the drawing
    } const cases[] = {
        // Each chain begins with an element of the file that never stands where the chain needs it: every walk is
        // taken to its end.
        {"a descendant chain", [](size_t) { return "style g g g g g g rect { fill: blue }"; },
         [&](size_t n) { return "<g id=\"L\">" + repeat("<g>", n) + rect + repeat("</g>", n) + "</g>"; }, 12},
        {"a sibling chain", [](size_t) { return "style ~ path ~ path ~ path ~ rect { fill: blue }"; },
         [&](size_t n) { return "<g id=\"L\">" + repeat("<path d=\"M0 0\"/>", n) + rect + "</g>"; }, 100},
        {"positions among siblings",
         [](size_t) { return "path:nth-child(2n+1) { fill: blue } path:last-child { stroke: red }"; },
         [&](size_t n) { return "<g id=\"L\">" + rect + repeat("<path d=\"M0 0\"/>", n) + "</g>"; }, 500},
        {"a rule per element, for classes no element has",
         [&](size_t n) { return rules(n, [](size_t i) { return ".a" + std::to_string(i) + " ~ *"; }); }, circles, 200},
        {"a rule per element, each selecting one through all before it",
         [&](size_t n) { return rules(n, [](size_t i) { return ".c0 ~ circle.c" + std::to_string(i); }); }, circles,
         200},
        {"a rule per element, each reaching back to a class of its own",
         [&](size_t n) {
             return rules(n, [n](size_t i) {
                 return ".c" + std::to_string(i) + " ~ circle.c" + std::to_string((7 * i + 3) % n);
             });
         },
         circles, 200},
        // Every path asks the same question of its parent, once: the answer is remembered.
        {"siblings asking their parent through a chain of children",
         [&](size_t) {
             std::string chain;
             for (size_t i = 1; i < hs::kCssMaxCompounds; ++i)
                 chain += "g > ";
             return chain + "path { fill: blue }";
         },
         [&](size_t n) {
             const size_t depth = hs::kCssMaxCompounds;
             return "<g id=\"L\">" + repeat("<g>", depth) + rect + repeat("<path d=\"M0 0\"/>", n) +
                    repeat("</g>", depth) + "</g>";
         },
         200, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint64_t steps[2] = {};
        for (size_t twice : {0, 1}) {
            hs::SvgReport report;
            const uint64_t before = hs::cssMatchSteps();
            EXPECT_FALSE(
                savedTurned(svg("<style>" + c.sheet(c.n << twice) + "</style>" + c.body(c.n << twice)), &report)
                    .empty());
            steps[twice] = hs::cssMatchSteps() - before;
        }
        EXPECT_GT(steps[0], c.n);
        EXPECT_LT(steps[1], 2.5 * double(steps[0])) << steps[0] << " steps, then " << steps[1];
        EXPECT_LT(steps[0], c.most * c.n) << "per element of the drawing";
    }
}

// Reading a drawing, each element meets only the rules its id, classes and type may select: a sheet of a rule per
// element costs a few steps per element, however many rules there are.
TEST_F(HostStyleSheet, ReadingMeetsOnlyTheRulesThatMaySelectAnElement) {
    struct Case {
        const char* what;
        const char* rule; // with I for the number of its element
        const char* element;
    } const cases[] = {
        {"by id", "#eI", "<circle id=\"eI\" r=\"1\"/>"},
        {"by class", ".cI", "<circle class=\"x cI\" r=\"1\"/>"},
        {"by type and class", "circle.cI", "<circle class=\"cI\" r=\"1\"/>"},
    };
    auto numbered = [](std::string text, size_t i) {
        for (size_t at; (at = text.find('I')) != std::string::npos;)
            text.replace(at, 1, std::to_string(i));
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint64_t steps[2] = {};
        for (size_t size : {0, 1}) {
            const size_t n = 200 << (2 * size);
            std::string sheet, body;
            for (size_t i = 0; i < n; ++i) {
                sheet += numbered(c.rule, i) + (i % 2 ? " { display: none }" : " { fill: blue }");
                body += numbered(c.element, i);
            }
            const uint64_t before = hs::cssMatchSteps();
            HostDocumentRef doc = read(svg("<style>" + sheet + "</style><g id=\"L\">" + body + "</g>"));
            steps[size] = hs::cssMatchSteps() - before;
            ASSERT_NE(doc, nullptr);
            // Each rule reached its own element and no other.
            const std::vector<HostArtHandle> all =
                hs::artInfo(host, hs::layerGroupArt(host, hs::layers(host, doc).front())).children;
            ASSERT_EQ(all.size(), n);
            for (size_t i : {size_t(0), size_t(1), n - 1}) // children are held topmost, the file's last, first
                EXPECT_EQ(bool(hs::artInfo(host, all[n - 1 - i]).word & kHostArtHidden), i % 2 == 1) << i;
            host.closeDocument(doc);
        }
        EXPECT_LT(steps[1], 5 * steps[0]) << steps[0] << " steps, then " << steps[1] << " at four times the size";
    }
}

// What a save writes to keep a look, the distribution's renderer reads: the shape, written as a path without a pixel
// moved (an anchor added on a side), and its neighbour look as they did, under a layer whose paint they inherit.
TEST_F(HostStyleSheet, TheLookKeptRendersTheSameInTheRenderer) {
    struct Case {
        const char* sheet;
        const char* style; // of the shape as saved, in part
    } const cases[] = {
        {"path { fill: blue }", "fill:inherit"},
        {"path { stroke: red; stroke-width: 6 }", "stroke:inherit"},
        {"path { fill-opacity: 0.2 }", "fill-opacity:inherit"},
        {"path { opacity: 0.3 }", "opacity:1"},
        {"path:first-of-type { fill: green }", "fill:inherit"},
        {":not(rect) { stroke: blue; stroke-width: 4 }", "stroke:inherit"},
        {"rect { fill: blue } path { fill: red }", "fill:blue"},
        {"rect + path { fill: blue }", ""},
    };
    // The rectangle from (10, 10) to (90, 40) with an anchor in the middle of its top side.
    const std::vector<HostPathSegment> five{{{10, -10}, {10, -10}, {10, -10}, 1},
                                            {{50, -10}, {50, -10}, {50, -10}, 1},
                                            {{90, -10}, {90, -10}, {90, -10}, 1},
                                            {{90, -40}, {90, -40}, {90, -40}, 1},
                                            {{10, -40}, {10, -40}, {10, -40}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        const std::string text =
            std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"60\"><style>") + c.sheet +
            "</style><g id=\"L\" fill=\"#0a0\" stroke=\"#f0f\" stroke-width=\"2\"><rect id=\"r\" x=\"10\" y=\"10\" "
            "width=\"80\" height=\"30\"/><path id=\"n\" d=\"M10 50 H90\"/></g></svg>";
        HostDocumentRef doc = read(text);
        ASSERT_TRUE(hs::setPathSegments(host, hosttest::findArt(host, doc, "r"), five, true));
        hs::SvgReport report;
        const std::string saved = hs::writeSvg(host, doc, &report);
        host.closeDocument(doc);
        ASSERT_NE(saved.find("<path id=\"r\""), std::string::npos) << saved;
        EXPECT_NE(saved.find(c.style), std::string::npos) << saved;
        EXPECT_TRUE(report.warnings.empty());
        const std::vector<uint32_t> before = hosttest::render(text, 100, 60);
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(hosttest::changedPixels(before, hosttest::render(saved, 100, 60)), 0u) << saved;
    }
}
