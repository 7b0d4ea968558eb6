/*
 * Drives real plug-in libraries through a simulated host inside the test process and compares the
 * debugger output with tables of expected lines. The tables are built from smaller pieces, so a
 * refused or broken session can be described by swapping or dropping a piece of the normal one.
 * Each check follows one pattern: send a message or broadcast a notification, take the output
 * gathered since the last take, then look at what the host still holds. The debugger output,
 * environment variables, window timers and internet handles belong to the process and not to a
 * host, so tests clear them, guard them or compare them with a count taken beforehand.
 */
#include <gtest/gtest.h>

#include "../env_guards.h"
#include "Host.h"
#include "HostBasicSuite.h"
#include "HostEvents.h"
#include "StartupLogLines.h"
#include "TempFolder.h"
#include "loopback_server.h"
#include "win32_inet.h"
#include "win32sim.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Each text as one chunk of the debugger output: the line and its newline.
Lines chunks(std::initializer_list<const char*> texts) {
    // Braced literals choose this overload, because its elements are already C strings; the other
    // one would have to build a vector of strings first. That is why the start-up table passes its
    // last line through c_str() when it stands beside a literal.
    Lines out;
    for (const char* t : texts)
        out.push_back(std::string(t) + "\n");
    return out;
}

// Takes tables that already exist as vectors of strings, such as those shared through
// StartupLogLines.h, and gives them the same newline ending, so that both kinds can be joined and
// compared with the output.
Lines chunks(const Lines& texts) {
    Lines out;
    for (const std::string& t : texts)
        out.push_back(t + "\n");
    return out;
}

// Keeps the order of the parts and any duplicates, since the results are compared element by
// element with what was printed.
Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The client's "client: setup" comes first: its hook runs before the core start-up.
const Lines kStartupHead = chunks(vkctest::kStartupHeadLines);
const Lines kStartupBase = chunks(vkctest::kStartupBaseLines);
// The client's start-up mark falls between the core lines and the closing line, so those two are
// added here. The constants in this block are initialised from top to bottom, which means that a
// piece must be defined before the table that joins it.
const Lines kStartupCore =
    join({chunks(vkctest::kStartupCoreLines), chunks({"client: startup", vkctest::kStartupLastLine.c_str()})});
const Lines kStartup = join({chunks({"client: setup"}), kStartupHead, kStartupBase, kStartupCore});

// The lines nest: a layer's "Beginning" is followed by the layer below it, down to the base, and
// the "Ending" lines come back in reverse. The client is told only after the three lower layers
// have finished, so its mark stands next to last.
const Lines kPostStartup = chunks({
    "Beginning vkc_core plugin post-startup",
    "Passing post-startup event to intermediate plugin",
    "Beginning intermediate plugin post-startup",
    "Passing post-startup event to UI plugin",
    "Beginning UI plugin post-startup",
    "Passing post-startup event to base plugin",
    "Beginning base plugin post-startup",
    "Ending base plugin post-startup",
    "Ending UI plugin post-startup",
    "Ending intermediate plugin post-startup",
    "Passing post-startup event to client of vkc_core plugin",
    "client: postStartup",
    "Ending vkc_core plugin post-startup",
});

// Here the client is told first, before the layers below it, which is the reverse of the
// post-startup order. The client can therefore still use the layers while it handles the event.
const Lines kPreShutdown = chunks({
    "Beginning vkc_core plugin pre-shutdown",
    "Passing pre-shutdown event to client of vkc_core plugin",
    "client: preShutdown",
    "Passing pre-shutdown event to intermediate plugin",
    "Beginning intermediate plugin pre-shutdown",
    "Passing pre-shutdown event to UI plugin",
    "Beginning UI plugin pre-shutdown",
    "Passing pre-shutdown event to base plugin",
    "Beginning base plugin pre-shutdown",
    "Stopping all pending HTTP GET callbacks",
    "Stopping all pending HTTP POST callbacks",
    "Ending base plugin pre-shutdown",
    "Hiding all borderless panels",
    "Cleaning up borderless panels",
    "Cleaning up keypress monitors",
    "Ending UI plugin pre-shutdown",
    "Ending intermediate plugin pre-shutdown",
    "Ending vkc_core plugin pre-shutdown",
});

// Ends at the attempt to unlock, because that is the step which can fail: a failed unlock prints
// this head and then its own failure lines in place of the tail. "Cleaning up event dispatcher"
// stands here twice, and both are needed, because two separate points of the shutdown print it.
const Lines kShutdownHead = chunks({
    "Beginning vkc_core plugin shutdown",
    "Passing shutdown event to client of vkc_core plugin",
    "client: shutdown",
    "Cleaning up event dispatcher",
    "Passing shutdown event to intermediate plugin",
    "Beginning intermediate plugin shutdown",
    "Passing shutdown event to UI plugin",
    "Beginning UI plugin shutdown",
    "Passing shutdown event to base plugin",
    "Beginning base plugin shutdown",
    "Cleaning up menu items",
    "Cleaning up tools",
    "Cleaning up preferences object",
    "Cleaning up localizer and Illustrator singletons",
    "Cleaning up event dispatcher",
    "Unlocking the plugin (to allow unloading)",
});
// What follows a successful unlock. The suites are released in this part, so a shutdown that stops
// at the unlock leaves them held, as the refused-steps test checks.
const Lines kShutdownTail = chunks({
    "Plugin unlocked",
    "Cleaning up all suites",
    "Ending base plugin shutdown",
    "Cleaning up Windows tooltip",
    "Ending UI plugin shutdown",
    "Ending intermediate plugin shutdown",
    "Ending vkc_core plugin shutdown",
});
// Printed when the plug-in object goes away. It follows a normal shutdown, a refused start-up and
// a shutdown cut short alike, so it is kept apart from the two shutdown pieces. The repeated
// "Cleaning up globals" comes once from the UI part and once after it.
const Lines kDestruction = chunks({
    "client: destroy",
    "Cleaning up all intermediate plugin registered callbacks",
    "Beginning UI plugin destruction",
    "Cleaning up remaining control bars",
    "Cleaning up remaining modal dialogs",
    "Cleaning up remaining borderless panels",
    "Cleaning up remaining panels",
    "Cleaning up globals",
    "Setting UI plugin instance to NULL",
    "Ending UI plugin destruction",
    "Cleaning up globals",
    "Setting base plugin instance to NULL",
});
const Lines kShutdown = join({kShutdownHead, kShutdownTail, kDestruction});

// The debugger output since the last call, without the empty chunks a flush of the stream adds.
Lines takeOutput() {
    // The chunks are copied out before the clear, and they are not joined or split. A line written
    // in two pieces would therefore differ from the tables, even if the text read the same.
    Lines out;
    for (const std::string& chunk : win32sim::debugOutput())
        if (!chunk.empty())
            out.push_back(chunk);
    win32sim::clearDebugOutput();
    return out;
}

// With a start position of 0, rfind can match only at the beginning, so it gives 0 for a client
// mark and npos for other lines. Read as a condition, 0 is false and npos is true, which is why
// the lines that are not marks get counted.
size_t withoutClientMarks(const Lines& lines) {
    return size_t(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("client: ", 0); }));
}

// Counts from the host's call log, so logging must be switched on before the calls of interest.
// The version is not compared: calls to two versions of one suite would be added together.
int callsOf(const hostsim::Host& host, const std::string& suite, int entry) {
    return int(std::count_if(host.callLog().begin(), host.callLog().end(),
                             [&](const hostsim::HostCall& c) { return c.suite == suite && c.entry == entry; }));
}

// The host's basic-suite acquisitions and releases of a plug-in, in order ("+name version", "-name version"), told
// from its outstanding counts before each basic-suite call and at the end.
class AcquisitionTrail {
public:
    // The hooks hold a pointer to this object, so it must stay in place while they are set and be
    // destroyed before the host.
    AcquisitionTrail(hostsim::Host& host, HostPluginRef plugin) : host_(host), plugin_(plugin) {
        for (int entry : {0, 1})
            host.setEntryHook(kHostBasicSuiteName, kHostBasicSuiteVersion, entry, [this] { step(); });
    }
    // Clears the host's entry hooks as a whole, not just the two set here, so a test that uses a
    // trail should not rely on other hooks afterwards.
    ~AcquisitionTrail() { host_.clearEntryHooks(); }
    // A hook runs before its call, so the effect of the last call has not been seen yet. The extra
    // step picks it up.
    Lines changes() {
        step();
        return changes_;
    }

private:
    // Compares the present counts with those of the step before and writes one entry for each unit
    // of difference. Since a step runs before each acquire or release, it normally sees the effect
    // of a single call, and the entries keep the order of the calls.
    void step() {
        std::map<std::string, int> now;
        for (const std::string& entry : host_.outstandingSuites(plugin_)) {
            // An entry such as "SP Plug-ins Suite 5:1" is split at its last colon into the key "SP
            // Plug-ins Suite 5" and the count 1, so a colon inside a name would do no harm.
            const size_t colon = entry.rfind(':');
            now[entry.substr(0, colon)] = std::stoi(entry.substr(colon + 1));
        }
        // A count that went from 1 to 2 runs the inner loop once and adds one "+". Indexing last_
        // creates a zero entry for a new suite, which the next loop passes over because nothing is
        // below zero.
        for (const auto& [suite, count] : now)
            for (int i = last_[suite]; i < count; ++i)
                changes_.push_back("+" + suite);
        // A suite missing from the new counts is taken as 0, so one that was held once and is now
        // gone adds one "-".
        for (const auto& [suite, count] : last_)
            for (int i = now.count(suite) ? now[suite] : 0; i < count; ++i)
                changes_.push_back("-" + suite);
        last_ = now;
    }

    hostsim::Host& host_;
    HostPluginRef plugin_;
    std::map<std::string, int> last_;
    Lines changes_;
};

// The global names an ELF shared object defines in its dynamic symbol table.
Lines exportedSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Lines out;
    // A file that is missing or too short for an ELF header gives an empty list, which then fails
    // the caller's comparison.
    if (file.size() < sizeof(Elf64_Ehdr))
        return out;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    // The structures are read in place from the file's bytes, so the path must name a 64-bit ELF
    // file in this machine's byte order.
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // For a dynamic symbol section, sh_link is the index of the string table that holds its
        // names; st_name is an offset into that table.
        const char* names = file.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
        for (size_t k = 0; k < sections[i].sh_size / sizeof(Elf64_Sym); ++k) {
            const int binding = ELF64_ST_BIND(symbols[k].st_info);
            // An undefined index marks a symbol the library imports, and a local binding one that
            // others cannot link to. What is left is what the library offers to the outside, weak
            // definitions included.
            if (symbols[k].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
                out.push_back(names + symbols[k].st_name);
        }
    }
    // Sorted, so that callers can compare with a fixed list whatever order the linker chose.
    std::sort(out.begin(), out.end());
    return out;
}

std::string underscored(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

class EndToEnd : public ::testing::Test {
protected:
    // An earlier test in the same process may have left output behind, which would otherwise show
    // up in this test's first take.
    void SetUp() override { win32sim::clearDebugOutput(); }
    // Tests set this variable to choose how the client misbehaves. Left in place, it would change
    // the client's behaviour in the tests that follow.
    void TearDown() override { unsetenv("LIFECYCLE_CLIENT"); }

    // Reports a failed load with the host's own reason but cannot stop the test, because ASSERT
    // macros need a function returning void. Callers should therefore check for null before they
    // use the plug-in.
    HostPluginRef load(hostsim::Host& on, const char* path) {
        std::string error;
        HostPluginRef plugin = on.load(path, &error);
        EXPECT_NE(plugin, nullptr) << error;
        return plugin;
    }

    // Checks the plug-in's own acquisitions and locks, then the host-wide counts of blocks,
    // strings, filters and contexts. It is used both on a plug-in that is still loaded and on one
    // already unloaded. A fault recorded at any earlier point in the host's life fails it too.
    void expectAllReleased(const hostsim::Host& on, HostPluginRef plugin) {
        EXPECT_EQ(on.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(on.outstandingSuites(plugin));
        EXPECT_EQ(on.lockCount(plugin), 0);
        EXPECT_EQ(on.liveBlocks(), 0u);
        EXPECT_EQ(on.liveStrings(), 0u);
        EXPECT_EQ(on.openFilters(), 0u);
        EXPECT_EQ(on.contextDepth(), 0);
        EXPECT_TRUE(on.unimplementedCalls().empty());
        EXPECT_TRUE(on.faults().empty()) << ::testing::PrintToString(on.faults());
    }

    int subscriptions(HostPluginRef plugin, const std::string& type) {
        const auto all = hostsim::notifiers(host);
        return int(std::count_if(all.begin(), all.end(),
                                 [&](const hostsim::NotifierInfo& n) { return n.owner == plugin && n.type == type; }));
    }

    // One whole session of the client, each message's output checked against its table. `copies` is how many of
    // the plug-in's host subscriptions each application notification reaches: earlier lives in the same library
    // leave theirs at the host, and only the first delivery of each runs a step.
    void session(HostPluginRef plugin, int copies) {
        // The output is taken after each message, so a line printed too early or too late appears
        // in the wrong comparison. The ASSERT macros leave only this function; the calling test
        // goes on.
        ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
        EXPECT_EQ(takeOutput(), kStartup);
        // The comparison above ties the output to the table, while this count pins the length of
        // the table itself. The counts further down do the same for their tables.
        EXPECT_EQ(withoutClientMarks(kStartup) - 2, 23u) << "the layers' lines, without the font handler's";

        EXPECT_EQ(subscriptions(plugin, "AI Application Started Notifier"), copies);
        hostsim::broadcast(host, "AI Application Started Notifier");
        EXPECT_EQ(takeOutput(), kPostStartup);
        EXPECT_EQ(withoutClientMarks(kPostStartup), 12u);

        // The item is looked up by owner and text; if several match, the last one listed is
        // chosen.
        HostMenuItemHandle item = nullptr;
        for (const auto& info : hostsim::menuItems(host))
            if (info.owner == plugin && info.text == u"Client")
                item = info.handle;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(hostsim::chooseMenuItem(host, item), 0);
        EXPECT_EQ(takeOutput(), chunks({"client: menu"}));
        EXPECT_EQ(hostsim::updateMenus(host, plugin), 1);
        EXPECT_EQ(takeOutput(), chunks({"client: menuUpdate"}));

        EXPECT_EQ(subscriptions(plugin, "AI Application Shutdown Notifier"), copies);
        hostsim::broadcast(host, "AI Application Shutdown Notifier");
        EXPECT_EQ(takeOutput(), kPreShutdown);
        EXPECT_EQ(withoutClientMarks(kPreShutdown), 17u);

        // By now the pre-shutdown has been run by the notification, so this output must hold the
        // shutdown lines alone, with no second pre-shutdown.
        ASSERT_EQ(host.send(plugin, "SP Interface", "Shutdown"), 0);
        EXPECT_EQ(takeOutput(), kShutdown);
        EXPECT_EQ(withoutClientMarks(join({kShutdownHead, kShutdownTail})), 22u);
        // Asked while the library is still loaded: the shutdown itself has to give everything
        // back, without help from unloading.
        expectAllReleased(host, plugin);
    }

    // googletest builds a new fixture for each test, so no host state passes from one test to
    // another. Tests that need a host for each case make their own.
    hostsim::Host host;
};

TEST_F(EndToEnd, TheClientsSessionWritesEachMessagesLinesAndTheHostSeesItsRequests) {
    HostPluginRef plugin = load(host, LIFECYCLE_CLIENT_PATH);
    ASSERT_NE(plugin, nullptr);
    // Logging and the trail start before Startup, because the lock call and the first acquisitions
    // happen while that message is handled.
    host.setCallLogEnabled(true);
    AcquisitionTrail trail(host, plugin);
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
    EXPECT_EQ(takeOutput(), kStartup);

    // The name is read through a suite taken for that alone; then the host layer's fourteen, in order.
    const Lines expectedTrail = {
        "+SP Plug-ins Suite 5",       "-SP Plug-ins Suite 5", "+SP Access Suite 3",         "+SP Blocks Suite 2",
        "+SP Plug-ins Suite 5",       "+SP Suites Suite 2",   "+AI Cursor Snap Suite 4",    "+AI Data Filter Suite 7",
        "+AI Document View Suite 11", "+AI Folders Suite 4",  "+AI Menu Suite 10",          "+AI Plugin Suite 4",
        "+AI Undo Suite 6",           "+AI User Suite 10",    "+AI Unicode String Suite 7", "+AI File Path Suite 3",
    };
    Lines changes = trail.changes();
    // Guards the iterator range below. Only the beginning of the trail is compared; the
    // acquisitions that follow these sixteen changes are left open.
    ASSERT_GE(changes.size(), expectedTrail.size());
    EXPECT_EQ(Lines(changes.begin(), changes.begin() + long(expectedTrail.size())), expectedTrail);

    EXPECT_EQ(host.pluginName(plugin), "Lifecycle Client");
    EXPECT_GE(callsOf(host, "SP Plug-ins Suite", 23), 1);
    ASSERT_EQ(host.pluginGroups().size(), 1u);
    const auto& group = host.pluginGroups()[0];
    EXPECT_EQ(group.plugin, plugin);
    EXPECT_EQ(group.name, "Lifecycle Client Custom Art");
    EXPECT_EQ(group.major, 1);
    EXPECT_EQ(group.minor, 0);
    EXPECT_EQ(group.description, "Lifecycle Client Custom Art");
    EXPECT_EQ(group.options, 0x1000);

    // The host layer's and the interface layer's subscriptions carry the file's path, spaces as underscores; the
    // core dispatcher's carry the plug-in's name and the type.
    const std::string base = underscored(host.pluginPath(plugin));
    // Makes sure the path really contains a space. Without one, the names below would match even
    // if the plug-in did not replace spaces by underscores.
    ASSERT_NE(host.pluginPath(plugin).find("Plug ins"), std::string::npos);
    struct Subscription {
        std::string name, type;
    };
    // This local list hides the fixture's method of the same name for the rest of the test.
    std::vector<Subscription> subscriptions;
    for (const auto& n : hostsim::notifiers(host))
        if (n.owner == plugin)
            subscriptions.push_back({n.name, n.type});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"VKCAppStartedNotifier" + base, "AI Application Started Notifier"},
        {"VKCAppShutdownNotifier" + base, "AI Application Shutdown Notifier"},
        {"VKCDocChangedNotifier" + base, "AI Document Changed Notifier"},
        {"VKCCurrentLayerNotifier" + base, "AI Current Layer Notifier"},
        {"VKCUIThemeChangedNotifier" + base, "AI UI Brightness Changed Notifier"},
        {"Lifecycle Client Notifier 220", "AI Document Opened Notifier"},
        {"Lifecycle Client Notifier 200", "AI Document About To Close Notifier"},
        {"Lifecycle Client Notifier 210", "AI Document Closed Notifier"},
        {"Lifecycle Client Notifier 450", "AI Font List Changed Notifier"},
    };
    // Stops on a different count, since the loop indexes both lists. The order matters as well:
    // the subscriptions are compared in the order the host lists them.
    ASSERT_EQ(subscriptions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(subscriptions[i].name, expected[i].first) << i;
        EXPECT_EQ(subscriptions[i].type, expected[i].second) << i;
    }

    hostsim::broadcast(host, "AI Application Started Notifier");
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    ASSERT_EQ(host.send(plugin, "SP Interface", "Shutdown"), 0);
    takeOutput();
    expectAllReleased(host, plugin);
    // Entry 0 of this suite locks the plug-in and entry 1 unlocks it, so a session locks once and
    // unlocks once.
    EXPECT_EQ(callsOf(host, "SP Access Suite", 0), 1);
    EXPECT_EQ(callsOf(host, "SP Access Suite", 1), 1);
    std::string error;
    EXPECT_TRUE(host.unload(plugin, &error)) << error;
}

// The second life runs without unloading, so the host keeps the first life's subscriptions and
// there are two for each application notification. After the unload and reload the count is back
// to 1.
TEST_F(EndToEnd, EveryLifeInTheSameLibraryAndAfterAReloadRunsTheSameSession) {
    HostPluginRef plugin = load(host, LIFECYCLE_CLIENT_PATH);
    ASSERT_NE(plugin, nullptr);
    {
        SCOPED_TRACE("first life");
        session(plugin, 1);
    }
    {
        SCOPED_TRACE("second life");
        session(plugin, 2);
    }
    ASSERT_TRUE(host.unload(plugin));
    plugin = load(host, LIFECYCLE_CLIENT_PATH);
    ASSERT_NE(plugin, nullptr);
    {
        SCOPED_TRACE("after a reload");
        session(plugin, 1);
    }
    EXPECT_TRUE(host.unload(plugin));
}

// Makes one suite entry fail in each case and follows the session to its end: the answer to
// Startup, the output, the notifications, the unlock calls and whether the library can be
// unloaded.
TEST_F(EndToEnd, RefusedStepsLogTheirFailureAndKeepOrFreeWhatTheySay) {
    const Lines normalShutdown = kShutdown;
    struct Case {
        const char* suite;
        int32_t version;
        int entry;
        HostErr started;
        Lines startup;
        // The expected result of each broadcast: 0 after a refused start-up, 1 when the plug-in is
        // still subscribed.
        int notified;
        Lines shutdown;
        // Calls made to the unlock entry, whether they succeed or not. When the lock itself
        // failed, the count is 0 although the shutdown lines still speak of unlocking. When naming
        // failed after the lock, it is 1.
        int unlocks;
        bool unloadable;
    };
    const Case cases[] = {
        // A start-up that cannot get what it needs refuses, and gives back what it took before it answers.
        {"SP Access Suite",
         3,
         0,
         1000,
         join({chunks({"client: setup"}), kStartupHead,
               chunks({"Locking plugin failed", "Base plugin startup failed", "UI plugin startup failed",
                       "vkc_core plugin startup refused"}),
               normalShutdown}),
         0,
         {},
         0,
         true},
        {"SP Plug-ins Suite",
         5,
         23,
         1010,
         join({chunks({"client: setup"}), kStartupHead, chunks({"Plugin locked", "Setting plugin name"}),
               chunks({"Setting plugin name failed", "Base plugin startup failed", "UI plugin startup failed",
                       "vkc_core plugin startup refused"}),
               normalShutdown}),
         0,
         {},
         1,
         true},
        {"SP Access Suite", 3, 1, 0, kStartup, 1,
         join({kShutdownHead,
               chunks({"Unlocking plugin failed", "Base plugin shutdown failed", "UI plugin shutdown failed",
                       "Ending vkc_core plugin shutdown"}),
               kDestruction}),
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suite) + " entry " + std::to_string(c.entry));
        // A new host for each case, so that neither the forced failure nor the call log reaches
        // the next one.
        hostsim::Host local;
        HostPluginRef plugin = load(local, LIFECYCLE_CLIENT_PATH);
        ASSERT_NE(plugin, nullptr);
        // Set after loading and before Startup, so that the failure strikes while the session's
        // messages are handled.
        local.failEntry(c.suite, c.version, c.entry, kHostBadParameterErr);
        local.setCallLogEnabled(true);
        EXPECT_EQ(local.send(plugin, "SP Interface", "Startup"), c.started);
        EXPECT_EQ(takeOutput(), c.startup);
        EXPECT_EQ(hostsim::broadcast(local, "AI Application Started Notifier"), c.notified);
        EXPECT_EQ(hostsim::broadcast(local, "AI Application Shutdown Notifier"), c.notified);
        takeOutput();
        // The answer is 0 in each case: after a refused start-up the message finds nothing to do,
        // and a failed unlock shows only in the output and in the lock that remains.
        EXPECT_EQ(local.send(plugin, "SP Interface", "Shutdown"), 0);
        EXPECT_EQ(takeOutput(), c.shutdown);
        EXPECT_EQ(callsOf(local, "SP Access Suite", 1), c.unlocks);
        EXPECT_EQ(local.unload(plugin), c.unloadable);
        if (c.unloadable) {
            expectAllReleased(local, plugin);
        } else {
            // The failed unlock leaves the lock in place, which is why the unload above was
            // refused. The shutdown also stopped before the suites were released, so the ones
            // below are still held once each.
            EXPECT_EQ(local.lockCount(plugin), 1);
            struct Held {
                const char* suite;
                int32_t version;
            };
            for (Held h : {Held{"SP Access Suite", 3},
                           {"SP Plug-ins Suite", 5},
                           {"AI File Path Suite", 3},
                           {"AI Plugin Group Suite", 5}})
                EXPECT_EQ(local.acquisitionCount(plugin, h.suite, h.version), 1) << h.suite;
        }
    }
}

TEST_F(EndToEnd, TheClientsFailuresAreReportedAndTheLifeGoesOn) {
    const std::string error = "General plugin error: 1398097477\n";
    {
        SCOPED_TRACE("setup answers false");
        hostsim::Host local;
        HostPluginRef plugin = load(local, LIFECYCLE_CLIENT_PATH);
        // The mode is set before Startup. Each block overwrites the one before it, and TearDown
        // removes the last.
        setenv("LIFECYCLE_CLIENT", "setup-false", 1);
        EXPECT_EQ(local.send(plugin, "SP Interface", "Startup"), 1398097477);
        // Nothing starts: the layers give back what they took as at shutdown, without the client's callback, and
        // the destroy hook frees what the set-up made.
        Lines expected = join({chunks({"client: setup"}), Lines{error}, kShutdownHead, kShutdownTail, kDestruction});
        // The mark occurs once in the joined lines, so the search finds it and the erase gets a
        // valid position.
        expected.erase(std::find(expected.begin(), expected.end(), "client: shutdown\n"));
        EXPECT_EQ(takeOutput(), expected);
        EXPECT_TRUE(local.unload(plugin));
        expectAllReleased(local, plugin);
    }
    {
        SCOPED_TRACE("setup throws");
        hostsim::Host local;
        HostPluginRef plugin = load(local, LIFECYCLE_CLIENT_PATH);
        setenv("LIFECYCLE_CLIENT", "setup-throws", 1);
        EXPECT_EQ(local.send(plugin, "SP Interface", "Startup"), 1398097477);
        // No stream was registered, so the layers log nothing.
        EXPECT_EQ(takeOutput(), (Lines{"client: setup\n", error, "client: destroy\n"}));
        EXPECT_EQ(local.lockCount(plugin), 0);
        // A later message finds no plug-in.
        EXPECT_EQ(local.send(plugin, "SP Interface", "Shutdown"), 0);
        EXPECT_TRUE(takeOutput().empty());
        expectAllReleased(local, plugin);
    }
    {
        SCOPED_TRACE("the menu callback throws");
        hostsim::Host local;
        HostPluginRef plugin = load(local, LIFECYCLE_CLIENT_PATH);
        setenv("LIFECYCLE_CLIENT", "menu-throws", 1);
        // The answer and the output of the start-up are covered by other tests; here it only has
        // to provide the menu item.
        local.send(plugin, "SP Interface", "Startup");
        HostMenuItemHandle item = nullptr;
        for (const auto& info : hostsim::menuItems(local))
            if (info.owner == plugin)
                item = info.handle;
        ASSERT_NE(item, nullptr);
        takeOutput();
        // Each choice fails, told to the host and on the debugger output; the plug-in takes the next one.
        EXPECT_EQ(hostsim::chooseMenuItem(local, item), kHostCallbackFailedErr);
        EXPECT_EQ(hostsim::chooseMenuItem(local, item), kHostCallbackFailedErr);
        const std::string told = "Plug-in callback failed on \"AI Menu\"/\"AI Go\": std::runtime_error: client menu\n";
        EXPECT_EQ(takeOutput(), (Lines{"client: menu\n", told, "client: menu\n", told}));
        local.send(plugin, "SP Interface", "Shutdown");
        takeOutput();
        expectAllReleased(local, plugin);
    }
    {
        SCOPED_TRACE("the shutdown callback throws");
        hostsim::Host local;
        HostPluginRef plugin = load(local, LIFECYCLE_CLIENT_PATH);
        setenv("LIFECYCLE_CLIENT", "shutdown-throws", 1);
        local.send(plugin, "SP Interface", "Startup");
        takeOutput();
        EXPECT_EQ(local.send(plugin, "SP Interface", "Shutdown"), 0);
        Lines out = takeOutput();
        // Three lines must exist before the ranges below are formed: the shutdown's beginning, the
        // passing of the event, and the client's mark, after which it throws.
        ASSERT_GE(out.size(), 3u);
        EXPECT_EQ(Lines(out.begin(), out.begin() + 3), Lines(kShutdownHead.begin(), kShutdownHead.begin() + 3));
        // The layers never shut down; the destroy hook and the destructors still run.
        EXPECT_EQ(std::find(out.begin(), out.end(), "Beginning base plugin shutdown\n"), out.end());
        // The destruction lines must follow the client's mark directly, so nothing of the layers'
        // shutdown may stand between them.
        EXPECT_EQ(Lines(out.begin() + 3, out.end()), kDestruction);
        // Later messages find no plug-in.
        EXPECT_EQ(local.send(plugin, "AI Menu", "AI Go"), 0);
        EXPECT_TRUE(takeOutput().empty());
        EXPECT_EQ(local.lockCount(plugin), 1) << "nothing is left to unlock the plug-in";
    }
}

TEST_F(EndToEnd, OrthixRunsItsApplicationAndShutsDownClean) {
    // The whole list is compared, so any further symbol that becomes visible fails the test as
    // well as a missing one.
    EXPECT_EQ(exportedSymbols(ORTHIX_PATH), (Lines{"PluginMain", "VkcResourceTable"}));
    vkctest::TempFolder appData;
    testenv::EnvGuard dataHome("XDG_DATA_HOME");
    // Set before the plug-in is loaded, so that its preferences go to the temporary folder, where
    // the test later looks for the file.
    dataHome.set(appData.dir().string());
    HostPluginRef plugin = load(host, ORTHIX_PATH);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
    hostsim::broadcast(host, "AI Application Started Notifier");
    size_t items = 0;
    for (const hostsim::MenuItemInfo& item : hostsim::menuItems(host))
        items += item.owner == plugin;
    EXPECT_EQ(items, 4u) << "the About group's header, the About item and the two Orthix items";
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    EXPECT_EQ(host.send(plugin, "SP Interface", "Shutdown"), 0);
    // Nothing has taken the output since loading, so this goes through the lines of the whole
    // session, from start-up to shutdown.
    for (const std::string& line : takeOutput())
        EXPECT_EQ(line.rfind("General plugin error", 0), std::string::npos) << line;
    EXPECT_TRUE(std::filesystem::is_regular_file(appData.dir() / "Quazel" / "Orthix 16" / "Preferences"));
    EXPECT_EQ(host.pluginName(plugin), "Orthix");
    ASSERT_EQ(host.pluginGroups().size(), 1u);
    EXPECT_EQ(host.pluginGroups()[0].name, "Orthix Custom Art");
    expectAllReleased(host, plugin);
    EXPECT_TRUE(host.unload(plugin));
}

// Tests the condition before the clock, so it is tried at least once even with a timeout of zero.
// It polls on the calling thread and does not process window messages; a condition that depends on
// the main loop running would not come true here.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A host may send Shutdown without the application-shutdown notification first. The update check that the first
// squaring starts must not outlive the plug-in then: after unloading, the library is gone and with it every
// internet handle and window timer it made, whether the check was still waiting for the server or had its answer
// waiting for the main loop.
TEST_F(EndToEnd, OrthixShutDownWithoutTheApplicationShuttingDownLeavesNothingBehind) {
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        vkctest::Reply reply;
        bool answerWaits; // the reply is in and its delivery waits for the main loop
    };
    const Case cases[] = {
        {"the server never answers", vkctest::Reply::silent(), false},
        {"the answer waits for the main loop", vkctest::Reply::complete("16.1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkctest::TempFolder appData;
        testenv::EnvGuard dataHome("XDG_DATA_HOME");
        dataHome.set(appData.dir().string());
        vkctest::LoopbackServer server;
        server.route("/check/currentversion.php", c.reply);
        testenv::EnvGuard updateServer("ORTHIX_UPDATE_SERVER");
        updateServer.set(server.url(""));
        // Timers and handles are counted for the whole process, so the end is compared with these
        // numbers and not with zero.
        const size_t timersBefore = win32sim::timers().size();
        const int handlesBefore = win32sim::inet::openHandles();

        hostsim::Host local;
        HostPluginRef plugin = load(local, ORTHIX_PATH);
        ASSERT_NE(plugin, nullptr);
        ASSERT_EQ(local.send(plugin, "SP Interface", "Startup"), 0);
        // The search below accepts only an enabled item, so the document is opened and announced
        // first.
        local.openDocument();
        hostsim::broadcast(local, "AI Document Opened Notifier");
        HostMenuItemHandle square = nullptr;
        for (const hostsim::MenuItemInfo& item : hostsim::menuItems(local))
            if (item.owner == plugin && item.enabled && item.name == "Objects Paths Popup Orthix")
                square = item.handle;
        ASSERT_NE(square, nullptr);
        EXPECT_EQ(hostsim::chooseMenuItem(local, square), 0);
        // The check has to be under way before Shutdown is sent; otherwise the case would pass
        // without testing a running request.
        ASSERT_TRUE(server.waitForRequests(1, 5s)) << "the first squaring starts the update check";
        if (c.answerWaits) {
            // The answer waits on the main thread: the worker's hand-over in its queue, or the timer armed for it.
            ASSERT_TRUE(waitUntil(
                [&] {
                    // PM_NOREMOVE looks at the queue without taking the message, so the answer is
                    // still undelivered when Shutdown arrives, which is the state this case needs.
                    MSG msg{};
                    return win32sim::timers().size() > timersBefore ||
                           PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
                },
                5s));
        }

        EXPECT_EQ(local.send(plugin, "SP Interface", "Shutdown"), 0);
        // The shutdown itself ends the check: its connection and session close before any unloading.
        EXPECT_TRUE(server.waitForAllClosed(2s));
        // Polled for a while, because the handles may close on another thread shortly after
        // Shutdown has answered. The loop ends as soon as the count is back to the starting
        // number.
        EXPECT_TRUE(waitUntil([&] { return win32sim::inet::openHandles() == handlesBefore; }, 2s))
            << win32sim::inet::openHandles() << " internet handles open after the shutdown";
        std::string error;
        ASSERT_TRUE(local.unload(plugin, &error)) << error;
        // RTLD_NOLOAD loads nothing and gives a handle only if the library is still mapped. Such a
        // handle counts as a reference, so it is closed again.
        if (void* still = dlopen(ORTHIX_PATH, RTLD_NOW | RTLD_NOLOAD)) {
            ADD_FAILURE() << "the plug-in stayed mapped";
            dlclose(still);
        }
        // Checked again after the unload, now together with the timers: a timer left over would
        // call into code that is no longer mapped.
        EXPECT_EQ(win32sim::inet::openHandles(), handlesBefore);
        EXPECT_EQ(win32sim::timers().size(), timersBefore);
        EXPECT_TRUE(local.faults().empty()) << ::testing::PrintToString(local.faults());
    }
}

} // namespace
