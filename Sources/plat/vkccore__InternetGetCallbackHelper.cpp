/*
 * Runs the held callback, if there is one, and deletes it with the helper.
 */
#include "vkccore__InternetGetCallbackHelper.h"

#include "vkccoreCallback.h"

namespace vkc::core {

__InternetGetCallbackHelper::~__InternetGetCallbackHelper() { delete callback_; }

void __InternetGetCallbackHelper::execute() {
    if (callback_)
        callback_->execute();
}

} // namespace vkc::core
