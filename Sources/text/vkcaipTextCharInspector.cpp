/*
 * Expands the shared list of character inspector attributes into one getter per entry, so that an
 * entry's declaration in the header and its definition here come from the same list.
 */
#include "vkcaipTextCharInspector.h"

#include "vkcaipArtColor.h"
#include "vkcaipFont.h"
#include "vkcaip__TextInspectorArrays.h"

namespace vkc::aip {

#define VKC_DEFINE_CHAR_INSPECTOR_LIST(getter, Engine, Kind)                                                           \
    core::__inspected::Kind::Wrapped TextCharInspector::getter() const {                                               \
        return __inspectedList(object().get##Engine());                                                                \
    }
VKC_TEXT_CHAR_INSPECTOR_GETTERS(VKC_DEFINE_CHAR_INSPECTOR_LIST)
#undef VKC_DEFINE_CHAR_INSPECTOR_LIST

} // namespace vkc::aip
