// Tally: a whole plug-in on the framework, small enough to read in one sitting; docs/plugins.md walks through it.
// A menu item shows its panel and an alert. The panel follows the selection (a label counting the selected paths) and
// the document (a label with its paths and how wide they spread, kept current after every change), and holds a
// slider, a stepper and a text field, which Tab and Shift+Tab walk; the stepper's count and the field's note are the
// plug-in's settings, kept in its own preferences file. Each thing it does is also written to the debugger output
// ("tally: ..."), which hostsim prints, so a test can follow it.
#include "vkcaip__HostFailures.h"
#include "vkccoreAlert.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreDispatcher.h"
#include "vkccoreFiles.h"
#include "vkccoreIllustrator.h"
#include "vkccoreImageIDs.h"
#include "vkccoreLabel.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccoreMenuItem.h"
#include "vkccoreNotifier.h"
#include "vkccoreNumberPref.h"
#include "vkccorePanel.h"
#include "vkccorePlugin.h"
#include "vkccorePreferences.h"
#include "vkccoreSlider.h"
#include "vkccoreStartupFeatures.h"
#include "vkccoreStepper.h"
#include "vkccoreStringPref.h"
#include "vkccoreTabOrder.h"
#include "vkccoreTextField.h"
#include "vkccore__Callback.h"
#include "win32_debug.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The host's codes for a menu group and a notifier (the table in docs/plugins.md).
constexpr auto kToolPalettes = static_cast<vkc::core::BuiltinMenuGroup>(790);
constexpr auto kSelectionChanged = static_cast<vkc::core::NotifierType>(10);
constexpr auto kArtChanged = static_cast<vkc::core::NotifierType>(30);
constexpr auto kDocumentChanged = static_cast<vkc::core::NotifierType>(190);

// What Tally shows where the host could not answer.
constexpr char kDocumentUnknown[] = "Paths unknown: the host could not say";
constexpr char kSelectionUnknown[] = "Selection unknown: the host could not say";

void say(const std::string& line) {
    OutputDebugStringA(("tally: " + line + "\n").c_str());
}

// The selected paths, or nothing when the host could not say: a count read under a failed call is no count.
std::optional<int> selectedPaths() {
    const vkc::aip::HostFailureWatch reading;
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    vkc::core::CurrentDocument* document = host && host->documentCount() != 0 ? host->currentDocument() : nullptr;
    int paths = 0;
    if (document) {
        using namespace vkc::core;
        paths = int(document->matchingArt({MatchArtSpec(kMatchPath, kArtSelected, kMatchAttributesSet)}).size());
    }
    if (reading.failed())
        return std::nullopt;
    return paths;
}

// The document's paths and the width from the leftmost to the rightmost: "2 paths, 120 wide"; what the host could not
// read is said, never shown as a figure.
std::string documentSummary() {
    const vkc::aip::HostFailureWatch reading;
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    vkc::core::CurrentDocument* document = host && host->documentCount() != 0 ? host->currentDocument() : nullptr;
    if (!document)
        return reading.failed() ? kDocumentUnknown : "No document";
    using namespace vkc::core;
    const auto paths = document->matchingArt({MatchArtSpec(kMatchPath, 0, kMatchAttributesSet)});
    if (reading.failed())
        return kDocumentUnknown;
    double left = 0, right = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        const ArtboardRect bounds = paths[i]->bounds();
        left = i == 0 ? bounds.left() : std::min(left, bounds.left());
        right = i == 0 ? bounds.right() : std::max(right, bounds.right());
    }
    const std::string count = std::to_string(paths.size()) + (paths.size() == 1 ? " path, " : " paths, ");
    if (reading.failed())
        return count + "width unknown";
    return count + std::to_string(std::lround(right - left)) + " wide";
}

class Tally {
public:
    using Callback = vkc::core::__Callback<Tally>;

    explicit Tally(vkc::core::Plugin* plugin) : plugin_(plugin) {}

    // The menu item, the notifiers and the settings: nothing that shows yet. Without the menu item nothing of Tally
    // can be reached, so the start-up is refused; without a notifier or the panel it goes on and says what is missing.
    void startup() {
        loadSettings();
        menuItem_ = vkc::core::MenuItem(kToolPalettes, "Tally", Callback(this, &Tally::chosen));
        features_.required("its menu item \"Tally\"", menuItem_.hostHandle() != nullptr);
        vkc::core::Dispatcher* dispatcher = plugin_->dispatcher();
        const auto notice = [&](const char* name, vkc::core::NotifierType type, void (Tally::*method)()) {
            features_.optional(name, dispatcher &&
                                         dispatcher->addNotifier(vkc::core::Notifier(type, Callback(this, method))));
        };
        notice("the notice of selection changes", kSelectionChanged, &Tally::selectionChanged);
        notice("the notice of art changes", kArtChanged, &Tally::documentChanged);
        notice("the notice of document changes", kDocumentChanged, &Tally::documentChanged);
        features_.finish();
    }

    // The panel, once the host's own panels are up.
    void postStartup() {
        using vkc::core::Point;
        panel_ = vkc::core::Panel("Tally", vkc::core::Size(240, 132), false, false, vkc::core::ImageIDs());
        features_.optional("its panel", panel_.platformWindow() != nullptr);
        features_.finish();
        selection_ = vkc::core::Label(Point(8, 6), "No paths selected", 224);
        add(selection_);
        add(vkc::core::Label(Point(8, 30), "Weight", 56));
        weight_ = vkc::core::Slider(vkc::core::Rect(68, 28, 164, 20), 0.5);
        weight_.setValueChangingCallback(Callback(this, &Tally::weightChanging));
        add(weight_);
        add(vkc::core::Label(Point(8, 56), "Step", 56));
        stepper_ = vkc::core::Stepper(vkc::core::Rect(68, 54, 16, 22));
        stepper_.setUpCallback(Callback(this, &Tally::stepUp));
        stepper_.setDownCallback(Callback(this, &Tally::stepDown));
        add(stepper_);
        stepText_ = vkc::core::Label(Point(92, 56), std::to_string(step_.intValue()), 60);
        add(stepText_);
        add(vkc::core::Label(Point(8, 82), "Note", 56));
        note_ = vkc::core::TextField(Point(68, 80), noteText_.value(), 164);
        note_.setValueChangedCallback(Callback(this, &Tally::noteChanged));
        add(note_);
        document_ = vkc::core::Label(Point(8, 108), documentSummary(), 224);
        add(document_);
        // A panel has no dialog manager: Tab and Shift+Tab walk the window's tab order, which the plug-in builds.
        if (vkc::core::TabOrder* order = panel_.tabOrder()) {
            order->append(weight_);
            order->append(stepper_);
            order->append(note_);
        }
    }

    void preShutdown() {
        noteText_.setValue(note_.text());
        settings_.save(settingsPath_);
    }

    // Everything made is taken down here, while the framework still runs.
    void shutdown() {
        panel_.destroy();
        menuItem_.destroy();
    }

private:
    void add(const vkc::core::Widget& widget) { panel_.addWidget(widget); }

    void loadSettings() {
        const std::string folder = vkc::core::appDataFolderPath("Tally", true);
        settingsPath_ = folder.empty() ? std::string() : folder + "/Preferences";
        if (settingsPath_.empty() || !vkc::core::loadPreferencesFile(settingsPath_, settings_))
            return say("no settings file");
        // A member of another kind under a key (a hand edit) gives way to the default; false only when there is
        // no document to hold the setting.
        if (!settings_.getOrCreateNumber("step", int64_t(1), step_) ||
            !settings_.getOrCreateString("note", "", noteText_))
            return say("settings cannot be kept");
        say("settings step " + std::to_string(step_.intValue()) + ", note \"" + noteText_.value() + "\"");
    }

    void chosen() {
        const vkc::aip::HostFailureWatch showing;
        panel_.show();
        if (showing.failed())
            vkc::core::alert("Tally could not show its panel: the host would not.");
        const std::optional<int> paths = selectedPaths();
        if (!paths)
            return vkc::core::alert("Tally could not count the selected paths: the host could not say.");
        vkc::core::alert(std::to_string(*paths) + (*paths == 1 ? " path is" : " paths are") + " selected.");
    }

    void selectionChanged() {
        const std::optional<int> paths = selectedPaths();
        selection_.setText(!paths        ? kSelectionUnknown
                           : *paths == 0 ? "No paths selected"
                                         : std::to_string(*paths) + " selected");
        say(selection_.text());
    }

    void documentChanged() {
        const std::string summary = documentSummary();
        if (summary == document_.text())
            return;
        document_.setText(summary);
        say("document: " + summary);
    }

    void weightChanging() {
        char text[32];
        std::snprintf(text, sizeof(text), "weight %.2f", weight_.value());
        say(text);
    }

    void step(int64_t by) {
        step_.setIntValue(step_.intValue() + by);
        stepText_.setText(std::to_string(step_.intValue()));
        say("step " + std::to_string(step_.intValue()));
    }
    void stepUp() { step(1); }
    void stepDown() { step(-1); }

    void noteChanged() { say("note \"" + note_.text() + "\""); }

    vkc::core::Plugin* plugin_;
    vkc::core::StartupFeatures features_{"Tally"};
    std::string settingsPath_;
    vkc::core::Preferences settings_;
    vkc::core::NumberPref step_;
    vkc::core::StringPref noteText_;
    vkc::core::MenuItem menuItem_;
    vkc::core::Panel panel_;
    vkc::core::Label selection_;
    vkc::core::Slider weight_;
    vkc::core::Stepper stepper_;
    vkc::core::Label stepText_;
    vkc::core::TextField note_;
    vkc::core::Label document_;
};

Tally* gTally = nullptr;

} // namespace

// The two hooks the framework's entry point calls: the application object is made before start-up and deleted after
// the framework has shut down.
namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    gTally = new Tally(plugin);
    plugin->setName("Tally");
    using Callback = __Callback<Tally>;
    plugin->setStartupCallback(Callback(gTally, &Tally::startup));
    plugin->setPostStartupCallback(Callback(gTally, &Tally::postStartup));
    plugin->setPreShutdownCallback(Callback(gTally, &Tally::preShutdown));
    plugin->setShutdownCallback(Callback(gTally, &Tally::shutdown));
    return true;
}

void pluginDestroy(Plugin*) {
    delete gTally;
    gTally = nullptr;
}

} // namespace vkc::core
