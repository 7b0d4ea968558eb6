#include "vkccoreTextParaFeatures.h"

#include "vkcaipTextParaFeatures.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextParaFeatures, vkc::aip::TextParaFeatures, ATE::IParaFeatures>;

TextParaFeatures wrapTextParaFeatures(const vkc::aip::TextParaFeatures& impl) {
    return TextParaFeatures(impl);
}

} // namespace vkc::core
