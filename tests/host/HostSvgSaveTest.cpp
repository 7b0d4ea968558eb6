// Saving onto real files in a temporary folder: the file's mode, symbolic links, names as long as the file system
// takes, and a save past the file-size limit, which fails in one line and leaves the old file and nothing else.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"
#include "HostArtModel.h"
#include "HostSvg.h"
#include "HostTestSupport.h"

namespace hs = hostsim;

// Named, not anonymous: the tests derive from the fixture in a file the build may compile grouped with others.
namespace hostsavetest {

const std::string kDrawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                             R"(<path id="p" d="M0 0 L5 5"/></svg>)";

class HostSvgSave : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Save");
    const vkctest::TempFolder dirFolder;
    std::string dir = dirFolder.dir().string();

    void SetUp() override { ASSERT_FALSE(dir.empty()); }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    found.push_back(e->d_name);
            closedir(d);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    static void put(const std::string& path, const std::string& text) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    bool save(const std::string& path, hs::SvgReport* report) {
        HostDocumentRef doc = hs::readSvg(host, kDrawing);
        return doc && hs::writeSvgFile(host, doc, path, report);
    }
};

mode_t modeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

} // namespace hostsavetest

using hostsavetest::HostSvgSave;
using hostsavetest::modeOf;

TEST_F(HostSvgSave, AnExistingFileKeepsItsModeAndANewOneGetsWhatTheUmaskGives) {
    struct Case {
        const char* what;
        int existing; // its mode, or -1 for no file
        mode_t umask;
        mode_t saved;
    } const cases[] = {
        {"a private file", 0600, 022, 0600},
        {"a file the group reads", 0640, 077, 0640},
        {"a new file, umask 022", -1, 022, 0644},
        {"a new file, umask 077", -1, 077, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/drawing.svg";
        unlink(path.c_str());
        if (c.existing >= 0) {
            put(path, "old");
            ASSERT_EQ(chmod(path.c_str(), mode_t(c.existing)), 0);
        }
        const mode_t before = umask(c.umask);
        hs::SvgReport report;
        const bool saved = save(path, &report);
        umask(before);
        ASSERT_TRUE(saved) << report.error;
        EXPECT_EQ(modeOf(path), c.saved);
        EXPECT_NE(hosttest::fileText(path).find("<path id=\"p\""), std::string::npos);
        EXPECT_EQ(names(), std::vector<std::string>{"drawing.svg"});
    }
}

TEST_F(HostSvgSave, SavingOntoASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    ASSERT_EQ(mkdir((dir + "/real").c_str(), 0700), 0);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // name in the folder, what it holds
        std::string saveTo;                                     // in the folder
        std::string target;                                     // the file that holds the drawing after
    } const cases[] = {
        {"a relative link", {{"link.svg", "real/a.svg"}}, "link.svg", "real/a.svg"},
        {"an absolute link", {{"link.svg", dir + "/real/a.svg"}}, "link.svg", "real/a.svg"},
        {"a link to a link", {{"second.svg", "real/a.svg"}, {"link.svg", "second.svg"}}, "link.svg", "real/a.svg"},
        {"a link whose target is missing", {{"link.svg", "real/new.svg"}}, "link.svg", "real/new.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink((dir + "/real/new.svg").c_str());
        put(dir + "/real/a.svg", "old");
        for (const auto& [name, to] : c.links) {
            unlink((dir + "/" + name).c_str());
            ASSERT_EQ(symlink(to.c_str(), (dir + "/" + name).c_str()), 0);
        }
        hs::SvgReport report;
        ASSERT_TRUE(save(dir + "/" + c.saveTo, &report)) << report.error;
        for (const auto& [name, to] : c.links) {
            struct stat info {};
            ASSERT_EQ(lstat((dir + "/" + name).c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << name << " is no longer a link";
        }
        EXPECT_NE(hosttest::fileText(dir + "/" + c.target).find("<path id=\"p\""), std::string::npos);
        for (const auto& [name, to] : c.links)
            unlink((dir + "/" + name).c_str());
        EXPECT_EQ(names(), std::vector<std::string>{"real"});
    }
}

TEST_F(HostSvgSave, ANameAsLongAsTheFileSystemTakesIsSavedOver) {
    const long limit = pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 16);
    for (const size_t length : {size_t(limit) - 7, size_t(limit) - 5, size_t(limit)}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".svg";
        put(dir + "/" + name, "old");
        hs::SvgReport report;
        EXPECT_TRUE(save(dir + "/" + name, &report)) << report.error;
        EXPECT_NE(hosttest::fileText(dir + "/" + name).find("<path id=\"p\""), std::string::npos);
        EXPECT_EQ(names(), std::vector<std::string>{name});
        unlink((dir + "/" + name).c_str());
    }
}

TEST_F(HostSvgSave, ASaveTheSystemRefusesToWriteFailsInOneLineAndLeavesTheOldFileAndNothingElse) {
    // A drawing of 1.5 MiB, past the 1 MiB that `ulimit -f 1024` lets a process write. The limit leaves room for what
    // a sanitizer's runtime writes as the process starts (the thread sanitizer's 512 KiB file of read-only shadow,
    // which a smaller limit cuts short, so that its first read of a module's headers crashes).
    std::string big = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)";
    for (int i = 0; i < 200; ++i)
        big += "<path id=\"p" + std::to_string(i) + "\" d=\"M0 0 L5 5\"/>";
    big += "<desc>" + std::string(size_t(3) << 19, 'd') + "</desc></svg>";
    const std::string in = dir + "/in.svg", out = dir + "/out.svg";
    put(in, big);
    struct Case {
        const char* what;
        std::string plugin; // empty: none
        std::vector<std::string> lines;
    } const cases[] = {
        {"without a plug-in", "", {}},
        {"with a plug-in, which is still shut down",
         HOST_TEST_PLUGIN,
         {"hostsim: \"SP Interface\"/\"Shutdown\" done\n", "hostsim: unloaded\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(out, "old");
        const vkctest::Outcome run =
            vkctest::runHostsim((c.plugin.empty() ? "" : "--plugin " + vkctest::quoted(c.plugin) + " ") + "--open " +
                                    vkctest::quoted(in) + " --save " + vkctest::quoted(out),
                                "ulimit -f 1024;");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("hostsim: " + out + ": cannot write: File too large\n"), std::string::npos)
            << run.output;
        for (const std::string& line : c.lines)
            EXPECT_NE(run.output.find(line), std::string::npos) << line << " in\n" << run.output;
        EXPECT_EQ(hosttest::fileText(out), "old");
        EXPECT_EQ(names(), (std::vector<std::string>{"in.svg", "out.svg"}));
    }
}

// Whatever the host saves, it opens again: each limit of the reader holds for what a save writes. A document either
// cannot be opened, or it saves and opens again, or its save is refused in one line naming the limit and the old
// file stays as it was.
TEST_F(HostSvgSave, WhatASaveWritesStaysWithinTheReadersLimitsOrTheSaveIsRefused) {
    constexpr size_t kLimit = 65536; // the file limit lowered, so that no test writes 128 MiB
    // A path at the level given (the root at level 1) inside groups, the root's group with the attributes `top`.
    auto groups = [](size_t levels, const std::string& top) {
        std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)";
        for (size_t i = 2; i < levels; ++i)
            text += i == 2 ? "<g" + top + ">" : "<g>";
        text += R"(<path d="M0 0 L5 5"/>)";
        for (size_t i = 2; i < levels; ++i)
            text += "</g>";
        return text + "</svg>";
    };
    // A few hundred bytes of entities that a save writes expanded.
    auto entities = [](int uses) {
        std::string text = R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY e "<path d='M0 0 L5 5 L9 1 L2 7 Z'/>">]>)"
                           R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g id="L">)";
        for (int i = 0; i < uses; ++i)
            text += "&e;";
        return text + "</g></svg>";
    };
    enum Outcome { notOpened, savedAndOpened, refused };
    struct Case {
        const char* what;
        std::string text;
        size_t groupsAdded; // groups a plug-in nests inside the back layer
        Outcome outcome;
        std::string error; // of the open or the save
    } const cases[] = {
        {"the deepest path through root groups without an id", groups(hs::kSvgMaxNesting, ""), 0, savedAndOpened, ""},
        {"a level past it through root groups without an id, which a save puts in a layer group",
         groups(hs::kSvgMaxNesting + 1, ""), 0, notOpened, "elements nest deeper than 512 levels at offset "},
        {"the deepest path in a layer, which a save writes in its place", groups(hs::kSvgMaxNesting + 1, " id=\"L\""),
         0, savedAndOpened, ""},
        {"groups a plug-in nests past the limit", groups(3, " id=\"L\""), hs::kSvgMaxNesting, refused,
         "the file would nest elements deeper than 512 levels, more than hostsim opens; nothing is written"},
        {"entities a save expands within the file limit", entities(20), 0, savedAndOpened, ""},
        {"entities a save expands past the file limit", entities(2000), 0, refused,
         "the file would be larger than 65536 bytes, more than hostsim opens; nothing is written"},
        {"a file past the limit", groups(3, std::string(kLimit, ' ')), 0, notOpened, "larger than 65536 bytes"},
    };
    const std::string in = dir + "/in.svg", out = dir + "/out.svg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hs::Host own;
        own.addInProcessPlugin("Limits");
        hs::setSvgFileLimit(own, kLimit);
        put(in, c.text);
        put(out, "old");
        hs::SvgReport report;
        HostDocumentRef doc = hs::readSvgFile(own, in, &report);
        if (c.outcome == notOpened) {
            EXPECT_EQ(doc, nullptr);
            EXPECT_EQ(report.error.rfind(c.error, 0), 0u) << report.error;
            continue;
        }
        ASSERT_NE(doc, nullptr) << report.error;
        HostArtHandle container = hs::layerGroupArt(own, hs::layers(own, doc).back());
        for (size_t i = 0; i < c.groupsAdded; ++i)
            container = hs::addGroup(own, container);
        const bool saved = hs::writeSvgFile(own, doc, out, &report);
        EXPECT_EQ(saved, c.outcome == savedAndOpened) << report.error;
        if (c.outcome == refused) {
            EXPECT_EQ(report.error, c.error);
            EXPECT_EQ(hosttest::fileText(out), "old");
        } else {
            hs::SvgReport again;
            EXPECT_NE(hs::readSvgFile(own, out, &again), nullptr) << again.error;
        }
        EXPECT_EQ(names(), (std::vector<std::string>{"in.svg", "out.svg"}));
    }
}
