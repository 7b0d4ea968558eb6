// A save that throws half-way (memory runs out while the file is written) leaves no temporary file beside the file it
// replaces, which stays as it was (or whole and new, when the throw came once it was in place). Every host writer that
// writes beside its file and renames is played, made to throw at each allocation in turn until one save goes through.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "../env_guards.h"
#include "../support/ReplacedAllocator.h"
#include "../support/TempFolder.h"
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostSvg.h"

namespace {

namespace hs = hostsim;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> names(const std::filesystem::path& dir) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        found.insert(entry.path().filename().string());
    return found;
}

struct HostWriter {
    const char* what;
    std::function<bool(hs::Host&, const std::string& path)> save;
};

const HostWriter kWriters[] = {
    {"the document as SVG",
     [](hs::Host& host, const std::string& path) { return hs::writeSvgFile(host, host.currentDocument(), path); }},
    {"the host's preferences", [](hs::Host& host, const std::string& path) { return host.savePreferences(path); }},
};

// A document of 40 paths and as many preferences, so that each writer has something to write.
void fill(hs::Host& host) {
    host.openDocument();
    const HostArtHandle layer = hs::layerGroupArt(host, hs::currentLayer(host));
    for (int i = 0; i < 40; ++i) {
        hs::addPathData(host, layer, "M0 0 L" + std::to_string(i) + " 10 L20 " + std::to_string(i) + " Z");
        host.setRealPreference("test", "value " + std::to_string(i), i / 7.0);
    }
}

TEST(HostSaves, ASaveThatThrowsHalfWayLeavesTheOldFileAndNoOther) {
#if !VKC_TEST_REPLACES_ALLOCATOR
    GTEST_SKIP() << "allocations cannot be made to fail under a sanitizer";
#endif
    for (const HostWriter& w : kWriters) {
        SCOPED_TRACE(w.what);
        const vkctest::TempFolder folder;
        const std::string path = folder.path("saved");
        hs::Host host;
        fill(host);
        const vkctest::TempFolder elsewhere;
        ASSERT_TRUE(w.save(host, elsewhere.path("saved")));
        const std::string whole = contents(elsewhere.path("saved"));
        const std::string old = "the file as it was\n";
        std::ofstream(path, std::ios::binary) << old;
        const std::set<std::string> before = names(folder.dir());

        int thrown = 0;
        bool saved = false;
        std::vector<std::string> left; // the file after each save that threw
        // One more allocation each time, until the save needs no more; a bound keeps a runaway save from looping.
        for (long allowed = 0; !saved && allowed < 200000; ++allowed) {
            vkctest::tAllocationsBeforeFailure = allowed;
            try {
                saved = w.save(host, path);
            } catch (const std::bad_alloc&) {
                ++thrown;
            }
            vkctest::tAllocationsBeforeFailure = -1;
            if (!saved) {
                ASSERT_EQ(names(folder.dir()), before) << "after " << allowed << " allocations";
                left.push_back(contents(path));
            }
        }
        EXPECT_TRUE(saved);
        EXPECT_GT(thrown, 0);
        EXPECT_EQ(names(folder.dir()), before);
        EXPECT_EQ(contents(path), whole) << "the save that went through wrote it all";
        // A save that threw left the old file, or the new one whole where the throw came once it was in place.
        for (const std::string& file : left)
            ASSERT_TRUE(file == old || file == whole) << file;
    }
}

// Each save of the host's preferences writes a temporary file of its own: what another host left beside the file
// (its own temporary file, even one it may not let go of) is neither written nor in the way. The file is replaced
// through its links with its mode kept, and a file the host would not read again is not written at all.
TEST(HostSaves, TheHostsPreferencesAreSavedThroughAFileOfTheirOwnAndReadAgain) {
    const vkctest::TempFolder folder;
    const std::string real = folder.path("real");
    const std::string link = folder.path("prefs");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    std::ofstream(real, std::ios::binary) << "hostsim-preferences 1\n";
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // Where a save would put its temporary file under a fixed name, something else already is.
    for (const std::string& path : {real, link})
        std::filesystem::create_directory(path + ".tmp");

    hs::Host host;
    host.setIntegerPreference("P", "n", 7);
    std::string error;
    ASSERT_TRUE(host.savePreferences(link, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link was replaced by a file";
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
    EXPECT_EQ(names(folder.dir()), (std::set<std::string>{"prefs", "prefs.tmp", "real", "real.tmp"}));
    hs::Host reader;
    ASSERT_TRUE(reader.loadPreferences(link, &error)) << error;
    int32_t n = 0;
    EXPECT_TRUE(reader.integerPreference("P", "n", &n));
    EXPECT_EQ(n, 7);

    const std::string before = contents(real);
    host.setIntegerPreference("P", std::string(size_t(16) << 20, 'k'), 1);
    EXPECT_FALSE(host.savePreferences(link, &error));
    EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos) << error;
    EXPECT_EQ(contents(real), before);
    EXPECT_EQ(names(folder.dir()), (std::set<std::string>{"prefs", "prefs.tmp", "real", "real.tmp"}));
}

// The names made in `dir` while `act` ran, in the order they were made.
std::vector<std::string> namesMadeDuring(const std::string& dir, const std::function<void()>& act) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_GE(::inotify_add_watch(fd, dir.c_str(), IN_CREATE), 0);
    act();
    std::vector<std::string> made;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0)
                made.emplace_back(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    ::close(fd);
    return made;
}

// Every save names its temporary file anew, so no name another save (or another host) could hold is ever taken for
// granted; none is left once the file is replaced.
TEST(HostSaves, EachSaveMakesATemporaryFileUnderANameOfItsOwn) {
    for (const HostWriter& w : kWriters) {
        SCOPED_TRACE(w.what);
        const vkctest::TempFolder folder;
        const std::string path = folder.path("saved");
        hs::Host host;
        host.openDocument();
        host.setIntegerPreference("P", "n", 7);
        const std::vector<std::string> made = namesMadeDuring(folder.dir().string(), [&] {
            for (int i = 0; i < 4; ++i)
                ASSERT_TRUE(w.save(host, path));
        });
        ASSERT_EQ(made.size(), 4u);
        EXPECT_EQ(std::set<std::string>(made.begin(), made.end()).size(), made.size()) << "a name made twice";
        for (const std::string& name : made)
            EXPECT_EQ(name.rfind("saved.", 0), 0u) << name;
        EXPECT_EQ(names(folder.dir()), std::set<std::string>{"saved"});
    }
}

// A save refused once its temporary file was made (the disk takes no more) takes that file away again: the folder
// holds what it held.
TEST(HostSaves, ASaveRefusedAfterItsTemporaryFileWasMadeLeavesNone) {
    for (const HostWriter& w : kWriters) {
        SCOPED_TRACE(w.what);
        const vkctest::TempFolder folder;
        const std::string path = folder.path("saved");
        hs::Host host;
        fill(host);
        const std::string old = "the file as it was\n";
        std::ofstream(path, std::ios::binary) << old;
        const std::set<std::string> before = names(folder.dir());
        bool saved = true;
        const std::vector<std::string> made = namesMadeDuring(folder.dir().string(), [&] {
            testenv::FileSizeLimit full(64);
            saved = w.save(host, path);
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(made.size(), 1u) << "the temporary file was made before the save was refused";
        EXPECT_EQ(names(folder.dir()), before);
        EXPECT_EQ(contents(path), old);
    }
}

} // namespace
