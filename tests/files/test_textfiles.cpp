#include "FilesFixture.h"

#include "vkcplatFiles.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using filestest::TempFolderTest;
using vkc::plat::readTextFile;
using vkc::plat::writeTextFile;

namespace {

std::string bytes(std::initializer_list<unsigned char> values) {
    return std::string(values.begin(), values.end());
}

// The preferences file as the JSON writer leaves it: CR LF line ends, no break after the last line.
const std::string kJsonForm = "{\r\n\t\"saveCounter\": 3,\r\n\t\"name\": \"caf\xC3\xA9\"\r\n}";

using testenv::FileSizeLimit;

} // namespace

class TextFiles : public TempFolderTest {};

TEST_F(TextFiles, ReadingEndsEveryLineWithCrLf) {
    const struct {
        std::string stored;
        std::string read;
    } cases[] = {
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"", ""},
        {"a\r\r\nb\r\r\n", "a\r\nb\r\n"}, // as the Windows build's text mode left it
        {"x\ry", "xy\r\n"},
        {"\n\n", "\r\n\r\n"},
        {bytes({0xC3, 0xA4, 0x00, 0x41}), bytes({0xC3, 0xA4, 0x00, 0x41, 0x0D, 0x0A})},
        {bytes({0x1A, 0x0A, 0x62}), bytes({0x1A, 0x0D, 0x0A, 0x62, 0x0D, 0x0A})},
        {kJsonForm, kJsonForm + "\r\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        const std::string name = "f" + std::to_string(n++);
        putBytes(name, c.stored);
        EXPECT_EQ(readTextFile(path(name)), c.read);
    }
}

TEST_F(TextFiles, ReadingWhatIsNoFileGivesNothing) {
    EXPECT_EQ(readTextFile(path("missing")), "");
    EXPECT_EQ(readTextFile(root_), "");
    EXPECT_EQ(readTextFile(""), "");
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(readTextFile(path("pipe")), ""); // and does not wait for a writer
    putBytes("real", "x");
    EXPECT_EQ(readTextFile(path("real") + std::string(1, '\0') + "tail"), "");
}

TEST_F(TextFiles, WritingStoresTheBytesUnchanged) {
    const struct {
        std::string text;
        std::string stored;
    } cases[] = {
        {"a\nb", bytes({0x61, 0x0A, 0x62})},
        {"a\r\nb", bytes({0x61, 0x0D, 0x0A, 0x62})},
        {"\xC3\xA9\n", bytes({0xC3, 0xA9, 0x0A})},
        {"", ""},
        {std::string("\0\x1A", 2), std::string("\0\x1A", 2)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const std::string name = "w" + std::to_string(n++);
        EXPECT_TRUE(writeTextFile(path(name), c.text));
        EXPECT_EQ(bytesOf(name), c.stored);
    }
    EXPECT_TRUE(writeTextFile(path("json"), kJsonForm));
    EXPECT_EQ(readTextFile(path("json")), kJsonForm + "\r\n");
}

TEST_F(TextFiles, WritingReplacesTheFileKeepingItsMode) {
    putBytes("prefs", "old content that is longer");
    ASSERT_EQ(::chmod(path("prefs").c_str(), 0600), 0);
    EXPECT_TRUE(writeTextFile(path("prefs"), "new"));
    EXPECT_EQ(bytesOf("prefs"), "new");
    EXPECT_EQ(modeOf("prefs"), 0600);
    EXPECT_EQ(entries(), std::vector<std::string>{"prefs"});

    filestest::UmaskGuard mask(027);
    EXPECT_TRUE(writeTextFile(path("fresh"), "x"));
    EXPECT_EQ(modeOf("fresh"), 0640);
}

TEST_F(TextFiles, WritingFollowsSymbolicLinks) {
    putBytes("target", "old");
    ASSERT_EQ(::symlink("target", path("link").c_str()), 0);
    EXPECT_TRUE(writeTextFile(path("link"), "new"));
    EXPECT_EQ(bytesOf("target"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(path("link")));
    ASSERT_EQ(::symlink("later", path("dangling").c_str()), 0);
    EXPECT_TRUE(writeTextFile(path("dangling"), "made"));
    EXPECT_EQ(bytesOf("later"), "made");
}

TEST_F(TextFiles, AFailedWriteLeavesTheOldFile) {
    EXPECT_FALSE(writeTextFile(path("missing/file"), "x"));
    EXPECT_FALSE(writeTextFile(root_, "x"));
    EXPECT_FALSE(writeTextFile("", "x"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(writeTextFile(path("pipe"), "x")); // only a regular file is replaced
    EXPECT_TRUE(std::filesystem::is_fifo(path("pipe")));
    ASSERT_EQ(::unlink(path("pipe").c_str()), 0);

    putBytes("prefs", "old");
    {
        FileSizeLimit limit(8);
        EXPECT_FALSE(writeTextFile(path("prefs"), std::string(100, 'n')));
    }
    EXPECT_EQ(bytesOf("prefs"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"prefs"});
}

// A refused write says why in errno, for the caller that reports it; each refusal leaves the folder as it was.
TEST_F(TextFiles, ARefusedWriteSaysWhyInErrno) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_TRUE(std::filesystem::create_directory(path("folder")));
    struct Case {
        const char* name;
        std::string target;
        int error;
    } const cases[] = {
        {"an empty path", "", EINVAL},
        {"a path holding a zero byte", path("pre") + std::string(1, '\0') + "fs", EINVAL},
        {"a folder", path("folder"), EISDIR},
        {"a pipe", path("pipe"), EINVAL},
        {"a folder that is missing", path("missing/file"), ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        EXPECT_FALSE(writeTextFile(c.target, "x"));
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
        EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "pipe"}));
    }
}

// Under the longest name the system allows, a write still gets its fresh file beside the target: a write that
// fails partway leaves the old file byte for byte, and one that succeeds leaves nothing else behind.
TEST_F(TextFiles, ATargetWithTheLongestNameIsNeverWrittenInPlace) {
    for (size_t length : {size_t{235}, size_t{250}, size_t{NAME_MAX}}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'p');
        putBytes(name, "{\"Prefs\":{\"kept\":1}}");
        {
            FileSizeLimit limit(8);
            EXPECT_FALSE(writeTextFile(path(name), std::string(100, 'n')));
        }
        EXPECT_EQ(bytesOf(name), "{\"Prefs\":{\"kept\":1}}");
        EXPECT_EQ(entries(), std::vector<std::string>{name});

        EXPECT_TRUE(writeTextFile(path(name), "new"));
        EXPECT_EQ(bytesOf(name), "new");
        EXPECT_EQ(entries(), std::vector<std::string>{name});
        ASSERT_EQ(::unlink(path(name).c_str()), 0);
    }
}

// Permission bits decide as for an ordinary user (the superuser's steps run as "nobody"): a file we may not write
// stays as it is, and so does a file in a folder where no new file can be made, although the file itself is
// writable: it is never written in place.
TEST_F(TextFiles, PermissionsDecideAndNothingIsWrittenInPlace) {
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    putBytes("readonly", "old");
    ASSERT_EQ(::chmod(path("readonly").c_str(), 0444), 0);
    ASSERT_EQ(::mkdir(path("locked").c_str(), 0755), 0);
    putBytes("locked/prefs", "old");
    ASSERT_EQ(::chmod(path("locked/prefs").c_str(), 0666), 0);
    putBytes("open", "old");
    ASSERT_EQ(::chmod(path("open").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(path("locked").c_str(), 0555), 0);
    if (::geteuid() == 0) { // the steps run as "nobody", who needs the outer folder writable to replace "open"
        ASSERT_EQ(::chmod(root_.c_str(), 0777), 0);
    }

    const auto written = [&](const std::string& name) {
        return testenv::runUnprivileged([&] { return writeTextFile(path(name), "new") ? 1 : 0; });
    };
    EXPECT_EQ(written("readonly"), 0);
    EXPECT_EQ(bytesOf("readonly"), "old");
    EXPECT_EQ(written("locked/prefs"), 0);
    EXPECT_EQ(bytesOf("locked/prefs"), "old");
    EXPECT_EQ(written("locked/other"), 0);
    EXPECT_EQ(std::filesystem::exists(path("locked/other")), false);
    EXPECT_EQ(written("open"), 1); // the check itself: where a file can be made, the same step replaces the old one
    EXPECT_EQ(bytesOf("open"), "new");
    ASSERT_EQ(::chmod(path("locked").c_str(), 0755), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("locked")), {}), 1); // no file left beside
}

// A write killed part-way leaves its fresh file behind; the next write in the folder removes those of processes that
// are gone, and leaves a live process's file and every other name alone.
TEST_F(TextFiles, AWriteRemovesTheFreshFilesOfWritesWhoseProcessIsGone) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    const std::string live = std::to_string(::getpid());
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {".vkc-" + gone + "-0.tmp", false},    {".vkc-" + gone + "-17.tmp", false},
        {".vkc-" + live + "-3.tmp", true},     {".vkc-" + gone + "-x.tmp", true},
        {".vkc-" + gone + ".tmp", true},       {"vkc-" + gone + "-0.tmp", true},
        {".vkc-" + gone + "-0.tmp.bak", true}, {"prefs.tmp", true},
    };
    for (const auto& c : cases) {
        putBytes(c.name, "part");
    }
    ASSERT_TRUE(writeTextFile(path("prefs"), "new"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(path(c.name)), c.kept);
    }
    EXPECT_EQ(bytesOf("prefs"), "new");
}
