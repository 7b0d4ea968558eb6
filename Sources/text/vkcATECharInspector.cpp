/*
 * Defines the getters of ICharInspector from the header's table. Each asks the host's inspector
 * suite for one array and returns it in the wrapper class its row names.
 */
#include "vkcATECharInspector.h"

#include "vkcATEArrays.h"
#include "vkcATE__Calls.h"

#include <cstddef>

VKC_ATE_DEFINE_MADE_KIND(CharInspector, sATECharInspector)

namespace ATE {

namespace {
const HostATECharInspectorSuite& suite() {
    return detail::suiteOf(vkc::aip::sATECharInspector);
}
} // namespace

// Getter and offset check come from the same row. For X(NoBreak, IArrayBool, 54) the suite's
// getNoBreak must lie 54 pointers in, at byte 432 with 8-byte pointers, or compilation stops.
#define VKC_ATE_DEFINE_INSPECTOR_GETTER(Name, ArrayClass, slot)                                                        \
    ArrayClass ICharInspector::get##Name() const {                                                                     \
        return detail::objectResult<ArrayClass>([&](auto out) { return suite().get##Name(ref_, out); });               \
    }                                                                                                                  \
    static_assert(offsetof(HostATECharInspectorSuite, get##Name) == slot * sizeof(void (*)()));
VKC_ATE_CHAR_INSPECTOR_ARRAYS(VKC_ATE_DEFINE_INSPECTOR_GETTER)
#undef VKC_ATE_DEFINE_INSPECTOR_GETTER

} // namespace ATE

// create has no row in the table, so its place is checked apart.
static_assert(offsetof(HostATECharInspectorSuite, create) == 3 * sizeof(void (*)()));
