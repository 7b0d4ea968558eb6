/*
 * Wraps the platform GET request for clients. The constructor clones both client callbacks into
 * holders and gives the platform request internal callbacks that lead to them; the other methods
 * forward, and the framework error code is narrowed on its way out. The choice of asynchronous
 * mode travels through a flag in the plug-in globals, which the factory function raises around the
 * construction and the constructor reads.
 */
#include "vkccoreInternetGET.h"

#include "vkccoreCallback.h"
#include "vkccore__InternetGetCallbackHelper.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatInternetGET.h"
#include "vkcutils__Callback.h"

#include <memory>

namespace vkc::core {

namespace {

bool asyncGetRequested() {
    const __PluginGlobals* globals = __pluginGlobals();
    return globals && globals->asyncGet;
}

} // namespace

InternetGET::InternetGET(const std::string& url, const Callback& success, const Callback& failure) {
    // The internal callbacks get plain pointers to these holders, so without the __keep calls
    // below the holders would die with the constructor and leave those pointers dangling.
    auto onSuccess = std::make_shared<__InternetGetCallbackHelper>(cloneCallback(success));
    auto onFailure = std::make_shared<__InternetGetCallbackHelper>(cloneCallback(failure));
    impl_ = new plat::InternetGET(
        url, new utils::__Callback<__InternetGetCallbackHelper>(onSuccess.get(), &__InternetGetCallbackHelper::execute),
        new utils::__Callback<__InternetGetCallbackHelper>(onFailure.get(), &__InternetGetCallbackHelper::execute),
        asyncGetRequested());
    // The holders live with the request's shared state, which may outlast this object while a run finishes.
    impl_->__keep(std::move(onSuccess));
    impl_->__keep(std::move(onFailure));
}

InternetGET::~InternetGET() {
    delete impl_;
}

bool InternetGET::isAsync() const {
    return impl_->isAsync();
}

void InternetGET::run() {
    impl_->run();
}

bool InternetGET::isRunning() const {
    return impl_->isRunning();
}

std::string InternetGET::responseData() const {
    return impl_->responseData();
}

int32_t InternetGET::errorCode() const {
    return __publicInternetErrorCode(impl_->errorCode());
}

int32_t InternetGET::rawErrorCode() const {
    return impl_->rawErrorCode();
}

std::string InternetGET::errorMessage() const {
    return impl_->errorMessage();
}

void InternetGET::setDeadline(double seconds) {
    impl_->setDeadline(seconds);
}

InternetGET* newAsyncInternetGET(const std::string& url, const Callback& success, const Callback& failure) {
    __PluginGlobals* globals = __pluginGlobals();
    if (globals)
        globals->asyncGet = true;
    // Lowers the flag on the way out even if the constructor throws; left raised, it would make
    // the next directly built request asynchronous.
    struct Clear {
        __PluginGlobals* globals;
        ~Clear() {
            if (globals)
                globals->asyncGet = false;
        }
    } clear{globals};
    return new InternetGET(url, success, failure);
}

// 50 and 190 pass unchanged, while 15 and 200 give -1. POST requests use the same mapping.
int32_t __publicInternetErrorCode(int32_t code) {
    return code == 0 || (code >= 10 && code <= 190 && code % 10 == 0) ? code : -1;
}

} // namespace vkc::core
