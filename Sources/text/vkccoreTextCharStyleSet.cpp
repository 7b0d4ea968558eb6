#include "vkccoreTextCharStyleSet.h"

#include "vkcaipTextCharStyleSet.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextCharStyleSet, vkc::aip::TextCharStyleSet, ATE::ICharStyles>;

TextCharStyleSet wrapTextCharStyleSet(const vkc::aip::TextCharStyleSet& impl) {
    return TextCharStyleSet(impl);
}

} // namespace vkc::core
