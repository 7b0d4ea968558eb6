// Shutting the HTTP client down: every transfer under way ends at once, no callback is delivered afterwards, no
// worker stays behind, and a synchronous request on the main thread still works.
#include "http_helpers.h"
#include "loopback_server.h"
#include "vkcplatInternetGET.h"
#include "vkcplatInternetPOST.h"
#include "vkcplatScheduler.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    ASSERT_TRUE(httptest::waitUntil(httptest::deliveryWaiting, 5s));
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

// A plug-in starts and shuts down many times in one loaded library: every life's requests deliver, and a request of
// an earlier life never delivers in a later one, even when its result was waiting on the main thread at the shutdown
// and the next life started at once.
TEST(HttpShutdown, EachLifeDeliversItsOwnRequestsOnly) {
    vkc::plat::createHiddenWindow();
    LoopbackServer quick;
    quick.route("/q", Reply::complete("16.1"));
    httptest::Recorder<InternetGET> earlier;
    constexpr int kLives = 3;
    for (int life = 1; life <= kLives; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        vkc::plat::__internetStartLife();
        httptest::Recorder<InternetGET> get;
        httptest::Recorder<InternetPOST> post;
        InternetGET getRequest(quick.url("/q"), get.success(), get.failure(), true);
        get.request = &getRequest;
        auto body = [] {
            httptest::Dictionary d;
            d.add("a", "b");
            return d.value();
        }();
        InternetPOST postRequest(quick.url("/q"), body.get(), post.success(), post.failure(), true);
        post.request = &postRequest;
        getRequest.run();
        postRequest.run();
        EXPECT_TRUE(win32sim::pumpUntil([&] { return get.calls() > 0 && post.calls() > 0; }, 5s));
        EXPECT_EQ(get.successes, 1);
        EXPECT_EQ(get.data, "16.1");
        EXPECT_EQ(post.successes, 1);
        if (life == 1) {
            // Its result is handed to the main thread, which does not run it before the shutdown.
            earlier.request = new InternetGET(quick.url("/q"), earlier.success(), earlier.failure(), true);
            earlier.request->run();
            ASSERT_TRUE(httptest::waitUntil(httptest::deliveryWaiting, 5s));
        }
        InternetGET::shutdownAll();
        InternetPOST::shutdownAll();
    }
    EXPECT_TRUE(win32sim::pumpUntil([] { return vkc::plat::__internetLiveWorkers() == 0; }, 2s));
    EXPECT_EQ(earlier.calls(), 0) << "an earlier life's request delivered in a later life";
    delete earlier.request;
    EXPECT_EQ(inet::openHandles(), 0);
}

// A worker whose result waits on the main thread leaves as soon as it may, whatever it is waiting for: a shutdown, or
// its request let go. Its poll is set far beyond the test, so only a wake-up can end its wait in time.
TEST(HttpShutdown, AWorkerWaitingForItsDeliveryLeavesAtOnce) {
    vkc::plat::createHiddenWindow();
    LoopbackServer quick;
    quick.route("/q", Reply::complete("16.1"));
    vkc::plat::__internetSetDeliveryPoll(3600 * 1000);
    // The default again however the test ends, for the tests after it in this process.
    struct DefaultPollAfter {
        ~DefaultPollAfter() { vkc::plat::__internetSetDeliveryPoll(0); }
    } defaultPollAfter;
    const struct {
        const char* name;
        void (*end)(InternetGET*&);
    } kEnds[] = {
        {"the session shut down",
         [](InternetGET*&) {
             InternetGET::shutdownAll();
             InternetPOST::shutdownAll();
         }},
        {"the request let go",
         [](InternetGET*& request) {
             delete request;
             request = nullptr;
         }},
    };
    for (const auto& row : kEnds) {
        SCOPED_TRACE(row.name);
        vkc::plat::__internetStartLife();
        httptest::Recorder<InternetGET> get;
        get.request = new InternetGET(quick.url("/q"), get.success(), get.failure(), true);
        get.request->run();
        ASSERT_TRUE(httptest::waitUntil(httptest::deliveryWaiting, 5s));
        ASSERT_EQ(vkc::plat::__internetLiveWorkers(), 1);
        row.end(get.request);
        EXPECT_TRUE(httptest::workersGone(5s)) << "the worker slept on";
        delete get.request;
        win32sim::pumpFor(50ms);
        EXPECT_EQ(get.calls(), 0);
    }
    vkc::plat::__internetStartLife();
    EXPECT_EQ(inet::openHandles(), 0);
}

// The threads of the process, as the kernel lists them.
size_t threadsOfProcess() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// What an unload does leaves no worker thread behind, not even one that has counted itself done but is still
// running the module's code on its way out (as a busy machine may keep it): the module's code is about to go away.
TEST(HttpShutdown, AnUnloadWaitsUntilEveryWorkerThreadHasEnded) {
    vkc::plat::createHiddenWindow();
    vkc::plat::__internetStartLife();
    const size_t before = threadsOfProcess();
    vkc::plat::__internetHoldWorkerExit(400);
    httptest::Recorder<InternetGET> get;
    // Nothing serves the port: the request fails at once, without a server's threads in the count.
    InternetGET request("http://127.0.0.1:1/q", get.success(), get.failure(), true);
    get.request = &request;
    request.run();
    EXPECT_TRUE(win32sim::pumpUntil([&] { return get.calls() > 0 && vkc::plat::__internetLiveWorkers() == 0; }, 5s));
    vkc::plat::__internetEndWorkers();
    EXPECT_EQ(threadsOfProcess(), before) << "a worker thread outlived the unload";
    vkc::plat::__internetHoldWorkerExit(0);
    vkc::plat::__internetStartLife();
}

} // namespace
