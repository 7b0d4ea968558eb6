/*
 * Instantiates the iterator, handle and set templates for character styles, which the header
 * declares extern so that other units link to these, and defines the function that wraps an
 * implementation set.
 */
#include "vkccoreTextCharStyleSet.h"

#include "vkcATEIterators.h"
#include "vkcaipTextCharStyleSet.h"
#include "vkccore__TextStyleSetImpl.h"

namespace vkc::core {

template class __TextStyleIterator<ATE::ICharStylesIterator>;
template class __TextHandle<TextCharStyleSet, vkc::aip::TextCharStyleSet, ATE::ICharStyles>;
template class __TextStyleSet<TextCharStyleSet, vkc::aip::TextCharStyleSet, ATE::ICharStyles, TextCharStyle,
                              TextCharStyleIterator>;

TextCharStyleSet wrapTextCharStyleSet(const vkc::aip::TextCharStyleSet& impl) {
    return TextCharStyleSet(impl);
}

} // namespace vkc::core
