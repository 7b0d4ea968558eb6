// The host reference a text-engine value object holds, uncounted: what the text handles and the wrappers' registry
// keys are made of. No test and no side effect; the object must exist, and a null object gives null.
#pragma once

#include "vkcATE.h"

namespace vkc::aip {

#define VKC_AIP_HELD_HANDLE(Name)                                                                                      \
    inline ATE::_##Name* heldHandle(const ATE::I##Name* object) {                                                      \
        return object->ref();                                                                                          \
    }
VKC_ATE_VALUE_CLASSES(VKC_AIP_HELD_HANDLE)
#undef VKC_AIP_HELD_HANDLE

} // namespace vkc::aip
