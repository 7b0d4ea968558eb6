// The shared wrapper of one set of named paragraph styles of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaipTextParaStyle.h"
#include "vkcaip__TextStyleSet.h"

namespace vkc::aip {

class TextParaStyleSet : public __TextStyleSet<TextParaStyleSet, ATE::IParaStyles, ATE::_ParaStyles,
                                               &__PluginGlobals::textParaStyleSetTable, TextParaStyle> {
    friend __TextShared;

    explicit TextParaStyleSet(ATE::_ParaStyles* const* ref) : __TextStyleSet(ref) {}
    ~TextParaStyleSet() = default;
};

} // namespace vkc::aip
