// The shared wrapper of one set of named character styles of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextCharStyleSet : public __TextShared<TextCharStyleSet, ATE::ICharStyles, ATE::_CharStyles,
                                             &__PluginGlobals::textCharStyleSetTable> {
    friend __TextShared;

    explicit TextCharStyleSet(ATE::_CharStyles* const* ref) : __TextShared(ref) {}
    ~TextCharStyleSet() = default;
};

} // namespace vkc::aip
