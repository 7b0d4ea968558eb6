// The public requests: asynchronous only when made by the factories over the core globals record, forms from
// dictionary preferences, and callbacks that may delete their request.
#include "PluginFixture.h"
#include "http_helpers.h"
#include "loopback_server.h"
#include "vkccoreInternetGET.h"
#include "vkccoreInternetPOST.h"
#include "vkccorePrefData.h"
#include "vkccore__Callback.h"
#include "vkccore__IntPrefData.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace std::chrono_literals;
using vkctest::LoopbackServer;
using vkctest::Reply;

namespace {

// A preference handle over a persistent value, as the preference factories make them.
class FormPref : public vkc::core::PrefData {
public:
    // The unique_ptr still owns the value while the record is built, so a throw there frees it.
    // The release has to follow: without it the value would be destroyed at the end of this
    // constructor while the record still points to it.
    explicit FormPref(std::unique_ptr<vkc::plat::PersistentData> value)
        : PrefData(new vkc::core::__IntPrefData(value->node(), value.get())) {
        value.release();
    }
    FormPref(const FormPref& other) : PrefData(other) {}
    PrefData* clone() const override { return new FormPref(*this); }
};

class EmptyPref : public vkc::core::PrefData {
public:
    PrefData* clone() const override { return new EmptyPref; }
};

// Both outcomes end in finish, which copies the results out while the callback runs. The callbacks
// hold this object's address, so a Client must outlive its request, and the request pointer must
// be set before run because finish reads through it.
template <class Request> struct Client {
    Request* request = nullptr;
    int successes = 0, failures = 0;
    std::string data;
    // No result expected below is -99, so a callback that did not run cannot pass for one that
    // reported 0 or -1.
    int32_t raw = -99, code = -99;
    std::string text;
    std::function<int()> contextDepth;
    int depthInside = -1;
    bool deleteInCallback = false;
    bool throwInCallback = false;
    void onSuccess() {
        ++successes;
        finish();
    }
    void onFailure() {
        ++failures;
        finish();
    }
    void finish() {
        data = request->responseData();
        raw = request->rawErrorCode();
        code = request->errorCode();
        text = request->errorMessage();
        if (contextDepth)
            depthInside = contextDepth();
        // Everything wanted from the request has been copied by now. Clearing the pointer lets a
        // test see that the deletion took place. This suits requests made with new; one on the
        // stack would be destroyed twice.
        if (deleteInCallback) {
            delete request;
            request = nullptr;
        }
        if (throwInCallback)
            throw std::runtime_error("client fault");
    }
    vkc::core::__Callback<Client> success() { return {this, &Client::onSuccess}; }
    vkc::core::__Callback<Client> failure() { return {this, &Client::onFailure}; }
};

class HttpPublic : public vkctest::PluginFixture {
protected:
    HttpPublic() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        vkc::plat::createHiddenWindow();
        win32sim::inet::setTimeouts(2000, 300);
        server.route("/version", Reply::complete("16.1"));
        server.route("/form", Reply::complete("thanks"));
    }
    void TearDown() override {
        EXPECT_TRUE(httptest::workersGone());
        EXPECT_EQ(win32sim::inet::openHandles(), 0);
        win32sim::inet::setTimeouts(0, 0);
        PluginFixture::TearDown();
    }
    LoopbackServer server;
};

TEST_F(HttpPublic, FactoriesMakeAsynchronousRequests) {
    Client<vkc::core::InternetGET> get;
    get.deleteInCallback = true;
    get.contextDepth = [this] { return host.contextDepth(); };
    get.request = vkc::core::newAsyncInternetGET(server.url("/version"), get.success(), get.failure());
    EXPECT_TRUE(get.request->isAsync());
    // The factory must leave this flag down when it returns; left up, it could make the next
    // directly built request asynchronous too.
    EXPECT_FALSE(coreGlobals()->asyncGet);
    get.request->run();
    // run has returned, but the result still has to come through the main loop, so no callback can
    // have run before the pumping below.
    EXPECT_EQ(get.successes, 0);
    ASSERT_TRUE(win32sim::pumpUntil([&] { return get.successes == 1; }, 5s));
    EXPECT_EQ(get.data, "16.1");
    EXPECT_EQ(get.request, nullptr);
    EXPECT_EQ(get.depthInside, 1) << "the callback runs inside a host application context";
    EXPECT_EQ(host.contextDepth(), 0);

    httptest::Dictionary d;
    d.add("a", "x y");
    FormPref body(d.value());
    Client<vkc::core::InternetPOST> post;
    post.deleteInCallback = true;
    post.request = vkc::core::newAsyncInternetPOST(server.url("/form"), body, post.success(), post.failure());
    EXPECT_TRUE(post.request->isAsync());
    EXPECT_FALSE(coreGlobals()->asyncPost);
    post.request->run();
    ASSERT_TRUE(win32sim::pumpUntil([&] { return post.successes == 1; }, 5s));
    EXPECT_EQ(post.data, "thanks");
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].body, "a=x%20y");
}

TEST_F(HttpPublic, DirectRequestsAreSynchronous) {
    Client<vkc::core::InternetGET> get;
    vkc::core::InternetGET request(server.url("/version"), get.success(), get.failure());
    get.request = &request;
    EXPECT_FALSE(request.isAsync());
    // A synchronous run calls back before it returns, so the results are checked with no pumping.
    // The request is on the stack, hence deleteInCallback stays off.
    request.run();
    EXPECT_EQ(get.successes, 1);
    EXPECT_EQ(get.data, "16.1");
    EXPECT_EQ(request.errorCode(), 0);

    // A preference that holds no dictionary sends an empty form.
    Client<vkc::core::InternetPOST> post;
    EmptyPref empty;
    vkc::core::InternetPOST form(server.url("/form"), empty, post.success(), post.failure());
    post.request = &form;
    form.run();
    EXPECT_EQ(post.successes, 1);
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].body, "");
}

// The host's application context is popped however the client's callback ends.
TEST_F(HttpPublic, AThrowingCallbackLeavesNoApplicationContext) {
    Client<vkc::core::InternetGET> get;
    get.throwInCallback = true;
    get.contextDepth = [this] { return host.contextDepth(); };
    vkc::core::InternetGET request(server.url("/version"), get.success(), get.failure());
    get.request = &request;
    // finish throws as its last act, after recording the outcome and the depth, so both can still
    // be checked: the depth was 1 inside the callback and must be 0 once the exception has left
    // run.
    EXPECT_THROW(request.run(), std::runtime_error);
    EXPECT_EQ(get.successes, 1);
    EXPECT_EQ(get.depthInside, 1);
    EXPECT_EQ(host.contextDepth(), 0);
}

TEST_F(HttpPublic, FailuresShowPublicCodes) {
    // A session is opened when a request is constructed, so the failure must be armed before that
    // line. It is spent on one open, which is why it is armed again for the POST, which opens a
    // session of its own.
    win32sim::inet::failNextOpen();
    Client<vkc::core::InternetGET> get;
    vkc::core::InternetGET noSession(server.url("/version"), get.success(), get.failure());
    get.request = &noSession;
    noSession.run();
    EXPECT_EQ(get.failures, 1);
    EXPECT_EQ(get.raw, -1);
    EXPECT_EQ(get.code, -1);
    EXPECT_EQ(get.text, "Could not open WinINet internet connection");

    win32sim::inet::failNextOpen();
    Client<vkc::core::InternetPOST> post;
    EmptyPref empty;
    vkc::core::InternetPOST postNoSession(server.url("/form"), empty, post.success(), post.failure());
    post.request = &postNoSession;
    postNoSession.run();
    EXPECT_EQ(post.failures, 1);
    EXPECT_EQ(post.raw, -1);
    // Both kinds report raw -1, but the codes differ: GET has -1 for a missing session, while for
    // POST it falls to the general 10.
    EXPECT_EQ(post.code, 10);
}

class HttpPublicNoFacade : public HttpPublic {
protected:
    // GoogleTest constructs the whole fixture before it calls SetUp, and this body runs after
    // HttpPublic's constructor, so its false replaces the true set there in time for
    // PluginFixture::SetUp.
    HttpPublicNoFacade() { withFacade = false; }
};

TEST_F(HttpPublicNoFacade, CallbackRunsWithoutAContext) {
    Client<vkc::core::InternetGET> get;
    get.contextDepth = [this] { return host.contextDepth(); };
    get.request = vkc::core::newAsyncInternetGET(server.url("/version"), get.success(), get.failure());
    get.request->run();
    ASSERT_TRUE(win32sim::pumpUntil([&] { return get.successes == 1; }, 5s));
    EXPECT_EQ(get.data, "16.1");
    EXPECT_EQ(get.depthInside, 0);
    // deleteInCallback is off here, so the test still owns the request and frees it once the
    // callback is done.
    delete get.request;
}

// Outside a plug-in there is no globals record: the factory's request is synchronous.
TEST(HttpPublicAlone, FactoryWithoutPluginIsSynchronous) {
    LoopbackServer server;
    server.route("/version", Reply::complete("16.1"));
    Client<vkc::core::InternetGET> get;
    get.deleteInCallback = true;
    get.request = vkc::core::newAsyncInternetGET(server.url("/version"), get.success(), get.failure());
    EXPECT_FALSE(get.request->isAsync());
    // The callback deletes the request while run is still on the stack, so run must not use the
    // request after the callback returns. No pumping is needed before the checks.
    get.request->run();
    EXPECT_EQ(get.successes, 1);
    EXPECT_EQ(get.data, "16.1");
    EXPECT_EQ(get.request, nullptr);
}

} // namespace
