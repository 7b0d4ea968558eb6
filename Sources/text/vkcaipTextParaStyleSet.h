// The shared wrapper of one set of named paragraph styles of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextParaStyleSet : public __TextShared<TextParaStyleSet, ATE::IParaStyles, ATE::_ParaStyles,
                                             &__PluginGlobals::textParaStyleSetTable> {
    friend __TextShared;

    explicit TextParaStyleSet(ATE::_ParaStyles* const* ref) : __TextShared(ref) {}
    ~TextParaStyleSet() = default;
};

} // namespace vkc::aip
