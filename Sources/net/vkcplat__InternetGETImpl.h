// The record behind a GET request and its worker.
#pragma once

#include "vkcplat__InternetImplBase.h"

namespace vkc::plat {

class __InternetGETImpl : public __InternetImplBase {
public:
    __InternetGETImpl(const std::string& url, utils::Callback* success, utils::Callback* failure, bool async);

protected:
    Outcome work() override;
};

} // namespace vkc::plat
