// The preferences file under the user's data folder: made on the first start with every entry, counted at each
// save, read at the next start, and left alone when its folder cannot be had.
#include "AppSession.h"
#include "WindowPictures.h"

#include "panelPlugin.h"
#include "qzPrefs.h"
#include "vkcplatFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using apptest::AppSession;
using nlohmann::ordered_json;

std::string utcToday() {
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    gmtime_r(&now, &day);
    char text[16];
    std::strftime(text, sizeof(text), "%Y-%m-%d", &day);
    return text;
}

int permissions(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr char kWelcome[] = "Welcome to Orthix! \n\nPlugin successfully installed. Click the title image in the "
                            "plugin's About Box to visit the web site for support.";

class Prefs : public AppSession {
protected:
    Prefs() { firstStart = true; }
};

TEST_F(Prefs, TheFirstStartMakesTheFolderAndEveryEntryAndEachSaveCounts) {
    start();
    EXPECT_EQ(permissions(base.path("Quazel")), 0770);
    EXPECT_EQ(permissions(prefsFolder()), 0770);
    ASSERT_NE(gPrefs, nullptr);
    EXPECT_TRUE(gPrefs->firstRun);
    EXPECT_EQ(takeAlerts(), std::vector<std::string>{kWelcome});
    const ordered_json expected = ordered_json::parse(R"({"Orthix mode":0, "SaveCount":1, "__vn":0, "__vs":"",
        "autoVCheck":true, "vCheckDue":")" + utcToday() +
                                                      R"(", "vCheckFreq":60})");
    EXPECT_EQ(prefsMembers().dump(), expected.dump()) << "members and their order after start-up";
    quit();
    EXPECT_EQ(prefsMembers()["SaveCount"], 2) << "the application shutting down saves";

    start();
    EXPECT_FALSE(gPrefs->firstRun);
    EXPECT_TRUE(takeAlerts().empty()) << "welcomed once";
    EXPECT_EQ(prefsMembers()["SaveCount"], 3);
    quit();
    EXPECT_EQ(prefsMembers()["SaveCount"], 4);
}

TEST_F(Prefs, AnExistingFileGivesTheDueFlagAndTheModeAndGainsWhatItLacks) {
    struct Case {
        const char* members;
        bool due;
        int mode;
    };
    const Case cases[] = {
        // Further ahead than the longest interval could have put it: written under a wrong clock, so due now.
        {R"("vCheckDue":"2999-12-31")", true, 0},
        {R"("vCheckDue":"2000-01-01")", true, 0},
        {R"("Orthix mode":2)", true, 2},
        {R"("Orthix mode":7, "vCheckFreq":90, "autoVCheck":false)", true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        writePrefsFile(std::string(R"({"Prefs":{)") + c.members + "}}");
        const ordered_json before = ordered_json::parse(std::string("{") + c.members + "}");
        start();
        ASSERT_NE(gPrefs, nullptr);
        EXPECT_FALSE(gPrefs->firstRun);
        EXPECT_EQ(gPrefs->due, c.due);
        EXPECT_EQ(gPrefs->mode, c.mode);
        EXPECT_TRUE(takeAlerts().empty());
        const ordered_json after = prefsMembers();
        for (const auto& [key, value] : before.items())
            EXPECT_EQ(after[key], value) << key << " kept";
        for (const char* key : {"Orthix mode", "autoVCheck", "vCheckDue", "vCheckFreq"})
            EXPECT_TRUE(after.contains(key)) << key << " written";
        quit();
    }
}

// Without any folder for the file nothing the user chooses is kept, so they are told.
TEST_F(Prefs, WithoutADataFolderNothingIsMadeOrWrittenAndTheUserIsTold) {
    dataHome.unset();
    home.unset();
    start();
    ASSERT_NE(gPrefs, nullptr);
    EXPECT_EQ(gPrefs->mode, 0);
    EXPECT_TRUE(gPrefs->autoCheck);
    quit();
    EXPECT_EQ(takeAlerts(), std::vector<std::string>{
                                "There was an error verifying the preferences location. Please report this as a bug."});
    EXPECT_TRUE(std::filesystem::is_empty(base.dir()));
}

TEST_F(Prefs, AFileWhereTheMakersFolderShouldBeIsLeftUntouched) {
    const std::string squatter = base.path("Quazel");
    std::ofstream(squatter, std::ios::binary) << "not a folder";
    const std::vector<std::string> errors{
        "There was an error creating the preferences directory. Please report this as a bug.",
        "There was an error verifying the preferences location. Please report this as a bug."};
    {
        const apptest::AlertWindows windows(errors.size());
        start();
        windows.expectShown(errors);
    }
    ASSERT_NE(gPrefs, nullptr);
    EXPECT_EQ(gPrefs->mode, 0);
    EXPECT_TRUE(gPrefs->autoCheck);
    quit();
    EXPECT_EQ(takeAlerts(), errors);
    EXPECT_EQ(fileText(squatter), "not a folder");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base.dir()), {}), 1);
}

TEST_F(Prefs, AFileThatIsNoPreferencesDocumentIsReplacedByAFreshOne) {
    writePrefsFile("[1, 2, 3]");
    start();
    ASSERT_NE(gPrefs, nullptr);
    EXPECT_EQ(gPrefs->mode, 0);
    EXPECT_EQ(prefsMembers()["Orthix mode"], 0);
    // The file was there: no welcome, but the user hears that the settings were reset and where the old file is.
    EXPECT_EQ(takeAlerts(),
              std::vector<std::string>{"The settings could not be read from the preferences file " + prefsFile() +
                                       " (it holds no settings that can be read), so they were reset to "
                                       "their defaults. The old file is kept as " +
                                       prefsFile() + ".corrupt."});
    quit();
}

} // namespace

namespace {

// What the user chose is what the file keeps: a stored mode of another kind (as a hand edit leaves it) gives way to
// a number, and one beyond 32 bits squares as the default and stays as it was until the user chooses another.
TEST_F(Prefs, StoredModesOfAnotherKindOrRangeKeepTheUsersLaterChoice) {
    struct Case {
        const char* stored;
        ordered_json keptUnchosen;
    };
    const Case cases[] = {
        {R"("1")", 0},
        {R"(true)", 0},
        {R"(4294967298)", 4294967298LL},
        {R"(-4294967295)", -4294967295LL},
        {R"(9223372036854775807)", INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        writePrefsFile(std::string(R"({"Prefs":{"Orthix mode":)") + c.stored + "}}");
        start();
        ASSERT_NE(gPrefs, nullptr);
        EXPECT_EQ(gPrefs->mode, 0) << "squares as mode 0";
        quit();
        EXPECT_EQ(prefsMembers()["Orthix mode"], c.keptUnchosen);

        start();
        ASSERT_NE(gPrefs, nullptr);
        gPrefs->mode = 2;
        gPrefs->flush();
        EXPECT_EQ(prefsMembers()["Orthix mode"], 2);
        quit();
        EXPECT_EQ(prefsMembers()["Orthix mode"], 2);
        start();
        EXPECT_EQ(gPrefs->mode, 2);
        quit();
        EXPECT_TRUE(takeAlerts().empty());
    }
}

// A file whose settings cannot change is kept aside and replaced at once, so the user's choices are saved.
TEST_F(Prefs, AFileWhoseSettingsCannotChangeIsKeptAsideAndTheChoicesSaved) {
    writePrefsFile(R"({"Prefs":[]})");
    start();
    ASSERT_NE(gPrefs, nullptr);
    EXPECT_EQ(fileText(prefsFile() + ".corrupt"), R"({"Prefs":[]})");
    EXPECT_EQ(prefsMembers()["Orthix mode"], 0);
    gPrefs->mode = 3;
    gPrefs->flush();
    quit();
    EXPECT_EQ(prefsMembers()["Orthix mode"], 3);
    // Told once, in words: that the settings were reset, why, and where the old file is.
    EXPECT_EQ(takeAlerts(),
              std::vector<std::string>{"The settings could not be read from the preferences file " + prefsFile() +
                                       " (\"Prefs\" is not an object; its settings cannot be changed),"
                                       " so they were reset to their defaults. The old file is kept as " +
                                       prefsFile() + ".corrupt."});
}

// A save that fails (here a disk that takes no more) is told once in a run, naming the file and the reason; the
// next run tells it again.
TEST_F(Prefs, AFailedSaveIsToldOnceInARunWithTheFileAndTheReason) {
    start();
    ASSERT_NE(gPrefs, nullptr);
    takeAlerts();
    const std::string told = "Your Orthix settings could not be saved to the preferences file " + prefsFile() + ": " +
                             std::strerror(EFBIG) + ".";
    {
        testenv::FileSizeLimit full(8);
        gPrefs->mode = 1;
        gPrefs->flush();
        gPrefs->mode = 2;
        gPrefs->flush();
    }
    EXPECT_EQ(takeAlerts(), std::vector<std::string>{told});
    EXPECT_EQ(prefsMembers()["Orthix mode"], 0) << "the old file stays whole";
    {
        testenv::FileSizeLimit full(8);
        quit();
    }
    EXPECT_TRUE(takeAlerts().empty()) << "once in a run";
    {
        testenv::FileSizeLimit full(8);
        start();
    }
    EXPECT_EQ(takeAlerts(), std::vector<std::string>{told});
    quit();
    EXPECT_EQ(prefsMembers()["Orthix mode"], 0);
}

// One cause, one alert: a file the user may not read is told once, with the word that it will not be overwritten;
// the saves it then refuses, at start and later, tell nothing more.
TEST_F(Prefs, AFileThatMayNotBeReadIsToldOnceNotAgainByEachRefusedSave) {
    const std::string text = R"({"Prefs":{"Orthix mode":2}})";
    writePrefsFile(text);
    vkc::plat::__setFileFault(vkc::plat::__FileFault::readRefused);
    start();
    vkc::plat::__setFileFault(vkc::plat::__FileFault::none);
    ASSERT_NE(gPrefs, nullptr);
    gPrefs->mode = 1;
    gPrefs->flush();
    quit();
    EXPECT_EQ(takeAlerts(),
              std::vector<std::string>{"The settings could not be read from the preferences file " + prefsFile() +
                                       " (it may not be read), so they were reset to their defaults. "
                                       "The old file is left as it was and will not be overwritten."});
    EXPECT_EQ(fileText(prefsFile()), text);
}

} // namespace
