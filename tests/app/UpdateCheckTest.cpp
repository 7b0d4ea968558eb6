// The update check against a server on the loopback address and its dialog answered by a scripted user: what each
// reply shows or tells, when the next check is scheduled in the preferences file, what the dialog's keys, check
// box and buttons store, the download, one request at a time, and the check the first squaring starts.
#include "AppSession.h"

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "WindowPictures.h"
#include "loopback_server.h"
#include "panelPlugin.h"
#include "qzMaker.h"
#include "qzPrefs.h"
#include "vkccoreAlert.h"
#include "vkccoreButton.h"
#include "vkcplatInternet.h"
#include "win32_modal.h"
#include "win32sim.h"
#include "win32sim_dialogs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using apptest::AppSession;
using vkctest::LoopbackServer;
using vkctest::RefusedPort;
using vkctest::Reply;

constexpr char kTitle[] = "Update Orthix";
constexpr char kVersionPath[] = "/check/currentversion.php";
constexpr char kDownloadPath[] = "/software/plugins/win/Orthix16-25x32.zip";
const std::string kAvailable = "Orthix update available: ";
const std::string kUpToDate = "Your Orthix plugin is up to date.";
const std::string kNoConnection = "Unable to establish internet connection to check for Orthix plugin update: ";
const std::string kNoDownload = "Unable to establish internet connection to download the plugin update: ";
const std::string kWarning = "Update checks to this version of Orthix are recommended at least every 60 days.";
const std::string kDisableWarning = "Are you sure you want to disable this? " + kWarning;
// A check box's state as the showing records it.
constexpr int kUnchecked = 0;
constexpr int kChecked = 1;

// The date text moved on by whole days, read and written as "YYYY-MM-DD".
std::string daysAfter(const std::string& date, int days) {
    std::chrono::year_month_day ymd{std::chrono::year(std::stoi(date.substr(0, 4))),
                                    std::chrono::month(static_cast<unsigned>(std::stoi(date.substr(5, 2)))),
                                    std::chrono::day(static_cast<unsigned>(std::stoi(date.substr(8, 2))))};
    const std::chrono::year_month_day next{std::chrono::sys_days(ymd) + std::chrono::days(days)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(next.year()),
                  static_cast<unsigned>(next.month()), static_cast<unsigned>(next.day()));
    return text;
}

// The system's text for a WinINet error code, as a request reports it.
std::string systemText(DWORD code) {
    std::wstring buffer(512, L'\0');
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0x400, buffer.data(),
                                        static_cast<DWORD>(buffer.size()), nullptr);
    std::string text;
    for (DWORD i = 0; i < length; ++i)
        text += static_cast<char>(buffer[i]);
    return text;
}

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The days field as the user sees it at a `snap` action.
struct FieldSeen {
    std::string text;
    bool enabled;
    bool focused;
    bool operator==(const FieldSeen&) const = default;
};

void PrintTo(const FieldSeen& f, std::ostream* out) {
    *out << '"' << f.text << '"' << (f.enabled ? " enabled" : " disabled") << (f.focused ? " focused" : "");
}

// Most tests live once; one plays several lives in its process, as the host does when it loads the plug-in again.
class UpdateCheck : public AppSession {
protected:
    void SetUp() override {
        AppSession::SetUp();
        useServer(server.url(""));
        // A silent server fails in a moment, an endless body at a size a test waits little for (the longest reply
        // the tests send is 100 KB).
        win32sim::inet::setTimeouts(2000, 300);
        vkc::plat::__internetSetResponseLimit(128 * 1024);
        win32sim::clearDialogScripts();
        win32sim::clearDialogShowings();
        win32sim::setSnapHandler([this](HWND window) {
            snapped.push_back(window);
            seen.push_back({gPrefs->daysField.text(), gPrefs->daysField.isEnabled(), gPrefs->daysField.hasFocus()});
            if (onSnap)
                onSnap(window);
        });
    }
    void TearDown() override {
        AppSession::TearDown();
        win32sim::setSnapHandler({});
        win32sim::answerUnscriptedDialogs(false);
        win32sim::clearDialogScripts();
        win32sim::clearDialogShowings();
        win32sim::inet::setTimeouts(0, 0);
        vkc::plat::__internetSetResponseLimit(0);
        EXPECT_EQ(server.openConnections(), 0);
    }

    void useServer(const std::string& address) { updateServer.set(address); }

    // A life started with the first start's welcome already answered, and today's date as the file holds it.
    void startClean() {
        start();
        EXPECT_TRUE(takeAlerts().empty());
        win32sim::clearDebugOutput();
        today = prefsMembers().value("vCheckDue", "");
        ASSERT_EQ(today.size(), 10u);
    }

    // Waits for the running request's reply, and what it showed, to be handled.
    void settle() {
        ASSERT_TRUE(win32sim::pumpUntil([] { return !gPrefs || !gPrefs->request; }, 5s));
    }

    // One check with the user's `actions` in the dialog it shows.
    void checkAnswering(const std::vector<std::string>& actions, bool user = false) {
        win32sim::scriptDialog(kTitle, actions);
        gPrefs->checkForUpdate(user);
        settle();
    }

    // The file and the object as before any check: due today, 60 days, checks on, the field's text "60".
    void resetSettings() {
        gPrefs->setDefaults();
        gPrefs->autoCheck = true;
        gPrefs->previousDaysText = "60";
        gPrefs->flush();
        ASSERT_EQ(prefsMembers().value("vCheckDue", ""), today);
    }

    std::vector<win32sim::DialogShowing> takeShowings() {
        std::vector<win32sim::DialogShowing> found;
        for (const win32sim::DialogShowing& showing : win32sim::dialogShowings())
            if (!showing.alert) {
                EXPECT_EQ(showing.title, kTitle);
                EXPECT_TRUE(showing.failures.empty()) << showing.failures.at(0);
                EXPECT_TRUE(showing.ended);
                found.push_back(showing);
            }
        win32sim::clearDialogShowings();
        return found;
    }

    // The file's schedule: `days` ahead as the interval, or still due today.
    void expectScheduled(std::optional<int> days) {
        const nlohmann::ordered_json saved = prefsMembers();
        if (days) {
            EXPECT_EQ(saved.value("vCheckDue", ""), daysAfter(today, *days));
            EXPECT_EQ(saved.value("vCheckFreq", 0), *days);
            EXPECT_FALSE(gPrefs->due);
        } else {
            EXPECT_EQ(saved.value("vCheckDue", ""), today);
        }
    }

    std::vector<std::string> chunksStarting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& text : win32sim::debugOutput())
            if (text.rfind(prefix, 0) == 0)
                found.push_back(text);
        return found;
    }

    LoopbackServer server;
    testenv::EnvGuard updateServer{"ORTHIX_UPDATE_SERVER"};
    std::string today;
    std::vector<HWND> snapped;
    std::vector<FieldSeen> seen;
    std::function<void(HWND)> onSnap;
};

// What one check leaves: the dialog's message, else nothing shown; the alerts; the next check scheduled or not.
struct Outcome {
    std::optional<std::string> dialog;
    std::vector<std::string> alerts;
    bool scheduled;
};

struct ReplyCase {
    const char* name;
    std::function<void(LoopbackServer&, RefusedPort&, testenv::EnvGuard&)> serve;
    Outcome automatic;
    Outcome user;
};

Reply served(const std::string& body) {
    return Reply::complete(body);
}

TEST_F(UpdateCheck, EachReplyShowsTheDialogOrTellsWhatItShouldAndSchedulesAfterIt) {
    const std::string failed = std::string("Software update check for Orthix plugin failed. Please check ") +
                               qz::kMakerDomain + " web site for a product update, then contact " +
                               qz::kMakerSupportEmail + " if this problem persists.";
    const std::string notListed =
        std::string("The plugin Orthix is not currently listed. Please contact ") + qz::kMakerSupportEmail + ".";
    const auto reply = [](Reply r) {
        return [r](LoopbackServer& s, RefusedPort&, testenv::EnvGuard&) { s.route(kVersionPath, r); };
    };
    const Outcome newer{kAvailable + "16.1", {}, true};
    const Outcome upToDate{kUpToDate, {}, true};
    const Outcome quiet{std::nullopt, {}, true};
    const Outcome silent{std::nullopt, {}, false};
    const Outcome failedCheck{std::nullopt, {failed}, false};
    const auto noConnection = [](DWORD code) {
        return Outcome{std::nullopt, {kNoConnection + systemText(code)}, false};
    };
    // A long line of two-byte characters is cut at a character's start: 3 + 2 x 30 bytes of at most 64.
    const std::string accented = repeated("\xC3\xA9", 40);
    const ReplyCase cases[] = {
        {"newer", reply(served("16.1")), newer, newer},
        {"dripped", reply(Reply::drip("16.1", 10ms)), newer, newer},
        {"redirected",
         [](LoopbackServer& s, RefusedPort&, testenv::EnvGuard&) {
             s.route(kVersionPath, Reply::redirect("/moved"));
             s.route("/moved", served("16.1"));
         },
         newer, newer},
        {"a page after the number", reply(served("16.1\r\n<html>" + std::string(100 * 1000, 'x'))), newer, newer},
        {"blanks and a second line", reply(served("  16.5 beta\nx")), Outcome{kAvailable + "16.5 beta", {}, true},
         Outcome{kAvailable + "16.5 beta", {}, true}},
        {"a line break before the number", reply(served("\r\n16.1")), newer, newer},
        {"blank lines before the number", reply(served("\n \t\r\n  16.5 beta \r\nx")),
         Outcome{kAvailable + "16.5 beta", {}, true}, Outcome{kAvailable + "16.5 beta", {}, true}},
        {"a long line", reply(served("17 " + accented)),
         Outcome{kAvailable + "17 " + repeated("\xC3\xA9", 30), {}, true},
         Outcome{kAvailable + "17 " + repeated("\xC3\xA9", 30), {}, true}},
        {"this version", reply(served("16.092")), quiet, upToDate},
        {"older", reply(served("16.0")), quiet, upToDate},
        {"unsupported", reply(served("-1")), Outcome{std::nullopt, {"This version of Orthix is not currently supported."}, true},
         upToDate},
        {"not listed", reply(served("0")), Outcome{std::nullopt, {notListed}, true}, upToDate},
        // A reply that breaks off is no answer, whatever its first bytes read as.
        {"cut short after the number", reply(Reply::shortBody(100, "16.1")), silent, noConnection(12031)},
        {"cut short inside the number", reply(Reply::shortBody(4, "1")), silent, noConnection(12031)},
        {"chunks cut short", reply(Reply::chunked({"16", ".1", "\n"}, true)), silent, noConnection(12031)},
        // An error status is a failed check, its page no version.
        {"a page that starts with its status", reply(Reply::complete("404 page not found", 404)), silent, failedCheck},
        {"a server error with a version", reply(Reply::complete("16.1", 500)), silent, failedCheck},
        // Only digits and dots name a version; the line shown is valid text.
        {"hexadecimal", reply(served("0x20")), silent, failedCheck},
        {"an exponent", reply(served("1e1")), silent, failedCheck},
        {"letters right after the number", reply(served("17beta")), silent, failedCheck},
        {"a NUL right after the number", reply(served(std::string("16.5\0evil", 9))), silent, failedCheck},
        {"a run of digits too large to hold", reply(served(std::string(400, '9'))), silent, failedCheck},
        {"bytes that are not UTF-8", reply(served("17 caf\xE9 \xC0\xAF!")),
         Outcome{kAvailable + "17 caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD!", {}, true},
         Outcome{kAvailable + "17 caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD!", {}, true}},
        // Each byte that begins no character stands for itself, where a reader of UTF-8 would take a character cut
        // short, or a surrogate's three bytes, as one.
        {"a character cut short and a surrogate", reply(served("17 \xE2\x82! \xED\xA0\x80 \xF0\x9F\x98")),
         Outcome{kAvailable + "17 " + repeated("\xEF\xBF\xBD", 2) + "! " + repeated("\xEF\xBF\xBD", 3) + " " +
                     repeated("\xEF\xBF\xBD", 3),
                 {},
                 true},
         Outcome{kAvailable + "17 " + repeated("\xEF\xBF\xBD", 2) + "! " + repeated("\xEF\xBF\xBD", 3) + " " +
                     repeated("\xEF\xBF\xBD", 3),
                 {},
                 true}},
        {"a NUL inside the line", reply(served(std::string("17 beta\0two", 11))),
         Outcome{kAvailable + "17 beta\xEF\xBF\xBDtwo", {}, true},
         Outcome{kAvailable + "17 beta\xEF\xBF\xBDtwo", {}, true}},
        {"empty", reply(served("")), silent, failedCheck},
        {"an error page", [](LoopbackServer&, RefusedPort&, testenv::EnvGuard&) {}, silent, failedCheck},
        {"nan", reply(served("nan")), silent, failedCheck},
        {"inf", reply(served("inf")), silent, failedCheck},
        {"too large to hold", reply(served("1e999")), silent, failedCheck},
        {"closed without reply", reply(Reply::closeNow()), silent, noConnection(12152)},
        {"silent", reply(Reply::silent()), silent, noConnection(12002)},
        {"refused",
         [](LoopbackServer&, RefusedPort& refused, testenv::EnvGuard& address) {
             address.set("http://127.0.0.1:" + std::to_string(refused.port()));
         },
         silent, noConnection(12029)},
        // Too large to be a version: a failed check, the limit named in the request's own text.
        {"endless", reply(Reply::endless()), silent, failedCheck},
        // The failure is reported inside run, and its callback deletes the request there.
        {"no thread for the request",
         [](LoopbackServer& s, RefusedPort&, testenv::EnvGuard&) {
             s.route(kVersionPath, served("16.1"));
             vkc::plat::__internetFailNextThreadStart();
         },
         silent, Outcome{std::nullopt, {kNoConnection}, false}},
    };
    startClean();
    win32sim::answerUnscriptedDialogs(true);
    RefusedPort refused;
    for (const ReplyCase& c : cases) {
        for (const bool user : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (user ? ", asked by the user" : ", automatic"));
            const Outcome& expected = user ? c.user : c.automatic;
            server.route(kVersionPath, Reply::complete("<html><body>Not Found</body></html>", 404));
            useServer(server.url(""));
            c.serve(server, refused, updateServer);
            resetSettings();
            const size_t before = server.requestCount();
            gPrefs->checkForUpdate(user);
            settle();
            if (server.requestCount() > before) {
                EXPECT_EQ(server.requests().at(before).target, "/check/currentversion.php?p=ORTX");
            }
            const std::vector<win32sim::DialogShowing> showings = takeShowings();
            if (expected.dialog) {
                ASSERT_EQ(showings.size(), 1u);
                ASSERT_FALSE(showings[0].labels.empty());
                EXPECT_EQ(showings[0].labels[0], *expected.dialog);
            } else {
                EXPECT_TRUE(showings.empty());
            }
            EXPECT_EQ(takeAlerts(), expected.alerts);
            EXPECT_FALSE(gPrefs->userInitiated);
            expectScheduled(expected.scheduled ? std::optional<int>(60) : std::nullopt);
        }
    }
}

TEST_F(UpdateCheck, TheDialogShowsItsControlsWithTheIntervalFocusedAndTheMessageInked) {
    server.route(kVersionPath, served("16.1"));
    startClean();
    size_t messageInk = 0;
    size_t buttonInk = 0;
    LONG_PTR fieldStyle = 0;
    onSnap = [&](HWND window) {
        // Ink: pixels far from the dialog's background, read where no control lies.
        const win32sim::Image picture = win32sim::render(window);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        RECT outer{};
        GetWindowRect(window, &outer);
        const int dx = origin.x - outer.left;
        const int dy = origin.y - outer.top;
        const COLORREF background = picture.pixel(dx + 310, dy + 5);
        const auto ink = [background](COLORREF c) {
            for (const int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((background >> shift) & 0xFF)) >
                    48)
                    return true;
            return false;
        };
        messageInk = picture.inkCount(RECT{dx + 20, dy + 20, dx + 290, dy + 116}, ink);
        buttonInk = picture.inkCount(RECT{dx + 165, dy + 164, dx + 300, dy + 185}, ink);
        const auto styleOf = [window](const wchar_t* caption) {
            struct Search {
                const wchar_t* caption;
                LONG_PTR style;
            } search{caption, -1};
            EnumChildWindows(
                window,
                [](HWND child, LPARAM param) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(param);
                    wchar_t text[64] = {};
                    GetWindowTextW(child, text, 64);
                    if (std::wstring(text) != s->caption)
                        return TRUE;
                    s->style = GetWindowLongPtrW(child, GWL_STYLE);
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&search));
            return search.style;
        };
        fieldStyle = styleOf(L"60");
    };
    checkAnswering({"snap"});
    const std::vector<win32sim::DialogShowing> showings = takeShowings();
    ASSERT_EQ(showings.size(), 1u);
    const win32sim::DialogShowing& shown = showings[0];
    EXPECT_EQ(shown.clientSize.cx, 320);
    EXPECT_EQ(shown.clientSize.cy, 200);
    EXPECT_EQ(shown.labels, (std::vector<std::string>{kAvailable + "16.1", "days"}));
    EXPECT_EQ(shown.actions, (std::vector<std::string>{"snap", "key Escape"}));

    // The widgets as the program placed them, and their controls as the user met them.
    struct Expected {
        vkc::core::WidgetType type;
        std::string caption;
        vkc::core::Rect frame; // a height of 0: the control's own
        bool focused;
        int check;
        vkc::core::ButtonStyle style;
    };
    using vkc::core::Rect;
    const Expected controls[] = {
        {vkc::core::kLabelWidgetType, kAvailable + "16.1", Rect(20, 20, 270, 96), false, -1, {}},
        {vkc::core::kCheckboxWidgetType, "Check for updates every", Rect(20, 132, 165, 0), false, kChecked, {}},
        {vkc::core::kTextFieldWidgetType, "60", Rect(184, 130, 40, 0), true, -1, {}},
        {vkc::core::kLabelWidgetType, "days", Rect(228, 132, 36, 0), false, -1, {}},
        {vkc::core::kButtonWidgetType, "Not Now", Rect(20, 164, 135, 0), false, -1, vkc::core::kCancelButtonStyle},
        {vkc::core::kButtonWidgetType, "Get Update", Rect(165, 164, 135, 0), false, -1, vkc::core::kDefaultButtonStyle},
    };
    const std::vector<vkc::core::Widget*> widgets = gPrefs->updateDialog.widgets();
    const std::vector<win32sim::DialogControl> seenControls = shown.controls;
    ASSERT_EQ(widgets.size(), std::size(controls));
    ASSERT_EQ(seenControls.size(), std::size(controls));
    for (size_t i = 0; i < std::size(controls); ++i) {
        const Expected& want = controls[i];
        const vkc::core::Widget& widget = *widgets[i];
        const win32sim::DialogControl& got = seenControls[i];
        SCOPED_TRACE(want.caption);
        EXPECT_EQ(widget.type(), want.type);
        EXPECT_EQ(widget.text(), want.caption);
        const Rect frame = widget.frame();
        EXPECT_EQ(frame.origin, want.frame.origin);
        EXPECT_EQ(frame.size.width, want.frame.size.width);
        if (want.frame.size.height != 0) {
            EXPECT_EQ(frame.size.height, want.frame.size.height);
        }
        if (want.type == vkc::core::kButtonWidgetType) {
            EXPECT_EQ(dynamic_cast<const vkc::core::Button&>(widget).style(), want.style);
        }
        EXPECT_EQ(got.caption, want.caption);
        EXPECT_TRUE(got.visible);
        EXPECT_TRUE(got.enabled);
        EXPECT_EQ(got.focused, want.focused);
        EXPECT_EQ(got.check, want.check);
    }

    EXPECT_EQ(snapped.size(), 1u);
    EXPECT_EQ(fieldStyle & ES_CENTER, ES_CENTER) << "the interval is centred";
    EXPECT_GT(messageInk, 50u) << "the message is drawn in its frame";
    EXPECT_GT(buttonInk, 20u) << "the caption is drawn on the button";
    expectScheduled(60);
}

// The dialog is laid out for Tahoma: the check box's caption ends clear of the days field beside it, as a user reads
// it, instead of running on under the field.
TEST_F(UpdateCheck, TheCheckBoxCaptionEndsBeforeTheDaysField) {
    server.route(kVersionPath, served("16.1"));
    startClean();
    RECT box{};
    RECT field{};
    int lastInk = -1;
    onSnap = [&](HWND window) {
        const auto clientRect = [window](HWND control) {
            RECT r{};
            if (control) {
                GetWindowRect(control, &r);
                MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
            }
            return r;
        };
        box = clientRect(apptest::childCaptioned(window, "Check for updates every"));
        field = clientRect(apptest::childCaptioned(window, "60"));
        const apptest::ClientPicture picture = apptest::clientPicture(window);
        const COLORREF background = picture.at(310, 5);
        for (int x = box.left; x < std::min(box.right, field.left); ++x)
            for (int y = box.top; y < box.bottom; ++y)
                if (apptest::isInk(picture.at(x, y), background))
                    lastInk = x;
    };
    checkAnswering({"snap"});
    ASSERT_EQ(snapped.size(), 1u);
    ASSERT_GT(field.left, box.left) << "the check box and the field side by side";
    EXPECT_GT(lastInk, box.left + 100) << "the caption is drawn";
    EXPECT_LT(lastInk, field.left - 3) << "the caption reaches x " << lastInk << ", the field starts at " << field.left;
}

struct ActionCase {
    const char* name;
    std::vector<std::string> actions;
    std::vector<std::string> alerts;
    int scheduled;
    bool autoCheck;
    std::vector<FieldSeen> seen; // at each snap
};

TEST_F(UpdateCheck, TheUsersKeysCheckBoxAndButtonsDecideWhatIsStored) {
    const FieldSeen restored{"60", true, true};
    const ActionCase cases[] = {
        {"90, Not Now", {"type:90", "click:Not Now"}, {kWarning}, 90, true, {}},
        {"500", {"type:500", "click:Not Now"}, {kWarning}, 180, true, {}},
        {"a number too large for an interval",
         {"type:99999999999999999999", "click:Not Now"},
         {kWarning},
         180,
         true,
         {}},
        {"0", {"type:0", "click:Not Now"}, {}, 1, true, {}},
        {"45", {"type:45", "click:Not Now"}, {}, 45, true, {}},
        {"two Backspaces",
         {"key:Backspace", "key:Backspace", "snap", "click:Not Now"},
         {},
         60,
         true,
         {{"", true, true}}},
        {"a letter", {"type:a", "snap", "click:Not Now"}, {}, 60, true, {restored}},
        {"7, Backspace, 5",
         {"type:7", "key:Backspace", "type:5", "snap", "click:Not Now"},
         {},
         5,
         true,
         {{"5", true, true}}},
        {"Delete on the selection", {"key:Delete", "snap", "click:Not Now"}, {}, 60, true, {{"", true, true}}},
        {"7 and a face beyond the basic plane",
         {"type:7\xF0\x9F\x98\x80", "snap", "click:Not Now"},
         {},
         7,
         true,
         {{"7", true, true}}},
        {"7 and a full-width digit", {"type:7\xEF\xBC\x97", "snap", "click:Not Now"}, {}, 7, true, {{"7", true, true}}},
        {"the check box",
         {"click:Check for updates every", "snap", "click:Not Now"},
         {kDisableWarning},
         60,
         false,
         {{"60", false, false}}},
        {"the check box twice",
         {"click:Check for updates every", "click:Check for updates every", "snap", "click:Not Now"},
         {kDisableWarning},
         60,
         true,
         {restored}},
        // A field reached by Tab or Shift+Tab, or given the focus by the check box, has its whole text selected: what
        // is typed replaces it, wherever the caret stood before.
        {"End, Tab round, 7",
         {"key:End", "key:Tab", "key:Tab", "key:Tab", "key:Tab", "type:7", "key:Enter"},
         {},
         7,
         true,
         {}},
        {"End, Shift+Tab round, 7",
         {"key:End", "key:Shift+Tab", "key:Shift+Tab", "key:Shift+Tab", "key:Shift+Tab", "type:7", "key:Enter"},
         {},
         7,
         true,
         {}},
        {"End, the check box twice, 10",
         {"key:End", "click:Check for updates every", "click:Check for updates every", "type:10", "click:Not Now"},
         {kDisableWarning},
         10,
         true,
         {}},
        // Enter presses "Get Update" and Escape "Not Now", each keeping what was typed as its click does.
        {"5, Enter", {"type:5", "key:Enter"}, {}, 5, true, {}},
        {"90, Enter", {"type:90", "key:Enter"}, {kWarning}, 90, true, {}},
        {"5, Escape", {"type:5", "key:Escape"}, {}, 5, true, {}},
        {"5, Get Update", {"type:5", "click:Get Update"}, {}, 5, true, {}},
    };
    server.route(kVersionPath, served("16.1"));
    startClean();
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetSettings();
        seen.clear();
        checkAnswering(c.actions);
        const std::vector<win32sim::DialogShowing> showings = takeShowings();
        ASSERT_EQ(showings.size(), 1u);
        EXPECT_TRUE(showings[0].scriptLeft.empty());
        EXPECT_EQ(takeAlerts(), c.alerts);
        EXPECT_EQ(seen, c.seen);
        expectScheduled(c.scheduled);
        EXPECT_EQ(prefsMembers().value("autoVCheck", !c.autoCheck), c.autoCheck);
    }
}

// A refused key leaves the text and the caret (or the selection it would have replaced) as they were, so the keys
// after it land where the user meant them: the interval kept is the one typed.
TEST_F(UpdateCheck, ARefusedKeyLeavesTheTextAndTheCaretSoTheNextKeysLandAsTyped) {
    struct Case {
        const char* typed; // "\b" a Backspace
        std::vector<std::string> alerts;
        int scheduled;
    } const cases[] = {
        {"9x0", {kWarning}, 90},
        {"x\\b\\b7", {}, 7},
        {"90", {kWarning}, 90},
        {"500", {kWarning}, 180},
        {"x5", {}, 5},              // the refused key gives back the selection the 5 then replaces
        {"1x2y3", {kWarning}, 123}, // refused in the middle of the number, twice
        {"4-5", {}, 45},
    };
    server.route(kVersionPath, served("16.1"));
    startClean();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        resetSettings();
        checkAnswering({std::string("type:") + c.typed, "click:Not Now"});
        const std::vector<win32sim::DialogShowing> showings = takeShowings();
        ASSERT_EQ(showings.size(), 1u);
        EXPECT_TRUE(showings[0].scriptLeft.empty());
        EXPECT_EQ(takeAlerts(), c.alerts);
        expectScheduled(c.scheduled);
    }
}

// The field shows the interval that was kept, not the text that asked for it: a number held to its range, nothing or
// a letter read as the default.
TEST_F(UpdateCheck, TheNextDialogShowsTheIntervalThatWasKept) {
    struct Case {
        const char* typed;
        const char* shown;
        int scheduled;
    } const cases[] = {
        {"500", "180", 180}, {"0", "1", 1}, {"\\b", "60", 60}, {"007", "7", 7}, {"45", "45", 45},
    };
    server.route(kVersionPath, served("16.1"));
    startClean();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        resetSettings();
        checkAnswering({std::string("type:") + c.typed, "click:Not Now"});
        expectScheduled(c.scheduled);
        seen.clear();
        checkAnswering({"snap", "click:Not Now"});
        EXPECT_EQ(seen, (std::vector<FieldSeen>{{c.shown, true, true}}));
        EXPECT_EQ(takeShowings().size(), 2u);
        expectScheduled(c.scheduled);
        takeAlerts();
    }
}

// Told the plug-in is up to date, the user has nothing to get: Enter closes the dialog as "Not Now" does, keeping
// what was typed, and fetches nothing; Escape does the same. With a newer version Enter still gets it. The one button
// Enter presses, and only it, is drawn as the default one, with its outer ring.
TEST_F(UpdateCheck, UpToDateEnterClosesTheDialogWithoutADownload) {
    struct Case {
        const char* name;
        const char* version;
        std::vector<std::string> actions;
        bool download;
        int scheduled;
        std::vector<std::string> ringed;
    } const cases[] = {
        {"up to date, Enter", "16.0", {"snap", "type:5", "key:Enter"}, false, 5, {"Not Now"}},
        {"up to date, Escape", "16.0", {"snap", "type:6", "key:Escape"}, false, 6, {"Not Now"}},
        {"up to date, Get Update clicked", "16.0", {"snap", "type:7", "click:Get Update"}, true, 7, {"Not Now"}},
        {"newer, Enter", "16.1", {"snap", "type:8", "key:Enter"}, true, 8, {"Get Update"}},
        {"newer, Escape", "16.1", {"snap", "type:9", "key:Escape"}, false, 9, {"Get Update"}},
    };
    // The buttons whose outermost pixels stand out from the dialog's background beside them, as the emphasised
    // frame's do; another button's are that background.
    std::vector<std::string> ringed;
    onSnap = [&ringed](HWND window) {
        const win32sim::Image picture = win32sim::render(window);
        RECT outer{};
        GetWindowRect(window, &outer);
        for (const std::string caption : {"Not Now", "Get Update"}) {
            struct Search {
                std::string caption;
                HWND found;
            } search{caption, nullptr};
            EnumChildWindows(
                window,
                [](HWND child, LPARAM param) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(param);
                    if (win32sim::windowCaption(child) != s->caption)
                        return TRUE;
                    s->found = child;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&search));
            ASSERT_NE(search.found, nullptr) << caption;
            RECT frame{};
            GetWindowRect(search.found, &frame);
            const int x = frame.left - outer.left;
            const int y = frame.top - outer.top;
            if (picture.pixel(x, y) != picture.pixel(x - 1, y))
                ringed.push_back(caption);
        }
    };
    startClean();
    host.setVersion(25, 0);
    server.route(kDownloadPath, served("12345"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(kVersionPath, served(c.version));
        resetSettings();
        const size_t urls = host.urlLog().size();
        const size_t requests = server.requestCount();
        ringed.clear();
        checkAnswering(c.actions, true);
        EXPECT_EQ(ringed, c.ringed);
        const std::vector<win32sim::DialogShowing> showings = takeShowings();
        ASSERT_EQ(showings.size(), 1u);
        EXPECT_TRUE(showings[0].scriptLeft.empty());
        ASSERT_FALSE(showings[0].labels.empty());
        EXPECT_EQ(showings[0].labels[0], std::string(c.version) == "16.0" ? kUpToDate : kAvailable + "16.1");
        EXPECT_EQ(server.requestCount(), requests + (c.download ? 2 : 1));
        EXPECT_EQ(host.urlLog().size(), urls + (c.download ? 1 : 0));
        EXPECT_TRUE(takeAlerts().empty());
        expectScheduled(c.scheduled);
    }
    host.setVersion(16, 0);
}

TEST_F(UpdateCheck, ChecksTurnedOffShowTheBoxClearAndTheFieldDisabledAtTheNextStart) {
    writePrefsFile(R"({"Prefs":{"autoVCheck":false}})");
    server.route(kVersionPath, served("16.1"));
    startClean();
    checkAnswering({"snap"}, true);
    EXPECT_EQ(seen, (std::vector<FieldSeen>{{"60", false, false}}));
    const std::vector<win32sim::DialogShowing> showings = takeShowings();
    ASSERT_EQ(showings.size(), 1u);
    const std::vector<win32sim::DialogControl> controls = showings[0].controls;
    ASSERT_GE(controls.size(), 3u);
    EXPECT_EQ(controls[1].caption, "Check for updates every");
    EXPECT_EQ(controls[1].check, kUnchecked);
    EXPECT_FALSE(controls[2].enabled);
    EXPECT_FALSE(controls[2].focused);
    EXPECT_EQ(prefsMembers().value("autoVCheck", true), false) << "a check it was asked for keeps them off";
}

TEST_F(UpdateCheck, AnEditWithoutKeystrokeTextKeepsOnlyANumberOfDays) {
    // Delete, cut and paste report no keystroke text: what they leave stays only when it still reads as days.
    struct Case {
        const char* text;
        bool kept;
    } const cases[] = {{"", true}, {"120", true}, {"12x", false}, {" 5", false}, {"-3", false}};
    server.route(kVersionPath, served("16.1"));
    startClean();
    // The edits are made while the dialog shows, the only time its field exists.
    onSnap = [&](HWND) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            gPrefs->previousDaysText = "60";
            gPrefs->daysField.setText(c.text);
            ASSERT_EQ(gPrefs->daysField.lastKeyText(), "");
            gPrefs->onDaysChanged();
            const std::string expected = c.kept ? c.text : "60";
            EXPECT_EQ(gPrefs->daysField.text(), expected);
            EXPECT_EQ(gPrefs->previousDaysText, expected);
        }
    };
    checkAnswering({"snap"});
    EXPECT_EQ(snapped.size(), 1u);
    EXPECT_EQ(takeShowings().size(), 1u);
}

// A stored interval out of range reads as its nearest bound, whatever its size, and the file keeps it as it was while
// the user changes nothing: a quiet check schedules by the bound, and the dialog's field shows it.
TEST_F(UpdateCheck, AStoredIntervalOutOfRangeReadsAsItsNearestBoundAndIsNotRewritten) {
    struct Case {
        const char* stored;
        int32_t interval;
    } const cases[] = {
        {"500", 180}, {"2147483648", 180}, {"4294967326", 180}, {"9223372036854775807", 180}, {"-2147483649", 1},
        {"0", 1},     {"-5", 1},           {"90", 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        writePrefsFile(std::string(R"({"Prefs":{"vCheckFreq":)") + c.stored + "}}");
        server.route(kVersionPath, served("16.0"));
        startClean();
        EXPECT_EQ(gPrefs->interval, c.interval);
        gPrefs->checkForUpdate(false);
        settle();
        EXPECT_TRUE(takeShowings().empty());
        EXPECT_EQ(prefsMembers().value("vCheckDue", ""), daysAfter(today, c.interval));
        EXPECT_EQ(prefsMembers()["vCheckFreq"].dump(), c.stored);

        server.route(kVersionPath, served("16.1"));
        seen.clear();
        checkAnswering({"snap", "click:Not Now"});
        EXPECT_EQ(seen, (std::vector<FieldSeen>{{std::to_string(c.interval), true, true}}));
        EXPECT_EQ(takeAlerts(), c.interval > 60 ? std::vector<std::string>{kWarning} : std::vector<std::string>{});
        EXPECT_EQ(takeShowings().size(), 1u);
        EXPECT_EQ(prefsMembers()["vCheckFreq"].dump(), c.stored) << "the days shown were kept, not changed";
        quit();
    }
}

// Characters a server's reply could hide, reorder or break the dialog's message with are shown as U+FFFD, each
// category of them: controls (C0 and C1), format characters, the line and paragraph separators; their neighbours in
// other categories are shown as they are.
TEST_F(UpdateCheck, TheMessageShowsNoControlFormatOrSeparatorCharacterOfTheReply) {
    struct Case {
        const char* name;
        std::string character; // UTF-8
        bool replaced;
    } const cases[] = {
        {"U+0001 (Cc)", "\x01", true},
        {"U+007F (Cc)", "\x7F", true},
        {"U+0085 next line (Cc)", "\xC2\x85", true},
        {"U+009F (Cc)", "\xC2\x9F", true},
        {"U+00A0 no-break space (Zs)", "\xC2\xA0", false},
        {"U+00AD soft hyphen (Cf)", "\xC2\xAD", true},
        {"U+0600 (Cf)", "\xD8\x80", true},
        {"U+061C letter mark (Cf)", "\xD8\x9C", true},
        {"U+200B zero width space (Cf)", "\xE2\x80\x8B", true},
        {"U+200F right-to-left mark (Cf)", "\xE2\x80\x8F", true},
        {"U+2010 hyphen (Pd)", "\xE2\x80\x90", false},
        {"U+2027 (Po)", "\xE2\x80\xA7", false},
        {"U+2028 line separator (Zl)", "\xE2\x80\xA8", true},
        {"U+2029 paragraph separator (Zp)", "\xE2\x80\xA9", true},
        {"U+202E right-to-left override (Cf)", "\xE2\x80\xAE", true},
        {"U+202F narrow no-break space (Zs)", "\xE2\x80\xAF", false},
        {"U+2066 left-to-right isolate (Cf)", "\xE2\x81\xA6", true},
        {"U+206F (Cf)", "\xE2\x81\xAF", true},
        {"U+FEFF byte order mark (Cf)", "\xEF\xBB\xBF", true},
        {"U+FFFB (Cf)", "\xEF\xBF\xBB", true},
        {"U+FFFC object replacement (So)", "\xEF\xBF\xBC", false},
        {"U+1D173 (Cf)", "\xF0\x9D\x85\xB3", true},
        {"U+E0001 language tag (Cf)", "\xF3\xA0\x80\x81", true},
        {"U+E007F cancel tag (Cf)", "\xF3\xA0\x81\xBF", true},
        {"U+E0080 (Cn)", "\xF3\xA0\x82\x80", false},
    };
    startClean();
    win32sim::answerUnscriptedDialogs(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(kVersionPath, served("17 a" + c.character + "b"));
        resetSettings();
        gPrefs->checkForUpdate(true);
        settle();
        const std::vector<win32sim::DialogShowing> showings = takeShowings();
        ASSERT_EQ(showings.size(), 1u);
        ASSERT_FALSE(showings[0].labels.empty());
        EXPECT_EQ(showings[0].labels[0], kAvailable + "17 a" + (c.replaced ? "\xEF\xBF\xBD" : c.character) + "b");
        takeAlerts();
    }
}

// An automatic check's reply may come while an alert is up. The dialog it brings shows over the alert and is still
// there for the next check once the alert has gone.
TEST_F(UpdateCheck, ADialogFirstShownOverAnAlertOutlivesItForTheNextCheck) {
    server.route(kVersionPath, served("16.1"));
    startClean();
    win32sim::scriptDialog(kTitle, {"snap"});
    gPrefs->checkForUpdate(false);
    // The reply is handled on the alert's first idle turn, inside the alert's loop.
    bool handled = false;
    bool handling = false;
    size_t loopsAtShow = 0;
    onSnap = [&](HWND) { loopsAtShow = win32sim::modalDepth(); };
    const size_t hook = win32::addModalIdleHook([&] {
        if (handled || handling)
            return;
        handling = true;
        handled = win32sim::pumpUntil([] { return !gPrefs->request; }, 5s);
        handling = false;
    });
    vkc::core::alert("An alert up while the reply comes.");
    win32::removeModalIdleHook(hook);
    ASSERT_TRUE(handled);
    EXPECT_EQ(loopsAtShow, 2u) << "shown over the alert";
    EXPECT_EQ(takeAlerts(), std::vector<std::string>{"An alert up while the reply comes."});
    EXPECT_EQ(takeShowings().size(), 1u);

    checkAnswering({"snap"}, true);
    ASSERT_EQ(snapped.size(), 2u);
    EXPECT_EQ(snapped[1], snapped[0]) << "the same dialog";
    EXPECT_EQ(takeShowings().size(), 1u);
}

struct DownloadCase {
    const char* name;
    int hostMajor;
    bool alt;
    std::string path;
};

TEST_F(UpdateCheck, GetUpdateFetchesTheFileForThisHostThenOpensItsAddress) {
    const DownloadCase cases[] = {
        {"host 25", 25, false, kDownloadPath},
        {"host 25, Alt held", 25, true, "/software/plugins/winbeta/Orthix16-25x32.zip"},
        {"host 16", 16, false, "/software/plugins/win/Orthix16-16x32.zip"},
    };
    server.route(kVersionPath, served("16.1"));
    startClean();
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(c.path, served("12345"));
        host.setVersion(c.hostMajor, 0);
        resetSettings();
        const size_t urls = host.urlLog().size();
        const size_t before = server.requestCount();
        std::vector<std::string> actions;
        if (c.alt)
            actions.push_back("hold:Alt");
        actions.push_back("click:Get Update");
        checkAnswering(actions);
        ASSERT_EQ(server.requestCount(), before + 2);
        EXPECT_EQ(server.requests().at(before + 1).line, "GET " + c.path + " HTTP/1.1");
        ASSERT_EQ(host.urlLog().size(), urls + 1);
        EXPECT_EQ(host.urlLog().back(), server.url(c.path));
        EXPECT_EQ(gPrefs->downloadAddress, server.url(c.path));
        EXPECT_TRUE(takeAlerts().empty());
        EXPECT_EQ(takeShowings().size(), 1u);
        expectScheduled(60);
    }
    host.setVersion(16, 0);
    EXPECT_TRUE(chunksStarting(kNoDownload).empty());
}

// "Get Update" when the host cannot open the address, or its version cannot be read: each told in its own words,
// and no address made from a version that is not there.
TEST_F(UpdateCheck, GetUpdateTellsAnAddressNotOpenedAndAHostVersionNotRead) {
    server.route(kVersionPath, served("16.1"));
    server.route(kDownloadPath, served("12345"));
    startClean();
    host.setVersion(25, 0);
    struct Case {
        const char* name;
        bool opens;
        bool versionRead;
        size_t requests; // the check's, and the download's when there is one
        std::string alert;
    } const cases[] = {
        {"the address not opened", false, true, 2,
         "Orthix could not open " + server.url(kDownloadPath) +
             " in your browser: the host did not open it. Please open it yourself."},
        {"the version not read", true, false, 1,
         "Orthix could not read the version of Adobe Illustrator, so it cannot tell which update to download. Please "
         "download it from https://quazel.example/downloads."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSettings();
        host.setUrlOpens(c.opens);
        const size_t before = server.requestCount();
        const size_t urls = host.urlLog().size();
        win32sim::scriptDialog(kTitle, {"click:Get Update"});
        if (!c.versionRead)
            host.failEntry("AI Runtime Suite", 11, 11, kHostOutOfMemoryErr);
        gPrefs->checkForUpdate(false);
        settle();
        host.clearFailures();
        EXPECT_EQ(server.requestCount(), before + c.requests);
        EXPECT_EQ(host.urlLog().size(), urls + (c.versionRead ? 1 : 0));
        EXPECT_EQ(takeAlerts(), std::vector<std::string>{c.alert});
        EXPECT_TRUE(chunksStarting(kNoDownload).empty());
        EXPECT_EQ(takeShowings().size(), 1u);
    }
    host.setUrlOpens(true);
    host.setVersion(16, 0);
}

TEST_F(UpdateCheck, AFailedDownloadStillOpensItsAddressAndTellsOnlyTheDebugger) {
    server.route(kVersionPath, served("16.1"));
    server.route(kDownloadPath, Reply::endless());
    RefusedPort refused;
    startClean();
    host.setVersion(25, 0);
    struct Case {
        const char* name;
        bool serverGone;
        std::string text;
    } const cases[] = {{"an endless file", false, "The server's reply is larger than the limit of 128 KiB."},
                       {"the server gone", true, systemText(12029)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSettings();
        win32sim::clearDebugOutput();
        const std::string gone = "http://127.0.0.1:" + std::to_string(refused.port());
        onSnap = [&](HWND) {
            if (c.serverGone)
                useServer(gone);
        };
        const size_t urls = host.urlLog().size();
        checkAnswering({"snap", "click:Get Update"});
        const std::string address = (c.serverGone ? gone : server.url("")) + kDownloadPath;
        ASSERT_EQ(host.urlLog().size(), urls + 1);
        EXPECT_EQ(host.urlLog().back(), address);
        EXPECT_EQ(chunksStarting(kNoDownload), std::vector<std::string>{kNoDownload + c.text + "\n"});
        EXPECT_TRUE(takeAlerts().empty());
        EXPECT_EQ(takeShowings().size(), 1u);
        useServer(server.url(""));
    }
    host.setVersion(16, 0);
}

// The user's check asked while the download runs is not lost: it starts once the download has opened its address,
// and its result is shown.
TEST_F(UpdateCheck, ACheckAskedWhileTheDownloadRunsStartsWhenItEndsAndShowsItsResult) {
    server.route(kVersionPath, served("16.1"));
    server.route(kDownloadPath, Reply::drip("12345", 40ms));
    startClean();
    host.setVersion(25, 0);
    resetSettings();
    win32sim::scriptDialog(kTitle, {"click:Get Update"});
    win32sim::scriptDialog(kTitle, {"snap", "click:Not Now"});
    gPrefs->checkForUpdate(false);
    ASSERT_TRUE(win32sim::pumpUntil([] { return gPrefs->downloading; }, 5s));
    vkc::core::InternetGET* download = gPrefs->request;
    ASSERT_NE(download, nullptr);
    gPrefs->checkForUpdate(true);
    EXPECT_EQ(gPrefs->request, download) << "the download goes on";
    EXPECT_FALSE(gPrefs->userInitiated) << "the download is not a check the user asked about";
    ASSERT_TRUE(win32sim::pumpUntil([this] { return snapped.size() == 1; }, 5s)) << "the user's check showed nothing";
    settle();
    ASSERT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(server.requests()[2].target, "/check/currentversion.php?p=ORTX");
    EXPECT_EQ(host.urlLog(), std::vector<std::string>{server.url(kDownloadPath)});
    const std::vector<win32sim::DialogShowing> showings = takeShowings();
    ASSERT_EQ(showings.size(), 2u);
    ASSERT_FALSE(showings[1].labels.empty());
    EXPECT_EQ(showings[1].labels[0], kAvailable + "16.1");
    EXPECT_TRUE(takeAlerts().empty());
    host.setVersion(16, 0);
}

// A server that drips its reply a byte at a time keeps neither request past its deadline: the user who asked is
// told, and the browser opens for the download; a check the user asks for meanwhile is answered by the one running.
TEST_F(UpdateCheck, ADrippingServerEndsEachRequestAtItsDeadline) {
    server.route(kVersionPath, Reply::drip("16.1" + std::string(200, ' '), 20ms));
    server.route(kDownloadPath, Reply::drip(std::string(200, 'z'), 20ms));
    win32sim::inet::setTimeouts(2000, 60000); // silence alone never ends these
    startClean();
    host.setVersion(25, 0);
    gPrefs->requestDeadline = 0.5;
    const auto timed = [](const std::function<void()>& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::steady_clock::now() - start;
    };

    resetSettings();
    gPrefs->checkForUpdate(false);
    gPrefs->checkForUpdate(true);
    const auto checked = timed([this] { settle(); });
    EXPECT_LT(checked, 3s);
    EXPECT_EQ(takeAlerts(), std::vector<std::string>{kNoConnection + systemText(12002)});
    EXPECT_TRUE(takeShowings().empty());

    server.route(kVersionPath, served("16.1"));
    resetSettings();
    win32sim::scriptDialog(kTitle, {"click:Get Update"});
    const size_t urls = host.urlLog().size();
    const auto downloaded = timed([this, urls] {
        gPrefs->checkForUpdate(false);
        EXPECT_TRUE(win32sim::pumpUntil([this, urls] { return host.urlLog().size() > urls; }, 5s));
    });
    EXPECT_LT(downloaded, 3s);
    EXPECT_EQ(host.urlLog().back(), server.url(kDownloadPath));
    EXPECT_EQ(chunksStarting(kNoDownload), std::vector<std::string>{kNoDownload + systemText(12002) + "\n"});
    EXPECT_EQ(takeShowings().size(), 1u);
    EXPECT_TRUE(server.waitForClosedByClient(2, 5s)) << "both connections were let go";
    host.setVersion(16, 0);
}

TEST_F(UpdateCheck, TheIntervalIsHeldWithinHalfAYearWhenScheduling) {
    startClean();
    struct Case {
        int32_t interval;
        int32_t kept;
    };
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{90, 90}, Case{180, 180}, Case{500, 180}}) {
        SCOPED_TRACE(c.interval);
        gPrefs->interval = c.interval;
        gPrefs->due = true;
        gPrefs->finishUpdateCheck();
        EXPECT_EQ(gPrefs->interval, c.kept);
        EXPECT_FALSE(gPrefs->due);
        EXPECT_EQ(prefsMembers().value("vCheckDue", ""), daysAfter(today, c.kept));
        EXPECT_EQ(prefsMembers().value("vCheckFreq", 0), c.kept);
    }
}

TEST_F(UpdateCheck, ASecondCheckWhileOneRunsStartsNothingButMayMakeItTheUsers) {
    server.route(kVersionPath, served(""));
    startClean();
    gPrefs->checkForUpdate(false);
    ASSERT_NE(gPrefs->request, nullptr);
    vkc::core::InternetGET* running = gPrefs->request;
    gPrefs->checkForUpdate(true);
    EXPECT_EQ(gPrefs->request, running);
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
    const std::vector<std::string> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u) << "the empty reply fails the check the user now asked for";
    EXPECT_EQ(alerts[0].rfind("Software update check for Orthix plugin failed.", 0), 0u) << alerts[0];
}

TEST_F(UpdateCheck, ACheckStillRunningAtShutdownNeverCallsBack) {
    server.route(kVersionPath, Reply::silent());
    startClean();
    gPrefs->checkForUpdate(true);
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    quit();
    EXPECT_TRUE(takeAlerts().empty());
    EXPECT_TRUE(takeShowings().empty());
    EXPECT_TRUE(server.waitForAllClosed(5s)) << "the request was let go";
}

// A shutdown stops every request of its life; the next life's start-up lets requests deliver again, so each life
// started by the host hears back from its own check.
TEST_F(UpdateCheck, EachLifeStartedByTheHostGetsTheReplyToItsCheck) {
    server.route(kVersionPath, served("16.1"));
    win32sim::answerUnscriptedDialogs(true);
    for (int life = 1; life <= 3; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        startClean();
        const size_t before = server.requestCount();
        gPrefs->checkForUpdate(true);
        settle();
        EXPECT_EQ(server.requestCount(), before + 1);
        const std::vector<win32sim::DialogShowing> showings = takeShowings();
        ASSERT_EQ(showings.size(), 1u) << "no reply reached this life";
        ASSERT_FALSE(showings[0].labels.empty());
        EXPECT_EQ(showings[0].labels[0], kAvailable + "16.1");
        EXPECT_TRUE(takeAlerts().empty());
        quit();
    }
}

struct FirstUseCase {
    const char* name;
    // The file's "vCheckDue": a date, or "+N" for N days after today; none: a fresh start (today).
    std::optional<std::string> due;
    bool document;
    bool selection;
    size_t requests;
};

void PrintTo(const FirstUseCase& c, std::ostream* out) {
    *out << c.name;
}

const FirstUseCase kFirstUseCases[] = {
    {"FreshWithSelectedPath", std::nullopt, true, true, 1},
    {"FreshWithNothingSelected", std::nullopt, true, false, 1},
    {"FreshWithoutDocument", std::nullopt, false, false, 0},
    {"DueLongAgo", "2000-01-01", true, true, 1},
    {"DueAsFarAheadAsTheLongestInterval", "+180", true, true, 0},
    // Further ahead than any interval puts it: written under a clock set forward, it is due now.
    {"DueBeyondTheLongestInterval", "+181", true, true, 1},
    {"DueCenturiesAhead", "2999-12-31", true, true, 1},
};

// Today's date as the plug-in writes it, on the machine's local clock.
std::string localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// One life per case, each from the file the case writes before its start-up.
class FirstUse : public UpdateCheck, public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(FirstUse, TwoSquaringsStartOneCheckOnlyWithADocumentOpenAndACheckDue) {
    const FirstUseCase& c = GetParam();
    server.route(kVersionPath, served("16.1"));
    if (c.due) {
        const std::string date = c.due->front() == '+' ? daysAfter(localToday(), std::stoi(c.due->substr(1))) : *c.due;
        writePrefsFile(R"({"Prefs":{"vCheckDue":")" + date + R"("}})");
    }
    start();
    if (c.document) {
        const HostDocumentRef document = host.openDocument();
        const HostArtHandle layer = hostsim::layerGroupArt(host, hostsim::layers(host, document).at(0));
        const HostPathSegment corner{{0, 0}, {0, 0}, {0, 0}, 1};
        std::vector<HostPathSegment> segments(2, corner);
        segments[1].p = segments[1].in = segments[1].out = {10, 1};
        const HostArtHandle path = hostsim::addPath(host, layer, segments, false);
        if (c.selection) {
            ASSERT_TRUE(hostsim::setArtWord(host, path, kHostArtSelected));
        }
    }
    // The second squaring comes while the first one's reply is still on its way.
    win32sim::scriptDialog(kTitle, {});
    panel::squareSelection(0);
    panel::squareSelection(0);
    settle();
    EXPECT_EQ(server.requestCount(), c.requests);
    EXPECT_EQ(takeShowings().size(), c.requests) << "a newer version is shown to the user";
    EXPECT_EQ(gPrefs->firstUseDone, c.document) << "the first use is only counted with a document open";
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstUse, ::testing::ValuesIn(kFirstUseCases),
                         [](const ::testing::TestParamInfo<FirstUseCase>& info) { return info.param.name; });

} // namespace
