/*
 * Checks the SHA-1 helper against known digests, and the machine id and window name that take the
 * same 40-digit form. The machine id tests write two temporary files, derive an id from them in
 * order, change or remove a file and derive again. The real machine id is only checked for form
 * and stability, since its value depends on the system.
 */
#include "../support/TempFolder.h"
#include "vkcplatDigest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

using namespace std::string_literals;
namespace plat = vkc::plat;

namespace {

bool isLowerHex40(const std::string& s) {
    return s.size() == 40 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(Sha1Hex, KnownDigests) {
    EXPECT_EQ(plat::sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(plat::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The suffix keeps the embedded zero, so three bytes are digested and not just "a".
    EXPECT_EQ(plat::sha1Hex("a\0b"s), "4a3dec2d1f8245280855c42db0ee4239f917fdb8");
}

// Temporary files standing for the system's identity files.
class MachineIdFiles : public ::testing::Test {
protected:
    static void write(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // derive() reads it. Opening it again replaces the old contents.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string derive() { return plat::__machineIdFromFiles({first, second}); }

    vkctest::TempFolder folder;
    // Members initialise in declaration order, so folder has to stay above the two paths built
    // from it.
    const std::string first = folder.path("first");
    const std::string second = folder.path("second");
};

TEST_F(MachineIdFiles, DigestsTrimmedContentsAndNeverShowsThem) {
    const std::string raw = "0123456789abcdef0123456789abcdef";
    write(first, raw);
    const std::string id = derive();
    EXPECT_TRUE(isLowerHex40(id)) << id;
    EXPECT_EQ(id.find(raw.substr(0, 8)), std::string::npos);
    // The id must also differ from the plain digest of the contents, which anyone knowing the file
    // could compute.
    EXPECT_NE(id, plat::sha1Hex(raw));

    write(first, raw + "\n");
    EXPECT_EQ(derive(), id);
    write(first, "fedcba9876543210fedcba9876543210\n");
    EXPECT_NE(derive(), id);
}

TEST_F(MachineIdFiles, FallsBackToTheSecondFileThenToNothing) {
    write(second, "second-id\n");
    const std::string fromSecond = derive();
    EXPECT_TRUE(isLowerHex40(fromSecond));
    write(first, "first-id\n");
    EXPECT_NE(derive(), fromSecond);

    std::remove(first.c_str());
    std::remove(second.c_str());
    EXPECT_EQ(derive(), "");
    // An empty file counts like an absent one: with no second file either, the id is empty.
    write(first, "");
    EXPECT_EQ(derive(), "");
}

TEST(MachineId, StableWithinTheProcess) {
    const std::string id = plat::machineId();
    // An empty id is accepted, as a system may offer no usable identity.
    EXPECT_TRUE(id.empty() || isLowerHex40(id)) << id;
    EXPECT_EQ(plat::machineId(), id);
}

TEST(HiddenWindowName, FreshHexNamesEachTime) {
    std::set<std::string> names;
    for (int i = 0; i < 5; ++i) {
        const std::string name = plat::__hiddenWindowName();
        EXPECT_TRUE(isLowerHex40(name)) << name;
        names.insert(name);
    }
    EXPECT_GT(names.size(), 1u);
}

} // namespace
