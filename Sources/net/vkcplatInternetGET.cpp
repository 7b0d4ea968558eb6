/*
 * Forwards a GET request to a record held by shared pointer, so that a worker can go on using the
 * record after this object is gone.
 */
#include "vkcplatInternetGET.h"

#include "vkcplatInternet.h"
#include "vkcplat__InternetGETImpl.h"
#include "vkcplat__InternetImplBase.h"

namespace vkc::plat {

InternetGET::InternetGET(const std::string& url, utils::Callback* success, utils::Callback* failure, bool async)
    : impl_(std::make_shared<__InternetGETImpl>(url, success, failure, async)) {}

// Marks the record as released and wakes its waiters, without waiting for a worker to finish.
InternetGET::~InternetGET() {
    impl_->release();
}

bool InternetGET::isAsync() const {
    return impl_->isAsync();
}

// Hands over the shared pointer because the run needs references of its own: the callback may
// delete this object.
void InternetGET::run() {
    __InternetImplBase::run(impl_);
}

bool InternetGET::isRunning() const {
    return impl_->isRunning();
}

std::string InternetGET::responseData() const {
    return impl_->responseData();
}

int32_t InternetGET::errorCode() const {
    // The false selects GET's mapping, in which a raw -1 stays -1.
    return __internetErrorCode(impl_->rawErrorCode(), false);
}

int32_t InternetGET::rawErrorCode() const {
    return impl_->rawErrorCode();
}

std::string InternetGET::errorMessage() const {
    return impl_->errorMessage();
}

void InternetGET::shutdownAll() {
    __InternetImplBase::shutdownKind(__InternetKind::GET);
}

void InternetGET::setDeadline(double seconds) {
    impl_->setDeadline(seconds);
}

void InternetGET::__keep(std::shared_ptr<void> companion) {
    impl_->keep(std::move(companion));
}

} // namespace vkc::plat
