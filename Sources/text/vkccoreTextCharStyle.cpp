/*
 * Instantiates the shared handle template for character styles, matching the header's extern
 * declaration.
 */
#include "vkccoreTextCharStyle.h"

#include "vkcaipTextCharStyle.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextCharStyle, vkc::aip::TextCharStyle, ATE::ICharStyle>;

} // namespace vkc::core
