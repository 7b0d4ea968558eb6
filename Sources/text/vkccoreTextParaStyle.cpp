/*
 * Compiles the shared handle members for paragraph styles, which add no operations.
 */
#include "vkccoreTextParaStyle.h"

#include "vkcaipTextParaStyle.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextParaStyle, vkc::aip::TextParaStyle, ATE::IParaStyle>;

} // namespace vkc::core
