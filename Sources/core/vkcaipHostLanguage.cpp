#include "vkcaipHostLanguage.h"

#include "HostAppSuites.h"
#include "vkcaipSuites.h"

namespace vkc::aip {

std::string stringFormatValue(int32_t selector) {
    // The suite that frees the block first: a block the plug-in could not give back would stay at the host.
    if (!acquireSuite(sSPBlocks) || !acquireSuite(sAIStringFormatUtils))
        return std::string();
    HostBlockHolder holder{0, nullptr};
    sAIStringFormatUtils->getLocaleInfo(selector, &holder);
    std::string value;
    if (holder.block) {
        if (holder.length > 0)
            value.assign(holder.block, size_t(holder.length));
        sSPBlocks->freeBlock(holder.block);
    }
    return value;
}

int32_t hostLanguageCode() {
    std::string locale = stringFormatValue(kHostLocaleSelector);
    int32_t code = 0;
    if (sAIStringFormatUtils)
        sAIStringFormatUtils->getLanguageCode(locale.c_str(), &code);
    return code;
}

} // namespace vkc::aip
