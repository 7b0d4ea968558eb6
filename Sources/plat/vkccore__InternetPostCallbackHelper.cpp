#include "vkccore__InternetPostCallbackHelper.h"

#include "vkccoreCallback.h"

namespace vkc::core {

__InternetPostCallbackHelper::~__InternetPostCallbackHelper() { delete callback_; }

void __InternetPostCallbackHelper::execute() {
    if (callback_)
        callback_->execute();
}

} // namespace vkc::core
