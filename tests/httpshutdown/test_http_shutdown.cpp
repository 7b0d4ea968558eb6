// Shutting the HTTP client down: every transfer under way ends at once, no callback is delivered afterwards, no
// worker stays behind, and a synchronous request on the main thread still works.
#include "http_helpers.h"
#include "loopback_server.h"
#include "vkcplatInternetGET.h"
#include "vkcplatInternetPOST.h"
#include "vkcplatScheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using vkc::plat::InternetGET;
using vkc::plat::InternetPOST;
using vkctest::LoopbackServer;
using vkctest::Reply;
namespace inet = win32sim::inet;

namespace {

TEST(HttpShutdown, EndsEveryRunAndDeliversNothing) {
    vkc::plat::createHiddenWindow();
    ASSERT_NE(vkc::plat::hiddenWindowHandle.load(), nullptr);
    // Data waits far longer than the test, so only the shutdown can end the transfers.
    inet::setTimeouts(2000, 60000);
    LoopbackServer silent;
    LoopbackServer drip;
    LoopbackServer quick;
    silent.route("/s", Reply::silent());
    drip.route("/d", Reply::drip(std::string(500, 'd'), 50ms));
    quick.route("/q", Reply::complete("16.1"));

    httptest::Recorder<InternetGET> toSilent, toDrip, pending;
    httptest::Recorder<InternetPOST> post;
    toSilent.request = new InternetGET(silent.url("/s"), toSilent.success(), toSilent.failure(), true);
    toDrip.request = new InternetGET(drip.url("/d"), toDrip.success(), toDrip.failure(), true);
    pending.request = new InternetGET(quick.url("/q"), pending.success(), pending.failure(), true);
    auto body = [] {
        httptest::Dictionary d;
        d.add("a", "b");
        return d.value();
    }();
    post.request = new InternetPOST(silent.url("/s"), body.get(), post.success(), post.failure(), true);
    for (auto* r : {toSilent.request, toDrip.request, pending.request})
        r->run();
    post.request->run();

    ASSERT_TRUE(silent.waitForRequests(2, 5s));
    ASSERT_TRUE(drip.waitForRequests(1, 5s));
    // The quick reply is in and handed to the main loop, which does not run.
    ASSERT_TRUE(httptest::waitUntil([] { return !win32sim::timers().empty(); }, 5s));
    EXPECT_EQ(vkc::plat::__internetLiveWorkers(), 4);

    InternetGET::shutdownAll();
    InternetPOST::shutdownAll();
    EXPECT_TRUE(httptest::workersGone(2s));
    EXPECT_TRUE(silent.waitForAllClosed(2s));
    EXPECT_TRUE(drip.waitForAllClosed(2s));

    win32sim::pumpFor(500ms);
    EXPECT_EQ(toSilent.calls() + toDrip.calls() + pending.calls() + post.calls(), 0);
    for (auto* r : {toSilent.request, toDrip.request, pending.request})
        EXPECT_FALSE(r->isRunning());
    EXPECT_FALSE(post.request->isRunning());
    delete toSilent.request;
    delete toDrip.request;
    delete pending.request;
    delete post.request;
    EXPECT_EQ(inet::openHandles(), 0);

    // Afterwards an asynchronous run reports nothing, while a synchronous one on the main thread still does.
    httptest::Recorder<InternetGET> late;
    {
        InternetGET get(quick.url("/q"), late.success(), late.failure(), true);
        late.request = &get;
        get.run();
        EXPECT_TRUE(httptest::waitUntil([&] { return !get.isRunning(); }, 2s));
        EXPECT_TRUE(httptest::workersGone());
        win32sim::pumpFor(100ms);
        EXPECT_EQ(late.calls(), 0);

        InternetGET sync(quick.url("/q"), late.success(), late.failure(), false);
        late.request = &sync;
        sync.run();
        EXPECT_EQ(late.successes, 1);
        EXPECT_EQ(late.data, "16.1");
    }
    EXPECT_EQ(inet::openHandles(), 0);
    inet::setTimeouts(0, 0);
}

} // namespace
