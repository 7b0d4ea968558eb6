// The shared wrapper of one character inspector of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextCharInspector : public __TextShared<TextCharInspector, ATE::ICharInspector, ATE::_CharInspector,
                                              &__PluginGlobals::textCharInspectorTable, TextExtraSuite::atePaint> {
    friend __TextShared;

    explicit TextCharInspector(ATE::_CharInspector* const* ref) : __TextShared(ref) {}
    ~TextCharInspector() = default;
};

} // namespace vkc::aip
