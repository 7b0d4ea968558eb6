// The WinINet stand-in against the loopback server: GETs, POSTs, failures and their numbers, cancelling by
// closing a handle from another thread, and handle bookkeeping.
#include "loopback_server.h"
#include "windows.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/x509_vfy.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using vkctest::LoopbackServer;
using vkctest::RefusedPort;
using vkctest::Reply;
namespace inet = win32sim::inet;

namespace {

// Widens byte by byte, which is right for ASCII only; a UTF-8 sequence would come out as several
// wrong characters.
std::wstring wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// The outcome of one fetch. When opened is false only openError counts; otherwise a clean end
// shows as lastRead TRUE with readError 0.
struct Fetched {
    bool opened = false;
    DWORD openError = 0;
    std::string body;
    BOOL lastRead = TRUE;
    DWORD readError = 0;
};

// Reads the handle to its end the way a client does: until a read fails or gives 0 bytes.
void readAll(HINTERNET h, Fetched& f) {
    // Kept small so that longer bodies need several reads: the 20-byte drip takes at least three
    // that bring data, then one that gives 0 bytes.
    char buffer[7];
    for (;;) {
        DWORD n = 0;
        f.lastRead = InternetReadFile(h, buffer, sizeof buffer, &n);
        if (!f.lastRead) {
            // Read straight after the failure, before another call can replace it. Bytes appended
            // by earlier reads stay in the body, which is how the cut replies can expect both
            // content and an error.
            f.readError = GetLastError();
            return;
        }
        // A successful read of 0 bytes is the end of the body, unlike a failed read, which leaves
        // an error number.
        if (n == 0)
            return;
        f.body.append(buffer, n);
    }
}

// Gives each test an open session and a server, and checks afterwards that no handle is left. The
// server is a member, so it still runs while TearDown closes the session.
class InetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 300 ms data time-out lets silent and stalled replies fail quickly, yet is far above
        // the 10ms gaps of the dripped ones.
        inet::setTimeouts(2000, 300);
        session = InternetOpenW(L"stand-in agent/1.0", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        ASSERT_NE(session, nullptr);
    }
    void TearDown() override {
        // A test that closes the session itself sets the member to null, so it is not closed a
        // second time here.
        if (session)
            InternetCloseHandle(session);
        inet::setTimeouts(0, 0);
        EXPECT_EQ(inet::openHandles(), 0);
    }
    // Opens, reads to the end and closes, so a test using it leaves no handle behind. The flags
    // are the ones that CacheFlagsSendTheirHeaders shows to send both no-cache headers.
    Fetched get(const std::string& url) {
        Fetched f;
        HINTERNET h = InternetOpenUrlW(session, wide(url).c_str(), nullptr, 0, 0x84000300u, 0);
        // A failed open gives no handle, so there is nothing to read or close.
        if (!h) {
            f.openError = GetLastError();
            return f;
        }
        f.opened = true;
        readAll(h, f);
        InternetCloseHandle(h);
        return f;
    }
    HINTERNET session = nullptr;
    LoopbackServer server;
};

// A reply and how reading it must end: lastRead TRUE goes with error 0, FALSE with the number of
// the failing read.
struct ReadCase {
    const char* name;
    Reply reply;
    std::string body;
    BOOL lastRead;
    DWORD readError;
};

TEST_F(InetTest, GetReadsBodiesAsTheyArrive) {
    // An HTTP error status is still a successful open with a readable body. The broken replies
    // keep what arrived: "short" announces 100 bytes and sends 10, so those 10 are read before the
    // reset is reported, and "dripstop" gives "abcde" and then times out.
    const ReadCase cases[] = {
        {"ok", Reply::complete("16.1"), "16.1", TRUE, 0},
        {"missing", Reply::complete("<h1>gone</h1>", 404), "<h1>gone</h1>", TRUE, 0},
        {"broken", Reply::complete("oops", 500), "oops", TRUE, 0},
        {"empty", Reply::complete(""), "", TRUE, 0},
        {"chunked", Reply::chunked({"ab", "cde", "f"}), "abcdef", TRUE, 0},
        {"chunkedcut", Reply::chunked({"ab", "cde", "f"}, true), "abcdef", FALSE, ERROR_INTERNET_CONNECTION_RESET},
        {"short", Reply::shortBody(100, "0123456789"), "0123456789", FALSE, ERROR_INTERNET_CONNECTION_RESET},
        {"drip", Reply::drip("abcdefghijklmnopqrst", 10ms), "abcdefghijklmnopqrst", TRUE, 0},
        {"dripstop", Reply::drip("abcde", 10ms, true), "abcde", FALSE, ERROR_INTERNET_TIMEOUT},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(std::string("/") + c.name, c.reply);
        // The query is not part of the route's path, yet must reach the server unchanged, as the
        // request line checked below shows.
        const Fetched f = get(server.url(std::string("/") + c.name + "?q=1"));
        ASSERT_TRUE(f.opened) << f.openError;
        EXPECT_EQ(f.body, c.body);
        EXPECT_EQ(f.lastRead, c.lastRead);
        EXPECT_EQ(f.readError, c.readError);
    }
    const auto seen = server.requests();
    // Exactly one request per row: a cut or stalled reply must not make the client ask again.
    ASSERT_EQ(seen.size(), std::size(cases));
    EXPECT_EQ(seen[0].line, "GET /ok?q=1 HTTP/1.1");
    EXPECT_EQ(seen[0].header("User-Agent"), "stand-in agent/1.0");
}

TEST_F(InetTest, OpenFailuresGiveWinInetNumbers) {
    // Lives to the end of the test, so the port it stands for keeps refusing while the table runs.
    RefusedPort refused;
    server.route("/close", Reply::closeNow());
    server.route("/silent", Reply::silent());
    server.route("/loop", Reply::redirect("/loop"));
    // The scheme is checked again on a redirect, so a web page cannot lead the client to a local
    // file; it ends in the same number as asking for the file directly.
    server.route("/tofile", Reply::redirect("file:///etc/hostname"));
    const struct {
        std::string url;
        DWORD error;
    } cases[] = {
        {server.url("/close"), ERROR_HTTP_INVALID_SERVER_RESPONSE},
        {server.url("/silent"), ERROR_INTERNET_TIMEOUT},
        {"http://127.0.0.1:" + std::to_string(refused.port()) + "/x", ERROR_INTERNET_CANNOT_CONNECT},
        {server.url("/loop"), ERROR_HTTP_REDIRECT_FAILED},
        {server.url("/tofile"), ERROR_INTERNET_UNRECOGNIZED_SCHEME},
        {"file:///etc/hostname", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
        {"ftp://127.0.0.1/x", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
        {"no address at all", ERROR_INTERNET_INVALID_URL},
        {"http://", ERROR_INTERNET_INVALID_URL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const Fetched f = get(c.url);
        // All of these fail in the open call itself, before a handle exists, so a client meets
        // them there and not in its first read.
        EXPECT_FALSE(f.opened);
        EXPECT_EQ(f.openError, c.error);
    }
    // The loop is followed five times: six requests, then the failure.
    size_t loops = 0;
    for (const auto& r : server.requests())
        loops += r.target == "/loop";
    EXPECT_EQ(loops, 6u);
}

TEST_F(InetTest, RedirectIsFollowedToTheFinalPage) {
    server.route("/start", Reply::redirect("/final"));
    server.route("/final", Reply::complete("final page"));
    const Fetched f = get(server.url("/start"));
    EXPECT_TRUE(f.opened);
    EXPECT_EQ(f.body, "final page");
    // Both hops reach the server, yet the caller made one open call and reads only the last page.
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].target, "/final");
}

// A proxy from the environment is never used for loopback: this one would refuse every connection.
TEST_F(InetTest, LoopbackBypassesEnvironmentProxies) {
    RefusedPort proxy;
    const std::string address = "http://127.0.0.1:" + std::to_string(proxy.port());
    server.route("/p", Reply::complete("direct"));
    // The names differ in case on purpose of the library: libcurl reads http_proxy in lower case
    // only, while the others also work in upper case.
    for (const char* variable : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        setenv(variable, address.c_str(), 1);
    // With an exemption list present, a direct connection could come from that list instead of
    // from the loopback rule under test.
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    const Fetched f = get(server.url("/p"));
    for (const char* variable : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        unsetenv(variable);
    EXPECT_TRUE(f.opened) << f.openError;
    EXPECT_EQ(f.body, "direct");
}

TEST_F(InetTest, PostSendsBodyAndReplacesHostAndAgent) {
    server.route("/form", Reply::complete("thanks"));
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    HINTERNET connection =
        InternetConnectW(session, L"127.0.0.1", server.port(), nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    ASSERT_NE(connection, nullptr);
    // The query travels as part of the object name and must come out in the request line as
    // written.
    HINTERNET request = HttpOpenRequestW(connection, L"POST", L"/form?x=1", nullptr, nullptr, nullptr, 0x80400300u, 0);
    ASSERT_NE(request, nullptr);
    // The block mixes line ends: CRLF, a bare LF and an empty line in the middle. The empty line
    // must not end the block, as Keep-Alive and Content-Type stand after it and are expected at
    // the server.
    const std::wstring headers = wide("Host: " + host +
                                      "\r\nUser-Agent: poster/2\n\nKeep-Alive: 300\n"
                                      "Content-Type: application/x-www-form-urlencoded; charset=utf-8\n");
    EXPECT_TRUE(
        HttpAddRequestHeadersW(request, headers.c_str(), static_cast<DWORD>(headers.size()), HTTP_ADDREQ_FLAG_ADD));
    std::string body = "a=x%20y&b=1";
    // The body goes with its length, not as a terminated string, and must arrive byte for byte:
    // the escaped space stays "%20".
    ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, body.data(), static_cast<DWORD>(body.size())));
    Fetched f;
    readAll(request, f);
    EXPECT_EQ(f.body, "thanks");
    EXPECT_TRUE(InternetCloseHandle(request));
    EXPECT_TRUE(InternetCloseHandle(connection));

    ASSERT_EQ(server.requestCount(), 1u);
    const auto seen = server.requests()[0];
    EXPECT_EQ(seen.line, "POST /form?x=1 HTTP/1.1");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.header("Host"), host);
    EXPECT_EQ(seen.header("User-Agent"), "poster/2");
    EXPECT_EQ(seen.header("Keep-Alive"), "300");
    EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // libcurl can add this header to a POST by itself and then wait for an interim reply, so its
    // absence is part of the contract.
    EXPECT_FALSE(seen.hasHeader("Expect"));
    int hosts = 0;
    // The headers are counted one by one, since a lookup by name would not show a second Host sent
    // beside the caller's.
    for (const auto& [name, value] : seen.headers)
        hosts += name == "Host";
    EXPECT_EQ(hosts, 1);
}

TEST_F(InetTest, PostToARefusedPortFailsAtSend) {
    RefusedPort refused;
    HINTERNET connection =
        InternetConnectW(session, L"127.0.0.1", refused.port(), nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    ASSERT_NE(connection, nullptr); // no network yet
    HINTERNET request = HttpOpenRequestW(connection, L"POST", L"/", nullptr, nullptr, nullptr, 0, 0);
    ASSERT_NE(request, nullptr);
    // Making the connection and the request only creates handles, so the refused port first shows
    // when the request is sent.
    EXPECT_FALSE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
    InternetCloseHandle(connection); // takes the request with it
    DWORD n = 0;
    char byte;
    // The request handle was not closed by itself; using it after its parent has gone must give an
    // ordinary error.
    EXPECT_FALSE(InternetReadFile(request, &byte, 1, &n));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A close from another thread ends a call blocked on the handle or on one made from it, at once.
TEST_F(InetTest, CloseFromAnotherThreadCancelsBlockedCalls) {
    // With 20 s allowed for data, a time-out cannot end the blocked call within the 10 s checked
    // below; only the close can.
    inet::setTimeouts(2000, 20000);
    server.route("/silent", Reply::silent());
    server.route("/stall", Reply::drip("ab", 1ms, true));
    // closeSession picks the handle to close. "/silent" blocks inside the open, when no URL handle
    // exists yet, so the session is the only one to close; "/stall" blocks in a read and is tried
    // with both.
    struct Case {
        const char* path;
        bool closeSession;
    } cases[] = {{"/silent", true}, {"/stall", false}, {"/stall", true}};
    // The server's request count runs on over the rows, so the number to wait for does too.
    size_t expectedRequests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.closeSession ? " session" : " handle"));
        // A session of its own for each row, so that closing it leaves the fixture's session for
        // TearDown.
        HINTERNET s = InternetOpenW(L"a", 0, nullptr, nullptr, 0);
        HINTERNET url = nullptr;
        const bool blocksInOpen = std::string(c.path) == "/silent";
        if (!blocksInOpen) {
            // Returns although the body will stall: the open waits for the response to start, not
            // for its end.
            url = InternetOpenUrlW(s, wide(server.url(c.path)).c_str(), nullptr, 0, 0, 0);
            ASSERT_NE(url, nullptr);
        }
        ++expectedRequests;
        // Once the reader has both bytes, the only call it can be in is the one that waits for more.
        std::atomic<bool> drained{blocksInOpen};
        // Closes only once the server has the request, the reader has drained what was sent and a
        // call is in progress, so the close meets a call that is waiting and not one about to
        // start.
        std::thread closer([&] {
            ASSERT_TRUE(server.waitForRequests(expectedRequests, 5s));
            // Bounds the spin below: if the main thread never reaches a blocking call, the handle
            // is still closed and the test goes on.
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while ((!drained || inet::callsInProgress() == 0) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            InternetCloseHandle(c.closeSession ? s : url);
        });
        const auto start = std::chrono::steady_clock::now();
        DWORD error = 0;
        if (blocksInOpen) {
            EXPECT_EQ(InternetOpenUrlW(s, wide(server.url(c.path)).c_str(), nullptr, 0, 0, 0), nullptr);
            error = GetLastError();
        } else {
            std::string body;
            char byte = 0;
            DWORD n = 0;
            // Stops at two bytes, so the loop does not enter the read that waits for more; that
            // one is made below, after drained is set.
            while (body.size() < 2 && InternetReadFile(url, &byte, 1, &n) && n == 1)
                body += byte;
            EXPECT_EQ(body, "ab");
            drained = true;
            EXPECT_FALSE(InternetReadFile(url, &byte, 1, &n));
            // Taken on the thread whose call failed and before any other call, as the last error
            // belongs to a thread.
            error = GetLastError();
        }
        // Joined before the checks and the next row, because the thread refers to this row's local
        // variables.
        closer.join();
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_INTERNET_OPERATION_CANCELLED));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        // Closing the URL handle leaves its session open, so that is closed here. After this the
        // session is closed in either case, and closing it again must fail.
        if (!c.closeSession)
            InternetCloseHandle(s);
        EXPECT_FALSE(InternetCloseHandle(s));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    EXPECT_TRUE(server.waitForAllClosed(5s));
}

TEST_F(InetTest, ClosingAnEndlessBodyClosesTheConnection) {
    server.route("/endless", Reply::endless());
    HINTERNET h = InternetOpenUrlW(session, wide(server.url("/endless")).c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(h, nullptr);
    // Each read gives at most 4096 bytes, so reaching 200000 takes at least 49 of them, well past
    // what a first reply packet would hold.
    std::string buffer(4096, '\0');
    size_t total = 0;
    while (total < 200000) {
        DWORD n = 0;
        ASSERT_TRUE(InternetReadFile(h, buffer.data(), 4096, &n));
        // Zero bytes would mean the end of the body, which this reply does not have; it would also
        // keep the loop from advancing.
        ASSERT_GT(n, 0u);
        total += n;
    }
    EXPECT_TRUE(InternetCloseHandle(h));
    // The rest of the body can neither be read nor skipped, so closing the handle has to drop the
    // connection; the server sees that as the client's close.
    EXPECT_TRUE(server.waitForClosedByClient(1, 5s));
}

TEST_F(InetTest, HandlesAreCountedAndNeverReused) {
    EXPECT_EQ(inet::openHandles(inet::HandleKind::Session), 1);
    // Nothing needs to listen on port 1, since neither this call nor the next one uses the
    // network.
    HINTERNET connection = InternetConnectW(session, L"127.0.0.1", 1, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    HINTERNET request = HttpOpenRequestW(connection, L"POST", L"/", nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(inet::openHandles(inet::HandleKind::Connection), 1);
    EXPECT_EQ(inet::openHandles(inet::HandleKind::Request), 1);
    EXPECT_TRUE(InternetCloseHandle(request));
    // The second close must fail and not hit some other handle. The next request gets a different
    // value for the same reason: an old copy of a handle must not come to mean a new object.
    EXPECT_FALSE(InternetCloseHandle(request));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    HINTERNET again = HttpOpenRequestW(connection, L"POST", L"/", nullptr, nullptr, nullptr, 0, 0);
    EXPECT_NE(again, request);
    // A handle of the wrong kind is no handle for the call.
    EXPECT_EQ(InternetOpenUrlW(connection, L"http://127.0.0.1/", nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Takes the connection and the second request with it, so the total below is 0 although
    // neither was closed by name. The member is then cleared for TearDown.
    EXPECT_TRUE(InternetCloseHandle(session));
    session = nullptr;
    EXPECT_EQ(inet::openHandles(), 0);

    // The forced failure is used up by one call: the first open below gives null, the second works
    // again.
    inet::failNextOpen();
    EXPECT_EQ(InternetOpenW(L"a", 0, nullptr, nullptr, 0), nullptr);
    HINTERNET next = InternetOpenW(L"a", 0, nullptr, nullptr, 0);
    EXPECT_NE(next, nullptr);
    InternetCloseHandle(next);
}

TEST_F(InetTest, LastResponseInfoHasNothing) {
    wchar_t buffer[16] = {L'x'};
    // Starts from values other than 0, so that the length checked below must have been written by
    // the call.
    DWORD error = 99, length = 16;
    EXPECT_FALSE(InternetGetLastResponseInfoW(&error, buffer, &length));
    EXPECT_EQ(length, 0u);
}

// The final response's status, as a number or as digits, for URL and request handles alike; nothing else is
// answered.
TEST_F(InetTest, StatusCodeOfTheFinalResponse) {
    server.route("/ok", Reply::complete("x"));
    server.route("/missing", Reply::complete("none", 404));
    // Ends at the 404 page, so its row expects 404 and not the redirect's own status.
    server.route("/moved", Reply::redirect("/missing"));
    server.route("/plain", Reply::raw("HTTP/1.1 503 Busy\r\nContent-Length: 0\r\n\r\n"));
    const struct {
        const char* path;
        DWORD status;
    } cases[] = {{"/ok", 200}, {"/missing", 404}, {"/moved", 404}, {"/plain", 503}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HINTERNET h = InternetOpenUrlW(session, wide(server.url(c.path)).c_str(), nullptr, 0, 0x84000300u, 0);
        ASSERT_NE(h, nullptr);
        DWORD status = 0;
        // The length is in bytes and goes both ways: capacity in, size of the answer out. It is
        // therefore set anew before each query below.
        DWORD length = sizeof status;
        ASSERT_TRUE(HttpQueryInfoW(h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr));
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(length, sizeof(DWORD));
        WCHAR digits[8] = {};
        // Two bytes cannot hold three digits. The failing call reports what it needs with the
        // terminator, 4 characters, whereas the successful one below reports 3 without it: "404"
        // needs 8 bytes with a 2-byte WCHAR and then counts as 6.
        length = 2;
        EXPECT_FALSE(HttpQueryInfoW(h, HTTP_QUERY_STATUS_CODE, digits, &length, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(length, 4 * sizeof(WCHAR));
        length = sizeof digits;
        ASSERT_TRUE(HttpQueryInfoW(h, HTTP_QUERY_STATUS_CODE, digits, &length, nullptr));
        EXPECT_EQ(std::wstring(digits), std::to_wstring(c.status));
        EXPECT_EQ(length, 3 * sizeof(WCHAR));
        length = sizeof status;
        // Asks for something other than the status code, with room enough, so the refusal is about
        // the question and not the buffer.
        EXPECT_FALSE(HttpQueryInfoW(h, 1u | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HTTP_HEADER_NOT_FOUND));
        InternetCloseHandle(h);
    }
    DWORD status = 0;
    DWORD length = sizeof status;
    // A session has no response to ask about, so it counts as the wrong kind of handle even for a
    // valid question.
    EXPECT_FALSE(HttpQueryInfoW(session, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// The cache flags of a request mean headers: each flag its own, never over the caller's.
TEST_F(InetTest, CacheFlagsSendTheirHeaders) {
    server.route("/p", Reply::complete("ok"));
    const struct {
        const char* name;
        DWORD flags;
        const wchar_t* headers;
        const char* pragma;
        const char* cacheControl;
    } cases[] = {
        {"none", 0, nullptr, "", ""},
        {"pragma", INTERNET_FLAG_PRAGMA_NOCACHE, nullptr, "no-cache", ""},
        {"reload", INTERNET_FLAG_RELOAD, nullptr, "", "no-cache"},
        {"the framework's", 0x84000300u, nullptr, "no-cache", "no-cache"},
        {"the caller's own", 0x84000300u, L"pragma: private\r\nCache-Control: max-age=0\r\n", "private", "max-age=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row adds two requests to the log, the GET and then the POST, found at this index
        // and the one after it.
        const size_t before = server.requestCount();
        // A length of -1 means that the header text ends at its terminator. Rows without headers
        // pass null together with it.
        HINTERNET url = InternetOpenUrlW(session, wide(server.url("/p")).c_str(), c.headers, DWORD(-1), c.flags, 0);
        ASSERT_NE(url, nullptr);
        InternetCloseHandle(url);
        HINTERNET connection =
            InternetConnectW(session, L"127.0.0.1", server.port(), nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
        HINTERNET request = HttpOpenRequestW(connection, L"POST", L"/p", nullptr, nullptr, nullptr, c.flags, 0);
        // The POST path takes its headers in a separate call, after the flags were given, so the
        // rule that the caller's win must hold in that order too.
        if (c.headers)
            HttpAddRequestHeadersW(request, c.headers, DWORD(-1), HTTP_ADDREQ_FLAG_ADD);
        ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
        InternetCloseHandle(connection);
        ASSERT_EQ(server.requestCount(), before + 2);
        for (size_t i = before; i < before + 2; ++i) {
            const auto seen = server.requests()[i];
            SCOPED_TRACE(seen.line);
            EXPECT_EQ(seen.header("Pragma"), c.pragma);
            EXPECT_EQ(seen.header("Cache-Control"), c.cacheControl);
        }
    }
}

// A status callback hears of each handle made by a call given a context, before the call returns: the way another
// thread learns what to close when a call takes too long.
TEST_F(InetTest, StatusCallbackAnnouncesHandlesMadeWithAContext) {
    struct Heard {
        HINTERNET handle;
        DWORD_PTR context;
        DWORD_PTR announced;
    };
    // Static because the callback is a plain function pointer and its lambda can capture nothing.
    // It outlives the test body, so it is cleared for a repeated run.
    static std::vector<Heard> heard;
    heard.clear();
    // Other notices can come through the same callback; only for this status is info read as an
    // INTERNET_ASYNC_RESULT, whose dwResult carries the new handle.
    const INTERNET_STATUS_CALLBACK callback = [](HINTERNET h, DWORD_PTR context, DWORD status, LPVOID info, DWORD) {
        if (status == INTERNET_STATUS_HANDLE_CREATED)
            heard.push_back({h, context, static_cast<INTERNET_ASYNC_RESULT*>(info)->dwResult});
    };
    // Null here means that no callback was set before; the invalid handle below gets a distinct
    // value, so the two answers cannot be confused.
    EXPECT_EQ(InternetSetStatusCallbackW(session, callback), nullptr);
    EXPECT_EQ(InternetSetStatusCallbackW(session, callback), callback) << "answers the one it replaces";
    EXPECT_EQ(InternetSetStatusCallbackW(reinterpret_cast<HINTERNET>(1), callback), INTERNET_INVALID_STATUS_CALLBACK);

    server.route("/p", Reply::complete("ok"));
    HINTERNET quiet = InternetOpenUrlW(session, wide(server.url("/p")).c_str(), nullptr, 0, 0, 0);
    EXPECT_TRUE(heard.empty()) << "no context, no callback";
    // The callback was set on the session alone, yet the connection made from it and the request
    // made from that connection announce themselves too. Contexts 7, 8 and 9 tell the three apart.
    HINTERNET url = InternetOpenUrlW(session, wide(server.url("/p")).c_str(), nullptr, 0, 0, 7);
    HINTERNET connection =
        InternetConnectW(session, L"127.0.0.1", server.port(), nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 8);
    HINTERNET request = HttpOpenRequestW(connection, L"GET", L"/p", nullptr, nullptr, nullptr, 0, 9);
    // Stops the test on a wrong count, since the loop below indexes three entries.
    ASSERT_EQ(heard.size(), 3u);
    const HINTERNET made[] = {url, connection, request};
    for (size_t i = 0; i < 3; ++i) {
        // The callback's own handle argument and the announced result both name the new handle,
        // not the parent it was made from. The third entry, at i = 2, must carry context 9.
        EXPECT_EQ(heard[i].handle, made[i]);
        EXPECT_EQ(heard[i].announced, reinterpret_cast<DWORD_PTR>(made[i]));
        EXPECT_EQ(heard[i].context, 7u + i);
    }
    InternetCloseHandle(quiet);
    InternetCloseHandle(url);
    InternetCloseHandle(connection);
}

TEST(InetErrors, CurlResultsMapToWinInetNumbers) {
    // The certificate check matters only for CURLE_PEER_FAILED_VERIFICATION, where one curl code
    // splits into five numbers: an expired certificate gives 12037, an unknown issuer 12045, and a
    // result of OK the host name's 12038. The other rows leave it 0.
    const struct {
        CURLcode code;
        long certificateCheck;
        DWORD error;
    } cases[] = {
        {CURLE_OK, 0, 0},
        {CURLE_COULDNT_CONNECT, 0, 12029},
        {CURLE_OPERATION_TIMEDOUT, 0, 12002},
        {CURLE_COULDNT_RESOLVE_HOST, 0, 12007},
        {CURLE_COULDNT_RESOLVE_PROXY, 0, 12007},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, 12152}, // a reply that is no HTTP: every address handed over is http(s)
        {CURLE_URL_MALFORMAT, 0, 12005},
        {CURLE_TOO_MANY_REDIRECTS, 0, 12156},
        {CURLE_GOT_NOTHING, 0, 12152},
        {CURLE_WEIRD_SERVER_REPLY, 0, 12152},
        {CURLE_SEND_ERROR, 0, 12030},
        {CURLE_RECV_ERROR, 0, 12031},
        {CURLE_PARTIAL_FILE, 0, 12031},
        {CURLE_ABORTED_BY_CALLBACK, 0, 12017},
        // What failed in the certificate, from OpenSSL's verification result; none means the name did.
        {CURLE_PEER_FAILED_VERIFICATION, X509_V_OK, 12038},
        {CURLE_PEER_FAILED_VERIFICATION, X509_V_ERR_UNSPECIFIED, 12038},
        {CURLE_PEER_FAILED_VERIFICATION, X509_V_ERR_HOSTNAME_MISMATCH, 12038},
        {CURLE_PEER_FAILED_VERIFICATION, X509_V_ERR_CERT_HAS_EXPIRED, 12037},
        {CURLE_PEER_FAILED_VERIFICATION, X509_V_ERR_CERT_NOT_YET_VALID, 12037},
        {CURLE_PEER_FAILED_VERIFICATION, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, 12045},
        {CURLE_PEER_FAILED_VERIFICATION, X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, 12045},
        {CURLE_PEER_FAILED_VERIFICATION, X509_V_ERR_CERT_REVOKED, 12170},
        {CURLE_PEER_FAILED_VERIFICATION, X509_V_ERR_CERT_SIGNATURE_FAILURE, 12169},
        {CURLE_SSL_CONNECT_ERROR, 0, 12157},
        {CURLE_SSL_CERTPROBLEM, 0, 12044},
        {CURLE_OUT_OF_MEMORY, 0, 8},
        {CURLE_FILESIZE_EXCEEDED, 0, 12004},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inet::errorForCurlCode(c.code, c.certificateCheck), c.error)
            << curl_easy_strerror(c.code) << ", certificate check " << c.certificateCheck;
}

TEST(InetErrors, SystemTextsCoverEveryNumberGiven) {
    // Besides the 12000 range this includes 8, the number that CURLE_OUT_OF_MEMORY maps to. A new
    // number in the error mapping needs a text and an entry here.
    for (DWORD id : {8u,     12002u, 12004u, 12005u, 12006u, 12007u, 12017u, 12029u, 12030u, 12031u, 12037u,
                     12038u, 12040u, 12044u, 12045u, 12150u, 12152u, 12156u, 12157u, 12169u, 12170u}) {
        wchar_t buffer[4095] = {};
        // The result counts characters without the terminator, so buffer[n], checked below, is the
        // terminator itself.
        const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, id, 0x400, buffer, 4095, nullptr);
        ASSERT_GT(n, 10u) << id;
        const std::wstring text(buffer, n);
        // System messages on Windows commonly end in a line break, which would split a sentence
        // that a caller builds around the text.
        EXPECT_EQ(text.find(L'\n'), std::wstring::npos) << id;
        // Each text is a sentence: a caller appends it to its own and the user reads it as one.
        EXPECT_EQ(text.back(), L'.') << id;
        EXPECT_EQ(buffer[n], L'\0');
    }
    // Four characters cannot hold the text; the call must then give 0 and not a shortened message.
    wchar_t small[4] = {};
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 12002, 0x400, small, 4, nullptr), 0u);
    wchar_t buffer[64] = {};
    // Numbers without a text also give 0, even 12003, which lies between two that have one.
    for (DWORD unknown : {0u, 12003u, 99999u})
        EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, unknown, 0x400, buffer, 64, nullptr), 0u);
}

} // namespace
