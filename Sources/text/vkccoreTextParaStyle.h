// The public handle of one named paragraph style: shares the wrapper of its host style with every other handle of
// the same style and does nothing as a null handle. A style set places it; it has no operations of its own.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class IParaStyle;
}
namespace vkc::aip {
class TextParaStyle;
}

namespace vkc::core {

class TextParaStyle : public __TextHandle<TextParaStyle, vkc::aip::TextParaStyle, ATE::IParaStyle> {
public:
    // A null handle.
    TextParaStyle() = default;
    // Shares the wrapper of impl's host style.
    explicit TextParaStyle(const vkc::aip::TextParaStyle& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextParaStyle, vkc::aip::TextParaStyle, ATE::IParaStyle>;

} // namespace vkc::core
