// The shared wrapper of one set of paragraph attributes of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextParaFeatures : public __TextShared<TextParaFeatures, ATE::IParaFeatures, ATE::_ParaFeatures,
                                             &__PluginGlobals::textParaFeaturesTable> {
    friend __TextShared;

    explicit TextParaFeatures(ATE::_ParaFeatures* const* ref) : __TextShared(ref) {}
    ~TextParaFeatures() = default;
};

} // namespace vkc::aip
