/*
 * Expands the shared list of paragraph inspector attributes into getters that fetch the engine's
 * list on each call and hand it to one common conversion helper.
 */
#include "vkcaipTextParaInspector.h"

#include "vkcaip__TextInspectorArrays.h"

namespace vkc::aip {

#define VKC_DEFINE_PARA_INSPECTOR_LIST(getter, Engine, Kind)                                                           \
    core::__inspected::Kind::Wrapped TextParaInspector::getter() const {                                               \
        return __inspectedList(object().get##Engine());                                                                \
    }
VKC_TEXT_PARA_INSPECTOR_GETTERS(VKC_DEFINE_PARA_INSPECTOR_LIST)
#undef VKC_DEFINE_PARA_INSPECTOR_LIST

} // namespace vkc::aip
