/*
 * Checks whole-file reading, file identity and the keeping of copies against real files in a
 * temporary folder. The outcomes come from two sources: real conditions on disk, such as pipes,
 * links and mode bits, and faults switched on through __setFileFault. A fault stays on for the
 * calls that follow, so a test that sets one has to switch it off before it expects normal
 * results. The folder's full listing is compared where a stray or partial file would matter.
 */
#include "FilesFixture.h"

#include "vkcplatFiles.h"

#include <unistd.h>

using filestest::TempFolderTest;
using vkc::plat::__FileFault;
using vkc::plat::__ReadOutcome;

namespace {

class WholeFiles : public TempFolderTest {
protected:
    // Runs even when a failed ASSERT leaves a test early, so a fault set there cannot reach the
    // next test in this process.
    void TearDown() override {
        vkc::plat::__setFileFault(__FileFault::none);
        TempFolderTest::TearDown();
    }

    __ReadOutcome readInto(const std::string& name, std::string& bytes) {
        return vkc::plat::__readFileBytes(path(name), bytes);
    }
};

} // namespace

TEST_F(WholeFiles, ReadingGivesTheStoredBytesOrSaysWhyNot) {
    // Holds LF, CRLF, a lone CR, a NUL and 0x1A, which a text-mode or NUL-terminated read would
    // change or cut short. The NUL is added as a string of length 1 because a literal converted to
    // std::string ends at its first NUL.
    const std::string stored = std::string("{\"a\":\"x\ny\r\nz\r\"}") + std::string(1, '\0') + "\x1A";
    putBytes("file", stored);
    putBytes("empty", "");
    // Opening a pipe for reading blocks by default until a writer comes, so this case also shows
    // that the reader returns at all.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("file", path("link").c_str()), 0);

    const struct {
        std::string name;
        __ReadOutcome outcome;
        std::string bytes;
    } cases[] = {
        {"file", __ReadOutcome::read, stored},       {"link", __ReadOutcome::read, stored},
        {"empty", __ReadOutcome::read, ""},          {"missing", __ReadOutcome::missing, ""},
        {"file/below", __ReadOutcome::missing, ""},  {"", __ReadOutcome::notRegularFile, ""}, // the folder itself
        {"pipe", __ReadOutcome::notRegularFile, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand so that the outcomes without data prove the buffer is emptied rather
        // than left alone.
        std::string bytes = "left over";
        EXPECT_EQ(readInto(c.name, bytes), c.outcome);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST_F(WholeFiles, ReadingFailuresAreToldApartAlsoForTheSuperuser) {
    putBytes("file", "{\"Prefs\":{}}");
    ASSERT_EQ(::chmod(path("file").c_str(), 0200), 0);
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0); // the superuser's step runs as "nobody", who needs to reach the file
    EXPECT_EQ(testenv::runUnprivileged([&] {
                  std::string bytes;
                  return static_cast<int>(vkc::plat::__readFileBytes(path("file"), bytes));
              }),
              static_cast<int>(__ReadOutcome::unreadable));
    // The owner can read again, so from here on only the injected fault can make the read fail.
    ASSERT_EQ(::chmod(path("file").c_str(), 0600), 0);

    const struct {
        __FileFault fault;
        __ReadOutcome outcome;
    } cases[] = {{__FileFault::readRefused, __ReadOutcome::unreadable},
                 {__FileFault::readBreaks, __ReadOutcome::readFailed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        vkc::plat::__setFileFault(c.fault);
        std::string bytes = "left over";
        EXPECT_EQ(readInto("file", bytes), c.outcome);
        EXPECT_EQ(bytes, "");
        // The fault is still on, yet an absent file is reported as missing and not as unreadable
        // or broken.
        EXPECT_EQ(readInto("missing", bytes), __ReadOutcome::missing);
    }
    vkc::plat::__setFileFault(__FileFault::none);
    std::string bytes;
    EXPECT_EQ(readInto("file", bytes), __ReadOutcome::read);
    EXPECT_EQ(bytes, "{\"Prefs\":{}}");
}

TEST_F(WholeFiles, IdentityFollowsLinksAndHardLinks) {
    putBytes("file", "x");
    putBytes("other", "x");
    ASSERT_EQ(::symlink("file", path("soft").c_str()), 0);
    ASSERT_EQ(::link(path("file").c_str(), path("hard").c_str()), 0);
    const auto id = [&](const std::string& name) { return vkc::plat::__fileIdentity(path(name)); };

    EXPECT_TRUE(id("file").sameFile(id("soft")));
    EXPECT_TRUE(id("file").sameFile(id("hard")));
    EXPECT_TRUE(id("file").sameFile(vkc::plat::__fileIdentity(root_ + "/./file")));
    // Equal content does not make two paths the same file.
    EXPECT_FALSE(id("file").sameFile(id("other")));
    EXPECT_FALSE(id("missing").known);
    // An unknown identity matches nothing, not even another unknown one, so two absent paths never
    // pass for one file.
    EXPECT_FALSE(id("missing").sameFile(id("missing")));

    std::string bytes;
    vkc::plat::__FileIdentity read;
    // The optional third argument receives the identity of the file that was read, here the link's
    // target.
    ASSERT_EQ(vkc::plat::__readFileBytes(path("soft"), bytes, &read), __ReadOutcome::read);
    EXPECT_TRUE(read.sameFile(id("file")));
}

TEST_F(WholeFiles, ACopyTakesTheFirstFreeNameOrAnIdenticalOne) {
    const std::string bad = "{\"Prefs\":{\"mode\":2,";
    putBytes("P", bad);
    ASSERT_EQ(::chmod(path("P").c_str(), 0640), 0);
    filestest::UmaskGuard mask(077); // the copy's bits are the file's, whatever the umask

    EXPECT_EQ(vkc::plat::__keepCopy(path("P"), bad), path("P.corrupt"));
    EXPECT_EQ(bytesOf("P.corrupt"), bad);
    // Creating the file with 0640 under this umask alone would give 0640 & ~077 = 0600.
    EXPECT_EQ(modeOf("P.corrupt"), 0640);
    EXPECT_EQ(vkc::plat::__keepCopy(path("P"), bad), path("P.corrupt")); // the same bytes again
    // The copy holds the bytes passed in, not what P holds now. P.corrupt has other bytes, so the
    // search moves on to .2.
    EXPECT_EQ(vkc::plat::__keepCopy(path("P"), "[]"), path("P.corrupt.2"));
    EXPECT_EQ(vkc::plat::__keepCopy(path("P"), "{}"), path("P.corrupt.3"));
    // The search stops at .2, which already holds these bytes, and makes no new file although .3
    // exists as well.
    EXPECT_EQ(vkc::plat::__keepCopy(path("P"), "[]"), path("P.corrupt.2"));
    // A longer text starting with an earlier copy's bytes is another text.
    EXPECT_EQ(vkc::plat::__keepCopy(path("P"), bad + "}"), path("P.corrupt.4"));
    EXPECT_EQ(bytesOf("P.corrupt"), bad);
    EXPECT_EQ(bytesOf("P.corrupt.2"), "[]");
    EXPECT_EQ(entries(), (std::vector<std::string>{"P", "P.corrupt", "P.corrupt.2", "P.corrupt.3", "P.corrupt.4"}));
}

TEST_F(WholeFiles, ACopyIsNeverPartialAndGivesUpAfterItsNames) {
    putBytes("P", "bad");
    const struct {
        const char* name;
        __FileFault fault;
    } faults[] = {{"refused", __FileFault::copyRefused}, {"breaks", __FileFault::copyBreaks}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        vkc::plat::__setFileFault(f.fault);
        // An empty path means that no copy was kept. The listing below shows that a write broken
        // off midway leaves no file behind.
        EXPECT_EQ(vkc::plat::__keepCopy(path("P"), "bad"), "");
        EXPECT_EQ(entries(), std::vector<std::string>{"P"});
    }
    vkc::plat::__setFileFault(__FileFault::none);

    EXPECT_EQ(vkc::plat::__keepCopy(path("missing"), "bad"), "");
    ASSERT_EQ(::mkdir(path("P.corrupt").c_str(), 0755), 0); // a name taken by a folder is passed over
    EXPECT_EQ(vkc::plat::__keepCopy(path("P"), "bad"), path("P.corrupt.2"));

    // Takes the remaining names: P.corrupt is a folder, .2 holds "bad" and the rest hold "other".
    // New bytes then find no place, while "bad" still finds its own copy at .2.
    for (int n = 3; n <= vkc::plat::kKeepCopyNames; ++n) {
        putBytes("P.corrupt." + std::to_string(n), "other");
    }
    EXPECT_EQ(vkc::plat::__keepCopy(path("P"), "worse"), "");
    EXPECT_FALSE(std::filesystem::exists(path("P.corrupt.1001")));
    EXPECT_EQ(vkc::plat::__keepCopy(path("P"), "bad"), path("P.corrupt.2"));
}
