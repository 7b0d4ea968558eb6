/*
 * Defines the one shared record and the steps that fill, copy and clear it. At start, init
 * compares the host's major version with the build target, warns on a mismatch, and goes on to the
 * help colour unless a stored choice disables the record. The host's preferences carry that choice
 * and the memory of the warning from one session to the next.
 */
#include "qzGlobals.h"

#include "qzMaker.h"
#include "qzStrings.h"
#include "vkccoreAlert.h"
#include "vkccoreAppPreferences.h"
#include "vkccoreIllustrator.h"

#include <string>

qzGlobals gGlobals;

namespace {

constexpr char kLaunchedKey[] = "launchedThisVersion";
// Values of "launchedThisVersion": the warning was shown; the user keeps the plug-in off on other hosts.
constexpr int32_t kWarned = 1;
constexpr int32_t kStayDisabled = 2;

constexpr char kVersionWarning[] =
    "The $PluginName plugin was built for Adobe Illustrator version $targetVer; you are running version $appVer. "
    "You may remove it from the plugins folder if it fails to function properly. It is recommended that you download "
    "the correct version of this plugin at:\n";

vkc::core::AppPreferences* hostPreferences() {
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    return host ? host->appPreferences() : nullptr;
}

} // namespace

qzBaseGlobals::qzBaseGlobals() : helpColor(vkc::core::Color::black()) {}

qzBaseGlobals::~qzBaseGlobals() = default;

void qzBaseGlobals::init(const std::string& productName) {
    enabled = true;
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    // Without a host the target version stands in, so the mismatch branch is skipped and the
    // record stays enabled.
    const int32_t major = host ? host->majorVersion() : qz::kTargetVersion;
    // A host whose version cannot be read answers 0: that is no version to warn about, nor to remember a warning for.
    if (major > 0 && major != qz::kTargetVersion) {
        const std::string target = std::to_string(qz::kTargetVersion);
        // The name "Orthix" with target 16 gives "QzOrthix-16", so each product and target
        // remembers its own warning.
        const std::string prefix = "Qz" + productName + "-" + target;
        vkc::core::AppPreferences* prefs = hostPreferences();
        int32_t launched = 0;
        if (!prefs || !prefs->getInteger(prefix, kLaunchedKey, launched))
            launched = 0;
        if (launched == 0) {
            std::string text = qz::replaceAll(kVersionWarning, "$PluginName", productName);
            text = qz::replaceAll(text, "$targetVer", target);
            text = qz::replaceAll(text, "$appVer", std::to_string(major));
            vkc::core::alert(text + qz::kMakerDownloads);
            // Without preferences nothing is stored, and the next init warns again.
            if (prefs)
                prefs->putInteger(prefix, kLaunchedKey, kWarned);
        } else if (launched == kStayDisabled) {
            // Leaves before readHelpColor, so helpColor keeps the value it had.
            enabled = false;
            return;
        }
    }
    readHelpColor();
}

void qzBaseGlobals::readHelpColor() {
    vkc::core::Color color = vkc::core::Color::black();
    if (vkc::core::AppPreferences* prefs = hostPreferences()) {
        struct Channel {
            const char* name;
            double* value;
        };
        for (const Channel& channel : {Channel{"HelpColorR", &color.r}, Channel{"HelpColorG", &color.g},
                                       Channel{"HelpColorB", &color.b}, Channel{"HelpColorO", &color.a}}) {
            // Read into a local first, so a failed read leaves that channel at black's value.
            double value = 0.0;
            if (prefs->getReal("Qz", channel.name, value))
                *channel.value = value;
        }
    }
    helpColor = color;
}

qzGlobals::qzGlobals() = default;

qzGlobals::~qzGlobals() = default;

// Copies member by member: a field added to this class must be added here too. The handle is
// copied as a bare pointer, so both records then refer to the same thing.
qzGlobals& qzGlobals::operator=(const qzGlobals& other) {
    qzBaseGlobals::operator=(other);
    firstPoints = other.firstPoints;
    secondPoints = other.secondPoints;
    owned = other.owned;
    morePoints = other.morePoints;
    handle = other.handle;
    for (int i = 0; i < 3; ++i)
        listFlags[i] = other.listFlags[i];
    return *this;
}

// Leaves morePoints and handle alone; an owned object is deleted only when no other copy of the
// record still holds it.
void qzGlobals::clearLists() {
    firstPoints.clear();
    secondPoints.clear();
    owned.clear();
    for (bool& flag : listFlags)
        flag = false;
}

// Resets morePoints only; the base record's points keep their values.
void qzGlobals::clearPoints() {
    for (vkc::core::ArtboardPoint& point : morePoints)
        point = vkc::core::ArtboardPoint();
}
