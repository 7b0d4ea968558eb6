#include "qzPrefs.h"

#include "qzFormat.h"
#include "vkccoreAlert.h"
#include "vkccoreBuiltinTexts.h"
#include "vkccoreDate.h"
#include "vkccoreFiles.h"
#include "vkccoreInternetGET.h"

namespace qz {

namespace {

constexpr char kDueKey[] = "vCheckDue";
constexpr char kIntervalKey[] = "vCheckFreq";
constexpr char kAutoKey[] = "autoVCheck";
constexpr char kModeKey[] = "Orthix mode";
constexpr char kDateFormat[] = "Y-m-d";
constexpr int32_t kDefaultInterval = 60;
constexpr int32_t kDefaultMode = 0;
// Folders made for the preferences: everyone, as the platform narrows it for the user's own data.
constexpr int32_t kFolderPermissions = 0777;

constexpr char kCreateFailed[] = "There was an error creating the preferences directory. Please report this as a bug.";
constexpr char kVerifyFailed[] =
    "There was an error verifying the preferences location. Please report this as a bug.";
constexpr char kLoadFailed[] = "There was an error loading the preferences file. Please report this as a bug.";

std::string todayText() {
    return vkc::core::Date::today().format(kDateFormat);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder + vkc::core::kPathSeparator + name;
}

} // namespace

qzBasePrefs::qzBasePrefs() = default;

qzBasePrefs::~qzBasePrefs() {
    // A check still running when the object goes never calls back into it.
    delete request;
    request = nullptr;
}

void qzBasePrefs::setDefaults() {
    interval = kDefaultInterval;
    dueDate = todayText();
    due = vkc::core::Date::today() >= vkc::core::Date(dueDate);
    userInitiated = false;
    firstUseDone = false;
}

void qzBasePrefs::load() {
    firstRun = false;
    path = vkc::core::appDataFolderPath("Quazel", true);
    if (!vkc::core::pathExists(path))
        return;
    path = joinPath(path, "Orthix 16");
    if (!vkc::core::pathExists(path) && !vkc::core::createFolder(path, kFolderPermissions))
        vkc::core::alert(kCreateFailed);
    if (!vkc::core::pathExists(path)) {
        vkc::core::alert(kVerifyFailed);
        return;
    }
    path = joinPath(path, "Preferences");
    firstRun = !vkc::core::pathExists(path);
    if (!vkc::core::loadPreferencesFile(path, document)) {
        vkc::core::alert(kLoadFailed);
        return;
    }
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
    updateDialogDestroyed = true;
    updateDialog.destroy();
}

void qzBasePrefs::read() {
    // An entry of another kind under a key keeps the working value.
    if (document.getOrCreateString(kDueKey, todayText(), dueDateEntry))
        dueDate = dueDateEntry.value();
    if (document.getOrCreateNumber(kIntervalKey, int64_t{kDefaultInterval}, intervalEntry))
        interval = static_cast<int32_t>(intervalEntry.intValue());
    if (document.getOrCreateBool(kAutoKey, true, autoEntry))
        autoCheck = autoEntry.value();
    due = vkc::core::Date::today() >= vkc::core::Date(dueDate);
}

void qzBasePrefs::write() {
    dueDateEntry.setValue(dueDate);
    intervalEntry.setIntValue(interval);
    autoEntry.setValue(autoCheck);
    // Without a loaded document nothing is written, so a stop part-way through loading damages no file.
    document.save(path);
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
    if (document.getOrCreateNumber(kModeKey, int64_t{kDefaultMode}, modeEntry))
        mode = static_cast<int32_t>(modeEntry.intValue());
}

void qzPrefs::write() {
    modeEntry.setIntValue(mode);
    qzBasePrefs::write();
}

void qzPrefs::reload() {
    qzBasePrefs::reload();
    if (document.getOrCreateNumber(kModeKey, int64_t{kDefaultMode}, modeEntry))
        mode = static_cast<int32_t>(modeEntry.intValue());
}

} // namespace qz
