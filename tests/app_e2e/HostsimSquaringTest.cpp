// hostsim squaring SVG files with the real Orthix.aip, run as a script runs it: the saved geometry against the test's
// own walk, the records, the welcome, and the exit status and line of each failing step.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"
#include "OrthixHostsim.h"
#include "SvgGeometry.h"

namespace {

namespace fs = std::filesystem;

// The longer text singles out one menu item. Plain "Orthix" matches several, which the
// failing-step test below uses as an error case.
const char* kRunItem = "Objects Paths Popup Orthix";

// The two output streams are kept apart, so a test can match whole lines of one without the other
// mixed in.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a test that compares two files must
// also check that they are not empty. Binary mode keeps the bytes as they are on disk.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// hostsim is started on it.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

using vkctest::quoted;

// Orthix's squaring mode stored before it starts, then the arguments.
std::vector<std::string> withMode(const std::string& mode, std::vector<std::string> args) {
    const std::vector<std::string> preset = orthixsim::mode(mode);
    args.insert(args.begin(), preset.begin(), preset.end());
    return args;
}

// hostsim on Orthix.aip in the folder, which is also HOME (nothing of a run lands in the user's own), with an update
// server nobody listens on, so no run waits on the network.
Outcome hostsim(const vkctest::TempFolder& folder, const std::vector<std::string>& args) {
    // The change of folder lets a test pass relative names such as "fresh" or "in.svg". Because of
    // the &&, hostsim does not start if the folder cannot be entered.
    std::string command = "cd " + quoted(folder.dir().string()) + " && HOME=" + quoted(folder.dir().string()) + " " +
                          quoted(HOSTSIM_PATH) + " --plugin " + quoted(ORTHIX_PATH) +
                          orthixsim::shellWords(orthixsim::updateServer("http://127.0.0.1:1"));
    for (const std::string& arg : args)
        command += " " + quoted(arg);
    // Each run in a folder overwrites this file, so it is read back right after the run and
    // returned as text.
    const std::string errFile = folder.path("stderr.txt");
    command += " 2>" + quoted(errFile);
    const vkctest::Outcome run = vkctest::runShell(command);
    return {run.status, run.output, readFile(errFile)};
}

// Searching backwards from position 0 can only match at the start of the line, so this is a prefix
// test. An empty prefix matches every line, which the pair-walk test uses to split the whole
// output.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

// The whole line must be equal, so an expected "selected 1 path" line cannot be satisfied by a
// longer line that merely contains it.
bool hasLine(const std::string& text, const std::string& line) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l == line)
            return true;
    return false;
}

// Each path element of a saved file by its id, read in the output form; one that keeps a transform ("matrix(a b c d
// e f)", the only kind these files give) is read through it as the host reads a file it opens.
std::map<std::string, std::vector<e2e::Subpath>> savedPaths(const std::string& file) {
    // A file that is missing or does not parse gives an empty map, so callers check count() before
    // at(), which would throw on a missing id.
    std::map<std::string, std::vector<e2e::Subpath>> paths;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str()))
        return paths;
    // A squared shape that its own element still draws stays that element: its points are read as path data.
    for (pugi::xpath_node node : doc.select_nodes("//*[local-name()='path' or local-name()='polygon' or "
                                                  "local-name()='polyline'][@id]")) {
        pugi::xml_node path = node.node();
        const std::string name = path.name();
        // A points list becomes path data by putting M in front: the reader takes the pairs after
        // the first as lines. The polygon points "0,0 10,0 10,5" read as "M0,0 10,0 10,5 Z"; a
        // polyline gets no Z and stays open.
        const std::string data =
            name == "path" ? path.attribute("d").value()
                           : "M" + std::string(path.attribute("points").value()) + (name == "polygon" ? " Z" : "");
        // All six numbers must be read. Any other transform gives an empty list, which then fails
        // the comparison instead of passing as untransformed geometry.
        e2e::Matrix m;
        if (pugi::xml_attribute t = path.attribute("transform"))
            paths[path.attribute("id").value()] =
                std::sscanf(t.value(), "matrix(%lf %lf %lf %lf %lf %lf)", &m.a, &m.b, &m.c, &m.d, &m.e, &m.f) == 6
                    ? e2e::readInput(data, m)
                    : std::vector<e2e::Subpath>{};
        else
            paths[path.attribute("id").value()] = e2e::readOutput(data);
    }
    return paths;
}

// The sodipodi prefix has to be declared here because one element in the pair-walk test carries a
// sodipodi attribute.
std::string svgDocument(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" width=\"400\" height=\"400\">\n" +
           body + "</svg>\n";
}

// These are the ends of record lines: a test puts an element's id in front and looks for the whole
// line.
const std::string kRecordNone = ": dictionary none, tag none";
const std::string kRecordZero = ": dictionary \"0.00000000\", tag string \"0.00000000\"";

// The corners average to halves that float32 holds exactly, so the result can be written out by
// hand. The top edge's y values 0 and 3 meet at 1.5, the right edge's x values 100 and 98 at 99,
// the bottom's 60 and 57 at 58.5, and the left's 0 and -2 at -1.
TEST(HostsimSquaring, SquaresTheSkewedRectangleExactlyAndWelcomesOnlyWithoutAModeGiven) {
    vkctest::TempFolder folder;
    ASSERT_FALSE(folder.dir().empty());
    const std::string in = folder.path("in.svg"), out = folder.path("out.svg");
    writeFile(in, svgDocument("<path id=\"room\" d=\"M0 0 L100 3 L98 60 L-2 57 Z\"/>\n"));

    const Outcome run =
        hostsim(folder, withMode("0", {"--app-data", folder.path("data"), "--open", in, "--select", "all", "--menu",
                                       kRunItem, "--save", out, "--records", "BBAccumRotation"}));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(hasLine(run.out, "hostsim: selected 1 path from 1 element")) << run.out;
    EXPECT_TRUE(hasLine(run.out, "room" + kRecordZero)) << run.out;
    // The mode was stored before the start, so no welcome may appear in this run.
    EXPECT_TRUE(linesStartingWith(run.out, "alert: ").empty()) << run.out;

    // Anchor and both handles coincide, as the squaring leaves them.
    auto corner = [](float x, float y) { return e2e::Segment{{x, y}, {x, y}, {x, y}}; };
    const std::vector<e2e::Subpath> expected{
        {{corner(-1, 1.5f), corner(99, 1.5f), corner(99, 58.5f), corner(-1, 58.5f)}, true}};
    const auto saved = savedPaths(out);
    ASSERT_EQ(saved.count("room"), 1u) << readFile(out);
    EXPECT_EQ(saved.at("room"), expected) << e2e::describe(saved.at("room"));

    // Without a mode on the command line the plug-in makes its own preferences: the first start welcomes, once. The
    // folder is given relative to where hostsim runs, and the file is found there.
    for (int start = 0; start < 2; ++start) {
        // Both rounds share the folder "fresh": the first creates the preferences, and the second
        // must find them and stay silent.
        SCOPED_TRACE(start);
        const Outcome plain = hostsim(folder, {"--app-data", "fresh", "--open", in});
        EXPECT_EQ(plain.status, 0) << plain.out << plain.err;
        EXPECT_EQ(linesStartingWith(plain.out, "alert: ").size(), start == 0 ? 1u : 0u) << plain.out;
    }
    // Read only after both starts, since they write to the same preferences file.
    EXPECT_NE(readFile(folder.path("fresh/Quazel/Orthix 16/Preferences")).find("\"SaveCount\":4"), std::string::npos);
    // HOME is this same folder, so data written to the home directory instead of the --app-data
    // folder would show up here.
    EXPECT_FALSE(fs::exists(folder.path(".local")));
}

// Each row is drawn in one document, squared in one run, and compared with the test's own walk
// over the same geometry. Rows that must not change are compared too, so a squaring that reaches
// too far fails as well.
TEST(HostsimSquaring, SelectedPathsFollowThePairWalkAndTheOthersStay) {
    struct Row {
        const char* id;
        const char* element;
        const char* geometry; // the element's outline as path data, before its transform
        // Used twice, so that both sides agree: written into the element in place of %M, and
        // applied to the geometry when the expected points are computed.
        e2e::Matrix matrix;
        // Whether the id is passed to --select. It differs from squared only for "stuck", which is
        // asked for but must stay as it is.
        bool selected;
        bool squared;
    };
    // A turn of 3 degrees (cosine 0.99863, sine 0.05234) and a shift. It tilts edges that are
    // level in the element's own coordinates, so the rectangle has something to square.
    const e2e::Matrix turned{
        0.9986295347545738, 0.05233595624294383, -0.05233595624294383, 0.9986295347545738, 7.25, -3.5};
    // The rows differ in what they exercise: a rectangle tilted only by its matrix, a polygon, an
    // open path with relative commands, curves whose handles must collapse, a compound path, an
    // insensitive path and an unselected one.
    const Row rows[] = {
        {"box", "<rect id=\"box\" x=\"10.3\" y=\"20.7\" width=\"80.1\" height=\"40.2\" transform=\"matrix(%M)\"/>",
         "M10.3 20.7 H90.4 V60.9 H10.3 Z", turned, true, true},
        {"roof",
         "<polygon id=\"roof\" points=\"150,40 231.7,43.1 229.2,97.3 190.1,131.9 151.3,99.9\"/>",
         "M150 40 L231.7 43.1 L229.2 97.3 L190.1 131.9 L151.3 99.9 Z",
         {},
         true,
         true},
        {"wall", "<path id=\"wall\" transform=\"matrix(%M)\" d=\"M20 150 l80.4 2.2 l-1.9 60.7 h-40 v20\"/>",
         "M20 150 l80.4 2.2 l-1.9 60.7 h-40 v20", turned, true, true},
        {"arc",
         "<path id=\"arc\" d=\"M10 300 C30 280 60 280 80 303 L150 298.6 C170 330 190 330 200 301\"/>",
         "M10 300 C30 280 60 280 80 303 L150 298.6 C170 330 190 330 200 301",
         {},
         true,
         true},
        {"twin",
         "<path id=\"twin\" d=\"M250 200 L330 204 L333 281 L248 278 Z M270 220 L311 218 L290.5 262 Z\"/>",
         "M250 200 L330 204 L333 281 L248 278 Z M270 220 L311 218 L290.5 262 Z",
         {},
         true,
         true},
        {"stuck",
         "<path id=\"stuck\" sodipodi:insensitive=\"true\" d=\"M10 350 L100 353 L97 390\"/>",
         "M10 350 L100 353 L97 390",
         {},
         true,
         false},
        {"aside",
         "<path id=\"aside\" d=\"M150 350 C160 340 240 360 250 356 L260 390\"/>",
         "M150 350 C160 340 240 360 250 356 L260 390",
         {},
         false,
         false},
    };
    vkctest::TempFolder folder;
    ASSERT_FALSE(folder.dir().empty());
    std::string body, selection;
    // Paths are counted by subpath and elements by row. The compound "twin" adds two paths, so the
    // five squared rows give 6 paths from 5 elements.
    size_t squaredPaths = 0, squaredElements = 0;
    for (const Row& row : rows) {
        std::string element = row.element;
        if (size_t at = element.find("%M"); at != std::string::npos) {
            std::ostringstream m;
            // Seventeen significant digits bring a double back unchanged, so hostsim reads the
            // very matrix the expected points use.
            m.precision(17);
            m << row.matrix.a << " " << row.matrix.b << " " << row.matrix.c << " " << row.matrix.d << " "
              << row.matrix.e << " " << row.matrix.f;
            element.replace(at, 2, m.str());
        }
        body += "  " + element + "\n";
        // The ids are joined with commas, with none before the first:
        // "box,roof,wall,arc,twin,stuck".
        if (row.selected)
            selection += (selection.empty() ? "" : ",") + std::string(row.id);
        if (row.squared) {
            squaredPaths += e2e::readInput(row.geometry, row.matrix).size();
            ++squaredElements;
        }
    }
    const std::string in = folder.path("in.svg"), out = folder.path("out.svg");
    writeFile(in, svgDocument(body));

    const Outcome run =
        hostsim(folder, withMode("0", {"--app-data", folder.path("data"), "--open", in, "--select", selection, "--menu",
                                       kRunItem, "--save", out, "--records", "BBAccumRotation"}));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // "stuck" is named in the selection but not counted here, since only squared rows add to the
    // two totals.
    EXPECT_TRUE(hasLine(run.out, "hostsim: selected " + std::to_string(squaredPaths) + " paths from " +
                                     std::to_string(squaredElements) + " elements"))
        << run.out;

    const auto saved = savedPaths(out);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // For a row that is not squared this is already the expected result: the outline taken
        // through the matrix and rounded to float32, handles included.
        std::vector<e2e::Subpath> expected = e2e::readInput(row.geometry, row.matrix);
        ASSERT_FALSE(expected.empty());
        if (row.squared)
            for (e2e::Subpath& subpath : expected)
                subpath = e2e::squaredAgainstPageAxes(subpath);
        ASSERT_EQ(saved.count(row.id), 1u) << readFile(out);
        EXPECT_EQ(saved.at(row.id), expected)
            << "saved    " << e2e::describe(saved.at(row.id)) << "\nexpected " << e2e::describe(expected);
        // Subpaths of a compound path are recorded under their place in the file, not the compound's id.
        if (expected.size() == 1) {
            EXPECT_TRUE(hasLine(run.out, row.id + (row.squared ? kRecordZero : kRecordNone))) << run.out;
        }
    }
    // This total covers what the check by id leaves out: the two subpaths of "twin" must each have
    // a zero record, and no further path may have one.
    size_t zeroRecords = 0;
    for (const std::string& line : linesStartingWith(run.out, ""))
        zeroRecords += line.size() > kRecordZero.size() &&
                       line.compare(line.size() - kRecordZero.size(), kRecordZero.size(), kRecordZero) == 0;
    EXPECT_EQ(zeroRecords, squaredPaths) << run.out;
}

// Every case ends with a --save that must not happen, so a missing output file shows that the run
// stopped at the failing step.
TEST(HostsimSquaring, AFailingStepSkipsTheRestAndSaysWhy) {
    vkctest::TempFolder folder;
    ASSERT_FALSE(folder.dir().empty());
    const std::string in = folder.path("in.svg"), out = folder.path("out.svg");
    writeFile(in, svgDocument("<path id=\"room\" d=\"M0 0 L100 3 L98 60 L-2 57 Z\"/>\n"));
    struct Case {
        std::vector<std::string> steps;
        // In these cases 1 stands for a step that failed while running and 2 for an argument that
        // could not be understood, which also prints the usage.
        int status;
        std::string line; // the start of the one line on stderr
    };
    const Case cases[] = {
        {{"--open", in, "--select", "all", "--menu", "Orthix"},
         1,
         "hostsim: menu text \"Orthix\" names several items: "},
        {{"--open", in, "--select", "nope"}, 1, "hostsim: --select: no art with id \"nope\""},
        {{"--open", folder.path("missing.svg")}, 1, "hostsim: " + (folder.path("missing.svg")) + ": "},
        {{"--open", in, "--select", "none", "--menu", kRunItem},
         1,
         std::string("hostsim: menu item \"") + kRunItem + "\" is disabled"},
        {{"--pref", "x", "--open", in}, 2, "hostsim: --pref: \"x\" is no FILE:KEY=VALUE\nusage: hostsim"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& step : c.steps)
            trace += step + " ";
        SCOPED_TRACE(trace);
        // The data folder goes first and the save last, so the case's own steps run between them.
        std::vector<std::string> args{"--app-data", folder.path("data")};
        args.insert(args.end(), c.steps.begin(), c.steps.end());
        args.insert(args.end(), {"--save", out});
        const Outcome run = hostsim(folder, args);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        // Only the start is compared, because some messages go on with text the case does not
        // spell out.
        EXPECT_EQ(run.err.rfind(c.line, 0), 0u) << run.err;
        // One line of hostsim's own; a sanitizer's summary may follow it.
        if (c.status == 1) {
            EXPECT_EQ(linesStartingWith(run.err, "hostsim: ").size(), 1u) << run.err;
        }
        // All cases share this path and none may create it, so it needs no removal between them.
        EXPECT_FALSE(fs::exists(out)) << "the step after the failing one ran";
        EXPECT_EQ(run.out.find("saved"), std::string::npos) << run.out;
    }
}

// The host keeps one undo step per command that changed the document: --undo after squaring brings the file back
// as it was, byte for byte; each command is a step of its own; a command that changes nothing leaves none.
TEST(HostsimSquaring, EachSquaringIsOneUndoStep) {
    vkctest::TempFolder folder;
    const std::string in = folder.path("in.svg");
    writeFile(in, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 100\">"
                  "<path id=\"a\" d=\"M10 10 L50 12 L52 60\"/><path id=\"b\" d=\"M100 10 L150 13 L149 70\"/></svg>");
    // Maps a short name to its file in the folder, so the steps and the comparisons below cannot
    // disagree on the path.
    auto saved = [&](const char* name) { return folder.path(std::string(name) + ".svg"); };
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        int status;
        // Pairs of short names whose files must match byte for byte after the run.
        std::vector<std::pair<const char*, const char*>> same; // files saved alike
        const char* line;                                      // on stderr, when the run fails
    };
    // The second case saves after each undo, then asks for one undo too many. That last step fails
    // with status 1, but the files saved before it remain and are still compared. The fourth case
    // shows that opening the panel is no undo step.
    const Case cases[] = {
        {"squaring, then undo",
         {"--save", saved("plain"), "--select", "all", "--menu", kRunItem, "--save", saved("squared"), "--undo",
          "--save", saved("undone")},
         0,
         {{"plain", "undone"}},
         nullptr},
        {"two squarings need two undos",
         {"--save", saved("plain"), "--select", "a", "--menu", kRunItem, "--save", saved("one"), "--select", "b",
          "--menu", kRunItem, "--undo", "--save", saved("back-to-one"), "--undo", "--save", saved("back-to-plain"),
          "--undo"},
         1,
         {{"one", "back-to-one"}, {"plain", "back-to-plain"}},
         "hostsim: --undo: nothing to undo in \"in.svg\""},
        {"the panel's Go, then undo",
         {"--save", saved("plain"), "--menu", "Tool Palettes Orthix", "--select", "all", "--click", "Orthix/Go",
          "--save", saved("by-go"), "--undo", "--save", saved("undone")},
         0,
         {{"plain", "undone"}},
         nullptr},
        {"a command that changes nothing",
         {"--menu", "Tool Palettes Orthix", "--undo"},
         1,
         {},
         "hostsim: --undo: nothing to undo in \"in.svg\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is opened by its relative name, and the expected error lines contain "in.svg"
        // in just that form.
        std::vector<std::string> args = {"--app-data", folder.path("data"), "--open", "in.svg"};
        args.insert(args.end(), c.steps.begin(), c.steps.end());
        const Outcome run = hostsim(folder, withMode("0", args));
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        for (const auto& [a, b] : c.same) {
            // Two files that were never written would both read as empty and compare equal, so the
            // first is checked for content.
            EXPECT_FALSE(readFile(saved(a)).empty()) << a;
            EXPECT_EQ(readFile(saved(a)), readFile(saved(b))) << a << " and " << b;
        }
        if (c.line) {
            EXPECT_TRUE(hasLine(run.err, c.line)) << run.err;
        }
    }
    // These checks use files left by the second and third cases, so they must come after the loop.
    // "plain" is rewritten from the same input by each case that saves it. Without them, a
    // squaring that did nothing would pass the undo comparisons.
    EXPECT_NE(readFile(saved("plain")), readFile(saved("one"))) << "the squaring changed nothing to undo";
    EXPECT_NE(readFile(saved("plain")), readFile(saved("by-go"))) << "the panel's Go changed nothing to undo";
}

} // namespace
