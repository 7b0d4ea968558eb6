#include "vkccore__InternetCallbackHelper.h"

#include "vkcaipIllustrator.h"
#include "vkccoreCallback.h"

namespace vkc::core {

__InternetCallbackHelper::~__InternetCallbackHelper() {
    delete callback_;
}

// The client may call the host from its callback, which runs outside any host message: the host wants an
// application context around that, popped however the callback ends.
void __InternetCallbackHelper::execute() {
    if (!callback_)
        return;
    aip::AppContextBracket bracket;
    callback_->execute();
}

} // namespace vkc::core
