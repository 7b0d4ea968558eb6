#include "vkccoreTextParaInspector.h"

#include "vkcaipTextParaInspector.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextParaInspector, vkc::aip::TextParaInspector, ATE::IParaInspector>;

TextParaInspector wrapTextParaInspector(const vkc::aip::TextParaInspector& impl) {
    return TextParaInspector(impl);
}

} // namespace vkc::core
