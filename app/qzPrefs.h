// The plug-in's own settings in its JSON preferences file: where the file lies, the update-check settings and this
// plug-in's squaring mode. One object lives in gPrefs from the application object's construction to its shutdown.
#pragma once

#include "vkccoreBoolPref.h"
#include "vkccoreButton.h"
#include "vkccoreCheckbox.h"
#include "vkccoreDate.h"
#include "vkccoreLabel.h"
#include "vkccoreModalDialog.h"
#include "vkccoreNumberPref.h"
#include "vkccorePreferences.h"
#include "vkccoreStringPref.h"
#include "vkccoreTextField.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::core {
class InternetGET;
}

namespace qz {

// The days between update checks in a fresh preferences file, also the interval the warnings recommend.
inline constexpr int32_t kDefaultInterval = 60;
// How the next check's due date is written in the file.
inline constexpr char kDateFormat[] = "Y-m-d";
// The longest a version check or the download before the browser may take, connection included: past it the user
// who asked is told, and the browser opens.
inline constexpr double kRequestDeadlineSeconds = 8;
// The days between automatic checks are held to this range.
inline constexpr int32_t kMinInterval = 1;
inline constexpr int32_t kMaxInterval = 180;

// The interval a stored number stands for: held to the range as it is, before anything narrows it.
int32_t intervalOf(int64_t stored);
// The date that many days after today.
vkc::core::Date daysFromToday(int32_t days);
// Whether a check is due by the date the file names: it has come, or it lies further ahead than any interval could
// have put it (written under a clock set forward), so it cannot be trusted.
bool isDue(const std::string& dueDate);

class qzBasePrefs {
public:
    qzBasePrefs();
    qzBasePrefs(const qzBasePrefs&) = delete;
    qzBasePrefs& operator=(const qzBasePrefs&) = delete;
    virtual ~qzBasePrefs();

    virtual void setDefaults();
    virtual void load();
    virtual void startup();
    virtual void shutdown();
    virtual void read();
    virtual void write();
    virtual void reload();
    virtual void flush();
    virtual void showWelcome();

    // The update check and its dialog (their own source file). The dialog is built when the first check starts:
    // most sessions never check.
    void buildUpdateDialog();
    void checkForUpdate(bool userInitiated);
    void onVersionReply();
    void onVersionCheckFailed();
    void scheduleNextCheck();
    void finishUpdateCheck();
    void onAutoCheckToggled();
    void onNotNow();
    void onGetUpdate();
    // Keeps what the dialog shows (the interval held to its range, the check box) and shows that interval next time.
    void keepDialogChoices();
    void downloadUpdate();
    void onDownloadDone();
    void onDownloadFailed();
    // Starts the check the user asked for while the download ran, if they did.
    void checkAskedMeanwhile();
    void unfocusDaysField();
    void onDaysChanged();

    bool firstRun = false;
    bool firstUseDone = false;
    vkc::core::StringPref dueDateEntry;
    vkc::core::NumberPref intervalEntry;
    vkc::core::BoolPref autoEntry;
    vkc::core::Preferences document;
    std::string path;
    int32_t interval = 0;
    bool due = false;
    bool autoCheck = true;
    std::string dueDate;

    // The update check's state.
    vkc::core::ModalDialog updateDialog;
    // Shutdown took the dialog down: no later check builds it again.
    bool updateDialogDestroyed = false;
    // The days field's last accepted text; the dialog shows it whenever it opens.
    std::string previousDaysText;
    vkc::core::TextField daysField;
    vkc::core::Label messageLabel;
    vkc::core::Checkbox autoCheckbox;
    vkc::core::Button notNowButton;
    vkc::core::Button getUpdateButton;
    // A button of the showing dialog has kept its choices; else its end keeps them.
    bool dialogAnswered = false;
    std::string downloadAddress;
    std::string downloadFileName;
    // The running request, owned; deleted in its callback, or with this object when it is still running.
    vkc::core::InternetGET* request = nullptr;
    bool userInitiated = false;
    // The running request fetches the update rather than asking for the version.
    bool downloading = false;
    // What each request of the update check may take, in seconds.
    double requestDeadline = kRequestDeadlineSeconds;
    // The user asked for a check while the download ran: it starts when the download ends.
    bool checkAfterDownload = false;
    // A failed save has been told to the user in this run.
    bool saveFailureTold = false;
};

class qzPrefs : public qzBasePrefs {
public:
    qzPrefs();
    ~qzPrefs() override;

    void setDefaults() override;
    void load() override;
    void read() override;
    void write() override;
    void reload() override;

    vkc::core::NumberPref modeEntry;
    int32_t mode = 0;

private:
    void readMode();
};

// The welcome shown on the first start.
inline constexpr char kWelcomeText[] = "Welcome to Orthix! \n\nPlugin successfully installed. Click the title image in "
                                       "the plugin's About Box to visit the web site for support.";

} // namespace qz
