// The update check: one request for the product's current version at a time, its reply read and reported.
#include "qzMaker.h"
#include "qzPrefs.h"
#include "vkccoreAlert.h"
#include "vkccoreDate.h"
#include "vkccoreDuration.h"
#include "vkccoreInternetGET.h"
#include "vkccore__Callback.h"

#include "windows.h"

#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

namespace qz {

namespace {

constexpr char kServerVariable[] = "ORTHIX_UPDATE_SERVER";
constexpr char kVersionQuery[] = "/check/currentversion.php?p=ORTX";
// The version this plug-in is: a reply above it names a newer one.
constexpr double kOwnVersion = 16.092;
constexpr double kUnsupported = -1.0;
constexpr double kNotListed = 0.0;
constexpr int32_t kMinInterval = 1;
constexpr int32_t kMaxInterval = 180;
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr char kDateFormat[] = "Y-m-d";

const std::string kUpToDate = "Your Orthix plugin is up to date.";
const std::string kUpdateAvailable = std::string(kProductName) + " update available: ";
const std::string kCheckFailed = std::string("Software update check for Orthix plugin failed. Please check ") +
                                 kMakerDomain + " web site for a product update, then contact " + kMakerSupportEmail +
                                 " if this problem persists.";
const std::string kUnsupportedText = "This version of Orthix is not currently supported.";
const std::string kNotListedText =
    std::string("The plugin Orthix is not currently listed. Please contact ") + kMakerSupportEmail + ".";
const std::string kNoConnection = "Unable to establish internet connection to check for Orthix plugin update: ";
const std::string kDebugPrefix = "Orthix update check: ";

using Callback = vkc::core::__Callback<qzBasePrefs>;

std::string versionAddress() {
    const char* server = std::getenv(kServerVariable);
    return std::string(server ? server : kMakerUpdateServer) + kVersionQuery;
}

// The reply's leading number, read the same whatever locale the host runs in; none when the reply does not start
// with one (a server's error page is no version 0).
std::optional<double> leadingNumber(const std::string& reply) {
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (c == locale_t(0))
        return std::nullopt;
    char* end = nullptr;
    const double value = strtod_l(reply.c_str(), &end, c);
    freelocale(c);
    if (end == reply.c_str())
        return std::nullopt;
    return value;
}

} // namespace

void qzBasePrefs::checkForUpdate(bool user) {
    // One request at a time: asking again while one runs only makes the running one the user's.
    if (request) {
        if (user)
            userInitiated = true;
        return;
    }
    userInitiated = user;
    request = vkc::core::newAsyncInternetGET(versionAddress(), Callback(this, &qzBasePrefs::onVersionReply),
                                             Callback(this, &qzBasePrefs::onVersionCheckFailed));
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

    const std::optional<double> version = reply.empty() ? std::nullopt : leadingNumber(reply);
    if (!version) {
        if (userInitiated)
            vkc::core::alert(kCheckFailed);
        userInitiated = false;
        return;
    }
    if (*version <= kOwnVersion && !userInitiated) {
        if (*version == kUnsupported)
            vkc::core::alert(kUnsupportedText);
        else if (*version == kNotListed)
            vkc::core::alert(kNotListedText);
        finishUpdateCheck();
        return;
    }
    // Until the update dialog can be shown, its message goes to the debugger; only a shown dialog schedules.
    updateMessage = *version > kOwnVersion ? kUpdateAvailable + reply : kUpToDate;
    OutputDebugStringA((kDebugPrefix + updateMessage + "\n").c_str());
    userInitiated = false;
}

void qzBasePrefs::onVersionCheckFailed() {
    std::string text;
    if (request)
        text = kNoConnection + request->errorMessage();
    delete request;
    request = nullptr;
    // Being offline is never told apart here, so a failure the user asked about always tells them why.
    if (userInitiated && !text.empty())
        vkc::core::alert(text);
    userInitiated = false;
}

void qzBasePrefs::scheduleNextCheck() {
    if (interval < kMinInterval)
        interval = kMinInterval;
    if (interval > kMaxInterval)
        interval = kMaxInterval;
    const vkc::core::Date next = vkc::core::Date::today() + vkc::core::Duration(interval * kSecondsPerDay, 0);
    dueDate = next.format(kDateFormat);
    due = false;
    flush();
}

void qzBasePrefs::finishUpdateCheck() {
    scheduleNextCheck();
    due = false;
}

} // namespace qz
