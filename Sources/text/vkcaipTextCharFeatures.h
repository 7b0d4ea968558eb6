// The shared wrapper of one set of character attributes of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextCharFeatures : public __TextShared<TextCharFeatures, ATE::ICharFeatures, ATE::_CharFeatures,
                                             &__PluginGlobals::textCharFeaturesTable, TextExtraSuite::atePaint> {
    friend __TextShared;

    explicit TextCharFeatures(ATE::_CharFeatures* const* ref) : __TextShared(ref) {}
    ~TextCharFeatures() = default;
};

} // namespace vkc::aip
