/*
 * Compiles the iterator, handle and style set templates for named paragraph styles and supplies
 * the function that wraps a set.
 */
#include "vkccoreTextParaStyleSet.h"

#include "vkcATEIterators.h"
#include "vkcaipTextParaStyleSet.h"
#include "vkccore__TextStyleSetImpl.h"

namespace vkc::core {

// These three match the header's extern declarations; without one of them its users can fail to
// link.
template class __TextStyleIterator<ATE::IParaStylesIterator>;
template class __TextHandle<TextParaStyleSet, vkc::aip::TextParaStyleSet, ATE::IParaStyles>;
template class __TextStyleSet<TextParaStyleSet, vkc::aip::TextParaStyleSet, ATE::IParaStyles, TextParaStyle,
                              TextParaStyleIterator>;

TextParaStyleSet wrapTextParaStyleSet(const vkc::aip::TextParaStyleSet& impl) {
    return TextParaStyleSet(impl);
}

} // namespace vkc::core
