#include "vkccoreTextCharInspector.h"

#include "vkcaipTextCharInspector.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextCharInspector, vkc::aip::TextCharInspector, ATE::ICharInspector>;

TextCharInspector wrapTextCharInspector(const vkc::aip::TextCharInspector& impl) {
    return TextCharInspector(impl);
}

} // namespace vkc::core
