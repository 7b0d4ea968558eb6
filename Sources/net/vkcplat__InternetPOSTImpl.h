// The record behind a POST request and its worker.
#pragma once

#include "vkcplat__InternetImplBase.h"

namespace vkc::plat {

class __InternetPOSTImpl : public __InternetImplBase {
public:
    __InternetPOSTImpl(const std::string& url, const std::string& formBody, utils::Callback* success,
                       utils::Callback* failure, bool async);

    const std::string& formBody() const { return formBody_; }
    const std::string& userAgent() const { return userAgent_; }

protected:
    Outcome work() override;

private:
    const std::string formBody_;
    const std::string userAgent_; // the text its session was opened with
};

} // namespace vkc::plat
