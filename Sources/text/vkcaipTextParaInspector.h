// The shared wrapper of one paragraph inspector of the host's text engine. Its getters hand on the engine's lists,
// codes as the engine's values.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"
#include "vkccoreTextParaInspector.h"

namespace vkc::aip {

class TextParaInspector : public __TextShared<TextParaInspector, ATE::IParaInspector, ATE::_ParaInspector,
                                              &__PluginGlobals::textParaInspectorTable> {
public:
#define VKC_DECLARE_PARA_INSPECTOR_LIST(getter, Engine, Kind) core::__inspected::Kind::Wrapped getter() const;
    VKC_TEXT_PARA_INSPECTOR_GETTERS(VKC_DECLARE_PARA_INSPECTOR_LIST)
#undef VKC_DECLARE_PARA_INSPECTOR_LIST

private:
    friend __TextShared;

    explicit TextParaInspector(ATE::_ParaInspector* const* ref) : __TextShared(ref) {}
    ~TextParaInspector() = default;
};

} // namespace vkc::aip
