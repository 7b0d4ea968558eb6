// What hostsim opens: only regular files up to its size limit, anything else refused at once in one line (exit 1),
// as a device would otherwise be read without end and a pipe wait for a writer; and a file whose entities would
// expand without end, or that is not well-formed XML, refused the same way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"

using vkctest::Outcome;
using vkctest::quoted;
using vkctest::runHostsim;

namespace {

TEST(HostsimInput, OnlyRegularFilesUpToTheLimitAreOpened) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    const std::string fifo = dir + "/pipe.svg", big = dir + "/big.svg", out = dir + "/out.svg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Sparse: past the limit of 128 MiB without taking the disk.
    const int fd = open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, (off_t(128) << 20) + 1), 0);
    close(fd);
    struct Case {
        std::string file;
        std::string environment; // before the command: here a pipe into its standard input
        std::string reason;
    } const cases[] = {
        {"/dev/zero", "", "not a regular file"},
        {"/dev/null", "", "not a regular file"},
        {fifo, "", "not a regular file"}, // nobody writes: opening it must not wait
        {"/dev/stdin", "echo '<svg xmlns=\"http://www.w3.org/2000/svg\"/>' |", "not a regular file"},
        {dir, "", "not a regular file"},
        {big, "", "larger than 128 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Outcome run = runHostsim("--open " + quoted(c.file) + " --save " + quoted(out), c.environment);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "hostsim: " + c.file + ": " + c.reason + "\n");
        EXPECT_FALSE(vkctest::exists(out));
    }
    std::remove(fifo.c_str());
    std::remove(big.c_str());
    rmdir(dir.c_str());
}

TEST(HostsimInput, AFileWhoseEntitiesExpandWithoutEndIsRefusedInOneLine) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    const std::string in = dir + "/laughs.svg", out = dir + "/out.svg";
    std::string declarations = "<!ENTITY l0 \"lol\">";
    for (int level = 1; level < 12; ++level) {
        declarations += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 8; ++i)
            declarations += "&l" + std::to_string(level - 1) + ";";
        declarations += "\">";
    }
    if (std::FILE* f = std::fopen(in.c_str(), "w")) {
        std::fprintf(f, "<!DOCTYPE svg [%s]>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><desc>&l11;</desc></svg>\n",
                     declarations.c_str());
        std::fclose(f);
    }
    Outcome run = runHostsim("--open " + quoted(in) + " --save " + quoted(out));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "hostsim: " + in + ": the entity &l11; expands past 16 MiB; the file is refused\n");
    EXPECT_FALSE(vkctest::exists(out));
    std::remove(in.c_str());
    rmdir(dir.c_str());
}

TEST(HostsimInput, AFileThatIsNotWellFormedIsRefusedInOneLineAndNothingIsSaved) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    ASSERT_FALSE(dir.empty());
    const std::string in = dir + "/in.svg", out = dir + "/out.svg";
    const std::string root = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    struct Case {
        std::string body; // in the root
        std::string reason;
    } const cases[] = {
        {"<path id=\"a<b\" d=\"M0 0 L1 1\"/>",
         "not well-formed XML at offset " + std::to_string(root.size() + 11) + ": invalid token"}, // at the "<"
        {"<desc>&nope;</desc>", "the entity &nope; is not declared; the file is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        if (std::FILE* f = std::fopen(in.c_str(), "w")) {
            std::fprintf(f, "%s%s</svg>\n", root.c_str(), c.body.c_str());
            std::fclose(f);
        }
        Outcome run = runHostsim("--open " + quoted(in) + " --save " + quoted(out));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "hostsim: " + in + ": " + c.reason + "\n");
        EXPECT_FALSE(vkctest::exists(out));
    }
    std::remove(in.c_str());
    rmdir(dir.c_str());
}

} // namespace
