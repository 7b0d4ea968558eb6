#include "qzPrefs.h"

#include "qzFormat.h"
#include "vkccoreAlert.h"
#include "vkccoreBuiltinTexts.h"
#include "vkccoreDate.h"
#include "vkccoreDuration.h"
#include "vkccoreFiles.h"
#include "vkccoreInternetGET.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace qz {

namespace {

constexpr char kDueKey[] = "vCheckDue";
constexpr char kIntervalKey[] = "vCheckFreq";
constexpr char kAutoKey[] = "autoVCheck";
constexpr char kModeKey[] = "Orthix mode";
constexpr int32_t kDefaultMode = 0;
// Folders made for the preferences: everyone, as the platform narrows it for the user's own data.
constexpr int32_t kFolderPermissions = 0777;

constexpr char kCreateFailed[] = "There was an error creating the preferences directory. Please report this as a bug.";
constexpr char kVerifyFailed[] = "There was an error verifying the preferences location. Please report this as a bug.";
constexpr char kLoadFailed[] = "There was an error loading the preferences file. Please report this as a bug.";
constexpr char kSaveFailedStart[] = "Your Orthix settings could not be saved to the preferences file ";
constexpr char kUnknownReason[] = "the file could not be written";

// What the squaring uses of a stored mode: one beyond 32 bits squares as the default, as any mode outside 0-3 does.
int32_t modeOf(int64_t stored) {
    return stored >= INT32_MIN && stored <= INT32_MAX ? static_cast<int32_t>(stored) : kDefaultMode;
}

std::string todayText() {
    return vkc::core::Date::today().format(kDateFormat);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder + vkc::core::kPathSeparator + name;
}

// Runs a read-or-create of the entry under `key`. A member of another kind there (a hand edit leaves "1" where a
// number belongs) could never hold the user's choice: it gives way to the default, made by a second try.
template <class ReadOrCreate>
bool readOrReplace(vkc::core::Preferences& document, const std::string& key, ReadOrCreate readOrCreate) {
    if (readOrCreate())
        return true;
    std::unique_ptr<vkc::core::PrefData> there;
    return document.get(key, there) && document.remove(*there) && readOrCreate();
}

} // namespace

int32_t intervalOf(int64_t stored) {
    return static_cast<int32_t>(stored < kMinInterval ? kMinInterval : (stored > kMaxInterval ? kMaxInterval : stored));
}

vkc::core::Date daysFromToday(int32_t days) {
    constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
    return vkc::core::Date::today() + vkc::core::Duration(days * kSecondsPerDay, 0);
}

bool isDue(const std::string& dueDate) {
    const vkc::core::Date due(dueDate);
    return vkc::core::Date::today() >= due || due > daysFromToday(kMaxInterval);
}

qzBasePrefs::qzBasePrefs() = default;

qzBasePrefs::~qzBasePrefs() {
    // A check still running when the object goes never calls back into it.
    delete request;
    request = nullptr;
}

void qzBasePrefs::setDefaults() {
    interval = kDefaultInterval;
    dueDate = todayText();
    due = isDue(dueDate);
    userInitiated = false;
    firstUseDone = false;
}

void qzBasePrefs::load() {
    firstRun = false;
    path = vkc::core::appDataFolderPath("Quazel", true);
    if (!vkc::core::pathExists(path)) {
        // Without a folder nothing the user chooses is kept: they are told, as for the folder below.
        vkc::core::alert(kVerifyFailed);
        path.clear();
        return;
    }
    path = joinPath(path, "Orthix 16");
    if (!vkc::core::pathExists(path) && !vkc::core::createFolder(path, kFolderPermissions))
        vkc::core::alert(kCreateFailed);
    if (!vkc::core::pathExists(path)) {
        vkc::core::alert(kVerifyFailed);
        path.clear();
        return;
    }
    path = joinPath(path, "Preferences");
    firstRun = !vkc::core::pathExists(path);
    if (!vkc::core::loadPreferencesFile(path, document)) {
        vkc::core::alert(kLoadFailed);
        return;
    }
    // Settings reset for a file that could not be used: the user hears why and where the old file is.
    if (const std::string notice = document.resetNotice(); !notice.empty())
        vkc::core::alert(notice);
    // The notice said the file will not be overwritten: the saves it refuses are that one cause, already told.
    if (document.savesRefused())
        saveFailureTold = true;
    if (firstRun)
        showWelcome();
    read();
    flush();
}

void qzBasePrefs::startup() {
    // The days the update dialog shows are those read at start-up, whenever it is first built.
    previousDaysText = formatNumber(interval, 0);
}

void qzBasePrefs::shutdown() {
    flush();
    // A reply arriving once the dialog is gone would have nothing to show: the check ends here.
    delete request;
    request = nullptr;
    downloading = false;
    checkAfterDownload = false;
    updateDialogDestroyed = true;
    updateDialog.destroy();
}

void qzBasePrefs::read() {
    // An entry that can be had neither way keeps the working value.
    if (readOrReplace(document, kDueKey,
                      [&] { return document.getOrCreateString(kDueKey, todayText(), dueDateEntry); }))
        dueDate = dueDateEntry.value();
    const int64_t defaultInterval = kDefaultInterval;
    if (readOrReplace(document, kIntervalKey,
                      [&] { return document.getOrCreateNumber(kIntervalKey, defaultInterval, intervalEntry); }))
        interval = intervalOf(intervalEntry.intValue());
    if (readOrReplace(document, kAutoKey, [&] { return document.getOrCreateBool(kAutoKey, true, autoEntry); }))
        autoCheck = autoEntry.value();
    due = isDue(dueDate);
}

void qzBasePrefs::write() {
    dueDateEntry.setValue(dueDate);
    // A stored interval is rewritten only when the user chose another: one held to the range is kept as it was.
    if (intervalOf(intervalEntry.intValue()) != interval)
        intervalEntry.setIntValue(interval);
    autoEntry.setValue(autoCheck);
    // Without a loaded document nothing is written, so a stop part-way through loading damages no file.
    if (document.isEmpty())
        return;
    errno = 0;
    if (document.save(path) || saveFailureTold)
        return;
    // Once a run: every later change would fail the same way, and an alert at each would stop the user's work.
    const int error = errno;
    saveFailureTold = true;
    vkc::core::alert(kSaveFailedStart + path + ": " + (error ? std::strerror(error) : kUnknownReason) + ".");
}

void qzBasePrefs::reload() {
    if (document.isEmpty())
        vkc::core::loadPreferencesFile(path, document);
    else
        document.load(path);
}

void qzBasePrefs::flush() {
    write();
}

void qzBasePrefs::showWelcome() {
    vkc::core::alert(kWelcomeText);
}

qzPrefs::qzPrefs() = default;

qzPrefs::~qzPrefs() = default;

void qzPrefs::setDefaults() {
    qzBasePrefs::setDefaults();
}

void qzPrefs::load() {
    qzBasePrefs::load();
}

void qzPrefs::read() {
    qzBasePrefs::read();
    readMode();
}

void qzPrefs::write() {
    // A stored mode is rewritten only when the user chose another: one that squares as the default is kept as it
    // was.
    if (modeOf(modeEntry.intValue()) != mode)
        modeEntry.setIntValue(mode);
    qzBasePrefs::write();
}

void qzPrefs::reload() {
    qzBasePrefs::reload();
    readMode();
}

void qzPrefs::readMode() {
    if (readOrReplace(document, kModeKey,
                      [&] { return document.getOrCreateNumber(kModeKey, int64_t{kDefaultMode}, modeEntry); }))
        mode = modeOf(modeEntry.intValue());
}

} // namespace qz
