/*
 * Forwards a POST request to a record shared with its worker, after turning the body into form
 * text.
 */
#include "vkcplatInternetPOST.h"

#include "vkcplatInternet.h"
#include "vkcplat__InternetImplBase.h"
#include "vkcplat__InternetPOSTImpl.h"

namespace vkc::plat {

// The form is encoded here, once, so later changes to the dictionary do not reach the request.
InternetPOST::InternetPOST(const std::string& url, PersistentData* body, utils::Callback* success,
                           utils::Callback* failure, bool async)
    : impl_(std::make_shared<__InternetPOSTImpl>(url, __internetFormBody(body), success, failure, async)) {}

// The record outlives this call while a worker or delivery still refers to it.
InternetPOST::~InternetPOST() {
    impl_->release();
}

bool InternetPOST::isAsync() const {
    return impl_->isAsync();
}

void InternetPOST::run() {
    __InternetImplBase::run(impl_);
}

bool InternetPOST::isRunning() const {
    return impl_->isRunning();
}

std::string InternetPOST::responseData() const {
    return impl_->responseData();
}

int32_t InternetPOST::errorCode() const {
    // The true selects POST's mapping, in which a raw -1 becomes 10.
    return __internetErrorCode(impl_->rawErrorCode(), true);
}

int32_t InternetPOST::rawErrorCode() const {
    return impl_->rawErrorCode();
}

std::string InternetPOST::errorMessage() const {
    return impl_->errorMessage();
}

// Affects POST requests only; GET has its own session and its own shutdown.
void InternetPOST::shutdownAll() {
    __InternetImplBase::shutdownKind(__InternetKind::POST);
}

void InternetPOST::setDeadline(double seconds) {
    impl_->setDeadline(seconds);
}

void InternetPOST::__keep(std::shared_ptr<void> companion) {
    impl_->keep(std::move(companion));
}

} // namespace vkc::plat
