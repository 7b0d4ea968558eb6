// The public handle of one set of named character styles: shares the wrapper of its host object with every other handle
// of the same object and does nothing as a null handle. It counts its styles, lets the host refill it, moves a style
// to a position and makes iterators over it.
#pragma once

#include "vkccoreTextCharStyle.h"
#include "vkccore__TextStyleIterator.h"
#include "vkccore__TextStyleSet.h"

namespace ATE {
class ICharStyles;
class ICharStylesIterator;
} // namespace ATE
namespace vkc::aip {
class TextCharStyleSet;
}

namespace vkc::core {

class TextCharStyleSet;

// Internal: a handle sharing `impl`.
TextCharStyleSet wrapTextCharStyleSet(const vkc::aip::TextCharStyleSet& impl);

// The sole owner of one host iterator over a set of named character styles, or of none.
class TextCharStyleIterator : public __TextStyleIterator<ATE::ICharStylesIterator> {
public:
    using __TextStyleIterator::__TextStyleIterator;
};

class TextCharStyleSet : public __TextStyleSet<TextCharStyleSet, vkc::aip::TextCharStyleSet, ATE::ICharStyles,
                                               TextCharStyle, TextCharStyleIterator> {
public:
    // A null handle.
    TextCharStyleSet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextCharStyleSet(const vkc::aip::TextCharStyleSet& impl) : __TextStyleSet(impl) {}
};

extern template class __TextStyleIterator<ATE::ICharStylesIterator>;
extern template class __TextHandle<TextCharStyleSet, vkc::aip::TextCharStyleSet, ATE::ICharStyles>;
extern template class __TextStyleSet<TextCharStyleSet, vkc::aip::TextCharStyleSet, ATE::ICharStyles, TextCharStyle,
                                     TextCharStyleIterator>;

} // namespace vkc::core
