// The shared wrapper of one set of named character styles of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaipTextCharStyle.h"
#include "vkcaip__TextStyleSet.h"

namespace vkc::aip {

class TextCharStyleSet : public __TextStyleSet<TextCharStyleSet, ATE::ICharStyles, ATE::_CharStyles,
                                               &__PluginGlobals::textCharStyleSetTable, TextCharStyle> {
    friend __TextShared;

    explicit TextCharStyleSet(ATE::_CharStyles* const* ref) : __TextStyleSet(ref) {}
    ~TextCharStyleSet() = default;
};

} // namespace vkc::aip
