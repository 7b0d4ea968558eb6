// The shared wrapper of one character inspector of the host's text engine. Its getters hand on the engine's lists:
// codes as the engine's values, fonts as shared font wrappers with one reference each for the caller (null for an
// engine font naming no host font), colours as host-side colours.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"
#include "vkccoreTextCharInspector.h"

namespace vkc::aip {

class TextCharInspector : public __TextShared<TextCharInspector, ATE::ICharInspector, ATE::_CharInspector,
                                              &__PluginGlobals::textCharInspectorTable, TextExtraSuite::atePaint> {
public:
#define VKC_DECLARE_CHAR_INSPECTOR_LIST(getter, Engine, Kind) core::__inspected::Kind::Wrapped getter() const;
    VKC_TEXT_CHAR_INSPECTOR_GETTERS(VKC_DECLARE_CHAR_INSPECTOR_LIST)
#undef VKC_DECLARE_CHAR_INSPECTOR_LIST

private:
    friend __TextShared;

    explicit TextCharInspector(ATE::_CharInspector* const* ref) : __TextShared(ref) {}
    ~TextCharInspector() = default;
};

} // namespace vkc::aip
