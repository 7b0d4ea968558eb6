/*
 * Checks how folders are created, where the application data folder is placed and which paths
 * count as existing. Tests compare what the calls return with the modes and names found on disk
 * and, for access lists, with the security descriptor text win32sim recorded last. The
 * environment, the umask and the token failure are process-wide, so they are changed through guard
 * objects that have to live as long as the calls they are meant for.
 */
#include "FilesFixture.h"

#include "vkccoreFiles.h"
#include "vkcplatFiles.h"
#include "vkcplatStringUtils.h"

#include <windows.h>

#include <unistd.h>

using filestest::EnvGuard;
using filestest::TempFolderTest;
using filestest::UmaskGuard;

namespace {

// Built from the effective uid, not the real one: uid 1000 gives S-1-22-1-1000.
std::string userSid() {
    return "S-1-22-1-" + std::to_string(::geteuid());
}

// Holds the latest descriptor only, so it has to be read before another folder is created.
std::string lastDescriptor() {
    return vkc::plat::wstringToUTF8(win32sim::lastSecurityDescriptorText());
}

// Makes opening the process token fail while it lives. The destructor ends that even when an
// ASSERT leaves the test early, so later tests are not affected.
struct TokenFailure {
    TokenFailure() { win32sim::setOpenProcessTokenFails(true); }
    ~TokenFailure() { win32sim::setOpenProcessTokenFails(false); }
};

} // namespace

class Folders : public TempFolderTest {};

TEST_F(Folders, UserSidNamesTheEffectiveUid) {
    EXPECT_EQ(vkc::plat::wstringToUTF8(vkc::plat::currentUserSidString()), userSid());
    TokenFailure failing;
    EXPECT_EQ(vkc::plat::currentUserSidString(), L"");
}

TEST_F(Folders, PermissionBitsBecomeAnAccessListAndAMode) {
    // The three octal digits go in order to the user, BA and SY entries: 7 becomes GA, 6 GRGW, 5
    // GRGX, 4 GR, 3 GWGX and 1 GX, while 0 becomes an entry that denies GA. The mode on disk keeps
    // the first two digits and drops the last, so 0755 gives 0750 although SY still gets GRGX.
    const struct {
        int32_t bits;
        int mode;
        std::string descriptor;
    } cases[] = {
        {0770, 0770, "D:(A;OICI;GA;;;" + userSid() + ")(A;OICI;GA;;;BA)(D;OICI;GA;;;SY)"},
        {0640, 0640, "D:(A;OICI;GRGW;;;" + userSid() + ")(A;OICI;GR;;;BA)(D;OICI;GA;;;SY)"},
        {0777, 0770, "D:(A;OICI;GA;;;" + userSid() + ")(A;OICI;GA;;;BA)(A;OICI;GA;;;SY)"},
        {0755, 0750, "D:(A;OICI;GA;;;" + userSid() + ")(A;OICI;GRGX;;;BA)(A;OICI;GRGX;;;SY)"},
        {0351, 0350, "D:(A;OICI;GWGX;;;" + userSid() + ")(A;OICI;GRGX;;;BA)(A;OICI;GX;;;SY)"},
    };
    // The mode must not depend on the umask: under 077 a plain mkdir with 0770 would leave 0700,
    // yet 0770 is expected.
    for (mode_t mask : {077, 000}) {
        UmaskGuard guard(mask);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "bits " << std::oct << c.bits << " umask " << mask);
            // The numbers are written in decimal, so 0770 under 077 becomes d504_63. The name just
            // has to differ for each pair, because creating an existing folder fails.
            const std::string name = "d" + std::to_string(c.bits) + "_" + std::to_string(mask);
            EXPECT_TRUE(vkc::core::createFolder(path(name), c.bits));
            EXPECT_EQ(modeOf(name), c.mode);
            EXPECT_EQ(lastDescriptor(), c.descriptor);
        }
    }
}

TEST_F(Folders, OnlyTheLastComponentIsMadeAndOnlyOnce) {
    EXPECT_TRUE(vkc::core::createFolder(path("once"), 0770));
    EXPECT_FALSE(vkc::core::createFolder(path("once"), 0770));
    EXPECT_FALSE(vkc::core::createFolder(path("missing/child"), 0770));
    EXPECT_EQ(entries(), std::vector<std::string>{"once"});
}

TEST_F(Folders, WithoutTheUserSidTheFolderGetsDefaultSecurity) {
    TokenFailure failing;
    // Without an access list the requested 0770 is not applied: the mode is what the umask leaves
    // of 0777, and 0777 without 022 is 0755.
    UmaskGuard mask(022);
    EXPECT_TRUE(vkc::core::createFolder(path("plain"), 0770));
    EXPECT_EQ(modeOf("plain"), 0755);
}

TEST_F(Folders, AppDataFolderUnderTheXdgDataHome) {
    EnvGuard data("XDG_DATA_HOME");
    EnvGuard home("HOME");
    home.set(path("h"));
    data.set(path("x"));
    // Neither folder exists yet. The base is made with 0700 and the application's own folder with
    // 0770.
    EXPECT_EQ(vkc::core::appDataFolderPath("Quazel", true), path("x/Quazel"));
    EXPECT_EQ(modeOf("x/Quazel"), 0770);
    EXPECT_EQ(modeOf("x"), 0700);
    // An existing folder is left as it is.
    ASSERT_EQ(::chmod(path("x/Quazel").c_str(), 0700), 0);
    EXPECT_EQ(vkc::core::appDataFolderPath("Quazel", true), path("x/Quazel"));
    EXPECT_EQ(modeOf("x/Quazel"), 0700);
    // HOME was set to a usable path, so this shows it is not touched while XDG_DATA_HOME is valid.
    EXPECT_EQ(modeOf("h"), -1);
}

TEST_F(Folders, AppDataFolderFallsBackToHome) {
    EnvGuard data("XDG_DATA_HOME");
    EnvGuard home("HOME");
    home.set(path("h"));
    // Unset, empty and relative values are all passed over in favour of HOME. The cast gives the
    // list one element type, const char*, which a bare nullptr would not.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "rel/x"}) {
        SCOPED_TRACE(xdg ? xdg : "(unset)");
        xdg ? data.set(xdg) : data.unset();
        EXPECT_EQ(vkc::plat::appDataFolderPath("Quazel", false), path("h/.local/share/Quazel"));
        // With false the last folder is named but not made, although the folders above it are.
        EXPECT_EQ(modeOf("h/.local/share/Quazel"), -1);
        EXPECT_EQ(modeOf("h/.local/share"), 0700);
    }
}

TEST_F(Folders, NoBaseFolderGivesNoPath) {
    EnvGuard data("XDG_DATA_HOME");
    EnvGuard home("HOME");
    // A name of this run only, so that a fault that makes it at the root is seen and cleaned up.
    const std::string name = "vkcfiles-" + std::to_string(::getpid());
    // Has to hold before the calls, as the rmdir at the end would otherwise remove an empty folder
    // that this test did not make.
    ASSERT_FALSE(vkc::core::pathExists("/" + name));
    data.set("rel/x");
    home.set("rel/h");
    EXPECT_EQ(vkc::core::appDataFolderPath(name, true), "");
    home.unset();
    data.unset();
    EXPECT_EQ(vkc::core::appDataFolderPath(name, true), "");
    EXPECT_FALSE(vkc::core::pathExists("/" + name));
    // A relative base, if used, would be created under the working directory, outside the
    // temporary folder.
    EXPECT_FALSE(vkc::core::pathExists("rel"));
    ::rmdir(("/" + name).c_str());
}

TEST_F(Folders, PathTests) {
    ASSERT_EQ(::mkdir(path("dir").c_str(), 0700), 0);
    putBytes("file", "x");
    // Trailing slashes are ignored, even after a plain file, but the root keeps its own. A
    // backslash is an ordinary character here, so it names a different, absent entry.
    const struct {
        std::string plat;
        bool exists;
    } platCases[] = {
        {path("dir/"), true}, {path("dir//"), true}, {"/", true},           {path("dir\\"), false},
        {"", false},          {path("file"), true},  {path("nope"), false}, {path("file/"), true},
    };
    for (const auto& c : platCases) {
        SCOPED_TRACE(c.plat);
        EXPECT_EQ(vkc::plat::pathExists(c.plat), c.exists);
    }
    // The core function also ignores spaces around the path; when nothing but spaces is given, the
    // answer is false.
    const struct {
        std::string core;
        bool exists;
    } coreCases[] = {
        {" " + path("dir") + "/ ", true}, {"/", true}, {" / ", true}, {path("dir/missing"), false}, {"  ", false},
    };
    for (const auto& c : coreCases) {
        SCOPED_TRACE(c.core);
        EXPECT_EQ(vkc::core::pathExists(c.core), c.exists);
    }
}

// Every file function takes a path's bytes as they are: a name that is not valid UTF-8 names the same file for the
// path test, reading and writing, never the file whose name has U+FFFD in place of the bad bytes. Folder creation,
// which needs the path as wide text, refuses such a name and makes nothing.
TEST_F(Folders, PathBytesAreUsedAsGiven) {
    const std::string replacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8
    // U+FFFD stands once for each bad piece, not once for each name. C0 and AF cannot belong to a
    // valid sequence, which makes two; ED may not be followed by A0, so all three surrogate bytes
    // count singly; E2 82 is a proper start cut short and counts once.
    const struct {
        const char* what;
        std::string name;
        std::string substituted; // the name with U+FFFD for each bad sequence; the name itself when it is valid
    } cases[] = {
        {"ascii", "plain", "plain"},
        {"two-byte", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"U+FFFD itself", replacement, replacement},
        {"lone byte", "\xFF", replacement},
        {"Latin-1", "caf\xE9", "caf" + replacement},
        {"mixed", "\xC3\xA9-\xE9-\xC3\xA9", "\xC3\xA9-" + replacement + "-\xC3\xA9"},
        {"overlong slash", std::string("a\xC0\xAF") + "b", "a" + replacement + replacement + "b"},
        {"surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"cut short", "x\xE2\x82", "x" + replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool valid = c.name == c.substituted;
        const std::string file = path("f-" + c.name);
        const std::string folder = path("d-" + c.name);

        EXPECT_FALSE(vkc::plat::pathExists(file));
        ASSERT_TRUE(vkc::plat::writeTextFile(file, "text"));
        EXPECT_TRUE(vkc::plat::pathExists(file));
        EXPECT_TRUE(vkc::core::pathExists(" " + file + "/ "));
        // Reading ends the last line with CR LF, which the stored text does not have.
        EXPECT_EQ(vkc::plat::readTextFile(file), "text\r\n");
        EXPECT_EQ(entries(), std::vector<std::string>{"f-" + c.name});

        EXPECT_EQ(vkc::core::createFolder(folder, 0770), valid);
        EXPECT_EQ(vkc::plat::pathExists(folder), valid);
        EXPECT_EQ(vkc::core::pathExists(folder + "/"), valid);
        if (valid) {
            EXPECT_EQ(modeOf("d-" + c.name), 0770);
            ASSERT_EQ(::rmdir(folder.c_str()), 0);
        }
        EXPECT_EQ(entries(), std::vector<std::string>{"f-" + c.name}) << "no folder of another name";
        // The file must be gone before the substitute is written below, or the checks there would
        // find it; it also leaves the folder empty for the next case.
        ASSERT_EQ(::unlink(file.c_str()), 0);

        if (!valid) {
            // Only the substitute exists: the bad name still does not.
            putBytes("f-" + c.substituted, "other");
            EXPECT_FALSE(vkc::plat::pathExists(file));
            EXPECT_FALSE(vkc::core::pathExists(file));
            EXPECT_EQ(vkc::plat::readTextFile(file), "");
            ASSERT_EQ(::unlink(path("f-" + c.substituted).c_str()), 0);
        }
    }
}
