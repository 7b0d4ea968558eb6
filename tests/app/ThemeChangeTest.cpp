// The host's theme changing while the application's windows are open: each window (the mode panel, the About box,
// the update dialog) looks after the change as it would had it first been shown in the new theme, both ways; and a
// control drawn while its dialog lay disabled under an alert is drawn again in its own state.
#include "AppSession.h"
#include "WindowPictures.h"

#include "HostPanels.h"
#include "loopback_server.h"
#include "panelPlugin.h"
#include "qzPrefs.h"
#include "win32sim.h"
#include "win32sim_dialogs.h"
#include "win32sim_input.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using apptest::AppSession;

constexpr char kPanelItem[] = "Tool Palettes Orthix";
constexpr char kAboutItem[] = "About About Quazel Plugins Orthix...";
constexpr char kAboutTitle[] = "About Orthix";
constexpr char kUpdateDialogTitle[] = "Update Orthix";
constexpr char kAutoCheck[] = "Check for updates every";

enum class WindowKind { Panel, About, Update };

// Where two pictures part: how many pixels differ and the first of them; none for equal pictures.
std::string differences(const win32sim::Image& a, const win32sim::Image& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    size_t count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.argb(x, y) != b.argb(x, y) && count++ == 0)
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, " + first;
}

class ThemeChange : public AppSession {
protected:
    void SetUp() override {
        AppSession::SetUp();
        server.route("/check/currentversion.php", vkctest::Reply::complete("16.1"));
        updateServer.set(server.url(""));
        win32sim::clearDialogScripts();
        win32sim::clearDialogShowings();
        win32sim::clearModalFaults();
    }
    void TearDown() override {
        win32sim::setSnapHandler(nullptr);
        for (const win32sim::ModalFault& fault : win32sim::modalFaults())
            ADD_FAILURE() << fault.message << " in " << fault.title;
        win32sim::clearDialogScripts();
        AppSession::TearDown();
    }

    void useTheme(bool dark) { dark ? host.applyDarkTheme() : host.applyLightTheme(); }

    void choose(const char* name) {
        hostsim::updateMenus(host, plugin);
        const hostsim::MenuItemInfo* chosen = item(name);
        ASSERT_NE(chosen, nullptr) << name;
        EXPECT_EQ(hostsim::chooseMenuItem(host, chosen->handle), 0);
    }

    // What the user does in a dialog before its picture (the scripted user's actions), whether the update dialog
    // opens with the checks on, and the caption of the one control to picture instead of the whole window.
    std::vector<std::string> actionsFirst;
    bool checksOn = true;
    std::string onlyControl;
    std::vector<std::string> alertsSeen;

    // One life of the application: the window first shown in the theme `dark`, pictured, then, with `changeTo`, the
    // host's theme changed while it is open and the window pictured again. Answers the last picture; `before` gets
    // the first.
    win32sim::Image picture(WindowKind kind, bool dark, std::optional<bool> changeTo,
                            win32sim::Image* before = nullptr) {
        useTheme(dark);
        start();
        win32sim::Image last;
        if (!gPrefs)
            return last;
        // No check of its own at start-up: the update dialog shows when the test asks for it.
        gPrefs->autoCheck = false;
        const auto take = [&](HWND window) {
            const HWND target = onlyControl.empty() ? window : apptest::childCaptioned(window, onlyControl);
            const win32sim::Image first = win32sim::render(target);
            if (before)
                *before = first;
            if (changeTo) {
                hostsim::userChangeTheme(host, *changeTo);
                last = win32sim::render(target);
            } else {
                last = first;
            }
        };
        if (kind == WindowKind::Panel) {
            choose(kPanelItem);
            const std::optional<hostsim::HostPanelRecord> record = ownPanel();
            EXPECT_TRUE(record && record->shown);
            if (record)
                take(static_cast<HWND>(record->frame));
        } else {
            win32sim::setSnapHandler(take);
            std::vector<std::string> actions = actionsFirst;
            actions.push_back("snap");
            win32sim::scriptDialog(kind == WindowKind::About ? kAboutTitle : kUpdateDialogTitle, actions);
            if (kind == WindowKind::About) {
                choose(kAboutItem);
            } else {
                gPrefs->autoCheck = checksOn;
                gPrefs->checkForUpdate(true);
                EXPECT_TRUE(win32sim::pumpUntil([] { return !gPrefs || !gPrefs->request; }, 5s));
            }
            win32sim::setSnapHandler(nullptr);
        }
        quit();
        alertsSeen = takeAlerts();
        EXPECT_GT(last.width(), 0) << "the window was pictured";
        return last;
    }

    vkctest::LoopbackServer server;
    testenv::EnvGuard updateServer{"ORTHIX_UPDATE_SERVER"};
};

TEST_F(ThemeChange, EveryWindowOpenThroughAChangeLooksAsIfFirstShownInTheNewTheme) {
    struct Case {
        const char* name;
        WindowKind kind;
    };
    for (const Case c : {Case{"mode panel", WindowKind::Panel}, Case{"About box", WindowKind::About},
                         Case{"update dialog", WindowKind::Update}}) {
        for (const bool fromDark : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (fromDark ? ", dark to light" : ", light to dark"));
            win32sim::Image before;
            const win32sim::Image changed = picture(c.kind, fromDark, !fromDark, &before);
            const win32sim::Image fresh = picture(c.kind, !fromDark, std::nullopt);
            EXPECT_FALSE(differences(before, fresh).empty()) << "the themes draw the window alike";
            EXPECT_EQ(differences(changed, fresh), "");
        }
    }
}

// Unchecking "Check for updates every" warns in an alert, which disables the dialog while it is up; the check box,
// repainted then, is drawn as it stands once the alert is gone: enabled, as in a dialog opened with the checks off.
// It keeps the focus through the alert: Tab takes it on, so that its focus frame is not what the pictures compare.
TEST_F(ThemeChange, ACheckBoxClickedUnderAnAlertIsDrawnInItsOwnStateAfterIt) {
    onlyControl = kAutoCheck;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        actionsFirst = {"click:" + std::string(kAutoCheck), "key:Tab"};
        const win32sim::Image clicked = picture(WindowKind::Update, dark, std::nullopt);
        EXPECT_EQ(alertsSeen.size(), 1u) << "unchecking warns";
        actionsFirst.clear();
        checksOn = false;
        const win32sim::Image off = picture(WindowKind::Update, dark, std::nullopt);
        checksOn = true;
        EXPECT_EQ(differences(clicked, off), "");
    }
}

} // namespace
