#include "vkccoreTextTabStop.h"

#include "vkcaipTextTabStop.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextTabStop, vkc::aip::TextTabStop, ATE::ITabStop>;

TextTabStop wrapTextTabStop(const vkc::aip::TextTabStop& impl) {
    return TextTabStop(impl);
}

} // namespace vkc::core
