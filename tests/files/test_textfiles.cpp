#include "FilesFixture.h"

#include "vkcplatFiles.h"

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

    putBytes("prefs", "old");
    {
        FileSizeLimit limit(8);
        EXPECT_FALSE(writeTextFile(path("prefs"), std::string(100, 'n')));
    }
    EXPECT_EQ(bytesOf("prefs"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"prefs"});
}

TEST_F(TextFiles, PermissionsDecideAsForAWriteInPlace) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not bind the superuser";
    }
    putBytes("readonly", "old");
    ASSERT_EQ(::chmod(path("readonly").c_str(), 0400), 0);
    EXPECT_FALSE(writeTextFile(path("readonly"), "new"));
    EXPECT_EQ(bytesOf("readonly"), "old");

    // No file can be made beside it: the file is written in place.
    ASSERT_EQ(::mkdir(path("locked").c_str(), 0700), 0);
    putBytes("locked/prefs", "old");
    ASSERT_EQ(::chmod(path("locked").c_str(), 0500), 0);
    EXPECT_TRUE(writeTextFile(path("locked/prefs"), "new"));
    EXPECT_FALSE(writeTextFile(path("locked/other"), "new"));
    ASSERT_EQ(::chmod(path("locked").c_str(), 0700), 0);
    EXPECT_EQ(bytesOf("locked/prefs"), "new");
    EXPECT_EQ(std::filesystem::exists(path("locked/other")), false);
}
