#include "vkccoreTextCharFeatures.h"

#include "vkcaipTextCharFeatures.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextCharFeatures, vkc::aip::TextCharFeatures, ATE::ICharFeatures>;

TextCharFeatures wrapTextCharFeatures(const vkc::aip::TextCharFeatures& impl) {
    return TextCharFeatures(impl);
}

} // namespace vkc::core
