// The update check: one request for the product's current version at a time, its reply read and reported in the
// update dialog, where the user sets the interval of automatic checks and may fetch the new version.
#include "qzBrowser.h"
#include "qzFormat.h"
#include "qzMaker.h"
#include "qzPrefs.h"
#include "vkccoreAlert.h"
#include "vkccoreButton.h"
#include "vkccoreDate.h"
#include "vkccoreDuration.h"
#include "vkccoreIllustrator.h"
#include "vkccoreInternetGET.h"
#include "vkccoreSystemInfo.h"
#include "vkccore__Callback.h"

#include "windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qz {

namespace {

constexpr char kServerVariable[] = "ORTHIX_UPDATE_SERVER";
constexpr char kVersionQuery[] = "/check/currentversion.php?p=ORTX";
constexpr char kDownloadFolder[] = "/software/plugins/win";
constexpr char kBetaSuffix[] = "beta";
// The maker's download is built for 32 bits; its file name says so.
constexpr int kBitness = 32;
// The version this plug-in is: a reply above it names a newer one.
constexpr double kOwnVersion = 16.092;
constexpr double kUnsupported = -1.0;
constexpr double kNotListed = 0.0;
// The most of a reply the message label shows: a page of text in a label of a few lines helps nobody.
constexpr size_t kMaxShownReply = 64;

// The dialog's layout.
constexpr double kDialogWidth = 320;
constexpr double kDialogHeight = 200;
constexpr double kMessageHeight = 96;
constexpr double kDaysLabelGap = 4;

const std::string kDialogTitle = std::string("Update ") + kProductName;
const std::string kFirstMessage = "An update to Orthix plugin is available.";
const std::string kAutoCheckTitle = "Check for updates every";
const std::string kUpToDate = "Your Orthix plugin is up to date.";
const std::string kUpdateAvailable = std::string(kProductName) + " update available: ";
const std::string kCheckFailed = std::string("Software update check for Orthix plugin failed. Please check ") +
                                 kMakerDomain + " web site for a product update, then contact " + kMakerSupportEmail +
                                 " if this problem persists.";
const std::string kUnsupportedText = "This version of Orthix is not currently supported.";
const std::string kNotListedText =
    std::string("The plugin Orthix is not currently listed. Please contact ") + kMakerSupportEmail + ".";
const std::string kNoConnection = "Unable to establish internet connection to check for Orthix plugin update: ";
const std::string kNoDownload = "Unable to establish internet connection to download the plugin update: ";
const std::string kIntervalWarning = "Update checks to this version of Orthix are recommended at least every " +
                                     std::to_string(kDefaultInterval) + " days.";
const std::string kDisableWarning = "Are you sure you want to disable this? " + kIntervalWarning;
const std::string kNoHostVersion =
    std::string("Orthix could not read the version of Adobe Illustrator, so it cannot ") +
    "tell which update to download. Please download it from " + kMakerDownloads + ".";

using Callback = vkc::core::__Callback<qzBasePrefs>;

std::string serverAddress() {
    const char* server = std::getenv(kServerVariable);
    return server ? server : kMakerUpdateServer;
}

// A text's leading number, read the same whatever locale the host runs in; none when the text does not start with
// one (a server's error page is no version 0).
std::optional<double> leadingNumber(const std::string& text) {
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (c == locale_t(0))
        return std::nullopt;
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, c);
    freelocale(c);
    if (end == text.c_str())
        return std::nullopt;
    return value;
}

// The version a reply names: a decimal number of digits and dots after leading white space, and then white space or
// the end. A sign is kept for the server's "unsupported" answer (-1). Anything else ("0x20", "1e5", "nan", a page)
// names no version.
std::optional<double> replyVersion(const std::string& reply) {
    constexpr char kWhiteSpace[] = " \t\r\n\v\f";
    const size_t first = reply.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos)
        return std::nullopt;
    const size_t digits = reply[first] == '-' ? first + 1 : first;
    if (digits >= reply.size() || reply[digits] < '0' || reply[digits] > '9')
        return std::nullopt;
    const size_t end = std::min(reply.find_first_not_of("0123456789.", digits), reply.size());
    // Looked up in the view, not with strchr: a NUL after the number would match the array's terminator.
    if (end < reply.size() && std::string_view(kWhiteSpace).find(reply[end]) == std::string_view::npos)
        return std::nullopt;
    // "16.1.2" compares as 16.1: the number is read up to its second dot.
    return leadingNumber(reply.substr(first, end - first));
}

// The format characters (general category Cf) of Unicode 15.1, from its character database. Invisible, and some
// reorder or join what follows them.
struct CodeRange {
    char32_t first, last;
};
constexpr CodeRange kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Characters a server's text may not put in a label: controls (Cc; a NUL would end the label's text), format
// characters (Cf: a right-to-left override reorders the rest) and the line and paragraph separators (Zl, Zp).
bool unshowable(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029)
        return true;
    for (const CodeRange& range : kFormatCharacters)
        if (c >= range.first && c <= range.last)
            return true;
    return false;
}

// The bytes of a reply as text a label can show: each byte that begins no well-formed UTF-8 character, and each
// character a label may not show, becomes U+FFFD.
std::string validText(const std::string& bytes) {
    constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string text;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
        const unsigned char lead = byte(i);
        size_t length = 0;
        char32_t minimum = 0;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, minimum = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, minimum = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, minimum = 0x10000;
        char32_t code = length == 1 ? lead : (lead & (0x7F >> length));
        bool whole = length > 0 && i + length <= bytes.size();
        for (size_t k = 1; whole && k < length; ++k) {
            whole = (byte(i + k) & 0xC0) == 0x80;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        whole = whole && code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (whole && !unshowable(code)) {
            text.append(bytes, i, length);
            i += length;
        } else if (whole) {
            text += kReplacement; // one for the whole character
            i += length;
        } else {
            text += kReplacement;
            ++i;
        }
    }
    return text;
}

// The reply as the message label shows it: its first line that is not blank, without surrounding blanks, cut short
// at a character's start. The number is read past the same white space, so the line shown is the one it came from.
std::string shownReply(const std::string& reply) {
    constexpr char kWhiteSpace[] = " \t\r\n\v\f";
    const size_t first = reply.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos)
        return "";
    std::string line = reply.substr(first, reply.find_first_of("\r\n", first) - first);
    line.erase(line.find_last_not_of(kWhiteSpace) + 1);
    line = validText(line);
    if (line.size() <= kMaxShownReply)
        return line;
    size_t cut = kMaxShownReply;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return line.substr(0, cut);
}

bool allDigits(const std::string& text) {
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

void qzBasePrefs::buildUpdateDialog() {
    using vkc::core::Point;
    updateDialog = vkc::core::ModalDialog(kDialogTitle, vkc::core::Size(kDialogWidth, kDialogHeight));

    messageLabel = vkc::core::Label(Point(20, 20), kFirstMessage, 270);
    messageLabel.setHeight(kMessageHeight);
    messageLabel.setBold(false);
    updateDialog.addWidget(messageLabel);

    autoCheckbox = vkc::core::Checkbox(Point(20, 132), kAutoCheckTitle, 165, autoCheck ? 1 : 0);
    autoCheckbox.setClickCallback(Callback(this, &qzBasePrefs::onAutoCheckToggled));
    updateDialog.addWidget(autoCheckbox);

    daysField = vkc::core::TextField(Point(184, 130), previousDaysText, 40);
    daysField.setAlignment(20);
    daysField.setEnabled(autoCheck);
    daysField.setValueChangedCallback(Callback(this, &qzBasePrefs::unfocusDaysField));
    daysField.setValueChangingCallback(Callback(this, &qzBasePrefs::onDaysChanged));
    updateDialog.addWidget(daysField);

    const vkc::core::Label days(Point(daysField.frame().right() + kDaysLabelGap, 132), "days", 36);
    updateDialog.addWidget(days);

    notNowButton = vkc::core::Button(Point(20, 164), "Not Now", 135);
    notNowButton.setStyle(vkc::core::kCancelButtonStyle);
    notNowButton.setClickCallback(Callback(this, &qzBasePrefs::onNotNow));
    updateDialog.addWidget(notNowButton);

    getUpdateButton = vkc::core::Button(Point(165, 164), "Get Update", 135);
    getUpdateButton.setStyle(vkc::core::kDefaultButtonStyle);
    getUpdateButton.setClickCallback(Callback(this, &qzBasePrefs::onGetUpdate));
    updateDialog.addWidget(getUpdateButton);
}

void qzBasePrefs::checkForUpdate(bool user) {
    // One request at a time: asking again while a check runs makes it the user's, who sees its result; asked while
    // the download runs, the check starts when the download ends. Both end within their deadline.
    if (request) {
        if (user && !downloading)
            userInitiated = true;
        if (user && downloading)
            checkAfterDownload = true;
        return;
    }
    userInitiated = user;
    // Made now rather than when the reply shows it: the reply may be handled inside another window's modal loop (an
    // alert's, the About box's), and a dialog made there would belong to that window and go with it.
    if (updateDialog.isEmpty() && !updateDialogDestroyed)
        buildUpdateDialog();
    request =
        vkc::core::newAsyncInternetGET(serverAddress() + kVersionQuery, Callback(this, &qzBasePrefs::onVersionReply),
                                       Callback(this, &qzBasePrefs::onVersionCheckFailed));
    if (request)
        request->setDeadline(requestDeadline);
    // A request made synchronously has called back and been released before run returns.
    if (vkc::core::InternetGET* running = request)
        running->run();
}

void qzBasePrefs::onVersionReply() {
    std::string reply;
    if (request)
        reply = request->responseData();
    delete request;
    request = nullptr;

    // No version, or one too large to hold, tells nothing about a newer version.
    std::optional<double> version = replyVersion(reply);
    if (version && !std::isfinite(*version))
        version.reset();
    if (!version) {
        if (userInitiated)
            vkc::core::alert(kCheckFailed);
        userInitiated = false;
        return;
    }
    // Enter presses the default button: "Get Update" only when there is an update to get, else "Not Now" (and then
    // no button is styled cancel: Escape ends the dialog, which keeps the choices as "Not Now" does).
    const bool newer = *version > kOwnVersion;
    if (newer) {
        messageLabel.setText(kUpdateAvailable + shownReply(reply));
    } else if (userInitiated) {
        messageLabel.setText(kUpToDate);
    } else {
        if (*version == kUnsupported)
            vkc::core::alert(kUnsupportedText);
        else if (*version == kNotListed)
            vkc::core::alert(kNotListedText);
        finishUpdateCheck();
        return;
    }

    notNowButton.setStyle(newer ? vkc::core::kCancelButtonStyle : vkc::core::kDefaultButtonStyle);
    getUpdateButton.setStyle(newer ? vkc::core::kDefaultButtonStyle : vkc::core::kPlainButtonStyle);
    daysField.setText(previousDaysText);
    autoCheckbox.setState(autoCheck ? 1 : 0);
    daysField.setEnabled(autoCheck);
    if (autoCheck)
        daysField.focus();
    else
        daysField.unfocus();
    dialogAnswered = false;
    updateDialog.show();
    // Ended without a button (Escape where none is styled cancel): what the user typed is kept all the same.
    if (!dialogAnswered && !updateDialogDestroyed)
        keepDialogChoices();
    finishUpdateCheck();
    userInitiated = false;
}

void qzBasePrefs::onVersionCheckFailed() {
    std::string text;
    // A failure the framework found itself (an error status, no session) is no trouble with the connection.
    if (request)
        text = request->rawErrorCode() == -1 ? kCheckFailed : kNoConnection + request->errorMessage();
    delete request;
    request = nullptr;
    // Being offline is never told apart here, so a failure the user asked about always tells them why.
    if (userInitiated && !text.empty())
        vkc::core::alert(text);
    userInitiated = false;
}

void qzBasePrefs::scheduleNextCheck() {
    interval = intervalOf(interval);
    dueDate = daysFromToday(interval).format(kDateFormat);
    due = false;
    flush();
}

void qzBasePrefs::finishUpdateCheck() {
    scheduleNextCheck();
    due = false;
}

void qzBasePrefs::onAutoCheckToggled() {
    autoCheck = autoCheckbox.state() == 1;
    if (autoCheck) {
        daysField.setEnabled(true);
        daysField.focus();
        return;
    }
    daysField.setEnabled(false);
    daysField.unfocus();
    vkc::core::alert(kDisableWarning);
}

namespace {

// The interval the days field asks for: unreadable or without a value it is the default; a number above the
// recommendation is warned about, then held to what scheduling keeps before losing its fraction.
int32_t intervalFromText(const std::string& text) {
    const std::optional<double> days = leadingNumber(text);
    if (!days || !std::isfinite(*days))
        return kDefaultInterval;
    if (*days > kDefaultInterval)
        vkc::core::alert(kIntervalWarning);
    const double held = *days < kMinInterval ? kMinInterval : (*days > kMaxInterval ? kMaxInterval : *days);
    return static_cast<int32_t>(std::trunc(held));
}

} // namespace

void qzBasePrefs::keepDialogChoices() {
    dialogAnswered = true;
    interval = intervalFromText(daysField.text());
    previousDaysText = formatNumber(interval, 0);
    scheduleNextCheck();
    autoCheck = autoCheckbox.state() == 1;
    flush();
}

void qzBasePrefs::onNotNow() {
    keepDialogChoices();
    updateDialog.dismiss();
}

void qzBasePrefs::onGetUpdate() {
    const bool beta = (vkc::core::modifierKeys() & vkc::core::kModifierAlt) != 0;
    keepDialogChoices();
    updateDialog.dismiss();

    const vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    const int32_t hostVersion = host ? host->majorVersion() : 0;
    // A version that could not be read (0) names no file: the user is told instead of sent to a wrong download.
    if (hostVersion <= 0) {
        vkc::core::alert(kNoHostVersion);
        return;
    }
    downloadFileName = std::string(kProductName) + formatNumber(kTargetVersion, 0) + "-" +
                       formatNumber(hostVersion, 0) + "x" + formatNumber(kBitness, 0) + ".zip";
    downloadAddress = serverAddress() + kDownloadFolder + (beta ? kBetaSuffix : "") + "/" + downloadFileName;
    downloadUpdate();
}

void qzBasePrefs::downloadUpdate() {
    // The one request field is taken: the browser fetches the file instead.
    if (request) {
        openInBrowser(downloadAddress);
        return;
    }
    request = vkc::core::newAsyncInternetGET(downloadAddress, Callback(this, &qzBasePrefs::onDownloadDone),
                                             Callback(this, &qzBasePrefs::onDownloadFailed));
    if (!request) {
        openInBrowser(downloadAddress);
        return;
    }
    downloading = true;
    request->setDeadline(requestDeadline);
    // A request made synchronously has called back and been released before run returns.
    request->run();
}

void qzBasePrefs::onDownloadDone() {
    delete request;
    request = nullptr;
    downloading = false;
    openInBrowser(downloadAddress);
    checkAskedMeanwhile();
}

void qzBasePrefs::checkAskedMeanwhile() {
    if (std::exchange(checkAfterDownload, false))
        checkForUpdate(true);
}

void qzBasePrefs::onDownloadFailed() {
    std::string text = kNoDownload;
    if (request)
        text += request->errorMessage();
    delete request;
    request = nullptr;
    downloading = false;
    // Not the user's concern: the browser fetches the file anyway.
    OutputDebugStringA((text + "\n").c_str());
    openInBrowser(downloadAddress);
    checkAskedMeanwhile();
}

void qzBasePrefs::unfocusDaysField() {
    daysField.unfocus();
}

void qzBasePrefs::onDaysChanged() {
    const std::string key = daysField.lastKeyText();
    const std::string text = daysField.text();
    // Delete, cut and paste report no keystroke; a key's first byte alone may open a character that is no digit
    // (U+FF17, a full-width seven, begins with 0xEF). Whatever the edit, what stays must read as a number of days.
    bool accepted = allDigits(text);
    if (!key.empty()) {
        const unsigned char first = static_cast<unsigned char>(key[0]);
        accepted = accepted && ((first >= '0' && first <= '9') || first == 8 || first == 127 || first == 0xEF);
    }
    if (accepted) {
        previousDaysText = text;
        return;
    }
    // Refused: the text as it was, and the caret (or the selection the key replaced) where it was, so the next key
    // goes where the user expects. The accepted text is all digits, one byte and one control character each, so
    // what the edit left of it at either end tells where the edit was.
    const std::string& before = previousDaysText;
    size_t head = 0;
    while (head < before.size() && head < text.size() && before[head] == text[head])
        ++head;
    size_t tail = 0;
    while (head + tail < before.size() && head + tail < text.size() &&
           before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    daysField.setText(before);
    daysField.setPlatformSelection(static_cast<int32_t>(head), static_cast<int32_t>(before.size() - head - tail));
}

} // namespace qz
