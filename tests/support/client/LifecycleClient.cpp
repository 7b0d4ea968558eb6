// "Lifecycle Client": a small plug-in on the framework for end-to-end tests. Its hooks and callbacks mark each step
// on the debugger output ("client: " and the step); the environment variable LIFECYCLE_CLIENT switches it to
// misbehave: "setup-false", "setup-throws", "menu-throws", "timer-throws" (a timer of one second whose callback throws)
// or "shutdown-throws"; or to show hosts more: "menu-alerts"
// (choosing the item shows an alert of two lines), "two-items" (a second item of the same text in another group),
// "menu-disabled" (the item is disabled), "tool" (start-up adds a tool with its texts, icons, options and kind, whose
// select, reselect, deselect and options callbacks mark themselves, its mouse callbacks with the tool's point; choosing
// the item renames it, gives it other icons and selects it), "dialog-checks" (choosing the item asks for a count in the
// dialog "Client Count", whose OK alerts and keeps the dialog up until the field holds a whole number).
// LIFECYCLE_CLIENT_PREFS, when set, names a preferences file that start-up loads and shows, and pre-shutdown changes
// and saves.
#include "vkcaipColor.h"
#include "vkccoreAlert.h"
#include "vkccoreArrayPref.h"
#include "vkccoreBoolPref.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreButton.h"
#include "vkccoreColor.h"
#include "vkccoreColorPref.h"
#include "vkccoreDictionaryPref.h"
#include "vkccoreLabel.h"
#include "vkccoreMenuItem.h"
#include "vkccoreModalDialog.h"
#include "vkccoreNumberPref.h"
#include "vkccorePlugin.h"
#include "vkccorePoint.h"
#include "vkccorePointPref.h"
#include "vkccorePreferences.h"
#include "vkccoreSize.h"
#include "vkccoreSizePref.h"
#include "vkccoreStringPref.h"
#include "vkccoreTextField.h"
#include "vkccoreTimer.h"
#include "vkccoreTool.h"
#include "vkccore__Callback.h"
#include "vkcutils__WinDebugOStream.h"
#include "win32_debug.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

bool mode(const char* name) {
    const char* value = std::getenv("LIFECYCLE_CLIENT");
    return value && std::string(value) == name;
}

void mark(const char* step) {
    OutputDebugStringA((std::string("client: ") + step + "\n").c_str());
}

// A settings file read at start-up and written at pre-shutdown, each run changing every kind of value it holds.
class ClientPrefs {
public:
    explicit ClientPrefs(std::string path) : path_(std::move(path)) {}

    void load() {
        vkc::core::loadPreferencesFile(path_, prefs_);
        prefs_.getOrCreateNumber("runs", int64_t(0), runs_);
        prefs_.getOrCreateNumber("ratio", 0.5, ratio_);
        prefs_.getOrCreateBool("flag", true, flag_);
        prefs_.getOrCreateString("name", "first", name_);
        prefs_.getOrCreatePoint("where", vkc::core::Point(0, 0), where_);
        prefs_.getOrCreateColor("tint", vkc::core::Color::black(), tint_);
        prefs_.getOrCreateArray("recent", nullptr, recent_);
        prefs_.getOrCreateDictionary("window", nullptr, window_);
        window_.getOrCreateSize("size", vkc::core::Size(100, 50), size_);

        std::string line = "client: prefs";
        for (vkc::core::Preferences::Iterator it = prefs_.iterator(); !it.atEnd(); it.next()) {
            std::unique_ptr<vkc::core::PrefData> member;
            it.get(member);
            line += " " + it.key() + "=" + (member ? member->toJSON() : std::string());
        }
        OutputDebugStringA((line + "\n").c_str());
    }

    void save() {
        const int64_t runs = runs_.intValue() + 1;
        runs_.setIntValue(runs);
        ratio_.setFloatValue(ratio_.floatValue() * 3);
        flag_.setValue(!flag_.value());
        name_.setValue("Zo\xC3\xAB\nC:\\Temp\\");
        where_.setValue(vkc::core::Point(double(runs), -2.5));
        vkc::core::Color tint;
        tint.r = 1;
        tint.g = 0.5;
        tint.b = 0;
        tint.a = 1;
        tint_.setValue(tint);
        vkc::core::NumberPref added;
        recent_.getOrCreateNumber(recent_.count(), runs, added);
        const vkc::core::Size size = size_.value();
        size_.setValue(vkc::core::Size(size.width + 1, size.height));

        const bool saved = prefs_.save(path_);
        OutputDebugStringA((std::string("client: prefs saved ") + (saved ? "true" : "false") + " " +
                            std::to_string(prefs_.saveCount()) + "\n")
                               .c_str());
    }

private:
    std::string path_;
    vkc::core::Preferences prefs_;
    vkc::core::NumberPref runs_;
    vkc::core::NumberPref ratio_;
    vkc::core::BoolPref flag_;
    vkc::core::StringPref name_;
    vkc::core::PointPref where_;
    vkc::core::ColorPref tint_;
    vkc::core::ArrayPref recent_;
    vkc::core::DictionaryPref window_;
    vkc::core::SizePref size_;
};

class Client {
public:
    void startup() {
        mark("startup");
        menu_ = std::make_unique<vkc::core::MenuItem>(vkc::core::BuiltinMenuGroup(790), "Client",
                                                      vkc::core::__Callback<Client>(this, &Client::menu));
        if (mode("menu-disabled"))
            menu_->setEnabled(false);
        if (mode("two-items"))
            second_ = std::make_unique<vkc::core::MenuItem>(vkc::core::BuiltinMenuGroup(780), "Client",
                                                            vkc::core::__Callback<Client>(this, &Client::menu));
        if (mode("tool"))
            tool_ = std::make_unique<vkc::core::Tool>(
                "Client Tool", vkc::core::ToolSettings{"Client tool", "Marks\nnothing", 301, 302, 5, 20});
        if (tool_) {
            tool_->setSelectCallback(vkc::core::__Callback<Client>(this, &Client::toolSelect));
            tool_->setDeselectCallback(vkc::core::__Callback<Client>(this, &Client::toolDeselect));
            tool_->setReselectCallback(vkc::core::__Callback<Client>(this, &Client::toolReselect));
            tool_->setToolCallback1(vkc::core::__Callback<Client>(this, &Client::toolOptions));
            tool_->setToolCallback3(vkc::core::__Callback<Client>(this, &Client::toolDown));
            tool_->setToolCallback4(vkc::core::__Callback<Client>(this, &Client::toolDrag));
            tool_->setToolCallback5(vkc::core::__Callback<Client>(this, &Client::toolUp));
        }
        if (mode("timer-throws"))
            timer_ = std::make_unique<vkc::core::Timer>("Client Timer", 1.0,
                                                        vkc::core::__Callback<Client>(this, &Client::timerFires));
        if (const char* path = std::getenv("LIFECYCLE_CLIENT_PREFS")) {
            prefs_ = std::make_unique<ClientPrefs>(path);
            prefs_->load();
        }
    }
    void postStartup() { mark("postStartup"); }
    void preShutdown() {
        mark("preShutdown");
        if (prefs_)
            prefs_->save();
    }
    void shutdown() {
        mark("shutdown");
        if (tool_)
            tool_->destroy();
        tool_.reset();
        if (timer_)
            timer_->destroy();
        timer_.reset();
        for (auto* item : {&menu_, &second_}) {
            if (*item)
                (*item)->destroy();
            item->reset();
        }
        if (mode("shutdown-throws"))
            throw std::runtime_error("client shutdown");
    }
    void menu() {
        mark("menu");
        if (mode("menu-throws"))
            throw std::runtime_error("client menu");
        if (mode("menu-alerts"))
            vkc::core::alert("Client chose\r\nits item");
        if (mode("dialog-checks"))
            askCount();
        if (tool_) {
            tool_->setTextValue1("Client tool, chosen");
            tool_->setIconID1(303);
            tool_->setIconID2(304);
            tool_->select();
        }
    }
    void menuUpdate() { mark("menuUpdate"); }
    void timerFires() {
        mark("timer");
        throw std::runtime_error("client timer");
    }
    void toolSelect() { mark("tool select"); }
    void toolDeselect() { mark("tool deselect"); }
    void toolReselect() { mark("tool reselect"); }
    void toolOptions() { mark("tool options"); }
    void toolDown() { markAt("tool down"); }
    void toolDrag() { markAt("tool drag"); }
    void toolUp() { markAt("tool up"); }

private:
    void askCount() {
        using namespace vkc::core;
        dialog_ = ModalDialog("Client Count", Size(240, 92));
        dialog_.addWidget(Label(Point(20, 24), "Count", 50));
        count_ = TextField(Point(76, 20), "", 140);
        dialog_.addWidget(count_);
        Button ok(Point(116, 56), "OK", 100);
        ok.setStyle(kDefaultButtonStyle);
        ok.setClickCallback(__Callback<Client>(this, &Client::checkCount));
        dialog_.addWidget(ok);
        dialog_.show();
        dialog_.destroy();
    }
    void checkCount() {
        const std::string text = count_.text();
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return vkc::core::alert("The count must be a whole number.");
        mark(("count " + text).c_str());
        dialog_.dismiss();
    }

    // The step and the tool's point, in whole artboard units.
    void markAt(const char* step) {
        const vkc::core::ArtboardPoint at = tool_->point();
        mark((std::string(step) + " " + std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)))
                 .c_str());
    }

    std::unique_ptr<vkc::core::MenuItem> menu_;
    std::unique_ptr<vkc::core::MenuItem> second_;
    std::unique_ptr<vkc::core::Tool> tool_;
    std::unique_ptr<vkc::core::Timer> timer_;
    std::unique_ptr<ClientPrefs> prefs_;
    vkc::core::ModalDialog dialog_;
    vkc::core::TextField count_;
};

Client* gClient = nullptr;

} // namespace

namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    mark("setup");
    if (mode("setup-throws"))
        throw std::runtime_error("client setup");
    gClient = new Client();
    plugin->registerDebugStream("StartupLog", &vkc::utils::__winDebugStream);
    plugin->setName("Lifecycle Client");
    plugin->setStartupCallback(__Callback<Client>(gClient, &Client::startup));
    plugin->setPostStartupCallback(__Callback<Client>(gClient, &Client::postStartup));
    plugin->setPreShutdownCallback(__Callback<Client>(gClient, &Client::preShutdown));
    plugin->setShutdownCallback(__Callback<Client>(gClient, &Client::shutdown));
    plugin->setMenuUpdateCallback(__Callback<Client>(gClient, &Client::menuUpdate));
    return !mode("setup-false");
}

void pluginDestroy(Plugin*) {
    mark("destroy");
    delete gClient;
    gClient = nullptr;
}

} // namespace vkc::core
