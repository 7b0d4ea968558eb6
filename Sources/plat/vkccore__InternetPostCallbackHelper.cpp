#include "vkccore__InternetPostCallbackHelper.h"

#include "vkcaipIllustrator.h"
#include "vkccoreCallback.h"

namespace vkc::core {

__InternetPostCallbackHelper::~__InternetPostCallbackHelper() {
    delete callback_;
}

// The client may call the host from its callback, which runs outside any host message: the host wants an
// application context around that. Without the facade there is none to push.
void __InternetPostCallbackHelper::execute() {
    if (!callback_)
        return;
    aip::Illustrator* app = aip::Illustrator::instance();
    if (app)
        app->pushAppContext();
    callback_->execute();
    if (app)
        app->popAppContext();
}

} // namespace vkc::core
