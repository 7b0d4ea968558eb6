#include "vkcaipHostLanguage.h"

#include "HostAppSuites.h"
#include "vkcaipSuites.h"

namespace vkc::aip {

std::string stringFormatValue(int32_t selector) {
    if (!acquireSuite(sAIStringFormatUtils))
        return std::string();
    HostBlockHolder holder{0, nullptr};
    sAIStringFormatUtils->getLocaleInfo(selector, &holder);
    std::string value;
    if (holder.block) {
        if (holder.length > 0)
            value.assign(holder.block, size_t(holder.length));
        if (acquireSuite(sSPBlocks))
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
