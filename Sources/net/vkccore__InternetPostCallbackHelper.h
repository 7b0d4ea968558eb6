// Holds the clone of a client's callback for an HTTP POST request.
#pragma once

#include "vkccore__InternetCallbackHelper.h"

namespace vkc::core {

class __InternetPostCallbackHelper : public __InternetCallbackHelper {
public:
    using __InternetCallbackHelper::__InternetCallbackHelper;
};

} // namespace vkc::core
