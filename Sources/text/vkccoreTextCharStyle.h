// The public handle of one named character style: shares the wrapper of its host style with every other handle of
// the same style and does nothing as a null handle. A style set places it; it has no operations of its own.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class ICharStyle;
}
namespace vkc::aip {
class TextCharStyle;
}

namespace vkc::core {

class TextCharStyle : public __TextHandle<TextCharStyle, vkc::aip::TextCharStyle, ATE::ICharStyle> {
public:
    // A null handle.
    TextCharStyle() = default;
    // Shares the wrapper of impl's host style.
    explicit TextCharStyle(const vkc::aip::TextCharStyle& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextCharStyle, vkc::aip::TextCharStyle, ATE::ICharStyle>;

} // namespace vkc::core
