// The public handle of one set of named paragraph styles: shares the wrapper of its host object with every other handle
// of the same object and does nothing as a null handle. It counts its styles, lets the host refill it, moves a style
// to a position and makes iterators over it.
#pragma once

#include "vkccoreTextParaStyle.h"
#include "vkccore__TextStyleIterator.h"
#include "vkccore__TextStyleSet.h"

namespace ATE {
class IParaStyles;
class IParaStylesIterator;
} // namespace ATE
namespace vkc::aip {
class TextParaStyleSet;
}

namespace vkc::core {

class TextParaStyleSet;

// Internal: a handle sharing `impl`.
TextParaStyleSet wrapTextParaStyleSet(const vkc::aip::TextParaStyleSet& impl);

// The sole owner of one host iterator over a set of named paragraph styles, or of none.
class TextParaStyleIterator : public __TextStyleIterator<ATE::IParaStylesIterator> {
public:
    using __TextStyleIterator::__TextStyleIterator;
};

class TextParaStyleSet : public __TextStyleSet<TextParaStyleSet, vkc::aip::TextParaStyleSet, ATE::IParaStyles,
                                               TextParaStyle, TextParaStyleIterator> {
public:
    // A null handle.
    TextParaStyleSet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextParaStyleSet(const vkc::aip::TextParaStyleSet& impl) : __TextStyleSet(impl) {}
};

extern template class __TextStyleIterator<ATE::IParaStylesIterator>;
extern template class __TextHandle<TextParaStyleSet, vkc::aip::TextParaStyleSet, ATE::IParaStyles>;
extern template class __TextStyleSet<TextParaStyleSet, vkc::aip::TextParaStyleSet, ATE::IParaStyles, TextParaStyle,
                                     TextParaStyleIterator>;

} // namespace vkc::core
