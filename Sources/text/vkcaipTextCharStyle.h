// The shared wrapper of one named character style of the host's text engine. The framework makes none itself: a style
// set only places the styles it is given.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextCharStyle
    : public __TextShared<TextCharStyle, ATE::ICharStyle, ATE::_CharStyle, &__PluginGlobals::textCharStyleTable> {
    friend __TextShared;

    explicit TextCharStyle(ATE::_CharStyle* const* ref) : __TextShared(ref) {}
    ~TextCharStyle() = default;
};

} // namespace vkc::aip
