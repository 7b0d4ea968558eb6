// The update check against a server on the loopback address: what each reply tells the user or the debugger, when
// the next check is scheduled in the preferences file, one request at a time, and the check the first squaring
// starts when one is due.
#include "AppSession.h"

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "loopback_server.h"
#include "panelPlugin.h"
#include "qzMaker.h"
#include "qzPrefs.h"
#include "win32sim.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using apptest::AppSession;
using vkctest::LoopbackServer;
using vkctest::RefusedPort;
using vkctest::Reply;

constexpr char kVersionPath[] = "/check/currentversion.php";
constexpr char kChunkPrefix[] = "Orthix update check: ";
const std::string kNoConnection = "Unable to establish internet connection to check for Orthix plugin update: ";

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

// Each test lives once: after a plug-in's shutdown the framework hands no HTTP result to the main thread for the rest
// of the process (the tests run one process each).
class UpdateCheck : public AppSession {
protected:
    void SetUp() override {
        AppSession::SetUp();
        useServer(server.url(""));
    }
    void TearDown() override {
        AppSession::TearDown();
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

    // Waits for the running request's reply to be handled.
    void settle() {
        ASSERT_TRUE(win32sim::pumpUntil([] { return !gPrefs || !gPrefs->request; }, 5s));
    }

    std::vector<std::string> chunks() const {
        std::vector<std::string> found;
        for (const std::string& text : win32sim::debugOutput())
            if (text.rfind(kChunkPrefix, 0) == 0)
                found.push_back(text);
        return found;
    }

    LoopbackServer server;
    testenv::EnvGuard updateServer{"ORTHIX_UPDATE_SERVER"};
    std::string today;
};

struct ReplyCase {
    const char* name;
    std::optional<std::string> reply; // none: the server's port refuses
    bool user;
    std::vector<std::string> alerts;
    std::string chunk; // what follows the prefix; empty for none
    bool scheduled;
};

TEST_F(UpdateCheck, EachReplyTellsWhatItShouldAndSchedulesOnlyAFinishedAutomaticCheck) {
    RefusedPort refused;
    const std::string failed = std::string("Software update check for Orthix plugin failed. Please check ") +
                               qz::kMakerDomain + " web site for a product update, then contact " +
                               qz::kMakerSupportEmail + " if this problem persists.";
    const std::string notListed =
        std::string("The plugin Orthix is not currently listed. Please contact ") + qz::kMakerSupportEmail + ".";
    const ReplyCase cases[] = {
        {"newer", "16.1", false, {}, "Orthix update available: 16.1\n", false},
        {"this version", "16.092", false, {}, "", true},
        {"older", "16.0", false, {}, "", true},
        {"unsupported", "-1", false, {"This version of Orthix is not currently supported."}, "", true},
        {"not listed", "0", false, {notListed}, "", true},
        {"empty", "", false, {}, "", false},
        {"an error page", "<html>", false, {}, "", false},
        {"refused", std::nullopt, false, {}, "", false},
        {"asked: empty", "", true, {failed}, "", false},
        {"asked: an error page", "<html>", true, {failed}, "", false},
        {"asked: refused", std::nullopt, true, {kNoConnection + systemText(12029)}, "", false},
        {"asked: older", "16.0", true, {}, "Your Orthix plugin is up to date.\n", false},
        {"asked: unsupported", "-1", true, {}, "Your Orthix plugin is up to date.\n", false},
        {"asked: newer", "16.1", true, {}, "Orthix update available: 16.1\n", false},
    };
    startClean();
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::clearDebugOutput();
        if (c.reply) {
            useServer(server.url(""));
            server.route(kVersionPath, Reply::complete(*c.reply));
        } else {
            useServer("http://127.0.0.1:" + std::to_string(refused.port()));
        }
        const size_t before = server.requestCount();
        gPrefs->setDefaults();
        gPrefs->checkForUpdate(c.user);
        settle();
        if (c.reply) {
            ASSERT_EQ(server.requestCount(), before + 1);
            EXPECT_EQ(server.requests().back().target, "/check/currentversion.php?p=ORTX");
        }
        EXPECT_EQ(takeAlerts(), c.alerts);
        EXPECT_EQ(chunks(), c.chunk.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{kChunkPrefix + c.chunk});
        EXPECT_FALSE(gPrefs->userInitiated);
        EXPECT_EQ(gPrefs->due, !c.scheduled);
        const std::string saved = prefsMembers().value("vCheckDue", "");
        EXPECT_EQ(saved, c.scheduled ? daysAfter(today, 60) : today);
        if (c.scheduled) {
            // Put the file back for the next row.
            gPrefs->setDefaults();
            gPrefs->flush();
        }
    }
    EXPECT_EQ(gPrefs->updateMessage, "Orthix update available: 16.1");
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
    server.route(kVersionPath, Reply::complete(""));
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
    EXPECT_TRUE(chunks().empty());
    EXPECT_TRUE(server.waitForAllClosed(5s)) << "the request was let go";
}

struct FirstUseCase {
    const char* name;
    std::optional<std::string> due; // the file's "vCheckDue"; none: a fresh start (today)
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
    {"DueFarAhead", "2999-12-31", true, true, 0},
};

// One life per case: the framework stops handing HTTP results to the main thread for the rest of the process once
// a plug-in has shut down, so a later life in the same process would never hear back.
class FirstUse : public UpdateCheck, public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(FirstUse, TwoSquaringsStartOneCheckOnlyWithADocumentOpenAndACheckDue) {
    const FirstUseCase& c = GetParam();
    server.route(kVersionPath, Reply::complete("16.0"));
    if (c.due)
        writePrefsFile(R"({"Prefs":{"vCheckDue":")" + *c.due + R"("}})");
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
    for (int run = 0; run < 2; ++run) {
        panel::squareSelection(0);
        settle();
    }
    EXPECT_EQ(server.requestCount(), c.requests);
    EXPECT_EQ(gPrefs->firstUseDone, c.document) << "the first use is only counted with a document open";
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstUse, ::testing::ValuesIn(kFirstUseCases),
                         [](const ::testing::TestParamInfo<FirstUseCase>& info) { return info.param.name; });

} // namespace
