// Picker: a panel with a list that follows the selection; docs/plugins.md walks through it. The list has a row for
// each path of the current document, in the host's order, named by its place and its size; the row of the first
// selected path is the list's selected row. Choosing a row selects that path alone. Each thing it does is also written
// to the debugger output ("picker: ..."), which hostsim prints, so a test can follow it.
#include "vkcaip__HostFailures.h"
#include "vkccoreAlert.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreDispatcher.h"
#include "vkccoreIllustrator.h"
#include "vkccoreImageIDs.h"
#include "vkccoreListEntry.h"
#include "vkccoreListView.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccoreMenuItem.h"
#include "vkccoreNotifier.h"
#include "vkccorePanel.h"
#include "vkccorePlugin.h"
#include "vkccoreStartupFeatures.h"
#include "vkccore__Callback.h"
#include "win32_debug.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr auto kToolPalettes = static_cast<vkc::core::BuiltinMenuGroup>(790);
constexpr auto kSelectionChanged = static_cast<vkc::core::NotifierType>(10);
constexpr auto kArtChanged = static_cast<vkc::core::NotifierType>(30);
constexpr auto kDocumentChanged = static_cast<vkc::core::NotifierType>(190);

void say(const std::string& line) {
    OutputDebugStringA(("picker: " + line + "\n").c_str());
}

// A row's text: the path's number in the list and where it lies, "Path 2 at 10, 40".
std::string rowText(size_t index, const vkc::core::Art& path) {
    const vkc::core::ArtboardRect bounds = path.bounds();
    return "Path " + std::to_string(index + 1) + " at " + std::to_string(std::lround(bounds.left())) + ", " +
           std::to_string(std::lround(bounds.top()));
}

class Picker {
public:
    using Callback = vkc::core::__Callback<Picker>;

    explicit Picker(vkc::core::Plugin* plugin) : plugin_(plugin) {}

    void startup() {
        menuItem_ = vkc::core::MenuItem(kToolPalettes, "Picker", Callback(this, &Picker::chosen));
        features_.required("its menu item \"Picker\"", menuItem_.hostHandle() != nullptr);
        vkc::core::Dispatcher* dispatcher = plugin_->dispatcher();
        const auto notice = [&](const char* name, vkc::core::NotifierType type, void (Picker::*method)()) {
            features_.optional(name, dispatcher &&
                                         dispatcher->addNotifier(vkc::core::Notifier(type, Callback(this, method))));
        };
        notice("the notice of selection changes", kSelectionChanged, &Picker::selectionChanged);
        notice("the notice of art changes", kArtChanged, &Picker::documentChanged);
        notice("the notice of document changes", kDocumentChanged, &Picker::documentChanged);
        features_.finish();
    }

    void postStartup() {
        panel_ = vkc::core::Panel("Picker", vkc::core::Size(220, 150), false, false, vkc::core::ImageIDs());
        features_.optional("its panel", panel_.platformWindow() != nullptr);
        features_.finish();
        list_ = vkc::core::ListView(vkc::core::Rect(8, 8, 204, 134), {}, "");
        list_.setValueChangedCallback(Callback(this, &Picker::rowChosen));
        panel_.addWidget(list_);
        documentChanged();
    }

    void shutdown() {
        panel_.destroy();
        menuItem_.destroy();
    }

private:
    void chosen() {
        const vkc::aip::HostFailureWatch showing;
        panel_.show();
        if (showing.failed())
            vkc::core::alert("Picker could not show its panel: the host would not.");
    }

    // The document's paths, each a row; the selection shown again over them.
    void documentChanged() {
        using namespace vkc::core;
        const vkc::aip::HostFailureWatch reading;
        Illustrator* host = Illustrator::instance();
        CurrentDocument* document = host && host->documentCount() != 0 ? host->currentDocument() : nullptr;
        paths_ = document ? document->matchingArt({MatchArtSpec(kMatchPath, 0, kMatchAttributesSet)})
                          : std::vector<std::unique_ptr<Art>>();
        std::vector<ListEntry> rows;
        for (size_t i = 0; i < paths_.size(); ++i)
            rows.emplace_back(std::to_string(i), rowText(i, *paths_[i]), nullptr, true);
        if (reading.failed()) {
            paths_.clear();
            rows = {ListEntry("unknown", "Paths unknown: the host could not say", nullptr, false)};
        }
        list_.setEntries(rows);
        say(std::to_string(paths_.size()) + (paths_.size() == 1 ? " row" : " rows"));
        selectionChanged();
    }

    // The list follows the selection: the row of the first selected path, else none. The program's selection runs
    // no value-changed callback, so this never comes back as a choice.
    void selectionChanged() {
        for (size_t i = 0; i < paths_.size(); ++i)
            if (paths_[i]->isSelected()) {
                list_.selectEntryByID(std::to_string(i));
                return say("the list shows " + list_.currentText());
            }
        list_.deselectAll();
        say("the list shows no row");
    }

    // A row the user chose: its path alone is selected.
    void rowChosen() {
        const std::string id = list_.selectedEntryID();
        const vkc::aip::HostFailureWatch selecting;
        for (size_t i = 0; i < paths_.size(); ++i)
            paths_[i]->setSelected(std::to_string(i) == id);
        if (selecting.failed())
            return vkc::core::alert("Picker could not select " + list_.currentText() + ": the host failed.");
        say("selected " + list_.currentText());
    }

    vkc::core::Plugin* plugin_;
    vkc::core::StartupFeatures features_{"Picker"};
    vkc::core::MenuItem menuItem_;
    vkc::core::Panel panel_;
    vkc::core::ListView list_;
    std::vector<std::unique_ptr<vkc::core::Art>> paths_;
};

Picker* gPicker = nullptr;

} // namespace

namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    gPicker = new Picker(plugin);
    plugin->setName("Picker");
    using Callback = __Callback<Picker>;
    plugin->setStartupCallback(Callback(gPicker, &Picker::startup));
    plugin->setPostStartupCallback(Callback(gPicker, &Picker::postStartup));
    plugin->setShutdownCallback(Callback(gPicker, &Picker::shutdown));
    return true;
}

void pluginDestroy(Plugin*) {
    delete gPicker;
    gPicker = nullptr;
}

} // namespace vkc::core
