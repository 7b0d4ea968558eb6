// Requests over TLS, through a proxy and across redirects, against servers this test makes on loopback: a test
// certificate authority and its certificates, TLS fronts before the plain loopback server, and a proxy. Also each
// request's deadline.
#include "../env_guards.h"
#include "TempFolder.h"
#include "http_helpers.h"
#include "loopback_server.h"
#include "tls_servers.h"
#include "vkcplatInternetGET.h"
#include "vkcplatInternetPOST.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using httptest::Recorder;
using httptest::systemText;
using vkc::plat::InternetGET;
using vkc::plat::InternetPOST;
using vkctest::LoopbackServer;
using vkctest::Reply;
using vkctest::TestCertificates;
using vkctest::TestProxy;
using vkctest::TlsFront;
namespace inet = win32sim::inet;

namespace {

// Names where a request can find the test certificate authority. trust() turns the value into
// environment variables; LibraryBundleOnly leaves both unset, so even the good certificate comes
// from an unknown issuer and fails with 12045.
enum class Trust { AuthorityInSslCertFile, AuthorityInCurlCaBundle, LibraryBundleOnly };

// One plain backend answers for every TLS front, so a path means the same thing over http and
// https, and the rows can differ in certificate, protocol or route alone. The servers are members,
// so they already listen when SetUp asks them for addresses.
class SecureRequests : public ::testing::Test {
protected:
    void SetUp() override {
        vkc::plat::createHiddenWindow();
        inet::setTimeouts(2000, 2000);
        // Proxy variables inherited from the machine would reroute the requests. All five are
        // cleared here; useProxy later touches three of them, so ALL_PROXY and NO_PROXY stay unset
        // for the whole test.
        for (testenv::EnvGuard* proxy : {&httpProxy, &httpsProxy, &allProxy, &noProxy, &upperNoProxy})
            proxy->unset();
        backend.route("/version", Reply::complete("16.1"));
        backend.route("/missing", Reply::complete("<p>none</p>", 404));
        backend.route("/broken", Reply::complete("<p>oops</p>", 500));
        // A relative target keeps the scheme of the address that was asked, so over a TLS front
        // this stays secure. The next two routes name a full address instead, and so change the
        // scheme when reached from the other side.
        backend.route("/along", Reply::redirect("/version"));
        backend.route("/down", Reply::redirect(backend.url("/version")));
        backend.route("/up", Reply::redirect(good.url("/version")));
        backend.route("/nowhere", Reply::raw("HTTP/1.1 302 Found\r\nLocation: \r\nContent-Length: 0\r\n\r\n"));
        backend.route("/nohttp", Reply::raw("hello, this is no HTTP\r\n"));
        // An interim response with no final one after it: the client has a well-formed header
        // block but still no answer to its request.
        backend.route("/continue", Reply::raw("HTTP/1.1 100 Continue\r\n\r\n"));
    }
    void TearDown() override {
        // Workers are checked before handles, because a worker still on its way out could hold a
        // handle and make the count below wrong.
        EXPECT_TRUE(httptest::workersGone());
        EXPECT_EQ(inet::openHandles(), 0);
        // The time-outs belong to the process and not to the fixture, so what SetUp chose would
        // otherwise stay in force for the next test.
        inet::setTimeouts(0, 0);
    }
    void trust(Trust how) {
        // Both variables are cleared first because the rows of a table share one fixture: the
        // authority set for one row would otherwise still be trusted in a LibraryBundleOnly row.
        sslCertFile.unset();
        curlCaBundle.unset();
        if (how == Trust::AuthorityInSslCertFile)
            sslCertFile.set(certificates.authority());
        if (how == Trust::AuthorityInCurlCaBundle)
            curlCaBundle.set(certificates.authority());
    }
    // Every scheme through the test proxy, loopback included.
    void useProxy(bool on) {
        // The loop variable hides the member of the same name, hence this->proxy for the server.
        // The no_proxy guard gets a bypass rule where the other two get the proxy's address.
        for (testenv::EnvGuard* proxy : {&httpProxy, &httpsProxy, &noProxy}) {
            if (on)
                proxy->set(proxy == &noProxy ? "<-loopback>" : this->proxy.url());
            else
                proxy->unset();
        }
    }

    testenv::EnvGuard sslCertFile{"SSL_CERT_FILE"}, curlCaBundle{"CURL_CA_BUNDLE"};
    testenv::EnvGuard httpProxy{"http_proxy"}, httpsProxy{"https_proxy"}, allProxy{"ALL_PROXY"};
    testenv::EnvGuard noProxy{"no_proxy"}, upperNoProxy{"NO_PROXY"};
    // Declaration order matters from here on: the certificates are written under this folder, and
    // members are destroyed in reverse, so the folder outlives what uses it.
    vkctest::TempFolder folder;
    TestCertificates certificates{folder.dir().string()};
    // Must stay above the fronts, whose initializers read its port.
    LoopbackServer backend;
    TlsFront good{backend.port(), certificates.good};
    TlsFront expired{backend.port(), certificates.expired};
    TlsFront wrongHost{backend.port(), certificates.wrongHost};
    TlsFront selfSigned{backend.port(), certificates.selfSigned};
    // Uses the good certificate, so that the protocol version is the one thing left for the client
    // to refuse.
    TlsFront tls10{backend.port(), certificates.good, TlsFront::Protocols::Tls10Only};
    TestProxy proxy;
};

// One request and what the recorder must hold after it. The expectations are checked for GET and
// POST by the same code, so a row differs between the two only in its post flag and its numbers.
struct Case {
    const char* name;
    std::string url;
    bool post;
    bool viaProxy;
    Trust trust;
    bool success;
    // raw is the system's error number and code the client's own. A refused HTTP status has no
    // system number: raw is -1, and code is -1 for a GET but 10 for a POST.
    int32_t raw, code;
    std::string data;
    std::string proxyLine; // what the proxy was asked, when the request goes through it
    std::string text = {}; // empty: the system's text for the raw error
};

// Each outcome a secure request, a proxy or a redirect can have, as the client's callback sees it.
TEST_F(SecureRequests, TlsOutcomesRedirectsAndProxiesReachTheClientAsTheyAre) {
    // The row of a protocol the library refuses needs a server that really speaks it.
    ASSERT_TRUE(vkctest::acceptsTls10(tls10.port())) << "this OpenSSL no longer serves TLS 1.0";
    const std::string status = "The server answered with HTTP status ";
    // A tunnel request names only host and port, so the proxy's log shows neither the path nor
    // whether a GET or a POST went through.
    const std::string front = "CONNECT 127.0.0.1:" + std::to_string(good.port()) + " HTTP/1.1";
    const Trust ca = Trust::AuthorityInSslCertFile;
    // The failing rows pin a pair of numbers: an expired certificate gives 12037 and 170, another
    // host's 12038 and 150, whether or not a tunnel lies between. In the tunnelled redirect to a
    // plain address the proxy sees the CONNECT and nothing more, which shows that the second
    // request was not sent.
    const Case cases[] = {
        {"trusted", good.url("/version"), false, false, ca, true, 0, 0, "16.1", ""},
        {"trusted, posted", good.url("/version"), true, false, ca, true, 0, 0, "16.1", ""},
        {"authority from CURL_CA_BUNDLE", good.url("/version"), false, false, Trust::AuthorityInCurlCaBundle, true, 0,
         0, "16.1", ""},
        {"authority unknown", good.url("/version"), false, false, Trust::LibraryBundleOnly, false, 12045, 180, "", ""},
        {"expired", expired.url("/version"), false, false, ca, false, 12037, 170, "", ""},
        {"expired, posted", expired.url("/version"), true, false, ca, false, 12037, 170, "", ""},
        {"another host's", wrongHost.url("/version"), false, false, ca, false, 12038, 150, "", ""},
        {"self-signed", selfSigned.url("/version"), false, false, ca, false, 12045, 180, "", ""},
        {"TLS 1.0 only", tls10.url("/version"), false, false, ca, false, 12157, 10, "", ""},
        // Through a tunnel the origin's status decides, not the proxy's answer to CONNECT.
        {"tunnelled", good.url("/version"), false, true, ca, true, 0, 0, "16.1", front},
        {"tunnelled, missing", good.url("/missing"), false, true, ca, false, -1, -1, "", front, status + "404."},
        {"tunnelled, server error", good.url("/broken"), false, true, ca, false, -1, -1, "", front, status + "500."},
        {"tunnelled, posted, missing", good.url("/missing"), true, true, ca, false, -1, 10, "", front, status + "404."},
        {"tunnelled, posted, server error", good.url("/broken"), true, true, ca, false, -1, 10, "", front,
         status + "500."},
        {"tunnelled, another host's", wrongHost.url("/version"), false, true, ca, false, 12038, 150, "",
         "CONNECT 127.0.0.1:" + std::to_string(wrongHost.port()) + " HTTP/1.1"},
        {"forwarded", backend.url("/version"), false, true, ca, true, 0, 0, "16.1",
         "GET " + backend.url("/version") + " HTTP/1.1"},
        {"forwarded, posted, missing", backend.url("/missing"), true, true, ca, false, -1, 10, "",
         "POST " + backend.url("/missing") + " HTTP/1.1", status + "404."},
        // Redirects: never from a secure address to a plain one; to a secure one, or within one, they are followed.
        {"secure to plain", good.url("/down"), false, false, ca, false, 12040, 120, "", ""},
        {"secure to plain, posted", good.url("/down"), true, false, ca, false, 12040, 120, "", ""},
        {"secure to plain, tunnelled", good.url("/down"), false, true, ca, false, 12040, 120, "", front},
        {"secure to secure", good.url("/along"), false, false, ca, true, 0, 0, "16.1", ""},
        {"plain to secure", backend.url("/up"), false, false, ca, true, 0, 0, "16.1", ""},
        // Replies that cannot be understood.
        {"a redirect to nowhere", backend.url("/nowhere"), false, false, ca, false, 12152, 130, "", ""},
        {"a reply that is no HTTP", backend.url("/nohttp"), false, false, ca, false, 12152, 130, "", ""},
        {"an informational reply alone", backend.url("/continue"), false, false, ca, false, 12152, 130, "", ""},
        {"an informational reply alone, posted", backend.url("/continue"), true, false, ca, false, 12152, 130, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trust(c.trust);
        useProxy(c.viaProxy);
        // The proxy's log grows over the whole table, so each row compares against the count taken
        // just before its own request.
        const size_t proxied = proxy.requestLines().size();
        Recorder<InternetGET> get;
        Recorder<InternetPOST> post;
        if (c.post) {
            auto body = httptest::Dictionary();
            body.add("a", "1");
            const auto form = body.value();
            post.request = new InternetPOST(c.url, form.get(), post.success(), post.failure(), true);
            post.request->run();
        } else {
            get.request = new InternetGET(c.url, get.success(), get.failure(), true);
            get.request->run();
        }
        // Callbacks arrive while the main loop is pumped. Only one of the two recorders is in use
        // in a row, so the sum of their calls tells when either has finished.
        ASSERT_TRUE(win32sim::pumpUntil([&] { return get.calls() + post.calls() > 0; }, 10s));
        delete get.request;
        delete post.request;
        // Generic because the two recorders are different types. An exact count of successes also
        // catches a result delivered twice. For the text, the expired row leaves its own empty and
        // so expects systemText(12037), while a 404 row brings its full sentence.
        const auto seen = [&](auto& r) {
            EXPECT_EQ(r.successes, c.success ? 1 : 0);
            EXPECT_EQ(r.raw, c.raw);
            EXPECT_EQ(r.code, c.code);
            EXPECT_EQ(r.data, c.data);
            EXPECT_EQ(r.text, c.success ? "" : (c.text.empty() ? systemText(c.raw) : c.text));
        };
        if (c.post)
            seen(post);
        else
            seen(get);
        const std::vector<std::string> lines = proxy.requestLines();
        if (c.viaProxy) {
            EXPECT_EQ(lines.size(), proxied + 1);
            // The size check above does not stop the test, so the index is guarded: with no new
            // line the comparison fails against an empty string instead of reading past the end.
            EXPECT_EQ(lines.size() > proxied ? lines[proxied] : "", c.proxyLine);
        } else {
            EXPECT_EQ(lines.size(), proxied) << "loopback goes through no proxy unless asked";
        }
    }
    // Every request asked caches on the way for a fresh reply, GET and POST alike.
    const auto requests = backend.requests();
    // Without this an empty log would let the loop below pass with nothing checked.
    ASSERT_FALSE(requests.empty());
    for (const vkctest::RecordedRequest& r : requests) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(r.header("Pragma"), "no-cache");
        EXPECT_EQ(r.header("Cache-Control"), "no-cache");
    }
}

// A run ends at its deadline whatever the server does: drips its reply, or never answers once connected. The data
// time-out here is longer than the test, so only the deadline can end these.
TEST_F(SecureRequests, EveryRunEndsAtItsDeadline) {
    inet::setTimeouts(2000, 60000);
    // Dripping keeps data arriving, so a limit on silence alone could not end that run; the silent
    // route covers the opposite case, where no byte ever comes.
    backend.route("/drip", Reply::drip(std::string(600, 'x'), 50ms));
    backend.route("/silent", Reply::silent());
    struct Deadline {
        const char* name;
        std::string url;
        bool post;
    } const cases[] = {
        {"a dripped reply", backend.url("/drip"), false},   {"no reply", backend.url("/silent"), false},
        {"no reply, secure", good.url("/silent"), false},   {"a dripped reply, posted", backend.url("/drip"), true},
        {"no reply, posted", backend.url("/silent"), true},
    };
    trust(Trust::AuthorityInSslCertFile);
    // The backend counts closed connections over the whole test, so the expected total rises by
    // one per row, from 1 to 5.
    int closed = 0;
    for (const Deadline& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder<InternetGET> get;
        Recorder<InternetPOST> post;
        const auto start = std::chrono::steady_clock::now();
        if (c.post) {
            post.request = new InternetPOST(c.url, nullptr, post.success(), post.failure(), true);
            // The deadline is in seconds and is set before run(): 0.4 here is the 400ms measured
            // below.
            post.request->setDeadline(0.4);
            post.request->run();
        } else {
            get.request = new InternetGET(c.url, get.success(), get.failure(), true);
            get.request->setDeadline(0.4);
            get.request->run();
        }
        ASSERT_TRUE(win32sim::pumpUntil([&] { return get.calls() + post.calls() > 0; }, 10s));
        const auto took = std::chrono::steady_clock::now() - start;
        // The lower bound rules out a run that failed early for some other reason. The upper one
        // leaves room for a slow machine while staying far below the 60 s data time-out.
        EXPECT_GE(took, 400ms);
        EXPECT_LT(took, 3s);
        // The recorder keeps its results after the request is gone, so the checks below can follow
        // the deletion.
        delete get.request;
        delete post.request;
        const int32_t raw = c.post ? post.raw : get.raw;
        EXPECT_EQ(get.successes + post.successes, 0);
        EXPECT_EQ(raw, 12002);
        EXPECT_EQ(c.post ? post.code : get.code, 50);
        EXPECT_EQ(c.post ? post.text : get.text, systemText(12002));
        // For the secure row the backend sees only the front's connection, so this also needs the
        // front to pass the client's close on.
        EXPECT_TRUE(backend.waitForClosedByClient(++closed, 5s)) << "the connection was let go";
    }
}

} // namespace
