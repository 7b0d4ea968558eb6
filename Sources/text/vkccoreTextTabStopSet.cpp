#include "vkccoreTextTabStopSet.h"

#include "vkcaipTextTabStopSet.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextTabStopSet, vkc::aip::TextTabStopSet, ATE::ITabStops>;

TextTabStopSet wrapTextTabStopSet(const vkc::aip::TextTabStopSet& impl) {
    return TextTabStopSet(impl);
}

} // namespace vkc::core
