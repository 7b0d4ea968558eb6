// Holds the clone of a client's callback for an HTTP GET request.
#pragma once

#include "vkccore__InternetCallbackHelper.h"

namespace vkc::core {

class __InternetGetCallbackHelper : public __InternetCallbackHelper {
public:
    using __InternetCallbackHelper::__InternetCallbackHelper;
};

} // namespace vkc::core
