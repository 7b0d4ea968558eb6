// The hostsim program run as a user runs it: its exit status and what it prints, and the documents it opens and
// saves.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"
#include "HostArtTestSupport.h"
#include "HostSessionSteps.h"
#include "HostSvg.h"
#include "HostTestSupport.h"
#include "HostText.h"

namespace {

using vkctest::exists;
using vkctest::expectRefusal;
using vkctest::Outcome;
using vkctest::quoted;
using vkctest::runHostsim;

// Path of the SVG whose layers, text, compound path and arc the document tests check by index. A
// change to that file's structure or numbers has to be carried into the expectations below.
const std::string kRoundTrip = HOST_TEST_ROUND_TRIP_SVG;
// One text element that makes two lines: the tspan goes back to x 10 and moves down 14, from y 20
// to y 34. The space after "Hello" is part of the source markup, which matters to the tests that
// compare the saved markup or the text read back.
const std::string kTextSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><text id=\"t\" x=\"10\" y=\"20\" "
                             "font-size=\"9\">Hello <tspan x=\"10\" dy=\"14\">world</tspan></text></svg>";

// ASSERT_NE returns from this helper only, not from the test that called it. If the file can't be
// opened, the failure is recorded and the test carries on without the file.
void writeFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr) << path;
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

// Splits at newlines and drops them. A final newline adds no empty last line, an empty text gives
// no lines, and an empty line in the middle is kept: "a\n\nb" gives "a", "" and "b". Tests that
// count log lines depend on this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        // Without a further newline the rest of the text is the last line. Passing npos through
        // unchanged avoids computing npos - at.
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

} // namespace

TEST(Hostsim, RunsAPluginThroughStartupAndShutdown) {
    // The single quotes keep a path with spaces as one argument, since the command goes through a
    // shell.
    Outcome run = runHostsim(std::string("--plugin '") + HOST_TEST_PLUGIN + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // Each offset is that of the first occurrence, so comparing offsets compares the order in
    // which the lines were printed.
    size_t started = run.output.find("TestPlugin started as HostTestPlugin");
    size_t stopped = run.output.find("TestPlugin shut down");
    size_t unloaded = run.output.find("hostsim: unloaded");
    EXPECT_NE(started, std::string::npos) << run.output;
    EXPECT_LT(started, stopped) << run.output;
    // A missing line gives npos, the largest size_t, so the comparison above would also hold if
    // the shutdown line were absent. This check rules that out.
    EXPECT_NE(stopped, std::string::npos) << run.output;
    EXPECT_LT(stopped, unloaded) << run.output;
}

TEST(Hostsim, PrintsEachFaultAndFailsTheRun) {
    // The second argument is shell text placed ahead of the program, here a variable assignment
    // that applies to this run alone.
    Outcome run = runHostsim(std::string("--plugin '") + HOST_TEST_PLUGIN + "'", "HOST_TEST_PLUGIN_STALE_CALL=1");
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string fault =
        "hostsim: fault: \"SP Plug-ins Suite\" 5 entry 22 called while no loaded plug-in holds the suite\n";
    EXPECT_NE(run.output.find(fault), std::string::npos) << run.output;
    // First and last occurrence coincide when the message is there just once. They would also
    // coincide, both at npos, if it were absent, so the check for its presence above is needed
    // too.
    EXPECT_EQ(run.output.find(fault), run.output.rfind(fault)) << "once:\n" << run.output;
    EXPECT_NE(run.output.find("hostsim: unloaded"), std::string::npos) << "the session still runs whole\n"
                                                                       << run.output;
}

TEST(Hostsim, FailsClearlyOnWhatIsNotAPlugin) {
    // Status 1 stands for a run that failed at its work, such as a file that won't load, and
    // status 2 for a command line that is refused. A stress count of 0, trailing letters as in
    // "5x", a negative seed, a seed without --stress and --stress combined with --menu all belong
    // to the second kind.
    struct Case {
        std::string args;
        int status;
        const char* message;
    } const cases[] = {
        {std::string("--plugin '") + HOST_TEST_NOT_A_PLUGIN + "'", 1, "hostsim: cannot load plug-in"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN_WRONG_KIND + "'", 1, "kind is 'SPEX', expected 'SPEA'"},
        {"", 2, "usage: hostsim [--plugin PATH]"},
        {"--bogus", 2, "usage: hostsim [--plugin PATH]"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --stress 0", 2, "--stress SESSIONS [--seed SEED]"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --stress 5x", 2, "--stress SESSIONS [--seed SEED]"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --stress 5 --seed -1", 2, "--stress SESSIONS"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --seed 5", 2, "--stress SESSIONS"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --stress 5 --menu Orthix", 2, "--stress SESSIONS"},
        {std::string("--plugin '") + HOST_TEST_NOT_A_PLUGIN + "' --stress 5", 1, "hostsim: cannot load plug-in"},
    };
    for (const Case& c : cases) {
        Outcome run = runHostsim(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        // Only a part of the output is looked for, so the usage text can gain options after the
        // quoted piece without breaking these cases.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

// Checks the round trip in two ways: through the bytes of a second save, and through the document
// model, by reading both files into a host inside the test.
TEST(HostsimDocuments, SavesWhatItOpenedToAFileThatSavesToTheSameBytes) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    const std::string out = dir + "/out.svg", again = dir + "/again.svg";
    Outcome run = runHostsim("--open " + quoted(kRoundTrip) + " --save " + quoted(out));
    EXPECT_EQ(run.status, 0) << run.output;
    // Compares the whole output, so a warning or any other extra line fails the test.
    EXPECT_EQ(run.output, "hostsim: opened \"" + kRoundTrip + "\"\nhostsim: saved \"" + out + "\"\n");
    // The first save may lay the markup out differently from the source, so its bytes are not
    // compared with the source. Opening and saving that result again must change nothing.
    Outcome second = runHostsim("--open " + quoted(out) + " --save " + quoted(again));
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(hosttest::fileText(again), hosttest::fileText(out));

    hostsim::Host host;
    HostDocumentRef source = hostsim::readSvgFile(host, kRoundTrip);
    HostDocumentRef written = hostsim::readSvgFile(host, out);
    ASSERT_TRUE(source && written);
    EXPECT_EQ(hosttest::dumpDocument(host, written), hosttest::dumpDocument(host, source));
    // Index 1 of the layers is Middle and index 1 of its children is "outer", as the tree string
    // below shows. Inserting a layer or an object before them in the SVG shifts these indices.
    hostsim::ArtInfo outer = hostsim::artInfo(
        host, hostsim::artInfo(host, hostsim::layerGroupArt(host, hostsim::layers(host, source)[1])).children[1]);
    // Fatal, because the next line indexes the children.
    ASSERT_EQ(outer.children.size(), 2u);
    EXPECT_EQ(hostsim::artInfo(host, outer.children[0]).type, kHostForeignArt) << "text under a rotated group";
    EXPECT_EQ(
        hosttest::layersTree(host, source),
        "[Front]([Sub](tri) swirl arc) [Middle](frame(p p) outer(hello inner(wave))) [Back](disc) [Layer 1](stray)");
    // The dump compared above must not carry geometry as attribute text. Points are checked
    // through the path segments further down instead.
    for (const char* geometry : {" d=", " cx=", " points=", " width="})
        EXPECT_EQ(hosttest::dumpDocument(host, source).find(geometry), std::string::npos) << geometry;

    // Untransformed points are the source's numbers as floats.
    HostArtHandle front = hostsim::layerGroupArt(host, hostsim::layers(host, source)[0]);
    // Its first child is the compound path "frame", and the second path inside that is the hole
    // whose corners are compared.
    hostsim::ArtInfo middle = hostsim::artInfo(host, hostsim::layerGroupArt(host, hostsim::layers(host, source)[1]));
    hostsim::ArtInfo frame = hostsim::artInfo(host, middle.children[0]);
    ASSERT_EQ(frame.type, kHostCompoundPathArt);
    hostsim::ArtInfo hole = hostsim::artInfo(host, frame.children[1]);
    ASSERT_EQ(hole.segments.size(), 4u);
    // The vertical axis points up in the host's art and down in SVG, so y 10.02 becomes v -10.02.
    // The comparison is exact, and the f suffix matters: the double 10.01 is not equal to the
    // float nearest to it.
    EXPECT_EQ(hole.segments[0].p.h, 10.01f);
    EXPECT_EQ(hole.segments[0].p.v, -10.02f);
    EXPECT_EQ(hole.segments[2].p.h, 40.03f);
    EXPECT_EQ(hole.segments[2].p.v, -40.04f);

    // The arc's circle: centre (125, 50), radius 25.
    hostsim::ArtInfo arc = hostsim::artInfo(host, hostsim::artInfo(host, front).children[2]);
    ASSERT_TRUE(arc.closed);
    ASSERT_GE(arc.segments.size(), 4u);
    const double r = 25.0;
    // Distance between a point and the circle, inside or outside. Because v is the negated y, the
    // centre lies at v -50 and the difference is v + 50. The point (150, -50) gives hypot(25, 0) =
    // 25, which is 0 off.
    auto offCircle = [&](double h, double v) { return std::fabs(std::hypot(h - 125.0, v + 50.0) - r); };
    for (size_t i = 0; i < arc.segments.size(); ++i) {
        const HostPathSegment& a = arc.segments[i];
        // The path is closed, so the modulo pairs the last anchor with the first and the closing
        // curve is measured as well.
        const HostPathSegment& b = arc.segments[(i + 1) % arc.segments.size()];
        // The tolerance is relative to the radius: 1e-4 of 25 allows an anchor to be 0.0025 off.
        EXPECT_LE(offCircle(a.p.h, a.p.v), 1e-4 * r) << "anchor " << i;
        // A cubic Bézier curve at its halfway parameter is (P0 + 3 P1 + 3 P2 + P3) / 8. Relative
        // to the centre, a quarter from (25, 0) to (0, 25) with handles of length 13.807 gives (25
        // + 75 + 41.42 + 0) / 8 = 17.678 on both axes, at distance 25. Correct anchors with wrong
        // handles would fail here.
        double mh = (a.p.h + 3.0 * a.out.h + 3.0 * b.in.h + b.p.h) / 8.0;
        double mv = (a.p.v + 3.0 * a.out.v + 3.0 * b.in.v + b.p.v) / 8.0;
        // The allowance is three times that of the anchors, 0.0075, since a cubic curve can only
        // approximate a circle between them.
        EXPECT_LE(offCircle(mh, mv), 3e-4 * r) << "midpoint after anchor " << i;
    }
    std::remove(out.c_str());
    std::remove(again.c_str());
    // rmdir removes only an empty folder, so both files have to go first.
    rmdir(dir.c_str());
}

TEST(HostsimDocuments, AFailedStepPrintsOneLineSkipsTheRestAndLeavesNoFile) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    const std::string cut = dir + "/cut.svg", html = dir + "/html.svg", out = dir + "/out.svg";
    {
        std::FILE* f = std::fopen(cut.c_str(), "w");
        // Ends inside the start tag, so it is no well-formed XML and the parser gives the message.
        // The other file is well-formed and is refused for its root element instead.
        std::fputs("<svg", f);
        std::fclose(f);
        f = std::fopen(html.c_str(), "w");
        std::fputs("<html/>", f);
        std::fclose(f);
    }
    // The case with two --save options has a first target in a folder that doesn't exist and a
    // second that could be written. The second must be skipped, which the check for the file at
    // the end of the loop shows. In the cases with status 2 nothing is expected to be opened: the
    // command line is refused as a whole.
    struct Case {
        std::string args;
        int status;
        std::string output;
    } const cases[] = {
        {"--open " + quoted(dir + "/missing.svg") + " --save " + quoted(out), 1,
         "hostsim: " + dir + "/missing.svg: No such file or directory"},
        {"--open " + quoted(cut) + " --save " + quoted(out), 1,
         "hostsim: " + cut + ": Error parsing start element tag at offset 3"},
        {"--open " + quoted(html), 1, "hostsim: " + html + ": the root element is <html>, not <svg>"},
        {"--open " + quoted(kRoundTrip) + " --save " + quoted(dir + "/missing/out.svg") + " --save " + quoted(out), 1,
         "hostsim: opened \"" + kRoundTrip + "\"\nhostsim: " + dir +
             "/missing/out.svg: cannot write: No such file or directory"},
        {"--menu X", 2, "hostsim: --menu acts on a plug-in: it needs --plugin"},
        {"--open " + quoted(kRoundTrip) + " --menu X", 2, "hostsim: --menu acts on a plug-in: it needs --plugin"},
        {"--save " + quoted(out), 2, "hostsim: nothing to do: give --plugin PATH or --open FILE"},
        {"--open", 2, "hostsim: --open needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = runHostsim(c.args);
        expectRefusal(run, c.status, c.output);
        // For a failed step the expected text plus a newline must be the entire output. Refused
        // command lines are held only to what expectRefusal checks.
        if (c.status != 2) {
            EXPECT_EQ(run.output, c.output + "\n") << "the line alone";
        }
        // All cases share this one path, so a file left by one case would also fail those after
        // it.
        EXPECT_FALSE(exists(out)) << "no file left";
    }
    std::remove(cut.c_str());
    std::remove(html.c_str());
    rmdir(dir.c_str());
}

TEST(HostsimDocuments, StepsRunInOrderBetweenStartedAndShuttingDownWithThePluginHearingOfEachDocument) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    const std::string out = dir + "/out.svg";
    // The first --save comes before --open on purpose: steps run in command-line order, so it
    // finds no document and the two steps behind it are skipped.
    Outcome run = runHostsim(std::string("--plugin '") + HOST_TEST_PLUGIN + "' --save " + quoted(out) + " --open " +
                             quoted(kRoundTrip) + " --save " + quoted(out));
    EXPECT_EQ(run.status, 1) << "saving with no document open fails\n" << run.output;
    EXPECT_NE(run.output.find("hostsim: " + out + ": no document to save\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("opened"), std::string::npos) << "later steps are skipped\n" << run.output;
    // A failed step ends the steps but not the session: the plug-in still gets its shutdown and is
    // unloaded.
    EXPECT_NE(run.output.find("TestPlugin shut down"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("hostsim: unloaded"), std::string::npos) << run.output;

    run = runHostsim(std::string("--plugin '") + HOST_TEST_PLUGIN + "' --open " + quoted(kRoundTrip) + " --save " +
                     quoted(out));
    EXPECT_EQ(run.status, 0) << run.output;
    // Must appear in this order. The document notifiers fall between the opened and saved lines,
    // and the shutdown notifier comes before the plug-in's own last line.
    const std::string order[] = {
        "\"AI Application Started Notifier\" sent",
        "hostsim: opened",
        "\"AI Document Opened Notifier\" sent",
        "\"AI Document Changed Notifier\" sent",
        "hostsim: saved",
        "\"AI Application Shutdown Notifier\" sent",
        "TestPlugin shut down",
    };
    size_t at = 0;
    for (const std::string& line : order) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " after offset " << at << "\n" << run.output;
        // The next search starts where this line was found. If a line is missing the position
        // stays put, so one missing line doesn't make the later ones fail too.
        at = found == std::string::npos ? at : found;
    }
    EXPECT_TRUE(exists(out));
    std::remove(out.c_str());
    rmdir(dir.c_str());
}

// What the user sees when the plug-in throws or crashes: every line up to the failure, in the order it was written
// (stdout and stderr share the pipe here, so buffering would reorder them or lose them in a crash), and the message
// it failed on.
TEST(Hostsim, AThrowOrACrashOfThePluginLeavesEveryEarlierLineAndNamesTheMessage) {
    const std::string loaded = "hostsim: loaded \"HostTestPlugin\"";
    const std::string started = "hostsim: \"SP Interface\"/\"Startup\" done";
    // The environment text goes ahead of the command in the shell, so it can hold a whole command,
    // as "ulimit -c 0;" does to keep the abort from leaving a core file. A process ended by a
    // signal is reported by the shell as 128 plus the signal's number, hence 128 + SIGABRT. The
    // abort case expects only the lines written before the crash.
    struct Case {
        const char* environment;
        int status;
        std::vector<std::string> lines;
    } const cases[] = {
        {"HOST_TEST_PLUGIN_THROW_ON='SP Interface/Startup'",
         1,
         {loaded,
          "hostsim: the plug-in threw on \"SP Interface\"/\"Startup\": asked to throw on SP Interface/Startup\n"}},
        {"HOST_TEST_PLUGIN_THROW_ON='SP Interface/Shutdown'",
         1,
         {loaded, "TestPlugin started as HostTestPlugin", started,
          "hostsim: the plug-in threw on \"SP Interface\"/\"Shutdown\": asked to throw on SP Interface/Shutdown\n"}},
        {"ulimit -c 0; HOST_TEST_PLUGIN_ABORT_ON='SP Interface/Shutdown'", 128 + SIGABRT, {loaded, started}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        Outcome run = runHostsim(std::string("--plugin '") + HOST_TEST_PLUGIN + "'", c.environment);
        EXPECT_EQ(run.status, c.status) << run.output;
        size_t at = 0;
        for (const std::string& line : c.lines) {
            size_t found = run.output.find(line, at);
            EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << run.output;
            // Moves past the whole match, so the same piece of output can't satisfy two expected
            // lines.
            at = found == std::string::npos ? at : found + line.size();
        }
        // Also holds for the abort case, where "threw" is absent and both searches give npos. In
        // the other cases its presence follows from the expected lines.
        EXPECT_EQ(run.output.find("threw"), run.output.rfind("threw")) << "one line\n" << run.output;
    }
}

TEST(Hostsim, LoadsABareNameFromTheWorkingDirectory) {
    const std::string plugin = HOST_TEST_PLUGIN;
    // Splits at the last slash: "/a/b/P" gives the folder "/a/b" and the name "P". The path must
    // contain a slash, otherwise both parts would be the whole string.
    const std::string folder = plugin.substr(0, plugin.rfind('/'));
    const std::string name = plugin.substr(plugin.rfind('/') + 1);
    // The program starts inside the plug-in's folder and gets a name without any folder. The slash
    // after "from" in the output check shows that the name was turned into an absolute path.
    Outcome run = runHostsim("--plugin '" + name + "'", "cd '" + folder + "' &&");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("hostsim: loaded \"HostTestPlugin\" from /"), std::string::npos) << run.output;
}

// The text engine's audit as hostsim ends a run: one line per reference left, over-release and dead call.
TEST(HostsimAudit, ReportsEachFaultOfTheTextEngineOnALineAndFails) {
    // The expected lines are given as beginnings because the rest can differ between runs, as the
    // address after "@0x" does.
    struct Case {
        const char* what;
        int releases;                    // of the one range taken
        bool callAfter;                  // a call on the range after those releases
        std::vector<std::string> starts; // of the lines, in order
    } const cases[] = {
        {"balanced", 1, false, {}},
        {"a range leaked", 0, false, {"hostsim: fault: text engine: 1 reference left on text range @0x"}},
        {"a range released twice",
         2,
         false,
         {"hostsim: fault: text engine: over-release: \"ATE TextRange Suite\" 1 entry 1"}},
        {"a range used after its release",
         1,
         true,
         {"hostsim: fault: text engine: dead call: \"ATE TextRange Suite\" 1 entry 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host for each case keeps the references left by one case out of the next one's
        // audit.
        hostsim::Host host;
        host.addInProcessPlugin("Audit");
        const auto* frameArt = hosttest::acquire<HostAITextFrameSuite>(host, "AI Text Frame Suite", 3);
        const auto* frames = hosttest::acquire<HostATETextFrameSuite>(host, "ATE TextFrame Suite", 101);
        const auto* ranges = hosttest::acquire<HostATETextRangeSuite>(host, "ATE TextRange Suite", 1);
        ASSERT_TRUE(frameArt && frames && ranges);
        HostDocumentRef doc = hostsim::readSvg(host, kTextSvg);
        ASSERT_NE(doc, nullptr);
        HostArtHandle text =
            hostsim::artInfo(host, hostsim::layerGroupArt(host, hostsim::currentLayer(host))).children[0];
        HostTextFrameRef frame = nullptr;
        HostTextRangeRef range = nullptr;
        ASSERT_EQ(frameArt->getTextFrameOfArt(text, &frame), kHostNoErr);
        ASSERT_EQ(frames->getTextRange(frame, 1, &range), kHostNoErr);
        // The frame's reference is given back at once, so the range is the only one whose count
        // the cases vary.
        frames->release(frame);
        // One release balances the reference taken by getTextRange. None leaves it to be reported,
        // and a second is one too many.
        for (int i = 0; i < c.releases; ++i)
            ranges->release(range);
        int32_t size = 0;
        // The result of the call is ignored: what counts is that the audit records a call on a
        // range already released.
        if (c.callAfter)
            ranges->getSize(range, &size);

        char* buffer = nullptr;
        size_t length = 0;
        // open_memstream allocates the buffer and sets pointer and length when the stream is
        // flushed or closed. So the stream must be closed before they are read, and the buffer
        // freed by the caller afterwards.
        std::FILE* out = open_memstream(&buffer, &length);
        ASSERT_NE(out, nullptr);
        const int status = hostsim::reportTextEngineAudit(host, out);
        std::fclose(out);
        const std::vector<std::string> lines = linesOf(std::string(buffer, length));
        std::free(buffer);
        EXPECT_EQ(status, c.starts.empty() ? 0 : 1);
        // Fatal on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(lines.size(), c.starts.size()) << ::testing::PrintToString(lines);
        // rfind with position 0 can match only at the very start, which makes it a test for a
        // prefix.
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].rfind(c.starts[i], 0), 0u) << lines[i];
    }
}

// Runs a whole session with the plug-in over a text document, then reads the saved file in a host
// of its own to see that the text survived as a text frame.
TEST(HostsimAudit, TheRealPluginOverADocumentWithTextLeavesTheEngineClean) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    const std::string in = dir + "/text.svg", out = dir + "/out.svg";
    writeFile(in, kTextSvg);
    Outcome run =
        runHostsim(std::string("--plugin '") + HOST_TEST_ORTHIX + "' --open " + quoted(in) + " --save " + quoted(out));
    EXPECT_EQ(run.status, 0) << run.output;
    // The word may not appear anywhere in the output, which covers the audit's lines as well as
    // those for calls to a suite.
    EXPECT_EQ(run.output.find("fault"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("hostsim: unloaded"), std::string::npos) << run.output;

    hostsim::Host host;
    HostDocumentRef saved = hostsim::readSvgFile(host, out);
    ASSERT_NE(saved, nullptr);
    hostsim::ArtInfo layer = hostsim::artInfo(host, hostsim::layerGroupArt(host, hostsim::layers(host, saved)[0]));
    ASSERT_EQ(layer.children.size(), 1u);
    EXPECT_EQ(hostsim::artInfo(host, layer.children[0]).type, kHostTextFrameArt);
    // The tspan's new position is read as a line break, written as \r between the lines. The space
    // that stands before the tspan in the source is not part of the text.
    EXPECT_EQ(hostsim::frameText(host, layer.children[0]), u"Hello\rworld");
    std::remove(in.c_str());
    std::remove(out.c_str());
    rmdir(dir.c_str());
}

TEST(HostsimDocuments, TextWithoutAPluginIsSavedAsItCameAndReadsBackAsTextArt) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    const std::string in = dir + "/text.svg", out = dir + "/out.svg", again = dir + "/again.svg";
    writeFile(in, kTextSvg);
    Outcome run = runHostsim("--open " + quoted(in) + " --save " + quoted(out));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "hostsim: opened \"" + in + "\"\nhostsim: saved \"" + out + "\"\n");
    // Looks for the element with its attributes, spacing and tspan just as in the source. The rest
    // of the file is left open, as the writer may put other markup around it.
    EXPECT_NE(hosttest::fileText(out).find(
                  "<text id=\"t\" x=\"10\" y=\"20\" font-size=\"9\">Hello <tspan x=\"10\" dy=\"14\">world</tspan>"),
              std::string::npos)
        << hosttest::fileText(out);
    run = runHostsim("--open " + quoted(out) + " --save " + quoted(again));
    EXPECT_EQ(run.status, 0) << run.output;
    // The text must also survive a second pass: a file the program wrote itself is saved again
    // byte for byte.
    EXPECT_EQ(hosttest::fileText(again), hosttest::fileText(out));
    for (const std::string& path : {in, out, again})
        std::remove(path.c_str());
    rmdir(dir.c_str());
}

// The failures a command line injects, counted over the run from its first call: the plug-in's lock taken at
// start-up is the access suite's one call, so failing it (every call, the first, or the suite refused) refuses the
// start; a failure no call meets (a second call that never comes, an entry never called) injected nothing and fails
// the run, and so does a call log that cannot be written. The call log lists what the run called.
TEST(HostsimFailures, FailsRefusesAndLogsTheHostCallsOfARun) {
    const vkctest::TempFolder folder;
    const std::string dir = folder.dir().string();
    const std::string log = dir + "/calls.tsv";
    const std::string sitesLog = dir + "/sites.tsv";
    // Shared by the runs except --stress. It keeps application data inside the temporary folder
    // and points the update server at the local machine, so that the runs don't depend on a
    // network.
    const std::string base = " --app-data " + quoted(dir + "/data") + " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:1 ";
    const std::string refused = "hostsim: the plug-in \"Orthix\" refused to start";
    // N in "@N" counts calls from 1: "@1" is the first call, "@2" a second that never comes, and
    // "@0" is refused as malformed. The plug-in has a default, so only the last case names another
    // one. Only the first case writes the two logs read after the loop, so they still describe
    // that run.
    struct Case {
        std::string args;
        int status;
        std::string line;
        const char* plugin = HOST_TEST_ORTHIX;
    } const cases[] = {
        {"--log-calls " + quoted(log) + " --log-call-sites " + quoted(sitesLog), 0, "hostsim: unloaded"},
        {"--fail 'SP Access Suite:3:0'", 1, refused},
        {"--fail 'SP Access Suite:3:0@1'", 1, refused},
        {"--refuse 'SP Access Suite:3'", 1, refused},
        {"--fail 'SP Access Suite:3:0@2'", 1, "hostsim: --fail \"SP Access Suite:3:0@2\": no call of the run met it"},
        {"--fail 'AI Path Suite:10:3'", 1, "hostsim: --fail \"AI Path Suite:10:3\": no call of the run met it"},
        {"--log-calls " + quoted(dir + "/no-folder/calls.tsv"), 1,
         "hostsim: --log-calls: " + dir + "/no-folder/calls.tsv: No such file or directory"},
        {"--log-call-sites " + quoted(dir + "/no-folder/sites.tsv"), 1,
         "hostsim: --log-call-sites: " + dir + "/no-folder/sites.tsv: No such file or directory"},
        {"--fail 'SP Access Suite:3'", 2,
         "hostsim: --fail: \"SP Access Suite:3\" is no SUITE:VERSION:ENTRY or "
         "SUITE:VERSION:ENTRY@N"},
        {"--fail 'SP Access Suite:3:0@0'", 2,
         "hostsim: --fail: \"SP Access Suite:3:0@0\" is no SUITE:VERSION:ENTRY or "
         "SUITE:VERSION:ENTRY@N"},
        {"--fail ':3:0'", 2, "hostsim: --fail: \":3:0\" is no SUITE:VERSION:ENTRY or SUITE:VERSION:ENTRY@N"},
        {"--refuse 'SP Access Suite'", 2, "hostsim: --refuse: \"SP Access Suite\" is no SUITE:VERSION"},
        {"--log-calls ''", 2, "hostsim: --log-calls: \"\" is no file"},
        {"--log-call-sites ''", 2, "hostsim: --log-call-sites: \"\" is no file"},
        // A wait for a window that never comes lasts what --wait-limit says.
        {"--wait-limit 0.2 --wait Nothing", 1, "hostsim: --wait: \"Nothing\" timed out"},
        {"--wait-limit 0", 2, "hostsim: --wait-limit: \"0\" is no number of seconds above 0"},
        {"--stress 2 --refuse 'SP Access Suite:3'", 2,
         "hostsim: --stress plays sessions of its own: it takes only --plugin, --seed, --app-data and --one-process"},
        // A key typed into a text field whose text the host cannot convert is told, typed all the same.
        {"--fail 'AI Unicode String Suite:7:1' --menu 'Tool Palettes Tally' --set 'Tally/Note=h\xc3\xa9llo'", 0,
         "Plug-in callback failed in a window's message handling: ai::Error: host error", HOST_TEST_TALLY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string plugin = std::string("--plugin '") + c.plugin + "' ";
        // The --stress case goes without the shared options: --env is not among those that
        // --stress accepts, so with it the refusal would no longer depend on --refuse.
        const Outcome run = runHostsim(plugin + (c.args.find("--stress") == 0 ? c.args : base + c.args));
        expectRefusal(run, c.status, c.line);
    }
    // Gives an empty text if the file can't be opened, so a log that was never written shows up as
    // failed expectations below.
    auto read = [](const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "r");
        std::string text;
        for (int ch = f ? std::fgetc(f) : EOF; ch != EOF; ch = std::fgetc(f))
            text += char(ch);
        if (f)
            std::fclose(f);
        return text;
    };
    const std::string text = read(log);
    const std::vector<std::string> lines = linesOf(text);
    // A line holds suite, version, entry and number of calls, separated by tabs. This one says
    // that entry 0 was called once, the count on which the "@1" and "@2" cases rest.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SP Access Suite\t3\t0\t1"), lines.end()) << text;
    bool acquired = false;
    size_t calls = 0;
    for (const std::string& line : lines) {
        acquired = acquired || line.rfind("SP Basic Suite\t1\t0\t", 0) == 0;
        // The count is the last field. The sum over all lines is the number of calls in the run,
        // which the other log must match line for line.
        calls += std::stoul(line.substr(line.rfind('\t') + 1));
    }
    EXPECT_TRUE(acquired) << text;
    // The sites' log: each call a line, in the order made, its site numbered from 1 in the order first met.
    const std::string sitesText = read(sitesLog);
    const std::vector<std::string> sites = linesOf(sitesText);
    EXPECT_EQ(sites.size(), calls) << sitesText;
    unsigned long highest = 0;
    for (const std::string& line : sites) {
        const unsigned long site = std::stoul(line.substr(line.rfind('\t') + 1));
        // A site is either known already or the next new number. The sequence 1, 2, 1, 3 passes,
        // while 1, 3 fails because 3 is above 1 + 1.
        EXPECT_TRUE(site >= 1 && site <= highest + 1) << line;
        highest = std::max(highest, site);
    }
    // As numbers are given without gaps, the highest is also the count of different sites. Being
    // below the number of lines means that at least one site called more than once.
    EXPECT_GT(highest, 1u) << "calls from many places";
    EXPECT_LT(highest, sites.size()) << "some calls from one place";
}

// What a failed step left in the document is still written by --save-at-end.
TEST(HostsimFailures, SaveAtEndWritesTheDocumentAfterAFailedStep) {
    const vkctest::TempFolder folder;
    const std::string out = folder.dir().string() + "/end.svg";
    // Opening succeeds and selecting an unknown id fails, so the run has a document to write
    // although its status is 1.
    const Outcome run =
        runHostsim("--open " + quoted(kRoundTrip) + " --select no-such-id --save-at-end " + quoted(out));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(exists(out)) << run.output;
}
