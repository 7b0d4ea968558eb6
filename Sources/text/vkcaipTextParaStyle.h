// The shared wrapper of one named paragraph style of the host's text engine. The framework makes none itself: a style
// set only places the styles it is given.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextParaStyle
    : public __TextShared<TextParaStyle, ATE::IParaStyle, ATE::_ParaStyle, &__PluginGlobals::textParaStyleTable> {
    friend __TextShared;

    explicit TextParaStyle(ATE::_ParaStyle* const* ref) : __TextShared(ref) {}
    ~TextParaStyle() = default;
};

} // namespace vkc::aip
