// The shared wrapper of one paragraph inspector of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextParaInspector : public __TextShared<TextParaInspector, ATE::IParaInspector, ATE::_ParaInspector,
                                              &__PluginGlobals::textParaInspectorTable> {
    friend __TextShared;

    explicit TextParaInspector(ATE::_ParaInspector* const* ref) : __TextShared(ref) {}
    ~TextParaInspector() = default;
};

} // namespace vkc::aip
