// The public handle of one set of named character styles: shares the wrapper of its host object with every other handle
// of the same object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class ICharStyles;
}
namespace vkc::aip {
class TextCharStyleSet;
}

namespace vkc::core {

class TextCharStyleSet;

// Internal: a handle sharing `impl`.
TextCharStyleSet wrapTextCharStyleSet(const vkc::aip::TextCharStyleSet& impl);

class TextCharStyleSet : public __TextHandle<TextCharStyleSet, vkc::aip::TextCharStyleSet, ATE::ICharStyles> {
public:
    // A null handle.
    TextCharStyleSet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextCharStyleSet(const vkc::aip::TextCharStyleSet& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextCharStyleSet, vkc::aip::TextCharStyleSet, ATE::ICharStyles>;

} // namespace vkc::core
