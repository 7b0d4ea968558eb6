#include "vkccoreTextParaStyleSet.h"

#include "vkcaipTextParaStyleSet.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextParaStyleSet, vkc::aip::TextParaStyleSet, ATE::IParaStyles>;

TextParaStyleSet wrapTextParaStyleSet(const vkc::aip::TextParaStyleSet& impl) {
    return TextParaStyleSet(impl);
}

} // namespace vkc::core
