// hostsim's settings and steps as a user gives them: what each setting makes of the host before the plug-in loads,
// a plug-in's settings preset in its own file, the selection and records steps, menu items found by
// host name or text, the line each alert prints, and the plug-ins' tools as the toolbox shows them.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"
#include "Host.h"

using vkctest::exists;
using vkctest::expectInOrder;
using vkctest::expectRefusal;
using vkctest::Outcome;
using vkctest::quoted;
using vkctest::runHostsim;

namespace {

const std::string kPlugin = std::string("--plugin '") + HOST_TEST_PLUGIN + "'";
const std::string kClient = std::string("--plugin '") + HOST_TEST_LIFECYCLE_CLIENT + "'";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

mode_t permissions(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool says(const Outcome& run, const std::string& line) {
    return run.output.find(line + "\n") != std::string::npos;
}

// A refused command line says in its first line which argument it could not take and why, then the usage.
TEST(HostsimOptions, BadRepeatedOrUnknownOptionsAreUsageErrorsNamingTheArgument) {
    const vkctest::TempFolder dataFolder;
    const std::string data = dataFolder.dir().string();
    const std::string withData = " --app-data " + quoted(data);
    struct Case {
        const char* args;
        const char* line;
    } const cases[] = {
        {" --pref x", "hostsim: --pref: \"x\" is no FILE:KEY=VALUE"},
        {" --pref f:k", "hostsim: --pref: \"f:k\" is no FILE:KEY=VALUE"},
        {" --pref :k=1", "hostsim: --pref: \":k=1\" is no FILE:KEY=VALUE"},
        {" --pref f:=1", "hostsim: --pref: \"f:=1\" is no FILE:KEY=VALUE"},
        {" --pref /etc/f:k=1", "hostsim: --pref: \"/etc/f:k=1\" is no FILE:KEY=VALUE"},
        {" --pref ../f:k=1", "hostsim: --pref: \"../f:k=1\" is no FILE:KEY=VALUE"},
        {" --pref a//f:k=1", "hostsim: --pref: \"a//f:k=1\" is no FILE:KEY=VALUE"},
        {" --pref f:a//b=1", "hostsim: --pref: \"f:a//b=1\" is no FILE:KEY=VALUE"},
        {" --pref f:k=1", "hostsim: --pref writes into the user's data folder: it needs --app-data or XDG_DATA_HOME"},
        {" --host-version 16", "hostsim: --host-version: \"16\" is no version MAJOR.MINOR"},
        {" --host-version 16.x", "hostsim: --host-version: \"16.x\" is no version MAJOR.MINOR"},
        {" --host-version 16.0 --host-version 17.0", "hostsim: --host-version is given twice"},
        {" --constrain-angle ten", "hostsim: --constrain-angle: \"ten\" is no finite number of degrees"},
        {" --constrain-angle inf", "hostsim: --constrain-angle: \"inf\" is no finite number of degrees"},
        {" --env ''", "hostsim: --env: \"\" is no NAME=VALUE"},
        {" --stress 2 --pref f:k=1",
         "hostsim: --stress plays sessions of its own: it takes only --plugin, --seed, --app-data and --one-process"},
        {" --app-data ''", "hostsim: --app-data: \"\" is no folder"},
        {" --host-prefs ''", "hostsim: --host-prefs: \"\" is no file"},
        {" --stress 2 --plugin other.aip", "hostsim: --stress plays sessions of one plug-in: --plugin is given twice"},
        {" --bogus 1", "hostsim: \"--bogus\" is no option"},
        {" stray", "hostsim: \"stray\" is no option"},
        {" --open", "hostsim: --open needs a value"},
        {" --wait ''", "hostsim: --wait: an empty value"},
        {" --seed 4", "hostsim: --seed goes only with --stress"},
        {" --one-process", "hostsim: --one-process goes only with --stress"},
        {" --stress 2 --one-process --one-process", "hostsim: --one-process is given twice"},
        {" --stress 2 --open x.svg",
         "hostsim: --stress plays sessions of its own: it takes only --plugin, --seed, --app-data and --one-process"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Without --app-data, --pref takes its folder from XDG_DATA_HOME; unset, there is none. A last option
        // stays last.
        const bool bare = std::string(c.args) == " --pref f:k=1" || std::string(c.args) == " --open";
        expectRefusal(runHostsim(kPlugin + c.args + (bare ? "" : withData), "env -u XDG_DATA_HOME"), 2, c.line);
    }
    const struct {
        const char* args;
        const char* line;
    } withoutPlugin[] = {
        {"", "hostsim: nothing to do: give --plugin PATH or --open FILE"},
        {"--open x.svg --menu Orthix", "hostsim: --menu acts on a plug-in: it needs --plugin"},
        {"--open x.svg --click Orthix/Go", "hostsim: --click acts on a plug-in: it needs --plugin"},
        {"--open x.svg --answer Orthix=click:Go", "hostsim: --answer acts on a plug-in: it needs --plugin"},
        {"--stress 3", "hostsim: --stress needs --plugin"},
    };
    for (const auto& c : withoutPlugin) {
        SCOPED_TRACE(c.args);
        expectRefusal(runHostsim(c.args), 2, c.line);
    }
    EXPECT_FALSE(exists(data + "/f")) << "a refused command line writes nothing";
}

// A preset value is JSON where it reads as JSON, else the text given; the host knows nothing of what the plug-in
// makes of it and says nothing.
TEST(HostsimOptions, APresetValueIsWrittenAsJsonElseAsText) {
    struct Case {
        const char* value;
        const char* written;
    } const cases[] = {{"7", "7"},
                       {"-1", "-1"},
                       {"2.5", "2.5"},
                       {"true", "true"},
                       {"null", "null"},
                       {"[1,2]", "[1,2]"},
                       {"\\\"7\\\"", "\"7\""},
                       {"word", "\"word\""},
                       {"", "\"\""},
                       {"{\\\"a\\\":1", "\"{\\\"a\\\":1\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const vkctest::TempFolder dataFolder;
        const std::string data = dataFolder.dir().string();
        Outcome run = runHostsim(kPlugin + " --pref \"Maker/Plug 1/Preferences:Prefs/mode=" + c.value + "\"",
                                 "XDG_DATA_HOME=" + quoted(data));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("warning"), std::string::npos) << run.output;
        nlohmann::json written = nlohmann::json::parse(readFile(data + "/Maker/Plug 1/Preferences"), nullptr, false);
        EXPECT_EQ(written.dump(), std::string(R"({"Prefs":{"mode":)") + c.written + "}}");
    }
}

TEST(HostsimOptions, SettingsActBeforeThePluginLoads) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const std::string data = dir + "/new/data";
    const std::string prefs = dir + "/host-prefs";
    Outcome run = runHostsim(kPlugin + " --app-data " + quoted(data) + " --host-version 25.1 --env " +
                                 "HOST_TEST_PLUGIN_SERVER=http://127.0.0.1:9 --constrain-angle -12.5 --host-prefs " +
                                 quoted(prefs),
                             "HOST_TEST_PLUGIN_SETTINGS=1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(says(run, "TestPlugin sees host 25.1, data " + data + ", server http://127.0.0.1:9")) << run.output;
    EXPECT_EQ(permissions(data), 0700u);
    hostsim::Host saved;
    ASSERT_TRUE(saved.loadPreferences(prefs));
    double angle = 0.0;
    ASSERT_TRUE(saved.realPreference("", "constrain/angle", &angle));
    EXPECT_EQ(angle, -12.5);

    // Read after the host preferences file: the option wins over what the file holds.
    run = runHostsim(kPlugin + " --constrain-angle 7 --host-prefs " + quoted(prefs));
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(saved.loadPreferences(prefs));
    ASSERT_TRUE(saved.realPreference("", "constrain/angle", &angle));
    EXPECT_EQ(angle, 7.0);

    run = runHostsim(kPlugin, "env -u XDG_DATA_HOME -u HOST_TEST_PLUGIN_SERVER HOST_TEST_PLUGIN_SETTINGS=1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(says(run, "TestPlugin sees host 16.0, data unset, server unset")) << run.output;
}

TEST(HostsimOptions, APresetIsWrittenIntoThePluginsFileKeepingEverythingElse) {
    struct Case {
        const char* name;
        const char* key;
        const char* before; // null: no file
        int status;
        const char* after; // a message after the path when the file is left as it was
    } const cases[] = {
        {"no file", "Prefs/mode", nullptr, 0, R"({"Prefs":{"mode":3}})"},
        {"no file, a deeper member", "a/b/c", nullptr, 0, R"({"a":{"b":{"c":3}}})"},
        {"the member replaced in place", "Prefs/mode",
         R"({"Prefs":{"SaveCount":2,"mode":1,"autoVCheck":true},"Other":[1,"x"]})", 0,
         R"({"Other":[1,"x"],"Prefs":{"SaveCount":2,"autoVCheck":true,"mode":3}})"},
        {"the member added among the others", "Prefs/mode", R"({"Zeta":0,"Prefs":{"b":1,"a":2}})", 0,
         R"({"Prefs":{"a":2,"b":1,"mode":3},"Zeta":0})"},
        {"a member of another kind replaced", "Prefs/mode", R"({"Prefs":{"mode":{"x":[1]}}})", 0,
         R"({"Prefs":{"mode":3}})"},
        {"a member at the top", "mode", R"({"Prefs":{}})", 0, R"({"Prefs":{},"mode":3})"},
        {"no Prefs", "Prefs/mode", R"({"Other":{}})", 1, "no object \"Prefs\""},
        {"Prefs not an object", "Prefs/mode", R"({"Prefs":[1]})", 1, "no object \"Prefs\""},
        {"no object deeper", "Prefs/inner/mode", R"({"Prefs":{"inner":2}})", 1, "no object \"Prefs/inner\""},
        {"an array", "Prefs/mode", R"([{"Prefs":{}}])", 1, "no object at the top"},
        {"not JSON", "Prefs/mode", "{\"Prefs\":{", 1, "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vkctest::TempFolder dataFolder;
        const std::string data = dataFolder.dir().string();
        const std::string folder = data + "/Maker/Plug 1";
        const std::string file = folder + "/Preferences";
        if (c.before) {
            ASSERT_EQ(system(("mkdir -p " + quoted(folder)).c_str()), 0);
            writeFile(file, c.before);
        }
        // Without --app-data the folder comes from XDG_DATA_HOME.
        Outcome run =
            runHostsim(kPlugin + " --pref 'Maker/Plug 1/Preferences:" + c.key + "=3'", "XDG_DATA_HOME=" + quoted(data));
        EXPECT_EQ(run.status, c.status) << run.output;
        if (c.status == 0) {
            // Members in key order, as the framework writes them.
            nlohmann::json written = nlohmann::json::parse(readFile(file), nullptr, false);
            EXPECT_EQ(written.dump(), c.after);
            EXPECT_NE(run.output.find("hostsim: unloaded"), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(readFile(file), c.before);
            EXPECT_TRUE(says(run, "hostsim: --pref: " + file + ": " + c.after)) << run.output;
            EXPECT_EQ(run.output.find("hostsim: loaded"), std::string::npos) << "nothing loads after a failed setting";
        }
        if (!c.before) {
            EXPECT_EQ(permissions(data + "/Maker"), 0700u);
            EXPECT_EQ(permissions(folder), 0700u);
        }
    }
    // Several presets go into one file in their order, the later one winning.
    const vkctest::TempFolder dataFolder;
    const std::string data = dataFolder.dir().string();
    Outcome run =
        runHostsim(kPlugin + " --pref f.json:a=1 --pref f.json:b=x --pref f.json:a=2", "XDG_DATA_HOME=" + quoted(data));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(nlohmann::json::parse(readFile(data + "/f.json"), nullptr, false).dump(), R"({"a":2,"b":"x"})");
}

namespace {

// A text in the framework's pretty form: CR LF between lines, TAB indents.
std::string prettyLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

} // namespace

// The plug-in reads what --pref wrote as it reads its own saves: the framework's reader takes the file (its dialect,
// its first of two equal keys), its writer gives it back, so numbers, backslashes and line breaks stay as the plug-in
// wrote them and only the member named changes. The file is replaced as --save replaces one: through its links,
// keeping its mode.
TEST(HostsimOptions, APresetLeavesEveryOtherMemberAsThePluginWroteIt) {
    const std::string saved = prettyLines({
        "{",
        "\t\"Prefs\":",
        "\t{",
        "\t\t\"SaveCount\":3,",
        "\t\t\"__vn\":0,",
        "\t\t\"__vs\":\"\",",
        "\t\t\"big\":100000000000000000000,",
        "\t\t\"folder\":\"C:\\Temp\"\\,",
        "\t\t\"mode\":1,",
        "\t\t\"note\":\"a\\nb \\\"q\\\"\",",
        "\t\t\"small\":0.0000001,",
        "\t\t\"words\":",
        "\t\t[",
        "\t\t\t\"one\",",
        "\t\t\t-0.0",
        "\t\t]",
        "\t}",
        "}",
    });
    std::string expected = saved;
    expected.replace(expected.find("\"mode\":1"), 8, "\"mode\":2");
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"a file the plug-in saved", saved, expected},
        {"the framework's own dialect", "{\"Prefs\":{\"mode\":1,\"mode\":3,\"flag\":TRUE x}}",
         prettyLines({"{", "\t\"Prefs\":", "\t{", "\t\t\"flag\":true,", "\t\t\"mode\":2", "\t}", "}"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vkctest::TempFolder dataFolder;
        const std::string data = dataFolder.dir().string();
        ASSERT_EQ(system(("mkdir -p " + quoted(data + "/Maker/Plug 1")).c_str()), 0);
        // The file is a link into another folder, and only its owner may read it.
        const std::string real = data + "/real-preferences";
        writeFile(real, c.before);
        ASSERT_EQ(chmod(real.c_str(), 0600), 0);
        ASSERT_EQ(symlink(real.c_str(), (data + "/Maker/Plug 1/Preferences").c_str()), 0);
        Outcome run =
            runHostsim(kPlugin + " --pref 'Maker/Plug 1/Preferences:Prefs/mode=2'", "XDG_DATA_HOME=" + quoted(data));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(readFile(real), c.after);
        struct stat link {};
        ASSERT_EQ(lstat((data + "/Maker/Plug 1/Preferences").c_str(), &link), 0);
        EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link was replaced by a file";
        EXPECT_EQ(permissions(real), 0600u);
    }
}

// A file the plug-in reads is never made one it cannot: the preset is written in the framework's pretty form, in its
// compact form when only that stays within what a plug-in reads, and refused, the file left as it was, when neither
// does.
TEST(HostsimOptions, APresetKeepsTheFileWithinWhatThePluginReads) {
    constexpr size_t kLimit = size_t(16) << 20;
    // A compact file of `size` bytes: a list of long texts, whose pretty form puts each on an indented line of its
    // own, some thousands of bytes more, and the Prefs object given.
    auto compact = [](size_t size, const std::string& prefs) {
        constexpr size_t kTexts = 1024;
        const std::string head = "{\"List\":[", tail = "],\"Prefs\":" + prefs + "}";
        const size_t room = size - head.size() - tail.size() - (kTexts - 1) - 2 * kTexts;
        std::string text = head;
        for (size_t i = 0; i < kTexts; ++i)
            text +=
                std::string(i ? ",\"" : "\"") + std::string(room / kTexts + (i == 0 ? room % kTexts : 0), 'x') + "\"";
        return text + tail;
    };
    const struct {
        const char* name;
        std::string before;
        int status;
        std::string after; // whole, or the line that refuses
    } cases[] = {
        {"fits only compact", compact(kLimit - 100, R"({"mode":1})"), 0, compact(kLimit - 100, R"({"mode":2})")},
        {"fits in no form", compact(kLimit - 4, "{}"), 1,
         "the file would be larger than 16 MiB, more than a plug-in reads; it is left as it was"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vkctest::TempFolder dataFolder;
        const std::string data = dataFolder.dir().string();
        const std::string file = data + "/Maker/Plug 1/Preferences";
        ASSERT_EQ(system(("mkdir -p " + quoted(data + "/Maker/Plug 1")).c_str()), 0);
        writeFile(file, c.before);
        const Outcome run =
            runHostsim(kPlugin + " --pref 'Maker/Plug 1/Preferences:Prefs/mode=2'", "XDG_DATA_HOME=" + quoted(data));
        EXPECT_EQ(run.status, c.status) << run.output;
        const std::string now = readFile(file);
        if (c.status == 0) {
            EXPECT_TRUE(now == c.after) << "the preset was not written compact: " << now.size() << " bytes";
        } else {
            EXPECT_TRUE(now == c.before) << "the file changed";
            EXPECT_TRUE(says(run, "hostsim: --pref: " + file + ": " + c.after)) << run.output;
        }
    }
}

TEST(HostsimOptions, ARunEndsCleanOrFailsNamingWhatThePluginLeftOrCalledWrongly) {
    struct Case {
        const char* environment;
        const char* line;
    } const cases[] = {
        {"HOST_TEST_PLUGIN_LEAVE_BLOCK=1", "hostsim: the plug-in left 1 blocks of the blocks suite"},
        {"HOST_TEST_PLUGIN_DEAD_CALL=1", "hostsim: a call on a dead handle: \"SP Plug-ins Suite\" 5 entry 22"},
        {"HOST_TEST_PLUGIN_LEAVE_PANEL=1", "hostsim: the plug-in left 1 host panels"},
        {"HOST_TEST_PLUGIN_LEAVE_PANEL=1", "hostsim: the plug-in left 1 flyout menus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        Outcome run = runHostsim(kPlugin, c.environment);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(says(run, c.line)) << run.output;
        EXPECT_TRUE(says(run, "hostsim: unloaded")) << run.output;
    }
    Outcome clean = runHostsim(kPlugin);
    EXPECT_EQ(clean.status, 0) << clean.output;
}

const char* const kScene =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:hostsim=\"urn:hostsim\">"
    "<path id=\"a\" d=\"M0 0 L1 0\"><hostsim:metadata><hostsim:entry key=\"BBAccumRotation\" type=\"26\" "
    "value=\"0.00000000\"/></hostsim:metadata></path>"
    "<g><path d=\"M0 0 L1 1\"/><path id=\"c\" d=\"M0 0 L1 1 M3 3 L4 4\"/></g></svg>";

TEST(HostsimSteps, SelectAndRecordsRunInOrderAndAFailureSkipsTheRest) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const std::string scene = dir + "/scene.svg";
    writeFile(scene, kScene);
    // The paths of the compound path c are named by its id and their place in it.
    const std::string records = "a: dictionary \"0.00000000\", tag none\n#2: dictionary none, tag none\n"
                                "c subpath 1: dictionary none, tag none\nc subpath 2: dictionary none, tag none";
    struct Case {
        std::string args;
        int status;
        std::vector<std::string> lines; // in this order
        const char* absent;
    } const cases[] = {
        {kPlugin + " --open " + quoted(scene) + " --select all --records BBAccumRotation --select c,a --selection",
         0,
         {"hostsim: selected 4 paths from 3 elements", records, "hostsim: selected 3 paths from 2 elements",
          "hostsim: selection: a, c subpath 1, c subpath 2", "hostsim: unloaded"},
         "hostsim: fault"},
        {"--open " + quoted(scene) + " --select none --records BBAccumRotation --selection",
         0,
         {"hostsim: selected 0 paths from 0 elements", records, "hostsim: selection: none"},
         "loaded"},
        {kPlugin + " --open " + quoted(scene) + " --select a,nope --records BBAccumRotation",
         1,
         {"hostsim: --select: no art with id \"nope\"", "hostsim: unloaded"},
         "a: dictionary"},
        {kPlugin + " --select all", 1, {"hostsim: --select: no document", "hostsim: unloaded"}, "selected"},
        {kPlugin + " --records BBAccumRotation --open " + quoted(scene),
         1,
         {"hostsim: --records: no document"},
         "opened"},
        {kPlugin + " --selection", 1, {"hostsim: --selection: no document"}, "hostsim: selection:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome run = runHostsim(c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        expectInOrder(run.output, c.lines);
        EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output;
    }
}

// --records lists a layer whose group art keeps a record under the key (document-wide data), sublayers too, before
// its art, in the paths' format; a layer with nothing under the key is not listed.
TEST(HostsimSteps, RecordsListTheLayersThatKeepARecordUnderTheKey) {
    struct Case {
        const char* key;
        std::vector<std::string> lines; // every line of the step, in order
    } const cases[] = {
        {"survey",
         {"layer \"Walls\": dictionary a dictionary, tag none", "w: dictionary integer 4, tag none",
          "d: dictionary none, tag none", "n: dictionary none, tag none"}},
        {"unit",
         {"layer \"Walls\": dictionary \"pt\", tag none", "w: dictionary none, tag none",
          "layer \"Doors\": dictionary \"mm\", tag none", "d: dictionary none, tag none",
          "n: dictionary none, tag none"}},
        {"other",
         {"w: dictionary none, tag none", "d: dictionary none, tag none",
          "layer \"Notes \\\"draft\\\"\": dictionary integer 1, tag none", "n: dictionary none, tag none"}},
        {"nothing", {"w: dictionary none, tag none", "d: dictionary none, tag none", "n: dictionary none, tag none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Outcome run = runHostsim("--open " + quoted(HOST_TEST_LAYER_RECORDS_SVG) + " --records " + c.key);
        EXPECT_EQ(run.status, 0) << run.output;
        const size_t opened = run.output.find("hostsim: opened ");
        ASSERT_NE(opened, std::string::npos) << run.output;
        std::string listed = run.output.substr(run.output.find('\n', opened) + 1);
        std::string expected;
        for (const std::string& line : c.lines)
            expected += line + "\n";
        EXPECT_EQ(listed, expected);
    }
}

// --select counts every kind of art it selects, and --records lists text frames with their text beside the paths.
TEST(HostsimSteps, SelectAndRecordsCountAndListTextFramesAsWellAsPaths) {
    const vkctest::TempFolder dirFolder;
    const std::string scene = dirFolder.dir().string() + "/text.svg";
    writeFile(scene, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                     "<text id=\"t1\" x=\"0\" y=\"20\">Say \"hi\"<tspan x=\"0\" dy=\"14\">again</tspan></text>"
                     "<path id=\"p\" d=\"M0 0 L1 0\"/><text x=\"0\" y=\"90\">two</text>"
                     "<text id=\"gone\" display=\"none\">hidden</text><foreignObject id=\"f\"/></svg>");
    struct Case {
        const char* select;
        const char* line;
    } const cases[] = {
        {"all", "hostsim: selected 1 path from 1 element, 2 text frames, 1 kept element"},
        {"t1", "hostsim: selected 0 paths from 0 elements, 1 text frame"},
        {"p", "hostsim: selected 1 path from 1 element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        Outcome run = runHostsim("--open " + quoted(scene) + " --select " + c.select + " --records K");
        EXPECT_EQ(run.status, 0) << run.output;
        expectInOrder(run.output, {c.line, "t1: text \"Say \\\"hi\\\"\\ragain\", dictionary none, tag none",
                                   "p: dictionary none, tag none", "#3: text \"two\", dictionary none, tag none",
                                   "gone: text \"hidden\", dictionary none, tag none"});
    }
}

TEST(HostsimSteps, AMenuItemIsFoundByHostNameElseByItsOnlyEnabledText) {
    struct Case {
        const char* client; // LIFECYCLE_CLIENT
        const char* menu;
        int status;
        const char* line;
    } const cases[] = {
        {"", "Client", 0, "hostsim: menu \"Client\" chosen"},
        {"", "'Tool Palettes Client'", 0, "hostsim: menu \"Tool Palettes Client\" chosen"},
        {"two-items", "'Application Container Client'", 0, "hostsim: menu \"Application Container Client\" chosen"},
        {"two-items", "Client", 1,
         "hostsim: menu text \"Client\" names several items: Tool Palettes Client, Application Container Client"},
        {"menu-disabled", "Client", 1, "hostsim: menu item \"Tool Palettes Client\" is disabled"},
        {"", "Nothing", 1,
         "hostsim: the plug-in \"Lifecycle Client\" has no menu item \"Nothing\"; there are \"Tool Palettes Client\" "
         "(an item's full name "
         "is "
         "its group's name, a space and its text; its text alone names it too)"},
        {"two-items", "Nothing", 1,
         "hostsim: the plug-in \"Lifecycle Client\" has no menu item \"Nothing\"; there are \"Tool Palettes Client\", "
         "\"Application "
         "Container Client\" (an item's full name is its group's name, a space and its text; its text alone names it "
         "too)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.menu);
        Outcome run = runHostsim(kClient + " --menu " + c.menu, std::string("LIFECYCLE_CLIENT='") + c.client + "'");
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_TRUE(says(run, c.line)) << run.output;
        // The menus are brought up to date before the choice and after it.
        const size_t chosen = run.output.find("client: menu\n");
        EXPECT_EQ(chosen != std::string::npos, c.status == 0) << run.output;
        if (chosen != std::string::npos) {
            EXPECT_LT(run.output.find("client: menuUpdate"), chosen) << run.output;
            EXPECT_NE(run.output.find("client: menuUpdate", chosen), std::string::npos) << run.output;
        }
    }
}

// The client's tool (LIFECYCLE_CLIENT=tool) as the toolbox shows it: its texts, icons, options and kind from
// start-up, what choosing the menu item changed of it, and the selection it made.
TEST(HostsimSteps, ToolsListsEachToolAsTheToolboxShowsIt) {
    const std::string added = "tool: \"Client Tool\" title \"Client tool\" tip \"Marks\\nnothing\" icons 301,302 "
                              "options 5 kind 20\n";
    const std::string chosen = "tool: \"Client Tool\" title \"Client tool, chosen\" tip \"Marks\\nnothing\" "
                               "icons 303,304 options 5 kind 20 selected\n";
    struct Case {
        const char* client; // LIFECYCLE_CLIENT
        const char* steps;
        std::vector<std::string> lines; // every "tool:" line, in order
    } const cases[] = {
        {"tool", " --tools", {added}},
        {"tool", " --tools --menu Client --tools", {added, chosen}},
        {"tool", " --menu Client --tools --tools", {chosen, chosen}},
        {"", " --tools --menu Client --tools", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + c.steps);
        Outcome run = runHostsim(kClient + c.steps, std::string("LIFECYCLE_CLIENT='") + c.client + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        std::vector<std::string> lines;
        std::istringstream output(run.output);
        for (std::string line; std::getline(output, line);)
            if (line.rfind("tool: ", 0) == 0)
                lines.push_back(line + "\n");
        EXPECT_EQ(lines, c.lines) << run.output;
    }
}

TEST(HostsimSteps, EachAlertPrintsItsMessageButtonsAndAnswerOnOneLine) {
    Outcome run = runHostsim(kPlugin, "HOST_TEST_PLUGIN_ALERT=\"$(printf 'one\\rtwo\\nthree')\"");
    EXPECT_EQ(run.status, 0) << run.output;
    // Printed as it happened: the alert before the debugger line the plug-in writes once it is answered.
    expectInOrder(run.output, {"alert: one\\rtwo\\nthree [Yes, No] -> No", "TestPlugin alert answered 7"});

    // Through the framework: a message alert of the plug-in's menu command, its line breaks made LF.
    run = runHostsim(kClient + " --menu Client", "LIFECYCLE_CLIENT=menu-alerts");
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t alert = run.output.find("alert: Client chose\\nits item [OK] -> OK\n");
    EXPECT_NE(alert, std::string::npos) << run.output;
    EXPECT_LT(alert, run.output.find("hostsim: menu \"Client\" chosen")) << run.output;
}

} // namespace
