/*
 * Wraps the platform POST request in the same shape as the GET one: cloned callbacks in holders,
 * internal callbacks leading to them, and forwarding methods. It adds the body, whose dictionary
 * is looked up once in the constructor and passed down for encoding. Asynchronous mode has a flag
 * of its own in the plug-in globals, so raising it for a POST does not affect GET requests.
 */
#include "vkccoreInternetPOST.h"

#include "vkccoreCallback.h"
#include "vkccoreInternetGET.h"
#include "vkccorePrefData.h"
#include "vkccore__InternetPostCallbackHelper.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatInternetPOST.h"
#include "vkcplatPersistentDictionary.h"
#include "vkcutils__Callback.h"

#include <memory>

namespace vkc::core {

namespace {

// Without a globals record the answer is false, and the request runs synchronously.
bool asyncPostRequested() {
    const __PluginGlobals* globals = __pluginGlobals();
    return globals && globals->asyncPost;
}

} // namespace

InternetPOST::InternetPOST(const std::string& url, const PrefData& body, const Callback& success,
                           const Callback& failure) {
    auto onSuccess = std::make_shared<__InternetPostCallbackHelper>(cloneCallback(success));
    auto onFailure = std::make_shared<__InternetPostCallbackHelper>(cloneCallback(failure));
    // The cast gives null when the preference is backed by something other than a dictionary, and
    // the form builder turns null into an empty body.
    auto* dictionary = dynamic_cast<plat::PersistentDictionary*>(handleImpl(body));
    impl_ = new plat::InternetPOST(
        url, dictionary,
        new utils::__Callback<__InternetPostCallbackHelper>(onSuccess.get(), &__InternetPostCallbackHelper::execute),
        new utils::__Callback<__InternetPostCallbackHelper>(onFailure.get(), &__InternetPostCallbackHelper::execute),
        asyncPostRequested());
    // The internal callbacks point into the holders, so the request's record has to own them from
    // here on.
    impl_->__keep(std::move(onSuccess));
    impl_->__keep(std::move(onFailure));
}

InternetPOST::~InternetPOST() {
    delete impl_;
}

bool InternetPOST::isAsync() const {
    return impl_->isAsync();
}

void InternetPOST::run() {
    impl_->run();
}

bool InternetPOST::isRunning() const {
    return impl_->isRunning();
}

std::string InternetPOST::responseData() const {
    return impl_->responseData();
}

int32_t InternetPOST::errorCode() const {
    return __publicInternetErrorCode(impl_->errorCode());
}

int32_t InternetPOST::rawErrorCode() const {
    return impl_->rawErrorCode();
}

std::string InternetPOST::errorMessage() const {
    return impl_->errorMessage();
}

void InternetPOST::setDeadline(double seconds) {
    impl_->setDeadline(seconds);
}

InternetPOST* newAsyncInternetPOST(const std::string& url, const PrefData& body, const Callback& success,
                                   const Callback& failure) {
    __PluginGlobals* globals = __pluginGlobals();
    if (globals)
        globals->asyncPost = true;
    // A destructor lowers the flag, so a throwing constructor cannot leave it raised for later
    // requests.
    struct Clear {
        __PluginGlobals* globals;
        ~Clear() {
            if (globals)
                globals->asyncPost = false;
        }
    } clear{globals};
    return new InternetPOST(url, body, success, failure);
}

} // namespace vkc::core
