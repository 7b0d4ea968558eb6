// The public handle of one set of named paragraph styles: shares the wrapper of its host object with every other handle
// of the same object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class IParaStyles;
}
namespace vkc::aip {
class TextParaStyleSet;
}

namespace vkc::core {

class TextParaStyleSet;

// Internal: a handle sharing `impl`.
TextParaStyleSet wrapTextParaStyleSet(const vkc::aip::TextParaStyleSet& impl);

class TextParaStyleSet : public __TextHandle<TextParaStyleSet, vkc::aip::TextParaStyleSet, ATE::IParaStyles> {
public:
    // A null handle.
    TextParaStyleSet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextParaStyleSet(const vkc::aip::TextParaStyleSet& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextParaStyleSet, vkc::aip::TextParaStyleSet, ATE::IParaStyles>;

} // namespace vkc::core
