// Requests against the loopback server: what the callbacks see for each kind of reply, synchronous and
// asynchronous runs, sessions, user agents, and requests deleted at every moment of their run.
#include "http_helpers.h"
#include "loopback_server.h"
#include "vkcplatInternetGET.h"
#include "vkcplatInternetPOST.h"
#include "vkcplatScheduler.h"
#include "vkcplatSystemInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace std::chrono_literals;
using httptest::Recorder;
using httptest::systemText;
using vkc::plat::InternetGET;
using vkc::plat::InternetPOST;
using vkctest::LoopbackServer;
using vkctest::RefusedPort;
using vkctest::Reply;
namespace inet = win32sim::inet;

namespace {

using GetRecorder = Recorder<InternetGET>;
using PostRecorder = Recorder<InternetPOST>;

class HttpRequests : public ::testing::Test {
protected:
    void SetUp() override {
        vkc::plat::createHiddenWindow();
        ASSERT_NE(vkc::plat::hiddenWindowHandle.load(), nullptr);
        // Short timeouts make the silent and stalled replies end in 12002 well before the five
        // seconds the tests are ready to wait.
        inet::setTimeouts(2000, 300);
        mainThread = GetCurrentThreadId();
        // Tests below read the timer list to see a delivery waiting; no earlier one may still be armed.
        ASSERT_TRUE(win32sim::pumpUntil([] { return win32sim::timers().empty(); }, 2s));
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed ASSERT in a test, so the limit, the
        // timeouts and the Windows version, which outlast a single test, are put back here for the
        // next one. Workers are checked before handles, because one still running could hold some
        // open.
        EXPECT_TRUE(httptest::workersGone());
        EXPECT_EQ(inet::openHandles(), 0) << "every request is gone, so is every handle";
        vkc::plat::__internetSetResponseLimit(0);
        inet::setTimeouts(0, 0);
        win32sim::resetWindowsVersion();
    }
    // Runs an asynchronous GET to its callback, pumping the main loop meanwhile.
    void fetch(GetRecorder& rec, const std::string& url) {
        rec.request = new InternetGET(url, rec.success(), rec.failure(), true);
        rec.request->run();
        EXPECT_TRUE(win32sim::pumpUntil([&] { return rec.calls() > 0; }, 5s));
        // If the recorder deleted the request in its callback, the pointer is null and there is
        // nothing left to check. Otherwise the run must be over and the reply already cleared:
        // response data lasts for the callback and no longer.
        if (rec.request) {
            EXPECT_FALSE(rec.request->isRunning());
            EXPECT_EQ(rec.request->responseData(), "");
            delete rec.request;
            rec.request = nullptr;
        }
    }
    // The caller has to keep the returned value alive for as long as the POST that is given its
    // raw pointer; the tests do so by declaring it before the request.
    std::unique_ptr<vkc::plat::PersistentData> form(const std::string& key, const std::string& value) {
        httptest::Dictionary d;
        d.add(key, value);
        return d.value();
    }
    LoopbackServer server;
    DWORD mainThread = 0;
};

TEST_F(HttpRequests, AsyncGetReportsEachKindOfReply) {
    RefusedPort refused;
    // A reply that is not the resource (an error status) or that breaks off before its end fails: the part received
    // is no answer.
    const std::string statusText = "The server answered with HTTP status ";
    const struct {
        const char* path;
        std::optional<Reply> reply;
        std::string url; // empty: the server's path
        bool success;
        // A status the framework rejects has no system error, so it comes as raw -1 with a text of
        // its own. A body that ends early gives 12031: /short announces 100 bytes and sends 10,
        // and /chunkbad, with "zz" where a chunk size belongs, is judged the same way. A reply
        // that stalls gives 12002 instead.
        int32_t raw, code;
        // What had arrived before a failure is not passed on: /dripstop sends five letters and
        // /short ten, and both expect empty data. A reply that is merely slow is fine: /drip
        // brings 20 letters 10 ms apart and arrives whole.
        std::string data;
        std::string text = {}; // empty: the system's text for the raw error
    } cases[] = {
        {"/version", Reply::complete("16.1"), "", true, 0, 0, "16.1"},
        {"/missing", Reply::complete("<p>none</p>", 404), "", false, -1, -1, "", statusText + "404."},
        {"/broken", Reply::complete("<p>oops</p>", 500), "", false, -1, -1, "", statusText + "500."},
        {"/empty", Reply::complete("", 204), "", true, 0, 0, ""},
        {"/unfollowed", Reply::raw("HTTP/1.1 302 Found\r\nContent-Length: 4\r\n\r\n16.1"), "", false, -1, -1, "",
         statusText + "302."},
        {"/chunked", Reply::chunked({"ab", "cde", "f"}), "", true, 0, 0, "abcdef"},
        {"/short", Reply::shortBody(100, "0123456789"), "", false, 12031, 100, ""},
        {"/chunkcut", Reply::chunked({"ab", "cde", "f"}, true), "", false, 12031, 100, ""},
        {"/chunkbad",
         Reply::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\nzz\r\ncd\r\n0\r\n\r\n"), "", false,
         12031, 100, ""},
        {"/close", Reply::closeNow(), "", false, 12152, 130, ""},
        {"/silent", Reply::silent(), "", false, 12002, 50, ""},
        {"/refused", std::nullopt, "http://127.0.0.1:" + std::to_string(refused.port()) + "/", false, 12029, 90, ""},
        {"/drip", Reply::drip("abcdefghijklmnopqrst", 10ms), "", true, 0, 0, "abcdefghijklmnopqrst"},
        {"/dripstop", Reply::drip("abcde", 10ms, true), "", false, 12002, 50, ""},
        {"/start", Reply::redirect("/final"), "", true, 0, 0, "final page"},
        {"/a", Reply::redirect("/a"), "", false, 12156, 110, ""},
        {"/file", std::nullopt, "file:///etc/hostname", false, 12006, 40, ""},
        {"/ftp", std::nullopt, "ftp://127.0.0.1/x", false, 12006, 40, ""},
    };
    server.route("/final", Reply::complete("final page"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.reply)
            server.route(c.path, *c.reply);
        GetRecorder rec;
        fetch(rec, c.url.empty() ? server.url(c.path) : c.url);
        EXPECT_EQ(rec.successes, c.success ? 1 : 0);
        EXPECT_EQ(rec.failures, c.success ? 0 : 1);
        EXPECT_EQ(rec.raw, c.raw);
        EXPECT_EQ(rec.code, c.code);
        EXPECT_EQ(rec.data, c.data);
        // A failing row with no text of its own expects the system's text for its raw number, so
        // /short compares with systemText(12031), while /missing compares with its status
        // sentence.
        EXPECT_EQ(rec.text, c.success ? "" : (c.text.empty() ? systemText(c.raw) : c.text));
        EXPECT_EQ(rec.thread, mainThread);
    }
    // The server's record shows what the client did with redirects. /final is fetched once, for
    // /start. /a points to itself and is asked for six times, the first request and five followed
    // redirects, before the client gives up with 12156.
    size_t finals = 0, loops = 0;
    for (const auto& r : server.requests()) {
        finals += r.target == "/final";
        loops += r.target == "/a";
    }
    EXPECT_EQ(finals, 1u);
    EXPECT_EQ(loops, 6u);
}

// A reply past the limit is no answer: the framework refuses it itself and names the limit.
TEST_F(HttpRequests, OversizedReplyFailsAndClosesTheConnection) {
    // The limit is named in the largest unit that divides it evenly: 65536 is 64 KiB and 1048576
    // is 1 MiB, while 100000 is no multiple of 1024 and is given in bytes.
    const struct {
        size_t limit;
        std::string named;
    } cases[] = {{64 * 1024, "64 KiB"}, {100000, "100000 bytes"}, {size_t(1) << 20, "1 MiB"}};
    server.route("/endless", Reply::endless());
    int closed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        vkc::plat::__internetSetResponseLimit(c.limit);
        GetRecorder rec;
        fetch(rec, server.url("/endless"));
        EXPECT_EQ(rec.failures, 1);
        EXPECT_EQ(rec.raw, -1);
        EXPECT_EQ(rec.code, -1);
        EXPECT_EQ(rec.data, "");
        EXPECT_EQ(rec.text, "The server's reply is larger than the limit of " + c.named + ".");
        // The reply has no end, so the client has to hang up by itself. The first argument is the
        // running total of closed connections over the whole test, 1, 2, 3, hence the increment
        // before each wait.
        EXPECT_TRUE(server.waitForClosedByClient(++closed, 2s));
    }
}

TEST_F(HttpRequests, SynchronousGetCallsBackInsideRun) {
    server.route("/version", Reply::complete("16.1"));
    GetRecorder rec;
    InternetGET get(server.url("/version"), rec.success(), rec.failure(), false);
    rec.request = &get;
    EXPECT_FALSE(get.isAsync());
    get.run();
    EXPECT_EQ(rec.successes, 1);
    EXPECT_EQ(rec.data, "16.1");
    // isRunning is still true during the callback and turns false by the time run returns. The
    // reply is dropped by then too, while the error code stays readable.
    EXPECT_TRUE(rec.runningInside);
    EXPECT_EQ(rec.thread, mainThread);
    EXPECT_EQ(get.responseData(), "");
    EXPECT_EQ(get.rawErrorCode(), 0);
    EXPECT_FALSE(get.isRunning());
}

TEST_F(HttpRequests, AsyncGetDeliversOnlyWhenTheMainLoopRuns) {
    server.route("/version", Reply::complete("16.1"));
    GetRecorder rec;
    // The recorder will call run again from inside its callback. The request still counts as
    // running there, so that call must be ignored; otherwise the server would see a second
    // request.
    rec.runAgainInCallback = true;
    InternetGET get(server.url("/version"), rec.success(), rec.failure(), true);
    rec.request = &get;
    get.run();
    EXPECT_TRUE(get.isRunning());
    get.run(); // already running: nothing
    // The worker has handed the result to the main thread; nothing runs until the loop does.
    ASSERT_TRUE(httptest::waitUntil(httptest::deliveryWaiting, 5s));
    // The transfer is over, but the request counts as running until its callback has been
    // delivered. waitUntil does not pump the main loop, unlike pumpUntil, and so can catch this
    // state.
    EXPECT_EQ(rec.calls(), 0);
    EXPECT_TRUE(get.isRunning());
    ASSERT_TRUE(win32sim::pumpUntil([&] { return rec.calls() > 0; }, 5s));
    EXPECT_EQ(rec.successes, 1);
    EXPECT_EQ(rec.data, "16.1");
    EXPECT_EQ(rec.thread, mainThread);
    EXPECT_FALSE(get.isRunning());
    EXPECT_TRUE(httptest::workersGone());
    EXPECT_EQ(server.requestCount(), 1u) << "run inside the callback does nothing";

    // The same request can be run again once its callback is done. The recorder keeps counting, so
    // the second delivery is the one that brings calls to 2.
    rec.runAgainInCallback = false;
    get.run();
    ASSERT_TRUE(win32sim::pumpUntil([&] { return rec.calls() == 2; }, 5s));
    EXPECT_EQ(rec.successes, 2);
    EXPECT_EQ(rec.data, "16.1");
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(HttpRequests, WithoutCallbacksNothingIsRead) {
    server.route("/drip", Reply::drip(std::string(20, 'd'), 50ms));
    server.route("/form", Reply::complete("ok"));
    InternetGET get(server.url("/drip"), nullptr, nullptr, true);
    get.run();
    // With no callback there is nothing to deliver, so the run must end on the worker alone: this
    // wait does not pump the main loop.
    EXPECT_TRUE(httptest::waitUntil([&] { return !get.isRunning(); }, 2s));
    EXPECT_TRUE(server.waitForClosedByClient(1, 2s)) << "the drip is cut short";

    auto body = form("a", "x y");
    // Even with no callback to tell, the POST must send its form; the proof is the body the server
    // received, at index 1 after the GET.
    InternetPOST post(server.url("/form"), body.get(), nullptr, nullptr, false);
    post.run();
    EXPECT_FALSE(post.isRunning());
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].body, "a=x%20y");
}

TEST_F(HttpRequests, PostSendsTheFormWithItsHeaders) {
    server.route("/form", Reply::complete("thanks"));
    auto body = form("a", "x y");
    PostRecorder rec;
    InternetPOST post(server.url("/form?x=1"), body.get(), rec.success(), rec.failure(), false);
    rec.request = &post;
    post.run();
    EXPECT_EQ(rec.successes, 1);
    EXPECT_EQ(rec.data, "thanks");
    ASSERT_EQ(server.requestCount(), 1u);
    const auto seen = server.requests()[0];
    EXPECT_EQ(seen.line, "POST /form?x=1 HTTP/1.1");
    EXPECT_EQ(seen.body, "a=x%20y");
    EXPECT_EQ(seen.header("Host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(seen.header("User-Agent"), vkc::plat::__internetUserAgent(true, vkc::plat::osVersionCode()));
    EXPECT_EQ(seen.header("Keep-Alive"), "300");
    EXPECT_EQ(seen.header("Connection"), "keep-alive");
    EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // Expect lets a client ask for the server's consent to the headers before it sends the body.
    // Its absence shows that the form goes out without such a wait.
    EXPECT_FALSE(seen.hasHeader("Expect"));
}

// A POST's reply is judged as a GET's: an error status or a body that breaks off is a failure with its error.
TEST_F(HttpRequests, PostFailsOnAnErrorStatusOrACutReply) {
    const struct {
        const char* path;
        Reply reply;
        bool success;
        // A rejected status is raw -1 as with GET, but for POST that number falls to the general
        // code 10, where GET gives -1. The cut and stalled replies have the same codes for both
        // kinds.
        int32_t raw, code;
        std::string data, text;
    } cases[] = {
        {"/created", Reply::complete("made", 201), true, 0, 0, "made", ""},
        {"/missing", Reply::complete("<p>none</p>", 404), false, -1, 10, "",
         "The server answered with HTTP status 404."},
        {"/short", Reply::shortBody(50, "part"), false, 12031, 100, "", systemText(12031)},
        {"/dripstop", Reply::drip("abc", 10ms, true), false, 12002, 50, "", systemText(12002)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.route(c.path, c.reply);
        auto body = form("a", "1");
        PostRecorder rec;
        InternetPOST post(server.url(c.path), body.get(), rec.success(), rec.failure(), false);
        rec.request = &post;
        post.run();
        EXPECT_EQ(rec.successes, c.success ? 1 : 0);
        EXPECT_EQ(rec.failures, c.success ? 0 : 1);
        EXPECT_EQ(rec.raw, c.raw);
        EXPECT_EQ(rec.code, c.code);
        EXPECT_EQ(rec.data, c.data);
        EXPECT_EQ(rec.text, c.text);
    }
}

TEST_F(HttpRequests, PostRefusesBadAddresses) {
    const std::string scheme = "Invalid URL specified (must begin with \"http://\" or \"https://\")";
    // This local string hides the fixture's loopback server of the same name. The test can do
    // without that server, as no address here leads to it.
    const std::string server = "Invalid URL specified (server name or IP address must be specified)";
    const std::string path = "Invalid URL specified (path or \"/\" on server must be specified)";
    const struct {
        std::string url;
        int32_t raw, code;
        std::string text;
    } cases[] = {
        {"http://127.0.0.1:99999/x", 12005, 30, systemText(12005)},
        {"ftp://x/y", -1, 10, scheme},
        {"http://", -1, 10, scheme},
        {"https://", -1, 10, server},
        {"https://host", -1, 10, path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        PostRecorder rec;
        InternetPOST post(c.url, nullptr, rec.success(), rec.failure(), false);
        rec.request = &post;
        post.run();
        EXPECT_EQ(rec.failures, 1);
        EXPECT_EQ(rec.raw, c.raw);
        EXPECT_EQ(rec.code, c.code);
        EXPECT_EQ(rec.text, c.text);
    }
}

TEST_F(HttpRequests, NoSessionFailsUntilOneOpens) {
    server.route("/version", Reply::complete("16.1"));
    const std::string noSession = "Could not open WinINet internet connection";
    inet::failNextOpen();
    GetRecorder getRec;
    InternetGET get(server.url("/version"), getRec.success(), getRec.failure(), false);
    getRec.request = &get;
    get.run();
    EXPECT_EQ(getRec.failures, 1);
    EXPECT_EQ(getRec.raw, -1);
    EXPECT_EQ(getRec.code, -1);
    EXPECT_EQ(getRec.text, noSession);

    // GET and POST have a session each, so the POST opens its own and needs a failure armed for it
    // before it is constructed.
    inet::failNextOpen();
    PostRecorder postRec;
    InternetPOST post(server.url("/version"), nullptr, postRec.success(), postRec.failure(), false);
    postRec.request = &post;
    post.run();
    EXPECT_EQ(postRec.failures, 1);
    EXPECT_EQ(postRec.raw, -1);
    EXPECT_EQ(postRec.code, 10);
    EXPECT_EQ(postRec.text, noSession);
    EXPECT_EQ(server.requestCount(), 0u);

    // A failed open is not remembered: the next GET tries again and succeeds, although the first
    // one still exists.
    GetRecorder nextRec;
    InternetGET next(server.url("/version"), nextRec.success(), nextRec.failure(), false);
    nextRec.request = &next;
    next.run();
    EXPECT_EQ(nextRec.successes, 1);
    EXPECT_EQ(nextRec.data, "16.1");
}

TEST_F(HttpRequests, ThreadThatCannotStartFailsInsideRun) {
    server.route("/version", Reply::complete("16.1"));
    GetRecorder rec;
    InternetGET get(server.url("/version"), rec.success(), rec.failure(), true);
    rec.request = &get;
    // With no worker there is nothing to hand a result to the main loop, so run calls the failure
    // callback itself before it returns. The raw number and the code stay 0 and the text is empty:
    // that callback is the sole sign that the request failed.
    vkc::plat::__internetFailNextThreadStart();
    get.run();
    EXPECT_EQ(rec.failures, 1);
    EXPECT_EQ(rec.raw, 0);
    EXPECT_EQ(rec.code, 0);
    EXPECT_EQ(rec.text, "");
    EXPECT_FALSE(get.isRunning());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpRequests, EachKindSharesOneSessionWithItsAgent) {
    server.route("/p", Reply::complete("ok"));
    {
        // Sessions are opened by construction, without run: the two GETs share one and the POST
        // adds a second. They close with the last request of their kind, as the count of 0 after
        // the block shows.
        InternetGET first(server.url("/p"), nullptr, nullptr, false);
        InternetGET second(server.url("/p"), nullptr, nullptr, false);
        EXPECT_EQ(inet::openHandles(inet::HandleKind::Session), 1);
        InternetPOST post(server.url("/p"), nullptr, nullptr, nullptr, false);
        EXPECT_EQ(inet::openHandles(inet::HandleKind::Session), 2);
    }
    EXPECT_EQ(inet::openHandles(), 0);

    const struct {
        DWORD major, minor;
        WORD servicePack;
        std::string suffix;
    } versions[] = {{10, 0, 0, "/10.0.0"}, {6, 1, 1, "/6.1.1"}, {5, 0, 0, "/5.1.0"}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.suffix);
        win32sim::setWindowsVersion(v.major, v.minor, v.servicePack);
        const size_t before = server.requestCount();
        // Both requests are temporaries, destroyed at the end of their statement, and their
        // sessions close with them. The next round thus opens new sessions, whose agent follows
        // the newly set version; a request kept alive across rounds could keep the old agent in
        // use.
        InternetGET(server.url("/p"), nullptr, nullptr, false).run();
        InternetPOST(server.url("/p"), nullptr, nullptr, nullptr, false).run();
        ASSERT_EQ(server.requestCount(), before + 2);
        const auto seen = server.requests();
        EXPECT_EQ(seen[before].header("User-Agent"), "ZAVazezivor GET/WinINet Windows" + v.suffix + " (x86)");
        EXPECT_EQ(seen[before + 1].header("User-Agent"), "ZAVazezivor POST/WinINet Windows" + v.suffix + " (x86)");
    }
}

// A callback that throws still ends its run: the exception reaches a synchronous caller, never the main loop.
TEST_F(HttpRequests, ThrowingCallbackEndsTheRun) {
    server.route("/version", Reply::complete("16.1"));
    struct Thrower {
        int calls = 0;
        void fail() {
            ++calls;
            throw std::runtime_error("client fault");
        }
    };
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        Thrower thrower;
        // Success and failure lead to the same method, so calls counts both and must end at
        // exactly 1.
        InternetGET get(server.url("/version"), new vkc::utils::__Callback<Thrower>(&thrower, &Thrower::fail),
                        new vkc::utils::__Callback<Thrower>(&thrower, &Thrower::fail), async);
        if (async) {
            get.run();
            // The wait asks for isRunning to be false as well, since the count goes up before the
            // exception is thrown and the run ends after it.
            EXPECT_NO_THROW(win32sim::pumpUntil([&] { return thrower.calls > 0 && !get.isRunning(); }, 5s));
        } else {
            EXPECT_THROW(get.run(), std::runtime_error);
        }
        EXPECT_TRUE(httptest::workersGone());
        EXPECT_EQ(thrower.calls, 1);
        EXPECT_FALSE(get.isRunning());
        EXPECT_EQ(get.responseData(), "");
    }
}

// A request may go away at any moment of its run; afterwards no callback runs and no worker stays behind.
TEST_F(HttpRequests, DeletedRequestsRunNoLateCallback) {
    RefusedPort refused;
    server.route("/version", Reply::complete("16.1"));
    server.route("/silent", Reply::silent());
    const std::string ok = server.url("/version");
    const std::string bad = "http://127.0.0.1:" + std::to_string(refused.port()) + "/";

    // The callback deletes its own request, as the update check does; nothing touches the request after that (the
    // address sanitizer build sees to it).
    struct Case {
        const char* name;
        bool async;
        const std::string& url;
        bool noThread;
        int successes;
    };
    const Case cases[] = {
        {"sync, served", false, ok, false, 1},
        {"sync, refused", false, bad, false, 0},
        {"async, served", true, ok, false, 1},
        {"async, refused", true, bad, false, 0},
        {"async, no thread, inside run", true, ok, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetRecorder rec;
        rec.deleteInCallback = true;
        rec.request = new InternetGET(c.url, rec.success(), rec.failure(), c.async);
        // The failure is armed right before run and spent on the worker that this run tries to
        // start, so it cannot reach another row.
        if (c.noThread)
            vkc::plat::__internetFailNextThreadStart();
        rec.request->run();
        // In the synchronous rows and the one with no thread the callback has already run and this
        // returns at once; the two rows with a worker need the loop.
        EXPECT_TRUE(win32sim::pumpUntil([&] { return rec.calls() > 0; }, 5s));
        EXPECT_EQ(rec.request, nullptr);
        EXPECT_EQ(rec.successes, c.successes);
        EXPECT_EQ(rec.failures, 1 - c.successes);
        EXPECT_TRUE(httptest::workersGone());
    }

    enum class When { DuringTransfer, DeliveryPending, TimerRefused };
    for (When when : {When::DuringTransfer, When::DeliveryPending, When::TimerRefused}) {
        SCOPED_TRACE(static_cast<int>(when));
        GetRecorder rec;
        // The silent reply keeps the worker waiting in its transfer, so the delete below comes in
        // the middle of it. The other two cases use an address whose answer completes.
        auto* get = new InternetGET(when == When::DuringTransfer ? server.url("/silent") : ok, rec.success(),
                                    rec.failure(), true);
        rec.request = get;
        if (when == When::TimerRefused)
            win32sim::failNext(win32sim::Failure::SetTimer);
        get->run();
        if (when == When::DeliveryPending) {
            // This waits without pumping: the result sits ready for the main thread, and deleting
            // the request now must cancel it.
            ASSERT_TRUE(httptest::waitUntil(httptest::deliveryWaiting, 5s));
        }
        if (when == When::TimerRefused) {
            // The main thread finds it cannot arm the delivery's timer: the worker stops waiting for it.
            EXPECT_TRUE(win32sim::pumpUntil([&] { return !get->isRunning(); }, 2s)) << "nothing to wait for";
        }
        delete get;
        rec.request = nullptr;
        EXPECT_TRUE(win32sim::pumpUntil([] { return vkc::plat::__internetLiveWorkers() == 0; }, 2s));
        // A delivery left behind gets time to fire here, with the recorder still in scope to count
        // it. Without this extra pumping a late callback could go unseen by the check below.
        win32sim::pumpFor(150ms);
        EXPECT_EQ(rec.calls(), 0);
    }
}

} // namespace
